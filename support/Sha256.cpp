/*
 * Computes SHA-256 through nettle, keeping its context behind a pointer so the header only has to
 * declare it. The order is: construct, Add any number of pieces, then call Hex once.
 */
#include "support/Sha256.h"

#include <nettle/sha2.h>

Sha256::Sha256() : context(std::make_unique<sha256_ctx>()) {
    sha256_init(context.get());
}

Sha256::~Sha256() = default;
Sha256::Sha256(Sha256&&) noexcept = default;
Sha256& Sha256::operator=(Sha256&&) noexcept = default;

void Sha256::Add(const std::uint8_t* data, std::size_t size) {
    if (size > 0)
        sha256_update(context.get(), size, data);
}

std::string Sha256::Hex() {
    std::uint8_t digest[SHA256_DIGEST_SIZE];
    sha256_digest(context.get(), sizeof digest, digest);
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * sizeof digest);
    // Two digits per byte, high nibble first: 0x3f gives "3f".
    for (const std::uint8_t byte : digest) {
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0xF];
    }
    return hex;
}

std::string Sha256Hex(const std::uint8_t* data, std::size_t size) {
    Sha256 sum;
    sum.Add(data, size);
    return sum.Hex();
}
