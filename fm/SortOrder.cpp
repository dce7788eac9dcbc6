#include "fm/SortOrder.h"

#include "fm/FileKinds.h"

#include <cctype>

namespace {

int CompareLowerCase(std::string_view a, std::string_view b) {
    const std::size_t common = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < common; ++i) {
        const int ca = std::tolower(static_cast<unsigned char>(a[i]));
        const int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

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
    return mode == 2 * column ? 2 * column + 1 : 2 * column;
}

int CompareFileListKeys(int mode, const FileListKey& a, const FileListKey& b) {
    mode = ValidSortMode(mode);
    int result = 0;
    switch (SortColumn(mode)) {
    case colFilename:
        result = CompareLowerCase(a.Caption, b.Caption);
        break;
    case colExtension:
        result = CompareLowerCase(a.Extension, b.Extension);
        break;
    default:
        result = CompareSizes(a.Size, b.Size);
        break;
    }
    return mode % 2 ? -result : result;
}
