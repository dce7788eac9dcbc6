/*
 * Builds the hex editor's lines from the hexlayout columns and maps a column back to a byte: the
 * row and header texts fill a blank line of kLineLength characters at HexColumn and CharColumn,
 * and HexHitTest inverts those same columns.
 */
#include "seem/HexLayout.h"

#include <algorithm>
#include <cstdio>

namespace {

// Indexed by a nibble, 0 to 15, for both byte digits and the header's column numbers.
constexpr char kDigits[] = "0123456789ABCDEF";

} // namespace

HexHit HexHitTest(int column) {
    using namespace hexlayout;
    HexHit hit;
    // Column 59, the blank before the character pane, gives byte 0; columns past the line clamp,
    // e.g. column 80 gives min(20, 15) = 15.
    if (column >= kCharStart - 1) {
        hit.charPane = true;
        hit.byte = column <= kCharStart ? 0 : std::min(column - kCharStart, 15);
        return hit;
    }
    // The byte whose digits, or the blank after them, hold the column.
    for (int byte = 15; byte >= 0; --byte) {
        // Column 34, in the wide gap after byte 7, gives byte 7 (high digit at 31) with low set;
        // columns left of 10 fall to byte 0.
        if (column >= HexColumn(byte) || byte == 0) {
            hit.byte = byte;
            hit.low = column > HexColumn(byte);
            return hit;
        }
    }
    return hit;
}

std::string HexRowText(const HexDocument& document, std::int64_t row) {
    using namespace hexlayout;
    const std::int64_t first = row * HexDocument::kRowBytes;
    if (row < 0 || first >= document.Size())
        return {};
    std::string line(kLineLength, ' ');
    char offset[kOffsetDigits + 1];
    std::snprintf(offset, sizeof offset, "%08llX", static_cast<unsigned long long>(first));
    line.replace(0, kOffsetDigits, offset);
    // A short last row fills only the bytes left; its other columns stay blank.
    const std::int64_t count =
        std::min<std::int64_t>(HexDocument::kRowBytes, document.Size() - first);
    const std::uint8_t* bytes = document.Data() + first;
    for (int i = 0; i < count; ++i) {
        line[size_t(HexColumn(i))] = kDigits[bytes[i] >> 4];
        line[size_t(HexColumn(i) + 1)] = kDigits[bytes[i] & 0xF];
        line[size_t(CharColumn(i))] = HexPrintable(bytes[i]);
    }
    return line;
}

std::string HexHeaderText() {
    using namespace hexlayout;
    std::string line(kLineLength, ' ');
    line.replace(0, 6, "Offset");
    for (int i = 0; i < HexDocument::kRowBytes; ++i) {
        line[size_t(HexColumn(i))] = '0';
        line[size_t(HexColumn(i) + 1)] = kDigits[i];
        line[size_t(CharColumn(i))] = kDigits[i];
    }
    return line;
}
