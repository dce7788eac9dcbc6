// The phonebook reader in the main window: Open lists a file's entries, Export writes the list.

#include "Harness.h"
#include "PhonebookBytes.h"
#include "app/PhoneCommandScope.h"
#include "pbe/Exporter.h"
#include "pbe/ListColumns.h"
#include "pbe/PhonebookFile.h"
#include "tests/support/ScopedLocale.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

using namespace pbe_test;
using platform::ui::MessageIcon;
using platform::ui::ScriptedInteraction;
namespace fs = std::filesystem;

namespace {

// Three entries: a Latin name with an international number, a Cyrillic one (Алёна, with the
// small io) and one with capital Io and a semicolon (Ёж;1), a caller group between them.
Bytes ThreeEntries() {
    return Header() + Entry(Text("Anna"), NumberField(0x91, {0x94, 0x03, 0x21}), Tail(true)) +
           Entry(Text("Family"), Bytes{}, Bytes(4, 0x00), 0x0A) +
           Entry(Bytes{0x90, 0xBB, 0xD1, 0xBD, 0xB0}, NumberField(0x81, {0xBA}), Tail(true)) +
           Entry(Bytes{0x81, 0xB6, ';', '1'}, NumberField(0xFF, {0x21, 0xF3}), Tail(true));
}

const std::string kThreeEntriesExport =
    "CATEGORY;1;General;255;255\r\n"
    "CATEGORY;2;Business;255;255\r\n"
    "CATEGORY;3;Personal;255;255\r\n"
    "CATEGORY;4;VIPs;255;255\r\n"
    "PHONE;1;Anna;+493012;0;0;255;0;1;1;255;255;0\r\n"
    "PHONE;2;\xC0\xEB\xB8\xED\xE0;*#;0;0;255;0;1;1;255;255;0\r\n"
    "PHONE;3;\xA8\xE6;1;123;0;0;255;0;1;1;255;255;0\r\n";

class PhonebookWindow : public testing::Test {
protected:
    void SetUp() override { harness.Create(); }

    TMainForm& Form() { return harness.Form(); }

    std::string Path(const std::string& name) const { return (folder / name).string(); }

    std::string File(const std::string& name, const Bytes& bytes) const {
        WriteAll(folder / name, bytes);
        return Path(name);
    }

    void Open(const std::string& path) {
        harness.ui.Queue(ScriptedInteraction::Open({QString::fromStdString(path)}));
        Form().aOpenPBE->trigger();
    }

    void Export(const std::string& path, int filter = 0) {
        // The timer enables Export while the list holds an entry.
        Form().UpdateCommandState();
        EXPECT_TRUE(Form().aSavePBE->isEnabled());
        harness.ui.Queue(ScriptedInteraction::SaveAs(QString::fromStdString(path), filter));
        Form().aSavePBE->trigger();
    }

    // The names of the rows the list shows.
    QStringList Shown() {
        QStringList names;
        for (int i = 0; i < Form().lvPBE->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = Form().lvPBE->topLevelItem(i);
            if (!item->isHidden())
                names.append(item->text(colPbeName));
        }
        return names;
    }

    // The last command ended in an error box with the text, the same text in a red line, and
    // "Ready".
    void ExpectErrorReported(const QString& expected) {
        ASSERT_FALSE(harness.ui.Requests().empty());
        const auto& message = harness.ui.Requests().back();
        ASSERT_EQ(message.kind, ScriptedInteraction::Kind::Message);
        EXPECT_EQ(message.caption, "Error");
        EXPECT_EQ(message.icon, MessageIcon::Error);
        EXPECT_EQ(message.text, expected);
        const auto lines = harness.LogLines();
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[lines.size() - 2].text, expected);
        EXPECT_EQ(lines[lines.size() - 2].colour, QColor(255, 0, 0));
        EXPECT_EQ(lines.back().text, "Ready");
    }

    // The texts of one column of lvPBE, top to bottom.
    QStringList Column(int column) {
        QStringList texts;
        for (int i = 0; i < Form().lvPBE->topLevelItemCount(); ++i)
            texts.append(Form().lvPBE->topLevelItem(i)->text(column));
        return texts;
    }

    WindowHarness harness;
    QTemporaryDir temp;
    fs::path folder{temp.path().toStdString()};
};

} // namespace

