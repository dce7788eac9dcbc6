/*
 * Checks the VFILE family against real files in a temporary folder. A bare VFILE answers -13 to
 * nearly every call. VF_WIN32 opens by a mode word of access, disposition and attribute bits.
 * VF_DOS opens by open-style flags and a permission mode, and Print formats into whichever file it
 * is given. Each test makes its own TempDir, drives one object through Open, I/O and Close, then
 * rereads the file with TempDir::Read, so what the object reports is checked against what reached
 * the disk.
 */
#include "support/VFile.h"

#include "tests/platform/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <sys/stat.h>

namespace {

// True whenever stat succeeds, so any kind of entry counts, not only a regular file.
bool Exists(const std::string& name) {
    struct stat status {};
    return stat(name.c_str(), &status) == 0;
}

} // namespace

// A bare VFILE has no file behind it: every call answers -13 except IsOpen and Truncate, which
// give 0.
TEST(VFileBase, AnswersNotSupportedExceptIsOpenAndTruncate) {
    VFILE file;
    char buffer[4];
    EXPECT_EQ(file.Close(), -13);
    EXPECT_EQ(file.Read(buffer, 4), -13);
    EXPECT_EQ(file.Write(buffer, 4), -13);
    EXPECT_EQ(file.Flush(), -13);
    EXPECT_EQ(file.Tell(), -13);
    EXPECT_EQ(file.Seek(0, 0), -13);
    EXPECT_EQ(file.SetAttributes(0x100), -13);
    EXPECT_EQ(file.GetAttributes(), -13);
    EXPECT_EQ(file.GetSize(), -13);
    EXPECT_EQ(file.Erase(), -13);
    EXPECT_EQ(file.IsOpen(), 0);
    EXPECT_EQ(file.Truncate(0), 0);
}

// A failed open must not create the file. A null buffer is answered with -4 rather than the -3 the
// closed file gives a real buffer.
TEST(VF_WIN32, MissingFileFailsToOpenForReading) {
    TempDir dir;
    VF_WIN32 file;
    EXPECT_EQ(file.Open(dir.File("missing").c_str(), VF_MODE_READ_EXISTING), -1);
    EXPECT_EQ(file.IsOpen(), 0);
    char buffer[4];
    EXPECT_EQ(file.Read(buffer, 4), -3);
    EXPECT_EQ(file.Write("x", 1), -3);
    EXPECT_EQ(file.Read(nullptr, 4), -4);
    EXPECT_EQ(file.Tell(), -7);
    EXPECT_EQ(file.GetSize(), -10);
    EXPECT_EQ(file.Flush(), -6);
    EXPECT_EQ(file.Erase(), -12);
    EXPECT_FALSE(Exists(dir.File("missing")));
}

// The old contents show that VF_MODE_CREATE empties the file (size 0 at once). The zero byte in
// the middle shows nothing stops at a terminator. After Seek(1, 0), a read of 8 gets the 4 bytes
// left, and the next read gets 0.
TEST(VF_WIN32, CreateModeEmptiesAnExistingFileAndWritesReadBack) {
    TempDir dir;
    const std::string name = dir.File("out.bin");
    TempDir::Write(name, "previous contents");
    VF_WIN32 file;
    ASSERT_EQ(file.Open(name.c_str(), VF_MODE_CREATE), 0);
    EXPECT_NE(file.IsOpen(), 0);
    EXPECT_EQ(file.GetSize(), 0);
    const std::string bytes("ab\0cd", 5);
    EXPECT_EQ(file.Write(bytes.data(), 5), 5);
    EXPECT_EQ(file.Tell(), 5);
    EXPECT_EQ(file.GetSize(), 5);
    EXPECT_EQ(file.Seek(1, 0), 0);
    char buffer[8] = {};
    EXPECT_EQ(file.Read(buffer, 8), 4);
    EXPECT_EQ(std::string(buffer, 4), bytes.substr(1));
    EXPECT_EQ(file.Read(buffer, 8), 0);
    EXPECT_EQ(file.Read(nullptr, 1), -4);
    EXPECT_EQ(file.Write(nullptr, 1), -4);
    EXPECT_EQ(file.Read(buffer, -1), -3);
    EXPECT_EQ(file.Flush(), 0);
    EXPECT_EQ(file.Close(), 0);
    EXPECT_EQ(file.IsOpen(), 0);
    EXPECT_EQ(TempDir::Read(name), bytes);
}

