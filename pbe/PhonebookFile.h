#pragma once
// Reading a phonebook file whole, as the reader and the command line both do.

#include "pbe/Exporter.h"

#include <cstdint>
#include <memory>
#include <string>

// A file of this size or more is refused: its size must fit the signed 32-bit PbeSize.
inline constexpr std::uint64_t kPbeFileLimit = std::uint64_t{1} << 31;

struct PhonebookFile {
    std::unique_ptr<std::uint8_t[]> Bytes; // all of the file; null when it could not be read
    std::int32_t Size = 0;
    PbeFileError Error; // why it could not be read
};

// True when both names are one existing file (the same file through a link, or twice): the
// export must not replace the phonebook it was made from.
[[nodiscard]] bool IsSameFile(const std::string& a, const std::string& b);

// The reason an export into the phonebook file itself is refused.
inline constexpr char kPbeExportIsThePhonebook[] = "it is the phonebook file itself";

// Opens the file for reading (it must exist) and reads all of its bytes.
[[nodiscard]] PhonebookFile ReadPhonebookFile(const std::string& path);
