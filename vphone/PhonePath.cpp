/*
 * Checks phone path text and splits it into a volume letter and components, or joins them back.
 * ParseFilePath and ParseDirPath both go through Parse, which checks the total length and the
 * "/x/" prefix, then passes each component to IsValidName.
 */
#include "vphone/PhonePath.h"

namespace vphone {

namespace {

bool IsVolumeLetter(char c) {
    return c >= 'a' && c <= 'z';
}

// "/x/" then the rest split at "/"; every component must be a valid name.
std::optional<PhonePath> Parse(std::string_view path, bool allowTrailingSlash) {
    // Three characters is the shortest text that can hold the "/x/" prefix checked next.
    if (path.size() < 3 || path.size() > kMaxPathLength)
        return std::nullopt;
    if (path[0] != '/' || !IsVolumeLetter(path[1]) || path[2] != '/')
        return std::nullopt;
    PhonePath result;
    result.volume = path[1];
    std::string_view rest = path.substr(3);
    // Only a slash after some text is dropped: "/a//" keeps rest "/", whose empty first component
    // then fails IsValidName.
    if (allowTrailingSlash && rest.size() > 1 && rest.back() == '/')
        rest.remove_suffix(1);
    while (!rest.empty()) {
        const size_t slash = rest.find('/');
        const std::string_view name = rest.substr(0, slash);
        if (!IsValidName(name))
            return std::nullopt;
        result.components.emplace_back(name);
        if (slash == std::string_view::npos)
            break;
        rest.remove_prefix(slash + 1);
        // Reached, for example, by "/a/d/" as a file path: after "d" nothing is left.
        if (rest.empty()) // a trailing "/" where none is allowed
            return std::nullopt;
    }
    return result;
}

} // namespace

bool IsValidName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength || name == "." || name == "..")
        return false;
    for (char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        // Only control bytes are refused; bytes from 0x80 up pass, so multi-byte UTF-8 names are
        // accepted.
        if (c == '/' || byte < 0x20 || byte == 0x7F)
            return false;
    }
    return true;
}

std::optional<PhonePath> ParseFilePath(std::string_view path) {
    auto parsed = Parse(path, false);
    if (!parsed || parsed->components.empty())
        return std::nullopt;
    return parsed;
}

std::optional<PhonePath> ParseDirPath(std::string_view path) {
    // "/a" is matched here because Parse requires the third character to be "/".
    if (path.size() == 2 && path[0] == '/' && IsVolumeLetter(path[1]))
        return PhonePath{path[1], {}};
    return Parse(path, true);
}

std::optional<char> ParseVolume(std::string_view volume) {
    if (volume.size() == 1 && IsVolumeLetter(volume[0]))
        return volume[0];
    if ((volume.size() == 2 || (volume.size() == 3 && volume[2] == '/')) && volume[0] == '/' &&
        IsVolumeLetter(volume[1]))
        return volume[1];
    return std::nullopt;
}

std::string JoinPhonePath(const PhonePath& path) {
    // With no components this yields "/a/", the form ParseDirPath accepts for a volume.
    std::string text = {'/', path.volume, '/'};
    for (size_t i = 0; i < path.components.size(); ++i) {
        if (i > 0)
            text += '/';
        text += path.components[i];
    }
    return text;
}

} // namespace vphone
