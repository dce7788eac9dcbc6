// The phonebook reader's panel: Open, Export, the search box and the entries' list.

#include "app/Controls.h"
#include "app/Main.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

// Builds the panel top to bottom. First comes a row with the two buttons, which take their text
// from the aOpenPBE and aSavePBE actions and are handed those actions. Below it are the search box
// and then the list.
QWidget* TMainForm::CreatePBEPanel() {
    QWidget* panel = NewPanel(QStringLiteral("sPanelPBE"));
    auto* layout = new QVBoxLayout(panel);
    auto* buttons = new QHBoxLayout;
    sBitBtn1 = NewButton(QStringLiteral("sBitBtn1"), aOpenPBE->text(), aOpenPBE, panel);
    sBitBtn2 = NewButton(QStringLiteral("sBitBtn2"), aSavePBE->text(), aSavePBE, panel);
    buttons->addWidget(sBitBtn1);
    buttons->addWidget(sBitBtn2);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    ePBEFind = NewEdit(QStringLiteral("ePBEFind"), QString(), panel);
    ePBEFind->setPlaceholderText(tr("Find a name or number"));
    ePBEFind->setClearButtonEnabled(true);
    layout->addWidget(ePBEFind);
    // A flat, read-only list selected by whole rows, with sorting off so rows keep the file's
    // order; the stretch factor 1 gives it all spare height.
    lvPBE = new QTreeWidget(panel);
    lvPBE->setObjectName(QStringLiteral("lvPBE"));
    lvPBE->setHeaderLabels({QStringLiteral("#"), tr("Name"), tr("Phone")});
    lvPBE->setRootIsDecorated(false);
    lvPBE->setItemsExpandable(false);
    lvPBE->setAllColumnsShowFocus(true);
    lvPBE->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvPBE->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvPBE->setSortingEnabled(false);
    ShowGridLines(*lvPBE);
    layout->addWidget(lvPBE, 1);
    return panel;
}
