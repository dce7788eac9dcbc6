// The parser over byte buffers: the first marker, the layouts, entries and other blocks, the
// number rules, the tails, and files that end inside a block.

#include "pbe/Parser.h"

#include "PhonebookBytes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace pbe_test;

namespace {

PbeParse Parse(const Bytes& bytes) {
    const ExactBuffer buffer(bytes, bytes.size());
    return ParsePhonebook(buffer.data.get(), buffer.size);
}

std::vector<std::string> Names(const PbeParse& parse) {
    std::vector<std::string> names;
    for (const PbeEntry& entry : parse.Entries)
        names.push_back(entry.Name);
    return names;
}

std::vector<std::string> Phones(const PbeParse& parse) {
    std::vector<std::string> phones;
    for (const PbeEntry& entry : parse.Entries)
        phones.push_back(entry.Phone);
    return phones;
}

using Names_ = std::vector<std::string>;

} // namespace

TEST(PbeParser, FindsTheFirstMarkerAt6000Then6001Then8250) {
    struct Case {
        const char* what;
        Bytes bytes;
        bool found;
        std::size_t marker;
        Names_ names;
    };
    const Bytes a = Entry("A", {0x21});
    const Bytes b = Entry("B", {0x43});
    // Markers at 6000 and at 6001: the entry at 6000 is read, its name 0x81 (129) bytes long.
    Bytes both = Header(6000) + Bytes{0x81, 0x81, 0x08} + Bytes(129, 'n') +
                 NumberField(0x81, {0x21}) + Tail(true);
    const Case cases[] = {
        {"at 6000", Header(6000) + a + b, true, 6000, {"A", "B"}},
        {"at 6001", Header(6001) + a, true, 6001, {"A"}},
        {"at 8250", Header(8250) + a, true, 8250, {"A"}},
        {"at 6000 and 6001", both, true, 6000, {std::string(129, 'n')}},
        {"at 8249", Header(8249) + a, false, 0, {}},
        {"at 6002", Header(6002) + a, false, 0, {}},
        {"none", Bytes(9000, 0x00), false, 0, {}},
        {"shorter than 6000", Bytes(5000, 0x81), false, 0, {}},
        {"6000 bytes", Bytes(6000, 0x81), false, 0, {}},
        {"empty", Bytes{}, false, 0, {}},
    };
    for (const Case& c : cases) {
        const PbeParse parse = Parse(c.bytes);
        EXPECT_EQ(parse.FirstEntryFound, c.found) << c.what;
        EXPECT_EQ(parse.FirstMarker, c.marker) << c.what;
        EXPECT_EQ(Names(parse), c.names) << c.what;
        EXPECT_FALSE(parse.Cut) << c.what;
    }
    EXPECT_FALSE(ParsePhonebook(nullptr, 100).FirstEntryFound);
    EXPECT_EQ(std::string(kPbeNoFirstEntry), "First PhoneBook Entry not found!");
}

TEST(PbeParser, TheByteBeforeTheFirstMarkerChoosesTheLayout) {
    // After A's number, 13 zero bytes and then the entry X: the prefixed layout's skip ends at
    // X's marker, the plain layout's two bytes later, from where the scan finds B.
    const Bytes x = Entry(Text("X"), NumberField(0xFF, {0x21}), Tail(true));
    const Bytes body =
        Entry(Text("A"), NumberField(0x81, {0x21}), Bytes(13, 0x00)) + x + Entry("B", {0x43});
    for (const std::uint8_t layoutByte : {0x00, 0xEF, 0xFF, 0xFE, 0x01, 0x80, 0x81, 0xF0}) {
        const bool plain =
            layoutByte == 0x00 || layoutByte == 0xEF || layoutByte == 0xFF || layoutByte == 0xFE;
        const PbeParse parse = Parse(Header(6000, layoutByte) + body);
        EXPECT_EQ(parse.Layout, plain ? PbeLayout::Plain : PbeLayout::Prefixed) << +layoutByte;
        EXPECT_EQ(Names(parse), plain ? Names_({"A", "B"}) : Names_({"A", "X", "B"}))
            << +layoutByte;
    }
}

