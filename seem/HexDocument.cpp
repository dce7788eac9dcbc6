/*
 * Keeps the bytes of an editable hex view with a cursor, the nibble typed next and an optional
 * selection anchor, plus an undo history of steps that each hold the bytes they replaced. Every
 * change goes through Record, which drops redoable steps, keeps held as the total of bytes the
 * steps hold and trims the oldest steps; Undo and Redo swap a step's bytes with the document's.
 * clean is the count of steps done at the saved state, and open lets a load's Appends or a byte's
 * second digit join the step before. FindBytes and ParseHexBytes work on plain byte vectors.
 */
#include "seem/HexDocument.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>

int HexDigitValue(char digit) {
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (digit >= 'a' && digit <= 'f')
        return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F')
        return digit - 'A' + 10;
    return -1;
}

// Two digits make a byte and blanks may stand only between bytes: "0D 1f" and "0D1F" both give
// 0x0D 0x1F, while an odd digit count, any other character or text without digits gives nothing.
std::optional<std::vector<std::uint8_t>> ParseHexBytes(const std::string& text) {
    std::vector<std::uint8_t> bytes;
    int high = -1;
    for (const char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (high >= 0)
                return std::nullopt; // "0 D": a digit alone
            continue;
        }
        const int value = HexDigitValue(c);
        if (value < 0)
            return std::nullopt;
        if (high < 0) {
            high = value;
        } else {
            bytes.push_back(std::uint8_t(high << 4 | value));
            high = -1;
        }
    }
    if (high >= 0 || bytes.empty())
        return std::nullopt;
    return bytes;
}

namespace {

using Bytes = std::vector<std::uint8_t>;

// The first match starting in [first, last] (last the latest start wanted).
std::optional<std::int64_t> MatchForward(const Bytes& content, const Bytes& pattern,
                                         std::int64_t first, std::int64_t last) {
    if (first > last)
        return std::nullopt;
    const auto begin = content.begin() + first;
    // The range ends pattern.size() bytes past last so a match starting at last still fits: 10
    // bytes, a 3-byte pattern and last 7 end the range at byte 10. last must not exceed
    // content.size() - pattern.size().
    const auto end = content.begin() + last + std::int64_t(pattern.size());
    const auto found =
        std::search(begin, end, std::boyer_moore_horspool_searcher(pattern.begin(), pattern.end()));
    if (found == end)
        return std::nullopt;
    return std::int64_t(found - content.begin());
}

// The last match starting in [first, last].
std::optional<std::int64_t> MatchBackward(const Bytes& content, const Bytes& pattern,
                                          std::int64_t first, std::int64_t last) {
    if (first > last)
        return std::nullopt;
    // The reversed pattern is sought from the last byte a match starting at last would use down to
    // byte first, so the first hit is the latest start: a hit on bytes 4 to 6 leaves found at byte
    // 6, rend() - found is 7, and 7 - 3 gives start 4.
    const auto begin =
        content.rbegin() + (std::int64_t(content.size()) - last - std::int64_t(pattern.size()));
    const auto end = content.rend() - first;
    const auto found = std::search(
        begin, end, std::boyer_moore_horspool_searcher(pattern.rbegin(), pattern.rend()));
    if (found == end)
        return std::nullopt;
    // The match's last byte, seen from the end: its first byte is pattern.size() - 1 before it.
    return std::int64_t(content.rend() - found) - std::int64_t(pattern.size());
}

} // namespace

