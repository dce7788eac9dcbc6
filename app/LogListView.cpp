/*
 * Draws a log model row by row in a scroll area, without an item view. The vertical scroll bar
 * counts rows, so its value is the first visible row. The following flag keeps that value at the
 * end as lines arrive. The selection is an anchor row and a current row, with current at -1
 * meaning none. Mouse, keys and the find bar all move it through Select. Paint grows the
 * horizontal range as wider lines come into view.
 */
#include "app/LogListView.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolButton>
#include <QToolTip>

#include <algorithm>

// The model is parented to the view, so it is deleted with it.
LogListView::LogListView(QWidget* parent) : QAbstractScrollArea(parent), model(new LogModel(this)) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    // One step is one row, since the bar's value is a row index.
    verticalScrollBar()->setSingleStep(1);
    // One horizontal step is four average characters.
    horizontalScrollBar()->setSingleStep(fontMetrics().averageCharWidth() * 4);
    connect(model, &QAbstractItemModel::rowsInserted, this, &LogListView::RowsAppended);
    BuildFindBar();
}

void LogListView::BuildFindBar() {
    findBar = new QWidget(this);
    findBar->setObjectName(QStringLiteral("logFindBar"));
    auto* layout = new QHBoxLayout(findBar);
    layout->setContentsMargins(0, 0, 0, 0);
    findField = new QLineEdit(findBar);
    findField->setObjectName(QStringLiteral("logFind"));
    findField->setPlaceholderText(tr("Find in the log"));
    // The filter lets eventFilter take Return, F3 and Escape before the line edit does.
    findField->installEventFilter(this);
    findStatus = new QLabel(findBar);
    layout->addWidget(findField, 1);
    layout->addWidget(findStatus);
    const auto button = [this, layout](const char* name, const char* text, const char* tip) {
        auto* made = new QToolButton(findBar);
        made->setObjectName(QString::fromUtf8(name));
        made->setText(QString::fromUtf8(text));
        made->setToolTip(tr(tip));
        made->setAutoRaise(true);
        layout->addWidget(made);
        return made;
    };
    findPrevious = button("logFindPrevious", "\u2191",
                          QT_TR_NOOP("Previous line holding the text (Shift+F3)"));
    findNext = button("logFindNext", "\u2193", QT_TR_NOOP("Next line holding the text (F3)"));
    findClose = button("logFindClose", "\u2715", QT_TR_NOOP("Close the find bar (Escape)"));
    connect(findPrevious, &QToolButton::clicked, this, [this] { FindNext(false); });
    connect(findNext, &QToolButton::clicked, this, [this] { FindNext(true); });
    connect(findClose, &QToolButton::clicked, this, [this] { CloseFind(); });
    findBar->hide();
}

void LogListView::CloseFind() {
    findBar->hide();
    setFocus(Qt::OtherFocusReason);
}

std::optional<std::pair<int, int>> LogListView::Selection() const {
    if (current < 0)
        return std::nullopt;
    // The range is ordered whatever the drag direction: anchor 7 and current 3 give (3, 7).
    return std::pair{std::min(anchor, current), std::max(anchor, current)};
}

void LogListView::Select(int anchorRow, int currentRow) {
    const int last = model->Count() - 1;
    if (last < 0)
        return;
    anchor = std::clamp(anchorRow, 0, last);
    current = std::clamp(currentRow, 0, last);
    // The range is updated first, so the value below cannot be clamped short.
    UpdateScrollBars();
    QScrollBar* bar = verticalScrollBar();
    // Scrolling is the least that brings current into sight. With value 10, 20 rows in sight and
    // current 35, the value becomes 16.
    if (current < bar->value())
        bar->setValue(current);
    else if (current >= bar->value() + RowsInSight())
        bar->setValue(current - RowsInSight() + 1);
    viewport()->update();
}

QString LogListView::SelectedText() const {
    const auto selection = Selection();
    return selection ? model->PlainText(selection->first, selection->second) : QString();
}

void LogListView::Copy() const {
    if (Selection())
        QApplication::clipboard()->setText(SelectedText());
}

int LogListView::RowHeight() const {
    // At least 1, so RowsInSight and RowAt never divide by zero.
    return std::max(1, fontMetrics().lineSpacing());
}

int LogListView::RowsInSight() const {
    return std::max(1, viewport()->height() / RowHeight());
}

int LogListView::FirstVisibleRow() const {
    return verticalScrollBar()->value();
}

bool LogListView::AtEnd() const {
    const QScrollBar* bar = verticalScrollBar();
    return bar->value() == bar->maximum();
}

void LogListView::OpenFind() {
    findBar->show();
    findField->setFocus(Qt::ShortcutFocusReason);
    findField->selectAll();
}

bool LogListView::FindNext(bool forward) {
    // The search starts at current; with no selection, current is -1.
    const std::optional<int> row = model->Find(findField->text(), current, forward);
    // The status stays blank when a row is found or when the text is empty.
    findStatus->setText(row || findField->text().isEmpty() ? QString() : tr("Not found"));
    if (row)
        Select(*row, *row);
    return row.has_value();
}

void LogListView::RowsAppended() {
    // A hidden view only takes note: its scroll bars and picture follow when it is shown.
    if (!isVisible())
        return;
    UpdateScrollBars();
    // The window paces its repaints while lines stream in: the view only asks for one.
    viewport()->update();
}

