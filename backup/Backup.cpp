/*
 * Reads the backup's files off the phone into a private spool folder beside the target, then has
 * the archive writer pack them with a manifest. BackupItems walks the listed model into the file
 * records the chosen categories take. WriteBackup opens the archive and makes the spool, then
 * reads each item through SpoolPhoneFile and ReadItem. Item i always goes to spool file i and to
 * manifest entry i, which is how the archive writer finds each file's bytes. The progress
 * callbacks are optional and also signal Stop.
 */
#include "backup/Backup.h"

#include "backup/BackupSteps.h"
#include "phone/Linkcore.h"
#include "phone/Log.h"
#include "phonefs/Listing.h"
#include "phonefs/ModelEdits.h"
#include "phonefs/PhoneCore.h"
#include "support/Sha256.h"
#include "support/Texts.h"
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
#include <optional>
#include <set>
#include <unistd.h>

namespace fs = std::filesystem;

// Marks a text for lupdate without translating it where it is written (Qt's macro; this file
// does without Qt).
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

// The time is formatted in UTC, so backups made in different time zones sort alike. A 32-byte
// buffer holds the 20 characters of the longest format used here.
std::string TimeText(const char* format) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    // The formats are this program's own literals, each passed by its caller.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    std::strftime(text, sizeof text, format, &utc);
#pragma GCC diagnostic pop
    return text;
}

// An empty target makes no folder, and a failed mkdtemp leaves path empty; both are seen through
// Made. The XXXXXX is replaced by mkdtemp with a unique name.
Spool::Spool(const std::string& target) {
    if (target.empty())
        return;
    const fs::path folder = fs::path(target).parent_path();
    std::string pattern =
        ((folder.empty() ? fs::path(".") : folder) / ".zanfor-backup-XXXXXX").string();
    if (char* made = ::mkdtemp(pattern.data()))
        path = made;
}

// Removes the folder and every spooled file with it; errors are ignored, since a destructor cannot
// report them.
Spool::~Spool() {
    std::error_code ignored;
    if (!path.empty())
        fs::remove_all(path, ignored);
}

