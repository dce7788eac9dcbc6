/*
 * Answers the interaction seam with Qt dialogs. PrepareFileDialog builds each file dialog from the
 * filter converted by QtFileFilter and a start folder from StartAt. Every accepted choice passes
 * through Chosen, which updates the shared last folder, the per-place map and, once
 * RememberFoldersIn has named a file, the settings file. MessageBox maps each button set to
 * standard or custom buttons, with default and Escape answers taken from AnswersOf. InputQuery and
 * ShowModal widen the dialog through FitTitle, and OpenDocument and Notify hand off to the
 * desktop.
 */
#include "platform/ui/QtInteraction.h"

#include "platform/ui/DesktopNotice.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QUrl>

#include <algorithm>

namespace platform::ui {

// Takes the parts in pairs as "name (patterns)", turning semicolons into spaces:
// "Text|*.txt;*.log|All" gives "Text (*.txt *.log);;All (*)". A pair whose name and patterns are
// both empty is dropped.
QString QtFileFilter(const QString& filter) {
    if (filter.trimmed().isEmpty())
        return {};
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        const QString name = parts[i].trimmed();
        QString patterns = i + 1 < parts.size() ? parts[i + 1].trimmed() : QStringLiteral("*");
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        if (name.isEmpty() && patterns.isEmpty())
            continue;
        entries << QStringLiteral("%1 (%2)").arg(name, patterns);
    }
    return entries.join(QStringLiteral(";;"));
}

namespace {

// The start folder is set first so that a preset with an absolute path can then move the dialog to
// its own folder. A relative preset only fills the name in the start folder.
void PrepareFileDialog(QFileDialog& box, const FileDialogOptions& dialog, const QString& presetName,
                       const QString& startFolder) {
    box.setDirectory(startFolder);
    if (!dialog.filter.isEmpty())
        box.setNameFilter(QtFileFilter(dialog.filter));
    box.setDefaultSuffix(dialog.defaultExtension);
    // A filter of one extension chosen: names typed without one get it, and the name shown
    // takes it in place of the last filter's.
    QObject::connect(&box, &QFileDialog::filterSelected, &box, [&box](const QString& filter) {
        // Matches only a filter with exactly one "*.ext" pattern: "Text (*.txt)" captures "txt",
        // while "All (*.*)" and "Text (*.txt *.log)" leave the suffix as it was.
        static const QRegularExpression one(QStringLiteral("^[^(]*\\(\\*\\.(\\w+)\\)$"));
        const QRegularExpressionMatch match = one.match(filter);
        if (!match.hasMatch())
            return;
        const QString extension = match.captured(1);
        const QString before = box.defaultSuffix();
        box.setDefaultSuffix(extension);
        // With suffix "rtf" before and "notes.rtf" typed, choosing "Text (*.txt)" shows
        // "notes.txt". If no child of that object name exists, only the default suffix changes.
        auto* name = box.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (name && !before.isEmpty() && name->text().endsWith(QLatin1Char('.') + before))
            name->setText(name->text().chopped(before.size()) + extension);
    });
    const QFileInfo preset(presetName);
    if (!presetName.isEmpty()) {
        if (preset.isAbsolute())
            box.setDirectory(preset.absolutePath());
        box.selectFile(preset.fileName());
    }
}

// Where a dialog starts: the remembered folder while it is there, otherwise the user's home.
QString StartFolder(const QString& remembered) {
    // A remembered folder that no longer exists as a folder falls back to the home folder.
    if (!remembered.isEmpty() && QFileInfo(remembered).isDir())
        return remembered;
    return QDir::homePath();
}

QMessageBox::Icon QtIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// A desktop draws a dialog's title with the application's name appended ("Attributes — Zanfor
// - Tolvarek") and cuts what does not fit: the dialog is made wide enough for all of it and the
// title bar's buttons.
void FitTitle(QWidget& dialog) {
    QFont font = dialog.font();
    font.setBold(true);
    const QString shown =
        dialog.windowTitle() + QStringLiteral(" — ") + QGuiApplication::applicationDisplayName();
    // Adds 140 pixels to the measured bold title for the title bar's buttons. A dialog already
    // that wide is left as it is.
    const int needed = QFontMetrics(font).horizontalAdvance(shown) + 140;
    if (dialog.width() >= needed)
        return;
    // The maximum is raised first so that it never stays below the new minimum width.
    dialog.setMaximumWidth(std::max(dialog.maximumWidth(), needed));
    dialog.setMinimumWidth(needed);
    dialog.resize(needed, dialog.height());
}

} // namespace

