/*
 * Tests the file manager's transfers in both directions. Download, Save directory and Save all
 * copy phone files into local folders chosen through scripted dialogs, while Upload and drops send
 * local files to the phone. The fixture gives each test a private local folder, writes exact bytes
 * into the phone image, and hooks the platform pause the transfer loop calls at each chunk
 * boundary. That hook lets a test act mid-transfer: click Stop, unplug the phone or arm a failing
 * call. Answers are queued on the scripted UI in the order the command asks, and checks read the
 * phone journal, the local tree, the model's file lists, coloured log lines and the recorded
 * dialog requests.
 */
#include "WindowFixture.h"
#include "app/PhoneCommandScope.h"
#include "app/TransferProgress.h"
#include "fm/FileListItem.h"
#include "fm/SortOrder.h"
#include "phonefs/Listing.h"
#include "seem/HexEditor.h"

#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cstring>

namespace fs = std::filesystem;
using platform::ui::ScriptedInteraction;

namespace {

// The whole file as bytes; a missing file gives an empty string.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Bytes that differ from chunk to chunk.
std::string Pattern(std::size_t length, int seed = 0) {
    std::string bytes(length, '\0');
    for (std::size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 1024 + seed) & 0xFF);
    return bytes;
}

class TransferWindow : public PhoneWindow {
protected:
    void SetUp() override {
        PhoneWindow::SetUp();
        ASSERT_TRUE(local.isValid());
        // Ends with a slash so names can be appended straight to it.
        folder = local.path().toStdString() + "/";
    }

    // A phone file with exactly these bytes (the path below the image folder).
    void PhoneBytes(const std::string& path, const std::string& bytes) const {
        const fs::path full = harness.PhoneFolder() + path;
        // Makes the parent folders, so a path such as a/m/x.txt can be written into an empty
        // image.
        fs::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << bytes;
    }
    std::string PhoneRead(const std::string& path) const {
        return Read(harness.PhoneFolder() + path);
    }
    // A local file of the test's own folder.
    std::string LocalFile(const std::string& name, const std::string& bytes) const {
        const fs::path full = folder + name;
        fs::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << bytes;
        return full.string();
    }

    // Refreshed, the directory chosen in the tree.
    TMainForm& StartIn(std::initializer_list<const char*> node) {
        TMainForm& form = Start();
        Refresh();
        Choose(node);
        form.TimerTimer();
        // Cleared last, so the journal counts only the command under test, not the listing.
        phone.ClearJournal();
        return form;
    }
    // Selects the items of lvFM with these phone names.
    void Select(std::initializer_list<const char*> names) {
        QTreeWidget* list = harness.Form().lvFM;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = list->topLevelItem(i);
            // Selects exactly the named items and deselects every other one, so each call replaces
            // the earlier selection.
            item->setSelected(std::find_if(names.begin(), names.end(), [&](const char* name) {
                                  return ItemName(item) == name;
                              }) != names.end());
        }
        // The tick updates the actions' enabled state for the new selection.
        harness.Form().TimerTimer();
    }
    // Runs `act` at the n-th chunk boundary of the transfers (the wrapper's pause after each
    // full chunk's progress line), n counted from 1.
    void AtChunk(int n, std::function<void()> act) {
        // Replaces the platform pause. Only zero-millisecond pauses count as chunk boundaries, and
        // chunks is never reset, so a second AtChunk in one test counts on from the first.
        platform::SetPauseFunction([this, n, act = std::move(act)](unsigned ms) {
            if (ms == 0 && ++chunks == n)
                act();
        });
    }
    // Red by default, the colour of error lines; lines for skipped files are checked in black.
    bool HasLine(const QString& start, const QColor& colour = Qt::red) const {
        for (const WindowHarness::Line& line : harness.LogLines()) {
            if (line.text.startsWith(start) && line.colour == colour)
                return true;
        }
        return false;
    }
    // Every file below the folder, relative to it, sorted.
    static QStringList Tree(const std::string& root) {
        QStringList names;
        // Directories are listed too, so a folder made with no files in it still shows.
        for (const auto& entry : fs::recursive_directory_iterator(root))
            names.append(QString::fromStdString(fs::relative(entry.path(), root).string()));
        names.sort();
        return names;
    }
    // Names in model order; a null list gives no names.
    QStringList Names(const ZK_List3<P2KFILE>* files) const {
        QStringList names;
        if (files) {
            for (const P2KFILE& file : *files)
                names.append(QString::fromStdString(file.Name));
        }
        return names;
    }
    const std::vector<ScriptedInteraction::Request>& Requests() const {
        return harness.ui.Requests();
    }
    // Counts message boxes only, not file or folder dialogs.
    int MessageBoxes() const {
        return int(std::count_if(Requests().begin(), Requests().end(), [](const auto& request) {
            return request.kind == ScriptedInteraction::Kind::Message;
        }));
    }

    QTemporaryDir local;
    std::string folder;
    // Chunk boundaries seen since the test started.
    int chunks = 0;
};

// One selected file goes through the save dialog with its phone name preset, and replaces the
// chosen local file with exactly the phone's bytes. The 2500 bytes are read as 1024 + 1024 + 452.
// The empty file is still opened and closed, which makes two closes in all.
TEST_F(TransferWindow, OneFileGoesThroughTheSaveDialogWithItsName) {
    const std::string bytes = Pattern(2500);
    PhoneBytes("a/m/x.txt", bytes);
    PhoneBytes("a/m/plain", "");
    TMainForm& form = StartIn({"File Manager", "/a/", "m"});
    // An existing local file longer than the new content, so a write over its start without
    // truncation would show.
    const std::string target = LocalFile("old.txt", "older and longer than the new content");

    for (const char* name : {"x.txt", "plain"}) {
        Select({name});
        harness.ui.Queue(ScriptedInteraction::SaveAs(QString::fromStdString(target)));
        form.aFMDownload->trigger();
        EXPECT_EQ(Requests().back().kind, ScriptedInteraction::Kind::SaveFile);
        EXPECT_EQ(Requests().back().preset, QString::fromUtf8(name));
        EXPECT_EQ(Read(target), name == std::string("plain") ? "" : bytes);
        // The download clears the list's selection.
        EXPECT_TRUE(form.lvFM->selectedItems().isEmpty());
        EXPECT_EQ(harness.LogLines().back().text, "Ready");
    }
    EXPECT_EQ(phone.JournalCount("File_Create(/a/m/x.txt, -1)"), 1);
    EXPECT_EQ(phone.JournalCount("File_Read(1024)"), 2);
    EXPECT_EQ(phone.JournalCount("File_Read(452)"), 1);
    EXPECT_EQ(phone.JournalCount("File_Create(/a/m/plain, -1)"), 1);
    EXPECT_EQ(phone.JournalCount("File_Close()"), 2);
    EXPECT_EQ(Tree(folder), QStringList{"old.txt"}); // no temporary file left behind
    EXPECT_EQ(harness.ui.Unanswered(), 0);
    EXPECT_TRUE(form.sBarTransfer->isHidden());
}

