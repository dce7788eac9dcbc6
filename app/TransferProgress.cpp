/*
 * The status-bar progress widget: a bar scaled to 1000 steps and a Stop button, hidden until a
 * command begins. Begin or BeginListing resets the counters and shows it. SetRecordsListed,
 * AdvanceInFile and Advance move the counters and redraw through Show, throttled to one redraw
 * each 200 ms except where the step must be seen at once. End hides it and, for a long enough
 * transfer, keeps the measured pace. Stop only raises a flag, which the command polls between
 * pieces.
 */
#include "app/TransferProgress.h"

#include "support/Amounts.h"
#include "support/Texts.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>

#include <algorithm>
#include <cmath>

namespace {
// The bar's range, so a fraction is drawn to a thousandth: 250 of 1000 bytes sets the value 250.
constexpr int kBarSteps = 1000;
// Shortest gap between two redraws fed by pieces or records.
constexpr std::chrono::milliseconds kRedrawInterval{200};
} // namespace

// The widget starts hidden, and Stop is wired to RequestStop, which only sets a flag.
TransferProgress::TransferProgress(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("sBarTransfer"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    pbTransfer = new QProgressBar(this);
    pbTransfer->setObjectName(QStringLiteral("pbTransfer"));
    pbTransfer->setRange(0, kBarSteps);
    pbTransfer->setTextVisible(true);
    pbTransfer->setAlignment(Qt::AlignCenter);
    btnStop = new QPushButton(tr("Stop"), this);
    btnStop->setObjectName(QStringLiteral("btnStop"));
    btnStop->setToolTip(tr("Stop the transfer after the piece in flight"));
    layout->addWidget(pbTransfer, 1);
    layout->addWidget(btnStop);
    connect(btnStop, &QPushButton::clicked, this, [this] { RequestStop(); });
    hide();
}

// Projects the rest at the average pace so far. For 250 of 1000 bytes in 10 s: ceil(750 × 10 /
// 250) = 30 seconds, given to DurationText. It is empty under 2 s, with nothing done (no division
// by zero), or when done reaches total.
QString TimeLeftText(std::uint64_t done, std::uint64_t total, double seconds) {
    if (seconds < 2.0 || done == 0 || done >= total)
        return {};
    const auto left = static_cast<std::int64_t>(
        std::ceil(static_cast<double>(total - done) * seconds / static_cast<double>(done)));
    return QCoreApplication::translate("TransferProgress", "%1 left")
        .arg(QString::fromStdString(DurationText(left)));
}

// Every counter is reset, so nothing from the previous command carries over; Show draws the zero
// state before the widget is shown.
void TransferProgress::Begin(std::int64_t fileCount, std::uint64_t byteCount) {
    running = true;
    started = std::chrono::steady_clock::now();
    listing = false;
    btnStop->show();
    stopRequested = false;
    files = fileCount;
    bytes = byteCount;
    filesDone = 0;
    bytesDone = 0;
    inFile = 0;
    btnStop->setEnabled(true);
    Show();
    show();
    raise();
}

// Begin with zero bytes makes Show count records instead of bytes. Show runs again because the
// first draw used the file wording.
void TransferProgress::BeginListing(std::int64_t records) {
    Begin(records, 0);
    listing = true;
    btnStop->hide();
    Show();
}

// A repeated count is ignored. After End, or outside a listing, the call does nothing.
void TransferProgress::SetRecordsListed(std::int64_t listed) {
    if (!running || !listing || listed == filesDone)
        return;
    filesDone = listed;
    // A record's line goes to the log for every record: the bar is drawn again a few times a
    // second, and at the last record.
    if (listed < files && std::chrono::steady_clock::now() - shown < kRedrawInterval)
        return;
    Show();
}

// Gets the bytes of the file in flight so far, not an increment. BytesDone adds it to the bytes of
// the finished files.
void TransferProgress::AdvanceInFile(std::uint64_t done) {
    if (!running || done == inFile)
        return;
    inFile = done;
    // A piece goes every 24 ms: the bar is drawn again a few times a second, not for each.
    const auto now = std::chrono::steady_clock::now();
    if (now - shown < kRedrawInterval)
        return;
    Show();
}

// Folds the finished files into the totals and clears inFile, so their bytes are not counted
// twice. It always redraws, since a finished file is worth showing.
void TransferProgress::Advance(std::int64_t fileCount, std::uint64_t byteCount) {
    if (!running)
        return;
    filesDone += fileCount;
    bytesDone += byteCount;
    inFile = 0;
    Show();
}

// BytesDone includes the file in flight, so a stopped transfer still gives a pace. A listing never
// sets it, and neither does a run under two seconds.
void TransferProgress::End() {
    // A transfer long enough to tell gives the phone's pace.
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
    if (running && !listing && elapsed.count() >= 2.0 && BytesDone() > 0)
        pace = static_cast<double>(BytesDone()) / elapsed.count();
    running = false;
    hide();
}

// Disabling the button keeps a second press from doing anything more; the flag stays set until the
// next Begin.
void TransferProgress::RequestStop() {
    if (!running)
        return;
    stopRequested = true;
    btnStop->setEnabled(false);
}

// Stamps the redraw time that the throttles compare against.
void TransferProgress::Show() {
    shown = std::chrono::steady_clock::now();
    // Clamped so the bar and the text never pass the whole.
    const std::uint64_t moved = std::min(BytesDone(), bytes);
    int value = 0;
    // Byte-based when the whole has bytes, file-based otherwise. For a listing of 40 records at
    // 10, that gives 250.
    if (bytes > 0)
        value = static_cast<int>(moved * kBarSteps / bytes);
    else if (files > 0)
        value = static_cast<int>(std::min(filesDone, files) * kBarSteps / files);
    if (value != pbTransfer->value())
        pbTransfer->setValue(value);
    // Done KB round down and the total rounds up. For 500 of 2000 bytes the text reads "0 of 2
    // KB", so a small nonzero total never shows as 0.
    QString text = listing ? tr("%1 of %2 records listed").arg(filesDone).arg(files)
                           : tr("%1 of %2 files, %3 of %4 KB")
                                 .arg(filesDone)
                                 .arg(files)
                                 .arg(moved / 1024)
                                 .arg((bytes + 1023) / 1024);
    if (!listing) {
        const std::chrono::duration<double> elapsed = shown - started;
        if (const QString left = TimeLeftText(moved, bytes, elapsed.count()); !left.isEmpty())
            text += QStringLiteral(", ") + left;
    }
    // The value and the format are set only when they change, which avoids repainting the bar for
    // nothing.
    if (text != pbTransfer->format())
        pbTransfer->setFormat(text);
}
