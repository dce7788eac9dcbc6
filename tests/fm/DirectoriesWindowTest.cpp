/*
 * Checks the File Manager's Create directory and Delete directory commands against a scripted
 * phone. A created directory gets a kx_newfolder.txt marker holding its own path and becomes the
 * current tree node. A delete is followed by a File_Create probe in the deleted path, and only
 * what the phone confirms is taken out of the tree, the model and the upload paths. Names are
 * checked before any call. Each phone call is made to fail in turn, and tree, model and phone must
 * still agree.
 */
#include "FileOpsFixture.h"
#include "fm/SortOrder.h"

namespace {

using Kind = platform::ui::ScriptedInteraction::Kind;
using platform::ui::MessageAnswer;
using platform::ui::MessageButtons;
using platform::ui::MessageIcon;

// Failure and success colours of log lines, matched by Logged.
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 128, 0);

class DirectoriesWindow : public FileOpsWindow {
protected:
    // Queues the typed name as the answer to the name query. Then it ticks the timer and triggers
    // the action only if it is enabled.
    void CreateDir(const QString& name) {
        harness.ui.Queue(ScriptedInteraction::Text(name));
        harness.Form().TimerTimer();
        ASSERT_TRUE(harness.Form().aFMCreateDir->isEnabled());
        harness.Form().aFMCreateDir->trigger();
    }
    // Queues Yes to the confirmation before triggering the delete.
    void DeleteDir() {
        harness.ui.Queue(ScriptedInteraction::Button(MessageAnswer::Yes));
        harness.Form().TimerTimer();
        ASSERT_TRUE(harness.Form().aFMDeleteDir->isEnabled());
        harness.Form().aFMDeleteDir->trigger();
    }
    // Chooses the node as a right click does and forgets what was logged and called.
    void ChooseNode(std::initializer_list<const char*> node) {
        Choose(node);
        phone.ClearJournal();
        MarkLog();
    }
    // Every entry of the upload combo box, so a test can see which directory paths the form still
    // offers.
    QStringList UploadPaths() {
        QStringList paths;
        for (int i = 0; i < harness.Form().cboxFMUpload->count(); ++i)
            paths.append(harness.Form().cboxFMUpload->itemText(i));
        return paths;
    }
};

TEST_F(DirectoriesWindow, ACreatedDirectoryHoldsItsMarkerAndIsShown) {
    TMainForm& form = StartListed();
    ChooseNode({"File Manager", "/a/", "mobile"});
    CreateDir("NewDir");

    const auto asked = Requests(Kind::Query);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].caption, "Create directory");
    EXPECT_EQ(asked[0].text, "Enter directory name:");
    EXPECT_EQ(asked[0].preset, "NewDir");
    // The path gets one trailing slash. The marker's 17 bytes are its directory's path, since
    // "/a/mobile/NewDir/" has 17 characters.
    EXPECT_EQ(phone.Journal(), "File_CreateDir(/a/mobile/NewDir/, 0)\n"
                               "File_Create(/a/mobile/NewDir/kx_newfolder.txt, 0)\n"
                               "File_Write(17)\n"
                               "File_Close()\n");
    EXPECT_EQ(PhoneContent("/a/mobile/NewDir/kx_newfolder.txt"), "/a/mobile/NewDir/");
    EXPECT_TRUE(Logged("Directory '/a/mobile/NewDir/' created.", kGreen));
    EXPECT_TRUE(NewRedLines().isEmpty());

    // The new node is made current with a folder icon, and the list shows the marker alone.
    QTreeWidgetItem* node = Node({"File Manager", "/a/", "mobile", "NewDir"});
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(form.MenuTree->currentItem(), node);
    EXPECT_EQ(node->icon(0).cacheKey(), form.ImageListTree.Icon(TreeImage::Folder).cacheKey());
    EXPECT_EQ(form.FMPath, "/a/mobile/NewDir/");
    EXPECT_EQ(Column(colFilename), QStringList{"kx_newfolder"});
    EXPECT_EQ(Column(colExtension), QStringList{"txt"});
    EXPECT_EQ(Column(colSize), QStringList{"17"});
    EXPECT_EQ(Column(colAttributes), QStringList{"User file"});
    // The marker is the only file the model holds for the new directory.
    const P2KFILE* marker = FindFiles("/a/mobile/NewDir/")->Item(0);
    EXPECT_EQ(marker->Aux, 7);
    EXPECT_EQ(LastLine(), "Ready");
    ExpectModelIsWhatThePhoneHolds("after creating");
    ExpectTreeIsTheModel("after creating");
}

