#include "app/Settings.h"

#include "app/Names.h"
#include "support/IniFile.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace {

// True when the file can be opened for writing; a missing file is created (empty), as the
// settings file's first opening would do anyway.
bool CanWrite(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

std::string WithSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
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
    if (CanWrite(WithSlash(exeFolder) + kSettingsFile))
        return kSettingsFile;
    const std::string folder = UserSettingsFolder();
    if (!folder.empty()) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        const std::string path = folder + kSettingsFile;
        if (CanWrite(path))
            return path;
    }
    return kSettingsFile;
}

SettingsHandle::SettingsHandle(const std::string& path) {
    IniOpen(&ini, path.c_str(), INI_CREATE);
}

SettingsHandle::~SettingsHandle() {
    IniClose(&ini);
}
