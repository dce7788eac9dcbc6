/*
 * Checks the helpers that touch the local disk: name and path checks, whole-file writes, folder
 * creation, and the upload check and whole-file read. Each returns an empty string on success or a
 * reason text otherwise. Fixture tests work in their own TempDir, and Entries lists that folder by
 * name to show that nothing unexpected was left behind.
 */
#include "phonefs/LocalFiles.h"

#include "tests/platform/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Returns the file's bytes, or an empty string if it cannot be opened.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class LocalFiles : public testing::Test {
protected:
    // Every entry of the folder, by name.
    std::vector<std::string> Entries() const { return temp.Names(); }
    TempDir temp;
    // temp is declared before folder, so it is constructed first and temp.Path() is ready when
    // folder is built.
    const std::string folder = temp.Path() + "/";
};

TEST(LocalNameProblem, RefusesNamesThatLeadOutOfTheFolderOrCannotBeNames) {
    struct Case {
        std::string name;
        bool refused;
    };
    // 255 characters is accepted and 256 refused. The embedded NUL is kept by passing the length 3
    // explicitly.
    const Case cases[] = {
        {"x.txt", false},
        {"a\\b", false}, // "\" is an ordinary character here
        {".hidden", false},
        {"...", false},
        {std::string(255, 'n'), false},
        {"", true},
        {".", true},
        {"..", true},
        {"../x", true},
        {"a/b", true},
        {std::string("a\0b", 3), true},
        {std::string(256, 'n'), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!LocalNameProblem(c.name).empty(), c.refused) << c.name;
}

TEST_F(LocalFiles, PathLongerThanTheSystemAllowsIsRefused) {
    std::string path;
    EXPECT_EQ(LocalPathProblem(folder, "x", path), "");
    EXPECT_EQ(path, folder + "x");
    // The extra kMaxLocalPathLength characters push the whole path past the limit, so the check
    // refuses it.
    const std::string deep = folder + std::string(kMaxLocalPathLength, 'd') + "/";
    EXPECT_NE(LocalPathProblem(deep, "x", path), "");
}

TEST_F(LocalFiles, WholeWriteReplacesAnOlderFileAndLeavesNoTemporaryFile) {
    std::ofstream(folder + "x.txt") << "older";
    const std::string bytes = "new content";
    EXPECT_EQ(WriteLocalFileWhole(folder + "x.txt",
                                  reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                  bytes.size()),
              "");
    EXPECT_EQ(Read(folder + "x.txt"), bytes);
    // A null pointer with size zero is accepted and produces an empty file.
    EXPECT_EQ(WriteLocalFileWhole(folder + "empty", nullptr, 0), "");
    EXPECT_EQ(fs::file_size(folder + "empty"), 0u);
    // Exactly these two names show that no temporary file from either write is left in the folder.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"empty", "x.txt"}));
}

TEST_F(LocalFiles, WholeWriteThatCannotLandReportsTheReasonAndKeepsWhatWasThere) {
    fs::create_directories(folder + "taken");
    std::ofstream(folder + "taken/inside") << "kept";
    const std::string bytes = "x";
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    // A folder of that name, and a path through a plain file.
    EXPECT_NE(WriteLocalFileWhole(folder + "taken", data, 1), "");
    EXPECT_EQ(Read(folder + "taken/inside"), "kept");
    std::ofstream(folder + "plain") << "plain";
    EXPECT_NE(WriteLocalFileWhole(folder + "plain/x", data, 1), "");
    EXPECT_EQ(Read(folder + "plain"), "plain");
    // No new or temporary entries appear after the two refused writes.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"plain", "taken"}));
}

TEST_F(LocalFiles, CreatingAFolderOverAPlainFileIsReported) {
    EXPECT_EQ(CreateLocalFolder(folder + "a/b/c"), "");
    EXPECT_TRUE(fs::is_directory(folder + "a/b/c"));
    // Creating a folder that already exists counts as success.
    EXPECT_EQ(CreateLocalFolder(folder + "a/b/c"), ""); // already there
    std::ofstream(folder + "f") << "f";
    EXPECT_NE(CreateLocalFolder(folder + "f/g"), "");
    EXPECT_NE(CreateLocalFolder(folder + "f"), "");
}

// A link where a folder is to be made is refused, whether it leads to a folder elsewhere or
// nowhere: the files meant for it would land outside the chosen folder.
TEST_F(LocalFiles, ALinkInPlaceOfAFolderIsRefused) {
    TempDir elsewhere;
    fs::create_directory_symlink(elsewhere.Path(), folder + "a");
    fs::create_symlink(elsewhere.Path() + "/missing", folder + "dangling");
    EXPECT_EQ(CreateLocalFolder(folder + "a"), "a link stands in its place");
    EXPECT_EQ(CreateLocalFolder(folder + "dangling"), "a link stands in its place");
    // An empty target shows that nothing was created through either link.
    EXPECT_TRUE(elsewhere.Names().empty());
    EXPECT_EQ(Entries(), (std::vector<std::string>{"a", "dangling"}));
}

TEST_F(LocalFiles, UploadChecksAndReadsTheWholeFile) {
    std::int32_t size = -1;
    EXPECT_NE(LocalUploadProblem(folder + "missing", size), "");
    fs::create_directories(folder + "dir");
    EXPECT_EQ(LocalUploadProblem(folder + "dir", size), "it is a folder");
    std::ofstream(folder + "big");
    // resize_file makes a file of kMaxUploadSize + 1 bytes without writing its content, so the
    // size check is reached cheaply.
    fs::resize_file(folder + "big", kMaxUploadSize + 1); // sparse
    EXPECT_EQ(LocalUploadProblem(folder + "big", size), "it is 2 GiB or larger");

    const std::string bytes(3000, 'q');
    std::ofstream(folder + "ok.bin", std::ios::binary) << bytes;
    EXPECT_EQ(LocalUploadProblem(folder + "ok.bin", size), "");
    // On success, the size out-parameter is set to the file's length.
    EXPECT_EQ(size, 3000);
    LocalFile file;
    EXPECT_EQ(ReadLocalFileWhole(folder + "ok.bin", file), "");
    ASSERT_EQ(file.size, 3000);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.data.data()), 3000), bytes);
    EXPECT_NE(ReadLocalFileWhole(folder + "missing", file), "");
    EXPECT_EQ(LocalFileName("/x/y/z.txt"), "z.txt");
}

} // namespace
