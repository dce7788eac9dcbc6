// The window's side of the message log: every line shown in the log view and the status bar,
// and the log saved as an RTF document.

#include "app/Main.h"
#include "app/RtfLog.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSaveFile>
#include <QScrollBar>
#include <QTextCursor>
#include <QThread>

void TMainForm::ShowLogLine(LogColour colour, const char* line) {
    // The line lives only during this call: copy it before anything else runs.
    const QString text = QString::fromUtf8(line ? line : "");
    if (QThread::currentThread() != thread()) {
        // Widgets belong to the window's thread: a line from elsewhere is queued to it.
        QMetaObject::invokeMethod(
            this, [this, colour, text] { ShowLogLine(colour, text.toUtf8().constData()); },
            Qt::QueuedConnection);
        return;
    }
    const QColor qcolour(colour.r, colour.g, colour.b);

    QScrollBar* scroll = log->verticalScrollBar();
    const bool atEnd = scroll->value() == scroll->maximum();
    QTextCharFormat format;
    format.setForeground(qcolour);
    QTextCursor cursor(log->document());
    cursor.movePosition(QTextCursor::End);
    if (logHasLines)
        cursor.insertBlock(QTextBlockFormat(), format);
    cursor.insertText(text, format);
    logHasLines = true;
    if (atEnd)
        scroll->setValue(scroll->maximum());

    QPalette palette = sBar->palette();
    palette.setColor(QPalette::WindowText, qcolour);
    sBar->setPalette(palette);
    sBarPanel0->setText(text);

    QCoreApplication::processEvents();
}

void TMainForm::btnSaveLogClick() {
    const std::optional<QString> name = ui.SaveFileName(sdLog, QString());
    if (!name)
        return;
    const std::string rtf = RtfDocument(LogLines(*log->document()), log->font().family());
    // The file is replaced whole or not at all: a failed save leaves an older file intact.
    QSaveFile file(*name);
    const bool saved = file.open(QIODevice::WriteOnly) &&
                       file.write(rtf.data(), static_cast<qint64>(rtf.size())) ==
                           static_cast<qint64>(rtf.size()) &&
                       file.commit();
    if (!saved)
        ui.MessageBox(
            QGuiApplication::applicationDisplayName(),
            QStringLiteral("Cannot create file \"%1\". %2").arg(*name, file.errorString()),
            platform::ui::MessageIcon::Error, platform::ui::MessageButtons::Ok);
}
