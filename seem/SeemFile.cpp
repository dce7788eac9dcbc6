#include "seem/SeemFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string Reason(int error) {
    return std::strerror(error);
}

// A descriptor closed when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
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

// Reads until the end of the file; the error, 0 at the end.
int ReadAll(int fd, std::vector<std::uint8_t>& bytes, std::size_t expected) {
    bytes.resize(expected);
    std::size_t done = 0;
    for (;;) {
        if (done == bytes.size())
            bytes.resize(bytes.size() + 65536); // the file grew while being read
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
    return 0;
}

int WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t put = ::write(fd, data + done, size - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            return errno;
        done += std::size_t(put);
    }
    return 0;
}

// The file a save replaces: the named one, or the file a link names.
std::string SaveTarget(const std::string& path) {
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved))
        return resolved;
    return path;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A new file beside the target, made for this save only; its path in `made`. -1 with errno.
int CreateBeside(const std::string& target, std::string& made) {
    const std::string stem =
        FolderOf(target) + "/." + NameOf(target) + ".part-" + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 1000; ++attempt) {
        made = stem + std::to_string(attempt);
        const int fd = ::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// Fills the new file and puts it in the target's place; the error, 0 when it went well.
int Replace(const std::string& target, const std::uint8_t* data, std::size_t size,
            const struct stat* old) {
    std::string made;
    Descriptor file(CreateBeside(target, made));
    if (file.Get() < 0)
        return errno;
    int error = 0;
    if (old && ::fchmod(file.Get(), old->st_mode & 07777) != 0)
        error = errno;
    if (!error)
        error = WriteAll(file.Get(), data, size);
    if (!error && ::fsync(file.Get()) != 0)
        error = errno;
    const int closed = file.Close();
    if (!error)
        error = closed;
    if (!error && ::rename(made.c_str(), target.c_str()) != 0)
        error = errno;
    if (error)
        ::unlink(made.c_str());
    return error;
}

} // namespace

bool ReadSeemFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& reason) {
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK); // a pipe never blocks
    } while (fd < 0 && errno == EINTR);
    Descriptor file(fd);
    if (file.Get() < 0) {
        reason = Reason(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(file.Get(), &st) != 0) {
        reason = Reason(errno);
        return false;
    }
    if (S_ISDIR(st.st_mode)) {
        reason = Reason(EISDIR);
        return false;
    }
    // A device or a pipe has no end to read to.
    if (!S_ISREG(st.st_mode)) {
        reason = "not a regular file";
        return false;
    }
    std::vector<std::uint8_t> read;
    try {
        const int error = ReadAll(file.Get(), read, std::size_t(st.st_size));
        if (error) {
            reason = Reason(error);
            return false;
        }
    } catch (const std::bad_alloc&) {
        reason = Reason(ENOMEM);
        return false;
    }
    bytes = std::move(read);
    return true;
}

bool WriteSeemFile(const std::string& path, const std::uint8_t* data, std::size_t size,
                   std::string& reason) {
    if (path.empty()) {
        reason = Reason(ENOENT);
        return false;
    }
    const std::string target = SaveTarget(path);
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode)) {
        reason = Reason(EISDIR);
        return false;
    }
    if (exists && ::access(target.c_str(), W_OK) != 0) {
        reason = Reason(errno);
        return false;
    }
    const int error = Replace(target, data, size, exists ? &old : nullptr);
    if (error) {
        reason = Reason(error);
        return false;
    }
    return true;
}
