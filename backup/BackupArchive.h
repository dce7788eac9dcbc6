#pragma once
// The backup's archive: one POSIX tar (pax) file, written and read with libarchive, whose first
// member is the manifest and whose other members are the files it lists, named by their phone
// paths without the leading "/" ("a/mobile/picture/flower.png"). Any archive tool opens it.
//
// Member names are bytes: the archive is written and read the same way whatever the process's
// locale (the command line runs in "C", the window in the desktop's).

#include "backup/BackupManifest.h"
#include "support/WholeFile.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// ---- Writing -------------------------------------------------------------------------------

// Why no archive can be written at `target` (a folder, a folder that cannot be written, a
// device); empty when one can. It is tried, with a new file beside the target, removed again:
// a backup asks this before it reads anything of the phone.
[[nodiscard]] std::string BackupTargetProblem(const std::string& target);

// Writes the archive `target` whole or not at all (into a new file of our own beside it, then
// renamed over it): the manifest, then every file of it that is not missing, its bytes read
// from the local file `spooled(index)` (the index into manifest.files). Empty on success, else
// why it failed; an older file of that name then stays as it was.
class BackupArchiveWriter {
public:
    // The new file is made at once: Problem() tells a target that cannot be written. A link
    // at the target is followed to its file (a name chosen in a dialog); with NewOnly nothing
    // there is ever replaced.
    explicit BackupArchiveWriter(const std::string& target,
                                 LinkAtPath link = LinkAtPath::FollowToFile);
    ~BackupArchiveWriter();
    BackupArchiveWriter(const BackupArchiveWriter&) = delete;
    BackupArchiveWriter& operator=(const BackupArchiveWriter&) = delete;

    [[nodiscard]] const std::string& Problem() const;
    [[nodiscard]] std::string Write(const BackupManifest& manifest,
                                    const std::function<std::string(std::size_t index)>& spooled);

private:
    struct File;
    std::unique_ptr<File> file;
};

// The writer above in one call.
[[nodiscard]] std::string
WriteBackupArchive(const std::string& target, const BackupManifest& manifest,
                   const std::function<std::string(std::size_t index)>& spooled);

// ---- Reading -------------------------------------------------------------------------------

// An archive opened once: its check and the reading of its files go through this one
// descriptor, each from the start, so what is read is what was checked. A source that is not a
// regular file (a pipe, /dev/stdin) is read once into an unnamed temporary file first.
class OpenedArchive {
public:
    explicit OpenedArchive(const std::string& path);
    // The archive given as bytes (an archive in memory, as the fuzzer gives it).
    OpenedArchive(const void* data, std::size_t size);
    ~OpenedArchive();
    OpenedArchive(const OpenedArchive&) = delete;
    OpenedArchive& operator=(const OpenedArchive&) = delete;

    [[nodiscard]] const std::string& Name() const { return name; }
    // Why it could not be opened; empty when it was.
    [[nodiscard]] const std::string& Problem() const { return problem; }
    [[nodiscard]] int Descriptor() const { return fd; }

private:
    std::string name;
    std::string problem;
    int fd = -1;
};

struct ArchiveCheck {
    std::optional<BackupManifest> manifest; // set when the whole archive is sound
    std::vector<std::size_t> order;         // the files' indexes in the archive's order
    std::string problem;                    // otherwise what is wrong, naming the member
};

// Reads the whole archive and checks it before anything of it is used: the manifest comes first
// and reads; every other member is a file the manifest lists (once), with its size and SHA-256;
// every file the manifest lists as backed up is there; no path is absolute or holds an empty,
// "." or ".." name, and every one is a path the phone can hold.
[[nodiscard]] ArchiveCheck CheckBackupArchive(const OpenedArchive& archive);
// The same for the archive file at the path.
[[nodiscard]] ArchiveCheck CheckBackupArchive(const std::string& path);

// Reads the members again from the start, in order, and hands each file whose index `wanted`
// accepts to `take` with its bytes, once they match the manifest's SHA-256; `take` answering
// false stops the reading. Empty on success, else why the archive could not be read (a member
// that no longer matches the manifest among them).
[[nodiscard]] std::string ReadBackupMembers(
    const OpenedArchive& archive, const BackupManifest& manifest,
    const std::function<bool(std::size_t index)>& wanted,
    const std::function<bool(std::size_t index, std::vector<std::uint8_t>& bytes)>& take);
