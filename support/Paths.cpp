/*
 * Helpers for local paths: appending a trailing "/", finding and entering the executable's folder,
 * creating a directory with its missing parents, and finding the user's data folder. Texts are
 * copied into fixed buffers of ZK_PATH_SIZE and cut there. EnterExeDirectory, EnterDirectory and
 * CreatePath each keep a static buffer, which every call to that function reuses.
 */
#include "support/Paths.h"

#include "platform/ExePath.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kSeparator = '/';

// An empty text here means no override, and ExeDirectory then answers the real folder.
std::string& ExeDirectoryOverride() {
    static std::string path;
    return path;
}

// The directory part of path, up to and including its last "/" (empty without one).
void ParentInPlace(char* path) {
    char* slash = std::strrchr(path, kSeparator);
    if (slash)
        slash[1] = 0;
    else
        path[0] = 0;
}

bool MakeDirectory(const char* path) {
    return mkdir(path, 0777) == 0;
}

// Leaves room for the "/" that AddSlashCopy may add: a path of 4,094 characters passes and becomes
// 4,095 plus the terminator, while one of 4,095 is refused.
bool FitsBuffer(const char* path) {
    return path && std::strlen(path) + 1 < ZK_PATH_SIZE;
}

} // namespace

void AddSlash(char* path, size_t size) {
    if (!path)
        return;
    const size_t length = std::strlen(path);
    // Needs two free bytes, one for the "/" and one for the terminator: with size 8, "abcdef" (6
    // characters) becomes "abcdef/".
    if (length == 0 || path[length - 1] == kSeparator || length + 2 > size)
        return;
    path[length] = kSeparator;
    path[length + 1] = 0;
}

void AddSlashCopy(char* target, size_t targetSize, const char* source) {
    if (!target || targetSize == 0)
        return;
    target[0] = 0;
    if (source) {
        // strncpy writes no terminator when source is longer than the buffer, hence the explicit
        // one.
        std::strncpy(target, source, targetSize - 1);
        target[targetSize - 1] = 0;
    }
    AddSlash(target, targetSize);
}

void SetExeDirectoryForTests(const char* path) {
    std::string& chosen = ExeDirectoryOverride();
    chosen = path ? path : "";
    if (!chosen.empty() && chosen.back() != kSeparator)
        chosen += kSeparator;
}

char* ExeDirectory(char* out, size_t outSize) {
    if (!out || outSize == 0)
        return out;
    // The platform is asked only once, on the first call; the override is still checked on every
    // call.
    static const std::string real = platform::ExecutableFolder();
    const std::string& folder = ExeDirectoryOverride().empty() ? real : ExeDirectoryOverride();
    std::strncpy(out, folder.c_str(), outSize - 1);
    out[outSize - 1] = 0;
    return out;
}

int EnterExeDirectory() {
    static char directory[ZK_PATH_SIZE];
    ExeDirectory(directory, sizeof directory);
    return chdir(directory) == 0 ? 1 : 0;
}

int EnterDirectory(const char* directory) {
    static char entered[ZK_PATH_SIZE];
    if (!FitsBuffer(directory))
        return 0;
    AddSlashCopy(entered, sizeof entered, directory);
    return chdir(entered) == 0 ? 1 : 0;
}

// Up from the path until one level can be created, then down again over the levels that could
// not: each missing level is created once its parent exists.
void CreatePath(const char* path) {
    static char walked[ZK_PATH_SIZE];
    if (!FitsBuffer(path) || !*path)
        return;
    AddSlashCopy(walked, sizeof walked, path);
    bool created = MakeDirectory(walked);
    ZK_List3<ZK_PATH> failed;
    if (!created) {
        if (ZK_PATH* level = failed.Add())
            std::memcpy(level->text, walked, sizeof walked);
    }
    // mkdir also fails on a level that exists, so the walk goes on up to the root (or to an empty
    // text for a relative path) and records each level. The loop below then tries them from the
    // top down: existing levels fail again and the missing ones are created in order.
    while (!created && walked[0]) {
        walked[std::strlen(walked) - 1] = 0;
        ParentInPlace(walked);
        created = MakeDirectory(walked);
        if (!created) {
            if (ZK_PATH* level = failed.Add())
                std::memcpy(level->text, walked, sizeof walked);
        }
    }
    for (int32_t i = failed.Count() - 1; i >= 0; --i)
        MakeDirectory(failed.Item(i)->text);
}

std::string ZanforDataFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, and a trailing "/" in either variable is not doubled.
    if (data && data[0] == '/')
        return std::string(data) + (data[std::strlen(data) - 1] == '/' ? "" : "/") + "zanfor";
    const char* home = std::getenv("HOME");
    if (home && *home)
        return std::string(home) + (home[std::strlen(home) - 1] == '/' ? "" : "/") +
               ".local/share/zanfor";
    return {};
}
