/*
 * Ties a phone command to the progress bar for the command's lifetime. The scopes install the
 * phone wrapper's hooks on construction and remove them on destruction, so the bar is fed only
 * while a scope exists. They also narrow the log line's panel so it ends before the bar, and give
 * back its width afterwards. TransferScope counts files and bytes and polls Stop between chunks.
 * ListingScope follows listing callbacks that may arrive on another thread.
 */
#include "app/TransferScope.h"

#include "app/Main.h"
#include "app/TransferProgress.h"
#include "support/Texts.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>

// FormResize runs before any position is read. Room is the bar's x, minus the panel's x, minus the
// second panel's width, minus 16. With the bar at 600, the panel at 0, the second panel 150 wide
// and an old width of 800, the panel becomes 434. It never goes below 100 or above its old width.
int MakeRoomForProgress(TMainForm& form) {
    form.FormResize();
    const int width = form.sBarPanel0->width();
    const int room = form.sBarTransfer->x() - form.sBarPanel0->x() - form.sBarPanel1->width() - 16;
    form.sBarPanel0->setFixedWidth(std::clamp(room, 100, width));
    return width;
}

// Gives back the width MakeRoomForProgress returned.
void RestoreLogPanel(TMainForm& form, int width) {
    form.sBarPanel0->setFixedWidth(width);
}

ListingScope::ListingScope(TMainForm& form) : form(form) {
    // The hook's index is the record just listed, counting from zero; count is that listing's
    // total.
    SetListProgressHook([this](std::int32_t index, std::int32_t count) {
        // The library may call back on a thread of its own: the bar is then moved on the
        // window's. On the window's thread, the common case, it is moved at once.
        if (QThread::currentThread() == this->form.sBarTransfer->thread())
            ShowListed(index, count);
        else
            QMetaObject::invokeMethod(
                this->form.sBarTransfer, [this, index, count] { ShowListed(index, count); },
                Qt::QueuedConnection);
    });
}

// A new listing is recognised by a stopped bar or a different count, and it restarts the bar. The
// panel is narrowed only the first time, so panelWidth keeps the width from before any bar.
void ListingScope::ShowListed(std::int32_t index, std::int32_t count) {
    TransferProgress& bar = *form.sBarTransfer;
    if (!bar.Running() || bar.Files() != count) {
        bar.BeginListing(count);
        if (panelWidth < 0)
            panelWidth = MakeRoomForProgress(form);
    }
    // The zero-based index becomes a count of records listed.
    bar.SetRecordsListed(std::int64_t(index) + 1);
}

// The hook is cleared first, so no new call can arrive. The queued calls are then dropped, since
// each captures this and would run after the scope is gone.
ListingScope::~ListingScope() {
    SetListProgressHook({});
    // Whatever another thread queued is dropped with the scope.
    QCoreApplication::removePostedEvents(form.sBarTransfer, QEvent::MetaCall);
    // Only a panel that was narrowed is given back; a scope that saw no listing leaves it alone.
    if (panelWidth >= 0)
        RestoreLogPanel(form, panelWidth);
    form.sBarTransfer->End();
}

TransferScope::TransferScope(TMainForm& form, std::int64_t files, std::uint64_t bytes)
    : form(form) {
    // The bar begins before the panel is narrowed, so MakeRoomForProgress reads the shown bar's
    // place.
    form.sBarTransfer->Begin(files, bytes);
    panelWidth = MakeRoomForProgress(form);
    // The hook's answer decides whether the wrapper sends the next chunk: false once Stopped, so
    // the transfer ends between two chunks.
    form.Phone->OnChunk = [this](std::int32_t done) {
        this->form.sBarTransfer->AdvanceInFile(static_cast<std::uint64_t>(done));
        return !Stopped();
    };
}

// The hook is cleared before End, so no chunk reaches a scope that is gone.
TransferScope::~TransferScope() {
    RestoreLogPanel(form, panelWidth);
    form.Phone->OnChunk = nullptr;
    form.sBarTransfer->End();
}

// PhoneConnected is checked too, so a command ends when the phone is unplugged without Stop being
// pressed.
bool TransferScope::Stopped() const {
    return form.sBarTransfer->StopRequested() || !PhoneConnected;
}

// Counts one file, failed or not, so the bar reaches its whole at the end.
void TransferScope::FileDone(std::uint64_t size) {
    form.sBarTransfer->Advance(1, size);
}

void TransferScope::FilesSkipped(std::int64_t count, std::uint64_t bytes) {
    form.sBarTransfer->Advance(count, bytes);
}

// The wording depends on PhoneConnected at the moment of logging, telling a Stop press from a lost
// phone.
void TransferScope::LogStop(const std::string& path, const char* undone) const {
    if (PhoneConnected)
        WriteLog(clLogRed, Translated("Log", "Stopped at %s: %s"), path.c_str(), undone);
    else
        WriteLog(clLogRed, Translated("Log", "Stopped at %s (the phone went away): %s"),
                 path.c_str(), undone);
}
