/*
 * Tests the semicolon-separated reader. Each test writes bytes to a temporary file, opens it with
 * VF_WIN32, attaches it to a CSV, calls LoadRecords, and reads fields through FieldText, which
 * gives the caller's default outside the loaded fields. The cases cover how line ends, empty and
 * trailing fields, quotes and zero bytes are read. They also show that a 70000-byte line splits
 * into two records, that fields are cut at 127 characters, and that the attached file stays open.
 */
#include "support/Csv.h"

#include "tests/platform/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Records = std::vector<std::vector<std::string>>;

// With a null default, FieldText returns null past a record's last field, which ends the inner
// loop.
Records AllFields(CSV& csv) {
    Records records;
    for (int32_t r = 0; r < csv.RecordCount(); ++r) {
        records.emplace_back();
        for (int32_t c = 0; const char* text = csv.FieldText(r, c, nullptr); ++c)
            records.back().emplace_back(text);
    }
    return records;
}

// A file "f.csv" holding `bytes`, opened for reading (`opened` tells whether it was).
struct CsvFile {
    // dir is declared before file, so the folder exists when the constructor body writes into it.
    // opened is true only when Open returns 0.
    explicit CsvFile(const std::string& bytes) {
        TempDir::Write(dir.File("f.csv"), bytes);
        opened = file.Open(dir.File("f.csv").c_str(), VF_MODE_READ_EXISTING) == 0;
    }
    TempDir dir;
    VF_WIN32 file;
    bool opened = false;
};

// The expectations here are non-fatal, so a failed open or load still returns whatever records
// were read.
Records Load(const std::string& bytes) {
    CsvFile f(bytes);
    EXPECT_TRUE(f.opened);
    CSV csv;
    csv.Attach(&f.file);
    EXPECT_TRUE(csv.LoadRecords());
    return AllFields(csv);
}

} // namespace

// A trailing ';' adds no empty field, though a lone ";" gives one. Spaces and quotes are kept, and
// quotes do not shield a ';'. A line of only "\r\n" or "\n", or "x\n", keeps its line end in the
// field, while "ab\n" drops it. The zero byte reads as a space.
TEST(CSV, FieldsOfOneLine) {
    struct Case {
        std::string line;
        std::vector<std::string> fields;
    };
    const Case cases[] = {
        {"a;;b\r\n", {"a", "", "b"}},
        {"a;\r\n", {"a"}},
        {";a\r\n", {"", "a"}},
        {";\r\n", {""}},
        {";;\r\n", {"", ""}},
        {"a; b ;c\r\n", {"a", " b ", "c"}},
        {"\"x;y\"\r\n", {"\"x", "y\""}},
        {"\t\"q\" ;\r\n", {"\t\"q\" "}},
        {"\r\n", {"\r\n"}},
        {"x\n", {"x\n"}},
        {"\n", {"\n"}},
        {"ab\n", {"ab"}},
        {"ab\n\r", {"ab"}},
        {"last line", {"last line"}},
        {std::string("a\0b;c", 5), {"a b", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.line));
        EXPECT_EQ(Load(c.line), Records{c.fields});
    }
}

// An empty line is a record holding "\r\n". An empty file gives no records, yet LoadRecords still
// succeeds.
TEST(CSV, EveryLineIsARecord) {
    EXPECT_EQ(Load("Name;Seem;Bit\r\nflag;0032;7\r\n\r\nend"),
              (Records{{"Name", "Seem", "Bit"}, {"flag", "0032", "7"}, {"\r\n"}, {"end"}}));
    EXPECT_EQ(Load(""), Records{});
}

