/*
 * Gathers transfer failures as red log lines when they happen. At the command's end it reports
 * them in one warning box and one outcome summary. It also asks the replace question, whose
 * Replace All answer holds for the rest of that ReplaceQuestion's life, and tells whether a local
 * path holds something other than a folder.
 */
#include "fm/Transfers.h"

#include "app/Main.h"
#include "phone/Log.h"
#include "support/Amounts.h"

#include <sys/stat.h>

namespace {
// The box lists at most this many failures: 20 failures show 15 lines and "... and 5 more (see the
// log)".
constexpr std::size_t kLinesShown = 15;
} // namespace

void TransferFailures::Add(const std::string& line) {
    WriteLog(clLogRed, "%s", line.c_str());
    lines.push_back(line);
}

void TransferFailures::Report(TMainForm& form, const QString& caption,
                              const QString& heading) const {
    if (lines.empty())
        return;
    QString text = heading + QLatin1Char('\n');
    for (std::size_t i = 0; i < lines.size() && i < kLinesShown; ++i)
        text += QLatin1Char('\n') + QString::fromUtf8(lines[i].c_str());
    if (lines.size() > kLinesShown)
        text += QStringLiteral("\n... and %1 more (see the log)").arg(lines.size() - kLinesShown);
    form.ui.MessageBox(caption, text, platform::ui::MessageIcon::Warning,
                       platform::ui::MessageButtons::Ok);
}

void TransferFailures::Summarise(TMainForm& form, const char* caption, std::int64_t files,
                                 std::uint64_t bytes, const char* done) const {
    const auto filesText = [](std::int64_t count) {
        return std::to_string(count) + (count == 1 ? " file" : " files");
    };
    // With nothing failed the summary counts all files and bytes, for example "Upload: 2 files
    // sent, …".
    if (lines.empty()) {
        form.SummariseOutcome(std::string(caption) + ": " + filesText(files) + " " + done + ", " +
                              AmountText(bytes) + ".");
        return;
    }
    const auto failed = std::int64_t(lines.size());
    // Example: 3 failures among 10 files reads "3 of 10 files not sent."; with failures equal to
    // or above the file count only the failure count is given.
    form.SummariseOutcome(std::string(caption) + ": " +
                              (failed < files ? std::to_string(failed) + " of " + filesText(files)
                                              : filesText(failed)) +
                              " not " + done + ".",
                          Verdict::Failed);
}

ReplaceAnswer ReplaceQuestion::Ask(const QString& text) {
    // Once Replace All was answered, later files are replaced without asking again.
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
    // Any other answer, including a box closed without a button, stops the transfer.
    default:
        return ReplaceAnswer::Stop;
    }
}

bool LocalEntryToReplace(const std::string& path) {
    struct stat status {};
    // lstat looks at a link itself, not at its target, so a link, even one to a folder, counts as
    // an entry to replace. A path that does not exist gives false.
    return ::lstat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}