TEST_F(PhonebookWindow, AFileDroppedOnTheListOpensAsOpenDoes) {
    const std::string book = File("book.db", ThreeEntries());
    const std::string other = File("other.db", ThreeEntries());
    const QUrl bookUrl = QUrl::fromLocalFile(QString::fromStdString(book));
    const QUrl otherUrl = QUrl::fromLocalFile(QString::fromStdString(other));
    QWidget* list = Form().lvPBE->viewport();

    EXPECT_TRUE(DropUrlsOn(list, {bookUrl}));
    EXPECT_EQ(Column(colPbeName), (QStringList{"Anna", "Алёна", "Ёж;1"}));
    EXPECT_EQ(Form().PbeFileName, book);
    EXPECT_TRUE(harness.ui.Requests().empty());
    EXPECT_EQ(harness.LogLines().back().text, "Ready");
    // An export into the dropped file is refused as for an opened one.
    Export(book);
    ExpectErrorReported(
        QString::fromStdString(PbeWriteFailureText(book, kPbeExportIsThePhonebook)));

    // Several files: refused with a note; the list and the file stay.
    EXPECT_TRUE(DropUrlsOn(list, {otherUrl, bookUrl}));
    EXPECT_EQ(Form().PbeFileName, book);
    EXPECT_EQ(harness.LogLines().back().text, "Ready");
    const auto lines = harness.LogLines();
    EXPECT_EQ(lines[lines.size() - 2].text, "Dropped on the phonebook list: 2 files; it opens one "
                                            "file at a time, so none was opened.");
    EXPECT_EQ(lines[lines.size() - 2].colour, QColor(255, 0, 0));

    // While a command runs the list takes no drop.
    {
        PhoneCommandScope running(Form());
        EXPECT_FALSE(DropUrlsOn(list, {otherUrl}));
    }
    EXPECT_EQ(Form().PbeFileName, book);
    EXPECT_TRUE(DropUrlsOn(list, {otherUrl}));
    EXPECT_EQ(Form().PbeFileName, other);
}

TEST_F(PhonebookWindow, OpenListsTheEntriesWithTheirNamesInUnicode) {
    const Bytes bytes = ThreeEntries();
    Open(File("book.db", bytes));

    ASSERT_EQ(harness.ui.Requests().size(), 1u);
    EXPECT_EQ(harness.ui.Requests()[0].kind, ScriptedInteraction::Kind::OpenFiles);
    EXPECT_EQ(harness.ui.Requests()[0].file.filter, "");
    EXPECT_FALSE(harness.ui.Requests()[0].file.multiSelect);

    EXPECT_EQ(Column(colPbeNumber), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(Column(colPbeName), (QStringList{"Anna", "Алёна", "Ёж;1"}));
    EXPECT_EQ(Column(colPbePhone), (QStringList{"+493012", "*#", "123"}));
    // The item keeps the name's bytes as the file gave them in code page 1251.
    EXPECT_EQ(Form().lvPBE->topLevelItem(1)->data(colPbeName, kPbeNameBytesRole).toByteArray(),
              QByteArray("\xC0\xEB\xB8\xED\xE0"));

    ASSERT_NE(Form().PbeBuffer, nullptr);
    ASSERT_EQ(Form().PbeSize, static_cast<std::int32_t>(bytes.size()));
    EXPECT_EQ(std::memcmp(Form().PbeBuffer.get(), bytes.data(), bytes.size()), 0);
    // The columns fit their new contents.
    EXPECT_GE(Form().lvPBE->columnWidth(colPbeName),
              Form().lvPBE->fontMetrics().horizontalAdvance(QStringLiteral("Алёна")));
    EXPECT_EQ(harness.LogLines().back().text, "Ready");
    EXPECT_EQ(harness.LogLines().back().colour, QColor(0, 0, 0));

    Form().UpdateCommandState();
    EXPECT_TRUE(Form().aSavePBE->isEnabled());
}

// The names are decoded from code page 1251 whatever the desktop's own character set is.
TEST_F(PhonebookWindow, CyrillicNamesReadCorrectlyUnderASingleByteLocale) {
    const ScopedLocale latin1("de_DE", "ISO-8859-1");
    if (!latin1.Active())
        GTEST_SKIP() << latin1.Why();
    Open(File("book.db", ThreeEntries()));
    EXPECT_EQ(Column(colPbeName), (QStringList{"Anna", "Алёна", "Ёж;1"}));
}

TEST_F(PhonebookWindow, EachOpenReplacesTheBufferAndTheList) {
    Open(File("three.db", ThreeEntries()));
    const Bytes one = Header(6001, 0x02) + Entry("Zed", {0x21}, false);
    Open(File("one.db", one));
    EXPECT_EQ(Column(colPbeName), QStringList{"Zed"});
    EXPECT_EQ(Form().PbeSize, static_cast<std::int32_t>(one.size()));

    // Without a first entry: the message, an empty list, the new file's buffer, "Ready".
    const int readyBefore = harness.CountLogLines("Ready");
    const std::string none = File("none.db", Bytes(7000, 0x00));
    Open(none);
    EXPECT_EQ(Form().lvPBE->topLevelItemCount(), 0);
    // The message is the reader's own; the log line beside it names the file.
    bool named = false;
    for (const WindowHarness::Line& line : harness.LogLines())
        named = named || line.text.toStdString() ==
                             none + " is not a phonebook: First PhoneBook Entry not found!";
    EXPECT_TRUE(named);
    EXPECT_EQ(Form().PbeSize, 7000);
    ASSERT_EQ(harness.ui.Requests().back().kind, ScriptedInteraction::Kind::PlainMessage);
    EXPECT_EQ(harness.ui.Requests().back().text, "First PhoneBook Entry not found!");
    EXPECT_EQ(harness.CountLogLines("Ready"), readyBefore + 1);
    Form().UpdateCommandState();
    EXPECT_FALSE(Form().aSavePBE->isEnabled());
}

TEST_F(PhonebookWindow, CancelledOpenChangesNothing) {
    Open(File("three.db", ThreeEntries()));
    const std::size_t lines = harness.LogLines().size();
    harness.ui.Queue(ScriptedInteraction::Cancel(ScriptedInteraction::Kind::OpenFiles));
    Form().aOpenPBE->trigger();
    EXPECT_EQ(Form().lvPBE->topLevelItemCount(), 3);
    EXPECT_EQ(harness.LogLines().size(), lines);
}

TEST_F(PhonebookWindow, AFileThatCannotBeOpenedIsReportedAndChangesNothing) {
    const Bytes bytes = ThreeEntries();
    Open(File("three.db", bytes));
    for (const std::string& path : {Path("missing.db"), Path("")}) {
        SCOPED_TRACE(path);
        Open(path);
        ExpectErrorReported(
            QString::fromStdString("Cannot open file \"" + path + "\": ") +
            (path == Path("missing.db") ? "No such file or directory." : "Is a directory."));
        EXPECT_EQ(Form().lvPBE->topLevelItemCount(), 3);
        EXPECT_EQ(Form().PbeSize, static_cast<std::int32_t>(bytes.size()));
    }
}

TEST_F(PhonebookWindow, AFileCutInsideAnEntryKeepsTheEntriesBeforeAndSaysWhere) {
    const Bytes bytes = ThreeEntries();
    // Cut inside the third entry's name: its marker lies where the last 15 + 4 + 4 + 3 bytes
    // begin.
    const std::size_t third = bytes.size() - (3 + 4 + 4 + 15);
    Open(File("cut.db", Bytes(bytes.begin(), bytes.begin() + std::ptrdiff_t(third + 5))));
    EXPECT_EQ(Column(colPbeName), (QStringList{"Anna", "Алёна"}));
    const auto lines = harness.LogLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2].text,
              QString("The phonebook file ends inside entry 3 at offset %1, in its name; the "
                      "entries before it are listed.")
                  .arg(third));
    EXPECT_EQ(lines[lines.size() - 2].colour, QColor(255, 0, 0));
    EXPECT_EQ(lines.back().text, "Ready");
}

