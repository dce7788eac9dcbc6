#pragma once
// The phonebook file as the reader interprets it: a binary image whose entries each begin with
// the marker byte 0x81. The first marker lies at offset 6000, 6001 or 8250 (tried in that
// order); the byte before it chooses the layout of the whole file. An entry, from its marker M:
//
//   M        0x81
//   M+1      L, the length of the name
//   M+2      kind: 0x08 for an entry; any other value marks a block that is no entry
//   M+3      the name, L bytes (pbe/NameTable.h)
//   M+3+L    K, the length of the number field with its type byte
//   M+4+L    the type byte, then K-1 bytes of digits (pbe/Numbers.h)
//   ...      further bytes, skipped as the layout says; then the scan for the next marker
//
// The parser never reads outside the buffer: where the file ends inside a block it stops, keeps
// the entries read before, and says where it stopped.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

inline constexpr char kPbeNoFirstEntry[] = "First PhoneBook Entry not found!";

struct PbeEntry {
    std::int32_t Number = 0; // 1, 2, 3... in file order
    std::string Name;        // code page 1251
    std::string Phone;
};

// The plain layout (the byte before the first marker is 0x00, 0xEF, 0xFF or 0xFE) and the
// prefixed one differ only in the bytes skipped after an entry's number.
enum class PbeLayout { Plain, Prefixed };

// The part of a block in which the file ended.
enum class PbeField {
    Header, // the length or kind byte: not known to be an entry
    Name,
    Number, // its length, its type byte or its digits
    Tail,   // the bytes after the number; the entry's name and number are whole and listed
};

struct PbeCut {
    PbeField Field = PbeField::Header;
    std::size_t Marker = 0; // offset of the block's marker
    std::int32_t Entry = 0; // the number the entry has or would have had; 0 in a header
};

struct PbeParse {
    bool FirstEntryFound = false; // a marker at 6000, 6001 or 8250
    std::size_t FirstMarker = 0;
    PbeLayout Layout = PbeLayout::Plain;
    std::vector<PbeEntry> Entries;
    std::optional<PbeCut> Cut; // where the file ended inside a block, if it did
};

// Reads every entry of the `size` bytes at data (none when data is null).
[[nodiscard]] PbeParse ParsePhonebook(const std::uint8_t* data, std::size_t size);

// The line that tells the user where the file ended inside a block.
[[nodiscard]] std::string PbeCutText(const PbeCut& cut);
