// "Open in Phonebook Reader": a phone file read into memory and listed by the phonebook reader
// as if opened from a file.

#include "WindowFixture.h"
#include "app/PhoneCommandScope.h"
#include "app/TransferProgress.h"
#include "fm/FileListItem.h"

#include <QTemporaryDir>

namespace {

namespace fs = std::filesystem;
using platform::ui::ScriptedInteraction;

// The colour that HasRedLine matches log lines against.
const QColor kRed(255, 0, 0);

// Reads the whole file as bytes; a path that cannot be opened yields an empty string.
std::string ReadAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

class OpenPhonebookWindow : public PhoneWindow {
protected:
    // The demo phone (made as the phone starts on an empty image), listed.
    TMainForm& StartDemo() {
        // Refresh after Start fills the tree and the file list that the tests choose nodes from.
        TMainForm& form = Start();
        Refresh();
        return form;
    }
    // Chooses the node, then selects the named row and clears every other row; the timer tick lets
    // the form recompute which actions are enabled for that selection, as the enabling checks
    // below rely on.
    void SelectFile(std::initializer_list<const char*> node, const char* name) {
        Choose(node);
        QTreeWidget* list = harness.Form().lvFM;
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            list->topLevelItem(row)->setSelected(ItemName(list->topLevelItem(row)) == name);
        harness.Form().TimerTimer();
    }
    void OpenInReader() {
        TMainForm& form = harness.Form();
        // Asserting first makes a disabled action fail the test instead of letting trigger do
        // nothing.
        ASSERT_TRUE(form.aFMOpenPhonebook->isEnabled());
        form.aFMOpenPhonebook->trigger();
    }
    QStringList Row(int row) {
        const QTreeWidgetItem* item = harness.Form().lvPBE->topLevelItem(row);
        // A missing row yields an empty list, so a comparison fails instead of crashing.
        return item ? QStringList{item->text(0), item->text(1), item->text(2)} : QStringList{};
    }
    std::string Export(const std::string& path) {
        TMainForm& form = harness.Form();
        // The tick updates the actions first, and the save answer is queued before the trigger so
        // the scripted dialog takes it.
        form.TimerTimer();
        harness.ui.Queue(ScriptedInteraction::SaveAs(QString::fromStdString(path)));
        form.aSavePBE->trigger();
        return ReadAll(path);
    }
    bool HasRedLine(const QString& start) const {
        for (const WindowHarness::Line& line : harness.LogLines()) {
            if (line.colour == kRed && line.text.startsWith(start))
                return true;
        }
        return false;
    }

    // Export targets are written here.
    QTemporaryDir local;
};

TEST_F(OpenPhonebookWindow, ThePhonesPhonebookIsListedAsOpenedFromAFile) {
    TMainForm& form = StartDemo();
    // A phonebook opened from the computer before: its name goes with it.
    const std::string localBook = harness.PhoneFolder() + "a/mobile/phonebook/phonebook.db";
    // Opening the same database from the computer first sets PbeFileName, which opening from the
    // phone must then clear.
    harness.ui.Queue(ScriptedInteraction::Open({QString::fromStdString(localBook)}));
    form.aOpenPBE->trigger();
    ASSERT_EQ(form.PbeFileName, localBook);
    // Forgets the requests so far, so the later count of zero covers only the phone opening.
    harness.ui.ForgetRequests();
    SelectFile({"File Manager", "/a/", "mobile", "phonebook"}, "phonebook.db");
    bool barShown = false;
    // Zero-millisecond pauses occur while the command runs, so sampling there catches the transfer
    // bar shown even though it is hidden again by the end.
    platform::SetPauseFunction([&](unsigned ms) {
        if (ms == 0)
            barShown = barShown || !form.sBarTransfer->isHidden();
    });
    // With the journal cleared, the file is counted as created exactly once by this command.
    phone.ClearJournal();
    OpenInReader();

    EXPECT_TRUE(barShown);
    EXPECT_TRUE(form.sBarTransfer->isHidden());
    EXPECT_EQ(phone.JournalCount("File_Create(/a/mobile/phonebook/phonebook.db, -1)"), 1);
    EXPECT_EQ(form.sPanels->currentWidget(), form.sPanelPBE);
    // The demo phonebook holds 34 entries; the first and last rows are checked.
    ASSERT_EQ(form.lvPBE->topLevelItemCount(), 34);
    EXPECT_EQ(Row(0), (QStringList{"1", "Anna Berg", "+4930123456"}));
    EXPECT_EQ(Row(33), (QStringList{"34", "Emergency", "112"}));
    EXPECT_EQ(harness.LogLines().back().text, "Ready");
    EXPECT_EQ(harness.ui.Requests().size(), 0u);
    // Nothing was written on the computer for it, and no local file is named for it.
    EXPECT_TRUE(form.PbeFileName.empty());
    // The reader has the phone's bytes, every one of them.
    const std::string onPhone = ReadAll(localBook);
    // The whole phone file must reach the reader's buffer, byte for byte.
    ASSERT_EQ(form.PbeSize, std::int32_t(onPhone.size()));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(form.PbeBuffer.get()), onPhone.size()),
              onPhone);

    // Export writes what the same file opened from the computer exports.
    ASSERT_TRUE(local.isValid());
    const std::string folder = local.path().toStdString() + "/";
    const std::string fromPhone = Export(folder + "phone.csv");
    ASSERT_FALSE(fromPhone.empty());
    harness.ui.Queue(ScriptedInteraction::Open(
        {QString::fromStdString(harness.PhoneFolder() + "a/mobile/phonebook/phonebook.db")}));
    form.aOpenPBE->trigger();
    // Exporting the file opened from the computer must give the same CSV as the phone-opened
    // buffer.
    EXPECT_EQ(Export(folder + "file.csv"), fromPhone);
}

