// The export: its lines byte for byte, and its file written whole or not at all.

#include "pbe/Exporter.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// An unreadable or missing file gives an empty string, which still shows up as a mismatch in the
// checks.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const fs::path& path, const std::string& content) {
    // The temporary stream is flushed and closed at the end of the statement, so the file is
    // complete before the next line reads it.
    std::ofstream(path, std::ios::binary) << content;
}

// The names in the folder, sorted.
std::vector<std::string> Listing(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Number, name and phone as text. The names are kept as code-page bytes, and the first one holds a
// semicolon, which the export writes unquoted.
const std::vector<PbeRow> kRows = {
    {"1", "Anna; B", "+4930123"}, {"2", "\xC0\xEB\xB8\xED\xE0", "*100#"}, // Алёна
};

const std::string kExport = "CATEGORY;1;General;255;255\r\n"
                            "CATEGORY;2;Business;255;255\r\n"
                            "CATEGORY;3;Personal;255;255\r\n"
                            "CATEGORY;4;VIPs;255;255\r\n"
                            "PHONE;1;Anna; B;+4930123;0;0;255;0;1;1;255;255;0\r\n"
                            "PHONE;2;\xC0\xEB\xB8\xED\xE0;*100#;0;0;255;0;1;1;255;255;0\r\n";

class PbeExportFile : public testing::Test {
protected:
    QTemporaryDir temp;
    fs::path folder{temp.path().toStdString()};
};

} // namespace

TEST(PbeExport, RowsOfParsedEntriesAreWhatTheListShows) {
    // Each parsed entry becomes a row: the integer number 12 becomes the text "12", and the name
    // and phone bytes pass through unchanged.
    const std::vector<PbeRow> rows = PbeRows({{1, "A", "12"}, {12, "\xC0", "+3"}});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].Number, "12");
    EXPECT_EQ(rows[1].Name, "\xC0");
    EXPECT_EQ(rows[1].Phone, "+3");
}

TEST_F(PbeExportFile, WritesTheLinesByteForByte) {
    const fs::path csv = folder / "book.csv";
    // nullopt means success; on failure the result is the system's reason text.
    EXPECT_EQ(ExportPhonebookFile(csv.string(), kRows), std::nullopt);
    EXPECT_EQ(ReadAll(csv), kExport);
    EXPECT_EQ(Listing(folder), std::vector<std::string>{"book.csv"}); // nothing else left

    // No rows: the four category lines alone.
    EXPECT_EQ(ExportPhonebookFile(csv.string(), {}), std::nullopt);
    // With no rows, only the part before the first PHONE line is written: the four category lines.
    EXPECT_EQ(ReadAll(csv), kExport.substr(0, kExport.find("PHONE")));
}

TEST_F(PbeExportFile, ReplacesAnOlderFileKeepingItsPermissions) {
    const fs::path csv = folder / "book.csv";
    // The old content is 5000 bytes, longer than the new export, so an in-place overwrite that
    // kept the old length would leave old bytes at the end and fail the comparison.
    WriteAll(csv, std::string(5000, 'o'));
    ASSERT_EQ(::chmod(csv.c_str(), 0640), 0);
    EXPECT_EQ(ExportPhonebookFile(csv.string(), kRows), std::nullopt);
    EXPECT_EQ(ReadAll(csv), kExport);
    struct stat status {};
    ASSERT_EQ(::stat(csv.c_str(), &status), 0);
    // The mask keeps every permission bit, including setuid, setgid and sticky, so the replacement
    // must copy the mode exactly.
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(Listing(folder), std::vector<std::string>{"book.csv"});
}

TEST_F(PbeExportFile, ALinkKeepsPointingAtTheReplacedFile) {
    fs::create_directories(folder / "real");
    WriteAll(folder / "real/book.csv", "old");
    // The link must stay a link and the file it points to must get the new content; nothing else
    // may be left next to that file.
    fs::create_symlink(folder / "real/book.csv", folder / "link.csv");
    EXPECT_EQ(ExportPhonebookFile((folder / "link.csv").string(), kRows), std::nullopt);
    EXPECT_TRUE(fs::is_symlink(folder / "link.csv"));
    EXPECT_EQ(ReadAll(folder / "real/book.csv"), kExport);
    EXPECT_EQ(Listing(folder / "real"), std::vector<std::string>{"book.csv"});
}

TEST_F(PbeExportFile, FailuresNameTheReasonAndLeaveEverythingAsItWas) {
    // A folder that does not exist.
    EXPECT_EQ(ExportPhonebookFile((folder / "missing/book.csv").string(), kRows),
              "No such file or directory");
    // The failed export creates nothing, not even a missing parent folder.
    EXPECT_TRUE(Listing(folder).empty());

    // A folder in the file's place.
    fs::create_directories(folder / "book.csv/inside");
    // The reason is the system's error text, and the folder and its contents are left untouched.
    EXPECT_EQ(ExportPhonebookFile((folder / "book.csv").string(), kRows), "Is a directory");
    EXPECT_EQ(Listing(folder), std::vector<std::string>{"book.csv"});
    EXPECT_TRUE(fs::exists(folder / "book.csv/inside"));
}

// A disk that fills up while the lines are written: the file limit stops the writes part way
// (a privileged test process cannot be refused by permissions).
TEST_F(PbeExportFile, AWriteThatFailsPartWayKeepsTheOlderFile) {
    const fs::path csv = folder / "book.csv";
    WriteAll(csv, "the older export");
    // 200 lines of about 54 bytes each go far past the 1000-byte limit, so the limit is reached
    // part way through the writes.
    std::vector<PbeRow> many(200, PbeRow{"1", "Somebody", "+4930123456"});
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
    // process.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit small = previous;
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const PbeFileError error = ExportPhonebookFile(csv.string(), many);
    // The limit and the signal handler are restored before any check, so a failing expectation
    // cannot leave them set for the tests that follow.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    // The error the limit causes is reported as its system text, and the older file stays whole.
    EXPECT_EQ(error, "File too large");
    EXPECT_EQ(ReadAll(csv), "the older export");
    EXPECT_EQ(Listing(folder), std::vector<std::string>{"book.csv"});
}

TEST(PbeExport, FailureTexts) {
    // The reason is placed after the quoted path, and a final full stop is added.
    EXPECT_EQ(PbeWriteFailureText("/x/b.csv", "No space left on device"),
              "Cannot write file \"/x/b.csv\": No space left on device.");
    EXPECT_EQ(PbeOpenFailureText("/x/b.db", "Is a directory"),
              "Cannot open file \"/x/b.db\": Is a directory.");
}
