#pragma once
// The texts beside the backup panel's boxes, in the user's language. Numbers keep "." as their
// decimal point whatever the locale.

#include <QString>

#include <cstdint>

// A backup category's files as listed, with the time they take at the phone's pace (bytes a
// second; 0 while unknown): "12 files, 40.18 KB, about 8 s". A listing that was not whole gives
// "at least ...".
[[nodiscard]] QString BackupFiguresLabel(std::int64_t files, std::uint64_t bytes, double pace,
                                         bool whole);
