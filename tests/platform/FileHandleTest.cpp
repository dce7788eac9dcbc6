/*
 * Checks the Win32-style file calls of the platform layer against real files in a temporary
 * directory. It covers CreateFileA dispositions and access, the read-only attribute as write
 * permission, delete on close, the file pointer and size, and OpenFileDescriptor. Each test makes
 * its own TempDir, so files from one test never reach another. Results are also checked with POSIX
 * calls such as stat, read and unlink.
 */
#include "platform/FileHandle.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;

// Each row gives a disposition, whether the file exists beforehand, whether the open must succeed
// and the content left afterwards, with null meaning no file. The values 0, 6 and 7 lie outside
// the five Win32 dispositions and must be refused without creating or changing anything.
TEST(FileHandle, DispositionsFollowTheirWin32Meaning) {
    struct Case {
        uint32_t disposition;
        bool exists;
        bool opens;
        const char* contentAfter; // null: the file is missing afterwards
    };
    const Case cases[] = {
        {CREATE_NEW, false, true, ""},
        {CREATE_NEW, true, false, "old"},
        {CREATE_ALWAYS, false, true, ""},
        {CREATE_ALWAYS, true, true, ""},
        {OPEN_EXISTING, false, false, nullptr},
        {OPEN_EXISTING, true, true, "old"},
        {OPEN_ALWAYS, false, true, ""},
        {OPEN_ALWAYS, true, true, "old"},
        {TRUNCATE_EXISTING, false, false, nullptr},
        {TRUNCATE_EXISTING, true, true, ""},
        {0, true, false, "old"},
        {6, true, false, "old"},
        {7, false, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.disposition << " exists " << c.exists);
        // A fresh TempDir for each case keeps an earlier case's file from deciding whether this
        // one exists.
        TempDir dir;
        const std::string name = dir.File("f");
        if (c.exists)
            TempDir::Write(name, "old");
        const FileHandle h =
            CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, c.disposition, 0);
        EXPECT_EQ(h != INVALID_HANDLE_VALUE, c.opens);
        if (h != INVALID_HANDLE_VALUE) {
            EXPECT_TRUE(CloseHandle(h));
        }
        struct stat status {};
        const bool existsAfter = stat(name.c_str(), &status) == 0;
        EXPECT_EQ(existsAfter, c.contentAfter != nullptr);
        if (c.contentAfter) {
            EXPECT_EQ(TempDir::Read(name), c.contentAfter);
        }
    }
}

