/*
 * Implements the phone library's calls on top of an Image and returns -1 for any refused call. The
 * phone keeps three pieces of state. folder_ is either the caller's choice or the default taken
 * from the environment. listing_ is filled by CountEx and read by FillRecords. current_ is the one
 * open file, in read or write mode, which Create replaces and Close, Delete and DeleteDir drop.
 * Seem records are kept as files in the image's seems folder, one file for each seem and record
 * pair.
 */
#include "vphone/Phone.h"

#include "platform/FileHandle.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vphone {

namespace {

constexpr size_t kMaxPattern = 1000;
// VolInfo stops adding volumes past 999 characters, so the text and its end byte fit the 1024-byte
// buffer.
constexpr size_t kMaxVolumeText = 999;
constexpr size_t kVolumeListBytes = 1024; // the caller's buffer
constexpr char kVolumeSeparator = '\xFE';

// Little-endian: 0x1234 with 2 bytes stores 0x34 and then 0x12.
void PutLittle(uint8_t* at, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        at[i] = static_cast<uint8_t>(value >> (8 * i));
}

bool HasVolume(const Image& image, char volume) {
    const auto volumes = image.Volumes();
    return std::find(volumes.begin(), volumes.end(), volume) != volumes.end();
}

// Seem 0x12, record 1 gives "0012_0001.seem"; IsSeemNumber keeps both numbers within four hex
// digits.
std::string SeemFileName(int32_t seem, int32_t record) {
    char name[32];
    std::snprintf(name, sizeof name, "%04x_%04x.seem", static_cast<unsigned>(seem),
                  static_cast<unsigned>(record));
    return name;
}

bool IsSeemNumber(int32_t value) {
    return value >= 0 && value <= 0xFFFF;
}

bool IsRegular(int dir, const std::string& name) {
    struct stat st {};
    return fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode);
}

// A caller's path parsed as a file's or a folder's; nothing for null. The text is read no further
// than one character past the longest path, so a longer one is still refused.
template <class Parse> std::optional<PhonePath> ParseCallerPath(const char* path, Parse parse) {
    if (!path)
        return std::nullopt;
    // Reading one byte past the longest path lets parse see a too-long path as too long.
    return parse(std::string_view(path, strnlen(path, kMaxPathLength + 1)));
}

} // namespace

// Each record holds a 4-byte size at offset 0, aux at 4, attributes at 6 and the path at 8. The
// path is cut to kRecordPathSize-1 bytes, so a zero byte from the memset always follows it. All
// count records are zeroed even when the listing is shorter.
int32_t FillRecords(const Listing& listing, void* records, int32_t count,
                    ProgressCallback progress) {
    if (!records || count < 0 || count > kMaxListing)
        return -1;
    auto* bytes = static_cast<uint8_t*>(records);
    std::memset(bytes, 0, static_cast<size_t>(count) * kRecordSize);
    const int32_t filled = std::min<int32_t>(count, static_cast<int32_t>(listing.size()));
    // Reports about every 1%: for 250 records the step is 2, giving callbacks at 0, 2 and so on up
    // to 248, then at 249. For fewer than 200 records the step is 1.
    const int32_t step = std::max<int32_t>(1, filled / 100);
    for (int32_t i = 0; i < filled; ++i) {
        uint8_t* record = bytes + static_cast<size_t>(i) * kRecordSize;
        const ListingEntry& entry = listing[static_cast<size_t>(i)];
        PutLittle(record, entry.size, 4);
        PutLittle(record + 4, entry.words.aux, 2);
        PutLittle(record + 6, entry.words.attributes, 2);
        const size_t length = std::min(entry.path.size(), kRecordPathSize - 1);
        std::memcpy(record + 8, entry.path.data(), length);
        if (progress && (i % step == 0 || i == filled - 1))
            progress(records, i, count);
    }
    return filled;
}

std::string DefaultImageFolder() {
    // Tries an explicit variable, then XDG_DATA_HOME, then HOME, ignoring any that is empty. With
    // none of them set the folder is empty, and Image opens nothing.
    if (const char* chosen = std::getenv("ZANFOR_PHONE"); chosen && *chosen)
        return chosen;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return std::string(data) + "/zanfor/phone";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/zanfor/phone";
    return {};
}

