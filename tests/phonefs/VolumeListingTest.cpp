/*
 * Checks how a volume listing is fetched from the phone library and entered into the tree, and how
 * volume names are read. FakePhone's static functions are plugged into the CLinkcore function
 * pointers; they record the patterns and record counts asked for and answer with preset results.
 * FetchVolumeListing counts and then lists into the shared FileListBuffer, and EnterVolumeListing
 * later reads that buffer into a P2KDISK, so the two are called in that order. The fixture swaps
 * in a pause that does nothing, so no test sleeps.
 */
#include "phonefs/VolumeListing.h"

#include "ListingRecords.h"
#include "phone/Linkcore.h"
#include "platform/Pause.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A phone made of plain functions: what it answers and what it was asked.
struct FakePhone {
    // These are static so the plain function pointers can reach them. SetUp resets them because
    // they outlive each test.
    static inline std::int32_t count = 0;
    static inline std::int32_t listResult = 0;
    static inline std::vector<std::string> patterns;
    static inline std::vector<std::int32_t> listed;
    static inline std::string volumes;

    static std::int32_t CountEx(const char* pattern) {
        patterns.emplace_back(pattern);
        return count;
    }
    // Writes at most three records, "/a/d0/f" to "/a/d2/f" with size 10, at the record stride
    // whatever n asks for, and returns listResult as the number listed.
    static std::int32_t ListEx(void* records, std::int32_t n, linkcore::ListProgressFn) {
        listed.push_back(n);
        auto* bytes = static_cast<unsigned char*>(records);
        for (std::int32_t i = 0; i < n && i < 3; ++i) {
            const ListRecord record = MakeRecord("/a/d" + std::to_string(i) + "/f", 10);
            std::memcpy(bytes + std::size_t(i) * kListRecordSize, record.data(), record.size());
        }
        return listResult;
    }
    static inline std::int32_t volInfoResult = 0;
    // Copies the prepared bytes as the answer and returns volInfoResult; the tests use -1 as a
    // failed call.
    static std::int32_t VolInfo(char* names) {
        std::memcpy(names, volumes.data(), volumes.size());
        return volInfoResult;
    }
};

class VolumeListing : public testing::Test {
protected:
    void SetUp() override {
        // The previous pause is kept so that TearDown can put it back.
        previousPause = platform::SetPauseFunction([](unsigned) {});
        FakePhone::count = 3;
        FakePhone::listResult = 3;
        FakePhone::volInfoResult = 0;
        FakePhone::patterns.clear();
        FakePhone::listed.clear();
        phone.File_CountEx = &FakePhone::CountEx;
        phone.File_ListEx = &FakePhone::ListEx;
        phone.File_VolInfo = &FakePhone::VolInfo;
    }
    void TearDown() override { platform::SetPauseFunction(std::move(previousPause)); }

    LogRecorder log;
    CLinkcore phone;
    platform::PauseFunction previousPause;
};

TEST_F(VolumeListing, CountsListsAndEntersTheVolume) {
    // The pattern asked for is the volume name followed by '*', and ListEx is asked for exactly
    // the 3 records counted.
    const VolumeFetch fetch = FetchVolumeListing(phone, "/a/");
    const std::int32_t records = fetch.records;
    EXPECT_EQ(records, 3);
    EXPECT_EQ(fetch.problem, "");
    EXPECT_EQ(FileListCount, 3);
    EXPECT_EQ(FakePhone::patterns, std::vector<std::string>{"/a/*"});
    EXPECT_EQ(FakePhone::listed, std::vector<std::int32_t>{3});
    P2KDISK disk;
    disk.Name = "/a/";
    std::vector<std::string> uploadPaths;
    // Each of the three records lies in its own directory, so three directories are made and their
    // paths are handed back in uploadPaths.
    EnterVolumeListing(disk, records, &uploadPaths);
    EXPECT_EQ(disk.Dirs->Count(), 3);
    EXPECT_EQ(uploadPaths, (std::vector<std::string>{"/a/d0/", "/a/d1/", "/a/d2/"}));
}

TEST_F(VolumeListing, ACountAboveTheBufferIsCutToItInRed) {
    // FileListCount keeps the phone's own 40005, while the records are cut to the 40000 the buffer
    // holds and the fetch reports a problem.
    FakePhone::count = kFileListCapacity + 5;
    const VolumeFetch fetch = FetchVolumeListing(phone, "/a/");
    EXPECT_EQ(fetch.records, kFileListCapacity);
    // A listing that does not hold every file says so: a backup of it would miss some.
    EXPECT_EQ(fetch.problem, "it holds 40005 files, more than the 40000 of one listing");
    EXPECT_EQ(FileListCount, kFileListCapacity + 5);
    EXPECT_EQ(FakePhone::listed, std::vector<std::int32_t>{kFileListCapacity});
    // The files past the buffer are not listed, and the log says so.
    const std::vector<LogLine> cut = log.Starting("linkcore.FileGetListEx: 40005 files");
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(cut[0].text, "linkcore.FileGetListEx: 40005 files, listing cut to 40000");
    EXPECT_EQ(cut[0].colour, clLogRed);
}

