// Every phone command of the window against a phone that fails: once with each of its phone
// calls failing in turn, once with the phone pulled right after each of its calls.

#include "PhoneFaultsFixture.h"

namespace {

// Each command (also in directories not named in UTF-8) runs once cleanly to learn its calls from
// the journal, then once per call with exactly that call failing.
TEST_F(PhoneFaults, EachCallOfEachCommandFailingInTurn) {
    StartAll();
    for (const Command& c : MatrixCommands()) {
        ASSERT_TRUE(Prepare(c)) << c.label;
        c.run(*this);
        const std::vector<std::string> calls = JournalLines();
        ASSERT_FALSE(calls.empty()) << c.label;
        ExpectSound(c, std::string(c.label) + ", no failure", {});
        for (std::size_t i = 0; i < calls.size(); ++i) {
            const std::string label = std::string(c.label) + ", call " + std::to_string(i + 1) +
                                      " " + calls[i] + " failing";
            ASSERT_TRUE(Prepare(c)) << c.label;
            ASSERT_TRUE(phone.FailCall(std::int32_t(i + 1)));
            c.run(*this);
            const std::vector<std::string> made = JournalLines();
            ASSERT_GT(made.size(), i) << label;
            EXPECT_EQ(
                std::vector<std::string>(made.begin(), made.begin() + std::ptrdiff_t(i) + 1),
                std::vector<std::string>(calls.begin(), calls.begin() + std::ptrdiff_t(i) + 1))
                << label << ": the calls up to the failing one are the same";
            if (c.after)
                c.after(*this, made, i, label);
            ExpectSound(c, label, {calls[i]});
        }
    }
}

// The phone pulled right after each call of each command (the library unplugs itself before
// that call returns): the command ends with its failures in red, the wipe waits for its end
// (the timer ticking meanwhile), and the next plug-in and refresh show the phone as it is.
TEST_F(PhoneFaults, ThePhonePulledAfterEachCallOfEachCommand) {
    TMainForm& form = StartAll();
    for (const Command& c : MatrixCommands()) {
        ASSERT_TRUE(Prepare(c)) << c.label;
        c.run(*this);
        const std::size_t calls = JournalLines().size();
        for (std::size_t i = 1; i <= calls; ++i) {
            const std::string label =
                std::string(c.label) + ", pulled after call " + std::to_string(i);
            ASSERT_TRUE(Prepare(c)) << c.label;
            ASSERT_TRUE(phone.UnplugAfter(std::int32_t(i)));
            // The timer ticks before every later call, as it may while the command processes
            // events: it must wipe nothing while the command still uses the model and the tree.
            platform::SetPauseFunction([&form](unsigned) {
                if (!PhoneConnected)
                    form.TimerTimer();
            });
            const std::size_t asked = harness.ui.Requests().size();
            c.run(*this);
            platform::SetPauseFunction([](unsigned) {});
            ASSERT_FALSE(PhoneConnected) << label;
            const std::vector<std::string> made = JournalLines();
            ASSERT_GE(made.size(), i) << label;
            EXPECT_EQ(LastLine(), "Ready") << label;
            if (c.outcome)
                c.outcome(*this, label);
            EXPECT_EQ(harness.ui.PendingAnswers(), 0u) << label;
            if (i < calls) {
                EXPECT_FALSE(NewRedLines().isEmpty()) << label;
                EXPECT_FALSE(HasFalseSuccess({made.begin() + std::ptrdiff_t(i), made.end()}))
                    << label;
                ExpectCutShort(label, asked);
            }
            ExpectCopiesAreWhole(label);
            EXPECT_EQ(OutsideFiles(), before) << label << ": written outside the chosen folders";
            // The first tick after the command wipes what was shown of the phone.
            form.TimerTimer();
            EXPECT_EQ(Node({"File Manager"})->childCount(), 0) << label;
            EXPECT_EQ(form.lvFM->topLevelItemCount(), 0) << label;
            EXPECT_FALSE(form.SeemsRead) << label;

            phone.Plug(true);
            ASSERT_TRUE(WindowHarness::WaitFor([] { return bool(PhoneConnected); })) << label;
            Refresh();
            EXPECT_EQ(ModelFiles(), ImageFiles()) << label;
            ExpectTreeIsTheModel(label);
        }
    }
}

} // namespace
