#pragma once
// Changes the file manager's commands make to the phone file-system model, so that the views
// follow the phone without a new listing: a new directory with its marker file, a deleted
// file, a deleted directory with everything below it.

#include "phonefs/Model.h"

#include <cstdint>
#include <string>
#include <string_view>

// The file written into every directory the user creates, so that later listings (which see a
// directory only through its files) find it; also the probe that tells whether a directory
// survived its deletion.
inline constexpr std::string_view kMarkerFileName = "kx_newfolder.txt";
// The kept word the model gives a marker file.
inline constexpr std::uint16_t kMarkerAux = 7;

// Why a name typed for a new directory cannot be sent to the phone.
enum class DirNameProblem {
    None,
    Slash,        // a "/" other than one at the end, or nothing but "/"
    Dots,         // "." or ".."
    ControlChars, // a byte below 0x20 or 0x7F
    TooLong,      // 100 characters (bytes) or more
};

// Checks a typed name; one trailing "/" is allowed and not counted. An empty name is not a
// problem here: it names the chosen directory itself, which already exists.
[[nodiscard]] DirNameProblem CheckDirName(std::string_view name);

// The message for a problem, naming the typed text: "Directory name 'a/b' holds a '/'."
[[nodiscard]] std::string DirNameProblemText(DirNameProblem problem, std::string_view name);

// The typed name without its one trailing "/".
[[nodiscard]] std::string_view BareDirName(std::string_view name);

// The new directory's full path: the parent's path, the name, then "/" unless it already ends
// with one (/a/mobile/ and NewDir give /a/mobile/NewDir/).
[[nodiscard]] std::string ChildDirPath(std::string_view parentPath, std::string_view name);

// The volume or directory with this full path is in the model.
[[nodiscard]] bool DirExists(ZK_List3<P2KDISK>& disks, std::string_view path);

// Appends the new directory's record, holding its marker file of markerSize bytes (the length
// of its content as the phone holds it), to the parent's subdirectories. Null when memory runs
// out.
P2KDIR* AddCreatedDir(ZK_List3<P2KDIR>& parentDirs, std::string_view name,
                      std::string_view fullPath, std::uint32_t markerSize);

// Removes the first file record with this full path from the list; false when there is none.
bool RemoveFileRecord(ZK_List3<P2KFILE>& files, std::string_view fullPath);

// The first file record with this full path; null when there is none.
[[nodiscard]] P2KFILE* FindFileRecord(ZK_List3<P2KFILE>& files, std::string_view fullPath);

// Removes the directory record with this full path, with its files and subdirectories, from
// its parent; false when there is none (a volume is never removed).
bool RemoveDirRecord(ZK_List3<P2KDISK>& disks, std::string_view fullPath);

// The path is the directory's own or lies below it (both end with "/").
[[nodiscard]] bool IsAtOrBelow(std::string_view path, std::string_view dirPath);
