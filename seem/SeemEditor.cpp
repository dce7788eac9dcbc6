// The seem editor: one record of the phone's seem store in the hex editor HexSeem. The eight
// bit boxes and the decimal field show the byte under the editor's cursor and write into it;
// the record goes to and from the phone through the transfer buffer, and to and from ".seem"
// files. Before a record is sent, the phone's own copy goes to the seem journal; "History..."
// lists the journal's copies of the record and loads one back into the editor.

#include "app/Main.h"
#include "app/OutcomeScope.h"
#include "app/PanelFileDrop.h"
#include "app/PhoneCommandScope.h"
#include "seem/HexEditor.h"
#include "seem/SeemFile.h"
#include "seem/SeemHistoryDialog.h"
#include "seem/SeemJournal.h"
#include "seem/SeemRecord.h"
#include "support/Texts.h"

#include <array>
#include <cstring>

namespace {

// The boxes for bit 0 up to bit 7.
std::array<QCheckBox*, 8> BitBoxes(const TMainForm& form) {
    return {form.cbBit0, form.cbBit1, form.cbBit2, form.cbBit3,
            form.cbBit4, form.cbBit5, form.cbBit6, form.cbBit7};
}

std::string Text(const QLineEdit* edit) {
    return edit->text().toStdString();
}

QString DefaultFileName(const TMainForm& form) {
    return QString::fromStdString(DefaultSeemFileName(Text(form.eSeem), Text(form.eRec)));
}

// Whether the copy's bytes differ from the editor's (a copy that cannot be read differs).
bool DiffersFromEditor(const SeemJournalCopy& copy, const HexEditor& editor) {
    std::vector<std::uint8_t> bytes;
    std::string reason;
    if (!ReadSeemFile(copy.path, bytes, reason))
        return true;
    return bytes != editor.Document().Bytes();
}

// A seem or record number as the editor shows it: "0032".
QString Hex4(std::int32_t number) {
    return QString::number(static_cast<unsigned>(number), 16).toUpper().rightJustified(4, '0');
}

// The seem and record numbers typed, for a command that asks the phone: none, with a red line
// naming the field, when either is not a hexadecimal number.
std::optional<std::pair<std::int32_t, std::int32_t>> TypedSeemAddress(const TMainForm& form,
                                                                      const char* command) {
    if (!IsSeemNumber(Text(form.eSeem))) {
        WriteLog(clLogRed,
                 Translated("Log", "%s: the seem number \"%s\" is not hexadecimal; nothing was "
                                   "asked of the phone."),
                 command, form.eSeem->text().toUtf8().constData());
        return std::nullopt;
    }
    if (!IsSeemNumber(Text(form.eRec))) {
        WriteLog(clLogRed,
                 Translated("Log", "%s: the record number \"%s\" is not hexadecimal; nothing was "
                                   "asked of the phone."),
                 command, form.eRec->text().toUtf8().constData());
        return std::nullopt;
    }
    return std::pair{SeemNumber(Text(form.eSeem)), SeemNumber(Text(form.eRec))};
}

} // namespace

void TMainForm::ShowSeemByte(std::uint8_t value) {
    // A click, the key's press and release and the cursor's move all ask for the byte: the
    // boxes and the field are set once, when what they show changes.
    if (SeemByteShown == value)
        return;
    const bool wasUpdating = SeemUpdating;
    SeemUpdating = true;
    const auto boxes = BitBoxes(*this);
    for (int bit = 0; bit < 8; ++bit)
        boxes[size_t(bit)]->setChecked((value >> bit) & 1);
    if (!wasUpdating)
        seSeemDec->setText(QString::number(value));
    // A decimal field that keeps the text as typed does not show the byte's own text.
    SeemByteShown = wasUpdating ? std::nullopt : std::optional<std::uint8_t>(value);
    ++SeemByteRefreshes;
    SeemUpdating = false;
}

void TMainForm::HexSeemClick() {
    ShowSeemByte(HexSeem->CursorValue().value_or(0));
}

void TMainForm::HexSeemKeyDown() {
    HexSeemClick();
}

