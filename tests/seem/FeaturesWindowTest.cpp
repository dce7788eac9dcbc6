// The feature catalogue's switches in the main window, offscreen, against the virtual phone:
// a category chosen and read, switches ticked into the records and written back whole.

#include "SeemWindow.h"
#include "platform/ui/ScriptedInteraction.h"
#include "seem/FeatureCatalogue.h"
#include "seem/SeemJournal.h"

namespace {

using platform::ui::ScriptedInteraction;

// "Display": three switches in seem 0032 record 1, one in record 2; "Broken": switches outside
// their record and in a record that the phone lacks.
constexpr char kCatalogue[] = "Category;Seem;Record;Offset;Bit;Feature\n"
                              "Display;0032;0001;00;0;Clock\n"
                              "Display;0032;0002;03;7;Wallpaper\n"
                              "Display;0032;0001;00;1;Operator\n"
                              "Display;0032;0001;24;5;Large fonts\n"
                              "Broken;0032;0001;25;0;Past the end\n"
                              "Broken;0032;0001;00;8;Bit eight\n"
                              "Broken;0099;0001;00;0;Missing record\n"
                              "Broken;0099;0001;01;0;Missing too\n"
                              "Broken;0032;0001;01;2;Fine\n"
                              "Twice;0032;0001;02;4;First\n"
                              "Twice;0032;0001;02;4;Second\n";

class FeaturesWindow : public SeemWindow {
protected:
    // Record 1 is 37 bytes (0x24 its last byte), record 2 is 8 bytes.
    void MakePhone() {
        record1 = Pattern(37, 0x10);
        record1[0] = 0b01; // Clock on, Operator off
        record1[0x24] = 0b100000;
        record2 = Bytes(8, 0);
        PhoneSeem(0x32, 1, record1);
        PhoneSeem(0x32, 2, record2);
        harness.WriteExeFile("other_features.csv", kCatalogue);
    }
    TMainForm& StartCategory(const char* category) {
        MakePhone();
        TMainForm& form = Start();
        Choose({"Seem Editor", category});
        form.TimerTimer();
        return form;
    }
    [[nodiscard]] QString Ticks() const {
        QString ticks;
        const QListWidget* list = harness.windows.MainForm->clbSeemFeatures;
        for (int i = 0; i < list->count(); ++i) {
            const QListWidgetItem* item = list->item(i);
            const bool enabled = item->flags() & Qt::ItemIsEnabled;
            ticks +=
                item->checkState() == Qt::Checked ? (enabled ? 'x' : 'X') : (enabled ? '.' : '-');
        }
        return ticks;
    }
    // A tick as the user sets it: the list reports the change.
    void Tick(int item, bool on) {
        harness.Form().clbSeemFeatures->item(item)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    void Write() {
        TMainForm& form = harness.Form();
        form.TimerTimer();
        ASSERT_TRUE(form.aSeemsWrite->isEnabled());
        form.aSeemsWrite->trigger();
    }

    Bytes record1;
    Bytes record2;
};

} // namespace

TEST_F(FeaturesWindow, ChoosingACategoryReadsEachRecordOnceAndTicksTheSetBits) {
    TMainForm& form = StartCategory("Display");
    EXPECT_EQ(form.sPanels->currentWidget(), form.sPanelSeemFeatures);
    EXPECT_EQ(phone.JournalCount("Seem_Read(0032, 0001, 0, 0)"), 1);
    EXPECT_EQ(phone.JournalCount("Seem_Read(0032, 0002, 0, 0)"), 1);
    EXPECT_EQ(phone.Journal(), "Seem_Read(0032, 0001, 0, 0)\nSeem_Read(0032, 0002, 0, 0)\n");
    ASSERT_EQ(SeemBuffers.Count(), 2);
    EXPECT_EQ(SeemBuffers.Get(0)->Size, 37);
    EXPECT_EQ(SeemBuffers.Get(1)->Size, 8);
    EXPECT_EQ(Ticks(), "x..x");
    EXPECT_TRUE(form.SeemsRead);
    EXPECT_TRUE(form.aSeemsWrite->isEnabled());
    EXPECT_TRUE(RedLines().isEmpty());
    EXPECT_EQ(harness.LogLines().back().text, "Ready");

    // Read again: the same two reads, the ticks as the phone has them.
    Tick(1, true);
    phone.ClearJournal();
    form.aSeemsRead->trigger();
    EXPECT_EQ(phone.Journal(), "Seem_Read(0032, 0001, 0, 0)\nSeem_Read(0032, 0002, 0, 0)\n");
    EXPECT_EQ(Ticks(), "x..x");
}

TEST_F(FeaturesWindow, OneTickWrittenBackChangesOnlyThatBitOnThePhone) {
    TMainForm& form = StartCategory("Display");
    Tick(2, true);                                // Operator: bit 1 of byte 0 of record 1
    EXPECT_EQ(SeemBuffers.Get(0)->Data[0], 0b11); // the buffer follows, the phone not yet
    EXPECT_EQ(PhoneSeemBytes(0x32, 1), record1);
    phone.ClearJournal();
    Write();
    // Each record is read once more, for the seem journal, before it is overwritten.
    EXPECT_EQ(phone.Journal(), "Seem_Read(0032, 0001, 0, 0)\nSeem_Write(0032, 0001, 0, 37)\n"
                               "Seem_Read(0032, 0002, 0, 0)\nSeem_Write(0032, 0002, 0, 8)\n");
    Bytes expected = record1;
    expected[0] = 0b11;
    EXPECT_EQ(PhoneSeemBytes(0x32, 1), expected);
    EXPECT_EQ(PhoneSeemBytes(0x32, 2), record2);
    EXPECT_TRUE(form.SeemsRead);
    EXPECT_EQ(harness.LogLines().back().text, "Ready");

    // Cleared again and written: the phone has its first bytes back.
    Tick(2, false);
    Tick(0, false);
    Write();
    expected[0] = 0;
    EXPECT_EQ(PhoneSeemBytes(0x32, 1), expected);
}

TEST_F(FeaturesWindow, ARecordThatFailsToReadIsGreyedNamedAndNeverWritten) {
    TMainForm& form = StartCategory("Broken");
    EXPECT_EQ(phone.JournalCount("Seem_Read(0099, 0001, 0, 0)"), 1);
    EXPECT_EQ(SeemBuffers.Get(1)->Size, -1);
    EXPECT_EQ(Ticks(), "----.");
    EXPECT_EQ(RedLines(),
              (QStringList{"linkcore.SeemRead: failed",
                           "Seem 0099, record 0001 could not be read: its features cannot be "
                           "changed and it is not written back",
                           "Feature \"Past the end\" lies outside seem 0032, record 0001 (byte "
                           "37, bit 0): it is never applied",
                           "Feature \"Bit eight\" lies outside seem 0032, record 0001 (byte 0, "
                           "bit 8): it is never applied"}));
    EXPECT_FALSE(form.clbSeemFeatures->item(2)->toolTip().isEmpty());

    // A tick forced onto a greyed switch is never applied; the record that was read goes back
    // whole, the other not at all.
    Tick(0, true);
    Tick(2, true);
    Tick(4, true);
    phone.ClearJournal();
    Write();
    EXPECT_EQ(phone.Journal(), "Seem_Read(0032, 0001, 0, 0)\nSeem_Write(0032, 0001, 0, 37)\n");
    Bytes expected = record1;
    expected[1] |= 0b100;
    EXPECT_EQ(PhoneSeemBytes(0x32, 1), expected);
    EXPECT_FALSE(std::filesystem::exists(SeemPath(0x99, 1)));
    EXPECT_EQ(RedLines().back(), "Seem 0099, record 0001 was not read: it is not written back");
    EXPECT_EQ(harness.LogLines().back().text, "Ready");
}

TEST_F(FeaturesWindow, AReadThatFailsOnceIsGreyedUntilTheNextRead) {
    MakePhone();
    TMainForm& form = Start();
    ASSERT_TRUE(phone.FailNext("Seem_Read", 1));
    Choose({"Seem Editor", "Display"});
    EXPECT_EQ(Ticks(), "-.--"); // record 1 failed, record 2 read
    EXPECT_TRUE(form.SeemsRead);
    form.TimerTimer();
    form.aSeemsRead->trigger();
    EXPECT_EQ(Ticks(), "x..x");
}

TEST_F(FeaturesWindow, WhenTwoSwitchesNameOneBitTheLaterDecides) {
    MakePhone();
    record1[2] &= ~0b10000; // the bit starts clear, so both switches start unticked
    PhoneSeem(0x32, 1, record1);
    TMainForm& form = Start();
    Choose({"Seem Editor", "Twice"});
    form.TimerTimer();
    ASSERT_EQ(Ticks(), "..");
    Tick(0, true);
    EXPECT_EQ(SeemBuffers.Get(0)->Data[2], record1[2]); // the second, clear, decides
    Tick(1, true);
    EXPECT_EQ(SeemBuffers.Get(0)->Data[2], record1[2] | 0b10000);
    Write();
    Bytes written = record1;
    written[2] |= 0b10000;
    EXPECT_EQ(PhoneSeemBytes(0x32, 1), written);
}

TEST_F(FeaturesWindow, WithoutAPhoneTheSwitchesAreListedUntickedAndNothingIsRead) {
    MakePhone();
    TMainForm& form = Start();
    phone.Plug(false);
    form.TimerTimer();
    phone.ClearJournal();
    Choose({"Seem Editor", "Display"});
    EXPECT_EQ(form.clbSeemFeatures->count(), 4);
    EXPECT_EQ(Ticks(), "....");
    EXPECT_EQ(phone.Journal(), "");
    EXPECT_FALSE(form.SeemsRead);
    form.aSeemsWriteExecute(); // even run directly: nothing
    EXPECT_EQ(phone.Journal(), "");
}

TEST_F(FeaturesWindow, UnpluggedTheTicksGoAndWriteWaitsForAFreshRead) {
    TMainForm& form = StartCategory("Display");
    ASSERT_EQ(Ticks(), "x..x");
    phone.Plug(false);
    form.TimerTimer();
    EXPECT_EQ(Ticks(), "....");
    EXPECT_FALSE(form.SeemsRead);
    EXPECT_FALSE(form.aSeemsWrite->isEnabled());
    EXPECT_FALSE(form.clbSeemFeatures->isEnabled());
    // The wipe is no user's click: the buffers keep what the phone had.
    EXPECT_EQ(SeemBuffers.Get(0)->Data[0], 0b01);
    phone.Plug(true);
    form.TimerTimer();
    EXPECT_FALSE(form.aSeemsWrite->isEnabled());
    form.aSeemsRead->trigger();
    EXPECT_EQ(Ticks(), "x..x");
    form.TimerTimer();
    EXPECT_TRUE(form.aSeemsWrite->isEnabled());
}

// Before Write sends a record, the record as the phone had it is kept in the seem journal; when
// it cannot be kept, nothing is sent unless the user says Yes.
TEST_F(FeaturesWindow, WriteKeepsThePhonesRecordInTheJournalFirst) {
    StartCategory("Display");
    Tick(2, true);
    Write();
    const std::string folder = harness.DataFolder() + "zanfor/seem-journal";
    const std::vector<SeemJournalCopy> copies1 = ListSeemJournal(folder, std::pair{0x32, 1});
    ASSERT_EQ(copies1.size(), 1u);
    EXPECT_EQ(ReadBytes(copies1[0].path), record1);
    ASSERT_EQ(ListSeemJournal(folder, std::pair{0x32, 2}).size(), 1u);

    // The read for the journal fails: asked, No (the default) writes nothing of that record.
    Tick(2, false);
    ASSERT_TRUE(phone.FailNext("Seem_Read", 1));
    harness.ui.Queue(ScriptedInteraction::Button(platform::ui::MessageAnswer::No));
    phone.ClearJournal();
    Write();
    EXPECT_EQ(phone.Journal(), "Seem_Read(0032, 0001, 0, 0)\nSeem_Read(0032, 0002, 0, 0)\n"
                               "Seem_Write(0032, 0002, 0, 8)\n");
    Bytes expected = record1;
    expected[0] = 0b11;
    EXPECT_EQ(PhoneSeemBytes(0x32, 1), expected);
    const auto& asked = harness.ui.Requests().back();
    EXPECT_EQ(asked.buttons, platform::ui::MessageButtons::YesNoDefaultNo);
    EXPECT_TRUE(asked.text.startsWith("Seem 0032, record 0001 cannot be kept in the seem journal"))
        << asked.text.toStdString();
    EXPECT_TRUE(RedLines().contains("Seem 0032, record 0001: no journal copy (the phone did not "
                                    "give the record as it is now); nothing was written"));

    // Yes: written without a copy.
    ASSERT_TRUE(phone.FailNext("Seem_Read", 1));
    harness.ui.Queue(ScriptedInteraction::Button(platform::ui::MessageAnswer::Yes));
    Write();
    EXPECT_EQ(PhoneSeemBytes(0x32, 1), record1);
    EXPECT_EQ(ListSeemJournal(folder, std::pair{0x32, 1}).size(), 1u);
    EXPECT_EQ(harness.ui.Unanswered(), 0);
}

// Ticks not yet written are never dropped without a word when another category is chosen: the
// user writes them, drops them, or stays on the category with its ticks.
TEST_F(FeaturesWindow, TicksNotWrittenAreAskedForBeforeAnotherCategoryIsShown) {
    using platform::ui::MessageAnswer;
    TMainForm& form = StartCategory("Display");
    ASSERT_EQ(Ticks(), "x..x");
    // Drawn with room around each box: the first is not cut at the top, none touches the next.
    form.resize(900, 700);
    form.show();
    QCoreApplication::processEvents();
    const QListWidget& list = *form.clbSeemFeatures;
    EXPECT_GT(list.visualItemRect(list.item(0)).top(), 0);
    for (int i = 0; i + 1 < list.count(); ++i)
        EXPECT_LT(list.visualItemRect(list.item(i)).bottom() + 1,
                  list.visualItemRect(list.item(i + 1)).top());
    Tick(2, true); // Operator

    // Chosen with the mouse, as a user does: after Stay the tree shows and selects the
    // category shown.
    harness.ui.Queue(ScriptedInteraction::Button(MessageAnswer::Cancel));
    const QRect twice = form.MenuTree->visualItemRect(Node({"Seem Editor", "Twice"}));
    SendMouse(form.MenuTree->viewport(), QEvent::MouseButtonPress, twice.center(), Qt::LeftButton);
    SendMouse(form.MenuTree->viewport(), QEvent::MouseButtonRelease, twice.center(),
              Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(form.MenuTree->currentItem()->text(0), "Display");
    ASSERT_EQ(form.MenuTree->selectedItems().size(), 1);
    EXPECT_EQ(form.MenuTree->selectedItems().front()->text(0), "Display");
    EXPECT_EQ(form.SeemCategoryShown, "Display");
    EXPECT_EQ(Ticks(), "x.xx");
    EXPECT_EQ(PhoneSeemBytes(0x32, 1), record1);
    ASSERT_FALSE(harness.ui.Requests().empty());
    EXPECT_EQ(harness.ui.Requests().back().buttons, platform::ui::MessageButtons::WriteDropStay);
    EXPECT_EQ(harness.ui.Requests().back().text,
              "The ticks of \"Display\" are not written to the phone.\n\nWrite them before "
              "\"Twice\" is shown, drop them, or stay?");

    // Write: the ticks reach the phone, then the other category is shown.
    harness.ui.Queue(ScriptedInteraction::Button(MessageAnswer::Save));
    Choose({"Seem Editor", "Twice"});
    Bytes expected = record1;
    expected[0] = 0b11;
    EXPECT_EQ(PhoneSeemBytes(0x32, 1), expected);
    EXPECT_EQ(form.SeemCategoryShown, "Twice");
    EXPECT_EQ(form.MenuTree->currentItem()->text(0), "Twice");

    // Drop: nothing is written; and with no tick changed, nothing is asked.
    ASSERT_EQ(Ticks(), "xx"); // both name bit 4 of byte 2
    Tick(0, false);
    harness.ui.Queue(ScriptedInteraction::Button(MessageAnswer::Discard));
    Choose({"Seem Editor", "Display"});
    EXPECT_EQ(PhoneSeemBytes(0x32, 1), expected);
    EXPECT_EQ(form.SeemCategoryShown, "Display");
    const std::size_t asked = harness.ui.Requests().size();
    Choose({"Seem Editor", "Twice"});
    EXPECT_EQ(harness.ui.Requests().size(), asked);
    EXPECT_EQ(harness.ui.Unanswered(), 0);
    EXPECT_EQ(harness.ui.PendingAnswers(), 0u);
}
