/*
 * Checks two helpers for drag copies. DragCopyFolders makes per-drag folders under a parent,
 * records them and removes them with their contents. DragCopiesFit and DragRoomMargin decide
 * whether files fit in a folder's file system. RoomOf reads that file system's free bytes and
 * block size. On a failure, Make and RoomOf report the system's error text through their `problem`
 * argument.
 */
#include "fm/DragCopies.h"

#include "tests/platform/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Two calls with the same parent must give two different folders, each named with the "drag-"
// prefix and recorded in order of creation.
TEST(DragCopyFolders, EachDragGetsAFolderOfItsOwnClosedToOthers) {
    TempDir parent;
    ASSERT_FALSE(parent.Path().empty());
    DragCopyFolders copies;
    std::string problem;
    const std::string first = copies.Make(parent.Path(), problem);
    const std::string second = copies.Make(parent.Path(), problem);
    ASSERT_FALSE(first.empty()) << problem;
    ASSERT_FALSE(second.empty()) << problem;
    EXPECT_NE(first, second);
    for (const std::string& folder : {first, second}) {
        EXPECT_EQ(fs::path(folder).parent_path(), fs::path(parent.Path()));
        EXPECT_EQ(fs::path(folder).filename().string().rfind("drag-", 0), 0u) << folder;
        EXPECT_TRUE(fs::is_directory(fs::symlink_status(folder)));
        // Only the owner may read, write or enter the folder.
        EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
    }
    EXPECT_EQ(copies.Folders(), (std::vector<std::string>{first, second}));
}

TEST(DragCopyFolders, TheyGoWithEverythingInThemButNothingALinkPointsAt) {
    TempDir parent;
    TempDir outside;
    ASSERT_FALSE(parent.Path().empty() || outside.Path().empty());
    const std::string kept = outside.Path() + "/kept.txt";
    std::ofstream(kept) << "kept";
    std::string folder;
    {
        DragCopyFolders copies;
        std::string problem;
        folder = copies.Make(parent.Path(), problem);
        ASSERT_FALSE(folder.empty()) << problem;
        std::ofstream(folder + "/pic.png") << "copy";
        // Links to a directory and a file outside the drag folder test that removal does not
        // follow them.
        fs::create_directory_symlink(outside.Path(), folder + "/link");
        fs::create_symlink(kept, folder + "/file-link");
    }
    // Leaving scope removes the folder with its file and links. The file the link pointed at and
    // the parent remain.
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder)));
    EXPECT_TRUE(fs::exists(kept));
    EXPECT_TRUE(fs::exists(parent.Path()));

    DragCopyFolders copies;
    std::string problem;
    const std::string again = copies.Make(parent.Path(), problem);
    ASSERT_FALSE(again.empty());
    // RemoveAll removes the folders and forgets them, so Folders() is empty after it.
    copies.RemoveAll();
    EXPECT_FALSE(fs::exists(again));
    EXPECT_TRUE(copies.Folders().empty());
}

TEST(DragCopyFolders, AParentThatCannotTakeAFolderSaysWhy) {
    TempDir parent;
    ASSERT_FALSE(parent.Path().empty());
    DragCopyFolders copies;
    std::string problem;
    // A missing parent gives an empty path, the system's error text, and no recorded folder.
    EXPECT_EQ(copies.Make(parent.Path() + "/missing", problem), "");
    EXPECT_EQ(problem, "No such file or directory");
    EXPECT_TRUE(copies.Folders().empty());
}

TEST(DragCopiesFit, TheCopiesFitWithTheirLastBlocksAndTheMarginLeftFree) {
    constexpr std::uint64_t MiB = 1u << 20;
    struct Case {
        const char* label;
        std::uint64_t bytes;
        std::uint64_t files;
        FolderRoom room;
        std::uint64_t margin;
        bool fits;
    };
    // The margin is a tenth of the free bytes, but at least 8 MiB. A fit needs the bytes plus one
    // block per file to stay within free minus margin. For example, 90 MiB - 4096 plus 4096 equals
    // 100 - 10 MiB. An overflowing sum or block count means no fit.
    const Case cases[] = {
        // 100 MiB free: a tenth, 10 MiB, stays free; one file's last block counts whole.
        {"up to the margin", 90 * MiB - 4096, 1, {100 * MiB, 4096}, 10 * MiB, true},
        {"a byte over the margin", 90 * MiB - 4095, 1, {100 * MiB, 4096}, 10 * MiB, false},
        {"each file's last block counts",
         90 * MiB - 3 * 4096,
         3,
         {100 * MiB, 4096},
         10 * MiB,
         true},
        {"each file's last block counts, one too many",
         90 * MiB - 3 * 4096,
         4,
         {100 * MiB, 4096},
         10 * MiB,
         false},
        // Little free: at least 8 MiB stays free.
        {"a small folder keeps 8 MiB", 12 * MiB - 8192, 2, {20 * MiB, 4096}, 8 * MiB, true},
        {"a small folder keeps 8 MiB, a byte more",
         12 * MiB - 8191,
         2,
         {20 * MiB, 4096},
         8 * MiB,
         false},
        {"less free than the margin", 1, 1, {4 * MiB, 4096}, 8 * MiB, false},
        {"files of no bytes take their blocks", 0, 3, {8 * MiB + 12288, 4096}, 8 * MiB, true},
        {"files of no bytes take their blocks, one too many",
         0,
         4,
         {8 * MiB + 12288, 4096},
         8 * MiB,
         false},
        {"a large file system", 0xFFFFFFFFull * 4, 4, {UINT64_MAX, 4096}, UINT64_MAX / 10, true},
        {"a sum beyond 64 bits", UINT64_MAX - 10, 1, {UINT64_MAX, 4096}, UINT64_MAX / 10, false},
        {"blocks beyond 64 bits", 1, UINT64_MAX / 2, {UINT64_MAX, 4096}, UINT64_MAX / 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(DragRoomMargin(c.room), c.margin);
        EXPECT_EQ(DragCopiesFit(c.bytes, c.files, c.room), c.fits);
    }
}

TEST(DragCopiesFit, TheRoomIsTheFreeSpaceOfTheFolderFileSystem) {
    TempDir folder;
    ASSERT_FALSE(folder.Path().empty());
    FolderRoom room;
    std::string problem;
    ASSERT_TRUE(RoomOf(folder.Path(), room, problem)) << problem;
    EXPECT_GT(room.blockSize, 0u);
    // The standard library's account of the same file system; other programs may write in
    // between, so the two agree only roughly.
    const fs::space_info space = fs::space(folder.Path());
    // Tolerance is 64 MiB or 1% of the available space, whichever is larger.
    const double tolerance = std::max(64.0 * (1u << 20), double(space.available) / 100);
    EXPECT_NEAR(double(room.freeBytes), double(space.available), tolerance);

    EXPECT_FALSE(RoomOf(folder.Path() + "/missing", room, problem));
    EXPECT_EQ(problem, "No such file or directory");
}

} // namespace
