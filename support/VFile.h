#pragma once
// Local files behind one interface. VFILE is the abstract file; VF_WIN32 is a file reached
// through a platform file handle and opened with a mode word, VF_DOS a file reached through a
// POSIX descriptor and opened with POSIX open flags. Results: a negative number is one of the
// VF_ERR_* codes below, zero or more is success (a count, a position, a size, an attribute
// word). Print and ReadLine work on any open VFILE.

#include "platform/FileHandle.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Error codes. Callers treat any result from -16 to -1 as an error.
inline constexpr int32_t VF_ERR_OPEN = -1;         // Open failed; the object is closed
inline constexpr int32_t VF_ERR_IO = -3;           // Read or Write failed
inline constexpr int32_t VF_ERR_NO_BUFFER = -4;    // Read or Write received no buffer
inline constexpr int32_t VF_ERR_FLUSH = -6;        // Flush failed
inline constexpr int32_t VF_ERR_TELL = -7;         // Tell failed (VF_WIN32)
inline constexpr int32_t VF_ERR_ORIGIN = -8;       // Seek received an origin other than 0, 1, 2
inline constexpr int32_t VF_ERR_SET_ATTR = -9;     // SetAttributes failed
inline constexpr int32_t VF_ERR_SIZE = -10;        // GetSize failed (VF_WIN32)
inline constexpr int32_t VF_ERR_ERASE = -12;       // Erase failed to delete the file
inline constexpr int32_t VF_ERR_UNSUPPORTED = -13; // not supported by this kind of file

// True for a result from -16 to -1.
inline bool VF_IsError(int32_t result) {
    return result >= -16 && result <= -1;
}

// Mode word of VF_WIN32. Bits 0x100 to 0x4000 are also the attribute word of SetAttributes and
// GetAttributes. Exactly one disposition bit (0x4, 0x8, 0x10, 0x80000, 0x100000) is to be given.
inline constexpr uint32_t VF_READ = 0x1;
inline constexpr uint32_t VF_WRITE = 0x2;
inline constexpr uint32_t VF_CREATE_NEW = 0x4;
inline constexpr uint32_t VF_TRUNCATE_EXISTING = 0x8;
inline constexpr uint32_t VF_OPEN_EXISTING = 0x10;
inline constexpr uint32_t VF_SHARE_DELETE = 0x20;
inline constexpr uint32_t VF_SHARE_READ = 0x40;
inline constexpr uint32_t VF_SHARE_WRITE = 0x80;
inline constexpr uint32_t VF_ATTR_NORMAL = 0x100;
inline constexpr uint32_t VF_ATTR_ARCHIVE = 0x200;
inline constexpr uint32_t VF_ATTR_HIDDEN = 0x400;
inline constexpr uint32_t VF_ATTR_READONLY = 0x800;
inline constexpr uint32_t VF_ATTR_COMPRESSED = 0x1000;
inline constexpr uint32_t VF_ATTR_SYSTEM = 0x2000;
inline constexpr uint32_t VF_ATTR_TEMPORARY = 0x4000;
inline constexpr uint32_t VF_RANDOM_ACCESS = 0x8000;
inline constexpr uint32_t VF_DELETE_ON_CLOSE = 0x10000;
inline constexpr uint32_t VF_SEQUENTIAL_SCAN = 0x20000;
inline constexpr uint32_t VF_WRITE_THROUGH = 0x40000;
inline constexpr uint32_t VF_OPEN_ALWAYS = 0x80000;
inline constexpr uint32_t VF_CREATE_ALWAYS = 0x100000;

// The two mode words the program uses.
inline constexpr uint32_t VF_MODE_READ_EXISTING = 0x11; // read an existing file
inline constexpr uint32_t VF_MODE_CREATE = 0x100003;    // create or overwrite, read and write

class VFILE {
public:
    VFILE() = default;
    VFILE(const VFILE&) = delete;
    VFILE& operator=(const VFILE&) = delete;
    virtual ~VFILE() = default;