TEST_F(OpenPhonebookWindow, AFileThatIsNoPhonebookOrNotReadIsRefusedAndTheListStays) {
    TMainForm& form = StartDemo();
    SelectFile({"File Manager", "/a/", "mobile", "phonebook"}, "phonebook.db");
    OpenInReader();
    ASSERT_EQ(form.lvPBE->topLevelItemCount(), 34);
    // A copy of the reader's bytes after the good open, to prove the refusals below leave them
    // unchanged.
    const QByteArray buffer(reinterpret_cast<const char*>(form.PbeBuffer.get()), form.PbeSize);

    // A picture is no phonebook: the reader's message, a red line, the list as it was.
    SelectFile({"File Manager", "/a/", "mobile", "picture"}, "flower.png");
    OpenInReader();
    ASSERT_FALSE(harness.ui.Requests().empty());
    EXPECT_EQ(harness.ui.Requests().back().kind, ScriptedInteraction::Kind::PlainMessage);
    EXPECT_EQ(harness.ui.Requests().back().text, "First PhoneBook Entry not found!");
    EXPECT_TRUE(HasRedLine("/a/mobile/picture/flower.png is not a phonebook"));
    EXPECT_EQ(form.lvPBE->topLevelItemCount(), 34);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(form.PbeBuffer.get()), form.PbeSize),
              buffer);
    EXPECT_EQ(form.sPanels->currentWidget(), form.sPanelFM);
    EXPECT_EQ(harness.LogLines().back().text, "Ready");

    // A file the phone does not open, or does not give whole, hands the reader nothing.
    const std::size_t asked = harness.ui.Requests().size();
    SelectFile({"File Manager", "/a/", "mobile", "phonebook"}, "phonebook.db");
    // Each pair names the phone call made to fail and the reason the red line must give.
    for (const auto& [failing, why] : {std::pair{"File_Read", "the phone did not give all of it"},
                                       std::pair{"File_Create", "the phone did not open it"}}) {
        SCOPED_TRACE(failing);
        // Plans the failure of the named phone call before the command runs.
        ASSERT_TRUE(phone.FailNext(failing, 1));
        OpenInReader();
        EXPECT_TRUE(HasRedLine(QStringLiteral("Not opened in the phonebook reader: "
                                              "/a/mobile/phonebook/phonebook.db: ") +
                               QString::fromUtf8(why)));
        EXPECT_EQ(harness.ui.Requests().size(), asked);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(form.PbeBuffer.get()), form.PbeSize),
                  buffer);
        EXPECT_EQ(form.sPanels->currentWidget(), form.sPanelFM);
        EXPECT_EQ(harness.LogLines().back().text, "Ready");
    }
}

// The command is for one file, while no other command runs.
TEST_F(OpenPhonebookWindow, TheCommandIsForOneFileWhileNoCommandRuns) {
    TMainForm& form = StartDemo();
    SelectFile({"File Manager", "/a/", "mobile", "phonebook"}, "phonebook.db");
    // Any single file enables the command, whether or not it holds a phonebook; the contents are
    // judged only when it runs.
    EXPECT_TRUE(form.aFMOpenPhonebook->isEnabled());
    SelectFile({"File Manager", "/a/", "mobile", "picture"}, "flower.png");
    EXPECT_TRUE(form.aFMOpenPhonebook->isEnabled());
    form.lvFM->selectAll();
    form.TimerTimer();
    ASSERT_GT(form.lvFM->selectedItems().size(), 1);
    // With more than one file selected the command is disabled.
    EXPECT_FALSE(form.aFMOpenPhonebook->isEnabled());
    SelectFile({"File Manager", "/a/", "mobile", "phonebook"}, "phonebook.db");
    {
        // While this scope lives a phone command counts as running, and the next tick disables the
        // command; once it ends, the tick after enables it again.
        PhoneCommandScope running(form);
        form.TimerTimer();
        EXPECT_FALSE(form.aFMOpenPhonebook->isEnabled());
    }
    form.TimerTimer();
    EXPECT_TRUE(form.aFMOpenPhonebook->isEnabled());
}

} // namespace
