#pragma once
// SHA-256 (FIPS 180-4), fed in pieces: the check sum a backup keeps of every file it holds.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

class Sha256 {
public:
    Sha256();
    // Adds `size` bytes.
    void Add(const std::uint8_t* data, std::size_t size);
    // The digest of everything added, as 64 lowercase hexadecimal digits. The sum is finished:
    // nothing more may be added.
    [[nodiscard]] std::string Hex();

private:
    void Block(const std::uint8_t* block);

    std::array<std::uint32_t, 8> state;
    std::array<std::uint8_t, 64> buffer{};
    std::size_t buffered = 0;
    std::uint64_t length = 0; // bytes added
};

// The digest of the bytes, as 64 lowercase hexadecimal digits.
[[nodiscard]] std::string Sha256Hex(const std::uint8_t* data, std::size_t size);
