#include "fm/VolumeListing.h"

#include "fm/Listing.h"
#include "phone/Linkcore.h"
#include "phone/Log.h"

#include <algorithm>

std::vector<std::string> ReadVolumeNames(CLinkcore& phone) {
    char names[kVolumeListSize] = {};
    phone.GetVolInfo(names);
    return SplitVolumeList(names, sizeof names);
}

std::int32_t FetchVolumeListing(CLinkcore& phone, const std::string& volumeName) {
    if (!IsListableVolumeName(volumeName)) {
        WriteLog(clLogRed, "Volume %s not listed: a volume name is a slash and one letter",
                 volumeName.c_str());
        return 0;
    }
    const std::string pattern = volumeName + "*";
    FileListCount = phone.FileGetCountEx(pattern.c_str());
    if (FileListCount < 0)
        return 0;
    // The wrapper is given the whole count: it asks the library for no more than the buffer
    // holds and says in red that the listing was cut, so no file goes missing unseen.
    // A failed list call leaves the records of an earlier listing in the buffer.
    if (phone.FileGetListEx(FileListBuffer, FileListCount, ListProgressCallback) == -1)
        return 0;
    return std::min<std::int32_t>(FileListCount, kFileListCapacity);
}

void EnterVolumeListing(P2KDISK& volume, std::int32_t records,
                        std::vector<std::string>* uploadPaths) {
    records = std::clamp<std::int32_t>(records, 0, kFileListCapacity);
    for (std::int32_t i = 0; i < records; ++i)
        AddListedFile(volume, FileListBuffer + std::size_t(i) * kListRecordSize, uploadPaths);
}
