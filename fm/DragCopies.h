#pragma once
// The folders that hold the copies of phone files dragged out of the file list. A desktop file
// manager takes a drop as local files, so every file of a drag is read from the phone into a
// folder of its own, made afresh for that drag in the folder Run uses (only the user can reach
// it), under the file's own name, which the file manager gives its copy. The folders are
// removed with everything in them when their keeper goes, as the program closes.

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
