#include "support/Amounts.h"

#include <charconv>

// std::to_chars, unlike printf's "%.2f", never takes the point from LC_NUMERIC.
std::string KilobytesText(double bytes) {
    char text[64];
    const auto result =
        std::to_chars(text, text + sizeof text, bytes / 1024, std::chars_format::fixed, 2);
    return std::string(text, result.ptr) + " KB";
}

std::string AmountText(std::uint64_t bytes) {
    if (bytes < 1024)
        return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
    return KilobytesText(static_cast<double>(bytes));
}
