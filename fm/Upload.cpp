// Upload: local files sent to the phone, chosen in the open dialog (aFMUpload, to the directory
// shown or the one typed under "Upload to:") or dropped on the file list (always to the
// directory shown). Each file is checked against the volume's free space, sent whole, and
// entered in the model only once the phone took all of it.

#include "app/Main.h"
#include "app/OutcomeScope.h"
#include "app/PhoneCommandScope.h"
#include "app/TransferScope.h"
#include "app/Transfers.h"
#include "phonefs/AttributeBits.h"
#include "phonefs/LocalFiles.h"
#include "phonefs/Model.h"
#include "phonefs/ModelEdits.h"
#include "phonefs/PhoneCore.h"
#include "support/Texts.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QList>
#include <QUrl>

namespace {

// The caption of the upload's boxes, and of its outcome.
QString BoxCaption() {
    return QCoreApplication::translate("TMainForm", "Upload");
}

const char* OutcomeCaption() {
    return Translated("Messages", "Upload");
}

// One upload: local files sent into one phone directory and entered in its file list.
class Sender {
public:
    Sender(TMainForm& form, TransferScope& transfer, std::string directory,
           ZK_List3<P2KFILE>* files)
        : form(form), transfer(transfer), directory(std::move(directory)), files(files),
          replace(form.ui, BoxCaption()) {}

    // Sends one local file and reports what became of it; false once stopped.
    bool Send(const std::string& localPath);
    // The local file is refused: a red line now, and a line of the summary box at the end
    // naming it and the reason (one box for a whole drop, however many files it refuses).
    void Refuse(const QString& shown, const std::string& reason);

    TransferFailures failures;
    int sent = 0; // files the phone took whole

private:
    // Asks before a file of the phone's directory list is replaced.
    ReplaceAnswer AskToReplace(const std::string& localPath);
    // What became of a file that was not sent; false once stopped.
    bool Report(const std::string& localPath, const SendOutcome& outcome);

