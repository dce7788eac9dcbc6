#pragma once
// Phonebook numbers. A number field is a type byte and the digits, two per byte, the low
// half-byte first (semi-octets); types other than the three known ones are shown in a decimal
// form that the parser builds byte by byte.

#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr std::uint8_t kPbeTypeInternational = 0x91; // shown with a leading "+"
inline constexpr std::uint8_t kPbeTypeNational = 0x81;
inline constexpr std::uint8_t kPbeTypeUnknown = 0xFF;

// True for the three types whose digits are semi-octets.
constexpr bool PbeIsSemiOctetType(std::uint8_t type) {
    return type == kPbeTypeInternational || type == kPbeTypeNational || type == kPbeTypeUnknown;
}

// The number of a semi-octet field: "+" for the international type, then each byte's low
// half-byte and high half-byte as hexadecimal digits; every "A" becomes "*", every "B" "#", and
// the first "F" (the filler of an odd count of digits) is removed.
std::string PbeSemiOctetNumber(std::uint8_t type, const std::uint8_t* digits, std::size_t count);

// The decimal form holds at most this many characters; the bytes after them are still read
// (the field ends at a zero byte) but not shown. A field that long is no phone number, and the
// limit keeps every export line within one formatted write.
inline constexpr std::size_t kPbeDecimalNumberMax = 999;

// Appends the decimal text of one byte, within kPbeDecimalNumberMax characters.
void AppendPbeDecimal(std::string& number, std::uint8_t byte);