std::optional<QString> QtInteraction::SaveFileName(const FileDialogOptions& dialog,
                                                   const QString& presetName, int* chosenFilter) {
    QFileDialog box(parent);
    box.setAcceptMode(QFileDialog::AcceptSave);
    box.setFileMode(QFileDialog::AnyFile);
    PrepareFileDialog(box, dialog, presetName, StartAt(dialog.place));
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty())
        return std::nullopt;
    // The folder of the first file chosen becomes the place's folder and the last folder anywhere.
    Chosen(dialog.place, QFileInfo(box.selectedFiles().constFirst()).absolutePath());
    // Rebuilds the Qt filter list and looks up the selected entry. When it is not found, indexOf's
    // -1 is clamped to 0, the first filter.
    if (chosenFilter)
        *chosenFilter = std::max<int>(0, int(QtFileFilter(dialog.filter)
                                                 .split(QStringLiteral(";;"))
                                                 .indexOf(box.selectedNameFilter())));
    return box.selectedFiles().constFirst();
}

std::optional<QStringList> QtInteraction::OpenFileNames(const FileDialogOptions& dialog,
                                                        const QString& presetName) {
    QFileDialog box(parent);
    box.setAcceptMode(QFileDialog::AcceptOpen);
    box.setFileMode(dialog.multiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    PrepareFileDialog(box, dialog, presetName, StartAt(dialog.place));
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty())
        return std::nullopt;
    Chosen(dialog.place, QFileInfo(box.selectedFiles().constFirst()).absolutePath());
    return box.selectedFiles();
}

// An empty result means the dialog was cancelled.
std::optional<QString> QtInteraction::FolderName(const FolderDialogOptions& dialog) {
    const QString chosen =
        QFileDialog::getExistingDirectory(parent, dialog.caption, StartAt(dialog.place));
    if (chosen.isEmpty())
        return std::nullopt;
    Chosen(dialog.place, chosen);
    return chosen;
}

// Loads every key of the "folders" group into places, overwriting the same keys and keeping
// others. stateFile is kept so that Chosen writes each later choice back.
void QtInteraction::RememberFoldersIn(const QString& file) {
    stateFile = file;
    QSettings state(stateFile, QSettings::IniFormat);
    state.beginGroup(QStringLiteral("folders"));
    for (const QString& place : state.childKeys())
        places[place] = state.value(place).toString();
}

QString QtInteraction::StartAt(const QString& place) const {
    const auto found = places.find(place);
    // An empty or unknown place, or a remembered folder gone from disk, falls to the last folder
    // chosen anywhere, and from there to home through StartFolder.
    if (!place.isEmpty() && found != places.end() && QFileInfo(found->second).isDir())
        return found->second;
    return StartFolder(folder);
}

// Every choice updates the last folder. Only a named place is stored, and it is written to the
// file only once a file is set, at once with each choice.
void QtInteraction::Chosen(const QString& place, const QString& chosenFolder) {
    folder = chosenFolder;
    if (place.isEmpty())
        return;
    places[place] = chosenFolder;
    if (stateFile.isEmpty())
        return;
    QSettings state(stateFile, QSettings::IniFormat);
    state.setValue(QStringLiteral("folders/") + place, chosenFolder);
}

