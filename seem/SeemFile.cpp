#include "seem/SeemFile.h"

#include "support/Descriptor.h"
#include "support/WholeFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string Reason(int error) {
    return std::strerror(error);
}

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
    // The file the user chose: a link to it keeps pointing at it.
    reason = WriteFileWhole(path, data, size, LinkAtPath::FollowToFile);
    return reason.empty();
}
