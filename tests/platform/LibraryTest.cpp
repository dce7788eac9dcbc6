/*
 * Checks the dynamic library layer: how Windows library names map to shared object names, loading,
 * resolving and freeing a system library, and that the executable's folder is a prefix of its
 * path.
 */
#include "platform/Library.h"

#include "platform/ExePath.h"

#include <gtest/gtest.h>

namespace {

// A ".dll" suffix in any case becomes ".so", and "lib" goes before the base name, after any
// directory part. A name without that suffix is kept as given.
TEST(PlatformLibraryName, MapsDllNamesToSharedObjects) {
    struct Case {
        const char* given;
        const char* expected;
    };
    const Case cases[] = {
        {"linkcore2.dll", "liblinkcore2.so"},
        {"LINKCORE2.DLL", "libLINKCORE2.so"},
        {"/opt/x/linkcore2.dll", "/opt/x/liblinkcore2.so"},
        {"libm.so.6", "libm.so.6"},
        {".dll", "lib.so"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::PlatformLibraryName(c.given), c.expected) << c.given;
}

TEST(Library, LoadsResolvesAndReleasesASystemLibrary) {
    platform::LibraryHandle handle = platform::LoadLibraryA("libm.so.6");
    ASSERT_NE(handle, nullptr);
    EXPECT_NE(platform::GetProcAddress(handle, "cos"), nullptr);
    EXPECT_EQ(platform::GetProcAddress(handle, "no_such_entry_point"), nullptr);
    // A library that is already loaded is found by name and gives the same handle.
    EXPECT_EQ(platform::GetModuleHandleA("libm.so.6"), handle);
    EXPECT_NE(platform::FreeLibrary(handle), 0);
}

TEST(Library, MissingLibraryGivesNull) {
    EXPECT_EQ(platform::LoadLibraryA("no_such_library_here.dll"), nullptr);
    EXPECT_EQ(platform::GetModuleHandleA("no_such_library_here.dll"), nullptr);
    // A null handle gives null from GetProcAddress and 0 from FreeLibrary.
    EXPECT_EQ(platform::GetProcAddress(nullptr, "cos"), nullptr);
    EXPECT_EQ(platform::FreeLibrary(nullptr), 0);
}

TEST(ExePath, FolderEndsWithSlashAndHoldsTheExecutable) {
    const std::string folder = platform::ExecutableFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    EXPECT_EQ(platform::ExecutablePath().rfind(folder, 0), 0u);
}

} // namespace
