/*
 * Shows a HexDocument in a scroll area and turns keys, mouse and menu operations into calls on it.
 * Each operation takes a Snapshot of the cursor, nibble, size and modified mark, calls the
 * document, then passes the snapshot to Changed, which compares it with the new state to emit only
 * the signals that apply, repaint and resize the scroll range. The vertical scroll bar's value is
 * the top row shown, so scrolling moves by whole rows and painting reads the position from the
 * bar. The font shrinks to fit a whole line in the width. Paste, find and the tooltips report
 * through Noted and the marks map.
 */
#include "seem/HexEditor.h"

#include "seem/HexLayout.h"
#include "seem/SeemFile.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <QtMath>

#include <algorithm>

namespace {

// FitFont shrinks the font in half-point steps down to this size and no further; below it the line
// is cut at the right edge rather than shrunk.
constexpr qreal kSmallestPointSize = 7.0;

// The cursor key of a key press, if it is one.
std::optional<HexMove> MoveOfKey(const QKeyEvent& key) {
    // Control only changes Home and End. Shift is read by the caller to extend the selection, so
    // every key here also moves with Shift.
    const bool control = key.modifiers() & Qt::ControlModifier;
    switch (key.key()) {
    case Qt::Key_Left:
        return HexMove::Left;
    case Qt::Key_Right:
        return HexMove::Right;
    case Qt::Key_Up:
        return HexMove::Up;
    case Qt::Key_Down:
        return HexMove::Down;
    case Qt::Key_PageUp:
        return HexMove::PageUp;
    case Qt::Key_PageDown:
        return HexMove::PageDown;
    case Qt::Key_Home:
        return control ? HexMove::DataStart : HexMove::RowStart;
    case Qt::Key_End:
        return control ? HexMove::DataEnd : HexMove::RowEnd;
    default:
        return std::nullopt;
    }
}

} // namespace

// FitFont runs before UpdateScrollRange because it sets lineHeight and charWidth, which
// VisibleRows divides by.
HexEditor::HexEditor(QWidget* parent) : QAbstractScrollArea(parent) {
    baseFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    baseFont.setStyleHint(QFont::Monospace);
    shownFont = baseFont;
    FitFont();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With the bar always shown, the viewport's width, and with it the fitted font, does not
    // change when the content grows past one page.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    // A single step of the bar is one row, since its value is TopRow.
    verticalScrollBar()->setSingleStep(1);
    UpdateScrollRange();
}

// ---- Operations ------------------------------------------------------------------------------

HexEditor::Snapshot HexEditor::Take() const {
    return {document.Cursor(), document.LowNibble(), document.Size(), document.Modified()};
}

// The scroll range is recomputed only when the size changed. CursorMoved fires even when only the
// nibble moved within the same byte. ModifiedChanged fires only on a change of the mark, for
// example when undo walks back to the saved state.
void HexEditor::Changed(const Snapshot& before, bool bytesChanged) {
    if (before.size != document.Size())
        UpdateScrollRange();
    viewport()->update();
    if (before.cursor != document.Cursor() || before.low != document.LowNibble())
        emit CursorMoved(document.Cursor());
    if (bytesChanged)
        emit DataChanged();
    if (before.modified != document.Modified())
        emit ModifiedChanged(document.Modified());
}

// When the document refuses the write, no signal is emitted and nothing is repainted.
void HexEditor::SetByte(std::int64_t position, std::uint8_t value) {
    const Snapshot before = Take();
    if (document.SetByte(position, value))
        Changed(before, true);
}

void HexEditor::Refresh() {
    viewport()->update();
}

// The scroll bar goes back to the top before Changed narrows its range to the now empty content.
void HexEditor::Clear() {
    const Snapshot before = Take();
    document.Clear();
    verticalScrollBar()->setValue(0);
    Changed(before, true);
}

// Null data or a count of 0 or less is ignored. Otherwise the cursor has moved to the last
// appended byte, so the view follows the data as it arrives.
void HexEditor::Append(const std::uint8_t* data, std::int64_t count) {
    if (!data || count <= 0)
        return;
    const Snapshot before = Take();
    document.Append(data, count);
    Changed(before, true);
    EnsureCursorVisible();
}

void HexEditor::ClearSelection() {
    document.ClearSelection();
    viewport()->update();
}

