// Seem editing at its sizes:
//   hex editor: a full window of rows painted, the cursor moved a row with the arrow key, one
//               byte set; each from a 37-byte record to a 16 MiB file, so the figures must stay
//               flat; a 16 MiB file loaded; a search through 16 MiB (the match in the last
//               bytes, so every byte is looked at); 1,000 steps undone and redone
//   catalogue:  Read and Write of the demo catalogue's largest category on the virtual phone,
//               paced as the phone is; the phone calls counted against the distinct records (a
//               Write reads each record once more, for the seem journal, so `reads` is twice
//               `records`) and the floor that the wrapper's pacing sets reported beside the time

#include "app/Main.h"
#include "bench/BenchWindow.h"
#include "phone/Linkcore.h"
#include "platform/Pause.h"
#include "platform/ui/ScriptedInteraction.h"
#include "program/Program.h"
#include "seem/FeatureCatalogue.h"
#include "seem/FeatureSwitches.h"
#include "seem/HexEditor.h"
#include "support/Paths.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QScrollBar>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::int64_t kRecord = 37;
constexpr std::int64_t kSixteenMiB = 16 * 1024 * 1024;

// The application, offscreen, and one window of the program over its own folders.
struct Program : BenchWindow {
    Program() : BenchWindow("seem") {
        std::filesystem::copy_file(ZANFOR_DEMO_CATALOGUE, exeFolder + "/other_features.csv");
    }
};

Program& TheProgram() {
    return SharedWindow<Program>();
}

// A hex editor of the window's seem panel size holding `size` bytes, the cursor on the first.
std::unique_ptr<HexEditor> Editor(std::int64_t size) {
    TheProgram();
    auto editor = std::make_unique<HexEditor>();
    editor->resize(580, 330);
    editor->show();
    std::vector<std::uint8_t> bytes(static_cast<size_t>(size));
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 31);
    editor->Append(bytes.data(), size);
    QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::ControlModifier);
    QCoreApplication::sendEvent(editor.get(), &home);
    QCoreApplication::processEvents();
    return editor;
}

void Sizes(benchmark::internal::Benchmark* bench) {
    bench->Arg(kRecord)->Arg(65536)->Arg(kSixteenMiB)->ArgName("bytes");
}

void BM_HexPaintWindow(benchmark::State& state) {
    const auto editor = Editor(state.range(0));
    // The cursor's row and a selection of three rows to paint as well.
    for (int i = 0; i < 3; ++i) {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::ShiftModifier);
        QCoreApplication::sendEvent(editor.get(), &down);
    }
    QImage image(editor->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        editor->viewport()->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["rows"] = double(std::min<std::int64_t>(
        editor->Document().RowCount() - editor->TopRow(), editor->VisibleRows() + 1));
}
BENCHMARK(BM_HexPaintWindow)->Apply(Sizes)->Unit(benchmark::kMicrosecond);

void BM_HexMoveCursor(benchmark::State& state) {
    const auto editor = Editor(state.range(0));
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    bool forth = true;
    for (auto _ : state) {
        QCoreApplication::sendEvent(editor.get(), forth ? &right : &left);
        forth = !forth;
    }
}
BENCHMARK(BM_HexMoveCursor)->Apply(Sizes)->Unit(benchmark::kMicrosecond);

void BM_HexSetByte(benchmark::State& state) {
    const auto editor = Editor(state.range(0));
    const std::int64_t position = state.range(0) / 2;
    std::uint8_t value = 0;
    for (auto _ : state)
        editor->SetByte(position, value++);
}
BENCHMARK(BM_HexSetByte)->Apply(Sizes)->Unit(benchmark::kMicrosecond);

void BM_HexLoadFile(benchmark::State& state) {
    const auto editor = Editor(0);
    const std::string path = TheProgram().base + "/big.seem";
    std::vector<char> bytes(static_cast<size_t>(kSixteenMiB), 'z');
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    std::string reason;
    for (auto _ : state) {
        if (!editor->LoadFromFile(path, reason))
            state.SkipWithError(reason.c_str());
        QCoreApplication::processEvents(); // the first paint of the new content
    }
    state.SetBytesProcessed(state.iterations() * kSixteenMiB);
}
BENCHMARK(BM_HexLoadFile)->Unit(benchmark::kMillisecond);

