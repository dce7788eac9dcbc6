#include "fm/DragCopies.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdlib.h>

DragCopyFolders::~DragCopyFolders() {
    RemoveAll();
}

std::string DragCopyFolders::Make(const std::string& parent, std::string& problem) {
    std::string name = parent + "/drag-XXXXXX";
    // mkdtemp makes the folder with mode 0700 under a name that did not exist.
    if (!::mkdtemp(name.data())) {
        problem = std::strerror(errno);
        return {};
    }
    folders.push_back(name);
    return name;
}

void DragCopyFolders::RemoveAll() {
    for (const std::string& folder : folders) {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    folders.clear();
}
