// The status bar's outcome area after file manager commands: its mark and line, the Log panel
// shown at the command's lines on a click, the desktop notice of a long command ended while the
// window was not active, and the message of a command cut short by a pulled phone.

#include "FileOpsFixture.h"

#include <QTemporaryDir>

namespace {

using Kind = platform::ui::ScriptedInteraction::Kind;

class OutcomeWindow : public FileOpsWindow {
protected:
    // The tick brings aFMRun's enabled state up to date with the selection before the assertion.
    void Run() {
        harness.Form().TimerTimer();
        ASSERT_TRUE(harness.Form().aFMRun->isEnabled());
        harness.Form().aFMRun->trigger();
    }
    // Only the scripted requests of the given kind, in the order they were made.
    std::vector<platform::ui::ScriptedInteraction::Request> Requests(Kind kind) const {
        std::vector<platform::ui::ScriptedInteraction::Request> found;
        for (const auto& request : harness.ui.Requests()) {
            if (request.kind == kind)
                found.push_back(request);
        }
        return found;
    }
    const Outcome& Shown() {
        const std::optional<Outcome>& outcome = harness.Form().LastOutcome();
        // Returned when no outcome exists, so callers can still read its fields after the failed
        // expectation is recorded.
        static const Outcome none;
        EXPECT_TRUE(outcome);
        return outcome ? *outcome : none;
    }
    // Each reading of the form's clock is `step` seconds after the one before.
    void ClockSteps(double step) {
        // The clock starts at the epoch of CommandOutcome::Clock and advances by the step on each
        // call, converted from double seconds to the clock's own duration; the 11 and 9 second
        // cases below depend on this.
        harness.Form().outcomeClock = [step, now = CommandOutcome::Clock::time_point()]() mutable {
            now += std::chrono::duration_cast<CommandOutcome::Clock::duration>(
                std::chrono::duration<double>(step));
            return now;
        };
    }
};

TEST_F(OutcomeWindow, StaysInSightUntilTheNextCommandAndAClickShowsItsLines) {
    TMainForm& form = StartListed();
    EXPECT_TRUE(QString::fromStdString(Shown().text).startsWith("Refresh: 2 volumes, "))
        << Shown().text;
    QTemporaryDir local;
    ShowAndSelect({"File Manager", "/a/", "x"}, {"a.jpg"});
    // The log's line count before the download is the index of the command's first line, and the
    // count after, minus one, its last; a click must select exactly that range.
    const int first = harness.Form().log->Model().Count();
    harness.ui.Queue(ScriptedInteraction::SaveAs(local.filePath("a.jpg")));
    form.aFMDownload->trigger();
    const int last = harness.Form().log->Model().Count() - 1;

    EXPECT_FALSE(Shown().failed);
    EXPECT_EQ(Shown().text, "Download: 1 file saved, 3 bytes.");
    EXPECT_TRUE(form.sBarOutcome->isVisibleTo(&form));
    EXPECT_EQ(form.sBarOutcome->toolTip(),
              "Download: 1 file saved, 3 bytes.\nClick to see its lines in the log.");
    EXPECT_EQ(form.sBarOutcome->accessibleName(), "Done: Download: 1 file saved, 3 bytes.");
    // The outcome area carries the command's result while the status line still ends on "Ready".
    EXPECT_EQ(LastLine(), "Ready") << "the status line keeps its own convention";

    // Choosing a node is no command: the outcome stays.
    Choose({"File Manager", "/a/", "mobile"});
    EXPECT_EQ(Shown().text, "Download: 1 file saved, 3 bytes.");

    form.sBarOutcome->click();
    EXPECT_EQ(form.sPanels->currentWidget(), form.sPanelLog);
    EXPECT_EQ(form.log->Selection(), (std::pair{first, last}));
    EXPECT_TRUE(form.log->SelectedText().contains("Ready"));

    // The next command replaces it, red when it failed.
    Choose({"File Manager", "/a/", "x"});
    ShowAndSelect({"File Manager", "/a/", "x"}, {"README"});
    // Makes opening the file fail, so Run's outcome is a failure.
    harness.ui.SetOpenResult(false);
    Run();
    EXPECT_TRUE(Shown().failed);
    EXPECT_TRUE(QString::fromStdString(Shown().text).startsWith("Can't open '")) << Shown().text;
    EXPECT_TRUE(form.sBarOutcome->accessibleName().startsWith("Failed: "));
    EXPECT_EQ(form.sBarOutcome->palette().color(QPalette::ButtonText), QColor(255, 0, 0));
}

TEST_F(OutcomeWindow, ALongCommandEndedWhileTheWindowIsNotActiveIsNotified) {
    struct Case {
        const char* name;
        double seconds;
        bool active;
        bool notified;
    };
    // Only a long command that ended while another window was active is notified; 11 s is long and
    // 9 s short.
    const Case cases[] = {
        {"long, elsewhere", 11, false, true},
        {"long, in the window", 11, true, false},
        {"short, elsewhere", 9, false, false},
    };
    TMainForm& form = StartListed();
    // A separate widget made active, so the form is not.
    QWidget elsewhere;
    for (const Case& c : cases) {
        // The cast gives both branches one type, QWidget&.
        QWidget& active = c.active ? static_cast<QWidget&>(form) : elsewhere;
        active.show();
        QApplication::setActiveWindow(&active);
        ASSERT_EQ(form.isActiveWindow(), c.active) << c.name;
        // Each case counts only its own notices.
        harness.ui.ForgetRequests();
        ClockSteps(c.seconds);
        ShowAndSelect({"File Manager", "/a/", "x"}, {"a.jpg"});
        Run();
        const auto notices = Requests(Kind::Notice);
        ASSERT_EQ(notices.size(), c.notified ? 1u : 0u) << c.name;
        if (c.notified) {
            EXPECT_EQ(notices[0].caption, QGuiApplication::applicationDisplayName());
            EXPECT_EQ(notices[0].text.toStdString(), Shown().text);
        }
    }
}

TEST_F(OutcomeWindow, APhonePulledDuringACommandSaysSoInAMessageAndTheOutcome) {
    TMainForm& form = StartListed();
    QTemporaryDir local;
    ShowAndSelect({"File Manager", "/a/", "x"}, {"a.jpg", "README"});
    harness.ui.Queue(ScriptedInteraction::Folder(local.path()));
    // Sets the phone to disconnect partway through the download.
    ASSERT_TRUE(phone.UnplugAfter(2));
    form.aFMDownload->trigger();
    ASSERT_FALSE(PhoneConnected);

    EXPECT_TRUE(Shown().failed);
    EXPECT_TRUE(Shown().phoneWentAway);
    EXPECT_EQ(Shown().text, "Download cut short: the phone was disconnected.");
    const auto messages = Requests(Kind::PlainMessage);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text.toStdString(), PhoneWentAwayMessage("Download"));
    // The wipe that follows keeps the outcome in sight.
    form.TimerTimer();
    EXPECT_TRUE(form.sBarOutcome->isVisibleTo(&form));
    EXPECT_EQ(Shown().text, "Download cut short: the phone was disconnected.");
}

} // namespace
