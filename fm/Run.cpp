// Run: one phone file copied to a folder of the user's own and opened there with the desktop's
// default program. A file the phone does not give whole is not copied and nothing is opened.

#include "app/Main.h"
#include "app/PhoneCommandScope.h"
#include "fm/FileListItem.h"
#include "fm/RunFolder.h"
#include "fm/SelectedFiles.h"
#include "support/VFile.h"

#include <QDir>

#include <cstdlib>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <unistd.h>

namespace {

// A phone file's bytes, held whole for one command.
struct PhoneFileBytes {
    std::unique_ptr<std::uint8_t[]> data;
    std::int32_t size = 0;
};

// Reads the phone file of `size` bytes whole; nothing when the phone cannot open it, a read
// fails, or the size cannot be held.
std::optional<PhoneFileBytes> ReadPhoneFile(CLinkcore& phone, const std::string& path,
                                            std::uint32_t size) {
    if (size > std::uint32_t(std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    PhoneFileBytes bytes;
    bytes.size = std::int32_t(size);
    bytes.data.reset(new (std::nothrow) std::uint8_t[size == 0 ? 1 : size]());
    if (!bytes.data)
        return std::nullopt;
    if (phone.FileCreate(path.c_str(), -1) == -1)
        return std::nullopt;
    const bool read = phone.FileRead(bytes.data.get(), bytes.size) != -1;
    phone.FileClose();
    if (!read)
        return std::nullopt;
    return bytes;
}

// Writes the bytes as the local file, created anew; a file not written whole is removed.
bool WriteLocalCopy(const std::string& path, const PhoneFileBytes& bytes) {
    VF_WIN32 file;
    if (file.Open(path.c_str(), VF_MODE_CREATE) != 0)
        return false;
    const bool written = bytes.size == 0 || file.Write(bytes.data.get(), bytes.size) == bytes.size;
    if (!written) {
        file.Erase();
        return false;
    }
    file.Close();
    return true;
}

std::string RuntimeFolder() {
    const char* folder = std::getenv("XDG_RUNTIME_DIR");
    return folder ? folder : "";
}

} // namespace

void TMainForm::aFMRunExecute() {
    PhoneCommandScope command(*this);
    if (!command)
        return;
    const QList<QTreeWidgetItem*> selected = SelectedItemsInOrder(*lvFM);
    if (selected.size() != 1)
        return;
    const std::string name = ItemName(selected.front());
    const std::uint32_t size = ItemSize(selected.front());
    const std::string phonePath = FMPath + name;

    const RunFolder folder =
        PrepareRunFolder(RuntimeFolder(), QDir::tempPath().toStdString(), ::geteuid());
    if (folder.path.empty()) {
        WriteLog(clLogRed, "Can't run '%s': no folder for its copy (%s).", phonePath.c_str(),
                 folder.problem.c_str());
        ui.MessageBox(QStringLiteral("Error"),
                      QString::fromStdString("No folder of your own for the copy of '" + phonePath +
                                             "': " + folder.problem + "."),
                      platform::ui::MessageIcon::Error, platform::ui::MessageButtons::Ok);
        WriteLog(clLogBlack, "Ready");
        return;
    }
    const std::string localPath = RunCopyPath(folder.path, name);
    if (localPath.empty()) {
        WriteLog(clLogRed, "Can't run '%s': the name would lead out of the copies' folder.",
                 phonePath.c_str());
        WriteLog(clLogBlack, "Ready");
        return;
    }

    const std::optional<PhoneFileBytes> bytes = ReadPhoneFile(*Phone, phonePath, size);
    if (!bytes) {
        WriteLog(clLogRed, "File '%s' not read: no copy is written, nothing is opened.",
                 phonePath.c_str());
    } else if (!WriteLocalCopy(localPath, *bytes)) {
        WriteLog(clLogRed, "Can't write the copy '%s': nothing is opened.", localPath.c_str());
    } else if (!ui.OpenDocument(QString::fromStdString(localPath))) {
        WriteLog(clLogRed, "Can't open '%s': the desktop has no program that opens it.",
                 localPath.c_str());
    }
    WriteLog(clLogBlack, "Ready");
}
