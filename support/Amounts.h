#pragma once
// Amounts of bytes as the window writes them, with "." as the decimal point whatever the user's
// locale.

#include <cstdint>
#include <string>

// Bytes in KB with two decimals: "12.50 KB" (rounded as printf rounds).
[[nodiscard]] std::string KilobytesText(double bytes);

// An amount for a one-line outcome: "1 byte", "700 bytes", from 1 KB on in KB ("12.50 KB").
[[nodiscard]] std::string AmountText(std::uint64_t bytes);
