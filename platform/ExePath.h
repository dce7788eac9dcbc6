#pragma once
// Where the running executable lives, from /proc/self/exe.

#include <string>

namespace platform {

// The executable's real, absolute path; empty when it cannot be read.
const std::string& ExecutablePath();

// The executable's folder with a trailing "/"; "./" when the path cannot be read.
std::string ExecutableFolder();

} // namespace platform
