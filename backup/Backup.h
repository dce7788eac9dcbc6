#pragma once
// Backup of the user's data, without widgets: the phone's files of the chosen categories read
// whole into one archive (backup/BackupArchive.h), which a restore (backup/Restore.h) sends back to
// the phone. The window's Backup and the command line's verb call these.
//
// Stop goes as in every transfer: `stopped` is asked between files, and the wrapper's chunk hook
// (set by the front end) ends the file in flight. A phone that went away counts as stopped.

#include "backup/BackupArchive.h"
#include "backup/BackupCategories.h"
#include "phonefs/Model.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CLinkcore;

// What a front end is told while the files go, and asked.
struct BackupProgress {
    std::function<bool()> stopped;                     // Stop, Ctrl+C or the phone gone
    std::function<void(std::uint64_t bytes)> fileDone; // a file is done (or given up)
    // A file is about to go (its phone path and size); may be empty.
    std::function<void(const std::string& path, std::uint64_t size)> fileStarted = {};
};

// ---- Backup --------------------------------------------------------------------------------

struct BackupItem {
    const P2KFILE* file = nullptr;
    std::string category;
};

// The model's files (Disks, as just listed) of the categories whose keys are given, in the
// model's order.
[[nodiscard]] std::vector<BackupItem> BackupItems(const std::vector<BackupCategory>& list,
                                                  const std::vector<std::string>& keys);

struct BackupOutcome {
    bool written = false;
    bool stopped = false;             // stopped or the phone gone: no archive was left
    std::string problem;              // the archive could not be written: why
    std::vector<std::string> missing; // "path: reason" of each file that could not be read
    std::size_t files = 0;            // files in the archive
    std::uint64_t bytes = 0;          // their bytes
};

// Reads every item's file whole from the phone (into a folder of its own beside the target,
// removed afterwards) and writes the archive `target` whole or not at all. The archive's new
// file and the folder are made before the first read: a target that cannot be written is
// refused with nothing read. A file that cannot be read is listed as missing in the manifest,
// with the reason, and the rest still go. The items must come from a whole listing of the
// phone (ModelListing()): the front ends refuse a backup of a listing that is not.
[[nodiscard]] BackupOutcome WriteBackup(CLinkcore& phone, const std::vector<BackupItem>& items,
                                        const std::vector<std::string>& keys,
                                        const std::string& target, const BackupProgress& progress);

// The time of now as the manifest and the default file name give it.
[[nodiscard]] std::string BackupTimeNow();   // "2026-12-13T03:30:00Z"
[[nodiscard]] std::string BackupDateToday(); // "2026-12-13"
