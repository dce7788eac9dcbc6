/*
 * Checks the lookups on the volume tree. FindFiles and FindDirs take a volume path plus a
 * directory path ending in '/' and return the model's own lists, and the overloads without a tree
 * search the global Disks. Ownership is checked by clearing lists built from many listed files.
 */
#include "phonefs/Model.h"

#include "ListingRecords.h"
#include "phonefs/Listing.h"

#include <gtest/gtest.h>

namespace {

// Two volumes: /a/ with x.txt, m/2.jpg, m/p/1.jpg and /b/ with m/b.txt.
class ModelLookup : public testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"/a/", "/b/"}) {
            P2KDISK* disk = disks.Add();
            disk->Name = name;
        }
        for (const char* path : {"/a/x.txt", "/a/m/p/1.jpg", "/a/m/2.jpg"})
            ASSERT_TRUE(AddListedFile(*disks.Item(0), MakeRecord(path).data(), nullptr));
        ASSERT_TRUE(AddListedFile(*disks.Item(1), MakeRecord("/b/m/b.txt").data(), nullptr));
    }

    // Turns a lookup result into the name of its first file, or "(none)" for a null or empty list,
    // so one string comparison covers both cases.
    static std::string FirstName(ZK_List3<P2KFILE>* files) {
        return files && files->Count() ? files->Item(0)->Name : std::string("(none)");
    }

    LogRecorder log;
    ZK_List3<P2KDISK> disks;
};

TEST_F(ModelLookup, FindFilesByVolumeAndDirectoryPath) {
    struct Case {
        const char* path;
        const char* firstFile;
    };
    // Only an exact directory path with its trailing slash matches. A missing slash, a different
    // case, an unknown volume, the empty path or a file's path all give no list.
    for (const Case& c : {Case{"/a/", "x.txt"}, Case{"/a/m/", "2.jpg"}, Case{"/a/m/p/", "1.jpg"},
                          Case{"/b/m/", "b.txt"}, Case{"/a/m/p", "(none)"}, Case{"/a", "(none)"},
                          Case{"/A/", "(none)"}, Case{"/c/", "(none)"}, Case{"", "(none)"},
                          Case{"/a/x.txt", "(none)"}}) {
        EXPECT_EQ(FirstName(FindFiles(disks, c.path)), c.firstFile) << c.path;
    }
}

TEST_F(ModelLookup, FindFilesGivesTheModelsOwnList) {
    ZK_List3<P2KFILE>* files = FindFiles(disks, "/a/m/p/");
    ASSERT_NE(files, nullptr);
    // m is the first subdirectory of /a/ and p is the first of m, so the pointer must be the Files
    // member inside the tree itself.
    EXPECT_EQ(files, &disks.Item(0)->Dirs->Item(0)->Dirs->Item(0)->Files);
    // A directory without files of its own still has a (empty) list.
    ASSERT_NE(FindFiles(disks, "/b/"), nullptr);
    EXPECT_EQ(FindFiles(disks, "/b/")->Count(), 0);
}

TEST_F(ModelLookup, FindDirsByVolumeAndDirectoryPath) {
    EXPECT_EQ(FindDirs(disks, "/a/"), disks.Item(0)->Dirs.get());
    EXPECT_EQ(FindDirs(disks, "/a/m/"), disks.Item(0)->Dirs->Item(0)->Dirs.get());
    EXPECT_EQ(FindDirs(disks, "/b/m/"), disks.Item(1)->Dirs->Item(0)->Dirs.get());
    EXPECT_EQ(FindDirs(disks, "/a/m/p/")->Count(), 0);
    EXPECT_EQ(FindDirs(disks, "/a/m"), nullptr);
    EXPECT_EQ(FindDirs(disks, "/z/"), nullptr);
}

// The global Disks must start empty, and it is cleared at the end so that other tests also find it
// empty.
TEST_F(ModelLookup, TheGlobalLookupsSearchDisks) {
    ASSERT_EQ(Disks.Count(), 0);
    EXPECT_EQ(FindFiles("/a/"), nullptr);
    P2KDISK* disk = Disks.Add();
    disk->Name = "/a/";
    EXPECT_EQ(FindFiles("/a/"), &disk->Files);
    EXPECT_EQ(FindDirs("/a/"), disk->Dirs.get());
    Disks.Clear();
}

// Fifty paths spread over d0 to d4 (i % 5), each running through e/ to its own file, make five
// directories under the volume.
TEST(ModelOwnership, ClearingAVolumeDestroysEverythingBelowIt) {
    LogRecorder log;
    ZK_List3<P2KDISK> disks;
    P2KDISK* disk = disks.Add();
    disk->Name = "/a/";
    for (int i = 0; i < 50; ++i) {
        const std::string path = "/a/d" + std::to_string(i % 5) + "/e/f" + std::to_string(i);
        ASSERT_TRUE(AddListedFile(*disk, MakeRecord(path).data(), nullptr));
    }
    ZK_List3<P2KDIR>* dirs = disk->Dirs.get();
    EXPECT_EQ(dirs->Count(), 5);
    disk->Files.Clear();
    disk->Dirs->Clear();
    // The list object stays, empty; the sanitizer build reports any leak or double free.
    EXPECT_EQ(disk->Dirs.get(), dirs);
    // After clearing, a path below a removed directory no longer resolves.
    EXPECT_EQ(FindFiles(disks, "/a/d0/e/"), nullptr);
}

} // namespace
