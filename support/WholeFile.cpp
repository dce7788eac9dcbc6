#include "support/WholeFile.h"

#include "support/Texts.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A descriptor owned here: closed when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    // The descriptor; negative when none was opened.
    [[nodiscard]] int Get() const { return fd; }
    // Closes now; the error of close, 0 when it went well.
    int Close() {
        const int result = ::close(fd);
        fd = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int fd;
};

std::string Reason(int error) {
    return SystemErrorText(error != 0 ? error : EIO);
}

// The file the write replaces: the path itself, or with FollowToFile the file a link at the
// path names (when it names one).
std::string Target(const std::string& path, LinkAtPath link) {
    if (link == LinkAtPath::FollowToFile) {
        char resolved[PATH_MAX];
        if (::realpath(path.c_str(), resolved))
            return resolved;
    }
    return path;
}

} // namespace

int WriteAll(int fd, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t put = ::write(fd, bytes + done, size - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return put < 0 ? errno : EIO;
        done += std::size_t(put);
    }
    return 0;
}

namespace {

// A new file of our own beside the target, never one that is there already; -1 with errno.
int CreateBeside(const std::string& target, std::string& made) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        made = TemporaryPathBeside(target);
        const int fd =
            ::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// Gives the new file `from` the name `to` unless something has that name already; the error,
// 0 once renamed. A file system that cannot rename so takes a second link, then loses the first.
int RenameNew(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    if (::link(from.c_str(), to.c_str()) != 0)
        return errno;
    ::unlink(from.c_str());
    return 0;
}

// Reads until the end of the file, no further than `limit` bytes; the error, 0 at the end.
int ReadAll(int fd, std::vector<std::uint8_t>& bytes, std::size_t expected, std::uint64_t limit,
            bool& tooLarge) {
    bytes.resize(expected);
    std::size_t done = 0;
    for (;;) {
        if (done == bytes.size()) {
            if (done >= limit) {
                tooLarge = true;
                return EFBIG;
            }
            bytes.resize(bytes.size() + 65536); // the file grew while being read
        }
        const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno;
        if (got == 0)
            break;
        done += std::size_t(got);
    }
    bytes.resize(done);
    if (done >= limit) {
        tooLarge = true;
        return EFBIG;
    }
    return 0;
}

} // namespace

FileRead ReadFileWhole(const std::string& path, std::uint64_t limit) {
    FileRead read;
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK); // a pipe never blocks
    } while (fd < 0 && errno == EINTR);
    const Descriptor file(fd);
    struct stat st {};
    if (file.Get() < 0 || ::fstat(file.Get(), &st) != 0) {
        read.error = Reason(errno);
        return read;
    }
    if (S_ISDIR(st.st_mode)) {
        read.error = Reason(EISDIR);
        return read;
    }
    // A device or a pipe has no end to read to.
    if (!S_ISREG(st.st_mode)) {
        read.error = Translated("Messages", "not a regular file");
        return read;
    }
    if (static_cast<std::uint64_t>(st.st_size) >= limit) {
        read.tooLarge = true;
        read.error = Reason(EFBIG);
        return read;
    }
    try {
        if (const int error =
                ReadAll(file.Get(), read.bytes, std::size_t(st.st_size), limit, read.tooLarge)) {
            read.error = Reason(error);
            read.bytes.clear();
        }
    } catch (const std::bad_alloc&) {
        read.error = Reason(ENOMEM);
        read.bytes = {};
    }
    return read;
}

std::string TemporaryPathBeside(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    const std::size_t slash = path.rfind('/');
    const std::string folder =
        slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    return folder + ".zanfor-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) +
           ".part";
}

FileBeside::FileBeside(const std::string& path, LinkAtPath link) {
    if (path.empty()) {
        problem = Reason(ENOENT);
        return;
    }
    target = Target(path, link);
    struct stat old {};
    const bool exists = ::lstat(target.c_str(), &old) == 0;
    mode = link;
    if (exists && link == LinkAtPath::NewOnly) {
        problem = Reason(EEXIST);
        return;
    }
    if (exists && S_ISDIR(old.st_mode)) {
        problem = Reason(EISDIR);
        return;
    }
    // A link kept in place of its file is an ordinary entry of the folder: it is replaced.
    if (exists && !S_ISREG(old.st_mode) && !S_ISLNK(old.st_mode)) {
        problem = Translated("Messages", "not a regular file");
        return;
    }
    if (exists && S_ISREG(old.st_mode) &&
        ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
        problem = Reason(errno);
        return;
    }
    fd = CreateBeside(target, made);
    if (fd < 0) {
        problem = Reason(errno);
        return;
    }
    if (exists && S_ISREG(old.st_mode) && ::fchmod(fd, old.st_mode & 07777) != 0) {
        problem = Reason(errno);
        ::close(fd);
        fd = -1;
        ::unlink(made.c_str());
    }
}

FileBeside::~FileBeside() {
    if (fd >= 0) {
        ::close(fd);
        ::unlink(made.c_str());
    }
}

std::string FileBeside::Commit() {
    if (fd < 0)
        return problem.empty() ? Reason(EBADF) : problem;
    int error = 0;
    // On the disk before it takes the place of an older file: a late write error shows here.
    if (::fsync(fd) != 0)
        error = errno;
    const int closed = ::close(fd) == 0 ? 0 : errno;
    fd = -1;
    if (!error)
        error = closed;
    if (!error && mode == LinkAtPath::NewOnly)
        error = RenameNew(made, target);
    else if (!error && ::rename(made.c_str(), target.c_str()) != 0)
        error = errno;
    if (error) {
        ::unlink(made.c_str());
        return Reason(error);
    }
    return {};
}

std::string WriteFileWhole(const std::string& path, const std::uint8_t* data, std::size_t size,
                           LinkAtPath link) {
    FileBeside file(path, link);
    if (!file.Problem().empty())
        return file.Problem();
    if (const int error = WriteAll(file.Descriptor(), data, size); error != 0)
        return Reason(error);
    return file.Commit();
}
