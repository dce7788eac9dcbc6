#pragma once
// The computer's side of the transfers: which phone names may become local names, files
// written whole or not at all, local files checked and read for sending. Phone names come from
// the phone, so every one is checked again before anything is written under it: nothing is
// ever written outside the folder the user chose.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The longest local file name and path the system takes, in bytes.
inline constexpr std::size_t kMaxLocalNameLength = 255;
inline constexpr std::size_t kMaxLocalPathLength = 4095;

// The largest local file that can be sent: the phone library counts in signed 32 bits.
inline constexpr std::uint64_t kMaxUploadSize = 0x7FFFFFFFu;

// Why the phone name cannot name a file or folder of its own inside a local folder (empty,
// "." or "..", holding "/" or a NUL, too long); empty when it can. "\" is an ordinary character.
[[nodiscard]] std::string LocalNameProblem(std::string_view name);

// The folder (ending with "/") joined with the name into `path`; why that cannot be written
// (the name's problem, or a path longer than the system allows), empty when it can.
[[nodiscard]] std::string LocalPathProblem(const std::string& folder, std::string_view name,
                                           std::string& path);

// Creates the folder with every missing parent; an existing folder is fine, a link standing in
// its place is not (it could lead out of the chosen folder). Why it could not, with the
// system's reason; empty on success.
[[nodiscard]] std::string CreateLocalFolder(const std::string& path);

// Writes `size` bytes to `path` whole or not at all: into a new file beside it, renamed over
// `path` once every byte is written, so that an existing file of that name stays intact when
// anything fails. Why it failed, with the system's reason; empty on success.
[[nodiscard]] std::string WriteLocalFileWhole(const std::string& path, const std::uint8_t* data,
                                              std::size_t size);

// A local file read whole for sending.
struct LocalFile {
    std::vector<std::uint8_t> data;
    std::int32_t size = 0;
};

// Why the local file cannot be sent (missing, a folder, unreadable, its size unknown, 2 GiB or
// larger), empty when it can; its size is then in `size`. Nothing is read yet.
[[nodiscard]] std::string LocalUploadProblem(const std::string& path, std::int32_t& size);

// Reads the regular file whole (never waiting on a pipe); why it could not, with the system's
// reason, or empty with `file` filled.
[[nodiscard]] std::string ReadLocalFileWhole(const std::string& path, LocalFile& file);

// The file name part of a local path (after its last "/").
[[nodiscard]] std::string LocalFileName(const std::string& path);
