#pragma once
// Local files written whole or not at all. The bytes go to a new file beside the file they
// replace, are flushed to the disk, and only then is the new file renamed into its place: a
// failure at any step (a full disk, a folder without write permission) leaves an older file of
// that name exactly as it was, and no new file behind.

#include <cstddef>
#include <cstdint>
#include <string>

// What a link standing at the path means to the write.
enum class LinkAtPath {
    Replace,      // the link itself is replaced by the file (a folder's contents stay in it)
    FollowToFile, // the file the link names is replaced and the link stays (a file the user
                  // chose in a dialog)
};

// The path of a new file beside `path` (in its folder) under which the write puts the bytes
// first; a name not taken before by this process. Callers that check a path's length in
// advance check this one as well.
[[nodiscard]] std::string TemporaryPathBeside(const std::string& path);

// Writes `size` bytes as the whole file `path`. The file replaced keeps its permissions; a new
// one gets the usual ones (0666 less the umask). Refused, with nothing changed: an empty path,
// a folder, something that is not a regular file (a device, a pipe), and a file the user may not
// write. Empty on success, otherwise the reason in the system's words ("Permission denied").
[[nodiscard]] std::string WriteFileWhole(const std::string& path, const std::uint8_t* data,
                                         std::size_t size, LinkAtPath link);
