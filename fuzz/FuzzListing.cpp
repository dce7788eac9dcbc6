// Listing records into the model: the input is cut into 512-byte file-list records (the last
// one padded with zeros) and entered into volume /a/. Every record either enters the model
// whole or is skipped, and the model keeps its shape: each directory's path extends its
// parent's by its name and "/", names are never empty nor longer than 99 characters, and every
// directory is found again by its path.

#include "fuzz/Check.h"
#include "phonefs/Listing.h"
#include "phonefs/Model.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using fuzz::Check;

namespace {

void CheckDirs(ZK_List3<P2KDISK>& disks, ZK_List3<P2KDIR>& dirs, const std::string& parent,
               int& files) {
    for (int32_t i = 0; i < dirs.Count(); ++i) {
        P2KDIR* dir = dirs.Item(i);
        Check(!dir->Name.empty() && dir->Name.size() <= kMaxPathComponentLength);
        Check(dir->FullPath == parent + dir->Name + "/");
        Check(FindFiles(disks, dir->FullPath) == &dir->Files);
        Check(FindDirs(disks, dir->FullPath) == dir->Dirs.get());
        files += dir->Files.Count();
        for (int32_t f = 0; f < dir->Files.Count(); ++f)
            Check(dir->Files.Item(f)->FullPath == dir->FullPath + dir->Files.Item(f)->Name);
        CheckDirs(disks, *dir->Dirs, dir->FullPath, files);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ZK_List3<P2KDISK> disks;
    P2KDISK* disk = disks.Add();
    disk->Name = "/a/";
    std::vector<std::string> uploadPaths;
    int entered = 0;
    for (std::size_t at = 0; at < size; at += kListRecordSize) {
        unsigned char record[kListRecordSize] = {};
        std::memcpy(record, data + at, std::min(kListRecordSize, size - at));
        entered += AddListedFile(*disk, record, &uploadPaths) ? 1 : 0;
    }
    int files = disk->Files.Count();
    CheckDirs(disks, *disk->Dirs, disk->Name, files);
    Check(files == entered);
    for (const std::string& path : uploadPaths)
        Check(FindDirs(disks, path) != nullptr);
    return 0;
}
