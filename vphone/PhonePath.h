#pragma once
// Phone paths as the phone accepts them: "/a/dir/file" with a one-letter volume, components
// of at most 99 characters, the whole path at most 503 characters (the listing record's path
// field holds 504 bytes with its NUL). "." and ".." components, empty components and control
// characters are refused, so a checked path can only name something inside its volume.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vphone {

inline constexpr size_t kMaxPathLength = 503;
inline constexpr size_t kMaxNameLength = 99;

struct PhonePath {
    char volume = 0;                     // 'a' for /a/
    std::vector<std::string> components; // below the volume; empty for the volume itself
};

// A file path: at least one component after the volume, no trailing "/".
std::optional<PhonePath> ParseFilePath(std::string_view path);

// A directory path, with or without its trailing "/"; "/a/" is the volume itself.
std::optional<PhonePath> ParseDirPath(std::string_view path);

// The volume letter of "/a/", "/a" or "a"; nullopt for anything else.
std::optional<char> ParseVolume(std::string_view volume);

// A component as the phone stores it: 1 to 99 characters, no "/", no control character,
// neither "." nor "..".
bool IsValidName(std::string_view name);

// "/a/" followed by the components joined with "/".
std::string JoinPhonePath(const PhonePath& path);

} // namespace vphone