    virtual int32_t Close() { return VF_ERR_UNSUPPORTED; }
    virtual int32_t Read(void* /*buffer*/, int32_t /*count*/) { return VF_ERR_UNSUPPORTED; }
    virtual int32_t Write(const void* /*buffer*/, int32_t /*count*/) { return VF_ERR_UNSUPPORTED; }
    virtual int32_t Flush() { return VF_ERR_UNSUPPORTED; }
    virtual int32_t Tell() { return VF_ERR_UNSUPPORTED; }
    // origin: 0 start, 1 current position, 2 end.
    virtual int32_t Seek(int32_t /*offset*/, int32_t /*origin*/) { return VF_ERR_UNSUPPORTED; }
    virtual int32_t SetAttributes(uint32_t /*attributes*/) { return VF_ERR_UNSUPPORTED; }
    virtual int32_t GetAttributes() { return VF_ERR_UNSUPPORTED; }
    virtual int32_t GetSize() { return VF_ERR_UNSUPPORTED; }
    virtual int32_t IsOpen() { return 0; }
    // Closes the file and deletes it from the disk.
    virtual int32_t Erase() { return VF_ERR_UNSUPPORTED; }
    // Non-zero on success, 0 on failure.
    virtual int32_t Truncate(int32_t /*length*/) { return 0; }
};

// A file through a platform file handle, opened with a mode word.
class VF_WIN32 : public VFILE {
public:
    VF_WIN32() = default;
    ~VF_WIN32() override;

    // Closes any file held, then opens name as the mode word says. 0, or -1 (object closed).
    int32_t Open(const char* name, uint32_t mode);

    int32_t Close() override;
    int32_t Read(void* buffer, int32_t count) override;
    int32_t Write(const void* buffer, int32_t count) override;
    int32_t Flush() override;
    int32_t Tell() override;
    // A failure of the move itself is not reported: the result is then 0 as well.
    int32_t Seek(int32_t offset, int32_t origin) override;
    // Sets the attribute bits 0x100 to 0x4000 on the file named at Open (by name).
    int32_t SetAttributes(uint32_t attributes) override;
    // The attributes of the file named at Open as bits 0x100 to 0x4000; 0 when they cannot be
    // read (for example when the file is gone).
    int32_t GetAttributes() override;
    int32_t GetSize() override;
    int32_t IsOpen() override;
    int32_t Erase() override;
    // Ends the file at length, keeping the current position; 1 when done, 0 when not.
    int32_t Truncate(int32_t length) override;

private:
    platform::FileHandle handle = platform::INVALID_HANDLE_VALUE;
    uint32_t mode = 0;
    std::string name; // empty when closed
    int32_t size = 0;
};

// A file through a POSIX descriptor; open flags and permission are passed to open(2).
// Flush, SetAttributes and GetAttributes are not supported (-13).
class VF_DOS : public VFILE {
public:
    VF_DOS() = default;
    ~VF_DOS() override;

    // Closes any file held, then open(name, flags, permission). 0, or -1 (object closed).
    int32_t Open(const char* name, int flags, int permission);

    int32_t Close() override;
    int32_t Read(void* buffer, int32_t count) override;
    int32_t Write(const void* buffer, int32_t count) override;
    int32_t Tell() override; // -1 on failure
    int32_t Seek(int32_t offset, int32_t origin) override;
    int32_t GetSize() override; // -1 on failure
    int32_t IsOpen() override;
    int32_t Erase() override;
    // Sets the length (a longer length extends with zero bytes); returns 1 whatever the outcome.
    int32_t Truncate(int32_t length) override;

private:
    std::string name; // empty when closed
    int descriptor = -1;
};

// A file in memory: what is written lands at the end of its text. Made for writing a file's
// lines first and putting them on the disk whole afterwards.
class VF_MEMORY : public VFILE {
public:
    int32_t Write(const void* buffer, int32_t count) override {
        if (!buffer)
            return VF_ERR_NO_BUFFER;
        text.append(static_cast<const char*>(buffer), static_cast<size_t>(count > 0 ? count : 0));
        return count > 0 ? count : 0;
    }
    int32_t Flush() override { return 0; }
    int32_t IsOpen() override { return 1; }

    [[nodiscard]] const std::string& Text() const { return text; }

private:
    std::string text;
};

// Print's text holds up to this many characters (its buffer is one byte more); a longer text
// is cut there. The longest lines the program prints (a settings line of 1,024 characters, a
// phonebook export line) stay far below it.
inline constexpr size_t VF_PRINT_MAX = 8191;

// printf-style write at the current position (the terminating zero is not written). The result
// of Write, or 0 when the file is not open.
int32_t Print(VFILE* file, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Reads one line of up to capacity bytes, its terminator (CR LF, LF CR, CR or LF) kept, into
// buffer, which must hold capacity + 1 bytes; zero bytes read as spaces. The length of the line,
// or 0 when there is none (buffer then holds the empty text). A longer line comes back in pieces
// of capacity bytes. The file position ends just after the line.
int32_t ReadLine(VFILE* file, char* buffer, int32_t capacity);

// CR or LF: the characters that end a line read by ReadLine.
inline bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}
