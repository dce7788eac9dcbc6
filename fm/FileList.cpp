// The file list lvFM: the node of the "File Manager" branch that it shows, the files of the
// directory, their order, the selection label and the free-space label.

#include "app/Explorer.h"
#include "app/Main.h"
#include "app/PhoneCommandScope.h"
#include "fm/FileListItem.h"
#include "fm/ListLabels.h"
#include "fm/SortOrder.h"
#include "phonefs/Model.h"

#include <QHeaderView>

// Level 0 is the branch's own node: the list and its labels are hidden and FMDirSelected turns
// false, which also makes the list refuse file drops.
void TMainForm::ShowFileManagerNode(const FileManagerChoice& choice) {
    const bool inside = choice.Level != 0;
    lvFM->setVisible(inside);
    lFMSel->setVisible(inside);
    lFMFree->setVisible(inside);
    FMDirSelected = inside;
    FMDisk = choice.Volume;
    // Free space is asked of the phone only when the volume changes, so moving between directories
    // of one volume sends no such request.
    if (FMFreeDisk != FMDisk) {
        FMFreeDisk = FMDisk;
        PhoneCommandScope asking(*this, PhoneCommandScope::Join);
        ShowFreeSpace();
    }
    FMPath = choice.PhonePath;
    ShowPanel(sPanelFM);
    FillFileList();
}

void TMainForm::FillFileList() {
    lvFM->clear();
    // SortMode is made valid before the items are built, because sorting them reads SortMode
    // through lvFMCompare.
    SortMode = ValidSortMode(SortMode);
    FMDir = FindFiles(FMPath);
    // FindFiles may find no directory: the list then stays empty, yet the header still shows the
    // sort picture.
    if (FMDir) {
        QList<QTreeWidgetItem*> items;
        items.reserve(FMDir->Count());
        for (const P2KFILE& file : std::as_const(*FMDir))
            items.append(new FileListItem(*this, file));
        lvFM->addTopLevelItems(items);
        // Sorted once, filled: the same order as sorting after every item.
        SortFileList();
    }
    ShowSortHeader();
}

void TMainForm::SortFileList() {
    // The items compare by SortMode, direction included (lvFMCompare).
    lvFM->sortItems(colFilename, Qt::AscendingOrder);
}

void TMainForm::ShowSortHeader() {
    QTreeWidgetItem* header = lvFM->headerItem();
    // Every column's icon is cleared first, so only the sort column keeps a picture.
    for (int column = 0; column < colCount; ++column)
        header->setIcon(column, QIcon());
    header->setIcon(SortColumn(SortMode), ImageListFM.Icon(SortHeaderPicture(SortMode)));
}

void TMainForm::lvFMColumnClick(int column) {
    // Clicks outside colFilename..colSize leave SortMode and the order as they are.
    if (column < colFilename || column > colSize)
        return;
    SortMode = SortModeAfterClick(ValidSortMode(SortMode), column);
    ShowSortHeader();
    SortFileList();
}

int TMainForm::lvFMCompare(const QTreeWidgetItem& a, const QTreeWidgetItem& b) const {
    const auto* fileA = dynamic_cast<const FileListItem*>(&a);
    const auto* fileB = dynamic_cast<const FileListItem*>(&b);
    // Any item that is not a FileListItem compares equal to every other item.
    if (!fileA || !fileB)
        return 0;
    return CompareFileListKeys(SortMode, {fileA->Caption, fileA->Extension, fileA->Size},
                               {fileB->Caption, fileB->Extension, fileB->Size});
}

void TMainForm::lvFMSelectItem() {
    const QList<QTreeWidgetItem*> selected = lvFM->selectedItems();
    // The total is summed in 64 bits: two files of 3,000,000,000 bytes already pass the
    // 4,294,967,295 that 32 bits can hold.
    std::uint64_t total = 0;
    for (const QTreeWidgetItem* item : selected)
        total += ItemSize(item);
    lFMSel->setText(SelectionLabel(int(selected.size()), total));
}

void TMainForm::lvFMDblClick() {
    aFMRun->trigger(); // a disabled action does nothing
}

void TMainForm::ShowFreeSpace() {
    const bool haveVolume = !FMDisk.empty();
    // Without a volume the phone is not asked; the label reads n/a and NoteVolumeFree is not
    // called.
    const std::int32_t freeBytes = haveVolume ? Phone->GetVolFreeSpace(FMDisk.c_str()) : 0;
    lFMFree->setText(FreeSpaceLabel(haveVolume, freeBytes));
    if (haveVolume)
        NoteVolumeFree(FMDisk, freeBytes);
}

void TMainForm::btnFMShowExplorerClick() {
    if (!frmExplorer)
        return;
    if (btnFMShowExplorer->isChecked())
        frmExplorer->show();
    else
        frmExplorer->close();
}