std::optional<HexFound> FindBytes(const Bytes& content, const Bytes& pattern, std::int64_t from,
                                  bool forward) {
    // Nothing matches when the pattern is empty or longer than the content (lastStart below 0).
    const std::int64_t lastStart = std::int64_t(content.size()) - std::int64_t(pattern.size());
    if (pattern.empty() || lastStart < 0)
        return std::nullopt;
    if (forward) {
        from = std::max<std::int64_t>(from, 0);
        // A start at from itself counts; the search then wraps to starts 0 to from - 1, flagged in
        // HexFound. With 16 bytes, a 2-byte pattern and from 10: starts 10 to 14 first, then 0 to
        // 9.
        if (const auto at = MatchForward(content, pattern, from, lastStart))
            return HexFound{*at, false};
        if (const auto at = MatchForward(content, pattern, 0, std::min(from - 1, lastStart)))
            return HexFound{*at, true};
        return std::nullopt;
    }
    // Backward the latest start at or before from wins, then the starts after it; a from below 0
    // leaves the first range empty, so the wrap searches everything.
    from = std::min(from, lastStart);
    if (const auto at = MatchBackward(content, pattern, 0, from))
        return HexFound{*at, false};
    if (const auto at =
            MatchBackward(content, pattern, std::max<std::int64_t>(from + 1, 0), lastStart))
        return HexFound{*at, true};
    return std::nullopt;
}

std::optional<std::uint8_t> HexDocument::CursorValue() const {
    if (Empty())
        return std::nullopt;
    return At(cursor);
}

bool HexDocument::SetByte(std::int64_t position, std::uint8_t value) {
    if (position < 0 || position >= Size())
        return false;
    // Writing the value a byte already has records no step, so undo and the saved state are
    // untouched.
    if (At(position) == value)
        return true;
    Step step{position, {At(position)}, false, cursor, lowNibble, cursor, lowNibble};
    bytes[size_t(position)] = value;
    Record(std::move(step));
    return true;
}

std::int64_t HexDocument::Overwrite(std::int64_t position, const std::vector<std::uint8_t>& data) {
    if (position < 0 || position >= Size() || data.empty())
        return 0;
    // Data past the end is cut: 16 bytes, position 14 and 4 bytes of data give count 2, and the
    // cursor goes to 16, clamped to 15.
    const std::int64_t count = std::min<std::int64_t>(std::int64_t(data.size()), Size() - position);
    Step step{position,
              {bytes.begin() + position, bytes.begin() + position + count},
              false,
              cursor,
              lowNibble};
    std::copy_n(data.begin(), count, bytes.begin() + position);
    anchor.reset();
    cursor = Clamp(position + count);
    lowNibble = false;
    step.cursorAfter = cursor;
    Record(std::move(step));
    return count;
}

void HexDocument::Record(Step step) {
    // Steps from done onward could only be redone; a new step drops them and their bytes leave
    // held.
    for (auto it = history.begin() + std::ptrdiff_t(done); it != history.end(); ++it)
        held -= it->other.size();
    history.erase(history.begin() + std::ptrdiff_t(done), history.end());
    if (clean && *clean > done)
        clean.reset(); // the saved state was among the steps taken back
    held += step.other.size();
    history.push_back(std::move(step));
    ++done;
    // The newest step is always kept, even alone over kHistoryBytes. Each dropped step shifts done
    // and the saved index down by one; a saved index of 0 lay before the dropped step and can no
    // longer be reached.
    while (history.size() > 1 && (history.size() > kHistorySteps || held > kHistoryBytes)) {
        held -= history.front().other.size();
        history.pop_front();
        --done;
        if (clean)
            clean = *clean == 0 ? std::nullopt : std::optional(*clean - 1);
    }
    open = Open::None;
}

void HexDocument::Swap(Step& step) {
    // A step is its own inverse: swapping its bytes with the document's undoes it and swapping
    // again redoes it. held is adjusted before the swap, when the document's bytes become the
    // step's.
    if (step.whole) {
        held = held - step.other.size() + bytes.size();
        std::swap(bytes, step.other);
        return;
    }
    std::swap_ranges(step.other.begin(), step.other.end(), bytes.begin() + step.position);
}

bool HexDocument::Undo() {
    if (!CanUndo())
        return false;
    // Cursors are clamped because the size may differ from when the step was made; the nibble is
    // dropped on an empty document and the selection ends.
    Step& step = history[--done];
    Swap(step);
    cursor = Clamp(step.cursorBefore);
    lowNibble = step.lowBefore && !Empty();
    anchor.reset();
    open = Open::None;
    return true;
}

