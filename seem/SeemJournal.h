#pragma once
// The seem journal: before a record is overwritten on the phone, the record as the phone has it
// is read once more and kept as a ".seem" file in the user's data folder
// ($XDG_DATA_HOME/zanfor/seem-journal, else ~/.local/share/zanfor/seem-journal). A copy is
// named by its seem, record and time ("0032_0001_20261213-031844-123.seem", the time in UTC),
// written whole, and never replaced or deleted by the program. A copy identical to the newest
// one of the same record is not kept twice.
//
// The seem editor's "Save to phone", the feature catalogue's "Write" and the command line's
// `seem write` all send a record through WriteSeemRecordWithJournal, so they share the copy and
// the refusal without one.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class CLinkcore;

// The journal's folder under the environment's data home; empty when neither $XDG_DATA_HOME (an
// absolute path) nor $HOME is set.
[[nodiscard]] std::string SeemJournalFolder();

// One copy of the journal.
struct SeemJournalCopy {
    std::string path;
    std::int32_t seem = 0;
    std::int32_t record = 0;
    std::int64_t timeMs = 0; // when it was kept: milliseconds since 1970, UTC
    int sequence = 0;        // copies kept within one millisecond count up from 0
    std::uint64_t size = 0;  // bytes
};

// The copies in the folder, newest first; with a record, that record's only. Files whose names
// are not the journal's are left out. A missing folder has no copies.
[[nodiscard]] std::vector<SeemJournalCopy>
ListSeemJournal(const std::string& folder,
                std::optional<std::pair<std::int32_t, std::int32_t>> record = std::nullopt);

// The local time of a copy, "2026-12-13 04:18:44".
[[nodiscard]] std::string SeemJournalTime(std::int64_t timeMs);

// What keeping a copy did.
struct SeemJournalKeep {
    bool kept = false;  // the bytes are in the journal (a new copy, or the newest one already)
    bool added = false; // a new file was written
    std::string path;   // the copy that holds the bytes
    std::string reason; // why they could not be kept, in the system's words
};

// Keeps the bytes as a copy of the record, made at timeMs; the folder is made when missing.
[[nodiscard]] SeemJournalKeep KeepInSeemJournal(const std::string& folder, std::int32_t seem,
                                                std::int32_t record, const std::uint8_t* data,
                                                std::size_t size, std::int64_t timeMs);

// Where the record as the phone had it is kept: "Seem 0032, record 0001 as the phone had it:
// kept in PATH" ("already kept in" when the newest copy held the bytes).
[[nodiscard]] std::string SeemJournalCopyText(std::int32_t seem, std::int32_t record,
                                              const SeemJournalKeep& copy);

// What a write with the journal did.
struct SeemJournalWrite {
    SeemJournalKeep copy; // the copy of the record as the phone had it
    std::string noCopy;   // why no copy was kept ("the phone did not give the record", ...)
    bool sent = false;    // the record was sent to the phone
    bool written = false; // and the phone took it
};

// Reads the record from the phone and keeps it in the journal, then sends `size` bytes as the
// record. When no copy can be kept, writeWithoutCopy is asked with the reason; nothing is sent
// unless it answers true.
[[nodiscard]] SeemJournalWrite
WriteSeemRecordWithJournal(CLinkcore& phone, const std::string& folder, std::int32_t seem,
                           std::int32_t record, const std::uint8_t* data, std::int32_t size,
                           const std::function<bool(const std::string& reason)>& writeWithoutCopy);

// Milliseconds since 1970, UTC, now.
[[nodiscard]] std::int64_t SeemJournalNow();
