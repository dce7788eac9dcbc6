// The backup verbs: backup and restore, through the backup core as the window's Backup and
// Restore use it. The restore's question is not asked here: the command line is the answer.

#include "backup/Backup.h"
#include "backup/BackupSteps.h"
#include "backup/Restore.h"
#include "phonefs/PhoneCore.h"
#include "program/CommandLine.h"
#include "program/PhoneSession.h"
#include "program/Verbs.h"
#include "support/Paths.h"
#include "support/Sha256.h"
#include "support/Texts.h"

#include <algorithm>
#include <set>

namespace {

// Runs the backup and restore verbs on a connected phone. Each verb first does every check that
// needs no phone: the categories file, read here from the executable's folder; the archive target;
// and the archive's contents. Only then does it connect, require a whole listing of the phone, and
// read or send files. A restore plans from the checked archive, keeps what it will replace in an
// undo archive, sends the files, and can read them back to verify. SessionProgress ties every long
// step to the session's progress line and stop check. Any item left out is named through VerbError
// and makes the status kExitFailed.
BackupCategories LoadCategories() {
    char folder[ZK_PATH_SIZE];
    return LoadBackupCategories(std::string(ExeDirectory(folder, sizeof folder)) +
                                kBackupCategoriesFile);
}

// Every key of kBackupKeys, in its order: the key list a backup uses when --only names none.
std::vector<std::string> AllKeys() {
    return {std::begin(kBackupKeys), std::end(kBackupKeys)};
}

// The progress line follows each file; Ctrl+C and a phone gone stop between files.
BackupProgress SessionProgress(PhoneSession& session) {
    // The three callbacks, in order, are the stop check asked between files, the end of a file's
    // transfer and the start of one with its path and size. They capture the session by reference,
    // so the progress must not outlive the session.
    return {[] { return PhoneSession::Interrupted(); },
            [&session](std::uint64_t) { session.EndTransfer(); },
            [&session](const std::string& path, std::uint64_t size) {
                // The archive's sizes are unsigned 64-bit, while the transfer line takes a signed
                // 64-bit size.
                session.BeginTransfer(path, std::int64_t(size));
            }};
}

// The status of a run that stopped: Ctrl+C, or the phone that went away. `what` says what was
// left undone, translated.
int StoppedStatus(const VerbLine& line, const std::string& what) {
    // Interrupted is asked twice, once for the text and once for the status. A Ctrl+C stop gets
    // kExitStopped, and anything else, such as the phone going away, gets kExitFailed.
    VerbError(line, FormatText(PhoneSession::Interrupted()
                                   ? Translated("CommandLine", "stopped: %s")
                                   : Translated("CommandLine", "the phone went away: %s"),
                               what.c_str()));
    return PhoneSession::Interrupted() ? kExitStopped : kExitFailed;
}

// The archive's rows on standard output, for scripts too: they stay English.
int ListArchive(const VerbLine& line, const BackupManifest& manifest) {
    // One tab-separated row per file: the size, the category, the path, then an optional missing
    // reason and an absent mark. The path goes out through fwrite with its length, so all of its
    // bytes are written as they are. The listing never touches the phone and always answers
    // kExitOk.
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
    return FormatText(Translated("CommandLine", "%d files of the phone could not be listed (see "
                                                "-v); they are not in the backup"),
                      int(records));
}

// Every file restored or already there read back and compared with the archive: the size the
// phone lists, and the SHA-256 of what it gives. False when one differs.
bool Verified(const VerbLine& line, PhoneSession& session, const RestorePlan& plan,
              const RestoreOutcome& outcome) {
    // Only files this run ended on are read back: those sent and those found already there. A
    // chosen file that failed or was never reached is skipped; its failure is reported by
    // VerbRestore.
    std::set<std::string> ended(outcome.restored.begin(), outcome.restored.end());
    ended.insert(outcome.alreadyThere.begin(), outcome.alreadyThere.end());
    bool same = true;
    for (const std::size_t i : plan.chosen) {
        const ManifestFile& file = plan.manifest.files[i];
        if (!ended.count(file.path))
            continue;
        std::string problem;
        // The listed size is compared first, from the listing already held, so a file of the wrong
        // size is reported without being read from the phone.
        const P2KFILE* listed = FileOnPhone(file.path);
        if (!listed) {
            problem = Translated("CommandLine", "the phone does not list it");
        } else if (listed->Size != file.size) {
            problem =
                FormatText(Translated("CommandLine", "the phone lists %u bytes, the archive %llu"),
                           unsigned(listed->Size), static_cast<unsigned long long>(file.size));
        } else {
            PhoneFileBytes bytes;
            // The read is framed by BeginTransfer and EndTransfer, so it shows on the progress
            // line like the restore's own transfers.
            session.BeginTransfer(file.path, std::int64_t(listed->Size));
            const PhoneRead read = ReadPhoneFile(session.Phone(), file.path, listed->Size, bytes);
            session.EndTransfer();
            // A failed read gives its own problem; the SHA-256 is compared only when the read gave
            // the whole file.
            if (read != PhoneRead::Read)
                problem = ShownPhoneReadProblem(read);
            else if (Sha256Hex(bytes.data.get(), std::size_t(bytes.size)) != file.sha256)
                problem = Translated("CommandLine", "its bytes are not the archive's");
        }
        // Each differing file is named and the loop goes on, so one run reports every mismatch,
        // not just the first.
        if (!problem.empty()) {
            VerbError(line,
                      FormatText(Translated("CommandLine",
                                            "%s: read back, it is not the file of the archive: %s"),
                                 file.path.c_str(), problem.c_str()));
            same = false;
        }
    }
    return same;
}

// The phone's files that the restore replaces or deletes, read and kept in the undo archive
// (whose path goes to standard output). False, said, when the restore may not go on.
bool Prepared(const VerbLine& line, PhoneSession& session, const RestorePlan& plan,
              RestoreUndo& undo) {
    // A stop while reading returns false with undo.stopped set; VerbRestore turns that into the
    // stopped status, and nothing has been sent yet.
    undo = PrepareRestore(session.Phone(), plan, RestoreUndoFolder(), SessionProgress(session));
    if (undo.stopped)
        return false;
    // Failing to keep the undo is fatal unless --no-undo is given: the undo is discarded and
    // nothing is sent. With --no-undo it is only reported and the restore goes on.
    if (!undo.problem.empty()) {
        if (!line.noUndo) {
            undo.Discard();
            VerbError(line, FormatText(Translated("CommandLine",
                                                  "no undo archive can keep what the phone has now "
                                                  "(%s); nothing was sent ('--no-undo' restores "
                                                  "without it)"),
                                       undo.problem.c_str()));
            return false;
        }
        VerbError(line,
                  FormatText(Translated("CommandLine", "the undo archive does not keep what the "
                                                       "phone has now (%s); restoring without it"),
                             undo.problem.c_str()));
    }
    // The path is printed only when an undo archive exists.
    if (!undo.archive.empty()) {
        // Read by scripts (the restore's help names it): English whatever the language.
        std::fprintf(line.out, "undo archive: ");
        std::fwrite(undo.archive.data(), 1, undo.archive.size(), line.out);
        std::fputc('\n', line.out);
        // The path is flushed at once, so a script reading standard output has it before the long
        // transfers begin, or if the run is stopped.
        std::fflush(line.out);
        session.SetEndNote(FormatText(
            Translated("CommandLine",
                       "zanfor: restore: the undo archive %s keeps what the phone had\n"),
            undo.archive.c_str()));
    }
    return true;
}

} // namespace

