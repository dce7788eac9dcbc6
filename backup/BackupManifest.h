#pragma once
// The manifest of a backup, "zanfor-backup.json", the archive's first member: the format's
// version, when the backup was made, the categories it holds, and every file with its phone
// path, size, attribute word and SHA-256; a file that could not be read is listed as missing,
// with the reason. An undo archive also lists what was not on the phone ("absent"): a file the
// restore it undoes created, or a directory (its path ends with "/") that restore made; restoring
// the undo archive deletes them again.
//
// A phone path is written as a JSON string of its text when it is UTF-8; a path that is not is
// written byte by byte (each byte one character, U+0000 to U+00FF) with "bytes": true, so that
// every path comes back exactly. Every other text is written as UTF-8 (a byte that is not is
// written as U+FFFD).
//
// The reader is strict: the text is UTF-8 JSON nested at most 8 deep; a size is a whole number
// of bytes under 2 GiB (a file listed as missing may give any size a listing can hold, below
// 4 GiB), the attribute word a whole number up to 0xFFFF, the version a whole number, a SHA-256
// 64 lowercase hexadecimal digits, at most 256 categories, and a known field has its own type.
// Fields it does not know are passed over.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr char kManifestName[] = "zanfor-backup.json";
inline constexpr int kManifestVersion = 1;

struct ManifestFile {
    std::string path; // the phone path, "/a/mobile/picture/flower.png"
    std::string category;
    std::uint64_t size = 0;
    std::uint16_t attributes = 0;
    std::string sha256; // 64 lowercase hexadecimal digits; empty when missing
    bool missing = false;
    std::string reason; // why a missing file is missing
    bool absent =
        false; // not on the phone: restoring the archive deletes it (no member, no SHA-256)

    // The archive holds the file's bytes as a member.
    [[nodiscard]] bool Held() const { return !missing && !absent; }
    // The entry names a directory (only an absent one may).
    [[nodiscard]] bool IsDirectory() const { return !path.empty() && path.back() == '/'; }

    friend bool operator==(const ManifestFile&, const ManifestFile&) = default;
};

struct BackupManifest {
    int version = kManifestVersion;
    std::string created; // "2026-12-13T03:30:00Z"
    std::vector<std::string> categories;
    std::vector<ManifestFile> files;

    friend bool operator==(const BackupManifest&, const BackupManifest&) = default;
};

[[nodiscard]] std::string ManifestJson(const BackupManifest& manifest);

// The manifest of the text; nothing, with the problem, when it is not one of ours.
[[nodiscard]] std::optional<BackupManifest> ParseManifest(std::string_view text,
                                                          std::string& problem);

// The archive member of a phone path: the path without its leading "/".
[[nodiscard]] std::string MemberName(const std::string& phonePath);
