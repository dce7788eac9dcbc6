// Backup and Restore on the backup panel, offscreen, against the virtual phone: the archive holds
// the ticked categories' files whole, a restore puts the phone back, and an archive with any
// fault, a phone that fails, Stop and too little room leave nothing half done.

#include "WindowFixture.h"
#include "app/TransferProgress.h"
#include "backup/BackupArchive.h"
#include "platform/ui/ScriptedInteraction.h"
#include "support/Sha256.h"
#include "tests/platform/TempDir.h"

#include <QPushButton>
#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using platform::ui::MessageAnswer;
using platform::ui::ScriptedInteraction;
using testing::HasSubstr;

constexpr std::size_t kImages = 9; // the box of "images"

std::string Sum(const std::string& bytes) {
    return Sha256Hex(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

// The phone: two pictures (the second with the archive bit), a game and a note outside every
// category; the shipped backup categories beside the executable.
class BackupWindow : public PhoneWindow {
protected:
    void SetUp() override {
        PhoneWindow::SetUp();
        harness.WriteExeFile("backup_categories.csv", TempDir::Read(ZANFOR_BACKUP_CATEGORIES));
        PhoneBytes("a/mobile/picture/p1.png", "first picture");
        PhoneBytes("a/mobile/picture/p2.png", std::string(2500, 'q')); // three chunks
        PhoneBytes("a/mobile/kjava/g.jar", "game");
        PhoneBytes("a/mobile/notes/n.txt", "note");
        TempDir::Write(harness.PhoneFolder() + "attributes",
                       "0020 0000 /a/mobile/picture/p2.png\n");
    }

    void PhoneBytes(const std::string& path, const std::string& bytes) const {
        fs::create_directories(fs::path(harness.PhoneFolder() + path).parent_path());
        TempDir::Write(harness.PhoneFolder() + path, bytes);
    }
    [[nodiscard]] std::string PhoneRead(const std::string& path) const {
        return TempDir::Read(harness.PhoneFolder() + path);
    }
    [[nodiscard]] std::string Archive() const { return local.File("backup.tar"); }

    // The window with the images box ticked, on the backup panel.
    TMainForm& StartTicked(std::initializer_list<std::size_t> boxes = {kImages}) {
        TMainForm& form = Start();
        for (const std::size_t box : boxes)
            form.cbSBROptions[box]->setChecked(true);
        Choose({"Backup/Restore user's data"});
        form.TimerTimer();
        return form;
    }
    void Backup() {
        harness.ui.Queue(ScriptedInteraction::SaveAs(QString::fromStdString(Archive())));
        harness.Form().TimerTimer();
        ASSERT_TRUE(harness.Form().aBackup->isEnabled());
        harness.Form().aBackup->trigger();
    }
    void Restore(MessageAnswer answer = MessageAnswer::Yes) {
        harness.ui.Queue(ScriptedInteraction::Open({QString::fromStdString(Archive())}));
        harness.ui.Queue(ScriptedInteraction::Button(answer));
        harness.Form().TimerTimer();
        ASSERT_TRUE(harness.Form().aRestore->isEnabled());
        harness.Form().aRestore->trigger();
    }
    // Runs `act` at the n-th chunk of the transfers (the wrapper's pause after a full chunk).
    void AtChunk(int n, std::function<void()> act) {
        platform::SetPauseFunction([this, n, act = std::move(act)](unsigned ms) {
            if (ms == 0 && ++chunks == n)
                act();
        });
    }
    [[nodiscard]] std::vector<ScriptedInteraction::Request> Messages() const {
        std::vector<ScriptedInteraction::Request> boxes;
        for (const auto& request : harness.ui.Requests()) {
            if (request.kind == ScriptedInteraction::Kind::Message)
                boxes.push_back(request);
        }
        return boxes;
    }
    [[nodiscard]] bool Logged(const std::string& start, const QColor& colour) const {
        for (const WindowHarness::Line& line : harness.LogLines()) {
            if (line.text.startsWith(QString::fromStdString(start)) && line.colour == colour)
                return true;
        }
        return false;
    }
    // The files the phone has that no restore sent: every File_Create of a file to write.
    [[nodiscard]] int FilesSent() const {
        const std::string journal = phone.Journal();
        int sent = 0;
        for (std::size_t at = journal.find(", 0)\n"); at != std::string::npos;
             at = journal.find(", 0)\n", at + 1))
            ++sent;
        return sent;
    }

    // The phone's files with their words, "path word bytes" a line, sorted.
    [[nodiscard]] std::string PhoneState() const {
        std::map<std::string, std::string> words;
        std::istringstream lines(TempDir::Read(harness.PhoneFolder() + "attributes"));
        for (std::string word, second, path; lines >> word >> second >> path;)
            words[path] = word;
        std::set<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(harness.PhoneFolder())) {
            const std::string path =
                "/" + fs::relative(entry.path(), harness.PhoneFolder()).string();
            if (!entry.is_regular_file() || path.size() < 4 || path[2] != '/' ||
                path.rfind("/seems/", 0) == 0)
                continue;
            files.insert(path + " " + (words.count(path) ? words[path] : "0000") + " " +
                         TempDir::Read(entry.path().string()));
        }
        std::string state;
        for (const std::string& file : files)
            state += file + "\n";
        return state;
    }
    // The one undo archive in the data folder; empty when there is none or more.
    [[nodiscard]] std::string UndoArchive() const {
        const std::string folder = harness.DataFolder() + "zanfor/restore-undo";
        std::vector<std::string> found;
        if (fs::exists(folder)) {
            for (const auto& entry : fs::directory_iterator(folder))
                found.push_back(entry.path().string());
        }
        return found.size() == 1 ? found.front() : std::string();
    }

    TempDir local;
    int chunks = 0;
};

TEST_F(BackupWindow, TheArchiveHoldsTheTickedCategoriesFilesWhole) {
    StartTicked({kImages, 0}); // images and Java applications
    Backup();
    const ArchiveCheck check = CheckBackupArchive(Archive());
    ASSERT_TRUE(check.manifest) << check.problem;
    std::vector<std::string> paths;
    std::map<std::string, std::uint16_t> words;
    for (const ManifestFile& file : check.manifest->files) {
        paths.push_back(file.path);
        words[file.path] = file.attributes;
        EXPECT_FALSE(file.missing) << file.path;
        EXPECT_EQ(file.sha256, Sum(PhoneRead(file.path.substr(1)))) << file.path;
    }
    EXPECT_THAT(paths,
                testing::UnorderedElementsAre("/a/mobile/picture/p1.png",
                                              "/a/mobile/picture/p2.png", "/a/mobile/kjava/g.jar"));
    EXPECT_EQ(words["/a/mobile/picture/p2.png"], 0x20);
    EXPECT_EQ(check.manifest->categories, (std::vector<std::string>{"java", "images"}));
    EXPECT_TRUE(Logged("Backup '" + Archive() + "' written: 3 files", QColor(0, 128, 0)));
    ASSERT_TRUE(harness.Form().LastOutcome());
    EXPECT_FALSE(harness.Form().LastOutcome()->failed);
    EXPECT_EQ(harness.Form().LastOutcome()->text, "Backup written: 3 files, 2.46 KB.");
    // The default name carries the date; no box for a backup without a fault.
    EXPECT_THAT(harness.ui.Requests().front().preset.toStdString(), HasSubstr("zanfor-backup-"));
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(local.Names(), std::vector<std::string>{"backup.tar"}); // nothing left beside it
}

// Skip disks leaves a volume unlisted in the file manager; a backup must see every file all the
// same, and leaves the user's choice as it was.
TEST_F(BackupWindow, ABackupListsEveryVolumeWhateverSkipDisksSaysAndKeepsItsTick) {
    harness.WriteExeFile("Zanfor.ini", "[File manager]\nEnable skip disks=1\nSkip disks=a\n");
    TMainForm& form = StartTicked();
    ASSERT_TRUE(form.cbFMSkipDisks->isChecked());
    Backup();
    const ArchiveCheck check = CheckBackupArchive(Archive());
    ASSERT_TRUE(check.manifest) << check.problem;
    std::vector<std::string> paths;
    for (const ManifestFile& file : check.manifest->files)
        paths.push_back(file.path);
    EXPECT_THAT(paths, testing::UnorderedElementsAre("/a/mobile/picture/p1.png",
                                                     "/a/mobile/picture/p2.png"));
    EXPECT_TRUE(form.cbFMSkipDisks->isChecked());
    EXPECT_EQ(form.eFMSkipDisks->text().toStdString(), "a");
    // The listing the backup made is the model the window shows: the figures follow it.
    EXPECT_THAT(form.lSBRFigures[kImages]->text().toStdString(), HasSubstr("2 files, 2.45 KB"));
    EXPECT_NE(FindFiles("/a/mobile/picture/"), nullptr);
}

TEST_F(BackupWindow, ARestorePutsBackExactlyTheBackedUpFilesAndLeavesAddedOnesAlone) {
    TMainForm& form = StartTicked();
    Backup();
    fs::remove(harness.PhoneFolder() + "a/mobile/picture/p1.png");
    PhoneBytes("a/mobile/picture/p2.png", "changed");
    TempDir::Write(harness.PhoneFolder() + "attributes", "");
    PhoneBytes("a/mobile/picture/p3.png", "added");
    fs::remove_all(harness.PhoneFolder() + "a/mobile/kjava");
    Restore();

    const auto boxes = Messages();
    ASSERT_FALSE(boxes.empty());
    EXPECT_THAT(boxes.front().text.toStdString(),
                testing::StartsWith("Restore 2 files (2513 bytes) of images to the phone? 1 files "
                                    "on the phone will be replaced.\n\nWhat the phone has now is "
                                    "kept in the undo archive " +
                                    harness.DataFolder() + "zanfor/restore-undo/restore-"));
    EXPECT_EQ(boxes.front().buttons, platform::ui::MessageButtons::YesNo);
    EXPECT_EQ(PhoneRead("a/mobile/picture/p1.png"), "first picture");
    EXPECT_EQ(PhoneRead("a/mobile/picture/p2.png"), std::string(2500, 'q'));
    EXPECT_EQ(PhoneRead("a/mobile/picture/p3.png"), "added");
    EXPECT_FALSE(fs::exists(harness.PhoneFolder() + "a/mobile/kjava")); // not in the backup
    // The words came back, and the model and the tree show the phone as it is now.
    const ZK_List3<P2KFILE>* pictures = FindFiles("/a/mobile/picture/");
    ASSERT_NE(pictures, nullptr);
    std::map<std::string, std::uint16_t> words;
    for (const P2KFILE& file : *pictures)
        words[file.Name] = file.Attributes;
    EXPECT_EQ(words, (std::map<std::string, std::uint16_t>{
                         {"p1.png", 0}, {"p2.png", 0x20}, {"p3.png", 0}}));
    EXPECT_NE(Node({"File Manager", "/a/", "mobile", "picture"}), nullptr);
    EXPECT_TRUE(Logged("Restore: 2 of 2 files put back.", QColor(0, 128, 0)));
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(harness.LogLines().back().text, "Ready");
    (void)form;
}

TEST_F(BackupWindow, ARefusedArchiveOrAnswerSendsNothing) {
    StartTicked();
    Backup();
    std::string bytes = TempDir::Read(Archive());
    const std::size_t at = bytes.find("first picture");
    ASSERT_NE(at, std::string::npos);
    bytes[at] = 'F';
    TempDir::Write(Archive(), bytes);
    phone.ClearJournal();
    harness.ui.Queue(ScriptedInteraction::Open({QString::fromStdString(Archive())}));
    harness.Form().aRestore->trigger();
    EXPECT_EQ(phone.Journal(), "");
    ASSERT_FALSE(Messages().empty());
    EXPECT_THAT(Messages().back().text.toStdString(),
                HasSubstr("a/mobile/picture/p1.png does not match its SHA-256"));
    EXPECT_TRUE(Logged("Restore refused:", QColor(255, 0, 0)));

    // A sound archive, but No to the question.
    Backup();
    fs::remove(harness.PhoneFolder() + "a/mobile/picture/p1.png");
    phone.ClearJournal();
    Restore(MessageAnswer::No);
    EXPECT_EQ(FilesSent(), 0);
    EXPECT_FALSE(fs::exists(harness.PhoneFolder() + "a/mobile/picture/p1.png"));
}

// A file the phone does not give: the archive is still written, the file is listed as missing
// with the reason, and the box names it.
TEST_F(BackupWindow, AFileThatCannotBeReadIsListedAsMissingAndNamed) {
    StartTicked();
    ASSERT_TRUE(phone.FailNext("File_Read", 1));
    Backup();
    const ArchiveCheck check = CheckBackupArchive(Archive());
    ASSERT_TRUE(check.manifest) << check.problem;
    int missing = 0;
    for (const ManifestFile& file : check.manifest->files) {
        if (file.missing) {
            ++missing;
            EXPECT_EQ(file.reason, "the phone did not give all of it");
        }
    }
    EXPECT_EQ(missing, 1);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_THAT(Messages().back().text.toStdString(), HasSubstr("listed in it as missing"));
    EXPECT_THAT(Messages().back().text.toStdString(), HasSubstr("/a/mobile/picture/p"));
    const std::optional<Outcome>& outcome = harness.Form().LastOutcome();
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->failed);
    EXPECT_EQ(outcome->text, "Backup written, but 1 file is not in it.");
}

