// The last command's outcome as the status bar keeps it: its colour and its one line, from the
// log lines the command wrote and its own summary.

#include "app/Outcome.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// One log line as Observe receives it.
struct Line {
    LogColour colour;
    const char* text;
};

// after is an index into the lines: the summary comes before the line at that index, or after all
// of them when it equals their count.
struct Summary {
    const char* text;
    Verdict verdict;
    std::size_t after; // the summary is given after this many lines
};

// One scenario fed to Watch, with the outcome it should produce.
struct Case {
    const char* name;
    std::vector<Line> lines;
    std::optional<Summary> summary;
    bool failed;
    const char* text; // null: no outcome, the previous one stays
};

std::optional<Outcome> Watch(const Case& c) {
    CommandOutcome outcome;
    const CommandOutcome::Clock::time_point start{};
    outcome.Begin("Upload", 7, true, start);
    for (std::size_t i = 0; i <= c.lines.size(); ++i) {
        if (c.summary && c.summary->after == i)
            outcome.Summarise(c.summary->text, c.summary->verdict);
        if (i < c.lines.size())
            outcome.Observe(c.lines[i].colour, c.lines[i].text);
    }
    // End takes the next line number and a time 3 seconds on. With two lines, End(9) should give
    // lastLine 8, which is the 6 + size checked below.
    return outcome.End(7 + int(c.lines.size()), true, start + std::chrono::seconds(3));
}

} // namespace

TEST(CommandOutcome, ColourAndLineFromTheCommandsOwnWords) {
    const Case cases[] = {
        {"a summary after green lines",
         {{clLogGreen, "Upload: x.txt ok"}, {clLogBlack, "Ready"}},
         Summary{"Upload: 1 file sent, 1.00 KB.", Verdict::Done, 2},
         false,
         "Upload: 1 file sent, 1.00 KB."},
        {"a red line beats a summary that claims success",
         {{clLogRed, "Upload: cannot read x.txt"}, {clLogRed, "linkcore.FileWrite: failed"}},
         Summary{"Upload: 1 file sent.", Verdict::Done, 2},
         true,
         "Upload: cannot read x.txt"},
        {"a failed summary is red and says itself",
         {{clLogRed, "Upload: cannot read x.txt"}},
         Summary{"Upload: 1 of 3 files not sent.", Verdict::Failed, 1},
         true,
         "Upload: 1 of 3 files not sent."},
        {"a failed summary is red without a red line",
         {},
         Summary{"Save log: cannot create /x.rtf.", Verdict::Failed, 0},
         true,
         "Save log: cannot create /x.rtf."},
        {"expected red lines before the summary stay green",
         {{clLogRed, "linkcore.FileCreate|Open: failed"}},
         Summary{"Delete directory: /a/x/ deleted.", Verdict::DoneDespiteRed, 1},
         false,
         "Delete directory: /a/x/ deleted."},
        {"a red line after an expected probe is a failure",
         {{clLogRed, "linkcore.FileCreate|Open: failed"}, {clLogRed, "Free space of /a/ unknown"}},
         Summary{"Delete directory: /a/x/ deleted.", Verdict::DoneDespiteRed, 1},
         true,
         "Free space of /a/ unknown"},
        {"without a summary the last red line of the program's own",
         {{clLogRed, "Run: no program opens .xyz"}, {clLogRed, "linkcore.FileOpen: failed"}},
         std::nullopt,
         true,
         "Run: no program opens .xyz"},
        {"only the library's red line: named by the caption",
         {{clLogBlack, "linkcore.FileOpen(/a/x)"}, {clLogRed, "linkcore.FileOpen: failed"}},
         std::nullopt,
         true,
         "Upload: linkcore.FileOpen: failed"},
        {"the last green line of the program's own",
         {{clLogGreen, "first ok"}, {clLogGreen, "second ok"}, {clLogGreen, "linkcore.X: ok"}},
         std::nullopt,
         false,
         "second ok"},
        {"a black line other than Ready",
         {{clLogBlack, "Sending x.txt"}, {clLogBlack, "Ready"}},
         std::nullopt,
         false,
         "Sending x.txt"},
        {"only the library's green lines: done",
         {{clLogGreen, "linkcore.FileWrite: ok"}, {clLogBlack, "Ready"}},
         std::nullopt,
         false,
         "Upload: done."},
        {"nothing to tell",
         {{clLogBlack, "Ready"}, {clLogBlack, ""}},
         std::nullopt,
         false,
         nullptr},
    };
    // A null text means End returns no outcome, and the status bar keeps its earlier one.
    for (const Case& c : cases) {
        const std::optional<Outcome> outcome = Watch(c);
        if (!c.text) {
            EXPECT_FALSE(outcome) << c.name;
            continue;
        }
        ASSERT_TRUE(outcome) << c.name;
        EXPECT_EQ(outcome->failed, c.failed) << c.name;
        EXPECT_EQ(outcome->text, c.text) << c.name;
        EXPECT_EQ(outcome->caption, "Upload") << c.name;
        EXPECT_EQ(outcome->firstLine, 7) << c.name;
        EXPECT_EQ(outcome->lastLine, 6 + int(c.lines.size())) << c.name;
        EXPECT_DOUBLE_EQ(outcome->seconds, 3.0) << c.name;
        EXPECT_FALSE(outcome->phoneWentAway) << c.name;
    }
}

