// Command availability: the timer that turns the connection state into enabled commands and
// wipes what was shown of a phone that went away; the restart command.

#include <QItemSelectionModel>
#include <QListWidgetItem>
#include <QSignalBlocker>

#include "app/Main.h"
#include "fm/PhoneCommandScope.h"

namespace {

void UncheckAll(QListWidget* list) {
    // Unticking is no user's click: the list's own handlers are not told.
    const QSignalBlocker quiet(list);
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->checkState() != Qt::Unchecked)
            list->item(i)->setCheckState(Qt::Unchecked);
    }
}

} // namespace

void TMainForm::TimerTimer() {
    if (!PhoneConnected && !PhoneCommandRunning) {
        SeemsRead = false;
        UncheckAll(clbSeemFeatures);
        if (QTreeWidgetItem* root = FileManagerNode(); root && root->childCount() > 0)
            DeleteChildNodes(root);
        if (lvFM->topLevelItemCount() > 0)
            lvFM->clear();
        // Nothing of the phone is shown any more: no directory command may stay enabled.
        FMDir = nullptr;
        FMDirSelected = false;
        FMPath.clear();
    }
    UpdateCommandState();
}

void TMainForm::UpdateCommandState() {
    const bool connected = PhoneConnected;
    const bool phone = connected && !PhoneCommandRunning;
    const int selected = lvFM->selectionModel() ? lvFM->selectionModel()->selectedRows().size() : 0;

    lvFM->setEnabled(connected);
    clbSeemFeatures->setEnabled(connected);
    aSavePBE->setEnabled(lvPBE->topLevelItemCount() > 0);
    aSeemLoadPhone->setEnabled(phone);
    aSeemSavePhone->setEnabled(phone);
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
    Phone->Restart();
    WriteLog(clLogBlack, "Ready");
}
