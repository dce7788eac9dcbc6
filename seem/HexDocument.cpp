#include "seem/HexDocument.h"

#include <algorithm>
#include <cstring>

int HexDigitValue(char digit) {
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (digit >= 'a' && digit <= 'f')
        return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F')
        return digit - 'A' + 10;
    return -1;
}

std::optional<std::uint8_t> HexDocument::CursorValue() const {
    if (Empty())
        return std::nullopt;
    return At(cursor);
}

bool HexDocument::SetByte(std::int64_t position, std::uint8_t value) {
    if (position < 0 || position >= Size())
        return false;
    bytes[size_t(position)] = value;
    modified = true;
    return true;
}

void HexDocument::Clear() {
    bytes = {};
    cursor = 0;
    lowNibble = false;
    anchor.reset();
    modified = false;
}

void HexDocument::Append(const std::uint8_t* data, std::int64_t count) {
    if (!data || count <= 0)
        return;
    bytes.insert(bytes.end(), data, data + count);
    cursor = Size() - 1;
    lowNibble = false;
}

void HexDocument::Assign(std::vector<std::uint8_t> content) {
    bytes = std::move(content);
    cursor = 0;
    lowNibble = false;
    anchor.reset();
    modified = false;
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
    const auto typed =
        lowNibble ? std::uint8_t((old & 0xF0) | value) : std::uint8_t((old & 0x0F) | (value << 4));
    SetByte(cursor, typed);
    if (!lowNibble) {
        lowNibble = true;
    } else {
        lowNibble = false;
        cursor = Clamp(cursor + 1);
    }
    return true;
}

std::string HexDocument::SelectionHex() const {
    if (Empty())
        return {};
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const std::int64_t first = SelectionStart();
    const std::int64_t last = SelectionEnd();
    std::string text;
    text.reserve(size_t(last - first + 1) * 3);
    for (std::int64_t i = first; i <= last; ++i) {
        if (i > first)
            text += ' ';
        text += kDigits[At(i) >> 4];
        text += kDigits[At(i) & 0xF];
    }
    return text;
}
