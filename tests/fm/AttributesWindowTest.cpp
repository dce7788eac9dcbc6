/*
 * Checks the Attributes command of the File Manager against a scripted phone. Each test writes
 * each file's attribute word into the phone folder and starts the form. It selects files in /a/x/
 * and queues an answer that records the five check boxes and can change them. It then triggers the
 * command and compares the dialog, the phone's call journal, the model's words, the list and the
 * log. The last test checks the dialog's own layout, flags, focus and placement.
 */
#include "FileOpsFixture.h"
#include "app/Fmattr.h"
#include "fm/SortOrder.h"

#include <QApplication>

namespace {

using Kind = platform::ui::ScriptedInteraction::Kind;

// Colour of the failure lines in the log, matched by Logged and counted by NewRedLines.
const QColor kRed(255, 0, 0);

// Fixture that gives a.jpg and README chosen attribute words, answers the dialog in place of the
// user, and reads back the word the model stores for a path.
class AttributesWindow : public FileOpsWindow {
protected:
    // The phone with a.jpg's and README's words, listed.
    TMainForm& StartWithWords(unsigned aWord, unsigned readmeWord) {
        MakePhone();
        // Each line of the attributes file is a hex word, a zero field and a path, so 0x31 for
        // a.jpg is written as "0031 0000 /a/x/a.jpg".
        std::ofstream(harness.PhoneFolder() + "attributes")
            << QString::asprintf("%04x 0000 /a/x/a.jpg\n%04x 0000 /a/x/README\n", aWord, readmeWord)
                   .toStdString();
        TMainForm& form = Start();
        Refresh();
        return form;
    }

    // What the dialog showed when it opened: per box, its state and whether it allowed gray.
    struct Shown {
        Qt::CheckState state;
        bool tristate;
    };
    // Cleared each time the dialog opens, so it holds only the latest opening, one entry per box
    // in the order of Boxes().
    std::vector<Shown> shown;
    QString files; // the line naming the files

    // Answers the dialog: records what it shows, then lets `change` set the boxes; OK or not.
    void Answer(std::function<void(TfrmFMAttr&)> change, bool ok = true) {
        // The queued answer runs when the dialog is shown. It reads the boxes before `change`
        // touches them, so `shown` is the initial state. The value it returns stands for OK when
        // true and Cancel when false.
        harness.ui.Queue(ScriptedInteraction::Dialog([this, change, ok](QDialog& dialog) {
            auto& attributes = static_cast<TfrmFMAttr&>(dialog);
            shown.clear();
            files = attributes.lFiles->text();
            for (const TfrmFMAttr::Box& box : attributes.Boxes())
                shown.push_back({box.check->checkState(), box.check->isTristate()});
            if (change)
                change(attributes);
            return ok;
        }));
    }
    void Run() {
        harness.Form().TimerTimer();
        // Asserting the action enabled after a timer tick makes a command the form has disabled
        // fail here, not silently do nothing.
        ASSERT_TRUE(harness.Form().aFMAttributes->isEnabled());
        harness.Form().aFMAttributes->trigger();
    }
    std::uint16_t Word(const char* path) {
        ZK_List3<P2KFILE>* files = FindFiles("/a/x/");
        const P2KFILE* file = files ? FindFileRecord(*files, path) : nullptr;
        // 0xFFFF means the directory or the file is missing from the model, a value no case
        // expects.
        return file ? file->Attributes : 0xFFFF;
    }
};

// a.jpg starts at 0x31. Its boxes show read only and archive, and OK writes 33, which is 0x21. For
// a single file the 0x10 bit, which has no box, is dropped.
TEST_F(AttributesWindow, OneFileShowsItsBoxesAndWritesOnlyTheirBits) {
    TMainForm& form = StartWithWords(0x31, 0);
    ShowAndSelect({"File Manager", "/a/", "x"}, {"a.jpg"});
    Answer(nullptr);
    Run();
    // Read only, hidden, system, no distribute, archive.
    ASSERT_EQ(shown.size(), 5u);
    const Qt::CheckState expected[] = {Qt::Checked, Qt::Unchecked, Qt::Unchecked, Qt::Unchecked,
                                       Qt::Checked};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(shown[i].state, expected[i]) << i;
        EXPECT_FALSE(shown[i].tristate) << i;
    }
    EXPECT_EQ(Requests(Kind::Modal).at(0).caption, "Attributes");
    EXPECT_EQ(files, "a.jpg");
    // A word goes to the phone as File_Create with the word in decimal, then File_Close.
    EXPECT_EQ(phone.Journal(), "File_Create(/a/x/a.jpg, 33)\nFile_Close()\n");
    EXPECT_EQ(Word("/a/x/a.jpg"), 0x21);
    // The list is filled anew from the model.
    EXPECT_TRUE(Column(colAttributes).contains("Read only, Archive"));
    EXPECT_EQ(form.FMPath, "/a/x/");
    EXPECT_EQ(LastLine(), "Ready");
    ExpectModelIsWhatThePhoneHolds("one file");