TEST(FileHandle, ReadOnlyIsTheAbsenceOfWritePermission) {
    TempDir dir;
    const std::string name = dir.File("ro");
    TempDir::Write(name, "keep");
    EXPECT_EQ(GetFileAttributesA(name.c_str()), FILE_ATTRIBUTE_NORMAL);
    ASSERT_TRUE(SetFileAttributesA(name.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
    // Hidden has no counterpart here and does not read back; only READONLY does.
    EXPECT_EQ(GetFileAttributesA(name.c_str()), FILE_ATTRIBUTE_READONLY);

    // Refused for writing, emptying and deleting, even for a privileged user; reading works.
    EXPECT_EQ(CreateFileA(name.c_str(), GENERIC_WRITE, 0, OPEN_EXISTING, 0), INVALID_HANDLE_VALUE);
    // CREATE_ALWAYS is refused even with read access alone, because it would empty the file.
    EXPECT_EQ(CreateFileA(name.c_str(), GENERIC_READ, 0, CREATE_ALWAYS, 0), INVALID_HANDLE_VALUE);
    EXPECT_FALSE(DeleteFileA(name.c_str()));
    const FileHandle h = CreateFileA(name.c_str(), GENERIC_READ, 0, OPEN_EXISTING, 0);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    CloseHandle(h);
    EXPECT_EQ(TempDir::Read(name), "keep");

    // Clearing the attribute gives back write permission, so the delete then succeeds. On a
    // missing file, reading the attributes gives INVALID_FILE_ATTRIBUTES and setting them fails.
    ASSERT_TRUE(SetFileAttributesA(name.c_str(), FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(GetFileAttributesA(name.c_str()), FILE_ATTRIBUTE_NORMAL);
    EXPECT_TRUE(DeleteFileA(name.c_str()));
    EXPECT_EQ(GetFileAttributesA(name.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_FALSE(SetFileAttributesA(name.c_str(), FILE_ATTRIBUTE_NORMAL));
}

// The read-only attribute given at creation applies to the file, not to the handle just opened for
// writing, so the 3-byte write succeeds.
TEST(FileHandle, NewReadOnlyFileIsWritableThroughItsHandleOnly) {
    TempDir dir;
    const std::string name = dir.File("new");
    const FileHandle h =
        CreateFileA(name.c_str(), GENERIC_WRITE, 0, CREATE_NEW, FILE_ATTRIBUTE_READONLY);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    uint32_t done = 0;
    EXPECT_TRUE(WriteFile(h, "abc", 3, &done));
    EXPECT_EQ(done, 3u);
    CloseHandle(h);
    EXPECT_EQ(GetFileAttributesA(name.c_str()), FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(TempDir::Read(name), "abc");
}

// A directory cannot be opened or deleted as a file, but its attributes report
// FILE_ATTRIBUTE_DIRECTORY.
TEST(FileHandle, DirectoriesAreNotFiles) {
    TempDir dir;
    EXPECT_EQ(CreateFileA(dir.Path().c_str(), GENERIC_READ, 0, OPEN_EXISTING, 0),
              INVALID_HANDLE_VALUE);
    EXPECT_FALSE(DeleteFileA(dir.Path().c_str()));
    EXPECT_EQ(GetFileAttributesA(dir.Path().c_str()), FILE_ATTRIBUTE_DIRECTORY);
}

TEST(FileHandle, OpenFileDescriptorOpensFilesAndRefusesFolders) {
    TempDir dir;
    const std::string name = dir.File("f");
    TempDir::Write(name, "xyz");
    const int fd = OpenFileDescriptor(name.c_str(), O_RDONLY | O_CLOEXEC, 0);
    ASSERT_GE(fd, 0);
    char bytes[4] = {};
    EXPECT_EQ(read(fd, bytes, sizeof bytes), 3);
    EXPECT_STREQ(bytes, "xyz");
    close(fd);

    // A plain POSIX open of a directory with O_RDONLY succeeds, so this -1 shows
    // OpenFileDescriptor refuses directories itself. A missing file also gives -1.
    EXPECT_EQ(OpenFileDescriptor(dir.Path().c_str(), O_RDONLY | O_CLOEXEC, 0), -1);
    EXPECT_EQ(OpenFileDescriptor(dir.File("missing").c_str(), O_RDONLY | O_CLOEXEC, 0), -1);

    const std::string made = dir.File("made");
    const int created = OpenFileDescriptor(made.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(created, 0);
    close(created);
    struct stat status {};
    ASSERT_EQ(stat(made.c_str(), &status), 0);
    // The mode argument reaches the created file: its permission bits read back as 0600.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST(FileHandle, DeleteOnCloseRemovesTheFileAtClose) {
    TempDir dir;
    const std::string name = dir.File("tmp");
    const FileHandle h = CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS,
                                     FILE_FLAG_DELETE_ON_CLOSE);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_NE(GetFileAttributesA(name.c_str()), INVALID_FILE_ATTRIBUTES);
    CloseHandle(h);
    EXPECT_EQ(GetFileAttributesA(name.c_str()), INVALID_FILE_ATTRIBUTES);
}

// The file removed at close is the one that was opened, not whatever the path names at close time.
// A relative path is not resolved again after a change of directory, and a file put in place of an
// unlinked one is kept.
TEST(FileHandle, DeleteOnCloseRemovesTheOpenedFileOnly) {
    TempDir opened, other;
    // The current directory is given back however the test ends.
    const struct Restore {
        std::filesystem::path saved = std::filesystem::current_path();
        ~Restore() { std::filesystem::current_path(saved); }
    } restore;
    ASSERT_EQ(chdir(opened.Path().c_str()), 0);
    const FileHandle relative = CreateFileA("tmp", GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS,
                                            FILE_FLAG_DELETE_ON_CLOSE);
    ASSERT_NE(relative, INVALID_HANDLE_VALUE);
    TempDir::Write(other.File("tmp"), "keep");
    ASSERT_EQ(chdir(other.Path().c_str()), 0);
    CloseHandle(relative);
    EXPECT_EQ(TempDir::Read(other.File("tmp")), "keep") << "a change of directory moves nothing";
    EXPECT_EQ(GetFileAttributesA(opened.File("tmp").c_str()), INVALID_FILE_ATTRIBUTES);

    const std::string name = opened.File("replaced");
    const FileHandle h = CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS,
                                     FILE_FLAG_DELETE_ON_CLOSE);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    ASSERT_EQ(unlink(name.c_str()), 0);
    TempDir::Write(name, "new");
    CloseHandle(h);
    EXPECT_EQ(TempDir::Read(name), "new") << "a file put in its place is kept";
}

// Ten bytes give size 10, with the high word set to 0. Seeking -3 from the end gives 7, and -2
// from there gives 5. A negative position from the start and the unknown method 3 both give
// INVALID_SET_FILE_POINTER.
TEST(FileHandle, PointerSizeAndEnd) {
    TempDir dir;
    const std::string name = dir.File("p");
    TempDir::Write(name, "0123456789");
    const FileHandle h =
        CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, OPEN_EXISTING, 0);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    uint32_t high = 99;
    EXPECT_EQ(GetFileSize(h, &high), 10u);
    EXPECT_EQ(high, 0u);
    EXPECT_EQ(SetFilePointer(h, -3, FILE_END), 7u);
    EXPECT_EQ(SetFilePointer(h, -2, FILE_CURRENT), 5u);
    EXPECT_EQ(SetFilePointer(h, -1, FILE_BEGIN), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(SetFilePointer(h, 0, 3), INVALID_SET_FILE_POINTER);
    // Moving to 4 and setting the end there cuts the file to "0123".
    EXPECT_EQ(SetFilePointer(h, 4, FILE_BEGIN), 4u);
    EXPECT_TRUE(SetEndOfFile(h));
    EXPECT_EQ(GetFileSize(h, nullptr), 4u);
    EXPECT_TRUE(FlushFileBuffers(h));
    CloseHandle(h);
    EXPECT_EQ(TempDir::Read(name), "0123");
    // An invalid handle gives INVALID_FILE_SIZE and a failed flush.
    EXPECT_EQ(GetFileSize(INVALID_HANDLE_VALUE, nullptr), INVALID_FILE_SIZE);
    EXPECT_FALSE(FlushFileBuffers(INVALID_HANDLE_VALUE));
}