// A listing that failed is no empty phone: nothing is asked, no archive is written and an older
// one stays; an archive that cannot be written is refused before any file is read.
TEST_F(BackupWindow, AListingThatFailedOrATargetThatCannotBeWrittenReadsNothing) {
    StartTicked();
    Backup();
    const std::string complete = TempDir::Read(Archive());
    for (const char* failing : {"File_VolInfo", "File_CountEx", "File_ListEx"}) {
        SCOPED_TRACE(failing);
        harness.ui.ForgetRequests();
        ASSERT_TRUE(phone.FailNext(failing, 1));
        harness.Form().TimerTimer();
        harness.Form().aBackup->trigger();
        EXPECT_EQ(TempDir::Read(Archive()), complete);
        EXPECT_EQ(local.Names(), std::vector<std::string>{"backup.tar"});
        EXPECT_TRUE(
            Logged("Backup refused: the phone could not be listed whole: ", QColor(255, 0, 0)));
        // No file dialog: only the box that says why.
        ASSERT_EQ(harness.ui.Requests().size(), 1u);
        EXPECT_EQ(harness.ui.Requests()[0].kind, ScriptedInteraction::Kind::Message);
        EXPECT_THAT(harness.ui.Requests()[0].text.toStdString(),
                    HasSubstr("No archive was written."));
    }

    fs::create_directories(local.File("folder"));
    phone.ClearJournal();
    harness.ui.Queue(ScriptedInteraction::SaveAs(QString::fromStdString(local.File("folder"))));
    harness.Form().TimerTimer();
    harness.Form().aBackup->trigger();
    EXPECT_EQ(phone.Journal().find("File_Read"), std::string::npos);
    EXPECT_TRUE(fs::is_empty(local.File("folder")));
    EXPECT_TRUE(Logged("Backup '" + local.File("folder") + "' not written: Is a directory",
                       QColor(255, 0, 0)));
}

