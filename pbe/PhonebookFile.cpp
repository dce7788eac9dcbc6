/*
 * Reads a phonebook file into one owned buffer through ReadFileWhole, turning a failed read into
 * an error text, and tells whether two paths name one file by comparing device and inode.
 */
#include "pbe/PhonebookFile.h"

#include "support/Texts.h"
#include "support/WholeFile.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <sys/stat.h>

PhonebookFile ReadPhonebookFile(const std::string& path) {
    const FileRead read = ReadFileWhole(path, kPbeFileLimit);
    PhonebookFile file;
    if (!read.error.empty()) {
        file.Error = read.tooLarge
                         ? std::string(Translated("Messages", "File too large (2 GiB or more)"))
                         : read.error;
        return file;
    }
    // One byte more than the file is allocated; a failed allocation becomes an out-of-memory error
    // text instead of an exception.
    file.Bytes.reset(new (std::nothrow) std::uint8_t[read.bytes.size() + 1]);
    if (!file.Bytes) {
        file.Error = SystemErrorText(ENOMEM);
        return file;
    }
    std::memcpy(file.Bytes.get(), read.bytes.data(), read.bytes.size());
    file.Size = static_cast<std::int32_t>(read.bytes.size());
    return file;
}

// False when either path cannot be passed to stat, for example an export target that does not
// exist yet.
bool IsSameFile(const std::string& a, const std::string& b) {
    struct stat first {
    }, second{};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}