TEST(PbeParser, OtherBlocksAreSteppedOverWithoutANumber) {
    const Bytes group = Entry(Text("Family"), Bytes{}, Bytes(8, 0x00), 0x0A);
    const PbeParse parse =
        Parse(Header() + group + Entry("A", {0x21}) + group + Entry("B", {0x43}) + group);
    ASSERT_EQ(Names(parse), (Names_{"A", "B"}));
    EXPECT_EQ(parse.Entries[0].Number, 1);
    EXPECT_EQ(parse.Entries[1].Number, 2);
    EXPECT_EQ(Phones(parse), (Names_{"12", "34"}));
}

TEST(PbeParser, NumberRules) {
    struct Case {
        std::uint8_t type;
        Bytes digits;
        const char* number;
    };
    const Case cases[] = {
        {0x91, {0x21, 0x43, 0xF5}, "+12345"},
        {0x81, {0x21, 0x43, 0xF5}, "12345"},
        {0xFF, {0x21, 0x43, 0xF5}, "12345"},
        {0x81, {0xBA}, "*#"},
        {0x91, {0xA1, 0xB2}, "+1*2#"},
        {0x81, {0xFF}, "F"},         // only the first F is removed
        {0x81, {0xF1, 0x2F}, "1F2"}, // a later F stays
        {0x81, {0xDC, 0xFE}, "CDE"}, // C, D and E stay
        {0x91, {0x10, 0x32, 0x54, 0x76, 0x98}, "+0123456789"},
        {0x91, {}, "+"}, // no digits
        {0x81, {}, ""},
    };
    for (const Case& c : cases) {
        const PbeParse parse =
            Parse(Header() + Entry(Text("N"), NumberField(c.type, c.digits), Tail(true)));
        ASSERT_EQ(parse.Entries.size(), 1u) << c.number;
        EXPECT_EQ(parse.Entries[0].Phone, c.number);
    }
}

TEST(PbeParser, OtherTypesShowTheDecimalBytesUpToAZero) {
    // K 3, type 0x05, then 0x0C 0xFF and the zero that ends the field; the tail's start is
    // that zero, and the next entry follows ten bytes and two further.
    const Bytes odd = Entry(Text("Odd"), Bytes{0x03, 0x05, 0x0C, 0xFF, 0x00}, Bytes(11, 0x00));
    const PbeParse parse = Parse(Header() + odd + Entry("B", {0x43}));
    EXPECT_EQ(Names(parse), (Names_{"Odd", "B"}));
    EXPECT_EQ(Phones(parse), (Names_{"3512255", "34"}));

    // A zero type byte ends the field at once: the number is K alone.
    EXPECT_EQ(Phones(Parse(Header() + Entry(Text("Z"), Bytes{0x07, 0x00}, Bytes(12, 0x00)))),
              Names_{"7"});

    // A very long field is read to its zero, but only its first 999 characters are shown.
    const Bytes longField = Bytes{0x02, 0x10} + Bytes(600, 0xC8) + Bytes{0x00};
    const PbeParse longParse =
        Parse(Header() + Entry(Text("L"), longField, Bytes(12, 0x00)) + Entry("B", {0x43}));
    ASSERT_EQ(longParse.Entries.size(), 2u);
    EXPECT_EQ(longParse.Entries[0].Phone.size(), 999u);
    EXPECT_EQ(longParse.Entries[0].Phone.substr(0, 8), "21620020");
    EXPECT_EQ(longParse.Entries[1].Name, "B");
}

// After an entry the reader skips a tail whose length depends on the layout and on two bytes
// that may be 0xFF; the next marker sits exactly where the skip ends, a lone 0x81 just before
// it. A skip one byte short reads that lone marker instead and loses B; one byte long misses B.
TEST(PbeParser, TailRulesLeadExactlyToTheNextEntry) {
    struct Case {
        bool plain;
        bool markAfterNumber; // the byte two after the number field is 0xFF
        bool markInTail;      // the byte ten after the tail's start is 0xFF
    };
    for (const Case c : {Case{true, false, false}, Case{true, true, false}, Case{true, false, true},
                         Case{true, true, true}, Case{false, false, false},
                         Case{false, true, false}, Case{false, false, true}}) {
        const std::size_t start = c.plain ? (c.markAfterNumber ? 4 : 3) : 1; // E, from q+K
        Bytes tail(start + 12 + (c.markInTail ? 1 : 0), 0x00);
        tail[2] = c.markAfterNumber ? 0xFF : 0x00;
        tail[start + 10] = c.markInTail ? 0xFF : 0x00;
        tail.back() = 0x81;
        const Bytes body = Entry(Text("A"), NumberField(0x91, {0x21}), tail) + Entry("B", {0x43});
        const PbeParse parse = Parse(Header(6000, c.plain ? 0x00 : 0x02) + body);
        EXPECT_EQ(Names(parse), (Names_{"A", "B"}))
            << c.plain << c.markAfterNumber << c.markInTail << " tail " << tail.size();
        EXPECT_FALSE(parse.Cut);
    }
}