// Stop or a phone pulled during a backup leaves no archive; during a restore the file in flight
// leaves the phone and the files before it stay.
TEST_F(BackupWindow, StopAndAPulledPhoneLeaveNothingHalfDone) {
    TMainForm& form = StartTicked();
    for (const bool pull : {false, true}) {
        SCOPED_TRACE(pull ? "pulled" : "stopped");
        chunks = 0;
        AtChunk(1, [&] {
            if (pull)
                phone.Plug(false);
            else
                form.sBarTransfer->btnStop->click();
        });
        Backup();
        platform::SetPauseFunction([](unsigned) {});
        EXPECT_TRUE(local.Names().empty());
        EXPECT_EQ(harness.CountLogLines(pull ? "Backup stopped (the phone went away): no archive "
                                               "was written."
                                             : "Backup stopped: no archive was written."),
                  1);
        phone.Plug(true);
        ASSERT_TRUE(WindowHarness::WaitFor([] { return bool(PhoneConnected); }));
        form.TimerTimer();
    }

    Backup();
    fs::remove(harness.PhoneFolder() + "a/mobile/picture/p1.png");
    fs::remove(harness.PhoneFolder() + "a/mobile/picture/p2.png");
    chunks = 0;
    AtChunk(1, [&] { form.sBarTransfer->btnStop->click(); });
    Restore();
    platform::SetPauseFunction([](unsigned) {});
    // p1 (one chunk, first in the archive) is back; p2 was in flight and is gone again.
    EXPECT_EQ(PhoneRead("a/mobile/picture/p1.png"), "first picture");
    EXPECT_FALSE(fs::exists(harness.PhoneFolder() + "a/mobile/picture/p2.png"));
    EXPECT_THAT(Messages().back().text.toStdString(),
                HasSubstr("stopped. Put back before it: /a/mobile/picture/p1.png"));
}

