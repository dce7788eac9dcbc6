// Creating and deleting phone directories. A directory shows in a listing only through the
// files below it, so a new one gets the marker file "kx_newfolder.txt" holding its own path;
// whether a deleted one is gone is found by trying to create that file in it again (the probe).

#include "app/Main.h"
#include "app/OutcomeScope.h"
#include "app/PhoneCommandScope.h"
#include "app/TreeNodes.h"
#include "phonefs/Model.h"
#include "phonefs/ModelEdits.h"
#include "phonefs/PhoneCore.h"
#include "support/Texts.h"

namespace {

using platform::ui::MessageButtons;
using platform::ui::MessageIcon;

QString Text(const std::string& bytes) {
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

// The chosen node of the tree when it is a volume or a directory of the "File Manager" branch
// (at least minLevel deep); null otherwise: the directory commands act only on those.
QTreeWidgetItem* ChosenPhoneNode(const QTreeWidget& tree, int minLevel) {
    QTreeWidgetItem* node = tree.currentItem();
    return node && !NodePhonePath(node).empty() && NodeLevel(node) >= minLevel ? node : nullptr;
}

// The chosen node when it still is the one of the path: the phone calls process events.
QTreeWidgetItem* ChosenNodeOf(const QTreeWidget& tree, const std::string& path) {
    QTreeWidgetItem* node = tree.currentItem();
    return node && NodePhonePath(node) == path ? node : nullptr;
}

// Levels of the "File Manager" branch: a volume is 1, its directories deeper.
constexpr int kVolumeLevel = 1;
constexpr int kDirectoryLevel = 2;

} // namespace

void TMainForm::aFMCreateDirExecute() {
    PhoneCommandScope command(*this);
    if (!command)
        return;
    const OutcomeScope outcomeScope(*this, Translated("Messages", "Create directory"));
    QTreeWidgetItem* node = ChosenPhoneNode(*MenuTree, kVolumeLevel);
    if (!node)
        return;
    FMPath = NodePhonePath(node);
    const std::string parentPath = FMPath;

    const std::optional<QString> typed = ui.InputQuery(
        tr("Create directory"), tr("Enter directory name:"), QStringLiteral("NewDir"));
    if (!typed) {
        WriteLog(clLogBlack, Translated("Log", "Ready"));
        return;
    }
    const QByteArray typedBytes = typed->toUtf8();
    const std::string name(typedBytes.constData(), std::size_t(typedBytes.size()));
    if (const DirNameProblem problem = CheckDirName(name); problem != DirNameProblem::None) {
        const std::string message = DirNameProblemText(problem, name);
        ui.MessageBox(tr("Error"), Text(message), MessageIcon::Error, MessageButtons::Ok);
        WriteLog(clLogRed, "%s", message.c_str());
        WriteLog(clLogBlack, Translated("Log", "Ready"));
        return;
    }
    const CreateDirOutcome made = CreatePhoneDir(*Phone, parentPath, name);
    const std::string& path = made.path;
    switch (made.result) {
    case CreateDirResult::Exists:
        ui.MessageBox(tr("Error"), tr("Directory '%1' already exist.").arg(Text(path)),
                      MessageIcon::Information, MessageButtons::Ok);
        WriteLog(clLogRed, Translated("Log", "Directory '%s' already exist."), path.c_str());
        break;
    case CreateDirResult::NotCreated:
        ui.MessageBox(tr("Error"), tr("Can't create directory '%1'").arg(Text(path)),
                      MessageIcon::Error, MessageButtons::Ok);
        break;
    case CreateDirResult::Created:
        if (QTreeWidgetItem* parentNode = ChosenNodeOf(*MenuTree, parentPath);
            parentNode && made.inModel) {
            QTreeWidgetItem* child =
                NewTreeNode(std::string(BareDirName(name)), TreeImage::Folder, ImageListTree);
            parentNode->addChild(child);
            MenuTree->setCurrentItem(child); // shows the new directory's marker file
        }
        break;
    }
    WriteLog(clLogBlack, Translated("Log", "Ready"));
}

void TMainForm::aFMDeleteDirExecute() {
    PhoneCommandScope command(*this);
    if (!command)
        return;
    const OutcomeScope outcomeScope(*this, Translated("Messages", "Delete directory"));
    // A volume is never deleted.
    QTreeWidgetItem* node = ChosenPhoneNode(*MenuTree, kDirectoryLevel);
    if (!node)
        return;
    FMPath = NodePhonePath(node);
    const std::string path = FMPath;
    if (ui.MessageBox(
            tr("Delete directory"),
            tr("Delete directory '%1' with all subdirectories and files?").arg(Text(path)),
            MessageIcon::Question, MessageButtons::YesNo) != platform::ui::MessageAnswer::Yes)
        return;

    const DeleteDirOutcome outcome = DeletePhoneDir(*Phone, path);
    switch (outcome.result) {
    case DeleteDirResult::Deleted:
        // Gone, and its record with it: the parent is shown, and the directory leaves the tree
        // and the upload paths.
        if (FMPath == path)
            FMDir = nullptr;
        if (QTreeWidgetItem* gone = ChosenNodeOf(*MenuTree, path)) {
            MenuTree->setCurrentItem(gone->parent());
            delete gone;
        }
        RemoveUploadPaths(path);
        // The marker probe's failed open is a red line of a deletion that went well.
        SummariseOutcome(
            FormatText(Translated("Messages", "Delete directory: %s deleted."), path.c_str()),
            Verdict::DoneDespiteRed);
        break;
    case DeleteDirResult::Kept:
        if (outcome.probeLeft && FMPath == path)
            FillFileList();
        ui.MessageBox(tr("Error"), tr("Can't delete directory '%1'.").arg(Text(path)),
                      MessageIcon::Error, MessageButtons::Ok);
        break;
    case DeleteDirResult::Unknown:
        break;
    }
    ShowFreeSpace();
    WriteLog(clLogBlack, Translated("Log", "Ready"));
}

void TMainForm::RemoveUploadPaths(const std::string& dirPath) {
    for (int i = cboxFMUpload->count() - 1; i >= 0; --i) {
        const QByteArray bytes = cboxFMUpload->itemData(i).toByteArray();
        const std::string_view itemPath(bytes.constData(), std::size_t(bytes.size()));
        if (IsAtOrBelow(itemPath, dirPath))
            cboxFMUpload->removeItem(i);
    }
}
