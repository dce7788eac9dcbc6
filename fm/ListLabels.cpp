/*
 * Makes the translated texts under the file list: the selected files' count and total, and the
 * volume's free space. Each amount is shown as a number of kilobytes put into a translated "%1
 * KB".
 */
#include "fm/ListLabels.h"

#include "support/Amounts.h"

#include <QCoreApplication>

// The texts are the main window's: its context in the translation.

namespace {

QString Kilobytes(double bytes) {
    return QCoreApplication::translate("TMainForm", "%1 KB")
        .arg(QString::fromStdString(KilobytesNumber(bytes)));
}

} // namespace

QString SelectionLabel(int count, std::uint64_t totalBytes) {
    const QString size = Kilobytes(static_cast<double>(totalBytes));
    // Only two or more files use the plural form with %n; one file and no files have texts of
    // their own.
    if (count >= 2)
        return QCoreApplication::translate("TMainForm", "Selected %n files, size %1", nullptr,
                                           count)
            .arg(size);
    if (count == 1)
        return QCoreApplication::translate("TMainForm", "Selected one file, size %1").arg(size);
    return QCoreApplication::translate("TMainForm", "No files selected");
}

QString FreeSpaceLabel(bool haveVolume, std::int32_t freeBytes) {
    if (!haveVolume)
        return QCoreApplication::translate("TMainForm", "Free space: n/a");
    return QCoreApplication::translate("TMainForm", "Free space: %1")
        .arg(Kilobytes(static_cast<double>(freeBytes)));
}
