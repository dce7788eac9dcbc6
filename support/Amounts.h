#pragma once
// Amounts of bytes and lengths of time as the window writes them, with "." as the decimal point
// whatever the user's locale.

#include <cstdint>
#include <string>

// Bytes in KB with two decimals: "12.50 KB" (rounded as printf rounds); the number alone:
// "12.50".
[[nodiscard]] std::string KilobytesText(double bytes);
[[nodiscard]] std::string KilobytesNumber(double bytes);

// An amount for a one-line outcome: "1 byte", "700 bytes", from 1 KB on in KB ("12.50 KB").
[[nodiscard]] std::string AmountText(std::uint64_t bytes);

// Whole seconds as "40 s", "2:05" or "1:02:03".
[[nodiscard]] std::string DurationText(std::int64_t seconds);

// "1 file", "30 files", in the user's language.
[[nodiscard]] std::string FileCountText(long long files);
