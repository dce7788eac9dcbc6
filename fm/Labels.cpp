#include "fm/Labels.h"

#include <charconv>

namespace {

// Bytes in KB with two decimals and "." as the decimal point, whatever the user's locale
// (printf's "%.2f" would take the point from LC_NUMERIC); rounded as printf rounds.
std::string Kilobytes(double bytes) {
    char text[64];
    const auto result =
        std::to_chars(text, text + sizeof text, bytes / 1024, std::chars_format::fixed, 2);
    return std::string(text, result.ptr) + " KB";
}

} // namespace

std::string AmountText(std::uint64_t bytes) {
    if (bytes < 1024)
        return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
    return Kilobytes(static_cast<double>(bytes));
}

std::string SelectionText(int count, std::uint64_t totalBytes) {
    const std::string size = Kilobytes(static_cast<double>(totalBytes));
    if (count >= 2)
        return "Selected " + std::to_string(count) + " files, size " + size;
    if (count == 1)
        return "Selected one file, size " + size;
    return "No files selected";
}

std::string FreeSpaceText(bool haveVolume, std::int32_t freeBytes) {
    if (!haveVolume)
        return "Free space: n/a";
    return "Free space: " + Kilobytes(static_cast<double>(freeBytes));
}
