#pragma once
// Small phonebook files built byte by byte for the tests.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace pbe_test {

using Bytes = std::vector<std::uint8_t>;

inline std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteAll(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline Bytes Text(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// The bytes before the first marker: zeros, the last of them the layout byte.
inline Bytes Header(std::size_t firstMarker = 6000, std::uint8_t layoutByte = 0x00) {
    Bytes header(firstMarker, 0x00);
    header[firstMarker - 1] = layoutByte;
    return header;
}

// A number field: its length byte K (the type byte and the digits), the type, the digits.
inline Bytes NumberField(std::uint8_t type, const Bytes& digits) {
    return Bytes{static_cast<std::uint8_t>(1 + digits.size()), type} + digits;
}

// The bytes after a number field that lead exactly to the next marker: 15 in the plain layout,
// 13 in the prefixed one, when none of the bytes the reader looks at is 0xFF.
inline Bytes Tail(bool plain) {
    return Bytes(plain ? 15 : 13, 0x00);
}

// An entry: the marker, the name's length, the kind, the name, the number field, the tail.
inline Bytes Entry(const Bytes& name, const Bytes& number, const Bytes& tail,
                   std::uint8_t kind = 0x08) {
    return Bytes{0x81, static_cast<std::uint8_t>(name.size()), kind} + name + number + tail;
}

// An entry with a plain national number.
inline Bytes Entry(const std::string& name, const Bytes& digits, bool plain = true) {
    return Entry(Text(name), NumberField(0x81, digits), Tail(plain));
}

// A copy of the bytes in a heap block of exactly their size, so that the sanitizer sees any
// read past the end.
struct ExactBuffer {
    explicit ExactBuffer(const Bytes& bytes, std::size_t size)
        : data(new std::uint8_t[size]), size(size) {
        std::copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size), data.get());
    }
    std::unique_ptr<std::uint8_t[]> data;
    std::size_t size;
};

} // namespace pbe_test