    ShowAndSelect({"File Manager", "/a/", "x"}, {"README"});
    // README starts at 0. Checking hidden and no distribute gives 66, which is 0x42, so those
    // boxes stand for 0x02 and 0x40.
    Answer([](TfrmFMAttr& dialog) {
        dialog.cbHidden->setChecked(true);
        dialog.cbNoDistribute->setChecked(true);
    });
    Run();
    EXPECT_EQ(phone.Journal(), "File_Create(/a/x/README, 66)\nFile_Close()\n");
    EXPECT_EQ(Word("/a/x/README"), 0x42);
    ExpectModelIsWhatThePhoneHolds("hidden, no distribute");
}

// 0x01 and 0x03 share read only but differ in 0x02. The hidden box alone turns gray and tristate,
// and OK keeps each file's own bit.
TEST_F(AttributesWindow, SeveralFilesGrayTheMixedBitsAndKeepWhatStaysGray) {
    StartWithWords(0x01, 0x03);
    ShowAndSelect({"File Manager", "/a/", "x"}, {"a.jpg", "README"});
    Answer(nullptr);
    Run();
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(files, "2 files: a.jpg, README");
    EXPECT_EQ(shown[0].state, Qt::Checked);
    EXPECT_FALSE(shown[0].tristate);
    EXPECT_EQ(shown[1].state, Qt::PartiallyChecked);
    EXPECT_TRUE(shown[1].tristate);
    for (std::size_t i = 2; i < 5; ++i) {
        EXPECT_EQ(shown[i].state, Qt::Unchecked) << i;
        EXPECT_FALSE(shown[i].tristate) << i;
    }
    // Hidden left gray: each file is written back with its own word, 3 for README and 1 for a.jpg.
    EXPECT_EQ(phone.JournalCount("File_Create(/a/x/README, 3)"), 1);
    EXPECT_EQ(phone.JournalCount("File_Create(/a/x/a.jpg, 1)"), 1);
    EXPECT_EQ(Word("/a/x/a.jpg"), 0x01);
    EXPECT_EQ(Word("/a/x/README"), 0x03);

    ShowAndSelect({"File Manager", "/a/", "x"}, {"a.jpg", "README"});
    // Setting the gray box to Checked sets 0x02 on both, so each word becomes 0x03.
    Answer([](TfrmFMAttr& dialog) { dialog.cbHidden->setCheckState(Qt::Checked); });
    Run();
    EXPECT_EQ(phone.JournalCount("File_Create(/a/x/README, 3)"), 1);
    EXPECT_EQ(phone.JournalCount("File_Create(/a/x/a.jpg, 3)"), 1);
    EXPECT_EQ(Word("/a/x/a.jpg"), 0x03);
    EXPECT_EQ(Word("/a/x/README"), 0x03);
    EXPECT_EQ(LastLine(), "Ready");
    ExpectModelIsWhatThePhoneHolds("several files");
}

TEST_F(AttributesWindow, SeveralFilesKeepTheBitsWithoutABox) {
    // 0x98 is 0x80, 0x10 and 0x08, none with a box. With several files they are kept, so checking
    // read only gives 0x99 for a.jpg and 0x01 for README.
    StartWithWords(0x98, 0x00);
    ShowAndSelect({"File Manager", "/a/", "x"}, {"a.jpg", "README"});
    Answer([](TfrmFMAttr& dialog) { dialog.cbReadOnly->setChecked(true); });
    Run();
    EXPECT_EQ(Word("/a/x/a.jpg"), 0x99);
    EXPECT_EQ(Word("/a/x/README"), 0x01);
    ExpectModelIsWhatThePhoneHolds("bits without a box");
}

TEST_F(AttributesWindow, CancelWritesNothing) {
    StartWithWords(0x01, 0x03);
    ShowAndSelect({"File Manager", "/a/", "x"}, {"a.jpg", "README"});
    // Answering false is Cancel, so the system box checked inside the dialog must reach neither
    // the phone nor the model.
    Answer([](TfrmFMAttr& dialog) { dialog.cbSystem->setChecked(true); }, false);
    Run();
    EXPECT_EQ(phone.Journal(), "");
    EXPECT_EQ(Word("/a/x/a.jpg"), 0x01);
    // The only line logged is the closing "Ready".
    ASSERT_EQ(NewLines().size(), 1u);
    EXPECT_EQ(LastLine(), "Ready");
}

