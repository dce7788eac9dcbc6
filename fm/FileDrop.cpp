#include "fm/FileDrop.h"

#include "app/Main.h"
#include "fm/FileDrag.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>

FileDropFilter::FileDropFilter(TMainForm& form) : QObject(&form), form(form) {}

void FileDropFilter::Watch() {
    form.lvFM->installEventFilter(this);
    form.lvFM->viewport()->installEventFilter(this);
}

bool FileDropFilter::Acceptable(const QDropEvent* drop) const {
    const QMimeData* data = drop->mimeData();
    // Files dragged out of this program are not dropped back on it: they are the phone's own.
    if (drop->source() || IsPhoneFilesData(data))
        return false;
    return data && data->hasUrls() && form.lvFM->acceptDrops() && PhoneConnected &&
           !form.PhoneCommandRunning && form.FMDirSelected && !form.FMPath.empty();
}

bool FileDropFilter::eventFilter(QObject* /*watched*/, QEvent* event) {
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
        TMainForm* target = &form;
        QMetaObject::invokeMethod(
            &form, [target, urls] { target->UploadDroppedFiles(urls); }, Qt::QueuedConnection);
        return true;
    }
    default:
        return false;
    }
}
