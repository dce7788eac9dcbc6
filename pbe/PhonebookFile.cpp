#include "pbe/PhonebookFile.h"

#include "support/VFile.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <sys/stat.h>

namespace {

PhonebookFile Failed(int error) {
    PhonebookFile file;
    file.Error = error == EFBIG ? std::string("File too large (2 GiB or more)")
                                : std::string(std::strerror(error));
    return file;
}

} // namespace

PhonebookFile ReadPhonebookFile(const std::string& path) {
    VF_WIN32 file;
    errno = 0;
    if (file.Open(path.c_str(), VF_MODE_READ_EXISTING) != 0) {
        struct stat status {};
        if (errno == 0 && ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
            return Failed(EISDIR);
        return Failed(errno != 0 ? errno : EIO);
    }
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return Failed(errno);
    if (static_cast<std::uint64_t>(status.st_size) >= kPbeFileLimit)
        return Failed(EFBIG);
    const auto size = static_cast<std::int32_t>(status.st_size);

    PhonebookFile read;
    read.Bytes.reset(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(size)]);
    if (!read.Bytes)
        return Failed(ENOMEM);
    std::int32_t done = 0;
    while (done < size) {
        errno = 0;
        const std::int32_t n = file.Read(read.Bytes.get() + done, size - done);
        if (n < 0)
            return Failed(errno != 0 ? errno : EIO);
        if (n == 0)
            break; // the file shrank since its size was taken: what it holds now
        done += n;
    }
    read.Size = done;
    return read;
}
