#pragma once
// The main window for a window benchmark: offscreen, built as the program builds it, over
// folders of its own in the temporary folder (the executable's folder bin/ and the phone image
// phone/, where the first activation makes the demo phone), all removed at the end.

#include "platform/ui/ScriptedInteraction.h"
#include "program/Program.h"
#include "support/Paths.h"

#include <QApplication>

#include <array>
#include <filesystem>
#include <memory>
#include <string>

class BenchWindow {
public:
    // `name` names the benchmark: its folder is zanfor-bench-<name>, its application
    // bench_<name>.
    explicit BenchWindow(const std::string& name)
        : base((std::filesystem::temp_directory_path() / ("zanfor-bench-" + name)).string()),
          exeFolder(base + "/bin"), phone(base + "/phone/"), applicationName("bench_" + name) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        std::filesystem::remove_all(base);
        std::filesystem::create_directories(exeFolder);
        qputenv("ZANFOR_PHONE", QByteArray::fromStdString(phone));
        SetExeDirectoryForTests(exeFolder.c_str());
        argv = {applicationName.data(), nullptr};
        application = std::make_unique<QApplication>(argc, argv.data());
        windows = CreateProgramWindows(ui);
        form = windows.MainForm.get();
    }
    ~BenchWindow() {
        windows = ProgramWindows();
        application.reset();
        SetExeDirectoryForTests(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(base, ignored);
    }
    BenchWindow(const BenchWindow&) = delete;
    BenchWindow& operator=(const BenchWindow&) = delete;

    platform::ui::ScriptedInteraction ui;
    const std::string base;      // without a trailing "/"
    const std::string exeFolder; // base + "/bin"
    const std::string phone;     // base + "/phone/"
    std::string applicationName;
    int argc = 1; // the application's command line, which it keeps for its life
    std::array<char*, 2> argv{};
    std::unique_ptr<QApplication> application;
    ProgramWindows windows;
    TMainForm* form = nullptr;
};
