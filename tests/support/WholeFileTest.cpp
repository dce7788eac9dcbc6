// Local files written whole or not at all: what a write replaces, what it keeps, what it
// refuses, and that it leaves nothing beside the file.

#include "support/WholeFile.h"

#include "tests/PermissionBitsBind.h"
#include "tests/platform/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Each test gets its own folder. Write passes the text as bytes and returns WriteFileWhole's
// reason, which is empty on success, using Replace for links unless a test asks otherwise.
class WholeFile : public ::testing::Test {
protected:
    [[nodiscard]] std::string Path(const std::string& name) const { return temp.File(name); }
    static void Put(const std::string& path, const std::string& content) {
        TempDir::Write(path, content);
    }
    static std::string Read(const std::string& path) { return TempDir::Read(path); }
    static std::string Write(const std::string& path, const std::string& content,
                             LinkAtPath link = LinkAtPath::Replace) {
        return WriteFileWhole(path, reinterpret_cast<const std::uint8_t*>(content.data()),
                              content.size(), link);
    }
    // The names in the folder: a write leaves nothing beside its file.
    [[nodiscard]] std::vector<std::string> Names() const { return temp.Names(); }

    // Declared before folder so it is built first, since folder is read from temp.Path() during
    // construction.
    TempDir temp;
    const std::string folder = temp.Path();
};

} // namespace

// The first content is the longest, so the shorter ones after it show a replace leaves no old
// tail. The empty and 70000-zero-byte contents pass too. A single name at the end means no
// temporary survived.
TEST_F(WholeFile, ANewFileAndAReplacedOneHoldExactlyTheBytes) {
    for (const std::string& content : {std::string("first, longer content"), std::string(),
                                       std::string(70000, '\0'), std::string("x")}) {
        ASSERT_EQ(Write(Path("f.bin"), content), "");
        EXPECT_EQ(Read(Path("f.bin")), content);
    }
    EXPECT_EQ(Names(), std::vector<std::string>{"f.bin"});
}

TEST_F(WholeFile, AReplacedFileKeepsItsPermissionsANewOneFollowsTheUmask) {
    Put(Path("old"), "old");
    fs::permissions(Path("old"), fs::perms(0640));
    ASSERT_EQ(Write(Path("old"), "new"), "");
    EXPECT_EQ(fs::status(Path("old")).permissions(), fs::perms(0640));

    // Under umask 027 the new file must come out 0640. The old umask is restored before the ASSERT
    // so a failure cannot leave it set for later tests.
    const mode_t mask = ::umask(027);
    const std::string made = Write(Path("new"), "new");
    ::umask(mask);
    ASSERT_EQ(made, "");
    EXPECT_EQ(fs::status(Path("new")).permissions(), fs::perms(0640));
}

// A link in a folder the user chose is that folder's entry: it is replaced, and the file it
// names, perhaps outside the folder, is not touched. A link the user chose as the file itself
// leads to the file it names.
TEST_F(WholeFile, ALinkIsReplacedOrFollowedAsAsked) {
    fs::create_directory(Path("outside"));
    Put(Path("outside/target"), "outside");
    fs::create_symlink(Path("outside/target"), Path("link"));
    ASSERT_EQ(Write(Path("link"), "replaced", LinkAtPath::Replace), "");
    EXPECT_FALSE(fs::is_symlink(Path("link")));
    EXPECT_EQ(Read(Path("link")), "replaced");
    EXPECT_EQ(Read(Path("outside/target")), "outside");

    fs::remove(Path("link"));
    fs::create_symlink(Path("outside/target"), Path("link"));
    ASSERT_EQ(Write(Path("link"), "followed", LinkAtPath::FollowToFile), "");
    EXPECT_TRUE(fs::is_symlink(Path("link")));
    EXPECT_EQ(Read(Path("outside/target")), "followed");
    // Only link and outside here, and only target inside outside: neither way of writing leaves a
    // temporary beside the link or the target.
    EXPECT_EQ(Names(), (std::vector<std::string>{"link", "outside"}));
    EXPECT_EQ(fs::directory_iterator(Path("outside"))->path().filename(), "target");
}

