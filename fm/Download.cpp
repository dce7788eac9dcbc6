// Download and save to the computer: the selected files of the list (aFMDownload), a volume or
// directory with everything below it (aFMSaveDir), every volume (aFMSaveALL). Each phone file is
// read whole and written to the computer whole or not at all; names from the phone are checked
// again before anything is written under them, so nothing lands outside the chosen folder.

#include "app/Main.h"
#include "app/OutcomeScope.h"
#include "app/PhoneCommandScope.h"
#include "app/TransferScope.h"
#include "app/Transfers.h"
#include "app/TreeNodes.h"
#include "fm/FileListItem.h"
#include "fm/SelectedFiles.h"
#include "phonefs/LocalFiles.h"
#include "phonefs/Model.h"
#include "phonefs/PhoneCore.h"
#include "support/Texts.h"

#include <QCoreApplication>

namespace {

std::string WithSlash(std::string path) {
    if (path.empty() || path.back() != '/')
        path += '/';
    return path;
}

// One download command: files read from the phone and written to the computer, failures
// counted, a Stop or a phone gone ending it between two files or two chunks.
class Saver {
public:
    Saver(TMainForm& form, TransferScope& transfer, const QString& caption)
        : form(form), transfer(transfer), replace(form.ui, caption) {}

    // The phone file into the local path (the user's own choice); false once stopped.
    bool SaveFile(const std::string& phonePath, std::uint32_t size, const std::string& localPath);
    // The phone file under `name` into the folder (ending with "/"); the name is checked
    // first. False once stopped.
    bool SaveInto(const std::string& phonePath, std::uint32_t size, const std::string& folder,
                  const std::string& name);
    // The phone directory with everything below it into the folder (ending with "/"): its files
    // first, then each subdirectory, depth first. False once stopped.
    bool SaveTree(const std::string& phonePath, const std::string& folder);
    // The folder `name` in `parent` (ending with "/"), created with its parents: its path with a
    // trailing "/", or empty when it cannot be (reported).
    std::string MakeFolder(const std::string& parent, const std::string& name,
                           const std::string& phonePath);

    // The files below the phone path count as done: their folder could not be made.
    void SkipTree(const std::string& phonePath);

    TransferFailures failures;

private:
    bool Stop(const std::string& phonePath);

