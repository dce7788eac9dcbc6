// The backup manifest's reader over untrusted bytes: a manifest it takes, written again, reads
// back as the same manifest; one it refuses comes with its problem. The input's bytes taken as
// a phone path are written and read back exactly, whatever they are.

#include "backup/BackupManifest.h"
#include "fuzz/Check.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

using fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string problem;
    const std::optional<BackupManifest> read = ParseManifest(text, problem);
    if (read) {
        std::string again;
        const std::optional<BackupManifest> reread = ParseManifest(ManifestJson(*read), again);
        Check(reread.has_value() && *reread == *read);
    } else {
        Check(!problem.empty());
    }

    BackupManifest path;
    path.files.push_back({std::string(text), "images", 1, 0, std::string(64, 'f'), false, {}});
    const std::optional<BackupManifest> pathRead = ParseManifest(ManifestJson(path), problem);
    Check(pathRead.has_value() && *pathRead == path);
    return 0;
}
