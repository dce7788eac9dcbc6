/*
 * Checks names typed for new directories and edits the model in place once the phone accepts a
 * change. CheckDirName judges what BareDirName leaves of a name; ChildDirPath and AddCreatedDir
 * put a new directory with its marker file into the parent's list; RemoveDirRecord walks down from
 * the volume, using IsAtOrBelow to follow the one branch that can hold the path.
 */
#include "phonefs/ModelEdits.h"

#include "phonefs/Listing.h"
#include "support/Texts.h"

#include <utility>

DirNameProblem CheckDirName(std::string_view name) {
    const std::string_view bare = BareDirName(name);
    // An empty bare name comes from "" (the chosen directory, no problem) or from "/" alone, which
    // is Slash.
    if (bare.empty())
        return name.empty() ? DirNameProblem::None : DirNameProblem::Slash;
    if (bare.find('/') != std::string_view::npos)
        return DirNameProblem::Slash;
    if (bare == "." || bare == "..")
        return DirNameProblem::Dots;
    for (const char c : bare) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            return DirNameProblem::ControlChars;
    }
    // Length is tested last, so a long name holding a control byte reports ControlChars; 99 bytes
    // pass, 100 give TooLong.
    if (bare.size() > kMaxPathComponentLength)
        return DirNameProblem::TooLong;
    return DirNameProblem::None;
}

std::string DirNameProblemText(DirNameProblem problem, std::string_view name) {
    std::string shown;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        // Control bytes are shown as "?", so "a\tb" appears as "a?b" in the message.
        shown += byte < 0x20 || byte == 0x7F ? '?' : c;
    }
    switch (problem) {
    case DirNameProblem::Slash:
        return FormatText(Translated("Messages", "Directory name '%s' holds a '/'."),
                          shown.c_str());
    case DirNameProblem::Dots:
        return FormatText(Translated("Messages", "Directory name '%s' is not a name."),
                          shown.c_str());
    case DirNameProblem::ControlChars:
        return FormatText(Translated("Messages", "Directory name '%s' holds a control character."),
                          shown.c_str());
    case DirNameProblem::TooLong:
        return FormatText(
            Translated("Messages", "Directory name '%s' is longer than %zu characters."),
            shown.c_str(), kMaxPathComponentLength);
    case DirNameProblem::None:
        break;
    }
    return {};
}

std::string_view BareDirName(std::string_view name) {
    // Only one "/" goes: "x//" leaves "x/", which CheckDirName then refuses as Slash.
    if (name.ends_with('/'))
        name.remove_suffix(1);
    return name;
}

std::string ChildDirPath(std::string_view parentPath, std::string_view name) {
    std::string path(parentPath);
    path += name;
    // The parent must end with "/", since nothing is put between it and the name: "/a/" and "x/"
    // give "/a/x/".
    if (!path.ends_with('/'))
        path += '/';
    return path;
}

bool DirExists(ZK_List3<P2KDISK>& disks, std::string_view path) {
    // Every volume and directory record has its Files list.
    return FindFiles(disks, path) != nullptr;
}

P2KDIR* AddCreatedDir(ZK_List3<P2KDIR>& parentDirs, std::string_view name,
                      std::string_view fullPath, std::uint32_t markerSize) {
    P2KDIR* dir = AddDir(parentDirs, name, fullPath);
    if (!dir)
        return nullptr;
    P2KFILE* marker = dir->Files.Add();
    // A directory whose marker could not be added is still returned and stays in the model without
    // its marker.
    if (!marker)
        return dir;
    marker->Name = kMarkerFileName;
    marker->FullPath = std::string(fullPath) + std::string(kMarkerFileName);
    marker->Size = markerSize;
    marker->Aux = kMarkerAux;
    marker->Attributes = 0;
    return dir;
}

P2KFILE* FindFileRecord(ZK_List3<P2KFILE>& files, std::string_view fullPath) {
    for (P2KFILE& file : files) {
        if (file.FullPath == fullPath)
            return &file;
    }
    return nullptr;
}

bool RemoveFileRecord(ZK_List3<P2KFILE>& files, std::string_view fullPath) {
    std::int32_t position = 0;
    // Walked as const with a counted position, because Delete takes the position of the match.
    for (const P2KFILE& file : std::as_const(files)) {
        if (file.FullPath == fullPath) {
            files.Delete(position);
            return true;
        }
        ++position;
    }
    return false;
}

namespace {

bool RemoveFrom(ZK_List3<P2KDIR>& dirs, std::string_view fullPath) {
    std::int32_t position = 0;
    for (P2KDIR& dir : dirs) {
        if (dir.FullPath == fullPath) {
            // Deleting the record drops its Files and, through its Dirs pointer, every directory
            // below it.
            dirs.Delete(position);
            return true;
        }
        // Only the directory on the way down can hold it.
        if (dir.Dirs && IsAtOrBelow(fullPath, dir.FullPath))
            return RemoveFrom(*dir.Dirs, fullPath);
        ++position;
    }
    return false;
}

} // namespace

bool RemoveDirRecord(ZK_List3<P2KDISK>& disks, std::string_view fullPath) {
    for (P2KDISK& disk : disks) {
        // The volume's own path is excluded, so "/a/" removes nothing, while "/a/x/" is searched
        // for in volume "/a/".
        if (disk.Dirs && IsAtOrBelow(fullPath, disk.Name) && fullPath != disk.Name)
            return RemoveFrom(*disk.Dirs, fullPath);
    }
    return false;
}

bool IsAtOrBelow(std::string_view path, std::string_view dirPath) {
    // The trailing "/" keeps a prefix from matching part of a name: "/a/x/" is below "/a/", but
    // "/a/xy/" is not below "/a/x/".
    return !dirPath.empty() && dirPath.ends_with('/') && path.starts_with(dirPath);
}
