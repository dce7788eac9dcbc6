/*
 * Maps phone paths onto a folder on the computer and keeps the image's sidecar text files. Each
 * path is walked from the image root one component at a time through directory descriptors opened
 * with O_NOFOLLOW, so a symbolic link below the root is never entered. The same descriptor walk
 * sums a volume's file sizes and lists its files. The "capacity" and "attributes" sidecars are
 * read whole with ReadSmallFile and written back whole with ReplaceFile. Fd owns each descriptor
 * and closes it when it is destroyed or assigned over.
 */
#include "vphone/Image.h"

#include "platform/FileHandle.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace vphone {

namespace {

// O_NOFOLLOW refuses a link as the last component and O_DIRECTORY refuses anything but a
// directory, so each OpenChild step lands on a real directory.
constexpr int kDirFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
// Bounds the recursion of SumSizes: anything deeper than 256 levels adds nothing to the total.
constexpr int kMaxDepth = 256;
// A sidecar file larger than 16 MiB is refused by ReadImageFile.
constexpr size_t kMaxSidecar = 16 * 1024 * 1024;

// Returns an invalid Fd when name is missing, is a link or is not a directory.
Fd OpenChild(int dir, const std::string& name) {
    return Fd(openat(dir, name.c_str(), kDirFlags));
}

// Names of a directory's entries other than "." and "..".
std::vector<std::string> EntryNames(int dir) {
    std::vector<std::string> names;
    // Reopens the directory as "." because fdopendir takes over the descriptor and closedir closes
    // it; the caller's dir stays open and keeps its own read position.
    const int copy = openat(dir, ".", kDirFlags);
    if (copy < 0)
        return names;
    DIR* stream = fdopendir(copy);
    if (!stream) {
        // fdopendir failed, so the copy is still owned here and must be closed.
        close(copy);
        return names;
    }
    while (const dirent* entry = readdir(stream)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    closedir(stream);
    return names;
}

// Adds st_size of regular files and descends into real subdirectories; links, devices and entries
// that vanish before fstatat are skipped. For example, a/x of 10 bytes plus a/d/y of 5 bytes gives
// 15.
int64_t SumSizes(int dir, int depth) {
    if (depth > kMaxDepth)
        return 0;
    int64_t total = 0;
    for (const std::string& name : EntryNames(dir)) {
        struct stat st {};
        if (fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISREG(st.st_mode)) {
            total += st.st_size;
        } else if (S_ISDIR(st.st_mode)) {
            Fd child = OpenChild(dir, name);
            if (child.Valid())
                total += SumSizes(child.Get(), depth + 1);
        }
    }
    return total;
}

// prefix is the phone path of dir with its trailing slash, for example "/a/" and then "/a/d/". A
// name the phone cannot use, or one whose full path would pass kMaxPathLength, is skipped together
// with everything below it.
void CollectFiles(int dir, const std::string& prefix, std::vector<ListedFile>& files) {
    for (const std::string& name : EntryNames(dir)) {
        if (!IsValidName(name) || prefix.size() + name.size() > kMaxPathLength)
            continue;
        struct stat st {};
        if (fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISREG(st.st_mode)) {
            files.push_back({prefix + name, static_cast<uint64_t>(st.st_size)});
        } else if (S_ISDIR(st.st_mode)) {
            Fd child = OpenChild(dir, name);
            if (child.Valid())
                CollectFiles(child.Get(), prefix + name + "/", files);
        }
    }
}

} // namespace

// Closes the descriptor held before taking over the other's. Self-assignment does nothing, so a
// descriptor is never closed while it is still held.
Fd& Fd::operator=(Fd&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0)
            close(fd_);
        fd_ = other.Release();
    }
    return *this;
}

Fd::~Fd() {
    if (fd_ >= 0)
        close(fd_);
}

// The caller now owns the descriptor and must close it; this Fd becomes invalid.
int Fd::Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

