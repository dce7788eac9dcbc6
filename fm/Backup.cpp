/*
 * Backup reads each chosen phone file into a spool folder beside the target and records it in a
 * manifest, with its SHA-256 or the reason it is missing. The archive writer then writes the
 * manifest and the spooled bytes in one go, and the spool removes its folder when it goes out of
 * scope. Restore goes through three calls in order. PlanRestore picks manifest indexes against the
 * model, RestorePlanProblem plays the sends through against paths and free space before anything
 * is sent, and RunRestore hands each archive member to RestoreFile and then lists the touched
 * volumes again. The global model Disks and PhoneConnected are read throughout, and a lost phone
 * stops work as Stop does.
 */
#include "fm/Backup.h"

#include "fm/Listing.h"
#include "fm/ModelEdits.h"
#include "fm/PhoneCore.h"
#include "phone/Linkcore.h"
#include "phone/Log.h"
#include "support/Sha256.h"
#include "support/WholeFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Now, in UTC, formatted into a 32-character buffer. "2026-12-13T03:30:00Z" takes 20 of them plus
// the terminator.
std::string TimeText(const char* format) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, format, &utc);
    return text;
}

// A folder of its own beside the target for the files read, removed with everything in it.
class Spool {
public:
    // mkdtemp replaces the XXXXXX in place, so the pattern's own buffer is passed. On failure the
    // path stays empty and Made() is false. A bare target such as "backup.tar" has an empty
    // parent, so "." is used.
    explicit Spool(const std::string& target) {
        const fs::path folder = fs::path(target).parent_path();
        std::string pattern =
            ((folder.empty() ? fs::path(".") : folder) / ".zanfor-backup-XXXXXX").string();
        if (char* made = ::mkdtemp(pattern.data()))
            path = made;
    }
    // remove_all takes an error_code so the destructor cannot throw. It runs on every return of
    // WriteBackup, stops included.
    ~Spool() {
        std::error_code ignored;
        if (!path.empty())
            fs::remove_all(path, ignored);
    }
    Spool(const Spool&) = delete;
    Spool& operator=(const Spool&) = delete;

    [[nodiscard]] bool Made() const { return !path.empty(); }
    // Keeps the file's bytes until the archive is written; why not, empty when kept. Nothing is
    // synced to the disk here: the archive made of them is, once, as a whole.
    [[nodiscard]] std::string Write(std::size_t index, const std::uint8_t* data,
                                    std::size_t size) const {
        // O_EXCL makes each index a new file, and the open fails if that name is already there.
        // Mode 0600 leaves it to the owner only.
        const int fd = ::open(File(index).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0)
            return std::strerror(errno);
        // WriteAll's result is used as an errno value, 0 meaning every byte went.
        const int error = WriteAll(fd, data, size);
        ::close(fd);
        return error ? std::strerror(error) : std::string();
    }
    // A file is named by its item index. That index is also its manifest index, so the archive
    // writer finds the bytes of entry i here.
    [[nodiscard]] std::string File(std::size_t index) const {
        return path + "/" + std::to_string(index);
    }

private:
    std::string path;
};

// A lost phone reads as stopped even when the front end's callback is empty or says no.
bool Stopped(const BackupProgress& progress) {
    return (progress.stopped && progress.stopped()) || !PhoneConnected;
}

void Started(const BackupProgress& progress, const std::string& path, std::uint64_t size) {
    if (progress.fileStarted)
        progress.fileStarted(path, size);
}

void Done(const BackupProgress& progress, std::uint64_t bytes) {
    if (progress.fileDone)
        progress.fileDone(bytes);
}

// One item read into the spool and entered in the manifest; false once stopped.
bool ReadItem(CLinkcore& phone, const BackupItem& item, const Spool& spool, std::size_t index,
              const BackupProgress& progress, BackupManifest& manifest, BackupOutcome& outcome) {
    const P2KFILE& file = *item.file;
    ManifestFile entry;
    entry.path = file.FullPath;
    entry.category = item.category;
    entry.size = file.Size;
    entry.attributes = file.Attributes;
    PhoneFileBytes bytes;
    Started(progress, file.FullPath, file.Size);
    const PhoneRead read = ReadPhoneFile(phone, file.FullPath, file.Size, bytes);
    // A failed read ends the backup only when a stop is also asked. Otherwise the file is entered
    // as missing and the rest still go.
    if (read == PhoneRead::ReadFailed && Stopped(progress))
        return false;
    std::string problem;
    if (read != PhoneRead::Read)
        problem = PhoneReadProblem(read);
    else
        problem = spool.Write(index, bytes.data.get(), std::size_t(bytes.size));
    // The checksum is taken from the bytes read, and only when they were spooled.
    if (problem.empty()) {
        entry.sha256 = Sha256Hex(bytes.data.get(), std::size_t(bytes.size));
        ++outcome.files;
        // The byte total adds the model's size for the file, not the size of the bytes read.
        outcome.bytes += file.Size;
    } else {
        entry.missing = true;
        entry.reason = problem;
        outcome.missing.push_back(file.FullPath + ": " + problem);
    }
    // Missing files are entered too, one entry per item, which keeps manifest index i equal to
    // spool index i.
    manifest.files.push_back(std::move(entry));
    // Progress hears of a missing file as done as well, so its total still advances.
    Done(progress, file.Size);
    return true;
}