// Two of the three files are selected and land in the chosen folder under their phone names. Their
// 1 + 1500 bytes make BytesDone 1501.
TEST_F(TransferWindow, SeveralFilesLandInTheChosenFolderUnderTheirPhoneNames) {
    PhoneBytes("a/m/one.jpg", "1");
    PhoneBytes("a/m/two", Pattern(1500));
    PhoneBytes("a/m/three.txt", "3");
    TMainForm& form = StartIn({"File Manager", "/a/", "m"});
    Select({"one.jpg", "two"});
    harness.ui.Queue(ScriptedInteraction::Folder(local.path()));
    form.aFMDownload->trigger();

    EXPECT_EQ(Tree(folder), (QStringList{"one.jpg", "two"}));
    EXPECT_EQ(Read(folder + "two"), Pattern(1500));
    EXPECT_EQ(phone.JournalCount("File_Create(/a/m/three.txt, -1)"), 0);
    EXPECT_EQ(Requests().back().kind, ScriptedInteraction::Kind::Folder);
    EXPECT_EQ(harness.LogLines().back().text, "Ready");
    EXPECT_EQ(form.sBarTransfer->FilesDone(), 2);
    EXPECT_EQ(form.sBarTransfer->BytesDone(), 1501u);
}

// A local file of the same name is replaced only when the user says so: Skip leaves it as it
// was, Replace all answers for the files after it, Stop (or the box dismissed) ends the command.
TEST_F(TransferWindow, SeveralFilesAskBeforeReplacingALocalFile) {
    using platform::ui::MessageAnswer;
    // Four files, three of them with a local namesake. The answers queued are the folder, Skip for
    // one.jpg and Replace all for two, so three.txt is replaced without a question and four has
    // none.
    PhoneBytes("a/m/one.jpg", "new 1");
    PhoneBytes("a/m/two", "new 2");
    PhoneBytes("a/m/three.txt", "new 3");
    PhoneBytes("a/m/four", "new 4");
    TMainForm& form = StartIn({"File Manager", "/a/", "m"});
    for (const char* name : {"one.jpg", "two", "three.txt"})
        LocalFile(name, std::string("old ") + name);

    Select({"one.jpg", "two", "three.txt", "four"});
    harness.ui.Queue(ScriptedInteraction::Folder(local.path()));
    harness.ui.Queue(ScriptedInteraction::Button(MessageAnswer::Skip));
    harness.ui.Queue(ScriptedInteraction::Button(MessageAnswer::ReplaceAll));
    form.aFMDownload->trigger();
    EXPECT_EQ(Read(folder + "one.jpg"), "old one.jpg");
    EXPECT_EQ(Read(folder + "two"), "new 2");
    EXPECT_EQ(Read(folder + "three.txt"), "new 3"); // replaced without a third question
    EXPECT_EQ(Read(folder + "four"), "new 4");
    EXPECT_EQ(MessageBoxes(), 2);
    // Requests()[0] is the folder dialog; the first message box comes next.
    EXPECT_EQ(Requests()[1].buttons, platform::ui::MessageButtons::ReplaceSkipAllStop);
    EXPECT_EQ(Requests()[1].text.toStdString(), folder + "one.jpg already exists. Replace it with "
                                                         "/a/m/one.jpg from the phone?");
    EXPECT_TRUE(HasLine(QStringLiteral("Skipped /a/m/one.jpg"), Qt::black));
    // A skipped file is not even opened on the phone.
    EXPECT_EQ(phone.JournalCount("File_Create(/a/m/one.jpg, -1)"), 0);
    // Skipped files count as done: all four.
    EXPECT_EQ(form.sBarTransfer->FilesDone(), 4);

    // A box closed without an answer stops: nothing of this or any later file is written.
    LocalFile("one.jpg", "old");
    LocalFile("two", "old");
    Select({"one.jpg", "two"});
    harness.ui.Queue(ScriptedInteraction::Folder(local.path()));
    // A dismissed box stops before the phone is asked anything, so the journal stays empty.
    harness.ui.Queue(ScriptedInteraction::Cancel(ScriptedInteraction::Kind::Message));
    phone.ClearJournal();
    form.aFMDownload->trigger();
    EXPECT_EQ(Read(folder + "one.jpg"), "old");
    EXPECT_EQ(Read(folder + "two"), "old");
    EXPECT_EQ(phone.Journal(), "");
    EXPECT_TRUE(HasLine(QStringLiteral("Stopped at /a/m/")));
    EXPECT_EQ(harness.ui.Unanswered(), 0);
}

// Both folder commands ask about each existing local file: Skip keeps x.txt, and y.txt is written.
// Save directory puts m's files under m/, and Save all puts them under the volume's a/.
TEST_F(TransferWindow, SaveDirectoryAndSaveAllAskBeforeReplacingALocalFile) {
    using platform::ui::MessageAnswer;
    PhoneBytes("a/m/x.txt", "new x");
    PhoneBytes("a/m/y.txt", "new y");
    struct Case {
        const char* command;
        std::initializer_list<const char*> node;
        std::string kept; // the local file that is there already, relative to the folder
        std::string written;
    };
    const Case cases[] = {
        {"Save directory", {"File Manager", "/a/", "m"}, "m/x.txt", "m/y.txt"},
        {"Save all", {"File Manager"}, "a/m/x.txt", "a/m/y.txt"},
    };
    TMainForm& form = StartIn({"File Manager"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // A fresh target for each case, so the second command finds only its own existing file.
        QTemporaryDir target;
        const std::string root = target.path().toStdString() + "/";
        fs::create_directories(fs::path(root + c.kept).parent_path());
        std::ofstream(root + c.kept) << "mine";
        Choose(c.node);
        harness.ui.Queue(ScriptedInteraction::Folder(target.path()));
        harness.ui.Queue(ScriptedInteraction::Button(MessageAnswer::Skip));
        (std::string(c.command) == "Save all" ? form.aFMSaveALL : form.aFMSaveDir)->trigger();
        EXPECT_EQ(Read(root + c.kept), "mine");
        EXPECT_EQ(Read(root + c.written), "new y");
        EXPECT_EQ(Requests().back().caption, QString::fromUtf8(c.command));
        EXPECT_EQ(harness.ui.Unanswered(), 0);
        // Every queued answer was used: no dialog went unanswered and no answer is left waiting.
        EXPECT_EQ(harness.ui.PendingAnswers(), 0u);
    }
}

// A cancelled dialog ends each command before any phone call and adds no log line, not even Ready.
TEST_F(TransferWindow, ACancelledDialogTransfersNothingAndWritesNoReady) {
    PhoneBytes("a/m/one.jpg", "1");
    PhoneBytes("a/m/two.jpg", "2");
    TMainForm& form = StartIn({"File Manager", "/a/", "m"});
    using Kind = ScriptedInteraction::Kind;
    struct Case {
        const char* label;
        std::vector<const char*> selected;
        Kind dialog;
        QAction* action;
    };
    const Case cases[] = {
        {"one file", {"one.jpg"}, Kind::SaveFile, form.aFMDownload},
        {"two files", {"one.jpg", "two.jpg"}, Kind::Folder, form.aFMDownload},
        {"save directory", {}, Kind::Folder, form.aFMSaveDir},
        {"save all", {}, Kind::Folder, form.aFMSaveALL},
        {"upload", {}, Kind::OpenFiles, form.aFMUpload},
    };
    for (const Case& c : cases) {
        // Log length before the command, to prove the command adds nothing.
        const int lines = int(harness.LogLines().size());
        if (c.selected.size() == 1)
            Select({c.selected[0]});
        else if (c.selected.size() == 2)
            Select({c.selected[0], c.selected[1]});
        harness.ui.Queue(ScriptedInteraction::Cancel(c.dialog));
        c.action->trigger();
        EXPECT_EQ(Requests().back().kind, c.dialog) << c.label;
        EXPECT_EQ(int(harness.LogLines().size()), lines) << c.label;
    }
    EXPECT_EQ(phone.Journal(), "");
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_EQ(harness.ui.Unanswered(), 0);
}

// A dialog that answers an empty name chose no place: nothing is read or written (an empty name
// would put the files in the process's own folder), and a red line says so.
TEST_F(TransferWindow, AnEmptyDialogAnswerSavesNothing) {
    PhoneBytes("a/m/one.jpg", "1");
    PhoneBytes("a/m/two.jpg", "2");
    TMainForm& form = StartIn({"File Manager", "/a/", "m"});
    struct Case {
        const char* command;
        std::vector<const char*> selected;
        ScriptedInteraction::Answer answer;
        QAction* action;
    };
    const Case cases[] = {
        {"Download", {"one.jpg"}, ScriptedInteraction::SaveAs(QString()), form.aFMDownload},
        {"Download",
         {"one.jpg", "two.jpg"},
         ScriptedInteraction::Folder(QString()),
         form.aFMDownload},
        {"Save directory", {}, ScriptedInteraction::Folder(QString()), form.aFMSaveDir},
        {"Save all", {}, ScriptedInteraction::Folder(QString()), form.aFMSaveALL},
    };
    // The process's current folder, where an empty name would put files; its tree is compared
    // before and after.
    const std::string here = fs::current_path().string();
    const QStringList before = Tree(here);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " of " + std::to_string(c.selected.size()));
        if (c.selected.size() == 1)
            Select({c.selected[0]});
        else if (c.selected.size() == 2)
            Select({c.selected[0], c.selected[1]});
        phone.ClearJournal();
        harness.ui.Queue(c.answer);
        c.action->trigger();
        EXPECT_EQ(phone.JournalCount("File_Create(/a/m/one.jpg, -1)"), 0);
        // Each command logs a red line naming itself and still ends with Ready.
        EXPECT_TRUE(HasLine(QString(c.command) + ": the dialog gave no name; nothing was saved."));
        EXPECT_EQ(harness.LogLines().back().text, "Ready");
    }
    EXPECT_EQ(Tree(here), before);
    EXPECT_EQ(harness.ui.Unanswered(), 0);
}

