// The message log written from two threads at once, as the window's thread and the phone
// library's own thread may: every line arrives whole, in its colour.

#include "phone/Log.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

TEST(Log, LinesFromTwoThreadsAtOnceArriveWhole) {
    std::mutex mutex;
    std::vector<std::string> lines;
    LogSink previous = SetLogSink([&](LogColour colour, const char* line) {
        const std::lock_guard lock(mutex);
        lines.push_back((colour == clLogRed ? "red " : "black ") + std::string(line));
    });
    constexpr int kLines = 2000;
    const std::string longA(300, 'a');
    const std::string longB(300, 'b');
    std::thread library([&] {
        for (int i = 0; i < kLines; ++i)
            WriteLog(clLogRed, "%s %d", longA.c_str(), i);
    });
    for (int i = 0; i < kLines; ++i)
        WriteLog(clLogBlack, "%s %d", longB.c_str(), i);
    library.join();
    SetLogSink(std::move(previous));

    ASSERT_EQ(lines.size(), std::size_t(2 * kLines));
    int red = 0;
    int black = 0;
    for (const std::string& line : lines) {
        if (line.rfind("red ", 0) == 0)
            EXPECT_EQ(line, "red " + longA + " " + std::to_string(red++));
        else
            EXPECT_EQ(line, "black " + longB + " " + std::to_string(black++));
    }
}
