// The seem editor in the main window, offscreen, against the virtual phone: the record to and
// from the phone and ".seem" files, the bit boxes and the decimal field following the cursor.

#include "SeemWindow.h"
#include "app/PhoneCommandScope.h"
#include "platform/ui/ScriptedInteraction.h"
#include "seem/SeemJournal.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>

#include <functional>

namespace {

using platform::ui::ScriptedInteraction;

class SeemEditorWindow : public SeemWindow {
protected:
    // The window with the phone attached, on the seem editor's panel.
    TMainForm& StartSeemEditor() {
        TMainForm& form = Start();
        Choose({"Seem Editor"});
        form.TimerTimer();
        return form;
    }
    // The bit boxes from bit 7 down to bit 0, as "10000001".
    [[nodiscard]] std::string Boxes() {
        const TMainForm& f = harness.Form();
        std::string text;
        for (const QCheckBox* box :
             {f.cbBit7, f.cbBit6, f.cbBit5, f.cbBit4, f.cbBit3, f.cbBit2, f.cbBit1, f.cbBit0})
            text += box->isChecked() ? '1' : '0';
        return text;
    }
    void LoadFromPhone() {
        TMainForm& form = harness.Form();
        ASSERT_TRUE(form.aSeemLoadPhone->isEnabled());
        form.aSeemLoadPhone->trigger();
    }
    // A key typed into the decimal field, as the user types it.
    void TypeDecimal(const QString& text) {
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, c.unicode(), Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(harness.Form().seSeemDec, &press);
        }
    }
    [[nodiscard]] QString LastLine() const { return harness.LogLines().back().text; }
    [[nodiscard]] std::string Local(const std::string& name) const {
        return harness.HomeFolder() + name;
    }
};

} // namespace

TEST_F(SeemEditorWindow, TheHexEditorTakesItsPlaceOnThePanel) {
    TMainForm& form = harness.Create();
    ASSERT_NE(form.HexSeem, nullptr);
    EXPECT_EQ(form.HexSeem->objectName(), "HexSeem");
    EXPECT_EQ(form.HexSeem->parentWidget(), form.HexSeemPlace);
    EXPECT_EQ(form.HexSeem->DataSize(), 0);
    EXPECT_EQ(Boxes(), "00000000");
    EXPECT_EQ(form.seSeemDec->text(), "0");
}

TEST_F(SeemEditorWindow, ARecordOf37BytesLoadsWhole) {
    const Bytes record = Pattern(37, 0x80);
    PhoneSeem(0x32, 1, record);
    TMainForm& form = StartSeemEditor();
    LoadFromPhone();
    EXPECT_EQ(phone.JournalCount("Seem_Read(0032, 0001, 0, 0)"), 1);
    EXPECT_EQ(EditorBytes(), record);
    EXPECT_EQ(form.HexSeem->CursorPosition(), 36);
    EXPECT_FALSE(form.HexSeem->Document().HasSelection());
    EXPECT_FALSE(form.HexSeem->Modified());
    // The boxes show the byte under the cursor, whatever they showed before.
    EXPECT_EQ(Boxes(), "10100100"); // 0x80 + 36 = 0xA4
    EXPECT_EQ(form.seSeemDec->text(), "164");
    EXPECT_EQ(LastLine(), "Ready");
    EXPECT_EQ(form.eSeem->text(), "0032"); // the texts stay as typed
}

TEST_F(SeemEditorWindow, SeemAndRecordTextsAreReadAsHexadecimalAtEachCommand) {
    PhoneSeem(0x1F, 0, Pattern(4));
    TMainForm& form = StartSeemEditor();
    struct Case {
        const char* seem;
        const char* record;
        const char* call; // null: refused, the phone asked for nothing
    };
    for (const Case& c :
         {Case{" 0x1F", "0", "Seem_Read(001F, 0000, 0, 0)"},
          Case{"1f ", "0000", "Seem_Read(001F, 0000, 0, 0)"}, Case{"0x1F", "zz", nullptr},
          Case{"1fk", "0", nullptr}, Case{"1F", "-", nullptr}, Case{"+32", "1", nullptr},
          Case{"32", "0x10000", nullptr}, Case{"", "1", nullptr}}) {
        SCOPED_TRACE(std::string(c.seem) + " / " + c.record);
        form.eSeem->setText(QString::fromUtf8(c.seem));
        form.eRec->setText(QString::fromUtf8(c.record));
        phone.ClearJournal();
        const auto before = RedLines().size();
        LoadFromPhone();
        if (c.call) {
            EXPECT_EQ(phone.JournalCount(c.call), 1) << phone.Journal();
            continue;
        }
        EXPECT_EQ(phone.Journal(), "");
        ASSERT_EQ(RedLines().size(), before + 1);
        EXPECT_TRUE(RedLines().back().startsWith(QStringLiteral("Load from phone: the ")));
        EXPECT_TRUE(RedLines().back().endsWith(
            QStringLiteral("is not hexadecimal; nothing was asked of the phone.")));
        // Save to phone refuses the same way, before the journal's read.
        form.aSeemSavePhoneExecute();
        EXPECT_EQ(phone.Journal(), "");
    }
}