// The archive path is the first word. Categories, keys and the archive target are all checked
// before Connect, so a wrong command fails without touching the phone.
int VerbBackup(const VerbLine& line) {
    const std::string& archive = line.words.front();
    const BackupCategories categories = LoadCategories();
    if (!categories.problem.empty()) {
        VerbError(line,
                  FormatText(Translated("CommandLine", "the backup categories cannot be read: %s"),
                             categories.problem.c_str()));
        return kExitFailed;
    }
    // --only replaces the key list as a whole.
    const std::vector<std::string> keys = line.only.empty() ? AllKeys() : line.only;
    // Nothing of the phone is read for an archive that cannot be written.
    if (const std::string problem = BackupTargetProblem(archive); !problem.empty()) {
        VerbError(line, FormatText(Translated("CommandLine", "%s: %s; nothing was read"),
                                   archive.c_str(), problem.c_str()));
        return kExitFailed;
    }
    PhoneSession session(line.verbose, line.err);
    // Connect answers a status only when it fails; no status means the phone is ready.
    if (const std::optional<int> status = session.Connect())
        return *status;
    // The backup chooses files from this listing, so a listing that is not whole writes no
    // archive. Records left over after a whole listing still let the backup run, but the status
    // becomes kExitFailed.
    const PhoneListing listed = ListPhone(session.Phone(), {}, nullptr);
    if (!listed.Whole()) {
        VerbError(line, FormatText(Translated("CommandLine", "the phone could not be listed whole: "
                                                             "%s; no archive was written"),
                                   listed.Problem().c_str()));
        return kExitFailed;
    }
    const BackupOutcome outcome = WriteBackup(session.Phone(), BackupItems(categories.list, keys),
                                              keys, archive, SessionProgress(session));
    if (outcome.stopped)
        return StoppedStatus(line, Translated("CommandLine", "no archive was written"));
    if (!outcome.written) {
        VerbError(line, archive + ": " + outcome.problem);
        return kExitFailed;
    }
    // Missing files are named, but the archive written with the rest is kept.
    for (const std::string& missing : outcome.missing)
        VerbError(line,
                  FormatText(Translated("CommandLine", "not in the backup: %s"), missing.c_str()));
    if (listed.recordsLeft > 0)
        VerbError(line, UnlistedText(listed.recordsLeft));
    // For example, an archive written with two files missing returns kExitFailed after naming
    // both. One written with none missing and recordsLeft 0 returns kExitOk.
    return outcome.missing.empty() && listed.recordsLeft == 0 ? kExitOk : kExitFailed;
}