TEST(VF_WIN32, ReadModeRefusesWritingAndKeepsTheFile) {
    TempDir dir;
    const std::string name = dir.File("in.txt");
    TempDir::Write(name, "hello");
    VF_WIN32 file;
    ASSERT_EQ(file.Open(name.c_str(), VF_MODE_READ_EXISTING), 0);
    EXPECT_EQ(file.GetSize(), 5);
    EXPECT_EQ(file.Write("x", 1), -3);
    char buffer[5];
    EXPECT_EQ(file.Read(buffer, 5), 5);
    file.Close();
    EXPECT_EQ(TempDir::Read(name), "hello");
}

// Each word lacks a disposition or carries two, with or without access bits. Each must fail with
// -1, leave the object closed and leave the existing byte alone.
TEST(VF_WIN32, ModeWordsWithoutExactlyOneDispositionFail) {
    TempDir dir;
    const std::string name = dir.File("f");
    TempDir::Write(name, "x");
    const uint32_t modes[] = {0, VF_READ, VF_READ | VF_WRITE | VF_ATTR_NORMAL,
                              VF_READ | VF_OPEN_EXISTING | VF_TRUNCATE_EXISTING, // 3|5 = 7
                              VF_READ | VF_CREATE_ALWAYS | VF_OPEN_ALWAYS};      // 2|4 = 6
    for (uint32_t mode : modes) {
        SCOPED_TRACE(mode);
        VF_WIN32 file;
        EXPECT_EQ(file.Open(name.c_str(), mode), -1);
        EXPECT_EQ(file.IsOpen(), 0);
    }
    EXPECT_EQ(TempDir::Read(name), "x");
}

// Opening an open object switches it to the new file: the size is b's 7, not a's 5.
TEST(VF_WIN32, OpeningAgainClosesTheFirstFile) {
    TempDir dir;
    TempDir::Write(dir.File("a"), "first");
    TempDir::Write(dir.File("b"), "second!");
    VF_WIN32 file;
    ASSERT_EQ(file.Open(dir.File("a").c_str(), VF_MODE_READ_EXISTING), 0);
    ASSERT_EQ(file.Open(dir.File("b").c_str(), VF_MODE_READ_EXISTING), 0);
    EXPECT_EQ(file.GetSize(), 7);
    // A failing open leaves the object closed.
    EXPECT_EQ(file.Open(dir.File("c").c_str(), VF_MODE_READ_EXISTING), -1);
    EXPECT_EQ(file.IsOpen(), 0);
}

// One 10-byte file, cases run in order, each starting where the last left off. 4 from the start
// gives 4, 2 from the current position gives 6, and -1 from the end gives 9. Origins 3 and -1 are
// refused with -8 and the position stays at 9. -5 from current gives 4. -100 from current would
// pass the start, so it answers 0 and stays at 4.
TEST(VF_WIN32, SeekRefusesBadOriginsAndKeepsThePosition) {
    TempDir dir;
    const std::string name = dir.File("s");
    TempDir::Write(name, "0123456789");
    VF_WIN32 file;
    ASSERT_EQ(file.Open(name.c_str(), VF_MODE_READ_EXISTING), 0);
    struct Case {
        int32_t offset, origin, result, position;
    };
    const Case cases[] = {
        {4, 0, 0, 4},   {2, 1, 0, 6},  {-1, 2, 0, 9},  {1, 3, -8, 9},
        {0, -1, -8, 9}, {-5, 1, 0, 4}, {-100, 1, 0, 4}}; // failed move: 0, no move
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset << "," << c.origin);
        EXPECT_EQ(file.Seek(c.offset, c.origin), c.result);
        EXPECT_EQ(file.Tell(), c.position);
    }
}

// Truncate(3) answers 1 and leaves the position at 8, past the new end. A negative length answers
// 0, and so does a closed file. The disk then holds 012.
TEST(VF_WIN32, TruncateEndsTheFileAndKeepsThePosition) {
    TempDir dir;
    const std::string name = dir.File("t");
    TempDir::Write(name, "0123456789");
    VF_WIN32 file;
    ASSERT_EQ(file.Open(name.c_str(), VF_READ | VF_WRITE | VF_OPEN_EXISTING), 0);
    file.Seek(8, 0);
    EXPECT_EQ(file.Truncate(3), 1);
    EXPECT_EQ(file.Tell(), 8);
    EXPECT_EQ(file.GetSize(), 3);
    EXPECT_EQ(file.Truncate(-1), 0);
    file.Close();
    EXPECT_EQ(TempDir::Read(name), "012");
    EXPECT_EQ(file.Truncate(0), 0);
}

