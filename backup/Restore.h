#pragma once
// A restore, without widgets: the files of a checked backup archive sent back to the phone, in a
// way that can be undone. Before anything is sent, every phone file that the restore replaces or
// deletes is read whole; a file whose bytes the phone holds already is not sent; and what the
// phone has now goes into an undo archive, of the backup's own format, in
// zanfor/restore-undo under the data folder. Restoring that archive puts the phone back as it
// was: the files replaced get their former bytes and words, the files and directories the
// restore made are deleted.
//
// A file being replaced is never left part-way by Stop: it is finished, and when the phone did
// not take it whole its former bytes are sent back. The window's Restore and the command line's
// verb call these, in this order:
//
//     ArchiveCheck check = CheckBackupArchive(archive);      // the archive, whole
//     ListPhone(...);                                          // the phone, whole
//     RestorePlan plan = PlanRestore(std::move(check), ...);
//     RestorePlanProblem(phone, plan);                         // what would stop it part-way
//     RestoreUndo undo = PrepareRestore(phone, plan, RestoreUndoFolder(), progress);
//     ... the question, with undo.problem when there is one ...
//     RestoreOutcome outcome = RunRestore(phone, archive, plan, undo, progress);

#include "backup/Backup.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct RestorePlan {
    BackupManifest manifest;
    std::vector<std::string> only;    // the categories asked for; empty for every file
    std::vector<std::size_t> chosen;  // indexes into manifest.files of the files to send, in the
                                      // archive's order (the order they are sent in)
    std::vector<std::size_t> removed; // the absent entries (an undo archive's) that the phone
                                      // holds now: deleted, the files before the directories
    std::uint64_t bytes = 0;          // of the chosen files
    std::size_t replaced = 0;         // chosen files the phone holds now
    std::size_t reads = 0;            // phone files read before the restore (replaced or deleted)
    std::uint64_t readBytes = 0;      // their sizes on the phone
};

// The files of a checked archive that a restore sends, against the model (Disks, as just
// listed): every file the archive holds, or with `only` those whose paths match the patterns
// of those categories (as a backup chooses them; the manifest's own word for a file's category
// does not choose it). Its absent entries that the phone holds are to be deleted.
[[nodiscard]] RestorePlan PlanRestore(ArchiveCheck check, const std::vector<BackupCategory>& list,
                                      const std::vector<std::string>& only);

// Everything that would stop the plan part-way, found before the first file is sent, against
// the model and the phone's free space: a volume the phone does not have, a path longer than
// the phone holds (with the marker of a directory to be made), a path that names a directory
// or lies under a file or a directory to be deleted (on the phone or in the plan), a volume
// that fills while the files go in the order they are sent (after the deletions; a file that
// grows before one that shrinks). The first, naming the file; empty when the plan can run.
[[nodiscard]] std::string RestorePlanProblem(CLinkcore& phone, const RestorePlan& plan);

// The undo archives' folder, zanfor/restore-undo in the data folder; empty when there is none
// (neither $XDG_DATA_HOME nor $HOME).
[[nodiscard]] std::string RestoreUndoFolder();

// What the phone had of a plan's files before the restore, and the undo archive that keeps it.
class RestoreUndo {
public:
    RestoreUndo();
    ~RestoreUndo();
    RestoreUndo(RestoreUndo&&) noexcept;
    RestoreUndo& operator=(RestoreUndo&&) noexcept;

    std::vector<std::size_t> send;         // the plan's files to send: not on the phone as they
                                           // are in the archive; in the plan's order
    std::vector<std::size_t> alreadyThere; // the plan's files the phone holds byte for byte
    std::size_t replaced = 0;              // files of `send` that the phone holds now
    std::size_t created = 0;               // files of `send` that it does not
    std::uint64_t bytes = 0;               // of the files of `send`
    std::string archive; // the undo archive, written whole; empty when none was written
    std::string problem; // why the undo archive does not hold everything the restore changes
                         // (a file the phone did not give, a disk that is full); empty when it does
    bool stopped = false; // Stop, Ctrl+C or the phone gone while reading: nothing may be sent

    // The restore changes anything on the phone (a file to send, a word to give, something to
    // delete).
    [[nodiscard]] bool Changes() const;
    // The bytes and the attribute word the phone had at the path, as read before the restore;
    // false when they were not read (the file was not there, or its read failed).
    [[nodiscard]] bool Former(const std::string& path, std::vector<std::uint8_t>& bytes,
                              std::uint16_t& word) const;
    // Removes the undo archive again: for a restore that is not run.
    void Discard();

    struct Kept; // the former files' bytes until the restore ends
    std::unique_ptr<Kept> kept;
};

// Reads whole every phone file that the plan replaces or deletes, compares a file of the same
// size with the archive's SHA-256 (one that matches is not sent), and writes the undo archive
// in `folder` (named by the time, in UTC: "restore-20261213-031844-123.tar"; never one there
// already) before the first send. Nothing is written when the plan changes nothing. A file
// that cannot be read is listed in the undo archive as missing, and `problem` names it.
[[nodiscard]] RestoreUndo PrepareRestore(CLinkcore& phone, const RestorePlan& plan,
                                         const std::string& folder, const BackupProgress& progress);

struct RestoreOutcome {
    std::vector<std::string> restored;     // the phone paths sent and given their words
    std::vector<std::string> alreadyThere; // held by the phone already, not sent
    std::vector<std::string> removed;      // the files and directories deleted
    std::vector<std::string> failed;       // "path: reason"
    std::vector<std::string> putBack;      // replacements that failed, their former bytes sent
                                           // back: the phone has them as before
    bool stopped = false;
    std::string leftAsItWas; // stopped: the first file not restored, which the phone has as it
                             // was (it and those after it); empty when none is left
    std::string problem;     // the archive could not be read again
};

// Deletes the plan's absent entries (the files, then the directories that hold nothing but
// their marker), gives the files already there their words, then sends the files of
// undo.send, read from the archive that was checked: missing directories made as Create
// directory makes them, each file sent as an upload sends it and given its attribute word. A
// file that is empty in the archive replaces a phone file by a delete and a create. A
// replacement the phone does not take whole gets its former bytes back while the phone is
// there; Stop waits for a file being replaced. A chosen file that the archive no longer holds
// fails. The volumes touched are listed again at the end.
[[nodiscard]] RestoreOutcome RunRestore(CLinkcore& phone, const OpenedArchive& archive,
                                        const RestorePlan& plan, const RestoreUndo& undo,
                                        const BackupProgress& progress);
