// The hex editor as a widget, offscreen: keys, nibble entry, the mouse, selection, copy, the
// signals that let the seem editor's fields follow it, painting and its files.

#include "seem/HexEditor.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <numeric>
#include <vector>

namespace {

// Drives a HexEditor widget offscreen by sending synthetic key and mouse events straight to it,
// then checks its document, the clipboard, painted pixels, the scroll bar, saved files and the
// signals it emits. The fixture connects a recorder to each signal before loading 37 counting
// bytes, so every test starts from the same content with the cursor on byte 36. Forget then
// empties the recorders, so each test sees only the signals its own steps cause. Key, Type and
// Mouse build the events, and Digit turns a byte and nibble into a point in the viewport.
std::vector<std::uint8_t> Counting(int size) {
    std::vector<std::uint8_t> bytes(static_cast<size_t>(size));
    std::iota(bytes.begin(), bytes.end(), std::uint8_t(0));
    return bytes;
}

// An editor of 37 bytes counting up, its signals recorded.
class HexEditorTest : public ::testing::Test {
protected:
    // The Append below emits signals like any other, and Forget throws them away, so every test
    // starts with zero counts and empty lists.
    void SetUp() override {
        // A fixed size fixes VisibleRows, which sets how far PageDown moves and where the scroll
        // bar's maximum lies in the paging and scrolling tests.
        editor.resize(640, 300);
        QObject::connect(&editor, &HexEditor::CursorMoved,
                         [this](qint64 position) { moves.push_back(position); });
        QObject::connect(&editor, &HexEditor::DataChanged, [this] { ++dataChanges; });
        QObject::connect(&editor, &HexEditor::ModifiedChanged,
                         [this](bool modified) { marks.push_back(modified); });
        QObject::connect(&editor, &HexEditor::KeyDown,
                         [this](int key) { keysDown.push_back(key); });
        QObject::connect(&editor, &HexEditor::KeyUp, [this](int key) { keysUp.push_back(key); });
        QObject::connect(&editor, &HexEditor::Clicked, [this] { ++clicks; });
        const std::vector<std::uint8_t> bytes = Counting(37);
        editor.Append(bytes.data(), std::int64_t(bytes.size()));
        Forget();
    }
    // Tests call this after their setup keys too, so the expectations that follow count only the
    // steps after it.
    void Forget() {
        moves.clear();
        dataChanges = 0;
        marks.clear();
        keysDown.clear();
        keysUp.clear();
        clicks = 0;
    }
    // A key pressed and released, with the text it types.
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QCoreApplication::sendEvent(&editor, &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QCoreApplication::sendEvent(&editor, &release);
    }
    // Qt's key codes for letters and digits equal their upper-case ASCII codes, so 'a' sends
    // Qt::Key_A with the text "a".
    void Type(const QString& text) {
        for (const QChar c : text)
            Key(c.toUpper().unicode(), Qt::NoModifier, QString(c)); // key codes are ASCII
    }
    // The editor scrolls, so mouse events go to its viewport. A release reports no held button,
    // while presses and moves report the left one held, which makes a MouseMove a drag.
    void Mouse(QEvent::Type type, QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* viewport = editor.viewport();
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton, held, modifiers);
        QCoreApplication::sendEvent(viewport, &event);
    }
    // The point inside the byte's high digit, or its low one.
    QPoint Digit(std::int64_t position, bool low) const {
        const QRect rect = editor.ByteRect(position, false);
        return {rect.left() + (low ? rect.width() * 3 / 4 : rect.width() / 4), rect.center().y()};
    }

    HexEditor editor;
    std::vector<qint64> moves;
    int dataChanges = 0;
    std::vector<bool> marks;
    std::vector<int> keysDown;
    std::vector<int> keysUp;
    int clicks = 0;
};

} // namespace

// Append leaves the cursor on the last appended byte and the mark clear. CopyOut asked for 40
// bytes returns the 37 that exist.
TEST_F(HexEditorTest, AppendedBytesTakeTheCursorAlong) {
    EXPECT_EQ(editor.DataSize(), 37);
    EXPECT_EQ(editor.CursorPosition(), 36);
    EXPECT_EQ(editor.CursorValue(), 36);
    EXPECT_FALSE(editor.Modified());
    std::uint8_t out[40] = {};
    EXPECT_EQ(editor.CopyOut(0, out, 40), 37);
    EXPECT_EQ(out[36], 36);
}

