/*
 * Builds an RTF document of log lines, either from a QTextDocument's blocks split into coloured
 * fragments or straight from the LogModel's rows. Both paths feed one RtfWriter, which appends a
 * colour switch and escaped text for each run and a paragraph end for each line, growing a colour
 * table as new colours appear. Document then wraps the body with the header, the font table and
 * the colour table.
 */
#include "app/RtfLog.h"

#include "app/LogModel.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <algorithm>
#include <cstdint>

namespace {

void AppendUnit(std::string& rtf, char16_t unit) {
    if (unit == '\\' || unit == '{' || unit == '}') {
        rtf += '\\';
        rtf += static_cast<char>(unit);
    } else if (unit == '\t') {
        rtf += "\\tab ";
    } else if (unit >= 0x20 && unit < 0x7F) {
        rtf += static_cast<char>(unit);
    } else {
        rtf += "\\u";
        rtf += std::to_string(static_cast<std::int16_t>(unit));
        rtf += '?';
    }
}

void AppendText(std::string& rtf, const QString& text) {
    for (const QChar c : text)
        AppendUnit(rtf, c.unicode());
}

// UTF-8 bytes as their UTF-16 units would be written; ASCII is written as it stands.
void AppendText(std::string& rtf, std::string_view bytes) {
    // The bytes are decoded as UTF-8 only when some byte has its high bit set; pure ASCII bytes
    // map one to one onto UTF-16 units, so the decode is skipped.
    if (std::any_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) != 0; })) {
        AppendText(rtf, QString::fromUtf8(bytes));
        return;
    }
    for (const char c : bytes)
        AppendUnit(rtf, static_cast<char16_t>(c));
}

// The document's parts as they are written: the colour table grows with each new colour, the
// body with each run and paragraph.
class RtfWriter {
public:
    template <class Text> void Run(const Text& text, QRgb colour) {
        body += "\\cf";
        body += std::to_string(ColourIndex(colour));
        body += ' ';
        AppendText(body, text);
    }
    void EndParagraph() { body += "\\par\r\n"; }

    [[nodiscard]] std::string Document(const QString& fontName) const {
        std::string rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n{\\fonttbl{\\f0\\fnil ";
        AppendText(rtf, fontName);
        // The colour table opens with an empty entry, so \cf0 is the reader's default colour and
        // the writer's indices start at 1.
        rtf += ";}}\r\n{\\colortbl ;";
        for (const QRgb rgb : colours) {
            rtf += "\\red" + std::to_string(qRed(rgb)) + "\\green" + std::to_string(qGreen(rgb)) +
                   "\\blue" + std::to_string(qBlue(rgb)) + ';';
        }
        rtf += "}\r\n\\pard\\f0\\fs20\r\n";
        // The header is complete at this point, so a single reservation fits the body and the
        // closing brace without regrowing the string.
        rtf.reserve(rtf.size() + body.size() + 3);
        rtf += body;
        rtf += "}\r\n";
        return rtf;
    }

    std::string body;

private:
    // For colours used in the order red, green, red, red is appended as \cf1 and green as \cf2,
    // and the second red is found at position 0 and written as \cf1 again.
    size_t ColourIndex(QRgb colour) {
        // The last colour used is by far the likeliest: the log's lines come in few colours.
        if (last < colours.size() && colours[last] == colour)
            return last + 1;
        const auto found = std::find(colours.begin(), colours.end(), colour);
        // For a new colour, the found position equals the old size, which is the position
        // push_back is about to give it.
        last = static_cast<size_t>(found - colours.begin());
        if (found == colours.end())
            colours.push_back(colour);
        return last + 1;
    }

    std::vector<QRgb> colours;
    size_t last = 0;
};

} // namespace

std::vector<RtfLine> LogLines(const QTextDocument& document) {
    std::vector<RtfLine> lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        RtfLine line;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid())
                line.push_back({fragment.text(), fragment.charFormat().foreground().color()});
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string RtfDocument(const std::vector<RtfLine>& lines, const QString& fontName) {
    RtfWriter writer;
    for (const RtfLine& line : lines) {
        for (const RtfRun& run : line)
            writer.Run(run.text, run.colour.rgb());
        writer.EndParagraph();
    }
    return writer.Document(fontName);
}

std::string LogRtfDocument(const LogModel& log, const QString& fontName) {
    RtfWriter writer;
    // The reservation guesses about 64 bytes per row and only spares early regrowth; longer lines
    // still fit.
    writer.body.reserve(static_cast<size_t>(log.Count()) * 64);
    for (int row = 0; row < log.Count(); ++row) {
        const std::string_view line = log.Bytes(row);
        // An empty row gets no \cf switch, only its \par, so blank lines keep their place in the
        // document.
        if (!line.empty())
            writer.Run(line, log.Colour(row));
        writer.EndParagraph();
    }
    return writer.Document(fontName);
}
