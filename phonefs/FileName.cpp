/*
 * Splits a name at its last dot for the file list and joins the parts back.
 */
#include "phonefs/FileName.h"

#include <algorithm>

FileNameParts SplitFileName(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    FileNameParts parts;
    if (dot == std::string_view::npos) {
        parts.Caption.assign(name.substr(0, kMaxListTextLength));
    } else {
        parts.Caption.assign(name.substr(0, std::min(dot, kMaxListTextLength)));
        // dot + 1 is at most the size, so a trailing dot gives an empty extension without
        // throwing.
        parts.Extension.assign(name.substr(dot + 1, kMaxListTextLength));
    }
    return parts;
}

std::string JoinFileName(std::string_view caption, std::string_view extension) {
    std::string name(caption);
    if (!extension.empty()) {
        name += '.';
        name.append(extension);
    }
    return name;
}