    TMainForm& form;
    TransferScope& transfer;
    std::string directory; // ends with "/"
    ZK_List3<P2KFILE>* files;
    ReplaceQuestion replace;
    bool replacing = false; // the file in flight replaces one of the phone's
};

void Sender::Refuse(const QString& shown, const std::string& reason) {
    failures.Add(FormatText(Translated("Messages", "Not sent: %s: %s"), shown.toStdString().c_str(),
                            reason.c_str()));
}

bool Sender::Send(const std::string& localPath) {
    if (transfer.Stopped()) {
        transfer.LogStop(directory + LocalFileName(localPath),
                         Translated("Messages", "it and the files after it were not sent"));
        return false;
    }
    switch (AskToReplace(localPath)) {
    case ReplaceAnswer::Stop:
        transfer.LogStop(directory + LocalFileName(localPath),
                         Translated("Messages", "it and the files after it were not sent"));
        return false;
    case ReplaceAnswer::Skip: {
        std::int32_t size = 0;
        const bool readable = LocalUploadProblem(localPath, size).empty();
        WriteLog(clLogBlack, Translated("Log", "Skipped %s: the phone's %s stays as it was."),
                 localPath.c_str(), (directory + LocalFileName(localPath)).c_str());
        transfer.FilesSkipped(1, readable ? std::uint64_t(size) : 0);
        return true;
    }
    case ReplaceAnswer::Replace:
        break;
    }
    // The phone empties a file at its first write: a replacement that fails part-way costs
    // the phone's earlier file as well, and the user is told so.
    replacing = files && FindFileRecord(*files, directory + LocalFileName(localPath));
    const SendOutcome outcome = SendLocalFile(*form.Phone, localPath, directory, files);
    if (outcome.result != SendResult::Sent && !Report(localPath, outcome))
        return false;
    if (outcome.result == SendResult::Sent)
        ++sent;
    transfer.FileDone(outcome.result == SendResult::LocalProblem ? 0 : std::uint64_t(outcome.size));
    return true;
}

ReplaceAnswer Sender::AskToReplace(const std::string& localPath) {
    if (!files)
        return ReplaceAnswer::Replace;
    const std::string phonePath = directory + LocalFileName(localPath);
    const P2KFILE* there = FindFileRecord(*files, phonePath);
    if (!there)
        return ReplaceAnswer::Replace;
    const bool readOnly = (there->Attributes & kAttrReadOnly) != 0;
    const QString question =
        readOnly
            ? QCoreApplication::translate(
                  "TMainForm", "%1 is already on the phone and is read only. Replace it with %2?")
            : QCoreApplication::translate("TMainForm",
                                          "%1 is already on the phone. Replace it with %2?");
    return replace.Ask(question.arg(QString::fromLocal8Bit(phonePath.c_str()),
                                    QString::fromLocal8Bit(localPath.c_str())));
}

bool Sender::Report(const std::string& localPath, const SendOutcome& outcome) {
    const QString shown = QString::fromLocal8Bit(localPath.c_str());
    const std::string& phonePath = outcome.phonePath;
    switch (outcome.result) {
    case SendResult::LocalProblem:
    case SendResult::NotReadable:
        Refuse(shown, outcome.problem);
        break;
    case SendResult::NameProblem:
        failures.Add(FormatText(Translated("Messages", "Not sent: %s: %s"), localPath.c_str(),
                                outcome.problem.c_str()));
        break;
    case SendResult::PathTooLong:
        failures.Add(FormatText(
            Translated("Messages", "Not sent: %s: the phone path %s is longer than %zu characters"),
            localPath.c_str(), phonePath.c_str(), kMaxPhonePathLength));
        break;
    case SendResult::FreeSpaceUnknown:
        failures.Add(FormatText(
            Translated("Messages", "Not sent: %s: the phone did not tell the free space of %s"),
            localPath.c_str(), PhoneVolumeOf(phonePath).c_str()));
        break;
    case SendResult::NoRoom:
        form.ui.MessageBox(BoxCaption(),
                           QCoreApplication::translate(
                               "TMainForm", "Can't upload file '%1'. File size %2 KB, free space "
                                            "%3 KB.\n")
                               .arg(QString::fromUtf8(localPath.c_str()),
                                    QString::asprintf("%2.2f", outcome.size / 1024.0),
                                    QString::asprintf("%2.2f", outcome.freeSpace / 1024.0)),
                           platform::ui::MessageIcon::Question, platform::ui::MessageButtons::Ok);
        break;
    case SendResult::NotCreated:
        failures.Add(
            FormatText(Translated("Messages", "Not sent: %s could not be created on the phone"),
                       phonePath.c_str()));
        break;
    case SendResult::NotTaken: {
        const char* part = nullptr;
        if (outcome.partDeleted)
            part = replacing ? Translated("Messages",
                                          "its part on the phone was deleted, and the phone's "
                                          "earlier file of this name is gone")
                             : Translated("Messages", "its part on the phone was deleted");
        else
            part = replacing ? Translated("Messages",
                                          "its part stays on the phone (it could not be deleted), "
                                          "and the phone's earlier file of this name is gone")
                             : Translated("Messages",
                                          "its part stays on the phone (it could not be deleted)");
        if (transfer.Stopped()) {
            transfer.LogStop(
                phonePath,
                FormatText(Translated("Messages", "%s; the files after it were not sent"), part)
                    .c_str());
            return false;
        }
        failures.Add(
            FormatText(Translated("Messages", "Not sent: %s: the phone did not take all of it; %s"),
                       phonePath.c_str(), part));
        break;
    }
    case SendResult::Sent:
        break;
    }
    return true;
}

// The bytes of the local files together, as far as they can be read (for the progress bar).
std::uint64_t LocalBytes(const std::vector<std::string>& paths) {
    std::uint64_t bytes = 0;
    for (const std::string& path : paths) {
        std::int32_t size = 0;
        if (LocalUploadProblem(path, size).empty())
            bytes += std::uint64_t(size);
    }
    return bytes;
}

// Sends the local files into the phone directory under one progress bar, after refusing the
// dropped addresses that are no local files; what failed is summed up in one message box. The
// number of files the phone took.
int SendFiles(TMainForm& form, const std::string& directory, ZK_List3<P2KFILE>* files,
              const std::vector<std::string>& paths, const std::vector<QString>& refused = {}) {
    const std::uint64_t bytes = LocalBytes(paths);
    TransferScope transfer(form, std::int64_t(paths.size()), bytes);
    Sender sender(form, transfer, directory, files);
    for (const QString& shown : refused)
        sender.Refuse(shown, Translated("Messages", "it is not a local file"));
    for (const std::string& path : paths) {
        if (!sender.Send(path))
            break;
    }
    sender.failures.Report(form, BoxCaption(),
                           QCoreApplication::translate("TMainForm", "These files were not sent:"));
    sender.failures.Summarise(form, OutcomeCaption(), std::int64_t(paths.size() + refused.size()),
                              bytes, TransferDone::Sent);
    return sender.sent;
}

} // namespace

