// ".seem" files read and written whole; a failed write leaves an older file as it was.

#include "seem/SeemFile.h"

#include "tests/platform/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numeric>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// Each test gets its own TempDir folder and the helpers only delegate to it, so Names() shows
// every file a test left behind, including any stray file beside the one saved.
class SeemFileTest : public ::testing::Test {
protected:
    [[nodiscard]] std::string Path(const std::string& name) const { return folder.File(name); }
    static void Write(const std::string& path, const std::string& content) {
        TempDir::Write(path, content);
    }
    static std::string Read(const std::string& path) { return TempDir::Read(path); }
    // The names in the folder: a save leaves nothing beside its file.
    [[nodiscard]] std::vector<std::string> Names() const { return folder.Names(); }

    TempDir folder;
};

// iota counts a std::uint8_t from 0, so the 256 entries run 0 to 255. Its last increment wraps to
// 0 but is never stored.
std::vector<std::uint8_t> EveryByteValue() {
    std::vector<std::uint8_t> bytes(256);
    std::iota(bytes.begin(), bytes.end(), std::uint8_t(0));
    return bytes;
}

} // namespace

// Three writes in turn: all byte values, then nothing, then 70000 bytes. The empty write after the
// 256-byte one shows a shorter write truncates the file. back starts as {1, 2, 3}, so a read that
// appended instead of replacing would fail.
TEST_F(SeemFileTest, WrittenAndReadBackTheBytesAreTheSame) {
    for (const std::vector<std::uint8_t>& bytes :
         {EveryByteValue(), std::vector<std::uint8_t>{}, std::vector<std::uint8_t>(70000, 0x5A)}) {
        std::string reason;
        ASSERT_TRUE(WriteSeemFile(Path("r.seem"), bytes.data(), bytes.size(), reason)) << reason;
        std::vector<std::uint8_t> back{1, 2, 3};
        ASSERT_TRUE(ReadSeemFile(Path("r.seem"), back, reason)) << reason;
        EXPECT_EQ(back, bytes);
        EXPECT_EQ(fs::file_size(Path("r.seem")), bytes.size());
    }
    EXPECT_EQ(Names(), std::vector<std::string>{"r.seem"});
}

// The write goes through the link. link.seem stays a symlink, old.seem now holds two bytes instead
// of 24, and mode 0640 survives. Only the two names remain.
TEST_F(SeemFileTest, AnOverwrittenFileKeepsItsPermissionsAndALinkItsTarget) {
    Write(Path("old.seem"), "older and longer content");
    fs::permissions(Path("old.seem"), fs::perms(0640));
    fs::create_symlink("old.seem", Path("link.seem"));
    const std::uint8_t bytes[] = {1, 2};
    std::string reason;
    ASSERT_TRUE(WriteSeemFile(Path("link.seem"), bytes, 2, reason)) << reason;
    EXPECT_TRUE(fs::is_symlink(Path("link.seem")));
    EXPECT_EQ(Read(Path("old.seem")), std::string("\x01\x02"));
    EXPECT_EQ(fs::status(Path("old.seem")).permissions(), fs::perms(0640));
    EXPECT_EQ(Names(), (std::vector<std::string>{"link.seem", "old.seem"}));
}

// Every failing read must leave the caller's vector as {7}, so the output is touched only on
// success. The first two reasons are the system's error texts; the device and the oversized file
// get the reader's own texts.
TEST_F(SeemFileTest, ReadFailuresGiveTheReasonAndLeaveTheBytes) {
    fs::create_directory(Path("folder.seem"));
    // Files the editor could not number: one byte past 4 GiB (sparse, so it takes no disk).
    Write(Path("huge.seem"), "");
    fs::resize_file(Path("huge.seem"), kSeemFileLimit + 1);
    struct Case {
        std::string path;
        std::string reason;
    };
    for (const Case& c :
         {Case{Path("missing.seem"), "No such file or directory"},
          Case{Path("folder.seem"), "Is a directory"}, Case{"/dev/zero", "not a regular file"},
          Case{Path("huge.seem"), "the editor shows files of up to 4 GiB"}}) {
        std::vector<std::uint8_t> bytes{7};
        std::string reason;
        EXPECT_FALSE(ReadSeemFile(c.path, bytes, reason)) << c.path;
        EXPECT_EQ(reason, c.reason);
        EXPECT_EQ(bytes, std::vector<std::uint8_t>{7});
    }
}

// An empty path fails with the same text as a missing folder. The directory named like a seem file
// is neither replaced nor joined by another name.
TEST_F(SeemFileTest, WriteFailuresGiveTheReasonAndLeaveNothingBehind) {
    fs::create_directory(Path("folder.seem"));
    const std::uint8_t byte = 1;
    struct Case {
        std::string path;
        std::string reason;
    };
    for (const Case& c :
         {Case{Path("no/such/folder.seem"), "No such file or directory"},
          Case{Path("folder.seem"), "Is a directory"}, Case{"", "No such file or directory"}}) {
        std::string reason;
        EXPECT_FALSE(WriteSeemFile(c.path, &byte, 1, reason)) << c.path;
        EXPECT_EQ(reason, c.reason) << c.path;
    }
    EXPECT_TRUE(fs::is_directory(Path("folder.seem")));
    EXPECT_EQ(Names(), std::vector<std::string>{"folder.seem"});
}

// Lowering the RLIMIT_FSIZE soft limit to 100 makes any write past 100 bytes fail with EFBIG.
TEST_F(SeemFileTest, AWriteThatFailsPartWayLeavesTheOlderFileWhole) {
    Write(Path("old.seem"), "the older record");
    // Files may grow to 100 bytes only: the write of 4096 fails part way, as on a full disk.
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    // SIGXFSZ must be ignored before the limit drops. Otherwise going past the limit ends the
    // whole test process instead of failing the write.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = previous;
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::vector<std::uint8_t> bytes(4096, 0xEE);
    std::string reason;
    const bool written = WriteSeemFile(Path("old.seem"), bytes.data(), bytes.size(), reason);
    // The limit and the handler are restored before any expectation, so neither gtest's own output
    // nor later tests run under the 100-byte cap.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    // "File too large" is the system's text for EFBIG. The older 16 bytes stay whole and no
    // partial file is left.
    EXPECT_EQ(reason, "File too large");
    EXPECT_EQ(Read(Path("old.seem")), "the older record");
    EXPECT_EQ(Names(), std::vector<std::string>{"old.seem"});
}
