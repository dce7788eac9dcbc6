// The shell's own wiring: the navigation and the timer joined to their signals, the restart
// command, and the guard that keeps the user's input away from the tree and the lists while a
// phone command runs.

#include "app/Main.h"
#include "app/TreeNodes.h"

#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTimer>
#include <QTreeWidgetItemIterator>

namespace {

// Watches the tree and the lists: a mouse press on the tree is its MenuTreeMouseDown (a right
// press goes no further); while a phone command runs, mouse clicks, keys and drops are dropped.
class CommandInputGuard : public QObject {
public:
    explicit CommandInputGuard(TMainForm& form) : QObject(&form), form(form) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            break;
        default:
            return false;
        }
        if (form.PhoneCommandRunning)
            return true;
        if (watched == form.MenuTree->viewport() && event->type() == QEvent::MouseButtonPress) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint at = mouse->position().toPoint();
            form.MenuTreeMouseDown(mouse->button(), at.x(), at.y());
            return mouse->button() == Qt::RightButton;
        }
        return false;
    }

private:
    TMainForm& form;
};

} // namespace

void TMainForm::ShowNodeAgain(QTreeWidgetItem* node) {
    // Only a node the tree still holds (a listing may have rebuilt it since).
    for (QTreeWidgetItemIterator it(MenuTree); *it; ++it) {
        if (*it == node) {
            const QSignalBlocker quiet(MenuTree);
            MenuTree->setCurrentItem(node);
            return;
        }
    }
}

void TMainForm::ConnectShell() {
    connect(MenuTree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem* previous) {
                // Leaving a feature category with ticks not written: the user may stay.
                if (current && current->parent() &&
                    NodeText(current->parent()) == kNodeSeemEditor && Hooks.SeemCategoryLeaving &&
                    !Hooks.SeemCategoryLeaving(NodeText(current))) {
                    // Back to the node shown once the click that chose the other one is over:
                    // the click's own selection would follow a change made now.
                    QTimer::singleShot(0, this, [this, previous] { ShowNodeAgain(previous); });
                    return;
                }
                MenuTreeChange(current);
            });
    connect(Timer, &QTimer::timeout, this, [this] { TimerTimer(); });
    connect(aRestart, &QAction::triggered, this, [this] { aRestartExecute(); });

    auto* guard = new CommandInputGuard(*this);
    for (QWidget* watched :
         {static_cast<QWidget*>(MenuTree), MenuTree->viewport(), static_cast<QWidget*>(lvFM),
          lvFM->viewport(), lvFM->header()->viewport(), static_cast<QWidget*>(clbSeemFeatures),
          clbSeemFeatures->viewport()})
        watched->installEventFilter(guard);
}