// A failed load leaves no record's bytes under the numbers typed: the editor is emptied, and an
// empty editor sends nothing ("Save to phone" greyed, and refused if called all the same).
TEST_F(SeemEditorWindow, AFailedReadLeavesNoOtherRecordsBytesToSave) {
    PhoneSeem(0x32, 1, Pattern(8));
    TMainForm& form = StartSeemEditor();
    EXPECT_FALSE(form.aSeemSavePhone->isEnabled()); // nothing loaded yet
    form.aSeemSavePhoneExecute();
    EXPECT_EQ(phone.Journal(), "");
    EXPECT_EQ(RedLines().back(), "Save to phone: the editor holds no record; nothing was sent.");

    LoadFromPhone();
    EXPECT_TRUE(form.aSeemSavePhone->isEnabled());
    form.HexSeem->SetByte(0, 0xEE);
    form.eRec->setText(QStringLiteral("0002")); // not on the phone
    LoadFromPhone();
    EXPECT_EQ(form.HexSeem->DataSize(), 0);
    EXPECT_EQ(RedLines().mid(RedLines().size() - 2),
              (QStringList{"linkcore.SeemRead: failed",
                           "Load from phone: seem 0032, record 0002 was not read; the editor "
                           "holds no record."}));
    EXPECT_FALSE(form.aSeemSavePhone->isEnabled());
    phone.ClearJournal();
    form.aSeemSavePhoneExecute();
    EXPECT_EQ(phone.Journal(), "");
    EXPECT_EQ(PhoneSeemBytes(0x32, 1), Pattern(8));
}

TEST_F(SeemEditorWindow, WithTheEditorEmptyTheBoxesAndTheFieldWriteNothing) {
    TMainForm& form = StartSeemEditor();
    form.cbBit3->click();
    EXPECT_EQ(Boxes(), "00000000"); // the click is undone at once: there is no byte to set
    form.seSeemDec->setText(QStringLiteral("12"));
    EXPECT_EQ(form.HexSeem->DataSize(), 0);
    form.HexSeem->Clicked();
    EXPECT_EQ(Boxes(), "00000000");
    EXPECT_EQ(form.seSeemDec->text(), "0");
}

TEST_F(SeemEditorWindow, BitBoxesComposeTheCursorsByte) {
    PhoneSeem(0x32, 1, Bytes(4, 0));
    TMainForm& form = StartSeemEditor();
    LoadFromPhone();
    form.cbBit7->click();
    form.cbBit0->click();
    EXPECT_EQ(EditorBytes(), (Bytes{0, 0, 0, 0x81}));
    EXPECT_EQ(form.seSeemDec->text(), "129");
    EXPECT_TRUE(form.HexSeem->Modified());
    form.cbBit7->click();
    EXPECT_EQ(EditorBytes(), (Bytes{0, 0, 0, 0x01}));
    EXPECT_EQ(form.seSeemDec->text(), "1");
}

// A click or a key reaches the editor's boxes by several signals (the press, the release, the
// cursor's move, the bytes' change): the boxes and the field are set once per change, and not
// at all when the byte shown stays the same.
TEST_F(SeemEditorWindow, TheBoxesAreSetOncePerChange) {
    PhoneSeem(0x32, 1, Bytes{0x11, 0x22, 0x22, 0x33});
    TMainForm& form = StartSeemEditor();
    LoadFromPhone();
    const auto press = [&form](int key, const QString& text = {}) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(form.HexSeem, &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(form.HexSeem, &up);
    };
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* boxes;
        std::uint64_t refreshes;
    };
    const Step steps[] = {
        {"Home: 0x33 to 0x11", [&] { press(Qt::Key_Home); }, "00010001", 1},
        {"Right: 0x11 to 0x22", [&] { press(Qt::Key_Right); }, "00100010", 1},
        {"Right: 0x22 to 0x22", [&] { press(Qt::Key_Right); }, "00100010", 0},
        {"a click on the byte shown",
         [&] {
             const QRect digits = form.HexSeem->ByteRect(2, false);
             const QPoint at(digits.left() + 1, digits.center().y()); // its high digit
             QMouseEvent click(QEvent::MouseButtonPress, at, form.HexSeem->mapToGlobal(at),
                               Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
             QCoreApplication::sendEvent(form.HexSeem->viewport(), &click);
         },
         "00100010", 0},
        {"a typed nibble: 0x22 to 0x52", [&] { press(Qt::Key_5, QStringLiteral("5")); }, "01010010",
         1},
        {"a bit box: 0x52 to 0x53", [&] { form.cbBit0->click(); }, "01010011", 1},
    };
    for (const Step& step : steps) {
        const std::uint64_t before = form.SeemByteRefreshes;
        step.act();
        EXPECT_EQ(Boxes(), step.boxes) << step.what;
        EXPECT_EQ(form.SeemByteRefreshes - before, step.refreshes) << step.what;
    }
    EXPECT_EQ(form.seSeemDec->text(), "83");
}

