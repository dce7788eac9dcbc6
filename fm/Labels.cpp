#include "fm/Labels.h"

#include "support/Amounts.h"

std::string SelectionText(int count, std::uint64_t totalBytes) {
    const std::string size = KilobytesText(static_cast<double>(totalBytes));
    if (count >= 2)
        return "Selected " + std::to_string(count) + " files, size " + size;
    if (count == 1)
        return "Selected one file, size " + size;
    return "No files selected";
}

std::string FreeSpaceText(bool haveVolume, std::int32_t freeBytes) {
    if (!haveVolume)
        return "Free space: n/a";
    return "Free space: " + KilobytesText(static_cast<double>(freeBytes));
}