// A phone pulled while a restore sends a file it did not have: the part stays on the phone (it
// cannot be deleted from a phone that is gone), and the restore says so instead of counting that
// file among those left as they were.
TEST_F(BackupWindow, APulledPhoneDuringARestoreNamesThePartItLeft) {
    TMainForm& form = StartTicked();
    Backup();
    fs::remove(harness.PhoneFolder() + "a/mobile/picture/p1.png");
    fs::remove(harness.PhoneFolder() + "a/mobile/picture/p2.png");
    chunks = 0;
    AtChunk(1, [&] { phone.Plug(false); });
    Restore();
    platform::SetPauseFunction([](unsigned) {});
    EXPECT_EQ(PhoneRead("a/mobile/picture/p1.png"), "first picture");
    EXPECT_TRUE(Logged("Not restored: /a/mobile/picture/p2.png: stopped; its part stays on the "
                       "phone",
                       QColor(255, 0, 0)));
    const std::string box = Messages().back().text.toStdString();
    EXPECT_THAT(box, HasSubstr("stopped. Put back before it: /a/mobile/picture/p1.png"));
    EXPECT_THAT(box, testing::Not(HasSubstr("Left as it was")));
    phone.Plug(true);
    ASSERT_TRUE(WindowHarness::WaitFor([] { return bool(PhoneConnected); }));
    form.TimerTimer();
}

