/*
 * Filters drag and drop events on a panel widget, and on a scrolled view's viewport, where these
 * events arrive. Acceptable decides every drag and drop event. An accepted drop is taken as a
 * copy, and its URLs reach the panel's handler through a queued call after the event returns.
 * OneDroppedFile lets a handler insist on exactly one local file.
 */
#include "app/PanelFileDrop.h"

#include "app/Main.h"
#include "support/Texts.h"

#include <QAbstractScrollArea>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>

PanelFileDrop::PanelFileDrop(TMainForm& form, QWidget* widget, Open open, Accept accept)
    : QObject(widget), form(form), open(std::move(open)), accept(std::move(accept)) {
    const bool always = !this->accept;
    if (always)
        widget->setAcceptDrops(true);
    widget->installEventFilter(this);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) {
        if (always)
            area->viewport()->setAcceptDrops(true);
        area->viewport()->installEventFilter(this);
    }
}

bool PanelFileDrop::Acceptable(const QDropEvent* drop) const {
    // A drag from this program itself (phone files out of the file list) is not a file here.
    const QMimeData* data = drop->mimeData();
    // In Qt, source() is non-null only for a drag started inside this application, so drags out of
    // the program's own file list are refused.
    return !drop->source() && data && data->hasUrls() && !form.PhoneCommandRunning &&
           (!accept || accept(*data));
}

bool PanelFileDrop::eventFilter(QObject* /*watched*/, QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (Acceptable(drag)) {
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
        } else {
            drag->ignore();
        }
        // Every drag event is consumed here, accepted or not, so the widget's own drag handling
        // never sees it.
        return true;
    }
    case QEvent::DragLeave:
        return true;
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (!Acceptable(drop)) {
            drop->ignore();
            return true;
        }
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        const QList<QUrl> urls = drop->mimeData()->urls();
        // The URLs are copied into the lambda, so they outlive the drop event they came from.
        QMetaObject::invokeMethod(
            this, [this, urls] { open(urls); }, Qt::QueuedConnection);
        return true;
    }
    default:
        return false;
    }
}

std::optional<QString> OneDroppedFile(const QList<QUrl>& urls, const char* panel) {
    // An empty drop also ends here and is logged as 0 files.
    if (urls.size() != 1) {
        WriteLog(clLogRed,
                 Translated(
                     "Log",
                     "Dropped on %s: %lld files; it opens one file at a time, so none was opened."),
                 panel, static_cast<long long>(urls.size()));
        return std::nullopt;
    }
    if (!urls.front().isLocalFile()) {
        WriteLog(clLogRed,
                 Translated("Log", "Dropped on %s: %s is not a local file; nothing was opened."),
                 panel, urls.front().toDisplayString().toUtf8().constData());
        return std::nullopt;
    }
    return urls.front().toLocalFile();
}
