// The transfer commands through the window, on the virtual phone, paced as the phone is and with
// the progress bar shown and fed:
//   download / upload: one file of 1 MiB, against the floor the wrapper's pacing sets
//                      (above_floor_%, as the wrapper's own benchmark reports it);
//   save all:          the demo phone saved into a folder, against its floor, with the peak of
//                      the heap in use during the command beside the largest file.
// logview:1 shows every log line in the window's log view as the program does; logview:0 sends
// them nowhere, leaving the command and its progress bar.
// The floor of each command is the sum of the pauses it asks for, taken in a run without
// sleeping.

#include "app/Main.h"
#include "app/TransferProgress.h"
#include "bench/BenchWindow.h"
#include "phone/Linkcore.h"
#include "phone/Log.h"
#include "phonefs/Model.h"
#include "platform/Pause.h"
#include "platform/ui/ScriptedInteraction.h"
#include "program/Program.h"
#include "support/Paths.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <malloc.h>
#include <memory>
#include <string>
#include <thread>

namespace fs = std::filesystem;
using platform::ui::ScriptedInteraction;

namespace {

constexpr std::size_t kLength = 1024 * 1024;

// One shown window over its own folders; the first activation makes the demo phone.
struct Window : BenchWindow {
    Window() : BenchWindow("transfer") {
        fs::create_directories(base + "/local");
        ShowAndConnect();
    }
};

Window& TheWindow() {
    return SharedWindow<Window>();
}

// The pauses that one run of `command` asks for, in milliseconds, without sleeping.
double FloorMilliseconds(const std::function<void()>& command) {
    double floor = 0;
    platform::SetPauseFunction([&floor](unsigned ms) { floor += ms; });
    command();
    platform::SetPauseFunction({});
    return floor;
}

// Runs `command` paced (the real pause) for every iteration, timing it by hand, and reports
// its distance from `floor`. With a benchmark argument of 0 the log lines go nowhere instead of
// the log view: what the command itself and its progress bar cost.
void TimePaced(benchmark::State& state, double floor, const std::function<void()>& prepare,
               const std::function<void()>& command) {
    LogSink shown;
    const bool logView = state.range(0) != 0;
    if (!logView)
        shown = SetLogSink([](LogColour, const char*) {});
    double total = 0;
    for (auto _ : state) {
        prepare();
        const auto start = std::chrono::steady_clock::now();
        command();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        total += took.count();
    }
    if (!logView)
        SetLogSink(std::move(shown));
    const double mean = total * 1000.0 / static_cast<double>(state.iterations());
    state.counters["floor_ms"] = floor;
    state.counters["mean_ms"] = mean;
    state.counters["above_floor_%"] = (mean / floor - 1.0) * 100.0;
}

void BM_SaveAllDemo(benchmark::State& state) {
    Window& window = TheWindow();
    TMainForm& form = *window.form;
    window.RefreshAndChoose("/a/", "");
    std::uint32_t largest = 0;
    std::int64_t files = 0;
    std::function<void(const ZK_List3<P2KFILE>&, const ZK_List3<P2KDIR>*)> walk =
        [&](const ZK_List3<P2KFILE>& list, const ZK_List3<P2KDIR>* dirs) {
            for (const P2KFILE& file : list) {
                largest = std::max(largest, file.Size);
                ++files;
            }
            if (dirs) {
                for (const P2KDIR& dir : *dirs)
                    walk(dir.Files, dir.Dirs.get());
            }
        };
    for (const P2KDISK& disk : Disks)
        walk(disk.Files, disk.Dirs.get());

    int run = 0;
    auto prepare = [&] {
        const std::string target = window.base + "/local/all" + std::to_string(run++);
        fs::create_directories(target);
        window.ui.Queue(ScriptedInteraction::Folder(QString::fromStdString(target)));
    };
    // The floor: the pauses of one run, without sleeping.
    prepare();
    const double floor = FloorMilliseconds([&] { form.aFMSaveALLExecute(); });
    // The heap in use, sampled at every pause (between chunks and between calls), in a run
    // whose log lines go nowhere: the log view keeps every line, which is not the command's.
    LogSink shown = SetLogSink([](LogColour, const char*) {});
    prepare();
    const std::size_t before = mallinfo2().uordblks;
    std::size_t peak = before;
    platform::SetPauseFunction([&](unsigned) { peak = std::max(peak, mallinfo2().uordblks); });
    form.aFMSaveALLExecute();
    platform::SetPauseFunction({});
    SetLogSink(std::move(shown));

    TimePaced(state, floor, prepare, [&] { form.aFMSaveALLExecute(); });
    state.counters["files"] = double(files);
    state.counters["largest_file_KiB"] = largest / 1024.0;
    state.counters["peak_heap_growth_KiB"] = double(peak - std::min(peak, before)) / 1024.0;
}
BENCHMARK(BM_SaveAllDemo)
    ->Arg(1)
    ->ArgName("logview")
    ->UseManualTime()
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

void BM_Download1MiB(benchmark::State& state) {
    Window& window = TheWindow();
    TMainForm& form = *window.form;
    fs::create_directories(window.phone + "a/bench");
    std::ofstream(window.phone + "a/bench/big.bin", std::ios::binary) << std::string(kLength, 'd');
    window.RefreshAndChoose("/a/", "bench");
    auto prepare = [&] {
        window.SelectOnly("big.bin");
        window.ui.Queue(
            ScriptedInteraction::SaveAs(QString::fromStdString(window.base + "/local/big.bin")));
    };
    prepare();
    const double floor = FloorMilliseconds([&] { form.aFMDownloadExecute(); });
    TimePaced(state, floor, prepare, [&] { form.aFMDownloadExecute(); });
    if (fs::file_size(window.base + "/local/big.bin") != kLength)
        state.SkipWithError("the file did not arrive whole");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kLength);
}
BENCHMARK(BM_Download1MiB)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("logview")
    ->UseManualTime()
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