// The undo archive of a restore, restored in turn, gives the phone back byte for byte (the
// files and their words): the files replaced come back, the files and the directory the restore
// made are deleted.
TEST_F(BackupWindow, ARestoreIsUndoneByRestoringItsUndoArchive) {
    StartTicked();
    Backup();
    PhoneBytes("a/mobile/picture/p2.png", "changed");
    TempDir::Write(harness.PhoneFolder() + "attributes", "0004 0000 /a/mobile/picture/p2.png\n");
    for (const bool directoryGone : {false, true}) {
        SCOPED_TRACE(directoryGone ? "the directory gone" : "a picture gone");
        if (directoryGone)
            fs::remove_all(harness.PhoneFolder() + "a/mobile/picture");
        else
            fs::remove(harness.PhoneFolder() + "a/mobile/picture/p1.png");
        const std::string before = PhoneState();
        harness.ui.ForgetRequests();
        Restore();
        EXPECT_EQ(PhoneRead("a/mobile/picture/p2.png"), std::string(2500, 'q'));
        const std::string undo = UndoArchive();
        ASSERT_FALSE(undo.empty());
        EXPECT_THAT(Messages().front().text.toStdString(), HasSubstr(undo));

        harness.ui.Queue(ScriptedInteraction::Open({QString::fromStdString(undo)}));
        harness.ui.Queue(ScriptedInteraction::Button(MessageAnswer::Yes));
        harness.Form().TimerTimer();
        harness.Form().aRestore->trigger();
        EXPECT_EQ(PhoneState(), before);
        EXPECT_EQ(fs::exists(harness.PhoneFolder() + "a/mobile/picture"), !directoryGone);
        EXPECT_TRUE(Logged("Restore: 1 of 1 files put back, ", QColor(0, 128, 0)));
        // The model is the phone: the undone directory has left the tree.
        EXPECT_EQ(Node({"File Manager", "/a/", "mobile", "picture"}) != nullptr, !directoryGone);
        fs::remove_all(harness.DataFolder() + "zanfor/restore-undo");
        PhoneBytes("a/mobile/picture/p2.png", "changed");
    }
}

