#pragma once
// The main window for a window benchmark: offscreen, built as the program builds it, over
// folders of its own in the temporary folder (the executable's folder bin/ and the phone image
// phone/, where the first activation makes the demo phone), all removed at the end.

#include "app/Main.h"
#include "fm/FileListItem.h"
#include "phone/Linkcore.h"
#include "platform/Pause.h"
#include "platform/ui/ScriptedInteraction.h"
#include "program/Program.h"
#include "support/Paths.h"

#include <QApplication>
#include <QTreeWidgetItemIterator>
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

class BenchWindow;

// The one window of a window benchmark program, made by the first benchmark that needs it
// (SharedWindow). It must be gone before the program's static objects are destroyed, Qt's own
// among them, which the run made as it went and which a function's static would outlive: the
// window's end then reached objects already destroyed. RunBenchmarks destroys it.
inline std::unique_ptr<BenchWindow>& WindowSlot() {
    static std::unique_ptr<BenchWindow> slot;
    return slot;
}

// Runs the benchmarks the command line asks for, then destroys the shared window; false when
// the command line holds arguments nobody knows. Every window benchmark's main.
inline bool RunBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return false;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    WindowSlot().reset();
    return true;
}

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
        // The seem journal of the records a benchmark overwrites stays in its own folder.
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(base + "/data"));
        SetExeDirectoryForTests(exeFolder.c_str());
        argv = {applicationName.data(), nullptr};
        application = std::make_unique<QApplication>(argc, argv.data());
        windows = CreateProgramWindows(ui);
        form = windows.MainForm.get();
    }
    virtual ~BenchWindow() {
        windows = ProgramWindows();
        application.reset();
        SetExeDirectoryForTests(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(base, ignored);
    }
    BenchWindow(const BenchWindow&) = delete;
    BenchWindow& operator=(const BenchWindow&) = delete;

    // Shows the window and activates it as the program's first activation does (the demo phone
    // is made and plugged in), waits up to ten seconds for the phone and lets the timer see it.
    // True when the phone came.
    bool ShowAndConnect() {
        form->show();
        form->FormActivate();
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!PhoneConnected && std::chrono::steady_clock::now() < limit) {
            QApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        form->TimerTimer();
        return PhoneConnected;
    }

    // Selects the file list's item of the phone file `name` alone; false when the list does not
    // show it.
    bool SelectOnly(const std::string& name) {
        bool found = false;
        for (int i = 0; i < form->lvFM->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = form->lvFM->topLevelItem(i);
            const bool chosen = ItemName(item) == name;
            item->setSelected(chosen);
            found = found || chosen;
        }
        return found;
    }

    // A refresh without pacing, then the tree node of `directory` under `volume` chosen (none
    // when there is no such node).
    void RefreshAndChoose(const std::string& volume, const std::string& directory) {
        platform::SetPauseFunction([](unsigned) {});
        form->aFMRefreshExecute();
        platform::SetPauseFunction({});
        for (QTreeWidgetItemIterator it(form->MenuTree); *it; ++it) {
            if ((*it)->text(0) == QString::fromStdString(directory) && (*it)->parent() &&
                (*it)->parent()->text(0) == QString::fromStdString(volume))
                form->MenuTree->setCurrentItem(*it);
        }
        form->TimerTimer();
    }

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

// The benchmark program's window of type W (a BenchWindow), made at the first call.
template <class W> W& SharedWindow() {
    std::unique_ptr<BenchWindow>& slot = WindowSlot();
    if (!slot)
        slot = std::make_unique<W>();
    return static_cast<W&>(*slot);
}