TEST_F(PhonebookWindow, ExportWritesTheListByteForByte) {
    Open(File("three.db", ThreeEntries()));
    Export(Path("book.csv"));

    const auto& dialog = harness.ui.Requests().back();
    ASSERT_EQ(dialog.kind, ScriptedInteraction::Kind::SaveFile);
    // The reader's own CSV first, and its extension the default.
    EXPECT_TRUE(dialog.file.filter.startsWith("CSV files|*.csv|"));
    EXPECT_EQ(dialog.file.defaultExtension, "csv");
    EXPECT_EQ(ReadAll(folder / "book.csv"), kThreeEntriesExport);
    EXPECT_EQ(harness.LogLines().back().text, "Ready");
    // The export says what it wrote, and the outcome area keeps it.
    const std::string said = "Export: 3 entries written to " + Path("book.csv");
    EXPECT_EQ(harness.LogLines().end()[-2].text.toStdString(), said);
    ASSERT_TRUE(Form().LastOutcome());
    EXPECT_FALSE(Form().LastOutcome()->failed);
    EXPECT_EQ(Form().LastOutcome()->text, said);

    // The export reads the list, not the buffer: it writes what the user sees.
    delete Form().lvPBE->takeTopLevelItem(0);
    Export(Path("two.csv"));
    const std::string two = ReadAll(folder / "two.csv");
    EXPECT_EQ(two.find("PHONE;1;"), std::string::npos);
    EXPECT_NE(two.find("PHONE;2;"), std::string::npos);

    // Cancelled: nothing written, nothing logged.
    const std::size_t lines = harness.LogLines().size();
    harness.ui.Queue(ScriptedInteraction::Cancel(ScriptedInteraction::Kind::SaveFile));
    Form().aSavePBE->trigger();
    EXPECT_EQ(harness.ui.Requests().back().kind, ScriptedInteraction::Kind::SaveFile);
    EXPECT_EQ(harness.LogLines().size(), lines);
}