// Files the phone holds byte for byte are not sent; a restore that changes nothing says so and
// sends nothing; one whose file only lacks its word gives the word.
TEST_F(BackupWindow, FilesThePhoneHoldsAlreadyAreSkipped) {
    StartTicked();
    Backup();
    phone.ClearJournal();
    harness.ui.Queue(ScriptedInteraction::Open({QString::fromStdString(Archive())}));
    harness.Form().TimerTimer();
    harness.Form().aRestore->trigger();
    EXPECT_EQ(FilesSent(), 0);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages().front().text,
              "All 2 files of the archive are on the phone already. Nothing was sent.");
    EXPECT_FALSE(fs::exists(harness.DataFolder() + "zanfor/restore-undo") &&
                 !fs::is_empty(harness.DataFolder() + "zanfor/restore-undo"));

    // p2 lost its word, p1 changed: p1 is sent, p2 only given its word.
    TempDir::Write(harness.PhoneFolder() + "attributes", "");
    PhoneBytes("a/mobile/picture/p1.png", "FIRST PICTURE");
    harness.ui.ForgetRequests();
    phone.ClearJournal();
    Restore();
    EXPECT_EQ(FilesSent(), 1);
    EXPECT_THAT(Messages().front().text.toStdString(),
                HasSubstr("1 files are on the phone already and are skipped."));
    EXPECT_EQ(PhoneRead("a/mobile/picture/p1.png"), "first picture");
    EXPECT_THAT(TempDir::Read(harness.PhoneFolder() + "attributes"),
                HasSubstr("0020 0000 /a/mobile/picture/p2.png"));
    EXPECT_TRUE(Logged("Restore: 1 of 1 files put back, 1 already there.", QColor(0, 128, 0)));
}

