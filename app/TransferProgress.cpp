#include "app/TransferProgress.h"

#include "app/Main.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

namespace {
constexpr int kBarSteps = 1000;
constexpr std::chrono::milliseconds kRedrawInterval{200};
} // namespace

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
    btnStop = new QPushButton(QStringLiteral("Stop"), this);
    btnStop->setObjectName(QStringLiteral("btnStop"));
    btnStop->setToolTip(QStringLiteral("Stop the transfer after the piece in flight"));
    layout->addWidget(pbTransfer, 1);
    layout->addWidget(btnStop);
    connect(btnStop, &QPushButton::clicked, this, [this] { RequestStop(); });
    hide();
}

void TransferProgress::Begin(std::int64_t fileCount, std::uint64_t byteCount) {
    running = true;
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

void TransferProgress::Advance(std::int64_t fileCount, std::uint64_t byteCount) {
    if (!running)
        return;
    filesDone += fileCount;
    bytesDone += byteCount;
    inFile = 0;
    Show();
}

void TransferProgress::End() {
    running = false;
    hide();
}

void TransferProgress::RequestStop() {
    if (!running)
        return;
    stopRequested = true;
    btnStop->setEnabled(false);
}

void TransferProgress::Show() {
    shown = std::chrono::steady_clock::now();
    const std::uint64_t moved = std::min(BytesDone(), bytes);
    int value = 0;
    if (bytes > 0)
        value = static_cast<int>(moved * kBarSteps / bytes);
    else if (files > 0)
        value = static_cast<int>(std::min(filesDone, files) * kBarSteps / files);
    if (value != pbTransfer->value())
        pbTransfer->setValue(value);
    const QString text = QStringLiteral("%1 of %2 files, %3 of %4 KB")
                             .arg(filesDone)
                             .arg(files)
                             .arg(moved / 1024)
                             .arg((bytes + 1023) / 1024);
    if (text != pbTransfer->format())
        pbTransfer->setFormat(text);
}

TransferScope::TransferScope(TMainForm& form, std::int64_t files, std::uint64_t bytes)
    : form(form) {
    form.sBarTransfer->Begin(files, bytes);
    form.FormResize();
    // The log line's panel ends short of the bar while it shows: a widget under the bar would
    // draw the bar again with every log line.
    panelWidth = form.sBarPanel0->width();
    const int room = form.sBarTransfer->x() - form.sBarPanel0->x() - form.sBarPanel1->width() - 16;
    form.sBarPanel0->setFixedWidth(std::clamp(room, 100, panelWidth));
    form.Phone->OnChunk = [&form](std::int32_t done) {
        form.sBarTransfer->AdvanceInFile(static_cast<std::uint64_t>(done));
        return !form.sBarTransfer->StopRequested() && PhoneConnected;
    };
}

TransferScope::~TransferScope() {
    form.sBarPanel0->setFixedWidth(panelWidth);
    form.Phone->OnChunk = nullptr;
    form.sBarTransfer->End();
}

bool TransferScope::Stopped() const {
    return form.sBarTransfer->StopRequested() || !PhoneConnected;
}

void TransferScope::FileDone(std::uint64_t size) {
    form.sBarTransfer->Advance(1, size);
}
