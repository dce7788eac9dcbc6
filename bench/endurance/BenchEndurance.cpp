// The file manager through the main window, offscreen, for a long run on the virtual phone:
//   cycles:    upload a small file, download it again and delete it on the phone, 1,000 times;
//   refreshes: the whole phone listed again, 200 times.
// Without pacing: what is measured is the memory, not the time. After every step the event loop
// has its turn, as it has between two commands of a user (objects whose deletion Qt deferred go
// then), and the virtual phone forgets its journal of calls, which is the phone's memory, not
// the program's. The heap in use (malloc's
// count) and the resident set are taken after a warm-up and again at the end, and the heap's
// highest reading at each tenth of the run shows whether it climbs. logview:0 sends the log
// lines nowhere, so what remains is what the commands themselves keep; logview:1 shows them in
// the log view, which keeps every line by design, and reports what a kept line costs.
// Every cycle checks its result; a cycle that goes wrong ends the run with an error, and the
// program then exits with status 1.

#include "app/Main.h"
#include "bench/BenchWindow.h"
#include "phone/Linkcore.h"
#include "phone/Log.h"
#include "platform/Library.h"
#include "platform/Pause.h"
#include "platform/ui/ScriptedInteraction.h"

#include <QCoreApplication>
#include <QEvent>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using platform::ui::MessageAnswer;
using platform::ui::ScriptedInteraction;

namespace {

bool anyRunFailed = false;

constexpr int kWarmUp = 10;
constexpr int kTenths = 10;
const std::string kName = "endure.bin";
const std::string kContent(3000, 'e'); // three pieces of the phone's transfer size, the last short

// The heap in use, by malloc's count; 0 under AddressSanitizer, whose heap malloc does not
// count (the run then reports the resident set only).
std::size_t HeapInUse() {
    return mallinfo2().uordblks;
}

std::size_t ResidentBytes() {
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return static_cast<std::size_t>(resident) * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// What happens between two commands: the event loop runs, deleting what Qt deferred, and the
// virtual phone's journal is cleared.
void BetweenCommands() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    using ClearJournal = std::int32_t (*)();
    if (platform::LibraryHandle phone = platform::GetModuleHandleA(kPhoneLibrary)) {
        if (const auto clear = reinterpret_cast<ClearJournal>(
                platform::GetProcAddress(phone, "VPhone_ClearJournal")))
            clear();
    }
}

struct Window : BenchWindow {
    Window() : BenchWindow("endurance") {
        fs::create_directories(base + "/local");
        std::ofstream(Local(), std::ios::binary) << kContent;
        connected = ShowAndConnect();
        // A listing shows the directories that hold files: one stays there throughout.
        fs::create_directories(phone + "a/endure");
        std::ofstream(phone + "a/endure/keep.txt") << "kept";
        RefreshAndChoose("/a/", "endure");
    }

    [[nodiscard]] std::string Local() const { return base + "/local/" + kName; }
    [[nodiscard]] std::string Downloaded() const { return base + "/local/back.bin"; }
    [[nodiscard]] std::string OnPhone() const { return phone + "a/endure/" + kName; }

    // One upload, download and delete of the file; the error, or empty when all went well.
    std::string Cycle() {
        ui.Queue(ScriptedInteraction::Open(QStringList{QString::fromStdString(Local())}));
        form->aFMUploadExecute();
        if (!fs::exists(OnPhone()) || fs::file_size(OnPhone()) != kContent.size())
            return "the upload did not arrive whole";
        if (!SelectOnly(kName))
            return "the uploaded file is not listed";
        fs::remove(Downloaded());
        ui.Queue(ScriptedInteraction::SaveAs(QString::fromStdString(Downloaded())));
        form->aFMDownloadExecute();
        if (!fs::exists(Downloaded()) || fs::file_size(Downloaded()) != kContent.size())
            return "the download did not arrive whole";
        if (!SelectOnly(kName))
            return "the file left the list after its download";
        ui.Queue(ScriptedInteraction::Button(MessageAnswer::Yes));
        form->aFMDeleteExecute();
        if (fs::exists(OnPhone()) || SelectOnly(kName))
            return "the file was not deleted";
        if (ui.PendingAnswers() != 0 || ui.Unanswered() != 0)
            return "a dialog went unanswered or was never asked";
        ui.ForgetRequests();
        return {};
    }

    // The whole phone listed again, and the endurance folder chosen again.
    std::string Refresh() {
        RefreshAndChoose("/a/", "endure");
        if (form->FMPath != "/a/endure/")
            return "the refresh lost the endurance folder";
        return {};
    }

    bool connected = false;
};

Window& TheWindow() {
    return SharedWindow<Window>();
}

// Runs `step` `count` times after a warm-up, and reports the heap and the resident set at the
// start and the end, with the heap's highest reading in each tenth of the run.
void RunLong(benchmark::State& state, int count, std::string (Window::*step)()) {
    Window& window = TheWindow();
    if (!window.connected) {
        anyRunFailed = true;
        state.SkipWithError("the virtual phone did not connect");
        return;
    }
    const bool logView = state.range(0) != 0;
    LogSink shown;
    if (!logView)
        shown = SetLogSink([](LogColour, const char*) {});
    platform::SetPauseFunction([](unsigned) {});
    std::string error;
    for (int i = 0; i < kWarmUp && error.empty(); ++i) {
        error = (window.*step)();
        BetweenCommands();
    }

    const std::size_t heapStart = HeapInUse();
    const std::size_t residentStart = ResidentBytes();
    const int linesStart = window.form->log->Model().Count();
    std::size_t tenthPeak[kTenths] = {};
    for (auto _ : state) {
        for (int i = 0; i < count && error.empty(); ++i) {
            error = (window.*step)();
            BetweenCommands();
            std::size_t& peak = tenthPeak[i * kTenths / count];
            peak = std::max(peak, HeapInUse());
        }
    }
    const std::size_t heapEnd = HeapInUse();
    const std::size_t residentEnd = ResidentBytes();
    const int lines = window.form->log->Model().Count() - linesStart;

    platform::SetPauseFunction({});
    if (!logView)
        SetLogSink(std::move(shown));
    if (!error.empty()) {
        anyRunFailed = true;
        state.SkipWithError(error.c_str());
        return;
    }
    const auto kib = [](std::size_t bytes) { return double(bytes) / 1024.0; };
    state.counters["rss_start_KiB"] = kib(residentStart);
    state.counters["rss_end_KiB"] = kib(residentEnd);
    if (heapStart == 0)
        return;
    state.counters["heap_start_KiB"] = kib(heapStart);
    state.counters["heap_end_KiB"] = kib(heapEnd);
    state.counters["heap_growth_KiB"] = kib(heapEnd) - kib(heapStart);
    for (int t = 0; t < kTenths; ++t)
        state.counters["heap_peak_" + std::to_string(t + 1) + "0%_KiB"] = kib(tenthPeak[t]);
    if (logView && lines > 0) {
        state.counters["log_lines"] = lines;
        state.counters["bytes_per_log_line"] =
            (double(heapEnd) - double(heapStart)) / double(lines);
    }
}

void BM_UploadDownloadDelete(benchmark::State& state) {
    RunLong(state, 1000, &Window::Cycle);
}
BENCHMARK(BM_UploadDownloadDelete)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("logview")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_Refresh(benchmark::State& state) {
    RunLong(state, 200, &Window::Refresh);
}
BENCHMARK(BM_Refresh)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("logview")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv) && !anyRunFailed ? 0 : 1;
}
