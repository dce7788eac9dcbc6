// The status bar's outcome area: the last command's result, kept in sight until the next command
// has one; a click shows its lines in the log. A command cut short by a pulled phone says so in
// a message box; a long command that ends while the user looks at another window is told to
// the desktop.

#include "app/Main.h"
#include "app/OutcomeScope.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>

namespace {

// A command that ran longer than this, ended while the window was not active, is notified.
constexpr double kNoticeSeconds = 10.0;

QIcon DrawOutcomeMark(bool failed) {
    QPixmap mark(12, 12);
    mark.fill(Qt::transparent);
    QPainter painter(&mark);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(failed ? QColor(clLogRed.r, clLogRed.g, clLogRed.b)
                            : QColor(clLogGreen.r, clLogGreen.g, clLogGreen.b));
    painter.drawEllipse(QRectF(1, 1, 10, 10));
    return QIcon(mark);
}

// The two marks are drawn once: a new icon or palette for every command would leave the style's
// pixmap cache a new entry each time.
const QIcon& OutcomeMark(bool failed) {
    static const QIcon done = DrawOutcomeMark(false);
    static const QIcon red = DrawOutcomeMark(true);
    return failed ? red : done;
}

} // namespace

OutcomeScope::OutcomeScope(TMainForm& form, const char* caption) : form(form) {
    form.BeginOutcome(caption);
}

OutcomeScope::~OutcomeScope() {
    form.EndOutcome();
}

void TMainForm::BeginOutcome(const char* caption) {
    // The previous outcome gives the status line its room while the command runs.
    if (commandOutcome.Begin(caption, log->Model().Count(), PhoneConnected, outcomeClock()))
        sBarOutcome->hide();
}

void TMainForm::SummariseOutcome(const std::string& text, Verdict verdict) {
    commandOutcome.Summarise(text, verdict);
}

void TMainForm::EndOutcome() {
    std::optional<Outcome> ended =
        commandOutcome.End(log->Model().Count(), PhoneConnected, outcomeClock());
    if (!ended) {
        if (!commandOutcome.Watching())
            ShowOutcome(); // nothing to tell: the previous outcome stays
        return;
    }
    lastOutcome = std::move(ended);
    ShowOutcome();
    const QString text = QString::fromStdString(lastOutcome->text);
    if (lastOutcome->seconds > kNoticeSeconds && !isActiveWindow())
        ui.Notify(QGuiApplication::applicationDisplayName(), text);
    if (lastOutcome->phoneWentAway)
        ui.ShowMessage(QString::fromStdString(PhoneWentAwayMessage(lastOutcome->caption)));
}

void TMainForm::ShowOutcome() {
    if (!lastOutcome) {
        sBarOutcome->hide();
        return;
    }
    const QString text = QString::fromStdString(lastOutcome->text);
    const QIcon& mark = OutcomeMark(lastOutcome->failed);
    if (sBarOutcome->icon().cacheKey() != mark.cacheKey())
        sBarOutcome->setIcon(mark);
    sBarOutcome->setToolTip(text + QLatin1Char('\n') + tr("Click to see its lines in the log."));
    sBarOutcome->setAccessibleName(
        (lastOutcome->failed ? tr("Failed: %1") : tr("Done: %1")).arg(text));
    const QColor colour = lastOutcome->failed ? QColor(clLogRed.r, clLogRed.g, clLogRed.b)
                                              : QColor(clLogGreen.r, clLogGreen.g, clLogGreen.b);
    if (sBarOutcome->palette().color(QPalette::ButtonText) != colour) {
        QPalette palette = sBarOutcome->palette();
        palette.setColor(QPalette::ButtonText, colour);
        sBarOutcome->setPalette(palette);
    }
    sBarOutcome->show();
    FormResize(); // places it and fits its text
}

void TMainForm::sBarOutcomeClick() {
    if (!lastOutcome)
        return;
    if (QTreeWidgetItem* node = FindNode(QString::fromUtf8(kNodeLog)))
        MenuTree->setCurrentItem(node);
    if (sPanels->currentWidget() != sPanelLog)
        return; // the user stayed where they were
    const int last = std::min(lastOutcome->lastLine, log->Model().Count() - 1);
    if (last < lastOutcome->firstLine)
        return;
    // The command's lines selected, its first one in sight.
    log->Select(last, lastOutcome->firstLine);
    log->setFocus();
}
