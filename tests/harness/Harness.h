#pragma once
// The offscreen test harness for the main window. Each harness makes its own temporary
// executable folder (where the settings file and the feature catalogue are looked for), its
// own phone image folder for the virtual phone and its own configuration folder, and points the
// program at them; so a test never touches the user's files. The windows are built through the
// program's assembly. The harness library's entry makes the application object; the tests run
// offscreen.
//
//   WindowHarness harness;
//   harness.WriteExeFile("other_features.csv", "...");
//   TMainForm& form = harness.Create();   // construction and FormCreate
//   harness.Activate();                   // the first activation: catalogue, phone library
//   harness.ui.Queue(ScriptedInteraction::SaveAs(path));
//   form.btnSaveLog->click();

#include "PhoneEntries.h"
#include "app/Main.h"
#include "platform/ui/ScriptedInteraction.h"
#include "program/Program.h"

#include <QColor>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QMimeData;
class QWidget;

// The data dropped on the widget as the desktop drops it (drag enter, then the drop), and the
// events that follow processed, so that work queued by the drop has run. Whether the widget
// took the drag.
bool DropOn(QWidget* widget, const QMimeData& data);
// The addresses dropped (text/uri-list).
bool DropUrlsOn(QWidget* widget, const QList<QUrl>& urls);

class WindowHarness {
public:
    WindowHarness();
    ~WindowHarness();
    WindowHarness(const WindowHarness&) = delete;
    WindowHarness& operator=(const WindowHarness&) = delete;

    // Folders, each with a trailing "/".
    [[nodiscard]] std::string ExeFolder() const { return exeFolder; }
    [[nodiscard]] std::string PhoneFolder() const;  // the image; made by the phone at activation
    [[nodiscard]] std::string ConfigFolder() const; // $XDG_CONFIG_HOME during the test
    [[nodiscard]] std::string HomeFolder() const;   // $HOME during the test
    [[nodiscard]] std::string DataFolder() const;   // $XDG_DATA_HOME during the test

    // Points the program's executable folder elsewhere (before Create).
    void UseExeFolder(const std::string& folder);
    void WriteExeFile(const std::string& name, const std::string& content) const;
    [[nodiscard]] std::string ReadExeFile(const std::string& name) const;
    [[nodiscard]] bool ExeFileExists(const std::string& name) const;

    // Builds the three windows as the program does; the main window is not shown.
    TMainForm& Create();
    [[nodiscard]] TMainForm& Form() { return *windows.MainForm; }
    // The first activation (later calls test that it acts only once).
    void Activate();
    // Closes the main window as the user would: FormClose writes the settings.
    void Close();
    // Destroys the windows (FormDestroy releases the phone library).
    void Destroy();

    // The log view's lines, each with the colour of its text.
    struct Line {
        QString text;
        QColor colour;
    };
    [[nodiscard]] std::vector<Line> LogLines() const;
    [[nodiscard]] int CountLogLines(const QString& text) const;

    // Processes events until the condition holds or the time runs out; the condition's last
    // answer.
    static bool WaitFor(const std::function<bool()>& condition,
                        std::chrono::milliseconds limit = std::chrono::seconds(5));

    // The virtual phone's test entries (doing nothing until the window loaded the library).
    [[nodiscard]] const PhoneEntries& VirtualPhone() const { return virtualPhone; }

    platform::ui::ScriptedInteraction ui;
    ProgramWindows windows;

private:
    PhoneEntries virtualPhone;
    QTemporaryDir root;
    std::string exeFolder;
    std::string workingDirectory;
    // Each variable as it was before the harness; nullopt when it was not set.
    std::vector<std::pair<std::string, std::optional<std::string>>> savedEnvironment;
};
