#pragma once
// ".seem" files: the raw bytes of one record, read whole and written whole.
//
// Writing never leaves a half-written file in the place of an older one: the bytes go to a new
// file beside it, which replaces the old one only once it is complete (keeping the old one's
// permissions); on any failure the new file is removed and the old one stays as it was.

#include <cstdint>
#include <string>
#include <vector>

// The largest file the hex editor takes: its offsets have eight hexadecimal digits, so every
// row of a file of up to 4 GiB is numbered right.
inline constexpr std::uint64_t kSeemFileLimit = std::uint64_t(1) << 32;

// Reads the whole file into bytes. False with the reason (the system's words) when it cannot;
// a file larger than kSeemFileLimit is refused before anything is read. Bytes are then left as
// they were.
[[nodiscard]] bool ReadSeemFile(const std::string& path, std::vector<std::uint8_t>& bytes,
                                std::string& reason);

// Writes size bytes as the whole file. False with the reason when it cannot. A file that is
// there without write permission is refused, as an editor refuses to overwrite it in place.
[[nodiscard]] bool WriteSeemFile(const std::string& path, const std::uint8_t* data,
                                 std::size_t size, std::string& reason);
