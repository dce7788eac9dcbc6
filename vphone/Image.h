#pragma once
// The phone image: a folder on the computer that holds the phone's volumes, its seem store and
// the two small sidecar files of attribute words and capacities. Every access goes through
// descriptors opened one component at a time without following symbolic links, so no phone
// path can reach outside the folder.

#include "vphone/PhonePath.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vphone {

// An owned file descriptor.
class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : fd_(fd) {}
    Fd(Fd&& other) noexcept : fd_(other.Release()) {}
    Fd& operator=(Fd&& other) noexcept;
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd();

    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    int Release();

private:
    int fd_ = -1;
};

// The words kept with a file besides its bytes.
struct FileWords {
    uint16_t attributes = 0;
    uint16_t aux = 0; // the word kept with the file, not interpreted
};

struct ListedFile {
    std::string path; // full phone path
    uint64_t size = 0;
};

inline constexpr int64_t kDefaultCapacity = 16 * 1024 * 1024;

class Image {
public:
    explicit Image(std::string folder) : folder_(std::move(folder)) {}

    const std::string& Folder() const { return folder_; }

    // The image folder exists (the phone is there).
    bool Exists() const;
    // The volume letters, in alphabetical order: the one-letter sub-folders.
    std::vector<char> Volumes() const;

    Fd OpenRoot() const;
    // The directory of a path (every component a real directory, no link); invalid otherwise.
    Fd OpenDir(const PhonePath& dir) const;
    // The directory that holds the path's last component.
    Fd OpenParent(const PhonePath& file) const;

    // Bytes of every regular file on the volume.
    int64_t UsedBytes(char volume) const;
    int64_t Capacity(char volume) const;
    bool SetCapacity(char volume, int64_t bytes) const;

    // Every file of the volume that the phone can name, sorted by path.
    std::vector<ListedFile> ListFiles(char volume) const;

    std::map<std::string, FileWords> LoadWords() const;
    bool SaveWords(const std::map<std::string, FileWords>& words) const;
    FileWords WordsOf(const std::string& path) const;
    bool SetWords(const std::string& path, FileWords words) const;
    // Forgets the words of path and, when it names a directory ("/a/d/"), of everything below.
    bool ForgetWords(const std::string& path) const;

    // The seem store folder, made when create is set.
    Fd OpenSeems(bool create) const;

    // Small files of the image itself ("attributes", "capacity").
    bool ReadImageFile(const char* name, std::string& text) const;
    bool WriteImageFile(const char* name, const std::string& text) const;

private:
    std::string folder_;
};

// Reads a whole regular file relative to dir (no link followed); false when it is larger than
// limit bytes or cannot be read.
bool ReadSmallFile(int dir, const std::string& name, size_t limit, std::string& out);
// Replaces a file relative to dir through a temporary file and a rename.
bool ReplaceFile(int dir, const std::string& name, const void* data, size_t size);
// Removes a file or a whole directory tree relative to dir, never following a link.
bool RemoveTree(int dir, const std::string& name);

} // namespace vphone
