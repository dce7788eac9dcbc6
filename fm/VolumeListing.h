#pragma once
// Asking the phone for its volumes and for the listing of one volume, and entering that
// listing into the model.

#include "fm/Model.h"

#include <cstdint>
#include <string>
#include <vector>

class CLinkcore;

// The phone's volume names with their trailing slash (/a/), in the phone's order; none when
// the phone does not answer.
[[nodiscard]] std::vector<std::string> ReadVolumeNames(CLinkcore& phone);

// Lists the volume into the listing buffer: counts its files ("/a/*"), keeps the count in
// FileListCount and fetches the records. Returns how many records the buffer now holds for it:
// 0 when the count or the list call fails, never more than the buffer holds. A volume whose
// name is not a slash, one letter and a slash is not asked for (a red line says so).
[[nodiscard]] std::int32_t FetchVolumeListing(CLinkcore& phone, const std::string& volumeName);

// Enters the first `records` records of the listing buffer into the volume, in order.
void EnterVolumeListing(P2KDISK& volume, std::int32_t records,
                        std::vector<std::string>* uploadPaths);
