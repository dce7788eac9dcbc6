#pragma once
// The picture that marks a kind of file and the text of a file's attribute word.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// Attribute bits of a phone file.
inline constexpr std::uint16_t kAttrReadOnly = 0x01;
inline constexpr std::uint16_t kAttrHidden = 0x02;
inline constexpr std::uint16_t kAttrSystem = 0x04;
inline constexpr std::uint16_t kAttrVolume = 0x08;
inline constexpr std::uint16_t kAttrDirectory = 0x10;
inline constexpr std::uint16_t kAttrArchive = 0x20;
inline constexpr std::uint16_t kAttrNoDistribute = 0x40;

// "User file" for the word 0, otherwise the names of the set bits of the low byte joined by
// ", "; bit 0x80 and the high byte are not shown. Always English: `zanfor ls -l` prints it for
// scripts to read; the window shows the same names in the user's language (FileListItem).
[[nodiscard]] std::string AttributeText(std::uint16_t attributes);

// The bits AttributeText names, in its order; none for the word 0.
[[nodiscard]] std::vector<std::uint16_t> NamedAttributeBits(std::uint16_t attributes);

// The English name of one attribute bit ("Read only"); empty for a bit that has none.
[[nodiscard]] std::string_view AttributeName(std::uint16_t bit);