void Phone::SetFolder(std::string folder) {
    // The open file and the listing belong to the old image, so both are dropped.
    Close();
    listing_.reset();
    chosen_ = !folder.empty();
    folder_ = chosen_ ? std::move(folder) : DefaultImageFolder();
}

void Phone::RefreshDefaultFolder() {
    // A default folder follows changes in the environment; a chosen folder is kept.
    if (!chosen_ && folder_ != DefaultImageFolder())
        SetFolder({});
}

int32_t Phone::VolInfo(char* names) const {
    if (!names)
        return -1;
    std::string text;
    int32_t count = 0;
    // A volume list the test wrote ("volumes"): its bytes as they are, even without an end.
    if (CurrentImage().ReadImageFile("volumes", text)) {
        const size_t size = std::min(text.size(), kVolumeListBytes);
        std::memcpy(names, text.data(), size);
        const std::string_view shown(text.data(), strnlen(text.data(), size));
        return shown.empty()
                   ? 0
                   : 1 + int32_t(std::count(shown.begin(), shown.end(), kVolumeSeparator));
    }
    for (char volume : CurrentImage().Volumes()) {
        // Each volume adds "/x", plus a separator after the first. Volumes a and b give "/a",
        // separator, "/b", with a count of 2.
        if (text.size() + (count > 0 ? 3 : 2) > kMaxVolumeText)
            break;
        if (count > 0)
            text += kVolumeSeparator;
        text += '/';
        text += volume;
        ++count;
    }
    std::memcpy(names, text.c_str(), text.size() + 1);
    return count;
}

int32_t Phone::FreeSpace(const char* volume) const {
    // At most four bytes of the argument are read.
    const auto letter =
        volume ? ParseVolume(std::string_view(volume, strnlen(volume, 4))) : std::nullopt;
    const Image image = CurrentImage();
    if (!letter || !HasVolume(image, *letter))
        return -1;
    const int64_t free = image.Capacity(*letter) - image.UsedBytes(*letter);
    // Usage above capacity gives 0, and the value is capped at INT32_MAX.
    return static_cast<int32_t>(std::clamp<int64_t>(free, 0, INT32_MAX));
}

int32_t Phone::CountAll() const {
    const Image image = CurrentImage();
    int64_t total = 0;
    for (char volume : image.Volumes())
        total += static_cast<int64_t>(image.ListFiles(volume).size());
    return static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX));
}

int32_t Phone::CountEx(const char* pattern) {
    // The old listing is dropped first, so a refused call leaves none.
    listing_.reset();
    if (!pattern)
        return -1;
    const size_t length = strnlen(pattern, kMaxPattern + 1);
    if (length > kMaxPattern || length < 3 || pattern[0] != '/' || pattern[2] != '/')
        return -1;
    const Image image = CurrentImage();
    const char volume = pattern[1];
    if (!HasVolume(image, volume))
        return -1;
    const auto words = image.LoadWords();
    auto listing = std::make_shared<Listing>();
    for (ListedFile& file : image.ListFiles(volume)) {
        if (fnmatch(pattern, file.path.c_str(), FNM_NOESCAPE) != 0)
            continue;
        ListingEntry entry;
        entry.size = static_cast<uint32_t>(std::min<uint64_t>(file.size, UINT32_MAX));
        if (const auto found = words.find(file.path); found != words.end())
            entry.words = found->second;
        entry.path = std::move(file.path);
        listing->push_back(std::move(entry));
    }
    listing_ = listing;
    return static_cast<int32_t>(std::min<size_t>(listing->size(), INT32_MAX));
}

