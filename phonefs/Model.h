#pragma once
// The phone file-system model: the volumes of the phone, their directory trees and each
// directory's files, as the last listing found them. Every view and command of the file
// manager works on this model; nothing in it is sorted.

#include "support/ZK_List3.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// Longest name or path the model holds (texts of 1000 bytes).
inline constexpr std::size_t kMaxPhonePathLength = 999;

// One file.
struct P2KFILE {
    std::string Name; // after the last "/" of the full path
    std::uint32_t Size = 0;
    std::string FullPath;  // as listed, for example /a/mobile/picture/x.jpg
    std::uint16_t Aux = 0; // the record's kept word, not interpreted
    std::uint16_t Attributes = 0;
};

// One directory; destroying it destroys everything below it. Dirs cannot be made by the
// constructor (every list keeps a spare element of its own type), so a directory record is
// appended with AddDir, which makes it.
struct P2KDIR {
    std::string Name;     // bare name, also the text of its tree node
    std::string FullPath; // ends with "/"
    ZK_List3<P2KFILE> Files;
    std::unique_ptr<ZK_List3<P2KDIR>> Dirs;
};

// One volume; its Files and Dirs are the volume's root directory.
struct P2KDISK {
    std::string Name; // with its trailing slash: /a/
    ZK_List3<P2KFILE> Files;
    std::unique_ptr<ZK_List3<P2KDIR>> Dirs = std::make_unique<ZK_List3<P2KDIR>>();
};

// Appends a directory record with its fields set and an empty Dirs list; null when memory
// runs out.
P2KDIR* AddDir(ZK_List3<P2KDIR>& dirs, std::string_view name, std::string_view fullPath);

// Adds the files and bytes below a directory (its own files and every subdirectory's) to
// count and bytes; either list may be null.
void CountTree(const ZK_List3<P2KFILE>* files, const ZK_List3<P2KDIR>* dirs, std::int64_t& count,
               std::uint64_t& bytes);

// The phone's volumes in the order the phone reports them; lives from start-up to exit.
extern ZK_List3<P2KDISK> Disks;

// The Files list of the volume whose Name or the directory whose FullPath equals the path
// (exact, case-sensitive; depth first, first match wins); null when there is none.
[[nodiscard]] ZK_List3<P2KFILE>* FindFiles(std::string_view path);
[[nodiscard]] ZK_List3<P2KFILE>* FindFiles(ZK_List3<P2KDISK>& disks, std::string_view path);

// The Dirs list of the same volume or directory; null when there is none.
[[nodiscard]] ZK_List3<P2KDIR>* FindDirs(std::string_view path);
[[nodiscard]] ZK_List3<P2KDIR>* FindDirs(ZK_List3<P2KDISK>& disks, std::string_view path);
