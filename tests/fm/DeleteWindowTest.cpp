/*
 * Checks the File Manager's Delete command against a scripted phone. Each test selects files in
 * /a/x/ and queues a Yes or No to the confirmation. It triggers the action, then compares the
 * question, the phone's journal, the model, the list, the selection label and the log. A file the
 * phone refuses to delete must stay in both list and model with a red line.
 */
#include "FileOpsFixture.h"

namespace {

using Kind = platform::ui::ScriptedInteraction::Kind;
using platform::ui::MessageAnswer;

const QColor kRed(255, 0, 0);

class DeleteWindow : public FileOpsWindow {};

TEST_F(DeleteWindow, DeletesTheSelectedFilesFromThePhoneTheModelAndTheList) {
    TMainForm& form = StartListed();
    ShowAndSelect({"File Manager", "/a/", "x"}, {"a.jpg", "README"});
    ASSERT_TRUE(form.aFMDelete->isEnabled());
    harness.ui.Queue(ScriptedInteraction::Button(MessageAnswer::Yes));
    form.aFMDelete->trigger();

    const auto asked = Requests(Kind::Message);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].caption, "Delete");
    EXPECT_EQ(asked[0].text, "Delete selected file(s)?");
    EXPECT_EQ(asked[0].icon, platform::ui::MessageIcon::Question);
    EXPECT_EQ(asked[0].buttons, platform::ui::MessageButtons::YesNo);
    // Files are deleted in list order, and the free space of the volume, /a/, is read once after
    // all of them.
    EXPECT_EQ(phone.Journal(),
              "File_Delete(/a/x/a.jpg)\nFile_Delete(/a/x/README)\nFile_GetFreeSpace(/a/)\n");
    EXPECT_FALSE(OnPhone("/a/x/a.jpg"));
    EXPECT_FALSE(OnPhone("/a/x/README"));
    EXPECT_EQ(ModelNames("/a/x/"), std::vector<std::string>{});
    EXPECT_EQ(form.lvFM->topLevelItemCount(), 0);
    EXPECT_EQ(form.lFMSel->text(), "No files selected");
    EXPECT_TRUE(NewRedLines().isEmpty());
    EXPECT_EQ(LastLine(), "Ready");
    ExpectModelIsWhatThePhoneHolds("after the delete");
}

TEST_F(DeleteWindow, AnsweringNoChangesAndLogsNothing) {
    TMainForm& form = StartListed();
    ShowAndSelect({"File Manager", "/a/", "x"}, {"a.jpg"});
    harness.ui.Queue(ScriptedInteraction::Button(MessageAnswer::No));
    form.aFMDelete->trigger();
    EXPECT_EQ(phone.Journal(), "");
    EXPECT_TRUE(NewLines().empty());
    // Unchanged list, in its sorted order with README before a.jpg.
    EXPECT_EQ(ItemNames(), (std::vector<std::string>{"README", "a.jpg"}));
    EXPECT_TRUE(OnPhone("/a/x/a.jpg"));
}

TEST_F(DeleteWindow, AFileThePhoneKeepsStaysInTheListAndTheModelWithARedLine) {
    TMainForm& form = StartListed();
    ShowAndSelect({"File Manager", "/a/", "x"}, {"a.jpg", "README"});
    // Only the first File_Delete fails, which is a.jpg's. README is still deleted afterwards, so
    // one refusal does not stop the rest.
    ASSERT_TRUE(phone.FailNext("File_Delete", 1));
    harness.ui.Queue(ScriptedInteraction::Button(MessageAnswer::Yes));
    form.aFMDelete->trigger();

    EXPECT_TRUE(OnPhone("/a/x/a.jpg"));
    EXPECT_FALSE(OnPhone("/a/x/README"));
    EXPECT_EQ(ItemNames(), std::vector<std::string>{"a.jpg"});
    EXPECT_EQ(ModelNames("/a/x/"), std::vector<std::string>{"a.jpg"});
    EXPECT_TRUE(Logged("File '/a/x/a.jpg' not deleted.", kRed));
    EXPECT_EQ(LastLine(), "Ready");
    ExpectModelIsWhatThePhoneHolds("a file kept");
}

// Each phone call failing in turn: tests/fm/PhoneFaultsWindowTest.cpp, with every command.

} // namespace