bool HexDocument::Redo() {
    if (!CanRedo())
        return false;
    Step& step = history[done++];
    Swap(step);
    cursor = Clamp(step.cursorAfter);
    lowNibble = step.lowAfter && !Empty();
    anchor.reset();
    open = Open::None;
    return true;
}

void HexDocument::ReplaceWhole(std::vector<std::uint8_t> content, std::int64_t cursorAfter) {
    Step step{0, std::move(bytes), true, cursor, lowNibble};
    bytes = std::move(content);
    cursor = Clamp(cursorAfter);
    lowNibble = false;
    anchor.reset();
    step.cursorAfter = cursor;
    Record(std::move(step));
}

void HexDocument::Clear() {
    // An empty document stays as it is; an Append after it is the load's one step.
    if (!Empty())
        ReplaceWhole({}, 0);
    cursor = 0;
    lowNibble = false;
    anchor.reset();
    clean = done;
    open = Open::Load;
}

void HexDocument::Append(const std::uint8_t* data, std::int64_t count) {
    if (!data || count <= 0)
        return;
    const bool wasClean = !Modified();
    // The Clear's whole step already holds the content from before the load, so the bytes grow in
    // place and only that step's cursorAfter moves to the last byte; otherwise one whole step
    // records the grown content.
    if (open == Open::Load && CanUndo() && !CanRedo() && history.back().whole) {
        // The same load as the Clear before: its step already holds the older content.
        bytes.insert(bytes.end(), data, data + count);
        history.back().cursorAfter = cursor = Size() - 1;
    } else {
        std::vector<std::uint8_t> grown;
        grown.reserve(bytes.size() + size_t(count));
        grown.insert(grown.end(), bytes.begin(), bytes.end());
        grown.insert(grown.end(), data, data + count);
        ReplaceWhole(std::move(grown), std::int64_t(bytes.size()) + count - 1);
    }
    lowNibble = false;
    // A document unchanged since its save stays unchanged after the load: the appended bytes count
    // as saved.
    if (wasClean)
        clean = done;
    open = Open::Load;
}

void HexDocument::Assign(std::vector<std::uint8_t> content) {
    ReplaceWhole(std::move(content), 0);
    clean = done;
}

void HexDocument::Replace(std::vector<std::uint8_t> content) {
    ReplaceWhole(std::move(content), 0);
}

std::int64_t HexDocument::CopyOut(std::int64_t from, std::uint8_t* target,
                                  std::int64_t count) const {
    if (!target || from < 0 || from >= Size() || count <= 0)
        return 0;
    const std::int64_t copied = std::min(count, Size() - from);
    std::memcpy(target, bytes.data() + from, size_t(copied));
    return copied;
}

std::int64_t HexDocument::Clamp(std::int64_t position) const {
    if (Empty())
        return 0;
    return std::clamp<std::int64_t>(position, 0, Size() - 1);
}

void HexDocument::MoveTo(std::int64_t position, bool extend, bool low) {
    open = Open::None;
    const std::int64_t target = Clamp(position);
    if (extend && !Empty()) {
        if (!anchor)
            anchor = cursor;
    } else {
        anchor.reset();
    }
    cursor = target;
    lowNibble = low && !Empty();
}

