/*
 * Checks the rules and edits that change the in-memory tree of phone volumes: which directory
 * names are accepted, how a child path is built, how directories and files are added to and
 * removed from the tree, and how attribute words map to check boxes. The fixture builds its tree
 * through AddListedFile from listing records, so the edits are tested on the same shape a listing
 * yields. FindDirs, FindFiles and DirExists are used to observe the result of each edit. The
 * attribute tests work on plain 16-bit words and need no tree.
 */
#include "phonefs/ModelEdits.h"

#include "ListingRecords.h"
#include "phonefs/AttributeBits.h"

#include <gtest/gtest.h>

namespace {

// Each case pairs a name with the problem CheckDirName must report, and the name is printed on
// failure. The limit is 99 characters: 99 'n' pass and 100 give TooLong, while one trailing slash
// is not counted, so 99 plus '/' still passes. Only one trailing slash is dropped, so "a//" keeps
// a slash and is refused. A name of dots alone is refused with or without its slash, but "..x" is
// fine. Tab, NUL (built with an explicit length so the string keeps it) and DEL all count as
// control characters.
TEST(DirectoryName, NamesThePhoneCannotHoldAreRefused) {
    struct Case {
        std::string name;
        DirNameProblem problem;
    };
    const std::string longest(99, 'n');
    for (const Case& c : {
             Case{"NewDir", DirNameProblem::None},
             Case{"NewDir/", DirNameProblem::None}, // one trailing slash is allowed
             Case{"", DirNameProblem::None},        // the chosen directory itself
             Case{"a b.c", DirNameProblem::None},
             Case{"..x", DirNameProblem::None},
             Case{longest, DirNameProblem::None},
             Case{longest + "/", DirNameProblem::None},
             Case{longest + "n", DirNameProblem::TooLong},
             Case{"a/b", DirNameProblem::Slash},
             Case{"a//", DirNameProblem::Slash},
             Case{"/", DirNameProblem::Slash},
             Case{"/a", DirNameProblem::Slash},
             Case{".", DirNameProblem::Dots},
             Case{"../", DirNameProblem::Dots},
             Case{"..", DirNameProblem::Dots},
             Case{"a\tb", DirNameProblem::ControlChars},
             Case{std::string("a\0b", 3), DirNameProblem::ControlChars},
             Case{"a\x7F", DirNameProblem::ControlChars},
         }) {
        EXPECT_EQ(CheckDirName(c.name), c.problem) << c.name;
    }
    // In the message a control character is shown as '?', so "a\nb" appears as "a?b".
    EXPECT_EQ(DirNameProblemText(DirNameProblem::Slash, "a/b"),
              "Directory name 'a/b' holds a '/'.");
    EXPECT_EQ(DirNameProblemText(DirNameProblem::ControlChars, "a\nb"),
              "Directory name 'a?b' holds a control character.");
    EXPECT_EQ(DirNameProblemText(DirNameProblem::TooLong, "x"),
              "Directory name 'x' is longer than 99 characters.");
}

// ChildDirPath drops a trailing slash from the name and adds exactly one, so "NewDir" and
// "NewDir/" give the same path. An empty name gives back the parent itself, matching the empty
// name CheckDirName accepts.
TEST(DirectoryName, TheNewPathGetsOneSlash) {
    EXPECT_EQ(ChildDirPath("/a/mobile/", "NewDir"), "/a/mobile/NewDir/");
    EXPECT_EQ(ChildDirPath("/a/mobile/", "NewDir/"), "/a/mobile/NewDir/");
    EXPECT_EQ(ChildDirPath("/a/mobile/", ""), "/a/mobile/");
    EXPECT_EQ(BareDirName("NewDir/"), "NewDir");
    EXPECT_EQ(BareDirName("NewDir"), "NewDir");
}

// /a/ with x.txt, m/2.jpg, m/p/1.jpg, m/p/q/3.jpg, n/4.jpg; /b/ with m/b.txt.
class ModelEdits : public testing::Test {
protected:
    // Listing each file path creates every directory on the way, so /a/ gets directories m and n,
    // m holds p, and p holds q. The second volume has its own m, which shows that edits stay on
    // their own volume.
    void SetUp() override {
        for (const char* name : {"/a/", "/b/"})
            disks.Add()->Name = name;
        for (const char* path :
             {"/a/x.txt", "/a/m/2.jpg", "/a/m/p/1.jpg", "/a/m/p/q/3.jpg", "/a/n/4.jpg"})
            ASSERT_TRUE(AddListedFile(*disks.Item(0), MakeRecord(path).data(), nullptr));
        ASSERT_TRUE(AddListedFile(*disks.Item(1), MakeRecord("/b/m/b.txt").data(), nullptr));
    }