// A new file reads 0x100, the same word given back after setting VF_ATTR_NORMAL. Read-only with
// hidden and archive reads back as 0x800 alone. Once the file is closed, setting answers -9 and
// getting answers 0.
TEST(VF_WIN32, AttributesMapReadOnlyAndNormal) {
    TempDir dir;
    const std::string name = dir.File("a");
    VF_WIN32 file;
    ASSERT_EQ(file.Open(name.c_str(), VF_MODE_CREATE), 0);
    EXPECT_EQ(file.GetAttributes(), 0x100);
    EXPECT_EQ(file.SetAttributes(VF_ATTR_READONLY | VF_ATTR_HIDDEN | VF_ATTR_ARCHIVE), 0);
    EXPECT_EQ(file.GetAttributes(), 0x800); // hidden and archive mean nothing here
    EXPECT_EQ(file.SetAttributes(VF_ATTR_NORMAL), 0);
    EXPECT_EQ(file.GetAttributes(), 0x100);
    file.Close();
    EXPECT_EQ(file.SetAttributes(VF_ATTR_NORMAL), -9);
    EXPECT_EQ(file.GetAttributes(), 0);
}

TEST(VF_WIN32, EraseClosesAndDeletes) {
    TempDir dir;
    const std::string name = dir.File("e");
    VF_WIN32 file;
    ASSERT_EQ(file.Open(name.c_str(), VF_MODE_CREATE), 0);
    EXPECT_EQ(file.Erase(), 0);
    EXPECT_EQ(file.IsOpen(), 0);
    EXPECT_FALSE(Exists(name));
    EXPECT_EQ(file.Erase(), -12);
}

// Read-only given at creation does not stop writes through the creating handle. Later,
// VF_CREATE_NEW fails because the name exists, and VF_MODE_CREATE fails rather than overwrite.
TEST(VF_WIN32, CreatedReadOnlyFileAndNewFileMode) {
    TempDir dir;
    const std::string name = dir.File("n");
    VF_WIN32 file;
    ASSERT_EQ(file.Open(name.c_str(), VF_READ | VF_WRITE | VF_CREATE_NEW | VF_ATTR_READONLY), 0);
    EXPECT_EQ(file.Write("z", 1), 1);
    file.Close();
    EXPECT_EQ(file.Open(name.c_str(), VF_READ | VF_CREATE_NEW), -1);
    EXPECT_EQ(file.Open(name.c_str(), VF_MODE_CREATE), -1); // read-only cannot be overwritten
    EXPECT_EQ(TempDir::Read(name), "z");
}

// The destructor closes the file at the end of the scope, and VF_DELETE_ON_CLOSE then removes it
// without any explicit Close.
TEST(VF_WIN32, DestructionClosesAndDeleteOnCloseApplies) {
    TempDir dir;
    const std::string name = dir.File("d");
    {
        VF_WIN32 file;
        ASSERT_EQ(file.Open(name.c_str(), VF_MODE_CREATE | VF_DELETE_ON_CLOSE), 0);
        EXPECT_TRUE(Exists(name));
    }
    EXPECT_FALSE(Exists(name));
}

