#pragma once
// The steps that a backup and a restore share: the folder that keeps the files read until an
// archive is made of them, Stop and the progress, and the model's answers about phone paths.

#include "backup/Backup.h"
#include "support/WholeFile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A folder of its own beside the target archive for the files read, removed with everything in
// it; none for an empty target.
class Spool {
public:
    explicit Spool(const std::string& target);
    ~Spool();
    Spool(const Spool&) = delete;
    Spool& operator=(const Spool&) = delete;

    [[nodiscard]] bool Made() const { return !path.empty(); }
    // Keeps the file's bytes until the archive is written; why not, empty when kept. Nothing is
    // synced to the disk here: the archive made of them is, once, as a whole.
    [[nodiscard]] std::string Write(std::size_t index, const std::uint8_t* data,
                                    std::size_t size) const;
    // The bytes kept under the index.
    [[nodiscard]] FileRead Read(std::size_t index) const;
    [[nodiscard]] std::string File(std::size_t index) const {
        return path + "/" + std::to_string(index);
    }

private:
    std::string path;
};

// The time of now in UTC, as strftime writes it.
[[nodiscard]] std::string TimeText(const char* format);

// Stop, Ctrl+C or the phone gone.
[[nodiscard]] bool Stopped(const BackupProgress& progress);
void Started(const BackupProgress& progress, const std::string& path, std::uint64_t size);
void Done(const BackupProgress& progress, std::uint64_t bytes);

// The directories of the path below its volume, from the top: /a/x/y/f gives /a/x/, /a/x/y/.
[[nodiscard]] std::vector<std::string> DirectoriesOf(const std::string& path);
// The model has the volume of the path.
[[nodiscard]] bool HasVolume(const std::string& path);
// The model's record of the phone file; none when the model has no such file.
[[nodiscard]] P2KFILE* FileOnPhone(const std::string& path);

// A phone file read whole for an archive.
struct SpooledFile {
    ManifestFile entry; // held with its SHA-256 when kept, else missing with the reason
    std::string sha256; // of the bytes read; empty when the phone did not give them all
};

// Reads the phone file (as the model lists it) whole and keeps it in the spool under `index`;
// nothing when Stop or the phone gone broke the read off.
[[nodiscard]] std::optional<SpooledFile> SpoolPhoneFile(CLinkcore& phone, const P2KFILE& file,
                                                        const std::string& category,
                                                        const Spool& spool, std::size_t index,
                                                        const BackupProgress& progress);