// Traced: Ctrl+Home 0, Down 16, Right 17, End 31, PageDown clamped to 36, Home 32, PageUp 0,
// Ctrl+End 36. That is nine keys and eight moves, because Left at byte 0 emits no CursorMoved,
// though both key signals still fire.
TEST_F(HexEditorTest, CursorKeysMoveAndSignalEachMove) {
    Key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(editor.CursorPosition(), 0);
    Key(Qt::Key_Down);
    Key(Qt::Key_Right);
    EXPECT_EQ(editor.CursorPosition(), 17);
    Key(Qt::Key_End);
    EXPECT_EQ(editor.CursorPosition(), 31);
    Key(Qt::Key_PageDown);
    EXPECT_EQ(editor.CursorPosition(), 36);
    Key(Qt::Key_Home);
    EXPECT_EQ(editor.CursorPosition(), 32);
    Key(Qt::Key_PageUp);
    EXPECT_EQ(editor.CursorPosition(), 0);
    Key(Qt::Key_Left); // at the start: no move, no signal
    Key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(moves, (std::vector<qint64>{0, 16, 17, 31, 36, 32, 0, 36}));
    EXPECT_EQ(dataChanges, 0);
    EXPECT_EQ(keysDown.size(), 9u);
    EXPECT_EQ(keysUp, keysDown);
    EXPECT_EQ(keysDown.front(), Qt::Key_Home);
}

// The first digit fills the high nibble, 0x00 to 0xA0, and keeps the cursor on byte 0 at its low
// nibble; that nibble move still emits CursorMoved with 0.
TEST_F(HexEditorTest, HexDigitsOverwriteNibbleByNibble) {
    Key(Qt::Key_Home, Qt::ControlModifier);
    Forget();
    Type("a");
    EXPECT_EQ(editor.CursorValue(), 0xA0);
    EXPECT_EQ(editor.CursorPosition(), 0);
    Type("B");
    EXPECT_EQ(editor.Document().At(0), 0xAB);
    EXPECT_EQ(editor.CursorPosition(), 1);
    Type("x"); // no hex digit: nothing
    // "c" is a hex digit, but with Alt held it types nothing: byte 1 stays 0x01 and only the two
    // nibbles count as data changes.
    Key(Qt::Key_C, Qt::AltModifier, QStringLiteral("c"));
    EXPECT_EQ(editor.Document().At(1), 0x01);
    EXPECT_EQ(dataChanges, 2);
    EXPECT_EQ(marks, std::vector<bool>{true}); // the mark is set once
    EXPECT_TRUE(editor.Modified());
    EXPECT_EQ(moves, (std::vector<qint64>{0, 1})); // to the low nibble, then the next byte
    EXPECT_EQ(editor.DataSize(), 37);
}

