/*
 * Tests FetchVolumeListing, EnterVolumeListing and ReadVolumeNames against a fake phone made of
 * static functions, which the fixture plugs into a CLinkcore's entry pointers. FetchVolumeListing
 * counts the files under the volume, cuts that count to the shared list buffer and lists that many
 * records into it. It keeps the raw count in FileListCount. EnterVolumeListing then reads the
 * records from that buffer into a P2KDISK. The fixture swaps in a do-nothing pause and resets the
 * fake's state before each test, because that state is static and outlives every test.
 */
#include "fm/VolumeListing.h"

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
    // These fields are shared by all tests. SetUp resets count, listResult, patterns and listed,
    // but not volumes.
    static inline std::int32_t count = 0;
    static inline std::int32_t listResult = 0;
    static inline std::vector<std::string> patterns;
    static inline std::vector<std::int32_t> listed;
    static inline std::string volumes;

    static std::int32_t CountEx(const char* pattern) {
        patterns.emplace_back(pattern);
        return count;
    }
    // Writes at most three records, whatever n is, and returns listResult independently of n. This
    // lets a test report a failed listing after records were written.
    static std::int32_t ListEx(void* records, std::int32_t n, linkcore::ListProgressFn) {
        listed.push_back(n);
        auto* bytes = static_cast<unsigned char*>(records);
        // Record i lies in directory "/a/d<i>/", so three records give three different
        // directories.
        for (std::int32_t i = 0; i < n && i < 3; ++i) {
            const ListRecord record = MakeRecord("/a/d" + std::to_string(i) + "/f", 10);
            std::memcpy(bytes + std::size_t(i) * kListRecordSize, record.data(), record.size());
        }
        return listResult;
    }
    // Copies the bytes of volumes as they are, with no terminator added, and always reports
    // success.
    static std::int32_t VolInfo(char* names) {
        std::memcpy(names, volumes.data(), volumes.size());
        return 0;
    }
};

class VolumeListing : public testing::Test {
protected:
    void SetUp() override {
        // Phone calls pause between steps; a no-op keeps each test instant. The old function is
        // kept so TearDown can put it back.
        previousPause = platform::SetPauseFunction([](unsigned) {});
        FakePhone::count = 3;
        FakePhone::listResult = 3;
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
    const std::int32_t records = FetchVolumeListing(phone, "/a/");
    EXPECT_EQ(records, 3);
    EXPECT_EQ(FileListCount, 3);
    EXPECT_EQ(FakePhone::patterns, std::vector<std::string>{"/a/*"});
    EXPECT_EQ(FakePhone::listed, std::vector<std::int32_t>{3});
    P2KDISK disk;
    disk.Name = "/a/";
    std::vector<std::string> uploadPaths;
    // The three records, in d0, d1 and d2, become three directories, and each upload path ends in
    // "/".
    EnterVolumeListing(disk, records, &uploadPaths);
    EXPECT_EQ(disk.Dirs->Count(), 3);
    EXPECT_EQ(uploadPaths, (std::vector<std::string>{"/a/d0/", "/a/d1/", "/a/d2/"}));
}

TEST_F(VolumeListing, ACountAboveTheBufferIsCutToItInRed) {
    FakePhone::count = kFileListCapacity + 5;
    // With a count five above the buffer, the list call asks for exactly the capacity.
    // FileListCount still holds the uncut count.
    EXPECT_EQ(FetchVolumeListing(phone, "/a/"), kFileListCapacity);
    EXPECT_EQ(FileListCount, kFileListCapacity + 5);
    EXPECT_EQ(FakePhone::listed, std::vector<std::int32_t>{kFileListCapacity});
    // The files past the buffer are not listed, and the log says so.
    const std::vector<LogLine> cut = log.Starting("linkcore.FileGetListEx: 40005 files");
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(cut[0].text, "linkcore.FileGetListEx: 40005 files, listing cut to 40000");
    EXPECT_EQ(cut[0].colour, clLogRed);
}

TEST_F(VolumeListing, ACountTheBufferHoldsIsNotCut) {
    FakePhone::count = kFileListCapacity;
    EXPECT_EQ(FetchVolumeListing(phone, "/a/"), kFileListCapacity);
    // A count equal to the capacity fits exactly, so there is no cut line and no red line at all.
    EXPECT_TRUE(log.Starting("linkcore.FileGetListEx: 40000 files").empty());
    for (const LogLine& line : log.lines)
        EXPECT_NE(line.colour, clLogRed) << line.text;
}

TEST_F(VolumeListing, AFailedCountAsksForNoRecords) {
    FakePhone::count = -1;
    // A negative count yields 0 records, and the list entry is never called.
    EXPECT_EQ(FetchVolumeListing(phone, "/a/"), 0);
    EXPECT_EQ(FileListCount, -1);
    EXPECT_TRUE(FakePhone::listed.empty());
}

TEST_F(VolumeListing, AFailedListGivesNoRecords) {
    FakePhone::listResult = -1;
    // The list call is still made for the 3 counted files, but its failure gives 0 records.
    EXPECT_EQ(FetchVolumeListing(phone, "/a/"), 0);
    EXPECT_EQ(FakePhone::listed, std::vector<std::int32_t>{3});
}

TEST_F(VolumeListing, AVolumeNameOfOtherLengthIsNotAskedFor) {
    // "/ab/" is longer than "/a/", so no count is asked for and a red line ends the log.
    EXPECT_EQ(FetchVolumeListing(phone, "/ab/"), 0);
    EXPECT_TRUE(FakePhone::patterns.empty());
    ASSERT_FALSE(log.lines.empty());
    EXPECT_EQ(log.lines.back().colour, clLogRed);
}

TEST_F(VolumeListing, EnteringNeverReadsPastTheBuffer) {
    P2KDISK disk;
    disk.Name = "/a/";
    // A negative record count enters nothing.
    EnterVolumeListing(disk, -4, nullptr);
    EXPECT_EQ(disk.Dirs->Count(), 0);
    // Far more than the buffer holds: only its records are read (the sanitizer build would
    // report a read past its end).
    std::memset(FileListBuffer, 0, std::size_t(kFileListCapacity) * kListRecordSize);
    EnterVolumeListing(disk, kFileListCapacity + 1000, nullptr);
    EXPECT_EQ(disk.Files.Count(), 0);
}

TEST_F(VolumeListing, VolumeNamesComeFromTheSeparatedList) {
    // The length is given explicitly because the bytes are not terminated. The expected names each
    // gain a trailing "/".
    FakePhone::volumes = std::string("/a\xFE/b\xFE/c", 8);
    EXPECT_EQ(ReadVolumeNames(phone), (std::vector<std::string>{"/a/", "/b/", "/c/"}));
    phone.File_VolInfo = nullptr; // the phone does not answer: nothing to list
    EXPECT_TRUE(ReadVolumeNames(phone).empty());
}

} // namespace
