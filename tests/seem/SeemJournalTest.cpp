// The seem journal's copies: named by seem, record and time, never replaced, listed newest
// first, an identical newest copy not kept twice, a folder that cannot be made refused with the
// reason.

#include "seem/SeemJournal.h"

#include "tests/platform/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// 2026-12-13 03:18:44.123 UTC.
constexpr std::int64_t kTime = 1797131924123;

// folder lies under the TempDir but does not exist yet, so the first keep must make
// data/zanfor/seem-journal itself.
class SeemJournalTest : public ::testing::Test {
protected:
    // The bytes come from a std::string with its own length, so embedded zero bytes reach the
    // journal.
    SeemJournalKeep Keep(std::int32_t seem, std::int32_t record, const std::string& bytes,
                         std::int64_t timeMs) const {
        return KeepInSeemJournal(folder, seem, record,
                                 reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                                 timeMs);
    }
    // Returns only file names, in list order, optionally narrowed to one (seem, record) pair.
    [[nodiscard]] std::vector<std::string>
    Names(std::optional<std::pair<std::int32_t, std::int32_t>> record = std::nullopt) const {
        std::vector<std::string> names;
        for (const SeemJournalCopy& copy : ListSeemJournal(folder, record))
            names.push_back(fs::path(copy.path).filename().string());
        return names;
    }

    TempDir root;
    std::string folder = root.File("data/zanfor/seem-journal");
};

// The name is the seem and record as four upper-case hex digits each, then the time down to
// milliseconds. The copy holds the zero and 0xFF bytes exactly. Listing reads seem, record, time
// and size back.
TEST_F(SeemJournalTest, ACopyIsNamedBySeemRecordAndTimeAndHoldsTheBytes) {
    const SeemJournalKeep keep = Keep(0x32, 1, std::string("\x00\x01\xFF", 3), kTime);
    ASSERT_TRUE(keep.kept) << keep.reason;
    EXPECT_TRUE(keep.added);
    EXPECT_EQ(keep.path, folder + "/0032_0001_20261213-031844-123.seem");
    EXPECT_EQ(TempDir::Read(keep.path), std::string("\x00\x01\xFF", 3));
    const std::vector<SeemJournalCopy> copies = ListSeemJournal(folder);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].seem, 0x32);
    EXPECT_EQ(copies[0].record, 1);
    EXPECT_EQ(copies[0].timeMs, kTime);
    EXPECT_EQ(copies[0].size, 3u);
    // Nothing but the copy is left in the folder.
    EXPECT_EQ(Names(), std::vector<std::string>{"0032_0001_20261213-031844-123.seem"});
}

// kTime + 1000 moves the name's seconds from 44 to 45. The copy kept in that same millisecond gets
// the suffix "_1" and is listed before the unsuffixed one.
TEST_F(SeemJournalTest, CopiesAreListedNewestFirstAndNeverReplaced) {
    ASSERT_TRUE(Keep(0x32, 1, "old", kTime).kept);
    ASSERT_TRUE(Keep(0x32, 1, "newer", kTime + 1000).kept);
    // The same millisecond again, other bytes: a second name, the first copy untouched.
    ASSERT_TRUE(Keep(0x32, 1, "newest", kTime + 1000).kept);
    ASSERT_TRUE(Keep(0x32, 2, "other record", kTime + 5000).kept);
    // Four hex digits are a minimum width, not a cut: 0x10000 takes five.
    ASSERT_TRUE(Keep(0x10000, 0xABCD, "wide", kTime).kept);
    // Neither file has a full copy name, so the listing ignores both and the unfiltered count
    // stays at five.
    TempDir::Write(folder + "/notes.txt", "not a copy");
    TempDir::Write(folder + "/0032_0001_2026.seem", "not a copy either");
    EXPECT_EQ(Names({{0x32, 1}}), (std::vector<std::string>{
                                      "0032_0001_20261213-031845-123_1.seem",
                                      "0032_0001_20261213-031845-123.seem",
                                      "0032_0001_20261213-031844-123.seem",
                                  }));
    EXPECT_EQ(TempDir::Read(folder + "/0032_0001_20261213-031845-123.seem"), "newer");
    EXPECT_EQ(Names({{0x10000, 0xABCD}}),
              std::vector<std::string>{"10000_ABCD_20261213-031844-123.seem"});
    EXPECT_EQ(Names().size(), 5u);
    // Record 2 at kTime + 5000 is the newest of all, at second 49, so it heads the unfiltered
    // list.
    EXPECT_EQ(Names().front(), "0032_0002_20261213-031849-123.seem");
}

