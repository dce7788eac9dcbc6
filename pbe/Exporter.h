#pragma once
// The phonebook's exports. The semicolon-separated one: four category lines, then one "PHONE"
// line per entry, each ending with CR LF, nothing quoted; names go out as their code-page 1251
// bytes. Beside it, for the tools of today: the same entries as UTF-8 CSV with a header line
// (for spreadsheets) and as vCard 4.0 (for address books, pbe/VCard.h). The window exports its
// list and the command line the parsed file through the same rows, every entry in file order.

#include "pbe/Rows.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VFILE;

enum class PbeExportFormat {
    Csv,     // the semicolon-separated export, code page 1251
    CsvUtf8, // "#;Name;Phone" and a line per entry, UTF-8, fields quoted where they need it
    VCard,   // vCard 4.0, a card per entry
};

// The format by its command-line name: "csv", "csv-utf8" or "vcard"; none for another word.
[[nodiscard]] std::optional<PbeExportFormat> PbeExportFormatNamed(std::string_view name);

// The file name extension of the format, without the dot: "csv" or "vcf".
[[nodiscard]] const char* PbeExportExtension(PbeExportFormat format);

// The whole export's bytes in the format.
[[nodiscard]] std::string PbeExportText(const std::vector<PbeRow>& rows, PbeExportFormat format);

// Writes the export to an open file, one formatted write per line. True when every line was
// written whole.
[[nodiscard]] bool WritePbeExport(VFILE& file, const std::vector<PbeRow>& rows);

// Why a file could not be read or written, in the system's words ("No such file or
// directory"); nothing when it succeeded.
using PbeFileError = std::optional<std::string>;

// Writes the export to the named file, whole or not at all (the file a link names, when the
// name is a link): a failure never destroys an older file of that name, and no temporary file
// stays behind. A file without write permission, a folder or a device is refused.
[[nodiscard]] PbeFileError ExportPhonebookFile(const std::string& path,
                                               const std::vector<PbeRow>& rows,
                                               PbeExportFormat format = PbeExportFormat::Csv);

// The message that a file could not be written (or opened), naming it and the reason.
[[nodiscard]] std::string PbeWriteFailureText(const std::string& path, const std::string& reason);
[[nodiscard]] std::string PbeOpenFailureText(const std::string& path, const std::string& reason);
