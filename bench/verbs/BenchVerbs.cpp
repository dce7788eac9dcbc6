// The verbs get and put of one file of 1 MiB, and backup and restore of the demo phone, each run as
// a user runs it (the built program, a process of its own, no display) on the virtual phone, paced
// as the phone is, against the floor that the wrapper's pacing sets (above_floor_%). The floor is
// the sum of the pauses that the same verb asks for, run once in this process without sleeping; the
// timed runs include everything a user waits for: the start, the library, the listing, the
// transfer.

#include "platform/Pause.h"
#include "program/CommandLine.h"
#include "tests/ProgramRun.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kLength = 1024 * 1024;

// A phone image of its own with /a/bench/file.bin, and a local folder, in the temporary folder.
struct Place {
    Place() {
        fs::remove_all(base);
        fs::create_directories(base + "/phone/a/bench");
        fs::create_directories(base + "/local");
        std::string bytes(kLength, '\0');
        for (std::size_t i = 0; i < kLength; ++i)
            bytes[i] = char(i * 31 + i / 1021);
        std::ofstream(base + "/phone/a/bench/file.bin", std::ios::binary) << bytes;
        std::ofstream(base + "/local/up.bin", std::ios::binary) << bytes;
        ::setenv("ZANFOR_PHONE", (base + "/phone").c_str(), 1);
    }
    ~Place() {
        std::error_code ignored;
        fs::remove_all(base, ignored);
    }
    const std::string base = (fs::temp_directory_path() / "zanfor-bench-verbs").string();
};

// The verb run in this process, its output and messages dropped: its time in milliseconds.
double RunHere(std::vector<std::string> words) {
    words.insert(words.begin(), "zanfor");
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    std::FILE* quiet = std::fopen("/dev/null", "w");
    const auto start = std::chrono::steady_clock::now();
    RunCommandLine(int(words.size()), argv.data(), quiet, quiet);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    std::fclose(quiet);
    return took.count();
}

// The pauses that the verb asks for, in milliseconds, run in this process without sleeping.
double FloorMilliseconds(const std::vector<std::string>& words) {
    double floor = 0;
    platform::SetPauseFunction([&floor](unsigned ms) { floor += ms; });
    RunHere(words);
    platform::SetPauseFunction({});
    return floor;
}

// The verb run in this process for every iteration, paced, against the floor: the operation
// itself (library, listing, transfers) without the start of a process, which alone costs a few
// per cent of a backup as short as the demo phone's.
void TimeHere(benchmark::State& state, const std::vector<std::string>& words,
              const std::function<void()>& reset, const std::function<void()>& first = {}) {
    if (first)
        first();
    const double floor = FloorMilliseconds(words);
    reset();
    double total = 0;
    for (auto _ : state) {
        const double took = RunHere(words);
        state.SetIterationTime(took / 1000.0);
        total += took;
        reset();
    }
    const double mean = total / double(state.iterations());
    state.counters["floor_ms"] = floor;
    state.counters["mean_ms"] = mean;
    state.counters["above_floor_%"] = (mean / floor - 1.0) * 100.0;
}

// Runs the verb as its own process for every iteration, paced, and reports its distance from
// the floor; `reset` puts things back between runs.
void TimeVerb(benchmark::State& state, const std::string& folder,
              const std::vector<std::string>& words, const std::function<void()>& reset) {
    const double floor = FloorMilliseconds(words);
    reset();
    const ProgramEnvironment environment{{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}, {}, {}};
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const ProgramRun run =
            RunProgram(ZANFOR_EXECUTABLE, words, environment,
                       (folder.empty() ? fs::temp_directory_path().string() : folder) +
                           "/zanfor-bench-verbs-stdout.txt");
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        total += took.count();
        if (run.status != 0)
            state.SkipWithError(("the verb failed: " + run.err).c_str());
        reset();
    }
    const double mean = total * 1000.0 / double(state.iterations());
    state.counters["floor_ms"] = floor;
    state.counters["mean_ms"] = mean;
    state.counters["above_floor_%"] = (mean / floor - 1.0) * 100.0;
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(kLength));
}

void BM_VerbGet1MiB(benchmark::State& state) {
    const Place place;
    const std::string local = place.base + "/local/file.bin";
    TimeVerb(state, place.base, {"get", "/a/bench/file.bin", local}, [&] {
        std::error_code missing;
        if (fs::file_size(local, missing) != kLength)
            state.SkipWithError("the file did not arrive whole");
        fs::remove(local, missing);
    });
}
BENCHMARK(BM_VerbGet1MiB)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_VerbPut1MiB(benchmark::State& state) {
    const Place place;
    const std::string sent = place.base + "/phone/a/bench/up.bin";
    TimeVerb(state, place.base, {"put", place.base + "/local/up.bin", "/a/bench/"}, [&] {
        std::error_code missing;
        if (fs::file_size(sent, missing) != kLength)
            state.SkipWithError("the file did not arrive whole");
        fs::remove(sent, missing);
    });
}
BENCHMARK(BM_VerbPut1MiB)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

