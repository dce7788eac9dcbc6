#pragma once
// The interaction seam over Qt's own dialogs, message boxes and desktop services.

#include "platform/ui/Interaction.h"

#include <QPointer>
#include <QWidget>

#include <map>

namespace platform::ui {

// "RTF files|*.rtf|All files|*.*" -> "RTF files (*.rtf);;All files (*.*)". A trailing text
// without its pattern is kept as a name matching everything.
QString QtFileFilter(const QString& filter);

class QtInteraction : public Interaction {
public:
    // Dialogs are shown over parent (which may be null or go away before the seam does).
    explicit QtInteraction(QWidget* parent = nullptr) : parent(parent) {}
    void SetParent(QWidget* window) { parent = window; }
    // Keeps the folder last chosen at each place in the settings file (QSettings' INI form,
    // group "folders"), read now and written at each choice, so that the next start begins
    // there too.
    void RememberFoldersIn(const QString& stateFile);

    std::optional<QString> SaveFileName(const FileDialogOptions& dialog, const QString& presetName,
                                        int* chosenFilter = nullptr) override;
    std::optional<QStringList> OpenFileNames(const FileDialogOptions& dialog,
                                             const QString& presetName) override;
    std::optional<QString> FolderName(const FolderDialogOptions& dialog) override;
    MessageAnswer MessageBox(const QString& caption, const QString& text, MessageIcon icon,
                             MessageButtons buttons) override;
    void ShowMessage(const QString& text) override;
    std::optional<QString> InputQuery(const QString& caption, const QString& prompt,
                                      const QString& defaultText) override;
    bool ShowModal(QDialog& dialog) override;
    bool OpenDocument(const QString& fileOrAddress) override;
    // Through the freedesktop notification service on the session bus.
    void Notify(const QString& summary, const QString& body) override;

private:
    QPointer<QWidget> parent;
    // The folder the next file or folder dialog starts in: the user's home at first, then the
    // folder of the last file or folder chosen. A preset path of its own still wins.
    QString folder;
    // The folder last chosen at each place, and the file that keeps them (none: not kept).
    std::map<QString, QString> places;
    QString stateFile;

    // Where a dialog of the place starts, and the choice made there.
    [[nodiscard]] QString StartAt(const QString& place) const;
    void Chosen(const QString& place, const QString& chosenFolder);
};

} // namespace platform::ui
