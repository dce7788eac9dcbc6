// The hex editor's document and lines: cursor keys, selection, nibble typing, the modified
// mark, the rows' text and what a character position points at.

#include "seem/HexDocument.h"

#include "seem/HexLayout.h"

#include <gtest/gtest.h>

#include <numeric>
#include <optional>
#include <vector>

namespace {

// A document of `size` bytes counting up from 0.
HexDocument Counting(int size) {
    std::vector<std::uint8_t> bytes(size_t(size), 0);
    std::iota(bytes.begin(), bytes.end(), std::uint8_t(0));
    HexDocument document;
    document.Assign(bytes);
    return document;
}

struct MoveCase {
    std::int64_t from;
    HexMove move;
    std::int64_t expected;
};

} // namespace

TEST(HexDocument, CursorKeysOnThreeRowsWithAShortLastRow) {
    // 37 bytes: rows 0-15, 16-31 and 32-36; a page is two rows.
    const MoveCase cases[] = {
        {0, HexMove::Left, 0},       {5, HexMove::Left, 4},       {36, HexMove::Right, 36},
        {15, HexMove::Right, 16},    {5, HexMove::Up, 5},         {20, HexMove::Up, 4},
        {5, HexMove::Down, 21},      {20, HexMove::Down, 36},     {21, HexMove::Down, 36},
        {33, HexMove::Down, 33},     {35, HexMove::PageUp, 3},    {20, HexMove::PageUp, 4},
        {3, HexMove::PageDown, 35},  {10, HexMove::PageDown, 36}, {2, HexMove::PageDown, 34},
        {20, HexMove::RowStart, 16}, {20, HexMove::RowEnd, 31},   {33, HexMove::RowEnd, 36},
        {20, HexMove::DataStart, 0}, {3, HexMove::DataEnd, 36},
    };
    for (const MoveCase& c : cases) {
        HexDocument document = Counting(37);
        document.MoveTo(c.from, false);
        document.Move(c.move, 2, false);
        EXPECT_EQ(document.Cursor(), c.expected) << "from " << c.from << " move " << int(c.move);
        EXPECT_FALSE(document.LowNibble());
    }
}

TEST(HexDocument, AnEmptyDocumentHasNoByteUnderItsCursor) {
    HexDocument document;
    EXPECT_EQ(document.CursorValue(), std::nullopt);
    document.Move(HexMove::DataEnd, 1, true);
    document.MoveTo(10, true);
    EXPECT_EQ(document.Cursor(), 0);
    EXPECT_FALSE(document.HasSelection());
    EXPECT_FALSE(document.TypeHexDigit('a'));
    EXPECT_FALSE(document.SetByte(0, 1));
    EXPECT_EQ(document.SelectionHex(), "");
    EXPECT_EQ(document.RowCount(), 0);
    EXPECT_FALSE(document.Modified());
}

TEST(HexDocument, ShiftMovesSelectFromWhereTheyStarted) {
    HexDocument document = Counting(37);
    document.MoveTo(5, false);
    document.Move(HexMove::Right, 1, true);
    document.Move(HexMove::Right, 1, true);
    EXPECT_EQ(document.SelectionStart(), 5);
    EXPECT_EQ(document.SelectionEnd(), 7);
    EXPECT_EQ(document.SelectionHex(), "05 06 07");
    document.Move(HexMove::Down, 1, true);
    EXPECT_EQ(document.SelectionEnd(), 23);
    document.Move(HexMove::Up, 1, true);
    document.Move(HexMove::Left, 1, true);
    document.Move(HexMove::Left, 1, true);
    document.Move(HexMove::Left, 1, true);
    EXPECT_EQ(document.SelectionStart(), 4);
    EXPECT_EQ(document.SelectionEnd(), 5);
    EXPECT_TRUE(document.IsSelected(4));
    EXPECT_FALSE(document.IsSelected(6));
    document.Move(HexMove::Right, 1, false);
    EXPECT_FALSE(document.HasSelection());
    EXPECT_EQ(document.SelectionHex(), "05"); // the cursor's byte
    document.SelectAll();
    EXPECT_EQ(document.SelectionStart(), 0);
    EXPECT_EQ(document.SelectionEnd(), 36);
}

