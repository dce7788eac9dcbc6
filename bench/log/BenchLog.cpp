// The message log at a million lines, through the main window, offscreen:
//   hidden:  20,000 lines written while another panel is in front, in one colour and changing
//            colour with every line, each with the events processed after it;
//   keep:    1,000,000 lines of 40 characters written through WriteLog with the log panel in
//            front (every line appended, the view following, events processed after each), with
//            the heap each kept line costs and the time a line takes;
//   browse:  with those lines kept, the view scrolled to the middle and painted, a line clicked,
//            Page Down pressed, and a find that goes through every line;
//   save:    "Save log..." of them all, with the size of the RTF file.
// The later benchmarks use the lines the first one kept; run them together.

#include "app/Main.h"
#include "bench/BenchWindow.h"
#include "phone/Log.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <malloc.h>

namespace {

constexpr int kLines = 1000000;

struct Window : BenchWindow {
    Window() : BenchWindow("log") {
        form->resize(1000, 700);
        form->show();
        form->ShowPanel(form->sPanelLog);
        QApplication::processEvents();
    }
    [[nodiscard]] LogListView& View() const { return *form->log; }
};

Window& TheWindow() {
    return SharedWindow<Window>();
}

// Runs `step` and the events it leaves, painting included; its time in seconds.
double Timed(const std::function<void()>& step) {
    const auto start = std::chrono::steady_clock::now();
    step();
    QApplication::processEvents();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Lines written while another panel is in front, as during a command: what a line costs with
// the events processed after it, in one colour or changing colour with every line (the status
// bar then takes the new colour each time).
void BM_LineWhileHidden(benchmark::State& state) {
    Window& window = TheWindow();
    window.form->ShowPanel(window.form->sPanelAbout);
    QApplication::processEvents();
    const bool changing = state.range(0) != 0;
    constexpr int kHiddenLines = 20000;
    for (auto _ : state) {
        for (int i = 0; i < kHiddenLines; ++i)
            WriteLog(changing && i % 2 ? clLogGreen : clLogBlack, "linkcore.FileRead: %d", i);
    }
    window.form->ShowPanel(window.form->sPanelLog);
    QApplication::processEvents();
    state.counters["us_per_line"] =
        benchmark::Counter(double(kHiddenLines) * double(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LineWhileHidden)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("colour_changes")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_KeepLines(benchmark::State& state) {
    Window& window = TheWindow();
    const int before = window.View().Model().Count();
    const std::size_t heapBefore = mallinfo2().uordblks;
    for (auto _ : state) {
        // 40 characters a line, as a transfer's progress lines are.
        for (int i = 0; i < kLines; ++i)
            WriteLog(i % 7 ? clLogBlack : clLogGreen, "/a/mobile/picture/file%08d.jpg - %2d%%", i,
                     i % 100);
    }
    const std::size_t heapAfter = mallinfo2().uordblks;
    const int kept = window.View().Model().Count() - before;
    state.counters["lines"] = kept;
    state.counters["line_chars"] = double(window.View().Model().Bytes(before).size());
    state.counters["heap_per_line_B"] = (double(heapAfter) - double(heapBefore)) / kept;
    state.counters["us_per_line"] =
        benchmark::Counter(kept, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["view_at_end"] = window.View().AtEnd() ? 1 : 0;
}
BENCHMARK(BM_KeepLines)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Browse(benchmark::State& state) {
    Window& window = TheWindow();
    LogListView& view = window.View();
    const int count = view.Model().Count();
    double scroll = 0, click = 0, page = 0, find = 0;
    for (auto _ : state) {
        scroll = Timed([&] {
            view.verticalScrollBar()->setValue(count / 2);
            view.viewport()->repaint();
        });
        click = Timed([&] {
            const QPointF at(10, view.RowHeight() * 3 + 2);
            QMouseEvent press(QEvent::MouseButtonPress, at, view.viewport()->mapToGlobal(at),
                              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(view.viewport(), &press);
            view.viewport()->repaint();
        });
        page = Timed([&] {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_PageDown, Qt::ShiftModifier);
            QApplication::sendEvent(&view, &key);
            view.viewport()->repaint();
        });
        // Text no line holds: the search reads every line.
        view.FindField()->setText(QStringLiteral("no line holds this"));
        find = Timed([&] { view.FindNext(true); });
    }
    const auto selected = view.Selection();
    state.counters["lines"] = count;
    state.counters["scroll_ms"] = scroll * 1000;
    state.counters["click_ms"] = click * 1000;
    state.counters["page_down_ms"] = page * 1000;
    state.counters["find_all_ms"] = find * 1000;
    state.counters["selected_lines"] = selected ? selected->second - selected->first + 1 : 0;
}
BENCHMARK(BM_Browse)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SaveLog(benchmark::State& state) {
    Window& window = TheWindow();
    const std::string path = window.base + "/log.rtf";
    for (auto _ : state) {
        window.ui.Queue(platform::ui::ScriptedInteraction::SaveAs(QString::fromStdString(path)));
        window.form->btnSaveLogClick();
    }
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error || window.ui.Unanswered() != 0)
        state.SkipWithError("the log was not saved");
    state.counters["lines"] = window.View().Model().Count();
    state.counters["file_MiB"] = double(size) / (1024.0 * 1024.0);
}
BENCHMARK(BM_SaveLog)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
