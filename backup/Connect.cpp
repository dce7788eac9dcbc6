/*
 * Wires the backup panel into the main form. Shell hooks fill the panel from the backup categories
 * on activation and refresh its figures when the phone list changes or the phone is gone. Qt
 * signals send panel switches, box clicks and the Backup and Restore actions to the form's
 * handlers.
 */
#include "backup/Connect.h"

#include "app/Main.h"

void ConnectBackup(TMainForm& form) {
    form.Hooks.Activated.push_back([&form] { form.LoadBackupCategoriesIntoPanel(); });
    form.Hooks.PhoneGoneWipes.push_back([&form] { form.ShowBackupFigures(); });
    form.Hooks.PhoneListed.push_back([&form] { form.ShowBackupFigures(); });
    // The figures beside the boxes follow the model's edits and the pace measured since.
    QObject::connect(form.sPanels, &QStackedWidget::currentChanged, &form, [&form] {
        // Only a switch onto the backup panel refreshes the figures.
        if (form.sPanels->currentWidget() == form.sPanelSBR)
            form.ShowBackupFigures();
    });
    QObject::connect(form.cbSBRAll, &QCheckBox::clicked, &form, [&form] { form.cbSBRAllClick(); });
    for (QCheckBox* box : form.cbSBROptions)
        QObject::connect(box, &QCheckBox::toggled, &form, [&form] { form.cbSBROptionClick(); });
    QObject::connect(form.aBackup, &QAction::triggered, &form, [&form] { form.aBackupExecute(); });
    QObject::connect(form.aRestore, &QAction::triggered, &form,
                     [&form] { form.aRestoreExecute(); });
}