// On a failed read, ReadSeemFile has filled `reason` and the document is left untouched. On
// success Assign clears the modified mark, so ModifiedChanged fires if there were unsaved edits.
bool HexEditor::LoadFromFile(const std::string& path, std::string& reason) {
    std::vector<std::uint8_t> bytes;
    if (!ReadSeemFile(path, bytes, reason))
        return false;
    const Snapshot before = Take();
    document.Assign(std::move(bytes));
    verticalScrollBar()->setValue(0);
    Changed(before, true);
    return true;
}

// Unlike LoadFromFile, the new content counts as an edit and marks the document modified.
void HexEditor::ReplaceAll(std::vector<std::uint8_t> bytes) {
    const Snapshot before = Take();
    document.Replace(std::move(bytes));
    verticalScrollBar()->setValue(0);
    Changed(before, true);
}

// Any successful undo counts as a change of the bytes. The cursor returns to where the step was
// made and is scrolled into view.
bool HexEditor::Undo() {
    const Snapshot before = Take();
    if (!document.Undo())
        return false;
    Changed(before, true);
    EnsureCursorVisible();
    return true;
}

bool HexEditor::Redo() {
    const Snapshot before = Take();
    if (!document.Redo())
        return false;
    Changed(before, true);
    EnsureCursorVisible();
    return true;
}

// An empty document refuses the paste silently, with no note. Overwrite never grows the record.
// For example, 5 bytes pasted at cursor 2 of a 4-byte record write 2, and the note reports the
// other 3 as left out.
bool HexEditor::PasteHex(const QString& text) {
    const std::optional<std::vector<std::uint8_t>> pasted = ParseHexBytes(text.toStdString());
    if (document.Empty())
        return false;
    if (!pasted) {
        emit Noted(tr("Paste: the clipboard holds no hexadecimal bytes (\"0D 0A\")"));
        return false;
    }
    const Snapshot before = Take();
    const std::int64_t from = document.Cursor();
    const std::int64_t written = document.Overwrite(from, *pasted);
    Changed(before, true);
    EnsureCursorVisible();
    const std::int64_t refused = std::int64_t(pasted->size()) - written;
    if (refused > 0)
        emit Noted(tr("Paste: %1 of %2 bytes pasted; the last %3 would lie past the end of the "
                      "record and were left out")
                       .arg(written)
                       .arg(pasted->size())
                       .arg(refused));
    return true;
}

// With fromCursor the match at the cursor itself can be found. Otherwise the search starts one
// byte past it, so Find again skips the match shown. For example, with a match selected at 10..13,
// a forward search starts at 11; backwards from 0 it starts at -1, which FindBytes takes round to
// the end.
bool HexEditor::Find(const std::vector<std::uint8_t>& pattern, bool forward, bool fromCursor) {
    if (document.Empty() || pattern.empty())
        return false;
    // Again: past the match shown (its first byte is the cursor).
    const std::int64_t cursor =
        document.HasSelection() ? document.SelectionStart() : document.Cursor();
    const std::int64_t from = fromCursor ? cursor : forward ? cursor + 1 : cursor - 1;
    const std::optional<HexFound> found = FindBytes(document.Bytes(), pattern, from, forward);
    if (!found)
        return false;
    const Snapshot before = Take();
    // Moving the cursor to the match's last byte and scrolling, then selecting (which puts the
    // cursor on the first byte) and scrolling again, brings the whole match into view when it fits
    // in the page.
    const std::int64_t last = found->position + std::int64_t(pattern.size()) - 1;
    // The whole match in view, its first byte last.
    document.MoveTo(last, false);
    EnsureCursorVisible();
    document.Select(found->position, last);
    EnsureCursorVisible();
    // Only the cursor and selection changed, so no DataChanged is emitted.
    Changed(before, false);
    if (found->wrapped)
        emit Noted(forward ? tr("Find: went on from the start") : tr("Find: went on from the end"));
    return true;
}

// A position outside the content is refused, not clamped.
bool HexEditor::GoTo(std::int64_t position) {
    if (position < 0 || position >= document.Size())
        return false;
    const Snapshot before = Take();
    document.MoveTo(position, false);
    EnsureCursorVisible();
    Changed(before, false);
    return true;
}

void HexEditor::SetMarks(std::map<std::int64_t, QStringList> marked) {
    marks = std::move(marked);
    viewport()->update();
}

// A byte with several names gets them one per line. An unmarked byte gives empty text, which hides
// the tooltip.
QString HexEditor::MarkText(std::int64_t position) const {
    const auto found = marks.find(position);
    return found == marks.end() ? QString() : found->second.join(QLatin1Char('\n'));
}

