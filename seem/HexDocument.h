#pragma once
// The hex editor's document, without widgets: the bytes being edited, the cursor (a byte and
// the nibble of it that typing overwrites), the selection, the modified mark and the history of
// changes that undo and redo walk. The editor only overwrites: typing never inserts or deletes,
// so a record keeps its length.
//
// Every change of the bytes is one step of the history: a byte set, the two nibbles typed into
// one byte, a paste, a load (the content replaced). A step keeps only the bytes it took away,
// and undo and redo swap them back, so a step costs what it changed. The modified mark is the
// history's distance from the last loaded or saved state: undoing back to it clears the mark.
//
// Positions are byte indexes from 0. While the document holds bytes the cursor is always on one
// of them; an empty document has its cursor at 0 and no byte under it.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

// Where a cursor key takes the cursor.
enum class HexMove {
    Left,      // the byte before
    Right,     // the byte after
    Up,        // the byte a row above
    Down,      // the byte a row below; on the row before a short last row, its last byte
    PageUp,    // a page of rows above; the first row's byte in the same column at most
    PageDown,  // a page of rows below; the last byte at most
    RowStart,  // the first byte of the row (Home)
    RowEnd,    // the last byte of the row (End)
    DataStart, // the first byte (Ctrl+Home)
    DataEnd,   // the last byte (Ctrl+End)
};

class HexDocument {
public:
    static constexpr int kRowBytes = 16;

    // ---- Content -----------------------------------------------------------------------------
    [[nodiscard]] std::int64_t Size() const { return std::int64_t(bytes.size()); }
    [[nodiscard]] bool Empty() const { return bytes.empty(); }
    [[nodiscard]] const std::uint8_t* Data() const { return bytes.data(); }
    [[nodiscard]] std::uint8_t At(std::int64_t position) const { return bytes[size_t(position)]; }
    // The byte under the cursor; none when the document is empty.
    [[nodiscard]] std::optional<std::uint8_t> CursorValue() const;
    // Rows of kRowBytes bytes, the last one possibly short; 0 when empty.
    [[nodiscard]] std::int64_t RowCount() const { return (Size() + kRowBytes - 1) / kRowBytes; }

    // Overwrites one byte, one step of the history, and sets the modified mark; false (and
    // nothing changed) for a position outside the content. Writing the value a byte has already
    // changes nothing.
    bool SetByte(std::int64_t position, std::uint8_t value);
    // Overwrites bytes from `position` on, one step; never past the end: the number written.
    std::int64_t Overwrite(std::int64_t position, const std::vector<std::uint8_t>& data);
    // Replaces the content by an empty one: no bytes, cursor at 0, no selection, not modified.
    // A step of the history (a load), which Append continues.
    void Clear();
    // Adds count bytes at the end; the cursor moves with them, to the last byte added. The
    // modified mark is left as it was: appending is how content is loaded, not an edit. Right
    // after Clear or Append it is the same step of the history as they.
    void Append(const std::uint8_t* data, std::int64_t count);
    // The whole content replaced, as by loading a file: cursor at 0, no selection, not modified.
    // One step of the history.
    void Assign(std::vector<std::uint8_t> content);
    // The whole content replaced as an edit (a copy put back): one step, modified.
    void Replace(std::vector<std::uint8_t> content);

    // ---- History -----------------------------------------------------------------------------
    [[nodiscard]] bool CanUndo() const { return done > 0; }
    [[nodiscard]] bool CanRedo() const { return done < history.size(); }
    // Takes back the last step (puts back the next one taken back); the cursor goes where the
    // step was made. False when there is none.
    bool Undo();
    bool Redo();
    // The most steps kept, and the most bytes they hold together (a load holds the content it
    // replaced); past either the oldest steps go first, the newest one always stays.
    static constexpr std::size_t kHistorySteps = 100000;
    static constexpr std::size_t kHistoryBytes = std::size_t(64) << 20;
    // The bytes the history holds now.
    [[nodiscard]] std::size_t HistoryBytes() const { return held; }
    // Copies up to count bytes from `from` into target; the number copied (0 when from is
    // outside the content).
    std::int64_t CopyOut(std::int64_t from, std::uint8_t* target, std::int64_t count) const;
    // The content, whole.
    [[nodiscard]] const std::vector<std::uint8_t>& Bytes() const { return bytes; }