TEST_F(WholeFile, RefusalsChangeNothingAndLeaveNothingBehind) {
    fs::create_directory(Path("folder"));
    Put(Path("folder/inside"), "kept");
    Put(Path("readonly"), "read-only content");
    fs::permissions(Path("readonly"), fs::perms(0444));
    ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
    const PermissionBitsBind bits; // as root too, the read-only file is refused
    struct Case {
        std::string path;
        std::string reason;
    };
    for (const Case& c :
         {Case{"", "No such file or directory"},
          Case{Path("no/such/file"), "No such file or directory"},
          Case{Path("folder"), "Is a directory"}, Case{Path("readonly"), "Permission denied"},
          Case{Path("pipe"), "not a regular file"}, Case{"/dev/null", "not a regular file"}}) {
        // Each path is refused with the same reason whether a link would be replaced or followed.
        // The empty path gives the missing-file reason.
        for (const LinkAtPath link : {LinkAtPath::Replace, LinkAtPath::FollowToFile})
            EXPECT_EQ(Write(c.path, "new", link), c.reason) << c.path;
    }
    EXPECT_EQ(Read(Path("readonly")), "read-only content");
    EXPECT_EQ(Read(Path("folder/inside")), "kept");
    EXPECT_TRUE(fs::is_fifo(Path("pipe")));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    // No refusal leaves a temporary: the folder holds just the three entries made above.
    EXPECT_EQ(Names(), (std::vector<std::string>{"folder", "pipe", "readonly"}));
}

TEST_F(WholeFile, AFolderWithoutWritePermissionKeepsItsOlderFile) {
    Put(Path("old"), "older");
    // The file itself stays writable and only its folder does not. The refusal shows that a write
    // must make a new entry in the folder rather than write into the file in place.
    fs::permissions(folder, fs::perms(0555));
    std::string reason;
    {
        const PermissionBitsBind bits;
        reason = Write(Path("old"), "newer");
    }
    fs::permissions(folder, fs::perms(0755));
    EXPECT_EQ(reason, "Permission denied");
    EXPECT_EQ(Read(Path("old")), "older");
    EXPECT_EQ(Names(), std::vector<std::string>{"old"});
}

TEST_F(WholeFile, TheTemporaryNameStaysInTheFolderAndIsNewEachTime) {
    const std::string first = TemporaryPathBeside(Path("name.txt"));
    const std::string second = TemporaryPathBeside(Path("name.txt"));
    EXPECT_NE(first, second);
    // The temporary name lands in the target's own folder. For a bare name the parent is empty, so
    // it stays relative like the name.
    EXPECT_EQ(fs::path(first).parent_path(), fs::path(folder));
    EXPECT_EQ(fs::path(TemporaryPathBeside("bare")).parent_path(), fs::path());
}

TEST_F(WholeFile, AReadTakesTheWholeFileAndRefusesWhatHasNoEnd) {
    const std::string content(70000, 'r');
    Put(Path("f.bin"), content);
    // With no limit given, the 70000-byte file reads whole.
    FileRead read = ReadFileWhole(Path("f.bin"));
    EXPECT_EQ(read.error, "");
    EXPECT_EQ(std::string(read.bytes.begin(), read.bytes.end()), content);
    Put(Path("empty"), "");
    read = ReadFileWhole(Path("empty"));
    EXPECT_EQ(read.error, "");
    EXPECT_TRUE(read.bytes.empty());

    fs::create_directory(Path("folder"));
    ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0); // no writer: opening it must not wait
    struct Case {
        std::string path;
        std::uint64_t limit;
        std::string error;
        bool tooLarge;
    };
    for (const Case& c : {Case{Path("missing"), 10, "No such file or directory", false},
                          Case{Path("folder"), 10, "Is a directory", false},
                          Case{Path("pipe"), 10, "not a regular file", false},
                          Case{"/dev/zero", 10, "not a regular file", false},
                          Case{Path("f.bin"), 70000, "File too large", true},
                          Case{Path("f.bin"), 70001, "", false}}) {
        // On the 70000-byte file, a limit of 70000 reports too large and only 70001 reads it, so
        // the size must stay below the limit. Every failure leaves bytes empty.
        read = ReadFileWhole(c.path, c.limit);
        EXPECT_EQ(read.error, c.error) << c.path << " " << c.limit;
        EXPECT_EQ(read.tooLarge, c.tooLarge) << c.path << " " << c.limit;
        EXPECT_EQ(read.bytes.size(), c.error.empty() ? content.size() : 0u) << c.path;
    }
}
