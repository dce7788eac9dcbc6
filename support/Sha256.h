#pragma once
// SHA-256 (FIPS 180-4), fed in pieces: the check sum a backup keeps of every file it holds,
// computed by nettle.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

struct sha256_ctx;

class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(Sha256&&) noexcept;
    Sha256& operator=(Sha256&&) noexcept;
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    // Adds `size` bytes.
    void Add(const std::uint8_t* data, std::size_t size);
    // The digest of everything added, as 64 lowercase hexadecimal digits. The sum is finished:
    // nothing more may be added.
    [[nodiscard]] std::string Hex();

private:
    std::unique_ptr<sha256_ctx> context;
};

// The digest of the bytes, as 64 lowercase hexadecimal digits.
[[nodiscard]] std::string Sha256Hex(const std::uint8_t* data, std::size_t size);