TEST_F(SeemEditorWindow, EachKeystrokeInTheDecimalFieldWritesTheByte) {
    PhoneSeem(0x32, 1, Bytes{9, 9});
    TMainForm& form = StartSeemEditor();
    LoadFromPhone();
    form.seSeemDec->setFocus();
    form.seSeemDec->selectAll();
    struct Step {
        const char* typed;
        std::uint8_t byte;
        const char* boxes;
        const char* text;
    };
    for (const Step& step : {Step{"2", 2, "00000010", "2"}, Step{"5", 25, "00011001", "25"},
                             Step{"5", 255, "11111111", "255"}}) {
        TypeDecimal(QString::fromUtf8(step.typed));
        EXPECT_EQ(EditorBytes()[1], step.byte) << step.text;
        EXPECT_EQ(Boxes(), step.boxes) << step.text;
        EXPECT_EQ(form.seSeemDec->text(), step.text); // never rewritten while typing
    }
    EXPECT_EQ(EditorBytes()[0], 9);
    // Outside 0 to 255: the low eight bits; the text stays as typed. Emptied: 0.
    for (const auto& [text, byte] :
         {std::pair{"300", 44}, std::pair{"-1", 255}, std::pair{"", 0}}) {
        form.seSeemDec->setText(QString::fromUtf8(text));
        EXPECT_EQ(EditorBytes()[1], byte) << text;
        EXPECT_EQ(form.seSeemDec->text(), text);
    }
    // Three characters at most.
    form.seSeemDec->setText(QStringLiteral("1234"));
    EXPECT_EQ(form.seSeemDec->text(), "123");
}

TEST_F(SeemEditorWindow, SavedToThePhoneOneFlippedBitIsAllThatChanges) {
    const Bytes record = Pattern(37, 0x40);
    PhoneSeem(0x32, 1, record);
    TMainForm& form = StartSeemEditor();
    LoadFromPhone();
    // The cursor to byte 5 as the user moves it, then bit 1 flipped with its box.
    QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::ControlModifier);
    QCoreApplication::sendEvent(form.HexSeem, &home);
    for (int i = 0; i < 5; ++i) {
        QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QCoreApplication::sendEvent(form.HexSeem, &right);
    }
    EXPECT_EQ(form.seSeemDec->text(), "69"); // 0x45
    form.cbBit1->click();
    phone.ClearJournal();
    form.aSeemSavePhone->trigger();
    EXPECT_EQ(phone.JournalCount("Seem_Write(0032, 0001, 0, 37)"), 1);
    Bytes expected = record;
    expected[5] = 0x47;
    EXPECT_EQ(PhoneSeemBytes(0x32, 1), expected);
    EXPECT_TRUE(RedLines().isEmpty());
    EXPECT_EQ(LastLine(), "Ready");
    // The phone's record is the editor's now: no longer modified. A write the phone refused
    // leaves the mark.
    EXPECT_FALSE(form.HexSeem->Modified());
    form.cbBit1->click();
    ASSERT_TRUE(form.HexSeem->Modified());
    ASSERT_TRUE(phone.FailNext("Seem_Write", 1));
    form.aSeemSavePhone->trigger();
    EXPECT_TRUE(form.HexSeem->Modified());
}

