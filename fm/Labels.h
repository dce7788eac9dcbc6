#pragma once
// The texts of the file manager's two labels: the selection and the free space.

#include <cstdint>
#include <string>

// "No files selected", "Selected one file, size 0.10 KB" or "Selected 3 files, size 2.50 KB".
[[nodiscard]] std::string SelectionText(int count, std::uint64_t totalBytes);

// "Free space: n/a" without a volume, otherwise the phone's answer, a signed number of bytes,
// in KB: "Free space: 12.50 KB".
[[nodiscard]] std::string FreeSpaceText(bool haveVolume, std::int32_t freeBytes);
