// The backup verbs: backup and restore, through the backup core as the window's Backup and
// Restore use it. The restore's question is not asked here: the command line is the answer.

#include "fm/Backup.h"
#include "fm/BackupSteps.h"
#include "fm/PhoneCore.h"
#include "fm/Restore.h"
#include "program/CommandLine.h"
#include "program/PhoneSession.h"
#include "program/Verbs.h"
#include "support/Paths.h"
#include "support/Sha256.h"

#include <algorithm>
#include <set>

namespace {

BackupCategories LoadCategories() {
    char folder[ZK_PATH_SIZE];
    return LoadBackupCategories(std::string(ExeDirectory(folder, sizeof folder)) +
                                kBackupCategoriesFile);
}

std::vector<std::string> AllKeys() {
    return {std::begin(kBackupKeys), std::end(kBackupKeys)};
}

// The progress line follows each file; Ctrl+C and a phone gone stop between files.
BackupProgress SessionProgress(PhoneSession& session) {
    return {[] { return PhoneSession::Interrupted(); },
            [&session](std::uint64_t) { session.EndTransfer(); },
            [&session](const std::string& path, std::uint64_t size) {
                session.BeginTransfer(path, std::int64_t(size));
            }};
}

// The status of a run that stopped: Ctrl+C, or the phone that went away.
int StoppedStatus(const VerbLine& line, const std::string& what) {
    VerbError(line, std::string(PhoneSession::Interrupted() ? "stopped" : "the phone went away") +
                        ": " + what);
    return PhoneSession::Interrupted() ? kExitStopped : kExitFailed;
}

int ListArchive(const VerbLine& line, const BackupManifest& manifest) {
    for (const ManifestFile& file : manifest.files) {
        std::fprintf(line.out, "%llu\t%s\t", static_cast<unsigned long long>(file.size),
                     file.category.c_str());
        std::fwrite(file.path.data(), 1, file.path.size(), line.out);
        if (file.missing)
            std::fprintf(line.out, "\tmissing: %s", file.reason.c_str());
        if (file.absent)
            std::fputs("\tabsent", line.out);
        std::fputc('\n', line.out);
    }
    return kExitOk;
}

// The files of the phone that the listing could not enter in the model may belong to the
// categories: the backup does not hold them.
std::string UnlistedText(std::int32_t records) {
    return std::to_string(records) +
           " files of the phone could not be listed (see -v); they are not in the backup";
}

// Every file restored or already there read back and compared with the archive: the size the
// phone lists, and the SHA-256 of what it gives. False when one differs.
bool Verified(const VerbLine& line, PhoneSession& session, const RestorePlan& plan,
              const RestoreOutcome& outcome) {
    std::set<std::string> ended(outcome.restored.begin(), outcome.restored.end());
    ended.insert(outcome.alreadyThere.begin(), outcome.alreadyThere.end());
    bool same = true;
    for (const std::size_t i : plan.chosen) {
        const ManifestFile& file = plan.manifest.files[i];
        if (!ended.count(file.path))
            continue;
        std::string problem;
        const P2KFILE* listed = FileOnPhone(file.path);
        if (!listed) {
            problem = "the phone does not list it";
        } else if (listed->Size != file.size) {
            problem = "the phone lists " + std::to_string(listed->Size) + " bytes, the archive " +
                      std::to_string(file.size);
        } else {
            PhoneFileBytes bytes;
            session.BeginTransfer(file.path, std::int64_t(listed->Size));
            const PhoneRead read = ReadPhoneFile(session.Phone(), file.path, listed->Size, bytes);
            session.EndTransfer();
            if (read != PhoneRead::Read)
                problem = PhoneReadProblem(read);
            else if (Sha256Hex(bytes.data.get(), std::size_t(bytes.size)) != file.sha256)
                problem = "its bytes are not the archive's";
        }
        if (!problem.empty()) {
            VerbError(line,
                      file.path + ": read back, it is not the file of the archive: " + problem);
            same = false;
        }
    }
    return same;
}

// The phone's files that the restore replaces or deletes, read and kept in the undo archive
// (whose path goes to standard output). False, said, when the restore may not go on.
bool Prepared(const VerbLine& line, PhoneSession& session, const RestorePlan& plan,
              RestoreUndo& undo) {
    undo = PrepareRestore(session.Phone(), plan, RestoreUndoFolder(), SessionProgress(session));
    if (undo.stopped)
        return false;
    if (!undo.problem.empty()) {
        if (!line.noUndo) {
            undo.Discard();
            VerbError(line, "no undo archive can keep what the phone has now (" + undo.problem +
                                "); nothing was sent ('--no-undo' restores without it)");
            return false;
        }
        VerbError(line, "the undo archive does not keep what the phone has now (" + undo.problem +
                            "); restoring without it");
    }
    if (!undo.archive.empty()) {
        std::fprintf(line.out, "undo archive: ");
        std::fwrite(undo.archive.data(), 1, undo.archive.size(), line.out);
        std::fputc('\n', line.out);
        std::fflush(line.out);
        session.SetEndNote("zanfor: restore: the undo archive " + undo.archive +
                           " keeps what the phone had\n");
    }
    return true;
}

} // namespace

