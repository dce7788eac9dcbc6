/*
 * Plans, checks, prepares and runs a restore of a checked backup archive onto the phone, going by
 * the listed model (Disks, FileOnPhone, DirExists). PlanRestore picks the entries to send and the
 * absent entries to delete. RestorePlanProblem walks that plan against each volume's free space
 * and path limits. PrepareRestore reads every phone file to be replaced or deleted into a spool
 * and writes the undo archive, and RunRestore then deletes, sets attributes and sends. The
 * RestoreUndo from PrepareRestore carries the spool that PutBack reads from when a replacement
 * fails, so it must outlive RunRestore.
 */
#include "backup/Restore.h"

#include "backup/BackupSteps.h"
#include "phone/Linkcore.h"
#include "phone/Log.h"
#include "phonefs/Listing.h"
#include "phonefs/ModelEdits.h"
#include "phonefs/PhoneCore.h"
#include "support/Paths.h"
#include "support/Sha256.h"
#include "support/Texts.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

// The former files' bytes, kept in a folder beside the undo archive until the restore ends.
struct RestoreUndo::Kept {
    // An empty target, which PrepareRestore passes when there is no folder, still builds a spool;
    // its Made() is then not checked.
    explicit Kept(const std::string& target) : spool(target) {}
    struct Former {
        // The entry's position in the undo manifest, which is also the number of its file in the
        // spool, so the two stay matched.
        std::size_t index = 0;
        // The attribute word the phone file had; PutBack skips setting it when it is 0.
        std::uint16_t word = 0;
    };
    Spool spool;
    // Keyed by full phone path; holds only files read whole, never entries listed as missing.
    std::map<std::string, Former> files;
    std::size_t words = 0;   // files already there whose word changes
    std::size_t deletes = 0; // absent entries to delete
};

RestoreUndo::RestoreUndo() = default;
RestoreUndo::~RestoreUndo() = default;
RestoreUndo::RestoreUndo(RestoreUndo&&) noexcept = default;
RestoreUndo& RestoreUndo::operator=(RestoreUndo&&) noexcept = default;

// A restore that only finds identical files with identical words changes nothing. The counters of
// kept are read only when kept exists, so a default-constructed RestoreUndo reports changes only
// from send.
bool RestoreUndo::Changes() const {
    return !send.empty() || (kept && (kept->words > 0 || kept->deletes > 0));
}

// Rereads the bytes from the spool by the stored index rather than holding them in memory; an
// unknown path or a spool read error both give false and leave bytes and word untouched.
bool RestoreUndo::Former(const std::string& path, std::vector<std::uint8_t>& bytes,
                         std::uint16_t& word) const {
    if (!kept)
        return false;
    const auto found = kept->files.find(path);
    if (found == kept->files.end())
        return false;
    FileRead read = kept->spool.Read(found->second.index);
    if (!read.error.empty())
        return false;
    bytes = std::move(read.bytes);
    word = found->second.word;
    return true;
}

// Only the archive file is unlinked; the name is cleared so a second call does nothing.
void RestoreUndo::Discard() {
    if (!archive.empty())
        ::unlink(archive.c_str());
    archive.clear();
}

