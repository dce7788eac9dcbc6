/*
 * Names attribute bits from one table and converts between attribute words and dialog boxes with
 * masks over kAttributeBoxBits (0x67).
 */
#include "phonefs/AttributeBits.h"

#include <array>
#include <utility>

namespace {

// The table's order sets the order of the names in AttributeText.
constexpr std::array<std::pair<std::uint16_t, std::string_view>, 7> kAttributeNames{{
    {kAttrReadOnly, "Read only"},
    {kAttrHidden, "Hidden"},
    {kAttrSystem, "System"},
    {kAttrVolume, "Volume"},
    {kAttrDirectory, "Directory"},
    {kAttrArchive, "Archive"},
    {kAttrNoDistribute, "No Distribute"},
}};

} // namespace

std::string AttributeText(std::uint16_t attributes) {
    std::string text;
    if (attributes == 0)
        text = "User file";
    // A word with only 0x80 or high-byte bits gives an empty text; 0x21 gives "Read only,
    // Archive".
    for (const std::uint16_t bit : NamedAttributeBits(attributes)) {
        if (!text.empty())
            text += ", ";
        text.append(AttributeName(bit));
    }
    return text;
}

std::vector<std::uint16_t> NamedAttributeBits(std::uint16_t attributes) {
    std::vector<std::uint16_t> bits;
    for (const auto& [bit, name] : kAttributeNames) {
        if (attributes & bit)
            bits.push_back(bit);
    }
    return bits;
}

std::string_view AttributeName(std::uint16_t bit) {
    for (const auto& [named, name] : kAttributeNames) {
        if (named == bit)
            return name;
    }
    return {};
}

AttributeBoxes BoxesOfWords(const std::vector<std::uint16_t>& words) {
    AttributeBoxes boxes;
    if (words.empty())
        return boxes;
    boxes.set = words.front() & kAttributeBoxBits;
    for (const std::uint16_t word : words)
        boxes.mixed |= (word ^ boxes.set) & kAttributeBoxBits;
    boxes.set &= ~boxes.mixed;
    return boxes;
}

std::uint16_t WordOfBoxes(std::uint16_t checked) {
    return checked & kAttributeBoxBits;
}

std::uint16_t ApplyBoxes(std::uint16_t word, std::uint16_t checked, std::uint16_t grayed) {
    // Word 0x13, checked 0x20, grayed 0x02: decided is 0x65 and the result 0x32, clearing read
    // only, setting archive, keeping hidden and directory.
    const std::uint16_t decided = kAttributeBoxBits & ~grayed;
    return static_cast<std::uint16_t>((word & ~decided) | (checked & decided));
}
