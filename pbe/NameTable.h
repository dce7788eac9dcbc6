#pragma once
// Phonebook names. A name is stored one byte per character, the Cyrillic letters in a compact
// single-byte form; shown and exported, it is text in the Windows Cyrillic code page (1251).
// The screen shows that text as Unicode, converted here through iconv.

#include <cstddef>
#include <cstdint>
#include <iconv.h>
#include <string>
#include <string_view>

// The code-page 1251 byte shown and exported for one name byte of the file.
constexpr std::uint8_t PbeNameByte(std::uint8_t fileByte) {
    if (fileByte == 0x81)
        return 0xA8; // capital Io
    if (fileByte == 0xD1)
        return 0xB8; // small io
    if (fileByte >= 0x90 && fileByte <= 0xCF)
        return static_cast<std::uint8_t>(fileByte + 0x30); // capital A to small ya
    return fileByte;
}

// The name held in `length` file bytes, in code page 1251. A zero byte ends it: the list shows
// and the export writes a name as a C text, so nothing after a zero byte could reach either.
std::string PbeName(const std::uint8_t* bytes, std::size_t length);

// Code page 1251 to UTF-8; one iconv descriptor serves any number of names.
class Cp1251Decoder {
public:
    Cp1251Decoder();
    ~Cp1251Decoder();
    Cp1251Decoder(const Cp1251Decoder&) = delete;
    Cp1251Decoder& operator=(const Cp1251Decoder&) = delete;

    // The text as UTF-8. The one byte without a character in the code page (0x98) becomes
    // U+FFFD; without iconv's tables, every byte above 0x7F does.
    [[nodiscard]] std::string ToUtf8(std::string_view cp1251);

private:
    iconv_t descriptor;
};
