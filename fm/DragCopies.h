#pragma once
// The folders that hold the copies of phone files dragged out of the file list. A desktop file
// manager takes a drop as local files, so every file of a drag is read from the phone into a
// folder of its own, made afresh for that drag in the folder Run uses (only the user can reach
// it), under the file's own name, which the file manager gives its copy. The folders are
// removed with everything in them when their keeper goes, as the program closes.
//
// Run's folder is usually in the user's runtime folder, on desktops a small file system in
// memory that the session's other programs need as well: a drag whose copies would not fit
// there with room to spare reads nothing.

#include <cstdint>
#include <string>
#include <vector>

class DragCopyFolders {
public:
    DragCopyFolders() = default;
    ~DragCopyFolders();
    DragCopyFolders(const DragCopyFolders&) = delete;
    DragCopyFolders& operator=(const DragCopyFolders&) = delete;

    // A new folder "drag-XXXXXX" in `parent`, made with mode 0700 and a name no other folder
    // has: its path without a trailing "/", or empty with why in `problem`.
    [[nodiscard]] std::string Make(const std::string& parent, std::string& problem);

    // The folders made and not yet removed, oldest first.
    [[nodiscard]] const std::vector<std::string>& Folders() const { return folders; }

    // Removes every folder made, with everything in it; a link inside is removed, never
    // followed.
    void RemoveAll();

private:
    std::vector<std::string> folders;
};

// The room for new files on a folder's file system: the bytes free to the user (statvfs
// f_bavail * f_frsize) and the size of a block, the least a file takes.
struct FolderRoom {
    std::uint64_t freeBytes = 0;
    std::uint64_t blockSize = 0;
};

// The folder's room; false with why in `problem` when it cannot be known.
[[nodiscard]] bool RoomOf(const std::string& folder, FolderRoom& room, std::string& problem);

// What is kept free beside a drag's copies for the other users of the file system: 8 MiB, or
// a tenth of the free space when that is more.
[[nodiscard]] std::uint64_t DragRoomMargin(const FolderRoom& room);

// Whether copies of `files` files of `bytes` bytes in all fit in the room and leave the
// margin free; each file counted with a whole block more, for the part of a block its end
// takes.
[[nodiscard]] bool DragCopiesFit(std::uint64_t bytes, std::uint64_t files, const FolderRoom& room);
