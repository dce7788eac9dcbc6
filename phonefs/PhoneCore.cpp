/*
 * Carries out the file manager's operations on the phone (listing, reading and saving, sending,
 * deleting, creating directories, setting attributes) and keeps the model in step with each. Every
 * call reaches the phone through CLinkcore, and where the phone accepts a change the model is
 * edited in place rather than listed again. A phone file is opened with FileCreate, given at most
 * one FileRead or FileWrite, and closed with FileClose. The last listing's failures live in a
 * function-local static that ListPhone replaces and ListVolume updates one volume at a time.
 */
#include "phonefs/PhoneCore.h"

#include "phone/Linkcore.h"
#include "phone/Log.h"
#include "phonefs/Listing.h"
#include "phonefs/ModelEdits.h"
#include "phonefs/VolumeListing.h"
#include "support/Texts.h"

#include <limits>
#include <new>

// ---- Phone paths ---------------------------------------------------------------------------

std::string PhonePathProblem(std::string_view path) {
    // Checks run from the start of the path onward: leading "/", total length, the volume part,
    // then each name in turn; the first failure is the answer.
    if (path.empty() || path.front() != '/')
        return Translated("Messages", "a phone path starts with \"/\" and its volume (\"/a/\")");
    if (path.size() > kMaxPhonePathLength)
        return FormatText(Translated("Messages", "it is longer than %zu characters"),
                          kMaxPhonePathLength);
    // For "/a/x" the volume part is "/a/", which passes; "/ab/x" gives "/ab/" and "/a" gives "/a",
    // both refused.
    const std::string volume = PhoneVolumeOf(path);
    if (!IsListableVolumeName(volume) || path.size() < volume.size())
        return Translated("Messages", "it names no volume (\"/a/\")");
    std::string_view rest = path.substr(volume.size());
    // One trailing "/" is dropped so "/a/x/" checks the same names as "/a/x"; "/a/" leaves nothing
    // to check and passes.
    if (!rest.empty() && rest.back() == '/')
        rest.remove_suffix(1);
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view name = rest.substr(0, slash);
        // An empty name means two slashes in a row inside the path, as in "/a/x//y".
        if (name.empty())
            return Translated("Messages", "it holds an empty name (\"//\")");
        // Slash cannot arise, because names are cut at every "/"; it and None fall to default.
        switch (CheckDirName(name)) {
        case DirNameProblem::Dots:
            return Translated("Messages", "it holds a \".\" or \"..\" name");
        case DirNameProblem::ControlChars:
            return Translated("Messages", "a name holds a control character");
        case DirNameProblem::TooLong:
            // TooLong means more than 99 bytes, so the message names 100.
            return FormatText(
                Translated("Messages",
                           "a name has %zu characters or more, more than the phone keeps"),
                kMaxPathComponentLength + 1);
        default:
            break;
        }
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }
    return {};
}

std::string PhoneVolumeOf(std::string_view path) {
    // The search starts past the leading "/", so the volume runs through the second "/":
    // "/a/mobile/x" gives "/a/".
    const std::size_t slash = path.find('/', 1);
    return std::string(slash == std::string_view::npos ? path : path.substr(0, slash + 1));
}

// ---- Listing -------------------------------------------------------------------------------

namespace {

PhoneListing& LastListing() {
    static PhoneListing listing;
    return listing;
}

} // namespace

const PhoneListing& ModelListing() {
    return LastListing();
}

std::string PhoneListing::Problem() const {
    std::string text;
    for (const ListingFailure& failure : failures) {
        if (!text.empty())
            text += "; ";
        // A failure with no volume is general and shows its reason alone; the others show as "/a/:
        // reason", joined by "; ".
        text += failure.volume.empty() ? failure.reason : failure.volume + ": " + failure.reason;
    }
    return text;
}