    TMainForm& form;
    TransferScope& transfer;
    ReplaceQuestion replace;
};

bool Saver::Stop(const std::string& phonePath) {
    transfer.LogStop(phonePath, Translated("Messages", "it and the files after it were not saved"));
    return false;
}

bool Saver::SaveFile(const std::string& phonePath, std::uint32_t size,
                     const std::string& localPath) {
    if (transfer.Stopped())
        return Stop(phonePath);
    const SaveOutcome saved = SavePhoneFile(*form.Phone, phonePath, size, localPath);
    switch (saved.read) {
    case PhoneRead::Read:
        if (!saved.writeProblem.empty())
            failures.Add(FormatText(Translated("Messages", "Not saved: %s: %s"), localPath.c_str(),
                                    saved.writeProblem.c_str()));
        break;
    case PhoneRead::TooLarge:
        failures.Add(FormatText(Translated("Messages", "Not saved: %s is 2 GiB or larger"),
                                phonePath.c_str()));
        break;
    case PhoneRead::NoMemory:
        failures.Add(FormatText(
            Translated("Messages", "Not saved: %s: there is not enough memory to hold it"),
            phonePath.c_str()));
        break;
    case PhoneRead::NotOpened:
        failures.Add(
            FormatText(Translated("Messages", "Not saved: %s could not be opened on the phone"),
                       phonePath.c_str()));
        break;
    case PhoneRead::ReadFailed:
        if (transfer.Stopped())
            return Stop(phonePath);
        failures.Add(FormatText(Translated("Messages", "Not saved: %s could not be read from the "
                                                       "phone; no local file was written"),
                                phonePath.c_str()));
        break;
    }
    transfer.FileDone(size);
    return true;
}

bool Saver::SaveInto(const std::string& phonePath, std::uint32_t size, const std::string& folder,
                     const std::string& name) {
    std::string localPath;
    if (const std::string problem = LocalPathProblem(folder, name, localPath); !problem.empty()) {
        if (transfer.Stopped())
            return Stop(phonePath);
        failures.Add(FormatText(Translated("Messages", "Not saved: %s: %s"), phonePath.c_str(),
                                problem.c_str()));
        transfer.FileDone(size);
        return true;
    }
    if (LocalEntryToReplace(localPath)) {
        const QString text =
            QCoreApplication::translate("TMainForm",
                                        "%1 already exists. Replace it with %2 from the phone?")
                .arg(QString::fromLocal8Bit(localPath.c_str()),
                     QString::fromLocal8Bit(phonePath.c_str()));
        switch (replace.Ask(text)) {
        case ReplaceAnswer::Stop:
            transfer.LogStop(phonePath,
                             Translated("Messages", "it and the files after it were not saved"));
            return false;
        case ReplaceAnswer::Skip:
            WriteLog(clLogBlack, Translated("Log", "Skipped %s: %s stays as it was."),
                     phonePath.c_str(), localPath.c_str());
            transfer.FilesSkipped(1, size);
            return true;
        case ReplaceAnswer::Replace:
            break;
        }
    }
    return SaveFile(phonePath, size, localPath);
}

std::string Saver::MakeFolder(const std::string& parent, const std::string& name,
                              const std::string& phonePath) {
    std::string path;
    std::string problem = LocalPathProblem(parent, name, path);
    if (problem.empty())
        problem = CreateLocalFolder(path);
    if (!problem.empty()) {
        failures.Add(
            FormatText(Translated("Messages", "Not saved: %s: the folder %s cannot be made: %s"),
                       phonePath.c_str(), (path.empty() ? name : path).c_str(), problem.c_str()));
        return {};
    }
    return WithSlash(path);
}

void Saver::SkipTree(const std::string& phonePath) {
    std::int64_t count = 0;
    std::uint64_t bytes = 0;
    CountTree(FindFiles(phonePath), FindDirs(phonePath), count, bytes);
    transfer.FilesSkipped(count, bytes);
}

bool Saver::SaveTree(const std::string& phonePath, const std::string& folder) {
    if (ZK_List3<P2KFILE>* files = FindFiles(phonePath)) {
        for (const P2KFILE& file : *files) {
            if (!SaveInto(file.FullPath, file.Size, folder, file.Name))
                return false;
        }
    }
    if (ZK_List3<P2KDIR>* dirs = FindDirs(phonePath)) {
        for (const P2KDIR& dir : *dirs) {
            if (transfer.Stopped())
                return Stop(dir.FullPath);
            const std::string subfolder = MakeFolder(folder, dir.Name, dir.FullPath);
            if (subfolder.empty()) {
                SkipTree(dir.FullPath);
                continue;
            }
            if (!SaveTree(dir.FullPath, subfolder))
                return false;
        }
    }
    return true;
}

// A selected item of lvFM: its phone name and size.
struct Selected {
    std::string name;
    std::uint32_t size = 0;
};

// A volume's folder name: its Name without the slashes (/a/ gives a).
std::string VolumeFolderName(const std::string& volume) {
    std::string name = volume;
    if (!name.empty() && name.front() == '/')
        name.erase(0, 1);
    if (!name.empty() && name.back() == '/')
        name.pop_back();
    return name;
}

// A dialog that answered an empty name chose nothing: a file or folder relative to the
// process's own folder would lie outside anything the user chose. Refused with a red line.
bool RefusedEmptyAnswer(const std::string& answer, const char* command) {
    if (!answer.empty())
        return false;
    WriteLog(clLogRed, Translated("Log", "%s: the dialog gave no name; nothing was saved."),
             command);
    WriteLog(clLogBlack, Translated("Log", "Ready"));
    return true;
}

} // namespace

