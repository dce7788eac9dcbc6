// The refresh commands: the model of the phone's volumes rebuilt from a fresh listing, and the
// tree branch under "File Manager" that mirrors it; the branch wiped when the phone goes away.

#include "app/Main.h"
#include "app/OutcomeScope.h"
#include "app/PhoneCommandScope.h"
#include "app/TransferScope.h"
#include "app/TreeNodes.h"
#include "phonefs/Model.h"
#include "phonefs/PhoneCore.h"
#include "support/Amounts.h"
#include "support/Texts.h"

namespace {

// "1 volume", "3 volumes".
std::string VolumeCountText(int volumes) {
    return volumes == 1
               ? Translated("Messages", "1 volume")
               : FormatText(Translated("Messages", "%d volumes", nullptr, volumes), volumes);
}

// The skip option: the volume's letter is one of the letters in the edit box.
bool SkipsVolume(const TMainForm& form, const std::string& volume) {
    return form.cbFMSkipDisks->isChecked() && volume.size() >= 2 &&
           form.eFMSkipDisks->text().toUtf8().contains(volume[1]);
}

void FillUploadPaths(QComboBox* box, const std::vector<std::string>& paths) {
    box->clear();
    for (const std::string& path : paths) {
        const QByteArray bytes(path.data(), qsizetype(path.size()));
        box->addItem(QString::fromUtf8(bytes), bytes);
    }
    // The list is new; the text to upload to is still the user's to choose.
    box->setCurrentIndex(-1);
}

// The model was listed afresh: whoever shows figures of it updates them (the backup panel).
void TellPhoneListed(TMainForm& form) {
    for (const std::function<void()>& hook : form.Hooks.PhoneListed)
        hook();
}

// The node below `parent` that stands for the phone path (a volume or a directory); none when
// the branch holds none.
QTreeWidgetItem* PhonePathNode(QTreeWidgetItem* parent, const std::string& path) {
    for (int i = 0; parent && i < parent->childCount(); ++i) {
        QTreeWidgetItem* child = parent->child(i);
        const std::string childPath = NodePhonePath(child);
        if (childPath == path)
            return child;
        if (path.starts_with(childPath))
            return PhonePathNode(child, path);
    }
    return nullptr;
}

} // namespace

QTreeWidgetItem* TMainForm::FileManagerNode() const {
    for (int i = 0; i < MenuTree->topLevelItemCount(); ++i) {
        if (NodeText(MenuTree->topLevelItem(i)) == kNodeFileManager)
            return MenuTree->topLevelItem(i);
    }
    return nullptr;
}

void TMainForm::WipeFileManager() {
    if (QTreeWidgetItem* root = FileManagerNode(); root && root->childCount() > 0)
        DeleteChildNodes(root);
    if (lvFM->topLevelItemCount() > 0)
        lvFM->clear();
    // Nothing of the phone is shown any more: no directory command may stay enabled.
    FMDir = nullptr;
    FMDirSelected = false;
    FMPath.clear();
}

void TMainForm::ListAllVolumes() {
    // The volume or directory shown is shown again after the listing, while it is still there.
    const QTreeWidgetItem* current = MenuTree->currentItem();
    const std::string shown = current ? NodePhonePath(current) : std::string();
    lvFM->clear();
    FMDir = nullptr;
    Disks.Clear();
    std::vector<std::string> uploadPaths;
    const ListingScope listing(*this); // the status bar follows each volume's listing
    const PhoneListing listed = ListPhone(
        *Phone, [this](const std::string& volume) { return SkipsVolume(*this, volume); },
        &uploadPaths);
    FillUploadPaths(cboxFMUpload, uploadPaths);
    if (!listed.Whole())
        WriteLog(clLogRed, Translated("Log", "The phone was not listed whole: %s."),
                 listed.Problem().c_str());
    AddVolumeNodes();
    TellPhoneListed(*this);
    if (QTreeWidgetItem* again = shown.empty() ? nullptr : PhonePathNode(FileManagerNode(), shown))
        MenuTree->setCurrentItem(again);
}

