// The backup archive's check: the input is an archive as a restore opens it. The check either
// refuses it with a reason, or accepts a manifest whose every file it holds is listed once, in
// the archive's order, with the bytes the manifest says; reading the members again then hands
// over exactly those files, each matching its SHA-256.

#include "backup/BackupArchive.h"
#include "fuzz/Check.h"

#include <cstddef>
#include <cstdint>
#include <vector>

using fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const OpenedArchive archive(data, size);
    const ArchiveCheck check = CheckBackupArchive(archive);
    if (!check.manifest) {
        Check(!check.problem.empty());
        return 0;
    }
    const BackupManifest& manifest = *check.manifest;
    std::vector<bool> listed(manifest.files.size(), false);
    for (const std::size_t i : check.order) {
        Check(i < manifest.files.size() && !listed[i] && manifest.files[i].Held());
        listed[i] = true;
    }
    for (std::size_t i = 0; i < manifest.files.size(); ++i)
        Check(listed[i] == manifest.files[i].Held());
    std::vector<std::size_t> read;
    const std::string problem = ReadBackupMembers(
        archive, manifest, [](std::size_t) { return true; },
        [&](std::size_t i, std::vector<std::uint8_t>& bytes) {
            Check(bytes.size() == manifest.files[i].size);
            read.push_back(i);
            return true;
        });
    Check(problem.empty());
    Check(read == check.order);
    return 0;
}