// The modified mark is cleared only after the write succeeded.
bool HexEditor::SaveToFile(const std::string& path, std::string& reason) {
    if (!WriteSeemFile(path, document.Data(), document.Bytes().size(), reason))
        return false;
    MarkSaved();
    return true;
}

// SetModified(false) records the current history position as the saved state; undoing past it sets
// the mark again.
void HexEditor::MarkSaved() {
    const Snapshot before = Take();
    document.SetModified(false);
    Changed(before, false);
}

QString HexEditor::SelectedHex() const {
    return QString::fromLatin1(document.SelectionHex());
}

// On an empty document the clipboard is left as it was rather than emptied.
void HexEditor::Copy() const {
    if (!document.Empty())
        QApplication::clipboard()->setText(SelectedHex());
}

void HexEditor::Paste() {
    PasteHex(QApplication::clipboard()->text());
}

// ---- Geometry --------------------------------------------------------------------------------

void HexEditor::FitFont() {
    // The whole line fits the width when it can; below the floor the line is cut instead.
    const int room = viewport()->width() - 2 * kMargin;
    // The search starts from the base font's size, or 10 points when that font has no point size.
    // It stops at the first size whose digit width times the line length fits the room.
    QFont font = baseFont;
    const qreal largest = baseFont.pointSizeF() > 0 ? baseFont.pointSizeF() : 10.0;
    // If no size fits, the loop ends after trying 7.0. From 10: 10, 9.5, … 7.0 all fail, size
    // becomes 6.5 and the loop exits with the font left at 7.0.
    for (qreal size = largest; size >= kSmallestPointSize; size -= 0.5) {
        font.setPointSizeF(size);
        if (QFontMetricsF(font).horizontalAdvance(QLatin1Char('0')) * hexlayout::kLineLength <=
            room)
            break;
    }
    shownFont = font;
    const QFontMetricsF metrics(shownFont);
    // Both are floored at 1 because ByteAt divides by charWidth and VisibleRows by lineHeight.
    charWidth = std::max<qreal>(1, metrics.horizontalAdvance(QLatin1Char('0')));
    lineHeight = std::max(1, qCeil(metrics.height()));
    ascent = qRound(metrics.ascent());
}

// The header and the status line each take a line, the margin and a 4-pixel gap. At least one row
// is reported even in a tiny viewport.
int HexEditor::VisibleRows() const {
    // A header line above the rows and a status line below them.
    const int rowsHeight = viewport()->height() - 2 * (lineHeight + kMargin + 4);
    return std::max(1, rowsHeight / lineHeight);
}

std::int64_t HexEditor::TopRow() const {
    return verticalScrollBar()->value();
}

// Rows above the top row get tops above the header, so ByteRect of an off-screen byte lies outside
// the rows' clip.
int HexEditor::RowTop(std::int64_t row) const {
    return kMargin + lineHeight + 4 + int(row - TopRow()) * lineHeight;
}

// Bytes outside the content give an empty rectangle. A byte is two columns wide in the hex pane
// and one in the character pane.
QRect HexEditor::ByteRect(std::int64_t position, bool charPane) const {
    if (position < 0 || position >= document.Size())
        return {};
    const int byte = int(position % HexDocument::kRowBytes);
    const int column = charPane ? hexlayout::CharColumn(byte) : hexlayout::HexColumn(byte);
    return Span(column, charPane ? 1 : 2, RowTop(position / HexDocument::kRowBytes));
}

qreal HexEditor::ColumnX(int column) const {
    return kMargin + column * charWidth;
}

// Both edges are rounded from fractional positions, so adjacent spans meet without gaps or
// overlaps.
QRect HexEditor::Span(int column, int columns, int top) const {
    const int left = qRound(ColumnX(column));
    return {left, top, qRound(ColumnX(column + columns)) - left, lineHeight};
}

// The maximum is the number of rows that do not fit, so at the bottom the last row sits on the
// last visible line. For example, 100 rows with 20 visible give 0..80; the cap keeps the value
// within the bar's int. shownRows keeps this count for resizeEvent, which needs the count from
// before a resize.
void HexEditor::UpdateScrollRange() {
    const int rows = VisibleRows();
    shownRows = rows;
    const std::int64_t hidden = std::max<std::int64_t>(0, document.RowCount() - rows);
    verticalScrollBar()->setRange(0, int(std::min<std::int64_t>(hidden, INT32_MAX)));
    verticalScrollBar()->setPageStep(rows);
}

