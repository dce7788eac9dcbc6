/*
 * Maps the Win32 file calls onto POSIX descriptors, and a handle is simply the descriptor number.
 * CreateFileA turns the disposition into open flags and checks the existing file against it before
 * opening through OpenFileDescriptor. A file opened for deletion on close is recorded in a
 * mutex-guarded map keyed by descriptor. CloseHandle removes that entry, closes the descriptor,
 * and unlinks only a file that still has the recorded identity. Reads and writes loop over short
 * transfers and signal interruptions, and the read-only attribute is derived from the write
 * permission bits.
 */
#include "platform/FileHandle.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// A file with none of these three bits counts as read-only everywhere in this file, whoever owns
// it.
constexpr mode_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;

// A file to delete when its handle closes: its absolute path, taken when it was opened so that
// a later change of the current directory cannot aim the deletion at another file, and the
// identity of the file the handle reaches, so that a file since put in its place is kept.
struct DoomedFile {
    std::string path;
    dev_t device = 0;
    ino_t inode = 0;
};

// A descriptor number is reused after a close, so CloseHandle takes a descriptor's entry out of
// this map before closing it.
std::mutex deleteOnCloseMutex;
std::map<FileHandle, DoomedFile>& DeleteOnClose() {
    static std::map<FileHandle, DoomedFile> files;
    return files;
}

// A relative name is joined to the current directory. The result is empty when getcwd fails, and
// CreateFileA then records nothing for deletion.
std::string AbsolutePath(const char* name) {
    if (name[0] == '/')
        return name;
    char directory[PATH_MAX];
    if (!getcwd(directory, sizeof directory))
        return {};
    return std::string(directory) + "/" + name;
}

bool IsReadOnly(const struct stat& status) {
    return (status.st_mode & kWriteBits) == 0;
}

// Any value outside the five dispositions gives -1, and CreateFileA then refuses the call before
// it touches the file.
int DispositionFlags(uint32_t disposition) {
    switch (disposition) {
    case CREATE_NEW:
        return O_CREAT | O_EXCL;
    case CREATE_ALWAYS:
        return O_CREAT | O_TRUNC;
    case OPEN_EXISTING:
        return 0;
    case OPEN_ALWAYS:
        return O_CREAT;
    case TRUNCATE_EXISTING:
        return O_TRUNC;
    default:
        return -1;
    }
}

} // namespace

