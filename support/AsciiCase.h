#pragma once
// Letter case of the system's texts, the same whatever the user's locale: only "A" to "Z" and
// "a" to "z" are letters; every other byte, 0x80 and above included, is its own lower case. (The
// C library's case functions follow the locale: a Latin-1 locale folds 0xC4 into 0xE4, a Turkish
// one lowers "I" to a dotless i, and names would then match or sort differently per desktop.)

#include <cstddef>
#include <string>
#include <string_view>

constexpr char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Lowers text in place, up to its terminating zero.
inline void AsciiLowerInPlace(char* text) {
    for (; text && *text; ++text)
        *text = AsciiLower(*text);
}

inline std::string AsciiLowerCopy(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = AsciiLower(c);
    return lower;
}

// Compares a and b as AsciiLower makes them, byte by byte as unsigned values; a text that is
// the start of the other comes first. Negative, 0 or positive.
inline int CompareAsciiNoCase(std::string_view a, std::string_view b) {
    const std::size_t common = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < common; ++i) {
        const auto ca = static_cast<unsigned char>(AsciiLower(a[i]));
        const auto cb = static_cast<unsigned char>(AsciiLower(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}