// The view scrolls as little as possible: a cursor above the view becomes the top row, one below
// becomes the bottom row. For example, 20 rows from top 0 with the cursor in row 25 set the value
// to 6, showing rows 6..25.
void HexEditor::EnsureCursorVisible() {
    const std::int64_t row = document.Cursor() / HexDocument::kRowBytes;
    const int rows = VisibleRows();
    if (row < TopRow())
        verticalScrollBar()->setValue(int(row));
    else if (row >= TopRow() + rows)
        verticalScrollBar()->setValue(int(row - rows + 1));
}

// The result is the byte under the point and whether its low nibble was hit. Points above the rows
// count as row -1, and every row is clamped to the content. A column left of the margin is -1. A
// point past the short last row's bytes lands on the last byte.
std::optional<std::pair<std::int64_t, bool>> HexEditor::ByteAt(QPoint point) const {
    if (document.Empty())
        return std::nullopt;
    const int firstTop = RowTop(TopRow());
    // The case above the first row is taken apart because integer division would round a small
    // negative offset to row 0 instead of -1.
    const int rowOffset = point.y() < firstTop ? -1 : (point.y() - firstTop) / lineHeight;
    const std::int64_t row =
        std::clamp<std::int64_t>(TopRow() + rowOffset, 0, document.RowCount() - 1);
    const int x = point.x() - kMargin;
    const int column = x < 0 ? -1 : int(x / charWidth);
    const HexHit hit = HexHitTest(column);
    const std::int64_t position =
        std::min(row * HexDocument::kRowBytes + hit.byte, document.Size() - 1);
    return std::make_pair(position, hit.low);
}

// ---- Events ----------------------------------------------------------------------------------

void HexEditor::resizeEvent(QResizeEvent* event) {
    // A cursor in view before stays in view after.
    const std::int64_t row = document.Cursor() / HexDocument::kRowBytes;
    // Whether the cursor was in view is judged with shownRows, the count from before the resize. A
    // cursor scrolled out of view is left out of view.
    const bool cursorShown = row >= TopRow() && row < TopRow() + shownRows;
    QAbstractScrollArea::resizeEvent(event);
    FitFont();
    UpdateScrollRange();
    if (cursorShown)
        EnsureCursorVisible();
}

// Painting reads the top row from the scroll bar, so a repaint is all a scroll needs.
void HexEditor::scrollContentsBy(int, int) {
    viewport()->update();
}

// A page is the number of rows in view, and Shift extends the selection.
bool HexEditor::HandleMoveKey(const QKeyEvent& key) {
    const std::optional<HexMove> move = MoveOfKey(key);
    if (!move)
        return false;
    const Snapshot before = Take();
    document.Move(*move, VisibleRows(), key.modifiers() & Qt::ShiftModifier);
    EnsureCursorVisible();
    Changed(before, false);
    return true;
}

