/*
 * Checks how AddListedFile turns fixed-size file-list records into a tree of folders and files
 * under a P2KDISK, which folders it logs and queues for upload, and which records it refuses, with
 * a red line giving the reason. Records are built byte by byte with MakeRecord, and LogRecorder
 * captures the log. SplitVolumeList and IsListableVolumeName are checked against volume lists with
 * and without a final NUL, and against malformed volume names.
 */
#include "phonefs/Listing.h"

#include "ListingRecords.h"
#include "phonefs/Model.h"

#include <gtest/gtest.h>

namespace {

// Returns the Name of each item in list order. A second overload is needed because the file and
// folder lists are different ZK_List3 types.
std::vector<std::string> Names(ZK_List3<P2KFILE>& files) {
    std::vector<std::string> names;
    for (int32_t i = 0; i < files.Count(); ++i)
        names.push_back(files.Item(i)->Name);
    return names;
}

std::vector<std::string> Names(ZK_List3<P2KDIR>& dirs) {
    std::vector<std::string> names;
    for (int32_t i = 0; i < dirs.Count(); ++i)
        names.push_back(dirs.Item(i)->Name);
    return names;
}

// Folders are created the first time a path mentions them. Here the second record makes both m and
// p, and the last two records reuse them, so each appears exactly once in the log and in
// uploadPaths.
TEST(AddListedFile, BuildsDirectoriesFromThePathsOfFourRecords) {
    LogRecorder log;
    P2KDISK a;
    a.Name = "/a/";
    std::vector<std::string> uploadPaths;
    for (const char* path : {"/a/x.txt", "/a/m/p/1.jpg", "/a/m/2.jpg", "/a/m/p/3.jpg"})
        EXPECT_TRUE(AddListedFile(a, MakeRecord(path).data(), &uploadPaths));

    EXPECT_EQ(Names(a.Files), std::vector<std::string>{"x.txt"});
    // Dirs is reached through a pointer, while Files is a plain member, so the two lists are read
    // differently.
    ASSERT_EQ(Names(*a.Dirs), std::vector<std::string>{"m"});
    P2KDIR* m = a.Dirs->Item(0);
    EXPECT_EQ(m->FullPath, "/a/m/");
    EXPECT_EQ(Names(m->Files), std::vector<std::string>{"2.jpg"});
    ASSERT_EQ(Names(*m->Dirs), std::vector<std::string>{"p"});
    P2KDIR* p = m->Dirs->Item(0);
    EXPECT_EQ(p->FullPath, "/a/m/p/");
    EXPECT_EQ(Names(p->Files), (std::vector<std::string>{"1.jpg", "3.jpg"}));
    EXPECT_EQ(p->Dirs->Count(), 0);
    EXPECT_EQ(p->Files.Item(1)->FullPath, "/a/m/p/3.jpg");

    // Only lines starting with "DIR:" are compared, so other log lines the call may write do not
    // affect the counts.
    const std::vector<LogLine> dirLines = log.Starting("DIR:");
    ASSERT_EQ(dirLines.size(), 2u);
    EXPECT_EQ(dirLines[0].text, "DIR: m, fullpath: /a/m/");
    EXPECT_EQ(dirLines[1].text, "DIR: p, fullpath: /a/m/p/");
    EXPECT_EQ(dirLines[0].colour, clLogGreen);
    EXPECT_EQ(uploadPaths, (std::vector<std::string>{"/a/m/", "/a/m/p/"}));
}

TEST(AddListedFile, WithoutUploadListStillBuildsDirectories) {
    LogRecorder log;
    P2KDISK a;
    a.Name = "/a/";
    // A null upload list is accepted; the folder tree is built all the same.
    EXPECT_TRUE(AddListedFile(a, MakeRecord("/a/m/x").data(), nullptr));
    ASSERT_EQ(Names(*a.Dirs), std::vector<std::string>{"m"});
    EXPECT_EQ(Names(a.Dirs->Item(0)->Files), std::vector<std::string>{"x"});
}

TEST(AddListedFile, ReadsSizeKeptWordAndAttributesLittleEndian) {
    LogRecorder log;
    P2KDISK a;
    a.Name = "/a/";
    ASSERT_TRUE(
        AddListedFile(a, MakeRecord("/a/big.mp4", 0xF1234567u, 0xA1B2, 0x0021).data(), nullptr));
    const P2KFILE* file = a.Files.Item(0);
    EXPECT_EQ(file->Size, 0xF1234567u);
    EXPECT_EQ(file->Aux, 0xA1B2);
    EXPECT_EQ(file->Attributes, 0x0021);
    EXPECT_EQ(file->FullPath, "/a/big.mp4");
}

TEST(AddListedFile, NamesAreCaseSensitive) {
    LogRecorder log;
    P2KDISK a;
    a.Name = "/a/";
    ASSERT_TRUE(AddListedFile(a, MakeRecord("/a/Music/1.mp3").data(), nullptr));
    ASSERT_TRUE(AddListedFile(a, MakeRecord("/a/music/2.mp3").data(), nullptr));
    // "Music" and "music" become two separate folders because names are matched byte for byte.
    EXPECT_EQ(Names(*a.Dirs), (std::vector<std::string>{"Music", "music"}));
}

struct BadRecordCase {
    const char* label;
    std::string path;
    std::string line; // the red line that names the reason
};

// Shown by the test runner instead of a dump of the bytes.
void PrintTo(const BadRecordCase& c, std::ostream* os) {
    *os << c.label;
}

class SkippedRecord : public testing::TestWithParam<BadRecordCase> {};

TEST_P(SkippedRecord, LeavesTheModelAloneWithARedLineOfItsReason) {
    LogRecorder log;
    P2KDISK a;
    a.Name = "/a/";
    // A "keep" folder is added first, so the test can show that a bad record under it adds neither
    // files nor folders. The log is then cleared so that only the refusal line remains.
    ASSERT_TRUE(AddListedFile(a, MakeRecord("/a/keep/k.txt").data(), nullptr));
    log.lines.clear();

    EXPECT_FALSE(AddListedFile(a, MakeRecord(GetParam().path).data(), nullptr));
    EXPECT_EQ(a.Files.Count(), 0);
    ASSERT_EQ(Names(*a.Dirs), std::vector<std::string>{"keep"});
    EXPECT_EQ(a.Dirs->Item(0)->Files.Count(), 1);
    EXPECT_EQ(a.Dirs->Item(0)->Dirs->Count(), 0);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].colour, clLogRed);
    EXPECT_EQ(log.lines[0].text, GetParam().line);
}

