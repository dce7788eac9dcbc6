// The demo phone's phonebooks, read from the phone as a download would read them and opened by
// the phonebook reader's parser.

#include "../pbe/VCardReader.h"
#include "VPhoneLibrary.h"
#include "pbe/Exporter.h"
#include "pbe/NameTable.h"
#include "pbe/Parser.h"

#include <utility>

namespace vphone_test {
namespace {

struct Shown {
    std::string name; // as the list shows it
    std::string phone;
    friend bool operator==(const Shown&, const Shown&) = default;
};

std::ostream& operator<<(std::ostream& out, const Shown& shown) {
    return out << shown.name << " " << shown.phone;
}

class DemoPhonebook : public VPhoneLibrary {
protected:
    // The file's entries as the list shows them; the parse's facts through the arguments.
    std::vector<Shown> Entries(const std::string& path, PbeParse& parse) {
        const std::optional<std::string> content = ReadFile(path);
        EXPECT_TRUE(content) << path;
        if (!content)
            return {};
        parse = ParsePhonebook(reinterpret_cast<const uint8_t*>(content->data()), content->size());
        Cp1251Decoder decoder;
        std::vector<Shown> shown;
        for (const PbeEntry& entry : parse.Entries)
            shown.push_back({decoder.ToUtf8(entry.Name), entry.Phone});
        return shown;
    }
};

} // namespace

TEST_F(DemoPhonebook, ThePhonesPhonebookReadsWholeInThePlainLayout) {
    StartDemo();
    PbeParse parse;
    const std::vector<Shown> entries = Entries("/a/mobile/phonebook/phonebook.db", parse);
    ASSERT_TRUE(parse.FirstEntryFound);
    EXPECT_EQ(parse.FirstMarker, 6000u);
    EXPECT_EQ(parse.Layout, PbeLayout::Plain);
    EXPECT_FALSE(parse.Cut);
    ASSERT_EQ(entries.size(), 34u);
    for (std::size_t i = 0; i < parse.Entries.size(); ++i)
        EXPECT_EQ(parse.Entries[i].Number, static_cast<int32_t>(i + 1));
    // Latin and Cyrillic names (capital and small io among them), international and plain
    // numbers, service codes with * and #; records with and without the 0xFF marks alternate.
    EXPECT_EQ(entries[0], (Shown{"Anna Berg", "+4930123456"}));
    EXPECT_EQ(entries[1], (Shown{"Алексей Смирнов", "+79161234567"}));
    EXPECT_EQ(entries[2], (Shown{"Boris Kuznetsov", "84952345678"}));
    EXPECT_EQ(entries[3], (Shown{"Ёлка (дача)", "+74957654321"})); // after the caller group
    EXPECT_EQ(entries[4], (Shown{"Voicemail", "*86"}));
    EXPECT_EQ(entries[7], (Shown{"Алёна", "+79039876543"}));
    EXPECT_EQ(entries[12], (Shown{"Balance", "*100#"}));
    EXPECT_EQ(entries[29], (Shown{"Сергей Щукин", "89164445566"}));
    EXPECT_EQ(entries[31], (Shown{"Юлия Шевченко", "+380671234567"}));
    EXPECT_EQ(entries[33], (Shown{"Emergency", "112"}));
}

TEST_F(DemoPhonebook, TheOlderBackupReadsWholeInThePrefixedLayout) {
    StartDemo();
    PbeParse parse;
    const std::vector<Shown> entries = Entries("/b/backup/phonebook_old.db", parse);
    ASSERT_TRUE(parse.FirstEntryFound);
    EXPECT_EQ(parse.FirstMarker, 8250u);
    EXPECT_EQ(parse.Layout, PbeLayout::Prefixed);
    EXPECT_FALSE(parse.Cut);
    EXPECT_EQ(entries, (std::vector<Shown>{{"Anna Berg", "+4930123456"},
                                           {"Дмитрий", "89031112233"},
                                           {"Office", "+442071234567"},
                                           {"Мама", "+79160001122"},
                                           {"Ёжик", "*21#"},
                                           {"Taxi", "+74952222222"}}));
}

// Every entry of both demo phonebooks reaches a card of the vCard export with its name and
// number, in the file's order.
TEST_F(DemoPhonebook, EveryEntryReachesItsCardInTheVCardExport) {
    StartDemo();
    for (const char* path : {"/a/mobile/phonebook/phonebook.db", "/b/backup/phonebook_old.db"}) {
        SCOPED_TRACE(path);
        PbeParse parse;
        const std::vector<Shown> entries = Entries(path, parse);
        ASSERT_FALSE(entries.empty());
        std::string problem;
        const std::vector<vcard_test::Card> cards = vcard_test::ReadCards(
            PbeExportText(PbeRows(parse.Entries), PbeExportFormat::VCard), problem);
        ASSERT_EQ(problem, "");
        ASSERT_EQ(cards.size(), entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(cards[i].One("FN"), entries[i].name);
            EXPECT_EQ(cards[i].One("TEL"), entries[i].phone);
        }
    }
}

} // namespace vphone_test
