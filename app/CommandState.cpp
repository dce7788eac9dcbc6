// Command availability: the timer that turns the connection state into enabled commands and
// wipes what was shown of a phone that went away; the restart command.

#include "app/Main.h"
#include "app/OutcomeScope.h"
#include "app/PhoneCommandScope.h"
#include "app/TransferProgress.h"
#include "support/Amounts.h"
#include "support/Texts.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

// Runs on each tick of the window's timer. While no phone is connected and no command runs, the
// wipe hooks run again on every tick, not only once. The command state is then recomputed whatever
// the phone's state.
void TMainForm::TimerTimer() {
    // Each subsystem clears what it showed of a phone that went away; never under a command
    // still using it: the wipe waits for the first tick after.
    if (!PhoneConnected && !PhoneCommandRunning) {
        for (const auto& wipe : Hooks.PhoneGoneWipes)
            wipe();
    }
    UpdateCommandState();
}

// Keeps at most one reading per volume: any earlier reading is dropped first, and a negative
// freeBytes only drops it. For example, holding ("a", 100), a call with ("a", -1) leaves no
// reading for "a".
void TMainForm::NoteVolumeFree(const std::string& volume, std::int32_t freeBytes) {
    const auto known = std::find_if(volumesFree.begin(), volumesFree.end(),
                                    [&](const auto& reading) { return reading.first == volume; });
    if (known != volumesFree.end())
        volumesFree.erase(known);
    if (freeBytes >= 0)
        volumesFree.emplace_back(volume, freeBytes);
    // Pairs sort by volume name first, so the tooltip lists the volumes in name order.
    std::sort(volumesFree.begin(), volumesFree.end());
    ShowPhoneState(PhoneConnected);
}

// "Phone connected, 1.50 KB free" (the volumes read so far, each in the tooltip) or "No phone".
void TMainForm::ShowPhoneState(bool connected) {
    // Readings and the transfer pace are cleared on disconnection, so the next phone starts from
    // nothing.
    if (!connected) {
        volumesFree.clear();
        sBarTransfer->SetPace(0); // the next phone may be another
    }
    QString text = connected ? tr("Phone connected") : tr("No phone");
    QString tip = connected ? tr("A phone is connected.") : tr("No phone is connected.");
    const auto kilobytes = [](double bytes) {
        return tr("%1 KB").arg(QString::fromStdString(KilobytesNumber(bytes)));
    };
    if (connected && !volumesFree.empty()) {
        // The sum is kept in a double, so int32 readings added together cannot overflow. For
        // example, readings of 1024 and 512 give a total of 1536 bytes for the status text.
        double total = 0;
        for (const auto& [volume, bytes] : volumesFree) {
            total += bytes;
            tip += QLatin1Char('\n') +
                   tr("%1: %2 free").arg(QString::fromStdString(volume), kilobytes(bytes));
        }
        text = tr("Phone connected, %1 free").arg(kilobytes(total));
    } else if (connected) {
        tip += QLatin1Char('\n') + tr("A volume's free space shows once it is chosen.");
    }
    // This is reached on every timer tick through UpdateCommandState, so an unchanged text skips
    // the relayout.
    if (sBarPhone->text() == text && sBarPhone->toolTip() == tip)
        return;
    sBarPhone->setText(text);
    sBarPhone->setToolTip(tip);
    sBarPhone->setAccessibleName(text);
    FormResize(); // its width follows its text
}

void TMainForm::UpdateCommandState() {
    const bool connected = PhoneConnected;
    const bool phone = connected && !PhoneCommandRunning;
    // With no selection model, the count is 0 and every selection-bound command stays disabled.
    const int selected = lvFM->selectionModel() ? lvFM->selectionModel()->selectedRows().size() : 0;

    ShowPhoneState(connected);
    lvFM->setEnabled(connected);
    clbSeemFeatures->setEnabled(connected);
    // A note paired with a list shows only while that list is empty. A panel note, whose list is
    // null, shows whenever there is no phone. Visibility is set only when it differs.
    for (const auto& [list, note] : noPhoneNotes) {
        const bool shown =
            !connected && (!list || (list->model() && list->model()->rowCount() == 0));
        if (note->isHidden() == shown)
            note->setVisible(shown);
    }
    // Saving the phonebook list depends only on its rows, not on the phone.
    aSavePBE->setEnabled(lvPBE->topLevelItemCount() > 0);
    aSeemLoadPhone->setEnabled(phone);
    // An empty editor holds no record to send.
    aSeemSavePhone->setEnabled(phone && (!Hooks.SeemRecordHeld || Hooks.SeemRecordHeld()));
    aRestart->setEnabled(phone);
    aFMRefresh->setEnabled(phone);
    aFMRefreshAll->setEnabled(phone);
    aFMSaveALL->setEnabled(phone);
    aFMRefreshOne->setEnabled(phone);
    aFMCreateDir->setEnabled(phone && FMDirSelected);
    aFMDeleteDir->setEnabled(phone && FMDirSelected);
    aFMUpload->setEnabled(phone && FMDirSelected);
    aFMDownload->setEnabled(phone && selected >= 1);
    aFMDelete->setEnabled(phone && selected >= 1);
    aFMRun->setEnabled(phone && selected == 1);
    aFMOpenPhonebook->setEnabled(phone && selected == 1 && bool(Hooks.OpenPhonebook));
    aSeemsRead->setEnabled(phone);
    // Writing needs an earlier read as well as an idle phone.
    aSeemsWrite->setEnabled(phone && SeemsRead);
    aFMSaveDir->setEnabled(phone);
    // Attributes need both a directory and at least one selected row.
    aFMAttributes->setEnabled(phone && FMDirSelected && selected >= 1);
    aBackup->setEnabled(phone);
    aRestore->setEnabled(phone);
}

void TMainForm::aRestartExecute() {
    // When the scope converts to false, nothing is sent to the phone and nothing is logged.
    PhoneCommandScope command(*this);
    if (!command)
        return;
    const OutcomeScope outcomeScope(*this, Translated("Messages", "Restart"));
    Phone->Restart();
    SummariseOutcome(Translated("Messages", "Restart: the phone was told to restart."));
    WriteLog(clLogBlack, Translated("Log", "Ready"));
}

namespace {

// The note starts hidden; UpdateCommandState shows it. Mouse events pass through it to the list
// beneath.
QLabel* NoPhoneNote(const QString& name) {
    auto* note =
        new QLabel(QCoreApplication::translate("TMainForm", "No phone connected: plug it in, then "
                                                            "Refresh."));
    note->setObjectName(name);
    note->setAlignment(Qt::AlignCenter);
    note->setWordWrap(true);
    note->setAttribute(Qt::WA_TransparentForMouseEvents);
    note->hide();
    return note;
}

} // namespace

void TMainForm::AddNoPhoneNote(QAbstractItemView& list) {
    QLabel* note = NoPhoneNote(list.objectName() + QStringLiteral("NoPhone"));
    // It fills the list's empty area, whatever its size.
    auto* layout = new QVBoxLayout(list.viewport());
    layout->addWidget(note);
    noPhoneNotes.emplace_back(&list, note);
}

void TMainForm::AddNoPhoneNote(QBoxLayout& layout, int at) {
    QWidget* panel = layout.parentWidget();
    QLabel* note =
        NoPhoneNote((panel ? panel->objectName() : QString()) + QStringLiteral("NoPhone"));
    // A stretch of 1 lets the note take the spare room of the panel's layout.
    layout.insertWidget(at, note, 1);
    noPhoneNotes.emplace_back(nullptr, note);
}