FileHandle CreateFileA(const char* name, uint32_t access, uint32_t /*shareMode*/,
                       uint32_t disposition, uint32_t flagsAndAttributes) {
    if (!name || !*name)
        return INVALID_HANDLE_VALUE;
    const int dispositionFlags = DispositionFlags(disposition);
    if (dispositionFlags < 0)
        return INVALID_HANDLE_VALUE;
    const bool read = access & GENERIC_READ;
    const bool write = access & GENERIC_WRITE;
    // Emptying a file needs write access, as on Win32.
    if (disposition == TRUNCATE_EXISTING && !write)
        return INVALID_HANDLE_VALUE;

    // A file that exists already keeps its permission; a read-only one refuses write access
    // (also to a privileged user).
    struct stat status {};
    // stat follows a symbolic link, so a link to a directory is refused as a directory too.
    const bool exists = stat(name, &status) == 0;
    if (exists && S_ISDIR(status.st_mode))
        return INVALID_HANDLE_VALUE;
    if (exists && disposition == CREATE_NEW)
        return INVALID_HANDLE_VALUE;
    // CREATE_ALWAYS would empty the file, so it is refused on a read-only file even when only read
    // access is asked for.
    if (exists && IsReadOnly(status) &&
        (write || disposition == CREATE_ALWAYS || disposition == TRUNCATE_EXISTING))
        return INVALID_HANDLE_VALUE;

    // O_CLOEXEC keeps the descriptor from passing to a program this process starts.
    int flags = O_CLOEXEC | dispositionFlags;
    if (read && write)
        flags |= O_RDWR;
    else if (write)
        flags |= O_WRONLY;
    else
        flags |= O_RDONLY;
    if (flagsAndAttributes & FILE_FLAG_WRITE_THROUGH)
        flags |= O_DSYNC;
    // The mode applies only when open creates the file, and the process umask still narrows 0666.
    const mode_t permission = (flagsAndAttributes & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;

    const int fd = OpenFileDescriptor(name, flags, permission);
    if (fd < 0)
        return INVALID_HANDLE_VALUE;
    // These are only hints, and a failed posix_fadvise does not fail the open.
    if (flagsAndAttributes & FILE_FLAG_RANDOM_ACCESS)
        posix_fadvise(fd, 0, 0, POSIX_FADV_RANDOM);
    if (flagsAndAttributes & FILE_FLAG_SEQUENTIAL_SCAN)
        posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    if (flagsAndAttributes & FILE_FLAG_DELETE_ON_CLOSE) {
        // The path and identity are taken while the descriptor is open. When either cannot be had,
        // the file is opened but not deleted on close.
        struct stat opened {};
        std::string path = AbsolutePath(name);
        if (!path.empty() && fstat(fd, &opened) == 0) {
            std::lock_guard lock(deleteOnCloseMutex);
            DeleteOnClose()[fd] = {std::move(path), opened.st_dev, opened.st_ino};
        }
    }
    return fd;
}

int OpenFileDescriptor(const char* name, int flags, unsigned permission) {
    int fd;
    do {
        fd = open(name, flags, static_cast<mode_t>(permission));
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return -1;
    struct stat opened {};
    // open can succeed on a directory with O_RDONLY, so the opened file is checked and the
    // descriptor closed again.
    if (fstat(fd, &opened) != 0 || S_ISDIR(opened.st_mode)) {
        close(fd);
        return -1;
    }
    return fd;
}

bool CloseHandle(FileHandle handle) {
    if (handle < 0)
        return false;
    DoomedFile doomed;
    {
        std::lock_guard lock(deleteOnCloseMutex);
        auto found = DeleteOnClose().find(handle);
        if (found != DeleteOnClose().end()) {
            doomed = std::move(found->second);
            DeleteOnClose().erase(found);
        }
    }
    // The descriptor is closed before the unlink. The unlink happens only when the path still
    // reaches the same device and inode, so a file renamed away, or another put in its place, is
    // kept.
    const bool closed = close(handle) == 0;
    struct stat current {};
    if (!doomed.path.empty() && stat(doomed.path.c_str(), &current) == 0 &&
        current.st_dev == doomed.device && current.st_ino == doomed.inode)
        unlink(doomed.path.c_str());
    return closed;
}

// The loop stops at count bytes or at end of file. For example, a count of 100 on a 30-byte file
// reads 30 bytes and stops at n == 0. *done is then 30, and the call still succeeds.
bool ReadFile(FileHandle handle, void* buffer, uint32_t count, uint32_t* done) {
    if (done)
        *done = 0;
    if (handle < 0 || (!buffer && count))
        return false;
    auto* bytes = static_cast<char*>(buffer);
    uint32_t total = 0;
    while (total < count) {
        const ssize_t n = read(handle, bytes + total, count - total);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        total += static_cast<uint32_t>(n);
    }
    if (done)
        *done = total;
    return true;
}

bool WriteFile(FileHandle handle, const void* buffer, uint32_t count, uint32_t* done) {
    if (done)
        *done = 0;
    if (handle < 0 || (!buffer && count))
        return false;
    const auto* bytes = static_cast<const char*>(buffer);
    uint32_t total = 0;
    while (total < count) {
        const ssize_t n = write(handle, bytes + total, count - total);
        if (n < 0 && errno == EINTR)
            continue;
        // A write of zero bytes counts as a failure so the loop cannot spin, and *done tells how
        // much went out before it.
        if (n <= 0) {
            if (done)
                *done = total;
            return false;
        }
        total += static_cast<uint32_t>(n);
    }
    if (done)
        *done = total;
    return true;
}

uint32_t SetFilePointer(FileHandle handle, int32_t distance, uint32_t method) {
    int whence;
    switch (method) {
    case FILE_BEGIN:
        whence = SEEK_SET;
        break;
    case FILE_CURRENT:
        whence = SEEK_CUR;
        break;
    case FILE_END:
        whence = SEEK_END;
        break;
    default:
        return INVALID_SET_FILE_POINTER;
    }
    if (handle < 0)
        return INVALID_SET_FILE_POINTER;
    // The distance is signed 32 bits, so one move reaches about 2 GiB either way. A target before
    // the start makes lseek fail.
    const off_t position = lseek(handle, distance, whence);
    if (position < 0)
        return INVALID_SET_FILE_POINTER;
    return static_cast<uint32_t>(position);
}

uint32_t GetFileSize(FileHandle handle, uint32_t* high) {
    struct stat status {};
    if (handle < 0 || fstat(handle, &status) != 0)
        return INVALID_FILE_SIZE;
    // For example, a 5 GiB file gives *high 1 and a low part of 1 GiB.
    const auto size = static_cast<uint64_t>(status.st_size);
    if (high)
        *high = static_cast<uint32_t>(size >> 32);
    return static_cast<uint32_t>(size);
}

bool SetEndOfFile(FileHandle handle) {
    if (handle < 0)
        return false;
    // The current position is read through lseek and becomes the new length.
    const off_t position = lseek(handle, 0, SEEK_CUR);
    return position >= 0 && ftruncate(handle, position) == 0;
}

bool FlushFileBuffers(FileHandle handle) {
    return handle >= 0 && fsync(handle) == 0;
}

bool DeleteFileA(const char* name) {
    struct stat status {};
    // lstat does not follow a link, so a symbolic link is deleted itself whatever its target's
    // permissions.
    if (!name || lstat(name, &status) != 0 || S_ISDIR(status.st_mode))
        return false;
    if (!S_ISLNK(status.st_mode) && IsReadOnly(status))
        return false;
    return unlink(name) == 0;
}

uint32_t GetFileAttributesA(const char* name) {
    struct stat status {};
    if (!name || stat(name, &status) != 0)
        return INVALID_FILE_ATTRIBUTES;
    uint32_t attributes = 0;
    if (S_ISDIR(status.st_mode))
        attributes |= FILE_ATTRIBUTE_DIRECTORY;
    if (IsReadOnly(status))
        attributes |= FILE_ATTRIBUTE_READONLY;
    // A file with no attribute set reports FILE_ATTRIBUTE_NORMAL, never 0.
    return attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
}

bool SetFileAttributesA(const char* name, uint32_t attributes) {
    struct stat status {};
    if (!name || stat(name, &status) != 0)
        return false;
    // The other permission bits are kept, and clearing read-only restores only the owner's write
    // bit. For example, 0444 becomes 0644.
    mode_t permission = status.st_mode & 07777;
    if (attributes & FILE_ATTRIBUTE_READONLY)
        permission &= ~kWriteBits;
    else if (IsReadOnly(status))
        permission |= S_IWUSR;
    // chmod is skipped when nothing would change, so a request for the state a file is already in
    // succeeds even on a file the caller does not own.
    if (permission == (status.st_mode & 07777))
        return true;
    return chmod(name, permission) == 0;
}

} // namespace platform
