#pragma once
// Every phone command of the window, as a table, over a small phone of the test's own (the
// file-operations phone, two seem records and a catalogue of two switches), with the checks
// that hold after any command however its phone calls went: the log, the model against a fresh
// listing, the local copies against the phone, and nothing written outside the chosen folders.

#include "FileOpsFixture.h"
#include "app/Fmattr.h"
#include "backup/BackupArchive.h"
#include "backup/BackupCategories.h"
#include "fm/FileDrag.h"
#include "phonefs/PhoneCore.h"
#include "seem/HexEditor.h"
#include "support/Sha256.h"

#include <QMimeData>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

class PhoneFaults : public FileOpsWindow {
protected:
    using Kind = platform::ui::ScriptedInteraction::Kind;
    using MessageAnswer = platform::ui::MessageAnswer;

    // How the model must stand against a fresh listing after the command.
    enum class ModelCheck {
        Same,   // exactly what the phone holds
        PartOf, // a listing that failed part-way may miss files, never claim one
    };

    // One command: the node chosen and the files selected before it, what it asks for, how it
    // is started.
    struct Command {
        std::string label;
        std::vector<std::string> node;
        std::vector<const char*> selected;         // "*": every file shown
        std::function<void(PhoneFaults&)> prepare; // dialogs answered, editor filled, ...
        std::function<void(PhoneFaults&)> run;
        ModelCheck model = ModelCheck::Same;
        // The red lines of a run without failures (the probe of a deleted directory).
        QStringList cleanRed = {};
        // Makes the phone's directories the command's own, after the small phone is made.
        std::function<void(const std::string& imageFolder)> rename = {};
        // What must follow the failing call (journal lines made, index of the failing one): the
        // clean-up calls and the command's own report of what the failure cost.
        std::function<void(PhoneFaults&, const std::vector<std::string>& made, std::size_t failed,
                           const std::string& label)>
            after = {};
        // A directory counts as made once its marker is there, also when File_CreateDir failed:
        // a restore may make one that the phone still holds empty (no listing shows an empty
        // directory), where the phone refuses to make it again and the marker goes in.
        bool markerDecides = false;
        // The log's last word when a call failed, where it is not "Ready" (a failed Load from
        // phone leaves the wrapper's red line last).
        QString failedLast = {};
        // The command's own summary judged against what the phone and the disk hold: a summary
        // in green must have done all of it.
        std::function<void(PhoneFaults&, const std::string& label)> outcome = {};
    };

    // The new log line of the command's own that starts with `start`; none, an empty text.
    [[nodiscard]] WindowHarness::Line SummaryLine(const QString& start) const {
        for (const WindowHarness::Line& line : NewLines()) {
            if (line.text.startsWith(start))
                return line;
        }
        return {};
    }

    // A backup or restore refused (a listing that was not whole, an archive or a plan that
    // cannot be had) asks nothing more: its dialogs' answers stay unused. True when it was.
    bool RefusedBeforeItsQuestions(const char* caption) {
        const WindowHarness::Line refused =
            SummaryLine(QStringLiteral("%1 refused: ").arg(caption));
        if (refused.text.isEmpty())
            return false;
        EXPECT_EQ(refused.colour, QColor(255, 0, 0));
        harness.ui.DropAnswers();
        return true;
    }

    // The backup's green "written" line: the archive holds every file of the ticked categories
    // that the phone holds, each with the phone's bytes, as many as the line says.
    static void ExpectBackupHoldsThePhone(PhoneFaults& t, const std::string& label) {
        if (t.RefusedBeforeItsQuestions("Backup")) {
            EXPECT_FALSE(std::filesystem::exists(t.Downloads() + "backup.tar")) << label;
            return;
        }
        const WindowHarness::Line line = t.SummaryLine(QStringLiteral("Backup '"));
        if (line.colour != QColor(0, 128, 0))
            return;
        const ArchiveCheck check = CheckBackupArchive(t.Downloads() + "backup.tar");
        ASSERT_TRUE(check.manifest) << label << ": " << line.text.toStdString();
        std::ofstream(t.Downloads() + "categories.csv") << kBackupCategories;
        const BackupCategories categories = LoadBackupCategories(t.Downloads() + "categories.csv");
        std::filesystem::remove(t.Downloads() + "categories.csv");
        std::set<std::string> expected, held;
        for (const std::string& file : t.ImageFiles()) {
            const std::string path = file.substr(0, file.rfind(' '));
            if (BackupCategoryOf(categories.list, check.manifest->categories, path) &&
                PhonePathProblem(path).empty()) // a file the phone can hold, and so lists
                expected.insert(path);
        }
        for (const ManifestFile& file : check.manifest->files) {
            if (file.missing)
                continue;
            held.insert(file.path);
            EXPECT_EQ(file.sha256, Sum(Content(t.harness.PhoneFolder() + file.path.substr(1))))
                << label << ": " << file.path;
        }
        EXPECT_EQ(held, expected) << label << ": " << line.text.toStdString();
        EXPECT_TRUE(line.text.contains(QStringLiteral(": %1 files").arg(held.size())))
            << label << ": " << line.text.toStdString();
    }