// The archive is opened and checked before anything else. A refused archive sends nothing, and
// --list prints the rows without loading categories or connecting.
int VerbRestore(const VerbLine& line) {
    const std::string& archive = line.words.front();
    const OpenedArchive opened(archive);
    ArchiveCheck check = CheckBackupArchive(opened);
    if (!check.manifest) {
        VerbError(line, FormatText(Translated("CommandLine", "%s is refused: %s; nothing was sent"),
                                   archive.c_str(), check.problem.c_str()));
        return kExitFailed;
    }
    if (line.listOnly)
        return ListArchive(line, *check.manifest);
    // --only chooses files by their paths, as a backup does.
    BackupCategories categories;
    // Categories are loaded only with --only. Without it an empty list goes to PlanRestore, and a
    // categories file that cannot be read does not block a full restore.
    if (!line.only.empty()) {
        categories = LoadCategories();
        if (!categories.problem.empty()) {
            VerbError(line, FormatText(Translated("CommandLine", "the backup categories cannot be "
                                                                 "read: %s; nothing was sent"),
                                       categories.problem.c_str()));
            return kExitFailed;
        }
    }
    PhoneSession session(line.verbose, line.err);
    if (const std::optional<int> status = session.Connect())
        return *status;
    const PhoneListing listed = ListPhone(session.Phone(), {}, nullptr);
    if (!listed.Whole()) {
        VerbError(line, FormatText(Translated("CommandLine", "the phone could not be listed whole: "
                                                             "%s; nothing was sent"),
                                   listed.Problem().c_str()));
        return kExitFailed;
    }
    // check is moved into the plan and is not used after this. opened must stay alive, because
    // RunRestore is given it too.
    const RestorePlan plan = PlanRestore(std::move(check), categories.list, line.only);
    // The plan is checked against the connected phone, and any problem stops the restore before
    // the undo archive is made.
    if (const std::string problem = RestorePlanProblem(session.Phone(), plan); !problem.empty()) {
        VerbError(line,
                  FormatText(Translated("CommandLine",
                                        "the archive cannot be restored: %s; nothing was sent"),
                             problem.c_str()));
        return kExitFailed;
    }
    RestoreUndo undo;
    // A false result means either a stop or an undo problem that Prepared has already reported;
    // the latter gives kExitFailed.
    if (!Prepared(line, session, plan, undo))
        return undo.stopped ? StoppedStatus(line, Translated("CommandLine", "nothing was sent"))
                            : kExitFailed;
    const RestoreOutcome outcome =
        RunRestore(session.Phone(), opened, plan, undo, SessionProgress(session));
    // Failures and the problem are reported before the stop check, so a stopped run still names
    // them.
    for (const std::string& failed : outcome.failed)
        VerbError(line, FormatText(Translated("CommandLine", "not restored: %s"), failed.c_str()));
    if (!outcome.problem.empty())
        VerbError(line, outcome.problem);
    // The stop message counts the files put back, and names the file where the stop came when
    // leftAsItWas holds one. For example, 3 restored with leftAsItWas "/a/x" reads "3 files were
    // put back before it; /a/x and the files after it are as they were".
    if (outcome.stopped)
        return StoppedStatus(
            line, outcome.leftAsItWas.empty()
                      ? FormatText(Translated("CommandLine", "%zu files were put back before it"),
                                   outcome.restored.size())
                      : FormatText(Translated("CommandLine",
                                              "%zu files were put back before it; %s and the "
                                              "files after it are as they were"),
                                   outcome.restored.size(), outcome.leftAsItWas.c_str()));
    // Verification runs only with --verify. It runs even after some failures, so what was sent
    // still gets checked; a stopped run has already returned above.
    const bool verified = !line.verify || Verified(line, session, plan, outcome);
    const bool complete = outcome.failed.empty() && outcome.problem.empty();
    return complete && verified ? kExitOk : kExitFailed;
}
