/*
 * Drives the main window's refresh commands against a phone image built from files and folders,
 * then checks the volume records, tree nodes, upload path box, log and the phone's call journal.
 * Each test builds the image with MakePhone, starts the form, and refreshes through the fixture's
 * Refresh or by ticking the timer and triggering an action. The timer tick matters because it sets
 * the actions' enabled state. The journal counts calls such as File_CountEx and File_ListEx per
 * volume, which is how the tests tell a listed volume from a skipped one. The last tests hold a
 * PhoneCommandScope open to check that a running command blocks further commands and tree input.
 */
#include "WindowFixture.h"
#include "app/PhoneCommandScope.h"
#include "app/TransferProgress.h"
#include "fm/SortOrder.h"

#include <QProgressBar>
#include <QPushButton>

namespace {

// Fixture that adds one phone layout shared by the tests below: two volumes, with /a/ holding four
// files at several depths.
class RefreshWindow : public PhoneWindow {
protected:
    // /a/: x.txt, m/2.jpg, m/p/1.jpg, m/p/3.jpg; /b/: k/b.txt; and an empty directory.
    void MakePhone() {
        PhoneFile("a/x.txt");
        PhoneFile("a/m/p/1.jpg");
        PhoneFile("a/m/2.jpg");
        PhoneFile("a/m/p/3.jpg");
        PhoneFile("b/k/b.txt");
        // A directory chain with no file in it: after a refresh the tests expect no node and no
        // directory record for it.
        PhoneFolder("a/empty/deeper");
    }
};

// Five files give /a/ four records and /b/ one. Directories appear in the tree only where a file
// lies below them, and the upload box offers each such directory but not the volume roots.
TEST_F(RefreshWindow, BuildsTheModelTreeAndUploadPathsFromTheListing) {
    MakePhone();
    TMainForm& form = Start();
    Refresh();

    ASSERT_EQ(Disks.Count(), 2);
    EXPECT_EQ(ChildTexts(Node({"File Manager"})), (QStringList{"/a/", "/b/"}));
    EXPECT_EQ(ChildTexts(Node({"File Manager", "/a/"})), QStringList{"m"});
    EXPECT_EQ(ChildTexts(Node({"File Manager", "/a/", "m"})), QStringList{"p"});
    EXPECT_EQ(ChildTexts(Node({"File Manager", "/b/"})), QStringList{"k"});
    // Neither /a/empty/ nor its deeper child is recorded.
    EXPECT_EQ(FindDirs("/a/empty/"), nullptr);
    ASSERT_NE(FindFiles("/a/m/p/"), nullptr);
    // 1.jpg and 3.jpg are the two files of /a/m/p/; 2.jpg belongs to /a/m/.
    EXPECT_EQ(FindFiles("/a/m/p/")->Count(), 2);

    EXPECT_EQ(harness.CountLogLines("DIR: m, fullpath: /a/m/"), 1);
    EXPECT_EQ(harness.CountLogLines("DIR: p, fullpath: /a/m/p/"), 1);
    // Each directory made is logged once and volume roots are not, so a count above three would
    // show a duplicate or a root line.
    int dirLines = 0;
    for (const WindowHarness::Line& line : harness.LogLines())
        dirLines += line.text.startsWith("DIR:");
    EXPECT_EQ(dirLines, 3); // m, p and /b/'s k

    QStringList uploads;
    // The upload box's items in order: depth-first within a volume, volumes in listing order.
    for (int i = 0; i < form.cboxFMUpload->count(); ++i)
        uploads.append(form.cboxFMUpload->itemText(i));
    EXPECT_EQ(uploads, (QStringList{"/a/m/", "/a/m/p/", "/b/k/"}));
    // A finished command logs Ready as its last line.
    EXPECT_EQ(harness.LogLines().back().text, "Ready");
}

// While a refresh lists the volumes, the status bar counts each listing's records of its count;
// it hides when the command ends.
TEST_F(RefreshWindow, TheStatusBarFollowsEachListingAndHidesAtTheEnd) {
    MakePhone();
    TMainForm& form = Start();
    QStringList shown; // the bar's text whenever a log line arrives while it shows
    // rowsInserted fires once per log line. The bar's text is recorded only when it differs from
    // the last entry, so many lines during one listing add one entry.
    QObject::connect(&form.log->Model(), &QAbstractItemModel::rowsInserted, &form, [&] {
        if (form.sBarTransfer->isVisibleTo(&form) &&
            (shown.isEmpty() || shown.back() != form.sBarTransfer->pbTransfer->format()))
            shown.append(form.sBarTransfer->pbTransfer->format());
    });
    // Both full-refresh actions must show each volume's own count: four records for /a/ and one
    // for /b/.
    for (QAction* refresh : {form.aFMRefresh, form.aFMRefreshAll}) {
        shown.clear();
        // Tick first: the timer enables the actions, and QAction::trigger on a disabled action
        // does nothing.
        form.TimerTimer();
        refresh->trigger();
        EXPECT_TRUE(shown.contains("4 of 4 records listed")) << shown.join(" | ").toStdString();
        EXPECT_TRUE(shown.contains("1 of 1 records listed")) << shown.join(" | ").toStdString();
        EXPECT_FALSE(form.sBarTransfer->isVisibleTo(&form));
        EXPECT_FALSE(form.sBarTransfer->btnStop->isVisibleTo(&form)); // a listing has no Stop
        EXPECT_EQ(harness.LogLines().back().text, "Ready");
    }
    shown.clear();
    // Refreshing only /a/ shows its count of four.
    Choose({"File Manager", "/a/"});
    form.TimerTimer();
    form.aFMRefreshOne->trigger();
    EXPECT_TRUE(shown.contains("4 of 4 records listed")) << shown.join(" | ").toStdString();
    EXPECT_FALSE(form.sBarTransfer->isVisibleTo(&form));
}

// With skip letter b, /b/ is still asked its free space but is not counted or listed. It keeps its
// volume record and tree node, both empty.
TEST_F(RefreshWindow, SkippedVolumeIsAskedForFreeSpaceOnlyAndStaysEmpty) {
    MakePhone();
    // Written beside the executable before Start, so the form reads the skip option when it
    // starts; the assert below confirms it was read.
    harness.WriteExeFile("Zanfor.ini", "[File manager]\nEnable skip disks=1\nSkip disks=b\n");
    TMainForm& form = Start();
    ASSERT_TRUE(form.cbFMSkipDisks->isChecked());
    Refresh();

    EXPECT_EQ(phone.JournalCount("File_GetFreeSpace(/a/)"), 1);
    EXPECT_EQ(phone.JournalCount("File_GetFreeSpace(/b/)"), 1);
    EXPECT_EQ(phone.JournalCount("File_CountEx(/a/*)"), 1);
    EXPECT_EQ(phone.JournalCount("File_CountEx(/b/*)"), 0);
    EXPECT_EQ(phone.JournalCount("File_ListEx(4)"), 1); // /a/'s four files, nothing for /b/
    ASSERT_EQ(Disks.Count(), 2);
    EXPECT_EQ(Disks.Item(1)->Name, "/b/");
    EXPECT_EQ(Disks.Item(1)->Files.Count(), 0);
    EXPECT_EQ(Disks.Item(1)->Dirs->Count(), 0);
    ASSERT_NE(Node({"File Manager", "/b/"}), nullptr);
    EXPECT_EQ(Node({"File Manager", "/b/"})->childCount(), 0);
}

// Refresh all lists even the skipped /b/, but leaves the skip check box and its edit as they were.
TEST_F(RefreshWindow, RefreshAllDisksListsSkippedVolumesAndKeepsTheOption) {
    MakePhone();
    harness.WriteExeFile("Zanfor.ini", "[File manager]\nEnable skip disks=1\nSkip disks=b\n");
    TMainForm& form = Start();
    form.TimerTimer();
    ASSERT_TRUE(form.aFMRefreshAll->isEnabled());
    form.aFMRefreshAll->trigger();

    EXPECT_EQ(phone.JournalCount("File_CountEx(/b/*)"), 1);
    EXPECT_EQ(ChildTexts(Node({"File Manager", "/b/"})), QStringList{"k"});
    EXPECT_TRUE(form.cbFMSkipDisks->isChecked());
    EXPECT_TRUE(form.eFMSkipDisks->isEnabled());
    EXPECT_EQ(harness.LogLines().back().text, "Ready");
}

// The skip setting holds a set of letters: from cb both /c/ and /b/ are skipped while /a/ is
// listed.
TEST_F(RefreshWindow, SkipLettersAreASetAndTheEditFollowsTheCheckBox) {
    MakePhone();
    PhoneFile("c/c.txt");
    harness.WriteExeFile("Zanfor.ini", "[File manager]\nEnable skip disks=1\nSkip disks=cb\n");
    TMainForm& form = Start();
    Refresh();
    EXPECT_EQ(phone.JournalCount("File_CountEx(/a/*)"), 1);
    EXPECT_EQ(phone.JournalCount("File_CountEx(/b/*)"), 0);
    EXPECT_EQ(phone.JournalCount("File_CountEx(/c/*)"), 0);

    // Letters compare case-sensitively.
    form.eFMSkipDisks->setText(QStringLiteral("B"));
    // Cleared so the counts below cover the second refresh only.
    phone.ClearJournal();
    Refresh();
    // Uppercase B matches no volume, so /b/ and /c/ are both listed again.
    EXPECT_EQ(phone.JournalCount("File_CountEx(/b/*)"), 1);
    EXPECT_EQ(phone.JournalCount("File_CountEx(/c/*)"), 1);

    // The edit is enabled only while the check box is ticked.
    form.cbFMSkipDisks->setChecked(false);
    EXPECT_FALSE(form.eFMSkipDisks->isEnabled());
    form.cbFMSkipDisks->setChecked(true);
    EXPECT_TRUE(form.eFMSkipDisks->isEnabled());
}

// RefreshOne on /a/ relists only /a/. The pointers to /b/'s disk, directory list, k record and
// tree node are kept so the test can prove they are the very same objects afterwards, not equal
// copies.
TEST_F(RefreshWindow, RefreshingOneVolumeLeavesTheOtherUntouched) {
    MakePhone();
    TMainForm& form = Start();
    Refresh();
    P2KDISK* b = Disks.Item(1);
    ZK_List3<P2KDIR>* bDirs = b->Dirs.get();
    P2KDIR* k = bDirs->Item(0);
    QTreeWidgetItem* kNode = Node({"File Manager", "/b/", "k"});
    const int uploadPaths = form.cboxFMUpload->count();

    // Files added to both volumes after the first listing; only /a/'s are to be seen.
    PhoneFile("a/new/n.txt");
    PhoneFile("b/later/l.txt");
    phone.ClearJournal();
    // Choosing the volume node makes it RefreshOne's target; the tick then enables the action.
    Choose({"File Manager", "/a/"});
    form.TimerTimer();
    form.aFMRefreshOne->trigger();

    EXPECT_EQ(phone.JournalCount("File_CountEx(/a/*)"), 1);
    EXPECT_EQ(phone.JournalCount("File_CountEx(/b/*)"), 0);
    EXPECT_EQ(ChildTexts(Node({"File Manager", "/a/"})), (QStringList{"m", "new"}));
    EXPECT_NE(FindFiles("/a/new/"), nullptr);
    // /b/: the same records and the same node; the phone's new directory is not seen.
    EXPECT_EQ(Disks.Item(1), b);
    EXPECT_EQ(b->Dirs.get(), bDirs);
    EXPECT_EQ(bDirs->Item(0), k);
    EXPECT_EQ(bDirs->Count(), 1);
    EXPECT_EQ(Node({"File Manager", "/b/", "k"}), kNode);
    EXPECT_EQ(FindFiles("/b/later/"), nullptr);
    // The upload paths are those of the full listing.
    EXPECT_EQ(form.cboxFMUpload->count(), uploadPaths);
    // The volume's own files show again.
    EXPECT_EQ(Column(colFilename), QStringList{"x"});
    EXPECT_EQ(harness.LogLines().back().text, "Ready");
}

// Choosing a directory below the volume: RefreshOne stays enabled, yet /a/ is not counted again.
// The p node stays the same object under m, and m stays current.
TEST_F(RefreshWindow, RefreshingOneVolumeFromAnotherNodeKeepsThatNodesBranch) {
    MakePhone();
    TMainForm& form = Start();
    Refresh();
    QTreeWidgetItem* p = Node({"File Manager", "/a/", "m", "p"});
    ASSERT_NE(p, nullptr);
    phone.ClearJournal();
    Choose({"File Manager", "/a/", "m"});
    form.TimerTimer();
    ASSERT_TRUE(form.aFMRefreshOne->isEnabled());
    form.aFMRefreshOne->trigger();

    EXPECT_EQ(phone.JournalCount("File_CountEx(/a/*)"), 0);
    EXPECT_EQ(Node({"File Manager", "/a/", "m", "p"}), p);
    EXPECT_EQ(ChildTexts(Node({"File Manager", "/a/", "m"})), QStringList{"p"});
    EXPECT_EQ(form.MenuTree->currentItem(), Node({"File Manager", "/a/", "m"}));
}

// The refresh expands only the chosen node, one level: the root opens and its volume children stay
// closed.
TEST_F(RefreshWindow, RefreshExpandsTheChosenNodeOneLevel) {
    MakePhone();
    TMainForm& form = Start();
    QTreeWidgetItem* root = Node({"File Manager"});
    root->setExpanded(false);
    Choose({"File Manager"});
    Refresh();
    EXPECT_TRUE(root->isExpanded());
    EXPECT_FALSE(Node({"File Manager", "/a/"})->isExpanded());
    EXPECT_EQ(form.MenuTree->currentItem(), root);
}

// The directory shown is shown again after a refresh while the phone still has it; one that is
// gone gives the choice to "File Manager".
TEST_F(RefreshWindow, RefreshKeepsTheDirectoryShownWhileItIsThere) {
    MakePhone();
    TMainForm& form = Start();
    Refresh();
    // A directory with two files. After a third file appears on the phone, a refresh keeps it
    // chosen and lists three items.
    Choose({"File Manager", "/a/", "m", "p"});
    ASSERT_EQ(form.lvFM->topLevelItemCount(), 2);
    // Written straight into the phone image, so only the next listing can see it.
    std::ofstream(harness.PhoneFolder() + "a/m/p/third.txt") << "3";
    Refresh();
    EXPECT_EQ(form.MenuTree->currentItem(), Node({"File Manager", "/a/", "m", "p"}));
    EXPECT_EQ(form.lvFM->topLevelItemCount(), 3);
    EXPECT_TRUE(form.FMDirSelected);
    EXPECT_EQ(form.FMPath, "/a/m/p/");
    // A chosen volume node is kept in the same way, with its path as FMPath.
    Choose({"File Manager", "/b/"});
    Refresh();
    EXPECT_EQ(form.MenuTree->currentItem(), Node({"File Manager", "/b/"}));
    EXPECT_EQ(form.FMPath, "/b/");

    Choose({"File Manager", "/a/", "m", "p"});
    // The shown directory is removed from the phone image. The refresh cannot find it, so the
    // choice falls back to the root, the list empties and FMPath clears.
    std::filesystem::remove_all(harness.PhoneFolder() + "a/m/p");
    Refresh();
    EXPECT_EQ(form.MenuTree->currentItem(), Node({"File Manager"}));
    EXPECT_EQ(form.lvFM->topLevelItemCount(), 0);
    EXPECT_FALSE(form.FMDirSelected);
    EXPECT_EQ(form.FMPath, "");
    EXPECT_EQ(ChildTexts(Node({"File Manager"})), (QStringList{"/a/", "/b/"}));
}

// The first count fails, and it is /a/'s. /a/ gets no records, and the listing still goes on to
// /b/.
TEST_F(RefreshWindow, AFailedCountLeavesTheVolumeEmptyAndTheListingGoesOn) {
    MakePhone();
    Start();
    // FailNext arms a failure of the next File_CountEx call only.
    ASSERT_TRUE(phone.FailNext("File_CountEx", 1));
    Refresh();
    EXPECT_EQ(phone.JournalCount("File_ListEx(-1)"),
              0); // the library is never asked for -1 records
    EXPECT_EQ(Disks.Item(0)->Files.Count(), 0);
    EXPECT_EQ(Disks.Item(0)->Dirs->Count(), 0);
    EXPECT_EQ(ChildTexts(Node({"File Manager", "/b/"})), QStringList{"k"});
    EXPECT_EQ(harness.LogLines().back().text, "Ready");
}

// The first refresh leaves /b/'s records in the listing buffer, and the second fails /a/'s list
// call. /a/ must stay empty rather than take those leftover records, and no record is logged as
// skipped.
TEST_F(RefreshWindow, AFailedListCallEntersNoRecordsOfAnEarlierListing) {
    MakePhone();
    Start();
    Refresh(); // the buffer now holds /b/'s records last
    ASSERT_TRUE(phone.FailNext("File_ListEx", 1));
    Refresh();
    EXPECT_EQ(Disks.Item(0)->Files.Count(), 0);
    EXPECT_EQ(Disks.Item(0)->Dirs->Count(), 0);
    EXPECT_EQ(ChildTexts(Node({"File Manager", "/b/"})), QStringList{"k"});
    for (const WindowHarness::Line& line : harness.LogLines())
        EXPECT_FALSE(line.text.startsWith("Listing record skipped")) << line.text.toStdString();
}

// While one command's scope is open, every phone action is greyed and each Execute slot returns
// without a phone call. A second plain scope is refused and a Join scope is accepted.
TEST_F(RefreshWindow, ASecondCommandDuringOneReturnsAtOnce) {
    MakePhone();
    TMainForm& form = Start();
    {
        ASSERT_TRUE(form.aFMRefresh->isEnabled());
        // Opens a command the way a running command does; it ends at the closing brace.
        PhoneCommandScope running(form);
        ASSERT_TRUE(running);
        // Greyed the moment the command starts, not at the timer's next tick, and kept so by
        // the ticks while it runs.
        const QList<QAction*> phoneActions = {form.aFMRefresh,    form.aFMRefreshAll,
                                              form.aFMRefreshOne, form.aRestart,
                                              form.aSeemsRead,    form.aFMSaveDir};
        for (QAction* action : phoneActions)
            EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();
        EXPECT_FALSE(form.sBitBtn7->isEnabled());
        EXPECT_FALSE(form.btnRestart->isEnabled());
        form.TimerTimer();
        for (QAction* action : phoneActions)
            EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();
        // Calling the Execute slots directly goes past the greyed actions. They must still return
        // at once, leaving the journal empty and no volume listed.
        form.aFMRefreshExecute();
        form.aFMRefreshAllExecute();
        form.aRestartExecute();
        EXPECT_EQ(phone.Journal(), "");
        EXPECT_EQ(Disks.Count(), 0);
        // A second plain scope during the first tests false; Join lets a nested step run inside
        // the same command.
        PhoneCommandScope second(form);
        EXPECT_FALSE(second);
        PhoneCommandScope joined(form, PhoneCommandScope::Join);
        EXPECT_TRUE(joined);
    }
    // Closing the scope enables the action again with no tick, and a refresh then lists both
    // volumes.
    EXPECT_TRUE(form.aFMRefresh->isEnabled());
    form.aFMRefreshExecute();
    EXPECT_EQ(Disks.Count(), 2);
}

// A click on the Log node while a command runs leaves the current item as it was; the same click
// after the command makes Log current.
TEST_F(RefreshWindow, InputToTheTreeIsHeldBackWhileACommandRuns) {
    MakePhone();
    TMainForm& form = Start();
    Refresh();
    // Shown, expanded and laid out, so the Log node has an on-screen rectangle whose centre can be
    // clicked.
    form.show();
    form.MenuTree->expandAll();
    QCoreApplication::processEvents();
    QTreeWidgetItem* log = Node({"Log"});
    const QPoint at = form.MenuTree->visualItemRect(log).center();
    {
        PhoneCommandScope running(form);
        SendMouse(form.MenuTree->viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton);
        SendMouse(form.MenuTree->viewport(), QEvent::MouseButtonRelease, at, Qt::LeftButton);
        EXPECT_NE(form.MenuTree->currentItem(), log);
    }
    SendMouse(form.MenuTree->viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton);
    SendMouse(form.MenuTree->viewport(), QEvent::MouseButtonRelease, at, Qt::LeftButton);
    EXPECT_EQ(form.MenuTree->currentItem(), log);
}

} // namespace
