#pragma once
// The hex editor's document, without widgets: the bytes being edited, the cursor (a byte and
// the nibble of it that typing overwrites), the selection and the modified mark. The editor
// only overwrites: typing never inserts or deletes, so a record keeps its length.
//
// Positions are byte indexes from 0. While the document holds bytes the cursor is always on one
// of them; an empty document has its cursor at 0 and no byte under it.

#include <cstdint>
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

    // Overwrites one byte and sets the modified mark; false (and nothing changed) for a
    // position outside the content.
    bool SetByte(std::int64_t position, std::uint8_t value);
    // Replaces the content by an empty one: no bytes, cursor at 0, no selection, not modified.
    void Clear();
    // Adds count bytes at the end; the cursor moves with them, to the last byte added. The
    // modified mark is left as it was: appending is how content is loaded, not an edit.
    void Append(const std::uint8_t* data, std::int64_t count);
    // The whole content replaced, as by loading a file: cursor at 0, no selection, not modified.
    void Assign(std::vector<std::uint8_t> content);
    // Copies up to count bytes from `from` into target; the number copied (0 when from is
    // outside the content).
    std::int64_t CopyOut(std::int64_t from, std::uint8_t* target, std::int64_t count) const;
    // The content, whole.
    [[nodiscard]] const std::vector<std::uint8_t>& Bytes() const { return bytes; }

    [[nodiscard]] bool Modified() const { return modified; }
    void SetModified(bool value) { modified = value; }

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

private:
    [[nodiscard]] std::int64_t Clamp(std::int64_t position) const;
    [[nodiscard]] std::int64_t Target(HexMove move, std::int64_t pageRows) const;

    std::vector<std::uint8_t> bytes;
    std::int64_t cursor = 0;
    bool lowNibble = false;
    std::optional<std::int64_t> anchor; // the selection's fixed end, when there is a selection
    bool modified = false;
};

// The value of a hexadecimal digit; -1 for any other character.
[[nodiscard]] int HexDigitValue(char digit);