// Without O_CREAT a missing file fails. CR LF bytes pass unchanged: 4 written, 3 read after
// Seek(1, 0). Truncate(6) grows 4 bytes to 6 with zero bytes, and Truncate(-5) still answers 1.
// After Close, Tell and GetSize give -1, and a second Close gives 0.
TEST(VF_DOS, OpenReadWriteSeekTruncate) {
    TempDir dir;
    const std::string name = dir.File("dos");
    VF_DOS file;
    EXPECT_EQ(file.IsOpen(), 0);
    EXPECT_EQ(file.Open(name.c_str(), O_RDWR, 0), -1);
    ASSERT_EQ(file.Open(name.c_str(), O_RDWR | O_CREAT, 0644), 0);
    EXPECT_NE(file.IsOpen(), 0);
    EXPECT_EQ(file.Write("a\r\nb", 4), 4);
    EXPECT_EQ(file.Tell(), 4);
    EXPECT_EQ(file.GetSize(), 4);
    EXPECT_EQ(file.Seek(1, 0), 0);
    EXPECT_EQ(file.Seek(0, 7), -8);
    EXPECT_EQ(file.Tell(), 1);
    char buffer[8];
    EXPECT_EQ(file.Read(buffer, 8), 3);
    EXPECT_EQ(std::string(buffer, 3), "\r\nb");
    EXPECT_EQ(file.Read(nullptr, 8), -4);
    EXPECT_EQ(file.Truncate(6), 1);
    EXPECT_EQ(file.GetSize(), 6);
    EXPECT_EQ(file.Truncate(-5), 1); // result 1 whatever the outcome
    EXPECT_EQ(file.GetSize(), 6);
    EXPECT_EQ(file.Close(), 0);
    EXPECT_EQ(TempDir::Read(name), std::string("a\r\nb\0\0", 6));
    EXPECT_EQ(file.Tell(), -1);
    EXPECT_EQ(file.GetSize(), -1);
    EXPECT_EQ(file.Read(buffer, 1), -3);
    EXPECT_EQ(file.Close(), 0);
}

// Flush and the attribute calls keep the base's -13. Erase closes and removes the file, then
// answers -12. Opening a folder fails and leaves the object closed.
TEST(VF_DOS, UnsupportedOperationsAndErase) {
    TempDir dir;
    const std::string name = dir.File("dos");
    VF_DOS file;
    ASSERT_EQ(file.Open(name.c_str(), O_RDWR | O_CREAT, 0644), 0);
    EXPECT_EQ(file.Flush(), -13);
    EXPECT_EQ(file.SetAttributes(0x800), -13);
    EXPECT_EQ(file.GetAttributes(), -13);
    EXPECT_EQ(file.Erase(), 0);
    EXPECT_EQ(file.IsOpen(), 0);
    EXPECT_FALSE(Exists(name));
    EXPECT_EQ(file.Erase(), -12);
    // A folder is no file.
    EXPECT_EQ(file.Open(dir.Path().c_str(), O_RDONLY, 0), -1);
    EXPECT_EQ(file.IsOpen(), 0);
}

// A closed or null file gets 0 and nothing is written. Otherwise the answer is the bytes written:
// Key, =, -12, ;, x and CR LF make 3+1+3+1+1+2 = 11.
TEST(Print, FormatsAtThePositionAndRefusesClosedFiles) {
    TempDir dir;
    const std::string name = dir.File("p");
    VF_WIN32 file;
    EXPECT_EQ(Print(&file, "%d", 5), 0);
    EXPECT_EQ(Print(nullptr, "%d", 5), 0);
    ASSERT_EQ(file.Open(name.c_str(), VF_MODE_CREATE), 0);
    EXPECT_EQ(Print(&file, "%s=%d;%c\r\n", "Key", -12, 'x'), 11);
    EXPECT_EQ(Print(&file, "%s", ""), 0);
    file.Close();
    EXPECT_EQ(TempDir::Read(name), "Key=-12;x\r\n");
    EXPECT_FALSE(Exists(dir.File("never")));
}

// Text of exactly VF_PRINT_MAX bytes is written whole. Text 500 bytes longer is cut to
// VF_PRINT_MAX, and the answer is the bytes written, not the full formatted length.
TEST(Print, LongTextIsCutAtTheBuffer) {
    TempDir dir;
    const std::string name = dir.File("long");
    VF_WIN32 file;
    ASSERT_EQ(file.Open(name.c_str(), VF_MODE_CREATE), 0);
    const std::string fits(VF_PRINT_MAX, 'a');
    EXPECT_EQ(Print(&file, "%s", fits.c_str()), static_cast<int32_t>(VF_PRINT_MAX));
    const std::string tooLong(VF_PRINT_MAX + 500, 'b');
    EXPECT_EQ(Print(&file, "%s", tooLong.c_str()), static_cast<int32_t>(VF_PRINT_MAX));
    file.Close();
    EXPECT_EQ(TempDir::Read(name), fits + std::string(VF_PRINT_MAX, 'b'));
}
