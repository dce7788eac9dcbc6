// SHA-256 against the digests FIPS 180-4's examples give, whole and fed in pieces.

#include "support/Sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::uint8_t* Bytes(const std::string& text) {
    return reinterpret_cast<const std::uint8_t*>(text.data());
}

TEST(Sha256, GivesTheKnownDigests) {
    struct Case {
        std::string text;
        const char* digest;
    };
    for (const Case& c : {
             Case{"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
             Case{"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
             // 56 bytes: the length no longer fits the first block.
             Case{"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
                  "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
             Case{std::string(1000000, 'a'),
                  "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
         }) {
        EXPECT_EQ(Sha256Hex(Bytes(c.text), c.text.size()), c.digest) << c.text.size();
        // The same bytes in uneven pieces give the same digest.
        Sha256 sum;
        for (std::size_t at = 0, piece = 1; at < c.text.size();
             at += piece, piece = piece * 3 % 97 + 1)
            sum.Add(Bytes(c.text) + at, std::min(piece, c.text.size() - at));
        EXPECT_EQ(sum.Hex(), c.digest) << c.text.size() << " in pieces";
    }
}

} // namespace
