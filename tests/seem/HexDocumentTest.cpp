// The hex editor's document and lines: cursor keys, selection, nibble typing, the modified
// mark, the rows' text and what a character position points at.

#include "seem/HexDocument.h"

#include "seem/HexLayout.h"

#include <gtest/gtest.h>

#include <numeric>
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