TEST(HexDocument, HexDigitsOverwriteNibbleByNibbleAndMoveOn) {
    HexDocument document = Counting(3); // 00 01 02
    document.MoveTo(0, false);
    document.Move(HexMove::Right, 1, true); // a selection that typing ends
    document.MoveTo(0, false);
    EXPECT_TRUE(document.TypeHexDigit('A'));
    EXPECT_EQ(document.At(0), 0xA0);
    EXPECT_TRUE(document.LowNibble());
    EXPECT_TRUE(document.Modified());
    EXPECT_TRUE(document.TypeHexDigit('b'));
    EXPECT_EQ(document.At(0), 0xAB);
    EXPECT_EQ(document.Cursor(), 1);
    EXPECT_FALSE(document.LowNibble());
    EXPECT_FALSE(document.TypeHexDigit('g'));
    EXPECT_FALSE(document.TypeHexDigit(' '));
    EXPECT_EQ(document.At(1), 0x01);
    // The last byte keeps the cursor, back on its high nibble; the length never changes.
    document.MoveTo(2, false);
    for (char digit : {'f', 'e', '1'})
        document.TypeHexDigit(digit);
    EXPECT_EQ(document.Size(), 3);
    EXPECT_EQ(document.At(2), 0x1E);
    EXPECT_EQ(document.Cursor(), 2);
    EXPECT_TRUE(document.LowNibble());
    // A click on the low digit starts there.
    document.MoveTo(1, false, true);
    document.TypeHexDigit('7');
    EXPECT_EQ(document.At(1), 0x07);
    EXPECT_EQ(document.Cursor(), 2);
}

TEST(HexDocument, ContentOperationsAndTheModifiedMark) {
    HexDocument document;
    const std::uint8_t first[] = {1, 2, 3};
    document.Append(first, 3);
    EXPECT_EQ(document.Size(), 3);
    EXPECT_EQ(document.Cursor(), 2); // moved with the bytes
    EXPECT_FALSE(document.Modified());
    EXPECT_EQ(document.CursorValue(), 3);

    EXPECT_TRUE(document.SetByte(1, 0x55));
    EXPECT_FALSE(document.SetByte(3, 0x55));
    EXPECT_FALSE(document.SetByte(-1, 0x55));
    EXPECT_TRUE(document.Modified());

    std::uint8_t out[8] = {};
    EXPECT_EQ(document.CopyOut(1, out, 8), 2);
    EXPECT_EQ(out[0], 0x55);
    EXPECT_EQ(out[1], 3);
    EXPECT_EQ(document.CopyOut(3, out, 1), 0);

    document.Clear();
    EXPECT_TRUE(document.Empty());
    EXPECT_FALSE(document.Modified());
    document.Assign({9, 8});
    EXPECT_EQ(document.Cursor(), 0);
    EXPECT_EQ(document.CursorValue(), 9);
}

TEST(HexLayout, RowLinesShowOffsetHexAndCharacters) {
    std::vector<std::uint8_t> bytes(20, 0);
    const std::uint8_t row[] = {'A', 'B', 'C', 0x7F};
    std::copy(row, row + 4, bytes.begin() + 16);
    HexDocument document;
    document.Assign(bytes);

    const std::string second = HexRowText(document, 1);
    ASSERT_EQ(second.size(), size_t(hexlayout::kLineLength));
    EXPECT_EQ(second.substr(0, 8), "00000010");
    EXPECT_EQ(second.substr(hexlayout::kHexStart, 11), "41 42 43 7F");
    EXPECT_EQ(second.substr(size_t(hexlayout::CharColumn(0)), 4), "ABC.");
    EXPECT_EQ(second.substr(size_t(hexlayout::HexColumn(4)), 2), "  "); // four bytes in the row
    EXPECT_EQ(second.substr(size_t(hexlayout::CharColumn(4))), std::string(12, ' '));
    EXPECT_EQ(HexRowText(document, 2), "");
    EXPECT_EQ(HexRowText(document, -1), "");

    EXPECT_EQ(HexPrintable(0x1F), '.');
    EXPECT_EQ(HexPrintable(' '), ' ');
    EXPECT_EQ(HexPrintable('~'), '~');
    EXPECT_EQ(HexPrintable(0x80), '.');

    const std::string header = HexHeaderText();
    EXPECT_EQ(header.substr(0, 6), "Offset");
    EXPECT_EQ(header.substr(size_t(hexlayout::HexColumn(0)), 2), "00");
    EXPECT_EQ(header.substr(size_t(hexlayout::HexColumn(15)), 2), "0F");
    EXPECT_EQ(header.substr(size_t(hexlayout::CharColumn(0)), 16), "0123456789ABCDEF");
}

TEST(HexLayout, OffsetsOfLargeDataKeepEightDigits) {
    HexDocument document;
    document.Assign(std::vector<std::uint8_t>(16 * 1024 * 1024, 0));
    EXPECT_EQ(HexRowText(document, document.RowCount() - 1).substr(0, 8), "00FFFFF0");
}