PhoneListing ListPhone(CLinkcore& phone, const SkipVolume& skip,
                       std::vector<std::string>* uploadPaths) {
    PhoneListing listing;
    // The model is emptied first, so when the names cannot be read Disks stays empty and the one
    // failure names no volume.
    Disks.Clear();
    const std::optional<std::vector<std::string>> names = ReadVolumeNames(phone);
    if (!names) {
        listing.failures.push_back(
            {{}, Translated("Messages", "the phone did not name its volumes")});
        LastListing() = listing;
        return listing;
    }
    for (const std::string& name : *names) {
        phone.GetVolFreeSpace(name.c_str());
        P2KDISK* disk = Disks.Add();
        if (!disk) {
            listing.failures.push_back(
                {name, Translated("Messages", "there is not enough memory to list it")});
            // Listing stops at the first volume that cannot be added; later volumes are neither in
            // the model nor in the failures.
            break;
        }
        disk->Name = name;
        // A skipped volume keeps its record and name but gets no files or directories.
        if (skip && skip(name))
            continue;
        const VolumeFetch fetch = FetchVolumeListing(phone, name);
        // Records are entered even when the fetch reports a problem, so a volume listed in part
        // shows what arrived.
        listing.recordsLeft += EnterVolumeListing(*disk, fetch.records, uploadPaths);
        if (!fetch.problem.empty())
            listing.failures.push_back({name, fetch.problem});
    }
    LastListing() = listing;
    return listing;
}

std::string ListVolume(CLinkcore& phone, P2KDISK& volume) {
    const VolumeFetch fetch = FetchVolumeListing(phone, volume.Name);
    // The old contents go even when the fetch fails; only what it returned is entered, and no
    // upload paths are gathered.
    volume.Files.Clear();
    volume.Dirs->Clear();
    EnterVolumeListing(volume, fetch.records, nullptr);
    // The model's record of failures follows the volume's new listing.
    std::vector<ListingFailure>& failures = LastListing().failures;
    // Only this volume's earlier failures are dropped; those of other volumes stay.
    std::erase_if(failures, [&](const ListingFailure& f) { return f.volume == volume.Name; });
    if (!fetch.problem.empty())
        failures.push_back({volume.Name, fetch.problem});
    return fetch.problem;
}

// ---- Reading a phone file ------------------------------------------------------------------

PhoneRead ReadPhoneFile(CLinkcore& phone, const std::string& path, std::uint32_t size,
                        PhoneFileBytes& bytes) {
    bytes = {};
    // A larger size could not be held in bytes.size, the signed 32-bit count passed to FileRead.
    if (size > std::uint32_t(std::numeric_limits<std::int32_t>::max()))
        return PhoneRead::TooLarge;
    // At least one byte is allocated, so a file of no bytes still has a buffer; the () fills it
    // with zeros.
    bytes.data.reset(new (std::nothrow) std::uint8_t[size > 0 ? size : 1]());
    if (!bytes.data)
        return PhoneRead::NoMemory;
    bytes.size = std::int32_t(size);
    if (phone.FileCreate(path.c_str(), -1) == -1)
        return PhoneRead::NotOpened;
    const bool read = phone.FileRead(bytes.data.get(), bytes.size) != -1;
    // The file is closed whether or not the read succeeded.
    phone.FileClose();
    return read ? PhoneRead::Read : PhoneRead::ReadFailed;
}

// The same cases as ShownPhoneReadProblem but untranslated; Read gives an empty text.
std::string PhoneReadProblem(PhoneRead read) {
    switch (read) {
    case PhoneRead::TooLarge:
        return "it is 2 GiB or larger";
    case PhoneRead::NoMemory:
        return "there is not enough memory to hold it";
    case PhoneRead::NotOpened:
        return "the phone did not open it";
    case PhoneRead::ReadFailed:
        return "the phone did not give all of it";
    case PhoneRead::Read:
        break;
    }
    return {};
}

