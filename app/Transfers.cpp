/*
 * Helpers shared by the transfer commands. TransferFailures collects each failure as a red log
 * line, then either lists them in one warning box (Report) or turns the counts into the command's
 * outcome line (Summarise). The outcome line is chosen from three helpers: all done, some failed,
 * or all failed. ReplaceQuestion asks the Replace, Skip, Replace all or Stop question and
 * remembers Replace all for the rest of the command. LocalEntryToReplace tells whether a local
 * save would replace something.
 */
#include "app/Transfers.h"

#include "app/Main.h"
#include "phone/Log.h"
#include "support/Amounts.h"
#include "support/Texts.h"

#include <QCoreApplication>

#include <sys/stat.h>

namespace {
// Most failures a box lists before it points to the log.
constexpr std::size_t kLinesShown = 15;
} // namespace

// The line reaches the log at once, so it is seen even when the command ends without a report.
void TransferFailures::Add(const std::string& line) {
    WriteLog(clLogRed, "%s", line.c_str());
    lines.push_back(line);
}

// Nothing failed, no box. With 20 lines the box holds the heading, the first 15 lines, and "...
// and 5 more (see the log)".
void TransferFailures::Report(TMainForm& form, const QString& caption,
                              const QString& heading) const {
    if (lines.empty())
        return;
    QString text = heading + QLatin1Char('\n');
    for (std::size_t i = 0; i < lines.size() && i < kLinesShown; ++i)
        text += QLatin1Char('\n') + QString::fromUtf8(lines[i].c_str());
    if (lines.size() > kLinesShown)
        text += QLatin1Char('\n') +
                QCoreApplication::translate("TMainForm", "... and %n more (see the log)", nullptr,
                                            int(lines.size() - kLinesShown));
    form.ui.MessageBox(caption, text, platform::ui::MessageIcon::Warning,
                       platform::ui::MessageButtons::Ok);
}

namespace {

// "Download: 3 files saved, 12.30 KB."
std::string DoneText(const char* caption, long long files, const char* amount, TransferDone done) {
    // One file takes the singular text. Any other count, zero included, passes it to Translated
    // for the language's plural form.
    const bool one = files == 1;
    switch (done) {
    case TransferDone::Saved:
        return one ? FormatText(Translated("Messages", "%s: %lld file saved, %s."), caption, files,
                                amount)
                   : FormatText(Translated("Messages", "%s: %lld files saved, %s.", nullptr, files),
                                caption, files, amount);
    case TransferDone::Sent:
        return one ? FormatText(Translated("Messages", "%s: %lld file sent, %s."), caption, files,
                                amount)
                   : FormatText(Translated("Messages", "%s: %lld files sent, %s.", nullptr, files),
                                caption, files, amount);
    case TransferDone::Copied:
        return one ? FormatText(Translated("Messages", "%s: %lld file copied, %s."), caption, files,
                                amount)
                   : FormatText(
                         Translated("Messages", "%s: %lld files copied, %s.", nullptr, files),
                         caption, files, amount);
    }
    return {};
}

// "Download: 2 of 5 files not saved."
std::string SomeFailedText(const char* caption, long long failed, long long files,
                           TransferDone done) {
    // No singular is needed, since the line always names failed of files.
    switch (done) {
    case TransferDone::Saved:
        return FormatText(Translated("Messages", "%s: %lld of %lld files not saved."), caption,
                          failed, files);
    case TransferDone::Sent:
        return FormatText(Translated("Messages", "%s: %lld of %lld files not sent."), caption,
                          failed, files);
    case TransferDone::Copied:
        return FormatText(Translated("Messages", "%s: %lld of %lld files not copied."), caption,
                          failed, files);
    }
    return {};
}

// "Download: 5 files not saved."
std::string AllFailedText(const char* caption, long long failed, TransferDone done) {
    // One failure takes the singular text; any other count takes the plural form.
    const bool one = failed == 1;
    switch (done) {
    case TransferDone::Saved:
        return one ? FormatText(Translated("Messages", "%s: %lld file not saved."), caption, failed)
                   : FormatText(
                         Translated("Messages", "%s: %lld files not saved.", nullptr, failed),
                         caption, failed);
    case TransferDone::Sent:
        return one ? FormatText(Translated("Messages", "%s: %lld file not sent."), caption, failed)
                   : FormatText(Translated("Messages", "%s: %lld files not sent.", nullptr, failed),
                                caption, failed);
    case TransferDone::Copied:
        return one ? FormatText(Translated("Messages", "%s: %lld file not copied."), caption,
                                failed)
                   : FormatText(
                         Translated("Messages", "%s: %lld files not copied.", nullptr, failed),
                         caption, failed);
    }
    return {};
}

} // namespace

// Each failure counts as one unfinished file. With no failures the line gives files and amount.
// For 2 failures of 5 files it reads "2 of 5 files not saved". For 5 of 5, or more failures than
// files, it takes the all-failed wording. Any failure marks the verdict as failed.
void TransferFailures::Summarise(TMainForm& form, const char* caption, std::int64_t files,
                                 std::uint64_t bytes, TransferDone done) const {
    if (lines.empty()) {
        form.SummariseOutcome(DoneText(caption, files, AmountText(bytes).c_str(), done));
        return;
    }
    const auto failed = static_cast<long long>(lines.size());
    form.SummariseOutcome(failed < files ? SomeFailedText(caption, failed, files, done)
                                         : AllFailedText(caption, failed, done),
                          Verdict::Failed);
}

// After Replace all, no box is shown again for this question.
ReplaceAnswer ReplaceQuestion::Ask(const QString& text) {
    if (all)
        return ReplaceAnswer::Replace;
    switch (ui.MessageBox(caption, text, platform::ui::MessageIcon::Question,
                          platform::ui::MessageButtons::ReplaceSkipAllStop)) {
    case platform::ui::MessageAnswer::ReplaceAll:
        all = true;
        return ReplaceAnswer::Replace;
    case platform::ui::MessageAnswer::Replace:
        return ReplaceAnswer::Replace;
    case platform::ui::MessageAnswer::Skip:
        return ReplaceAnswer::Skip;
    // Stop, or a box closed without an answer, stops the command.
    default:
        return ReplaceAnswer::Stop;
    }
}

// lstat looks at the entry, not at what a link points to, so a link to a folder counts as
// something to replace. A missing path, or one that cannot be read, gives false.
bool LocalEntryToReplace(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}