// O_NONBLOCK keeps the open of a FIFO from waiting. The size and type checks use fstat on the
// opened descriptor, so they apply to the file that is actually read.
bool ReadSmallFile(int dir, const std::string& name, size_t limit, std::string& out) {
    Fd file(openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    if (!file.Valid() || fstat(file.Get(), &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<uint64_t>(st.st_size) > limit)
        return false;
    out.assign(static_cast<size_t>(st.st_size), '\0');
    // A read that fails part way is a failure, never a shortened file.
    uint32_t done = 0;
    if (!platform::ReadFile(file.Get(), out.data(), static_cast<uint32_t>(out.size()), &done)) {
        out.clear();
        return false;
    }
    // Trims out to the byte count that platform::ReadFile reports.
    out.resize(done);
    return true;
}

// Writes ".<name>.new" next to the target and renames it over the target, so readers see either
// the old contents or the new ones. The temporary file is removed on any failure.
bool ReplaceFile(int dir, const std::string& name, const void* data, size_t size) {
    const std::string temporary = "." + name + ".new";
    {
        Fd file(openat(dir, temporary.c_str(),
                       O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644));
        if (!file.Valid())
            return false;
        uint32_t written = 0;
        // WriteFile takes a 32-bit count, so larger data is refused.
        if (size > UINT32_MAX ||
            !platform::WriteFile(file.Get(), data, static_cast<uint32_t>(size), &written)) {
            unlinkat(dir, temporary.c_str(), 0);
            return false;
        }
    }
    if (renameat(dir, temporary.c_str(), dir, name.c_str()) != 0) {
        unlinkat(dir, temporary.c_str(), 0);
        return false;
    }
    return true;
}

// Removes depth first, children before their directory. fstatat does not follow links, so a link
// is unlinked itself and its target is left alone.
bool RemoveTree(int dir, const std::string& name) {
    struct stat st {};
    if (fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    if (!S_ISDIR(st.st_mode))
        return unlinkat(dir, name.c_str(), 0) == 0;
    Fd child = OpenChild(dir, name);
    if (!child.Valid())
        return false;
    bool ok = true;
    for (const std::string& entry : EntryNames(child.Get()))
        ok = RemoveTree(child.Get(), entry) && ok;
    return unlinkat(dir, name.c_str(), AT_REMOVEDIR) == 0 && ok;
}

// stat follows links, so the image folder itself may be a link.
bool Image::Exists() const {
    struct stat st {};
    return !folder_.empty() && stat(folder_.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

Fd Image::OpenRoot() const {
    if (folder_.empty())
        return Fd();
    // The root is opened without O_NOFOLLOW; only the paths below it are walked link-free.
    return Fd(open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

// A volume is a real directory whose name is one lowercase letter. For entries "b", "ab", "a" and
// a file "c", the result is {a, b}.
std::vector<char> Image::Volumes() const {
    std::vector<char> volumes;
    Fd root = OpenRoot();
    if (!root.Valid())
        return volumes;
    for (const std::string& name : EntryNames(root.Get())) {
        struct stat st {};
        if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z' &&
            fstatat(root.Get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode))
            volumes.push_back(name[0]);
    }
    std::sort(volumes.begin(), volumes.end());
    return volumes;
}

Fd Image::OpenDir(const PhonePath& dir) const {
    Fd root = OpenRoot();
    if (!root.Valid())
        return Fd();
    // Move assignment below closes each parent only after its child has been opened from it.
    Fd current = OpenChild(root.Get(), std::string(1, dir.volume));
    for (const std::string& name : dir.components) {
        // After the first failed open the loop stops, and the invalid Fd is returned.
        if (!current.Valid())
            break;
        current = OpenChild(current.Get(), name);
    }
    return current;
}

Fd Image::OpenParent(const PhonePath& file) const {
    PhonePath parent = file;
    // For a path with no components, the parent is the volume directory.
    if (!parent.components.empty())
        parent.components.pop_back();
    return OpenDir(parent);
}

int64_t Image::UsedBytes(char volume) const {
    Fd dir = OpenDir(PhonePath{volume, {}});
    return dir.Valid() ? SumSizes(dir.Get(), 0) : 0;
}

int64_t Image::Capacity(char volume) const {
    std::string text;
    // Each line is "<letter> <bytes>", and the first valid line for the volume wins; "a 1048576"
    // gives 1048576 for volume a. A missing file or no matching line gives 16 MiB.
    if (ReadImageFile("capacity", text)) {
        std::istringstream lines(text);
        std::string line;
        while (std::getline(lines, line)) {
            char letter = 0;
            long long bytes = 0;
            if (std::sscanf(line.c_str(), " %c %lld", &letter, &bytes) == 2 && letter == volume &&
                bytes >= 0)
                return bytes;
        }
    }
    return kDefaultCapacity;
}

// Keeps the lines of other volumes, drops every line of this volume and blank lines, then appends
// the new value.
bool Image::SetCapacity(char volume, int64_t bytes) const {
    std::string text, kept;
    if (ReadImageFile("capacity", text)) {
        std::istringstream lines(text);
        std::string line;
        while (std::getline(lines, line)) {
            char letter = 0;
            if (std::sscanf(line.c_str(), " %c", &letter) == 1 && letter != volume)
                kept += line + "\n";
        }
    }
    kept += std::string(1, volume) + " " + std::to_string(bytes) + "\n";
    return WriteImageFile("capacity", kept);
}

std::vector<ListedFile> Image::ListFiles(char volume) const {
    std::vector<ListedFile> files;
    Fd dir = OpenDir(PhonePath{volume, {}});
    if (dir.Valid())
        CollectFiles(dir.Get(), std::string{'/', volume, '/'}, files);
    std::sort(files.begin(), files.end(),
              [](const ListedFile& a, const ListedFile& b) { return a.path < b.path; });
    return files;
}

// Each line is two hex words of up to four digits and then the path, for example "0020 0000
// /a/x.txt" gives {0x20, 0} for "/a/x.txt". pathStart stays 0 when the scan stops before %n. A
// later line for the same path wins.
std::map<std::string, FileWords> Image::LoadWords() const {
    std::map<std::string, FileWords> words;
    std::string text;
    if (!ReadImageFile("attributes", text))
        return words;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        unsigned attributes = 0, aux = 0;
        int pathStart = 0;
        if (std::sscanf(line.c_str(), "%4x %4x %n", &attributes, &aux, &pathStart) < 2 ||
            pathStart <= 0)
            continue;
        const std::string path = line.substr(static_cast<size_t>(pathStart));
        if (!path.empty())
            words[path] = {static_cast<uint16_t>(attributes), static_cast<uint16_t>(aux)};
    }
    return words;
}

bool Image::SaveWords(const std::map<std::string, FileWords>& words) const {
    std::string text;
    char head[16];
    for (const auto& [path, word] : words) {
        // All-zero words are left out, since WordsOf already returns zeros for a path it does not
        // find. The map's order keeps the file sorted.
        if (word.attributes == 0 && word.aux == 0)
            continue;
        std::snprintf(head, sizeof head, "%04x %04x ", word.attributes, word.aux);
        text += head + path + "\n";
    }
    return WriteImageFile("attributes", text);
}

FileWords Image::WordsOf(const std::string& path) const {
    // Each call rereads the whole sidecar, and SetWords rewrites all of it.
    const auto words = LoadWords();
    const auto found = words.find(path);
    return found == words.end() ? FileWords{} : found->second;
}

bool Image::SetWords(const std::string& path, FileWords word) const {
    auto words = LoadWords();
    words[path] = word;
    return SaveWords(words);
}

bool Image::ForgetWords(const std::string& path) const {
    if (path.empty())
        return true;
    auto words = LoadWords();
    const size_t before = words.size();
    // "/a/d/" removes "/a/d/" itself, "/a/d/x" and "/a/d/e/y", but not "/a/dx". A path without a
    // trailing slash matches only itself.
    std::erase_if(words, [&](const auto& entry) {
        return entry.first == path || (path.back() == '/' && entry.first.starts_with(path));
    });
    // When nothing was removed, nothing is written.
    return words.size() == before || SaveWords(words);
}

Fd Image::OpenSeems(bool create) const {
    Fd root = OpenRoot();
    if (!root.Valid())
        return Fd();
    if (create)
        mkdirat(root.Get(), "seems", 0755);
    return OpenChild(root.Get(), "seems");
}

bool Image::ReadImageFile(const char* name, std::string& text) const {
    Fd root = OpenRoot();
    return root.Valid() && ReadSmallFile(root.Get(), name, kMaxSidecar, text);
}

bool Image::WriteImageFile(const char* name, const std::string& text) const {
    Fd root = OpenRoot();
    return root.Valid() && ReplaceFile(root.Get(), name, text.data(), text.size());
}

} // namespace vphone
