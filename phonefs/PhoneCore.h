#pragma once
// The phone's file operations, once, for every front end: the window's commands and the
// command line's verbs both call these. Each works through the phone wrapper and keeps the
// file-system model (Disks) as the phone now is; it writes the log lines that name what it did
// to a file or directory, and answers what happened as a value. Questions, message boxes, the
// tree and the lists are the window's; standard error and exit statuses the command line's.
//
// Progress and Stop go through the wrapper's chunk hook (CLinkcore::OnChunk), which the front
// end sets for the length of its command: a transfer stopped there fails as any failed call.

#include "phonefs/LocalFiles.h"
#include "phonefs/Model.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CLinkcore;

// ---- Phone paths ---------------------------------------------------------------------------

// Why the text cannot name a file or directory on the phone: not absolute, no volume
// ("/a/"), an empty, "." or ".." part, a name of 100 characters or more or holding a control
// character, longer than kMaxPhonePathLength; empty when it can. A directory's path may end
// with "/".
[[nodiscard]] std::string PhonePathProblem(std::string_view path);

// The volume of a phone path: its first "/x/".
[[nodiscard]] std::string PhoneVolumeOf(std::string_view path);

// ---- Listing -------------------------------------------------------------------------------

// Whether a volume is only asked for its free space and left empty (Skip disks).
using SkipVolume = std::function<bool(const std::string& volume)>;

// A volume that a listing could not list whole, and why.
struct ListingFailure {
    std::string volume; // "/a/"; empty when the phone did not name its volumes
    std::string reason;
};

// What a listing of the phone could not see. A listing with a failure is not the phone: a
// command that must reach every file (a backup) refuses it.
struct PhoneListing {
    std::vector<ListingFailure> failures;
    std::int32_t recordsLeft = 0; // records of the listed volumes that could not be entered

    [[nodiscard]] bool Whole() const { return failures.empty(); }
    // The failures in words: "/b/: the phone did not count its files; ...".
    [[nodiscard]] std::string Problem() const;
};

// Lists the phone into the model afresh: Disks emptied, then every volume the phone reports
// asked for its free space and added; those not skipped are listed into their record. The
// directories found go to uploadPaths when it is given. Answers each volume it could not list
// (a skipped volume is none of them), and the phone's volume list when it did not answer.
[[nodiscard]] PhoneListing ListPhone(CLinkcore& phone, const SkipVolume& skip,
                                     std::vector<std::string>* uploadPaths);

// The volume's record emptied and listed afresh; why it is not listed whole, empty when it is.
[[nodiscard]] std::string ListVolume(CLinkcore& phone, P2KDISK& volume);

// What the model (Disks) does not hold of the phone, as the last ListPhone and the ListVolume
// calls after it found: Disks is the phone's whole listing only when this is whole.
[[nodiscard]] const PhoneListing& ModelListing();

// ---- Reading a phone file ------------------------------------------------------------------

struct PhoneFileBytes {
    std::unique_ptr<std::uint8_t[]> data;
    std::int32_t size = 0;
};

enum class PhoneRead {
    Read,       // every byte is in the buffer
    TooLarge,   // 2 GiB or larger: the phone library counts in signed 32 bits; nothing asked
    NoMemory,   // the buffer could not be had; nothing asked
    NotOpened,  // the phone did not open the file; nothing read
    ReadFailed, // a read failed (or was stopped) part way; the buffer is not the file
};

// Reads the phone file of `size` bytes (as the model lists it) whole into `bytes`: opened for
// reading, read in one wrapper call (which the wrapper cuts into the phone's chunks), closed.
[[nodiscard]] PhoneRead ReadPhoneFile(CLinkcore& phone, const std::string& path, std::uint32_t size,
                                      PhoneFileBytes& bytes);

// Why a read was not whole, in words ("the phone did not open it"); empty for a read that was.
// Always English: the backup manifest keeps it as a missing file's reason.
[[nodiscard]] std::string PhoneReadProblem(PhoneRead read);
// The same words in the user's language, for the log, a message or standard error. (A reason
// kept in English is shown so with Translated("Messages", reason).)
[[nodiscard]] std::string ShownPhoneReadProblem(PhoneRead read);

// A phone file saved as a local file.
struct SaveOutcome {
    PhoneRead read = PhoneRead::Read;
    std::string writeProblem; // why the local file could not be written; empty when it was
    [[nodiscard]] bool Saved() const { return read == PhoneRead::Read && writeProblem.empty(); }
};