void TMainForm::HexSeemKeyUp() {
    HexSeemClick();
}

void TMainForm::HexSeemChange() {
    ShowSeemBitFeatures(); // the cursor may be on another byte
    // A change the bit boxes or the decimal field are making themselves: they show it already.
    if (SeemUpdating)
        return;
    HexSeemClick();
}

void TMainForm::cbBit7Click() {
    if (SeemUpdating)
        return;
    // The boxes no longer show the byte they were set to.
    SeemByteShown.reset();
    // With no byte under the cursor a box changes nothing: it goes back to what is shown.
    if (!HexSeem->CursorValue()) {
        ShowSeemByte(0);
        return;
    }
    const auto boxes = BitBoxes(*this);
    std::uint8_t value = 0;
    for (int bit = 0; bit < 8; ++bit) {
        if (boxes[size_t(bit)]->isChecked())
            value = std::uint8_t(value | (1u << bit));
    }
    HexSeem->SetByte(HexSeem->CursorPosition(), value);
    HexSeem->Refresh();
    ShowSeemByte(value);
}

void TMainForm::seSeemDecChange() {
    if (SeemUpdating)
        return;
    // The field holds what was typed, not the byte's own text.
    SeemByteShown.reset();
    if (!HexSeem->CursorValue())
        return;
    const std::uint8_t value = SeemDecimalByte(Text(seSeemDec));
    // Held from the write on: the text stays as typed while the boxes follow the byte.
    SeemUpdating = true;
    HexSeem->SetByte(HexSeem->CursorPosition(), value);
    HexSeem->Refresh();
    ShowSeemByte(value);
}

void TMainForm::aSeemLoadPhoneExecute() {
    PhoneCommandScope command(*this);
    if (!command)
        return;
    const char* caption = Translated("Messages", "Load from phone");
    const OutcomeScope outcomeScope(*this, caption);
    const auto address = TypedSeemAddress(*this, caption);
    if (!address)
        return;
    const auto [seem, record] = *address;
    const std::int32_t size = ReadSeemRecord(*Phone, seem, record, SeemTransferBuffer);
    // A failed read empties the editor: the bytes of the record shown before must never stand
    // under the numbers typed now, ready to be saved into that record.
    if (size == -1) {
        HexSeem->Clear();
        WriteLog(
            clLogRed,
            Translated("Log",
                       "Load from phone: seem %04X, record %04X was not read; the editor holds "
                       "no record."),
            static_cast<unsigned>(seem), static_cast<unsigned>(record));
        return;
    }
    HexSeem->Clear();
    HexSeem->Append(SeemTransferBuffer, size);
    HexSeem->ClearSelection();
    SummariseOutcome(
        FormatText(Translated("Messages", "Load from phone: seem %s, record %s, %d bytes."),
                   Hex4(seem).toStdString().c_str(), Hex4(record).toStdString().c_str(), size));
    WriteLog(clLogBlack, Translated("Log", "Ready"));
}

bool TMainForm::SeemWriteWithoutCopy(std::int32_t seem, std::int32_t record,
                                     const std::string& reason) {
    const QString text =
        tr("Seem %1, record %2 cannot be kept in the seem journal before it is "
           "overwritten: %3.\n\nWrite it without a copy? It cannot be put back then.")
            .arg(Hex4(seem), Hex4(record), QString::fromStdString(reason));
    const bool yes = ui.MessageBox(tr("Seem journal"), text, platform::ui::MessageIcon::Warning,
                                   platform::ui::MessageButtons::YesNoDefaultNo) ==
                     platform::ui::MessageAnswer::Yes;
    if (yes)
        WriteLog(clLogRed,
                 Translated("Log", "Seem %04X, record %04X: no journal copy (%s); written "
                                   "without one, as the user said"),
                 static_cast<unsigned>(seem), static_cast<unsigned>(record), reason.c_str());
    else
        WriteLog(clLogRed,
                 Translated("Log", "Seem %04X, record %04X: no journal copy (%s); nothing was "
                                   "written"),
                 static_cast<unsigned>(seem), static_cast<unsigned>(record), reason.c_str());
    return yes;
}

