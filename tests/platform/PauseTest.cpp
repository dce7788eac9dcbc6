#include "platform/Pause.h"

#include <gtest/gtest.h>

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
