/*
 * Reads and writes ".seem" files through the whole-file helpers, turning each result into true or
 * false with the reason in the system's words or in a translated message.
 */
#include "seem/SeemFile.h"

#include "support/Texts.h"
#include "support/WholeFile.h"

#include <utility>

bool ReadSeemFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& reason) {
    FileRead read = ReadFileWhole(path, kSeemFileLimit + 1);
    if (read.tooLarge) {
        reason = Translated("Messages", "the editor shows files of up to 4 GiB");
        return false;
    }
    if (!read.error.empty()) {
        reason = read.error;
        return false;
    }
    // Bytes is replaced only on success; on either failure it keeps what it held before.
    bytes = std::move(read.bytes);
    return true;
}

bool WriteSeemFile(const std::string& path, const std::uint8_t* data, std::size_t size,
                   std::string& reason) {
    // The file the user chose: a link to it keeps pointing at it.
    reason = WriteFileWhole(path, data, size, LinkAtPath::FollowToFile);
    return reason.empty();
}