// Bytes are compared only with the newest copy of the same seem and record. The repeated "B" is
// reported kept but not added, and its path is the existing copy at kTime + 1, whose milliseconds
// are 124.
TEST_F(SeemJournalTest, BytesLikeTheNewestCopyAreNotKeptTwice) {
    ASSERT_TRUE(Keep(0x32, 1, "A", kTime).added);
    ASSERT_TRUE(Keep(0x32, 1, "B", kTime + 1).added);
    const SeemJournalKeep again = Keep(0x32, 1, "B", kTime + 2);
    EXPECT_TRUE(again.kept);
    EXPECT_FALSE(again.added);
    EXPECT_EQ(again.path, folder + "/0032_0001_20261213-031844-124.seem");
    // Like an older copy only: kept, since the record changed in between.
    EXPECT_TRUE(Keep(0x32, 1, "A", kTime + 3).added);
    // The same bytes in another record are that record's first copy.
    EXPECT_TRUE(Keep(0x32, 2, "A", kTime + 4).added);
    EXPECT_EQ(Names().size(), 4u);
}

// The parent exists but a regular file stands where the folder belongs. The reason starts with the
// folder path and ": " and has text after it, the file is untouched, and listing a non-folder
// gives nothing.
TEST_F(SeemJournalTest, AFolderThatCannotBeMadeIsRefusedWithTheReason) {
    fs::create_directories(fs::path(folder).parent_path());
    TempDir::Write(folder, "a file where the folder belongs");
    const SeemJournalKeep keep = Keep(0x32, 1, "bytes", kTime);
    EXPECT_FALSE(keep.kept);
    EXPECT_EQ(keep.reason.rfind(folder + ": ", 0), 0u) << keep.reason;
    EXPECT_GT(keep.reason.size(), folder.size() + 2);
    EXPECT_EQ(TempDir::Read(folder), "a file where the folder belongs");
    EXPECT_TRUE(ListSeemJournal(folder).empty());

    // An empty folder, which is what SeemJournalFolder gives when neither variable is set, is
    // refused with a reason naming XDG_DATA_HOME. Null bytes with a zero size are accepted here.
    const SeemJournalKeep nowhere = KeepInSeemJournal("", 0x32, 1, nullptr, 0, kTime);
    EXPECT_FALSE(nowhere.kept);
    EXPECT_NE(nowhere.reason.find("XDG_DATA_HOME"), std::string::npos);
}

// XDG_DATA_HOME is used only when it is absolute. A relative or unset value falls back to
// HOME/.local/share, and neither being set gives "".
TEST_F(SeemJournalTest, TheFolderFollowsTheDataHome) {
    struct Case {
        const char* data;
        const char* home;
        const char* folder;
    };
    const char* savedData = std::getenv("XDG_DATA_HOME");
    const char* savedHome = std::getenv("HOME");
    // The saved values are copied into strings because the setenv calls in the loop can invalidate
    // the pointers getenv returned.
    const std::string keepData = savedData ? savedData : "";
    const std::string keepHome = savedHome ? savedHome : "";
    for (const Case& c :
         {Case{"/d", "/h", "/d/zanfor/seem-journal"},
          Case{"relative", "/h", "/h/.local/share/zanfor/seem-journal"},
          Case{nullptr, "/h", "/h/.local/share/zanfor/seem-journal"}, Case{nullptr, nullptr, ""}}) {
        c.data ? ::setenv("XDG_DATA_HOME", c.data, 1) : ::unsetenv("XDG_DATA_HOME");
        c.home ? ::setenv("HOME", c.home, 1) : ::unsetenv("HOME");
        EXPECT_EQ(SeemJournalFolder(), c.folder) << (c.data ? c.data : "-");
    }
    // Each variable is put back as it was, unset if it had been unset.
    savedData ? ::setenv("XDG_DATA_HOME", keepData.c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
    savedHome ? ::setenv("HOME", keepHome.c_str(), 1) : ::unsetenv("HOME");
}

} // namespace