// Stop while the phone's files are read sends nothing; Stop while a file is being replaced waits
// for it (it ends as the archive has it, never part-way) and touches no later file.
TEST_F(BackupWindow, StopWaitsForTheFileBeingReplaced) {
    PhoneBytes("a/mobile/picture/p3.png", "third");
    TMainForm& form = StartTicked();
    Backup();
    struct Case {
        int chunk; // the chunk at which Stop is pressed: p2's read takes 1 and 2, its send 3 and 4
        bool sent;
    };
    for (const Case& c : {Case{1, false}, Case{3, true}, Case{4, true}}) {
        SCOPED_TRACE(c.chunk);
        PhoneBytes("a/mobile/picture/p2.png", std::string(2500, 'r'));
        fs::remove(harness.PhoneFolder() + "a/mobile/picture/p3.png");
        harness.ui.ForgetRequests();
        chunks = 0;
        AtChunk(c.chunk, [&] { form.sBarTransfer->btnStop->click(); });
        Restore(c.sent ? MessageAnswer::Yes : MessageAnswer::No);
        platform::SetPauseFunction([](unsigned) {});
        harness.ui.DropAnswers();
        EXPECT_EQ(PhoneRead("a/mobile/picture/p2.png"), std::string(2500, c.sent ? 'q' : 'r'));
        EXPECT_FALSE(fs::exists(harness.PhoneFolder() + "a/mobile/picture/p3.png"));
        if (!c.sent) {
            EXPECT_TRUE(Logged("Restore stopped while the phone's files were read: nothing was "
                               "sent.",
                               QColor(255, 0, 0)));
            continue;
        }
        EXPECT_THAT(Messages().back().text.toStdString(),
                    HasSubstr("stopped. Put back before it: /a/mobile/picture/p2.png. Left as it "
                              "was: /a/mobile/picture/p3.png and the files after it."));
    }
}

// When no undo archive can be written (here its folder cannot be made), the question says so and
// its default is No; No sends nothing.
TEST_F(BackupWindow, WithoutAnUndoArchiveTheQuestionSaysSoAndDefaultsToNo) {
    StartTicked();
    Backup();
    PhoneBytes("a/mobile/picture/p1.png", "FIRST PICTURE");
    fs::create_directories(harness.DataFolder() + "zanfor");
    TempDir::Write(harness.DataFolder() + "zanfor/restore-undo", "a file, not a folder");
    harness.ui.ForgetRequests();
    phone.ClearJournal();
    Restore(MessageAnswer::No);
    EXPECT_EQ(FilesSent(), 0);
    EXPECT_EQ(PhoneRead("a/mobile/picture/p1.png"), "FIRST PICTURE");
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages().front().buttons, platform::ui::MessageButtons::YesNoDefaultNo);
    EXPECT_THAT(Messages().front().text.toStdString(),
                HasSubstr("No undo archive can keep what the phone has now: "));
    EXPECT_THAT(Messages().front().text.toStdString(),
                HasSubstr("Restore without it? What it replaces cannot be put back then."));
}

TEST_F(BackupWindow, TooLittleRoomIsRefusedBeforeAnythingIsSent) {
    StartTicked();
    Backup();
    fs::remove(harness.PhoneFolder() + "a/mobile/picture/p2.png");
    ASSERT_TRUE(phone.SetCapacity("/a/", 2000)); // 1979 bytes free; p2 needs 2500
    phone.ClearJournal();
    Restore();
    EXPECT_EQ(FilesSent(), 0);
    EXPECT_FALSE(fs::exists(harness.PhoneFolder() + "a/mobile/picture/p2.png"));
    // Refused before the question: the one box says why, naming the file that would not fit.
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_THAT(Messages().back().text.toStdString(),
                HasSubstr("The archive cannot be restored: /a/mobile/picture/p2.png: 2500 bytes, "
                          "and /a/ will have 1979 bytes free for it. Nothing was sent."));
}

TEST_F(BackupWindow, NothingTickedReadsNothingAndABrokenCategoriesFileGreysTheBoxes) {
    TMainForm& form = StartTicked({});
    phone.ClearJournal();
    form.aBackup->trigger();
    EXPECT_EQ(phone.Journal(), "");
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages().front().text, "Tick at least one category of files to back up.");
    EXPECT_TRUE(form.cbSBROptions[kImages]->isEnabled());
    EXPECT_EQ(form.cbSBROptions[kImages]->text(), "Image files");

    harness.Destroy();
    fs::remove(harness.ExeFolder() + "backup_categories.csv");
    TMainForm& again = Start();
    for (QCheckBox* box : again.cbSBROptions)
        EXPECT_FALSE(box->isEnabled());
    EXPECT_TRUE(Logged("Backup categories not read: " + harness.ExeFolder() +
                           "backup_categories.csv: No such file or directory",
                       QColor(255, 0, 0)));
}

} // namespace

