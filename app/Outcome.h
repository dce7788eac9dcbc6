#pragma once
// The last command's outcome: what the status bar's outcome area keeps in sight until the next
// command. A command is watched from its start to its end (OutcomeScope); every log line written
// meanwhile is observed. The outcome is red when any line was red, and its text is the command's
// own summary when it gave one, else its last red line (when it failed) or its last green line,
// else its last black line other than "Ready", preferring the program's own lines to the phone
// library's. A command that wrote no such line and gave no summary did nothing to tell: the
// previous outcome stays.

#include "phone/Log.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

// What a command's own summary says of it.
enum class Verdict {
    Done,           // done, unless a red line says otherwise
    Failed,         // failed
    DoneDespiteRed, // done: its red lines so far were expected (a probe that must fail)
};

struct Outcome {
    std::string caption; // the command's ("Upload")
    bool failed = false;
    std::string text;
    int firstLine = 0; // the log rows the command wrote: first and last
    int lastLine = -1;
    bool phoneWentAway = false; // the command failed after the phone was pulled out
    double seconds = 0;         // how long the command ran
};

class CommandOutcome {
public:
    using Clock = std::chrono::steady_clock;

    // A command starts, named by its caption ("Upload"); the log holds logRows lines. A command
    // started while another is watched is part of that one: true only for the outermost.
    bool Begin(std::string_view caption, int logRows, bool phoneConnected,
               Clock::time_point now = Clock::now());
    // A log line written (watched or not: only a watched command keeps it).
    void Observe(LogColour colour, std::string_view line);
    // The command's own one-line result, replacing what its lines would give.
    void Summarise(std::string_view text, Verdict verdict = Verdict::Done);
    // A command ends; the outermost one gives its outcome, or none when it had nothing to tell.
    std::optional<Outcome> End(int logRows, bool phoneConnected,
                               Clock::time_point now = Clock::now());

    [[nodiscard]] bool Watching() const { return depth > 0; }

private:
    int depth = 0;
    std::string caption;
    int firstLine = 0;
    bool connectedAtStart = false;
    Clock::time_point started;
    bool red = false;
    bool redAfterSummary = false; // a red line since the summary
    std::string summary;
    Verdict verdict = Verdict::Done;
    std::string lastRed, lastGreen, lastBlack; // the program's own lines
    std::string lastLibraryRed, lastLibGreen;  // the phone library's ("linkcore.")
};

// The message of a command cut short by a pulled phone.
[[nodiscard]] std::string PhoneWentAwayMessage(std::string_view caption);
