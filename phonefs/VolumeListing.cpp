#include "phonefs/VolumeListing.h"

#include "phone/Linkcore.h"
#include "phone/Log.h"
#include "phonefs/Listing.h"
#include "support/Texts.h"

#include <algorithm>

std::optional<std::vector<std::string>> ReadVolumeNames(CLinkcore& phone) {
    char names[kVolumeListSize] = {};
    if (phone.GetVolInfo(names) == -1)
        return std::nullopt;
    return SplitVolumeList(names, sizeof names);
}

VolumeFetch FetchVolumeListing(CLinkcore& phone, const std::string& volumeName) {
    VolumeFetch fetch;
    if (!IsListableVolumeName(volumeName)) {
        WriteLog(clLogRed,
                 Translated("Log", "Volume %s not listed: a volume name is a slash and one letter"),
                 volumeName.c_str());
        fetch.problem = Translated("Messages", "a volume name is a slash and one letter");
        return fetch;
    }
    const std::string pattern = volumeName + "*";
    FileListCount = phone.FileGetCountEx(pattern.c_str());
    if (FileListCount < 0) {
        fetch.problem = Translated("Messages", "the phone did not count its files");
        return fetch;
    }
    // The wrapper is given the whole count: it asks the library for no more than the buffer
    // holds and says in red that the listing was cut, so no file goes missing unseen.
    // A failed list call leaves the records of an earlier listing in the buffer.
    if (phone.FileGetListEx(FileListBuffer, FileListCount, ListProgressCallback) == -1) {
        fetch.problem = Translated("Messages", "the phone did not list its files");
        return fetch;
    }
    fetch.records = std::min<std::int32_t>(FileListCount, kFileListCapacity);
    if (FileListCount > kFileListCapacity)
        fetch.problem =
            FormatText(Translated("Messages", "it holds %d files, more than the %d of one listing"),
                       int(FileListCount), kFileListCapacity);
    return fetch;
}

std::int32_t EnterVolumeListing(P2KDISK& volume, std::int32_t records,
                                std::vector<std::string>* uploadPaths) {
    records = std::clamp<std::int32_t>(records, 0, kFileListCapacity);
    std::int32_t left = 0;
    for (std::int32_t i = 0; i < records; ++i) {
        if (!AddListedFile(volume, FileListBuffer + std::size_t(i) * kListRecordSize, uploadPaths))
            ++left;
    }
    return left;
}