// O_EXCL refuses a file already there rather than overwriting it. Returns an empty text on
// success, else the system's reason.
std::string Spool::Write(std::size_t index, const std::uint8_t* data, std::size_t size) const {
    const int fd = ::open(File(index).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return SystemErrorText(errno);
    const int error = WriteAll(fd, data, size);
    ::close(fd);
    return error ? SystemErrorText(error) : std::string();
}

FileRead Spool::Read(std::size_t index) const {
    return ReadFileWhole(File(index));
}

// An absent stopped callback counts as not stopped; a lost phone always stops.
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

// Every directory prefix after the volume, each ending in "/". With a 3-character volume,
// "/a/mobile/picture/x.jpg" gives "/a/mobile/" and "/a/mobile/picture/".
std::vector<std::string> DirectoriesOf(const std::string& path) {
    std::vector<std::string> dirs;
    const std::size_t volumeEnd = PhoneVolumeOf(path).size();
    for (std::size_t slash = path.find('/', volumeEnd); slash != std::string::npos;
         slash = path.find('/', slash + 1))
        dirs.push_back(path.substr(0, slash + 1));
    return dirs;
}

bool HasVolume(const std::string& path) {
    const std::string volume = PhoneVolumeOf(path);
    return std::any_of(Disks.begin(), Disks.end(),
                       [&](const P2KDISK& disk) { return disk.Name == volume; });
}

// The directory part keeps its trailing slash. A path with no slash gives an empty directory,
// since npos + 1 wraps to 0.
P2KFILE* FileOnPhone(const std::string& path) {
    ZK_List3<P2KFILE>* files = FindFiles(path.substr(0, path.rfind('/') + 1));
    return files ? FindFileRecord(*files, path) : nullptr;
}

std::optional<SpooledFile> SpoolPhoneFile(CLinkcore& phone, const P2KFILE& file,
                                          const std::string& category, const Spool& spool,
                                          std::size_t index, const BackupProgress& progress) {
    // The entry is filled before reading, so even a failed file enters the manifest with its path,
    // size and attributes.
    SpooledFile read;
    ManifestFile& entry = read.entry;
    entry.path = file.FullPath;
    entry.category = category;
    entry.size = file.Size;
    entry.attributes = file.Attributes;
    PhoneFileBytes bytes;
    Started(progress, file.FullPath, file.Size);
    const PhoneRead result = ReadPhoneFile(phone, file.FullPath, file.Size, bytes);
    // A read that failed because Stop was pressed or the phone left gives no entry at all. The
    // caller then ends the backup rather than marking the file missing.
    if (result == PhoneRead::ReadFailed && Stopped(progress))
        return std::nullopt;
    std::string problem = PhoneReadProblem(result);
    // The hash is taken from the bytes read before they are spooled. The entry gets it only if
    // spooling also succeeds; otherwise the file is entered as missing with the spool's reason.
    if (problem.empty()) {
        read.sha256 = Sha256Hex(bytes.data.get(), std::size_t(bytes.size));
        // The reason is the manifest's, in English whatever the language; it is translated
        // where it is shown.
        problem = spool.Made() ? spool.Write(index, bytes.data.get(), std::size_t(bytes.size))
                               : QT_TRANSLATE_NOOP("Messages", "no folder to keep it in");
    }
    if (problem.empty()) {
        entry.sha256 = read.sha256;
    } else {
        entry.missing = true;
        entry.reason = problem;
    }
    // Counts the file's listed size whether or not it was saved, so the bar reaches its whole.
    Done(progress, file.Size);
    return read;
}

namespace {

// One item read into the spool and entered in the manifest; false once stopped.
bool ReadItem(CLinkcore& phone, const BackupItem& item, const Spool& spool, std::size_t index,
              const BackupProgress& progress, BackupManifest& manifest, BackupOutcome& outcome) {
    // The spool index is the item's position, and the caller keeps it in step with the manifest's
    // entries.
    std::optional<SpooledFile> read =
        SpoolPhoneFile(phone, *item.file, item.category, spool, index, progress);
    if (!read)
        return false;
    if (read->entry.missing) {
        // The manifest keeps the reason in English; the user reads it in their language.
        outcome.missing.push_back(read->entry.path + ": " +
                                  Translated("Messages", read->entry.reason.c_str()));
    } else {
        ++outcome.files;
        outcome.bytes += read->entry.size;
    }
    // Missing files are entered too, so manifest entry i always matches spool file i.
    manifest.files.push_back(std::move(read->entry));
    return true;
}

} // namespace

std::string BackupTimeNow() {
    return TimeText("%Y-%m-%dT%H:%M:%SZ");
}

std::string BackupDateToday() {
    return TimeText("%Y-%m-%d");
}

// The items point at the model's file records; they are not copies. Every disk's files and
// directories are walked depth first, and only files that BackupCategoryOf assigns to a chosen
// category are kept.
std::vector<BackupItem> BackupItems(const std::vector<BackupCategory>& list,
                                    const std::vector<std::string>& keys) {
    std::vector<BackupItem> items;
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
    // The archive is opened before the spool is made, so a target that cannot be written fails
    // before any folder is created or any phone file read.
    BackupArchiveWriter archive(target);
    if (!archive.Problem().empty()) {
        outcome.problem = archive.Problem();
        return outcome;
    }
    const Spool spool(target);
    if (!spool.Made()) {
        outcome.problem =
            FormatText(Translated("Messages", "no folder for the files read can be made beside %s"),
                       target.c_str());
        return outcome;
    }
    BackupManifest manifest;
    manifest.created = BackupTimeNow();
    manifest.categories = keys;
    // Stop is checked before each item as well as inside the read. A stopped backup returns before
    // the archive writer runs, with written left false.
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (Stopped(progress) ||
            !ReadItem(phone, items[i], spool, i, progress, manifest, outcome)) {
            outcome.stopped = true;
            return outcome;
        }
    }
    // The archive writer reaches each spooled file by its manifest index.
    outcome.problem =
        archive.Write(manifest, [&spool](std::size_t index) { return spool.File(index); });
    outcome.written = outcome.problem.empty();
    return outcome;
}
