// Command availability: the timer that turns the connection state into enabled commands and
// wipes what was shown of a phone that went away; the restart command.

#include "app/Main.h"
#include "app/OutcomeScope.h"
#include "app/PhoneCommandScope.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QVBoxLayout>

void TMainForm::TimerTimer() {
    // Each subsystem clears what it showed of a phone that went away; never under a command
    // still using it: the wipe waits for the first tick after.
    if (!PhoneConnected && !PhoneCommandRunning) {
        for (const auto& wipe : Hooks.PhoneGoneWipes)
            wipe();
    }
    UpdateCommandState();
}

void TMainForm::UpdateCommandState() {
    const bool connected = PhoneConnected;
    const bool phone = connected && !PhoneCommandRunning;
    const int selected = lvFM->selectionModel() ? lvFM->selectionModel()->selectedRows().size() : 0;

    const QString phoneState =
        connected ? QStringLiteral("Phone connected") : QStringLiteral("No phone");
    if (sBarPhone->text() != phoneState)
        sBarPhone->setText(phoneState);
    lvFM->setEnabled(connected);
    clbSeemFeatures->setEnabled(connected);
    for (const auto& [list, note] : noPhoneNotes) {
        const bool shown =
            !connected && (!list || (list->model() && list->model()->rowCount() == 0));
        if (note->isHidden() == shown)
            note->setVisible(shown);
    }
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
    aSeemsWrite->setEnabled(phone && SeemsRead);
    aFMSaveDir->setEnabled(phone);
    aFMAttributes->setEnabled(phone && FMDirSelected && selected >= 1);
    aBackup->setEnabled(phone);
    aRestore->setEnabled(phone);
}

void TMainForm::aRestartExecute() {
    PhoneCommandScope command(*this);
    if (!command)
        return;
    const OutcomeScope outcomeScope(*this, "Restart");
    Phone->Restart();
    SummariseOutcome("Restart: the phone was told to restart.");
    WriteLog(clLogBlack, "Ready");
}

namespace {

QLabel* NoPhoneNote(const QString& name) {
    auto* note = new QLabel(QStringLiteral("No phone connected: plug it in, then Refresh."));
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
    layout.insertWidget(at, note, 1);
    noPhoneNotes.emplace_back(nullptr, note);
}