// The export never replaces the phonebook it came from, under its own name or through a link.
TEST_F(PhonebookWindow, AnExportOverTheOpenedPhonebookIsRefused) {
    const std::string book = File("three.db", ThreeEntries());
    Open(book);
    fs::create_symlink(book, folder / "link.csv");
    for (const std::string& path : {book, Path("link.csv")}) {
        SCOPED_TRACE(path);
        Export(path);
        ExpectErrorReported(QString::fromStdString("Cannot write file \"" + path +
                                                   "\": it is the phonebook file itself."));
    }
    const Bytes original = ThreeEntries();
    EXPECT_EQ(ReadAll(book), std::string(original.begin(), original.end()));
    EXPECT_EQ(Column(0).size(), 3);
    Export(Path("book.csv"));
    EXPECT_EQ(ReadAll(folder / "book.csv"), kThreeEntriesExport);
}

TEST_F(PhonebookWindow, AnExportThatCannotBeWrittenIsReportedAndKeepsTheOlderFile) {
    Open(File("three.db", ThreeEntries()));
    fs::create_directories(folder / "taken.csv");
    for (const std::string& path : {Path("missing/book.csv"), Path("taken.csv")}) {
        SCOPED_TRACE(path);
        Export(path);
        ExpectErrorReported(
            QString::fromStdString("Cannot write file \"" + path + "\": ") +
            (path == Path("taken.csv") ? "Is a directory." : "No such file or directory."));
        ASSERT_TRUE(Form().LastOutcome());
        EXPECT_TRUE(Form().LastOutcome()->failed);
    }
    EXPECT_TRUE(fs::is_directory(folder / "taken.csv"));
    EXPECT_FALSE(fs::exists(folder / "missing"));
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"taken.csv", "three.db"})); // no temporary left
}

// The field above the list shows the entries whose name or number holds its text, letter case
// ignored, Cyrillic included; the list keeps the file's order, and Export writes every entry.
TEST_F(PhonebookWindow, FindShowsTheEntriesHoldingTheTextAndExportWritesThemAll) {
    Open(File("three.db", ThreeEntries()));
    struct Case {
        const char* typed;
        QStringList shown;
    };
    const Case cases[] = {
        {"", {"Anna", "Алёна", "Ёж;1"}},
        {"АЛЁ", {"Алёна"}},
        {"ёж", {"Ёж;1"}},
        {"nN", {"Anna"}},
        {"3012", {"Anna"}},
        {"*#", {"Алёна"}},
        {"  anna ", {"Anna"}},
        {"a", {"Anna"}}, // Latin a only: the Cyrillic а is another letter
        {"zzz", {}},
    };
    for (const Case& c : cases) {
        Form().ePBEFind->setText(QString::fromUtf8(c.typed));
        EXPECT_EQ(Shown(), c.shown) << c.typed;
    }
    Export(Path("all.csv"));
    EXPECT_EQ(ReadAll(folder / "all.csv"), kThreeEntriesExport);

    // A file opened next is shown through the same field.
    Form().ePBEFind->setText(QStringLiteral("zed"));
    Open(File("one.db",
              Header(6001, 0x02) + Entry("Zed", {0x21}, false) + Entry("Other", {0x21}, false)));
    EXPECT_EQ(Shown(), QStringList{"Zed"});
    EXPECT_EQ(Form().lvPBE->topLevelItemCount(), 2);
}

// The Export dialog offers the reader's own CSV, vCard and UTF-8 CSV, and suggests the phonebook's
// own name; the filter chosen decides what is written.
TEST_F(PhonebookWindow, ExportWritesTheFormatOfTheFilterChosen) {
    Open(File("three.db", ThreeEntries()));
    Export(Path("own.csv"), 0);
    EXPECT_EQ(ReadAll(folder / "own.csv"), kThreeEntriesExport);
    EXPECT_EQ(harness.ui.Requests().back().preset, "three.csv");
    EXPECT_EQ(harness.ui.Requests().back().file.filter,
              "CSV files|*.csv|vCard files|*.vcf|UTF-8 CSV files|*.csv");

    Export(Path("cards.vcf"), 1);
    const std::string cards = ReadAll(folder / "cards.vcf");
    EXPECT_EQ(cards.rfind("BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Anna\r\n", 0), 0u) << cards;
    std::size_t count = 0;
    for (std::size_t at = cards.find("BEGIN:VCARD"); at != std::string::npos;
         at = cards.find("BEGIN:VCARD", at + 1))
        ++count;
    EXPECT_EQ(count, 3u);
    EXPECT_NE(cards.find("FN:Ёж\\;1\r\n"), std::string::npos) << cards;

    Export(Path("sheet.csv"), 2);
    EXPECT_EQ(ReadAll(folder / "sheet.csv"),
              "#;Name;Phone\r\n1;Anna;+493012\r\n2;Алёна;*#\r\n3;\"Ёж;1\";123\r\n");
}