std::string ShownPhoneReadProblem(PhoneRead read) {
    switch (read) {
    case PhoneRead::TooLarge:
        return Translated("Messages", "it is 2 GiB or larger");
    case PhoneRead::NoMemory:
        return Translated("Messages", "there is not enough memory to hold it");
    case PhoneRead::NotOpened:
        return Translated("Messages", "the phone did not open it");
    case PhoneRead::ReadFailed:
        return Translated("Messages", "the phone did not give all of it");
    case PhoneRead::Read:
        break;
    }
    return {};
}

SaveOutcome SavePhoneFile(CLinkcore& phone, const std::string& phonePath, std::uint32_t size,
                          const std::string& localPath) {
    SaveOutcome outcome;
    PhoneFileBytes bytes;
    outcome.read = ReadPhoneFile(phone, phonePath, size, bytes);
    // The local file is written only after a complete read, so a failed read leaves any file at
    // localPath as it was and writeProblem empty.
    if (outcome.read == PhoneRead::Read)
        outcome.writeProblem =
            WriteLocalFileWhole(localPath, bytes.data.get(), std::size_t(bytes.size));
    return outcome;
}

// ---- Sending a local file ------------------------------------------------------------------

namespace {

// The file entered in the target list: an entry of the same full path takes the new size and
// the attributes it was created with (the phone's word stays), else a new entry is appended (a
// user file: kept word 0, attributes 0).
void EnterSentFile(ZK_List3<P2KFILE>* files, const std::string& phonePath, const std::string& name,
                   std::uint32_t size) {
    if (!files)
        return;
    if (P2KFILE* file = FindFileRecord(*files, phonePath)) {
        file->Size = size;
        file->Attributes = 0;
    } else if (P2KFILE* added = files->Add()) {
        added->Name = name;
        added->FullPath = phonePath;
        added->Size = size;
    }
}

// Why the phone could not hold a file of this name, by the rules of its directory names (a
// name of 100 characters or more, a control character); empty when it can.
std::string PhoneNameProblem(const std::string& name) {
    // Only length and control bytes are refused here; a name taken after the last "/" holds no
    // "/".
    switch (CheckDirName(name)) {
    case DirNameProblem::TooLong:
        return FormatText(
            Translated("Messages",
                       "its name has %zu characters or more, more than the phone keeps"),
            kMaxPathComponentLength + 1);
    case DirNameProblem::ControlChars:
        return Translated("Messages", "its name holds a control character");
    default:
        return {};
    }
}

// The local file's checks before it is read; false with the outcome filled when one refuses it.
bool Checked(CLinkcore& phone, const std::string& localPath, SendOutcome& outcome) {
    // The order decides which problem is reported: local file, name, path length, then free space,
    // so the phone is asked only once the local checks pass.
    if (std::string problem = LocalUploadProblem(localPath, outcome.size); !problem.empty()) {
        outcome.result = SendResult::LocalProblem;
        outcome.problem = std::move(problem);
        return false;
    }
    if (std::string problem = PhoneNameProblem(LocalFileName(localPath)); !problem.empty()) {
        outcome.result = SendResult::NameProblem;
        outcome.problem = std::move(problem);
        return false;
    }
    if (outcome.phonePath.size() > kMaxPhonePathLength) {
        outcome.result = SendResult::PathTooLong;
        return false;
    }
    // The free space of the volume the file goes to.
    const std::string volume = PhoneVolumeOf(outcome.phonePath);
    outcome.freeSpace = phone.GetVolFreeSpace(volume.c_str());
    // A negative free space counts as no answer from the phone.
    if (outcome.freeSpace < 0) {
        outcome.result = SendResult::FreeSpaceUnknown;
        return false;
    }
    // Equal sizes pass: a 10-byte file fits into 10 free bytes, not into 9.
    if (outcome.size > outcome.freeSpace) {
        outcome.result = SendResult::NoRoom;
        return false;
    }
    return true;
}

} // namespace