// Save directory writes a directory's files before its subdirectories, and the subdirectories go
// depth-first: top.txt, m/x.txt, m/p/1.jpg, then m/q/2.jpg, by their first mention in the journal.
// The saved tree starts with the chosen directory's own name.
TEST_F(TransferWindow, SaveDirectoryCopiesFilesFirstThenSubdirectoriesDepthFirst) {
    PhoneBytes("a/top.txt", "t");
    PhoneBytes("a/m/x.txt", "x");
    PhoneBytes("a/m/p/1.jpg", Pattern(1100));
    PhoneBytes("a/m/q/2.jpg", "2");
    PhoneBytes("b/k/b.txt", "b");
    TMainForm& form = StartIn({"File Manager", "/a/"});

    harness.ui.Queue(ScriptedInteraction::Folder(local.path() + "/vol"));
    form.aFMSaveDir->trigger();
    EXPECT_EQ(Tree(folder + "vol"), (QStringList{"a", "a/m", "a/m/p", "a/m/p/1.jpg", "a/m/q",
                                                 "a/m/q/2.jpg", "a/m/x.txt", "a/top.txt"}));
    EXPECT_EQ(Read(folder + "vol/a/m/p/1.jpg"), Pattern(1100));
    const std::string journal = phone.Journal();
    EXPECT_LT(journal.find("/a/top.txt"), journal.find("/a/m/x.txt"));
    EXPECT_LT(journal.find("/a/m/x.txt"), journal.find("/a/m/p/1.jpg"));
    EXPECT_LT(journal.find("/a/m/p/1.jpg"), journal.find("/a/m/q/2.jpg"));
    // The other volume is not touched.
    EXPECT_EQ(journal.find("/b/"), std::string::npos);
    // The save leaves the shown path unchanged.
    EXPECT_EQ(form.FMPath, "/a/");

    Choose({"File Manager", "/a/", "m"});
    harness.ui.Queue(ScriptedInteraction::Folder(local.path() + "/dir"));
    form.aFMSaveDir->trigger();
    EXPECT_EQ(Tree(folder + "dir"),
              (QStringList{"m", "m/p", "m/p/1.jpg", "m/q", "m/q/2.jpg", "m/x.txt"}));
    EXPECT_EQ(form.FMPath, "/a/m/");
    EXPECT_EQ(harness.LogLines().back().text, "Ready");
}

// Save all makes a folder for every volume, the skipped c as an empty one, and asks nothing.
TEST_F(TransferWindow, SaveAllMakesAFolderPerVolumeAlsoForASkippedOne) {
    PhoneBytes("a/m/x.txt", "x");
    PhoneBytes("b/k/b.txt", "b");
    PhoneBytes("c/c.txt", "c");
    harness.WriteExeFile("Zanfor.ini", "[File manager]\nEnable skip disks=1\nSkip disks=c\n");
    TMainForm& form = StartIn({"File Manager"});
    harness.ui.Queue(ScriptedInteraction::Folder(local.path()));
    form.aFMSaveALL->trigger();
    EXPECT_EQ(Tree(folder), (QStringList{"a", "a/m", "a/m/x.txt", "b", "b/k", "b/k/b.txt", "c"}));
    EXPECT_EQ(Read(folder + "b/k/b.txt"), "b");
    EXPECT_EQ(MessageBoxes(), 0);
    EXPECT_EQ(harness.LogLines().back().text, "Ready");
}

// Names with . or .. steps, slashes or no text do not lead to a local path outside the chosen
// folder. Listing records holding them are rejected on entry, and names placed straight into the
// model are checked again at save time.
TEST_F(TransferWindow, HostileNamesNeverLeadOutOfTheChosenFolder) {
    PhoneBytes("a/m/x.txt", "x");
    TMainForm& form = StartIn({"File Manager"});
    P2KDISK& a = *Disks.Item(0);
    // Records as a phone could send them: the listing skips them.
    for (const char* path : {"/a/../evil.txt", "/a/m/../../evil2.txt", "/a/./m/dot.txt"}) {
        // A blank listing record with only its path field filled, at kListRecordPathOffset.
        std::array<unsigned char, kListRecordSize> record{};
        std::memcpy(record.data() + kListRecordPathOffset, path, std::strlen(path));
        // AddListedFile returns false for each path, so none enters /a/.
        EXPECT_FALSE(AddListedFile(a, record.data(), nullptr)) << path;
    }
    // Names that reached the model some other way are checked again before any write.
    for (const char* name : {"..", ".", "", "../escape.txt", "sub/inner.txt"}) {
        // Added to /a/ directly, one byte each, with names the listing would refuse.
        P2KFILE* file = a.Files.Add();
        file->Name = name;
        file->FullPath = std::string("/a/") + name;
        file->Size = 1;
    }
    // A directory named .. holding a file, and a volume named /../: saving either would climb out
    // of the folder.
    P2KDIR* up = AddDir(*a.Dirs, "..", "/a/../");
    ASSERT_NE(up, nullptr);
    P2KFILE* under = up->Files.Add();
    under->Name = "under.txt";
    under->FullPath = "/a/../under.txt";
    under->Size = 1;
    Disks.Add()->Name = "/../"; // a volume name that would climb out as well

    const std::string inner = folder + "inner";
    fs::create_directories(inner);
    // The folder dialog answers inner, and Ok closes the one summary box.
    harness.ui.Queue(ScriptedInteraction::Folder(QString::fromStdString(inner)));
    harness.ui.Queue(ScriptedInteraction::Button(platform::ui::MessageAnswer::Ok));
    form.aFMSaveALL->trigger();
    // Only /a/m/x.txt is saved; nothing appears beside inner.
    EXPECT_EQ(Tree(folder), (QStringList{"inner", "inner/a", "inner/a/m", "inner/a/m/x.txt"}));
    EXPECT_EQ(MessageBoxes(), 1);
    EXPECT_TRUE(HasLine("Not saved: /a/../escape.txt"));
    EXPECT_TRUE(HasLine("Not saved: /a/sub/inner.txt"));
    EXPECT_EQ(phone.JournalCount("File_Create(/a/../escape.txt, -1)"), 0);
    EXPECT_EQ(harness.LogLines().back().text, "Ready");

    // Save directory on the volume: the same.
    Choose({"File Manager", "/a/"});
    harness.ui.Queue(ScriptedInteraction::Folder(QString::fromStdString(inner + "/dir")));
    harness.ui.Queue(ScriptedInteraction::Button(platform::ui::MessageAnswer::Ok));
    form.aFMSaveDir->trigger();
    EXPECT_EQ(Tree(inner + "/dir"), (QStringList{"a", "a/m", "a/m/x.txt"}));
    // Tree(folder) lists inner itself plus the entries below it. The +1 is inner, so every other
    // entry lies inside it.
    EXPECT_EQ(Tree(folder).filter("inner/").size() + 1, Tree(folder).size());
    EXPECT_EQ(harness.ui.Unanswered(), 0);
}