// The demo phone backed up whole (every category) into an archive, and that archive restored
// onto it, each run in this process against its floor. The backup's peak heap, sampled at every
// pause of the in-process run, is reported beside its largest file: a backup holds one file at
// a time.
struct DemoPlace {
    DemoPlace() {
        fs::remove_all(base);
        fs::create_directories(base);
        ::setenv("ZANFOR_PHONE", (base + "/phone").c_str(), 1); // made as the demo phone
    }
    ~DemoPlace() {
        std::error_code ignored;
        fs::remove_all(base, ignored);
    }
    const std::string base = (fs::temp_directory_path() / "zanfor-bench-backup").string();
};

void BM_VerbBackupDemo(benchmark::State& state) {
    const DemoPlace place;
    const std::string archive = place.base + "/demo.tar";
    // The peak of the heap in use at the pauses of one run, beside the largest file backed up.
    const std::size_t before = mallinfo2().uordblks;
    std::size_t peak = before;
    platform::SetPauseFunction([&](unsigned) { peak = std::max(peak, mallinfo2().uordblks); });
    RunHere({"backup", archive});
    platform::SetPauseFunction({});
    std::uintmax_t largest = 0;
    for (const auto& entry : fs::recursive_directory_iterator(place.base + "/phone")) {
        if (entry.is_regular_file() && entry.path().string().find("/seems/") == std::string::npos &&
            entry.path().filename() != "attributes")
            largest = std::max(largest, entry.file_size());
    }
    state.counters["peak_heap_growth_KiB"] = double(peak - before) / 1024.0;
    state.counters["largest_file_KiB"] = double(largest) / 1024.0;
    TimeHere(state, {"backup", archive}, [&] {
        std::error_code missing;
        if (!fs::exists(archive, missing))
            state.SkipWithError("no archive was written");
        fs::remove(archive, missing);
    });
}
BENCHMARK(BM_VerbBackupDemo)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

// The demo phone's backup restored onto it in three cases: the phone as the backup has it (the
// restore reads every file, finds each one there already and sends nothing), every file of it
// changed by a byte (each read for the undo archive, then sent), and every file of it deleted
// with its directories (nothing to read; each directory made again, each file sent). files
// counts the archive's files, files_sent counts the phone files the last run wrote; with the
// phone unchanged it must be 0. The undo archives go to a data folder of the benchmark's own.
void BM_VerbRestoreDemo(benchmark::State& state) {
    const DemoPlace place;
    ::setenv("XDG_DATA_HOME", (place.base + "/data").c_str(), 1);
    const std::string archive = place.base + "/demo.tar";
    const ProgramEnvironment environment{{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}, {}, {}};
    const ProgramRun made =
        RunProgram(ZANFOR_EXECUTABLE, {"backup", archive}, environment, place.base + "/out.txt");
    if (made.status != 0) {
        state.SkipWithError(("the backup failed: " + made.err).c_str());
        return;
    }
    // The phone files the archive holds (its listing's third column), with their bytes as
    // backed up.
    const ProgramRun listed = RunProgram(ZANFOR_EXECUTABLE, {"restore", "--list", archive},
                                         environment, place.base + "/out.txt");
    std::vector<std::pair<fs::path, std::string>> files;
    std::istringstream lines(listed.out);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t tab = line.rfind('\t');
        if (tab == std::string::npos || line.back() == '/')
            continue;
        const fs::path path = place.base + "/phone" + line.substr(tab + 1);
        std::ifstream in(path, std::ios::binary);
        files.emplace_back(path, std::string(std::istreambuf_iterator<char>(in), {}));
    }
    if (files.empty()) {
        state.SkipWithError(("the archive lists no files: " + listed.err).c_str());
        return;
    }
    const int mode = int(state.range(0)); // 0 unchanged, 1 every file changed, 2 every file gone
    const auto stamp = fs::file_time_type::clock::now() - std::chrono::hours(1);
    auto prepare = [&] {
        for (const auto& [path, bytes] : files) {
            std::error_code ignored;
            if (mode == 2) {
                fs::remove(path, ignored);
                // The directory's marker as well: the phone lists no directory left empty, and
                // the restore makes each one again.
                fs::remove(path.parent_path() / "kx_newfolder.txt", ignored);
                continue;
            }
            std::ofstream(path, std::ios::binary | std::ios::trunc)
                << (mode == 1 ? bytes + "+" : bytes);
            fs::last_write_time(path, stamp, ignored);
        }
        std::error_code ignored;
        fs::remove_all(place.base + "/data", ignored);
    };
    // The files written by the run: gone before and there now, or touched since the stamp.
    auto sent = [&] {
        int count = 0;
        for (const auto& [path, bytes] : files) {
            std::error_code missing;
            const auto time = fs::last_write_time(path, missing);
            count += !missing && time > stamp;
        }
        return count;
    };
    int lastSent = 0;
    TimeHere(
        state, {"restore", archive},
        [&] {
            lastSent = sent();
            prepare();
        },
        prepare);
    state.counters["files"] = double(files.size());
    state.counters["files_sent"] = lastSent;
    if (mode == 0 && lastSent != 0)
        state.SkipWithError("a restore of an unchanged phone sent files");
}
BENCHMARK(BM_VerbRestoreDemo)
    ->ArgName("changed")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

} // namespace
