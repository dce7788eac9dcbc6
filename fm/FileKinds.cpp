/*
 * Maps a file extension to one of the file list's pictures by a linear search of a fixed table,
 * after lowering its letters. An extension not in the table gets the document picture.
 */
#include "fm/FileKinds.h"

#include "support/AsciiCase.h"

#include <array>
#include <string>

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

} // namespace

int ExtensionIcon(std::string_view extension) {
    // The table holds lower-case extensions only, so the lookup compares against a lowered copy.
    const std::string lower = AsciiLowerCopy(extension);
    for (const ExtensionPicture& entry : kExtensionPictures) {
        if (entry.extension == lower)
            return entry.picture;
    }
    return picDocument;
}
