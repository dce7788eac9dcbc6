#include "fm/RunFolder.h"

#include "phonefs/LocalFiles.h"
#include "support/Texts.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool IsFolder(const std::string& path) {
    struct stat st {};
    return !path.empty() && path.front() == '/' && ::stat(path.c_str(), &st) == 0 &&
           S_ISDIR(st.st_mode);
}

std::string WithoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// What is wrong with the thing at the path as Run's folder; empty when nothing is.
std::string ProblemOf(const std::string& path, uid_t owner) {
    // Opened without following a link, and checked through the open descriptor, so that the
    // checks are of the very thing that stands there.
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
            return Translated("Messages", "a link stands in its place");
        if (errno == ENOTDIR)
            return Translated("Messages", "it is not a folder");
        return Translated("Messages", "it cannot be opened");
    }
    struct stat st {};
    const bool known = ::fstat(fd, &st) == 0;
    ::close(fd);
    if (!known)
        return Translated("Messages", "it cannot be opened");
    if (st.st_uid != owner)
        return Translated("Messages", "it belongs to another user");
    if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        return Translated("Messages", "other users can reach it");
    return {};
}

} // namespace

RunFolder PrepareRunFolder(const std::string& runtimeFolder, const std::string& tempFolder,
                           uid_t owner) {
    std::string path;
    if (IsFolder(runtimeFolder))
        path = WithoutTrailingSlashes(runtimeFolder) + "/zanfor";
    else if (!tempFolder.empty())
        path = WithoutTrailingSlashes(tempFolder) + "/zanfor-" + std::to_string(owner);
    else
        return {{}, Translated("Messages", "no temporary folder is known")};
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return {{}, FormatText(Translated("Messages", "%s: it cannot be made"), path.c_str())};
    std::string problem = ProblemOf(path, owner);
    if (!problem.empty())
        return {{}, path + ": " + problem};
    return {path, {}};
}

std::string RunCopyPath(const std::string& folder, std::string_view itemName) {
    if (folder.empty())
        return {};
    // The item's name checked as any local name, with the copy's prefix and in the folder.
    std::string path;
    if (!LocalNameProblem(itemName).empty() ||
        !LocalPathProblem(folder + "/", std::string(kRunCopyPrefix) + std::string(itemName), path)
             .empty())
        return {};
    return path;
}