void TMainForm::aSeemSavePhoneExecute() {
    PhoneCommandScope command(*this);
    if (!command)
        return;
    const char* caption = Translated("Messages", "Save to phone");
    const OutcomeScope outcomeScope(*this, caption);
    const std::int64_t size = HexSeem->DataSize();
    // An empty editor holds no record (nothing was loaded, or a load failed): a record of no
    // bytes is never sent.
    if (size == 0) {
        WriteLog(clLogRed,
                 Translated("Log", "Save to phone: the editor holds no record; nothing was sent."));
        return;
    }
    const auto address = TypedSeemAddress(*this, caption);
    if (!address)
        return;
    const auto [seem, record] = *address;
    const std::int32_t count = SeemPhoneByteCount(size);
    HexSeem->CopyOut(0, SeemTransferBuffer, count);
    const SeemJournalWrite write =
        WriteSeemRecordWithJournal(*Phone, SeemJournalFolder(), seem, record, SeemTransferBuffer,
                                   count, [this, seem, record](const std::string& reason) {
                                       return SeemWriteWithoutCopy(seem, record, reason);
                                   });
    if (write.copy.kept)
        WriteLog(clLogBlack, "%s", SeemJournalCopyText(seem, record, write.copy).c_str());
    if (!write.sent) {
        WriteLog(clLogBlack, Translated("Log", "Ready"));
        return;
    }
    if (size > count)
        WriteLog(
            clLogRed,
            Translated("Log",
                       "Save to phone: a record holds no more than %d bytes; the first %d of the "
                       "editor's %lld bytes were sent, %lld bytes were left out"),
            kSeemTransferSize, count, static_cast<long long>(size),
            static_cast<long long>(size - count));
    // The phone's record is now the editor's bytes (all of them, or the part it can hold).
    if (write.written && size == count)
        HexSeem->MarkSaved();
    if (write.written)
        SummariseOutcome(FormatText(
            Translated("Messages", "Save to phone: seem %s, record %s written, %d bytes."),
            Hex4(seem).toStdString().c_str(), Hex4(record).toStdString().c_str(), count));
    WriteLog(clLogBlack, Translated("Log", "Ready"));
}

void TMainForm::aSeemLoadFileExecute() {
    const std::optional<QStringList> names = ui.OpenFileNames(odSeemLoad, DefaultFileName(*this));
    if (!names || names->isEmpty())
        return;
    LoadSeemFile(names->first());
}

void TMainForm::DropOnSeemEditor(const QList<QUrl>& urls) {
    // Refused while a command runs, as all input is (one may have begun since the drop).
    if (PhoneCommandRunning)
        return;
    if (const std::optional<QString> name =
            OneDroppedFile(urls, Translated("Messages", "the seem editor"))) {
        LoadSeemFile(*name);
        return;
    }
    WriteLog(clLogBlack, Translated("Log", "Ready"));
}

void TMainForm::LoadSeemFile(const QString& name) {
    const OutcomeScope outcomeScope(*this, Translated("Messages", "Load from file"));
    std::string reason;
    if (HexSeem->LoadFromFile(platform::ui::LocalPathBytes(name), reason)) {
        SummariseOutcome(FormatText(Translated("Messages", "Load from file: %s, %lld bytes."),
                                    name.toStdString().c_str(),
                                    static_cast<long long>(HexSeem->DataSize())));
    } else {
        WriteLog(clLogRed, Translated("Log", "Load from file: cannot read %s: %s"),
                 name.toUtf8().constData(), reason.c_str());
        ui.MessageBox(tr("Error"),
                      tr("Cannot read the file \"%1\":\n%2")
                          .arg(name, QString::fromLocal8Bit(reason.c_str())),
                      platform::ui::MessageIcon::Error, platform::ui::MessageButtons::Ok);
    }
    WriteLog(clLogBlack, Translated("Log", "Ready"));
}

void TMainForm::aSeemSaveFileExecute() {
    SaveSeemToFile();
}