// Targets may lie outside the bytes (Left at 0 gives -1, RowEnd in a short last row passes the
// end); MoveTo clamps them. Move never calls this on an empty document, where last is -1.
std::int64_t HexDocument::Target(HexMove move, std::int64_t pageRows) const {
    const std::int64_t last = Size() - 1;
    const std::int64_t column = cursor % kRowBytes;
    const std::int64_t rowStart = cursor - column;
    const std::int64_t lastRowStart = last - last % kRowBytes;
    const std::int64_t page = std::max<std::int64_t>(pageRows, 1) * kRowBytes;
    switch (move) {
    case HexMove::Left:
        return cursor - 1;
    case HexMove::Right:
        return cursor + 1;
    case HexMove::Up:
        return cursor >= kRowBytes ? cursor - kRowBytes : cursor;
    case HexMove::Down:
        // From a column the last row does not reach, Down goes to the last byte; on the last row
        // it stays.
        if (cursor + kRowBytes <= last)
            return cursor + kRowBytes;
        return rowStart < lastRowStart ? last : cursor;
    case HexMove::PageUp:
        return cursor >= page ? cursor - page : column;
    case HexMove::PageDown:
        if (cursor + page <= last)
            return cursor + page;
        return std::min(lastRowStart + column, last);
    case HexMove::RowStart:
        return rowStart;
    case HexMove::RowEnd:
        return rowStart + kRowBytes - 1;
    case HexMove::DataStart:
        return 0;
    case HexMove::DataEnd:
        return last;
    }
    return cursor;
}

void HexDocument::Move(HexMove move, std::int64_t pageRows, bool extend) {
    if (Empty())
        return;
    MoveTo(Target(move, pageRows), extend);
}

std::int64_t HexDocument::SelectionStart() const {
    return anchor ? std::min(*anchor, cursor) : cursor;
}

std::int64_t HexDocument::SelectionEnd() const {
    return anchor ? std::max(*anchor, cursor) : cursor;
}

bool HexDocument::IsSelected(std::int64_t position) const {
    return anchor && position >= SelectionStart() && position <= SelectionEnd();
}

void HexDocument::SelectAll() {
    open = Open::None;
    if (Empty())
        return;
    anchor = 0;
    cursor = Size() - 1;
    lowNibble = false;
}

bool HexDocument::TypeHexDigit(char digit) {
    const int value = HexDigitValue(digit);
    if (value < 0 || Empty())
        return false;
    anchor.reset();
    const std::uint8_t old = At(cursor);
    // The first digit sets the high nibble and the second the low: 0x3C with 'A' then '5' gives
    // 0xAC, then 0xA5, and the cursor passes to the next byte, or stays on the last one.
    const auto typed =
        lowNibble ? std::uint8_t((old & 0xF0) | value) : std::uint8_t((old & 0x0F) | (value << 4));
    // The low nibble right after the high one is the same step: the byte typed.
    const bool joins = lowNibble && open == Open::Nibble && CanUndo() && !CanRedo() &&
                       !history.back().whole && history.back().position == cursor;
    Step step{cursor, {old}, false, cursor, lowNibble};
    bytes[size_t(cursor)] = typed;
    if (!lowNibble) {
        lowNibble = true;
    } else {
        lowNibble = false;
        cursor = Clamp(cursor + 1);
    }
    // Joining only moves the last step's end and keeps its old byte, so one undo restores the byte
    // from before both digits.
    if (joins) {
        history.back().cursorAfter = cursor;
        history.back().lowAfter = lowNibble;
        open = Open::None;
        return true;
    }
    step.cursorAfter = cursor;
    step.lowAfter = lowNibble;
    Record(std::move(step));
    open = lowNibble ? Open::Nibble : Open::None;
    return true;
}

void HexDocument::Select(std::int64_t first, std::int64_t last) {
    open = Open::None;
    if (Empty())
        return;
    anchor = Clamp(last);
    cursor = Clamp(first);
    lowNibble = false;
}

std::string HexDocument::SelectionHex() const {
    if (Empty())
        return {};
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const std::int64_t first = SelectionStart();
    const std::int64_t last = SelectionEnd();
    std::string text;
    text.reserve(size_t(last - first + 1) * 3);
    // Two capital digits per byte, a blank between: bytes 0x0A and 0xFF give "0A FF"; without an
    // anchor it is the cursor's byte alone.
    for (std::int64_t i = first; i <= last; ++i) {
        if (i > first)
            text += ' ';
        text += kDigits[At(i) >> 4];
        text += kDigits[At(i) & 0xF];
    }
    return text;
}
