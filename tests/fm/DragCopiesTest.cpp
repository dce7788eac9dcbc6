#include "fm/DragCopies.h"

#include "tests/platform/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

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
        fs::create_directory_symlink(outside.Path(), folder + "/link");
        fs::create_symlink(kept, folder + "/file-link");
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder)));
    EXPECT_TRUE(fs::exists(kept));
    EXPECT_TRUE(fs::exists(parent.Path()));

    DragCopyFolders copies;
    std::string problem;
    const std::string again = copies.Make(parent.Path(), problem);
    ASSERT_FALSE(again.empty());
    copies.RemoveAll();
    EXPECT_FALSE(fs::exists(again));
    EXPECT_TRUE(copies.Folders().empty());
}

TEST(DragCopyFolders, AParentThatCannotTakeAFolderSaysWhy) {
    TempDir parent;
    ASSERT_FALSE(parent.Path().empty());
    DragCopyFolders copies;
    std::string problem;
    EXPECT_EQ(copies.Make(parent.Path() + "/missing", problem), "");
    EXPECT_EQ(problem, "No such file or directory");
    EXPECT_TRUE(copies.Folders().empty());
}

} // namespace