// Each phone call failing in turn: a word is stored only when the phone took it.
TEST_F(AttributesWindow, EachCallFailingStoresOnlyTheWordsThePhoneTook) {
    StartWithWords(0x00, 0x00);
    struct Case {
        const char* failing;
        std::vector<const char*> names;
        std::uint16_t aWord;
        std::uint16_t readmeWord;
    };
    // Cases: File_Create failing on a.jpg leaves both at 0. File_Close failing still stores 0x01,
    // because the phone took the word. With both files selected, the one failure hits a.jpg, the
    // first in order, and README still gets 0x01.
    for (const Case& c : {
             Case{"File_Create", {"a.jpg"}, 0x00, 0x00},
             Case{"File_Close", {"a.jpg"}, 0x01, 0x00},
             Case{"File_Create", {"a.jpg", "README"}, 0x00, 0x01},
             Case{"File_Close", {"a.jpg", "README"}, 0x01, 0x01},
         }) {
        // Case three expects a.jpg back at 0 after case two stored 0x01, so each case starts from
        // both words at zero.
        RestorePhone();
        Choose({"File Manager", "/a/", "x"});
        QTreeWidget* list = harness.Form().lvFM;
        for (int row = 0; row < list->topLevelItemCount(); ++row) {
            const std::string name = ItemName(list->topLevelItem(row));
            list->topLevelItem(row)->setSelected(
                std::find_if(c.names.begin(), c.names.end(),
                             [&](const char* wanted) { return name == wanted; }) != c.names.end());
        }
        // Journal and log mark are reset only after the navigation, so the checks see just this
        // command.
        phone.ClearJournal();
        MarkLog();
        // Fails only the next call of that name. That is a.jpg's, since a.jpg is written before
        // README.
        ASSERT_TRUE(phone.FailNext(c.failing, 1));
        Answer([](TfrmFMAttr& dialog) { dialog.cbReadOnly->setChecked(true); });
        Run();
        EXPECT_EQ(Word("/a/x/a.jpg"), c.aWord) << c.failing << c.names.size();
        EXPECT_EQ(Word("/a/x/README"), c.readmeWord) << c.failing << c.names.size();
        // The "not changed" line appears only when File_Create failed. A failed File_Close still
        // logs red, but the word counts as stored.
        EXPECT_EQ(Logged("Attributes of '/a/x/a.jpg' not changed.", kRed),
                  std::string(c.failing) == "File_Create")
            << c.failing;
        EXPECT_FALSE(NewRedLines().isEmpty());
        EXPECT_EQ(LastLine(), "Ready");
        ExpectModelIsWhatThePhoneHolds(std::string(c.failing) + std::to_string(c.names.size()));
    }
}

// The dialog is checked on the form right after start, with no file selected.
TEST_F(AttributesWindow, TheDialogFocusesOKAndIsCentredOnTheWindow) {
    TMainForm& form = StartWithWords(0, 0);
    TfrmFMAttr& dialog = *form.frmFMAttr;
    EXPECT_EQ(dialog.windowTitle(), "Attributes");
    EXPECT_EQ(dialog.width(), 226);
    // A title and no title-bar buttons.
    const Qt::WindowFlags flags = dialog.windowFlags();
    EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_FALSE(flags & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint |
                          Qt::WindowSystemMenuHint | Qt::WindowContextHelpButtonHint));
    QStringList captions;
    for (const TfrmFMAttr::Box& box : dialog.Boxes())
        captions.append(box.check->text());
    EXPECT_EQ(captions, (QStringList{"Read only", "Hidden", "System", "No distribute", "Archive"}));
    EXPECT_EQ(dialog.cbReadOnly->nextInFocusChain(), dialog.cbHidden);
    // The form gets a known size and position before both are shown, so the centring check has a
    // fixed reference.
    form.resize(836, 480);
    form.move(100, 80);
    form.show();
    dialog.show();
    QApplication::processEvents();
    EXPECT_EQ(dialog.focusWidget(), dialog.btnOK);
    // Centred, give or take the frames the window system adds after the dialog is placed.
    EXPECT_LE((dialog.frameGeometry().center() - form.frameGeometry().center()).manhattanLength(),
              10);
    dialog.hide();
}

} // namespace