namespace {

// The phone directory "Upload to:" names: a listed directory by the bytes the phone gave (its
// name may not be UTF-8, and the box shows it decoded), a typed one by its text.
std::string UploadToDirectory(const QComboBox& box) {
    const int listed = box.findText(box.currentText(), Qt::MatchExactly);
    if (listed >= 0)
        return box.itemData(listed).toByteArray().toStdString();
    return box.currentText().toUtf8().toStdString();
}

} // namespace

void TMainForm::cbFMUploadPathClick() {
    cboxFMUpload->setEnabled(cbFMUploadPath->isChecked());
}

void TMainForm::aFMUploadExecute() {
    PhoneCommandScope command(*this);
    if (!command)
        return;
    const OutcomeScope outcomeScope(*this, OutcomeCaption());
    const bool toOption = cbFMUploadPath->isChecked();
    std::string directory = FMPath;
    ZK_List3<P2KFILE>* files = FMDir;
    if (toOption) {
        directory = UploadToDirectory(*cboxFMUpload);
        if (directory.empty()) {
            ui.MessageBox(BoxCaption(),
                          tr("\"Upload to:\" is checked but names no phone directory. "
                             "Nothing was sent."),
                          platform::ui::MessageIcon::Warning, platform::ui::MessageButtons::Ok);
            return;
        }
        if (directory.back() != '/')
            directory += '/';
    }
    const std::optional<QStringList> names = ui.OpenFileNames(odFM, QString());
    if (!names)
        return;
    if (toOption)
        files = FindFiles(directory);
    std::vector<std::string> paths;
    for (const QString& name : *names)
        paths.push_back(platform::ui::LocalPathBytes(name));
    // Only a file the phone took is missing from the lists until the next listing.
    const bool refreshNeeded = SendFiles(*this, directory, files, paths) > 0 && toOption && !files;
    ShowFreeSpace();
    MenuTreeChange(MenuTree->currentItem());
    if (refreshNeeded)
        ui.ShowMessage(tr("You need refresh file list to see new files."));
    WriteLog(clLogBlack, Translated("Log", "Ready"));
}

void TMainForm::UploadDroppedFiles(const QList<QUrl>& urls) {
    PhoneCommandScope command(*this);
    if (!command)
        return;
    const OutcomeScope outcomeScope(*this, OutcomeCaption());
    std::vector<std::string> paths;
    std::vector<QString> refused;
    for (const QUrl& url : urls) {
        if (url.isLocalFile())
            paths.push_back(platform::ui::LocalPathBytes(url.toLocalFile()));
        else
            refused.push_back(url.toDisplayString());
    }
    SendFiles(*this, FMPath, FMDir, paths, refused);
    ShowFreeSpace();
    // The list shown again writes "Ready"; the drop writes none of its own.
    MenuTreeChange(MenuTree->currentItem());
}
