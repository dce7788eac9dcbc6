// The file manager at the sizes of a full phone: 40,000 files in 2,000 directories.
//   model:   the listing records entered into the model
//   branch:  the tree branch built for that model
//   fill:    a directory of 5,000 files filled and sorted, in each of the six sort modes
//   refresh: a full refresh of such a phone on the virtual phone, paced as the phone is and
//            without the pacing; the floor the pacing sets is reported beside it

#include "app/Main.h"
#include "bench/BenchWindow.h"
#include "phone/Linkcore.h"
#include "phonefs/Listing.h"
#include "phonefs/Model.h"
#include "platform/Pause.h"
#include "platform/ui/ScriptedInteraction.h"
#include "program/Program.h"
#include "support/Paths.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kTopDirs = 40;
constexpr int kSubDirs = 49;     // 40 + 40 x 49 = 2,000 directories
constexpr int kFilesPerDir = 20; // 40,000 files
constexpr int kBigDirectory = 5000;

using Record = std::array<unsigned char, kListRecordSize>;

Record MakeRecord(const std::string& path, std::uint32_t size) {
    Record record{};
    std::memcpy(record.data(), &size, 4);
    std::memcpy(record.data() + kListRecordPathOffset, path.data(), path.size());
    return record;
}

// Relative paths (below the volume) of the phone's 40,000 files.
std::vector<std::string> PhonePaths() {
    static const char* const kinds[] = {".jpg", ".mp3", ".txt", ".3gp", ".jar"};
    std::vector<std::string> paths;
    char text[96];
    for (int top = 0; top < kTopDirs; ++top) {
        for (int sub = -1; sub < kSubDirs; ++sub) {
            for (int file = 0; file < kFilesPerDir; ++file) {
                if (sub < 0)
                    std::snprintf(text, sizeof text, "dir%02d/file%02d%s", top, file,
                                  kinds[file % 5]);
                else
                    std::snprintf(text, sizeof text, "dir%02d/sub%02d/file%02d%s", top, sub, file,
                                  kinds[file % 5]);
                paths.emplace_back(text);
            }
        }
    }
    return paths;
}

const std::vector<Record>& Listing() {
    static const std::vector<Record> records = [] {
        std::vector<Record> made;
        std::uint32_t size = 1;
        for (const std::string& path : PhonePaths())
            made.push_back(MakeRecord("/a/" + path, size = size * 2654435761u % 1000003u));
        return made;
    }();
    return records;
}

void BuildModel(P2KDISK& disk) {
    disk.Name = "/a/";
    for (const Record& record : Listing())
        AddListedFile(disk, record.data(), nullptr);
}

void BM_ModelFromListing(benchmark::State& state) {
    for (auto _ : state) {
        auto disk = std::make_unique<P2KDISK>();
        BuildModel(*disk);
        benchmark::DoNotOptimize(disk->Dirs->Count());
        state.PauseTiming();
        disk.reset();
        state.ResumeTiming();
    }
    state.counters["files"] = double(Listing().size());
}
BENCHMARK(BM_ModelFromListing)->Unit(benchmark::kMillisecond);

// One window for the window benchmarks; the phone library is loaded by the first activation.
struct Window : BenchWindow {
    Window() : BenchWindow("fm") {}
};

Window& TheWindow() {
    return SharedWindow<Window>();
}

void BM_TreeBranch(benchmark::State& state) {
    TMainForm& form = *TheWindow().form;
    Disks.Clear();
    BuildModel(*Disks.Add());
    for (auto _ : state)
        form.AddVolumeNodes();
    int nodes = 0;
    for (QTreeWidgetItemIterator it(form.FileManagerNode()); *it; ++it)
        ++nodes;
    state.counters["nodes"] = nodes;
    Disks.Clear();
    form.AddVolumeNodes();
}
BENCHMARK(BM_TreeBranch)->Unit(benchmark::kMillisecond);

void BM_FillAndSort(benchmark::State& state) {
    TMainForm& form = *TheWindow().form;
    Disks.Clear();
    P2KDISK* disk = Disks.Add();
    disk->Name = "/a/";
    std::mt19937 random(5);
    static const char* const kinds[] = {".jpg", ".MP3", ".txt", "", ".3gp", ".Jar", ".midi"};
    for (int i = 0; i < kBigDirectory; ++i) {
        char path[64];
        std::snprintf(path, sizeof path, "/a/big/%c%07u%s", 'A' + char(random() % 50),
                      unsigned(random() % 10000000), kinds[random() % 7]);
        AddListedFile(*disk, MakeRecord(path, std::uint32_t(random())).data(), nullptr);
    }
    form.FMPath = "/a/big/";
    for (auto _ : state) {
        form.SortMode = int(state.range(0));
        form.FillFileList();
    }
    form.lvFM->clear();
    Disks.Clear();
}
BENCHMARK(BM_FillAndSort)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// The phone image of the virtual phone: the same 40,000 files, empty, on volume /a/.
void MakePhoneImage(const std::string& phone) {
    if (std::filesystem::exists(phone + "a/dir39/sub48"))
        return;
    for (const std::string& path : PhonePaths()) {
        const std::filesystem::path file = phone + "a/" + path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file).flush();
    }
}

int CountDirs(ZK_List3<P2KDIR>& dirs) {
    int count = dirs.Count();
    for (int32_t i = 0; i < dirs.Count(); ++i)
        count += CountDirs(*dirs.Item(i)->Dirs);
    return count;
}

void BM_FullRefresh(benchmark::State& state) {
    Window& window = TheWindow();
    TMainForm& form = *window.form;
    MakePhoneImage(window.phone);
    form.FormActivate();
    for (int i = 0; i < 100 && !PhoneConnected; ++i)
        QApplication::processEvents();
    // One refresh without sleeping gives the pacing that the phone calls add up to.
    unsigned floorMs = 0;
    platform::SetPauseFunction([&floorMs](unsigned ms) { floorMs += ms; });
    form.aFMRefreshExecute();
    const bool paced = state.range(0) != 0;
    platform::SetPauseFunction(paced ? platform::PauseFunction() : [](unsigned) {});
    // Without the window's log view: what the log itself costs.
    LogSink shown;
    if (state.range(1) == 0)
        shown = SetLogSink([](LogColour, const char*) {});
    for (auto _ : state)
        form.aFMRefreshExecute();
    if (state.range(1) == 0)
        SetLogSink(std::move(shown));
    platform::SetPauseFunction({});
    state.counters["pacing_floor_ms"] = floorMs;
    state.counters["directories"] = Disks.Count() ? CountDirs(*Disks.Item(0)->Dirs) : 0;
    state.counters["connected"] = PhoneConnected ? 1 : 0;
}
BENCHMARK(BM_FullRefresh)
    ->Args({1, 1})
    ->Args({0, 1})
    ->Args({0, 0})
    ->ArgNames({"paced", "logview"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
