#pragma once
// Backup and restore of the user's data, without widgets: the phone's files of the chosen
// categories read whole into one archive (fm/BackupArchive.h), and an archive's files sent back
// to the phone. The window's Backup and Restore and the command line's verbs call these.
//
// Stop goes as in every transfer: `stopped` is asked between files, and the wrapper's chunk hook
// (set by the front end) ends the file in flight. A phone that went away counts as stopped.

#include "fm/BackupArchive.h"
#include "fm/BackupCategories.h"
#include "fm/Model.h"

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

// ---- Restore -------------------------------------------------------------------------------

struct RestorePlan {
    BackupManifest manifest;
    std::vector<std::string> only;   // the categories asked for; empty for every file
    std::vector<std::size_t> chosen; // indexes into manifest.files of the files to send, in the
                                     // archive's order (the order they are sent in)
    std::uint64_t bytes = 0;         // of the chosen files
    std::size_t replaced = 0;        // chosen files the phone holds now
};

// The files of a checked archive that a restore sends, against the model (Disks, as just
// listed): every file the archive holds, or with `only` those whose paths match the patterns
// of those categories (as a backup chooses them; the manifest's own word for a file's category
// does not choose it).
[[nodiscard]] RestorePlan PlanRestore(ArchiveCheck check, const std::vector<BackupCategory>& list,
                                      const std::vector<std::string>& only);

// Everything that would stop the plan part-way, found before the first file is sent, against
// the model and the phone's free space: a volume the phone does not have, a path longer than
// the phone holds (with the marker of a directory to be made), a path that names a directory
// or lies under a file (on the phone or in the plan), a volume that fills while the files go
// in the order they are sent (a file that grows before one that shrinks). The first, naming
// the file; empty when the plan can run.
[[nodiscard]] std::string RestorePlanProblem(CLinkcore& phone, const RestorePlan& plan);

struct RestoreOutcome {
    std::vector<std::string> restored; // the phone paths sent and given their words
    std::vector<std::string> failed;   // "path: reason"
    bool stopped = false;
    std::string problem; // the archive could not be read again
};

// Sends the plan's files, read from the archive that was checked: missing directories made as
// Create directory makes them, each file sent as an upload sends it (replacing one of the same
// path) and given its attribute word. A chosen file that the archive no longer holds fails. The
// volumes touched are listed again at the end.
[[nodiscard]] RestoreOutcome RunRestore(CLinkcore& phone, const OpenedArchive& archive,
                                        const RestorePlan& plan, const BackupProgress& progress);
