/*
 * Two file classes over the platform layer. VF_WIN32 drives handle-style calls and turns its mode
 * word into access, share, disposition and flag values through the ModeBit tables; VF_DOS works on
 * a POSIX descriptor. Each Open first closes whatever was open, and Close resets the object so it
 * can be opened again. Print formats into a bounded stack buffer and writes it. ReadLine reads a
 * chunk, keeps the first line with its ending and seeks the file back over the rest, so successive
 * calls walk the file line by line.
 */
#include "support/VFile.h"

#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace platform;

// A mode-word bit and the platform value it stands for.
struct ModeBit {
    uint32_t modeBit;
    uint32_t platformValue;
};

// Bits 0x100 to 0x4000: the platform attributes.
constexpr ModeBit kAttributes[] = {
    {VF_ATTR_NORMAL, FILE_ATTRIBUTE_NORMAL},         {VF_ATTR_ARCHIVE, FILE_ATTRIBUTE_ARCHIVE},
    {VF_ATTR_HIDDEN, FILE_ATTRIBUTE_HIDDEN},         {VF_ATTR_READONLY, FILE_ATTRIBUTE_READONLY},
    {VF_ATTR_COMPRESSED, FILE_ATTRIBUTE_COMPRESSED}, {VF_ATTR_SYSTEM, FILE_ATTRIBUTE_SYSTEM},
    {VF_ATTR_TEMPORARY, FILE_ATTRIBUTE_TEMPORARY},
};
constexpr ModeBit kFlags[] = {
    {VF_RANDOM_ACCESS, FILE_FLAG_RANDOM_ACCESS},
    {VF_DELETE_ON_CLOSE, FILE_FLAG_DELETE_ON_CLOSE},
    {VF_SEQUENTIAL_SCAN, FILE_FLAG_SEQUENTIAL_SCAN},
    {VF_WRITE_THROUGH, FILE_FLAG_WRITE_THROUGH},
};
// The numeric dispositions, OR-ed when several bits are set.
constexpr ModeBit kDispositions[] = {
    {VF_CREATE_NEW, CREATE_NEW},       {VF_TRUNCATE_EXISTING, TRUNCATE_EXISTING},
    {VF_OPEN_EXISTING, OPEN_EXISTING}, {VF_OPEN_ALWAYS, OPEN_ALWAYS},
    {VF_CREATE_ALWAYS, CREATE_ALWAYS},
};
constexpr ModeBit kShareModes[] = {
    {VF_SHARE_DELETE, FILE_SHARE_DELETE},
    {VF_SHARE_READ, FILE_SHARE_READ},
    {VF_SHARE_WRITE, FILE_SHARE_WRITE},
};

// The OR of the platform values of the table's bits set in `word`.
template <std::size_t N> uint32_t PlatformBits(uint32_t word, const ModeBit (&table)[N]) {
    // Bits with no table entry are ignored: VF_SHARE_READ | VF_SHARE_WRITE in the word gives
    // FILE_SHARE_READ | FILE_SHARE_WRITE.
    uint32_t value = 0;
    for (const ModeBit& bit : table)
        if (word & bit.modeBit)
            value |= bit.platformValue;
    return value;
}

uint32_t PlatformAttributes(uint32_t word) {
    return PlatformBits(word, kAttributes);
}

uint32_t PlatformFlags(uint32_t mode) {
    // The platform's flags argument carries the attribute bits as well as the flags.
    return PlatformAttributes(mode) | PlatformBits(mode, kFlags);
}

uint32_t Disposition(uint32_t mode) {
    return PlatformBits(mode, kDispositions);
}

uint32_t ShareMode(uint32_t mode) {
    return PlatformBits(mode, kShareModes);
}

int32_t DescriptorRead(int fd, void* buffer, int32_t count) {
    // A null buffer is reported apart from other failures, and a negative count is refused before
    // the unsigned cast.
    if (!buffer)
        return VF_ERR_NO_BUFFER;
    if (fd < 0 || count < 0)
        return VF_ERR_IO;
    // The descriptor is read as a handle is: whole, retried while a signal interrupts it.
    uint32_t done = 0;
    if (!ReadFile(fd, buffer, static_cast<uint32_t>(count), &done))
        return VF_ERR_IO;
    return static_cast<int32_t>(done);
}

int32_t DescriptorWrite(int fd, const void* buffer, int32_t count) {
    if (!buffer)
        return VF_ERR_NO_BUFFER;
    if (fd < 0 || count < 0)
        return VF_ERR_IO;
    uint32_t done = 0;
    if (!WriteFile(fd, buffer, static_cast<uint32_t>(count), &done))
        return VF_ERR_IO;
    return static_cast<int32_t>(done);
}

} // namespace

// ---- VF_WIN32 ----

