// The phonebook reader with a 4 MiB phonebook of 30,000 entries (Latin and Cyrillic names,
// international and plain numbers, both kinds of tail):
//   parse:  the parser over the buffer
//   list:   Open's work after the file is read: the parse, lvPBE filled, its columns fitted
//   export: Export of that list to a file

#include "app/Main.h"
#include "bench/BenchWindow.h"
#include "pbe/Parser.h"
#include "platform/ui/ScriptedInteraction.h"
#include "program/Program.h"
#include "support/Paths.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kEntries = 30000;
constexpr std::size_t kFileSize = 4 * 1024 * 1024;
constexpr std::size_t kSlot = (kFileSize - 6000) / kEntries; // 139 bytes a record

const std::vector<std::uint8_t>& Book() {
    static const std::vector<std::uint8_t> book = [] {
        std::vector<std::uint8_t> bytes(6000, 0xFF);
        bytes[5999] = 0x00; // the plain layout
        std::uint32_t seed = 12345;
        auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
        for (int i = 0; i < kEntries; ++i) {
            std::vector<std::uint8_t> record{0x81, 0, 0x08};
            const std::size_t length = 8 + next() % 16;
            for (std::size_t c = 0; c < length; ++c) {
                const std::uint32_t r = next() >> 16;
                // Half the names Cyrillic (0x90 to 0xCF, io as 0x81 and 0xD1), half Latin.
                record.push_back(i % 2 ? static_cast<std::uint8_t>(0x90 + r % 64)
                                       : static_cast<std::uint8_t>('a' + r % 26));
            }
            record[1] = static_cast<std::uint8_t>(length);
            const bool international = i % 3 != 0;
            record.push_back(7);
            record.push_back(international ? 0x91 : 0x81);
            for (int d = 0; d < 6; ++d)
                record.push_back(
                    static_cast<std::uint8_t>((next() >> 16) % 10 | ((next() >> 16) % 10) << 4));
            const bool marks = i % 4 == 0;
            std::vector<std::uint8_t> tail(17, 0x00);
            tail[2] = marks ? 0xFF : 0x00;
            tail[marks ? 14 : 13] = marks ? 0xFF : 0x00;
            record.insert(record.end(), tail.begin(), tail.end());
            record.resize(kSlot, 0xFF);
            bytes.insert(bytes.end(), record.begin(), record.end());
        }
        bytes.resize(kFileSize, 0xFF);
        return bytes;
    }();
    return book;
}

void BM_Parse(benchmark::State& state) {
    const std::vector<std::uint8_t>& book = Book();
    for (auto _ : state) {
        PbeParse parse = ParsePhonebook(book.data(), book.size());
        if (parse.Entries.size() != kEntries)
            state.SkipWithError("not every entry was read");
        benchmark::DoNotOptimize(parse);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * book.size()));
}
BENCHMARK(BM_Parse)->Unit(benchmark::kMillisecond);

// One window for the window benchmarks, over its own folders.
struct Window : BenchWindow {
    Window() : BenchWindow("pbe") {
        const std::vector<std::uint8_t>& book = Book();
        form->PbeBuffer = std::make_unique<std::uint8_t[]>(book.size());
        std::memcpy(form->PbeBuffer.get(), book.data(), book.size());
        form->PbeSize = static_cast<std::int32_t>(book.size());
    }
};

Window& TheWindow() {
    return SharedWindow<Window>();
}

void BM_List(benchmark::State& state) {
    TMainForm& form = *TheWindow().form;
    for (auto _ : state) {
        form.ParsePbeBuffer();
        if (form.lvPBE->topLevelItemCount() != kEntries)
            state.SkipWithError("not every entry was listed");
    }
}
BENCHMARK(BM_List)->Unit(benchmark::kMillisecond);

void BM_Export(benchmark::State& state) {
    Window& window = TheWindow();
    TMainForm& form = *window.form;
    if (form.lvPBE->topLevelItemCount() != kEntries)
        form.ParsePbeBuffer();
    const QString path =
        QString::fromStdString((std::filesystem::path(window.base) / "book.csv").string());
    for (auto _ : state) {
        window.ui.Queue(platform::ui::ScriptedInteraction::SaveAs(path));
        form.aSavePBEExecute();
    }
    state.counters["bytes"] = static_cast<double>(
        std::filesystem::file_size(std::filesystem::path(window.base) / "book.csv"));
}
BENCHMARK(BM_Export)->Unit(benchmark::kMillisecond);

} // namespace
