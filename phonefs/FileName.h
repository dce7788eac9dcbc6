#pragma once
// How the file list shows a file's name: the caption before the last dot and the extension
// after it.

#include <cstddef>
#include <string>
#include <string_view>

// Longest caption or extension the list shows.
inline constexpr std::size_t kMaxListTextLength = 255;

struct FileNameParts {
    std::string Caption;
    std::string Extension; // without its dot; empty when the name has none
};

// Splits a file name at its last dot; each part is cut to 255 characters. A name without a dot
// has an empty extension; "tune." gives the caption "tune" and no extension; ".profile" gives
// an empty caption and the extension "profile".
[[nodiscard]] FileNameParts SplitFileName(std::string_view name);

// The file name a list item stands for: the caption, then "." and the extension when there is
// one.
[[nodiscard]] std::string JoinFileName(std::string_view caption, std::string_view extension);
