/*
 * Turns byte counts, second counts and file counts into the window's short texts. Each wording
 * comes from Translated and is filled in with FormatText. The KB number itself is written by
 * std::to_chars, so its point stays "." in every locale, and AmountText and KilobytesText share
 * that one number.
 */
#include "support/Amounts.h"

#include "support/Texts.h"

#include <charconv>
#include <cstdio>

// std::to_chars, unlike printf's "%.2f", never takes the point from LC_NUMERIC.
std::string KilobytesNumber(double bytes) {
    char text[64];
    const auto result =
        std::to_chars(text, text + sizeof text, bytes / 1024, std::chars_format::fixed, 2);
    return std::string(text, result.ptr);
}

std::string KilobytesText(double bytes) {
    return FormatText(Translated("Messages", "%s KB"), KilobytesNumber(bytes).c_str());
}

std::string AmountText(std::uint64_t bytes) {
    if (bytes == 1)
        return Translated("Messages", "1 byte");
    if (bytes < 1024)
        return FormatText(Translated("Messages", "%llu bytes"),
                          static_cast<unsigned long long>(bytes));
    return KilobytesText(static_cast<double>(bytes));
}

std::string DurationText(std::int64_t seconds) {
    // Example: 3723 seconds gives hours 1, minutes 62 % 60 = 2 and secs 3, so "1:02:03"; 125
    // seconds gives 0, 2 and 5, so "2:05".
    const long long hours = seconds / 3600;
    const long long minutes = seconds / 60 % 60;
    const long long secs = seconds % 60;
    if (seconds < 60)
        return FormatText(Translated("Messages", "%lld s"), static_cast<long long>(seconds));
    char text[48];
    if (hours == 0)
        std::snprintf(text, sizeof text, "%lld:%02lld", minutes, secs);
    else
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", hours, minutes, secs);
    return text;
}

std::string FileCountText(long long files) {
    return files == 1 ? std::string(Translated("Messages", "1 file"))
                      : FormatText(Translated("Messages", "%lld files", nullptr, files), files);
}
