#pragma once
// The message log's lines: every line since start, each kept once as its bytes (UTF-8, as
// written) and its colour. Appending costs constant time and about the line's own length in
// memory; nothing ever removes a line. It is the model behind the log view and the source of
// the saved log.

#include <QAbstractListModel>
#include <QColor>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

class LogModel : public QAbstractListModel {
    Q_OBJECT

public:
    explicit LogModel(QObject* parent = nullptr);
    ~LogModel() override;

    // Appends one line in its colour as the new last row. A line holding line breaks ("\n",
    // "\r", "\r\n", U+2029) gives one row per piece, all in its colour.
    void Append(QRgb colour, std::string_view bytes);

    [[nodiscard]] int Count() const { return static_cast<int>(records.size()); }
    [[nodiscard]] std::string_view Bytes(int row) const;
    [[nodiscard]] QString Text(int row) const { return QString::fromUtf8(Bytes(row)); }
    [[nodiscard]] QRgb Colour(int row) const { return records[static_cast<size_t>(row)].colour; }
    // When the line was written, to the second (local time); the view shows it as the line's
    // tooltip. The saved log does not hold it.
    [[nodiscard]] QDateTime Time(int row) const;

    // Rows first to last (in either order), as plain text: one line a line, "\n" between them.
    [[nodiscard]] QString PlainText(int first, int last) const;

    // The next row holding `needle` (letter case ignored), searching forwards or backwards
    // from the row after (before) `from` and going round the end; `from` itself comes last.
    // From -1 the search starts at the first (last) row. None when no row holds it.
    [[nodiscard]] std::optional<int> Find(const QString& needle, int from, bool forward) const;

    // The model's rows for Qt's item views: the text, and its colour as the foreground.
    [[nodiscard]] int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;

private:
    // Where a line's bytes are: in which block, from which offset, how many.
    struct Record {
        std::uint32_t block;
        std::uint32_t offset;
        std::uint32_t length;
        QRgb colour;
        std::uint32_t second; // written this many seconds after `start`
    };
    // Lines are packed into blocks of this size; a longer line gets a block of its own.
    static constexpr std::uint32_t kBlockSize = 64 * 1024;

    void AppendRow(QRgb colour, std::string_view bytes);

    std::vector<std::unique_ptr<char[]>> blocks;
    std::uint32_t blockUsed = kBlockSize; // bytes used of the last block; full before the first
    std::deque<Record> records;
    QDateTime start = QDateTime::currentDateTime();
};
