// The backup panel: the categories' boxes with their figures, All categories, Backup and
// Restore.

#include "app/Controls.h"
#include "app/Main.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

// Builds the panel from top to bottom: Backup and Restore buttons bound to their actions, the All
// categories box, then a grid with one category box and its figures label per row, then the
// no-phone note and a stretch.
QWidget* TMainForm::CreateSBRPanel() {
    QWidget* panel = NewPanel(QStringLiteral("sPanelSBR"));
    auto* layout = new QVBoxLayout(panel);
    auto* buttons = new QHBoxLayout;
    btnBackup = NewButton(QStringLiteral("btnBackup"), aBackup->text(), aBackup, panel);
    btnRestore = NewButton(QStringLiteral("btnRestore"), aRestore->text(), aRestore, panel);
    buttons->addWidget(btnBackup);
    buttons->addWidget(btnRestore);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    // Box i gets options[i], so the order of these texts is the order of cbSBROptions.
    const QString options[] = {tr("Java applications"),
                               tr("Sound params"),
                               tr("Web sessions"),
                               tr("iTap dictionary"),
                               tr("User's language (dnp.prf)"),
                               tr("Alarms file"),
                               tr("Menu files"),
                               tr("Video files"),
                               tr("Audio files"),
                               tr("Image files"),
                               tr("Fin light file"),
                               tr("Phonebook")};
    cbSBRAll = NewCheckBox(QStringLiteral("cbSBRAll"), tr("All categories"), panel);
    // Tristate lets All categories show a partly checked state.
    cbSBRAll->setTristate(true);
    layout->addWidget(cbSBRAll);
    auto* categories = new QGridLayout;
    categories->setContentsMargins(18, 0, 0, 0); // under All categories, one step in
    categories->setHorizontalSpacing(24);
    for (size_t i = 0; i < cbSBROptions.size(); ++i) {
        const int row = static_cast<int>(i);
        cbSBROptions[i] =
            NewCheckBox(QStringLiteral("cbSBROption%1").arg(i + 1), options[i], panel);
        lSBRFigures[i] = NewLabel(QStringLiteral("lSBRFigures%1").arg(i + 1), QString(), panel);
        // The figures are drawn in the dimmer placeholder text color.
        lSBRFigures[i]->setForegroundRole(QPalette::PlaceholderText);
        categories->addWidget(cbSBROptions[i], row, 0);
        categories->addWidget(lSBRFigures[i], row, 1);
    }
    // The empty third column takes the spare width, so the boxes and their figures stay at the
    // left.
    categories->setColumnStretch(2, 1);
    layout->addLayout(categories);
    // At this point count() is the position just after the grid and before the stretch added next.
    AddNoPhoneNote(*layout, layout->count());
    layout->addStretch(1);
    return panel;
}
