/*
 * Makes and removes the per-drag copy folders and judges whether a drag's copies fit. Make records
 * each folder it creates, so RemoveAll, also run by the destructor, can delete them all; RoomOf
 * reads statvfs into a FolderRoom that DragCopiesFit weighs.
 */
#include "fm/DragCopies.h"

#include "support/Texts.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdlib.h>
#include <sys/statvfs.h>

DragCopyFolders::~DragCopyFolders() {
    RemoveAll();
}

std::string DragCopyFolders::Make(const std::string& parent, std::string& problem) {
    // mkdtemp rewrites the trailing six X's in place, so the name must be a writable buffer that
    // ends in them.
    std::string name = parent + "/drag-XXXXXX";
    // mkdtemp makes the folder with mode 0700 under a name that did not exist.
    if (!::mkdtemp(name.data())) {
        problem = SystemErrorText(errno);
        return {};
    }
    folders.push_back(name);
    return name;
}

void DragCopyFolders::RemoveAll() {
    for (const std::string& folder : folders) {
        std::error_code ignored;
        // Errors are ignored so one folder that cannot go does not keep the others; the list is
        // cleared either way.
        std::filesystem::remove_all(folder, ignored);
    }
    folders.clear();
}

bool RoomOf(const std::string& folder, FolderRoom& room, std::string& problem) {
    struct statvfs fs {};
    if (::statvfs(folder.c_str(), &fs) != 0) {
        problem = SystemErrorText(errno);
        return false;
    }
    const std::uint64_t blocks = fs.f_bavail;
    // f_frsize is the unit of f_bavail; when it reads 0, f_bsize is used.
    const std::uint64_t block = fs.f_frsize ? fs.f_frsize : fs.f_bsize;
    // A product beyond 64 bits is more room than any drag needs.
    std::uint64_t bytes = 0;
    room.freeBytes = __builtin_mul_overflow(blocks, block, &bytes) ? UINT64_MAX : bytes;
    room.blockSize = block;
    return true;
}

std::uint64_t DragRoomMargin(const FolderRoom& room) {
    constexpr std::uint64_t kLeastMargin = 8u << 20;
    // With 200 MiB free the margin is 20 MiB; with 50 MiB free it is 8 MiB.
    return std::max(kLeastMargin, room.freeBytes / 10);
}

bool DragCopiesFit(std::uint64_t bytes, std::uint64_t files, const FolderRoom& room) {
    const std::uint64_t margin = DragRoomMargin(room);
    if (room.freeBytes < margin)
        return false;
    std::uint64_t ends = 0;
    std::uint64_t needed = 0;
    if (__builtin_mul_overflow(files, room.blockSize, &ends) ||
        __builtin_add_overflow(bytes, ends, &needed))
        return false;
    // For 3 files of 30000 bytes in all with 4096-byte blocks, 30000 + 12288 = 42288 bytes are
    // needed. The check above keeps freeBytes - margin from wrapping.
    return needed <= room.freeBytes - margin;
}
