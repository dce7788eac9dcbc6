/*
 * Drives the virtual phone library end to end through VPhoneLibrary's function pointers:
 * generation of the demo image, volume lists, listings of 512-byte records, free space against a
 * capacity, refused paths and calls, attribute and capacity sidecar files, seem records, plugging
 * and unplugging, planned failures and the call journal. Most tests lay out the image folder on
 * disk first, then check both what the library answers and what it left in the folder. Connection
 * reports and the progress indexes are process-wide and cleared in SetUp after the base fixture
 * has loaded the library and chosen the image folder.
 */
#include "ConnectionReports.h"
#include "VPhoneLibrary.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <thread>

namespace vphone_test {
namespace {

namespace fs = std::filesystem;

// One listing record as parsed: size from bytes 0 to 3, aux from 4 and 5, attributes from 6 and 7,
// all little-endian, and the path from the NUL-ended field at 8.
struct Record {
    uint32_t size = 0;
    uint16_t aux = 0;
    uint16_t attributes = 0;
    std::string path;
};

// Little-endian like FormatsTest's Le but on a raw pointer, so the caller must keep all bytes in
// range.
uint32_t Little(const uint8_t* at, int bytes) {
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | at[i];
    return value;
}

void PutFile(const fs::path& path, const std::string& content) {
    fs::create_directories(path.parent_path());
    // The temporary stream is flushed and closed at the end of the statement, so the file is
    // complete before the library reads it.
    std::ofstream(path, std::ios::binary) << content;
}

std::string GetFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A missing file gives an empty string, since the stream fails at once.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Waits for a condition a bounded time, polling; the monitor checks four times a second.
bool Eventually(const std::function<bool()>& condition) {
    // 200 polls of 25 ms give the monitor about twenty of its checks before the last try.
    for (int i = 0; i < 200; ++i) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return condition();
}

// Global because RecordProgress is passed as a plain function and ignores its void* argument.
std::vector<int32_t> progressIndexes;
void RecordProgress(void*, int32_t index, int32_t count) {
    progressIndexes.push_back(index);
    // Every reported index must be below the count reported with it.
    EXPECT_LT(index, count);
}

class VirtualPhone : public VPhoneLibrary {
protected:
    void SetUp() override {
        VPhoneLibrary::SetUp();
        ConnectionReports::Clear();
        progressIndexes.clear();
    }

    // The listing of a pattern as the phone returns it, parsed from its 512-byte records.
    std::vector<Record> List(const char* pattern) {
        // File_ListEx fills the records of the most recent count, so the count comes first and
        // sets the buffer size.
        const int32_t count = countEx(pattern);
        EXPECT_GE(count, 0) << pattern;
        if (count <= 0)
            return {};
        // The 0xCC fill shows any byte the library leaves unwritten.
        std::vector<uint8_t> buffer(static_cast<size_t>(count) * 512, 0xCC);
        EXPECT_EQ(listEx(buffer.data(), count, nullptr), count);
        std::vector<Record> records;
        for (int32_t i = 0; i < count; ++i) {
            const uint8_t* at = buffer.data() + static_cast<size_t>(i) * 512;
            const auto* text = reinterpret_cast<const char*>(at + 8);
            // A path of at most 503 characters leaves room for its NUL in the 504-byte field, and
            // every byte after the NUL must be zero.
            const size_t length = strnlen(text, 504);
            EXPECT_LT(length, 504u) << "path field without its NUL";
            for (size_t j = length; j < 504; ++j)
                EXPECT_EQ(at[8 + j], 0) << "byte " << j << " of " << text;
            records.push_back({Little(at, 4), static_cast<uint16_t>(Little(at + 4, 2)),
                               static_cast<uint16_t>(Little(at + 6, 2)),
                               std::string(text, length)});
        }
        return records;
    }

