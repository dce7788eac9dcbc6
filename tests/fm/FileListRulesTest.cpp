/*
 * Checks the file list's pure rules: splitting a phone name into caption and extension, picking an
 * icon from the extension, naming attribute bits, ordering keys by sort mode, clamping mode values
 * and cycling modes on column clicks. Most tests walk a table of cases and stream the input into
 * each failure message. SortedCaptions sorts rows stably through CompareFileListKeys. The
 * parameterized suite repeats name and extension comparisons under each locale of kCaseLocales, to
 * show that only ASCII letters fold.
 */
#include "fm/FileKinds.h"
#include "fm/SortOrder.h"
#include "phonefs/AttributeBits.h"
#include "phonefs/FileName.h"
#include "tests/support/ScopedLocale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>
namespace {

// The cut is at the last dot, so "archive.tar.gz" keeps "archive.tar" as its caption. A leading
// dot leaves an empty caption. A trailing dot gives an empty extension, and joining then drops the
// dot, so "tune." comes back as "tune".
TEST(SplitFileName, SplitsAtTheLastDot) {
    struct Case {
        const char* name;
        const char* caption;
        const char* extension;
        const char* joined;
    };
    for (const Case& c : {
             Case{"Photo.JPG", "Photo", "JPG", "Photo.JPG"},
             Case{"archive.tar.gz", "archive.tar", "gz", "archive.tar.gz"},
             Case{"README", "README", "", "README"},
             Case{".profile", "", "profile", ".profile"},
             Case{"tune.", "tune", "", "tune"},
             Case{"", "", "", ""},
         }) {
        const FileNameParts parts = SplitFileName(c.name);
        EXPECT_EQ(parts.Caption, c.caption) << c.name;
        EXPECT_EQ(parts.Extension, c.extension) << c.name;
        EXPECT_EQ(JoinFileName(parts.Caption, parts.Extension), c.joined) << c.name;
    }
}

// Each part is capped at 255 characters on its own, and a name with no dot caps only the caption.
TEST(SplitFileName, CutsEachPartTo255Characters) {
    const std::string caption(300, 'c');
    const std::string extension(300, 'e');
    FileNameParts parts = SplitFileName(caption + "." + extension);
    EXPECT_EQ(parts.Caption, std::string(255, 'c'));
    EXPECT_EQ(parts.Extension, std::string(255, 'e'));
    parts = SplitFileName(caption);
    EXPECT_EQ(parts.Caption, std::string(255, 'c'));
    EXPECT_EQ(parts.Extension, "");
}

// Case is ignored, but the whole extension must match: "jpeg", "jp" and "mp" fall back to the
// document picture, as does an empty extension.
TEST(ExtensionIcon, PicksThePictureOfTheKind) {
    struct Case {
        const char* extension;
        int picture;
    };
    for (const Case& c : {
             Case{"jpg", picPicture},
             Case{"JPG", picPicture},
             Case{"png", picPicture},
             Case{"gif", picPicture},
             Case{"emp", picPicture},
             Case{"wav", picSound},
             Case{"mid", picSound},
             Case{"midi", picSound},
             Case{"Mp3", picSound},
             Case{"imy", picSound},
             Case{"bas", picSound},
             Case{"3gp", picVideo},
             Case{"MP4", picVideo},
             Case{"", picDocument},
             Case{"txt", picDocument},
             Case{"jpeg", picDocument},
             Case{"jp", picDocument},
             Case{"mp", picDocument},
         }) {
        EXPECT_EQ(ExtensionIcon(c.extension), c.picture) << c.extension;
    }
}

// Zero reads as "User file", but 0x0080 and 0x0100 give empty text: bit 7 and the high byte are
// never named, and they do not count as a user file either. Names come in bit order, from 0x01 up.
TEST(AttributeText, NamesTheBitsOfTheLowByte) {
    struct Case {
        std::uint16_t word;
        const char* text;
    };
    for (const Case& c : {
             Case{0x0000, "User file"},
             Case{0x0021, "Read only, Archive"},
             Case{0x0030, "Directory, Archive"},
             Case{0x0080, ""},
             Case{0x0100, ""},
             Case{0x0102, "Hidden"},
             Case{0x0004, "System"},
             Case{0x0008, "Volume"},
             Case{0x0040, "No Distribute"},
             Case{0x007F, "Read only, Hidden, System, Volume, Directory, Archive, No Distribute"},
         }) {
        EXPECT_EQ(AttributeText(c.word), c.text) << std::hex << c.word;
    }
}

struct Row {
    std::string caption;
    std::string extension;
    std::uint32_t size;
};

// Rows are taken by value and sorted stably, so rows whose keys compare equal keep their input
// order. The three-way result becomes a less-than by testing for a negative value.
std::vector<std::string> SortedCaptions(std::vector<Row> rows, int mode) {
    std::stable_sort(rows.begin(), rows.end(), [mode](const Row& a, const Row& b) {
        return CompareFileListKeys(mode, {a.caption, a.extension, a.size},
                                   {b.caption, b.extension, b.size}) < 0;
    });
    std::vector<std::string> captions;
    for (const Row& row : rows)
        captions.push_back(row.caption);
    return captions;
}

// Traced: mode 0 orders names ignoring ASCII case (A, ab, b, B1). Mode 2 orders extensions "",
// jpg, MP3, Txt. Mode 4 orders sizes 9, 10, 100, 3000000000. Each odd mode is the reverse of the
// even mode before it.
TEST(FileListOrder, SortsEachModeByItsKey) {
    const std::vector<Row> rows = {
        {"b", "MP3", 100}, {"A", "jpg", 9}, {"ab", "", 10}, {"B1", "Txt", 3000000000u}};
    struct Case {
        int mode;
        std::vector<std::string> order;
    };
    for (const Case& c : {
             Case{0, {"A", "ab", "b", "B1"}},
             Case{1, {"B1", "b", "ab", "A"}},
             Case{2, {"ab", "A", "b", "B1"}},
             Case{3, {"B1", "b", "A", "ab"}},
             Case{4, {"A", "ab", "b", "B1"}},
             Case{5, {"B1", "b", "ab", "A"}},
         }) {
        EXPECT_EQ(SortedCaptions(rows, c.mode), c.order) << "mode " << c.mode;
    }
}

TEST(FileListOrder, SizesSortAsNumbersNotText) {
    const std::vector<Row> rows = {{"100", "", 100}, {"9", "", 9}, {"10", "", 10}};
    EXPECT_EQ(SortedCaptions(rows, 4), (std::vector<std::string>{"9", "10", "100"}));
}

// 0x80000000 and 0xFFFFFFFF sort above 0x7FFFFFFF, so sizes compare as unsigned 32-bit values; a
// signed compare would put them first.
TEST(FileListOrder, SizesFrom2GiBUpSortAboveSmallerOnes) {
    const std::vector<Row> rows = {
        {"4G", "", 0xFFFFFFFFu}, {"2G", "", 0x80000000u}, {"small", "", 0x7FFFFFFFu}};
    EXPECT_EQ(SortedCaptions(rows, 4), (std::vector<std::string>{"small", "2G", "4G"}));
}

// The lead byte 0xC3 is above 'z' (0x7A) only when bytes compare as unsigned, so the second name
// sorts after "zebra".
TEST(FileListOrder, BytesAboveAsciiCompareUnsigned) {
    const std::vector<Row> rows = {{"\xC3\xA9t\xC3\xA9", "", 0}, {"zebra", "", 0}};
    EXPECT_EQ(SortedCaptions(rows, 0), (std::vector<std::string>{"zebra", "\xC3\xA9t\xC3\xA9"}));
}

TEST(FileListOrder, EqualKeysCompareEqualInBothDirections) {
    const FileListKey a{"Name", "x", 5};
    const FileListKey b{"nAME", "X", 5};
    for (int mode = 0; mode < kSortModeCount; ++mode)
        EXPECT_EQ(CompareFileListKeys(mode, a, b), 0) << mode;
}

// The lowest int is written as -2147483647 - 1 because the literal 2147483648 does not fit an int.
// Every value outside 0 to kSortModeCount - 1 becomes 0, and the comparison, header picture and
// column functions treat 9 as mode 0.
TEST(SortModeValues, OutsideZeroToFiveCountAsZero) {
    for (int mode : {-1, 6, 7, 100, -2147483647 - 1, 2147483647})
        EXPECT_EQ(ValidSortMode(mode), 0) << mode;
    for (int mode = 0; mode < kSortModeCount; ++mode)
        EXPECT_EQ(ValidSortMode(mode), mode);
    const FileListKey small{"z", "", 1};
    const FileListKey large{"a", "", 2};
    EXPECT_EQ(CompareFileListKeys(9, small, large), CompareFileListKeys(0, small, large));
    EXPECT_EQ(SortHeaderPicture(9), picChevronUp);
    EXPECT_EQ(SortColumn(9), colFilename);
}

// A click on a new column starts it ascending; a click on the column already sorted flips the
// direction, from 4 to 5 and back to 4.
TEST(SortModeValues, ColumnClicksCycleAscendingAndDescending) {
    int mode = 0;
    struct Click {
        int column;
        int mode;
        int picture;
    };
    for (const Click& click : {
             Click{colSize, 4, picChevronUp},
             Click{colSize, 5, picChevronDown},
             Click{colSize, 4, picChevronUp},
             Click{colFilename, 0, picChevronUp},
             Click{colFilename, 1, picChevronDown},
             Click{colExtension, 2, picChevronUp},
             Click{colAttributes, 2, picChevronUp},
         }) {
        mode = SortModeAfterClick(mode, click.column);
        EXPECT_EQ(mode, click.mode) << "column " << click.column;
        EXPECT_EQ(SortHeaderPicture(mode), click.picture);
        // The attributes column has no mode of its own: its click leaves mode 2 as it was, so the
        // sorted column stays the extension.
        EXPECT_EQ(SortColumn(mode), click.column == colAttributes ? colExtension : click.column);
    }
}

class FileListCaseTest : public ::testing::TestWithParam<CaseLocale> {};

TEST_P(FileListCaseTest, OnlyAsciiLettersHaveACase) {
    const CaseLocale& param = GetParam();
    const ScopedLocale locale(param.source, param.charmap);
    if (!locale.Active())
        GTEST_SKIP() << locale.Why();
    // This proves the locale itself folds the pair, so the comparisons below show that the file
    // list ignores that rule.
    ASSERT_EQ(std::tolower(param.upper), param.lower) << "the locale's own case rule";

    struct Pair {
        const char* a;
        const char* b;
        int order; // the sign of comparing a with b, ascending
    };
    // Only ASCII letters fold. Bytes above 0x7F keep their values, so 0xC4 sorts before 0xE4 and
    // after 'Z', and 0xFD sorts after 'I'.
    for (const Pair& pair : {
             Pair{"ITEM", "item", 0},
             Pair{"Mail", "mail", 0},
             Pair{"Image", "jingle", -1},
             Pair{"\xC4rger", "\xE4rger", -1},
             Pair{"\xE4rger", "\xC4rger", 1},
             Pair{"\xC4", "Z", 1},
             Pair{"\xFDtem", "ITEM", 1},
         }) {
        for (const int mode : {0, 2}) { // by name, by extension
            // Mode 0 puts the text in the caption and mode 2 in the extension, so one pair checks
            // both fields.
            const FileListKey a{mode == 0 ? pair.a : "", mode == 0 ? "" : pair.a, 1};
            const FileListKey b{mode == 0 ? pair.b : "", mode == 0 ? "" : pair.b, 1};
            const int order = CompareFileListKeys(mode, a, b);
            EXPECT_EQ((order > 0) - (order < 0), pair.order)
                << pair.a << " / " << pair.b << ", mode " << mode;
        }
    }
    // Icon lookup also folds ASCII case under the locale, and a lone high byte is no known
    // extension.
    EXPECT_EQ(ExtensionIcon("MIDI"), picSound);
    EXPECT_EQ(ExtensionIcon("GIF"), picPicture);
    EXPECT_EQ(ExtensionIcon("\xC4"), picDocument);
}

INSTANTIATE_TEST_SUITE_P(Locales, FileListCaseTest, ::testing::ValuesIn(kCaseLocales));

} // namespace
