#pragma once
// The phone's behaviour over its image: volumes, listings, the one current file, directories
// and the seem store. Not thread-safe: the library's entry points serialise every call.

#include "vphone/Image.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vphone {

inline constexpr int32_t kMaxTransfer = 1024;
inline constexpr int32_t kMaxListing = 40000;
inline constexpr int32_t kMaxSeemSize = 65536;
inline constexpr size_t kRecordSize = 512;
inline constexpr size_t kRecordPathSize = 504;

using ProgressCallback = void (*)(void* records, int32_t index, int32_t count);

// One file of a listing, with its words.
struct ListingEntry {
    std::string path;
    uint32_t size = 0;
    FileWords words;
};
using Listing = std::vector<ListingEntry>;

// Fills count 512-byte records from the listing (zeroing those beyond it) and reports progress
// about a hundred times, the last time with index count - 1. Returns the records filled, -1
// for a count outside 0 to 40,000.
int32_t FillRecords(const Listing& listing, void* records, int32_t count,
                    ProgressCallback progress);

// $ZANFOR_PHONE, else $XDG_DATA_HOME/zanfor/phone, else $HOME/.local/share/zanfor/phone;
// empty when none of them is set.
std::string DefaultImageFolder();

class Phone {
public:
    // The environment is read here, on the caller's thread, and never by the monitor: another
    // thread may change the environment while the monitor runs.
    Phone() : folder_(DefaultImageFolder()) {}

    // Empty: the default folder, from the environment as it is now.
    void SetFolder(std::string folder);
    // Looks the default folder up again unless a folder was chosen.
    void RefreshDefaultFolder();
    const std::string& Folder() const { return folder_; }
    Image CurrentImage() const { return Image(folder_); }

    int32_t VolInfo(char* names) const;
    int32_t FreeSpace(const char* volume) const;
    int32_t CountAll() const;
    int32_t CountEx(const char* pattern);
    // The listing of the last successful CountEx; null when there is none.
    std::shared_ptr<const Listing> LastListing() const { return listing_; }
    void ForgetListing() { listing_.reset(); }

    int32_t Create(const char* path, int32_t attributes);
    int32_t CreateDir(const char* path) const;
    int32_t Close();
    int32_t Read(void* buffer, int32_t count);
    int32_t Write(const void* buffer, int32_t count);
    int32_t SetPointer(int32_t position);
    int32_t Delete(const char* path);
    int32_t DeleteDir(const char* path);

    int32_t SeemRead(int32_t seem, int32_t record, int32_t offset, int32_t length,
                     void* buffer) const;
    int32_t SeemWrite(int32_t seem, int32_t record, int32_t offset, int32_t length,
                      const void* buffer) const;

private:
    struct OpenFile {
        Fd fd;
        std::string path;
        bool writing = false;
        bool emptyPending = false; // an existing file is emptied by the first write
        int64_t othersUsed = 0;    // bytes of the volume's other files
        int64_t capacity = 0;
        int64_t size = 0; // bytes written since it was emptied
    };

    std::string folder_;
    bool chosen_ = false;
    std::optional<OpenFile> current_;
    std::shared_ptr<const Listing> listing_;
};

} // namespace vphone
