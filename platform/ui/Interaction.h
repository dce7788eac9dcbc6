#pragma once
// The interaction seam: every modal question the program asks the user (a file or folder
// name, a message box, a text) and every hand-over to the desktop (opening a local file or a
// web address) goes through one Interaction. The window gets QtInteraction; tests get
// ScriptedInteraction, which records what was asked and answers from a queue. No handler
// calls Qt dialogs directly.

#include <QFile>
#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

class QDialog;

namespace platform::ui {

// A file dialog as the program designs it. The filter is written "Text|*.ext|Text|*.*".
struct FileDialogOptions {
    QString filter;
    QString defaultExtension; // without the dot; appended to a name typed without one
    bool multiSelect = false; // open dialogs only
    // The dialog's place: the dialogs of one place start in the folder last chosen there
    // ("download", "upload", "backup", "export"...); empty, in the folder last chosen anywhere.
    QString place;
};

// The folder dialog: it answers one folder's path.
struct FolderDialogOptions {
    QString caption;
    QString place; // as FileDialogOptions::place
};

// The bytes of a local path that a dialog or a drop gave, as the system's file calls take them.
inline std::string LocalPathBytes(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// What OpenDocument takes for a local file named by its bytes: the path itself when it is
// UTF-8, else a file address whose escapes keep every byte, so that the desktop is handed the
// very file that was written, not a decoded stand-in.
inline QString LocalFileAddress(const std::string& path) {
    const QByteArray bytes = QByteArray::fromStdString(path);
    const QString text = QString::fromUtf8(bytes);
    if (text.toUtf8() == bytes)
        return text;
    return QStringLiteral("file://") + QString::fromLatin1(bytes.toPercentEncoding("/"));
}

enum class MessageIcon { None, Information, Question, Warning, Error };
enum class MessageButtons {
    Ok,
    YesNo,
    YesNoDefaultNo,     // Yes and No, with No the default: Enter does not take the risky step
    ReplaceSkipAllStop, // Replace, Skip, Replace all, Stop; Skip the default, Escape stops
    SaveDiscardCancel,  // Save..., Discard, Cancel; Escape cancels
    WriteDropStay,      // Write, Drop, Stay; Escape stays
};
enum class MessageAnswer { Ok, Yes, No, Replace, Skip, ReplaceAll, Stop, Save, Discard, Cancel };

// The answers a message box of these buttons can give, the first being what a dismissed box
// (Escape, the window's close button) answers. WriteDropStay answers Save, Discard or Cancel.
[[nodiscard]] inline std::vector<MessageAnswer> AnswersOf(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::Ok:
        return {MessageAnswer::Ok};
    case MessageButtons::YesNo:
    case MessageButtons::YesNoDefaultNo:
        return {MessageAnswer::No, MessageAnswer::Yes};
    case MessageButtons::ReplaceSkipAllStop:
        return {MessageAnswer::Stop, MessageAnswer::Replace, MessageAnswer::Skip,
                MessageAnswer::ReplaceAll};
    case MessageButtons::SaveDiscardCancel:
    case MessageButtons::WriteDropStay:
        return {MessageAnswer::Cancel, MessageAnswer::Save, MessageAnswer::Discard};
    }
    return {MessageAnswer::Ok};
}

class Interaction {
public:
    virtual ~Interaction() = default;

    // The name to save under, the dialog starting at presetName; nothing when cancelled. With
    // chosenFilter, the index of the filter chosen in the dialog (0 for the first).
    virtual std::optional<QString> SaveFileName(const FileDialogOptions& dialog,
                                                const QString& presetName,
                                                int* chosenFilter = nullptr) = 0;
    // The files chosen, in order (one unless multiSelect); nothing when cancelled.
    virtual std::optional<QStringList> OpenFileNames(const FileDialogOptions& dialog,
                                                     const QString& presetName) = 0;
    // The folder chosen; nothing when cancelled.
    virtual std::optional<QString> FolderName(const FolderDialogOptions& dialog) = 0;
    // A modal message box; answers the button that closed it (No or Ok when it was dismissed).
    virtual MessageAnswer MessageBox(const QString& caption, const QString& text, MessageIcon icon,
                                     MessageButtons buttons) = 0;
    // The plain message: the text and an OK button, captioned with the application's title.
    virtual void ShowMessage(const QString& text) = 0;
    // The text query; nothing when cancelled.
    virtual std::optional<QString> InputQuery(const QString& caption, const QString& prompt,
                                              const QString& defaultText) = 0;
    // Shows the dialog modally; true when it closed accepted (OK).
    virtual bool ShowModal(QDialog& dialog) = 0;
    // Opens a local file or a web address with the desktop's default program; false when
    // the desktop refused.
    virtual bool OpenDocument(const QString& fileOrAddress) = 0;
    // A desktop notification (summary and body) for a user looking at another window; it asks
    // nothing and waits for nothing.
    virtual void Notify(const QString& summary, const QString& body) = 0;
};

} // namespace platform::ui