// A trailing slash is not doubled. A name that already exists, including an empty name that
// resolves to the chosen directory, is refused with a box and a red line, and no phone call is
// made.
TEST_F(DirectoriesWindow, TheNewPathGetsOneSlashAndAnExistingOneIsRefusedWithoutACall) {
    StartListed();
    struct Case {
        const char* typed;
        const char* path;     // of the directory created or refused
        bool exists;          // refused as existing
        const char* nodeText; // of the created node
    };
    // "Slashed/" creates /a/mobile/Slashed/. Typing "Slashed" then names the same path and is
    // refused. "sub" is new, so the node ends with exactly two children.
    for (const Case& c : {
             Case{"Slashed/", "/a/mobile/Slashed/", false, "Slashed"},
             Case{"Slashed", "/a/mobile/Slashed/", true, nullptr},
             Case{"", "/a/mobile/", true, nullptr}, // the chosen directory itself
             Case{"sub", "/a/mobile/sub/", false, "sub"},
         }) {
        ChooseNode({"File Manager", "/a/", "mobile"});
        CreateDir(c.typed);
        if (c.exists) {
            EXPECT_EQ(phone.Journal(), "") << c.typed;
            const auto boxes = Requests(Kind::Message);
            ASSERT_EQ(boxes.size(), 1u) << c.typed;
            EXPECT_EQ(boxes[0].caption, "Error");
            EXPECT_EQ(boxes[0].text, QString("Directory '%1' already exist.").arg(c.path));
            EXPECT_EQ(boxes[0].icon, MessageIcon::Information);
            EXPECT_EQ(boxes[0].buttons, MessageButtons::Ok);
            EXPECT_TRUE(Logged(QString("Directory '%1' already exist.").arg(c.path), kRed));
        } else {
            EXPECT_EQ(phone.JournalCount(std::string("File_CreateDir(") + c.path + ", 0)"), 1);
            EXPECT_NE(Node({"File Manager", "/a/", "mobile", c.nodeText}), nullptr) << c.typed;
            EXPECT_TRUE(NewRedLines().isEmpty()) << c.typed;
        }
        EXPECT_EQ(LastLine(), "Ready") << c.typed;
    }
    EXPECT_EQ(ChildTexts(Node({"File Manager", "/a/", "mobile"})), (QStringList{"Slashed", "sub"}));
    ExpectModelIsWhatThePhoneHolds("after the names");
}

TEST_F(DirectoriesWindow, NamesThePhoneCannotHoldAreRefusedBeforeAnyCall) {
    StartListed();
    // Names with a slash, dot names, a tab and a 100-character name are each refused before any
    // phone call.
    for (const QString& typed : {QString("a/b"), QString("/"), QString(".."), QString("../"),
                                 QString("."), QString("tab\there"), QString(100, QChar('n'))}) {
        ChooseNode({"File Manager", "/a/", "mobile"});
        CreateDir(typed);
        EXPECT_EQ(phone.Journal(), "") << typed.toStdString();
        const auto boxes = Requests(Kind::Message);
        ASSERT_EQ(boxes.size(), 1u) << typed.toStdString();
        EXPECT_EQ(boxes[0].caption, "Error");
        // The box text and the single red line are the same message.
        EXPECT_TRUE(boxes[0].text.startsWith("Directory name '")) << boxes[0].text.toStdString();
        EXPECT_EQ(boxes[0].icon, MessageIcon::Error);
        const QStringList red = NewRedLines();
        ASSERT_EQ(red.size(), 1) << typed.toStdString();
        EXPECT_EQ(red[0], boxes[0].text);
        EXPECT_EQ(LastLine(), "Ready");
    }
    EXPECT_EQ(ChildTexts(Node({"File Manager", "/a/", "mobile"})), QStringList{});
}

