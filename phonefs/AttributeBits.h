#pragma once
// The attribute bits of a phone file and their English names, as `zanfor ls -l` prints them;
// the bits that the attributes dialog shows, one box each, and how the boxes turn into the words
// written to the phone: for one file the boxes are the whole word; for several, each box sets or
// clears its bit in every file, or leaves it alone while it is grayed (mixed).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// Read only, hidden, system, no distribute, archive. Volume (0x08), directory (0x10), 0x80 and
// the high byte have no box.
inline constexpr std::uint16_t kAttributeBoxBits =
    kAttrReadOnly | kAttrHidden | kAttrSystem | kAttrNoDistribute | kAttrArchive;

// What the boxes show for a set of files: a bit of `set` is checked, a bit of `mixed` grayed
// (set in some files and clear in others), any other box bit unchecked.
struct AttributeBoxes {
    std::uint16_t set = 0;
    std::uint16_t mixed = 0;
};

// The boxes for the files' words, in selection order; the first word decides each bit's value
// until a later word differs, which makes it mixed for good.
[[nodiscard]] AttributeBoxes BoxesOfWords(const std::vector<std::uint16_t>& words);

// The word for one file: the checked boxes' bits and nothing else.
[[nodiscard]] std::uint16_t WordOfBoxes(std::uint16_t checked);

// The word for one of several files: checked boxes set their bits, unchecked boxes clear them,
// grayed boxes and the bits without a box keep the file's own.
[[nodiscard]] std::uint16_t ApplyBoxes(std::uint16_t word, std::uint16_t checked,
                                       std::uint16_t grayed);
