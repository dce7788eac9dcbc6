// The window's side of the message log: every line shown in the log view and the status bar,
// and the log saved as an RTF document.

#include "app/Main.h"
#include "app/OutcomeScope.h"
#include "app/RtfLog.h"
#include "support/Texts.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSaveFile>
#include <QThread>

#include <string>

void TMainForm::ShowLogLine(LogColour colour, const char* line) {
    const std::string_view bytes = line ? line : "";
    if (QThread::currentThread() != thread()) {
        // Widgets belong to the window's thread: a line from elsewhere is queued to it, copied
        // first, since the line lives only during this call.
        QMetaObject::invokeMethod(
            this, [this, colour, copy = std::string(bytes)] { ShowLogLine(colour, copy.c_str()); },
            Qt::QueuedConnection);
        return;
    }
    const QRgb rgb = qRgb(colour.r, colour.g, colour.b);
    log->Model().Append(rgb, bytes);
    commandOutcome.Observe(colour, bytes);

    // A palette set on the status bar reaches every widget in it: only when the colour changes.
    if (statusColour != rgb) {
        QPalette palette = sBar->palette();
        palette.setColor(QPalette::WindowText, QColor(rgb));
        sBar->setPalette(palette);
        statusColour = rgb;
    }
    sBarPanel0->setText(QString::fromUtf8(bytes));

    paintPacer->ProcessEvents();
}

void TMainForm::btnSaveLogClick() {
    const std::optional<QString> name = ui.SaveFileName(sdLog, QString());
    if (!name)
        return;
    const OutcomeScope outcomeScope(*this, Translated("Messages", "Save log"));
    const std::string rtf = LogRtfDocument(log->Model(), log->font().family());
    // The file is replaced whole or not at all: a failed save leaves an older file intact.
    QSaveFile file(*name);
    const bool saved = file.open(QIODevice::WriteOnly) &&
                       file.write(rtf.data(), static_cast<qint64>(rtf.size())) ==
                           static_cast<qint64>(rtf.size()) &&
                       file.commit();
    if (!saved) {
        // The log itself stays as it was: the outcome area alone tells of the save.
        SummariseOutcome(FormatText(Translated("Messages", "Save log: cannot create %s."),
                                    name->toStdString().c_str()),
                         Verdict::Failed);
        ui.MessageBox(QGuiApplication::applicationDisplayName(),
                      tr("Cannot create file \"%1\". %2").arg(*name, file.errorString()),
                      platform::ui::MessageIcon::Error, platform::ui::MessageButtons::Ok);
        return;
    }
    SummariseOutcome(
        FormatText(Translated("Messages", "Log saved to %s."), name->toStdString().c_str()));
}
