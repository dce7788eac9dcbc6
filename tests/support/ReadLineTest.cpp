/*
 * Tests ReadLine on VF_WIN32 and VF_DOS files over the same bytes: each call gives one line with
 * its own end, at most capacity bytes, terminated, with zero bytes turned into blanks, and 0 at
 * the end of the file or on a closed, unreadable or null file.
 */
#include "support/VFile.h"
#include "tests/platform/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <vector>

namespace {

// The lines ReadLine gives over the bytes with the capacity, on both kinds of file.
template <typename File> std::vector<std::string> Lines(File& file, int32_t capacity) {
    std::vector<std::string> lines;
    // One byte more than the capacity for the terminator; the 'Q' fill lets the check at index n
    // catch a line left unterminated.
    std::vector<char> buffer(static_cast<size_t>(capacity) + 1, 'Q');
    // The guard stops the loop after 1000 calls if ReadLine never returns 0.
    for (int guard = 0; guard < 1000; ++guard) {
        const int32_t n = ReadLine(&file, buffer.data(), capacity);
        EXPECT_EQ(buffer[static_cast<size_t>(n)], 0) << "the line is terminated";
        if (n == 0)
            break;
        lines.emplace_back(buffer.data(), static_cast<size_t>(n));
    }
    return lines;
}

struct Case {
    std::string bytes;
    int32_t capacity;
    std::vector<std::string> lines;
};

// "\n\r" is one end, while "\r\r" and "\n\n" each end two lines. A capacity of 4 cuts "abc\r\nd"
// into "abc\r", "\n" and "d", splitting the pair. A capacity of 1 gives one byte per call, and
// each zero byte reads as a blank.
const Case kCases[] = {
    {"ab\r\ncd", 512, {"ab\r\n", "cd"}},
    {"a\n\rb", 512, {"a\n\r", "b"}},
    {"a\r\rb", 512, {"a\r", "\r", "b"}},
    {"a\n\nb\n", 512, {"a\n", "\n", "b\n"}},
    {"a\r\n\r\nb", 512, {"a\r\n", "\r\n", "b"}},
    {"0123456789", 4, {"0123", "4567", "89"}},
    {"abc\r\nd", 4, {"abc\r", "\n", "d"}}, // a CR LF pair cut by the piece's end
    {std::string("a\0b\r\n", 5), 512, {"a b\r\n"}},
    {std::string("\0\0", 2), 512, {"  "}},
    {"", 512, {}},
    {"\r", 1, {"\r"}},
    {"x\r\ny", 1, {"x", "\r", "\n", "y"}},
};

} // namespace

TEST(ReadLine, TerminatorsPiecesAndZeroBytesOnBothKindsOfFile) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes) + " capacity " + std::to_string(c.capacity));
        TempDir dir;
        const std::string name = dir.File("lines");
        TempDir::Write(name, c.bytes);
        VF_WIN32 win;
        ASSERT_EQ(win.Open(name.c_str(), VF_MODE_READ_EXISTING), 0);
        EXPECT_EQ(Lines(win, c.capacity), c.lines);
        VF_DOS dos;
        ASSERT_EQ(dos.Open(name.c_str(), O_RDONLY, 0), 0);
        EXPECT_EQ(Lines(dos, c.capacity), c.lines);
    }
}

TEST(ReadLine, LeavesThePositionJustAfterTheLine) {
    TempDir dir;
    const std::string name = dir.File("pos");
    TempDir::Write(name, "one\r\ntwo\nthree");
    VF_WIN32 file;
    ASSERT_EQ(file.Open(name.c_str(), VF_MODE_READ_EXISTING), 0);
    char buffer[513];
    // Returns the line's length with its end, leaving the position right after it: 5 after
    // "one\r\n", then 9 after "two\n".
    EXPECT_EQ(ReadLine(&file, buffer, 512), 5);
    EXPECT_EQ(file.Tell(), 5);
    EXPECT_EQ(ReadLine(&file, buffer, 512), 4);
    EXPECT_EQ(file.Tell(), 9);
}

TEST(ReadLine, ClosedFileOrNoRoomGivesNothing) {
    VF_WIN32 closed;
    char buffer[8] = "junk";
    // A closed file gives 0 and an empty buffer.
    EXPECT_EQ(ReadLine(&closed, buffer, 7), 0);
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(ReadLine(nullptr, buffer, 7), 0);
    TempDir dir;
    TempDir::Write(dir.File("f"), "abc");
    VF_WIN32 file;
    ASSERT_EQ(file.Open(dir.File("f").c_str(), VF_MODE_READ_EXISTING), 0);
    // A capacity of zero or less gives 0 and leaves the position at 0.
    EXPECT_EQ(ReadLine(&file, buffer, 0), 0);
    EXPECT_EQ(ReadLine(&file, buffer, -3), 0);
    EXPECT_EQ(file.Tell(), 0);
    // A file opened for writing only cannot be read: an error gives no line.
    VF_WIN32 writeOnly;
    ASSERT_EQ(writeOnly.Open(dir.File("g").c_str(), VF_WRITE | VF_CREATE_ALWAYS), 0);
    writeOnly.Write("abc", 3);
    writeOnly.Seek(0, 0);
    EXPECT_EQ(ReadLine(&writeOnly, buffer, 7), 0);
}
