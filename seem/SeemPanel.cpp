// The seem editor's panels: the record's numbers, the hex editor's place and the buttons of
// the editor; the feature list of a category and its buttons.

#include "app/Controls.h"
#include "app/Main.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

QWidget* TMainForm::CreateSeemPanel() {
    QWidget* panel = NewPanel(QStringLiteral("sPanelSeem"));
    auto* layout = new QVBoxLayout(panel);

    auto* address = new QHBoxLayout;
    sLabel8 = NewLabel(QStringLiteral("sLabel8"), tr("Seem:"), panel);
    eSeem = NewEdit(QStringLiteral("eSeem"), QStringLiteral("0032"), panel);
    sLabel9 = NewLabel(QStringLiteral("sLabel9"), tr("Rec:"), panel);
    eRec = NewEdit(QStringLiteral("eRec"), QStringLiteral("0001"), panel);
    for (QLineEdit* edit : {eSeem, eRec})
        edit->setMaximumWidth(80);
    address->addWidget(sLabel8);
    address->addWidget(eSeem);
    address->addWidget(sLabel9);
    address->addWidget(eRec);
    address->addStretch(1);
    layout->addLayout(address);

    // The hex editor's place: the seem subsystem puts the editor into its layout.
    HexSeemPlace = NewPanel(QStringLiteral("HexSeemPlace"));
    auto* hexLayout = new QVBoxLayout(HexSeemPlace);
    hexLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(HexSeemPlace, 1);

    auto* bits = new QGridLayout;
    // The caption's digits would drift away from the boxes under a proportional font, so each
    // bit's number stands in the box's own column, centred over it; the caption itself stays
    // as the row's name.
    sLabel6 = NewLabel(QStringLiteral("sLabel6"), tr("7   6   5   4   3   2   1   0"), panel);
    sLabel6->hide();
    QCheckBox** boxes[] = {&cbBit7, &cbBit6, &cbBit5, &cbBit4, &cbBit3, &cbBit2, &cbBit1, &cbBit0};
    for (int column = 0; column < 8; ++column) {
        const int bit = 7 - column;
        QLabel* number =
            NewLabel(QStringLiteral("sLabelBit%1").arg(bit), QString::number(bit), panel);
        bits->addWidget(number, 0, column, Qt::AlignHCenter);
        *boxes[column] = NewCheckBox(QStringLiteral("cbBit%1").arg(bit), QString(), panel);
        bits->addWidget(*boxes[column], 1, column, Qt::AlignHCenter);
    }
    sLabel7 = NewLabel(QStringLiteral("sLabel7"), tr("dec:"), panel);
    seSeemDec = NewEdit(QStringLiteral("seSeemDec"), QStringLiteral("0"), panel);
    seSeemDec->setMaxLength(3);
    seSeemDec->setMaximumWidth(50);
    bits->addWidget(sLabel7, 1, 8);
    bits->addWidget(seSeemDec, 1, 9);
    bits->setColumnStretch(10, 1);
    layout->addLayout(bits);

    auto* buttons = new QHBoxLayout;
    sBitBtn4 = NewButton(QStringLiteral("sBitBtn4"), aSeemLoadPhone->text(), aSeemLoadPhone, panel);
    sBitBtn6 = NewButton(QStringLiteral("sBitBtn6"), aSeemSavePhone->text(), aSeemSavePhone, panel);
    sBitBtn3 = NewButton(QStringLiteral("sBitBtn3"), aSeemLoadFile->text(), aSeemLoadFile, panel);
    sBitBtn5 = NewButton(QStringLiteral("sBitBtn5"), aSeemSaveFile->text(), aSeemSaveFile, panel);
    btnSeemHistory =
        NewButton(QStringLiteral("btnSeemHistory"), aSeemHistory->text(), aSeemHistory, panel);
    for (QPushButton* button : {sBitBtn4, sBitBtn6, sBitBtn3, sBitBtn5, btnSeemHistory})
        buttons->addWidget(button);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    // The editor's search keys work anywhere on the panel, and only there.
    for (QAction* command : {aSeemFind, aSeemFindNext, aSeemFindPrevious, aSeemGoTo}) {
        command->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        panel->addAction(command);
    }
    return panel;
}

QWidget* TMainForm::CreateSeemFeaturesPanel() {
    QWidget* panel = NewPanel(QStringLiteral("sPanelSeemFeatures"));
    auto* layout = new QVBoxLayout(panel);
    clbSeemFeatures = new QListWidget(panel);
    clbSeemFeatures->setObjectName(QStringLiteral("clbSeemFeatures"));
    clbSeemFeatures->setEnabled(false);
    // Room around each box: none touches the next, and the first is not cut at the top.
    clbSeemFeatures->setSpacing(2);
    layout->addWidget(clbSeemFeatures, 1);
    auto* buttons = new QHBoxLayout;
    btnSeemsRead = NewButton(QStringLiteral("btnSeemsRead"), aSeemsRead->text(), aSeemsRead, panel);
    btnSeemsWrite =
        NewButton(QStringLiteral("btnSeemsWrite"), aSeemsWrite->text(), aSeemsWrite, panel);
    buttons->addWidget(btnSeemsRead);
    buttons->addWidget(btnSeemsWrite);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    return panel;
}
