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

// Opens the file for reading (it must exist) and reads all of its bytes.
[[nodiscard]] PhonebookFile ReadPhonebookFile(const std::string& path);
