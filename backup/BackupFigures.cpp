/*
 * Builds the text of a backup category's figures label: file count, size and, once a pace is
 * known, an estimated duration. Below 1024 bytes the size is counted in bytes; above that it is
 * given in kilobytes.
 */
#include "backup/BackupFigures.h"

#include "support/Amounts.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

// The texts are the main window's: its context in the translation.

namespace {

// "1 byte", "700 bytes" (counted as the user's language counts), from 1 KB on "12.50 KB".
QString Amount(std::uint64_t bytes) {
    if (bytes >= 1024)
        return QString::fromStdString(KilobytesText(static_cast<double>(bytes)));
    return bytes == 1 ? QCoreApplication::translate("TMainForm", "1 byte")
                      : QCoreApplication::translate("TMainForm", "%n bytes", nullptr, int(bytes));
}

} // namespace

QString BackupFiguresLabel(std::int64_t files, std::uint64_t bytes, double pace, bool whole) {
    // With no files, "no files listed" replaces "no files" when the listing was not whole.
    if (files == 0)
        return whole ? QCoreApplication::translate("TMainForm", "no files")
                     : QCoreApplication::translate("TMainForm", "no files listed");
    QString text =
        files == 1 ? QCoreApplication::translate("TMainForm", "1 file, %1").arg(Amount(bytes))
                   : QCoreApplication::translate("TMainForm", "%n files, %1", nullptr, int(files))
                         .arg(Amount(bytes));
    // "at least" wraps the count and size before the duration is added, so the duration stays
    // outside it.
    if (!whole)
        text = QCoreApplication::translate("TMainForm", "at least %1").arg(text);
    if (pace > 0) {
        // pace is taken as bytes per second, and the result is rounded up to at least 1 second.
        // For example, 2048 bytes at 1000 per second gives ceil(2.048) = 3 seconds.
        const double seconds = std::ceil(static_cast<double>(bytes) / pace);
        text = QCoreApplication::translate("TMainForm", "%1, about %2")
                   .arg(text, QString::fromStdString(
                                  DurationText(std::max<std::int64_t>(1, std::int64_t(seconds)))));
    }
    return text;
}
