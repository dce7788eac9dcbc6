#pragma once
// Paces the repaints of one top-level window while log lines stream in. Every log line
// processes pending events, so a burst of lines, or a transfer's line per kilobyte, would paint
// and flush the whole window once per line. Within those line pumps, a repaint asked for sooner
// than kInterval after the last one waits for the rest of the interval, and all that changed
// meanwhile is painted together then. Outside them (the user's own clicks, keys and scrolling)
// every repaint happens as Qt asks for it.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class QWidget;

class PaintPacer : public QObject {
public:
    static constexpr int kInterval = 40; // milliseconds: 25 pictures a second at most

    // Paces `window`'s repaints from now on; the pacer is its child.
    explicit PaintPacer(QWidget* window);

    // Processes the pending events after a log line, with the window's repaints paced.
    void ProcessEvents();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window;
    QElapsedTimer sincePaint;
    QTimer later;
    bool pumping = false;
};