VF_WIN32::~VF_WIN32() {
    // Qualified, so this class's Close runs without virtual dispatch.
    VF_WIN32::Close();
}

int32_t VF_WIN32::Open(const char* fileName, uint32_t openMode) {
    // Closing first lets one object be reopened; a failed open leaves it closed.
    Close();
    if (!fileName)
        return VF_ERR_OPEN;
    uint32_t access = 0;
    if (openMode & VF_READ)
        access |= GENERIC_READ;
    if (openMode & VF_WRITE)
        access |= GENERIC_WRITE;
    const FileHandle opened = CreateFileA(fileName, access, ShareMode(openMode),
                                          Disposition(openMode), PlatformFlags(openMode));
    if (opened == INVALID_HANDLE_VALUE)
        return VF_ERR_OPEN;
    handle = opened;
    mode = openMode;
    name = fileName;
    return 0;
}

int32_t VF_WIN32::Close() {
    if (handle != INVALID_HANDLE_VALUE)
        CloseHandle(handle);
    handle = INVALID_HANDLE_VALUE;
    mode = 0;
    name.clear();
    size = 0;
    return 0;
}

int32_t VF_WIN32::Read(void* buffer, int32_t count) {
    if (!buffer)
        return VF_ERR_NO_BUFFER;
    uint32_t done = 0;
    if (count < 0 || !ReadFile(handle, buffer, static_cast<uint32_t>(count), &done))
        return VF_ERR_IO;
    return static_cast<int32_t>(done);
}

int32_t VF_WIN32::Write(const void* buffer, int32_t count) {
    if (!buffer)
        return VF_ERR_NO_BUFFER;
    uint32_t done = 0;
    if (count < 0 || !WriteFile(handle, buffer, static_cast<uint32_t>(count), &done))
        return VF_ERR_IO;
    return static_cast<int32_t>(done);
}

int32_t VF_WIN32::Flush() {
    return FlushFileBuffers(handle) ? 0 : VF_ERR_FLUSH;
}

int32_t VF_WIN32::Tell() {
    const uint32_t position = SetFilePointer(handle, 0, FILE_CURRENT);
    return position == INVALID_SET_FILE_POINTER ? VF_ERR_TELL : static_cast<int32_t>(position);
}

int32_t VF_WIN32::Seek(int32_t offset, int32_t origin) {
    if (origin < 0 || origin > 2)
        return VF_ERR_ORIGIN;
    // Origins 0 to 2 go straight to the platform as the move method; the result is 0 whenever the
    // origin is in range.
    SetFilePointer(handle, offset, static_cast<uint32_t>(origin));
    return 0;
}

int32_t VF_WIN32::SetAttributes(uint32_t attributes) {
    // Attributes are set and read through the name kept at Open, so a closed object has no name to
    // act on.
    if (name.empty() || !SetFileAttributesA(name.c_str(), PlatformAttributes(attributes)))
        return VF_ERR_SET_ATTR;
    return 0;
}

