#pragma once
// The backup's archive: one POSIX tar (pax) file, written and read with libarchive, whose first
// member is the manifest and whose other members are the files it lists, named by their phone
// paths without the leading "/" ("a/mobile/picture/flower.png"). Any archive tool opens it.

#include "fm/BackupManifest.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Writes the archive `target` whole or not at all (beside it first, then renamed over it): the
// manifest, then every file of it that is not missing, its bytes read from the local file
// `spooled(index)` (the index into manifest.files). Empty on success, else why it failed; an
// older file of that name then stays as it was.
[[nodiscard]] std::string
WriteBackupArchive(const std::string& target, const BackupManifest& manifest,
                   const std::function<std::string(std::size_t index)>& spooled);

struct ArchiveCheck {
    std::optional<BackupManifest> manifest; // set when the whole archive is sound
    std::string problem;                    // otherwise what is wrong, naming the member
};

// Reads the whole archive and checks it before anything of it is used: the manifest comes first
// and reads; every other member is a file the manifest lists (once), with its size and SHA-256;
// every file the manifest lists as backed up is there; no path is absolute or holds an empty,
// "." or ".." name, and every one is a path the phone can hold.
[[nodiscard]] ArchiveCheck CheckBackupArchive(const std::string& path);

// Reads the members again, in order, and hands each file whose index `wanted` accepts to `take`
// with its bytes; `take` answering false stops the reading. Empty on success, else why the
// archive could not be read.
[[nodiscard]] std::string ReadBackupMembers(
    const std::string& path, const BackupManifest& manifest,
    const std::function<bool(std::size_t index)>& wanted,
    const std::function<bool(std::size_t index, std::vector<std::uint8_t>& bytes)>& take);
