/*
 * Polls a probe on a thread and reports attach changes through a C callback. reportMutex_
 * serialises probing and reporting, and being recursive it lets the same thread re-enter Refresh.
 * waitMutex_ and wake_ let Stop wake and end the polling thread.
 */
#include "vphone/Monitor.h"

#include <chrono>

namespace vphone {

void ConnectionMonitor::SetProbe(Probe probe) {
    std::lock_guard lock(reportMutex_);
    probe_ = std::move(probe);
}

void ConnectionMonitor::Start(Callback callback) {
    // Joins any running thread first; assigning to a joinable std::thread would call
    // std::terminate.
    Stop();
    {
        std::lock_guard lock(reportMutex_);
        callback_ = callback;
        reported_.reset();
    }
    // The first report runs on the caller's thread before the polling thread exists.
    Refresh(true);
    std::lock_guard lock(waitMutex_);
    stopping_ = false;
    thread_ = std::thread([this] { Run(); });
}

// stopping_ is set under the lock before notify, so Run's predicate cannot miss it.
void ConnectionMonitor::Stop() {
    {
        std::lock_guard lock(waitMutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // Joins before taking reportMutex_; holding it would block the thread's Refresh and deadlock.
    if (thread_.joinable())
        thread_.join();
    std::lock_guard lock(reportMutex_);
    callback_ = nullptr;
}

bool ConnectionMonitor::Refresh(bool force) {
    std::lock_guard lock(reportMutex_);
    const bool attached = probe_ ? probe_() : false;
    // An empty reported_ compares unequal to either bool, so the first unforced probe after a
    // reset always reports.
    if (force || reported_ != attached) {
        reported_ = attached;
        if (callback_)
            callback_(attached ? 1 : 0);
    }
    return attached;
}

void ConnectionMonitor::Run() {
    std::unique_lock lock(waitMutex_);
    while (!stopping_) {
        if (wake_.wait_for(lock, std::chrono::milliseconds(kIntervalMs),
                           [this] { return stopping_; }))
            break;
        // Releases waitMutex_ during the probe so Stop can set stopping_ meanwhile.
        lock.unlock();
        Refresh(false);
        lock.lock();
    }
}

} // namespace vphone
