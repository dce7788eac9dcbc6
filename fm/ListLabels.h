#pragma once
// The texts under the file list and beside the backup panel's boxes, in the user's language.
// Numbers keep "." as their decimal point whatever the locale.

#include <QString>

#include <cstdint>

// "No files selected", "Selected one file, size 0.10 KB" or "Selected 3 files, size 2.50 KB".
[[nodiscard]] QString SelectionLabel(int count, std::uint64_t totalBytes);

// "Free space: n/a" without a volume, otherwise the phone's answer, a signed number of bytes,
// in KB: "Free space: 12.50 KB".
[[nodiscard]] QString FreeSpaceLabel(bool haveVolume, std::int32_t freeBytes);

// A backup category's files as listed, with the time they take at the phone's pace (bytes a
// second; 0 while unknown): "12 files, 40.18 KB, about 8 s". A listing that was not whole gives
// "at least ...".
[[nodiscard]] QString BackupFiguresLabel(std::int64_t files, std::uint64_t bytes, double pace,
                                         bool whole);
