/*
 * Turns the phone's volume text and listing records into each volume's tree of directories and
 * files. AddListedFile first checks a record: its path must end inside the record, lie on the
 * volume and hold no empty, overlong, "." or ".." name; a refused record is logged in red and
 * changes nothing. Then it walks the path, finding or adding each directory, and adds the file to
 * the innermost list.
 */
#include "phonefs/Listing.h"

#include "phone/Log.h"
#include "support/Texts.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string_view>

namespace {

// Little-endian whatever the host: bytes 01 02 00 00 give 0x201.
std::uint32_t ReadU32(const unsigned char* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

std::uint16_t ReadU16(const unsigned char* bytes) {
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

// True when `test` holds for one of the names of the path (the parts between its slashes).
template <class Test> bool AnyName(std::string_view rest, Test test) {
    // Every name is tested, the last one too; for "a/b/" the tests see "a", "b" and "".
    while (true) {
        const std::size_t slash = rest.find('/');
        if (test(rest.substr(0, slash)))
            return true;
        if (slash == std::string_view::npos)
            return false;
        rest.remove_prefix(slash + 1);
    }
}

// Every name of the path after the volume: none empty, none too long.
bool NamesAreSound(std::string_view rest) {
    return !AnyName(rest, [](std::string_view name) {
        // An empty rest, a doubled slash or a trailing slash each yield an empty name, so a path
        // that is only the volume or ends in a slash is refused.
        return name.empty() || name.size() > kMaxPathComponentLength;
    });
}

// A name of the path is "." or "..": saved to the computer it would lead out of its folder.
bool HasDotName(std::string_view rest) {
    return AnyName(rest, [](std::string_view name) { return name == "." || name == ".."; });
}

// The directory with this full path in the list, or null.
P2KDIR* FindInList(ZK_List3<P2KDIR>& dirs, const std::string& fullPath) {
    for (P2KDIR& dir : dirs) {
        if (dir.FullPath == fullPath)
            return &dir;
    }
    return nullptr;
}

} // namespace

std::vector<std::string> SplitVolumeList(const char* text, std::size_t size) {
    std::vector<std::string> names;
    std::string name;
    // The pass one past the end reads a NUL, so a name with no terminator after it is still kept.
    for (std::size_t i = 0; i <= size; ++i) {
        const char c = i < size ? text[i] : '\0';
        if (c == '\0' || c == kVolumeSeparator) {
            // A volume named twice is one volume: listed twice, the model would hold its
            // files twice and an edit would reach only one of them.
            if (!name.empty() && std::find(names.begin(), names.end(), name + "/") == names.end())
                names.push_back(name + "/");
            name.clear();
            if (c == '\0')
                break;
        } else {
            name += c;
        }
    }
    return names;
}

bool IsListableVolumeName(const std::string& name) {
    // "/a/" passes; "///" and "/ab/" fail.
    return name.size() == 3 && name[0] == '/' && name[1] != '/' && name[2] == '/';
}

bool AddListedFile(P2KDISK& volume, const unsigned char* record,
                   std::vector<std::string>* uploadPaths) {
    const char* pathBytes = reinterpret_cast<const char*>(record + kListRecordPathOffset);
    // The search stays within the record's path field, so a path without a NUL is skipped rather
    // than read past the record.
    const void* end = std::memchr(pathBytes, '\0', kListRecordPathSize);
    if (!end) {
        WriteLog(clLogRed,
                 Translated("Log", "Listing record skipped: the path %.40s... has no end"),
                 pathBytes);
        return false;
    }
    const std::string_view path(pathBytes, static_cast<const char*>(end) - pathBytes);
    if (!IsListableVolumeName(volume.Name) || !path.starts_with(volume.Name)) {
        WriteLog(clLogRed, Translated("Log", "Listing record skipped: %s is not on volume %s"),
                 pathBytes, volume.Name.c_str());
        return false;
    }
    const std::string_view rest = path.substr(volume.Name.size());
    if (!NamesAreSound(rest)) {
        WriteLog(clLogRed,
                 Translated("Log", "Listing record skipped: %s holds an empty name or one of %zu "
                                   "characters or more"),
                 pathBytes, kMaxPathComponentLength + 1);
        return false;
    }
    if (HasDotName(rest)) {
        WriteLog(clLogRed,
                 Translated("Log", "Listing record skipped: %s holds a \".\" or \"..\" name"),
                 pathBytes);
        return false;
    }

    ZK_List3<P2KDIR>* dirs = volume.Dirs.get();
    ZK_List3<P2KFILE>* files = &volume.Files;
    std::string running = volume.Name;
    std::size_t start = 0;
    // Each slash in rest closes a directory name: for volume "/a/" and rest "music/rock/x.mp3",
    // running becomes "/a/music/" then "/a/music/rock/", and the file is named "x.mp3".
    for (std::size_t slash = rest.find('/'); slash != std::string_view::npos;
         start = slash + 1, slash = rest.find('/', start)) {
        const std::string_view component = rest.substr(start, slash - start);
        running.append(component);
        running += '/';
        P2KDIR* dir = FindInList(*dirs, running);
        if (!dir) {
            dir = AddDir(*dirs, component, running);
            // When adding fails, directories added earlier in this walk stay in the tree.
            if (!dir)
                return false;
            // Only directories this call adds are reported, so a directory already in the list is
            // not reported again.
            if (uploadPaths)
                uploadPaths->push_back(running);
            WriteLog(clLogGreen, Translated("Log", "DIR: %s, fullpath: %s"), dir->Name.c_str(),
                     running.c_str());
        }
        if (!dir->Dirs)
            dir->Dirs.reset(new (std::nothrow) ZK_List3<P2KDIR>);
        if (!dir->Dirs)
            return false;
        dirs = dir->Dirs.get();
        files = &dir->Files;
    }

    P2KFILE* file = files->Add();
    if (!file)
        return false;
    // The name after the last slash, or all of rest when it has none, start then being 0.
    file->Name.assign(rest.substr(start));
    file->FullPath.assign(path);
    file->Size = ReadU32(record + kListRecordSizeOffset);
    file->Aux = ReadU16(record + kListRecordAuxOffset);
    file->Attributes = ReadU16(record + kListRecordAttributesOffset);
    return true;
}
