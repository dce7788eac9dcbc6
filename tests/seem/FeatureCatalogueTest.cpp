// Loading the feature catalogue "other_features.csv".

#include "seem/FeatureCatalogue.h"

#include "tests/support/ScopedLocale.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Runs each test in a folder of its own, with an empty catalogue list.
class FeatureCatalogueTest : public ::testing::Test {
protected:
    // SeemCategories is global and the loader opens "other_features.csv" by a relative path. SetUp
    // therefore moves the process into a fresh temporary folder and empties the list, so no test
    // sees another test's file or categories.
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        char cwd[4096];
        ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
        // The old directory is saved before chdir so TearDown can go back to it. TearDown runs
        // before the fixture's members are destroyed, so the process leaves the folder before
        // QTemporaryDir removes it.
        previous = cwd;
        ASSERT_EQ(::chdir(folder.path().toLocal8Bit().constData()), 0);
        SeemCategories.Clear();
    }
    void TearDown() override {
        SeemCategories.Clear();
        ASSERT_EQ(::chdir(previous.c_str()), 0);
    }
    static void WriteCatalogue(const std::string& text) {
        // Binary mode writes the text byte for byte, so "\r\n" line ends reach the loader
        // unchanged.
        std::ofstream("other_features.csv", std::ios::binary) << text;
    }
    // Joins the category's feature titles in list order, separated by commas, so a test can check
    // both membership and order in one comparison. The const_cast lets Count and Get be called
    // through the const reference.
    static std::string Titles(const SeemCategory& category) {
        std::string titles;
        for (int32_t i = 0; i < const_cast<SeemCategory&>(category).Features.Count(); ++i)
            titles += std::string(titles.empty() ? "" : ",") +
                      const_cast<SeemCategory&>(category).Features.Get(i)->Title;
        return titles;
    }

    QTemporaryDir folder;
    std::string previous;
};

} // namespace

// When the file is absent, the loader returns the system's error text and leaves the list empty. A
// file holding only its first line counts as success (an empty string) and gives no categories, so
// that first line is never read as a feature.
TEST_F(FeatureCatalogueTest, AMissingFileOrAHeaderAloneGivesNoCategories) {
    EXPECT_EQ(LoadSeemCategories(), "No such file or directory");
    EXPECT_EQ(SeemCategories.Count(), 0);
    WriteCatalogue("Category;Seem;Record;Offset;Bit;Feature\r\n");
    EXPECT_EQ(LoadSeemCategories(), "");
    EXPECT_EQ(SeemCategories.Count(), 0);
}

// Something else in the catalogue's place is not read, and never waited on.
TEST_F(FeatureCatalogueTest, AFolderOrAPipeInItsPlaceIsRefusedWithTheReason) {
    // Each refusal must return before anything is read. Opening a FIFO for reading blocks until a
    // writer appears, so a hang here means the loader opened the pipe.
    ASSERT_TRUE(QDir(folder.path()).mkdir(kFeatureCatalogueFile));
    EXPECT_EQ(LoadSeemCategories(), "Is a directory");
    ASSERT_TRUE(QDir(folder.path()).rmdir(kFeatureCatalogueFile));
    ASSERT_EQ(::mkfifo(kFeatureCatalogueFile, 0600), 0);
    EXPECT_EQ(LoadSeemCategories(), "not a regular file");
    EXPECT_EQ(SeemCategories.Count(), 0);
}

// The header's content does not matter. Seem "0x3A" and offset "1F" both come out as hex values
// (0x3A and 0x1F), and any field after the sixth is ignored.
TEST_F(FeatureCatalogueTest, ReadsEveryFieldOfAFeature) {
    WriteCatalogue("header;whatever\r\n"
                   "Display;0x3A;0001;1F;7;Animated wallpaper;ignored seventh field\r\n");
    LoadSeemCategories();
    ASSERT_EQ(SeemCategories.Count(), 1);
    SeemCategory* category = SeemCategories.Get(0);
    EXPECT_STREQ(category->Name, "Display");
    ASSERT_EQ(category->Features.Count(), 1);
    const SeemFeature* feature = category->Features.Get(0);
    EXPECT_EQ(feature->Seem, 0x3A);
    EXPECT_EQ(feature->Record, 1);
    EXPECT_EQ(feature->Offset, 0x1F);
    EXPECT_EQ(feature->Bit, 7);
    EXPECT_STREQ(feature->Title, "Animated wallpaper");
}

