// Backup and Restore of the user's data, on the backup panel: the files of the ticked categories
// read into one archive, and an archive's files put back on the phone. The work is the backup
// core's (backup/Backup.h); here the user is asked, and shown what it did.

#include "app/Main.h"
#include "app/OutcomeScope.h"
#include "app/PhoneCommandScope.h"
#include "app/TransferProgress.h"
#include "app/TransferScope.h"
#include "app/Transfers.h"
#include "backup/Backup.h"
#include "backup/BackupFigures.h"
#include "backup/Restore.h"
#include "phonefs/PhoneCore.h"
#include "support/Amounts.h"
#include "support/Paths.h"
#include "support/Texts.h"

#include <QCoreApplication>
#include <QSignalBlocker>

#include <algorithm>

namespace {

using platform::ui::MessageAnswer;
using platform::ui::MessageButtons;
using platform::ui::MessageIcon;

enum class Command { Backup, Restore };

// The command's name, as its button reads: the title of its message boxes.
QString Title(Command command) {
    // Both texts are looked up in the main window's translation context, like the buttons they
    // name.
    return command == Command::Backup ? QCoreApplication::translate("TMainForm", "Backup")
                                      : QCoreApplication::translate("TMainForm", "Restore");
}

// The categories the panel's boxes stand for, as the first activation read them.
BackupCategories& PanelCategories() {
    // A function-local static shared by the panel loader, TickedKeys, ShowBackupFigures and the
    // restore plan. Each LoadBackupCategoriesIntoPanel call replaces it whole.
    static BackupCategories categories;
    return categories;
}

// Converts using the string's size instead of a terminator, treating the bytes as UTF-8.
QString Text(const std::string& bytes) {
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

// The keys of the ticked boxes, in the boxes' order.
std::vector<std::string> TickedKeys(const TMainForm& form) {
    std::vector<std::string> keys;
    // Boxes past the end of the category list give no key. When the categories could not be read
    // the list is empty, so no key is returned and Backup asks for a tick.
    for (std::size_t i = 0; i < form.cbSBROptions.size(); ++i) {
        if (form.cbSBROptions[i]->isChecked() && i < PanelCategories().list.size())
            keys.push_back(PanelCategories().list[i].key);
    }
    return keys;
}

// Joins keys with ", ": {"images", "music"} gives "images, music".
std::string KeysText(const std::vector<std::string>& keys) {
    std::string text;
    for (const std::string& key : keys)
        text += (text.empty() ? "" : ", ") + key;
    return text;
}

// The filter pairs a caption with a mask, "|"-separated: tar archives first, then all files, with
// "tar" as the default suffix. Backup and Restore share it.
platform::ui::FileDialogOptions ArchiveDialog() {
    return {QCoreApplication::translate("TMainForm", "Backup archives|*.tar|All files|*.*"),
            QStringLiteral("tar"), false, QStringLiteral("backup")};
}

// The phone listed afresh, every volume (whatever Skip disks says), as Refresh all disks does.
// False, said in red and in a box, when a volume could not be listed: the command then does
// nothing, since it cannot know every file.
bool ListWholePhone(TMainForm& form, Command command) {
    // The hook is optional; without it, the listing the model already holds is judged as it
    // stands.
    if (form.Hooks.ListWholePhone)
        form.Hooks.ListWholePhone();
    const PhoneListing& listed = ModelListing();
    if (listed.Whole())
        return true;
    // Backup and Restore get different wording because each says what was not done: no archive
    // written, or nothing sent.
    const std::string problem = listed.Problem();
    std::string text;
    if (command == Command::Backup) {
        WriteLog(clLogRed,
                 Translated("Log", "Backup refused: the phone could not be listed whole: %s. No "
                                   "archive was written."),
                 problem.c_str());
        text = FormatText(Translated("Messages", "The phone could not be listed whole (%s). No "
                                                 "archive was written."),
                          problem.c_str());
    } else {
        WriteLog(clLogRed,
                 Translated("Log", "Restore refused: the phone could not be listed whole: %s. "
                                   "Nothing was sent."),
                 problem.c_str());
        text = FormatText(
            Translated("Messages", "The phone could not be listed whole (%s). Nothing was sent."),
            problem.c_str());
    }
    form.ui.MessageBox(Title(command), Text(text), MessageIcon::Error, MessageButtons::Ok);
    return false;
}

// The total that both the transfer scope's byte count and the panel figures use.
std::uint64_t BytesOf(const std::vector<BackupItem>& items) {
    std::uint64_t bytes = 0;
    for (const BackupItem& item : items)
        bytes += item.file->Size;
    return bytes;
}

// The progress that a command's transfer scope shows and its Stop answers.
BackupProgress ProgressOf(TransferScope& transfer) {
    // Both lambdas capture transfer by reference, so the progress must not outlive the scope. Each
    // caller uses it only inside the block where its TransferScope lives.
    return {[&transfer] { return transfer.Stopped(); },
            [&transfer](std::uint64_t bytes) { transfer.FileDone(bytes); }};
}

void ReportBackup(TMainForm& form, const std::string& target, const BackupOutcome& outcome,
                  std::int32_t unlisted) {
    // A stopped backup gets only a log line, no box, since the user asked for the stop.
    if (outcome.stopped) {
        WriteLog(clLogRed, PhoneConnected
                               ? Translated("Log", "Backup stopped: no archive was written.")
                               : Translated("Log", "Backup stopped (the phone went away): no "
                                                   "archive was written."));
        return;
    }
    if (!outcome.written) {
        WriteLog(clLogRed, Translated("Log", "Backup '%s' not written: %s."), target.c_str(),
                 outcome.problem.c_str());
        form.ui.MessageBox(Title(Command::Backup),
                           Text(FormatText(Translated("Messages", "The backup could not be "
                                                                  "written: %s."),
                                           outcome.problem.c_str())),
                           MessageIcon::Error, MessageButtons::Ok);
        return;
    }
    // A backup is whole only when no listed file failed to be read and the listing left no records
    // unread.
    const bool whole = outcome.missing.empty() && unlisted == 0;
    WriteLog(whole ? clLogGreen : clLogRed,
             whole ? Translated("Log", "Backup '%s' written: %zu files, %llu bytes.")
                   : Translated("Log", "Backup '%s' written: %zu files, %llu bytes, not every "
                                       "file."),
             target.c_str(), outcome.files, static_cast<unsigned long long>(outcome.bytes));
    if (whole) {
        // The plural form is chosen by Translated from the count, apart from the separate one-file
        // text.
        form.SummariseOutcome(FormatText(
            outcome.files == 1 ? Translated("Messages", "Backup written: %zu file, %s.")
                               : Translated("Messages", "Backup written: %zu files, %s.", nullptr,
                                            static_cast<long long>(outcome.files)),
            outcome.files, AmountText(outcome.bytes).c_str()));
        return;
    }
    // Unreadable files and unlisted files are added, with a negative unlisted taken as 0. For
    // example, 2 missing and 3 unlisted give "5 files are not in it".
    const std::size_t left = outcome.missing.size() + std::size_t(std::max(unlisted, 0));
    form.SummariseOutcome(
        FormatText(left == 1 ? Translated("Messages", "Backup written, but %zu file is not in it.")
                             : Translated("Messages", "Backup written, but %zu files are not in "
                                                      "it."),
                   left),
        Verdict::Failed);
    TransferFailures missing;
    for (const std::string& line : outcome.missing)
        missing.Add(FormatText(Translated("Messages", "Not in the backup: %s"), line.c_str()));
    if (unlisted > 0)
        missing.Add(
            FormatText(Translated("Messages", "Not in the backup: %d files of the phone "
                                              "that could not be listed (named in the log)"),
                       unlisted));
    // With unlisted files, the list holds more than the unreadable ones the archive records as
    // missing, so the heading stays general.
    missing.Report(form, Title(Command::Backup),
                   unlisted == 0
                       ? QCoreApplication::translate("TMainForm",
                                                     "The backup was written, but these files "
                                                     "could not be read and are listed in it as "
                                                     "missing:")
                       : QCoreApplication::translate("TMainForm", "The backup was written, but "
                                                                  "these files are not in it:"));
}

// The question before a restore: what it sends, replaces, deletes and skips, and where the undo
// archive keeps what the phone has now; without a whole undo archive, No is the default. True
// for Yes.
bool RestoreAgreed(TMainForm& form, const RestorePlan& plan, const RestoreUndo& undo) {
    const auto bytes = static_cast<unsigned long long>(undo.bytes);
    // With plan.only set, the question names the chosen keys; otherwise it speaks of the whole
    // archive. Counts and bytes come from the undo, which knows what will actually be sent.
    std::string text =
        plan.only.empty()
            ? FormatText(Translated("Messages", "Restore %zu files (%llu bytes) of the archive to "
                                                "the phone?"),
                         undo.send.size(), bytes)
            : FormatText(
                  Translated("Messages", "Restore %zu files (%llu bytes) of %s to the phone?"),
                  undo.send.size(), bytes, KeysText(plan.only).c_str());
    text += ' ';
    text += plan.removed.empty()
                ? FormatText(Translated("Messages", "%zu files on the phone will be replaced."),
                             undo.replaced)
                : FormatText(Translated("Messages", "%zu files on the phone will be replaced, %zu "
                                                    "deleted."),
                             undo.replaced, plan.removed.size());
    if (!undo.alreadyThere.empty())
        text +=
            ' ' + FormatText(Translated("Messages", "%zu files are on the phone already and are "
                                                    "skipped."),
                             undo.alreadyThere.size());
    if (!undo.archive.empty())
        text += "\n\n" + FormatText(Translated("Messages", "What the phone has now is kept in the "
                                                           "undo archive %s; restoring it puts the "
                                                           "phone back as it was."),
                                    undo.archive.c_str());
    // The warning text depends on whether an undo archive exists at all or holds only part of what
    // would be replaced.
    if (!undo.problem.empty())
        text += "\n\n" +
                FormatText(undo.archive.empty()
                               ? Translated("Messages", "No undo archive can keep what the phone "
                                                        "has now: %s.")
                               : Translated("Messages", "The undo archive does not keep all of it: "
                                                        "%s."),
                           undo.problem.c_str()) +
                "\n\n" +
                Translated("Messages", "Restore without it? What it replaces cannot be put back "
                                       "then.");
    // A missing or partial undo makes No the default, so pressing Enter does not replace files
    // that cannot be put back.
    const MessageButtons buttons =
        undo.problem.empty() ? MessageButtons::YesNo : MessageButtons::YesNoDefaultNo;
    return form.ui.MessageBox(Title(Command::Restore), Text(text), MessageIcon::Question,
                              buttons) == MessageAnswer::Yes;
}

std::string PathsText(const std::vector<std::string>& paths) {
    std::string text;
    // At most 15 paths are listed, then ", ...": 20 paths give the first 15 and the ellipsis. An
    // empty list reads "none".
    for (std::size_t i = 0; i < paths.size() && i < 15; ++i)
        text += (i ? ", " : "") + paths[i];
    if (paths.size() > 15)
        text += ", ...";
    return paths.empty() ? std::string(Translated("Messages", "none")) : text;
}

void ReportRestore(TMainForm& form, const RestoreUndo& undo, const RestoreOutcome& outcome) {
    TransferFailures failures;
    for (const std::string& line : outcome.failed)
        failures.Add(FormatText(Translated("Messages", "Not restored: %s"), line.c_str()));
    if (!outcome.problem.empty())
        failures.Add(FormatText(Translated("Messages", "Restore: %s"), outcome.problem.c_str()));
    std::string counts;
    if (!outcome.alreadyThere.empty())
        counts += FormatText(Translated("Log", ", %zu already there"), outcome.alreadyThere.size());
    if (!outcome.removed.empty())
        counts += FormatText(Translated("Log", ", %zu deleted"), outcome.removed.size());
    // The log is green only when nothing failed, there was no problem and the run was not stopped.
    // Already-there and deleted counts are appended only when non-zero.
    WriteLog(outcome.failed.empty() && outcome.problem.empty() && !outcome.stopped ? clLogGreen
                                                                                   : clLogRed,
             outcome.stopped ? Translated("Log", "Restore stopped: %zu of %zu files put back%s.")
                             : Translated("Log", "Restore: %zu of %zu files put back%s."),
             outcome.restored.size(), undo.send.size(), counts.c_str());
    if (!undo.archive.empty())
        WriteLog(clLogBlack,
                 Translated("Log", "Restore: the undo archive '%s' keeps what the phone had."),
                 undo.archive.c_str());
    // When stopped, a warning box says how far the restore got and where it stopped, in place of
    // the failure list.
    if (outcome.stopped) {
        std::string text =
            FormatText(Translated("Messages", "The restore was stopped. Put back before it: %s."),
                       PathsText(outcome.restored).c_str());
        if (!outcome.leftAsItWas.empty())
            text +=
                ' ' + FormatText(Translated("Messages", "Left as it was: %s and the files after "
                                                        "it."),
                                 outcome.leftAsItWas.c_str());
        if (!undo.archive.empty())
            text += ' ' + FormatText(Translated("Messages", "The undo archive %s keeps what the "
                                                            "phone had."),
                                     undo.archive.c_str());
        form.ui.MessageBox(Title(Command::Restore), Text(text), MessageIcon::Warning,
                           MessageButtons::Ok);
        return;
    }
    // The failures gathered above, including the plan-wide problem, are reported under one
    // heading.
    failures.Report(form, Title(Command::Restore),
                    QCoreApplication::translate("TMainForm", "These files were not restored:"));
}

// Refuses the restore in red and in a box (`box` says that nothing was sent).
void RefuseRestore(TMainForm& form, const std::string& log, const std::string& box) {
    WriteLog(clLogRed, Translated("Log", "Restore refused: %s. Nothing was sent."), log.c_str());
    form.ui.MessageBox(Title(Command::Restore), Text(box), MessageIcon::Error, MessageButtons::Ok);
}

// The archive chosen in the open dialog, opened once and checked whole; nothing when the user
// cancelled or it was refused (said in red and in a box).
std::unique_ptr<OpenedArchive> ChosenArchive(TMainForm& form, ArchiveCheck& check) {
    // Only the first chosen name is used.
    const std::optional<QStringList> names = form.ui.OpenFileNames(ArchiveDialog(), QString());
    if (!names || names->isEmpty())
        return nullptr;
    const std::string path = platform::ui::LocalPathBytes(names->first());
    // The archive is opened once here and kept, so the check, the plan and RunRestore all read the
    // same opened file.
    auto archive = std::make_unique<OpenedArchive>(path);
    // check is an out-parameter; the caller moves it into PlanRestore afterwards.
    check = CheckBackupArchive(*archive);
    // An archive without a manifest is refused before the phone is listed.
    if (!check.manifest) {
        RefuseRestore(form, path + ": " + check.problem,
                      FormatText(Translated("Messages", "The archive is refused: %s. Nothing was "
                                                        "sent."),
                                 check.problem.c_str()));
        return nullptr;
    }
    return archive;
}

} // namespace

void TMainForm::LoadBackupCategoriesIntoPanel() {
    char folder[ZK_PATH_SIZE];
    BackupCategories& categories = PanelCategories();
    // ExeDirectory fills the buffer, and the file name is appended to it.
    categories = LoadBackupCategories(std::string(ExeDirectory(folder, sizeof folder)) +
                                      kBackupCategoriesFile);
    for (std::size_t i = 0; i < cbSBROptions.size(); ++i) {
        // Every box is enabled only when the file was usable, so with a problem none can be
        // ticked.
        cbSBROptions[i]->setEnabled(categories.problem.empty());
        // Boxes without a category keep their current caption.
        if (i < categories.list.size())
            // A caption of the shipped file reads in the user's language.
            cbSBROptions[i]->setText(
                QCoreApplication::translate("TMainForm", categories.list[i].caption.c_str()));
    }
    // Brings the All box's state and enabled flag in line with the boxes just changed.
    cbSBROptionClick();
    if (!categories.problem.empty())
        WriteLog(
            clLogRed,
            Translated("Log",
                       "Backup categories not read: %s. Backup and Restore cannot choose files."),
            categories.problem.c_str());
}

void TMainForm::ShowBackupFigures() {
    const std::vector<BackupCategory>& list = PanelCategories().list;
    // Figures need a connected phone with at least one disk; otherwise every label is cleared.
    const bool listed = PhoneConnected && Disks.Count() > 0;
    const bool whole = ModelListing().Whole();
    const double pace = sBarTransfer->Pace();
    for (std::size_t i = 0; i < lSBRFigures.size(); ++i) {
        QString text;
        if (listed && i < list.size()) {
            // Items are counted one category at a time, so each label shows only its own box's
            // files and bytes.
            const std::vector<BackupItem> items = BackupItems(list, {list[i].key});
            text = BackupFiguresLabel(std::int64_t(items.size()), BytesOf(items), pace, whole);
        }
        lSBRFigures[i]->setText(text);
    }
    // The tooltip is shown only while no pace is known, which is when the labels carry no
    // duration.
    cbSBRAll->setToolTip(pace > 0 ? QString()
                                  : QCoreApplication::translate(
                                        "TMainForm", "The time each category takes shows once a "
                                                     "transfer has measured the phone's pace."));
}

void TMainForm::cbSBRAllClick() {
    // Every box ticked, or every box cleared when all were ticked.
    const bool all = std::all_of(cbSBROptions.begin(), cbSBROptions.end(),
                                 [](const QCheckBox* box) { return box->isChecked(); });
    for (QCheckBox* box : cbSBROptions) {
        // Blocking each box's signals stops every setChecked from running cbSBROptionClick again;
        // it runs once at the end.
        const QSignalBlocker quiet(box);
        box->setChecked(!all);
    }
    cbSBROptionClick();
}

void TMainForm::cbSBROptionClick() {
    const auto ticked = std::count_if(cbSBROptions.begin(), cbSBROptions.end(),
                                      [](const QCheckBox* box) { return box->isChecked(); });
    const QSignalBlocker quiet(cbSBRAll);
    // Tri-state: none ticked gives Unchecked, all ticked gives Checked, and any mix gives
    // PartiallyChecked.
    cbSBRAll->setCheckState(ticked == 0                                  ? Qt::Unchecked
                            : std::size_t(ticked) == cbSBROptions.size() ? Qt::Checked
                                                                         : Qt::PartiallyChecked);
    // The All box follows the first box's enabled flag, which needs at least one box; all boxes
    // share it after the loader.
    cbSBRAll->setEnabled(cbSBROptions[0]->isEnabled());
}

void TMainForm::aBackupExecute() {
    PhoneCommandScope command(*this);
    // When the scope refuses, for example because no phone command can start, nothing is logged or
    // asked.
    if (!command)
        return;
    const OutcomeScope outcomeScope(*this, "Backup");
    const std::vector<std::string> keys = TickedKeys(*this);
    // The check comes before listing the phone, so an empty choice costs no listing.
    if (keys.empty()) {
        ui.MessageBox(Title(Command::Backup), tr("Tick at least one category of files to back up."),
                      MessageIcon::Information, MessageButtons::Ok);
        return;
    }
    // Backup needs the whole phone listed before it picks files, so a partial listing refuses the
    // command.
    if (!ListWholePhone(*this, Command::Backup)) {
        WriteLog(clLogBlack, Translated("Log", "Ready"));
        return;
    }
    // The records the listing could not read, taken right after the listing, for ReportBackup's
    // count.
    const std::int32_t unlisted = ModelListing().recordsLeft;
    // Items are chosen before the save dialog, so the progress totals are known when the transfer
    // starts.
    const std::vector<BackupItem> items = BackupItems(PanelCategories().list, keys);
    const std::optional<QString> name =
        ui.SaveFileName(ArchiveDialog(), Text("zanfor-backup-" + BackupDateToday() + ".tar"));
    if (!name || name->isEmpty()) {
        WriteLog(clLogBlack, Translated("Log", "Ready"));
        return;
    }
    // An archive that cannot be written is refused by WriteBackup before anything is read.
    const std::string target = platform::ui::LocalPathBytes(*name);
    BackupOutcome outcome;
    {
        // The scope is closed at the end of this block, before the report, so the progress display
        // ends first.
        TransferScope transfer(*this, std::int64_t(items.size()), BytesOf(items));
        outcome = WriteBackup(*Phone, items, keys, target, ProgressOf(transfer));
    }
    ReportBackup(*this, target, outcome, unlisted);
    // Figures are redrawn afterwards so their durations use the pace this backup measured.
    ShowBackupFigures(); // at the pace this backup measured
    WriteLog(clLogBlack, Translated("Log", "Ready"));
}

void TMainForm::aRestoreExecute() {
    PhoneCommandScope command(*this);
    if (!command)
        return;
    const OutcomeScope outcomeScope(*this, "Restore");
    ArchiveCheck check;
    // The archive is chosen and checked before the phone is listed, so a refused archive costs no
    // listing.
    const std::unique_ptr<OpenedArchive> archive = ChosenArchive(*this, check);
    if (!archive || !ListWholePhone(*this, Command::Restore)) {
        WriteLog(clLogBlack, Translated("Log", "Ready"));
        return;
    }
    const RestorePlan plan =
        PlanRestore(std::move(check), PanelCategories().list, TickedKeys(*this));
    // Everything that would stop it part-way is found before the question and the first send.
    if (const std::string problem = RestorePlanProblem(*Phone, plan); !problem.empty()) {
        RefuseRestore(*this, problem,
                      FormatText(Translated("Messages", "The archive cannot be restored: %s. "
                                                        "Nothing was sent."),
                                 problem.c_str()));
        WriteLog(clLogBlack, Translated("Log", "Ready"));
        return;
    }
    // What the phone has of the files it replaces or deletes, read whole and kept.
    RestoreUndo undo;
    {
        // Reading the phone's files for the undo archive has its own progress and Stop, sized by
        // the plan's reads.
        TransferScope transfer(*this, std::int64_t(plan.reads), plan.readBytes);
        undo = PrepareRestore(*Phone, plan, RestoreUndoFolder(), ProgressOf(transfer));
    }
    // A stop during the reading leaves the phone untouched, since sending starts only after the
    // question.
    if (undo.stopped) {
        WriteLog(clLogRed,
                 PhoneConnected
                     ? Translated("Log", "Restore stopped while the phone's files were read: "
                                         "nothing was sent.")
                     : Translated("Log", "Restore stopped (the phone went away) while the phone's "
                                         "files were read: nothing was sent."));
        WriteLog(clLogBlack, Translated("Log", "Ready"));
        return;
    }
    // When nothing would change, the question is skipped and an information box says so.
    if (!undo.Changes()) {
        WriteLog(
            clLogGreen,
            Translated("Log", "Restore: all %zu files are on the phone already; nothing was sent."),
            undo.alreadyThere.size());
        ui.MessageBox(
            Title(Command::Restore),
            Text(FormatText(Translated("Messages", "All %zu files of the archive are on "
                                                   "the phone already. Nothing was sent."),
                            undo.alreadyThere.size())),
            MessageIcon::Information, MessageButtons::Ok);
        WriteLog(clLogBlack, Translated("Log", "Ready"));
        return;
    }
    if (!RestoreAgreed(*this, plan, undo)) {
        // On No, the prepared undo is discarded, since no restore will need it.
        undo.Discard();
        WriteLog(clLogBlack, Translated("Log", "Ready"));
        return;
    }
    RestoreOutcome outcome;
    {
        // The totals come from undo, which counts only what is actually sent, not what is already
        // on the phone.
        TransferScope transfer(*this, std::int64_t(undo.send.size()), undo.bytes);
        outcome = RunRestore(*Phone, *archive, plan, undo, ProgressOf(transfer));
    }
    // The tree and the list show the phone as it now is.
    if (Hooks.ShowPhoneFiles)
        Hooks.ShowPhoneFiles();
    ReportRestore(*this, undo, outcome);
    WriteLog(clLogBlack, Translated("Log", "Ready"));
}
