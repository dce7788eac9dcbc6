// The window's log view and status line, and the log saved as RTF.

#include "Harness.h"
#include "app/RtfLog.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QToolTip>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <thread>

using platform::ui::MessageIcon;
using platform::ui::ScriptedInteraction;

namespace {

// Drives the main window through WindowHarness to check how WriteLog lines reach the log view and
// the status line, and how the log is saved as RTF through a scripted save dialog. Each test
// creates a form, writes lines, then reads back the view's model, the status panel's text and
// palette, or the saved file. Keyboard and mouse input goes in as synthetic Qt events built by Key
// and Click. The RTF helpers parse the saved bytes only far enough to check the colour table, each
// line's colour number and brace balance. Later tests cover selection, copying, find, following
// the end, threads, tooltips and paint pacing.
const QColor kBlack(0, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kRed(255, 0, 0);

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    // A file that cannot be opened yields a marker text rather than an empty array, so it cannot
    // pass a comparison against an empty expectation.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The colour table's entries, in order: entry i is colour number i + 1.
std::vector<QColor> ColourTable(const QByteArray& rtf) {
    std::vector<QColor> colours;
    // The table must begin with an empty entry (the semicolon right after the control word), so
    // the first captured entry is colour number 1. The group captures every entry as one string,
    // which the second expression then splits.
    const QRegularExpression table(
        QStringLiteral(R"(\{\\colortbl ;((?:\\red\d+\\green\d+\\blue\d+;)*)\})"));
    const auto match = table.match(QString::fromLatin1(rtf));
    if (!match.hasMatch())
        return colours;
    const QRegularExpression entry(QStringLiteral(R"(\\red(\d+)\\green(\d+)\\blue(\d+);)"));
    // For a table of red0 green128 blue0 followed by red255 green0 blue0, this yields two colours,
    // and colour number 2 sits at index 1.
    for (auto it = entry.globalMatch(match.captured(1)); it.hasNext();) {
        const auto e = it.next();
        colours.emplace_back(e.captured(1).toInt(), e.captured(2).toInt(), e.captured(3).toInt());
    }
    return colours;
}

// The colour number in force before the paragraph holding text; 0 when it is not found.
int ColourOfLine(const QByteArray& rtf, const QByteArray& text) {
    // The text is escaped only as a regular expression, so callers must pass it in RTF form, with
    // braces and backslashes already carrying RTF's backslash escapes. The match needs the cf
    // number, one space, the text and par, with nothing between them.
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
        // The character after each backslash is skipped, so an escaped brace such as \{ does not
        // change the depth.
        depth += rtf[i] == '{' ? 1 : rtf[i] == '}' ? -1 : 0;
        // A closing brace with no open group is a failure at once; no later brace could repair it.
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
    // The status line shows only the latest line, and its colour comes through the status bar's
    // palette.
    EXPECT_EQ(form.sBarPanel0->text(), "linkcore.FileDelete: failed");
    EXPECT_EQ(form.sBar->palette().color(QPalette::WindowText), kRed);

    // A black line resets the palette too, so the status line's colour does not stay red.
    WriteLog(clLogBlack, "Ready");
    EXPECT_EQ(form.sBarPanel0->text(), "Ready");
    EXPECT_EQ(form.sBar->palette().color(QPalette::WindowText), kBlack);
    EXPECT_EQ(harness.LogLines().size(), 3u);
}

TEST(LogView, ArgumentsArePrintedAsTheyAre) {
    WindowHarness harness;
    TMainForm& form = harness.Create();
    // The argument holds percent signs and conversions that must be printed as they are and not
    // formatted again, while the format's own %08X turns 0 into eight zeros.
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
    // Plain text format keeps a status line that holds markup from being shown as rich text.
    EXPECT_EQ(form.sBarPanel0->textFormat(), Qt::PlainText);
}

TEST(LogView, LinesWrittenWhileTheLogIsHiddenAreThere) {
    WindowHarness harness;
    TMainForm& form = harness.Create();
    // Another panel is in front when the window is created, so the line is written to a hidden
    // log.
    ASSERT_NE(form.sPanels->currentWidget(), form.sPanelLog);
    WriteLog(clLogGreen, "while hidden");
    form.ShowPanel(form.sPanelLog);
    ASSERT_EQ(form.log->Model().Count(), 1);
    EXPECT_EQ(form.log->Model().Text(0), "while hidden");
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
    // The file already holds other text, so a saved log that starts with the RTF header shows the
    // file was replaced rather than appended to.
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
    // Expected texts are given in RTF escaping, with each brace and backslash gaining a backslash,
    // because ColourOfLine matches the raw file.
    const int green = ColourOfLine(rtf, "saved \\{all\\} ok");
    const int red = ColourOfLine(rtf, "C:\\\\phone failed");
    const int black = ColourOfLine(rtf, "Ready");
    ASSERT_GT(green, 0);
    ASSERT_GT(red, 0);
    ASSERT_GT(black, 0);
    // Colour numbers count from 1 into the table, so each must be at most the table's size before
    // colours[n - 1] is read.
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
    // The one request was answered and nothing was saved: no .rtf file appears in the folder the
    // harness gives as the executable's.
    EXPECT_TRUE(QDir(QString::fromStdString(harness.ExeFolder()))
                    .entryList({"*.rtf"}, QDir::Files)
                    .isEmpty());
}

TEST(SaveLog, AFileThatCannotBeCreatedIsReportedAndTheLogStays) {
    WindowHarness harness;
    TMainForm& form = harness.Create();
    WriteLog(clLogRed, "something failed");
    // A path inside a folder that does not exist makes creating the file fail, so a second
    // request, an error message naming the path, must follow the save dialog.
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
    // The line comes from a plain std::thread that is joined before the check, so it can appear
    // only once the window's thread has handled it; that is why the test waits for the count
    // instead of checking at once.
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
    // Only the next window's line is in the log, so the line written while no window existed
    // reached neither window.
    ASSERT_EQ(harness.LogLines().size(), 1u);
    EXPECT_EQ(next.sBarPanel0->text(), "next window");
}

namespace {

void Key(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // A press followed by a release, each sent straight to the target and handled before sendEvent
    // returns, stands in for a keystroke without the widget needing focus.
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(target, &release);
}

// A left click on the log view's row, counted from the first row in sight.
void Click(LogListView& view, int rowInSight, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Aims 10 pixels from the left, at the middle of the row: with 20-pixel rows, row 2 in sight
    // is at y = 50.
    const QPointF at(10, rowInSight * view.RowHeight() + view.RowHeight() / 2);
    QMouseEvent press(QEvent::MouseButtonPress, at, view.viewport()->mapToGlobal(at),
                      Qt::LeftButton, Qt::LeftButton, modifiers);
    // The events go to the viewport, which is where a scroll area's content receives mouse input.
    QApplication::sendEvent(view.viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, view.viewport()->mapToGlobal(at),
                        Qt::LeftButton, Qt::NoButton, modifiers);
    QApplication::sendEvent(view.viewport(), &release);
}

// The main window shown with the log panel in front.
TMainForm& ShowLog(WindowHarness& harness) {
    TMainForm& form = harness.Create();
    form.resize(800, 600);
    form.show();
    QCoreApplication::processEvents(); // the first activation, which chooses its own panel
    // The log panel is chosen only after that first round of events, so the first activation
    // cannot replace it.
    form.ShowPanel(form.sPanelLog);
    QCoreApplication::processEvents();
    return form;
}

using Selection = std::optional<std::pair<int, int>>;

} // namespace

TEST(LogView, LinesAreSelectedWithTheMouseAndTheKeysAndCopiedOneLineALine) {
    WindowHarness harness;
    TMainForm& form = ShowLog(harness);
    LogListView& view = *form.log;
    const int base = view.Model().Count(); // the lines the window wrote as it started
    for (int i = 0; i < 6; ++i)
        WriteLog(i % 2 ? clLogGreen : clLogRed, "line %d", i);
    ASSERT_GE(view.RowsInSight(), 6);
    // Row k of the six, as the view shows it.
    const auto inSight = [&](int k) { return base + k - view.FirstVisibleRow(); };
    // The whole log as plain text, which is what copying after ctrl+a must give.
    const QString all = view.Model().PlainText(0, base + 5);

    struct Step {
        const char* what;
        std::function<void()> act;
        int first, last; // of the six, -1 for the log's first line
        QString copied;
    };
    // Steps run in order, each starting from the selection the previous one left: down moves from
    // row 3 to row 4, and shift+up twice extends back to row 2. Shift+page up reaches back one
    // screen, stopping at the log's first line; with 20 rows in sight and 3 earlier lines, 5 - 20
    // = -15 is clamped to -3.
    const Step steps[] = {
        {"click", [&] { Click(view, inSight(1)); }, 1, 1, "line 1"},
        {"shift-click", [&] { Click(view, inSight(3), Qt::ShiftModifier); }, 1, 3,
         "line 1\nline 2\nline 3"},
        {"down", [&] { Key(&view, Qt::Key_Down); }, 4, 4, "line 4"},
        {"shift+up twice",
         [&] {
             Key(&view, Qt::Key_Up, Qt::ShiftModifier);
             Key(&view, Qt::Key_Up, Qt::ShiftModifier);
         },
         2, 4, "line 2\nline 3\nline 4"},
        {"end", [&] { Key(&view, Qt::Key_End); }, 5, 5, "line 5"},
        {"shift+page up", [&] { Key(&view, Qt::Key_PageUp, Qt::ShiftModifier); },
         std::max(-base, 5 - view.RowsInSight()), 5,
         view.Model().PlainText(std::max(0, base + 5 - view.RowsInSight()), base + 5)},
        {"home", [&] { Key(&view, Qt::Key_Home); }, -base, -base, view.Model().Text(0)},
        {"ctrl+a", [&] { Key(&view, Qt::Key_A, Qt::ControlModifier); }, -base, 5, all},
        {"click below the last line", [&] { Click(view, inSight(5) + 3); }, -base, 5, all},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(view.Selection(), (Selection{std::pair{base + step.first, base + step.last}}))
            << step.what;
        // Clearing the clipboard first makes sure the text compared was put there by this ctrl+c.
        QApplication::clipboard()->clear();
        Key(&view, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text(), step.copied) << step.what;
    }
    // The copy of everything is the log's lines, one a line.
    QStringList lines;
    for (const auto& line : harness.LogLines())
        lines.append(line.text);
    EXPECT_EQ(all, lines.join('\n'));
    // Selecting and copying writes nothing to the log.
    EXPECT_EQ(harness.LogLines().size(), size_t(base + 6));
}

TEST(LogView, TypingIntoTheLogChangesNoLine) {
    WindowHarness harness;
    TMainForm& form = ShowLog(harness);
    WriteLog(clLogBlack, "typed over");
    const auto before = harness.LogLines();
    // The last written line's position among the rows in sight, so the click selects it.
    Click(*form.log, before.size() - 1 - form.log->FirstVisibleRow());
    ASSERT_TRUE(form.log->Selection());
    // Editing keys and paste reach the selected line but must neither alter it nor add lines.
    for (const int key : {int(Qt::Key_X), int(Qt::Key_Delete), int(Qt::Key_Backspace),
                          int(Qt::Key_Return), int(Qt::Key_Space)})
        Key(form.log, key);
    Key(form.log, Qt::Key_V, Qt::ControlModifier);
    const auto lines = harness.LogLines();
    ASSERT_EQ(lines.size(), before.size());
    EXPECT_EQ(lines.back().text, "typed over");
}

TEST(LogView, FollowsNewLinesAtTheEndAndStaysPutWhenScrolledUp) {
    WindowHarness harness;
    TMainForm& form = ShowLog(harness);
    LogListView& view = *form.log;
    const int base = view.Model().Count(); // the lines the window wrote as it started
    // Index among this test's lines of the lowest row in sight: with the first visible row at base
    // + 280 and 20 rows in sight, it is 299.
    const auto lastInSight = [&] { return view.FirstVisibleRow() + view.RowsInSight() - 1 - base; };
    for (int i = 0; i < 300; ++i)
        WriteLog(clLogBlack, "first %d", i);
    EXPECT_TRUE(view.AtEnd());
    EXPECT_EQ(lastInSight(), 299);

    // Scrolled up, new lines leave the view where the user put it.
    view.verticalScrollBar()->setValue(base + 40);
    for (int i = 0; i < 100; ++i)
        WriteLog(clLogBlack, "second %d", i);
    EXPECT_EQ(view.FirstVisibleRow(), base + 40);
    EXPECT_FALSE(view.AtEnd());

    // A line selected above the end keeps the view there too.
    Click(view, 2);
    WriteLog(clLogBlack, "third");
    EXPECT_EQ(view.FirstVisibleRow(), base + 40);
    EXPECT_EQ(view.Selection(), (Selection{std::pair{base + 42, base + 42}}));

    // Back at the end, it follows again, also through lines written while it was hidden.
    Key(&view, Qt::Key_End);
    EXPECT_TRUE(view.AtEnd());
    WriteLog(clLogBlack, "fourth");
    // 300 + 100 + "third" + "fourth" make 402 lines, the last at index 401.
    EXPECT_EQ(lastInSight(), 401);
    form.ShowPanel(form.sPanelAbout);
    for (int i = 0; i < 50; ++i)
        WriteLog(clLogBlack, "while hidden %d", i);
    form.ShowPanel(form.sPanelLog);
    EXPECT_TRUE(view.AtEnd());
    // Fifty lines written while another panel was in front bring the last index to 451, and the
    // view is at the end again once shown.
    EXPECT_EQ(lastInSight(), 451);

    // Scrolled up while hidden lines come, it is still where it was when shown again.
    view.verticalScrollBar()->setValue(base + 7);
    form.ShowPanel(form.sPanelAbout);
    WriteLog(clLogBlack, "hidden again");
    form.ShowPanel(form.sPanelLog);
    EXPECT_EQ(view.FirstVisibleRow(), base + 7);
}

TEST(LogView, FindSelectsTheNextLineHoldingTheTextForwardsAndBackwards) {
    WindowHarness harness;
    TMainForm& form = ShowLog(harness);
    LogListView& view = *form.log;
    const int base = view.Model().Count(); // the lines the window wrote as it started
    // Rows 30, 200 and 350 hold "Failed" with a capital letter, so the lower-case search text
    // matches only because case is ignored.
    for (int i = 0; i < 400; ++i)
        WriteLog(i == 30 || i == 200 || i == 350 ? clLogRed : clLogBlack,
                 i == 30 || i == 200 || i == 350 ? "linkcore.FileRead: Failed %d" : "line %d", i);
    EXPECT_FALSE(view.FindBar()->isVisible());
    Key(&view, Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(view.FindBar()->isVisible());
    view.FindField()->setText("failed");
    QWidget* field = view.FindField();

    struct Step {
        const char* what;
        QWidget* target;
        int key;
        Qt::KeyboardModifiers modifiers;
        int selected;
    };
    // Each step continues from the previous selection. The first lands on row 30, and F3 in the
    // field or in the view moves forward, wrapping from 350 to 30. Shift reverses the direction,
    // so from 30 the search wraps back to 350 and then reaches 200.
    const Step steps[] = {
        {"enter", field, Qt::Key_Return, Qt::NoModifier, 30},
        {"f3 in the field", field, Qt::Key_F3, Qt::NoModifier, 200},
        {"f3 in the view", &view, Qt::Key_F3, Qt::NoModifier, 350},
        {"f3 goes round", &view, Qt::Key_F3, Qt::NoModifier, 30},
        {"shift+f3 goes round back", &view, Qt::Key_F3, Qt::ShiftModifier, 350},
        {"shift+enter", field, Qt::Key_Return, Qt::ShiftModifier, 200},
    };
    for (const Step& step : steps) {
        Key(step.target, step.key, step.modifiers);
        const int row = base + step.selected;
        EXPECT_EQ(view.Selection(), (Selection{std::pair{row, row}})) << step.what;
        // The found row must also be scrolled into sight.
        EXPECT_GE(row, view.FirstVisibleRow()) << step.what;
        EXPECT_LT(row, view.FirstVisibleRow() + view.RowsInSight()) << step.what;
    }

    // Text that no line holds leaves the selection and says so.
    view.FindField()->setText("no such text");
    EXPECT_FALSE(view.FindNext(true));
    EXPECT_EQ(view.Selection(), (Selection{std::pair{base + 200, base + 200}}));
    EXPECT_TRUE(view.FindBar()->findChild<QLabel*>()->text().contains("Not found"));
    // Escape closes the bar; finding wrote nothing to the log.
    Key(field, Qt::Key_Escape);
    EXPECT_FALSE(view.FindBar()->isVisible());
    EXPECT_EQ(harness.LogLines().size(), size_t(base + 400));
}

TEST(SaveLog, WritesTheBytesOfATextDocumentHoldingTheSameLines) {
    // The lines as a rich-text view kept them, each inserted in its colour as a new paragraph,
    // are the reference: the saved log is that document's RTF, byte for byte.
    struct Written {
        LogColour colour;
        std::string text;
    };
    // The lines mix RTF's special characters, a tab, non-ASCII bytes, a control byte, bytes the
    // text itself calls invalid UTF-8, several kinds of line break and a colour that is not one of
    // the log colours.
    const Written written[] = {
        {clLogBlack, "linkcore.FileCreate|Open: /a/mobile/file.txt, 0x00000000"},
        {clLogGreen, "linkcore.FileClose: ok"},
        {clLogRed, "C:\\phone {failed}"},
        {clLogBlack, ""},
        {clLogBlack, "a\ttab, 100% and caf\xc3\xa9 \xe2\x82\xac \xf0\x9d\x84\x9e \x01"},
        {clLogGreen, "not UTF-8: \xff\xfe name"},
        {clLogRed, "two\nparagraphs\r\nand\rmore"},
        {LogColour{12, 34, 56}, "a colour of its own"},
        {clLogBlack, "Ready"},
    };
    WindowHarness harness;
    TMainForm& form = harness.Create();
    QTextEdit reference;
    QTextCursor cursor(reference.document());
    bool first = true;
    for (const Written& line : written) {
        WriteLog(line.colour, "%s", line.text.c_str());
        QTextCharFormat format;
        format.setForeground(QColor(line.colour.r, line.colour.g, line.colour.b));
        // Every line but the first opens a new block with the line's format, so the reference
        // document has one paragraph per written line, plus any blocks that the breaks inside the
        // text produce.
        if (!first)
            cursor.insertBlock(QTextBlockFormat(), format);
        cursor.insertText(QString::fromUtf8(line.text), format);
        first = false;
    }
    EXPECT_EQ(form.log->font().family(), reference.font().family());
    // The expected bytes come from the reference document's lines and font family. The font check
    // above keeps a family mismatch from showing up as an RTF difference.
    const std::string expected =
        RtfDocument(LogLines(*reference.document()), reference.font().family());

    QTemporaryDir folder;
    const QString path = folder.filePath("log.rtf");
    harness.ui.Queue(ScriptedInteraction::SaveAs(path));
    form.btnSaveLog->click();
    EXPECT_EQ(ReadFile(path).toStdString(), expected);
    // The log shows the lines as the document held them.
    const auto lines = harness.LogLines();
    // The log must have as many lines as the reference has blocks, so line breaks inside written
    // text split log lines just as they split the document.
    ASSERT_EQ(lines.size(), size_t(reference.document()->blockCount()));
    for (int i = 0; i < reference.document()->blockCount(); ++i)
        EXPECT_EQ(lines[size_t(i)].text, reference.document()->findBlockByNumber(i).text());
}

namespace {

// Counts the paint events one widget receives.
struct PaintCounter : QObject {
    int paints = 0;
    // Counts every paint event and returns false, so the widget still paints as usual.
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

} // namespace

// Each line processes pending events, but a burst of lines paints the shown window at most once
// per pacing interval; the last line is painted once the interval has passed.
// The find bar's buttons find backwards and forwards and close it; a line's tooltip tells when
// it was written.
TEST(LogView, TheFindBarsButtonsAndEachLinesTime) {
    WindowHarness harness;
    TMainForm& form = ShowLog(harness);
    LogListView& view = *form.log;
    const int base = view.Model().Count();
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    for (int i = 0; i < 30; ++i)
        WriteLog(clLogBlack, i % 10 == 5 ? "match %d" : "line %d", i);
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);
    Key(&view, Qt::Key_F, Qt::ControlModifier);
    view.FindField()->setText("match");
    auto* next = view.FindBar()->findChild<QToolButton*>(QStringLiteral("logFindNext"));
    auto* previous = view.FindBar()->findChild<QToolButton*>(QStringLiteral("logFindPrevious"));
    auto* close = view.FindBar()->findChild<QToolButton*>(QStringLiteral("logFindClose"));
    ASSERT_TRUE(next && previous && close);
    using Selection = std::optional<std::pair<int, int>>;
    next->click();
    EXPECT_EQ(view.Selection(), (Selection{std::pair{base + 5, base + 5}}));
    next->click();
    EXPECT_EQ(view.Selection(), (Selection{std::pair{base + 15, base + 15}}));
    previous->click();
    EXPECT_EQ(view.Selection(), (Selection{std::pair{base + 5, base + 5}}));
    close->click();
    EXPECT_FALSE(view.FindBar()->isVisible());

    const QDateTime written = view.Model().Time(base + 5);
    // Cutting the milliseconds off the lower bound lets a time kept only to the second still pass.
    EXPECT_GE(written, before.addMSecs(-before.time().msec()));
    EXPECT_LE(written, after);
    const QString tip = view.Model().data(view.Model().index(base + 5), Qt::ToolTipRole).toString();
    EXPECT_EQ(tip, QLocale::system().toString(written, QLocale::LongFormat));
    // The view shows it over the line.
    view.Select(base, base);
    // Two pixels below the top of row base + 5 as shown, which is inside that row whatever the row
    // height.
    const QPoint at(10, (base + 5 - view.FirstVisibleRow()) * view.RowHeight() + 2);
    QHelpEvent help(QEvent::ToolTip, at, view.viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(view.viewport(), &help);
    EXPECT_EQ(QToolTip::text(), tip);
    QToolTip::hideText();
}

TEST(LogView, ABurstOfLinesPaintsTheWindowOncePerIntervalAndTheLastLineAfterIt) {
    WindowHarness harness;
    TMainForm& form = harness.Create();
    form.show();
    form.ShowPanel(form.sPanelLog);
    WriteLog(clLogBlack, "before the burst"); // the first picture
    PaintCounter counter;
    // Counting starts after the first picture, on both the status panel and the log's viewport.
    form.sBarPanel0->installEventFilter(&counter);
    form.log->viewport()->installEventFilter(&counter);

    constexpr int kLines = 300;
    QElapsedTimer burst;
    burst.start();
    for (int i = 0; i < kLines; ++i)
        WriteLog(i % 2 ? clLogGreen : clLogBlack, "line %d", i);
    const qint64 took = burst.elapsed();
    const int duringBurst = counter.paints;
    // Two widgets, each painted at most once per interval begun during the burst.
    EXPECT_LE(duringBurst, 2 * (2 + took / PaintPacer::kInterval)) << took << " ms";

    QElapsedTimer wait;
    wait.start();
    // Processes events 10 ms at a time for up to two seconds until a paint arrives after the
    // burst; that held-back paint must show the last line.
    while (counter.paints == duringBurst && wait.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_GT(counter.paints, duringBurst) << "the held-back repaint never came";
    EXPECT_EQ(form.sBarPanel0->text(), QString("line %1").arg(kLines - 1));
    form.sBarPanel0->removeEventFilter(&counter);
    form.log->viewport()->removeEventFilter(&counter);
}