    [[nodiscard]] bool Modified() const { return !clean || *clean != done; }
    // Cleared: the content as it is now is the saved state. Set: no state in the history is.
    void SetModified(bool value) { clean = value ? std::nullopt : std::optional(done); }

    // ---- Cursor and selection ----------------------------------------------------------------
    [[nodiscard]] std::int64_t Cursor() const { return cursor; }
    // True when the next hex digit typed goes into the low nibble of the cursor's byte.
    [[nodiscard]] bool LowNibble() const { return lowNibble; }

    // Puts the cursor on the byte (clamped to the content), at the nibble given. With extend the
    // selection runs from where it was anchored (the cursor's byte before the first extending
    // move) to the new cursor; without, the selection goes.
    void MoveTo(std::int64_t position, bool extend, bool low = false);
    // A cursor key; pageRows is the number of rows a page moves.
    void Move(HexMove move, std::int64_t pageRows, bool extend);

    [[nodiscard]] bool HasSelection() const { return anchor.has_value(); }
    // The selected bytes, first and last inclusive; the cursor's byte when nothing is selected.
    [[nodiscard]] std::int64_t SelectionStart() const;
    [[nodiscard]] std::int64_t SelectionEnd() const;
    [[nodiscard]] bool IsSelected(std::int64_t position) const;
    void ClearSelection() { anchor.reset(); }
    void SelectAll();

    // Typing: a hexadecimal digit (0-9, a-f, A-F) overwrites the nibble under the cursor and
    // moves on: the high nibble to the low one, the low one to the next byte's high nibble (the
    // last byte keeps the cursor, back at its high nibble). The selection goes. False, with
    // nothing changed, for another character or an empty document.
    bool TypeHexDigit(char digit);

    // The selection (or the cursor's byte) as hexadecimal text: "0A FF 10"; empty when the
    // document is empty.
    [[nodiscard]] std::string SelectionHex() const;

    // Selects the bytes first to last (inclusive), the cursor on the first, scrolled to by the
    // view.
    void Select(std::int64_t first, std::int64_t last);

private:
    // One step: the bytes at `position` that the other side of the step has (for a load, the
    // whole other content). Undo and redo swap them with the document's.
    struct Step {
        std::int64_t position = 0;
        std::vector<std::uint8_t> other;
        bool whole = false;
        std::int64_t cursorBefore = 0;
        bool lowBefore = false;
        std::int64_t cursorAfter = 0;
        bool lowAfter = false;
    };
    // What may still join the last step.
    enum class Open { None, Nibble, Load };

    [[nodiscard]] std::int64_t Clamp(std::int64_t position) const;
    [[nodiscard]] std::int64_t Target(HexMove move, std::int64_t pageRows) const;
    // Adds a step made with the cursor where it is now; the steps taken back are dropped.
    void Record(Step step);
    void Swap(Step& step);
    // The whole content replaced as one step.
    void ReplaceWhole(std::vector<std::uint8_t> content, std::int64_t cursorAfter);

    std::vector<std::uint8_t> bytes;
    std::int64_t cursor = 0;
    bool lowNibble = false;
    std::optional<std::int64_t> anchor; // the selection's fixed end, when there is a selection
    std::deque<Step> history;
    std::size_t done = 0;                 // steps [0, done) are applied
    std::optional<std::size_t> clean = 0; // `done` at the loaded or saved state; none: gone
    std::size_t held = 0;                 // bytes of all steps' `other`
    Open open = Open::None;
};

// The value of a hexadecimal digit; -1 for any other character.
[[nodiscard]] int HexDigitValue(char digit);

// Hexadecimal bytes as typed or pasted: pairs of digits, blanks between them or not ("0D 0A",
// "0d0a"). None for other text, an odd number of digits or no digits at all.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> ParseHexBytes(const std::string& text);

// Where a search found the bytes: the first byte of the match, and whether it went round the
// end (forwards) or the start (backwards) of the content to find it.
struct HexFound {
    std::int64_t position = 0;
    bool wrapped = false;
};

// The bytes searched for in the content: forwards the first match starting at `from` or after,
// else the first from the start; backwards the last match starting at `from` or before, else the
// last from the end. `from` may lie outside the content (past the end forwards: straight round
// to the start). None when the content holds no match.
[[nodiscard]] std::optional<HexFound> FindBytes(const std::vector<std::uint8_t>& content,
                                                const std::vector<std::uint8_t>& pattern,
                                                std::int64_t from, bool forward);
