// The file manager's panel: its buttons, the skip and upload boxes, the file list and its two
// labels, built into the main window's members.

#include "app/Controls.h"
#include "app/Main.h"
#include "support/IniFile.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

QWidget* TMainForm::CreateFMPanel() {
    QWidget* panel = NewPanel(QStringLiteral("sPanelFM"));
    auto* layout = new QVBoxLayout(panel);

    auto* buttons = new QHBoxLayout;
    sBitBtn7 = NewButton(QStringLiteral("sBitBtn7"), tr("Refresh"), aFMRefresh, panel);
    sBitBtn8 = NewButton(QStringLiteral("sBitBtn8"), tr("Upload"), aFMUpload, panel);
    sBitBtn9 = NewButton(QStringLiteral("sBitBtn9"), tr("Download"), aFMDownload, panel);
    sBitBtn10 = NewButton(QStringLiteral("sBitBtn10"), tr("Delete"), aFMDelete, panel);
    for (QPushButton* button : {sBitBtn7, sBitBtn8, sBitBtn9, sBitBtn10})
        buttons->addWidget(button);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    auto* options = new QGridLayout;
    cbFMSkipDisks = NewCheckBox(QStringLiteral("cbFMSkipDisks"), tr("Skip disks:"), panel);
    eFMSkipDisks = NewEdit(QStringLiteral("eFMSkipDisks"), QStringLiteral("b"), panel);
    // The longest text that the settings file keeps whole, in bytes of UTF-8: the box counts
    // characters, and its validator counts the bytes. FormClose cuts to the same limit.
    const int skipDisksLength = static_cast<int>(IniNewLineRoom(sizeof kKeySkipDisks - 1));
    eFMSkipDisks->setMaxLength(skipDisksLength);
    eFMSkipDisks->setValidator(new Utf8LengthValidator(skipDisksLength, eFMSkipDisks));
    eFMSkipDisks->setEnabled(false);
    cbFMUploadPath = NewCheckBox(QStringLiteral("cbFMUploadPath"), tr("Upload to:"), panel);
    cboxFMUpload = new QComboBox(panel);
    cboxFMUpload->setObjectName(QStringLiteral("cboxFMUpload"));
    cboxFMUpload->setEditable(true);
    cboxFMUpload->setEnabled(false);
    cboxFMUpload->setInsertPolicy(QComboBox::NoInsert);
    options->addWidget(cbFMSkipDisks, 0, 0);
    options->addWidget(eFMSkipDisks, 0, 1);
    options->addWidget(cbFMUploadPath, 1, 0);
    options->addWidget(cboxFMUpload, 1, 1);
    options->setColumnStretch(1, 1);
    layout->addLayout(options);

    // The file manager gives the list its columns and pictures.
    lvFM = new QTreeWidget(panel);
    lvFM->setObjectName(QStringLiteral("lvFM"));
    lvFM->setRootIsDecorated(false);
    lvFM->setItemsExpandable(false);
    lvFM->setUniformRowHeights(true);
    lvFM->setAllColumnsShowFocus(true);
    lvFM->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvFM->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvFM->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvFM->setSortingEnabled(false);
    lvFM->setIconSize(QSize(16, 16));
    ShowGridLines(*lvFM);
    QHeaderView* header = lvFM->header();
    header->setSectionsClickable(true);
    header->setSectionsMovable(false);
    header->setStretchLastSection(true);
    lvFM->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lvFM, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pmFMList->popup(lvFM->viewport()->mapToGlobal(at)); });
    lvFM->setAcceptDrops(false);
    lvFM->setVisible(false);
    layout->addWidget(lvFM, 1);
    // Where the list stands, the note that no phone is there (a wiped phone shows no list).
    AddNoPhoneNote(*layout, layout->count());

    auto* labels = new QHBoxLayout;
    lFMSel = NewLabel(QStringLiteral("lFMSel"), tr("Size of selected files: 0 KB"), panel);
    lFMFree = NewLabel(QStringLiteral("lFMFree"), tr("Free space: 0 KB"), panel);
    lFMFree->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLabel* label : {lFMSel, lFMFree}) {
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        label->setVisible(false);
    }
    labels->addWidget(lFMSel, 1);
    labels->addWidget(lFMFree, 1);
    layout->addLayout(labels);
    // Keeps the buttons and options at the top while the list is hidden.
    layout->addStretch(0);
    return panel;
}
