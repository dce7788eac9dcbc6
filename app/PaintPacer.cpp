#include "app/PaintPacer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

PaintPacer::PaintPacer(QWidget* window) : QObject(window), window(window) {
    later.setSingleShot(true);
    // The repaint held back is asked for again; by then the interval has passed, so it paints
    // everything that is still to paint.
    connect(&later, &QTimer::timeout, this, [this] {
        QCoreApplication::postEvent(this->window, new QEvent(QEvent::UpdateRequest),
                                    Qt::LowEventPriority);
    });
    window->installEventFilter(this);
}

void PaintPacer::ProcessEvents() {
    const bool outer = !pumping;
    pumping = true;
    QCoreApplication::processEvents();
    if (outer)
        pumping = false;
}

bool PaintPacer::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window || event->type() != QEvent::UpdateRequest)
        return false;
    if (later.isActive())
        return true; // a repaint is already due; it takes this one's changes too
    if (pumping && sincePaint.isValid() && sincePaint.elapsed() < kInterval) {
        later.start(static_cast<int>(kInterval - sincePaint.elapsed()));
        return true;
    }
    sincePaint.start();
    return false;
}