void LogListView::UpdateScrollBars() {
    QScrollBar* bar = verticalScrollBar();
    const int rows = RowsInSight();
    bar->setPageStep(rows);
    // The last page fills the view: 100 rows with 20 in sight give a range of 0 to 80.
    bar->setRange(0, std::max(0, model->Count() - rows));
    if (following)
        bar->setValue(bar->maximum());
    QScrollBar* across = horizontalScrollBar();
    across->setPageStep(viewport()->width());
    across->setRange(0, std::max(0, widest - viewport()->width()));
}

void LogListView::scrollContentsBy(int, int) {
    // Any scroll, by the user or by code, re-decides following. Scrolling up stops it, and
    // scrolling back to the end resumes it.
    following = AtEnd();
    viewport()->update();
}

void LogListView::showEvent(QShowEvent* event) {
    QAbstractScrollArea::showEvent(event);
    UpdateScrollBars();
}

void LogListView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void LogListView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const int height = RowHeight();
    const int ascent = fontMetrics().ascent();
    const int left = -horizontalScrollBar()->value() + 2;
    const auto selection = Selection();
    const int first = FirstVisibleRow();
    // The +1 takes in a row only partly visible at the bottom.
    const int end = std::min(model->Count(), first + viewport()->height() / height + 1);
    int wider = widest;
    for (int row = first, y = 0; row < end; ++row, y += height) {
        const QString text = model->Text(row);
        const bool selected = selection && row >= selection->first && row <= selection->second;
        if (selected) {
            painter.fillRect(0, y, viewport()->width(), height, palette().highlight());
            painter.setPen(palette().color(QPalette::HighlightedText));
        } else {
            painter.setPen(QColor(model->Colour(row)));
        }
        painter.drawText(left, y + ascent, text);
        // The width only grows and never shrinks. The 4 matches the 2-pixel left margin on both
        // sides.
        wider = std::max(wider, fontMetrics().horizontalAdvance(text) + 4);
    }
    if (wider != widest) {
        widest = wider;
        QScrollBar* across = horizontalScrollBar();
        across->setRange(0, std::max(0, widest - viewport()->width()));
    }
}

int LogListView::RowAt(int y) const {
    // Negative y rounds down: with first 10 and a row height of 16, y -1 gives 9 and y -17 gives
    // 8. A drag above the view can then reach earlier rows.
    return FirstVisibleRow() + (y < 0 ? -1 - (-y - 1) / RowHeight() : y / RowHeight());
}

void LogListView::MoveCurrent(int row, bool extend) {
    const int last = model->Count() - 1;
    if (last < 0)
        return;
    row = std::clamp(row, 0, last);
    // Shift keeps the old anchor only when a selection exists; otherwise the row becomes both
    // ends.
    Select(extend && current >= 0 ? anchor : row, row);
}

void LogListView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const int row = RowAt(event->position().toPoint().y());
    // A click below the last row changes nothing.
    if (row < model->Count())
        MoveCurrent(row, event->modifiers() & Qt::ShiftModifier);
}

void LogListView::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton)
        MoveCurrent(RowAt(event->position().toPoint().y()), true);
}

void LogListView::keyPressEvent(QKeyEvent* event) {
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    const int page = RowsInSight();
    // With no selection, Down gives row 0 because -1 + 1 = 0, and Up clamps -2 to row 0. Shift+F3
    // searches backwards.
    if (event->matches(QKeySequence::Copy)) {
        Copy();
    } else if (event->matches(QKeySequence::SelectAll)) {
        Select(0, model->Count() - 1);
    } else if (event->matches(QKeySequence::Find)) {
        OpenFind();
    } else if (event->key() == Qt::Key_F3) {
        FindNext(!extend);
    } else if (event->key() == Qt::Key_Up) {
        MoveCurrent(current - 1, extend);
    } else if (event->key() == Qt::Key_Down) {
        MoveCurrent(current + 1, extend);
    } else if (event->key() == Qt::Key_PageUp) {
        MoveCurrent(current - page, extend);
    } else if (event->key() == Qt::Key_PageDown) {
        MoveCurrent(current + page, extend);
    } else if (event->key() == Qt::Key_Home) {
        MoveCurrent(0, extend);
    } else if (event->key() == Qt::Key_End) {
        MoveCurrent(model->Count() - 1, extend);
    } else {
        QAbstractScrollArea::keyPressEvent(event);
    }
}

bool LogListView::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QAbstractScrollArea::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const int row = RowAt(help->pos().y());
    // Outside the rows, any tooltip is hidden and the event is still consumed.
    if (row < 0 || row >= model->Count()) {
        QToolTip::hideText();
        return true;
    }
    QToolTip::showText(help->globalPos(),
                       model->data(model->index(row), Qt::ToolTipRole).toString(), viewport());
    return true;
}

bool LogListView::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses in the find field are taken. Shift reverses the search, and other keys
    // reach the field.
    if (watched != findField || event->type() != QEvent::KeyPress)
        return QAbstractScrollArea::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool backwards = key->modifiers() & Qt::ShiftModifier;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F3:
        FindNext(!backwards);
        return true;
    case Qt::Key_Escape:
        CloseFind();
        return true;
    default:
        return false;
    }
}
