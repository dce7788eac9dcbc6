/*
 * Builds English label texts from counts and byte totals: the selection, the free space, and a
 * backup's figures of files and amount. When the pace is positive, the backup text also gives an
 * estimated duration.
 */
#include "fm/Labels.h"

#include "support/Amounts.h"

#include <algorithm>
#include <cmath>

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

std::string BackupFiguresText(std::int64_t files, std::uint64_t bytes, double pace, bool whole) {
    if (files == 0)
        return whole ? "no files" : "no files listed";
    std::string text = std::string(whole ? "" : "at least ") + std::to_string(files) +
                       (files == 1 ? " file, " : " files, ") + AmountText(bytes);
    if (pace > 0) {
        // Seconds are rounded up and never fall under one: 1500 bytes at a pace of 1000 give 2
        // seconds, and 0 bytes still give 1.
        const double seconds = std::ceil(static_cast<double>(bytes) / pace);
        text += ", about " + DurationText(std::max<std::int64_t>(1, std::int64_t(seconds)));
    }
    return text;
}