void BM_Upload1MiB(benchmark::State& state) {
    Window& window = TheWindow();
    TMainForm& form = *window.form;
    const std::string local = window.base + "/local/up.bin";
    std::ofstream(local, std::ios::binary) << std::string(kLength, 'u');
    // Also when run without the download: a listing shows a directory that holds a file.
    fs::create_directories(window.phone + "a/bench");
    std::ofstream(window.phone + "a/bench/kept.txt", std::ios::binary) << "k";
    window.RefreshAndChoose("/a/", "bench");
    auto prepare = [&] {
        window.ui.Queue(ScriptedInteraction::Open(QStringList{QString::fromStdString(local)}));
        // The phone holds the file from the first run on: each run replaces it, as the user
        // answers the question.
        if (fs::exists(window.phone + "a/bench/up.bin"))
            window.ui.Queue(ScriptedInteraction::Button(platform::ui::MessageAnswer::Replace));
    };
    // Once without pauses, so that the floor's run replaces the file as every timed run does.
    prepare();
    platform::SetPauseFunction([](unsigned) {});
    form.aFMUploadExecute();
    platform::SetPauseFunction({});
    prepare();
    const double floor = FloorMilliseconds([&] { form.aFMUploadExecute(); });
    TimePaced(state, floor, prepare, [&] { form.aFMUploadExecute(); });
    if (window.ui.PendingAnswers() != 0)
        state.SkipWithError("a question the upload should have asked was not asked");
    if (!fs::exists(window.phone + "a/bench/up.bin") ||
        fs::file_size(window.phone + "a/bench/up.bin") != kLength)
        state.SkipWithError("the file did not arrive whole");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kLength);
}
BENCHMARK(BM_Upload1MiB)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("logview")
    ->UseManualTime()
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

} // namespace
