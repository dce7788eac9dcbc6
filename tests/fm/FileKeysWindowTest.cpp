/*
 * Checks that keys pressed in the file list and the folder tree start the window's commands, and
 * only when those commands could run. The fixture's ShowActive opens the window listing /a/x/,
 * waits until it is active, selects README and waits until the list has focus. Each test then
 * presses keys and checks what happened: questions or hand-offs queued on the scripted interface,
 * calls in the phone's journal, and the status line. The last test checks the list menu's order
 * and the keys and key scope of its actions.
 */
#include "FileOpsFixture.h"
#include "app/PhoneCommandScope.h"

#include <QApplication>
#include <QTest>

namespace {

using Kind = platform::ui::ScriptedInteraction::Kind;
using platform::ui::MessageAnswer;

class FileKeysWindow : public FileOpsWindow {
protected:
    // The window shown and active, the list of /a/x/ with README selected and focused.
    TMainForm& ShowActive() {
        TMainForm& form = StartListed();
        form.resize(836, 480);
        form.show();
        form.activateWindow();
        // The waits are needed because key clicks go to the focused widget, and that widget must
        // be in the active window.
        EXPECT_TRUE(WindowHarness::WaitFor([&form] { return form.isActiveWindow(); }));
        ShowAndSelect({"File Manager", "/a/", "x"}, {"README"});
        form.lvFM->setFocus();
        EXPECT_TRUE(WindowHarness::WaitFor([&form] { return form.lvFM->hasFocus(); }));
        return form;
    }
    void Press(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(widget, key, modifiers);
        // Events are processed after each key so that any work the key queued is done before the
        // test checks the results.
        QApplication::processEvents();
    }
    int Selected() { return int(harness.Form().lvFM->selectedItems().size()); }
};

TEST_F(FileKeysWindow, KeysOfTheListAndTheTreeRunTheirCommands) {
    TMainForm& form = ShowActive();
    struct Case {
        QWidget* widget;
        Qt::Key key;
        Kind asked;       // what the command asks or hands the desktop
        const char* call; // its first phone call
    };
    // For each case the test selects README again, focuses the widget and presses the key. It then
    // expects one request of the given kind, the first phone call made once, and "Ready" on the
    // status line.
    for (const Case& c : {
             Case{form.lvFM, Qt::Key_Return, Kind::Open, "File_Create(/a/x/README, -1)"},
             Case{form.lvFM, Qt::Key_Enter, Kind::Open, "File_Create(/a/x/README, -1)"},
             Case{form.lvFM, Qt::Key_Delete, Kind::Message, nullptr},
             Case{form.lvFM, Qt::Key_F5, Kind::SaveFile, "File_VolInfo()"},
             Case{form.MenuTree, Qt::Key_F5, Kind::SaveFile, "File_VolInfo()"},
         }) {
        ShowAndSelect({"File Manager", "/a/", "x"}, {"README"});
        c.widget->setFocus();
        ASSERT_TRUE(WindowHarness::WaitFor([&c] { return c.widget->hasFocus(); }));
        // Delete asks first, and a No answer keeps README, so the cases after this one still find
        // it.
        if (c.asked == Kind::Message)
            harness.ui.Queue(ScriptedInteraction::Button(MessageAnswer::No));
        Press(c.widget, c.key);
        // Only F5's first phone call is checked; its save-file requests are not counted.
        if (c.asked != Kind::SaveFile) {
            EXPECT_EQ(Requests(c.asked).size(), 1u) << c.key;
        }
        if (c.call) {
            EXPECT_EQ(phone.JournalCount(c.call), 1) << c.key;
        }
        EXPECT_EQ(LastLine(), "Ready") << c.key;
    }
    // Delete answered: the file goes.
    ShowAndSelect({"File Manager", "/a/", "x"}, {"README"});
    form.lvFM->setFocus();
    harness.ui.Queue(ScriptedInteraction::Button(MessageAnswer::Yes));
    Press(form.lvFM, Qt::Key_Delete);
    // With README deleted, only a.jpg is left in /a/x/.
    EXPECT_EQ(ItemNames(), std::vector<std::string>{"a.jpg"});

    // Ctrl+A selects every file.
    PhoneFile("a/x/more.txt", 2);
    // After the refresh, /a/x/ holds a.jpg and more.txt, so Ctrl+A with nothing selected should
    // select both.
    Refresh();
    ShowAndSelect({"File Manager", "/a/", "x"}, {});
    form.lvFM->setFocus();
    Press(form.lvFM, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(Selected(), 2);
}

TEST_F(FileKeysWindow, KeysFollowTheirActionsEnabledState) {
    TMainForm& form = ShowActive();
    // Two files: Run is disabled, Enter runs nothing.
    ShowAndSelect({"File Manager", "/a/", "x"}, {"README", "a.jpg"});
    form.lvFM->setFocus();
    // With two files selected Run is disabled, so Return must neither call the phone nor open
    // anything.
    ASSERT_FALSE(form.aFMRun->isEnabled());
    Press(form.lvFM, Qt::Key_Return);
    EXPECT_EQ(phone.Journal(), "");
    EXPECT_TRUE(Requests(Kind::Open).empty());

    // During a command nothing runs.
    ShowAndSelect({"File Manager", "/a/", "x"}, {"README"});
    form.lvFM->setFocus();
    {
        // Every key pressed inside this scope, while a command counts as running, must start
        // nothing.
        PhoneCommandScope running(form);
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Delete, Qt::Key_F5})
            Press(form.lvFM, key);
        Press(form.MenuTree, Qt::Key_F5);
    }
    EXPECT_EQ(phone.Journal(), "");
    EXPECT_TRUE(Requests(Kind::Open).empty());
    EXPECT_TRUE(Requests(Kind::Message).empty());

