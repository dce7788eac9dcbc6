// The time left that the progress bar shows, at the pace measured so far.

#include "app/TransferProgress.h"

#include <gtest/gtest.h>

TEST(TimeLeft, AtThePaceSoFarOnceItIsKnown) {
    struct Case {
        std::uint64_t done;
        std::uint64_t total;
        double seconds;
        const char* shown;
    };
    const Case cases[] = {
        {100, 1000, 1.9, ""},           // too early to tell a pace
        {0, 1000, 10, ""},              // nothing moved yet
        {1000, 1000, 10, ""},           // nothing left
        {500, 1000, 2, "2 s left"},     // as long again
        {100, 1000, 4, "36 s left"},    // 900 bytes at 25 a second
        {1, 3, 2.5, "5 s left"},        // rounded up: never "0 s" while bytes remain
        {100, 1000, 10, "1:30 left"},   // minutes and seconds
        {10, 1000, 37, "1:01:03 left"}, // hours
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimeLeftText(c.done, c.total, c.seconds).toStdString(), c.shown)
            << c.done << " of " << c.total << " in " << c.seconds << " s";
}
