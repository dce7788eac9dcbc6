/*
 * Holds the global volume list and finds, builds and counts the directory trees below it. Lookups
 * walk each volume in order, test its Name, then search its Dirs tree depth first for an exact
 * FullPath; AddDir gives each new directory record its own Dirs list so that later searches can
 * descend into it.
 */
#include "phonefs/Model.h"

#include "support/GlobalLists.h"

#include <new>
#include <utility>

ZK_List3<P2KDISK> Disks ZANFOR_DISKS_ORDER;

namespace {

// Every record made by AddDir has its Dirs; a record without them is searched as empty.

P2KDIR* FindDir(ZK_List3<P2KDIR>& dirs, std::string_view path) {
    // A directory's subtree is searched before its later siblings, so of two equal paths the one
    // met first in that order is returned.
    for (P2KDIR& dir : dirs) {
        if (dir.FullPath == path)
            return &dir;
        if (!dir.Dirs)
            continue;
        if (P2KDIR* found = FindDir(*dir.Dirs, path))
            return found;
    }
    return nullptr;
}

} // namespace

P2KDIR* AddDir(ZK_List3<P2KDIR>& dirs, std::string_view name, std::string_view fullPath) {
    // The list is made before the record is appended, so when memory runs out dirs gains no record
    // lacking its Dirs.
    auto subdirs = std::unique_ptr<ZK_List3<P2KDIR>>(new (std::nothrow) ZK_List3<P2KDIR>);
    if (!subdirs)
        return nullptr;
    P2KDIR* dir = dirs.Add();
    if (!dir)
        return nullptr;
    dir->Name.assign(name);
    dir->FullPath.assign(fullPath);
    dir->Dirs = std::move(subdirs);
    return dir;
}

namespace {

// The volume or directory whose path this is, handed to pick, which returns one of its lists;
// null when there is none.
template <typename Pick>
auto FindListOf(ZK_List3<P2KDISK>& disks, std::string_view path, Pick pick)
    -> decltype(pick(std::declval<P2KDISK&>())) {
    for (P2KDISK& disk : disks) {
        if (disk.Name == path)
            return pick(disk);
        if (P2KDIR* dir = FindDir(*disk.Dirs, path))
            return pick(*dir);
    }
    return nullptr;
}

} // namespace

ZK_List3<P2KFILE>* FindFiles(ZK_List3<P2KDISK>& disks, std::string_view path) {
    // The lambdas take auto& so one pick serves a volume and a directory alike, since both name
    // these fields the same.
    return FindListOf(disks, path, [](auto& found) { return &found.Files; });
}

ZK_List3<P2KDIR>* FindDirs(ZK_List3<P2KDISK>& disks, std::string_view path) {
    return FindListOf(disks, path, [](auto& found) { return found.Dirs.get(); });
}

ZK_List3<P2KFILE>* FindFiles(std::string_view path) {
    return FindFiles(Disks, path);
}

ZK_List3<P2KDIR>* FindDirs(std::string_view path) {
    return FindDirs(Disks, path);
}

void CountTree(const ZK_List3<P2KFILE>* files, const ZK_List3<P2KDIR>* dirs, std::int64_t& count,
               std::uint64_t& bytes) {
    if (files) {
        for (const P2KFILE& file : *files) {
            ++count;
            bytes += file.Size;
        }
    }
    if (dirs) {
        for (const P2KDIR& dir : *dirs)
            CountTree(&dir.Files, dir.Dirs.get(), count, bytes);
    }
}