namespace {

// The figures beside the boxes: blank until the phone is listed, then each category's files
// and bytes, with the time at the pace a transfer measured; blank again once the phone is gone.
TEST_F(BackupWindow, EachCategoryShowsItsFilesAfterAListing) {
    TMainForm& form = StartTicked({});
    for (QLabel* figures : form.lSBRFigures)
        EXPECT_TRUE(figures->text().isEmpty());
    Refresh();
    const std::size_t images = kImages, java = 0, menus = 6;
    EXPECT_EQ(form.lSBRFigures[images]->text().toStdString(), "2 files, 2.45 KB");
    EXPECT_EQ(form.lSBRFigures[java]->text().toStdString(), "1 file, 4 bytes");
    EXPECT_EQ(form.lSBRFigures[menus]->text().toStdString(), "no files");
    EXPECT_FALSE(form.cbSBRAll->toolTip().isEmpty()) << "it says why no time is shown";

    // At 1 KB a second, shown when the panel is shown again.
    form.sBarTransfer->SetPace(1024);
    Choose({"File Manager"});
    Choose({"Backup/Restore user's data"});
    EXPECT_EQ(form.lSBRFigures[images]->text().toStdString(), "2 files, 2.45 KB, about 3 s");
    EXPECT_EQ(form.lSBRFigures[java]->text().toStdString(), "1 file, 4 bytes, about 1 s");
    EXPECT_TRUE(form.cbSBRAll->toolTip().isEmpty());

    phone.Plug(false);
    form.TimerTimer();
    for (QLabel* figures : form.lSBRFigures)
        EXPECT_TRUE(figures->text().isEmpty());
    EXPECT_EQ(form.sBarTransfer->Pace(), 0) << "the next phone's pace is its own";
}

TEST_F(BackupWindow, AllCategoriesTicksEveryBoxAndFollowsThem) {
    TMainForm& form = StartTicked({});
    const auto ticked = [&] {
        return std::count_if(form.cbSBROptions.begin(), form.cbSBROptions.end(),
                             [](QCheckBox* box) { return box->isChecked(); });
    };
    EXPECT_EQ(form.cbSBRAll->checkState(), Qt::Unchecked);
    form.cbSBROptions[kImages]->setChecked(true);
    EXPECT_EQ(form.cbSBRAll->checkState(), Qt::PartiallyChecked);
    form.cbSBRAll->click(); // a partial box ticks every box
    EXPECT_EQ(ticked(), std::ptrdiff_t(form.cbSBROptions.size()));
    EXPECT_EQ(form.cbSBRAll->checkState(), Qt::Checked);
    form.cbSBRAll->click();
    EXPECT_EQ(ticked(), 0);
    EXPECT_EQ(form.cbSBRAll->checkState(), Qt::Unchecked);
    for (QCheckBox* box : form.cbSBROptions)
        box->setChecked(true);
    EXPECT_EQ(form.cbSBRAll->checkState(), Qt::Checked);

    // Every category backed up: the archive holds the phone's files of all of them.
    Backup();
    EXPECT_TRUE(Logged("Backup '" + Archive() + "' written: 3 files", QColor(0, 128, 0)));
    ASSERT_TRUE(form.LastOutcome());
    EXPECT_FALSE(form.LastOutcome()->failed);
    EXPECT_EQ(form.LastOutcome()->text, "Backup written: 3 files, 2.46 KB.");
}

} // namespace
