/*
 * Tests the path helpers: AddSlash and AddSlashCopy append one separator within a buffer,
 * ExeDirectory names the running test's folder or an override set by SetExeDirectoryForTests,
 * EnterExeDirectory and EnterDirectory change the current directory, and CreatePath makes every
 * missing folder level. The fixture saves the current directory and clears the override after each
 * test, since both are process-wide state the tests change.
 */
#include "support/Paths.h"

#include "tests/platform/TempDir.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Restores the current directory and the executable's folder after each test.
class PathsTest : public testing::Test {
protected:
    void SetUp() override { saved = fs::current_path(); }
    void TearDown() override {
        // The current directory is restored first, before TempDir removes the folder tests may
        // have entered.
        fs::current_path(saved);
        // A null override returns ExeDirectory to the real executable's folder.
        SetExeDirectoryForTests(nullptr);
    }

    // Everything below the folder (the temporary one by default), relative to it.
    static std::set<std::string> Tree(const std::string& folder) {
        // Every entry at any depth below the folder, relative to it, so a test can compare a whole
        // tree.
        std::set<std::string> tree;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            tree.insert(fs::relative(entry.path(), folder).string());
        return tree;
    }
    std::set<std::string> Tree() const { return Tree(dir.Path()); }

    fs::path saved;
    TempDir dir;
};

} // namespace

// The separator is added only when it is missing and fits with the terminator: "abc" takes 4 bytes
// with its terminator, so size 4 leaves it unchanged and size 5 gives "abc/". An empty path stays
// empty.
TEST(AddSlash, AppendsOneSeparatorWhenThereIsRoom) {
    struct Case {
        const char* path;
        size_t size;
        const char* expected;
    };
    const Case cases[] = {
        {"", 16, ""},       {"/a", 16, "/a/"}, {"/a/", 16, "/a/"},
        {"a", 16, "a/"},    {"abc", 4, "abc"}, // no room for the separator: unchanged
        {"abc", 5, "abc/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        char buffer[16] = {};
        std::snprintf(buffer, sizeof buffer, "%s", c.path);
        AddSlash(buffer, c.size);
        EXPECT_STREQ(buffer, c.expected);
    }
}

// A 6-byte target holds five characters: "/a/b/" fits, "/abcdefgh" is cut to "/abcd" with no room
// for a separator, and a null source gives "".
TEST(AddSlash, CopyCutsToTheTarget) {
    char target[6];
    AddSlashCopy(target, sizeof target, "/a/b");
    EXPECT_STREQ(target, "/a/b/");
    AddSlashCopy(target, sizeof target, "/abcdefgh");
    EXPECT_STREQ(target, "/abcd");
    AddSlashCopy(target, sizeof target, nullptr);
    EXPECT_STREQ(target, "");
}

// The folder ends in '/' and holds the test binary; a 4-byte buffer gets its first three
// characters.
TEST_F(PathsTest, ExeDirectoryIsTheExecutablesFolder) {
    char out[ZK_PATH_SIZE];
    const std::string folder = ExeDirectory(out, sizeof out);
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    EXPECT_TRUE(fs::exists(folder + "support_tests"));
    char small[4];
    EXPECT_EQ(std::string(ExeDirectory(small, sizeof small)), folder.substr(0, 3));
}

TEST_F(PathsTest, EnterExeDirectoryFindsTheSettingsFileByItsBareName) {
    TempDir::Write(dir.File("Zanfor.ini"), "[File manager]\r\n");
    SetExeDirectoryForTests(dir.Path().c_str());
    char out[ZK_PATH_SIZE];
    EXPECT_EQ(std::string(ExeDirectory(out, sizeof out)), dir.Path() + "/");
    // Starting from "/" shows that EnterExeDirectory, not the old current directory, makes the
    // bare file name open.
    fs::current_path("/");
    EXPECT_NE(EnterExeDirectory(), 0);
    EXPECT_TRUE(fs::exists("Zanfor.ini"));
    EXPECT_EQ(fs::current_path(), fs::path(dir.Path()));
    // An empty override also clears it, like the null in TearDown.
    SetExeDirectoryForTests("");
    EXPECT_NE(std::string(ExeDirectory(out, sizeof out)), dir.Path() + "/");
}

TEST_F(PathsTest, EnterDirectory) {
    fs::create_directory(dir.File("down"));
    EXPECT_NE(EnterDirectory(dir.File("down").c_str()), 0);
    EXPECT_EQ(fs::current_path(), fs::path(dir.File("down")));
    // A trailing separator is accepted; a missing folder returns 0 and leaves the current
    // directory unchanged.
    EXPECT_NE(EnterDirectory((dir.Path() + "/").c_str()), 0);
    EXPECT_EQ(fs::current_path(), fs::path(dir.Path()));
    EXPECT_EQ(EnterDirectory(dir.File("missing").c_str()), 0);
    EXPECT_EQ(fs::current_path(), fs::path(dir.Path()));
    // A path longer than ZK_PATH_SIZE returns 0.
    const std::string tooLong = dir.Path() + "/" + std::string(ZK_PATH_SIZE, 'x');
    EXPECT_EQ(EnterDirectory(tooLong.c_str()), 0);
}

TEST_F(PathsTest, CreatePathCreatesEveryMissingLevel) {
    struct Case {
        std::set<std::string> before;
        const char* path; // below the temporary folder
        std::set<std::string> after;
    };
    // Existing levels are left as they are, a trailing separator makes no extra level, and "a//b"
    // makes only a and a/b.
    const Case cases[] = {
        {{"out"}, "out/x/y", {"out", "out/x", "out/x/y"}},
        {{"out"}, "out/x/y/", {"out", "out/x", "out/x/y"}},
        {{}, "a/b/c/d/e", {"a", "a/b", "a/b/c", "a/b/c/d", "a/b/c/d/e"}},
        {{"a", "a/b"}, "a/b", {"a", "a/b"}},
        {{"a"}, "a//b", {"a", "a/b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A fresh temporary folder per case keeps the trees from mixing.
        TempDir root;
        for (const std::string& d : c.before)
            fs::create_directory(root.File(d));
        CreatePath(root.File(c.path).c_str());
        EXPECT_EQ(Tree(root.Path()), c.after);
    }
}

TEST_F(PathsTest, CreatePathOfARelativePathWorksBelowTheCurrentDirectory) {
    fs::current_path(dir.Path());
    CreatePath("a/b");
    EXPECT_EQ(Tree(), (std::set<std::string>{"a", "a/b"}));
}

// Nothing is created below a file, for a path longer than the buffer, for an empty path or for
// null; the file keeps its contents.
TEST_F(PathsTest, CreatePathCannotCreateBelowAFileOrBeyondItsBuffer) {
    TempDir::Write(dir.File("file"), "x");
    CreatePath(dir.File("file/sub/deeper").c_str());
    CreatePath((dir.Path() + "/" + std::string(ZK_PATH_SIZE, 'x')).c_str());
    CreatePath("");
    CreatePath(nullptr);
    EXPECT_EQ(Tree(), (std::set<std::string>{"file"}));
    EXPECT_EQ(TempDir::Read(dir.File("file")), "x");
}
