/*
 * Builds the shown text of phonebook numbers: semi-octet fields as digits with '*', '#' and the
 * filler mapped, and the decimal form one byte at a time within its limit.
 */
#include "pbe/Numbers.h"

std::string PbeSemiOctetNumber(std::uint8_t type, const std::uint8_t* digits, std::size_t count) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string number;
    number.reserve(count * 2 + 1);
    if (type == kPbeTypeInternational)
        number.push_back('+');
    for (std::size_t i = 0; i < count; ++i) {
        // Low half first: bytes 0x21 0xF3 of the national type give "12", then "3F", and with the
        // first F dropped, "123".
        number.push_back(kHex[digits[i] & 0x0F]);
        number.push_back(kHex[digits[i] >> 4]);
    }
    for (char& c : number) {
        if (c == 'A')
            c = '*';
        else if (c == 'B')
            c = '#';
    }
    if (const std::size_t filler = number.find('F'); filler != std::string::npos)
        number.erase(filler, 1);
    return number;
}

void AppendPbeDecimal(std::string& number, std::uint8_t byte) {
    char text[4];
    std::size_t length = 0;
    if (byte >= 100)
        text[length++] = static_cast<char>('0' + byte / 100);
    if (byte >= 10)
        text[length++] = static_cast<char>('0' + byte / 10 % 10);
    text[length++] = static_cast<char>('0' + byte % 10);
    // A byte that would cross the limit is cut partway: at 998 characters, the byte 123 adds only
    // "1".
    for (std::size_t i = 0; i < length && number.size() < kPbeDecimalNumberMax; ++i)
        number.push_back(text[i]);
}
