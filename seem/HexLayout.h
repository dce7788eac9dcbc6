#pragma once
// The hex editor's lines of text, without widgets. Every row is one line of fixed-width
// characters:
//
//   00000010  41 42 43 00 01 02 03 04  05 06 07 08 09 0A 0B 0C  ABC.............
//
// the row's offset in eight hexadecimal digits, the sixteen bytes in hexadecimal (a wider gap
// after the eighth), and the same bytes as characters: printable ASCII as itself, every other
// byte as ".". The positions below are in characters from the start of the line.

#include "seem/HexDocument.h"

#include <cstdint>
#include <string>

namespace hexlayout {

inline constexpr int kOffsetDigits = 8;
inline constexpr int kHexStart = 10;   // the first byte's high digit
inline constexpr int kCharStart = 60;  // the first byte's character
inline constexpr int kLineLength = 76; // the whole line

// The column of the high digit of the byte in column `byte` (0 to 15) of a row.
[[nodiscard]] constexpr int HexColumn(int byte) {
    return kHexStart + 3 * byte + (byte >= 8 ? 1 : 0);
}
// The column of the byte's character.
[[nodiscard]] constexpr int CharColumn(int byte) {
    return kCharStart + byte;
}

} // namespace hexlayout

// What a character position of a line points at: always the nearest byte column of the pane,
// so that a drag past either end still finds a byte.
struct HexHit {
    int byte = 0;          // 0 to 15
    bool charPane = false; // the character pane, else the hexadecimal pane
    bool low = false;      // the low digit of the byte (hexadecimal pane only)
};
[[nodiscard]] HexHit HexHitTest(int column);

// The character shown for a byte in the character pane.
[[nodiscard]] constexpr char HexPrintable(std::uint8_t byte) {
    return byte >= 0x20 && byte <= 0x7E ? char(byte) : '.';
}

// The line of row `row` of the document (a short last row is padded with blanks); empty for a
// row outside the document.
[[nodiscard]] std::string HexRowText(const HexDocument& document, std::int64_t row);
// The line above the rows: "Offset", the column numbers 00 to 0F, and the character columns.
[[nodiscard]] std::string HexHeaderText();
