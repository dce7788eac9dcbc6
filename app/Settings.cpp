#include "app/Settings.h"

#include "app/Names.h"
#include "support/IniFile.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

// True when a regular file stands at path (through a link too). A folder, a pipe or a device of
// that name is no settings file: reading a pipe would wait for ever.
bool IsRegularFile(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// True when the settings file can be kept at path: a regular file that is there already,
// whatever its permissions (a read-only one is read and left as it is), or a missing one that
// can be created (it is created empty, as the settings file's first opening would do anyway).
// Whether the file is there is decided by what the folder holds, not by whether this user may
// write it.
bool CanKeep(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0)
        return S_ISREG(status.st_mode);
    if (errno != ENOENT)
        return false;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return errno == EEXIST; // made there meanwhile, or a link to a missing file
    ::close(fd);
    return true;
}

std::string WithSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

// The folder holds the install rule's marker: it is an installed copy of the program.
bool IsInstalledCopy(const std::string& exeFolder) {
    return ::access((WithSlash(exeFolder) + kInstalledMarker).c_str(), F_OK) == 0;
}

} // namespace

std::string UserSettingsFolder() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // The XDG base directory rules ignore a relative path.
    if (config && config[0] == '/')
        return WithSlash(config) + "zanfor/";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return WithSlash(home) + ".config/zanfor/";
    return {};
}

std::string SettingsFileLocation(const std::string& exeFolder) {
    const std::string beside = WithSlash(exeFolder) + kSettingsFile;
    // A settings file placed beside an installed copy on purpose is still read; none is made
    // there.
    const bool installed = IsInstalledCopy(exeFolder);
    if (installed ? IsRegularFile(beside) : CanKeep(beside))
        return kSettingsFile;
    const std::string folder = UserSettingsFolder();
    if (!folder.empty()) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        const std::string path = folder + kSettingsFile;
        if (CanKeep(path))
            return path;
    }
    // No settings file at all for an installed copy without a user folder: the defaults hold
    // and nothing is written into the shared folder.
    return installed ? std::string() : kSettingsFile;
}

SettingsHandle::SettingsHandle(const std::string& path) {
    if (!path.empty())
        IniOpen(&ini, path.c_str(), INI_CREATE);
}

SettingsHandle::~SettingsHandle() {
    IniClose(&ini);
}