// The first chunk of the 3000 bytes is read, then the next File_Read fails. The earlier local
// x.txt keeps its content, y.txt is still saved, and no partial file is left. The answers are the
// folder, Replace for x.txt and Ok for the summary, which makes two boxes.
TEST_F(TransferWindow, AReadFailingPartWayLeavesTheOlderLocalFileIntact) {
    PhoneBytes("a/m/x.txt", Pattern(3000));
    PhoneBytes("a/m/y.txt", "y");
    TMainForm& form = StartIn({"File Manager", "/a/", "m"});
    LocalFile("x.txt", "older");
    Select({"x.txt", "y.txt"});
    AtChunk(1, [this] { phone.FailNext("File_Read", 1); });
    harness.ui.Queue(ScriptedInteraction::Folder(local.path()));
    harness.ui.Queue(ScriptedInteraction::Button(platform::ui::MessageAnswer::Replace));
    harness.ui.Queue(ScriptedInteraction::Button(platform::ui::MessageAnswer::Ok));
    form.aFMDownload->trigger();

    EXPECT_EQ(Read(folder + "x.txt"), "older");
    EXPECT_EQ(Read(folder + "y.txt"), "y"); // the rest goes on
    EXPECT_TRUE(HasLine("Not saved: /a/m/x.txt could not be read from the phone"));
    ASSERT_EQ(MessageBoxes(), 2);
    EXPECT_TRUE(Requests().back().text.contains("/a/m/x.txt"));
    EXPECT_EQ(Tree(folder), (QStringList{"x.txt", "y.txt"}));
    EXPECT_EQ(harness.LogLines().back().text, "Ready");
}

// A failed open on the phone is reported before any read, and no local file is created.
TEST_F(TransferWindow, AFailedOpenOnThePhoneWritesNoLocalFile) {
    PhoneBytes("a/m/x.txt", "x");
    TMainForm& form = StartIn({"File Manager", "/a/", "m"});
    Select({"x.txt"});
    phone.FailNext("File_Create", 1);
    harness.ui.Queue(ScriptedInteraction::SaveAs(QString::fromStdString(folder + "x.txt")));
    harness.ui.Queue(ScriptedInteraction::Button(platform::ui::MessageAnswer::Ok));
    form.aFMDownload->trigger();
    EXPECT_FALSE(fs::exists(folder + "x.txt"));
    EXPECT_EQ(phone.JournalCount("File_Read(1)"), 0);
    EXPECT_TRUE(HasLine("Not saved: /a/m/x.txt could not be opened on the phone"));
    EXPECT_EQ(harness.LogLines().back().text, "Ready");
}

// A local target that cannot be made gives one red line per file and a single box per command.
TEST_F(TransferWindow, LocalFilesAndFoldersThatCannotBeMadeAreReportedOnce) {
    PhoneBytes("a/m/x.txt", "x");
    PhoneBytes("a/m/y.txt", "y");
    PhoneBytes("a/n/z.txt", "z");
    TMainForm& form = StartIn({"File Manager", "/a/", "m"});
    const std::string plain = LocalFile("plain", "a plain file"); // no folder can be made in it
    Select({"x.txt", "y.txt"});
    harness.ui.Queue(ScriptedInteraction::Folder(QString::fromStdString(plain)));
    harness.ui.Queue(ScriptedInteraction::Button(platform::ui::MessageAnswer::Ok));
    form.aFMDownload->trigger();
    EXPECT_TRUE(HasLine(QString::fromStdString("Not saved: " + plain + "/x.txt: ")));
    EXPECT_TRUE(HasLine(QString::fromStdString("Not saved: " + plain + "/y.txt: ")));
    ASSERT_EQ(MessageBoxes(), 1);
    EXPECT_TRUE(Requests().back().text.contains("y.txt"));
    EXPECT_EQ(harness.LogLines().back().text, "Ready");

    // A folder of the tree that is a plain file on the computer: its files are skipped, the
    // others are saved.
    LocalFile("all/a/n", "in the way");
    // a/n exists as a plain file under the target, so /a/n/ is refused as a whole while /a/m/ is
    // saved, and the plain file keeps its content.
    harness.ui.Queue(ScriptedInteraction::Folder(local.path() + "/all"));
    harness.ui.Queue(ScriptedInteraction::Button(platform::ui::MessageAnswer::Ok));
    form.aFMSaveALL->trigger();
    EXPECT_EQ(Read(folder + "all/a/m/y.txt"), "y");
    EXPECT_EQ(Read(folder + "all/a/n"), "in the way");
    EXPECT_TRUE(HasLine("Not saved: /a/n/: the folder"));
    EXPECT_EQ(MessageBoxes(), 2);
    EXPECT_EQ(harness.LogLines().back().text, "Ready");

    // A link in the chosen folder where a phone folder is to go would lead the files out of it:
    // that folder is refused, and nothing lands where the link points.
    const std::string outside = LocalFile("outside/keep.txt", "k");
    std::filesystem::create_directories(folder + "linked/a");
    // linked/a/m is a link to outside, so saving /a/m/ there would write into outside.
    std::filesystem::create_directory_symlink(folder + "outside", folder + "linked/a/m");
    harness.ui.Queue(ScriptedInteraction::Folder(local.path() + "/linked"));
    harness.ui.Queue(ScriptedInteraction::Button(platform::ui::MessageAnswer::Ok));
    form.aFMSaveALL->trigger();
    // outside still holds only its own file.
    EXPECT_EQ(Tree(folder + "outside"), QStringList{"keep.txt"});
    EXPECT_EQ(Read(folder + "linked/a/n/z.txt"), "z");
    EXPECT_TRUE(HasLine("Not saved: /a/m/: the folder " + QString::fromStdString(folder) +
                        "linked/a/m cannot be made: a link stands in its place"));
    // Each command with a refusal added one box: three in all.
    EXPECT_EQ(MessageBoxes(), 3);
}