// The anchor stays on byte 1 while Shift+Down moves the other end to 18, and the selection
// includes both ends: 18 bytes copied as space-separated upper-case hex.
TEST_F(HexEditorTest, ShiftKeysSelectAndCtrlCCopiesTheSelectionAsHex) {
    Key(Qt::Key_Home, Qt::ControlModifier);
    Key(Qt::Key_Right);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    Key(Qt::Key_Down, Qt::ShiftModifier);
    ASSERT_TRUE(editor.Document().HasSelection());
    EXPECT_EQ(editor.Document().SelectionStart(), 1);
    EXPECT_EQ(editor.Document().SelectionEnd(), 18);
    QApplication::clipboard()->clear();
    Key(Qt::Key_C, Qt::ControlModifier, QStringLiteral("\x03"));
    EXPECT_EQ(QApplication::clipboard()->text(),
              "01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10 11 12");
    // Copy changes nothing of the data; a plain move ends the selection.
    EXPECT_EQ(dataChanges, 0);
    // The plain Left moves the cursor from 18 to 17 and ends the selection, so the copy takes just
    // the cursor's byte, 0x11.
    Key(Qt::Key_Left);
    EXPECT_FALSE(editor.Document().HasSelection());
    Key(Qt::Key_C, Qt::ControlModifier, QStringLiteral("\x03"));
    EXPECT_EQ(QApplication::clipboard()->text(), "11");
    Key(Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
    // 37 bytes at two digits each, with one space between neighbours: 37 * 3 - 1 = 110 characters.
    EXPECT_EQ(editor.SelectedHex().size(), 37 * 3 - 1);
    editor.ClearSelection();
    EXPECT_FALSE(editor.Document().HasSelection());
}

// A press on the low digit puts the cursor on that nibble, so 'f' changes only it: 0x15 becomes
// 0x1F.
TEST_F(HexEditorTest, TheMousePlacesTheCursorOnTheNibbleAndDragsASelection) {
    Mouse(QEvent::MouseButtonPress, Digit(21, true));
    EXPECT_EQ(editor.CursorPosition(), 21);
    EXPECT_TRUE(editor.Document().LowNibble());
    EXPECT_EQ(clicks, 1);
    Type("f");
    EXPECT_EQ(editor.Document().At(21), 0x1F);

    // A press in the character pane always starts at the high nibble; dragging to byte 20 in the
    // hex pane selects 3 through 20.
    Mouse(QEvent::MouseButtonPress, editor.ByteRect(3, true).center()); // the character pane
    EXPECT_EQ(editor.CursorPosition(), 3);
    EXPECT_FALSE(editor.Document().LowNibble());
    Mouse(QEvent::MouseMove, Digit(20, false));
    Mouse(QEvent::MouseButtonRelease, Digit(20, false));
    EXPECT_EQ(editor.Document().SelectionStart(), 3);
    EXPECT_EQ(editor.Document().SelectionEnd(), 20);

    Mouse(QEvent::MouseButtonPress, Digit(1, false));
    EXPECT_FALSE(editor.Document().HasSelection());
    // A shift-press extends from the cursor on byte 1 instead of starting over. Only presses count
    // as clicks, so four presses give four, with the move and release adding none.
    Mouse(QEvent::MouseButtonPress, Digit(4, false), Qt::ShiftModifier);
    EXPECT_EQ(editor.Document().SelectionStart(), 1);
    EXPECT_EQ(editor.Document().SelectionEnd(), 4);
    EXPECT_EQ(clicks, 4);
}

// A write past the end is ignored without a signal, so the count is still 1 after it.
TEST_F(HexEditorTest, OperationsOfTheSeemEditorSignalTheirChanges) {
    editor.SetByte(5, 0xEE);
    EXPECT_EQ(editor.Document().At(5), 0xEE);
    editor.SetByte(37, 1); // outside: nothing
    EXPECT_EQ(dataChanges, 1);
    EXPECT_EQ(marks, std::vector<bool>{true});
    // Clear is a load of nothing: the mark goes back to clear, and the cursor moves to 0 with a
    // signal.
    editor.Clear();
    EXPECT_EQ(editor.DataSize(), 0);
    EXPECT_EQ(editor.CursorValue(), std::nullopt);
    EXPECT_FALSE(editor.Modified());
    EXPECT_EQ(dataChanges, 2);
    EXPECT_EQ(moves, std::vector<qint64>{0});
    EXPECT_EQ(marks, (std::vector<bool>{true, false}));
    // An empty editor takes no typing.
    Type("1");
    // Neither the typed digit nor the key that moves to the end changes an empty editor's data.
    Key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(editor.DataSize(), 0);
    EXPECT_EQ(dataChanges, 2);
}

// The widget is shown so that grab renders it. Either highlight colour is accepted, so the check
// holds whether or not the widget has focus; the pixel one in from the corner avoids the
// rectangle's edge.
TEST_F(HexEditorTest, PaintsTheCursorsByteHighlightedInBothPanes) {
    editor.show();
    Key(Qt::Key_Home, Qt::ControlModifier);
    Key(Qt::Key_Right);
    const QImage picture = editor.viewport()->grab().toImage();
    const QColor highlight = editor.palette().color(QPalette::Inactive, QPalette::Highlight);
    const QColor active = editor.palette().color(QPalette::Active, QPalette::Highlight);
    for (const bool charPane : {false, true}) {
        const QRect rect = editor.ByteRect(1, charPane);
        const QColor corner = picture.pixelColor(rect.topLeft() + QPoint(1, 1));
        EXPECT_TRUE(corner == highlight || corner == active) << charPane;
        const QRect other = editor.ByteRect(2, charPane);
        EXPECT_EQ(picture.pixelColor(other.topLeft() + QPoint(1, 1)),
                  editor.palette().color(QPalette::Base))
            << charPane;
    }
}

// 16 MiB makes 1048576 rows. The scroll bar's maximum is rows minus visible rows, so it counts
// rows, not pixels.
TEST_F(HexEditorTest, SixteenMegabytesScrollToTheirLastRow) {
    const std::vector<std::uint8_t> big(16 * 1024 * 1024, 0x42);
    editor.Clear();
    editor.Append(big.data(), std::int64_t(big.size()));
    editor.show();
    const std::int64_t rows = std::int64_t(big.size()) / 16;
    EXPECT_EQ(editor.verticalScrollBar()->maximum(), rows - editor.VisibleRows());
    // The cursor went along to the last byte, and its row is in view.
    EXPECT_EQ(editor.CursorPosition(), std::int64_t(big.size()) - 1);
    EXPECT_GE(rows - 1, editor.TopRow());
    EXPECT_LT(rows - 1, editor.TopRow() + editor.VisibleRows());
    Key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(editor.TopRow(), 0);
    // PageDown moves by exactly one screen of rows: from byte 0 to 16 * VisibleRows.
    Key(Qt::Key_PageDown);
    EXPECT_EQ(editor.CursorPosition(), 16 * editor.VisibleRows());
    // Only checks that painting completes on data this large.
    editor.viewport()->grab(); // paints the rows in view only
}

// The save clears the mark and emits ModifiedChanged(false) once. Byte 0 was changed to 0x99
// before the save, so that value is what the file holds.
TEST_F(HexEditorTest, FilesLoadWholeAndASavedFileClearsTheMark) {
    QTemporaryDir folder;
    const std::string path = folder.path().toStdString() + "/r.seem";
    editor.SetByte(0, 0x99);
    Forget();
    std::string reason;
    ASSERT_TRUE(editor.SaveToFile(path, reason)) << reason;
    EXPECT_FALSE(editor.Modified());
    EXPECT_EQ(marks, std::vector<bool>{false});

    // A save that fails keeps the mark; a load that fails keeps the content.
    editor.SetByte(1, 0x77);
    // A directory that does not exist makes the save fail; `reason` receives the system's error
    // text.
    EXPECT_FALSE(editor.SaveToFile(folder.path().toStdString() + "/none/r.seem", reason));
    EXPECT_EQ(reason, "No such file or directory");
    EXPECT_TRUE(editor.Modified());
    EXPECT_FALSE(editor.LoadFromFile(folder.path().toStdString() + "/missing.seem", reason));
    EXPECT_EQ(editor.Document().At(1), 0x77);

    // The reload brings back the saved bytes, so byte 1 returns to 0x01, and it leaves the cursor
    // at 0 and the mark clear.
    ASSERT_TRUE(editor.LoadFromFile(path, reason)) << reason;
    EXPECT_EQ(editor.DataSize(), 37);
    EXPECT_EQ(editor.Document().At(0), 0x99);
    EXPECT_EQ(editor.Document().At(1), 0x01);
    EXPECT_EQ(editor.CursorPosition(), 0);
    EXPECT_FALSE(editor.Modified());
}

// Ctrl+Z takes back the typed byte (both nibbles at once), Ctrl+Shift+Z and Ctrl+Y put it back;
// the modified mark and the signals follow.
TEST_F(HexEditorTest, UndoAndRedoKeysWalkTheChanges) {
    // After "ab" the cursor is on byte 1's high nibble, so 'c' turns 0x01 into 0xC1.
    Key(Qt::Key_Home, Qt::ControlModifier);
    Type(QStringLiteral("ab"));
    Type(QStringLiteral("c"));
    EXPECT_EQ(editor.Document().At(0), 0xAB);
    EXPECT_EQ(editor.Document().At(1), 0xC1);
    EXPECT_TRUE(editor.Modified());
    Forget();
    struct Step {
        int key;
        Qt::KeyboardModifiers modifiers;
        std::uint8_t byte0;
        std::uint8_t byte1;
        bool modified;
    };
    // Each Ctrl+Z takes back a whole byte; the second reaches the loaded state, so the mark
    // clears. Ctrl+Shift+Z and Ctrl+Y both redo.
    for (const Step& step :
         {Step{Qt::Key_Z, Qt::ControlModifier, 0xAB, 0x01, true},
          Step{Qt::Key_Z, Qt::ControlModifier, 0x00, 0x01, false},
          Step{Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, 0xAB, 0x01, true},
          Step{Qt::Key_Y, Qt::ControlModifier, 0xAB, 0xC1, true}}) {
        Key(step.key, step.modifiers);
        EXPECT_EQ(editor.Document().At(0), step.byte0);
        EXPECT_EQ(editor.Document().At(1), step.byte1);
        EXPECT_EQ(editor.Modified(), step.modified);
    }
    // The mark changes only twice: cleared at the loaded state, then set again by the first redo.
    EXPECT_EQ(marks, (std::vector<bool>{false, true}));
    EXPECT_EQ(dataChanges, 4);
    // Back past the load: the content before it, none.
    Key(Qt::Key_Z, Qt::ControlModifier);
    Key(Qt::Key_Z, Qt::ControlModifier);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor.DataSize(), 0);
    EXPECT_FALSE(editor.Undo());
    // Redoing the load brings the 37 counting bytes back as an unmodified state.
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(editor.Document().Bytes(), Counting(37));
    EXPECT_FALSE(editor.Modified());
}