// Lines with fewer than six fields, and empty lines, are skipped. Names that differ only in ASCII
// case share one category, kept in order of first appearance. FindSeemCategory also ignores case
// but matches whole names: "Sound" does not find "Sounds".
TEST_F(FeatureCatalogueTest, SkipsShortLinesAndMergesNamesThatDifferInCaseOnly) {
    WriteCatalogue("h\n"
                   "display;32;1;0;0;Clock\n"
                   "Sounds;32;2;0;0\n" // five fields
                   "\n"
                   "Sounds;32;2;0;1;Key click\n"
                   "DISPLAY;32;1;0;1;Operator\n");
    LoadSeemCategories();
    ASSERT_EQ(SeemCategories.Count(), 2);
    EXPECT_STREQ(SeemCategories.Get(0)->Name, "DISPLAY"); // as the later line writes it
    EXPECT_EQ(Titles(*SeemCategories.Get(0)), "Clock,Operator");
    EXPECT_STREQ(SeemCategories.Get(1)->Name, "Sounds");
    EXPECT_EQ(Titles(*SeemCategories.Get(1)), "Key click");
    EXPECT_EQ(FindSeemCategory("sOUNDS"), SeemCategories.Get(1));
    EXPECT_EQ(FindSeemCategory("Sound"), nullptr);
}

class CatalogueCaseTest : public FeatureCatalogueTest,
                          public ::testing::WithParamInterface<CaseLocale> {};

