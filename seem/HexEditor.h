#pragma once
// HexEditor: the seem editor's hex editor widget (HexSeem). Sixteen bytes a row, each row with
// its eight-digit hexadecimal offset, the bytes in hexadecimal and as characters (printable
// ASCII, other bytes as "."), in the system's fixed-width font, a vertical scroll bar only. The
// cursor's byte is highlighted in both panes, the selection behind it.
//
// Keys: the arrows, Page Up and Page Down, Home and End (the row), Ctrl+Home and Ctrl+End (the
// data); with Shift they select. Hexadecimal digits overwrite the cursor's byte nibble by nibble
// and move on. Ctrl+C copies the selection as hexadecimal text, Ctrl+V overwrites from the
// cursor with the hexadecimal bytes of the clipboard (never past the end), Ctrl+A selects
// everything, Ctrl+Z undoes and Ctrl+Shift+Z or Ctrl+Y redoes. The mouse places the cursor (on
// the nibble clicked) and selects by dragging or with Shift.
//
// Bytes that the feature catalogue names can be marked: drawn on a tinted ground, with a tooltip
// naming their features.
//
// The bytes, cursor and selection live in a HexDocument; the widget paints only the rows in
// view, so a file of many megabytes loads and scrolls at once. Every change of the cursor and
// every change of the bytes is signalled.

#include "seem/HexDocument.h"

#include <QAbstractScrollArea>
#include <QFont>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

class HexEditor : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit HexEditor(QWidget* parent = nullptr);

    // ---- The operations the seem editor uses -------------------------------------------------
    // The byte under the cursor; none when the editor holds no data.
    [[nodiscard]] std::optional<std::uint8_t> CursorValue() const { return document.CursorValue(); }
    // The cursor's byte position.
    [[nodiscard]] std::int64_t CursorPosition() const { return document.Cursor(); }
    // Writes one byte (a position outside the data changes nothing) and marks the editor
    // modified.
    void SetByte(std::int64_t position, std::uint8_t value);
    // Repaints the editor's display.
    void Refresh();
    // Replaces the content by an empty one.
    void Clear();
    // Appends count bytes; the cursor moves with them.
    void Append(const std::uint8_t* data, std::int64_t count);
    void ClearSelection();
    [[nodiscard]] std::int64_t DataSize() const { return document.Size(); }
    // Copies up to count bytes from `from` into target; the number copied.
    std::int64_t CopyOut(std::int64_t from, std::uint8_t* target, std::int64_t count) const {
        return document.CopyOut(from, target, count);
    }
    // Replaces the content by the file's bytes, whole. False with the reason when the file
    // cannot be read; the content is then kept.
    bool LoadFromFile(const std::string& path, std::string& reason);
    // Replaces the content by the bytes as an edit: the modified mark is set, the cursor at 0.
    void ReplaceAll(std::vector<std::uint8_t> bytes);

    // ---- Undo, paste, find, go to ------------------------------------------------------------
    // False when there was nothing to take back or to put back.
    bool Undo();
    bool Redo();
    // Overwrites from the cursor with the hexadecimal bytes of the text, never past the end;
    // what was refused is said through Noted. False when the text holds no hexadecimal bytes
    // or the editor is empty.
    bool PasteHex(const QString& text);
    // Selects the next match of the bytes after the cursor (forwards) or before it (backwards),
    // from the cursor itself when `fromCursor`, going round the end when needed (said through
    // Noted); false, with nothing changed, when there is none.
    bool Find(const std::vector<std::uint8_t>& pattern, bool forward, bool fromCursor);
    // Puts the cursor on the byte and scrolls to it; false past the end.
    bool GoTo(std::int64_t position);

    // ---- Marked bytes ------------------------------------------------------------------------
    // Marks the bytes (position to the names of their features), replacing earlier marks.
    void SetMarks(std::map<std::int64_t, QStringList> marks);
    // The tooltip of a byte: the names of its features, one a line; empty when unmarked.
    [[nodiscard]] QString MarkText(std::int64_t position) const;
    // Writes the content to the file, whole, and clears the modified mark. False with the reason
    // when it cannot; the mark then stays, and an older file by that name is left as it was.
    bool SaveToFile(const std::string& path, std::string& reason);

    // The content is now what a file or the phone holds: the modified mark is cleared.
    void MarkSaved();

    // ---- State -------------------------------------------------------------------------------
    [[nodiscard]] bool Modified() const { return document.Modified(); }
    [[nodiscard]] const HexDocument& Document() const { return document; }
    // The selection (or the cursor's byte) as hexadecimal text, as Ctrl+C copies it.
    [[nodiscard]] QString SelectedHex() const;
    // Rows that one page shows.
    [[nodiscard]] int VisibleRows() const;
    // The first row in view.
    [[nodiscard]] std::int64_t TopRow() const;
    // Where the byte is drawn in the viewport: its two digits, or its character; empty for a
    // position outside the data.
    [[nodiscard]] QRect ByteRect(std::int64_t position, bool charPane) const;

signals:
    // The cursor moved (to another byte, or to the other nibble of its byte).
    void CursorMoved(qint64 position);
    // Bytes changed, or the content was replaced.
    void DataChanged();
    // The modified mark was set or cleared.
    void ModifiedChanged(bool modified);
    // Something the user should read: a search went round, a paste was cut.
    void Noted(const QString& note);
    // After the editor handled a mouse press, a key press or a key release.
    void Clicked();
    void KeyDown(int key);
    void KeyUp(int key);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // What a change did, for the signals that follow it.
    struct Snapshot {
        std::int64_t cursor;
        bool low;
        std::int64_t size;
        bool modified;
    };
    [[nodiscard]] Snapshot Take() const;
    // Emits what changed since the snapshot, updates the scroll range and repaints.
    void Changed(const Snapshot& before, bool bytesChanged);

    // Each true when the key was the editor's: a command, a cursor key, a hexadecimal digit.
    bool HandleKey(const QKeyEvent& key);
    bool HandleMoveKey(const QKeyEvent& key);
    bool HandleTypedKey(const QKeyEvent& key);
    bool HandleEditKey(const QKeyEvent& key);
    void Copy() const;
    void Paste();
    void EnsureCursorVisible();
    void UpdateScrollRange();
    // The fixed-width font, made smaller (down to a floor) when a whole line would not fit.
    void FitFont();
    // The byte (and nibble) at a point of the viewport; nothing when the editor is empty.
    [[nodiscard]] std::optional<std::pair<std::int64_t, bool>> ByteAt(QPoint point) const;
    [[nodiscard]] int RowTop(std::int64_t row) const;
    // The left edge of a character column of the lines, and the rectangle of `columns` of them
    // on the row drawn at `top`.
    [[nodiscard]] qreal ColumnX(int column) const;
    [[nodiscard]] QRect Span(int column, int columns, int top) const;

    [[nodiscard]] QString StatusText() const;

    HexDocument document;
    std::map<std::int64_t, QStringList> marks; // bytes the feature catalogue names
    QFont baseFont;                            // the system's fixed-width font
    QFont shownFont;                           // the font the rows are painted in
    qreal charWidth = 8;
    int lineHeight = 16;
    int ascent = 12;
    int shownRows = 1; // the rows a page showed at the last layout
    static constexpr int kMargin = 4;
};
