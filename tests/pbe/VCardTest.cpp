// The vCard and UTF-8 CSV exports, read back: every entry's name and number arrive intact, in
// the file's order, whatever characters they hold.

#include "PhonebookBytes.h"
#include "VCardReader.h"
#include "pbe/Exporter.h"
#include "pbe/Numbers.h"
#include "pbe/Parser.h"

#include <gtest/gtest.h>

namespace {

using namespace pbe_test;
using vcard_test::Card;

// An entry as the test means it: its name in code page 1251, what the name reads in UTF-8, and
// its number field.
struct Person {
    std::string cp1251;
    std::string utf8;
    Bytes number; // the number field: length, type, digits
    bool international;
};

const std::vector<Person> kPeople = {
    {"Anna Berg", "Anna Berg", NumberField(0x91, {0x94, 0x03, 0x21, 0x43}), true},
    {"\xC0\xEB\xB8\xED\xE0", "Алёна", NumberField(0x81, {0x80, 0x91, 0x52}), false},
    {"\xA8\xEB\xEA\xE0 (\xE4\xE0\xF7\xE0)", "Ёлка (дача)", NumberField(0x81, {0x21}), false},
    {"", "", NumberField(0x81, {0x11}), false},
    {"Smith, John; Jr.", "Smith, John; Jr.", NumberField(0x81, {0x21}), false},
    {"back\\slash", "back\\slash", NumberField(0x81, {0x21}), false},
    {"two\r\nlines\nthree", "two\nlines\nthree", NumberField(0x81, {0x21}), false},
    {std::string(40, '\xC6'), "", NumberField(0x91, {0x21, 0x43, 0x65, 0x87, 0x09, 0x21}),
     true}, // forty Ж: a long name, folded between characters
};

// A name of code page 1251 as the phonebook file stores it (the Cyrillic letters in their
// compact form).
Bytes StoredName(const std::string& cp1251) {
    Bytes stored;
    for (const char c : cp1251) {
        const auto b = static_cast<std::uint8_t>(c);
        stored.push_back(b == 0xA8   ? 0x81
                         : b == 0xB8 ? 0xD1
                         : b >= 0xC0 ? static_cast<std::uint8_t>(b - 0x30)
                                     : b);
    }
    return stored;
}

// The phonebook file of the people, parsed as the reader parses it.
std::vector<PbeRow> ParsedRows() {
    Bytes file = Header();
    for (const Person& person : kPeople)
        file = file + Entry(StoredName(person.cp1251), person.number, Tail(true));
    const PbeParse parse = ParsePhonebook(file.data(), file.size());
    EXPECT_TRUE(parse.FirstEntryFound);
    EXPECT_EQ(parse.Entries.size(), kPeople.size());
    return PbeRows(parse.Entries);
}

std::string Utf8Of(const Person& person) {
    if (!person.utf8.empty() || person.cp1251.empty())
        return person.utf8;
    std::string forty;
    for (int i = 0; i < 40; ++i)
        forty += "Ж";
    return forty;
}

} // namespace

TEST(VCardExport, EveryEntryComesBackWithItsNameAndNumber) {
    const std::vector<PbeRow> rows = ParsedRows();
    ASSERT_EQ(rows.size(), kPeople.size());
    const std::string text = PbeExportText(rows, PbeExportFormat::VCard);
    std::string problem;
    const std::vector<Card> cards = vcard_test::ReadCards(text, problem);
    ASSERT_EQ(problem, "");
    ASSERT_EQ(cards.size(), kPeople.size());
    for (std::size_t i = 0; i < kPeople.size(); ++i) {
        const Person& person = kPeople[i];
        const Card& card = cards[i];
        const std::string name = Utf8Of(person);
        SCOPED_TRACE(name);
        ASSERT_FALSE(rows[i].Phone.empty());
        EXPECT_EQ(rows[i].Phone[0] == '+', person.international);
        EXPECT_EQ(card.One("VERSION"), "4.0");
        ASSERT_EQ(card.Count("FN"), 1u);
        // FN is one text: an unescaped ";" would split it.
        EXPECT_EQ(card.properties.at("FN")[0].size(), 1u);
        EXPECT_EQ(card.One("FN"), name.empty() ? rows[i].Phone : name);
        if (name.empty()) {
            EXPECT_EQ(card.Count("N"), 0u);
        } else {
            ASSERT_EQ(card.Count("N"), 1u);
            EXPECT_EQ(card.properties.at("N")[0], (std::vector<std::string>{name, "", "", "", ""}));
        }
        EXPECT_EQ(card.One("TEL"), rows[i].Phone);
    }
}

TEST(VCardExport, ControlCharactersAndAnEmptyEntryStillMakeAValidCard) {
    const std::vector<PbeRow> rows = {{"1",
                                       "a\x01"
                                       "b\tc",
                                       "5"},
                                      {"2", "", ""}};
    std::string problem;
    const std::vector<Card> cards =
        vcard_test::ReadCards(PbeExportText(rows, PbeExportFormat::VCard), problem);
    ASSERT_EQ(problem, "");
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0].One("FN"), "a\xEF\xBF\xBD"
                                  "b\tc"); // U+FFFD for the control character
    EXPECT_EQ(cards[1].One("FN"), "");
    EXPECT_EQ(cards[1].Count("TEL"), 0u);
}

TEST(CsvUtf8Export, AHeaderThenEveryEntryQuotedWhereItNeedsIt) {
    const std::vector<PbeRow> rows = ParsedRows();
    const std::string text = PbeExportText(rows, PbeExportFormat::CsvUtf8);
    // Read back as a spreadsheet reads it: fields split at ";" outside quotes, "" a quote.
    std::vector<std::vector<std::string>> records(1, std::vector<std::string>(1));
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
                records.back().back() += text[++i];
            else if (c == '"')
                quoted = false;
            else
                records.back().back() += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ';') {
            records.back().emplace_back();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
            records.emplace_back(1);
        } else {
            records.back().back() += c;
        }
    }
    ASSERT_FALSE(quoted);
    ASSERT_EQ(records.back(), std::vector<std::string>{""}); // after the last CR LF
    records.pop_back();
    ASSERT_EQ(records.size(), kPeople.size() + 1);
    EXPECT_EQ(records[0], (std::vector<std::string>{"#", "Name", "Phone"}));
    for (std::size_t i = 0; i < kPeople.size(); ++i) {
        std::string name = kPeople[i].cp1251.find('\r') != std::string::npos
                               ? "two\r\nlines\nthree" // line breaks kept as they are, quoted
                               : Utf8Of(kPeople[i]);
        EXPECT_EQ(records[i + 1],
                  (std::vector<std::string>{std::to_string(i + 1), name, rows[i].Phone}));
    }
}

TEST(PbeExportFormats, NamedAsTheCommandLineNamesThem) {
    EXPECT_EQ(PbeExportFormatNamed("csv"), PbeExportFormat::Csv);
    EXPECT_EQ(PbeExportFormatNamed("csv-utf8"), PbeExportFormat::CsvUtf8);
    EXPECT_EQ(PbeExportFormatNamed("vcard"), PbeExportFormat::VCard);
    for (const char* other : {"", "CSV", "vcf", "utf8"})
        EXPECT_FALSE(PbeExportFormatNamed(other)) << other;
    EXPECT_STREQ(PbeExportExtension(PbeExportFormat::VCard), "vcf");
    EXPECT_STREQ(PbeExportExtension(PbeExportFormat::CsvUtf8), "csv");
}
