// Creating and deleting phone directories. A directory shows in a listing only through the
// files below it, so a new one gets the marker file "kx_newfolder.txt" holding its own path;
// whether a deleted one is gone is found by trying to create that file in it again (the probe).

#include "app/Main.h"
#include "app/PhoneCommandScope.h"
#include "app/TreeNodes.h"
#include "fm/Model.h"
#include "fm/ModelEdits.h"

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
    QTreeWidgetItem* node = ChosenPhoneNode(*MenuTree, kVolumeLevel);
    if (!node)
        return;
    FMPath = NodePhonePath(node);
    const std::string parentPath = FMPath;

    const std::optional<QString> typed =
        ui.InputQuery(QStringLiteral("Create directory"), QStringLiteral("Enter directory name:"),
                      QStringLiteral("NewDir"));
    if (!typed) {
        WriteLog(clLogBlack, "Ready");
        return;
    }
    const QByteArray typedBytes = typed->toUtf8();
    const std::string name(typedBytes.constData(), std::size_t(typedBytes.size()));
    if (const DirNameProblem problem = CheckDirName(name); problem != DirNameProblem::None) {
        const std::string message = DirNameProblemText(problem, name);
        ui.MessageBox(QStringLiteral("Error"), Text(message), MessageIcon::Error,
                      MessageButtons::Ok);
        WriteLog(clLogRed, "%s", message.c_str());
        WriteLog(clLogBlack, "Ready");
        return;
    }
    const std::string path = ChildDirPath(parentPath, name);
    if (DirExists(Disks, path)) {
        ui.MessageBox(QStringLiteral("Error"), Text("Directory '" + path + "' already exist."),
                      MessageIcon::Information, MessageButtons::Ok);
        WriteLog(clLogRed, "Directory '%s' already exist.", path.c_str());
        WriteLog(clLogBlack, "Ready");
        return;
    }

    Phone->DirectoryCreate(path.c_str(), 0);
    const std::string markerPath = path + std::string(kMarkerFileName);
    if (Phone->FileCreate(markerPath.c_str(), 0) == -1) {
        ui.MessageBox(QStringLiteral("Error"), Text("Can't create directory '" + path + "'"),
                      MessageIcon::Error, MessageButtons::Ok);
        WriteLog(clLogRed, "Directory '%s' not created.", path.c_str());
        WriteLog(clLogBlack, "Ready");
        return;
    }
    WriteLog(clLogGreen, "Directory '%s' created.", path.c_str());
    // The marker holds the directory's path; when the write fails the phone holds it empty.
    const bool written = Phone->FileWrite(path.data(), std::int32_t(path.size())) != -1;
    Phone->FileClose();

    const std::string bareName(BareDirName(name));
    if (ZK_List3<P2KDIR>* parentDirs = FindDirs(parentPath)) {
        AddCreatedDir(*parentDirs, bareName, path, written ? std::uint32_t(path.size()) : 0);
        if (QTreeWidgetItem* parentNode = ChosenNodeOf(*MenuTree, parentPath)) {
            QTreeWidgetItem* child = NewTreeNode(bareName, TreeImage::Folder, ImageListTree);
            parentNode->addChild(child);
            MenuTree->setCurrentItem(child); // shows the new directory's marker file
        }
    }
    WriteLog(clLogBlack, "Ready");
}

void TMainForm::aFMDeleteDirExecute() {
    PhoneCommandScope command(*this);
    if (!command)
        return;
    // A volume is never deleted.
    QTreeWidgetItem* node = ChosenPhoneNode(*MenuTree, kDirectoryLevel);
    if (!node)
        return;
    FMPath = NodePhonePath(node);
    const std::string path = FMPath;
    if (ui.MessageBox(QStringLiteral("Delete directory"),
                      Text("Delete directory '" + path + "' with all subdirectories and files?"),
                      MessageIcon::Question,
                      MessageButtons::YesNo) != platform::ui::MessageAnswer::Yes)
        return;

    const bool deleteTaken = Phone->DirectoryDelete(path.c_str()) != -1;
    // The probe. A marker the model knows of is opened with its own word, so that a directory
    // the phone keeps keeps its marker as it was.
    const std::string probePath = path + std::string(kMarkerFileName);
    ZK_List3<P2KFILE>* files = FindFiles(path);
    const P2KFILE* marker = files ? FindFileRecord(*files, probePath) : nullptr;
    const std::int32_t probeWord = marker ? marker->Attributes : 0;
    const bool probeRefused = Phone->FileCreate(probePath.c_str(), probeWord) == -1;
    if (probeRefused && !deleteTaken && !PhoneConnected) {
        // The phone refused the delete and went away before the probe could tell: nothing
        // says the directory is gone, so it stays where it is.
        WriteLog(clLogRed, "Directory '%s' is still there: the phone did not say it was deleted.",
                 path.c_str());
    } else if (probeRefused) {
        // Gone: the parent is shown, and the directory leaves the tree and the model.
        if (QTreeWidgetItem* gone = ChosenNodeOf(*MenuTree, path)) {
            MenuTree->setCurrentItem(gone->parent());
            delete gone;
        }
        RemoveDirRecord(Disks, path);
        RemoveUploadPaths(path);
        WriteLog(clLogGreen, "Directory '%s' deleted.", path.c_str());
    } else {
        Phone->FileClose();
        if (!marker && Phone->FileDelete(probePath.c_str()) == -1 && files) {
            // The probe stays on the phone: the model shows it.
            if (P2KFILE* probe = files->Add()) {
                probe->Name = kMarkerFileName;
                probe->FullPath = probePath;
            }
            if (FMPath == path)
                FillFileList();
        }
        WriteLog(clLogRed, "Can't delete directory '%s'.", path.c_str());
        ui.MessageBox(QStringLiteral("Error"), Text("Can't delete directory '" + path + "'."),
                      MessageIcon::Error, MessageButtons::Ok);
    }
    ShowFreeSpace();
    WriteLog(clLogBlack, "Ready");
}

void TMainForm::RemoveUploadPaths(const std::string& dirPath) {
    for (int i = cboxFMUpload->count() - 1; i >= 0; --i) {
        const QByteArray bytes = cboxFMUpload->itemData(i).toByteArray();
        const std::string_view itemPath(bytes.constData(), std::size_t(bytes.size()));
        if (IsAtOrBelow(itemPath, dirPath))
            cboxFMUpload->removeItem(i);
    }
}