TEST(PbeParser, AMarkerInTheLastByteIsNotRead) {
    const PbeParse parse = Parse(Header() + Entry("A", {0x21}) + Bytes{0x00, 0x81});
    EXPECT_EQ(Names(parse), Names_{"A"});
    EXPECT_FALSE(parse.Cut);
}

// A file cut anywhere inside a block: the parser reads nothing past the end (the buffer is a
// heap block of exactly the file's size), keeps the entries before, and says where it ended.
TEST(PbeParser, AFileCutInsideEachFieldStopsCleanly) {
    // Entry 2 at offset m: marker, L = 3, kind, "Bob", K = 3, 0x91, 0x21 0x43, tail of 15.
    const Bytes first = Entry("A", {0x21});
    const Bytes second = Entry(Text("Bob"), NumberField(0x91, {0x21, 0x43}), Tail(true));
    const Bytes file = Header() + first + second;
    const std::size_t m = 6000 + first.size();
    const std::size_t q = m + 7; // the type byte; K = 3
    struct Case {
        std::size_t size;
        std::size_t entries;
        std::optional<PbeField> field;
    };
    const Case cases[] = {
        {6001, 0, PbeField::Header},  // the first marker alone
        {6002, 0, PbeField::Header},  // no kind byte
        {m + 1, 1, std::nullopt},     // a marker in the last byte is not read
        {m + 2, 1, PbeField::Header}, // no kind byte
        {m + 3, 1, PbeField::Name},
        {m + 5, 1, PbeField::Name},
        {m + 6, 1, PbeField::Number}, // no K
        {m + 7, 1, PbeField::Number}, // no type byte
        {m + 8, 1, PbeField::Number}, // digits missing
        {m + 9, 1, PbeField::Number},
        {q + 3, 2, PbeField::Tail}, // digits whole; the mark two bytes after them missing
        {q + 5, 2, PbeField::Tail},
        {q + 16, 2, PbeField::Tail}, // the byte ten after the tail's start missing
        {q + 17, 2, std::nullopt},   // all the reader looks at is there
        {file.size(), 2, std::nullopt},
    };
    for (const Case& c : cases) {
        const ExactBuffer buffer(file, c.size);
        const PbeParse parse = ParsePhonebook(buffer.data.get(), buffer.size);
        EXPECT_EQ(parse.Entries.size(), c.entries) << c.size - 6000;
        ASSERT_EQ(parse.Cut.has_value(), c.field.has_value()) << c.size - 6000;
        if (!c.field)
            continue;
        EXPECT_EQ(parse.Cut->Field, *c.field) << c.size - 6000;
        EXPECT_EQ(parse.Cut->Marker, c.size <= 6002 ? 6000 : m) << c.size - 6000;
        EXPECT_EQ(parse.Cut->Entry, *c.field == PbeField::Header ? 0 : 2) << c.size - 6000;
    }
    // A field in the decimal form that runs to the end of the file.
    const Bytes open = Header() + first + Entry(Text("C"), Bytes{0x03, 0x05, 0x0C, 0x0D}, {});
    const PbeParse parse = Parse(open);
    EXPECT_EQ(Names(parse), Names_{"A"});
    ASSERT_TRUE(parse.Cut);
    EXPECT_EQ(parse.Cut->Field, PbeField::Number);
}

TEST(PbeParser, TheCutIsToldInWords) {
    EXPECT_EQ(PbeCutText({PbeField::Name, 6120, 3}),
              "The phonebook file ends inside entry 3 at offset 6120, in its name; the entries "
              "before it are listed.");
    EXPECT_EQ(PbeCutText({PbeField::Number, 6120, 3}),
              "The phonebook file ends inside entry 3 at offset 6120, in its number; the entries "
              "before it are listed.");
    EXPECT_EQ(PbeCutText({PbeField::Tail, 6120, 3}),
              "The phonebook file ends inside entry 3 at offset 6120, after its number; the "
              "entries up to it are listed.");
    EXPECT_EQ(PbeCutText({PbeField::Header, 6000, 0}),
              "The phonebook file ends inside the block at offset 6000; the entries before it "
              "are listed.");
}