// Only single characters typed without Ctrl or Alt are tried. toLatin1 gives 0 for a character
// outside Latin-1, which is no hex digit. Characters that are not hex digits return false and go
// on to the base class.
bool HexEditor::HandleTypedKey(const QKeyEvent& key) {
    const QString text = key.text();
    if (text.size() != 1 || (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    const Snapshot before = Take();
    if (!document.TypeHexDigit(text.at(0).toLatin1()))
        return false;
    EnsureCursorVisible();
    Changed(before, true);
    return true;
}

// Ctrl+Y and Ctrl+Shift+Z redo besides the platform's binding. The key is used up even when there
// is nothing to undo or redo.
bool HexEditor::HandleEditKey(const QKeyEvent& key) {
    const bool control = key.modifiers() & Qt::ControlModifier;
    if (key.matches(QKeySequence::Undo)) {
        Undo();
        return true;
    }
    if (key.matches(QKeySequence::Redo) || (control && key.key() == Qt::Key_Y) ||
        (control && (key.modifiers() & Qt::ShiftModifier) && key.key() == Qt::Key_Z)) {
        Redo();
        return true;
    }
    if (key.matches(QKeySequence::Paste)) {
        Paste();
        return true;
    }
    return false;
}

// Copy is tried first, then the edit keys and Select All. Cursor keys come before typing, so a key
// that moves never reaches TypeHexDigit.
bool HexEditor::HandleKey(const QKeyEvent& key) {
    if (key.matches(QKeySequence::Copy)) {
        Copy();
        return true;
    }
    if (HandleEditKey(key))
        return true;
    if (key.matches(QKeySequence::SelectAll)) {
        const Snapshot before = Take();
        document.SelectAll();
        Changed(before, false);
        return true;
    }
    return HandleMoveKey(key) || HandleTypedKey(key);
}

// KeyDown and KeyUp are emitted for every key, handled here or not.
void HexEditor::keyPressEvent(QKeyEvent* event) {
    if (HandleKey(*event))
        event->accept();
    else
        QAbstractScrollArea::keyPressEvent(event);
    emit KeyDown(event->key());
}

void HexEditor::keyReleaseEvent(QKeyEvent* event) {
    QAbstractScrollArea::keyReleaseEvent(event);
    emit KeyUp(event->key());
}

// Any button takes the focus, and Clicked is emitted for any press. Only the left button moves the
// cursor. A shift-click extends to the byte at its high nibble, while a plain click picks the
// nibble under the pointer.
void HexEditor::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    if (event->button() == Qt::LeftButton) {
        if (const auto at = ByteAt(event->position().toPoint())) {
            const Snapshot before = Take();
            const bool extend = event->modifiers() & Qt::ShiftModifier;
            document.MoveTo(at->first, extend, !extend && at->second);
            viewport()->update();
            Changed(before, false);
        }
    }
    event->accept();
    emit Clicked();
}

// Tooltips show the names marked on the byte under the pointer. Over an unmarked byte, or with no
// content, any tooltip shown is hidden.
bool HexEditor::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const auto at = ByteAt(help->pos());
        const QString text = at ? MarkText(at->first) : QString();
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, viewport());
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

// While the pointer stays on the cursor's byte with nothing selected, nothing happens, so a press
// without a drag does not start a one-byte selection.
void HexEditor::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const auto at = ByteAt(event->position().toPoint());
    if (!at || (at->first == document.Cursor() && !document.HasSelection()))
        return;
    const Snapshot before = Take();
    document.MoveTo(at->first, true);
    EnsureCursorVisible();
    viewport()->update();
    Changed(before, false);
}

// ---- Painting --------------------------------------------------------------------------------

QString HexEditor::StatusText() const {
    // The offset is 8 uppercase hex digits; cursor 255 shows "000000FF". The selected count
    // includes both ends.
    if (document.Empty())
        return tr("No data");
    const QString offset =
        QString::number(document.Cursor(), 16).toUpper().rightJustified(8, QLatin1Char('0'));
    QString text = tr("Offset %1   Size %2 bytes").arg(offset).arg(document.Size());
    if (document.HasSelection())
        text +=
            tr("   Selected %1 bytes").arg(document.SelectionEnd() - document.SelectionStart() + 1);
    if (document.Modified())
        text += tr("   Modified");
    return text;
}

