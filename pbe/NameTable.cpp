/*
 * Turns phonebook name bytes into code-page 1251 text and that text into UTF-8. PbeName maps each
 * file byte through PbeNameByte up to the first zero; Cp1251Decoder holds one iconv descriptor for
 * its whole life and, when iconv_open failed, falls back to passing ASCII through and replacing
 * every other byte with U+FFFD.
 */
#include "pbe/NameTable.h"

#include <cerrno>
#include <cstring>

namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD"; // U+FFFD in UTF-8
const auto kNoDescriptor = reinterpret_cast<iconv_t>(-1);

} // namespace

std::string PbeName(const std::uint8_t* bytes, std::size_t length) {
    std::string name;
    name.reserve(length);
    // File bytes 0x90 0xD1 0x00 0x41 give the 1251 bytes 0xC0 0xB8 and stop at the zero.
    for (std::size_t i = 0; i < length && bytes[i] != 0; ++i)
        name.push_back(static_cast<char>(PbeNameByte(bytes[i])));
    return name;
}

Cp1251Decoder::Cp1251Decoder() : descriptor(iconv_open("UTF-8", "CP1251")) {}

Cp1251Decoder::~Cp1251Decoder() {
    if (descriptor != kNoDescriptor)
        iconv_close(descriptor);
}

std::string Cp1251Decoder::ToUtf8(std::string_view cp1251) {
    std::string text;
    if (descriptor == kNoDescriptor) {
        for (const char c : cp1251) {
            if (static_cast<unsigned char>(c) < 0x80)
                text.push_back(c);
            else
                text += kReplacement;
        }
        return text;
    }
    // Every character of the code page takes at most three bytes in UTF-8.
    text.resize(cp1251.size() * 3);
    char* in = const_cast<char*>(cp1251.data());
    std::size_t inLeft = cp1251.size();
    char* out = text.data();
    std::size_t outLeft = text.size();
    // Resets the descriptor's shift state, which an earlier name may have left behind.
    iconv(descriptor, nullptr, nullptr, nullptr, nullptr);
    while (inLeft > 0) {
        if (iconv(descriptor, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1))
            break;
        // Any other error, such as a full output buffer, ends the conversion with what was
        // produced so far.
        if (errno != EILSEQ && errno != EINVAL)
            break;
        // A byte without a character: its replacement, and on with the next byte.
        std::memcpy(out, kReplacement, 3);
        out += 3;
        outLeft -= 3;
        ++in;
        --inLeft;
    }
    text.resize(static_cast<std::size_t>(out - text.data()));
    return text;
}
