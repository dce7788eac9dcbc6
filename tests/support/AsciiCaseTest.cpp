// Letter case of the system's texts: ASCII letters only.

#include "support/AsciiCase.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Only bytes 65 to 90 change, each by +32; every other byte from 0 to 255 stays as it is.
// AsciiLowerCopy keeps the embedded zero because the length travels with the std::string.
TEST(AsciiCase, LowersExactlyTheAsciiCapitals) {
    for (int byte = 0; byte < 256; ++byte) {
        const char c = static_cast<char>(byte);
        const char expected = byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte + 32) : c;
        EXPECT_EQ(AsciiLower(c), expected) << "byte " << byte;
    }
    char text[] = "Zanfor \xC4\xD6 INI";
    AsciiLowerInPlace(text);
    EXPECT_STREQ(text, "zanfor \xC4\xD6 ini");
    EXPECT_EQ(AsciiLowerCopy(std::string("A\0B", 3)), std::string("a\0b", 3));
}

// One case compares a with b.
struct Comparison {
    const char* a;
    const char* b;
    int order; // the sign of CompareAsciiNoCase(a, b)
};

// Lets gtest name a failing case by its two strings.
void PrintTo(const Comparison& c, std::ostream* out) {
    *out << c.a << " / " << c.b;
}

class AsciiCompareTest : public ::testing::TestWithParam<Comparison> {};

// Only the sign is checked, normalised to -1, 0 or 1. The arguments are then swapped and the
// opposite sign expected.
TEST_P(AsciiCompareTest, OrdersAsLoweredUnsignedBytes) {
    const Comparison& c = GetParam();
    const int order = CompareAsciiNoCase(c.a, c.b);
    EXPECT_EQ((order > 0) - (order < 0), c.order);
    const int reverse = CompareAsciiNoCase(c.b, c.a);
    EXPECT_EQ((reverse > 0) - (reverse < 0), -c.order);
}

// Non-ASCII bytes are not folded, so 0xC4 stays below 0xE4. A string that is a prefix of another
// sorts first.
INSTANTIATE_TEST_SUITE_P(Cases, AsciiCompareTest,
                         ::testing::Values(Comparison{"ITEM", "item", 0}, Comparison{"", "", 0},
                                           Comparison{"a", "", 1}, Comparison{"Abc", "abcd", -1},
                                           Comparison{"[", "a", -1}, // "[" lies between Z and a
                                           Comparison{"Z", "[", 1},  // Z counts as z
                                           Comparison{"\xC4", "\xE4", -1},
                                           Comparison{"\xDD", "i", 1}, // Turkish capital dotted I
                                           Comparison{"\xFD", "I", 1}, // Turkish dotless i
                                           Comparison{"z", "\x80", -1})); // bytes count unsigned

} // namespace
