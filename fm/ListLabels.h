#pragma once
// The texts under the file list, in the user's language. Numbers keep "." as their decimal
// point whatever the locale.

#include <QString>

#include <cstdint>

// "No files selected", "Selected one file, size 0.10 KB" or "Selected 3 files, size 2.50 KB".
[[nodiscard]] QString SelectionLabel(int count, std::uint64_t totalBytes);

// "Free space: n/a" without a volume, otherwise the phone's answer, a signed number of bytes,
// in KB: "Free space: 12.50 KB".
[[nodiscard]] QString FreeSpaceLabel(bool haveVolume, std::int32_t freeBytes);