// Three files of 3000, 3000 and 1 bytes, 6001 in all. The counted boundaries include the 952-byte
// end of the first file, so the fourth comes after the second file's first 1024 bytes.
TEST_F(TransferWindow, StopInTheMiddleOfADownloadAbandonsTheFileAndTouchesNoLaterOne) {
    PhoneBytes("a/m/1.bin", Pattern(3000));
    PhoneBytes("a/m/2.bin", Pattern(3000));
    PhoneBytes("a/m/3.bin", "3");
    TMainForm& form = StartIn({"File Manager", "/a/", "m"});
    Select({"1.bin", "2.bin", "3.bin"});
    bool runningAtStop = false;
    AtChunk(4, [&] {
        // The second file is in flight: the bar shows one file and a chunk of the next done.
        EXPECT_FALSE(form.sBarTransfer->isHidden());
        EXPECT_EQ(form.sBarTransfer->FilesDone(), 1);
        EXPECT_EQ(form.sBarTransfer->BytesDone(), 3000u + 1024u);
        EXPECT_EQ(form.sBarTransfer->Bytes(), 6001u);
        EXPECT_GT(form.sBarTransfer->pbTransfer->value(), 0);
        // Stop is the one control that works: the actions are disabled.
        EXPECT_FALSE(form.aFMRefresh->isEnabled());
        EXPECT_TRUE(form.sBarTransfer->btnStop->isEnabled());
        // Read inside the hook, while Stop is clicked, to show the command is still running at
        // that moment.
        runningAtStop = form.PhoneCommandRunning;
        form.sBarTransfer->btnStop->click();
    });
    harness.ui.Queue(ScriptedInteraction::Folder(local.path()));
    form.aFMDownload->trigger();

    EXPECT_TRUE(runningAtStop);
    // Only the first file, complete; the abandoned second file leaves nothing.
    EXPECT_EQ(Tree(folder), QStringList{"1.bin"});
    EXPECT_EQ(Read(folder + "1.bin"), Pattern(3000));
    EXPECT_EQ(phone.JournalCount("File_Read(1024)"), 4); // two of each, none of the rest
    EXPECT_EQ(phone.JournalCount("File_Create(/a/m/3.bin, -1)"), 0);
    EXPECT_EQ(phone.JournalCount("File_Close()"), 2);
    EXPECT_TRUE(HasLine("Stopped at /a/m/2.bin"));
    EXPECT_EQ(MessageBoxes(), 0);
    EXPECT_EQ(harness.LogLines().back().text, "Ready");
    EXPECT_TRUE(form.sBarTransfer->isHidden());
    // After a tick the actions are enabled again.
    form.TimerTimer();
    EXPECT_TRUE(form.aFMRefresh->isEnabled());
}

// The phone is unplugged at the first chunk. A tick inside the command keeps the volume branch,
// and the command stops at the current file. Only a tick after the command ends wipes the branch.
TEST_F(TransferWindow, UnpluggingDuringATransferEndsItAndTheWipeWaitsForTheEnd) {
    PhoneBytes("a/m/1.bin", Pattern(3000));
    PhoneBytes("a/m/2.bin", "2");
    TMainForm& form = StartIn({"File Manager", "/a/", "m"});
    Select({"1.bin", "2.bin"});
    int branchDuring = -1;
    AtChunk(1, [&] {
        phone.Plug(false);
        form.TimerTimer(); // a tick in the middle of the command wipes nothing
        branchDuring = Node({"File Manager"})->childCount();
    });
    harness.ui.Queue(ScriptedInteraction::Folder(local.path()));
    form.aFMDownload->trigger();

    // One volume child, /a/, was still there during the command.
    EXPECT_EQ(branchDuring, 1);
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_TRUE(HasLine("Stopped at /a/m/1.bin (the phone went away)"));
    EXPECT_EQ(phone.JournalCount("File_Create(/a/m/2.bin, -1)"), 0);
    EXPECT_EQ(harness.LogLines().back().text, "Ready");
    form.TimerTimer();
    EXPECT_EQ(Node({"File Manager"})->childCount(), 0);
}

TEST_F(TransferWindow, UploadChecksFreeSpaceBeforeEveryFileEqualPasses) {
    PhoneBytes("a/m/keep.txt", "keep");
    TMainForm& form = StartIn({"File Manager", "/a/", "m"});
    const std::string first = LocalFile("first.txt", Pattern(100));
    const std::string large = LocalFile("large.bin", Pattern(200));
    const std::string third = LocalFile("third.txt", Pattern(96));
    // Free: 196 bytes. The first (100) passes, the second (200) does not fit the 96 left, the
    // third (96) fits exactly.
    ASSERT_TRUE(phone.SetCapacity("/a/", 4 + 196));
    harness.ui.Queue(ScriptedInteraction::Open(QStringList{QString::fromStdString(first),
                                                           QString::fromStdString(large),
                                                           QString::fromStdString(third)}));
    harness.ui.Queue(ScriptedInteraction::Button(platform::ui::MessageAnswer::Ok));
    form.aFMUpload->trigger();

    EXPECT_EQ(phone.JournalCount("File_GetFreeSpace(/a/)"), 4); // each file, then the label
    EXPECT_EQ(PhoneRead("a/m/first.txt"), Pattern(100));
    EXPECT_EQ(PhoneRead("a/m/third.txt"), Pattern(96));
    EXPECT_FALSE(fs::exists(harness.PhoneFolder() + "a/m/large.bin"));
    ASSERT_EQ(MessageBoxes(), 1);
    const auto& box = Requests().back();
    EXPECT_EQ(box.caption, "Upload");
    EXPECT_EQ(box.icon, platform::ui::MessageIcon::Question);
    // 200 / 1024 = 0.195 shows as 0.20, and 96 / 1024 = 0.094 as 0.09: two decimals.
    EXPECT_EQ(box.text, QString::fromStdString("Can't upload file '" + large +
                                               "'. File size 0.20 KB, free space 0.09 KB.\n"));
    // Sent files join the model after keep.txt in the order sent, and the list shows all three.
    EXPECT_EQ(Names(FindFiles("/a/m/")), (QStringList{"keep.txt", "first.txt", "third.txt"}));
    EXPECT_EQ(Column(colFilename).size(), 3);
    EXPECT_EQ(harness.LogLines().back().text, "Ready");
}

// When the phone does not tell a volume's free space, the file is not sent and the summary says
// why, instead of comparing its size with a failure code.
TEST_F(TransferWindow, UploadWithoutTheFreeSpaceSendsNothingAndSaysWhy) {
    PhoneBytes("a/m/keep.txt", "keep");
    TMainForm& form = StartIn({"File Manager", "/a/", "m"});
    const std::string file = LocalFile("file.txt", "f");
    // Fails the free-space query made for the single file.
    ASSERT_TRUE(phone.FailNext("File_GetFreeSpace", 1));
    harness.ui.Queue(ScriptedInteraction::Open(QStringList{QString::fromStdString(file)}));
    harness.ui.Queue(ScriptedInteraction::Button(platform::ui::MessageAnswer::Ok));
    form.aFMUpload->trigger();

    EXPECT_FALSE(fs::exists(harness.PhoneFolder() + "a/m/file.txt"));
    EXPECT_EQ(Names(FindFiles("/a/m/")), QStringList{"keep.txt"});
    ASSERT_EQ(MessageBoxes(), 1);
    EXPECT_EQ(Requests().back().text,
              QString::fromStdString("These files were not sent:\n\nNot sent: " + file +
                                     ": the phone did not tell the free space of /a/"));
    EXPECT_EQ(harness.ui.Unanswered(), 0);
}

