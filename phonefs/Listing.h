#pragma once
// Turning a listing of the phone into the model: the volume list that the phone reports and
// the 512-byte file-list records of one volume.

#include "phone/LinkcoreApi.h"
#include "phonefs/Model.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The file-list record: size (4 bytes), kept word (2), attributes (2), then the full path,
// NUL-terminated, in the remaining 504 bytes; little-endian. Its sizes are the phone library's.
inline constexpr std::size_t kListRecordSize = linkcore::kFileRecordSize;
inline constexpr std::size_t kListRecordSizeOffset = 0;
inline constexpr std::size_t kListRecordAuxOffset = 4;
inline constexpr std::size_t kListRecordAttributesOffset = 6;
inline constexpr std::size_t kListRecordPathOffset = linkcore::kFileRecordPathOffset;
inline constexpr std::size_t kListRecordPathSize = linkcore::kFileRecordPathSize;
static_assert(kListRecordPathOffset + kListRecordPathSize == kListRecordSize);

// Longest full path a listing record holds (with its NUL in the record's path field): the
// longest path the phone can list back.
inline constexpr std::size_t kMaxListedPathLength = kListRecordPathSize - 1;

// Longest directory or file name (one path component) a listing may hold.
inline constexpr std::size_t kMaxPathComponentLength = 99;

// Size of the buffer the phone writes its volume list into.
inline constexpr std::size_t kVolumeListSize = linkcore::kVolInfoSize;

// The byte that separates volume names in the phone's volume list.
inline constexpr char kVolumeSeparator = static_cast<char>(0xFE);

// Splits the phone's volume list ("/a", 0xFE, "/b", NUL) into volume names with their trailing
// slash ("/a/", "/b/"). The walk ends at the NUL or at the end of the buffer, whichever comes
// first; empty names are dropped.
[[nodiscard]] std::vector<std::string> SplitVolumeList(const char* text, std::size_t size);

// A volume name the listing can work with: a slash, one character and a slash (/a/).
[[nodiscard]] bool IsListableVolumeName(const std::string& name);

// Enters one file-list record into the model of the volume: creates the directories its path
// runs through (logging a green "DIR:" line for each new one and, when uploadPaths is given,
// adding its path there) and appends the file to its directory. A record whose path has no end
// in its 504 bytes, does not start with the volume's name, or holds an empty name, one of 100
// characters or more, or a "." or ".." name is skipped with a red line, the model unchanged; the
// result then is false.
bool AddListedFile(P2KDISK& volume, const unsigned char* record,
                   std::vector<std::string>* uploadPaths);