namespace {

// Keeps the trailing slash: "/a/b/c" gives "/a/b/". Without any slash rfind yields npos, npos + 1
// wraps to 0, and the result is empty.
std::string DirectoryOf(const std::string& path) {
    return path.substr(0, path.rfind('/') + 1);
}

// Without a slash the same wrap gives the whole path: "c" stays "c".
std::string NameOf(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

// While it lives, Stop does not end the phone transfer in flight (the progress still follows
// it): a file being replaced is finished, or put back, rather than left part-way.
class TransferFinished {
public:
    // The replacement callback still passes each chunk count to the saved one but ignores its
    // answer and always returns true, so the transfer goes on.
    explicit TransferFinished(CLinkcore& phone) : phone(phone), saved(phone.OnChunk) {
        phone.OnChunk = [this](std::int32_t done) {
            if (saved)
                saved(done);
            return true;
        };
    }
    // Putting the saved callback back on scope exit ends the protection; copying is deleted
    // because the installed lambda captures this.
    ~TransferFinished() { phone.OnChunk = saved; }
    TransferFinished(const TransferFinished&) = delete;
    TransferFinished& operator=(const TransferFinished&) = delete;

private:
    CLinkcore& phone;
    std::function<bool(std::int32_t)> saved;
};

// ---- The undo archive ----------------------------------------------------------------------

// A name in the folder that nothing has: "restore-20261213-031844-123.tar", the time in UTC,
// with "-1", "-2", ... after it when a restore of the same millisecond has it.
std::string UndoArchiveName(const std::string& folder) {
    using namespace std::chrono;
    // Only the sub-second part: 1734061124123 ms since the epoch gives 123, printed as "-123"; 7
    // would print "-007".
    const auto ms =
        duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() % 1000;
    char millis[8];
    std::snprintf(millis, sizeof millis, "-%03d", int(ms));
    const std::string stem = folder + "/restore-" + TimeText("%Y%m%d-%H%M%S") + millis;
    std::string name = stem + ".tar";
    struct stat st {};
    // lstat succeeding means the name is taken; suffixes from -1 up to -99 are tried in turn.
    for (int sequence = 1; ::lstat(name.c_str(), &st) == 0 && sequence < 100; ++sequence)
        name = stem + "-" + std::to_string(sequence) + ".tar";
    return name;
}

// The undo archive's entries in the making, and the first thing that keeps it from holding
// everything.
struct UndoManifest {
    BackupManifest manifest;
    // Only the first failure is kept, through Fail, so the message names the earliest cause.
    std::string problem;

    void Fail(const std::string& text) {
        if (problem.empty())
            problem = text;
    }
};

// The phone file read whole and kept for the undo archive (its entry added: held, or missing
// with the reason). Nothing when stopped; else the SHA-256 of what was read, empty when it
// could not be.
std::optional<std::string> KeepPhoneFile(CLinkcore& phone, const P2KFILE& now,
                                         const std::string& category,
                                         const BackupProgress& progress, RestoreUndo& undo,
                                         UndoManifest& out) {
    // The index is taken before the entry is appended, so the spool file number, the map entry and
    // the manifest position agree; PrepareRestore relies on this to drop the entry again.
    const std::size_t index = out.manifest.files.size();
    std::optional<SpooledFile> read =
        SpoolPhoneFile(phone, now, category, undo.kept->spool, index, progress);
    // A stop leaves neither a manifest entry nor a map entry behind.
    if (!read)
        return std::nullopt;
    // The manifest keeps the reason in English; the user reads it in their language.
    if (read->entry.missing)
        out.Fail(now.FullPath + ": " + Translated("Messages", read->entry.reason.c_str()));
    else
        undo.kept->files[now.FullPath] = {index, now.Attributes};
    // The entry goes in whether held or missing, so the undo archive records the file either way.
    out.manifest.files.push_back(std::move(read->entry));
    return read->sha256;
}

// An absent entry: a file or directory that the restore makes.
void AddAbsent(UndoManifest& out, const std::string& path, const std::string& category) {
    // Absent entries carry no bytes, only path and category; restoring the undo archive deletes
    // what they name.
    ManifestFile entry;
    entry.path = path;
    entry.category = category;
    entry.absent = true;
    out.manifest.files.push_back(std::move(entry));
}

// ---- Running -------------------------------------------------------------------------------

// Makes the directories the file goes into that the phone does not have yet; why not, empty
// when they are there.
std::string MakeDirectories(CLinkcore& phone, const std::string& path) {
    // Each dir ends in '/': "/a/b/" is made as "b" inside "/a/". Directories the model already has
    // are skipped.
    for (const std::string& dir : DirectoriesOf(path)) {
        if (DirExists(Disks, dir))
            continue;
        const std::string bare = dir.substr(0, dir.size() - 1);
        const CreateDirOutcome made = CreatePhoneDir(phone, DirectoryOf(bare), NameOf(bare));
        // Only NotCreated aborts; any other outcome lets the next directory be tried.
        if (made.result == CreateDirResult::NotCreated)
            return FormatText(Translated("Messages", "its directory %s could not be made"),
                              dir.c_str());
    }
    return {};
}

// Where the phone's own file stands after its replacement failed: sent back from what was read
// before, while the phone is there. The failure's line.
std::string PutBack(CLinkcore& phone, const std::string& path, const RestoreUndo& undo,
                    RestoreOutcome& outcome) {
    // Every path here returns a line for outcome.failed; only a whole put-back also adds the path
    // to outcome.putBack.
    const char* const where = path.c_str();
    const char* const archive = undo.archive.c_str();
    std::vector<std::uint8_t> former;
    std::uint16_t word = 0;
    // No former bytes means the file was never read whole, so there is nothing to send back.
    if (!undo.Former(path, former, word))
        return FormatText(Translated("Messages",
                                     "%s: the phone did not take it; what the phone had "
                                     "there was not read before, and may be gone"),
                          where);
    // With the phone gone, the message says whether the undo archive was written and names it.
    if (!PhoneConnected)
        return undo.archive.empty()
                   ? FormatText(Translated("Messages", "%s: the phone did not take it; the phone "
                                                       "went away, and what it had there is kept "
                                                       "nowhere"),
                                where)
                   : FormatText(Translated("Messages",
                                           "%s: the phone did not take it; the phone "
                                           "went away, and what it had there is kept in "
                                           "the undo archive %s"),
                                where, archive);
    // The put-back itself must not be cut short by Stop.
    const TransferFinished finish(phone);
    SendOutcome back;
    SendPhoneBytes(phone, path, NameOf(path), former.data(), std::int32_t(former.size()),
                   FindFiles(DirectoryOf(path)), back);
    P2KFILE* record = FileOnPhone(path);
    // Whole means sent, found in the model afterwards, and given its former word; a word of 0
    // needs no attribute call.
    const bool whole = back.result == SendResult::Sent && record &&
                       (word == 0 || SetPhoneAttributes(phone, *record, word));
    if (!whole)
        return undo.archive.empty()
                   ? FormatText(Translated("Messages", "%s: the phone did not take it; what the "
                                                       "phone had there could not be put back, and "
                                                       "is kept nowhere"),
                                where)
                   : FormatText(Translated("Messages", "%s: the phone did not take it; what the "
                                                       "phone had there could not be put back, and "
                                                       "is kept in the undo archive %s"),
                                where, archive);
    outcome.putBack.push_back(path);
    WriteLog(clLogRed, Translated("Log", "Restore: '%s' was put back as the phone had it."),
             path.c_str());
    return FormatText(Translated("Messages",
                                 "%s: the phone did not take it; the file the phone had "
                                 "there was put back"),
                      where);
}

// One file of the archive sent and given its word; false once stopped.
bool RestoreFile(CLinkcore& phone, const ManifestFile& file, const std::vector<std::uint8_t>& bytes,
                 const RestoreUndo& undo, const BackupProgress& progress, RestoreOutcome& outcome) {
    // Checked before any directory is made, so this file and everything after it are untouched.
    if (Stopped(progress)) {
        outcome.stopped = true;
        outcome.leftAsItWas = file.path;
        return false;
    }
    // A directory failure fails only this file: progress still advances by its size and the
    // restore goes on.
    if (std::string problem = MakeDirectories(phone, file.path); !problem.empty()) {
        outcome.failed.push_back(file.path + ": " + problem);
        Done(progress, file.size);
        return true;
    }
    // Decided before sending: it chooses both the Stop protection and, on failure, whether PutBack
    // runs.
    const bool replaced = FileOnPhone(file.path) != nullptr;
    Started(progress, file.path, file.size);
    SendOutcome sent;
    {
        // Only replacements are shielded; a new file can be cut off by Stop.
        std::optional<TransferFinished> finish;
        if (replaced)
            finish.emplace(phone);
        SendPhoneBytes(phone, file.path, NameOf(file.path), bytes.data(),
                       std::int32_t(bytes.size()), FindFiles(DirectoryOf(file.path)), sent);
    }
    // A new file stopped part-way. If its part was deleted, this file counts as left as it was;
    // otherwise leftAsItWas stays empty and RunRestore names the next untried file, since this one
    // is already in arrived.
    if (sent.result == SendResult::NotTaken && !replaced && Stopped(progress)) {
        outcome.stopped = true;
        // A part left on the phone is not the phone as it was: then the next file is the first
        // left as it was (RunRestore names it).
        if (sent.partDeleted)
            outcome.leftAsItWas = file.path;
        outcome.failed.push_back(FormatText(
            sent.partDeleted ? Translated("Messages", "%s: stopped; its part was deleted")
                             : Translated("Messages", "%s: stopped; its part stays on the phone"),
            file.path.c_str()));
        return false;
    }
    // Other failures: a replacement goes to PutBack, a new file reports whether its part remains.
    if (sent.result != SendResult::Sent) {
        const bool partStays = sent.result == SendResult::NotTaken && !sent.partDeleted;
        outcome.failed.push_back(
            replaced    ? PutBack(phone, file.path, undo, outcome)
            : partStays ? FormatText(Translated("Messages", "%s: the phone did not take it; its "
                                                            "part stays on the phone"),
                                     file.path.c_str())
                        : FormatText(Translated("Messages", "%s: the phone did not take it"),
                                     file.path.c_str()));
    } else if (P2KFILE* record = FileOnPhone(file.path);
               file.attributes != 0 && record &&
               !SetPhoneAttributes(phone, *record, file.attributes)) {
        // Sent but the word refused; a word of 0 or a file missing from the model skips the call
        // and counts as restored.
        outcome.failed.push_back(FormatText(
            Translated("Messages", "%s: sent, but the phone did not take its attributes"),
            file.path.c_str()));
    } else {
        // Reached when sent and no word was needed, the model lacks the record, or the word was
        // taken.
        outcome.restored.push_back(file.path);
    }
    // Progress counts the file's size whether it was restored or failed.
    Done(progress, file.size);
    return true;
}

// A directory holds nothing but its marker file.
bool HoldsOnlyItsMarker(const std::string& dir) {
    // A directory unknown to the model gives null files and false; any subdirectory gives false;
    // an empty file list passes all_of and counts as holding only its marker.
    const ZK_List3<P2KDIR>* dirs = FindDirs(dir);
    const ZK_List3<P2KFILE>* files = FindFiles(dir);
    if ((dirs && dirs->Count() > 0) || !files)
        return false;
    return std::all_of(files->begin(), files->end(),
                       [](const P2KFILE& file) { return file.Name == kMarkerFileName; });
}

// Slashes as depth: "/a/b/" is 3, "/a/" is 2.
std::size_t Depth(const std::string& path) {
    return std::size_t(std::count(path.begin(), path.end(), '/'));
}

// The plan's absent entries deleted: the files, then the directories, the deepest first, each
// only while it holds nothing but its marker. False once stopped.
bool RemoveAbsent(CLinkcore& phone, const RestorePlan& plan, const BackupProgress& progress,
                  RestoreOutcome& outcome, std::set<std::string>& volumes) {
    // Directories wait until every file is handled, since their files must go first.
    std::vector<std::string> dirs;
    for (const std::size_t i : plan.removed) {
        const std::string& path = plan.manifest.files[i].path;
        if (plan.manifest.files[i].IsDirectory()) {
            dirs.push_back(path);
            continue;
        }
        // Stop is checked before each deletion; the path not yet deleted becomes leftAsItWas.
        if (Stopped(progress)) {
            outcome.stopped = true;
            outcome.leftAsItWas = path;
            return false;
        }
        // The volume is recorded before the attempt, so it is listed again even when the delete
        // fails.
        volumes.insert(PhoneVolumeOf(path));
        if (DeletePhoneFile(phone, path, FindFiles(DirectoryOf(path))))
            outcome.removed.push_back(path);
        else
            outcome.failed.push_back(FormatText(
                Translated("Messages", "%s: the phone did not delete it"), path.c_str()));
    }
    // Deepest first so a child goes before its parent: "/a/b/" before "/a/"; stable_sort keeps
    // manifest order among equal depths.
    std::stable_sort(dirs.begin(), dirs.end(), [](const std::string& a, const std::string& b) {
        return Depth(a) > Depth(b);
    });
    for (const std::string& dir : dirs) {
        if (Stopped(progress)) {
            outcome.stopped = true;
            outcome.leftAsItWas = dir;
            return false;
        }
        volumes.insert(PhoneVolumeOf(dir));
        // A directory holding anything but its marker is reported and kept, never deleted with its
        // contents.
        if (!HoldsOnlyItsMarker(dir))
            outcome.failed.push_back(FormatText(
                Translated("Messages", "%s: it holds files the archive does not name; it stays"),
                dir.c_str()));
        else if (DeletePhoneDir(phone, dir).result == DeleteDirResult::Deleted)
            outcome.removed.push_back(dir);
        else
            outcome.failed.push_back(
                FormatText(Translated("Messages", "%s: the phone did not delete it"), dir.c_str()));
    }
    // True means not stopped; failures are only recorded in outcome.
    return true;
}

} // namespace

// ---- Planning ------------------------------------------------------------------------------

RestorePlan PlanRestore(ArchiveCheck check, const std::vector<BackupCategory>& list,
                        const std::vector<std::string>& only) {
    // only is kept for the undo archive's categories; without a manifest the plan stays empty.
    RestorePlan plan;
    plan.only = only;
    if (!check.manifest)
        return plan;
    const std::vector<ManifestFile>& files = check.manifest->files;
    // A directory is of the categories its files would be of.
    auto chosen = [&](const ManifestFile& file) {
        const std::string path =
            file.IsDirectory() ? file.path + std::string(kMarkerFileName) : file.path;
        // With only empty, every entry is chosen.
        return only.empty() || BackupCategoryOf(list, only, path) != nullptr;
    };
    // check.order sets the sending order; each chosen file the model has counts as replaced and as
    // a read of its phone size.
    for (const std::size_t i : check.order) {
        if (!chosen(files[i]))
            continue;
        plan.chosen.push_back(i);
        plan.bytes += files[i].size;
        if (const P2KFILE* now = FileOnPhone(files[i].path)) {
            ++plan.replaced;
            ++plan.reads;
            plan.readBytes += now->Size;
        }
    }
    // Absent entries are scanned in manifest order: a file is removed when the model has it, and
    // read first; a directory when DirExists finds it; others have nothing to delete.
    for (std::size_t i = 0; i < files.size(); ++i) {
        const ManifestFile& file = files[i];
        if (!file.absent || !chosen(file))
            continue;
        const P2KFILE* now = file.IsDirectory() ? nullptr : FileOnPhone(file.path);
        if (now) {
            ++plan.reads;
            plan.readBytes += now->Size;
        }
        if (now || (file.IsDirectory() && DirExists(Disks, file.path)))
            plan.removed.push_back(i);
    }
    // Moved last because files refers into check.manifest during both loops.
    plan.manifest = std::move(*check.manifest);
    return plan;
}

std::string RestorePlanProblem(CLinkcore& phone, const RestorePlan& plan) {
    // sent catches paths that would lie under a file the plan itself sends; deletedDirs collects
    // the directories to be deleted.
    std::set<std::string> sent, deletedDirs;
    for (const std::size_t i : plan.chosen)
        sent.insert(plan.manifest.files[i].path);
    // Free space is asked once per volume and then tracked as the plan goes; a negative answer
    // yields null, is not cached, and stops the check.
    std::map<std::string, std::int64_t> free;
    auto freeOf = [&](const std::string& volume) -> std::int64_t* {
        if (!free.count(volume)) {
            const std::int32_t bytes = phone.GetVolFreeSpace(volume.c_str());
            if (bytes < 0)
                return nullptr;
            free[volume] = bytes;
        }
        return &free[volume];
    };
    // The deletions go first: their bytes are free for the files sent.
    for (const std::size_t i : plan.removed) {
        const ManifestFile& file = plan.manifest.files[i];
        if (file.IsDirectory()) {
            deletedDirs.insert(file.path);
            continue;
        }
        // Each deleted file the model has adds its size to its volume's room; directories only
        // note their path.
        std::int64_t* room = freeOf(PhoneVolumeOf(file.path));
        if (!room)
            return FormatText(Translated("Messages", "the phone did not tell the free space of %s"),
                              PhoneVolumeOf(file.path).c_str());
        if (const P2KFILE* now = FileOnPhone(file.path))
            *room += std::int64_t(now->Size);
    }
    // made holds the directories the plan creates, so each is charged once and a later file cannot
    // take its name.
    std::set<std::string> made;
    for (const std::size_t i : plan.chosen) {
        const ManifestFile& file = plan.manifest.files[i];
        const std::string& path = file.path;
        const std::string volume = PhoneVolumeOf(path);
        if (!HasVolume(path))
            return FormatText(Translated("Messages", "%s: the phone has no volume %s"),
                              path.c_str(), volume.c_str());
        if (path.size() > kMaxListedPathLength)
            return FormatText(
                Translated("Messages", "%s: it is longer than the %zu characters of a phone path"),
                path.c_str(), kMaxListedPathLength);
        // A directory of that name, existing or made for an earlier file, blocks the file.
        if (DirExists(Disks, path + "/") || made.count(path + "/"))
            return FormatText(Translated("Messages", "%s: the phone has a directory of that name"),
                              path.c_str());
        std::int64_t* room = freeOf(volume);
        if (!room)
            return FormatText(Translated("Messages", "the phone did not tell the free space of %s"),
                              volume.c_str());
        // For each ancestor, a file at its bare path (now or sent) or a directory to be deleted
        // stops the plan; one that exists or is already charged is skipped.
        for (const std::string& dir : DirectoriesOf(path)) {
            const std::string bare = dir.substr(0, dir.size() - 1);
            if (FileOnPhone(bare) || sent.count(bare))
                return FormatText(Translated("Messages", "%s: it lies under the file %s"),
                                  path.c_str(), bare.c_str());
            if (deletedDirs.count(dir))
                return FormatText(Translated("Messages", "%s: it lies under the directory %s, "
                                                         "which the archive deletes"),
                                  path.c_str(), dir.c_str());
            if (DirExists(Disks, dir) || !made.insert(dir).second)
                continue;
            // A directory made gets its marker file, which holds the directory's path.
            const std::string marker = dir + std::string(kMarkerFileName);
            if (marker.size() > kMaxListedPathLength)
                return FormatText(Translated("Messages", "%s: the marker file of its directory %s "
                                                         "would be longer than the %zu characters "
                                                         "of a phone path"),
                                  path.c_str(), dir.c_str(), kMaxListedPathLength);
            *room -= std::int64_t(dir.size());
            // The marker holds the directory's path, so that many bytes are charged: making
            // "/a/new/" costs 7.
            if (*room < 0)
                return FormatText(
                    Translated("Messages", "%s: %s fills before its directory %s is made"),
                    path.c_str(), volume.c_str(), dir.c_str());
        }
        // The phone empties a file it replaces at the first write: its bytes are free again.
        const P2KFILE* now = FileOnPhone(path);
        // Example: 100 bytes free, an old file of 50 and a new one of 120 give 150 left, and the
        // room after it is 30.
        const std::int64_t left = *room + (now ? std::int64_t(now->Size) : 0);
        if (std::int64_t(file.size) > left)
            return FormatText(
                Translated("Messages", "%s: %llu bytes, and %s will have %lld bytes free for it"),
                path.c_str(), static_cast<unsigned long long>(file.size), volume.c_str(),
                static_cast<long long>(left));
        *room = left - std::int64_t(file.size);
    }
    return {};
}

// ---- Preparing -----------------------------------------------------------------------------

std::string RestoreUndoFolder() {
    // An empty data folder stays empty, which PrepareRestore reports as no data folder.
    const std::string data = ZanforDataFolder();
    return data.empty() ? data : data + "/restore-undo";
}

RestoreUndo PrepareRestore(CLinkcore& phone, const RestorePlan& plan, const std::string& folder,
                           const BackupProgress& progress) {
    RestoreUndo undo;
    UndoManifest out;
    out.manifest.created = BackupTimeNow();
    // The undo archive's categories are those asked for, or the archive's own when every file is
    // restored.
    out.manifest.categories = plan.only.empty() ? plan.manifest.categories : plan.only;
    // The archive's new file is made before the first read: a folder that cannot take it is
    // known at once, and the former bytes wait beside it.
    std::string target;
    std::error_code error;
    // Each failure is recorded without ending the preparation: target stays empty and no writer is
    // opened, so no archive is written.
    if (folder.empty())
        out.Fail(Translated("Messages", "no data folder: neither XDG_DATA_HOME nor HOME is set"));
    else if (fs::create_directories(folder, error); error)
        out.Fail(folder + ": " + SystemErrorText(error.value()));
    else
        target = UndoArchiveName(folder);
    std::optional<BackupArchiveWriter> writer;
    if (!target.empty()) {
        // NewOnly: the archive is made as a new file before any phone read.
        writer.emplace(target, LinkAtPath::NewOnly);
        if (!writer->Problem().empty())
            out.Fail(target + ": " + writer->Problem());
    }
    // kept always exists after this, even without a target, so the code below uses it unchecked.
    undo.kept = std::make_unique<RestoreUndo::Kept>(target);
    if (!target.empty() && !undo.kept->spool.Made())
        out.Fail(FormatText(
            Translated("Messages", "%s: no folder for the phone's files can be made in it"),
            folder.c_str()));

    std::set<std::string> madeDirs;
    // Files not on the phone are sent without a read; their new directories, each once through
    // madeDirs, and the file itself become absent entries so the undo archive deletes them.
    for (const std::size_t i : plan.chosen) {
        const ManifestFile& file = plan.manifest.files[i];
        const P2KFILE* now = FileOnPhone(file.path);
        if (!now) {
            undo.send.push_back(i);
            ++undo.created;
            undo.bytes += file.size;
            for (const std::string& dir : DirectoriesOf(file.path)) {
                if (!DirExists(Disks, dir) && madeDirs.insert(dir).second)
                    AddAbsent(out, dir, file.category);
            }
            AddAbsent(out, file.path, file.category);
            continue;
        }
        // Stop is checked only before a read; a stopped preparation must not be run.
        if (Stopped(progress)) {
            undo.stopped = true;
            return undo;
        }
        // The manifest size before the read, which is the index KeepPhoneFile gives the file.
        const std::size_t entries = out.manifest.files.size();
        const std::optional<std::string> sum =
            KeepPhoneFile(phone, *now, file.category, progress, undo, out);
        if (!sum) {
            undo.stopped = true;
            return undo;
        }
        // Same size and SHA-256 means the bytes are there, so the file is not sent. If the word
        // also matches, the entry and its spool file are dropped; otherwise words counts it so the
        // undo archive keeps the former word.
        if (now->Size == file.size && *sum == file.sha256) {
            undo.alreadyThere.push_back(i);
            if (now->Attributes == file.attributes) {
                // Nothing of it changes: the undo archive need not hold it.
                out.manifest.files.resize(entries);
                if (undo.kept->files.erase(file.path))
                    ::unlink(undo.kept->spool.File(entries).c_str());
                continue;
            }
            ++undo.kept->words;
            continue;
        }
        // Differing bytes: replaced, and its former bytes stay in the spool for PutBack and the
        // archive.
        undo.send.push_back(i);
        ++undo.replaced;
        undo.bytes += file.size;
    }
    // Every removed entry counts toward deletes; only files are read, since directories have no
    // bytes to keep.
    for (const std::size_t i : plan.removed) {
        const ManifestFile& file = plan.manifest.files[i];
        ++undo.kept->deletes;
        const P2KFILE* now = file.IsDirectory() ? nullptr : FileOnPhone(file.path);
        if (!now)
            continue;
        if (Stopped(progress) || !KeepPhoneFile(phone, *now, file.category, progress, undo, out)) {
            undo.stopped = true;
            return undo;
        }
    }
    // A restore that changes nothing has nothing to undo.
    if (!undo.Changes())
        return undo;
    const Spool& spool = undo.kept->spool;
    // Written only when the writer opened without a problem; each entry's bytes come from its
    // spool file by index.
    if (writer && writer->Problem().empty()) {
        if (std::string problem = writer->Write(
                out.manifest, [&spool](std::size_t index) { return spool.File(index); });
            !problem.empty())
            out.Fail(target + ": " + problem);
        else
            undo.archive = target;
    }
    // Copied only here, so the early return without changes leaves problem empty.
    undo.problem = out.problem;
    return undo;
}

// ---- Running -------------------------------------------------------------------------------

RestoreOutcome RunRestore(CLinkcore& phone, const OpenedArchive& archive, const RestorePlan& plan,
                          const RestoreUndo& undo, const BackupProgress& progress) {
    RestoreOutcome outcome;
    // volumes gathers every volume touched, for listing again at the end.
    std::set<std::string> volumes;
    std::set<std::size_t> arrived; // the files sent, or tried, in the archive's order
    // A stop during deletions skips attributes and sending; the stop handling below still runs.
    if (RemoveAbsent(phone, plan, progress, outcome, volumes)) {
        // The files already there keep their bytes and take the archive's word.
        for (const std::size_t i : undo.alreadyThere) {
            const ManifestFile& file = plan.manifest.files[i];
            P2KFILE* record = FileOnPhone(file.path);
            if (record && record->Attributes != file.attributes) {
                volumes.insert(PhoneVolumeOf(file.path));
                if (!SetPhoneAttributes(phone, *record, file.attributes)) {
                    outcome.failed.push_back(FormatText(
                        Translated("Messages", "%s: the phone did not take its attributes"),
                        file.path.c_str()));
                    continue;
                }
            }
            outcome.alreadyThere.push_back(file.path);
        }
        // The filter passes only undo.send indexes, so identical files are not read from the
        // archive.
        const std::set<std::size_t> sending(undo.send.begin(), undo.send.end());
        outcome.problem = ReadBackupMembers(
            archive, plan.manifest, [&sending](std::size_t i) { return sending.count(i) != 0; },
            [&](std::size_t i, std::vector<std::uint8_t>& bytes) {
                // Marked arrived before sending, so a file stopped part-way is not named as
                // untried.
                arrived.insert(i);
                volumes.insert(PhoneVolumeOf(plan.manifest.files[i].path));
                return RestoreFile(phone, plan.manifest.files[i], bytes, undo, progress, outcome);
            });
        // A file the check saw and the reading did not is not on the phone.
        if (!outcome.stopped && outcome.problem.empty()) {
            // Only after a full read without a stop: a send index never delivered means the
            // archive no longer holds it.
            for (const std::size_t i : undo.send) {
                if (!arrived.count(i))
                    outcome.failed.push_back(
                        FormatText(Translated("Messages", "%s: the archive no longer holds it"),
                                   plan.manifest.files[i].path.c_str()));
            }
        }
    }
    // Stopped past the last file it names itself: the first file not tried is left as it was.
    if (outcome.stopped && outcome.leftAsItWas.empty()) {
        // Example: stopped during the deletions with no leftAsItWas set, nothing arrived, so the
        // first file of undo.send is named.
        const auto untried = std::find_if(undo.send.begin(), undo.send.end(),
                                          [&arrived](std::size_t i) { return !arrived.count(i); });
        if (untried != undo.send.end())
            outcome.leftAsItWas = plan.manifest.files[*untried].path;
    }
    // The volumes touched, as the phone now has them.
    if (!volumes.empty() && !PhoneConnected)
        WriteLog(clLogRed,
                 Translated("Log",
                            "Restore: the phone went away before the volumes restored to could be "
                            "listed again."));
    // Listing needs the phone, so a single log line above covers its absence; a volume listed only
    // in part is logged, not added to failed.
    for (P2KDISK& disk : Disks) {
        if (volumes.count(disk.Name) == 0 || !PhoneConnected)
            continue;
        if (const std::string problem = ListVolume(phone, disk); !problem.empty())
            WriteLog(clLogRed,
                     Translated("Log", "Restore: volume %s was not listed again whole: %s."),
                     disk.Name.c_str(), problem.c_str());
    }
    return outcome;
}