// Uploading over a listed file, after Replace, sets that entry's size to 1500 instead of adding a
// second x.txt. The upload opens the file with File_Create(path, 0).
TEST_F(TransferWindow, UploadOfAKnownPathChangesItsSizeAndAddsNoSecondEntry) {
    PhoneBytes("a/m/x.txt", "x");
    TMainForm& form = StartIn({"File Manager", "/a/", "m"});
    const std::string x = LocalFile("x.txt", Pattern(1500));
    harness.ui.Queue(ScriptedInteraction::Open(QStringList{QString::fromStdString(x)}));
    harness.ui.Queue(ScriptedInteraction::Button(platform::ui::MessageAnswer::Replace));
    form.aFMUpload->trigger();
    ASSERT_EQ(Names(FindFiles("/a/m/")), QStringList{"x.txt"});
    EXPECT_EQ(FindFiles("/a/m/")->Item(0)->Size, 1500u);
    EXPECT_EQ(PhoneRead("a/m/x.txt"), Pattern(1500));
    EXPECT_EQ(phone.JournalCount("File_Create(/a/m/x.txt, 0)"), 1);
    EXPECT_EQ(Column(colSize), QStringList{"1500"});
}

// A phone file of the same name is replaced only when the user says so, the question saying
// when it is read only; the list then shows what the phone has: the attributes the new file was
// created with.
TEST_F(TransferWindow, UploadAndDropAskBeforeReplacingAPhoneFile) {
    using platform::ui::MessageAnswer;
    PhoneBytes("a/m/x.txt", "phone x");
    PhoneBytes("a/m/y.txt", "phone y");
    PhoneBytes("a/m/z.txt", "phone z");
    // Gives x.txt and y.txt attribute values in the phone image. The question for x.txt calls it
    // read only, and y.txt loses its read-only mark once replaced.
    std::ofstream(harness.PhoneFolder() + "attributes")
        << "0001 0000 /a/m/x.txt\n0021 0000 /a/m/y.txt\n";
    TMainForm& form = StartIn({"File Manager", "/a/", "m"});
    const QStringList locals = {QString::fromStdString(LocalFile("x.txt", "local x")),
                                QString::fromStdString(LocalFile("y.txt", "local y")),
                                QString::fromStdString(LocalFile("new.txt", "local new"))};
    // The answers are the files to send, then Skip for x.txt and Replace for y.txt. new.txt has no
    // namesake, so nothing is asked for it.
    harness.ui.Queue(ScriptedInteraction::Open(locals));
    harness.ui.Queue(ScriptedInteraction::Button(MessageAnswer::Skip));
    harness.ui.Queue(ScriptedInteraction::Button(MessageAnswer::Replace));
    form.aFMUpload->trigger();
    EXPECT_EQ(PhoneRead("a/m/x.txt"), "phone x");
    EXPECT_EQ(PhoneRead("a/m/y.txt"), "local y");
    EXPECT_EQ(PhoneRead("a/m/new.txt"), "local new"); // nothing to ask for
    ASSERT_EQ(MessageBoxes(), 2);
    EXPECT_EQ(Requests()[1].text.toStdString(),
              "/a/m/x.txt is already on the phone and is read only. Replace it with " + folder +
                  "x.txt?");
    EXPECT_TRUE(HasLine(QStringLiteral("Skipped ") + locals[0], Qt::black));
    EXPECT_EQ(phone.JournalCount("File_Create(/a/m/x.txt, 0)"), 0);
    // The list shows at once what a new listing shows: the replaced file is no longer read only.
    ASSERT_EQ(Column(colFilename), (QStringList{"new", "x", "y", "z"}));
    // The list order is new, x, y, z, so index 2 is y, the replaced file.
    const QStringList shown = Column(colAttributes);
    EXPECT_FALSE(shown[2].contains(QStringLiteral("Read only")));
    // A full refresh shows the same attributes the list showed right after the upload.
    Refresh();
    Choose({"File Manager", "/a/", "m"});
    EXPECT_EQ(Column(colAttributes), shown);

    // A drop asks as well; Replace all answers for the rest, a dismissed box stops.
    const std::size_t asked = Requests().size();
    harness.ui.Queue(ScriptedInteraction::Cancel(ScriptedInteraction::Kind::Message));
    EXPECT_TRUE(DropOnFileList({QUrl::fromLocalFile(locals[0]), QUrl::fromLocalFile(locals[1])}));
    EXPECT_EQ(PhoneRead("a/m/x.txt"), "phone x");
    EXPECT_EQ(Requests().size(), asked + 1);
    EXPECT_TRUE(HasLine(QStringLiteral("Stopped at /a/m/x.txt")));
    harness.ui.Queue(ScriptedInteraction::Button(MessageAnswer::ReplaceAll));
    EXPECT_TRUE(DropOnFileList({QUrl::fromLocalFile(locals[0]), QUrl::fromLocalFile(locals[1])}));
    EXPECT_EQ(PhoneRead("a/m/x.txt"), "local x");
    EXPECT_EQ(Requests().size(), asked + 2);
    EXPECT_FALSE(Column(colAttributes)[1].contains(QStringLiteral("Read only")));

    // A replacement the phone does not take whole costs the earlier file too: said so.
    ASSERT_TRUE(phone.FailNext("File_Write", 1));
    // Replace for new.txt, now on the phone, then Ok for the summary. The write fails part way,
    // and both the partly sent file and the earlier new.txt are gone.
    harness.ui.Queue(ScriptedInteraction::Button(MessageAnswer::Replace));
    harness.ui.Queue(ScriptedInteraction::Button(MessageAnswer::Ok));
    EXPECT_TRUE(DropOnFileList({QUrl::fromLocalFile(locals[2])}));
    EXPECT_FALSE(fs::exists(harness.PhoneFolder() + "a/m/new.txt"));
    EXPECT_TRUE(HasLine(QStringLiteral("Not sent: /a/m/new.txt: the phone did not take all of it; "
                                       "its part on the phone was deleted, and the phone's "
                                       "earlier file of this name is gone")));
    EXPECT_EQ(harness.ui.PendingAnswers(), 0u);
    EXPECT_EQ(harness.ui.Unanswered(), 0);
}

// A listed directory whose name is not UTF-8 is uploaded to by the bytes the phone gave, not by
// the decoded text the box shows.
TEST_F(TransferWindow, UploadToAListedDirectoryKeepsTheBytesOfItsName) {
    // A phone directory whose name holds a non-UTF-8 byte. Its upload entry keeps the raw bytes as
    // item data, which is how findData locates it.
    PhoneBytes("a/m/x.txt", "x");
    PhoneBytes("a/d\xff/y.txt", "y");
    TMainForm& form = StartIn({"File Manager", "/a/", "m"});
    const std::string one = LocalFile("one.txt", "1");
    form.cbFMUploadPath->setChecked(true);
    const int listed = form.cboxFMUpload->findData(QByteArray("/a/d\xff/"));
    ASSERT_GE(listed, 0);
    form.cboxFMUpload->setCurrentIndex(listed);
    harness.ui.Queue(ScriptedInteraction::Open(QStringList{QString::fromStdString(one)}));
    form.aFMUpload->trigger();
    // The file lands in that directory and joins its model list beside y.txt.
    EXPECT_EQ(PhoneRead("a/d\xff/one.txt"), "1");
    EXPECT_EQ(Names(FindFiles("/a/d\xff/")).size(), 2);
    EXPECT_EQ(harness.LogLines().back().text, "Ready");
}