    // Without a phone nothing runs either.
    ASSERT_TRUE(phone.Plug(false));
    // TimerTimer runs with the phone unplugged, and after it Refresh is disabled, so F5 in the
    // tree makes no volume call.
    form.TimerTimer();
    form.MenuTree->setFocus();
    Press(form.MenuTree, Qt::Key_F5);
    EXPECT_FALSE(form.aFMRefresh->isEnabled());
    EXPECT_EQ(phone.JournalCount("File_VolInfo()"), 0);
    ASSERT_TRUE(phone.Plug(true));
}

TEST_F(FileKeysWindow, TheListMenuHoldsItsCommandsInOrderWithTheirKeys) {
    TMainForm& form = StartListed();
    const QList<QAction*> items = form.pmFMList->actions();
    // The nine entries are seven commands and two separators; nullptr in the list below marks
    // where a separator is expected.
    ASSERT_EQ(items.size(), 9);
    const QList<QAction*> commands{
        form.aFMUpload, form.aFMDownload,      form.aFMDelete, nullptr,      form.aFMAttributes,
        form.aFMRun,    form.aFMOpenPhonebook, nullptr,        form.aRestart};
    for (int i = 0; i < items.size(); ++i) {
        if (commands[i])
            EXPECT_EQ(items[i], commands[i]) << i;
        else
            EXPECT_TRUE(items[i]->isSeparator()) << i;
    }
    EXPECT_EQ(form.aFMDelete->shortcut(), QKeySequence(Qt::Key_Delete));
    EXPECT_EQ(form.aFMRun->shortcuts(),
              (QList<QKeySequence>{QKeySequence(Qt::Key_Enter), QKeySequence(Qt::Key_Return)}));
    EXPECT_EQ(form.aFMRefresh->shortcut(), QKeySequence(Qt::Key_F5));
    // Refresh lives in pmFM rather than in the list menu, but it still has F5.
    EXPECT_TRUE(form.pmFM->actions().contains(form.aFMRefresh));
    // The keys reach no other panel: they belong to the list and the tree.
    for (QAction* action : {form.aFMDelete, form.aFMRun, form.aFMRefresh})
        EXPECT_EQ(action->shortcutContext(), Qt::WidgetShortcut);
}

} // namespace
