#include "fm/Labels.h"

#include <cstdio>

namespace {

template <typename... Args> std::string Format(const char* format, Args... args) {
    char text[128];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

} // namespace

std::string SelectionText(int count, std::uint64_t totalBytes) {
    const double kb = static_cast<double>(totalBytes) / 1024;
    if (count >= 2)
        return Format("Selected %d files, size %2.2f KB", count, kb);
    if (count == 1)
        return Format("Selected one file, size %2.2f KB", kb);
    return "No files selected";
}

std::string FreeSpaceText(bool haveVolume, std::int32_t freeBytes) {
    if (!haveVolume)
        return "Free space: n/a";
    return Format("Free space: %2.2f KB", static_cast<double>(freeBytes) / 1024);
}
