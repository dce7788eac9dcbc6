#include "vphone/Monitor.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <vector>

namespace {

std::mutex seenMutex;
std::vector<int32_t> seen;

void Record(int32_t state) {
    std::lock_guard lock(seenMutex);
    seen.push_back(state);
}

std::vector<int32_t> Seen() {
    std::lock_guard lock(seenMutex);
    return seen;
}

bool Eventually(size_t reports) {
    for (int i = 0; i < 200 && Seen().size() < reports; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    return Seen().size() >= reports;
}

class Monitor : public ::testing::Test {
protected:
    void SetUp() override {
        std::lock_guard lock(seenMutex);
        seen.clear();
    }
};

TEST_F(Monitor, ReportsAtOnceThenEveryChange) {
    std::atomic<bool> attached = false;
    vphone::ConnectionMonitor monitor;
    monitor.SetProbe([&] { return attached.load(); });
    monitor.Start(Record);
    ASSERT_EQ(Seen(), std::vector<int32_t>{0}) << "reported before Start returns";

    attached = true;
    ASSERT_TRUE(Eventually(2));
    attached = false;
    ASSERT_TRUE(Eventually(3));
    EXPECT_EQ(Seen(), (std::vector<int32_t>{0, 1, 0})) << "one report per change";
}

TEST_F(Monitor, RefreshReportsOnTheCallersThreadAndStopEndsReports) {
    std::atomic<bool> attached = true;
    vphone::ConnectionMonitor monitor;
    monitor.SetProbe([&] { return attached.load(); });
    monitor.Start(Record);
    EXPECT_TRUE(monitor.Refresh(true));
    EXPECT_EQ(Seen(), (std::vector<int32_t>{1, 1})) << "forced report";
    EXPECT_TRUE(monitor.Refresh(false));
    EXPECT_EQ(Seen().size(), 2u) << "no change, no report";

    monitor.Stop();
    attached = false;
    EXPECT_FALSE(monitor.Refresh(false));
    EXPECT_EQ(Seen().size(), 2u) << "a stopped monitor calls nobody";
}

} // namespace
