/*
 * Stores the log's lines packed into large byte blocks, with one small record per row giving its
 * block, offset, length, colour and age in seconds. Append cuts incoming text at line breaks and
 * passes each piece to AppendRow. AppendRow copies the bytes and announces the new row to attached
 * views. Bytes, Text, PlainText and Find read rows back through their records, and data serves the
 * same rows to Qt's views, with the colour as foreground and the local time as tooltip.
 */
#include "app/LogModel.h"

#include "support/AsciiCase.h"

#include <QLocale>

#include <algorithm>
#include <cstring>

LogModel::LogModel(QObject* parent) : QAbstractListModel(parent) {}

LogModel::~LogModel() = default;

namespace {

// Where the next line break in `bytes` starts and how long it is: "\n", "\r", "\r\n" and the
// paragraph separator U+2029 (a text document, too, starts a new paragraph at each); none when
// there is none.
std::optional<std::pair<size_t, size_t>> NextBreak(std::string_view bytes) {
    // The first break found wins, so "\r\n" counts as one two-byte break, not as "\r" followed by
    // "\n".
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n')
            return std::pair{i, size_t{1}};
        if (bytes[i] == '\r')
            return std::pair{i, bytes.substr(i, 2) == "\r\n" ? size_t{2} : size_t{1}};
        // Near the end of the input, substr returns fewer than three bytes and the comparison
        // fails, so a cut-off separator is left as text.
        if (bytes[i] == '\xE2' && bytes.substr(i, 3) == "\xE2\x80\xA9")
            return std::pair{i, size_t{3}};
    }
    return std::nullopt;
}

} // namespace

// Each break ends a row and is dropped. What follows the last break is always a row of its own, so
// "a\nb\n" gives "a", "b" and an empty row, and an empty string gives one empty row.
void LogModel::Append(QRgb colour, std::string_view bytes) {
    while (const auto lineBreak = NextBreak(bytes)) {
        AppendRow(colour, bytes.substr(0, lineBreak->first));
        bytes.remove_prefix(lineBreak->first + lineBreak->second);
    }
    AppendRow(colour, bytes);
}

void LogModel::AppendRow(QRgb colour, std::string_view bytes) {
    const auto length = static_cast<std::uint32_t>(bytes.size());
    if (blocks.empty() || length > kBlockSize - blockUsed) {
        // A new block; a line longer than a block fills one of its own, which takes no more.
        blocks.push_back(std::make_unique<char[]>(std::max(length, kBlockSize)));
        blockUsed = 0;
    }
    const auto block = static_cast<std::uint32_t>(blocks.size() - 1);
    if (length > 0)
        std::memcpy(blocks.back().get() + blockUsed, bytes.data(), length);
    const int row = Count();
    // The row is announced before the record is added and closed after it, so views never see a
    // count that disagrees with the records.
    beginInsertRows(QModelIndex(), row, row);
    const auto second =
        static_cast<std::uint32_t>(std::max<qint64>(0, start.secsTo(QDateTime::currentDateTime())));
    records.push_back({block, blockUsed, length, colour, second});
    // A line longer than a block marks its block as full, so the next line opens a new block.
    blockUsed = length > kBlockSize ? kBlockSize : blockUsed + length;
    endInsertRows();
}

std::string_view LogModel::Bytes(int row) const {
    const Record& record = records[static_cast<size_t>(row)];
    return {blocks[record.block].get() + record.offset, record.length};
}

QString LogModel::PlainText(int first, int last) const {
    if (first > last)
        std::swap(first, last);
    std::string text;
    for (int row = std::max(first, 0); row <= last && row < Count(); ++row) {
        if (row > first)
            text += '\n';
        text += Bytes(row);
    }
    return QString::fromUtf8(text);
}

std::optional<int> LogModel::Find(const QString& needle, int from, bool forward) const {
    const int count = Count();
    if (needle.isEmpty() || count == 0)
        return std::nullopt;
    // The search runs on the UTF-8 bytes, comparing each pair of bytes through AsciiLower.
    const QByteArray wanted = needle.toUtf8();
    const auto same = [](char a, char b) { return AsciiLower(a) == AsciiLower(b); };
    const auto holds = [&](int row) {
        const std::string_view line = Bytes(row);
        return std::search(line.begin(), line.end(), wanted.begin(), wanted.end(), same) !=
               line.end();
    };
    // An out-of-range from makes the loop begin at row 0 going forwards and at row count-1 going
    // backwards.
    if (from < 0 || from >= count)
        from = forward ? count - 1 : 0;
    // Going backwards steps by count-1, which modulo count is one row back. With count 5 and from
    // 3, forwards visits 4, 0, 1, 2, 3 and backwards visits 2, 1, 0, 4, 3.
    const int step = forward ? 1 : count - 1;
    for (int i = 1, row = (from + step) % count; i <= count; ++i, row = (row + step) % count) {
        if (holds(row))
            return row;
    }
    return std::nullopt;
}

int LogModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Count();
}

QVariant LogModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= Count())
        return {};
    if (role == Qt::DisplayRole)
        return Text(index.row());
    if (role == Qt::ForegroundRole)
        return QColor(Colour(index.row()));
    if (role == Qt::ToolTipRole)
        return QLocale::system().toString(Time(index.row()), QLocale::LongFormat);
    return {};
}

QDateTime LogModel::Time(int row) const {
    return start.addSecs(records[static_cast<size_t>(row)].second);
}
