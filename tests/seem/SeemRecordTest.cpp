// The seem editor's numbers, default file name and the bytes that go to the phone.

#include "seem/SeemRecord.h"

#include <gtest/gtest.h>

// Reading skips leading spaces, takes a sign and an optional 0x prefix, and stops at the first
// non-hex character: "12G4" gives 0x12 and " 7 8" gives 7. No digits at all give 0.
TEST(SeemRecord, SeemAndRecordTextsAreReadAsHexadecimal) {
    const std::pair<const char*, std::int32_t> cases[] = {
        {"0032", 0x32}, {"  0x1F", 0x1F}, {"0X1f", 0x1F}, {"-1", -1}, {"+a", 10},
        {"12G4", 0x12}, {"", 0},          {"zz", 0},      {"0x", 0},  {" 7 8", 7},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(SeemNumber(text), expected) << '"' << text << '"';
}

// The number is read as decimal and then reduced modulo 256: 300 gives 44, 256 gives 0 and -1
// gives 255.
TEST(SeemRecord, TheDecimalFieldGivesTheLowEightBits) {
    const std::pair<const char*, int> cases[] = {
        {"2", 2}, {"25", 25}, {"255", 255}, {"300", 44}, {"-1", 255},
        {"", 0},  {"-", 0},   {" 7x", 7},   {"+12", 12}, {"256", 0},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(SeemDecimalByte(text), expected) << '"' << text << '"';
}

// The two texts are joined with "_" unpadded, even when empty.
TEST(SeemRecord, DefaultFileNameUsesTheTextsAsTyped) {
    EXPECT_EQ(DefaultSeemFileName("0032", "0001"), "0032_0001.seem");
    EXPECT_EQ(DefaultSeemFileName("32", "0001"), "32_0001.seem");
    EXPECT_EQ(DefaultSeemFileName("", ""), "_.seem");
}

// Counts pass unchanged up to 65536. Anything larger, up to 2^40, gives 65536.
TEST(SeemRecord, ThePhoneTakesNoMoreThanTheTransferBuffer) {
    EXPECT_EQ(SeemPhoneByteCount(0), 0);
    EXPECT_EQ(SeemPhoneByteCount(37), 37);
    EXPECT_EQ(SeemPhoneByteCount(65535), 65535);
    EXPECT_EQ(SeemPhoneByteCount(65536), 65536);
    EXPECT_EQ(SeemPhoneByteCount(70000), 65536);
    EXPECT_EQ(SeemPhoneByteCount(std::int64_t(1) << 40), 65536);
}
