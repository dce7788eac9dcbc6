/*
 * Reads the backup category table from a ";"-separated file and matches phone paths against its
 * patterns. LoadBackupCategories checks the file with stat and a non-blocking open, then reads it
 * through VF_WIN32 and CSV. Each line goes into a slot indexed by its key's position in
 * kBackupKeys, so the list follows kBackupKeys' order, not the file's. A list is given only when
 * every key appears once and passes CheckCategory. MatchesBackupPattern compares pattern and path
 * name by name with MatchesName, and BackupCategoryOf applies it to the given keys' categories.
 */
#include "backup/BackupCategories.h"

#include "support/Csv.h"
#include "support/Texts.h"
#include "support/VFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Why the file cannot be read, in the system's words; empty when it can. Never waits on a pipe.
std::string UnreadableReason(const std::string& path) {
    // stat comes first, so a missing file or a directory is reported without any open being tried;
    // only regular files go on.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return SystemErrorText(errno);
    if (!S_ISREG(st.st_mode))
        return S_ISDIR(st.st_mode) ? SystemErrorText(EISDIR)
                                   : Translated("Messages", "not a regular file");
    // Opening and closing at once tests read permission without reading anything, and O_NONBLOCK
    // keeps the open itself from blocking.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return SystemErrorText(errno);
    ::close(fd);
    return {};
}

// One name against one name of a pattern, "*" standing for any part of it.
bool MatchesName(std::string_view pattern, std::string_view name) {
    // Names never contain "/", so a star matches within one name only. For example, "IMG*.jpg"
    // against "IMG_1.jpg": the head "IMG" matches, then ".jpg" is tried against "_1.jpg", "1.jpg"
    // and ".jpg", and the last one matches.
    const std::size_t star = pattern.find('*');
    if (star == std::string_view::npos)
        return pattern == name;
    const std::string_view head = pattern.substr(0, star);
    if (name.substr(0, head.size()) != head)
        return false;
    const std::string_view rest = pattern.substr(star + 1);
    // from starts at the head's end and runs up to name.size(), so the star may match nothing; any
    // further stars in rest are handled by the recursion.
    for (std::size_t from = head.size(); from <= name.size(); ++from) {
        if (MatchesName(rest, name.substr(from)))
            return true;
    }
    return false;
}

// Leading, doubled and trailing slashes yield no empty names, so "/a/mobile/" gives {"a",
// "mobile"}.
std::vector<std::string_view> Names(std::string_view path) {
    std::vector<std::string_view> names;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        if (slash != 0)
            names.push_back(path.substr(0, slash));
        if (slash == std::string_view::npos)
            break;
        path.remove_prefix(slash + 1);
    }
    return names;
}

std::string CheckCategory(const BackupCategory& category) {
    if (category.caption.empty())
        return FormatText(Translated("Messages", "the category %s has no caption"),
                          category.key.c_str());
    if (category.patterns.empty())
        return FormatText(Translated("Messages", "the category %s has no phone path"),
                          category.key.c_str());
    for (const std::string& pattern : category.patterns) {
        // A phone path is a slash, one volume character, a slash and at least one more character,
        // hence the minimum size of 4.
        if (pattern.size() < 4 || pattern.front() != '/' || pattern[2] != '/')
            return FormatText(Translated("Messages", "the category %s names \"%s\", which is no "
                                                     "phone path (\"/a/...\")"),
                              category.key.c_str(), pattern.c_str());
    }
    return {};
}

} // namespace

BackupCategories LoadBackupCategories(const std::string& path) {
    BackupCategories loaded;
    if (std::string reason = UnreadableReason(path); !reason.empty()) {
        loaded.problem = path + ": " + reason;
        return loaded;
    }
    VF_WIN32 file;
    CSV reader;
    if (file.Open(path.c_str(), VF_MODE_READ_EXISTING) < 0) {
        loaded.problem =
            FormatText(Translated("Messages", "%s: it cannot be opened"), path.c_str());
        return loaded;
    }
    reader.Attach(&file);
    reader.LoadRecords();
    // One slot per known key. A slot whose key is still empty marks a category not yet seen, which
    // drives both the duplicate check and the missing check.
    std::vector<BackupCategory> found(std::size(kBackupKeys));
    // Record 0 is the header line, and lines with an empty key are skipped.
    for (std::int32_t line = 1; line < reader.RecordCount(); ++line) {
        const std::string key = reader.FieldText(line, 0, "");
        if (key.empty())
            continue;
        const auto known = std::find(std::begin(kBackupKeys), std::end(kBackupKeys), key);
        if (known == std::end(kBackupKeys)) {
            loaded.problem = FormatText(Translated("Messages", "%s: unknown category \"%s\""),
                                        path.c_str(), key.c_str());
            return loaded;
        }
        BackupCategory& category = found[std::size_t(known - std::begin(kBackupKeys))];
        if (!category.key.empty()) {
            loaded.problem =
                FormatText(Translated("Messages", "%s: the category %s is there twice"),
                           path.c_str(), key.c_str());
            return loaded;
        }
        category.key = key;
        category.caption = reader.FieldText(line, 1, "");
        // Columns from 2 on are read until FieldText gives null, the default passed here. Empty
        // fields, such as the one after a trailing ";", are skipped.
        for (std::int32_t column = 2; const char* pattern = reader.FieldText(line, column, nullptr);
             ++column) {
            if (*pattern)
                category.patterns.emplace_back(pattern);
        }
    }
    file.Close();
    // Checks run in kBackupKeys order, so the first missing or malformed category is the one
    // reported; list stays empty unless every slot passes.
    for (std::size_t i = 0; i < found.size(); ++i) {
        if (found[i].key.empty()) {
            loaded.problem = FormatText(Translated("Messages", "%s: the category %s is missing"),
                                        path.c_str(), kBackupKeys[i]);
            return loaded;
        }
        if (std::string problem = CheckCategory(found[i]); !problem.empty()) {
            loaded.problem = path + ": " + problem;
            return loaded;
        }
    }
    loaded.list = std::move(found);
    return loaded;
}

bool MatchesBackupPattern(std::string_view pattern, std::string_view path) {
    // With a trailing "/", a path must lie strictly below the pattern. "/a/mobile/picture/" (3
    // names) matches "/a/mobile/picture/x.jpg" (4 names, the first 3 matching) but not
    // "/a/mobile/picture". Without it, the name counts must be equal.
    const bool wholeDirectory = !pattern.empty() && pattern.back() == '/';
    const std::vector<std::string_view> want = Names(pattern);
    const std::vector<std::string_view> have = Names(path);
    if (wholeDirectory ? have.size() <= want.size() : have.size() != want.size())
        return false;
    for (std::size_t i = 0; i < want.size(); ++i) {
        if (!MatchesName(want[i], have[i]))
            return false;
    }
    return true;
}

const BackupCategory* BackupCategoryOf(const std::vector<BackupCategory>& list,
                                       const std::vector<std::string>& keys,
                                       std::string_view path) {
    // The first match in list order wins. The order of keys does not matter, only whether a
    // category's key is among them.
    for (const BackupCategory& category : list) {
        if (std::find(keys.begin(), keys.end(), category.key) == keys.end())
            continue;
        for (const std::string& pattern : category.patterns) {
            if (MatchesBackupPattern(pattern, path))
                return &category;
        }
    }
    return nullptr;
}
