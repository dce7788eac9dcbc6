// 256 KiB down from and up to the virtual phone through CLinkcore, with the real pause. The
// pacing sets a floor: 12 ms before the transfer and 24 ms after every full chunk but the last.
// Each run reports that floor and how far above it the transfer took.

#include "phone/Linkcore.h"
#include "platform/Library.h"
#include "vphone/VirtualPhone.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::int32_t kLength = 256 * 1024;

// Counts one pause per full chunk except the last, plus one transfer pause: with a length of
// exactly four chunks, (4c−1)/c gives three chunk pauses, and a length of zero or less gives none.
double FloorMilliseconds(std::int32_t length) {
    const std::int32_t chunk = linkcore::kTransferChunk;
    const std::int32_t pausedChunks = length > 0 ? (length - 1) / chunk : 0;
    return CLinkcore::kTransferPause + double{CLinkcore::kCallPause} * pausedChunks;
}

// A temporary phone image with one volume holding the file to download.
class Image {
public:
    // If mkdtemp fails, the folder stays empty and `ready` stays false, so Run skips instead of
    // using a half-made image.
    Image() {
        char pattern[] = "/tmp/zanfor-bench-XXXXXX";
        if (!mkdtemp(pattern))
            return;
        folder = pattern;
        fs::create_directories(folder / "phone" / "a");
        std::ofstream(folder / "phone" / "a" / "down.bin", std::ios::binary)
            << std::string(kLength, 'd');
        // The variable is set before the library is loaded and the image folder is chosen.
        setenv("ZANFOR_PHONE", (folder / "phone").c_str(), 1);
        library = platform::LoadLibraryA("linkcore2.dll");
        auto choose = reinterpret_cast<decltype(&VPhone_SetImageFolder)>(
            platform::GetProcAddress(library, "VPhone_SetImageFolder"));
        auto capacity = reinterpret_cast<decltype(&VPhone_SetCapacity)>(
            platform::GetProcAddress(library, "VPhone_SetCapacity"));
        // `ready` needs both symbols found and both calls to return 0; the 64 MiB capacity on /a/
        // leaves room for the 256 KiB upload.
        ready = choose && capacity && choose((folder / "phone").c_str()) == 0 &&
                capacity("/a/", 64LL * 1024 * 1024) == 0;
    }
    ~Image() {
        if (library)
            platform::FreeLibrary(library);
        // Removal takes an error_code so a failure during cleanup never throws from the
        // destructor.
        std::error_code ignored;
        if (!folder.empty())
            fs::remove_all(folder, ignored);
    }
    bool ready = false;

private:
    fs::path folder;
    platform::LibraryHandle library = nullptr;
};

template <class Transfer>
void Run(benchmark::State& state, const char* path, std::int32_t word, Transfer transfer) {
    // The image is declared before the phone, so the phone is destroyed first, before the library
    // is freed and the folder removed.
    Image image;
    CLinkcore phone;
    if (!image.ready || !phone.Init("linkcore2.dll")) {
        state.SkipWithError("the virtual phone is not available");
        return;
    }
    // The same buffer is the destination of the download and the source of the upload.
    std::vector<char> buffer(kLength, 'u');
    double total = 0;
    for (auto _ : state) {
        if (phone.FileCreate(path, word) == -1) {
            state.SkipWithError("the phone refused the file");
            return;
        }
        // Only the transfer is timed; opening and closing the file stay outside the measured span.
        const auto start = std::chrono::steady_clock::now();
        const std::int32_t result = transfer(phone, buffer.data());
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        phone.FileClose();
        if (result == -1) {
            state.SkipWithError("the transfer failed");
            return;
        }
        // Needed because the benchmarks are registered with UseManualTime.
        state.SetIterationTime(took.count());
        total += took.count();
    }
    const double floor = FloorMilliseconds(kLength);
    // Converts the summed seconds to a mean in milliseconds: three runs totalling 1.5 s give 500
    // ms.
    const double mean = total * 1000.0 / static_cast<double>(state.iterations());
    state.counters["floor_ms"] = floor;
    state.counters["mean_ms"] = mean;
    // With a 500 ms mean and a 400 ms floor this reports 25.
    state.counters["above_floor_%"] = (mean / floor - 1.0) * 100.0;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kLength);
}

void BM_Download256KiB(benchmark::State& state) {
    Run(state, "/a/down.bin", -1,
        [](CLinkcore& phone, char* buffer) { return phone.FileRead(buffer, kLength); });
}
BENCHMARK(BM_Download256KiB)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_Upload256KiB(benchmark::State& state) {
    Run(state, "/a/up.bin", 0,
        [](CLinkcore& phone, char* buffer) { return phone.FileWrite(buffer, kLength); });
}
BENCHMARK(BM_Upload256KiB)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
