#pragma once
// Asking the phone for its volumes and for the listing of one volume, and entering that
// listing into the model.

#include "phonefs/Model.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CLinkcore;

// The phone's volume names with their trailing slash (/a/), in the phone's order; nothing when
// the phone did not answer (an answer naming no volume is an empty list).
[[nodiscard]] std::optional<std::vector<std::string>> ReadVolumeNames(CLinkcore& phone);

// The records of one volume in the listing buffer.
struct VolumeFetch {
    std::int32_t records = 0; // how many records the buffer now holds for the volume
    std::string problem;      // why the volume is not listed whole; empty when it is
};

// Lists the volume into the listing buffer: counts its files ("/a/*"), keeps the count in
// FileListCount and fetches the records. No records when the count or the list call fails,
// never more than the buffer holds. A volume whose name is not a slash, one letter and a slash
// is not asked for (a red line says so). Each of these, and a volume of more files than the
// buffer holds, comes with its problem.
[[nodiscard]] VolumeFetch FetchVolumeListing(CLinkcore& phone, const std::string& volumeName);

// Enters the first `records` records of the listing buffer into the volume, in order. Answers
// how many records were not entered (each named in red).
std::int32_t EnterVolumeListing(P2KDISK& volume, std::int32_t records,
                                std::vector<std::string>* uploadPaths);