void TMainForm::aFMDownloadExecute() {
    PhoneCommandScope command(*this);
    if (!command)
        return;
    const char* const caption = Translated("Messages", "Download");
    const OutcomeScope outcomeScope(*this, caption);
    std::vector<Selected> files;
    for (const QTreeWidgetItem* item : SelectedItemsInOrder(*lvFM))
        files.push_back({ItemName(item), ItemSize(item)});
    if (files.empty())
        return;
    // One file goes under the name the save dialog gives, several into the chosen folder.
    const bool one = files.size() == 1;
    const std::optional<QString> chosen =
        one ? ui.SaveFileName(sdFM, QString::fromUtf8(files.front().name.c_str()))
            : ui.FolderName(pdFM);
    if (!chosen)
        return;
    const std::string answer = platform::ui::LocalPathBytes(*chosen);
    if (RefusedEmptyAnswer(answer, caption))
        return;

    std::uint64_t bytes = 0;
    for (const Selected& file : files)
        bytes += file.size;
    {
        TransferScope transfer(*this, std::int64_t(files.size()), bytes);
        Saver saver(*this, transfer, tr("Download"));
        if (one) {
            saver.SaveFile(FMPath + files.front().name, files.front().size, answer);
        } else {
            const std::string folder = WithSlash(answer);
            for (const Selected& file : files) {
                if (!saver.SaveInto(FMPath + file.name, file.size, folder, file.name))
                    break;
            }
        }
        saver.failures.Report(*this, tr("Download"), tr("These files were not saved:"));
        saver.failures.Summarise(*this, caption, std::int64_t(files.size()), bytes,
                                 TransferDone::Saved);
    }
    lvFM->clearSelection();
    WriteLog(clLogBlack, Translated("Log", "Ready"));
}

void TMainForm::aFMSaveDirExecute() {
    PhoneCommandScope command(*this);
    if (!command)
        return;
    const char* const caption = Translated("Messages", "Save directory");
    const OutcomeScope outcomeScope(*this, caption);
    const QTreeWidgetItem* node = MenuTree->currentItem();
    if (!node)
        return;
    const std::string phonePath = NodePhonePath(node);
    const int level = NodeLevel(node);
    // Only a volume or a directory of the "File Manager" branch is saved.
    if (phonePath.empty() || level < 1)
        return;
    FMPath = phonePath;
    const std::optional<QString> chosen = ui.FolderName(pdFM);
    if (!chosen)
        return;
    if (RefusedEmptyAnswer(platform::ui::LocalPathBytes(*chosen), caption))
        return;
    const std::string folder = WithSlash(platform::ui::LocalPathBytes(*chosen));
    const std::string name = level == 1 ? VolumeFolderName(NodeText(node)) : NodeText(node);

    std::int64_t count = 0;
    std::uint64_t bytes = 0;
    CountTree(FindFiles(phonePath), FindDirs(phonePath), count, bytes);
    {
        TransferScope transfer(*this, count, bytes);
        Saver saver(*this, transfer, tr("Save directory"));
        const std::string target = saver.MakeFolder(folder, name, phonePath);
        if (!target.empty())
            saver.SaveTree(phonePath, target);
        saver.failures.Report(*this, tr("Save directory"),
                              tr("These files and folders were not saved:"));
        saver.failures.Summarise(*this, caption, count, bytes, TransferDone::Saved);
    }
    WriteLog(clLogBlack, Translated("Log", "Ready"));
}

void TMainForm::aFMSaveALLExecute() {
    PhoneCommandScope command(*this);
    if (!command)
        return;
    const char* const caption = Translated("Messages", "Save all");
    const OutcomeScope outcomeScope(*this, caption);
    const std::optional<QString> chosen = ui.FolderName(pdFM);
    if (!chosen)
        return;
    if (RefusedEmptyAnswer(platform::ui::LocalPathBytes(*chosen), caption))
        return;
    const std::string folder = WithSlash(platform::ui::LocalPathBytes(*chosen));

    std::int64_t count = 0;
    std::uint64_t bytes = 0;
    for (const P2KDISK& disk : Disks)
        CountTree(&disk.Files, disk.Dirs.get(), count, bytes);
    {
        TransferScope transfer(*this, count, bytes);
        Saver saver(*this, transfer, tr("Save all"));
        for (const P2KDISK& disk : Disks) {
            if (transfer.Stopped()) {
                transfer.LogStop(
                    disk.Name,
                    Translated("Messages", "it and the volumes after it were not saved"));
                break;
            }
            const std::string target =
                saver.MakeFolder(folder, VolumeFolderName(disk.Name), disk.Name);
            if (target.empty()) {
                saver.SkipTree(disk.Name);
                continue;
            }
            if (!saver.SaveTree(disk.Name, target))
                break;
        }
        saver.failures.Report(*this, tr("Save all"), tr("These files and folders were not saved:"));
        saver.failures.Summarise(*this, caption, count, bytes, TransferDone::Saved);
    }
    WriteLog(clLogBlack, Translated("Log", "Ready"));
}