TEST(HexLayout, ACharacterPositionPointsAtTheNearestByte) {
    using namespace hexlayout;
    struct Case {
        int column;
        HexHit expected;
    };
    const Case cases[] = {
        {-1, {0, false, false}},
        {0, {0, false, false}}, // the offsets: the row's first byte
        {HexColumn(0), {0, false, false}},
        {HexColumn(0) + 1, {0, false, true}},
        {HexColumn(0) + 2, {0, false, true}}, // the blank after a byte
        {HexColumn(7) + 3, {7, false, true}}, // the wider gap in the middle
        {HexColumn(8), {8, false, false}},
        {HexColumn(15) + 1, {15, false, true}},
        {CharColumn(0), {0, true, false}},
        {CharColumn(9), {9, true, false}},
        {kLineLength + 20, {15, true, false}},
    };
    for (const Case& c : cases) {
        const HexHit hit = HexHitTest(c.column);
        EXPECT_EQ(hit.byte, c.expected.byte) << c.column;
        EXPECT_EQ(hit.charPane, c.expected.charPane) << c.column;
        EXPECT_EQ(hit.low, c.expected.low) << c.column;
    }
}

// Each change is one step: two nibbles of a byte, a byte set, an overwrite, a load. Undo and
// redo walk them, the cursor goes where the step was made, and the modified mark is clear
// exactly at the last loaded or saved state.
TEST(HexDocument, UndoAndRedoWalkEveryChangeWithTheModifiedMark) {
    HexDocument document = Counting(8);
    const std::vector<std::uint8_t> loaded = document.Bytes();
    document.MoveTo(2, false);
    document.TypeHexDigit('A');
    document.TypeHexDigit('B'); // byte 2: AB, one step
    document.SetByte(5, 0x55);
    document.Overwrite(6, {0xEE, 0xFF, 0x99}); // cut at the end: two bytes written
    struct State {
        std::vector<std::uint8_t> bytes;
        bool modified;
    };
    const std::vector<State> states{
        {loaded, false},
        {{0, 1, 0xAB, 3, 4, 5, 6, 7}, true},
        {{0, 1, 0xAB, 3, 4, 0x55, 6, 7}, true},
        {{0, 1, 0xAB, 3, 4, 0x55, 0xEE, 0xFF}, true},
    };
    EXPECT_EQ(document.Bytes(), states[3].bytes);
    for (int i = 2; i >= 0; --i) {
        ASSERT_TRUE(document.Undo());
        EXPECT_EQ(document.Bytes(), states[size_t(i)].bytes) << "undo to " << i;
        EXPECT_EQ(document.Modified(), states[size_t(i)].modified) << "undo to " << i;
    }
    EXPECT_EQ(document.Cursor(), 2); // where the typing began, at its high nibble
    EXPECT_FALSE(document.LowNibble());
    // The load of Assign is the first step: undone, the empty document before it.
    ASSERT_TRUE(document.Undo());
    EXPECT_TRUE(document.Empty());
    EXPECT_TRUE(document.Modified());
    EXPECT_FALSE(document.Undo());
    ASSERT_TRUE(document.Redo());
    EXPECT_FALSE(document.Modified());
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(document.Redo());
        EXPECT_EQ(document.Bytes(), states[size_t(i)].bytes) << "redo to " << i;
    }
    EXPECT_FALSE(document.Redo());

    // Saved after the byte set: undone to there, the mark goes; a new change drops the redo.
    document.Undo();
    document.SetModified(false);
    document.Redo();
    EXPECT_TRUE(document.Modified());
    document.Undo();
    EXPECT_FALSE(document.Modified());
    document.Undo();
    document.SetByte(0, 0x10);
    EXPECT_FALSE(document.CanRedo());
    EXPECT_TRUE(document.Modified());
    document.Undo();
    EXPECT_TRUE(document.Modified()); // the saved state was dropped with the redo
}

TEST(HexDocument, ALoadIsOneStepAndItsUndoBringsTheOlderContentBack) {
    HexDocument document = Counting(4);
    document.SetByte(0, 9);
    const std::vector<std::uint8_t> edited = document.Bytes();
    // Loaded as the seem editor loads a record: cleared, then appended in two blocks.
    const std::uint8_t record[] = {7, 7, 7};
    document.Clear();
    document.Append(record, 2);
    document.Append(record, 1);
    EXPECT_EQ(document.Bytes(), (std::vector<std::uint8_t>{7, 7, 7}));
    EXPECT_FALSE(document.Modified());
    ASSERT_TRUE(document.Undo());
    EXPECT_EQ(document.Bytes(), edited);
    EXPECT_TRUE(document.Modified());
    ASSERT_TRUE(document.Redo());
    EXPECT_EQ(document.Bytes(), (std::vector<std::uint8_t>{7, 7, 7}));
    EXPECT_FALSE(document.Modified());
    // A copy put back is an edit: modified until undone.
    document.Replace({1, 2});
    EXPECT_TRUE(document.Modified());
    document.Undo();
    EXPECT_FALSE(document.Modified());
    // A nibble typed, the cursor moved away and back: the next nibble is a step of its own.
    document.MoveTo(0, false);
    document.TypeHexDigit('1');
    document.MoveTo(0, false, true);
    document.TypeHexDigit('2');
    EXPECT_EQ(document.At(0), 0x12);
    document.Undo();
    EXPECT_EQ(document.At(0), 0x17);
}