bool TMainForm::SaveSeemToFile() {
    const std::optional<QString> name = ui.SaveFileName(sdSeemSave, DefaultFileName(*this));
    if (!name)
        return false;
    const OutcomeScope outcomeScope(*this, Translated("Messages", "Save to file"));
    std::string reason;
    const bool saved = HexSeem->SaveToFile(platform::ui::LocalPathBytes(*name), reason);
    if (saved) {
        SummariseOutcome(FormatText(Translated("Messages", "Save to file: %s written, %lld bytes."),
                                    name->toStdString().c_str(),
                                    static_cast<long long>(HexSeem->DataSize())));
    } else {
        WriteLog(clLogRed, Translated("Log", "Save to file: cannot write %s: %s"),
                 name->toUtf8().constData(), reason.c_str());
        ui.MessageBox(tr("Error"),
                      tr("Cannot write the file \"%1\":\n%2")
                          .arg(*name, QString::fromLocal8Bit(reason.c_str())),
                      platform::ui::MessageIcon::Error, platform::ui::MessageButtons::Ok);
    }
    WriteLog(clLogBlack, Translated("Log", "Ready"));
    return saved;
}

bool TMainForm::SeemEditsMayClose() {
    if (!HexSeem->Modified() || HexSeem->DataSize() == 0)
        return true;
    const QString text =
        tr("The seem editor holds changes to seem %1, record %2 that are not saved.\n\n"
           "Save them to a file before closing?")
            .arg(eSeem->text(), eRec->text());
    switch (ui.MessageBox(tr("Seem editor"), text, platform::ui::MessageIcon::Warning,
                          platform::ui::MessageButtons::SaveDiscardCancel)) {
    case platform::ui::MessageAnswer::Save:
        return SaveSeemToFile();
    case platform::ui::MessageAnswer::Discard:
        return true;
    default:
        return false;
    }
}

void TMainForm::aSeemHistoryExecute() {
    const std::int32_t seem = SeemNumber(Text(eSeem));
    const std::int32_t record = SeemNumber(Text(eRec));
    const QString title = tr("History of seem %1, record %2").arg(Hex4(seem), Hex4(record));
    std::vector<SeemJournalCopy> copies =
        ListSeemJournal(SeemJournalFolder(), std::pair{seem, record});
    if (copies.empty()) {
        ui.MessageBox(title,
                      tr("The seem journal holds no copy of seem %1, record %2: a "
                         "copy is kept each time the record is overwritten on the phone.")
                          .arg(Hex4(seem), Hex4(record)),
                      platform::ui::MessageIcon::Information, platform::ui::MessageButtons::Ok);
        return;
    }
    std::vector<bool> differs;
    for (const SeemJournalCopy& copy : copies)
        differs.push_back(DiffersFromEditor(copy, *HexSeem));
    SeemHistoryDialog dialog(title, std::move(copies), differs, this);
    if (!ui.ShowModal(dialog))
        return;
    const std::optional<SeemJournalCopy> chosen = dialog.Chosen();
    if (!chosen)
        return;
    const OutcomeScope outcomeScope(*this, Translated("Messages", "History"));
    std::vector<std::uint8_t> bytes;
    std::string reason;
    if (!ReadSeemFile(chosen->path, bytes, reason)) {
        WriteLog(clLogRed, Translated("Log", "History: cannot read %s: %s"), chosen->path.c_str(),
                 reason.c_str());
        ui.MessageBox(
            tr("Error"),
            tr("Cannot read the file \"%1\":\n%2")
                .arg(QString::fromStdString(chosen->path), QString::fromLocal8Bit(reason.c_str())),
            platform::ui::MessageIcon::Error, platform::ui::MessageButtons::Ok);
        return;
    }
    // In the editor as a change of its own, ready for "Save to phone".
    HexSeem->ReplaceAll(std::move(bytes));
    WriteLog(clLogBlack, Translated("Log", "History: %s loaded into the editor"),
             chosen->path.c_str());
    WriteLog(clLogBlack, Translated("Log", "Ready"));
}