    // A restore loses no phone file, however its calls went: every file of the archive is on
    // the phone either as it was before the restore or as the archive has it, never gone and
    // never part-way; the other files stay as they were. Only a phone that went away while a
    // file was being replaced may hold it otherwise, and then a red line names the undo
    // archive, which holds the file as it was. A green summary: every file is the archive's.
    static void ExpectRestoreLosesNothing(PhoneFaults& t, const std::string& label) {
        const bool refused = t.RefusedBeforeItsQuestions("Restore");
        // Stopped while the phone's files were read: nothing was asked, nothing sent.
        if (t.SummaryLine(QStringLiteral("Restore stopped"))
                .text.contains(QStringLiteral("nothing was sent")))
            t.harness.ui.DropAnswers();
        const std::map<std::string, std::string> now = t.PhoneFiles();
        WindowHarness::Line summary;
        for (const WindowHarness::Line& line : t.NewLines()) {
            if (line.text.startsWith(QStringLiteral("Restore")) &&
                (line.text.contains(QStringLiteral("files put back")) ||
                 line.text.contains(QStringLiteral("on the phone already"))))
                summary = line;
        }
        const bool whole = !refused && summary.colour == QColor(0, 128, 0);
        std::set<std::string> paths;
        for (const auto& [path, bytes] : now)
            paths.insert(path);
        for (const auto& [path, bytes] : t.restoreBefore)
            paths.insert(path);
        for (const std::string& path : paths) {
            const auto found = now.find(path);
            const std::optional<std::string> after =
                found == now.end() ? std::nullopt : std::optional<std::string>(found->second);
            const auto was = t.restoreBefore.find(path);
            const std::optional<std::string> before = was == t.restoreBefore.end()
                                                          ? std::nullopt
                                                          : std::optional<std::string>(was->second);
            const auto held = t.restoreArchived.find(path);
            // The marker of a directory the restore made, which no listing showed while empty.
            if (!before && path.size() > kMarkerFileName.size() &&
                path.compare(path.size() - kMarkerFileName.size(), std::string::npos,
                             kMarkerFileName) == 0)
                continue;
            if (held == t.restoreArchived.end()) {
                EXPECT_EQ(after, before) << label << ": " << path << " is not in the archive";
                continue;
            }
            if (whole) {
                EXPECT_EQ(after, held->second)
                    << label << ": " << path << " though " << summary.text.toStdString();
                continue;
            }
            if (after == before || after == held->second)
                continue;
            if (!PhoneConnected && !before && t.RedLineSays(path, "its part stays on the phone"))
                continue;
            if (!PhoneConnected && before && t.UndoArchiveHolds(path, *before)) {
                EXPECT_TRUE(t.RedLineSays(path, "undo archive"))
                    << label << ": no red line names the undo archive of " << path;
                continue;
            }
            ADD_FAILURE() << label << ": " << path << " is "
                          << (after ? "\"" + *after + "\"" : "gone") << ", neither as it was ("
                          << (before ? "\"" + *before + "\"" : "none")
                          << ") nor as the archive has it";
        }
    }

    // A red line of the command's names the phone path and says `what`.
    [[nodiscard]] bool RedLineSays(const std::string& path, const char* what) const {
        for (const QString& line : NewRedLines()) {
            if (line.contains(QString::fromStdString(path)) &&
                line.contains(QString::fromUtf8(what)))
                return true;
        }
        return false;
    }

