// Open: a phonebook file read whole into PbeBuffer and its entries listed in lvPBE.

#include "app/Main.h"
#include "app/OutcomeScope.h"
#include "app/PanelFileDrop.h"
#include "pbe/ListColumns.h"
#include "pbe/NameTable.h"
#include "pbe/Parser.h"
#include "pbe/PhonebookFile.h"
#include "support/Texts.h"

#include <memory>
#include <string_view>
#include <vector>

namespace {

// The reader's message for a file that is no phonebook, in the user's language.
const char* NoFirstEntryText() {
    static_assert(std::string_view(kPbeNoFirstEntry) == "First PhoneBook Entry not found!");
    return Translated("Messages", "First PhoneBook Entry not found!");
}

std::unique_ptr<QTreeWidgetItem> NewEntryItem(const PbeEntry& entry, Cp1251Decoder& decoder) {
    QStringList texts;
    texts.resize(colPbeCount);
    texts[colPbeNumber] = QString::number(entry.Number);
    texts[colPbeName] = QString::fromStdString(decoder.ToUtf8(entry.Name));
    texts[colPbePhone] = QString::fromLatin1(entry.Phone.data(), qsizetype(entry.Phone.size()));
    auto item = std::make_unique<QTreeWidgetItem>(texts);
    item->setData(colPbeName, kPbeNameBytesRole,
                  QByteArray(entry.Name.data(), qsizetype(entry.Name.size())));
    return item;
}

} // namespace

void TMainForm::aOpenPBEExecute() {
    const std::optional<QStringList> names = ui.OpenFileNames(odPBE, QString());
    if (!names || names->isEmpty())
        return;
    OpenPhonebookFile(names->constFirst());
}

void TMainForm::DropOnPhonebook(const QList<QUrl>& urls) {
    // Refused while a command runs, as all input is (one may have begun since the drop).
    if (PhoneCommandRunning)
        return;
    if (const std::optional<QString> name =
            OneDroppedFile(urls, Translated("Messages", "the phonebook list"))) {
        OpenPhonebookFile(*name);
        return;
    }
    WriteLog(clLogBlack, Translated("Log", "Ready"));
}

bool TMainForm::OpenPhonebookBytes(const std::string& source, std::unique_ptr<std::uint8_t[]> bytes,
                                   std::int32_t size) {
    // Refused whole when it is no phonebook: the list and the buffer stay as they were.
    if (!ParsePhonebook(bytes.get(), static_cast<std::size_t>(size)).FirstEntryFound) {
        WriteLog(clLogRed, Translated("Log", "%s is not a phonebook: %s"), source.c_str(),
                 NoFirstEntryText());
        ui.ShowMessage(QString::fromUtf8(NoFirstEntryText()));
        WriteLog(clLogBlack, Translated("Log", "Ready"));
        return false;
    }
    PbeBuffer = std::move(bytes);
    PbeSize = size;
    PbeFileName.clear(); // no local file: an export can replace none
    ParsePbeBuffer();
    if (QTreeWidgetItem* node = FindNode(QString::fromUtf8(kNodePhonebook)))
        MenuTree->setCurrentItem(node);
    WriteLog(clLogBlack, Translated("Log", "Phonebook Reader: %s, %d entries"), source.c_str(),
             lvPBE->topLevelItemCount());
    WriteLog(clLogBlack, Translated("Log", "Ready"));
    return true;
}

void TMainForm::OpenPhonebookFile(const QString& name) {
    const OutcomeScope outcomeScope(*this, Translated("Messages", "Open"));
    const std::string localName = platform::ui::LocalPathBytes(name);
    PhonebookFile file = ReadPhonebookFile(localName);
    if (!file.Bytes) {
        // The list and the buffer stay as they were.
        const std::string text = PbeOpenFailureText(name.toStdString(), file.Error.value_or(""));
        WriteLog(clLogRed, "%s", text.c_str());
        ui.MessageBox(tr("Error"), QString::fromStdString(text), platform::ui::MessageIcon::Error,
                      platform::ui::MessageButtons::Ok);
        WriteLog(clLogBlack, Translated("Log", "Ready"));
        return;
    }
    PbeBuffer = std::move(file.Bytes);
    PbeSize = file.Size;
    PbeFileName = localName;
    ParsePbeBuffer();
    WriteLog(clLogBlack, Translated("Log", "Ready"));
}

void TMainForm::ParsePbeBuffer() {
    lvPBE->clear();
    if (!PbeBuffer)
        return;
    const PbeParse parse = ParsePhonebook(PbeBuffer.get(), static_cast<std::size_t>(PbeSize));
    if (!parse.FirstEntryFound) {
        // The message is the reader's own; the log names the file it was about.
        if (PbeFileName.empty())
            WriteLog(clLogRed, Translated("Log", "The file is not a phonebook: %s"),
                     NoFirstEntryText());
        else
            WriteLog(clLogRed, Translated("Log", "%s is not a phonebook: %s"), PbeFileName.c_str(),
                     NoFirstEntryText());
        ui.ShowMessage(QString::fromUtf8(NoFirstEntryText()));
        return;
    }
    FillPbeList(parse.Entries);
    if (parse.Cut)
        WriteLog(clLogRed, "%s", PbeCutText(*parse.Cut).c_str());
    lvPBE->resizeColumnToContents(colPbeName);
    lvPBE->resizeColumnToContents(colPbePhone);
}

void TMainForm::FillPbeList(const std::vector<PbeEntry>& entries) {
    Cp1251Decoder decoder;
    std::vector<std::unique_ptr<QTreeWidgetItem>> made;
    made.reserve(entries.size());
    for (const PbeEntry& entry : entries)
        made.push_back(NewEntryItem(entry, decoder));
    // Handed to the list all at once: it owns them from here.
    QList<QTreeWidgetItem*> items;
    items.reserve(qsizetype(made.size()));
    for (std::unique_ptr<QTreeWidgetItem>& item : made)
        items.append(item.release());
    lvPBE->addTopLevelItems(items);
    ePBEFindChange(); // a new list shows what the field asks for
}

void TMainForm::ePBEFindChange() {
    const QString sought = ePBEFind->text().trimmed();
    for (int i = 0; i < lvPBE->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lvPBE->topLevelItem(i);
        const bool holds = item->text(colPbeName).contains(sought, Qt::CaseInsensitive) ||
                           item->text(colPbePhone).contains(sought, Qt::CaseInsensitive);
        item->setHidden(!sought.isEmpty() && !holds);
    }
}