// Ctrl+V overwrites from the cursor with the clipboard's hexadecimal bytes, never past the end;
// Ctrl+A selects everything.
TEST_F(HexEditorTest, PasteOverwritesFromTheCursorAndStopsAtTheEnd) {
    // End puts the cursor on 36 and two Lefts on 34; of the five pasted bytes only 34, 35 and 36
    // are written. Byte 33 is untouched and the size stays 37.
    QStringList notes;
    QObject::connect(&editor, &HexEditor::Noted, [&notes](const QString& note) { notes << note; });
    Key(Qt::Key_End, Qt::ControlModifier);
    Key(Qt::Key_Left);
    Key(Qt::Key_Left); // byte 34 of 37
    QApplication::clipboard()->setText(QStringLiteral("aa bb cc dd ee"));
    Key(Qt::Key_V, Qt::ControlModifier);
    const auto& bytes = editor.Document().Bytes();
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 33, bytes.end()),
              (std::vector<std::uint8_t>{33, 0xAA, 0xBB, 0xCC}));
    EXPECT_EQ(editor.DataSize(), 37);
    EXPECT_EQ(notes, QStringList{"Paste: 3 of 5 bytes pasted; the last 2 would lie past the end "
                                 "of the record and were left out"});
    // One Ctrl+Z takes back the whole paste, as a single step.
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor.Document().Bytes(), Counting(37));
    // Text that is no hexadecimal bytes changes nothing and says so.
    QApplication::clipboard()->setText(QStringLiteral("hello"));
    // "hello" does not parse as hex bytes, so the paste changes nothing and emits a second note.
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(editor.Document().Bytes(), Counting(37));
    EXPECT_EQ(notes.size(), 2);
    Key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(editor.Document().SelectionStart(), 0);
    EXPECT_EQ(editor.Document().SelectionEnd(), 36);
}