// The directories of the path below its volume, from the top: /a/x/y/f gives /a/x/, /a/x/y/.
std::vector<std::string> DirectoriesOf(const std::string& path) {
    // The search starts past the volume's text, so no directory at or above the volume is listed.
    // The last slash is the file's parent, so the file itself never appears.
    std::vector<std::string> dirs;
    const std::size_t volumeEnd = PhoneVolumeOf(path).size();
    for (std::size_t slash = path.find('/', volumeEnd); slash != std::string::npos;
         slash = path.find('/', slash + 1))
        dirs.push_back(path.substr(0, slash + 1));
    return dirs;
}

// Makes the directories the file goes into that the phone does not have yet; why not, empty
// when they are there.
std::string MakeDirectories(CLinkcore& phone, const std::string& path) {
    for (const std::string& dir : DirectoriesOf(path)) {
        // Directories the model already lists are not made again.
        if (DirExists(Disks, dir))
            continue;
        // "/a/x/y/" gives bare "/a/x/y", parent "/a/x/" and the name "y".
        const std::string bare = dir.substr(0, dir.size() - 1);
        const std::string parent = bare.substr(0, bare.rfind('/') + 1);
        const CreateDirOutcome made =
            CreatePhoneDir(phone, parent, bare.substr(bare.rfind('/') + 1));
        // Only NotCreated fails the file; any other result lets the next level be made.
        if (made.result == CreateDirResult::NotCreated)
            return "its directory " + dir + " could not be made";
    }
    return {};
}

bool HasVolume(const std::string& path) {
    const std::string volume = PhoneVolumeOf(path);
    return std::any_of(Disks.begin(), Disks.end(),
                       [&](const P2KDISK& disk) { return disk.Name == volume; });
}

P2KFILE* FileOnPhone(const std::string& path) {
    // Null when the model does not list the file's directory or the file in it.
    ZK_List3<P2KFILE>* files = FindFiles(path.substr(0, path.rfind('/') + 1));
    return files ? FindFileRecord(*files, path) : nullptr;
}

// One file of the archive sent and given its word; false once stopped.
bool RestoreFile(CLinkcore& phone, const ManifestFile& file, std::vector<std::uint8_t>& bytes,
                 const BackupProgress& progress, RestoreOutcome& outcome) {
    // Stop is checked before each file, so no directory is made for a file that will not be sent.
    if (Stopped(progress)) {
        outcome.stopped = true;
        return false;
    }
    if (std::string problem = MakeDirectories(phone, file.path); !problem.empty()) {
        outcome.failed.push_back(file.path + ": " + problem);
        // A file whose directory cannot be made still counts as done for progress, and the restore
        // goes on.
        Done(progress, file.size);
        return true;
    }
    const std::string directory = file.path.substr(0, file.path.rfind('/') + 1);
    // Whether the phone had this file is taken before sending, so a failed send can say the old
    // one is lost too.
    const bool replaced = FileOnPhone(file.path) != nullptr;
    Started(progress, file.path, file.size);
    SendOutcome sent;
    SendPhoneBytes(phone, file.path, file.path.substr(directory.size()), bytes.data(),
                   std::int32_t(bytes.size()), FindFiles(directory), sent);
    // A refused send counts as a stop only when a stop is also asked. The message tells whether
    // the partial file was deleted.
    if (sent.result == SendResult::NotTaken && Stopped(progress)) {
        outcome.stopped = true;
        outcome.failed.push_back(
            file.path + ": stopped; " +
            (sent.partDeleted ? "its part was deleted" : "its part stays on the phone"));
        return false;
    }
    if (sent.result != SendResult::Sent) {
        // The phone empties a file it replaces at the first write: what it had is gone too.
        outcome.failed.push_back(file.path + ": the phone did not take it" +
                                 (replaced ? "; the file it had there is gone as well" : ""));
    } else if (P2KFILE* record = FileOnPhone(file.path);
               file.attributes != 0 && record &&
               !SetPhoneAttributes(phone, *record, file.attributes)) {
        // A word of 0 is never sent. A file the model does not list after the send counts as
        // restored without its word.
        outcome.failed.push_back(file.path + ": sent, but the phone did not take its attributes");
    } else {
        outcome.restored.push_back(file.path);
    }
    Done(progress, file.size);
    return true;
}

} // namespace

