#include "pbe/Exporter.h"

#include "support/VFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kCategoryLines[] = {
    "CATEGORY;1;General;255;255\r\n",
    "CATEGORY;2;Business;255;255\r\n",
    "CATEGORY;3;Personal;255;255\r\n",
    "CATEGORY;4;VIPs;255;255\r\n",
};

// The reason of the last failed call, or a general one when the call left none.
std::string Reason(int error) {
    return error != 0 ? std::strerror(error) : "Input/output error";
}

// The file the export replaces: the named one, or the file a link names.
std::filesystem::path Target(const std::string& path) {
    std::error_code error;
    const std::filesystem::path named(path);
    if (std::filesystem::is_symlink(named, error)) {
        const std::filesystem::path resolved = std::filesystem::weakly_canonical(named, error);
        if (!error)
            return resolved;
    }
    return named;
}

// A new, empty file of our own next to target, opened for writing; its path, or the reason.
std::optional<std::string> CreateTemporary(const std::filesystem::path& target, VF_WIN32& file,
                                           std::string& reason) {
    std::filesystem::path folder = target.parent_path();
    if (folder.empty())
        folder = ".";
    std::random_device seed;
    std::mt19937_64 random((static_cast<std::uint64_t>(seed()) << 32) ^ seed() ^
                           static_cast<std::uint64_t>(::getpid()));
    for (int attempt = 0; attempt < 100; ++attempt) {
        char name[48];
        std::snprintf(name, sizeof name, ".zanfor-export-%016llx.tmp",
                      static_cast<unsigned long long>(random()));
        const std::string candidate = (folder / name).string();
        errno = 0;
        // A new file only: never one that is there already, whoever made it.
        if (file.Open(candidate.c_str(), VF_READ | VF_WRITE | VF_CREATE_NEW) == 0)
            return candidate;
        if (errno != EEXIST && access(candidate.c_str(), F_OK) != 0) {
            reason = Reason(errno);
            return std::nullopt;
        }
    }
    reason = Reason(EEXIST);
    return std::nullopt;
}

} // namespace

std::vector<PbeRow> PbeRows(const std::vector<PbeEntry>& entries) {
    std::vector<PbeRow> rows;
    rows.reserve(entries.size());
    for (const PbeEntry& entry : entries)
        rows.push_back({std::to_string(entry.Number), entry.Name, entry.Phone});
    return rows;
}

bool WritePbeExport(VFILE& file, const std::vector<PbeRow>& rows) {
    for (const char* line : kCategoryLines)
        if (Print(&file, "%s", line) != static_cast<std::int32_t>(std::strlen(line)))
            return false;
    for (const PbeRow& row : rows) {
        const std::size_t length = row.Number.size() + row.Name.size() + row.Phone.size() + 34;
        if (Print(&file, "PHONE;%s;%s;%s;0;0;255;0;1;1;255;255;0\r\n", row.Number.c_str(),
                  row.Name.c_str(), row.Phone.c_str()) != static_cast<std::int32_t>(length))
            return false;
    }
    return true;
}

PbeFileError ExportPhonebookFile(const std::string& path, const std::vector<PbeRow>& rows) {
    const std::filesystem::path target = Target(path);
    VF_WIN32 file;
    std::string reason;
    const std::optional<std::string> temporary = CreateTemporary(target, file, reason);
    if (!temporary)
        return reason;

    errno = 0;
    bool written = WritePbeExport(file, rows);
    if (written)
        written = file.Flush() == 0;
    const int writeError = errno;
    file.Close();
    if (!written) {
        ::unlink(temporary->c_str());
        return Reason(writeError);
    }
    // A file that is replaced keeps its permissions.
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode))
        ::chmod(temporary->c_str(), existing.st_mode & 07777);
    if (::rename(temporary->c_str(), target.c_str()) != 0) {
        const int renameError = errno;
        ::unlink(temporary->c_str());
        return Reason(renameError);
    }
    return std::nullopt;
}

std::string PbeWriteFailureText(const std::string& path, const std::string& reason) {
    return "Cannot write file \"" + path + "\": " + reason + ".";
}

std::string PbeOpenFailureText(const std::string& path, const std::string& reason) {
    return "Cannot open file \"" + path + "\": " + reason + ".";
}