void HexEditor::paintEvent(QPaintEvent*) {
    using namespace hexlayout;
    QPainter painter(viewport());
    painter.setFont(shownFont);
    const QPalette& colours = palette();
    const int width = viewport()->width();
    const int height = viewport()->height();

    // Header: the column numbers, and a rule under them.
    painter.setPen(colours.color(QPalette::PlaceholderText));
    // The header text follows the same column grid as a row. Each byte's number and the character
    // pane's part are drawn from their own columns.
    const QString header = QString::fromLatin1(HexHeaderText());
    // The offsets' column is named in the user's language; the rest of the line is numbers.
    painter.drawText(QPointF(ColumnX(0), kMargin + ascent),
                     tr("Offset").leftJustified(HexColumn(0), QLatin1Char(' ')));
    for (int byte = 0; byte < HexDocument::kRowBytes; ++byte) {
        painter.drawText(QPointF(ColumnX(HexColumn(byte)), kMargin + ascent),
                         header.mid(HexColumn(byte), 2));
    }
    painter.drawText(QPointF(ColumnX(CharColumn(0)), kMargin + ascent), header.mid(CharColumn(0)));
    const int rowsTop = RowTop(TopRow());
    painter.setPen(colours.color(QPalette::Mid));
    // The rules lie 3 pixels above the first row and above the status line, inside the 4-pixel
    // gaps VisibleRows allows for.
    painter.drawLine(0, rowsTop - 3, width, rowsTop - 3);
    const int statusTop = height - kMargin - lineHeight;
    painter.drawLine(0, statusTop - 3, width, statusTop - 3);

    // The status line: the cursor, the size, the selection and the modified mark.
    painter.setPen(document.Modified() ? colours.color(QPalette::Link)
                                       : colours.color(QPalette::PlaceholderText));
    painter.drawText(kMargin, statusTop + ascent, StatusText());

    // The rows in view, and no others.
    painter.setClipRect(0, rowsTop - 2, width, statusTop - rowsTop - 2);
    const QColor selection = colours.color(QPalette::Highlight).lighter(170);
    const bool focused = hasFocus();
    const QColor cursorBack =
        colours.color(focused ? QPalette::Active : QPalette::Inactive, QPalette::Highlight);
    const QColor cursorText =
        colours.color(focused ? QPalette::Active : QPalette::Inactive, QPalette::HighlightedText);
    // One row more than VisibleRows fills the partly visible line at the bottom, but never past
    // the last row.
    const std::int64_t last = std::min(document.RowCount(), TopRow() + VisibleRows() + 1);
    for (std::int64_t row = TopRow(); row < last; ++row) {
        const int top = RowTop(row);
        const std::int64_t first = row * HexDocument::kRowBytes;
        // Only the last row can hold fewer than kRowBytes bytes.
        const int count =
            int(std::min<std::int64_t>(HexDocument::kRowBytes, document.Size() - first));
        // The selection behind the row's selected bytes.
        if (document.HasSelection() && document.SelectionStart() < first + count &&
            document.SelectionEnd() >= first) {
            // a and b are the row's first and last selected byte. The hex fill runs from a's first
            // digit to b's second, blanks between included; for a=2, b=4 it covers three bytes and
            // the two gaps.
            const int a = int(std::max(document.SelectionStart(), first) - first);
            const int b = int(std::min(document.SelectionEnd(), first + count - 1) - first);
            painter.fillRect(Span(HexColumn(a), HexColumn(b) + 2 - HexColumn(a), top), selection);
            painter.fillRect(Span(CharColumn(a), b - a + 1, top), selection);
        }
        // The bytes the feature catalogue names, on a tinted ground.
        for (auto mark = marks.lower_bound(first);
             mark != marks.end() && mark->first < first + count; ++mark) {
            const QColor tint = colours.color(QPalette::Link).lighter(185);
            painter.fillRect(ByteRect(mark->first, false), tint);
            painter.fillRect(ByteRect(mark->first, true), tint);
        }
        const QString line = QString::fromLatin1(HexRowText(document, row));
        // Each pane from its own column, so that the text keeps to the columns' grid.
        const int baseline = top + ascent;
        painter.setPen(colours.color(QPalette::PlaceholderText));
        painter.drawText(QPointF(ColumnX(0), baseline), line.left(kOffsetDigits));
        painter.setPen(colours.color(QPalette::Text));
        // Each hex half is 23 columns: eight two-digit bytes and the seven blanks between them.
        // The second half starts at its own column because a wider gap may lie between the halves.
        painter.drawText(QPointF(ColumnX(HexColumn(0)), baseline), line.mid(HexColumn(0), 23));
        painter.drawText(QPointF(ColumnX(HexColumn(8)), baseline), line.mid(HexColumn(8), 23));
        painter.drawText(QPointF(ColumnX(CharColumn(0)), baseline), line.mid(CharColumn(0)));

        // The cursor's byte in both panes, the nibble that typing overwrites underlined.
        const std::int64_t cursor = document.Cursor();
        // The cursor's cells are filled after the row text is drawn, so its digits and character
        // are drawn again in the highlighted text colour.
        if (cursor >= first && cursor < first + count) {
            const int c = int(cursor - first);
            const QRect hex = ByteRect(cursor, false);
            const QRect chr = ByteRect(cursor, true);
            painter.fillRect(hex, cursorBack);
            painter.fillRect(chr, cursorBack);
            painter.setPen(cursorText);
            painter.drawText(QPointF(ColumnX(HexColumn(c)), baseline), line.mid(HexColumn(c), 2));
            painter.drawText(QPointF(ColumnX(CharColumn(c)), baseline), line.mid(CharColumn(c), 1));
            if (focused) {
                // The 2-pixel underline marks the nibble that typing overwrites, shown only while
                // the editor has focus.
                const QRect nibble = Span(HexColumn(c) + (document.LowNibble() ? 1 : 0), 1, top);
                painter.fillRect(nibble.adjusted(0, lineHeight - 2, 0, 0), cursorText);
            }
        }
    }
}