TEST(HexDocument, TheOldestStepsGoPastTheLimit) {
    HexDocument document = Counting(1);
    for (std::size_t i = 0; i < HexDocument::kHistorySteps + 5; ++i)
        document.SetByte(0, std::uint8_t(i % 2 ? 1 : 2));
    std::size_t undone = 0;
    while (document.Undo())
        ++undone;
    EXPECT_EQ(undone, HexDocument::kHistorySteps);
    EXPECT_TRUE(document.Modified()); // the loaded state is no longer in the history

    // Loads of 16 MiB: the history keeps what fits its bytes, and always the last load.
    constexpr std::size_t kBig = std::size_t(16) << 20;
    HexDocument big;
    for (int i = 0; i < 8; ++i) {
        big.Assign(std::vector<std::uint8_t>(kBig, std::uint8_t(i)));
        EXPECT_LE(big.HistoryBytes(), HexDocument::kHistoryBytes);
    }
    int loads = 0;
    while (big.Undo())
        ++loads;
    EXPECT_EQ(loads, int(HexDocument::kHistoryBytes / kBig));
    EXPECT_EQ(big.At(0), 8 - loads - 1);
    EXPECT_LE(big.HistoryBytes(), HexDocument::kHistoryBytes);
}

TEST(HexDocument, HexadecimalBytesAsTypedOrPasted) {
    using Bytes = std::vector<std::uint8_t>;
    struct Case {
        const char* text;
        std::optional<Bytes> bytes;
    };
    for (const Case& c :
         {Case{"0D 0A", Bytes{0x0D, 0x0A}}, Case{"0d0a", Bytes{0x0D, 0x0A}},
          Case{" ff\t00\n", Bytes{0xFF, 0x00}}, Case{"0D 0", std::nullopt},
          Case{"0 D", std::nullopt}, Case{"", std::nullopt}, Case{"  ", std::nullopt},
          Case{"0x0D", std::nullopt}, Case{"GG", std::nullopt}}) {
        EXPECT_EQ(ParseHexBytes(c.text), c.bytes) << c.text;
    }
}

// Forwards from `from` on, then round from the start; backwards from `from` down, then round
// from the end.
TEST(HexDocument, FindGoesBothWaysAndRoundTheEnds) {
    //                                  0     1     2     3     4     5     6     7
    const std::vector<std::uint8_t> content{0x0D, 0x0A, 0x41, 0x0D, 0x0A, 0x42, 0x0D, 0x0D};
    const std::vector<std::uint8_t> crlf{0x0D, 0x0A};
    struct Case {
        std::int64_t from;
        bool forward;
        std::int64_t position;
        bool wrapped;
    };
    for (const Case& c :
         {Case{0, true, 0, false}, Case{1, true, 3, false}, Case{4, true, 0, true},
          Case{6, true, 0, true}, Case{6, false, 3, false}, Case{3, false, 3, false},
          Case{2, false, 0, false}, Case{-5, true, 0, false}, Case{100, false, 3, false}}) {
        const std::optional<HexFound> found = FindBytes(content, crlf, c.from, c.forward);
        ASSERT_TRUE(found) << c.from << (c.forward ? " forwards" : " backwards");
        EXPECT_EQ(found->position, c.position) << c.from << (c.forward ? " fwd" : " back");
        EXPECT_EQ(found->wrapped, c.wrapped) << c.from << (c.forward ? " fwd" : " back");
    }
    const auto back = FindBytes(content, {0x0D}, 0, false); // a match at `from` itself
    ASSERT_TRUE(back);
    EXPECT_EQ(back->position, 0);
    const auto wrappedBack = FindBytes(content, {0x42}, 2, false);
    ASSERT_TRUE(wrappedBack);
    EXPECT_EQ(wrappedBack->position, 5);
    EXPECT_TRUE(wrappedBack->wrapped);
    EXPECT_FALSE(FindBytes(content, {0x0A, 0x0A}, 0, true));
    EXPECT_FALSE(FindBytes(content, std::vector<std::uint8_t>(9, 0x0D), 0, true));
    EXPECT_FALSE(FindBytes(content, {}, 0, true));
}
