/*
 * Tests ConnectionMonitor with a probe that reads an atomic flag the test sets. Reports go to
 * ConnectionReports::Record and are read back with Seen, cleared in SetUp so each test starts from
 * none. Start reports the present state before it returns; later changes are noticed by the
 * monitor's own polling, so the test waits for them with Eventually, while Refresh reports on the
 * caller's thread.
 */
#include "vphone/Monitor.h"

#include "ConnectionReports.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using vphone_test::ConnectionReports;

// Polls up to 200 times at 25 ms, about five seconds, then checks once more.
bool Eventually(size_t reports) {
    for (int i = 0; i < 200 && ConnectionReports::Seen().size() < reports; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    return ConnectionReports::Seen().size() >= reports;
}

class Monitor : public ::testing::Test {
protected:
    void SetUp() override { ConnectionReports::Clear(); }
};

TEST_F(Monitor, ReportsAtOnceThenEveryChange) {
    // Atomic because the monitor's thread calls the probe while the test changes it.
    std::atomic<bool> attached = false;
    vphone::ConnectionMonitor monitor;
    monitor.SetProbe([&] { return attached.load(); });
    monitor.Start(ConnectionReports::Record);
    ASSERT_EQ(ConnectionReports::Seen(), std::vector<int32_t>{0})
        << "reported before Start returns";

    attached = true;
    ASSERT_TRUE(Eventually(2));
    attached = false;
    ASSERT_TRUE(Eventually(3));
    EXPECT_EQ(ConnectionReports::Seen(), (std::vector<int32_t>{0, 1, 0}))
        << "one report per change";
}

TEST_F(Monitor, RefreshReportsOnTheCallersThreadAndStopEndsReports) {
    std::atomic<bool> attached = true;
    vphone::ConnectionMonitor monitor;
    monitor.SetProbe([&] { return attached.load(); });
    monitor.Start(ConnectionReports::Record);
    // Refresh returns true while the monitor runs, and with true it reports even though nothing
    // changed.
    EXPECT_TRUE(monitor.Refresh(true));
    EXPECT_EQ(ConnectionReports::Seen(), (std::vector<int32_t>{1, 1})) << "forced report";
    EXPECT_TRUE(monitor.Refresh(false));
    EXPECT_EQ(ConnectionReports::Seen().size(), 2u) << "no change, no report";

    monitor.Stop();
    attached = false;
    EXPECT_FALSE(monitor.Refresh(false));
    EXPECT_EQ(ConnectionReports::Seen().size(), 2u) << "a stopped monitor calls nobody";
}

} // namespace
