#pragma once
// The saved log: an RTF document holding the log's lines, each in its colour.

#include <QColor>
#include <QString>

#include <string>
#include <vector>

class LogModel;
class QTextDocument;

// A piece of one line in one colour.
struct RtfRun {
    QString text;
    QColor colour;
};
using RtfLine = std::vector<RtfRun>;

// The lines of a text document, each split into runs of one colour.
std::vector<RtfLine> LogLines(const QTextDocument& document);

// The RTF document: a colour table of the colours used (in order of first use), one paragraph
// per line, "\cfN" before every run. "\", "{" and "}" are escaped, a tab is "\tab", other
// control characters and everything beyond ASCII are written as "\uN?" (UTF-16 units, signed).
std::string RtfDocument(const std::vector<RtfLine>& lines, const QString& fontName);

// The same document for the log's lines, straight from its model: each line one run in its
// colour, an empty line a paragraph without a run.
std::string LogRtfDocument(const LogModel& log, const QString& fontName);
