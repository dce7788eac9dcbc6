#include "app/RtfLog.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <cstdint>

namespace {

void AppendText(std::string& rtf, const QString& text) {
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit == '\\' || unit == '{' || unit == '}') {
            rtf += '\\';
            rtf += static_cast<char>(unit);
        } else if (unit == '\t') {
            rtf += "\\tab ";
        } else if (unit >= 0x20 && unit < 0x7F) {
            rtf += static_cast<char>(unit);
        } else {
            rtf += "\\u" + std::to_string(static_cast<std::int16_t>(unit)) + '?';
        }
    }
}

std::string ColourEntry(const QColor& colour) {
    return "\\red" + std::to_string(colour.red()) + "\\green" + std::to_string(colour.green()) +
           "\\blue" + std::to_string(colour.blue()) + ';';
}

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
    std::vector<QRgb> colours;
    const auto colourIndex = [&colours](const QColor& colour) {
        const QRgb rgb = colour.rgb();
        for (size_t i = 0; i < colours.size(); ++i) {
            if (colours[i] == rgb)
                return i + 1;
        }
        colours.push_back(rgb);
        return colours.size();
    };

    std::string body;
    for (const RtfLine& line : lines) {
        for (const RtfRun& run : line) {
            body += "\\cf" + std::to_string(colourIndex(run.colour)) + ' ';
            AppendText(body, run.text);
        }
        body += "\\par\r\n";
    }

    std::string rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n{\\fonttbl{\\f0\\fnil ";
    AppendText(rtf, fontName);
    rtf += ";}}\r\n{\\colortbl ;";
    for (const QRgb rgb : colours)
        rtf += ColourEntry(QColor(rgb));
    rtf += "}\r\n\\pard\\f0\\fs20\r\n";
    rtf += body;
    rtf += "}\r\n";
    return rtf;
}