void BM_HexFind(benchmark::State& state) {
    const auto editor = Editor(state.range(0));
    // A pattern the content holds once, at its very end: each search reads it all.
    const std::vector<std::uint8_t> pattern{0xDE, 0xAD, 0xBE, 0xEF, 0x0D, 0x0A};
    editor->GoTo(editor->DataSize() - std::int64_t(pattern.size()));
    editor->PasteHex(QStringLiteral("DE AD BE EF 0D 0A"));
    for (auto _ : state) {
        editor->GoTo(0);
        if (!editor->Find(pattern, true, true))
            state.SkipWithError("not found");
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HexFind)->Arg(kSixteenMiB)->ArgName("bytes")->Unit(benchmark::kMillisecond);

// 1,000 bytes typed (two nibbles each), then all undone and redone, on a 16 MiB file.
void BM_HexUndoRedo1000(benchmark::State& state) {
    const auto editor = Editor(kSixteenMiB);
    constexpr int kSteps = 1000;
    QKeyEvent digit(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
    for (int i = 0; i < 2 * kSteps; ++i)
        QCoreApplication::sendEvent(editor.get(), &digit);
    for (auto _ : state) {
        for (int i = 0; i < kSteps; ++i)
            editor->Undo();
        for (int i = 0; i < kSteps; ++i)
            editor->Redo();
    }
    state.counters["steps"] = 2 * kSteps;
}
BENCHMARK(BM_HexUndoRedo1000)->Unit(benchmark::kMillisecond);

// The catalogue's category with the most switches, and its distinct records.
std::pair<std::string, int> LargestCategory() {
    const SeemCategory* largest = nullptr;
    for (const SeemCategory& category : std::as_const(SeemCategories)) {
        if (!largest || category.Features.Count() > largest->Features.Count())
            largest = &category;
    }
    if (!largest)
        return {};
    std::set<std::pair<int, int>> records;
    for (const SeemFeature& feature : largest->Features)
        records.insert({feature.Seem, feature.Record});
    return {largest->Name, int(records.size())};
}

void BM_CatalogueReadWrite(benchmark::State& state) {
    TMainForm& form = *TheProgram().form;
    form.FormActivate();
    for (int i = 0; i < 100 && !PhoneConnected; ++i)
        QApplication::processEvents();
    form.TimerTimer();
    const auto [name, records] = LargestCategory();
    QTreeWidgetItem* node = nullptr;
    for (QTreeWidgetItemIterator it(form.MenuTree); *it; ++it) {
        if ((*it)->parent() && (*it)->text(0) == QString::fromStdString(name))
            node = *it;
    }
    if (!node) {
        state.SkipWithError("the demo catalogue has no category");
        return;
    }
    if (form.MenuTree->currentItem() != node)
        form.MenuTree->setCurrentItem(node); // the category chosen: listed and read
    form.TimerTimer();
    // The phone calls of one Read and one Write, counted from their log lines, and the pauses
    // the pacing asks for.
    int reads = 0;
    int writes = 0;
    LogSink shown = SetLogSink([&](LogColour colour, const char* line) {
        if (colour == clLogBlack && std::strncmp(line, "linkcore.SeemRead: ", 19) == 0)
            ++reads;
        if (colour == clLogBlack && std::strncmp(line, "linkcore.SeemWrite: ", 20) == 0)
            ++writes;
    });
    unsigned floorMs = 0;
    platform::SetPauseFunction([&floorMs](unsigned ms) { floorMs += ms; });
    form.aSeemsReadExecute();
    form.aSeemsWriteExecute();
    const int readsPerRead = reads;
    const int writesPerWrite = writes;
    const unsigned floorPerCycle = floorMs;
    // Paced as the phone is, or without the pauses: what the rest costs.
    if (state.range(0))
        platform::SetPauseFunction({});
    else
        platform::SetPauseFunction([](unsigned) {});
    for (auto _ : state) {
        form.aSeemsReadExecute();
        form.aSeemsWriteExecute();
    }
    SetLogSink(std::move(shown));
    platform::SetPauseFunction({});
    state.counters["switches"] = form.clbSeemFeatures->count();
    state.counters["records"] = records;
    state.counters["reads"] = readsPerRead;
    state.counters["writes"] = writesPerWrite;
    state.counters["pacing_floor_ms"] = floorPerCycle;
}
BENCHMARK(BM_CatalogueReadWrite)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("paced")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace
