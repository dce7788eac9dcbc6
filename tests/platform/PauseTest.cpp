#include "platform/Pause.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

TEST(Pause, ReplacementRecordsInsteadOfSleeping) {
    std::vector<unsigned> recorded;
    auto previous = platform::SetPauseFunction([&](unsigned ms) { recorded.push_back(ms); });
    platform::Pause(24);
    platform::Pause(12);
    platform::SetPauseFunction(previous);
    EXPECT_EQ(recorded, (std::vector<unsigned>{24, 12}));
    platform::Pause(0); // the real sleep again; the recorder is not called
    EXPECT_EQ(recorded.size(), 2u);
}

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

} // namespace

// The phone rests at least as long as the pauses ask, counted from the end of its last call,
// and pauses in a row add up.
TEST(Pause, TheRestCountsFromTheCallAndPausesAddUp) {
    platform::RestFromNow();
    const Clock::time_point called = Clock::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(5)); // work after the call
    platform::Pause(30);
    EXPECT_GE(MillisecondsSince(called), 30.0);
    platform::Pause(20);
    platform::Pause(0);
    EXPECT_GE(MillisecondsSince(called), 50.0);
}

// Work done since the call takes up the rest instead of adding to it: after a long piece of
// work the pause has nothing left to wait. Its bound is far above any scheduling delay.
TEST(Pause, WorkSinceTheCallTakesUpTheRest) {
    platform::RestFromNow();
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // work after the call
    const Clock::time_point paused = Clock::now();
    platform::Pause(250);
    EXPECT_LT(MillisecondsSince(paused), 200.0);
}

// A pause that had nothing left to wait still starts the next rest now, never in the past: the
// pause after it waits its whole length.
TEST(Pause, APauseWithNothingToWaitStartsTheNextRestNow) {
    platform::RestFromNow();
    std::this_thread::sleep_for(std::chrono::milliseconds(100)); // work after the call
    platform::Pause(20);                                         // nothing left to wait
    const Clock::time_point paused = Clock::now();
    platform::Pause(30);
    EXPECT_GE(MillisecondsSince(paused), 30.0);
}