TEST_F(DirectoriesWindow, CancellingTheNameLogsReadyOnly) {
    TMainForm& form = StartListed();
    ChooseNode({"File Manager", "/a/", "mobile"});
    // Cancelling the name query makes no call, and the only log line is "Ready".
    harness.ui.Queue(ScriptedInteraction::Cancel(Kind::Query));
    form.TimerTimer();
    form.aFMCreateDir->trigger();
    EXPECT_EQ(phone.Journal(), "");
    ASSERT_EQ(NewLines().size(), 1u);
    EXPECT_EQ(LastLine(), "Ready");
}

TEST_F(DirectoriesWindow, AFailedMarkerIsAFailedDirectory) {
    TMainForm& form = StartListed();
    ChooseNode({"File Manager", "/a/", "mobile"});
    // CreateDir succeeds, and then writing the marker fails. The whole directory counts as not
    // created: no node, no model entry, and the parent stays current.
    ASSERT_TRUE(phone.FailNext("File_Create", 1));
    CreateDir("NewDir");

    const auto boxes = Requests(Kind::Message);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Error");
    EXPECT_EQ(boxes[0].text, "Can't create directory '/a/mobile/NewDir/'");
    EXPECT_EQ(boxes[0].icon, MessageIcon::Error);
    EXPECT_TRUE(Logged("Directory '/a/mobile/NewDir/' not created.", kRed));
    EXPECT_EQ(Node({"File Manager", "/a/", "mobile", "NewDir"}), nullptr);
    EXPECT_FALSE(DirExists(Disks, "/a/mobile/NewDir/"));
    EXPECT_EQ(form.MenuTree->currentItem(), Node({"File Manager", "/a/", "mobile"}));
    EXPECT_EQ(LastLine(), "Ready");
    ExpectModelIsWhatThePhoneHolds("marker failed");
}

// Deleting /a/x/ also drops /a/x/sub/ from the model and from the upload paths. The tree selects
// the parent volume.
TEST_F(DirectoriesWindow, ADeletedDirectoryLeavesTheTreeTheModelAndTheUploadPaths) {
    TMainForm& form = StartListed();
    ASSERT_TRUE(UploadPaths().contains("/a/x/sub/"));
    ChooseNode({"File Manager", "/a/", "x"});
    DeleteDir();

    const auto asked = Requests(Kind::Message);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].caption, "Delete directory");
    EXPECT_EQ(asked[0].text, "Delete directory '/a/x/' with all subdirectories and files?");
    EXPECT_EQ(asked[0].icon, MessageIcon::Question);
    EXPECT_EQ(asked[0].buttons, MessageButtons::YesNo);
    // After File_DeleteDir, the command probes the deleted path by creating a marker file there.
    EXPECT_EQ(phone.JournalCount("File_DeleteDir(/a/x/)"), 1);
    EXPECT_EQ(phone.JournalCount("File_Create(/a/x/kx_newfolder.txt, 0)"), 1);
    EXPECT_FALSE(OnPhone("/a/x"));
    EXPECT_TRUE(Logged("Directory '/a/x/' deleted.", kGreen));
    EXPECT_EQ(Node({"File Manager", "/a/", "x"}), nullptr);
    EXPECT_EQ(form.MenuTree->currentItem(), Node({"File Manager", "/a/"}));
    EXPECT_EQ(form.FMPath, "/a/");
    EXPECT_FALSE(DirExists(Disks, "/a/x/"));
    EXPECT_FALSE(DirExists(Disks, "/a/x/sub/"));
    // Only the paths outside the deleted branch remain.
    EXPECT_EQ(UploadPaths(), (QStringList{"/a/mobile/", "/b/k/"}));
    EXPECT_EQ(LastLine(), "Ready");
    ExpectTreeIsTheModel("after deleting");

    // Created, deleted, created again: the name is free each time.
    for (int round = 0; round < 2; ++round) {
        ChooseNode({"File Manager", "/a/"});
        CreateDir("x");
        EXPECT_TRUE(Logged("Directory '/a/x/' created.", kGreen)) << round;
        EXPECT_EQ(form.MenuTree->currentItem(), Node({"File Manager", "/a/", "x"}));
        ChooseNode({"File Manager", "/a/", "x"});
        DeleteDir();
        EXPECT_TRUE(Logged("Directory '/a/x/' deleted.", kGreen)) << round;
        EXPECT_FALSE(Logged("Can't delete directory '/a/x/'.", kRed)) << round;
    }
    ChooseNode({"File Manager", "/a/"});
    CreateDir("x");
    EXPECT_TRUE(OnPhone("/a/x/kx_newfolder.txt"));
    ExpectModelIsWhatThePhoneHolds("created again");
    ExpectTreeIsTheModel("created again");
}

