#pragma once
// Local files through the Win32 calls the program was designed around, over POSIX descriptors.
// Only what VF_WIN32 needs is offered. Differences from Win32, all deliberate:
// - share modes have no meaning here and are ignored;
// - the read-only attribute is the absence of every write permission bit; a file without them
//   is refused for write access and for deletion, as Win32 refuses a read-only file;
// - archive, hidden, system, compressed and temporary have no meaning here: they are never
//   reported as set, and setting them changes nothing;
// - a directory cannot be opened as a file.

#include <cstdint>

namespace platform {

using FileHandle = int;
inline constexpr FileHandle INVALID_HANDLE_VALUE = -1;

// Access rights.
inline constexpr uint32_t GENERIC_READ = 0x80000000u;
inline constexpr uint32_t GENERIC_WRITE = 0x40000000u;

// Share modes (accepted, without effect).
inline constexpr uint32_t FILE_SHARE_READ = 0x1u;
inline constexpr uint32_t FILE_SHARE_WRITE = 0x2u;
inline constexpr uint32_t FILE_SHARE_DELETE = 0x4u;

// Creation dispositions.
inline constexpr uint32_t CREATE_NEW = 1;
inline constexpr uint32_t CREATE_ALWAYS = 2;
inline constexpr uint32_t OPEN_EXISTING = 3;
inline constexpr uint32_t OPEN_ALWAYS = 4;
inline constexpr uint32_t TRUNCATE_EXISTING = 5;

// Attributes.
inline constexpr uint32_t FILE_ATTRIBUTE_READONLY = 0x1u;
inline constexpr uint32_t FILE_ATTRIBUTE_HIDDEN = 0x2u;
inline constexpr uint32_t FILE_ATTRIBUTE_SYSTEM = 0x4u;
inline constexpr uint32_t FILE_ATTRIBUTE_DIRECTORY = 0x10u;
inline constexpr uint32_t FILE_ATTRIBUTE_ARCHIVE = 0x20u;
inline constexpr uint32_t FILE_ATTRIBUTE_NORMAL = 0x80u;
inline constexpr uint32_t FILE_ATTRIBUTE_TEMPORARY = 0x100u;
inline constexpr uint32_t FILE_ATTRIBUTE_COMPRESSED = 0x800u;
inline constexpr uint32_t INVALID_FILE_ATTRIBUTES = 0xFFFFFFFFu;

// Flags.
inline constexpr uint32_t FILE_FLAG_WRITE_THROUGH = 0x80000000u;
inline constexpr uint32_t FILE_FLAG_RANDOM_ACCESS = 0x10000000u;
inline constexpr uint32_t FILE_FLAG_SEQUENTIAL_SCAN = 0x08000000u;
inline constexpr uint32_t FILE_FLAG_DELETE_ON_CLOSE = 0x04000000u;

// Move methods of SetFilePointer.
inline constexpr uint32_t FILE_BEGIN = 0;
inline constexpr uint32_t FILE_CURRENT = 1;
inline constexpr uint32_t FILE_END = 2;
inline constexpr uint32_t INVALID_SET_FILE_POINTER = 0xFFFFFFFFu;
inline constexpr uint32_t INVALID_FILE_SIZE = 0xFFFFFFFFu;

// Opens or creates a file. The disposition must be one of the five above; flagsAndAttributes
// carries the attributes of a newly created file (read-only gives it no write permission) and
// the flags. INVALID_HANDLE_VALUE on failure.
FileHandle CreateFileA(const char* name, uint32_t access, uint32_t shareMode, uint32_t disposition,
                       uint32_t flagsAndAttributes);

// Closes the handle (deleting the file when it was opened with FILE_FLAG_DELETE_ON_CLOSE).
bool CloseHandle(FileHandle handle);

// Reads up to count bytes; fewer only at the end of the file. *done receives the bytes read.
bool ReadFile(FileHandle handle, void* buffer, uint32_t count, uint32_t* done);

// Writes count bytes; *done receives the bytes written.
bool WriteFile(FileHandle handle, const void* buffer, uint32_t count, uint32_t* done);

// Moves the position; the new position, or INVALID_SET_FILE_POINTER (also for a position
// before the start). The high part is neither taken nor given: files stay below 4 GB.
uint32_t SetFilePointer(FileHandle handle, int32_t distance, uint32_t method);

// The file's length (low 32 bits; *high receives the rest when given), or INVALID_FILE_SIZE.
uint32_t GetFileSize(FileHandle handle, uint32_t* high);

// Ends the file at the current position.
bool SetEndOfFile(FileHandle handle);

bool FlushFileBuffers(FileHandle handle);

// open(2) of a file, retried while a signal interrupts it; a folder is refused (closed again).
// The descriptor, or -1.
int OpenFileDescriptor(const char* name, int flags, unsigned permission);

// Deletes a file (not a directory); refused for a read-only file.
bool DeleteFileA(const char* name);

// FILE_ATTRIBUTE_* of the named file or directory; INVALID_FILE_ATTRIBUTES when it is missing.
uint32_t GetFileAttributesA(const char* name);

// Sets or clears read-only on the named file; the other attributes are accepted and ignored.
bool SetFileAttributesA(const char* name, uint32_t attributes);

} // namespace platform
