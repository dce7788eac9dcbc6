#pragma once
// Loading the phone library: the Win32 calls the program was designed around, over dlopen.
// A name ending in ".dll" takes the platform's form ("linkcore2.dll" -> "liblinkcore2.so") and
// is looked for first in the executable's folder, then on the usual search path.

#include <string>

namespace platform {

using LibraryHandle = void*;

// "linkcore2.dll" -> "liblinkcore2.so"; other names are returned unchanged.
std::string PlatformLibraryName(const std::string& name);

// Loads the library; null when it cannot be loaded.
LibraryHandle LoadLibraryA(const char* name);

// The library when it is loaded already (it is not loaded by this call); null otherwise.
LibraryHandle GetModuleHandleA(const char* name);

// The address of an entry point; null when the library does not export it.
void* GetProcAddress(LibraryHandle library, const char* entry);

// Releases one load of the library; non-zero on success.
int FreeLibrary(LibraryHandle library);

} // namespace platform
