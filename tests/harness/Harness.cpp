/*
 * Gives each window test a private sandbox. The constructor makes bin, config, home and data
 * folders in a temporary directory and writes the shipped backup categories. It saves the working
 * directory and four environment variables, points them at the sandbox, and empties the
 * process-wide phone state. The destructor destroys the windows first, then restores what was
 * saved and clears that state again. Create, Activate, Close and Destroy drive the window
 * lifecycle in that order. LogLines and WaitFor read results back, pumping Qt events where work is
 * queued.
 */
#include "Harness.h"

#include "seem/FeatureCatalogue.h"
#include "support/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QMimeData>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

// The final 1 overwrites any existing value.
void SetVariable(const char* name, const std::string& value) {
    ::setenv(name, value.c_str(), 1);
}

} // namespace

// Only the drag-enter result is returned; whether the drop itself was accepted is not checked.
bool DropOn(QWidget* widget, const QMimeData& data) {
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &drop);
    QCoreApplication::processEvents();
    return enter.isAccepted();
}

bool DropUrlsOn(QWidget* widget, const QList<QUrl>& urls) {
    QMimeData data;
    data.setUrls(urls);
    return DropOn(widget, data);
}

WindowHarness::WindowHarness() {
    // The base ends in "/", so every folder derived from it does too. The phone folder is not
    // created here.
    const std::string base = root.path().toStdString() + "/";
    exeFolder = base + "bin/";
    for (const char* folder : {"bin", "config", "home", "data"})
        QDir(root.path()).mkpath(QString::fromUtf8(folder));
    // As the program ships, the backup categories stand beside it (a test may write its own, or
    // take them away).
    WriteExeFile(
        "backup_categories.csv",
        "Key;Caption;Patterns\njava;Java applications;/a/mobile/kjava/\n"
        "sound;Sound params;/a/mobile/system/*.prm\nweb;Web sessions;/a/mobile/browser/\n"
        "itap;iTap dictionary;/a/mobile/itap/\n"
        "language;User's language (dnp.prf);/a/mobile/system/dnp.prf\n"
        "alarms;Alarms file;/a/mobile/system/alarms.dat\nmenus;Menu files;/a/mobile/menus/\n"
        "video;Video files;/a/mobile/video/\naudio;Audio files;/a/mobile/audio/\n"
        "images;Image files;/a/mobile/picture/\n"
        "finlight;Fin light file;/a/mobile/system/finlight.dat\n"
        "phonebook;Phonebook;/a/mobile/phonebook/\n");

    // If getcwd fails, workingDirectory stays empty and the destructor skips the chdir.
    char cwd[4096];
    if (::getcwd(cwd, sizeof cwd))
        workingDirectory = cwd;
    // Values are saved before any are overwritten. nullopt records "unset", which is different
    // from an empty value, so the destructor can unset rather than set "".
    for (const char* name : {"ZANFOR_PHONE", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "HOME"}) {
        const char* value = std::getenv(name);
        savedEnvironment.emplace_back(name,
                                      value ? std::optional<std::string>(value) : std::nullopt);
    }
    SetVariable("ZANFOR_PHONE", PhoneFolder());
    SetVariable("XDG_CONFIG_HOME", ConfigFolder());
    SetVariable("XDG_DATA_HOME", DataFolder());
    SetVariable("HOME", HomeFolder());
    SetExeDirectoryForTests(exeFolder.c_str());

    // A phone library still loaded from an earlier window keeps its image folder: move it.
    virtualPhone.SetImageFolder(PhoneFolder());
    PhoneConnected = false;
    // The shared lists live as long as the process; every window starts from empty ones.
    SeemBuffers.Clear();
    SeemCategories.Clear();
}

WindowHarness::~WindowHarness() {
    // Windows go first, while the sandbox paths and environment they may still use are in place.
    Destroy();
    SetExeDirectoryForTests(nullptr);
    for (const auto& [name, value] : savedEnvironment) {
        if (value)
            ::setenv(name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }
    // If the old directory is gone, the process moves to "/" rather than staying in the temporary
    // folder that is about to be removed.
    if (!workingDirectory.empty() && ::chdir(workingDirectory.c_str()) != 0)
        ::chdir("/");
    PhoneConnected = false;
    SeemBuffers.Clear();
    SeemCategories.Clear();
}

std::string WindowHarness::PhoneFolder() const {
    return root.path().toStdString() + "/phone/";
}
std::string WindowHarness::ConfigFolder() const {
    return root.path().toStdString() + "/config/";
}
std::string WindowHarness::HomeFolder() const {
    return root.path().toStdString() + "/home/";
}
std::string WindowHarness::DataFolder() const {
    return root.path().toStdString() + "/data/";
}

// "/tmp/x" becomes "/tmp/x/"; an empty folder stays empty.
void WindowHarness::UseExeFolder(const std::string& folder) {
    exeFolder = folder;
    if (!exeFolder.empty() && exeFolder.back() != '/')
        exeFolder += '/';
    SetExeDirectoryForTests(exeFolder.c_str());
}

void WindowHarness::WriteExeFile(const std::string& name, const std::string& content) const {
    // A temporary stream that overwrites the file. Failures go unreported.
    std::ofstream(exeFolder + name, std::ios::binary) << content;
}

std::string WindowHarness::ReadExeFile(const std::string& name) const {
    // When the file cannot be opened, nothing is read and an empty string is returned.
    std::ifstream file(exeFolder + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

bool WindowHarness::ExeFileExists(const std::string& name) const {
    return ::access((exeFolder + name).c_str(), F_OK) == 0;
}

TMainForm& WindowHarness::Create() {
    // Assigning replaces any windows from an earlier Create.
    windows = CreateProgramWindows(ui);
    return *windows.MainForm;
}

void WindowHarness::Activate() {
    windows.MainForm->FormActivate();
}

void WindowHarness::Close() {
    windows.MainForm->close();
}

void WindowHarness::Destroy() {
    // Assigning an empty ProgramWindows destroys the current windows. Processing events then runs
    // any deferred deletions they queued.
    windows = ProgramWindows();
    QCoreApplication::processEvents();
}

std::vector<WindowHarness::Line> WindowHarness::LogLines() const {
    std::vector<Line> lines;
    // Needs Create to have run, because MainForm is dereferenced.
    const LogModel& log = windows.MainForm->log->Model();
    lines.reserve(static_cast<size_t>(log.Count()));
    for (int row = 0; row < log.Count(); ++row)
        lines.push_back({log.Text(row), QColor(log.Colour(row))});
    return lines;
}

int WindowHarness::CountLogLines(const QString& text) const {
    int count = 0;
    for (const Line& line : LogLines())
        count += line.text == text ? 1 : 0;
    return count;
}

// Pumps events for up to 20 ms, then sleeps 5 ms, in a loop. After the limit the condition is
// checked once more, so a last-moment change still counts.
bool WindowHarness::WaitFor(const std::function<bool()>& condition,
                            std::chrono::milliseconds limit) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > limit.count())
            return condition();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ::usleep(5000);
    }
    return true;
}