std::string BackupTimeNow() {
    return TimeText("%Y-%m-%dT%H:%M:%SZ");
}

std::string BackupDateToday() {
    return TimeText("%Y-%m-%d");
}

std::vector<BackupItem> BackupItems(const std::vector<BackupCategory>& list,
                                    const std::vector<std::string>& keys) {
    std::vector<BackupItem> items;
    // The lambda is held in a std::function so that it can call itself. Each directory's files
    // come before its subdirectories, which gives the model's order.
    std::function<void(const ZK_List3<P2KFILE>&, const ZK_List3<P2KDIR>*)> walk =
        [&](const ZK_List3<P2KFILE>& files, const ZK_List3<P2KDIR>* dirs) {
            for (const P2KFILE& file : files) {
                if (const BackupCategory* category = BackupCategoryOf(list, keys, file.FullPath))
                    items.push_back({&file, category->key});
            }
            if (dirs) {
                for (const P2KDIR& dir : *dirs)
                    walk(dir.Files, dir.Dirs.get());
            }
        };
    for (const P2KDISK& disk : Disks)
        walk(disk.Files, disk.Dirs.get());
    return items;
}

BackupOutcome WriteBackup(CLinkcore& phone, const std::vector<BackupItem>& items,
                          const std::vector<std::string>& keys, const std::string& target,
                          const BackupProgress& progress) {
    BackupOutcome outcome;
    // The archive's file is made before anything is read, so a target that cannot be written is
    // refused with nothing read.
    BackupArchiveWriter archive(target);
    if (!archive.Problem().empty()) {
        outcome.problem = archive.Problem();
        return outcome;
    }
    // The spool is declared after the archive, so its folder is removed before the archive object
    // is destroyed.
    const Spool spool(target);
    if (!spool.Made()) {
        outcome.problem = "no folder for the files read can be made beside " + target;
        return outcome;
    }
    BackupManifest manifest;
    manifest.created = BackupTimeNow();
    manifest.categories = keys;
    // The loop index is both the spool file's name and the manifest entry's position.
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (Stopped(progress) ||
            !ReadItem(phone, items[i], spool, i, progress, manifest, outcome)) {
            // A stop returns before the archive is written, and the spool folder is then removed
            // with everything read.
            outcome.stopped = true;
            return outcome;
        }
    }
    outcome.problem =
        archive.Write(manifest, [&spool](std::size_t index) { return spool.File(index); });
    outcome.written = outcome.problem.empty();
    return outcome;
}

// The check is taken by value so that its manifest can be moved into the plan at the end.
RestorePlan PlanRestore(ArchiveCheck check, const std::vector<BackupCategory>& list,
                        const std::vector<std::string>& only) {
    RestorePlan plan;
    plan.only = only;
    // An archive that did not check out gives a plan with no manifest and nothing chosen.
    if (!check.manifest)
        return plan;
    for (const std::size_t i : check.order) {
        const ManifestFile& file = check.manifest->files[i];
        // Missing files are never chosen. With categories given, the path patterns decide, and the
        // file's recorded category plays no part.
        if (file.missing || (!only.empty() && !BackupCategoryOf(list, only, file.path)))
            continue;
        plan.chosen.push_back(i);
        plan.bytes += file.size;
        // Replacements are counted against the model as listed now.
        if (FileOnPhone(file.path))
            ++plan.replaced;
    }
    plan.manifest = std::move(*check.manifest);
    return plan;
}

