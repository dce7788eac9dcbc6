#include "program/Program.h"

#include "app/Explorer.h"
#include "app/Fmattr.h"
#include "app/Main.h"
#include "backup/Connect.h"
#include "fm/Connect.h"
#include "pbe/Connect.h"
#include "platform/ui/QtInteraction.h"
#include "seem/Connect.h"

#include <clocale>
#include <exception>

ProgramWindows::ProgramWindows() = default;
ProgramWindows::ProgramWindows(ProgramWindows&&) noexcept = default;
ProgramWindows& ProgramWindows::operator=(ProgramWindows&&) noexcept = default;
ProgramWindows::~ProgramWindows() = default;

ProgramWindows CreateProgramWindows(platform::ui::Interaction& ui) {
    ProgramWindows windows;
    // Each subsystem builds its panel; then it joins the shell: its handlers connected, its
    // hooks handed over.
    PanelBuilders panels;
    panels.FileManager = &TMainForm::CreateFMPanel;
    panels.Seem = &TMainForm::CreateSeemPanel;
    panels.SeemFeatures = &TMainForm::CreateSeemFeaturesPanel;
    panels.Phonebook = &TMainForm::CreatePBEPanel;
    panels.Backup = &TMainForm::CreateSBRPanel;
    windows.MainForm = std::make_unique<TMainForm>(ui, panels);
    ConnectFileManager(*windows.MainForm);
    ConnectBackup(*windows.MainForm);
    ConnectSeemEditing(*windows.MainForm);
    ConnectPhonebook(*windows.MainForm);
    // The file manager hands the phonebook reader a phonebook read from the phone.
    TMainForm& form = *windows.MainForm;
    form.Hooks.OpenPhonebook = [&form](const std::string& phonePath,
                                       std::unique_ptr<std::uint8_t[]> bytes, std::int32_t size) {
        return form.OpenPhonebookBytes(phonePath, std::move(bytes), size);
    };
    windows.frmExplorer = std::make_unique<TfrmExplorer>();
    windows.frmFMAttr = std::make_unique<TfrmFMAttr>(windows.MainForm.get());
    windows.MainForm->frmExplorer = windows.frmExplorer.get();
    windows.MainForm->frmFMAttr = windows.frmFMAttr.get();
    return windows;
}

void ShowException(platform::ui::Interaction& ui, const char* message) {
    ui.MessageBox(QString::fromUtf8(kApplicationTitle), QString::fromUtf8(message ? message : ""),
                  platform::ui::MessageIcon::Error, platform::ui::MessageButtons::Ok);
}

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // QApplication has taken the desktop's locale for every category. Numbers in the program's
    // texts (labels, log lines) keep "." as their decimal point whatever the desktop uses.
    std::setlocale(LC_NUMERIC, "C");
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        if (ui)
            ShowException(*ui, error.what());
    } catch (...) {
        if (ui)
            ShowException(*ui, "");
    }
    return false;
}

int RunProgram(platform::ui::Interaction& ui) {
    try {
        QGuiApplication::setApplicationDisplayName(QString::fromUtf8(kApplicationTitle));
        // The program ends when the main window closes, whatever other window is open.
        QGuiApplication::setQuitOnLastWindowClosed(false);
        ProgramWindows windows = CreateProgramWindows(ui);
        // Dialogs open over the main window.
        if (auto* dialogs = dynamic_cast<platform::ui::QtInteraction*>(&ui)) {
            dialogs->SetParent(windows.MainForm.get());
            if (const QString state = StateFilePath(); !state.isEmpty())
                dialogs->RememberFoldersIn(state);
        }
        QObject::connect(windows.MainForm.get(), &TMainForm::Closed, qApp, &QCoreApplication::quit,
                         Qt::QueuedConnection);
        windows.MainForm->show();
        QApplication::exec();
    } catch (const std::exception& error) {
        ShowException(ui, error.what());
    } catch (...) {
        ShowException(ui, "");
    }
    return 0;
}
