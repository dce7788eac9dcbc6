// Settings parsing from untrusted bytes: the bytes become the settings file, which is opened,
// read, written, saved and read again.

#include "fuzz/InputFile.h"
#include "support/IniFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void ReadAll(INIFILE* ini, const char* section, const char* key) {
    char out[INI_TEXT_SIZE];
    for (int mode : {-1, 0, 1, -3})
        IniGetString(ini, section, key, out, sizeof out, "default", mode);
    IniGetInt(ini, section, key, 7, 10);
    IniGetInt(ini, section, key, -7, 16);
    IniGetBool(ini, section, key, 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::InputFile input("settings");
    input.Write(data, size);
    const std::string& path = input.Path();
    // A section and key taken from the input's first bytes, up to the first zero byte.
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string name = bytes.substr(0, bytes.find('\0')).substr(0, 700);
    const std::string section = name.substr(0, name.size() / 2);
    const std::string key = name.substr(name.size() / 2);

    INIFILE* ini = nullptr;
    IniOpen(&ini, path.c_str(), INI_CREATE);
    ReadAll(ini, "File manager", "Skip disks");
    ReadAll(ini, section.c_str(), key.c_str());
    IniSetBool(ini, "File manager", "Enable skip disks", 0, "");
    IniSetFormatted(ini, "File manager", "Skip disks", "%s", 0, "", key.c_str());
    IniSetInt(ini, "File manager", "Sort mode", -3, 10, "");
    IniSetFormatted(ini, section.c_str(), key.c_str(), "%s", 1, name.c_str(), name.c_str());
    IniSetInt(ini, section.c_str(), key.c_str(), 12345, 36, "");
    ReadAll(ini, section.c_str(), key.c_str());
    IniClose(&ini);

    IniOpen(&ini, path.c_str(), 0);
    ReadAll(ini, "File manager", "Sort mode");
    ReadAll(ini, section.c_str(), key.c_str());
    IniClose(&ini);
    return 0;
}