    // The phone's files (not its seem records): phone path and bytes.
    [[nodiscard]] std::map<std::string, std::string> PhoneFiles() const {
        std::map<std::string, std::string> files;
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(harness.PhoneFolder())) {
            const std::string path =
                "/" + std::filesystem::relative(entry.path(), harness.PhoneFolder()).string();
            if (entry.is_regular_file() && path.size() > 3 && path[2] == '/' &&
                path.rfind("/seems/", 0) != 0)
                files[path] = Content(entry.path());
        }
        return files;
    }

    // An undo archive of the test holds the phone file with these bytes.
    [[nodiscard]] bool UndoArchiveHolds(const std::string& path, const std::string& bytes) const {
        const std::string folder = UndoFolder();
        if (!std::filesystem::exists(folder))
            return false;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const ArchiveCheck check = CheckBackupArchive(entry.path().string());
            if (!check.manifest)
                continue;
            for (const ManifestFile& file : check.manifest->files) {
                if (file.path == path && file.Held() && file.sha256 == Sum(bytes))
                    return true;
            }
        }
        return false;
    }

    [[nodiscard]] std::string UndoFolder() const {
        return harness.DataFolder() + "zanfor/restore-undo/";
    }

    static std::string Sum(const std::string& bytes) {
        return Sha256Hex(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }

    // After a send: a file whose write or close failed did not reach the phone whole, so its part
    // is deleted from the phone, and a red line of the command's own names it as not sent.
    static void ExpectFailedSendCleanedUp(PhoneFaults& t, const std::vector<std::string>& made,
                                          std::size_t failed, const std::string& label) {
        const std::string& call = made[failed];
        if (call.rfind("File_Write(", 0) != 0 && call.rfind("File_Close(", 0) != 0)
            return;
        std::string path;
        for (std::size_t i = failed; i-- > 0 && path.empty();) {
            if (made[i].rfind("File_Create(", 0) == 0)
                path = made[i].substr(12, made[i].rfind(", ") - 12);
        }
        ASSERT_FALSE(path.empty()) << label << ": no file was created before " << call;
        EXPECT_NE(std::find(made.begin() + std::ptrdiff_t(failed) + 1, made.end(),
                            "File_Delete(" + path + ")"),
                  made.end())
            << label << ": the part of " << path << " is not deleted";
        bool named = false;
        for (const QString& line : t.NewRedLines())
            named |= line.startsWith(QString::fromStdString("Not sent: " + path));
        EXPECT_TRUE(named) << label << ": no red line says " << path << " was not sent";
    }

    static constexpr char kCatalogue[] = "Category;Seem;Record;Offset;Bit;Feature\n"
                                         "Display;0032;0001;00;0;Clock\n"
                                         "Display;0032;0002;01;1;Other\n";

    // The backup categories of the small phone: Java applications take /a/x/ whole, images the
    // pictures of /a/mobile/; every other category a path the phone does not have.
    static constexpr char kBackupCategories[] =
        "Key;Caption;Patterns\n"
        "java;Java applications;/a/x/\nsound;Sound params;/a/none/\nweb;Web sessions;/a/none/\n"
        "itap;iTap dictionary;/a/none/\nlanguage;Language;/a/none/\nalarms;Alarms;/a/none/\n"
        "menus;Menus;/a/none/\nvideo;Video;/a/none/\naudio;Audio;/a/none/\n"
        "images;Image files;/a/mobile/*.jpg\nfinlight;Fin light;/a/none/\n"
        "phonebook;Phonebook;/a/none/\n";

    void SetUp() override {
        FileOpsWindow::SetUp();
        harness.WriteExeFile("other_features.csv", kCatalogue);
        harness.WriteExeFile("backup_categories.csv", kBackupCategories);
        uploads = harness.HomeFolder() + "up/";
        std::filesystem::create_directories(uploads);
        std::ofstream(uploads + "u1.txt", std::ios::binary) << "u1";
        std::ofstream(uploads + "u2.txt", std::ios::binary) << std::string(1100, 'v');
    }

    // The window over the phone, listed, with every command's table.
    TMainForm& StartAll() {
        MakeAll();
        TMainForm& form = Start();
        Refresh();
        return form;
    }

    // The phone (files, words, seem records) and the download folder made anew.
    void MakeAll() {
        MakePhone();
        std::ofstream(harness.PhoneFolder() + "attributes") << "0004 0000 /a/x/README\n";
        const std::string seems = harness.PhoneFolder() + "seems/";
        std::filesystem::remove_all(seems);
        std::filesystem::create_directories(seems);
        std::ofstream(seems + "0032_0001.seem", std::ios::binary) << std::string(8, '\x01');
        std::ofstream(seems + "0032_0002.seem", std::ios::binary) << std::string(4, '\x02');
        std::filesystem::remove(harness.PhoneFolder() + "capacity");
        std::filesystem::remove(harness.PhoneFolder() + "volumes");
        if (image)
            image(harness.PhoneFolder());
        std::filesystem::remove_all(Downloads());
        std::filesystem::create_directories(Downloads());
        std::filesystem::remove_all(runtimeFolder + "/zanfor");
        std::filesystem::remove_all(UndoFolder());
    }

    [[nodiscard]] std::string Downloads() const { return harness.HomeFolder() + "dl/"; }
    [[nodiscard]] QString DownloadsQ() const { return QString::fromStdString(Downloads()); }

    // Every phone command of the window; x and mobile: the names of the directories /a/x/ and
    // /a/mobile/ of the small phone, when a hostile phone renamed them.
    std::vector<Command> Commands(const std::string& x = "x",
                                  const std::string& mobile = "mobile") {
        const auto trigger = [](QAction* TMainForm::*action) {
            return [action](PhoneFaults& t) { (t.harness.Form().*action)->trigger(); };
        };
        const auto answer = [](platform::ui::ScriptedInteraction::Answer a) {
            return [a](PhoneFaults& t) { t.harness.ui.Queue(a); };
        };
        using SI = platform::ui::ScriptedInteraction;
        return {
            {"Refresh",
             {"File Manager"},
             {},
             {},
             trigger(&TMainForm::aFMRefresh),
             ModelCheck::PartOf},
            {"Refresh all disks",
             {"File Manager"},
             {},
             {},
             trigger(&TMainForm::aFMRefreshAll),
             ModelCheck::PartOf},
            {"Refresh one volume",
             {"File Manager", "/a/"},
             {},
             {},
             trigger(&TMainForm::aFMRefreshOne),
             ModelCheck::PartOf},
            {"Download one file",
             {"File Manager", "/a/", x},
             {"README"},
             [](PhoneFaults& t) {
                 t.harness.ui.Queue(SI::SaveAs(t.DownloadsQ() + QStringLiteral("README")));
             },
             trigger(&TMainForm::aFMDownload)},
            {"Download several files",
             {"File Manager", "/a/", x},
             {"*"},
             [](PhoneFaults& t) { t.harness.ui.Queue(SI::Folder(t.DownloadsQ())); },
             trigger(&TMainForm::aFMDownload)},
            {"Save directory",
             {"File Manager", "/a/", x},
             {},
             [](PhoneFaults& t) { t.harness.ui.Queue(SI::Folder(t.DownloadsQ())); },
             trigger(&TMainForm::aFMSaveDir)},
            {"Save all",
             {"File Manager"},
             {},
             [](PhoneFaults& t) { t.harness.ui.Queue(SI::Folder(t.DownloadsQ())); },
             trigger(&TMainForm::aFMSaveALL)},
            {"Upload",
             {"File Manager", "/a/", mobile},
             {},
             [](PhoneFaults& t) {
                 t.harness.ui.Queue(SI::Open({QString::fromStdString(t.uploads + "u1.txt"),
                                              QString::fromStdString(t.uploads + "u2.txt")}));
             },
             trigger(&TMainForm::aFMUpload),
             ModelCheck::Same,
             {},
             {},
             ExpectFailedSendCleanedUp},
            {"Drop",
             {"File Manager", "/a/", mobile},
             {},
             {},
             [](PhoneFaults& t) { t.Drop(t.uploads + "u1.txt"); },
             ModelCheck::Same,
             {},
             {},
             ExpectFailedSendCleanedUp},
            {"Delete",
             {"File Manager", "/a/", x},
             {"*"},
             answer(SI::Button(MessageAnswer::Yes)),
             trigger(&TMainForm::aFMDelete)},
            {"Create directory",
             {"File Manager", "/a/", mobile},
             {},
             answer(SI::Text(QStringLiteral("NewDir"))),
             trigger(&TMainForm::aFMCreateDir)},
            {"Delete directory",
             {"File Manager", "/a/", x},
             {},
             answer(SI::Button(MessageAnswer::Yes)),
             trigger(&TMainForm::aFMDeleteDir),
             ModelCheck::Same,
             QStringList{QStringLiteral("linkcore.FileCreate|Open: failed")}},
            {"Run",
             {"File Manager", "/a/", mobile},
             {"photo.jpg"},
             {},
             trigger(&TMainForm::aFMRun)},
            {"Drag out",
             {"File Manager", "/a/", x},
             {"*"},
             {},
             [](PhoneFaults& t) { t.DragOut(); }},
            {"Attributes",
             {"File Manager", "/a/", x},
             {"*"},
             answer(SI::Dialog([](QDialog& dialog) {
                 static_cast<TfrmFMAttr&>(dialog).cbReadOnly->setChecked(true);
                 return true;
             })),
             trigger(&TMainForm::aFMAttributes)},
            {"Load from phone",
             {"Seem Editor"},
             {},
             {},
             trigger(&TMainForm::aSeemLoadPhone),
             ModelCheck::Same,
             {},
             {},
             {},
             false,
             QStringLiteral("Load from phone: seem 0032, record 0001 was not read; the editor "
                            "holds no record.")},
            {"Save to phone",
             {"Seem Editor"},
             {},
             [](PhoneFaults& t) {
                 HexEditor& editor = *t.harness.Form().HexSeem;
                 t.harness.Form().aSeemLoadPhone->trigger();
                 // A phone without the record: the bytes come from a file, as a user's would.
                 if (editor.DataSize() == 0) {
                     const std::uint8_t bytes[4] = {1, 2, 3, 4};
                     editor.Append(bytes, 4);
                 }
                 editor.SetByte(0, 0xEE);
                 t.harness.Form().TimerTimer();
             },
             trigger(&TMainForm::aSeemSavePhone)},
            {"Read the catalogue's switches",
             {"Seem Editor", "Display"},
             {},
             {},
             trigger(&TMainForm::aSeemsRead)},
            {"Write the catalogue's switches",
             {"Seem Editor", "Display"},
             {},
             [](PhoneFaults& t) {
                 t.harness.Form().aSeemsRead->trigger(); // the records as they are now
                 t.harness.Form().clbSeemFeatures->item(1)->setCheckState(Qt::Checked);
             },
             trigger(&TMainForm::aSeemsWrite)},
            {"Restart", {"File Manager"}, {}, {}, trigger(&TMainForm::aRestart)},
            {"Backup",
             {"Backup/Restore user's data"},
             {},
             [](PhoneFaults& t) {
                 t.TickBackupCategories();
                 t.harness.ui.Queue(SI::SaveAs(t.DownloadsQ() + QStringLiteral("backup.tar")));
             },
             trigger(&TMainForm::aBackup),
             ModelCheck::PartOf,
             {},
             {},
             {},
             false,
             {},
             ExpectBackupHoldsThePhone},
            {"Restore",
             {"Backup/Restore user's data"},
             {},
             [](PhoneFaults& t) {
                 // A backup of the phone as it is (with an empty file), then the phone
                 // changed: a picture gone (created again), README of another size and a.jpg of
                 // the same size but other bytes (both replaced), the empty file filled (emptied
                 // again by a delete and a create), sub/s.txt as it was (skipped).
                 const std::string phone = t.harness.PhoneFolder();
                 std::ofstream(phone + "a/x/empty.txt", std::ios::binary);
                 t.TickBackupCategories();
                 t.harness.ui.Queue(SI::SaveAs(QString::fromStdString(t.uploads + "backup.tar")));
                 t.harness.Form().aBackup->trigger();
                 // A backup refused on a phone that cannot be listed whole asked for no name.
                 t.harness.ui.DropAnswers();
                 t.restoreArchived = t.PhoneFiles();
                 std::erase_if(t.restoreArchived, [](const auto& file) {
                     return file.first.rfind("/a/x/", 0) != 0 &&
                            file.first != "/a/mobile/photo.jpg";
                 });
                 std::filesystem::remove(phone + "a/mobile/photo.jpg");
                 std::ofstream(phone + "a/x/README", std::ios::binary) << "a longer README";
                 std::ofstream(phone + "a/x/a.jpg", std::ios::binary) << "zzz";
                 std::ofstream(phone + "a/x/empty.txt", std::ios::binary) << "full";
                 t.restoreBefore = t.PhoneFiles();
                 t.harness.Form().TimerTimer();
                 t.Refresh();
                 t.harness.ui.Queue(SI::Open({QString::fromStdString(t.uploads + "backup.tar")}));
                 t.harness.ui.Queue(SI::Button(MessageAnswer::Yes));
             },
             trigger(&TMainForm::aRestore),
             ModelCheck::PartOf,
             {},
             {},
             {},
             true,
             {},
             ExpectRestoreLosesNothing},
        };
    }

    void TickBackupCategories() {
        for (QCheckBox* box : harness.Form().cbSBROptions)
            box->setChecked(box->objectName() == QStringLiteral("cbSBROption1") ||
                            box->objectName() == QStringLiteral("cbSBROption10"));
    }

    // Every command, then again those that act in a directory with the directories renamed
    // with bytes that are not UTF-8.
    std::vector<Command> MatrixCommands() {
        static const std::string x = "x\xff\xfe";
        static const std::string mobile = "m\xc3(obile";
        std::vector<Command> all = Commands();
        for (Command c : Commands(x, mobile)) {
            if (c.node.size() < 3)
                continue; // not in a directory
            c.label += " (names not in UTF-8)";
            c.rename = [](const std::string& folder) {
                std::filesystem::rename(folder + "a/x", folder + "a/" + x);
                std::filesystem::rename(folder + "a/mobile", folder + "a/" + mobile);
            };
            all.push_back(std::move(c));
        }
        return all;
    }

    // The phone and the window as they are before each run of the command: listed, the node
    // chosen, the files selected, its dialogs answered; the journal and the log marked.
    // False when the phone has no such node (an empty phone), and then nothing was done.
    bool Prepare(const Command& c) {
        MakeAll();
        if (c.rename)
            c.rename(harness.PhoneFolder());
        TMainForm& form = harness.Form();
        form.TimerTimer();
        Refresh();
        QTreeWidgetItem* node = nullptr;
        for (const std::string& text : c.node) {
            QTreeWidgetItem* next = nullptr;
            const int count = node ? node->childCount() : form.MenuTree->topLevelItemCount();
            for (int i = 0; i < count && !next; ++i) {
                QTreeWidgetItem* child = node ? node->child(i) : form.MenuTree->topLevelItem(i);
                if (child->text(0) == QString::fromStdString(text))
                    next = child;
            }
            if (!next)
                return false;
            node = next;
        }
        form.MenuTree->setCurrentItem(node);
        QTreeWidget* list = form.lvFM;
        list->clearSelection();
        for (const char* name : c.selected) {
            for (int row = 0; row < list->topLevelItemCount(); ++row) {
                if (std::string(name) == "*" || ItemName(list->topLevelItem(row)) == name)
                    list->topLevelItem(row)->setSelected(true);
            }
        }
        QCoreApplication::processEvents(); // the queued drop acceptance
        form.TimerTimer();
        if (c.prepare)
            c.prepare(*this);
        form.TimerTimer();
        before = OutsideFiles();
        phone.ClearJournal();
        MarkLog();
        return true;
    }

    // The journal's lines.
    [[nodiscard]] std::vector<std::string> JournalLines() const {
        std::vector<std::string> lines;
        std::istringstream in(phone.Journal());
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    // The outcome area shows the command's own outcome: red after a failure, never green, with a
    // line of text. A clean run is green even where it writes an expected red line (a probe).
    void ExpectOutcome(const std::string& label, bool red) {
        const std::optional<Outcome>& outcome = harness.Form().LastOutcome();
        ASSERT_TRUE(outcome) << label;
        EXPECT_EQ(outcome->failed, red) << label << ": " << outcome->text;
        EXPECT_FALSE(outcome->text.empty()) << label;
        EXPECT_TRUE(harness.Form().sBarOutcome->isVisibleTo(&harness.Form())) << label;
    }

    // A command cut short by the pulled phone: red in the outcome area, which says so, and a
    // message saying so among the requests made since `asked` of them were.
    void ExpectCutShort(const std::string& label, std::size_t asked) {
        const std::optional<Outcome>& outcome = harness.Form().LastOutcome();
        ASSERT_TRUE(outcome) << label;
        EXPECT_TRUE(outcome->failed) << label;
        EXPECT_TRUE(outcome->phoneWentAway) << label << ": " << outcome->text;
        EXPECT_EQ(outcome->text, outcome->caption + " cut short: the phone was disconnected.")
            << label;
        const auto& requests = harness.ui.Requests();
        const auto said = std::count_if(
            requests.begin() + std::ptrdiff_t(asked), requests.end(), [&](const auto& request) {
                return request.kind == platform::ui::ScriptedInteraction::Kind::PlainMessage &&
                       request.text.toStdString() == PhoneWentAwayMessage(outcome->caption);
            });
        EXPECT_EQ(said, 1) << label;
    }

    // What must hold after every run of a command, however its phone calls went.
    // failedCalls: the journal lines of the calls that failed (none: a clean run).
    void ExpectSound(const Command& c, const std::string& label,
                     const std::vector<std::string>& failedCalls) {
        const bool failed = !failedCalls.empty();
        EXPECT_EQ(LastLine(), failed && !c.failedLast.isEmpty() ? c.failedLast : "Ready") << label;
        if (c.outcome)
            c.outcome(*this, label);
        EXPECT_EQ(harness.ui.PendingAnswers(), 0u) << label;
        ExpectOutcome(label, NewRedLines() != c.cleanRed);
        if (failed) {
            EXPECT_FALSE(NewRedLines().isEmpty()) << label;
            std::vector<std::string> judged;
            for (const std::string& call : failedCalls) {
                if (!c.markerDecides || call.rfind("File_CreateDir(", 0) != 0)
                    judged.push_back(call);
            }
            EXPECT_FALSE(HasFalseSuccess(judged)) << label;
        } else {
            EXPECT_EQ(NewRedLines(), c.cleanRed) << label;
        }
        ExpectCopiesAreWhole(label);
        EXPECT_EQ(OutsideFiles(), before) << label << ": written outside the chosen folders";
        ExpectListIsTheModel(label);
        // A fresh listing with the phone attached and no failure planned.
        phone.FailCall(0);
        phone.UnplugAfter(0);
        if (!PhoneConnected) {
            phone.Plug(true);
            ASSERT_TRUE(WindowHarness::WaitFor([] { return bool(PhoneConnected); })) << label;
        }
        harness.Form().TimerTimer();
        const std::string model = ModelText();
        Refresh();
        const std::string listed = ModelText();
        if (c.model == ModelCheck::Same) {
            EXPECT_EQ(model, listed) << label;
        } else {
            const std::set<std::string> fresh = Lines(listed);
            for (const std::string& line : Lines(model))
                EXPECT_TRUE(fresh.count(line)) << label << ": the model claims " << line;
        }
        ExpectTreeIsTheModel(label);
        ExpectListIsTheModel(label + ", listed again");
    }

    // The file list shows the model's files of the directory shown.
    void ExpectListIsTheModel(const std::string& label) {
        const TMainForm& form = harness.Form();
        if (form.FMDirSelected && form.sPanels->currentWidget() == form.sPanelFM) {
            EXPECT_EQ(ItemNames(), ModelNames(form.FMPath)) << label;
        }
    }

    // A green line of the command's own since the mark saying that it did to a file or
    // directory what one of the failed calls (journal lines) was to do to it. The phone calls
    // that went well and the directories listed are green too; a success line names its object
    // in quotes ("Directory '/a/d/' created.").
    bool HasFalseSuccess(const std::vector<std::string>& failedCalls) const {
        for (const WindowHarness::Line& line : NewLines()) {
            if (line.colour != QColor(0, 128, 0) ||
                line.text.startsWith(QStringLiteral("linkcore.")) ||
                line.text.startsWith(QStringLiteral("DIR: ")))
                continue;
            const std::string text = line.text.toStdString();
            const std::size_t open = text.find('\'');
            const std::size_t close = text.find('\'', open + 1);
            const std::string object =
                close == std::string::npos ? text : text.substr(open + 1, close - open - 1);
            for (const std::string& call : failedCalls) {
                const std::size_t from = call.find('(') + 1;
                const std::string argument =
                    call.substr(from, call.find_first_of(",)", from) - from);
                if (argument == object) {
                    ADD_FAILURE() << "success line: " << text << " though " << call << " failed";
                    return true;
                }
            }
        }
        return false;
    }

    // The files of the model and of the phone image: "/a/x/a.jpg 3" each, sorted.
    static std::vector<std::string> ModelFiles() {
        std::vector<std::string> files;
        std::istringstream in(ModelText());
        for (std::string kind, path, name, size, word; in >> kind >> path;) {
            if (kind == "F" && in >> name >> size >> word)
                files.push_back(path + " " + size);
        }
        std::sort(files.begin(), files.end());
        return files;
    }
    std::vector<std::string> ImageFiles() const {
        std::vector<std::string> files;
        for (const auto& [path, bytes] : PhoneFiles())
            files.push_back(path + " " + std::to_string(bytes.size()));
        std::sort(files.begin(), files.end());
        return files;
    }

    // Every local copy (downloads and Run's copies) holds the bytes of the phone file of its
    // name, and every file sent to the phone the bytes of its local file: nothing part-way
    // passes for a whole file.
    void ExpectCopiesAreWhole(const std::string& label) {
        // The local copies by the name of their phone file.
        std::multimap<std::string, std::filesystem::path> copies;
        for (const std::string& folder : {Downloads(), runtimeFolder + "/zanfor/", UndoFolder()}) {
            if (!std::filesystem::exists(folder))
                continue;
            for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
                if (!entry.is_regular_file())
                    continue;
                std::string name = entry.path().filename().string();
                // A backup archive is whole and sound, or not there at all.
                if (entry.path().extension() == ".tar") {
                    const ArchiveCheck check = CheckBackupArchive(entry.path().string());
                    EXPECT_TRUE(check.manifest) << label << ": " << check.problem;
                    continue;
                }
                if (name.rfind("kx_temp_file_", 0) == 0)
                    name = name.substr(13);
                copies.emplace(name, entry.path());
            }
        }
        // Only the phone files of those names (and of the files sent) are read.
        std::map<std::string, std::string> onPhone;
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(harness.PhoneFolder())) {
            const std::string name = entry.path().filename().string();
            if (entry.is_regular_file() &&
                (copies.count(name) || name == "u1.txt" || name == "u2.txt"))
                onPhone[name] = Content(entry.path());
        }
        for (const auto& [name, path] : copies) {
            const auto found = onPhone.find(name);
            ASSERT_NE(found, onPhone.end()) << label << ": " << path;
            EXPECT_EQ(Content(path), found->second) << label << ": " << path;
        }
        for (const char* sent : {"u1.txt", "u2.txt"}) {
            const auto found = onPhone.find(sent);
            // Part of a file whose sending broke off may stay only on a phone that went away
            // before it could be deleted, and a red line says so.
            if (found != onPhone.end() && found->second != Content(uploads + sent)) {
                bool said = false;
                for (const QString& line : NewRedLines())
                    said |= line.contains(QString::fromUtf8(sent)) &&
                            line.contains(QStringLiteral("its part stays on the phone"));
                EXPECT_TRUE(said) << label << ": part of " << sent << " passes for the file";
            }
        }
    }

    // The files below the test's root outside the folders it chose (the phone image, the
    // downloads, Run's copies): path, size and time of the last change.
    [[nodiscard]] std::set<std::string> OutsideFiles() const {
        const std::filesystem::path root =
            std::filesystem::path(harness.HomeFolder()).parent_path().parent_path();
        // The seem journal keeps the records overwritten on the phone in the data folder.
        const std::vector<std::string> chosen = {
            harness.PhoneFolder(), Downloads(), runtimeFolder + "/zanfor",
            harness.DataFolder() + "zanfor/seem-journal/", UndoFolder()};
        std::set<std::string> files;
        for (auto it = std::filesystem::recursive_directory_iterator(root);
             it != std::filesystem::recursive_directory_iterator(); ++it) {
            const std::string path = it->path().string();
            bool inside = false;
            for (const std::string& folder : chosen)
                inside |= (path + "/").rfind(folder, 0) == 0 || path == folder;
            if (inside) {
                if (it->is_directory())
                    it.disable_recursion_pending();
                continue;
            }
            // A folder made to hold a chosen one.
            bool holds = false;
            for (const std::string& folder : chosen)
                holds |= folder.rfind(path + "/", 0) == 0;
            if (holds && it->is_directory())
                continue;
            // A folder's own time changes with the chosen folders made in it.
            if (it->is_regular_file())
                files.insert(path + " " + std::to_string(it->file_size()) + " " +
                             std::to_string(it->last_write_time().time_since_epoch().count()));
            else
                files.insert(path);
        }
        return files;
    }

    // A local file dropped on the list, as the desktop drops it.
    // The selected files dragged out of the list and dropped: the drop's request reads them.
    void DragOut() {
        auto* source = dynamic_cast<FileDragSource*>(
            harness.Form().findChild<QObject*>(QStringLiteral("FileDragSource")));
        ASSERT_NE(source, nullptr);
        const std::unique_ptr<PhoneFilesData> data = source->StartData();
        // Selected files always make a drag: no run passes without reading them.
        EXPECT_TRUE(data || harness.Form().lvFM->selectedItems().isEmpty());
        if (data)
            data->data(QStringLiteral("text/uri-list"));
        QCoreApplication::processEvents(); // the summary, once the drop has its answer
    }
    void Drop(const std::string& path) {
        DropOnFileList({QUrl::fromLocalFile(QString::fromStdString(path))});
    }

    static std::string Content(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static std::set<std::string> Lines(const std::string& text) {
        std::set<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            lines.insert(line);
        return lines;
    }

    std::string uploads;
    std::set<std::string> before;
    // A restore's phone files before it, and those its archive holds: phone path and bytes.
    std::map<std::string, std::string> restoreBefore, restoreArchived;
    // Makes the phone hostile, after the small phone is made (MakeAll).
    std::function<void(const std::string& imageFolder)> image;
};