int32_t VF_WIN32::GetAttributes() {
    if (name.empty())
        return 0;
    const uint32_t attributes = GetFileAttributesA(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return 0;
    // Maps back through kAttributes: platform bits outside the table are dropped, and a missing
    // name or a failed query gives 0.
    uint32_t word = 0;
    for (const auto& bit : kAttributes)
        if (attributes & bit.platformValue)
            word |= bit.modeBit;
    return static_cast<int32_t>(word);
}

int32_t VF_WIN32::GetSize() {
    const uint32_t length = GetFileSize(handle, nullptr);
    if (length == INVALID_FILE_SIZE)
        return VF_ERR_SIZE;
    size = static_cast<int32_t>(length);
    return size;
}

int32_t VF_WIN32::IsOpen() {
    return handle != INVALID_HANDLE_VALUE && mode != 0 && !name.empty() ? 1 : 0;
}

int32_t VF_WIN32::Erase() {
    // Copied because Close clears name.
    const std::string doomed = name;
    Close();
    if (doomed.empty() || !DeleteFileA(doomed.c_str()))
        return VF_ERR_ERASE;
    return 0;
}

int32_t VF_WIN32::Truncate(int32_t length) {
    // The current position is saved, the end is set at length, and the position is restored, so
    // the caller's place in the file stays the same. Returns 1 when the end was set, otherwise 0.
    const uint32_t position = SetFilePointer(handle, 0, FILE_CURRENT);
    if (position == INVALID_SET_FILE_POINTER)
        return 0;
    if (SetFilePointer(handle, length, FILE_BEGIN) == INVALID_SET_FILE_POINTER)
        return 0;
    const bool ended = SetEndOfFile(handle);
    SetFilePointer(handle, static_cast<int32_t>(position), FILE_BEGIN);
    return ended ? 1 : 0;
}

// ---- VF_DOS ----

VF_DOS::~VF_DOS() {
    VF_DOS::Close();
}

int32_t VF_DOS::Open(const char* fileName, int flags, int permission) {
    Close();
    // A null or empty name is refused; flags and permission go to the descriptor open as given.
    if (!fileName || !*fileName)
        return VF_ERR_OPEN;
    // A folder is no file, as for the C runtime's open on Win32.
    const int fd = OpenFileDescriptor(fileName, flags, static_cast<unsigned>(permission));
    if (fd < 0)
        return VF_ERR_OPEN;
    descriptor = fd;
    name = fileName;
    return 0;
}

int32_t VF_DOS::Close() {
    // Only an open descriptor is closed, so a second Close does nothing.
    if (descriptor != -1) {
        close(descriptor);
        descriptor = -1;
        name.clear();
    }
    return 0;
}

int32_t VF_DOS::Read(void* buffer, int32_t count) {
    return DescriptorRead(descriptor, buffer, count);
}

int32_t VF_DOS::Write(const void* buffer, int32_t count) {
    return DescriptorWrite(descriptor, buffer, count);
}

int32_t VF_DOS::Tell() {
    // Returns -1 both when the file is closed and when lseek fails.
    if (descriptor < 0)
        return -1;
    const off_t position = lseek(descriptor, 0, SEEK_CUR);
    return position < 0 ? -1 : static_cast<int32_t>(position);
}

int32_t VF_DOS::Seek(int32_t offset, int32_t origin) {
    // Origins 0, 1 and 2 index this table only after the range check. On a closed descriptor, a
    // valid origin still returns 0.
    static constexpr int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (origin < 0 || origin > 2)
        return VF_ERR_ORIGIN;
    if (descriptor >= 0)
        lseek(descriptor, offset, kWhence[origin]);
    return 0;
}

int32_t VF_DOS::GetSize() {
    struct stat status {};
    if (descriptor < 0 || fstat(descriptor, &status) != 0)
        return -1;
    return static_cast<int32_t>(status.st_size);
}

int32_t VF_DOS::IsOpen() {
    return descriptor != -1 && !name.empty() ? 1 : 0;
}

int32_t VF_DOS::Erase() {
    const std::string doomed = name;
    Close();
    if (doomed.empty() || unlink(doomed.c_str()) != 0)
        return VF_ERR_ERASE;
    return 0;
}

int32_t VF_DOS::Truncate(int32_t length) {
    if (descriptor >= 0 && length >= 0)
        (void)ftruncate(descriptor, length);
    return 1;
}

// ---- free functions ----

int32_t Print(VFILE* file, const char* format, ...) {
    // Without an open file or a format, nothing is written and 0 is returned.
    if (!file || !file->IsOpen() || !format)
        return 0;
    char text[VF_PRINT_MAX + 1];
    va_list args;
    va_start(args, format);
    const int wanted = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (wanted < 0)
        return 0;
    // A longer result is cut to VF_PRINT_MAX bytes. The return value is Write's: the bytes written
    // or an error code.
    const size_t length =
        static_cast<size_t>(wanted) < sizeof text ? static_cast<size_t>(wanted) : VF_PRINT_MAX;
    return file->Write(text, static_cast<int32_t>(length));
}

int32_t ReadLine(VFILE* file, char* buffer, int32_t capacity) {
    if (!buffer)
        return 0;
    // Emptied first so that every failure leaves an empty text.
    buffer[0] = 0;
    if (!file || capacity <= 0 || !file->IsOpen())
        return 0;
    // Up to capacity bytes are read and a terminator is written after them, so buffer must hold
    // capacity + 1 bytes.
    const int32_t n = file->Read(buffer, capacity);
    if (n <= 0 || n > capacity) {
        buffer[0] = 0;
        return 0;
    }
    // NUL bytes become spaces so that the text is not cut short at them.
    for (int32_t i = 0; i < n; ++i)
        if (buffer[i] == 0)
            buffer[i] = ' ';
    buffer[n] = 0;

    int32_t m = n;
    // At the first byte IsLineEnd accepts, a CR followed by LF (or another end followed by CR) is
    // kept as one ending. From "ab\r\ncd" (n 6), m is 4: the buffer keeps "ab\r\n" and the file
    // moves back 2 bytes, so "cd" starts the next read. Without a line end, the whole chunk is
    // returned. A CR that ends the chunk leaves its LF to come back as a line of its own.
    for (int32_t i = 0; i < n; ++i) {
        if (!IsLineEnd(buffer[i]))
            continue;
        const char partner = buffer[i] == '\r' ? '\n' : '\r';
        m = (i + 1 < n && buffer[i + 1] == partner) ? i + 2 : i + 1;
        break;
    }
    buffer[m] = 0;
    if (n > m)
        file->Seek(-(n - m), 1);
    return m;
}