TEST_F(DirectoriesWindow, ADirectoryThePhoneKeepsStaysWithARedLineAndABox) {
    TMainForm& form = StartListed();
    // One listed directory, and one created here, whose marker the phone already holds.
    ChooseNode({"File Manager", "/a/", "mobile"});
    CreateDir("made");
    struct Case {
        std::initializer_list<const char*> node;
        const char* path;
        bool markerBefore;
    };
    // Two cases: /a/x/ never had a marker, and /a/mobile/made/ got one when CreateDir ran just
    // above.
    for (const Case& c :
         {Case{{"File Manager", "/a/", "x"}, "/a/x/", false},
          Case{{"File Manager", "/a/", "mobile", "made"}, "/a/mobile/made/", true}}) {
        ChooseNode(c.node);
        ASSERT_TRUE(phone.FailNext("File_DeleteDir", 1));
        DeleteDir();
        const std::string probe = std::string(c.path) + "kx_newfolder.txt";
        // The probe is created and closed once after the refused delete.
        EXPECT_EQ(phone.JournalCount("File_Create(" + probe + ", 0)"), 1) << c.path;
        EXPECT_EQ(phone.JournalCount("File_Close()"), 1) << c.path;
        // A probe made here is removed again; a marker that was there stays, as it was.
        EXPECT_EQ(phone.JournalCount("File_Delete(" + probe + ")"), c.markerBefore ? 0 : 1);
        EXPECT_EQ(OnPhone(probe), c.markerBefore) << c.path;
        if (c.markerBefore) {
            EXPECT_EQ(PhoneContent(probe), c.path);
        }
        EXPECT_TRUE(Logged(QString("Can't delete directory '%1'.").arg(c.path), kRed));
        const auto boxes = Requests(Kind::Message);
        // The first box is the confirmation, the second the error.
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[1].caption, "Error");
        EXPECT_EQ(boxes[1].text, QString("Can't delete directory '%1'.").arg(c.path));
        EXPECT_EQ(boxes[1].icon, MessageIcon::Error);
        EXPECT_NE(Node(c.node), nullptr);
        EXPECT_EQ(form.MenuTree->currentItem(), Node(c.node));
        EXPECT_EQ(LastLine(), "Ready");
    }
    ExpectModelIsWhatThePhoneHolds("directories kept");
}

// The phone pulled right after the delete: the directory counts as gone only when the phone
// said so; a refused delete whose probe then fails on a phone that went away proves nothing.
TEST_F(DirectoriesWindow, APhonePulledAfterARefusedDeleteKeepsTheDirectory) {
    TMainForm& form = StartListed();
    struct Case {
        bool deleteRefused;
        bool gone; // the directory leaves the tree and the model
    };
    // With the delete refused, the later probe fails on a phone that has gone, so the directory
    // stays. With the delete taken, it goes even though the probe fails.
    for (const Case& c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.deleteRefused ? "delete refused" : "delete taken");
        RestorePhone();
        ChooseNode({"File Manager", "/a/", "x"});
        if (c.deleteRefused) {
            ASSERT_TRUE(phone.FailNext("File_DeleteDir", 1));
        }
        // The phone goes away after one more call, the delete, so the probe that follows fails.
        ASSERT_TRUE(phone.UnplugAfter(1));
        DeleteDir();
        EXPECT_EQ(phone.JournalCount("File_Create(/a/x/kx_newfolder.txt, 0)"), 1);
        EXPECT_EQ(Node({"File Manager", "/a/", "x"}) == nullptr, c.gone);
        EXPECT_EQ(FindFiles("/a/x/") == nullptr, c.gone);
        EXPECT_EQ(UploadPaths().contains("/a/x/"), !c.gone);
        EXPECT_EQ(Logged("Directory '/a/x/' deleted.", kGreen), c.gone);
        EXPECT_EQ(
            Logged("Directory '/a/x/' is still there: the phone did not say it was deleted.", kRed),
            !c.gone);
        EXPECT_EQ(LastLine(), "Ready");
        // The phone is plugged back and the timer ticked, so the next case starts connected.
        phone.Plug(true);
        form.TimerTimer();
    }
}

