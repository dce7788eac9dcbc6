/*
 * Turns header clicks into sort modes and compares two file list keys under a mode. The mode's
 * column picks which key is compared, and its odd or even value picks the direction.
 */
#include "fm/SortOrder.h"

#include "fm/FileKinds.h"
#include "support/AsciiCase.h"

#include <cctype>

namespace {

int CompareSizes(std::uint32_t a, std::uint32_t b) {
    if (a == b)
        return 0;
    return a < b ? -1 : 1;
}

} // namespace

int SortHeaderPicture(int mode) {
    return ValidSortMode(mode) % 2 ? picChevronDown : picChevronUp;
}

int SortModeAfterClick(int mode, int column) {
    if (column < colFilename || column > colSize)
        return mode;
    // Example: mode 2 (extension ascending) with a click on column 1 gives 3, and mode 3 clicked
    // there gives 2. A click on column 0 from mode 3 gives 0. The Attributes column keeps the
    // mode.
    return mode == 2 * column ? 2 * column + 1 : 2 * column;
}

int CompareFileListKeys(int mode, const FileListKey& a, const FileListKey& b) {
    mode = ValidSortMode(mode);
    int result = 0;
    switch (SortColumn(mode)) {
    case colFilename:
        result = CompareAsciiNoCase(a.Caption, b.Caption);
        break;
    case colExtension:
        result = CompareAsciiNoCase(a.Extension, b.Extension);
        break;
    // Valid modes 0 to 5 map only to columns 0 to 2, so this branch is the size column.
    default:
        result = CompareSizes(a.Size, b.Size);
        break;
    }
    // Odd modes are descending, so the comparison is negated.
    return mode % 2 ? -result : result;
}