// A typed path without a trailing slash is accepted. A path not in the model is still written to
// and asks once for a refresh. A command that sends nothing asks no refresh, and an empty path
// sends nothing.
TEST_F(TransferWindow, UploadToTakesTheTypedPathAndAsksForARefreshWhenItIsUnknown) {
    PhoneBytes("a/m/x.txt", "x");
    PhoneBytes("a/n/y.txt", "y");
    TMainForm& form = StartIn({"File Manager", "/a/", "m"});
    const std::string one = LocalFile("one.txt", "1");
    const std::string two = LocalFile("two.txt", "2");
    form.cbFMUploadPath->setChecked(true);
    EXPECT_TRUE(form.cboxFMUpload->isEnabled());

    form.cboxFMUpload->setEditText(QStringLiteral("/a/n"));
    harness.ui.Queue(ScriptedInteraction::Open(QStringList{QString::fromStdString(one)}));
    form.aFMUpload->trigger();
    EXPECT_EQ(PhoneRead("a/n/one.txt"), "1");
    EXPECT_EQ(Names(FindFiles("/a/n/")), (QStringList{"y.txt", "one.txt"}));
    EXPECT_EQ(Column(colFilename), QStringList{"x"}); // the list shows /a/m/ still

    // /a/new/ exists on the phone but not in the model.
    form.cboxFMUpload->setEditText(QStringLiteral("/a/new/"));
    fs::create_directories(harness.PhoneFolder() + "a/new");
    harness.ui.Queue(ScriptedInteraction::Open(
        QStringList{QString::fromStdString(one), QString::fromStdString(two)}));
    form.aFMUpload->trigger();
    EXPECT_EQ(PhoneRead("a/new/two.txt"), "2");
    const auto plain = std::count_if(Requests().begin(), Requests().end(), [](const auto& r) {
        return r.kind == ScriptedInteraction::Kind::PlainMessage &&
               r.text == "You need refresh file list to see new files.";
    });
    // One refresh prompt for the unknown path, although two files went there.
    EXPECT_EQ(plain, 1);

    // Every file refused: nothing reached the phone, so there is nothing new to list.
    form.cboxFMUpload->setEditText(QStringLiteral("/a/other/"));
    harness.ui.Queue(
        ScriptedInteraction::Open(QStringList{QString::fromStdString(folder + "missing.txt")}));
    harness.ui.Queue(ScriptedInteraction::Button(platform::ui::MessageAnswer::Ok));
    form.aFMUpload->trigger();
    // Still one: the refused upload adds no refresh prompt.
    EXPECT_EQ(std::count_if(
                  Requests().begin(), Requests().end(),
                  [](const auto& r) { return r.kind == ScriptedInteraction::Kind::PlainMessage; }),
              1);

    // An empty text sends nothing and says so.
    form.cboxFMUpload->setEditText(QString());
    phone.ClearJournal();
    const auto asked = Requests().size();
    harness.ui.Queue(ScriptedInteraction::Button(platform::ui::MessageAnswer::Ok));
    form.aFMUpload->trigger();
    ASSERT_EQ(Requests().size(), asked + 1);
    EXPECT_EQ(Requests().back().kind, ScriptedInteraction::Kind::Message);
    EXPECT_TRUE(Requests().back().text.contains("Nothing was sent"));
    EXPECT_EQ(phone.Journal(), "");
    // Unticking the box disables the path entry.
    form.cbFMUploadPath->setChecked(false);
    EXPECT_FALSE(form.cboxFMUpload->isEnabled());
    EXPECT_EQ(harness.ui.Unanswered(), 0);
}

// "Upload to:" another volume: its free space decides, not the shown volume's. A local name the
// phone could not list (100 characters or more) is refused before anything is sent.
TEST_F(TransferWindow, UploadToAnotherVolumeAsksItsFreeSpaceAndRefusesNamesThePhoneCannotHold) {
    PhoneBytes("a/m/x.txt", "x");
    PhoneBytes("b/k/z.txt", "z");
    TMainForm& form = StartIn({"File Manager", "/a/", "m"});
    ASSERT_TRUE(phone.SetCapacity("/a/", 1)); // the shown volume is full
    const std::string fits = LocalFile("fits.txt", Pattern(50));
    const std::string longName = LocalFile(std::string(100, 'n'), "l");
    form.cbFMUploadPath->setChecked(true);
    form.cboxFMUpload->setEditText(QStringLiteral("/b/k/"));
    phone.ClearJournal();
    harness.ui.Queue(ScriptedInteraction::Open(
        QStringList{QString::fromStdString(fits), QString::fromStdString(longName)}));
    harness.ui.Queue(ScriptedInteraction::Button(platform::ui::MessageAnswer::Ok));
    form.aFMUpload->trigger();

    EXPECT_EQ(PhoneRead("b/k/fits.txt"), Pattern(50));
    // Free space is asked only of /b/, the target volume, and once: the long name is refused
    // before any query.
    EXPECT_EQ(phone.JournalCount("File_GetFreeSpace(/b/)"), 1);
    EXPECT_FALSE(fs::exists(harness.PhoneFolder() + "b/k/" + std::string(100, 'n')));
    EXPECT_EQ(phone.JournalCount("File_Create(/b/k/" + std::string(100, 'n') + ", 0)"), 0);
    ASSERT_EQ(MessageBoxes(), 1); // the summary
    EXPECT_TRUE(Requests().back().text.contains("100 characters or more"));
    EXPECT_EQ(Names(FindFiles("/b/k/")), (QStringList{"z.txt", "fits.txt"}));
    EXPECT_EQ(harness.ui.Unanswered(), 0);
    EXPECT_EQ(harness.LogLines().back().text, "Ready");
}

// A write failing part way, or the close refusing the file after the last byte: either way the
// phone did not take the file, so its part is deleted, it is named, and the model leaves it out.
TEST_F(TransferWindow, AnUploadFailingPartWayEntersNothingAndLeavesNoPartialFile) {
    // Two passes. In the first, big.bin's write fails at its first chunk boundary; in the second,
    // its close fails. Either way big.bin is deleted from the phone and left out of the model,
    // while small.txt is sent.
    PhoneBytes("a/m/x.txt", "x");
    TMainForm& form = StartIn({"File Manager", "/a/", "m"});
    const std::string big = LocalFile("big.bin", Pattern(3000));
    const std::string small = LocalFile("small.txt", "s");
    for (const char* failing : {"File_Write", "File_Close"}) {
        SCOPED_TRACE(failing);
        phone.ClearJournal(); // small.txt is sent again: its entry takes the size, no second one
        const auto boxes = MessageBoxes();
        if (std::string(failing) == "File_Write")
            AtChunk(1, [this] { phone.FailNext("File_Write", 1); });
        else
            ASSERT_TRUE(phone.FailNext("File_Close", 1));
        harness.ui.Queue(ScriptedInteraction::Open(
            QStringList{QString::fromStdString(big), QString::fromStdString(small)}));
        // The second time, small.txt is on the phone: it is replaced when the user says so.
        const bool again = std::string(failing) == "File_Close";
        if (again)
            harness.ui.Queue(ScriptedInteraction::Button(platform::ui::MessageAnswer::Replace));
        harness.ui.Queue(ScriptedInteraction::Button(platform::ui::MessageAnswer::Ok));
        form.aFMUpload->trigger();
        // Drops the chunk hook so it cannot act in the next pass.
        platform::SetPauseFunction([](unsigned) {});

        EXPECT_EQ(Names(FindFiles("/a/m/")), (QStringList{"x.txt", "small.txt"}));
        EXPECT_FALSE(fs::exists(harness.PhoneFolder() + "a/m/big.bin"));
        EXPECT_EQ(phone.JournalCount("File_Delete(/a/m/big.bin)"), 1);
        EXPECT_TRUE(HasLine("Not sent: /a/m/big.bin"));
        EXPECT_EQ(PhoneRead("a/m/small.txt"), "s");
        EXPECT_EQ(Column(colFilename), (QStringList{"small", "x"}));
        // One summary box, plus the Replace question in the second pass.
        EXPECT_EQ(MessageBoxes(), boxes + (again ? 2 : 1));
        EXPECT_TRUE(Requests().back().text.contains("Not sent: /a/m/big.bin"));
        // big.bin replaced nothing; small.txt, sent again, would have said so.
        EXPECT_FALSE(Requests().back().text.contains("earlier file"));
        EXPECT_EQ(harness.LogLines().back().text, "Ready");
    }
}