SendOutcome SendLocalFile(CLinkcore& phone, const std::string& localPath,
                          const std::string& directory, ZK_List3<P2KFILE>* files) {
    SendOutcome outcome;
    const std::string name = LocalFileName(localPath);
    outcome.phonePath = directory + name;
    if (!Checked(phone, localPath, outcome))
        return outcome;
    LocalFile local;
    if (std::string problem = ReadLocalFileWhole(localPath, local); !problem.empty()) {
        outcome.result = SendResult::NotReadable;
        outcome.problem = std::move(problem);
        return outcome;
    }
    // The size becomes the number of bytes read, which can differ from the size checked if the
    // file changed in between.
    outcome.size = local.size;
    SendPhoneBytes(phone, outcome.phonePath, name, local.data.data(), local.size, files, outcome);
    return outcome;
}

void SendPhoneBytes(CLinkcore& phone, const std::string& phonePath, const std::string& name,
                    const std::uint8_t* data, std::int32_t size, ZK_List3<P2KFILE>* files,
                    SendOutcome& outcome) {
    // Both are set again because SendPhoneBytes can also be called on its own, with an outcome
    // from its caller.
    outcome.phonePath = phonePath;
    outcome.size = size;
    // A create and a close with no write between keep what the phone had in the file: a file of
    // no bytes replaces one only once that one is deleted.
    if (size == 0 && files && FindFileRecord(*files, phonePath)) {
        if (phone.FileDelete(phonePath.c_str()) == -1) {
            outcome.result = SendResult::NotCreated;
            return;
        }
        RemoveFileRecord(*files, phonePath);
    }
    // The second argument is the attribute word, here 0, matching what EnterSentFile records for
    // an existing entry.
    if (phone.FileCreate(phonePath.c_str(), 0) == -1) {
        outcome.result = SendResult::NotCreated;
        return;
    }
    const std::int32_t written = phone.FileWrite(data, size);
    const std::int32_t closed = phone.FileClose();
    if (written == -1 || closed == -1) {
        // What the phone holds of it is not the file: it goes, and the model does not list it.
        // A phone that went away keeps it.
        outcome.result = SendResult::NotTaken;
        // partDeleted tells whether the partial file went; only then is its record removed from
        // the model.
        outcome.partDeleted = phone.FileDelete(phonePath.c_str()) != -1;
        if (outcome.partDeleted && files)
            RemoveFileRecord(*files, phonePath);
        return;
    }
    outcome.result = SendResult::Sent;
    // The model gains or updates the entry only after both the write and the close succeed.
    EnterSentFile(files, phonePath, name, std::uint32_t(size));
}

// ---- Deleting a file -----------------------------------------------------------------------

bool DeletePhoneFile(CLinkcore& phone, const std::string& path, ZK_List3<P2KFILE>* files) {
    if (phone.FileDelete(path.c_str()) == -1) {
        WriteLog(clLogRed, Translated("Log", "File '%s' not deleted."), path.c_str());
        return false;
    }
    if (files)
        RemoveFileRecord(*files, path);
    return true;
}

// ---- Directories ---------------------------------------------------------------------------