MessageAnswer QtInteraction::MessageBox(const QString& caption, const QString& text,
                                        MessageIcon icon, MessageButtons buttons) {
    QMessageBox box(QtIcon(icon), caption, text, QMessageBox::NoButton, parent);
    // Plain text, so that a name holding markup characters shows as typed.
    box.setTextFormat(Qt::PlainText);
    // Each button with the answer it gives; the first one listed is the default.
    struct Button {
        QString text;
        QMessageBox::ButtonRole role;
        MessageAnswer answer;
    };
    std::vector<Button> shown;
    switch (buttons) {
    case MessageButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
        return MessageAnswer::Ok;
    case MessageButtons::YesNo:
    case MessageButtons::YesNoDefaultNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        if (buttons == MessageButtons::YesNoDefaultNo)
            box.setDefaultButton(QMessageBox::No);
        // Any close other than Yes, Escape included, answers No.
        return box.exec() == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
    case MessageButtons::ReplaceSkipAllStop:
        // Skip is listed first, so it becomes the default. Stop, the dismissed answer of this set,
        // takes Escape.
        shown = {{QCoreApplication::translate("QtInteraction", "Skip"), QMessageBox::NoRole,
                  MessageAnswer::Skip},
                 {QCoreApplication::translate("QtInteraction", "Replace"), QMessageBox::YesRole,
                  MessageAnswer::Replace},
                 {QCoreApplication::translate("QtInteraction", "Replace all"), QMessageBox::YesRole,
                  MessageAnswer::ReplaceAll},
                 {QCoreApplication::translate("QtInteraction", "Stop"), QMessageBox::RejectRole,
                  MessageAnswer::Stop}};
        break;
    case MessageButtons::SaveDiscardCancel:
        shown = {{QCoreApplication::translate("QtInteraction", "Save..."), QMessageBox::AcceptRole,
                  MessageAnswer::Save},
                 {QCoreApplication::translate("QtInteraction", "Discard"),
                  QMessageBox::DestructiveRole, MessageAnswer::Discard},
                 {QCoreApplication::translate("QtInteraction", "Cancel"), QMessageBox::RejectRole,
                  MessageAnswer::Cancel}};
        break;
    case MessageButtons::WriteDropStay:
        // Stay comes first, making it the default, and, being the Cancel answer, also the Escape
        // button. Write and Drop answer Save and Discard, as AnswersOf lists.
        shown = {{QCoreApplication::translate("QtInteraction", "Stay"), QMessageBox::RejectRole,
                  MessageAnswer::Cancel},
                 {QCoreApplication::translate("QtInteraction", "Write"), QMessageBox::AcceptRole,
                  MessageAnswer::Save},
                 {QCoreApplication::translate("QtInteraction", "Drop"),
                  QMessageBox::DestructiveRole, MessageAnswer::Discard}};
        break;
    }
    std::vector<std::pair<QAbstractButton*, MessageAnswer>> added;
    for (const Button& button : shown)
        added.emplace_back(box.addButton(button.text, button.role), button.answer);
    // Only the three custom sets reach this point, each with three or four buttons, so added is
    // never empty.
    box.setDefaultButton(qobject_cast<QPushButton*>(added.front().first));
    for (const auto& [button, answer] : added) {
        if (answer == AnswersOf(buttons).front())
            box.setEscapeButton(button);
    }
    box.exec();
    for (const auto& [button, answer] : added) {
        if (box.clickedButton() == button)
            return answer;
    }
    // No added button matched the click, so the box counts as dismissed.
    return AnswersOf(buttons).front();
}

void QtInteraction::ShowMessage(const QString& text) {
    MessageBox(QGuiApplication::applicationDisplayName(), text, MessageIcon::None,
               MessageButtons::Ok);
}

std::optional<QString> QtInteraction::InputQuery(const QString& caption, const QString& prompt,
                                                 const QString& defaultText) {
    QInputDialog box(parent);
    box.setWindowTitle(caption);
    box.setLabelText(prompt);
    box.setTextValue(defaultText);
    // The layout size is settled before FitTitle compares the dialog's width.
    box.adjustSize();
    FitTitle(box);
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    return box.textValue();
}

bool QtInteraction::ShowModal(QDialog& dialog) {
    FitTitle(dialog);
    return dialog.exec() == QDialog::Accepted;
}

bool QtInteraction::OpenDocument(const QString& fileOrAddress) {
    // AssumeLocalFile takes a bare name such as "notes.txt" as a local file instead of a web host.
    // A full address keeps its scheme.
    const QUrl url = QUrl::fromUserInput(fileOrAddress, QString(), QUrl::AssumeLocalFile);
    return url.isValid() && QDesktopServices::openUrl(url);
}

void QtInteraction::Notify(const QString& summary, const QString& body) {
    // The result of SendDesktopNotice is dropped, and the icon is named by the application's
    // desktop file name.
    SendDesktopNotice(QDBusConnection::sessionBus(), QGuiApplication::applicationDisplayName(),
                      QGuiApplication::desktopFileName(), summary, body);
}

} // namespace platform::ui