TEST_P(CatalogueCaseTest, OnlyAsciiLettersHaveACase) {
    const CaseLocale& param = GetParam();
    const ScopedLocale locale(param.source, param.charmap);
    if (!locale.Active())
        GTEST_SKIP() << locale.Why();
    // This check proves the locale itself pairs the two characters. A pass below then shows the
    // loader ignores the locale's rule, rather than merely running where the rule is absent.
    ASSERT_EQ(std::tolower(param.upper), param.lower) << "the locale's own case rule";

    // Names starting with bytes above 0x7F stay apart as separate categories. "DISPLAY" and
    // "display" still merge, under the later spelling.
    WriteCatalogue("h\n"
                   "DISPLAY;32;1;0;0;Clock\n"
                   "\xC4nderung;32;2;0;0;Upper\n"
                   "display;32;1;0;1;Operator\n"
                   "\xE4nderung;32;2;0;1;Lower\n");
    LoadSeemCategories();
    ASSERT_EQ(SeemCategories.Count(), 3);
    EXPECT_STREQ(SeemCategories.Get(0)->Name, "display");
    EXPECT_EQ(Titles(*SeemCategories.Get(0)), "Clock,Operator");
    EXPECT_STREQ(SeemCategories.Get(1)->Name, "\xC4nderung");
    EXPECT_EQ(Titles(*SeemCategories.Get(1)), "Upper");
    EXPECT_STREQ(SeemCategories.Get(2)->Name, "\xE4nderung");
    EXPECT_EQ(Titles(*SeemCategories.Get(2)), "Lower");
    EXPECT_EQ(FindSeemCategory("Display"), SeemCategories.Get(0));
    EXPECT_EQ(FindSeemCategory("\xC4NDERUNG"), SeemCategories.Get(1));
    EXPECT_EQ(FindSeemCategory("\xFDtem"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Locales, CatalogueCaseTest, ::testing::ValuesIn(kCaseLocales));

// A 120-character name is stored cut to its first 99 characters. Both lines still land in the one
// category, and a lookup by the full 120-character name finds it.
TEST_F(FeatureCatalogueTest, ALongCategoryNameIsCutAndStillGathersItsFeatures) {
    const std::string longName(120, 'x');
    WriteCatalogue("h\n" + longName + ";1;1;0;0;first\n" + longName + ";1;1;0;1;second\n");
    LoadSeemCategories();
    ASSERT_EQ(SeemCategories.Count(), 1);
    EXPECT_EQ(std::string(SeemCategories.Get(0)->Name), std::string(99, 'x'));
    EXPECT_EQ(Titles(*SeemCategories.Get(0)), "first,second");
    EXPECT_EQ(FindSeemCategory(longName.c_str()), SeemCategories.Get(0));
}

// One input text with the value expected from CatalogueHex and from CatalogueDecimal.
struct Conversion {
    const char* text;
    int32_t hex;
    int32_t decimal;
};

// GoogleTest uses this to show a failing parameter as its quoted text.
void PrintTo(const Conversion& c, std::ostream* out) {
    *out << "'" << c.text << "'";
}

class CatalogueConversionTest : public ::testing::TestWithParam<Conversion> {};

// Parsing stops at the first character that is not a digit. For example, "12zz" gives 0x12 as hex
// and 12 as decimal, and "  0x1F" gives 0x1F as hex but 0 as decimal, which stops at the 'x'.
// Values beyond int32_t are clamped: "FFFFFFFFFF" gives INT32_MAX, and "-99999999999" gives
// INT32_MIN in both bases.
TEST_P(CatalogueConversionTest, FollowsTheCRules) {
    EXPECT_EQ(CatalogueHex(GetParam().text), GetParam().hex) << GetParam().text;
    EXPECT_EQ(CatalogueDecimal(GetParam().text), GetParam().decimal) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Cases, CatalogueConversionTest,
                         ::testing::Values(Conversion{"0032", 0x32, 32},
                                           Conversion{"  0x1F", 0x1F, 0}, Conversion{"-a", -10, 0},
                                           Conversion{"+7", 7, 7}, Conversion{"12zz", 0x12, 12},
                                           Conversion{"zz", 0, 0}, Conversion{"", 0, 0},
                                           Conversion{"FFFFFFFFFF", INT32_MAX, 0},
                                           Conversion{"-99999999999", INT32_MIN, INT32_MIN}));

// The catalogue shipped with the program names bits of the virtual phone's demo records.
TEST_F(FeatureCatalogueTest, TheShippedDemoCatalogueFitsTheDemoPhonesRecords) {
    std::ifstream shipped(ZANFOR_DEMO_CATALOGUE, std::ios::binary);
    ASSERT_TRUE(shipped.good()) << ZANFOR_DEMO_CATALOGUE;
    // The shipped catalogue is copied into the test folder under the name the loader opens.
    std::ofstream("other_features.csv", std::ios::binary) << shipped.rdbuf();
    LoadSeemCategories();

    struct DemoRecord {
        int32_t seem, record, size;
    };
    // Each entry is a seem, a record and that record's size in bytes. Every feature must name one
    // of these records, with an offset below its size and a bit from 0 to 7.
    const DemoRecord records[] = {{0x32, 1, 64}, {0x32, 2, 64}, {0x01, 1, 16}, {0x105, 1, 256}};
    ASSERT_GE(SeemCategories.Count(), 3);
    for (int32_t c = 0; c < SeemCategories.Count(); ++c) {
        SeemCategory* category = SeemCategories.Get(c);
        ASSERT_GT(category->Features.Count(), 0) << category->Name;
        for (int32_t f = 0; f < category->Features.Count(); ++f) {
            const SeemFeature* feature = category->Features.Get(f);
            const auto record = std::find_if(
                std::begin(records), std::end(records), [feature](const DemoRecord& r) {
                    return r.seem == feature->Seem && r.record == feature->Record;
                });
            ASSERT_NE(record, std::end(records)) << feature->Title;
            EXPECT_LT(feature->Offset, record->size) << feature->Title;
            EXPECT_GE(feature->Bit, 0) << feature->Title;
            EXPECT_LE(feature->Bit, 7) << feature->Title;
            EXPECT_GT(std::strlen(feature->Title), 0u);
        }
    }
}