std::string NotOnVolume(const std::string& path) {
    return "Listing record skipped: " + path + " is not on volume /a/";
}
std::string BadName(const std::string& path) {
    return "Listing record skipped: " + path +
           " holds an empty name or one of 100 characters or more";
}
std::string DotName(const std::string& path) {
    return "Listing record skipped: " + path + " holds a \".\" or \"..\" name";
}

// "/ab/x.txt" counts as not on volume "/a/" because the path must start with "/a/" exactly. "/a/"
// on its own leaves an empty file name. In NoEndIn504Bytes, MakeRecord copies at most
// kListRecordPathSize bytes, so no NUL ends the path, and the red line quotes only its first 40
// characters: "/a/keep/" plus 32 'n'.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkippedRecord,
    testing::Values(BadRecordCase{"OtherVolume", "/b/keep/x.txt", NotOnVolume("/b/keep/x.txt")},
                    BadRecordCase{"NoVolume", "x.txt", NotOnVolume("x.txt")},
                    BadRecordCase{"VolumeNameTooLong", "/ab/x.txt", NotOnVolume("/ab/x.txt")},
                    BadRecordCase{"VolumeNameLonger", "/abc/x.txt", NotOnVolume("/abc/x.txt")},
                    BadRecordCase{"VolumeOnly", "/a/", BadName("/a/")},
                    BadRecordCase{"Empty", "", NotOnVolume("")},
                    BadRecordCase{"EndsWithSlash", "/a/keep/", BadName("/a/keep/")},
                    BadRecordCase{"EmptyDirectoryName", "/a/keep//x.txt",
                                  BadName("/a/keep//x.txt")},
                    BadRecordCase{"DirectoryNameOf100", "/a/keep/" + std::string(100, 'd') + "/x",
                                  BadName("/a/keep/" + std::string(100, 'd') + "/x")},
                    BadRecordCase{"FileNameOf100", "/a/keep/" + std::string(100, 'f'),
                                  BadName("/a/keep/" + std::string(100, 'f'))},
                    BadRecordCase{"DotDotDirectory", "/a/../x.txt", DotName("/a/../x.txt")},
                    BadRecordCase{"DotDotDeeper", "/a/keep/../../x", DotName("/a/keep/../../x")},
                    BadRecordCase{"DotDirectory", "/a/./x.txt", DotName("/a/./x.txt")},
                    BadRecordCase{"DotDotFile", "/a/keep/..", DotName("/a/keep/..")},
                    BadRecordCase{"DotFile", "/a/.", DotName("/a/.")},
                    BadRecordCase{"NoEndIn504Bytes", "/a/keep/" + std::string(600, 'n'),
                                  "Listing record skipped: the path /a/keep/" +
                                      std::string(32, 'n') + "... has no end"}),
    [](const testing::TestParamInfo<BadRecordCase>& info) { return info.param.label; });

