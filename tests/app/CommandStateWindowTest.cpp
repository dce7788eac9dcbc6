/*
 * Checks what the main window's tick, TimerTimer, does with a phone's presence: it enables each
 * command by whether a phone is there and what is chosen, and once the phone is gone it wipes the
 * file manager's tree and list, clears the directory choice, and unticks and disables the feature
 * switches. Tests derive from the PhoneWindow fixture and mostly call TimerTimer themselves, so
 * each change lands at a known moment; a plug or unplug shows only after the next tick. One test
 * lets the real timer fire, and one moves the phone's folder so the connection monitor notices on
 * its own thread.
 */
#include "WindowFixture.h"
#include "app/PhoneCommandScope.h"
#include "support/Amounts.h"

namespace {

class CommandStateWindow : public PhoneWindow {
protected:
    // The twenty actions that need a phone; each must be off whenever none is connected.
    std::vector<QAction*> PhoneActions() {
        TMainForm& f = harness.Form();
        return {f.aSeemLoadPhone, f.aSeemSavePhone, f.aRestart,      f.aFMRefresh,
                f.aFMRefreshAll,  f.aFMSaveALL,     f.aFMRefreshOne, f.aFMCreateDir,
                f.aFMDeleteDir,   f.aFMUpload,      f.aFMDownload,   f.aFMDelete,
                f.aFMRun,         f.aSeemsRead,     f.aSeemsWrite,   f.aFMSaveDir,
                f.aFMAttributes,  f.aBackup,        f.aRestore,      f.aFMOpenPhonebook};
    }
    // Two files in different top-level folders give the tree the volumes "/a/" and "/b/"; choosing
    // "m" under "/a/" leaves one entry, x.txt, in the file list.
    TMainForm& StartShowingDirectory() {
        PhoneFile("a/m/x.txt");
        PhoneFile("b/y.txt");
        TMainForm& form = Start();
        Refresh();
        Choose({"File Manager", "/a/", "m"});
        return form;
    }
};

TEST_F(CommandStateWindow, WithoutAPhoneEveryCommandIsDisabledAtTheFirstTick) {
    // Create rather than Start: the window runs with no phone connected.
    TMainForm& form = harness.Create();
    ASSERT_FALSE(PhoneConnected);
    // The actions the first tick must switch off, switched on as a careless start might.
    for (QAction* action : PhoneActions())
        action->setEnabled(true);
    // aSavePBE is turned on by the tick only while the phonebook list has a row, as the item added
    // below shows.
    form.aSavePBE->setEnabled(true);
    form.TimerTimer();
    for (QAction* action : PhoneActions())
        EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();
    EXPECT_FALSE(form.aSavePBE->isEnabled());
    EXPECT_FALSE(form.lvFM->isEnabled());
    EXPECT_FALSE(form.clbSeemFeatures->isEnabled());
    // Commands that work on local files stay enabled without a phone.
    EXPECT_TRUE(form.aOpenPBE->isEnabled());
    EXPECT_TRUE(form.aSeemLoadFile->isEnabled());
    EXPECT_TRUE(form.aSeemSaveFile->isEnabled());
    new QTreeWidgetItem(form.lvPBE, {QStringLiteral("1")});
    form.TimerTimer();
    EXPECT_TRUE(form.aSavePBE->isEnabled());
}

TEST_F(CommandStateWindow, TheRealTimerDisablesThemWithoutBeingCalled) {
    TMainForm& form = harness.Create();
    form.aFMRefresh->setEnabled(true);
    // Nothing calls TimerTimer here; the form's own running timer must fire within WaitFor's
    // limit.
    EXPECT_TRUE(WindowHarness::WaitFor([&] { return !form.aFMRefresh->isEnabled(); }));
}

TEST_F(CommandStateWindow, ConnectedEnablesByTheSelection) {
    TMainForm& form = StartShowingDirectory();
    form.TimerTimer();
    EXPECT_TRUE(form.aFMRefresh->isEnabled());
    EXPECT_TRUE(form.aFMCreateDir->isEnabled());
    EXPECT_TRUE(form.aFMUpload->isEnabled());
    // A directory is chosen but no file in it is selected, so Download stays off.
    EXPECT_FALSE(form.aFMDownload->isEnabled());
    EXPECT_FALSE(form.aSeemsWrite->isEnabled());
    EXPECT_TRUE(form.lvFM->isEnabled());
    Choose({"Log"});
    form.TimerTimer();
    EXPECT_TRUE(form.aFMCreateDir->isEnabled()); // the choice in the branch is kept
    // Choosing the File Manager root leaves no directory chosen, so CreateDir goes off while
    // Refresh stays on.
    Choose({"File Manager"});
    form.TimerTimer();
    EXPECT_FALSE(form.aFMCreateDir->isEnabled());
    EXPECT_TRUE(form.aFMRefresh->isEnabled());
}

TEST_F(CommandStateWindow, UnpluggingWipesBranchAndListAtTheNextTick) {
    TMainForm& form = StartShowingDirectory();
    ASSERT_EQ(form.lvFM->topLevelItemCount(), 1);
    // Set by hand so the test can see that the unplugging tick clears it.
    form.SeemsRead = true;
    phone.Plug(false);
    ASSERT_FALSE(PhoneConnected);
    EXPECT_EQ(Node({"File Manager"})->childCount(), 2); // nothing happens before the tick
    form.TimerTimer();
    EXPECT_EQ(Node({"File Manager"})->childCount(), 0);
    EXPECT_EQ(form.lvFM->topLevelItemCount(), 0);
    EXPECT_FALSE(form.SeemsRead);
    EXPECT_FALSE(form.FMDirSelected);
    EXPECT_EQ(form.FMPath, "");
    EXPECT_EQ(form.FMDir, nullptr);
    for (QAction* action : PhoneActions())
        EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();
    EXPECT_EQ(Disks.Count(), 2); // the model waits for the next listing

    // Plugging back in enables Refresh but rebuilds nothing; only an explicit Refresh lists the
    // volumes again.
    phone.Plug(true);
    ASSERT_TRUE(PhoneConnected);
    form.TimerTimer();
    EXPECT_EQ(Node({"File Manager"})->childCount(), 0);
    EXPECT_EQ(form.lvFM->topLevelItemCount(), 0);
    EXPECT_TRUE(form.aFMRefresh->isEnabled());
    EXPECT_FALSE(form.aFMCreateDir->isEnabled()); // no directory is chosen any more
    Refresh();
    EXPECT_EQ(ChildTexts(Node({"File Manager"})), (QStringList{"/a/", "/b/"}));
}

// The status bar says whether a phone is there, with the free space of each volume read so far;
// a failed reading is no figure, and the readings go with the phone.
TEST_F(CommandStateWindow, ThePhonesStateWithItsVolumesFreeSpace) {
    TMainForm& form = StartShowingDirectory();
    // Turns the label back into bytes: "Free space: 12 KB" becomes 12 * 1024 = 12288.
    const auto shownFree = [&] { // the file manager's label, in bytes
        QString text = form.lFMFree->text();
        text.remove(QStringLiteral("Free space: ")).remove(QStringLiteral(" KB"));
        return text.toDouble() * 1024;
    };
    const double a = shownFree();
    ASSERT_GT(a, 0);
    // The status text sums the free space of every volume read so far: only /a/ until /b/ is
    // chosen, then a + b.
    EXPECT_EQ(form.sBarPhone->text().toStdString(),
              "Phone connected, " + KilobytesText(a) + " free");
    Choose({"File Manager", "/b/"});
    const double b = shownFree();
    EXPECT_EQ(form.sBarPhone->text().toStdString(),
              "Phone connected, " + KilobytesText(a + b) + " free");
    EXPECT_EQ(form.sBarPhone->toolTip().toStdString(),
              "A phone is connected.\n/a/: " + KilobytesText(a) +
                  " free\n/b/: " + KilobytesText(b) + " free");
    // The phone label ends 6 pixels left of the restart button and is at least as wide as its
    // text, so none of it is cut.
    EXPECT_EQ(form.sBarPhone->x() + form.sBarPhone->width() + 6, form.btnRestart->x());
    EXPECT_GE(form.sBarPhone->width(),
              form.sBarPhone->fontMetrics().horizontalAdvance(form.sBarPhone->text()));

    // A reading of -1 takes /b/ out of the sum rather than adding -1 to it.
    form.NoteVolumeFree("/b/", -1); // the phone did not answer
    EXPECT_EQ(form.sBarPhone->text().toStdString(),
              "Phone connected, " + KilobytesText(a) + " free");

    phone.Plug(false);
    form.TimerTimer();
    EXPECT_EQ(form.sBarPhone->text(), "No phone");
    EXPECT_EQ(form.sBarPhone->toolTip(), "No phone is connected.");
    phone.Plug(true);
    ASSERT_TRUE(WindowHarness::WaitFor([] { return bool(PhoneConnected); }));
    form.TimerTimer();
    // Replugging brings no figure back: the readings were dropped with the phone and only a new
    // reading adds one.
    EXPECT_EQ(form.sBarPhone->text(), "Phone connected") << "the readings went with the phone";
}

// A panel that needs a phone says so on its empty area while none is there: the file manager's
// and the backup's, and the feature list while it is empty; nothing once a phone is there.
TEST_F(CommandStateWindow, APanelWithoutAPhoneSaysWhatToDo) {
    TMainForm& form = StartShowingDirectory();
    const auto note = [&](QWidget* holder, const QString& name) {
        // Finds the note by object name among all of holder's descendants, not only its direct
        // children.
        return holder->findChild<QLabel*>(name);
    };
    QLabel* fm = note(form.sPanelFM, "sPanelFMNoPhone");
    QLabel* backup = note(form.sPanelSBR, "sPanelSBRNoPhone");
    QLabel* features = note(form.clbSeemFeatures->viewport(), "clbSeemFeaturesNoPhone");
    ASSERT_TRUE(fm && backup && features);
    for (QLabel* label : {fm, backup, features})
        EXPECT_TRUE(label->isHidden());
    phone.Plug(false);
    form.TimerTimer();
    for (QLabel* label : {fm, backup, features}) {
        EXPECT_FALSE(label->isHidden()) << label->objectName().toStdString();
        EXPECT_EQ(label->text(), "No phone connected: plug it in, then Refresh.");
    }
    // The switches listed without a phone stand where the note would.
    form.clbSeemFeatures->addItem(QStringLiteral("Clock"));
    form.TimerTimer();
    EXPECT_TRUE(features->isHidden());
    // The feature list still holds its switch, so only the file manager's and backup's notes are
    // checked.
    phone.Plug(true);
    form.TimerTimer();
    EXPECT_TRUE(fm->isHidden());
    EXPECT_TRUE(backup->isHidden());
}

TEST_F(CommandStateWindow, UnpluggingWhileAnotherPanelIsShownClearsTheDirectoryChoice) {
    TMainForm& form = StartShowingDirectory();
    // Switching to the log panel keeps the directory choice, so the unplugging tick must clear it
    // while the file manager is not shown, and must leave the shown panel alone.
    Choose({"Log"});
    ASSERT_TRUE(form.FMDirSelected);
    phone.Plug(false);
    form.TimerTimer();
    EXPECT_FALSE(form.FMDirSelected);
    EXPECT_EQ(form.FMPath, "");
    EXPECT_EQ(form.sPanels->currentWidget(), form.sPanelLog);
    phone.Plug(true);
    form.TimerTimer();
    // Nothing chooses the directory again, so both directory commands stay off.
    EXPECT_FALSE(form.aFMCreateDir->isEnabled());
    EXPECT_FALSE(form.aFMDeleteDir->isEnabled());
}

TEST_F(CommandStateWindow, TheWipeWaitsForTheRunningCommand) {
    TMainForm& form = StartShowingDirectory();
    {
        // While this scope lives the tick leaves the tree and list as they are; the next tick
        // after the scope ends does the wipe.
        PhoneCommandScope running(form);
        phone.Plug(false);
        form.TimerTimer();
        EXPECT_EQ(Node({"File Manager"})->childCount(), 2);
        EXPECT_EQ(form.lvFM->topLevelItemCount(), 1);
    }
    form.TimerTimer();
    EXPECT_EQ(Node({"File Manager"})->childCount(), 0);
    EXPECT_EQ(form.lvFM->topLevelItemCount(), 0);
}

TEST_F(CommandStateWindow, UnpluggingUnticksTheFeatureSwitches) {
    TMainForm& form = Start();
    auto* item = new QListWidgetItem(QStringLiteral("switch"), form.clbSeemFeatures);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
    phone.Plug(false);
    form.TimerTimer();
    // The switch stays in the list, only unticked, and the list is disabled.
    EXPECT_EQ(form.clbSeemFeatures->count(), 1);
    EXPECT_EQ(item->checkState(), Qt::Unchecked);
    EXPECT_FALSE(form.clbSeemFeatures->isEnabled());
}

// The phone taken away and brought back as a cable is: the connection monitor notices from its
// own thread, the window's own timer does the rest. The drop target follows the phone through
// the queued hook.
TEST_F(CommandStateWindow, ThePhoneGoneAndBackThroughTheMonitorsOwnThread) {
    TMainForm& form = StartShowingDirectory();
    form.TimerTimer();
    // Drops are accepted only while a phone is there; the change comes through a queued hook,
    // hence the wait.
    ASSERT_TRUE(WindowHarness::WaitFor([&] { return form.lvFM->acceptDrops(); }));
    const std::filesystem::path image = harness.PhoneFolder();
    // Renaming the phone image's parent folder to a sibling ending in "-away" makes the monitor
    // see the phone gone; renaming it back brings the phone back.
    const std::filesystem::path away = image.parent_path().string() + "-away";

    std::filesystem::rename(image.parent_path(), away);
    EXPECT_TRUE(WindowHarness::WaitFor([] { return !PhoneConnected; }));
    EXPECT_TRUE(WindowHarness::WaitFor([&] {
        return form.lvFM->topLevelItemCount() == 0 && !form.lvFM->acceptDrops() &&
               Node({"File Manager"})->childCount() == 0;
    }));
    EXPECT_FALSE(form.aFMRefresh->isEnabled());

    std::filesystem::rename(away, image.parent_path());
    EXPECT_TRUE(WindowHarness::WaitFor([] { return bool(PhoneConnected); }));
    // No tick is called by hand: the window's own timer enables Refresh once the monitor reports
    // the phone.
    EXPECT_TRUE(WindowHarness::WaitFor([&] { return form.aFMRefresh->isEnabled(); }));
    Refresh();
    EXPECT_EQ(ChildTexts(Node({"File Manager"})), (QStringList{"/a/", "/b/"}));
}

TEST_F(CommandStateWindow, RestartCallsThePhoneAndEndsWithReady) {
    TMainForm& form = Start();
    form.TimerTimer();
    ASSERT_TRUE(form.aRestart->isEnabled());
    form.btnRestart->click();
    // The phone's journal shows the restart command was sent exactly once per click.
    EXPECT_EQ(phone.JournalCount("P2K_Restart()"), 1);
    EXPECT_EQ(harness.LogLines().back().text, "Ready");
}

} // namespace
