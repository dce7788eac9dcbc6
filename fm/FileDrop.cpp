#include "fm/FileDrop.h"

#include "app/Main.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>

FileDropFilter::FileDropFilter(TMainForm& form) : QObject(&form), form(form) {}

void FileDropFilter::Watch() {
    form.lvFM->installEventFilter(this);
    form.lvFM->viewport()->installEventFilter(this);
}

bool FileDropFilter::Acceptable(const QMimeData* data) const {
    return data && data->hasUrls() && form.lvFM->acceptDrops() && PhoneConnected &&
           !form.PhoneCommandRunning && form.FMDirSelected && !form.FMPath.empty();
}

bool FileDropFilter::eventFilter(QObject* /*watched*/, QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (Acceptable(drag->mimeData())) {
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
        if (!Acceptable(drop->mimeData())) {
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
