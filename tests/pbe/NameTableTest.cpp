// Name bytes to code page 1251, and 1251 to the Unicode text shown.

#include "pbe/NameTable.h"

#include "PhonebookBytes.h"
#include "pbe/Parser.h"

#include <gtest/gtest.h>

using namespace pbe_test;

TEST(PbeNameTable, EveryByteClass) {
    struct Case {
        std::uint8_t file;
        std::uint8_t shown;
    };
    const Case cases[] = {
        {0x81, 0xA8}, // capital Io
        {0xD1, 0xB8}, // small io
        {0x90, 0xC0}, // capital A ...
        {0xAF, 0xDF}, // ... capital Ya
        {0xB0, 0xE0}, // small a ...
        {0xCF, 0xFF}, // ... small ya
        {0x01, 0x01}, // everything else unchanged
        {0x41, 0x41}, {0x7F, 0x7F}, {0x80, 0x80}, {0x82, 0x82},
        {0x8F, 0x8F}, {0xD0, 0xD0}, {0xD2, 0xD2}, {0xFF, 0xFF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PbeNameByte(c.file), c.shown) << std::hex << +c.file;
}

TEST(PbeNameTable, NamesAreConvertedInOrderAndEndAtAZeroByte) {
    const Bytes name{0x90, 'b', 0x81, 0xD1, 0xCF, 0x00, 'x', 0x90};
    EXPECT_EQ(PbeName(name.data(), name.size()), "\xC0"
                                                 "b\xA8\xB8\xFF");
    EXPECT_EQ(PbeName(name.data(), 0), "");

    // Through the parser: the name of an entry, Latin letters unchanged.
    const PbeParse parse = ParsePhonebook(
        (Header() + Entry(Text("Ivan \x90"), NumberField(0x81, {0x21}), Tail(true))).data(),
        6000 + 3 + 6 + 3 + 15);
    ASSERT_EQ(parse.Entries.size(), 1u);
    EXPECT_EQ(parse.Entries[0].Name, "Ivan \xC0");
}

TEST(PbeNameTable, Cp1251IsShownAsUnicode) {
    Cp1251Decoder decoder;
    EXPECT_EQ(decoder.ToUtf8("Anna"), "Anna");
    EXPECT_EQ(decoder.ToUtf8("\xC0\xEB\xB8\xED\xE0"), "Алёна");
    EXPECT_EQ(decoder.ToUtf8("\xA8\xEB\xEA\xE0 \xDF"), "Ёлка Я");
    EXPECT_EQ(decoder.ToUtf8(""), "");
    // 0x98 has no character in the code page; the rest of the name still shows.
    EXPECT_EQ(decoder.ToUtf8("a\x98\xC1"), "a\xEF\xBF\xBD"
                                           "Б");
    // The decoder serves name after name.
    EXPECT_EQ(decoder.ToUtf8("\xFF"), "я");
}
