#pragma once
// The order of the file list. SortMode = 2 x column + direction (0 ascending, 1 descending);
// the "Attributes" column is not sortable, so the valid modes are 0 to 5.

#include <cstdint>
#include <string_view>

// The file list's columns, in order.
enum FileListColumn : int {
    colFilename = 0,
    colExtension = 1,
    colSize = 2,
    colAttributes = 3,
    colCount = 4,
};

inline constexpr int kSortModeCount = 6;

// The mode itself when it is 0 to 5; any other value counts as 0.
[[nodiscard]] constexpr int ValidSortMode(int mode) {
    return mode >= 0 && mode < kSortModeCount ? mode : 0;
}

// The column a (valid) mode sorts by.
[[nodiscard]] constexpr int SortColumn(int mode) {
    return ValidSortMode(mode) / 2;
}

// The header picture of the sorted column: the chevron down for a descending mode, up for an
// ascending one.
[[nodiscard]] int SortHeaderPicture(int mode);

// The mode after a click on the header of the column: the column ascending, or descending
// when it was sorted ascending already. A column that cannot sort leaves the mode as it is.
[[nodiscard]] int SortModeAfterClick(int mode, int column);

// What the list sorts by for one item.
struct FileListKey {
    std::string_view Caption;
    std::string_view Extension;
    std::uint32_t Size = 0;
};

// Positive when a goes after b, negative when before, 0 when equal. Texts compare lower-cased
// as unsigned bytes, a text that starts the other going first; sizes compare as unsigned
// numbers.
[[nodiscard]] int CompareFileListKeys(int mode, const FileListKey& a, const FileListKey& b);