// Stop at big.bin's second chunk deletes its part on the phone and sends nothing after it.
TEST_F(TransferWindow, StopInTheMiddleOfAnUploadDeletesThePartAndSendsNoMore) {
    PhoneBytes("a/m/x.txt", "x");
    TMainForm& form = StartIn({"File Manager", "/a/", "m"});
    const std::string big = LocalFile("big.bin", Pattern(3000));
    const std::string after = LocalFile("after.txt", "a");
    AtChunk(2, [&] { form.sBarTransfer->btnStop->click(); });
    harness.ui.Queue(ScriptedInteraction::Open(
        QStringList{QString::fromStdString(big), QString::fromStdString(after)}));
    form.aFMUpload->trigger();

    EXPECT_FALSE(fs::exists(harness.PhoneFolder() + "a/m/big.bin"));
    EXPECT_FALSE(fs::exists(harness.PhoneFolder() + "a/m/after.txt"));
    EXPECT_EQ(phone.JournalCount("File_Create(/a/m/after.txt, 0)"), 0);
    EXPECT_EQ(Names(FindFiles("/a/m/")), QStringList{"x.txt"});
    EXPECT_TRUE(HasLine("Stopped at /a/m/big.bin"));
    EXPECT_EQ(MessageBoxes(), 0);
    EXPECT_EQ(harness.LogLines().back().text, "Ready");
}

// A missing file and a folder are refused with their reasons, and the good file after them is
// still sent.
TEST_F(TransferWindow, LocalFilesThatCannotBeSentAreNamedAndTheOthersGoOn) {
    PhoneBytes("a/keep.txt", "k");
    TMainForm& form = StartIn({"File Manager", "/a/"});
    fs::create_directories(folder + "adir");
    const std::string good = LocalFile("good.txt", "g");
    harness.ui.Queue(ScriptedInteraction::Open(
        QStringList{QString::fromStdString(folder + "missing.txt"),
                    QString::fromStdString(folder + "adir"), QString::fromStdString(good)}));
    harness.ui.Queue(ScriptedInteraction::Button(platform::ui::MessageAnswer::Ok));
    form.aFMUpload->trigger();
    // One box for the command, however many files it refused, each named with its reason.
    ASSERT_EQ(MessageBoxes(), 1);
    EXPECT_EQ(Requests().back().text,
              QString::fromStdString("These files were not sent:\n\nNot sent: " + folder +
                                     "missing.txt: it cannot be opened: No such file or "
                                     "directory\nNot sent: " +
                                     folder + "adir: it is a folder"));
    EXPECT_TRUE(HasLine(QString::fromStdString("Not sent: " + folder + "adir: it is a folder")));
    EXPECT_EQ(PhoneRead("a/good.txt"), "g");
    EXPECT_EQ(harness.ui.Unanswered(), 0);
}

// A desktop that proposes a move (Shift held in a file manager) still gets a copy for its
// answer: the local files dropped stay where they are.
TEST_F(TransferWindow, ADropProposedAsAMoveIsAnsweredAsACopy) {
    PhoneBytes("a/m/x.txt", "x");
    TMainForm& form = StartIn({"File Manager", "/a/", "m"});
    const std::string dropped = LocalFile("moved.txt", "m");
    QCoreApplication::processEvents(); // the queued drop acceptance
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(dropped))});
    const Qt::DropActions both = Qt::CopyAction | Qt::MoveAction;
    // Both drop targets, the file list and the hex view, must turn a proposed move into a copy, on
    // enter and on drop.
    for (QWidget* target :
         {form.lvFM->viewport(), static_cast<QWidget*>(form.HexSeem->viewport())}) {
        SCOPED_TRACE(target->parentWidget()->objectName().toStdString());
        QDragEnterEvent enter(QPoint(5, 5), both, &data, Qt::LeftButton, Qt::ShiftModifier);
        enter.setDropAction(Qt::MoveAction);
        QCoreApplication::sendEvent(target, &enter);
        EXPECT_TRUE(enter.isAccepted());
        EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
        QDropEvent drop(QPointF(5, 5), both, &data, Qt::LeftButton, Qt::ShiftModifier);
        drop.setDropAction(Qt::MoveAction);
        QCoreApplication::sendEvent(target, &drop);
        EXPECT_TRUE(drop.isAccepted());
        EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(PhoneRead("a/m/moved.txt"), "m");
    EXPECT_EQ(Read(dropped), "m");
}

// With Upload to: set to /a/n/, a drop still goes to the shown /a/m/. A URL that is not a local
// file is refused in the summary, while the local file is sent.
TEST_F(TransferWindow, DroppedFilesGoToTheShownDirectoryOnlyWhileAPhoneIsThere) {
    PhoneBytes("a/m/x.txt", "x");
    PhoneBytes("a/n/y.txt", "y");
    TMainForm& form = StartIn({"File Manager", "/a/", "m"});
    form.cbFMUploadPath->setChecked(true);
    form.cboxFMUpload->setEditText(QStringLiteral("/a/n/"));
    const std::string dropped = LocalFile("dropped.txt", "d");
    QCoreApplication::processEvents(); // the queued drop acceptance
    ASSERT_TRUE(form.lvFM->acceptDrops());

    // DropOnFileList returns whether the list took the drop.
    auto drop = [&](const QList<QUrl>& urls) { return DropOnFileList(urls); };
    harness.ui.Queue(ScriptedInteraction::Button(platform::ui::MessageAnswer::Ok));
    const std::size_t linesBefore = harness.LogLines().size();
    EXPECT_TRUE(drop({QUrl::fromLocalFile(QString::fromStdString(dropped)),
                      QUrl(QStringLiteral("https://example.org/remote.txt"))}));
    // The list shown again writes the one "Ready"; the drop writes none of its own.
    const auto lines = harness.LogLines();
    EXPECT_EQ(std::count_if(lines.begin() + std::ptrdiff_t(linesBefore), lines.end(),
                            [](const auto& line) { return line.text == "Ready"; }),
              1);
    EXPECT_EQ(PhoneRead("a/m/dropped.txt"), "d");
    EXPECT_FALSE(fs::exists(harness.PhoneFolder() + "a/n/dropped.txt"));
    EXPECT_EQ(Names(FindFiles("/a/m/")), (QStringList{"x.txt", "dropped.txt"}));
    EXPECT_EQ(Column(colFilename), (QStringList{"dropped", "x"}));
    ASSERT_EQ(MessageBoxes(), 1);
    EXPECT_TRUE(Requests().back().text.contains("it is not a local file"));
    EXPECT_EQ(harness.LogLines().back().text, "Ready");

    // While a command runs, and without a phone, nothing is taken.
    phone.ClearJournal();
    {
        // While a command runs, the list refuses the drop.
        PhoneCommandScope running(form);
        EXPECT_FALSE(drop({QUrl::fromLocalFile(QString::fromStdString(dropped))}));
    }
    // Unplugging, once events have run, turns drop acceptance off.
    phone.Plug(false);
    QCoreApplication::processEvents();
    EXPECT_FALSE(form.lvFM->acceptDrops());
    EXPECT_FALSE(drop({QUrl::fromLocalFile(QString::fromStdString(dropped))}));
    EXPECT_EQ(phone.Journal(), "");
    EXPECT_EQ(harness.ui.Unanswered(), 0);
}

} // namespace
