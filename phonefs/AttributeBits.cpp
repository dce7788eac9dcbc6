#include "phonefs/AttributeBits.h"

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
    const std::uint16_t decided = kAttributeBoxBits & ~grayed;
    return static_cast<std::uint16_t>((word & ~decided) | (checked & decided));
}