// Ctrl+Z and Ctrl+Y belong to the panel: after a bit box was clicked, with the focus on the
// box, they still undo and redo the editor's change.
TEST_F(SeemEditorWindow, UndoAndRedoKeysWorkWithTheFocusOnABitBox) {
    PhoneSeem(0x32, 1, Bytes(4, 0));
    TMainForm& form = StartSeemEditor();
    form.resize(900, 700);
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    LoadFromPhone();
    form.cbBit0->setFocus();
    form.cbBit0->click();
    ASSERT_EQ(EditorBytes()[3], 0x01);
    ASSERT_EQ(QApplication::focusWidget(), form.cbBit0);
    QTest::keyClick(form.cbBit0, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(EditorBytes()[3], 0x00);
    EXPECT_EQ(Boxes(), "00000000");
    QTest::keyClick(form.cbBit0, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(EditorBytes()[3], 0x01);
    // The number fields keep their own undo: Ctrl+Z there takes back the typing.
    form.eRec->setFocus();
    QTest::keyClicks(form.eRec, QStringLiteral("5"));
    QTest::keyClick(form.eRec, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(EditorBytes()[3], 0x01);
}

// Closing the window with unsaved edits asks: save them to a file, discard them, or stay.
TEST_F(SeemEditorWindow, ClosingWithUnsavedEditsAsks) {
    using platform::ui::MessageAnswer;
    PhoneSeem(0x32, 1, Pattern(6));
    TMainForm& form = StartSeemEditor();
    form.show();
    EXPECT_TRUE(form.close()); // nothing loaded: nothing asked
    form.show();
    LoadFromPhone();
    EXPECT_TRUE(form.close()); // loaded, not changed
    form.show();
    form.HexSeem->SetByte(1, 0xAB);

    harness.ui.Queue(ScriptedInteraction::Button(MessageAnswer::Cancel));
    EXPECT_FALSE(form.close());
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(harness.ui.Requests().back().buttons,
              platform::ui::MessageButtons::SaveDiscardCancel);

    // Save: a cancelled save dialog keeps the window; a written file lets it close.
    harness.ui.Queue(ScriptedInteraction::Button(MessageAnswer::Save));
    harness.ui.Queue(ScriptedInteraction::Cancel(ScriptedInteraction::Kind::SaveFile));
    EXPECT_FALSE(form.close());
    const std::string file = Local("kept.seem");
    harness.ui.Queue(ScriptedInteraction::Button(MessageAnswer::Save));
    harness.ui.Queue(ScriptedInteraction::SaveAs(QString::fromStdString(file)));
    EXPECT_TRUE(form.close());
    Bytes expected = Pattern(6);
    expected[1] = 0xAB;
    EXPECT_EQ(ReadBytes(file), expected);

    form.show();
    form.HexSeem->SetByte(2, 0xCD);
    harness.ui.Queue(ScriptedInteraction::Button(MessageAnswer::Discard));
    EXPECT_TRUE(form.close());
    EXPECT_EQ(harness.ui.Unanswered(), 0);
}

TEST_F(SeemEditorWindow, MoreThan65536BytesToThePhoneSendTheFirstAndSaySo) {
    const Bytes big = Pattern(70000, 3);
    WriteBytes(Local("big.seem"), big);
    TMainForm& form = StartSeemEditor();
    harness.ui.Queue(ScriptedInteraction::Open({QString::fromStdString(Local("big.seem"))}));
    form.aSeemLoadFile->trigger();
    ASSERT_EQ(form.HexSeem->DataSize(), 70000);
    form.aSeemSavePhone->trigger();
    EXPECT_EQ(phone.JournalCount("Seem_Write(0032, 0001, 0, 65536)"), 1);
    EXPECT_EQ(PhoneSeemBytes(0x32, 1), Bytes(big.begin(), big.begin() + 65536));
    EXPECT_EQ(RedLines(), QStringList{"Save to phone: a record holds no more than 65536 bytes; the "
                                      "first 65536 of the editor's 70000 bytes were sent, 4464 "
                                      "bytes were left out"});
    EXPECT_EQ(LastLine(), "Ready");
    EXPECT_EQ(form.HexSeem->DataSize(), 70000); // the editor keeps them all
}

TEST_F(SeemEditorWindow, ASeemFileSavedAndLoadedAgainGivesTheSameBytes) {
    const Bytes record = Pattern(300, 7);
    PhoneSeem(0x32, 1, record);
    TMainForm& form = StartSeemEditor();
    LoadFromPhone();
    form.HexSeem->SetByte(2, 0);
    harness.ui.Queue(ScriptedInteraction::SaveAs(QString::fromStdString(Local("r.seem"))));
    form.aSeemSaveFile->trigger();
    const auto& save = harness.ui.Requests().back();
    EXPECT_EQ(save.kind, ScriptedInteraction::Kind::SaveFile);
    EXPECT_EQ(save.preset, "0032_0001.seem");
    EXPECT_EQ(save.file.filter, "Seem files|*.seem|All files|*.*");
    EXPECT_EQ(save.file.defaultExtension, "seem");
    EXPECT_FALSE(form.HexSeem->Modified());
    Bytes expected = record;
    expected[2] = 0;
    EXPECT_EQ(ReadBytes(Local("r.seem")), expected);
    EXPECT_EQ(LastLine(), "Ready");

    form.HexSeem->Clear();
    form.eSeem->setText(QStringLiteral("32"));
    harness.ui.Queue(ScriptedInteraction::Open({QString::fromStdString(Local("r.seem"))}));
    form.aSeemLoadFile->trigger();
    const auto& open = harness.ui.Requests().back();
    EXPECT_EQ(open.kind, ScriptedInteraction::Kind::OpenFiles);
    EXPECT_EQ(open.preset, "32_0001.seem");
    EXPECT_EQ(open.file.filter, "Seem files|*.seem|All files|*.*");
    EXPECT_EQ(EditorBytes(), expected);
    EXPECT_EQ(harness.ui.Unanswered(), 0);
}

TEST_F(SeemEditorWindow, AFileDroppedOnTheEditorLoadsAsLoadFromFileDoes) {
    TMainForm& form = StartSeemEditor();
    WriteBytes(Local("a.seem"), Pattern(40, 3));
    WriteBytes(Local("b.seem"), Pattern(8, 100));
    const QUrl a = QUrl::fromLocalFile(QString::fromStdString(Local("a.seem")));
    const QUrl b = QUrl::fromLocalFile(QString::fromStdString(Local("b.seem")));
    QWidget* view = form.HexSeem->viewport();

    EXPECT_TRUE(DropUrlsOn(view, {a}));
    EXPECT_EQ(EditorBytes(), Pattern(40, 3));
    EXPECT_EQ(LastLine(), "Ready");
    EXPECT_TRUE(harness.ui.Requests().empty()); // no dialog: the drop named the file
    // A load is one step of the editor's history, as from the dialog.
    EXPECT_TRUE(form.HexSeem->Undo());
    EXPECT_EQ(EditorBytes(), Bytes{});
    EXPECT_TRUE(form.HexSeem->Redo());

    // Several files, or an address that is no local file: refused with a note.
    EXPECT_TRUE(DropUrlsOn(view, {b, a}));
    EXPECT_TRUE(DropUrlsOn(view, {QUrl(QStringLiteral("https://example.org/r.seem"))}));
    EXPECT_EQ(EditorBytes(), Pattern(40, 3));
    EXPECT_EQ(RedLines(),
              (QStringList{"Dropped on the seem editor: 2 files; it opens one file at a time, so "
                           "none was opened.",
                           "Dropped on the seem editor: https://example.org/r.seem is not a local "
                           "file; nothing was opened."}));
    EXPECT_EQ(LastLine(), "Ready");

    // A file that cannot be read says so as Load from file says it.
    const QString missing = QString::fromStdString(Local("missing.seem"));
    harness.ui.Queue(ScriptedInteraction::Button(platform::ui::MessageAnswer::Ok));
    EXPECT_TRUE(DropUrlsOn(view, {QUrl::fromLocalFile(missing)}));
    ASSERT_EQ(harness.ui.Requests().size(), 1u);
    EXPECT_EQ(harness.ui.Requests().back().text,
              "Cannot read the file \"" + missing + "\":\nNo such file or directory");

    // While a command runs the editor takes no drop.
    {
        PhoneCommandScope running(form);
        EXPECT_FALSE(DropUrlsOn(view, {b}));
        EXPECT_FALSE(DropUrlsOn(form.HexSeem, {b}));
    }
    EXPECT_EQ(EditorBytes(), Pattern(40, 3));
    // On the editor's frame as on its rows.
    EXPECT_TRUE(DropUrlsOn(form.HexSeem, {b}));
    EXPECT_EQ(EditorBytes(), Pattern(8, 100));
}

TEST_F(SeemEditorWindow, CancelledDialogsDoNothing) {
    TMainForm& form = StartSeemEditor();
    const size_t lines = harness.LogLines().size();
    harness.ui.Queue(ScriptedInteraction::Cancel(ScriptedInteraction::Kind::OpenFiles));
    form.aSeemLoadFile->trigger();
    harness.ui.Queue(ScriptedInteraction::Cancel(ScriptedInteraction::Kind::SaveFile));
    form.aSeemSaveFile->trigger();
    EXPECT_EQ(harness.LogLines().size(), lines);
    EXPECT_EQ(harness.ui.Requests().size(), 2u);
}

TEST_F(SeemEditorWindow, AFileThatCannotBeReadOrWrittenIsShownWithPathAndReason) {
    PhoneSeem(0x32, 1, Pattern(5));
    WriteBytes(Local("older.seem"), Bytes{1, 2, 3});
    TMainForm& form = StartSeemEditor();
    LoadFromPhone();
    form.HexSeem->SetByte(0, 0x55);
    const Bytes shown = EditorBytes();

    const QString missing = QString::fromStdString(Local("missing.seem"));
    harness.ui.Queue(ScriptedInteraction::Open({missing}));
    form.aSeemLoadFile->trigger();
    const auto& readBox = harness.ui.Requests().back();
    EXPECT_EQ(readBox.kind, ScriptedInteraction::Kind::Message);
    EXPECT_EQ(readBox.caption, "Error");
    EXPECT_EQ(readBox.icon, platform::ui::MessageIcon::Error);
    EXPECT_EQ(readBox.text, "Cannot read the file \"" + missing + "\":\nNo such file or directory");
    EXPECT_EQ(EditorBytes(), shown);

    const QString folder = QString::fromStdString(Local("none/r.seem"));
    harness.ui.Queue(ScriptedInteraction::SaveAs(folder));
    form.aSeemSaveFile->trigger();
    const auto& writeBox = harness.ui.Requests().back();
    EXPECT_EQ(writeBox.kind, ScriptedInteraction::Kind::Message);
    EXPECT_EQ(writeBox.text,
              "Cannot write the file \"" + folder + "\":\nNo such file or directory");
    EXPECT_TRUE(form.HexSeem->Modified());
    EXPECT_EQ(EditorBytes(), shown);
    EXPECT_EQ(RedLines().size(), 2);
    EXPECT_EQ(LastLine(), "Ready");
}

// "Save to phone" keeps the record as the phone had it in the seem journal before it writes;
// History lists the copies and loads one back, modified, ready to be saved again.
TEST_F(SeemEditorWindow, SaveToPhoneKeepsThePhonesRecordAndHistoryLoadsItBack) {
    const Bytes original = Pattern(20, 0x30);
    PhoneSeem(0x32, 1, original);
    TMainForm& form = StartSeemEditor();
    LoadFromPhone();
    form.HexSeem->SetByte(0, 0xEE);
    phone.ClearJournal();
    form.aSeemSavePhone->trigger();
    EXPECT_EQ(phone.Journal(), "Seem_Read(0032, 0001, 0, 0)\nSeem_Write(0032, 0001, 0, 20)\n");
    Bytes edited = original;
    edited[0] = 0xEE;
    EXPECT_EQ(PhoneSeemBytes(0x32, 1), edited);
    const std::string folder = harness.DataFolder() + "zanfor/seem-journal";
    std::vector<SeemJournalCopy> copies = ListSeemJournal(folder, std::pair{0x32, 1});
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadBytes(copies[0].path), original);
    EXPECT_TRUE(Lines(QColor(0, 0, 0))
                    .contains(QString::fromStdString("Seem 0032, record 0001 as the phone had "
                                                     "it: kept in " +
                                                     copies[0].path)));
    EXPECT_EQ(LastLine(), "Ready");

    // Saved twice more: the phone's record is the edited one, kept once however often.
    form.aSeemSavePhone->trigger();
    form.aSeemSavePhone->trigger();
    copies = ListSeemJournal(folder, std::pair{0x32, 1});
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(ReadBytes(copies[0].path), edited); // newest first
    EXPECT_EQ(ReadBytes(copies[1].path), original);

    // History: the newest copy is the editor's bytes, the older differs; the older is loaded.
    QStringList rows;
    harness.ui.Queue(ScriptedInteraction::Dialog([&rows](QDialog& dialog) {
        auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("lvSeemHistory"));
        for (int i = 0; list && i < list->topLevelItemCount(); ++i)
            rows.append(list->topLevelItem(i)->text(1) + " " + list->topLevelItem(i)->text(2));
        if (list)
            list->setCurrentItem(list->topLevelItem(1));
        return true;
    }));
    form.aSeemHistory->trigger();
    EXPECT_EQ(harness.ui.Requests().back().kind, ScriptedInteraction::Kind::Modal);
    EXPECT_EQ(rows, (QStringList{"20 bytes no", "20 bytes yes"}));
    EXPECT_EQ(EditorBytes(), original);
    EXPECT_TRUE(form.HexSeem->Modified());
    form.aSeemSavePhone->trigger();
    EXPECT_EQ(PhoneSeemBytes(0x32, 1), original);

    // Another record has no copies: said so, nothing loaded.
    form.eRec->setText(QStringLiteral("0002"));
    form.aSeemHistory->trigger();
    EXPECT_EQ(harness.ui.Requests().back().kind, ScriptedInteraction::Kind::Message);
    EXPECT_TRUE(harness.ui.Requests().back().text.contains("no copy of seem 0032, record 0002"));
    EXPECT_EQ(EditorBytes(), original);
}

// When the record cannot be kept first (the read fails, the journal's folder cannot be made),
// the user is asked with the reason; No, the default, writes nothing; Yes writes.
TEST_F(SeemEditorWindow, WithoutAJournalCopyNothingIsWrittenUnlessTheUserSaysYes) {
    PhoneSeem(0x32, 1, Pattern(4));
    TMainForm& form = StartSeemEditor();
    LoadFromPhone();
    form.HexSeem->SetByte(0, 0xEE);
    const std::string folder = harness.DataFolder() + "zanfor/seem-journal";
    struct Case {
        const char* what;
        std::function<void()> fault;
        platform::ui::MessageAnswer answer;
        const char* reason;
        std::uint8_t phoneByte;
    };
    const Case cases[] = {
        {"read fails, No", [&] { ASSERT_TRUE(phone.FailNext("Seem_Read", 1)); },
         platform::ui::MessageAnswer::No, "the phone did not give the record", 0},
        {"folder is a file, No",
         [&] {
             std::filesystem::create_directories(harness.DataFolder() + "zanfor");
             WriteBytes(folder, Bytes{1});
         },
         platform::ui::MessageAnswer::No, "the journal cannot keep it: ", 0},
        {"folder is a file, Yes", [] {}, platform::ui::MessageAnswer::Yes,
         "the journal cannot keep it: ", 0xEE},
    };
    for (const Case& c : cases) {
        c.fault();
        harness.ui.Queue(ScriptedInteraction::Button(c.answer));
        form.aSeemSavePhone->trigger();
        const auto& asked = harness.ui.Requests().back();
        EXPECT_EQ(asked.kind, ScriptedInteraction::Kind::Message) << c.what;
        EXPECT_EQ(asked.buttons, platform::ui::MessageButtons::YesNoDefaultNo) << c.what;
        EXPECT_TRUE(asked.text.contains(c.reason)) << c.what << ": " << asked.text.toStdString();
        EXPECT_EQ(PhoneSeemBytes(0x32, 1)[0], c.phoneByte) << c.what;
        EXPECT_EQ(LastLine(), "Ready") << c.what;
    }
    EXPECT_EQ(harness.ui.Unanswered(), 0);
}

// Undo and redo over every kind of change in the seem editor: typed nibbles (two a step), a bit
// box, the decimal field, a paste and a load; the boxes show each byte once and the modified
// mark is clear exactly at the loaded state.
TEST_F(SeemEditorWindow, UndoAndRedoCoverEveryChangeAndTheModifiedMark) {
    PhoneSeem(0x32, 1, Bytes{0x10, 0x20, 0x30, 0x40});
    TMainForm& form = StartSeemEditor();
    LoadFromPhone();
    const auto key = [&form](int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                             const QString& text = {}) {
        QKeyEvent down(QEvent::KeyPress, code, modifiers, text);
        QCoreApplication::sendEvent(form.HexSeem, &down);
        QKeyEvent up(QEvent::KeyRelease, code, modifiers, text);
        QCoreApplication::sendEvent(form.HexSeem, &up);
    };
    key(Qt::Key_Home, Qt::ControlModifier);
    key(Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    key(Qt::Key_B, Qt::NoModifier, QStringLiteral("b")); // byte 0: AB, the cursor on byte 1
    form.cbBit0->click();                                // byte 1: 21
    form.seSeemDec->setText(QStringLiteral("7"));        // byte 1: 07
    key(Qt::Key_Right);
    QApplication::clipboard()->setText(QStringLiteral("EE FF 11"));
    key(Qt::Key_V, Qt::ControlModifier); // bytes 2 and 3; the third byte refused
    EXPECT_EQ(EditorBytes(), (Bytes{0xAB, 0x07, 0xEE, 0xFF}));
    EXPECT_TRUE(Lines(QColor(0, 0, 0))
                    .contains("Paste: 2 of 3 bytes pasted; the last 1 would lie "
                              "past the end of the record and were left out"));
    PhoneSeem(0x32, 1, Bytes{1, 2});
    LoadFromPhone();
    struct Step {
        const char* what;
        Bytes bytes;
        bool modified;
        const char* boxes;
    };
    const Step undos[] = {
        {"the load", {0xAB, 0x07, 0xEE, 0xFF}, true, "11111111"}, // the cursor where it was
        {"the paste", {0xAB, 0x07, 0x30, 0x40}, true, "00110000"},
        {"the decimal field", {0xAB, 0x21, 0x30, 0x40}, true, "00100001"},
        {"the bit box", {0xAB, 0x20, 0x30, 0x40}, true, "00100000"},
        // The first load's bytes, but the last loaded state is the second load's.
        {"both nibbles", {0x10, 0x20, 0x30, 0x40}, true, "00010000"},
    };
    for (const Step& step : undos) {
        const std::uint64_t refreshes = form.SeemByteRefreshes;
        key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(EditorBytes(), step.bytes) << "undo " << step.what;
        EXPECT_EQ(form.HexSeem->Modified(), step.modified) << "undo " << step.what;
        EXPECT_EQ(Boxes(), step.boxes) << "undo " << step.what;
        EXPECT_LE(form.SeemByteRefreshes - refreshes, 1u) << "undo " << step.what;
    }
    // Redone to the end: the second load again, unmodified as it was loaded.
    for (int i = 0; i < 4; ++i)
        key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(EditorBytes(), (Bytes{0xAB, 0x07, 0xEE, 0xFF}));
    key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(EditorBytes(), (Bytes{1, 2}));
    EXPECT_FALSE(form.HexSeem->Modified());
}

// Ctrl+F asks for hexadecimal bytes or quoted text and selects the match from the cursor; F3
// and Shift+F3 go on either way, round the ends with a note; Ctrl+G refuses an offset past the
// end.
TEST_F(SeemEditorWindow, FindBothWaysAndGoToAnOffset) {
    Bytes record(64, 0);
    for (const std::int64_t at : {10, 40}) {
        record[size_t(at)] = 'O';
        record[size_t(at) + 1] = 'K';
    }
    record[20] = 0x0D;
    record[21] = 0x0A;
    PhoneSeem(0x32, 1, record);
    TMainForm& form = StartSeemEditor();
    LoadFromPhone();
    form.HexSeem->GoTo(0);
    const auto selected = [&form] {
        const HexDocument& document = form.HexSeem->Document();
        return std::pair{document.SelectionStart(), document.SelectionEnd()};
    };
    struct Step {
        const char* what;
        std::function<void()> act;
        std::pair<std::int64_t, std::int64_t> selection;
    };
    const Step steps[] = {
        {"Ctrl+F 0d0a",
         [&] {
             harness.ui.Queue(ScriptedInteraction::Text(QStringLiteral("0d0a")));
             form.aSeemFind->trigger();
         },
         {20, 21}},
        {"Ctrl+F \"OK\"",
         [&] {
             harness.ui.Queue(ScriptedInteraction::Text(QStringLiteral("\"OK\"")));
             form.aSeemFind->trigger();
         },
         {40, 41}},
        {"F3 round the end", [&] { form.aSeemFindNext->trigger(); }, {10, 11}},
        {"Shift+F3 round the start", [&] { form.aSeemFindPrevious->trigger(); }, {40, 41}},
        {"Shift+F3", [&] { form.aSeemFindPrevious->trigger(); }, {10, 11}},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(selected(), step.selection) << step.what;
    }
    const QStringList black = Lines(QColor(0, 0, 0));
    EXPECT_TRUE(black.contains("Find: went on from the start"));
    EXPECT_TRUE(black.contains("Find: went on from the end"));
    EXPECT_EQ(harness.ui.Requests()[1].preset, "0d0a"); // the last search offered again

    // Text that is neither is refused with a message; a missing match is said in the log.
    harness.ui.Queue(ScriptedInteraction::Text(QStringLiteral("0D 0")));
    harness.ui.Queue(ScriptedInteraction::Button(platform::ui::MessageAnswer::Ok));
    form.aSeemFind->trigger();
    EXPECT_EQ(harness.ui.Requests().back().kind, ScriptedInteraction::Kind::Message);
    harness.ui.Queue(ScriptedInteraction::Text(QStringLiteral("FF")));
    form.aSeemFind->trigger();
    EXPECT_EQ(LastLine(), "Find: FF is not in the editor's bytes");
    EXPECT_EQ(selected(), (std::pair<std::int64_t, std::int64_t>{10, 11}));

    // Go to: hexadecimal; the last byte is 3F, 40 lies past the end.
    harness.ui.Queue(ScriptedInteraction::Text(QStringLiteral("3f")));
    form.aSeemGoTo->trigger();
    EXPECT_EQ(form.HexSeem->CursorPosition(), 0x3F);
    harness.ui.Queue(ScriptedInteraction::Text(QStringLiteral("0x40")));
    harness.ui.Queue(ScriptedInteraction::Button(platform::ui::MessageAnswer::Ok));
    form.aSeemGoTo->trigger();
    EXPECT_EQ(harness.ui.Requests().back().text,
              "Offset 00000040 lies past the end: the editor holds 64 bytes, offsets 00000000 to "
              "0000003F.");
    EXPECT_EQ(form.HexSeem->CursorPosition(), 0x3F);
    EXPECT_EQ(harness.ui.Unanswered(), 0);
    // The keys: on the seem panel.
    EXPECT_EQ(form.aSeemFind->shortcut(), QKeySequence(QKeySequence::Find));
    EXPECT_EQ(form.aSeemFindNext->shortcut(), QKeySequence(Qt::Key_F3));
    EXPECT_EQ(form.aSeemFindPrevious->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F3));
    EXPECT_EQ(form.aSeemGoTo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
    EXPECT_TRUE(form.sPanelSeem->actions().contains(form.aSeemFind));
}

// The catalogue's features of the record shown: their bytes marked with tooltips naming them,
// and the bit boxes' tooltips naming the feature of each bit of the cursor's byte.
TEST_F(SeemEditorWindow, TheCataloguesFeaturesNameTheirBytesAndBits) {
    harness.WriteExeFile("other_features.csv", "Category;Seem;Record;Offset;Bit;Feature\n"
                                               "Display;0032;0001;02;0;Clock\n"
                                               "Display;0032;0001;02;7;Large fonts\n"
                                               "Sound;0032;0001;02;7;Loud\n"
                                               "Sound;0032;0002;00;1;Other record\n");
    PhoneSeem(0x32, 1, Bytes(4, 0));
    TMainForm& form = StartSeemEditor();
    LoadFromPhone();
    EXPECT_EQ(form.HexSeem->MarkText(2), "Bit 0: Clock (Display)\nBit 7: Large fonts (Display)\n"
                                         "Bit 7: Loud (Sound)");
    EXPECT_EQ(form.HexSeem->MarkText(0), "");
    form.HexSeem->GoTo(2);
    EXPECT_EQ(form.cbBit0->toolTip(), "Bit 0: Clock (Display)");
    EXPECT_EQ(form.cbBit7->toolTip(), "Bit 7: Large fonts (Display), Loud (Sound)");
    EXPECT_EQ(form.cbBit3->toolTip(), "Bit 3: no feature of the catalogue");
    form.HexSeem->GoTo(0);
    EXPECT_EQ(form.cbBit1->toolTip(), "Bit 1: no feature of the catalogue");
    // Another record: its own features.
    form.eRec->setText(QStringLiteral("0002"));
    EXPECT_EQ(form.HexSeem->MarkText(0), "Bit 1: Other record (Sound)");
    EXPECT_EQ(form.HexSeem->MarkText(2), "");
    EXPECT_EQ(form.cbBit1->toolTip(), "Bit 1: Other record (Sound)");
    // The marked byte's tooltip shows where it is drawn.
    form.eRec->setText(QStringLiteral("0001"));
    const QPoint at = form.HexSeem->ByteRect(2, false).center();
    QHelpEvent help(QEvent::ToolTip, at, form.HexSeem->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(form.HexSeem->viewport(), &help);
    EXPECT_EQ(QToolTip::text(), form.HexSeem->MarkText(2));
}