CreateDirOutcome CreatePhoneDir(CLinkcore& phone, const std::string& parentPath,
                                const std::string& name) {
    CreateDirOutcome outcome;
    outcome.path = ChildDirPath(parentPath, name);
    const std::string& path = outcome.path;
    // Existence is judged by the model alone; nothing is sent to the phone for a path it already
    // lists.
    if (DirExists(Disks, path)) {
        outcome.result = CreateDirResult::Exists;
        return outcome;
    }
    // The result of this call is not looked at: whether the marker file can then be created inside
    // decides whether the directory counts as created.
    phone.DirectoryCreate(path.c_str(), 0);
    const std::string markerPath = path + std::string(kMarkerFileName);
    if (phone.FileCreate(markerPath.c_str(), 0) == -1) {
        WriteLog(clLogRed, Translated("Log", "Directory '%s' not created."), path.c_str());
        outcome.result = CreateDirResult::NotCreated;
        return outcome;
    }
    WriteLog(clLogGreen, Translated("Log", "Directory '%s' created."), path.c_str());
    // The marker holds the directory's path; when the write fails the phone holds it empty.
    const bool written = phone.FileWrite(path.data(), std::int32_t(path.size())) != -1;
    phone.FileClose();
    // The model gains the directory only when its parent is in it, which inModel tells the caller;
    // a marker whose write failed is entered with size 0.
    if (ZK_List3<P2KDIR>* parentDirs = FindDirs(parentPath))
        outcome.inModel = AddCreatedDir(*parentDirs, BareDirName(name), path,
                                        written ? std::uint32_t(path.size()) : 0) != nullptr;
    return outcome;
}

DeleteDirOutcome DeletePhoneDir(CLinkcore& phone, const std::string& path) {
    DeleteDirOutcome outcome;
    // Whether the directory went is judged by a probe, creating the marker file inside it: a
    // refused probe means it is gone, an accepted one that it is still there.
    const bool deleteTaken = phone.DirectoryDelete(path.c_str()) != -1;
    const std::string probePath = path + std::string(kMarkerFileName);
    ZK_List3<P2KFILE>* files = FindFiles(path);
    const P2KFILE* marker = files ? FindFileRecord(*files, probePath) : nullptr;
    // A marker the model already lists is opened with its own attribute word, so the probe leaves
    // that word as it was; otherwise the word is 0.
    const std::int32_t probeWord = marker ? marker->Attributes : 0;
    const bool probeRefused = phone.FileCreate(probePath.c_str(), probeWord) == -1;
    if (probeRefused && !deleteTaken && !PhoneConnected) {
        // The phone refused the delete and went away before the probe could tell: nothing
        // says the directory is gone, so it stays where it is.
        WriteLog(clLogRed,
                 Translated("Log",
                            "Directory '%s' is still there: the phone did not say it was deleted."),
                 path.c_str());
        outcome.result = DeleteDirResult::Unknown;
        return outcome;
    }
    // Any other refused probe counts as a deletion, for example a refused delete while the phone
    // is still connected: the directory and everything below it leave the model.
    if (probeRefused) {
        RemoveDirRecord(Disks, path);
        WriteLog(clLogGreen, Translated("Log", "Directory '%s' deleted."), path.c_str());
        return outcome;
    }
    // The probe opened the file, so it is closed before anything else is sent.
    outcome.result = DeleteDirResult::Kept;
    phone.FileClose();
    // A probe that made a new marker (none was in the model) is deleted again; when that fails and
    // the directory's list is known, the marker is added to it and probeLeft is set.
    if (!marker && phone.FileDelete(probePath.c_str()) == -1 && files) {
        // The probe stays on the phone: the model shows it.
        if (P2KFILE* probe = files->Add()) {
            probe->Name = kMarkerFileName;
            probe->FullPath = probePath;
            outcome.probeLeft = true;
        }
    }
    WriteLog(clLogRed, Translated("Log", "Can't delete directory '%s'."), path.c_str());
    return outcome;
}

// ---- Attributes ----------------------------------------------------------------------------

bool SetPhoneAttributes(CLinkcore& phone, P2KFILE& record, std::uint16_t word) {
    // Attributes are set by opening the file with the new word; FileClose runs even when the open
    // failed, and the record changes only on success.
    const std::int32_t opened = phone.FileCreate(record.FullPath.c_str(), word);
    phone.FileClose();
    if (opened == -1) {
        WriteLog(clLogRed, Translated("Log", "Attributes of '%s' not changed."),
                 record.FullPath.c_str());
        return false;
    }
    record.Attributes = word;
    return true;
}
