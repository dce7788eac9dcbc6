// Run: one phone file copied to a folder of the user's own and opened there with the desktop's
// default program. A file the phone does not give whole is not copied and nothing is opened.

#include "app/Main.h"
#include "app/OutcomeScope.h"
#include "app/PhoneCommandScope.h"
#include "fm/FileListItem.h"
#include "fm/RunFolder.h"
#include "fm/SelectedFiles.h"
#include "phonefs/LocalFiles.h"
#include "phonefs/PhoneCore.h"
#include "support/Texts.h"

#include <QDir>

#include <cstdlib>
#include <unistd.h>

namespace {

// Empty when XDG_RUNTIME_DIR is unset; PrepareRunFolder then falls back to the temporary folder,
// since an empty path is never taken as a folder.
std::string RuntimeFolder() {
    const char* folder = std::getenv("XDG_RUNTIME_DIR");
    return folder ? folder : "";
}

} // namespace

void TMainForm::aFMRunExecute() {
    PhoneCommandScope command(*this);
    if (!command)
        return;
    const OutcomeScope outcomeScope(*this, Translated("Messages", "Run"));
    const QList<QTreeWidgetItem*> selected = SelectedItemsInOrder(*lvFM);
    // Run opens exactly one file: no selection, or two or more items, ends the command here with
    // nothing logged.
    if (selected.size() != 1)
        return;
    const std::string name = ItemName(selected.front());
    const std::uint32_t size = ItemSize(selected.front());
    const std::string phonePath = FMPath + name;

    // The effective user id names the temporary-folder fallback (zanfor-<uid>) and is the owner
    // the folder must have. This matches the owner that mkdir gives a folder it makes.
    const RunFolder folder =
        PrepareRunFolder(RuntimeFolder(), QDir::tempPath().toStdString(), ::geteuid());
    // An empty path means the folder was refused. Its problem text, such as a link standing in its
    // place, goes to both the log and the message box.
    if (folder.path.empty()) {
        WriteLog(clLogRed, Translated("Log", "Can't run '%s': no folder for its copy (%s)."),
                 phonePath.c_str(), folder.problem.c_str());
        ui.MessageBox(
            tr("Error"),
            tr("No folder of your own for the copy of '%1': %2.")
                .arg(QString::fromStdString(phonePath), QString::fromStdString(folder.problem)),
            platform::ui::MessageIcon::Error, platform::ui::MessageButtons::Ok);
        WriteLog(clLogBlack, Translated("Log", "Ready"));
        return;
    }
    // Empty when the item's name could lead out of the folder or name no file: "../x" or "a/b"
    // gives an empty path. The user then gets a log line and no box.
    const std::string localPath = RunCopyPath(folder.path, name);
    if (localPath.empty()) {
        WriteLog(
            clLogRed,
            Translated("Log", "Can't run '%s': the name would lead out of the copies' folder."),
            phonePath.c_str());
        WriteLog(clLogBlack, Translated("Log", "Ready"));
        return;
    }

    // Written whole or not at all: an older copy of the same name stays until the new one is
    // complete.
    const SaveOutcome saved = SavePhoneFile(*Phone, phonePath, size, localPath);
    // A file not read whole writes no copy, so an older copy of the same name is left as it was.
    if (saved.read != PhoneRead::Read) {
        WriteLog(clLogRed,
                 Translated("Log", "File '%s' not read: no copy is written, nothing is opened."),
                 phonePath.c_str());
        WriteLog(clLogBlack, Translated("Log", "Ready"));
        return;
    }
    // Past this point every branch falls through to the single "Ready" line at the end.
    if (!saved.writeProblem.empty()) {
        WriteLog(clLogRed, Translated("Log", "Can't write the copy '%s' (%s): nothing is opened."),
                 localPath.c_str(), saved.writeProblem.c_str());
    } else if (!ui.OpenDocument(platform::ui::LocalFileAddress(localPath))) {
        WriteLog(clLogRed,
                 Translated("Log", "Can't open '%s': the desktop has no program that opens it."),
                 localPath.c_str());
    } else {
        SummariseOutcome(FormatText(Translated("Messages", "Run: %s opened."), phonePath.c_str()));
    }
    WriteLog(clLogBlack, Translated("Log", "Ready"));
}