TEST(CommandOutcome, ACommandInsideAnotherIsPartOfIt) {
    CommandOutcome outcome;
    EXPECT_TRUE(outcome.Begin("Drag", 0, true));
    // A nested Begin returns false, so the inner End yields nothing and Drag keeps watching; the
    // inner red line still decides Drag's outcome.
    EXPECT_FALSE(outcome.Begin("Download", 0, true));
    outcome.Observe(clLogRed, "Download: x.txt failed");
    EXPECT_FALSE(outcome.End(1, true)) << "the inner command gives no outcome of its own";
    EXPECT_TRUE(outcome.Watching());
    outcome.Observe(clLogGreen, "Drag: y.txt ok");
    const std::optional<Outcome> ended = outcome.End(2, true);
    ASSERT_TRUE(ended);
    EXPECT_EQ(ended->caption, "Drag");
    EXPECT_TRUE(ended->failed) << "the inner command's red line counts";
    EXPECT_EQ(ended->text, "Download: x.txt failed");
    EXPECT_FALSE(outcome.Watching());
    // Lines written while no command is watched belong to none.
    outcome.Observe(clLogRed, "stray");
    // A new command can begin once the outer one has ended; the stray red line before it does not
    // count against Refresh.
    outcome.Begin("Refresh", 2, true);
    outcome.Observe(clLogGreen, "Refresh ok");
    ASSERT_TRUE(outcome.End(3, true));
}

TEST(CommandOutcome, APhonePulledDuringAFailedCommandCutsItShort) {
    struct Pull {
        bool connectedAtStart;
        bool connectedAtEnd;
        LogColour colour;
        bool wentAway;
    };
    const Pull pulls[] = {
        {true, false, clLogRed, true},    // pulled, and the command failed
        {true, false, clLogGreen, false}, // pulled after the command had done all of it
        {false, false, clLogRed, false},  // no phone from the start: an ordinary failure
        {true, true, clLogRed, false},    // a failure with the phone still there
    };
    for (const Pull& p : pulls) {
        CommandOutcome outcome;
        outcome.Begin("Backup", 0, p.connectedAtStart);
        outcome.Observe(p.colour, "Backup: a/x.txt");
        const std::optional<Outcome> ended = outcome.End(1, p.connectedAtEnd);
        ASSERT_TRUE(ended);
        // Only the first row is cut short: the phone was present at the start, gone at the end,
        // and the command went red. A green command, a phone absent from the start, or a phone
        // still there all give the ordinary text.
        EXPECT_EQ(ended->phoneWentAway, p.wentAway);
        EXPECT_EQ(ended->text,
                  p.wentAway ? "Backup cut short: the phone was disconnected." : "Backup: a/x.txt");
    }
    // The dialog text puts the caption into a longer sentence than the status line uses.
    EXPECT_EQ(PhoneWentAwayMessage("Backup"),
              "The phone was disconnected during Backup. The command was cut short; the log "
              "tells what was done before.");
}