    // Keyed by path; a duplicate path would keep the later record.
    std::map<std::string, Record> ListByPath(const char* pattern) {
        std::map<std::string, Record> byPath;
        for (Record& record : List(pattern))
            byPath[record.path] = record;
        return byPath;
    }
};

TEST_F(VirtualPhone, DemoListingRecordsDescribeTheImageFiles) {
    StartDemo();
    std::set<std::string> extensions;
    for (const char* volume : {"/a/*", "/b/*", "/c/*"}) {
        const std::vector<Record> records = List(volume);
        ASSERT_FALSE(records.empty()) << volume;
        for (const Record& record : records) {
            EXPECT_EQ(record.path.compare(0, 3, std::string(volume, 3)), 0) << record.path;
            EXPECT_LE(record.path.size(), 503u);
            // Walks the components after the volume; each must have 1 to 99 characters, the limits
            // ParseFilePath keeps.
            size_t start = 3;
            while (start < record.path.size()) {
                const size_t slash = record.path.find('/', start);
                const size_t end = slash == std::string::npos ? record.path.size() : slash;
                EXPECT_GE(end - start, 1u) << record.path;
                EXPECT_LE(end - start, 99u) << record.path;
                start = end + 1;
            }
            // substr(1) drops the leading slash so the phone path joins under image_.
            const fs::path local = image_ / record.path.substr(1);
            ASSERT_TRUE(fs::is_regular_file(local)) << record.path;
            EXPECT_EQ(record.size, fs::file_size(local)) << record.path;
            EXPECT_GT(record.size, 0u) << record.path;
            extensions.insert(fs::path(record.path).extension().string());
        }
    }
    for (const char* kind :
         {".bmp", ".png", ".gif", ".wav", ".mid", ".3gp", ".jar", ".jad", ".txt"})
        EXPECT_TRUE(extensions.count(kind)) << "no " << kind << " file in the demo phone";

    const auto a = ListByPath("/a/*");
    ASSERT_TRUE(a.count("/a/mobile/notes/shopping.txt"));
    EXPECT_EQ(a.at("/a/mobile/notes/shopping.txt").attributes, 0x20);
    for (const auto& [path, record] : a)
        EXPECT_EQ(path.rfind("/a/mobile/empty", 0), std::string::npos) << "empty folder listed";
    const auto c = ListByPath("/c/*");
    ASSERT_TRUE(c.count("/c/system/version.txt"));
    // The demo sets fixed attribute and aux words on this file, unlike the plain file above.
    EXPECT_EQ(c.at("/c/system/version.txt").attributes, 0x05);
    EXPECT_EQ(c.at("/c/system/version.txt").aux, 0x0001);
}

TEST_F(VirtualPhone, DemoFilesAreRealFilesOfTheirKind) {
    StartDemo();
    struct Case {
        const char* path;
        std::string magic;
    };
    const Case cases[] = {
        {"/a/mobile/picture/sunset.bmp", "BM"},
        {"/a/mobile/picture/flower.png", "\x89PNG\r\n\x1a\n"},
        {"/a/mobile/picture/logo.gif", "GIF89a"},
        {"/a/mobile/audio/ring_tone.wav", "RIFF"},
        {"/a/mobile/audio/melody.mid", "MThd"},
        {"/a/mobile/kjava/Snake.jar", std::string("PK\x03\x04", 4)},
        {"/a/mobile/kjava/Snake.jad", "MIDlet-1: Snake"},
    };
    for (const Case& c : cases) {
        const auto content = ReadFile(c.path);
        ASSERT_TRUE(content) << c.path;
        EXPECT_EQ(content->compare(0, c.magic.size(), c.magic), 0) << c.path;
    }
    // The descriptor names the size of its jar.
    const auto jar = ReadFile("/a/mobile/kjava/Snake.jar");
    const auto jad = ReadFile("/a/mobile/kjava/Snake.jad");
    ASSERT_TRUE(jar && jad);
    EXPECT_NE(jad->find("MIDlet-Jar-Size: " + std::to_string(jar->size()) + "\r\n"),
              std::string::npos);
}

// A folder that already holds a file is an image even without volumes: no demo is made, there are
// no volumes, and the folder still holds only keep.txt.
TEST_F(VirtualPhone, DemoIsGeneratedOnlyWhenNoImageExists) {
    fs::create_directories(image_);
    PutFile(image_ / "keep.txt", "mine");
    StartDemo();
    char names[1024];
    EXPECT_EQ(volInfo(names), 0);
    EXPECT_STREQ(names, "");
    EXPECT_EQ(GetFile(image_ / "keep.txt"), "mine");
    EXPECT_EQ(std::distance(fs::directory_iterator(image_), fs::directory_iterator()), 1);
}

// No image is no folder or an empty one: the demo phone is made there. A folder that holds
// anything, an empty volume folder among it, is an image and never touched.
TEST_F(VirtualPhone, DemoIsGeneratedWhereNoFolderOrAnEmptyOneIs) {
    struct Case {
        const char* label;
        std::vector<const char*> folders; // made in the image folder before the start
        bool folder;                      // the image folder itself is made
        int32_t volumes;
    };
    for (const Case& c : {
             Case{"no folder", {}, false, 3},
             Case{"an empty folder", {}, true, 3},
             Case{"an empty volume", {"a"}, true, 1},
         }) {
        fs::remove_all(image_);
        if (c.folder)
            fs::create_directories(image_);
        for (const char* folder : c.folders)
            fs::create_directories(image_ / folder);
        StartDemo();
        char names[1024];
        EXPECT_EQ(volInfo(names), c.volumes) << c.label;
        // The seems folder is made with the demo phone, so its presence tells whether the demo was
        // generated.
        EXPECT_EQ(fs::is_directory(image_ / "seems"), c.volumes == 3) << c.label;
    }
}

TEST_F(VirtualPhone, DemoIsGeneratedInAFolderNamedWithATrailingSlash) {
    ASSERT_EQ(setImageFolder((image_.string() + "/").c_str()), 0);
    StartDemo();
    char names[1024];
    EXPECT_EQ(volInfo(names), 3);
    // Volume names are joined by the byte 0xFE and ended by a NUL.
    EXPECT_STREQ(names, "/a\xFE/b\xFE/c");
    EXPECT_TRUE(fs::is_directory(image_ / "seems"));
}

TEST_F(VirtualPhone, VolumeListSeparatesNamesWithFE) {
    struct Case {
        std::vector<const char*> folders;
        int32_t count;
        std::string text;
    };
    const Case cases[] = {
        {{"a", "b", "c"}, 3, "/a\xFE/b\xFE/c"},
        {{"c", "a", "seems", "ab", "B"}, 2, "/a\xFE/c"}, // only one-letter lower-case folders
        {{}, 0, ""},
    };
    for (const Case& c : cases) {
        fs::remove_all(image_);
        fs::create_directories(image_);
        for (const char* folder : c.folders)
            fs::create_directories(image_ / folder);
        char names[1024];
        // The 0x55 fill shows where writing stops: the text, one NUL, and nothing after it; with
        // no volumes the text is empty and names[0] is the NUL.
        std::memset(names, 0x55, sizeof names);
        EXPECT_EQ(volInfo(names), c.count);
        EXPECT_EQ(std::string(names, strnlen(names, sizeof names)), c.text);
        EXPECT_EQ(names[c.text.size()], '\0');
        EXPECT_EQ(names[c.text.size() + 1], 0x55) << "written past the text";
    }
}

// A test's own volume list stands in for the folders' list, byte for byte, also one without an
// end that fills the whole buffer.
TEST_F(VirtualPhone, AVolumeListWrittenByATestIsAnsweredAsItIs) {
    MakeEmptyImage();
    std::string endless;
    // "/a\xFE" is 3 bytes, so 1024 bytes hold 341 of them and one more slash; the count of 342 is
    // those 341 separators plus one, and "past" beyond 1024 bytes changes nothing. In the second
    // case counting stops at the NUL, giving 2.
    while (endless.size() < 1024)
        endless += "/a\xFE";
    endless.resize(1024);
    struct Case {
        std::string file;
        int32_t count;
    };
    for (const Case& c : {Case{endless, 342}, Case{std::string("/q\xFE/a\0/b", 7), 2},
                          Case{endless + "past", 342}, Case{"", 0}}) {
        std::ofstream(image_ / "volumes", std::ios::binary) << c.file;
        char names[1024];
        std::memset(names, 0x55, sizeof names);
        EXPECT_EQ(volInfo(names), c.count);
        // At most 1024 bytes are copied and no NUL is added, so for the 7-byte file names[7] keeps
        // its 0x55.
        const size_t copied = std::min<size_t>(c.file.size(), sizeof names);
        EXPECT_EQ(std::string(names, copied), c.file.substr(0, copied));
        if (copied < sizeof names) {
            EXPECT_EQ(names[copied], 0x55) << "written past the file";
        }
    }
}

TEST_F(VirtualPhone, FreeSpaceDropsByWhatIsWritten) {
    MakeEmptyImage();
    ASSERT_EQ(setCapacity("/a/", 10000), 0);
    EXPECT_EQ(freeSpace("/a/"), 10000);
    ASSERT_EQ(WriteFile("/a/x.bin", std::string(3000, 'x')), 0);
    EXPECT_EQ(freeSpace("/a/"), 7000);
    EXPECT_EQ(freeSpace("/a"), 7000);
    // Writing over the file replaces its 3000 bytes with 1000, so free space rises to 9000.
    ASSERT_EQ(WriteFile("/a/x.bin", std::string(1000, 'y')), 0);
    EXPECT_EQ(freeSpace("/a/"), 9000);
    ASSERT_EQ(remove("/a/x.bin"), 0);
    EXPECT_EQ(freeSpace("/a/"), 10000);
}

// Free space is the capacity minus the sizes of all files listed under the volume.
TEST_F(VirtualPhone, DemoFreeSpaceIsCapacityMinusStoredBytes) {
    StartDemo();
    uint64_t stored = 0;
    for (const Record& record : List("/b/*"))
        stored += record.size;
    // setCapacity also accepts a bare volume letter.
    ASSERT_EQ(setCapacity("b", 1000000), 0);
    EXPECT_EQ(freeSpace("/b/"), static_cast<int32_t>(1000000 - stored));
}

TEST_F(VirtualPhone, WritePastTheCapacityIsRefused) {
    MakeEmptyImage();
    ASSERT_EQ(setCapacity("/a/", 2000), 0);
    const std::string block(1024, 'z');
    ASSERT_EQ(create("/a/big.bin", 0), 0);
    EXPECT_EQ(write(block.data(), 1024), 1024);
    // A write that would pass the capacity fails whole: after 1024 bytes, 1024 more would make
    // 2048.
    EXPECT_EQ(write(block.data(), 1024), -1); // 2048 would not fit
    // 976 brings the file to exactly 2000 bytes, leaving no room even for one more.
    EXPECT_EQ(write(block.data(), 976), 976);
    EXPECT_EQ(write(block.data(), 1), -1);
    EXPECT_EQ(close(), 0);
    EXPECT_EQ(fs::file_size(image_ / "a/big.bin"), 2000u);
    EXPECT_EQ(freeSpace("/a/"), 0);
}

TEST_F(VirtualPhone, RefusesWhatAPhoneRefuses) {
    MakeEmptyImage();
    fs::create_directories(image_ / "a/d");
    PutFile(image_ / "a/x.txt", "phone file");
    PutFile(temp_ / "outside.txt", "not the phone's");
    char buffer[2048] = {};
    const std::string longName(100, 'n');
    std::string longPath = "/a/";
    for (int i = 0; i < 4; ++i)
        longPath += std::string(99, 'p') + "/";
    longPath += std::string(98, 'p') + "/q";
    // The same 503-character path as in PhonePathTest; one more character makes 504 and is refused
    // below.
    ASSERT_EQ(longPath.size(), 503u);
    struct Case {
        const char* what;
        std::function<int32_t()> call;
    };
    const Case cases[] = {
        {"no such volume", [&] { return create("/b/x.txt", 0); }},
        {"no volume name", [&] { return create("a/x.txt", -1); }},
        {"dot dot", [&] { return create("/a/../outside.txt", -1); }},
        {"dot dot deeper", [&] { return create("/a/d/../../outside.txt", 0); }},
        {"dot", [&] { return create("/a/./x.txt", -1); }},
        {"empty component", [&] { return create("/a//x.txt", -1); }},
        {"dot dot volume", [&] { return create("/../outside.txt", -1); }},
        {"dot dot directory", [&] { return createDir("/a/../../evil/", 0); }},
        {"delete dot dot", [&] { return remove("/a/../../outside.txt"); }},
        {"delete a volume", [&] { return removeDir("/a/"); }},
        {"delete above a volume", [&] { return removeDir("/a/../"); }},
        {"delete a directory as a file", [&] { return remove("/a/d"); }},
        {"delete a missing file", [&] { return remove("/a/missing.txt"); }},
        {"read a missing file", [&] { return create("/a/missing.txt", -1); }},
        {"read a directory", [&] { return create("/a/d", -1); }},
        {"write into a missing directory", [&] { return create("/a/nodir/x.txt", 0); }},
        {"name of 100 characters", [&] { return create(("/a/" + longName).c_str(), 0); }},
        {"path of 504 characters", [&] { return create((longPath + "q").c_str(), 0); }},
        {"directory with a missing parent", [&] { return createDir("/a/p/q/", 0); }},
        {"null path", [&] { return create(nullptr, 0); }},
        {"read without an open file", [&] { return read(buffer, 10); }},
        {"write without an open file", [&] { return write(buffer, 10); }},
        {"close without an open file", [&] { return close(); }},
        {"count of another volume", [&] { return countEx("/z/*"); }},
        {"free space of another volume", [&] { return freeSpace("/q/"); }},
        {"free space of a path", [&] { return freeSpace("/a/x.txt"); }},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.call(), -1) << c.what;

    ASSERT_EQ(create("/a/x.txt", -1), 0);
    // A refused read leaves the file open and its position unchanged: the read after it still gets
    // all 10 bytes of "phone file".
    EXPECT_EQ(read(buffer, 1025), -1) << "more than 1024 bytes";
    EXPECT_EQ(read(buffer, 0), -1);
    EXPECT_EQ(write(buffer, 4), -1) << "write into a file opened for reading";
    EXPECT_EQ(read(buffer, 1024), 10);
    EXPECT_EQ(close(), 0);
    ASSERT_EQ(create("/a/y.txt", 0), 0);
    EXPECT_EQ(write(buffer, 1025), -1) << "more than 1024 bytes";
    EXPECT_EQ(read(buffer, 4), -1) << "read from a file opened for writing";
    EXPECT_EQ(close(), 0);

    // None of the refused calls changed anything inside or outside the image.
    EXPECT_EQ(GetFile(temp_ / "outside.txt"), "not the phone's");
    EXPECT_EQ(GetFile(image_ / "a/x.txt"), "phone file");
    EXPECT_TRUE(fs::is_directory(image_ / "a"));
    EXPECT_FALSE(fs::exists(temp_ / "evil"));
}

TEST_F(VirtualPhone, SymbolicLinksNeverLeadOutOfTheImage) {
    MakeEmptyImage();
    PutFile(temp_ / "outside/secret.txt", "secret");
    PutFile(temp_ / "outside.txt", "outside");
    fs::create_directory_symlink(temp_ / "outside", image_ / "a/link");
    fs::create_symlink(temp_ / "outside.txt", image_ / "a/file.txt");

    EXPECT_EQ(create("/a/link/secret.txt", -1), -1);
    EXPECT_EQ(create("/a/link/new.txt", 0), -1);
    EXPECT_EQ(createDir("/a/link/sub/", 0), -1);
    EXPECT_EQ(remove("/a/link/secret.txt"), -1);
    EXPECT_EQ(removeDir("/a/link/"), -1);
    EXPECT_EQ(create("/a/file.txt", -1), -1);
    EXPECT_EQ(create("/a/file.txt", 0), -1);
    EXPECT_EQ(remove("/a/file.txt"), -1);
    // Neither link is counted, the directory link nor the file link.
    EXPECT_EQ(countEx("/a/*"), 0) << "links are not listed";

    EXPECT_EQ(GetFile(temp_ / "outside/secret.txt"), "secret");
    EXPECT_EQ(GetFile(temp_ / "outside.txt"), "outside");
    // The refused create left the linked folder with only its one file.
    EXPECT_EQ(std::distance(fs::directory_iterator(temp_ / "outside"), fs::directory_iterator()),
              1);
    EXPECT_TRUE(fs::is_symlink(image_ / "a/file.txt"));
}

TEST_F(VirtualPhone, AttributeChangeByCreateAndCloseKeepsTheContent) {
    StartDemo();
    const char* path = "/a/mobile/notes/readme.txt";
    const auto before = ReadFile(path);
    ASSERT_TRUE(before);
    ASSERT_FALSE(before->empty());
    // The aux word is kept to show that the create-and-close below changes only the attributes.
    const uint16_t aux = ListByPath("/a/*").at(path).aux;

    ASSERT_EQ(create(path, 0x21), 0);
    ASSERT_EQ(close(), 0);

    const Record changed = ListByPath("/a/*").at(path);
    EXPECT_EQ(changed.attributes, 0x21);
    EXPECT_EQ(changed.aux, aux);
    EXPECT_EQ(changed.size, before->size());
    EXPECT_EQ(ReadFile(path), before);

    // A write after such a create replaces the content; the word stays.
    ASSERT_EQ(WriteFile(path, "new", 0x02), 0);
    EXPECT_EQ(ReadFile(path), "new");
    EXPECT_EQ(ListByPath("/a/*").at(path).attributes, 0x02);
}

TEST_F(VirtualPhone, DamagedSidecarsAreReadAsFarAsTheyMakeSense) {
    MakeEmptyImage();
    PutFile(image_ / "a/x.txt", "x");
    PutFile(image_ / "a/y.txt", "y");
    // Each line holds attributes, aux and a path, the words in hex; lines that do not parse are
    // skipped, including a word without a path and a 3000-byte line of 0xFF, and the last line
    // counts without a trailing newline.
    PutFile(image_ / "attributes", std::string("zzzz\n0020 0003 /a/x.txt\n\n0001\nffff ffff \n") +
                                       std::string(3000, '\xFF') + "\n0002 0000 /a/y.txt");
    // Lines other than a volume letter and a number are skipped, so "a 5000" sets the capacity and
    // two stored bytes leave 4998.
    PutFile(image_ / "capacity", "a lots\nq\n\na 5000\n");
    const auto listed = ListByPath("/a/*");
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed.at("/a/x.txt").attributes, 0x20);
    EXPECT_EQ(listed.at("/a/x.txt").aux, 3);
    EXPECT_EQ(listed.at("/a/y.txt").attributes, 0x02);
    EXPECT_EQ(freeSpace("/a/"), 5000 - 2);
}

TEST_F(VirtualPhone, CreateWithAWordMakesAMissingFileEmpty) {
    MakeEmptyImage();
    // A create with a word on a missing file makes it empty even with no write before the close.
    ASSERT_EQ(create("/a/new.txt", 0x20), 0);
    ASSERT_EQ(close(), 0);
    const auto listed = ListByPath("/a/*");
    ASSERT_TRUE(listed.count("/a/new.txt"));
    EXPECT_EQ(listed.at("/a/new.txt").size, 0u);
    EXPECT_EQ(listed.at("/a/new.txt").attributes, 0x20);
}

TEST_F(VirtualPhone, TransfersKeepEveryByte) {
    MakeEmptyImage();
    std::string content;
    // (i × 31) & 0xFF runs through all 256 byte values in each 256 bytes, since 31 is odd.
    for (int i = 0; i < 2500; ++i)
        content += static_cast<char>((i * 31) & 0xFF);
    ASSERT_EQ(WriteFile("/a/data.bin", content), 0);
    EXPECT_EQ(GetFile(image_ / "a/data.bin"), content);
    EXPECT_EQ(ReadFile("/a/data.bin"), content);

    ASSERT_EQ(create("/a/data.bin", -1), 0);
    char buffer[16];
    // setPointer returns the new position; 2490 leaves the last 10 of 2500 bytes.
    EXPECT_EQ(setPointer(2490), 2490);
    EXPECT_EQ(read(buffer, 16), 10);
    EXPECT_EQ(std::string(buffer, 10), content.substr(2490));
    EXPECT_EQ(read(buffer, 16), 0) << "at the end";
    // A position past the file's 2500 bytes is refused.
    EXPECT_EQ(setPointer(2501), -1);
    EXPECT_EQ(close(), 0);
}

TEST_F(VirtualPhone, ListingFillsRecordsAndReportsProgress) {
    MakeEmptyImage();
    for (int i = 0; i < 250; ++i)
        PutFile(image_ / "a/many" / ("f" + std::to_string(1000 + i) + ".txt"), std::string(i, 'x'));
    PutFile(image_ / "a/tone.wav", "RIFF");

    ASSERT_EQ(countEx("/a/*"), 251);
    std::vector<uint8_t> records(260 * 512, 0xCC);
    // The buffer has room for 260 records but only the 251 counted are listed.
    EXPECT_EQ(listEx(records.data(), 260, RecordProgress), 251);
    ASSERT_FALSE(progressIndexes.empty());
    EXPECT_EQ(progressIndexes.front(), 0);
    EXPECT_EQ(progressIndexes.back(), 250);
    EXPECT_TRUE(std::is_sorted(progressIndexes.begin(), progressIndexes.end()));
    EXPECT_STREQ(reinterpret_cast<const char*>(records.data() + 8), "/a/many/f1000.txt");
    // Record 249 holds 249 bytes, f1249.txt's size, so the many files fill records 0 to 249 in
    // name order and tone.wav is the last.
    EXPECT_EQ(Little(records.data() + 249 * 512, 4), 249u);
    // The library zeroes the records past the listing, overwriting the 0xCC fill.
    for (size_t i = 251 * 512; i < records.size(); ++i)
        ASSERT_EQ(records[i], 0) << "record beyond the listing at byte " << i;

    EXPECT_EQ(countEx("/a/*.wav"), 1);
    // The listing follows the last count, here the "*.wav" pattern, so its first record is
    // tone.wav.
    ASSERT_EQ(listEx(records.data(), 1, nullptr), 1);
    EXPECT_STREQ(reinterpret_cast<const char*>(records.data() + 8), "/a/tone.wav");

    EXPECT_EQ(listEx(records.data(), -1, nullptr), -1);
    EXPECT_EQ(listEx(nullptr, 1, nullptr), -1);
    // 40001 is one more record than a listing may hold.
    EXPECT_EQ(listEx(records.data(), 40001, nullptr), -1) << "more records than a listing holds";
    // A request for no records answers 0.
    EXPECT_EQ(listEx(records.data(), 0, RecordProgress), 0);

    // A failed count leaves nothing to list.
    EXPECT_EQ(countEx("/q/*"), -1);
    EXPECT_EQ(listEx(records.data(), 1, nullptr), -1);
}

TEST_F(VirtualPhone, NamesThePhoneCannotHoldAreNotListed) {
    MakeEmptyImage();
    // A 100-character name cannot be held, so only ok.txt is counted.
    PutFile(image_ / "a" / std::string(100, 'n'), "too long a name");
    PutFile(image_ / "a/ok.txt", "fine");
    EXPECT_EQ(countEx("/a/*"), 1);
}

TEST_F(VirtualPhone, DirectoriesAreCreatedAndDeletedWithEverythingInThem) {
    MakeEmptyImage();
    ASSERT_EQ(createDir("/a/NewDir/", 0), 0);
    // Creating a directory that exists succeeds.
    EXPECT_EQ(createDir("/a/NewDir/", 0), 0) << "an existing directory";
    ASSERT_EQ(WriteFile("/a/NewDir/kx_newfolder.txt", "/a/NewDir/"), 0);
    ASSERT_EQ(createDir("/a/NewDir/sub/", 0), 0);
    ASSERT_EQ(WriteFile("/a/NewDir/sub/x.txt", "x", 0x01), 0);
    // Counts hold files only: the two files, not the directories.
    EXPECT_EQ(countEx("/a/*"), 2);

    ASSERT_EQ(removeDir("/a/NewDir/"), 0);
    EXPECT_FALSE(fs::exists(image_ / "a/NewDir"));
    EXPECT_EQ(create("/a/NewDir/kx_newfolder.txt", 0), -1) << "the directory is gone";
    EXPECT_EQ(countEx("/a/*"), 0);
    // Its words went with it: a new file of the same path starts plain.
    ASSERT_EQ(createDir("/a/NewDir/", 0), 0);
    ASSERT_EQ(createDir("/a/NewDir/sub/", 0), 0);
    PutFile(image_ / "a/NewDir/sub/x.txt", "x");
    // PutFile gives no word, so attribute 0 shows the old file's sidecar entry was removed with
    // the directory.
    EXPECT_EQ(ListByPath("/a/*").at("/a/NewDir/sub/x.txt").attributes, 0);
}

TEST_F(VirtualPhone, DeletingTheCurrentFileClosesIt) {
    MakeEmptyImage();
    ASSERT_EQ(WriteFile("/a/x.txt", "abc"), 0);
    ASSERT_EQ(create("/a/x.txt", -1), 0);
    ASSERT_EQ(remove("/a/x.txt"), 0);
    char buffer[4];
    EXPECT_EQ(read(buffer, 4), -1);
    // Close fails because the delete already closed the file.
    EXPECT_EQ(close(), -1);
}

TEST_F(VirtualPhone, SeemRecordsAreReadAndWrittenWhole) {
    StartDemo();
    std::vector<uint8_t> buffer(65536, 0xAA);
    // Offset 0 and size 0 read the whole record into the buffer and return its length; the record
    // is stored as a file named by the two numbers in four hex digits.
    const int32_t size = seemRead(0x32, 1, 0, 0, buffer.data());
    ASSERT_GT(size, 0);
    const std::string stored = GetFile(image_ / "seems/0032_0001.seem");
    ASSERT_EQ(static_cast<size_t>(size), stored.size());
    EXPECT_EQ(std::memcmp(buffer.data(), stored.data(), stored.size()), 0);
    // Nothing past the record's length is written into the buffer.
    EXPECT_EQ(buffer[static_cast<size_t>(size)], 0xAA) << "written past the record";

    buffer[3] ^= 0x10;
    ASSERT_EQ(seemWrite(0x32, 1, 0, size, buffer.data()), size);
    std::vector<uint8_t> again(65536);
    ASSERT_EQ(seemRead(0x32, 1, 0, 0, again.data()), size);
    EXPECT_EQ(again[3], buffer[3]);

    // A write at offset 2 of 1 byte patches that byte and keeps the rest, including the byte
    // changed above.
    ASSERT_EQ(seemWrite(0x32, 1, 2, 1, "\x7F"), 1) << "a patch";
    ASSERT_EQ(seemRead(0x32, 1, 0, 0, again.data()), size);
    EXPECT_EQ(again[2], 0x7F);
    EXPECT_EQ(again[3], buffer[3]);

    // Writing a missing record from offset 0 creates its file.
    ASSERT_EQ(seemWrite(0x123, 0x4, 0, 3, "abc"), 3);
    EXPECT_EQ(GetFile(image_ / "seems/0123_0004.seem"), "abc");

    EXPECT_EQ(seemRead(0x77, 0x77, 0, 0, again.data()), -1) << "missing record";
    // Numbers above 0xFFFF are refused.
    EXPECT_EQ(seemRead(0x10000, 1, 0, 0, again.data()), -1);
    // Writes of more than 65536 bytes, or of none, are refused.
    EXPECT_EQ(seemWrite(0x32, 1, 0, 65537, buffer.data()), -1);
    EXPECT_EQ(seemWrite(0x32, 1, 0, 0, buffer.data()), -1);
    EXPECT_EQ(seemWrite(0x55, 1, 4, 1, "x"), -1) << "patch of a missing record";

    PutFile(image_ / "seems/0099_0001.seem", std::string(65537, 'b'));
    std::fill(again.begin(), again.end(), 0);
    // A stored record larger than 65536 bytes is refused and the buffer stays untouched.
    EXPECT_EQ(seemRead(0x99, 1, 0, 0, again.data()), -1) << "record larger than the buffer";
    EXPECT_EQ(again[0], 0);
}

TEST_F(VirtualPhone, ConnectionIsReportedAtOnceAndOnPlugAndUnplug) {
    StartDemo(); // demo phone without a callback
    // Switching again with a callback reports the present state, connected, before it returns.
    ASSERT_EQ(switchToP2K(ConnectionReports::Record), 0);
    ASSERT_EQ(ConnectionReports::Seen(), std::vector<int32_t>{1}) << "reported at once";
    EXPECT_EQ(getStatus(), 1);

    // plug returns the new state and reports it during the call.
    EXPECT_EQ(plug(0), 0);
    EXPECT_EQ(ConnectionReports::Seen(), (std::vector<int32_t>{1, 0}))
        << "reported on the caller's thread";
    EXPECT_EQ(getStatus(), 0);
    EXPECT_EQ(countEx("/a/*"), -1) << "an unplugged phone answers nothing";
    char names[1024];
    EXPECT_EQ(volInfo(names), -1);

    // Plugged in again, the phone answers file calls once more.
    EXPECT_EQ(plug(1), 1);
    EXPECT_EQ(ConnectionReports::Seen(), (std::vector<int32_t>{1, 0, 1}));
    EXPECT_GT(countEx("/a/*"), 0);
}

TEST_F(VirtualPhone, MonitorSeesTheImageFolderGoAndComeBack) {
    ASSERT_EQ(switchToP2K(ConnectionReports::Record), 0);
    ASSERT_EQ(ConnectionReports::Seen(), std::vector<int32_t>{1});

    // Moving the image folder away is seen by the monitor as unplugging, and moving it back as
    // plugging in.
    const fs::path away = temp_ / "phone.away";
    fs::rename(image_, away);
    EXPECT_TRUE(Eventually([] { return ConnectionReports::Seen().size() >= 2; }));
    EXPECT_EQ(ConnectionReports::Seen(), (std::vector<int32_t>{1, 0}));
    // The demo phone is not generated again once the phone has started.
    EXPECT_FALSE(fs::exists(image_)) << "a later missing folder is an unplugged phone";
    EXPECT_EQ(countEx("/a/*"), -1);

    fs::rename(away, image_);
    EXPECT_TRUE(Eventually([] { return ConnectionReports::Seen().size() >= 3; }));
    EXPECT_EQ(ConnectionReports::Seen(), (std::vector<int32_t>{1, 0, 1}));
    EXPECT_GT(countEx("/a/*"), 0);
}

TEST_F(VirtualPhone, ReleasingTheLibraryStopsItsMonitorAndUnloadsIt) {
    ASSERT_EQ(switchToP2K(ConnectionReports::Record), 0);
    ASSERT_EQ(ConnectionReports::Seen(), std::vector<int32_t>{1});
    // FreeLibrary returns nonzero on success; module_ is cleared so TearDown does not free it
    // again.
    ASSERT_NE(platform::FreeLibrary(module_), 0);
    module_ = nullptr;
    // Unmapped while its thread still ran, the library would take the process down.
    EXPECT_EQ(platform::GetModuleHandleA("linkcore2.dll"), nullptr) << "still loaded";
    // With the monitor stopped, losing the image folder brings no further report.
    fs::rename(image_, temp_ / "phone.away");
    EXPECT_EQ(ConnectionReports::Seen(), std::vector<int32_t>{1});
}

TEST_F(VirtualPhone, PlannedFailuresFailTheNextCallsOfOneEntry) {
    MakeEmptyImage();
    // failNext fails the next 2 calls of File_Write only; other entries and later writes work.
    ASSERT_EQ(failNext("File_Write", 2), 0);
    ASSERT_EQ(create("/a/x.txt", 0), 0);
    EXPECT_EQ(write("abc", 3), -1);
    EXPECT_EQ(write("abc", 3), -1);
    EXPECT_EQ(write("abc", 3), 3);
    EXPECT_EQ(close(), 0);
    EXPECT_EQ(GetFile(image_ / "a/x.txt"), "abc") << "failed calls wrote nothing";

    ASSERT_EQ(failNext("File_CountEx", 1), 0);
    EXPECT_EQ(countEx("/a/*"), -1);
    EXPECT_EQ(countEx("/a/*"), 1);

    ASSERT_EQ(failNext("File_Close", 3), 0);
    // A count of 0 cancels the planned failures of that entry.
    ASSERT_EQ(failNext("File_Close", 0), 0) << "cancelled";
    ASSERT_EQ(create("/a/x.txt", -1), 0);
    EXPECT_EQ(close(), 0);

    // Unknown names, a null name and a negative count are refused.
    EXPECT_EQ(failNext("File_Nothing", 1), -1);
    EXPECT_EQ(failNext(nullptr, 1), -1);
    EXPECT_EQ(failNext("File_Read", -1), -1);
}

// Calls are counted over every entry point, as the journal counts them: the chosen one fails
// or is the last the phone answers before it is unplugged.
TEST_F(VirtualPhone, ACallChosenByItsNumberFailsOrUnplugsThePhoneAsItReturns) {
    MakeEmptyImage();
    ASSERT_EQ(switchToP2K(ConnectionReports::Record), 0);
    ASSERT_EQ(ConnectionReports::Seen(), std::vector<int32_t>{1});
    clearJournal();

    // Calls are numbered from the one after failCall: create is 1, the first write 2 and the
    // second write 3.
    ASSERT_EQ(failCall(3), 0);
    ASSERT_EQ(create("/a/x.txt", 0), 0);
    EXPECT_EQ(write("abc", 3), 3);
    EXPECT_EQ(write("def", 3), -1) << "the third call";
    EXPECT_EQ(write("ghi", 3), 3) << "only that one";
    EXPECT_EQ(close(), 0);
    EXPECT_EQ(GetFile(image_ / "a/x.txt"), "abcghi");
    // The failed write is still journaled, as are the calls around it.
    EXPECT_EQ(Journal(), "File_Create(/a/x.txt, 0)\nFile_Write(3)\nFile_Write(3)\n"
                         "File_Write(3)\nFile_Close()\n");
    ASSERT_EQ(failCall(1), 0);
    // failCall(0) cancels the choice, so the count after it works.
    ASSERT_EQ(failCall(0), 0) << "cancelled";
    EXPECT_EQ(countEx("/a/*"), 1);
    EXPECT_EQ(failCall(-1), -1);

    // The second call does its work, then the phone is gone before it returns.
    ASSERT_EQ(unplugAfter(2), 0);
    ASSERT_EQ(create("/a/y.txt", 0), 0);
    EXPECT_TRUE(ConnectionReports::Seen().size() == 1);
    EXPECT_EQ(write("yy", 2), 2);
    EXPECT_EQ(ConnectionReports::Seen(), (std::vector<int32_t>{1, 0}))
        << "reported within the call, on the caller's thread";
    EXPECT_EQ(GetFile(image_ / "a/y.txt"), "yy");
    EXPECT_EQ(getStatus(), 0);
    EXPECT_EQ(write("zz", 2), -1);
    EXPECT_EQ(countEx("/a/*"), -1);
    EXPECT_EQ(plug(1), 1);
    // After plugging back in, no file is open any more.
    EXPECT_EQ(write("zz", 2), -1) << "the unplugging closed the current file";
    EXPECT_EQ(countEx("/a/*"), 2);

    // A listing's records are filled before the phone goes.
    ASSERT_EQ(countEx("/a/*"), 2);
    ASSERT_EQ(unplugAfter(1), 0);
    std::vector<char> records(2 * 512, 0);
    // listEx is call 1: it fills both records and returns 2, and only then is the phone unplugged.
    EXPECT_EQ(listEx(records.data(), 2, nullptr), 2);
    EXPECT_NE(records[8], 0);
    EXPECT_EQ(getStatus(), 0);

    // Cancelled, and dropped by choosing the image folder again.
    EXPECT_EQ(plug(1), 1);
    ASSERT_EQ(unplugAfter(1), 0);
    ASSERT_EQ(unplugAfter(0), 0);
    EXPECT_EQ(countEx("/a/*"), 2);
    ASSERT_EQ(unplugAfter(1), 0);
    ASSERT_EQ(failCall(1), 0);
    // Choosing the image folder again drops both the pending unplug and the pending failure, and
    // leaves the phone connected.
    ASSERT_EQ(setImageFolder(image_.c_str()), 0);
    EXPECT_EQ(countEx("/a/*"), 2);
    EXPECT_EQ(getStatus(), 1);
    EXPECT_EQ(unplugAfter(-1), -1);
}

TEST_F(VirtualPhone, JournalRecordsEveryCallWithItsArguments) {
    MakeEmptyImage();
    PutFile(image_ / "a/x.txt", "x");
    char buffer[1024];
    // Return values are not checked here; failed and successful calls are journaled alike.
    create("/a/x.txt", -1);
    read(buffer, 1024);
    close();
    create("/a/y.txt", 0x20);
    write("yy", 2);
    close();
    freeSpace("/a/");
    countEx("/a/*");
    listEx(buffer, 2, nullptr);
    volInfo(buffer);
    createDir("/a/d/", 0);
    remove("/a/y.txt");
    removeDir("/a/d/");
    seemRead(0x32, 1, 0, 0, buffer);
    seemWrite(0x1AB, 0x2, 0, 3, "abc");
    setPointer(7);
    create(nullptr, -1);
    create("/a/two\nlines", 0);
    // One line per call with its name and arguments: paths as given, words and sizes in decimal,
    // seem numbers in four hex digits, a null path as "(null)" and a newline in a path escaped as
    // \n, so each call stays on one line.
    EXPECT_EQ(Journal(), "File_Create(/a/x.txt, -1)\n"
                         "File_Read(1024)\n"
                         "File_Close()\n"
                         "File_Create(/a/y.txt, 32)\n"
                         "File_Write(2)\n"
                         "File_Close()\n"
                         "File_GetFreeSpace(/a/)\n"
                         "File_CountEx(/a/*)\n"
                         "File_ListEx(2)\n"
                         "File_VolInfo()\n"
                         "File_CreateDir(/a/d/, 0)\n"
                         "File_Delete(/a/y.txt)\n"
                         "File_DeleteDir(/a/d/)\n"
                         "Seem_Read(0032, 0001, 0, 0)\n"
                         "Seem_Write(01AB, 0002, 0, 3)\n"
                         "File_SetPointer(7)\n"
                         "File_Create((null), -1)\n"
                         "File_Create(/a/two\\nlines, 0)\n");

    // A short buffer gets the beginning, cut and ended by NUL, and the full length.
    const int32_t full = getJournal(nullptr, 0);
    char shortBuffer[8];
    std::memset(shortBuffer, 0x55, sizeof shortBuffer);
    // A 5-byte buffer gets 4 characters and the NUL, and the full length is still returned; byte 5
    // is left alone.
    EXPECT_EQ(getJournal(shortBuffer, 5), full);
    EXPECT_STREQ(shortBuffer, "File");
    EXPECT_EQ(shortBuffer[5], 0x55);

    EXPECT_EQ(clearJournal(), 0);
    EXPECT_EQ(Journal(), "");
    // An empty journal returns 0 and writes an empty string.
    EXPECT_EQ(getJournal(shortBuffer, 8), 0);
    EXPECT_STREQ(shortBuffer, "");
}

TEST_F(VirtualPhone, ImageFolderComesFromTheChoiceOrTheEnvironment) {
    char folder[4096];
    // getImageFolder returns the folder's length and copies the folder with its NUL.
    EXPECT_EQ(getImageFolder(folder, sizeof folder), static_cast<int32_t>(image_.string().size()));
    EXPECT_EQ(folder, image_.string());

    // The variable is saved and restored so later tests see the environment as it was.
    const std::string saved = getenv("ZANFOR_PHONE") ? getenv("ZANFOR_PHONE") : "";
    const bool hadSaved = getenv("ZANFOR_PHONE") != nullptr;
    setenv("ZANFOR_PHONE", (temp_ / "from_env").c_str(), 1);
    // A null choice makes the library take the folder from ZANFOR_PHONE.
    ASSERT_EQ(setImageFolder(nullptr), 0);
    getImageFolder(folder, sizeof folder);
    EXPECT_EQ(std::string(folder), (temp_ / "from_env").string());
    StartDemo();
    EXPECT_TRUE(fs::is_directory(temp_ / "from_env/a")) << "the demo phone goes there";
    if (hadSaved)
        setenv("ZANFOR_PHONE", saved.c_str(), 1);
    else
        unsetenv("ZANFOR_PHONE");
    // A folder name of 5000 characters is refused.
    EXPECT_EQ(setImageFolder(std::string(5000, 'x').c_str()), -1);
}

} // namespace
} // namespace vphone_test
