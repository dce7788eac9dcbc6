/*
 * Win32-style library calls over dlopen. LoadLibraryA and GetModuleHandleA turn a ".dll" name into
 * its "lib….so" form through PlatformLibraryName and pass it to Open, which tries the executable's
 * folder before the loader's search path. Every call answers a null argument with null or 0.
 */
#include "platform/Library.h"

#include "platform/ExePath.h"

#include <dlfcn.h>

namespace platform {

namespace {
constexpr const char* kDllSuffix = ".dll";

// Compares the last four characters with ".dll" in either letter case, since setting bit 0x20
// lowers an upper-case letter: "CORE.DLL" matches. A name shorter than the suffix never matches.
bool EndsWithDll(const std::string& name) {
    const std::string suffix = kDllSuffix;
    if (name.size() < suffix.size())
        return false;
    for (size_t i = 0; i < suffix.size(); ++i) {
        const char c = name[name.size() - suffix.size() + i];
        if ((c | 0x20) != suffix[i])
            return false;
    }
    return true;
}

// Tries the executable's folder first, then the loader's own search path.
LibraryHandle Open(const std::string& name, int flags) {
    // Only a bare file name is tried in the executable's folder. A name with any slash goes to
    // dlopen as it is.
    if (name.find('/') == std::string::npos) {
        if (LibraryHandle handle = dlopen((ExecutableFolder() + name).c_str(), flags))
            return handle;
    }
    return dlopen(name.c_str(), flags);
}
} // namespace

std::string PlatformLibraryName(const std::string& name) {
    if (!EndsWithDll(name))
        return name;
    // 4 is the length of ".dll". For "plugins/Core.DLL", base is "plugins/Core" and start is 8,
    // giving "plugins/libCore.so": only the file name gets the prefix.
    std::string base = name.substr(0, name.size() - 4);
    const auto slash = base.rfind('/');
    const size_t start = slash == std::string::npos ? 0 : slash + 1;
    return base.substr(0, start) + "lib" + base.substr(start) + ".so";
}

LibraryHandle LoadLibraryA(const char* name) {
    if (!name)
        return nullptr;
    return Open(PlatformLibraryName(name), RTLD_NOW | RTLD_LOCAL);
}

LibraryHandle GetModuleHandleA(const char* name) {
    if (!name)
        return nullptr;
    LibraryHandle handle = Open(PlatformLibraryName(name), RTLD_NOW | RTLD_NOLOAD);
    // RTLD_NOLOAD still counts a reference: give it back so that the module's only owner
    // stays the one who loaded it.
    if (handle)
        dlclose(handle);
    return handle;
}

void* GetProcAddress(LibraryHandle library, const char* entry) {
    if (!library || !entry)
        return nullptr;
    return dlsym(library, entry);
}

int FreeLibrary(LibraryHandle library) {
    if (!library)
        return 0;
    // dlclose signals success with 0, which is turned into the Win32 convention of non-zero on
    // success.
    return dlclose(library) == 0 ? 1 : 0;
}

} // namespace platform
