#pragma once
// Where the settings file lives.

#include <string>

// "Zanfor.ini" in the executable's folder, named relative to it (the caller has made it the
// current directory), when that file is there (also when it is read only: the user's settings
// are then read and never written) or can be created there. An installed copy (its folder holds
// "zanfor.installed") never gets a settings file made beside it, whoever runs it. Otherwise (an
// installed program, or a folder the user cannot write) the full path of "Zanfor.ini" in the user's
// configuration folder, $XDG_CONFIG_HOME/zanfor or else ~/.config/zanfor, which is created when
// missing, by the same rule; so the settings are never silently lost. When neither will do, the
// executable's folder is answered (for an installed copy nothing, an empty path): the settings
// then keep their defaults and nothing is written.
std::string SettingsFileLocation(const std::string& exeFolder);

// The user's configuration folder for the program, with a trailing "/"; empty when neither
// $XDG_CONFIG_HOME nor $HOME gives one.
std::string UserSettingsFolder();

struct INIFILE;

// The settings file, open for as long as this object lives: opened (created when missing) by
// the constructor, saved when anything changed and closed by the destructor. Get() is null when
// the file could not be opened; the settings operations then answer their defaults.
class SettingsHandle {
public:
    explicit SettingsHandle(const std::string& path);
    ~SettingsHandle();
    SettingsHandle(const SettingsHandle&) = delete;
    SettingsHandle& operator=(const SettingsHandle&) = delete;

    [[nodiscard]] INIFILE* Get() const { return ini; }

private:
    INIFILE* ini = nullptr;
};