void TMainForm::AddVolumeNodes() {
    QTreeWidgetItem* root = FileManagerNode();
    if (!root)
        return;
    DeleteChildNodes(root);
    // The branch is built away from the tree and joins it in one step.
    QList<QTreeWidgetItem*> volumes;
    for (P2KDISK& disk : Disks) {
        QTreeWidgetItem* node = NewTreeNode(disk.Name, TreeImage::Volume, ImageListTree);
        AddDirNodes(node, *disk.Dirs);
        volumes.append(node);
    }
    root->addChildren(volumes);
}

void TMainForm::AddDirNodes(QTreeWidgetItem* parent, ZK_List3<P2KDIR>& dirs) {
    QList<QTreeWidgetItem*> nodes;
    nodes.reserve(dirs.Count());
    for (P2KDIR& dir : dirs) {
        QTreeWidgetItem* node = NewTreeNode(dir.Name, TreeImage::Folder, ImageListTree);
        if (dir.Dirs)
            AddDirNodes(node, *dir.Dirs);
        nodes.append(node);
    }
    parent->addChildren(nodes);
}

namespace {

// The listing's outcome line: "Refresh: 3 volumes, 41 files, 218.40 KB."
void SummariseListing(TMainForm& form, const char* caption) {
    std::int64_t files = 0;
    std::uint64_t bytes = 0;
    int volumes = 0;
    for (const P2KDISK& disk : Disks) {
        ++volumes;
        CountTree(&disk.Files, disk.Dirs.get(), files, bytes);
    }
    form.SummariseOutcome(FormatText("%s: %s, %s, %s.", caption, VolumeCountText(volumes).c_str(),
                                     FileCountText(files).c_str(), AmountText(bytes).c_str()));
}

} // namespace

void TMainForm::aFMRefreshExecute() {
    PhoneCommandScope command(*this);
    if (!command)
        return;
    const char* const caption = Translated("Messages", "Refresh");
    const OutcomeScope outcomeScope(*this, caption);
    ListAllVolumes();
    SummariseListing(*this, caption);
    if (QTreeWidgetItem* selected = MenuTree->currentItem())
        selected->setExpanded(true);
    WriteLog(clLogBlack, Translated("Log", "Ready"));
}

void TMainForm::aFMRefreshAllExecute() {
    PhoneCommandScope command(*this);
    if (!command)
        return;
    const char* const caption = Translated("Messages", "Refresh all");
    const OutcomeScope outcomeScope(*this, caption);
    const bool skipping = cbFMSkipDisks->isChecked();
    cbFMSkipDisks->setChecked(false);
    ListAllVolumes();
    SummariseListing(*this, caption);
    cbFMSkipDisks->setChecked(skipping);
    WriteLog(clLogBlack, Translated("Log", "Ready"));
}

void TMainForm::aFMRefreshOneExecute() {
    PhoneCommandScope command(*this);
    if (!command)
        return;
    const OutcomeScope outcomeScope(*this, Translated("Messages", "Refresh volume"));
    QTreeWidgetItem* node = MenuTree->currentItem();
    if (!node)
        return;
    // Only a volume's node is refreshed: any other node keeps its branch.
    const std::string volumeName = NodeText(node);
    P2KDISK* disk = nullptr;
    for (P2KDISK& volume : Disks) {
        if (volume.Name == volumeName) {
            disk = &volume;
            break;
        }
    }
    if (!disk)
        return;
    DeleteChildNodes(node);
    lvFM->clear();
    FMDir = nullptr;
    {
        const ListingScope listing(*this);
        if (const std::string problem = ListVolume(*Phone, *disk); !problem.empty())
            WriteLog(clLogRed, Translated("Log", "Volume %s was not listed whole: %s."),
                     disk->Name.c_str(), problem.c_str());
    }
    AddDirNodes(node, *disk->Dirs);
    TellPhoneListed(*this);
    std::int64_t files = 0;
    std::uint64_t bytes = 0;
    CountTree(&disk->Files, disk->Dirs.get(), files, bytes);
    SummariseOutcome(FormatText(Translated("Messages", "Refresh volume: %s, %s, %s."),
                                disk->Name.c_str(), FileCountText(files).c_str(),
                                AmountText(bytes).c_str()));
    MenuTreeChange(node);
    WriteLog(clLogBlack, Translated("Log", "Ready"));
}

void TMainForm::cbFMSkipDisksClick() {
    eFMSkipDisks->setEnabled(cbFMSkipDisks->isChecked());
}
