// The window's log view and status line, and the log saved as RTF.

#include "Harness.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <thread>

using platform::ui::MessageIcon;
using platform::ui::ScriptedInteraction;

namespace {

const QColor kBlack(0, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kRed(255, 0, 0);

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The colour table's entries, in order: entry i is colour number i + 1.
std::vector<QColor> ColourTable(const QByteArray& rtf) {
    std::vector<QColor> colours;
    const QRegularExpression table(
        QStringLiteral(R"(\{\\colortbl ;((?:\\red\d+\\green\d+\\blue\d+;)*)\})"));
    const auto match = table.match(QString::fromLatin1(rtf));
    if (!match.hasMatch())
        return colours;
    const QRegularExpression entry(QStringLiteral(R"(\\red(\d+)\\green(\d+)\\blue(\d+);)"));
    for (auto it = entry.globalMatch(match.captured(1)); it.hasNext();) {
        const auto e = it.next();
        colours.emplace_back(e.captured(1).toInt(), e.captured(2).toInt(), e.captured(3).toInt());
    }
    return colours;
}

// The colour number in force before the paragraph holding text; 0 when it is not found.
int ColourOfLine(const QByteArray& rtf, const QByteArray& text) {
    const QRegularExpression line(QStringLiteral(R"(\\cf(\d+) %1\\par)")
                                      .arg(QRegularExpression::escape(QString::fromLatin1(text))));
    const auto match = line.match(QString::fromLatin1(rtf));
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

bool BracesBalance(const QByteArray& rtf) {
    int depth = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') {
            ++i; // an escaped character or the first letter of a control word
            continue;
        }
        depth += rtf[i] == '{' ? 1 : rtf[i] == '}' ? -1 : 0;
        if (depth < 0)
            return false;
    }
    return depth == 0;
}

} // namespace

TEST(LogView, AGreenThenARedLineShowInTheirColoursAndTheStatusLineFollowsTheLast) {
    WindowHarness harness;
    TMainForm& form = harness.Create();
    WriteLog(clLogGreen, "linkcore.FileClose: %s", "ok");
    WriteLog(clLogRed, "linkcore.FileDelete: %s", "failed");

    const auto lines = harness.LogLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "linkcore.FileClose: ok");
    EXPECT_EQ(lines[0].colour, kGreen);
    EXPECT_EQ(lines[1].text, "linkcore.FileDelete: failed");
    EXPECT_EQ(lines[1].colour, kRed);
    EXPECT_EQ(form.sBarPanel0->text(), "linkcore.FileDelete: failed");
    EXPECT_EQ(form.sBar->palette().color(QPalette::WindowText), kRed);

    WriteLog(clLogBlack, "Ready");
    EXPECT_EQ(form.sBarPanel0->text(), "Ready");
    EXPECT_EQ(form.sBar->palette().color(QPalette::WindowText), kBlack);
    EXPECT_EQ(harness.LogLines().size(), 3u);
}

TEST(LogView, ArgumentsArePrintedAsTheyAre) {
    WindowHarness harness;
    TMainForm& form = harness.Create();
    WriteLog(clLogBlack, "linkcore.FileCreate|Open: %s, 0x%08X", "/a/100% %d %s.txt", 0u);
    WriteLog(clLogBlack, "%s", "<b>bold</b> &amp; {braces}");
    WriteLog(clLogBlack, "%s", "");
    WriteLog(clLogBlack, "after an empty line");

    const auto lines = harness.LogLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].text, "linkcore.FileCreate|Open: /a/100% %d %s.txt, 0x00000000");
    // Lines are text, never markup.
    EXPECT_EQ(lines[1].text, "<b>bold</b> &amp; {braces}");
    EXPECT_EQ(lines[2].text, "");
    EXPECT_EQ(lines[3].text, "after an empty line");
    EXPECT_EQ(form.sBarPanel0->textFormat(), Qt::PlainText);
}

TEST(LogView, LinesWrittenWhileTheLogIsHiddenAreThere) {
    WindowHarness harness;
    TMainForm& form = harness.Create();
    ASSERT_NE(form.sPanels->currentWidget(), form.sPanelLog);
    WriteLog(clLogGreen, "while hidden");
    form.ShowPanel(form.sPanelLog);
    EXPECT_EQ(form.log->toPlainText(), "while hidden");
}