// Reads the phone file whole and writes it to the local path whole or not at all: a file that
// is not read whole writes nothing, and an older local file stays as it was.
[[nodiscard]] SaveOutcome SavePhoneFile(CLinkcore& phone, const std::string& phonePath,
                                        std::uint32_t size, const std::string& localPath);

// ---- Sending a local file ------------------------------------------------------------------

enum class SendResult {
    Sent,             // the phone took all of it; entered in the model
    LocalProblem,     // the local file cannot be sent (missing, a folder, too large, ...)
    NameProblem,      // the phone cannot hold a file of its name
    PathTooLong,      // the phone path would be longer than the phone keeps
    FreeSpaceUnknown, // the phone did not tell the volume's free space
    NoRoom,           // larger than the volume's free space
    NotReadable,      // the local file could not be read whole
    NotCreated,       // the phone did not create the file
    NotTaken,         // a write or the close failed (or was stopped): the part was dealt with
};

struct SendOutcome {
    SendResult result = SendResult::Sent;
    std::string problem;        // LocalProblem, NameProblem, NotReadable: why, in words
    std::string phonePath;      // where the file goes
    std::int32_t size = 0;      // the local file's size, once known
    std::int32_t freeSpace = 0; // NoRoom: the volume's free space
    bool partDeleted = false;   // NotTaken: the part on the phone was deleted
};

// Sends the local file into the phone directory (ending with "/") under its own name: checked
// (the local file, the name and path the phone can hold, the volume's free space, equal
// passes), read whole, created on the phone, written, closed. Entered in `files` (when given)
// only once the phone took all of it; a file whose write or close failed is deleted from the
// phone again, and not entered.
[[nodiscard]] SendOutcome SendLocalFile(CLinkcore& phone, const std::string& localPath,
                                        const std::string& directory, ZK_List3<P2KFILE>* files);

// Sends the bytes as the phone file `phonePath` (named `name` in its directory), without the
// checks: created, written, closed; entered in `files` (when given) once the phone took all of
// it, deleted from the phone again when a write or the close failed. Sent, NotCreated or
// NotTaken, in `outcome`. A file of no bytes that replaces one of `files` is deleted first: a
// create and a close alone keep the phone's old bytes (a refused delete is NotCreated).
void SendPhoneBytes(CLinkcore& phone, const std::string& phonePath, const std::string& name,
                    const std::uint8_t* data, std::int32_t size, ZK_List3<P2KFILE>* files,
                    SendOutcome& outcome);

// ---- Deleting a file -----------------------------------------------------------------------

// Deletes the phone file; when the phone did, its record leaves `files` (when given). A red
// line names a file the phone kept.
bool DeletePhoneFile(CLinkcore& phone, const std::string& path, ZK_List3<P2KFILE>* files);

// ---- Directories ---------------------------------------------------------------------------

enum class CreateDirResult {
    Created,    // made, with its marker file; in the model
    Exists,     // the model holds it already; nothing asked of the phone
    NotCreated, // the phone did not create its marker: a red line says so
};

struct CreateDirOutcome {
    CreateDirResult result = CreateDirResult::Created;
    std::string path;     // the new directory's full path, ending with "/"
    bool inModel = false; // Created: its record joined the parent's in the model
};

// Makes the directory `name` (checked with CheckDirName by the caller) in the volume or
// directory `parentPath`: the directory, then its marker file holding its path, which later
// listings find it by. A green line names it once the marker is there.
[[nodiscard]] CreateDirOutcome CreatePhoneDir(CLinkcore& phone, const std::string& parentPath,
                                              const std::string& name);

enum class DeleteDirResult {
    Deleted, // the phone removed it: it left the model
    Kept,    // the probe shows it there: it stays (a red line says so)
    Unknown, // the phone refused and went away before the probe could tell: it stays
};

struct DeleteDirOutcome {
    DeleteDirResult result = DeleteDirResult::Deleted;
    bool probeLeft = false; // Kept: the probe could not be deleted and joined the model
};

// Deletes the phone directory (ending with "/") with everything in it. Whether it is gone is
// found by creating its marker file in it again (the probe); a marker the model knows of is
// opened with its own word, so that a directory the phone keeps keeps its marker as it was.
[[nodiscard]] DeleteDirOutcome DeletePhoneDir(CLinkcore& phone, const std::string& path);

// ---- Attributes ----------------------------------------------------------------------------

// Gives the phone file the attribute word (opened with it and closed at once) and stores it in
// the record when the phone took it; a red line when it did not.
bool SetPhoneAttributes(CLinkcore& phone, P2KFILE& record, std::uint16_t word);