// A match is selected and scrolled into view; F3 again goes on past it, round the end with a
// note; going to an offset past the end is refused.
TEST_F(HexEditorTest, FindSelectsTheMatchInViewAndGoToStopsAtTheEnd) {
    // Two CR LF pairs far apart, so reaching the second one forces a scroll.
    std::vector<std::uint8_t> big(4096, 0);
    big[100] = 0x0D;
    big[101] = 0x0A;
    big[4000] = 0x0D;
    big[4001] = 0x0A;
    editor.Clear();
    editor.Append(big.data(), std::int64_t(big.size()));
    QStringList notes;
    QObject::connect(&editor, &HexEditor::Noted, [&notes](const QString& note) { notes << note; });
    Key(Qt::Key_Home, Qt::ControlModifier);
    const std::vector<std::uint8_t> crlf{0x0D, 0x0A};
    struct Step {
        bool forward;
        bool fromCursor;
        std::int64_t first;
        int notes;
    };
    // Traced: forward from the cursor finds 100; again from past that match, 4000; again it wraps
    // to 100 with the first note. Backwards it wraps to 4000 with the second note, and backwards
    // from the cursor finds 4000 again without a wrap.
    for (const Step& step :
         {Step{true, true, 100, 0}, Step{true, false, 4000, 0}, Step{true, false, 100, 1},
          Step{false, false, 4000, 2}, Step{false, true, 4000, 2}}) {
        ASSERT_TRUE(editor.Find(crlf, step.forward, step.fromCursor));
        EXPECT_EQ(editor.Document().SelectionStart(), step.first);
        // The selection includes both ends, so a two-byte match ends at first + 1.
        EXPECT_EQ(editor.Document().SelectionEnd(), step.first + 1);
        const std::int64_t row = step.first / 16;
        EXPECT_GE(row, editor.TopRow());
        EXPECT_LT(row, editor.TopRow() + editor.VisibleRows());
        EXPECT_EQ(notes.size(), step.notes);
    }
    EXPECT_EQ(notes.first(), "Find: went on from the start");
    // A failed search leaves the previous selection in place.
    EXPECT_FALSE(editor.Find({0x0A, 0x0A}, true, true));
    EXPECT_EQ(editor.Document().SelectionStart(), 4000);

    // 4095 is the last byte; 4096 equals the size, so it is refused and the cursor stays put.
    EXPECT_TRUE(editor.GoTo(4095));
    EXPECT_EQ(editor.CursorPosition(), 4095);
    EXPECT_FALSE(editor.GoTo(4096));
    EXPECT_EQ(editor.CursorPosition(), 4095);
}