TEST(AddListedFile, AcceptsNamesOf99CharactersAndThe503ByteLimit) {
    LogRecorder log;
    P2KDISK a;
    a.Name = "/a/";
    const std::string name99(99, 'n');
    // 99 characters is the longest name accepted; the cases above refuse 100.
    ASSERT_TRUE(AddListedFile(a, MakeRecord("/a/" + name99 + "/" + name99).data(), nullptr));
    EXPECT_EQ(a.Dirs->Item(0)->Name, name99);
    EXPECT_EQ(a.Dirs->Item(0)->Files.Item(0)->Name, name99);

    // 503 characters and the NUL fill the record's path field exactly.
    std::string longest = "/a/";
    // Worked trace: the length grows 3, 54, 105 and so on up to 462, where adding 51 would pass
    // 503. That makes nine 50-character folders, and 41 'f' characters then bring the path to 503.
    while (longest.size() + 51 <= 503)
        longest += std::string(50, 'd') + "/";
    longest += std::string(503 - longest.size(), 'f');
    ASSERT_EQ(longest.size(), 503u);
    ASSERT_TRUE(AddListedFile(a, MakeRecord(longest).data(), nullptr));
    // Item(1) skips the 99-character folder made by the first record. The loop then follows the
    // first subfolder down to the deepest one.
    P2KDIR* deepest = a.Dirs->Item(1);
    while (deepest->Dirs->Count())
        deepest = deepest->Dirs->Item(0);
    ASSERT_EQ(deepest->Files.Count(), 1);
    EXPECT_EQ(deepest->Files.Item(0)->FullPath, longest);
}

TEST(AddListedFile, RefusesEveryRecordOfAVolumeWithALongerName) {
    LogRecorder log;
    P2KDISK ab;
    ab.Name = "/ab/";
    // A volume whose name is longer than one character refuses every record, even a path that does
    // start with its own name.
    EXPECT_FALSE(AddListedFile(ab, MakeRecord("/ab/x.txt").data(), nullptr));
    EXPECT_EQ(ab.Files.Count(), 0);
}

struct VolumeListCase {
    const char* label;
    std::string text; // as the phone leaves it, before the final NUL the buffer adds
    std::vector<std::string> names;
};

// Shown by the test runner instead of a dump of the bytes.
void PrintTo(const VolumeListCase& c, std::ostream* os) {
    *os << c.label;
}

class VolumeList : public testing::TestWithParam<VolumeListCase> {};

TEST_P(VolumeList, SplitsAtTheSeparatorAndTheEnd) {
    std::string buffer = GetParam().text;
    buffer.push_back('\0');
    // Bytes after the first NUL would add a "/z/" name if they were read, so their absence shows
    // that splitting stops at the NUL.
    buffer += "/z"; // after the NUL: never read
    EXPECT_EQ(SplitVolumeList(buffer.data(), buffer.size()), GetParam().names);
}

// In these texts the \xFE byte acts as the separator. Each name gets a trailing "/", empty names
// are dropped, and a repeated name is kept once, at its first position.
INSTANTIATE_TEST_SUITE_P(
    Cases, VolumeList,
    testing::Values(
        VolumeListCase{"Two", "/a\xFE/b", {"/a/", "/b/"}},
        VolumeListCase{"SeparatorBeforeEnd", "/a\xFE/b\xFE/c\xFE", {"/a/", "/b/", "/c/"}},
        VolumeListCase{"One", "/a", {"/a/"}}, VolumeListCase{"Nothing", "", {}},
        VolumeListCase{"EmptyNamesDropped", "\xFE/a\xFE\xFE/b", {"/a/", "/b/"}},
        VolumeListCase{"RepeatedNamesOnce", "/a\xFE/b\xFE/a\xFE/b\xFE/c", {"/a/", "/b/", "/c/"}}),
    [](const testing::TestParamInfo<VolumeListCase>& info) { return info.param.label; });

TEST(VolumeListBuffer, WithoutNulStopsAtTheBufferEnd) {
    std::vector<char> buffer(kVolumeListSize, 'x');
    buffer[0] = '/';
    buffer[2] = kVolumeSeparator;
    // With no NUL anywhere, the first name is "/x", cut at index 2. The second name runs from
    // index 3 to the buffer's end, which is kVolumeListSize-3 characters, plus the added "/".
    const std::vector<std::string> names = SplitVolumeList(buffer.data(), buffer.size());
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], "/x/");
    EXPECT_EQ(names[1].size(), kVolumeListSize - 3 + 1);
}

TEST(VolumeName, ListableOnlyWithOneCharacterBetweenSlashes) {
    EXPECT_TRUE(IsListableVolumeName("/a/"));
    EXPECT_TRUE(IsListableVolumeName("/c/"));
    EXPECT_FALSE(IsListableVolumeName("/ab/"));
    // Only "/", one character and "/" is listable. A "/" as that character is refused, as are
    // names with the wrong length or no leading slash.
    EXPECT_FALSE(IsListableVolumeName("//"));
    EXPECT_FALSE(IsListableVolumeName("///"));
    EXPECT_FALSE(IsListableVolumeName("a/"));
    EXPECT_FALSE(IsListableVolumeName(""));
}

} // namespace
