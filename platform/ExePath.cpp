/*
 * Reads the executable's path from /proc/self/exe once, and cuts its folder off at the last slash.
 */
#include "platform/ExePath.h"

#include <climits>
#include <unistd.h>

namespace platform {

const std::string& ExecutablePath() {
    // The first call fills the path; a failed read leaves it empty for every later call.
    static const std::string path = [] {
        char buffer[PATH_MAX];
        const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
        return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
    }();
    return path;
}

std::string ExecutableFolder() {
    const std::string& path = ExecutablePath();
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return "./";
    return path.substr(0, slash + 1);
}

} // namespace platform
