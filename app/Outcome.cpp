/*
 * Watches one outermost command between Begin and End, counting nested Begin/End pairs in depth so
 * that only the outermost pair resets the state and reports. While a command is watched, Observe
 * sorts each log line by colour and by whether it is the phone library's, keeping the latest line
 * of each kind, and Summarise records the command's own result. End turns that state into an
 * Outcome: whether the command failed, which text to show, the log rows it spanned and the seconds
 * it ran.
 */
#include "app/Outcome.h"

#include "support/Texts.h"

namespace {

// A line counts as the library's when "linkcore." appears anywhere in it, not only at its start.
bool IsLibraryLine(std::string_view line) {
    return line.find("linkcore.") != std::string_view::npos;
}

} // namespace

bool CommandOutcome::Begin(std::string_view name, int logRows, bool phoneConnected,
                           Clock::time_point now) {
    // Post-increment: the outermost Begin sees 0 and resets everything, while a nested Begin only
    // deepens the count and leaves the outer command's lines and summary in place.
    if (depth++ > 0)
        return false;
    caption.assign(name);
    firstLine = logRows;
    connectedAtStart = phoneConnected;
    started = now;
    red = false;
    redAfterSummary = false;
    summary.clear();
    verdict = Verdict::Done;
    lastRed.clear();
    lastGreen.clear();
    lastBlack.clear();
    lastLibraryRed.clear();
    lastLibGreen.clear();
    return true;
}

void CommandOutcome::Observe(LogColour colour, std::string_view line) {
    if (depth == 0 || line.empty())
        return;
    const bool library = IsLibraryLine(line);
    if (colour == clLogRed) {
        red = true;
        redAfterSummary = true;
        (library ? lastLibraryRed : lastRed).assign(line);
    } else if (colour == clLogGreen) {
        (library ? lastLibGreen : lastGreen).assign(line);
    } else if (!library && line != "Ready" && line != Translated("Log", "Ready")) {
        // Any colour other than red or green counts as black here, and "Ready" is skipped in both
        // its English and translated forms so the idle status never becomes the outcome.
        lastBlack.assign(line);
    }
}

void CommandOutcome::Summarise(std::string_view text, Verdict said) {
    if (depth == 0)
        return;
    summary.assign(text);
    verdict = said;
    redAfterSummary = false;
}

std::optional<Outcome> CommandOutcome::End(int logRows, bool phoneConnected,
                                           Clock::time_point now) {
    // Only the End that brings depth back to 0 builds an outcome, and an End at depth 0 does
    // nothing.
    if (depth == 0 || --depth > 0)
        return std::nullopt;
    Outcome outcome;
    outcome.caption = caption;
    const bool summarised = !summary.empty();
    // With no summary or a plain Done verdict, any red line fails the command; Failed always
    // fails; with DoneDespiteRed, only red lines after the summary fail it, so a probe's expected
    // red line leaves failed false.
    if (!summarised || verdict == Verdict::Done)
        outcome.failed = red;
    else
        outcome.failed = verdict == Verdict::Failed || redAfterSummary;
    outcome.firstLine = firstLine;
    // A command that began at 10 rows and ended at 14 wrote rows 10 to 13; one that wrote nothing
    // has lastLine below firstLine.
    outcome.lastLine = logRows - 1;
    outcome.seconds = std::chrono::duration<double>(now - started).count();
    outcome.phoneWentAway = outcome.failed && connectedAtStart && !phoneConnected;
    if (outcome.phoneWentAway) {
        outcome.text = FormatText(
            Translated("Messages", "%s cut short: the phone was disconnected."), caption.c_str());
    } else if (summarised && (verdict == Verdict::Failed || !outcome.failed)) {
        outcome.text = summary;
    } else if (outcome.failed) {
        // When the program wrote no red line of its own, the library's red line is used, prefixed
        // with the caption.
        outcome.text = !lastRed.empty() ? lastRed : caption + ": " + lastLibraryRed;
    } else if (!lastGreen.empty()) {
        outcome.text = lastGreen;
    } else if (!lastBlack.empty()) {
        outcome.text = lastBlack;
    } else if (!lastLibGreen.empty()) {
        outcome.text = FormatText(Translated("Messages", "%s: done."), caption.c_str());
    } else {
        // There is no summary and no kept line, so the caller keeps the previous outcome.
        return std::nullopt;
    }
    return outcome;
}

std::string PhoneWentAwayMessage(std::string_view caption) {
    return FormatText(Translated("Messages",
                                 "The phone was disconnected during %s. The command was "
                                 "cut short; the log tells what was done before."),
                      std::string(caption).c_str());
}
