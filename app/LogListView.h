#pragma once
// The log view: a list of the log's lines, each in its colour, over the log's own model. Only the
// rows in sight are laid out and painted, so a million lines cost what the rows on screen cost.
// It follows new lines while it shows the last one and stays put when the user scrolled up.
// Lines are selected with the mouse (Shift extends) and the keyboard (arrows, Page Up/Down,
// Home/End, Shift extends, Ctrl+A all); Ctrl+C copies them as plain text, one line a line.
// Ctrl+F opens the find bar below it; Enter and F3 find forwards, Shift+Enter and Shift+F3
// backwards, Escape closes the bar; its buttons find backwards, forwards and close it. A found
// line is selected and brought into sight. A line's tooltip tells when it was written.

#include "app/LogModel.h"

#include <QAbstractScrollArea>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <optional>
#include <utility>

class LogListView : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit LogListView(QWidget* parent = nullptr);

    [[nodiscard]] LogModel& Model() { return *model; }
    [[nodiscard]] const LogModel& Model() const { return *model; }

    // The selected rows, first to last; none while nothing is selected.
    [[nodiscard]] std::optional<std::pair<int, int>> Selection() const;
    // Selects rows anchor to current (in either order) and brings current into sight.
    void Select(int anchor, int current);
    // The selected lines as plain text, one line a line (empty without a selection).
    [[nodiscard]] QString SelectedText() const;
    // Puts the selected lines on the clipboard.
    void Copy() const;

    // The first row in sight, and how many rows the view shows whole.
    [[nodiscard]] int FirstVisibleRow() const;
    [[nodiscard]] int RowsInSight() const;
    [[nodiscard]] int RowHeight() const;
    // True while the last line is in sight: new lines are then followed.
    [[nodiscard]] bool AtEnd() const;

    // The find bar, placed by the panel below the view; hidden until Ctrl+F.
    [[nodiscard]] QWidget* FindBar() const { return findBar; }
    [[nodiscard]] QLineEdit* FindField() const { return findField; }
    // Shows the find bar and puts the focus in its field.
    void OpenFind();
    // Finds the find field's text from the current line onwards (backwards), selects the line
    // found and brings it into sight; false (the bar says "Not found") when no line holds it.
    bool FindNext(bool forward = true);
    // Hides the find bar; the view takes the focus.
    void CloseFind();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void RowsAppended();
    void UpdateScrollBars();
    [[nodiscard]] int RowAt(int y) const;
    void MoveCurrent(int row, bool extend);
    void BuildFindBar();

    LogModel* model; // owned as a child
    int anchor = -1;
    int current = -1;
    int widest = 0; // the widest line painted so far, in pixels
    bool following = true;

    QWidget* findBar = nullptr;
    QLineEdit* findField = nullptr;
    QLabel* findStatus = nullptr;
    QToolButton* findPrevious = nullptr;
    QToolButton* findNext = nullptr;
    QToolButton* findClose = nullptr;
};
