/*
 * Byte counts under 1024 are shown as whole bytes, with "byte" only for one; larger counts become
 * kilobytes with two decimals, 223232 / 1024 giving 218.00. Durations switch to m:ss at 60 and
 * h:mm:ss at 3600.
 */
#include "support/Amounts.h"

#include <gtest/gtest.h>

TEST(Amounts, BytesUnderAKilobyteThenKilobytes) {
    EXPECT_EQ(AmountText(0), "0 bytes");
    EXPECT_EQ(AmountText(1), "1 byte");
    EXPECT_EQ(AmountText(1023), "1023 bytes");
    EXPECT_EQ(AmountText(1024), "1.00 KB");
    EXPECT_EQ(AmountText(223232), "218.00 KB");
    EXPECT_EQ(KilobytesText(2560), "2.50 KB");
    EXPECT_EQ(KilobytesText(-1024), "-1.00 KB"); // the phone's signed free space
}

TEST(Amounts, DurationsInSecondsMinutesAndHours) {
    EXPECT_EQ(DurationText(0), "0 s");
    EXPECT_EQ(DurationText(59), "59 s");
    EXPECT_EQ(DurationText(60), "1:00");
    EXPECT_EQ(DurationText(125), "2:05");
    EXPECT_EQ(DurationText(3600), "1:00:00");
    EXPECT_EQ(DurationText(3723), "1:02:03");
}