TEST_F(DirectoriesWindow, AnsweringNoDeletesNothingAndAVolumeIsNeverDeleted) {
    TMainForm& form = StartListed();
    ChooseNode({"File Manager", "/a/", "x"});
    harness.ui.Queue(ScriptedInteraction::Button(MessageAnswer::No));
    form.TimerTimer();
    form.aFMDeleteDir->trigger();
    EXPECT_EQ(phone.Journal(), "");
    EXPECT_TRUE(NewLines().empty());

    // A volume's node is never deleted, and a node outside the branch is no directory: no
    // question, no call.
    ChooseNode({"File Manager", "/a/"});
    form.TimerTimer();
    form.aFMDeleteDir->trigger();
    ChooseNode({"Log"});
    form.FMDirSelected = true; // kept from the branch, as the navigation keeps it
    form.TimerTimer();
    // With FMDirSelected forced on, Create directory is enabled. Triggering both commands on the
    // Log node must still ask nothing and call nothing.
    ASSERT_TRUE(form.aFMCreateDir->isEnabled());
    form.aFMDeleteDir->trigger();
    form.aFMCreateDir->trigger();
    EXPECT_EQ(phone.Journal(), "");
    EXPECT_TRUE(Requests(Kind::Message).empty());
    EXPECT_TRUE(Requests(Kind::Query).empty());
    EXPECT_NE(Node({"File Manager", "/a/"}), nullptr);
    EXPECT_NE(Node({"Log"}), nullptr);
}

// Each phone call of the commands failing in turn.
TEST_F(DirectoriesWindow, EachCallFailingLeavesTheModelAndTheTreeAsThePhoneIs) {
    TMainForm& form = StartListed();
    struct Case {
        const char* command; // "create" or "delete"
        std::vector<const char*> failing;
    };
    // The cases with no failure record each command's calls. Every other case fails one of those
    // calls, or a second one after a refused delete.
    for (const Case& c : {
             Case{"create", {}},
             Case{"create", {"File_CreateDir"}},
             Case{"create", {"File_Create"}},
             Case{"create", {"File_Write"}},
             Case{"create", {"File_Close"}},
             Case{"delete", {}},
             Case{"delete", {"File_DeleteDir"}},
             Case{"delete", {"File_Create"}},
             Case{"delete", {"File_GetFreeSpace"}},
             Case{"delete", {"File_DeleteDir", "File_Close"}},
             Case{"delete", {"File_DeleteDir", "File_Delete"}},
         }) {
        // The label names the command and its failing calls, so a failed expectation shows which
        // case it came from.
        const bool create = std::string(c.command) == "create";
        std::string label = c.command;
        for (const char* entry : c.failing)
            label += std::string(" ") + entry;
        RestorePhone();
        ChooseNode(create ? std::initializer_list<const char*>{"File Manager", "/a/", "mobile"}
                          : std::initializer_list<const char*>{"File Manager", "/a/", "x"});
        // Each listed call fails only once, at its next use.
        for (const char* entry : c.failing)
            ASSERT_TRUE(phone.FailNext(entry, 1));
        if (create)
            CreateDir("NewDir");
        else
            DeleteDir();
        if (c.failing.empty()) {
            // The calls the command makes, each of which fails in a case of its own.
            EXPECT_EQ(phone.Journal(),
                      create ? "File_CreateDir(/a/mobile/NewDir/, 0)\n"
                               "File_Create(/a/mobile/NewDir/kx_newfolder.txt, 0)\n"
                               "File_Write(17)\nFile_Close()\n"
                             : "File_DeleteDir(/a/x/)\nFile_Create(/a/x/kx_newfolder.txt, 0)\n"
                               "File_GetFreeSpace(/a/)\n")
                << label;
        } else {
            EXPECT_FALSE(NewRedLines().isEmpty()) << label;
        }
        EXPECT_EQ(LastLine(), "Ready") << label;
        // Whatever failed, the list shows what the model holds for the current path.
        EXPECT_EQ(ItemNames(), ModelNames(form.FMPath)) << label;
        ExpectTreeIsTheModel(label);
        ExpectModelIsWhatThePhoneHolds(label);
        // The tree is compared again after the comparison with the phone.
        ExpectTreeIsTheModel(label + ", listed again");
    }
}

} // namespace