std::string RestorePlanProblem(CLinkcore& phone, const RestorePlan& plan) {
    // Every planned path is collected first, so a file can be refused for lying under another
    // planned file that comes later in the order.
    std::set<std::string> sent;
    for (const std::size_t i : plan.chosen)
        sent.insert(plan.manifest.files[i].path);
    // Free space per volume is a running figure over the sends in order. It is a signed 64-bit
    // value so that it can go below zero.
    std::map<std::string, std::int64_t> free;
    std::set<std::string> made;
    for (const std::size_t i : plan.chosen) {
        const ManifestFile& file = plan.manifest.files[i];
        const std::string& path = file.path;
        const std::string volume = PhoneVolumeOf(path);
        if (!HasVolume(path))
            return path + ": the phone has no volume " + volume;
        if (path.size() > kMaxListedPathLength)
            return path + ": it is longer than the " + std::to_string(kMaxListedPathLength) +
                   " characters of a phone path";
        // A path that is an existing directory, or one the plan will make, cannot become a file.
        if (DirExists(Disks, path + "/") || made.count(path + "/"))
            return path + ": the phone has a directory of that name";
        if (!free.count(volume)) {
            // Each volume is asked once; a negative answer means the phone gave no figure.
            const std::int32_t bytes = phone.GetVolFreeSpace(volume.c_str());
            if (bytes < 0)
                return "the phone did not tell the free space of " + volume;
            free[volume] = bytes;
        }
        for (const std::string& dir : DirectoriesOf(path)) {
            const std::string bare = dir.substr(0, dir.size() - 1);
            // For "/a/x/y/f", neither "/a/x" nor "/a/x/y" may be a file on the phone or in the
            // plan.
            if (FileOnPhone(bare) || sent.count(bare))
                return path + ": it lies under the file " + bare;
            // A directory that exists, or that an earlier file already charged, costs nothing
            // more.
            if (DirExists(Disks, dir) || !made.insert(dir).second)
                continue;
            // A directory made gets its marker file, which holds the directory's path.
            const std::string marker = dir + std::string(kMarkerFileName);
            if (marker.size() > kMaxListedPathLength)
                return path + ": the marker file of its directory " + dir + " would be longer " +
                       "than the " + std::to_string(kMaxListedPathLength) +
                       " characters of a phone path";
            // The marker holds the directory's path, so "/a/x/" is charged 5 bytes.
            free[volume] -= std::int64_t(dir.size());
            if (free[volume] < 0)
                return path + ": " + volume + " fills before its directory " + dir + " is made";
        }
        // The phone empties a file it replaces at the first write: its bytes are free again.
        const P2KFILE* now = FileOnPhone(path);
        // With 100 bytes free and an old 40-byte file, a 130-byte file gets room 140 and leaves 10
        // free.
        const std::int64_t room = free[volume] + (now ? std::int64_t(now->Size) : 0);
        if (std::int64_t(file.size) > room)
            return path + ": " + std::to_string(file.size) + " bytes, and " + volume +
                   " will have " + std::to_string(room) + " bytes free for it";
        free[volume] = room - std::int64_t(file.size);
    }
    return {};
}

RestoreOutcome RunRestore(CLinkcore& phone, const OpenedArchive& archive, const RestorePlan& plan,
                          const BackupProgress& progress) {
    RestoreOutcome outcome;
    // The chosen indexes go into a set for quick lookup in the reader's filter.
    const std::set<std::size_t> chosen(plan.chosen.begin(), plan.chosen.end());
    std::set<std::size_t> arrived;
    std::set<std::string> volumes;
    outcome.problem = ReadBackupMembers(
        archive, plan.manifest, [&chosen](std::size_t i) { return chosen.count(i) != 0; },
        [&](std::size_t i, std::vector<std::uint8_t>& bytes) {
            // An index is marked as arrived before it is sent, so a failed send is not also
            // reported as absent from the archive.
            arrived.insert(i);
            // A volume counts as touched even when the send to it fails, so it is listed again.
            volumes.insert(PhoneVolumeOf(plan.manifest.files[i].path));
            return RestoreFile(phone, plan.manifest.files[i], bytes, progress, outcome);
        });
    // A file the check saw and the reading did not is not on the phone.
    if (!outcome.stopped && outcome.problem.empty()) {
        // Runs only when the reading finished whole and unstopped; otherwise chosen files may
        // simply not have been reached.
        for (const std::size_t i : plan.chosen) {
            if (!arrived.count(i))
                outcome.failed.push_back(plan.manifest.files[i].path +
                                         ": the archive no longer holds it");
        }
    }
    // The volumes touched, as the phone now has them.
    if (!volumes.empty() && !PhoneConnected)
        WriteLog(clLogRed, "Restore: the phone went away before the volumes restored to could be "
                           "listed again.");
    // Only touched volumes are listed again, and only while the phone is still there.
    for (P2KDISK& disk : Disks) {
        if (volumes.count(disk.Name) == 0 || !PhoneConnected)
            continue;
        if (const std::string problem = ListVolume(phone, disk); !problem.empty())
            WriteLog(clLogRed, "Restore: volume %s was not listed again whole: %s.",
                     disk.Name.c_str(), problem.c_str());
    }
    return outcome;
}