    LogRecorder log;
    ZK_List3<P2KDISK> disks;
};

TEST_F(ModelEdits, ACreatedDirectoryHoldsItsMarker) {
    ZK_List3<P2KDIR>* parent = FindDirs(disks, "/a/m/");
    ASSERT_NE(parent, nullptr);
    ASSERT_FALSE(DirExists(disks, "/a/m/NewDir/"));
    // The arguments are the parent's list, the bare name, the full path with its trailing slash,
    // and the size the marker file gets, here 12.
    P2KDIR* dir = AddCreatedDir(*parent, "NewDir", "/a/m/NewDir/", 12);
    ASSERT_NE(dir, nullptr);
    EXPECT_TRUE(DirExists(disks, "/a/m/NewDir/"));
    EXPECT_EQ(dir->Name, "NewDir");
    ASSERT_NE(dir->Dirs, nullptr);
    EXPECT_EQ(dir->Dirs->Count(), 0);
    // A new directory is not empty. It holds one marker file, kx_newfolder.txt, with the size
    // passed in, an Aux of 7 and no attribute bits, and it has an allocated but empty list of
    // subdirectories.
    ASSERT_EQ(dir->Files.Count(), 1);
    const P2KFILE& marker = *dir->Files.Item(0);
    EXPECT_EQ(marker.Name, "kx_newfolder.txt");
    EXPECT_EQ(marker.FullPath, "/a/m/NewDir/kx_newfolder.txt");
    EXPECT_EQ(marker.Size, 12u);
    EXPECT_EQ(marker.Aux, 7);
    EXPECT_EQ(marker.Attributes, 0);
    // FindFiles must return the new directory's own list, which shows the created directory is
    // linked into the tree and reachable by its path.
    EXPECT_EQ(FindFiles(disks, "/a/m/NewDir/"), &dir->Files);
    EXPECT_TRUE(DirExists(disks, "/a/"));
}

// A second record with the same full path but size 99 is appended after the listed one.
// FindFileRecord returns the first match and RemoveFileRecord removes only that one, so the twin
// is what remains. A path with no record gives false and leaves the list as it was.
TEST_F(ModelEdits, RemovingAFileTakesTheFirstRecordOfItsPath) {
    ZK_List3<P2KFILE>& files = *FindFiles(disks, "/a/m/p/");
    P2KFILE* twin = files.Add();
    twin->Name = "1.jpg";
    twin->FullPath = "/a/m/p/1.jpg";
    twin->Size = 99;
    EXPECT_EQ(FindFileRecord(files, "/a/m/p/1.jpg"), files.Item(0));
    EXPECT_TRUE(RemoveFileRecord(files, "/a/m/p/1.jpg"));
    ASSERT_EQ(files.Count(), 1);
    EXPECT_EQ(files.Item(0)->Size, 99u);
    EXPECT_FALSE(RemoveFileRecord(files, "/a/m/p/2.jpg"));
    EXPECT_EQ(FindFileRecord(files, "/a/m/p/2.jpg"), nullptr);
    EXPECT_EQ(files.Count(), 1);
}

// Removing /a/m/p/ also drops q below it, while /a/m/ keeps its own file 2.jpg and is left with no
// subdirectories.
TEST_F(ModelEdits, RemovingADirectoryTakesEverythingBelowIt) {
    EXPECT_TRUE(RemoveDirRecord(disks, "/a/m/p/"));
    EXPECT_FALSE(DirExists(disks, "/a/m/p/"));
    EXPECT_FALSE(DirExists(disks, "/a/m/p/q/"));
    EXPECT_TRUE(DirExists(disks, "/a/m/"));
    EXPECT_EQ(FindFiles(disks, "/a/m/")->Count(), 1);
    EXPECT_EQ(FindDirs(disks, "/a/m/")->Count(), 0);
    // The other directories, and the same name on another volume, stay.
    EXPECT_TRUE(RemoveDirRecord(disks, "/a/m/"));
    EXPECT_TRUE(DirExists(disks, "/a/n/"));
    EXPECT_TRUE(DirExists(disks, "/b/m/"));
    // With m gone, /a/ keeps only n and its own x.txt.
    ASSERT_EQ(FindDirs(disks, "/a/")->Count(), 1);
    EXPECT_EQ(FindFiles(disks, "/a/")->Count(), 1);
    // Nothing else is removed: paths not in the model, and volumes.
    for (const char* path : {"/a/m/", "/a/n", "/a/", "/b/", "/c/x/", ""})
        EXPECT_FALSE(RemoveDirRecord(disks, path)) << path;
    // The count of 2 shows that the root paths /a/ and /b/ were refused rather than taking a
    // volume with them.
    EXPECT_EQ(disks.Count(), 2);
    EXPECT_TRUE(DirExists(disks, "/a/n/"));
}

// The root of /a/ starts with m and n. After create, remove and create again it holds three
// entries, so the removal unlinked the first NewDir and left no stale record behind.
TEST_F(ModelEdits, ARemovedDirectoryCanBeCreatedAgain) {
    ZK_List3<P2KDIR>& root = *FindDirs(disks, "/a/");
    ASSERT_NE(AddCreatedDir(root, "NewDir", "/a/NewDir/", 10), nullptr);
    ASSERT_TRUE(RemoveDirRecord(disks, "/a/NewDir/"));
    EXPECT_FALSE(DirExists(disks, "/a/NewDir/"));
    ASSERT_NE(AddCreatedDir(root, "NewDir", "/a/NewDir/", 10), nullptr);
    EXPECT_TRUE(DirExists(disks, "/a/NewDir/"));
    EXPECT_EQ(root.Count(), 3);
}

// IsAtOrBelow matches whole path components: /a/mm/ is not below /a/m/ although it starts with it,
// and /a/mx is not below /a/m. An empty parent matches nothing.
TEST(PathBelow, ADirectoryHoldsItsOwnPathAndThoseBelow) {
    EXPECT_TRUE(IsAtOrBelow("/a/m/", "/a/m/"));
    EXPECT_TRUE(IsAtOrBelow("/a/m/p/", "/a/m/"));
    EXPECT_FALSE(IsAtOrBelow("/a/mm/", "/a/m/"));
    EXPECT_FALSE(IsAtOrBelow("/a/", "/a/m/"));
    EXPECT_FALSE(IsAtOrBelow("/a/m/", ""));
    EXPECT_FALSE(IsAtOrBelow("/a/mx", "/a/m"));
}

// BoxesOfWords keeps only the bits that have a check box, so 0x31 gives 0x21 because the directory
// bit 0x10 has none. WordOfBoxes(0xFFFF) giving 0x67 shows the box bits are exactly 0x67.
TEST(AttributeBoxes, OneWordShowsItsBoxBitsAndWritesOnlyThem) {
    // 0x31: read only, directory, archive.
    const AttributeBoxes boxes = BoxesOfWords({0x31});
    EXPECT_EQ(boxes.set, 0x21);
    EXPECT_EQ(boxes.mixed, 0);
    EXPECT_EQ(WordOfBoxes(boxes.set), 0x21);
    EXPECT_EQ(WordOfBoxes(0xFFFF), 0x67);
}

// set holds the box bits that are on in every word, and mixed holds those that are on in some
// words but not all. For example, 0x01 and 0x03 agree on 0x01 and differ on 0x02. An empty list
// gives neither.
TEST(AttributeBoxes, SeveralWordsMixTheBitsThatDiffer) {
    struct Case {
        std::vector<std::uint16_t> words;
        std::uint16_t set;
        std::uint16_t mixed;
    };
    for (const Case& c : {
             Case{{0x01, 0x03}, 0x01, 0x02},
             Case{{0x03, 0x01, 0x03}, 0x01, 0x02}, // mixed stays mixed
             Case{{0x00, 0x67}, 0x00, 0x67},
             Case{{0x98, 0x00}, 0x00, 0x00}, // bits without a box are not shown
             Case{{0x41, 0x41, 0x41}, 0x41, 0x00},
             Case{{}, 0x00, 0x00},
         }) {
        const AttributeBoxes boxes = BoxesOfWords(c.words);
        EXPECT_EQ(boxes.set, c.set) << c.words.size();
        EXPECT_EQ(boxes.mixed, c.mixed) << c.words.size();
    }
}

// The expected result keeps every bit of the old word outside 0x67, keeps every mixed bit from the
// word, and takes the other box bits from set. For 0x03 with set 0x01 and mixed 0x02, 0x02 comes
// from the word and 0x01 from set, giving 0x03.
TEST(AttributeBoxes, GrayedBoxesAndBitsWithoutABoxKeepTheWordsOwn) {
    // Unchanged boxes for 0x01 and 0x03: read only checked, hidden grayed.
    EXPECT_EQ(ApplyBoxes(0x01, 0x01, 0x02), 0x01);
    EXPECT_EQ(ApplyBoxes(0x03, 0x01, 0x02), 0x03);
    // Hidden checked.
    EXPECT_EQ(ApplyBoxes(0x01, 0x03, 0x00), 0x03);
    // Everything unchecked keeps the volume, directory, 0x80 and high bits.
    EXPECT_EQ(ApplyBoxes(0xFFFF, 0x00, 0x00), 0xFF98);
    EXPECT_EQ(ApplyBoxes(0x0000, 0x67, 0x00), 0x0067);
}

} // namespace
