#pragma once
// Local files read whole, and written whole or not at all. The bytes go to a new file beside the
// file they replace, are flushed to the disk, and only then is the new file renamed into its place:
// a failure at any step (a full disk, a folder without write permission) leaves an older file of
// that name exactly as it was, and no new file behind.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

// A local file read whole.
struct FileRead {
    std::vector<std::uint8_t> bytes; // all of the file when it was read
    std::string error;               // why it was not, in the system's words; empty when it was
    bool tooLarge = false;           // it held the limit or more (error: "File too large")
};

// Reads the whole regular file. A folder ("Is a directory"), a device or a pipe ("not a regular
// file", never waited on) and a file of `limit` bytes or more are refused without reading; a
// file that grows or shrinks while it is read is taken as it is at the end.
[[nodiscard]] FileRead
ReadFileWhole(const std::string& path,
              std::uint64_t limit = std::numeric_limits<std::uint64_t>::max());

// Writes all `size` bytes to the descriptor, again after an interrupted or short write. The
// error, 0 once every byte is written.
[[nodiscard]] int WriteAll(int fd, const void* data, std::size_t size);

// What a link standing at the path means to the write.
enum class LinkAtPath {
    Replace,      // the link itself is replaced by the file (a folder's contents stay in it)
    FollowToFile, // the file the link names is replaced and the link stays (a file the user
                  // chose in a dialog)
    NewOnly,      // nothing at the path is ever replaced: the write is refused ("File exists")
                  // when a file, link or folder stands there, also one that came meanwhile
};

// The path of a new file beside `path` (in its folder) under which the write puts the bytes
// first; a name not taken before by this process. Callers that check a path's length in
// advance check this one as well.
[[nodiscard]] std::string TemporaryPathBeside(const std::string& path);

// A new file of our own beside the file `path`, for bytes that replace it whole. Made at once
// (a name never taken before, never through a link), so that a target that cannot be written
// is known before the bytes are had; put in the target's place by Commit, removed when it is
// not committed. The target's rules are those of WriteFileWhole below.
class FileBeside {
public:
    FileBeside(const std::string& path, LinkAtPath link);
    ~FileBeside();
    FileBeside(const FileBeside&) = delete;
    FileBeside& operator=(const FileBeside&) = delete;

    // Why the file could not be made, in the system's words; empty when it was.
    [[nodiscard]] const std::string& Problem() const { return problem; }
    // Its descriptor, open for writing; negative when it was not made or is committed.
    [[nodiscard]] int Descriptor() const { return fd; }
    // Flushed to the disk, closed and renamed over the target. Empty on success, otherwise the
    // reason; the new file is then gone and an older target stays as it was.
    [[nodiscard]] std::string Commit();

private:
    std::string target;
    std::string made;
    std::string problem;
    LinkAtPath mode = LinkAtPath::Replace;
    int fd = -1;
};

// Writes `size` bytes as the whole file `path`. The file replaced keeps its permissions; a new
// one gets the usual ones (0666 less the umask). Refused, with nothing changed: an empty path,
// a folder, something that is not a regular file (a device, a pipe), and a file the user may not
// write. Empty on success, otherwise the reason in the system's words ("Permission denied").
[[nodiscard]] std::string WriteFileWhole(const std::string& path, const std::uint8_t* data,
                                         std::size_t size, LinkAtPath link);
