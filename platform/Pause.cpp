#include "platform/Pause.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <sys/prctl.h>
#include <thread>
#include <utility>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

PauseFunction& Installed() {
    static PauseFunction installed;
    return installed;
}

// Where the rest counts from, in the clock's ticks; zero before the first mark. The phone is
// one device, whichever thread calls it.
std::atomic<Clock::rep>& RestStart() {
    static std::atomic<Clock::rep> start{0};
    return start;
}

// A sleeping thread is woken up to its timer slack late (50 µs by default); a paced transfer
// sleeps once per kilobyte, so the thread that pauses asks for no slack.
void NoTimerSlack() {
    thread_local const bool set = [] {
        prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
        return true;
    }();
    (void)set;
}

} // namespace

void Pause(unsigned milliseconds) {
    if (const auto& replacement = Installed()) {
        replacement(milliseconds);
        return;
    }
    NoTimerSlack();
    const Clock::time_point now = Clock::now();
    const Clock::rep mark = RestStart().load();
    const Clock::time_point from = mark == 0 ? now : Clock::time_point(Clock::duration(mark));
    const Clock::time_point end = from + std::chrono::milliseconds(milliseconds);
    if (end > now)
        std::this_thread::sleep_until(end);
    // The next pause adds to this one, even when this one had nothing left to wait.
    RestStart().store(std::max(end, Clock::now()).time_since_epoch().count());
}

void RestFromNow() {
    RestStart().store(Clock::now().time_since_epoch().count());
}

PauseFunction SetPauseFunction(PauseFunction replacement) {
    return std::exchange(Installed(), std::move(replacement));
}

} // namespace platform