// Record 0 has six fields, so column 5 is its last and 6 is past it; record 1 has one field.
// Negative and INT32_MIN indexes give the default. The second call with a null default shows that
// the default pointer comes back as given.
TEST(CSV, FieldTextOutOfRangeGivesTheDefault) {
    CsvFile f("a;b;c;d;e;f\r\n1\r\n2\r\n");
    ASSERT_TRUE(f.opened);
    CSV csv;
    csv.Attach(&f.file);
    ASSERT_TRUE(csv.LoadRecords());
    ASSERT_EQ(csv.RecordCount(), 3);
    const char* def = "def";
    struct Case {
        int32_t record, column;
        const char* expected; // null: the default
    };
    const Case cases[] = {{0, 5, "f"},
                          {0, 0, "a"},
                          {2, 0, "2"},
                          {5, 0, nullptr},
                          {0, 9, nullptr},
                          {0, 6, nullptr},
                          {-1, 0, nullptr},
                          {0, -1, nullptr},
                          {3, 0, nullptr},
                          {1, 1, nullptr},
                          {INT32_MIN, 0, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.record << "," << c.column);
        const char* text = csv.FieldText(c.record, c.column, def);
        if (c.expected) {
            EXPECT_STREQ(text, c.expected);
        } else {
            EXPECT_EQ(text, def);
        }
        EXPECT_EQ(csv.FieldText(c.record, c.column, nullptr) == nullptr, c.expected == nullptr);
    }
}

// A second LoadRecords rereads from the start instead of appending. ClearRecords leaves no
// records.
TEST(CSV, LoadingTwiceStartsAgainFromTheStart) {
    CsvFile f("a;b\r\nc\r\n");
    ASSERT_TRUE(f.opened);
    CSV csv;
    csv.Attach(&f.file);
    ASSERT_TRUE(csv.LoadRecords());
    const Records first = AllFields(csv);
    ASSERT_TRUE(csv.LoadRecords());
    EXPECT_EQ(AllFields(csv), first);
    EXPECT_EQ(first, (Records{{"a", "b"}, {"c"}}));
    csv.ClearRecords();
    EXPECT_EQ(csv.RecordCount(), 0);
    EXPECT_EQ(csv.FieldText(0, 0, nullptr), nullptr);
}

// Loading fails with no file attached, and with a file whose Open returned -1 because the file
// does not exist.
TEST(CSV, NoFileOrClosedFileLoadsNothing) {
    CSV csv;
    EXPECT_FALSE(csv.LoadRecords());
    TempDir dir;
    VF_WIN32 file;
    EXPECT_EQ(file.Open(dir.File("other_features.csv").c_str(), VF_MODE_READ_EXISTING), -1);
    csv.Attach(&file);
    EXPECT_FALSE(csv.LoadRecords());
    EXPECT_EQ(csv.RecordCount(), 0);
    EXPECT_EQ(csv.FieldText(0, 0, nullptr), nullptr);
}

// The first 65536 bytes form record 0. The remaining 70000 - 65536 = 4464 bytes form record 1,
// which starts with the "e" cut from the straddling field.
TEST(CSV, LongLineIsReadAsTwoRecordsAndTheStraddlingFieldSplits) {
    std::string bytes;
    while (bytes.size() < 70000)
        bytes += "abcde;";
    bytes.resize(70000);
    const Records records = Load(bytes);
    ASSERT_EQ(records.size(), 2u);
    // 65,536 = 6 * 10,922 + 4: the field across the boundary is "abcd" | "e".
    EXPECT_EQ(records[0].size(), 10923u);
    EXPECT_EQ(records[0].front(), "abcde");
    EXPECT_EQ(records[0].back(), "abcd");
    // 4,464 = 2 + 6 * 743 + 4.
    EXPECT_EQ(records[1].size(), 745u);
    EXPECT_EQ(records[1].front(), "e");
    EXPECT_EQ(records[1][1], "abcde");
    EXPECT_EQ(records[1].back(), "abcd");
}

// A 127-character field is kept whole. Longer ones keep their first 127 characters and drop the
// rest up to the next ';', so "b" still follows.
TEST(CSV, LongFieldsAreCutAt127Characters) {
    const std::string x127(127, 'x');
    const Records records =
        Load(x127 + ";" + std::string(128, 'y') + ";" + std::string(5000, 'z') + ";b\r\n");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0],
              (std::vector<std::string>{x127, std::string(127, 'y'), std::string(127, 'z'), "b"}));
}

// The CSV is destroyed at the brace, yet the file stays open: detaching does not close what was
// attached.
TEST(CSV, TheFileIsBorrowedNotClosed) {
    CsvFile f("a\r\n");
    ASSERT_TRUE(f.opened);
    {
        CSV csv;
        csv.Attach(&f.file);
        ASSERT_TRUE(csv.LoadRecords());
    }
    EXPECT_NE(f.file.IsOpen(), 0);
}
