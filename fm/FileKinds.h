#pragma once
// The picture that marks a kind of file in the file list.

#include <string_view>

// Pictures of the file list's image list.
enum FileListPicture : int {
    picDocument = 0,
    picPicture = 1,
    picSound = 2,
    picVideo = 3,
    picChevronDown = 4,
    picChevronUp = 5,
};

// The picture for an extension (without its dot), compared without regard to letter case.
[[nodiscard]] int ExtensionIcon(std::string_view extension);
