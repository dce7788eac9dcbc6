/*
 * Builds the phonebook's exports from rows. WritePbeExport prints the category lines and one PHONE
 * line per row to any VFILE; PbeExportText collects that in memory for the 1251 CSV, or builds
 * UTF-8 CSV or vCard text, decoding names through one Cp1251Decoder. ExportPhonebookFile writes
 * the chosen text to the file in a single call. The remaining functions map format names to
 * formats and extensions and word the failure messages.
 */
#include "pbe/Exporter.h"

#include "pbe/NameTable.h"
#include "pbe/VCard.h"
#include "support/Texts.h"
#include "support/VFile.h"
#include "support/WholeFile.h"

#include <cerrno>
#include <cstring>

namespace {

// Printed before any entry, in this order, at the head of every semicolon export.
constexpr const char* kCategoryLines[] = {
    "CATEGORY;1;General;255;255\r\n",
    "CATEGORY;2;Business;255;255\r\n",
    "CATEGORY;3;Personal;255;255\r\n",
    "CATEGORY;4;VIPs;255;255\r\n",
};

// A field of the UTF-8 CSV: quoted, its quotes doubled, when it holds the separator, a quote or
// a line break; as it is otherwise.
std::string CsvField(const std::string& text) {
    // For example, a;b becomes "a;b" with its quotes, and say "hi" becomes "say ""hi""", its
    // quotes doubled inside and one added at each end.
    if (text.find_first_of(";\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

} // namespace

bool WritePbeExport(VFILE& file, const std::vector<PbeRow>& rows) {
    // Each Print result is compared with the line's length, so a short write fails the whole
    // export.
    for (const char* line : kCategoryLines)
        if (Print(&file, "%s", line) != static_cast<std::int32_t>(std::strlen(line)))
            return false;
    for (const PbeRow& row : rows) {
        // 34 is the fixed text: "PHONE;" (6), two separators (2), the 24 characters of trailing
        // fields and CR LF (2); number 1, name Ann and phone +123 make a 42-byte line.
        const std::size_t length = row.Number.size() + row.Name.size() + row.Phone.size() + 34;
        if (Print(&file, "PHONE;%s;%s;%s;0;0;255;0;1;1;255;255;0\r\n", row.Number.c_str(),
                  row.Name.c_str(), row.Phone.c_str()) != static_cast<std::int32_t>(length))
            return false;
    }
    return true;
}

std::optional<PbeExportFormat> PbeExportFormatNamed(std::string_view name) {
    if (name == "csv")
        return PbeExportFormat::Csv;
    if (name == "csv-utf8")
        return PbeExportFormat::CsvUtf8;
    if (name == "vcard")
        return PbeExportFormat::VCard;
    return std::nullopt;
}

const char* PbeExportExtension(PbeExportFormat format) {
    return format == PbeExportFormat::VCard ? "vcf" : "csv";
}

std::string PbeExportText(const std::vector<PbeRow>& rows, PbeExportFormat format) {
    std::string text;
    Cp1251Decoder decoder;
    switch (format) {
    case PbeExportFormat::Csv: {
        VF_MEMORY lines;
        if (WritePbeExport(lines, rows))
            text = lines.Text();
        break;
    }
    case PbeExportFormat::CsvUtf8:
        text = "#;Name;Phone\r\n";
        for (const PbeRow& row : rows)
            text += CsvField(row.Number) + ";" + CsvField(decoder.ToUtf8(row.Name)) + ";" +
                    CsvField(row.Phone) + "\r\n";
        break;
    case PbeExportFormat::VCard:
        for (const PbeRow& row : rows)
            text += VCardOf(row, decoder);
        break;
    }
    return text;
}

PbeFileError ExportPhonebookFile(const std::string& path, const std::vector<PbeRow>& rows,
                                 PbeExportFormat format) {
    VF_MEMORY lines;
    // The semicolon format is written here, not through PbeExportText, so that a failed write
    // becomes an I/O error rather than an empty file.
    if (format == PbeExportFormat::Csv && !WritePbeExport(lines, rows))
        return SystemErrorText(EIO);
    const std::string text =
        format == PbeExportFormat::Csv ? lines.Text() : PbeExportText(rows, format);
    // The file the user named: a link to it keeps pointing at it.
    std::string reason = WriteFileWhole(path, reinterpret_cast<const std::uint8_t*>(text.data()),
                                        text.size(), LinkAtPath::FollowToFile);
    if (!reason.empty())
        return reason;
    return std::nullopt;
}

std::string PbeWriteFailureText(const std::string& path, const std::string& reason) {
    return FormatText(Translated("Messages", "Cannot write file \"%s\": %s."), path.c_str(),
                      reason.c_str());
}

std::string PbeOpenFailureText(const std::string& path, const std::string& reason) {
    return FormatText(Translated("Messages", "Cannot open file \"%s\": %s."), path.c_str(),
                      reason.c_str());
}