TEST_F(VolumeListing, ACountTheBufferHoldsIsNotCut) {
    // A count of exactly the capacity is not a cut: there is no problem, no cut line and no red
    // line at all.
    FakePhone::count = kFileListCapacity;
    const VolumeFetch fetch = FetchVolumeListing(phone, "/a/");
    EXPECT_EQ(fetch.records, kFileListCapacity);
    EXPECT_EQ(fetch.problem, "");
    EXPECT_TRUE(log.Starting("linkcore.FileGetListEx: 40000 files").empty());
    for (const LogLine& line : log.lines)
        EXPECT_NE(line.colour, clLogRed) << line.text;
}

// A listing that failed is a failure with its reason, never an empty volume.
TEST_F(VolumeListing, AFailedCountAsksForNoRecords) {
    // With a failed count, ListEx is never called, and FileListCount holds the -1 as given.
    FakePhone::count = -1;
    const VolumeFetch fetch = FetchVolumeListing(phone, "/a/");
    EXPECT_EQ(fetch.records, 0);
    EXPECT_EQ(fetch.problem, "the phone did not count its files");
    EXPECT_EQ(FileListCount, -1);
    EXPECT_TRUE(FakePhone::listed.empty());
}

TEST_F(VolumeListing, AFailedListGivesNoRecords) {
    // The count succeeded, so ListEx was asked for 3 records, but its -1 answer leaves no records.
    FakePhone::listResult = -1;
    const VolumeFetch fetch = FetchVolumeListing(phone, "/a/");
    EXPECT_EQ(fetch.records, 0);
    EXPECT_EQ(fetch.problem, "the phone did not list its files");
    EXPECT_EQ(FakePhone::listed, std::vector<std::int32_t>{3});
}

TEST_F(VolumeListing, AVolumeNameOfOtherLengthIsNotAskedFor) {
    // "/ab/" is refused before anything is sent: no pattern reaches CountEx, and the last log line
    // is red.
    const VolumeFetch fetch = FetchVolumeListing(phone, "/ab/");
    EXPECT_EQ(fetch.records, 0);
    EXPECT_EQ(fetch.problem, "a volume name is a slash and one letter");
    EXPECT_TRUE(FakePhone::patterns.empty());
    ASSERT_FALSE(log.lines.empty());
    EXPECT_EQ(log.lines.back().colour, clLogRed);
}

TEST_F(VolumeListing, EnteringNeverReadsPastTheBuffer) {
    P2KDISK disk;
    disk.Name = "/a/";
    // A negative count enters nothing. A count above capacity is clamped, and the return value is
    // the number of records read. The zeroed buffer puts no files at the volume root.
    EXPECT_EQ(EnterVolumeListing(disk, -4, nullptr), 0);
    EXPECT_EQ(disk.Dirs->Count(), 0);
    // Far more than the buffer holds: only its records are read (the sanitizer build would
    // report a read past its end).
    std::memset(FileListBuffer, 0, std::size_t(kFileListCapacity) * kListRecordSize);
    EXPECT_EQ(EnterVolumeListing(disk, kFileListCapacity + 1000, nullptr), kFileListCapacity);
    EXPECT_EQ(disk.Files.Count(), 0);
}

TEST_F(VolumeListing, VolumeNamesComeFromTheSeparatedList) {
    // The eight bytes hold three names split by a single separator byte, and each name comes back
    // with a trailing slash.
    FakePhone::volumes = std::string("/a\xFE/b\xFE/c", 8);
    EXPECT_EQ(ReadVolumeNames(phone), (std::vector<std::string>{"/a/", "/b/", "/c/"}));
    // An answer naming no volume is an empty list; no answer is none.
    FakePhone::volumes = std::string(1, '\0');
    EXPECT_EQ(ReadVolumeNames(phone), std::vector<std::string>{});
    FakePhone::volInfoResult = -1;
    EXPECT_EQ(ReadVolumeNames(phone), std::nullopt);
    // A null function pointer also gives nullopt, as a failed call does.
    phone.File_VolInfo = nullptr; // the library has no such entry
    EXPECT_EQ(ReadVolumeNames(phone), std::nullopt);
}

} // namespace