TEST(SaveLog, WritesAnRtfDocumentHoldingBothColours) {
    WindowHarness harness;
    TMainForm& form = harness.Create();
    WriteLog(clLogGreen, "saved {all} ok");
    WriteLog(clLogRed, "C:\\phone failed");
    WriteLog(clLogBlack, "Ready");
    QTemporaryDir folder;
    const QString path = folder.filePath("log.rtf");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older file that is replaced");
    old.close();

    harness.ui.Queue(ScriptedInteraction::SaveAs(path));
    form.btnSaveLog->click();

    ASSERT_EQ(harness.ui.Requests().size(), 1u);
    const auto& asked = harness.ui.Requests()[0];
    EXPECT_EQ(asked.kind, ScriptedInteraction::Kind::SaveFile);
    EXPECT_EQ(asked.file.filter, "RTF files|*.rtf|All files|*.*");
    EXPECT_EQ(asked.file.defaultExtension, "rtf");

    const QByteArray rtf = ReadFile(path);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_TRUE(BracesBalance(rtf));
    const std::vector<QColor> colours = ColourTable(rtf);
    const int green = ColourOfLine(rtf, "saved \\{all\\} ok");
    const int red = ColourOfLine(rtf, "C:\\\\phone failed");
    const int black = ColourOfLine(rtf, "Ready");
    ASSERT_GT(green, 0);
    ASSERT_GT(red, 0);
    ASSERT_GT(black, 0);
    ASSERT_LE(static_cast<size_t>(std::max({green, red, black})), colours.size());
    EXPECT_EQ(colours[green - 1], kGreen);
    EXPECT_EQ(colours[red - 1], kRed);
    EXPECT_EQ(colours[black - 1], kBlack);
    // Saving logs nothing.
    EXPECT_EQ(harness.LogLines().size(), 3u);
}

TEST(SaveLog, CancellingWritesNoFile) {
    WindowHarness harness;
    TMainForm& form = harness.Create();
    WriteLog(clLogBlack, "Ready");
    harness.ui.Queue(ScriptedInteraction::Cancel(ScriptedInteraction::Kind::SaveFile));
    form.btnSaveLog->click();
    EXPECT_EQ(harness.ui.Requests().size(), 1u);
    EXPECT_EQ(harness.ui.Unanswered(), 0);
    EXPECT_TRUE(QDir(QString::fromStdString(harness.ExeFolder()))
                    .entryList({"*.rtf"}, QDir::Files)
                    .isEmpty());
}

TEST(SaveLog, AFileThatCannotBeCreatedIsReportedAndTheLogStays) {
    WindowHarness harness;
    TMainForm& form = harness.Create();
    WriteLog(clLogRed, "something failed");
    const QString path = QString::fromStdString(harness.ExeFolder()) + "no such folder/log.rtf";
    harness.ui.Queue(ScriptedInteraction::SaveAs(path));
    form.btnSaveLog->click();

    ASSERT_EQ(harness.ui.Requests().size(), 2u);
    const auto& message = harness.ui.Requests()[1];
    EXPECT_EQ(message.kind, ScriptedInteraction::Kind::Message);
    EXPECT_EQ(message.icon, MessageIcon::Error);
    EXPECT_TRUE(message.text.contains(path));
    EXPECT_FALSE(QFile::exists(path));
    ASSERT_EQ(harness.LogLines().size(), 1u);
    EXPECT_EQ(harness.LogLines()[0].text, "something failed");
}

TEST(LogView, ALineFromAnotherThreadIsShownByTheWindowsThread) {
    WindowHarness harness;
    TMainForm& form = harness.Create();
    std::thread library([] { WriteLog(clLogBlack, "from the library's own thread"); });
    library.join();
    EXPECT_TRUE(WindowHarness::WaitFor(
        [&harness] { return harness.CountLogLines("from the library's own thread") == 1; }));
    EXPECT_EQ(form.sBarPanel0->text(), "from the library's own thread");
}

TEST(LogView, LinesAfterTheWindowIsGoneReachNoWindow) {
    WindowHarness harness;
    harness.Create();
    harness.Destroy();
    WriteLog(clLogRed, "written after the window closed"); // must not touch freed widgets
    TMainForm& next = harness.Create();
    WriteLog(clLogGreen, "next window");
    ASSERT_EQ(harness.LogLines().size(), 1u);
    EXPECT_EQ(next.sBarPanel0->text(), "next window");
}
