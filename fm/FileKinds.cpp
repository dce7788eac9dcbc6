#include "fm/FileKinds.h"

#include "support/AsciiCase.h"

#include <array>
#include <utility>

namespace {

struct ExtensionPicture {
    std::string_view extension;
    int picture;
};

constexpr std::array<ExtensionPicture, 12> kExtensionPictures{{
    {"jpg", picPicture},
    {"png", picPicture},
    {"gif", picPicture},
    {"emp", picPicture},
    {"wav", picSound},
    {"mid", picSound},
    {"midi", picSound},
    {"mp3", picSound},
    {"imy", picSound},
    {"bas", picSound},
    {"3gp", picVideo},
    {"mp4", picVideo},
}};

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

int ExtensionIcon(std::string_view extension) {
    const std::string lower = AsciiLowerCopy(extension);
    for (const ExtensionPicture& entry : kExtensionPictures) {
        if (entry.extension == lower)
            return entry.picture;
    }
    return picDocument;
}

std::string AttributeText(std::uint16_t attributes) {
    std::string text;
    if (attributes == 0)
        text = "User file";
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
