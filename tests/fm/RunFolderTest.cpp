/*
 * Tests PrepareRunFolder and RunCopyPath. PrepareRunFolder picks the folder for run copies: a
 * subfolder of the runtime root, or else a per-user folder under the temporary root. RunCopyPath
 * builds a copy's path inside that folder. Each test works in its own folder under the system
 * temporary folder, with runtime and tmp subfolders passed as the two roots. When the place is
 * refused, the result's path is empty and its problem gives the place and the reason.
 */
#include "fm/RunFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

class RunFolderTest : public testing::Test {
protected:
    // The folder name carries the process id and the test's name, so parallel runs and separate
    // tests do not share it. Anything left from an earlier run is removed first.
    void SetUp() override {
        base = fs::temp_directory_path() /
               ("zanfor-runfolder-test-" + std::to_string(::getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(base);
        fs::create_directories(base / "runtime");
        fs::create_directories(base / "tmp");
    }
    void TearDown() override { fs::remove_all(base); }

    std::string Runtime() const { return (base / "runtime").string(); }
    std::string Temp() const { return (base / "tmp").string(); }
    // The per-user fallback under the temporary root, named after the effective user id.
    std::string TempFolder() const { return Temp() + "/zanfor-" + std::to_string(uid); }

    // lstat, not stat, so a link reports its own type rather than its target's. The result keeps
    // the file type and all permission bits, and is 0 when lstat fails.
    static unsigned Mode(const std::string& path) {
        struct stat st {};
        return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & (S_IFMT | 07777) : 0;
    }

    fs::path base;
    // Effective user id; passing another id to PrepareRunFolder makes the test's own folder look
    // foreign.
    const uid_t uid = ::geteuid();
};

// A runtime root that is empty, missing or relative falls back to the temporary root. An absolute
// root gives the same folder with or without a trailing slash. The folder is made with mode 0700,
// and no problem is reported.
TEST_F(RunFolderTest, TheRuntimeFolderElseTheTemporaryOneMadeForTheUserAlone) {
    struct Case {
        std::string runtime;
        std::string expected;
    };
    for (const Case& c : {
             Case{Runtime(), Runtime() + "/zanfor"},
             Case{Runtime() + "/", Runtime() + "/zanfor"},
             Case{"", TempFolder()},
             Case{Runtime() + "/missing", TempFolder()},
             Case{"relative/runtime", TempFolder()},
         }) {
        // Removed first, so each case proves the folder is made and not just found.
        fs::remove_all(c.expected);
        const RunFolder folder = PrepareRunFolder(c.runtime, Temp(), uid);
        EXPECT_EQ(folder.path, c.expected);
        EXPECT_EQ(folder.problem, "");
        EXPECT_EQ(Mode(c.expected), unsigned(S_IFDIR | 0700)) << c.expected;
        // A second run takes the same folder, with what it holds.
        std::ofstream(c.expected + "/kx_temp_file_old") << "old";
        EXPECT_EQ(PrepareRunFolder(c.runtime, Temp(), uid).path, c.expected);
        EXPECT_TRUE(fs::exists(c.expected + "/kx_temp_file_old"));
    }
}

// Each thing planted where the folder goes is refused with its own reason and left as it was: the
// link stays, and nothing is made through it.
TEST_F(RunFolderTest, WhatStandsInItsPlaceIsRefusedAndLeftAlone) {
    const std::string place = Runtime() + "/zanfor";
    const std::string victim = (base / "victim").string();
    struct Case {
        const char* what;
        std::function<void()> plant;
        // The uid passed to PrepareRunFolder; uid + 1 makes a folder the test made look like
        // another user's.
        uid_t owner;
        const char* problem;
    };
    for (const Case& c : {
             Case{"a link to a folder",
                  [&] {
                      fs::create_directory(victim);
                      fs::permissions(victim, fs::perms::owner_all);
                      // A link to an existing private folder: following it would put the copies
                      // inside victim.
                      fs::create_directory_symlink(victim, place);
                  },
                  uid, "a link stands in its place"},
             Case{"a dangling link", [&] { fs::create_symlink(victim + "/nothing", place); }, uid,
                  "a link stands in its place"},
             Case{"a file", [&] { std::ofstream(place) << "mine"; }, uid, "it is not a folder"},
             Case{"another user's folder",
                  [&] {
                      fs::create_directory(place);
                      fs::permissions(place, fs::perms::owner_all);
                  },
                  uid + 1, "it belongs to another user"},
             Case{"a folder open to others",
                  [&] {
                      fs::create_directory(place);
                      // owner_all | others_all is 0707; the others' bits alone are enough for a
                      // refusal.
                      fs::permissions(place, fs::perms::owner_all | fs::perms::others_all);
                  },
                  uid, "other users can reach it"},
             // The folder's group holds other users too: any bit of theirs opens it to them.
             Case{"a folder open to its group (0770)",
                  [&] {
                      fs::create_directory(place);
                      fs::permissions(place, fs::perms::owner_all | fs::perms::group_all);
                  },
                  uid, "other users can reach it"},
             Case{"a folder its group can read (0750)",
                  [&] {
                      fs::create_directory(place);
                      fs::permissions(place, fs::perms::owner_all | fs::perms::group_read |
                                                 fs::perms::group_exec);
                  },
                  uid, "other users can reach it"},
             Case{"a folder its group can pass through (0710)",
                  [&] {
                      fs::create_directory(place);
                      fs::permissions(place, fs::perms::owner_all | fs::perms::group_exec);
                  },
                  uid, "other users can reach it"},
         }) {
        // Clears what the previous case planted, both at the place and at the link's target.
        fs::remove_all(place);
        fs::remove_all(victim);
        c.plant();
        const RunFolder folder = PrepareRunFolder(Runtime(), Temp(), c.owner);
        EXPECT_EQ(folder.path, "") << c.what;
        EXPECT_EQ(folder.problem, place + ": " + c.problem) << c.what;
        // Nothing was made in the link's target or in place of what stands there.
        EXPECT_FALSE(fs::exists(victim + "/nothing")) << c.what;
        if (fs::is_directory(victim)) {
            EXPECT_TRUE(fs::is_empty(victim)) << c.what;
        }
        // symlink_status, so a dangling link still counts as present.
        EXPECT_TRUE(fs::exists(fs::symlink_status(place))) << c.what;
    }
}

// A link at the per-user temporary folder is refused the same way. With no temporary root at all,
// the problem says so.
TEST_F(RunFolderTest, TheTemporaryFolderIsCheckedLikeTheRuntimeOne) {
    fs::create_directory_symlink(Runtime(), TempFolder());
    const RunFolder folder = PrepareRunFolder("", Temp(), uid);
    EXPECT_EQ(folder.path, "");
    EXPECT_EQ(folder.problem, TempFolder() + ": a link stands in its place");
    EXPECT_EQ(PrepareRunFolder("", "", uid).problem, "no temporary folder is known");
}

// The copy's name is the item's name behind a fixed prefix. An empty folder, or a name that is
// empty, a dot entry, holds a slash or a NUL byte, or is too long, gives an empty path.
TEST(RunCopyPath, TheCopyIsNamedAfterTheItemAndStaysInTheFolder) {
    EXPECT_EQ(RunCopyPath("/run/u/zanfor", "photo.jpg"), "/run/u/zanfor/kx_temp_file_photo.jpg");
    EXPECT_EQ(RunCopyPath("/run/u/zanfor", "README"), "/run/u/zanfor/kx_temp_file_README");
    EXPECT_EQ(RunCopyPath("/run/u/zanfor", ".profile"), "/run/u/zanfor/kx_temp_file_.profile");
    EXPECT_EQ(RunCopyPath("/run/u/zanfor", "a..b"), "/run/u/zanfor/kx_temp_file_a..b");
    for (const std::string& name : std::vector<std::string>{"", ".", "..", "../x", "a/b",
                                                            "/etc/passwd", std::string("a\0b", 3)})
        EXPECT_EQ(RunCopyPath("/run/u/zanfor", name), "") << name;
    EXPECT_EQ(RunCopyPath("", "photo.jpg"), "");
    // 243 name bytes plus the 13-byte prefix make 256, which is refused; 242 gives 255, which is
    // accepted.
    EXPECT_EQ(RunCopyPath("/run/u/zanfor", std::string(243, 'n')), ""); // 256 with the prefix
    EXPECT_NE(RunCopyPath("/run/u/zanfor", std::string(242, 'n')), "");
}

} // namespace