// An attribute of -1 opens an existing file for reading. Any other value opens for writing: a new
// file is created exclusively, and an existing one is emptied only at the first Write, so opening
// it and writing nothing keeps its bytes.
int32_t Phone::Create(const char* path, int32_t attributes) {
    Close();
    const auto parsed = ParseCallerPath(path, ParseFilePath);
    if (!parsed)
        return -1;
    const Image image = CurrentImage();
    Fd dir = image.OpenParent(*parsed);
    if (!dir.Valid())
        return -1;
    const std::string& name = parsed->components.back();
    struct stat st {};
    const bool exists = fstatat(dir.Get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    // A directory, link or device at the name is refused.
    if (exists && !S_ISREG(st.st_mode))
        return -1;

    OpenFile file;
    file.path = JoinPhonePath(*parsed);
    if (attributes == -1) {
        if (!exists)
            return -1;
        file.fd =
            Fd(openat(dir.Get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    } else {
        const int flags =
            O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (exists ? 0 : O_CREAT | O_EXCL);
        file.fd = Fd(openat(dir.Get(), name.c_str(), flags, 0644));
        file.writing = true;
        file.emptyPending = exists;
    }
    struct stat opened {};
    // Checks the opened descriptor, since the name may have changed after the fstatat.
    if (!file.fd.Valid() || fstat(file.fd.Get(), &opened) != 0 || !S_ISREG(opened.st_mode))
        return -1;
    if (file.writing) {
        file.capacity = image.Capacity(parsed->volume);
        // This file's old bytes go away at the first Write. With used 600 including this file's
        // 100 and a capacity of 1000, othersUsed is 500 and writes may total 500.
        file.othersUsed = image.UsedBytes(parsed->volume) - opened.st_size;
        FileWords words = image.WordsOf(file.path);
        // Only the low 16 bits are stored, and the existing aux word is kept.
        words.attributes = static_cast<uint16_t>(attributes & 0xFFFF);
        image.SetWords(file.path, words);
    }
    current_ = std::move(file);
    return 0;
}

int32_t Phone::CreateDir(const char* path) const {
    const auto parsed = ParseCallerPath(path, ParseDirPath);
    if (!parsed || parsed->components.empty())
        return -1;
    Fd parent = CurrentImage().OpenParent(*parsed);
    if (!parent.Valid())
        return -1;
    const std::string& name = parsed->components.back();
    if (mkdirat(parent.Get(), name.c_str(), 0755) == 0)
        return 0;
    struct stat st {};
    // errno is read right after mkdirat fails. An existing directory counts as success and an
    // existing file as failure.
    const bool isDir = errno == EEXIST &&
                       fstatat(parent.Get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                       S_ISDIR(st.st_mode);
    return isDir ? 0 : -1;
}

int32_t Phone::Close() {
    if (!current_)
        return -1;
    current_.reset();
    return 0;
}

int32_t Phone::Read(void* buffer, int32_t count) {
    if (!current_ || current_->writing || !buffer || count < 1 || count > kMaxTransfer)
        return -1;
    uint32_t done = 0;
    if (!platform::ReadFile(current_->fd.Get(), buffer, static_cast<uint32_t>(count), &done))
        return -1;
    return static_cast<int32_t>(done);
}

int32_t Phone::Write(const void* buffer, int32_t count) {
    if (!current_ || !current_->writing || !buffer || count < 1 || count > kMaxTransfer)
        return -1;
    OpenFile& file = *current_;
    // With capacity 1000, othersUsed 500, 400 bytes already written and a count of 200, the total
    // is 1100 and the write is refused.
    if (file.othersUsed + file.size + count > file.capacity)
        return -1;
    if (file.emptyPending) {
        if (ftruncate(file.fd.Get(), 0) != 0 || lseek(file.fd.Get(), 0, SEEK_SET) != 0)
            return -1;
        file.emptyPending = false;
    }
    uint32_t done = 0;
    const bool written =
        platform::WriteFile(file.fd.Get(), buffer, static_cast<uint32_t>(count), &done);
    // Bytes from a partial write still count toward the quota, even though the call returns -1.
    file.size += done;
    return written ? count : -1;
}

int32_t Phone::SetPointer(int32_t position) {
    if (!current_ || current_->writing || position < 0)
        return -1;
    struct stat st {};
    // A position equal to the file size is accepted and places the pointer at the end.
    if (fstat(current_->fd.Get(), &st) != 0 || position > st.st_size)
        return -1;
    return lseek(current_->fd.Get(), position, SEEK_SET) == position ? position : -1;
}

int32_t Phone::Delete(const char* path) {
    const auto parsed = ParseCallerPath(path, ParseFilePath);
    if (!parsed)
        return -1;
    const Image image = CurrentImage();
    Fd dir = image.OpenParent(*parsed);
    const std::string& name = parsed->components.back();
    if (!dir.Valid() || !IsRegular(dir.Get(), name))
        return -1;
    const std::string full = JoinPhonePath(*parsed);
    // The open file is closed before its name is unlinked; its words are forgotten only after a
    // successful unlink.
    if (current_ && current_->path == full)
        Close();
    if (unlinkat(dir.Get(), name.c_str(), 0) != 0)
        return -1;
    image.ForgetWords(full);
    return 0;
}

int32_t Phone::DeleteDir(const char* path) {
    const auto parsed = ParseCallerPath(path, ParseDirPath);
    if (!parsed || parsed->components.empty()) // a volume is never deleted
        return -1;
    const Image image = CurrentImage();
    Fd parent = image.OpenParent(*parsed);
    const std::string& name = parsed->components.back();
    struct stat st {};
    if (!parent.Valid() || fstatat(parent.Get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISDIR(st.st_mode))
        return -1;
    // The trailing slash keeps "/a/d" from matching an open "/a/dx".
    const std::string full = JoinPhonePath(*parsed) + "/";
    if (current_ && current_->path.starts_with(full))
        Close();
    const bool removed = RemoveTree(parent.Get(), name);
    // Words below the directory are forgotten even when the removal partly fails.
    image.ForgetWords(full);
    return removed ? 0 : -1;
}

int32_t Phone::SeemRead(int32_t seem, int32_t record, int32_t offset, int32_t length,
                        void* buffer) const {
    if (!IsSeemNumber(seem) || !IsSeemNumber(record) || offset < 0 || length < 0 || !buffer)
        return -1;
    Fd seems = CurrentImage().OpenSeems(false);
    std::string data;
    if (!seems.Valid() ||
        !ReadSmallFile(seems.Get(), SeemFileName(seem, record), kMaxSeemSize, data))
        return -1;
    const auto size = static_cast<int64_t>(data.size());
    // A length of 0 reads from offset to the end: for a 10-byte record at offset 4 that is 6
    // bytes, while length 7 is refused.
    const int64_t wanted = length != 0 ? length : size - offset;
    if (offset > size || offset + wanted > size)
        return -1;
    std::memcpy(buffer, data.data() + offset, static_cast<size_t>(wanted));
    return static_cast<int32_t>(wanted);
}

int32_t Phone::SeemWrite(int32_t seem, int32_t record, int32_t offset, int32_t length,
                         const void* buffer) const {
    if (!IsSeemNumber(seem) || !IsSeemNumber(record) || offset < 0 || length < 1 || !buffer ||
        static_cast<int64_t>(offset) + length > kMaxSeemSize)
        return -1;
    Fd seems = CurrentImage().OpenSeems(true);
    if (!seems.Valid())
        return -1;
    const std::string name = SeemFileName(seem, record);
    std::string data;
    // The offset may equal the record's size, which appends. A 10-byte record patched at offset 8
    // with 4 bytes becomes 12 bytes long.
    if (offset > 0) { // a patch of an existing record
        if (!ReadSmallFile(seems.Get(), name, kMaxSeemSize, data) ||
            static_cast<size_t>(offset) > data.size())
            return -1;
        data.resize(std::max(data.size(), static_cast<size_t>(offset + length)));
    } else {
        // Offset 0 replaces the whole record with exactly length bytes.
        data.resize(static_cast<size_t>(length));
    }
    std::memcpy(data.data() + offset, buffer, static_cast<size_t>(length));
    return ReplaceFile(seems.Get(), name, data.data(), data.size()) ? length : -1;
}

} // namespace vphone