int VerbBackup(const VerbLine& line) {
    const std::string& archive = line.words.front();
    const BackupCategories categories = LoadCategories();
    if (!categories.problem.empty()) {
        VerbError(line, "the backup categories cannot be read: " + categories.problem);
        return kExitFailed;
    }
    const std::vector<std::string> keys = line.only.empty() ? AllKeys() : line.only;
    // Nothing of the phone is read for an archive that cannot be written.
    if (const std::string problem = BackupTargetProblem(archive); !problem.empty()) {
        VerbError(line, archive + ": " + problem + "; nothing was read");
        return kExitFailed;
    }
    PhoneSession session(line.verbose, line.err);
    if (const std::optional<int> status = session.Connect())
        return *status;
    const PhoneListing listed = ListPhone(session.Phone(), {}, nullptr);
    if (!listed.Whole()) {
        VerbError(line, "the phone could not be listed whole: " + listed.Problem() +
                            "; no archive was written");
        return kExitFailed;
    }
    const BackupOutcome outcome = WriteBackup(session.Phone(), BackupItems(categories.list, keys),
                                              keys, archive, SessionProgress(session));
    if (outcome.stopped)
        return StoppedStatus(line, "no archive was written");
    if (!outcome.written) {
        VerbError(line, archive + ": " + outcome.problem);
        return kExitFailed;
    }
    for (const std::string& missing : outcome.missing)
        VerbError(line, "not in the backup: " + missing);
    if (listed.recordsLeft > 0)
        VerbError(line, UnlistedText(listed.recordsLeft));
    return outcome.missing.empty() && listed.recordsLeft == 0 ? kExitOk : kExitFailed;
}

int VerbRestore(const VerbLine& line) {
    const std::string& archive = line.words.front();
    const OpenedArchive opened(archive);
    ArchiveCheck check = CheckBackupArchive(opened);
    if (!check.manifest) {
        VerbError(line, archive + " is refused: " + check.problem + "; nothing was sent");
        return kExitFailed;
    }
    if (line.listOnly)
        return ListArchive(line, *check.manifest);
    // --only chooses files by their paths, as a backup does.
    BackupCategories categories;
    if (!line.only.empty()) {
        categories = LoadCategories();
        if (!categories.problem.empty()) {
            VerbError(line, "the backup categories cannot be read: " + categories.problem +
                                "; nothing was sent");
            return kExitFailed;
        }
    }
    PhoneSession session(line.verbose, line.err);
    if (const std::optional<int> status = session.Connect())
        return *status;
    const PhoneListing listed = ListPhone(session.Phone(), {}, nullptr);
    if (!listed.Whole()) {
        VerbError(line, "the phone could not be listed whole: " + listed.Problem() +
                            "; nothing was sent");
        return kExitFailed;
    }
    const RestorePlan plan = PlanRestore(std::move(check), categories.list, line.only);
    if (const std::string problem = RestorePlanProblem(session.Phone(), plan); !problem.empty()) {
        VerbError(line, "the archive cannot be restored: " + problem + "; nothing was sent");
        return kExitFailed;
    }
    RestoreUndo undo;
    if (!Prepared(line, session, plan, undo))
        return undo.stopped ? StoppedStatus(line, "nothing was sent") : kExitFailed;
    const RestoreOutcome outcome =
        RunRestore(session.Phone(), opened, plan, undo, SessionProgress(session));
    for (const std::string& failed : outcome.failed)
        VerbError(line, "not restored: " + failed);
    if (!outcome.problem.empty())
        VerbError(line, outcome.problem);
    if (outcome.stopped)
        return StoppedStatus(
            line,
            std::to_string(outcome.restored.size()) + " files were put back before it" +
                (outcome.leftAsItWas.empty()
                     ? std::string()
                     : "; " + outcome.leftAsItWas + " and the files after it are as they were"));
    const bool verified = !line.verify || Verified(line, session, plan, outcome);
    const bool complete = outcome.failed.empty() && outcome.problem.empty();
    return complete && verified ? kExitOk : kExitFailed;
}
