/*
 * Checks the text form of a date and time, padded with zeros so that year 987 becomes "0987", and
 * that a clock installed for a scope gives way to the earlier one afterwards.
 */
#include <gtest/gtest.h>

#include "Engine/Platform/LocalClock.h"

using namespace Engine;

TEST(LocalClockTest, FormatsDateAndTimeWithFixedWidths) {
    EXPECT_EQ((LocalDateTime{2025, 3, 7, 21, 5, 9}.ToText()), "2025-03-07 21:05:09");
    EXPECT_EQ((LocalDateTime{987, 12, 31, 0, 0, 0}.ToText()), "0987-12-31 00:00:00");
}

TEST(LocalClockTest, InstalledClockIsUsedUntilItsScopeEnds) {
    const LocalClock* system = &LocalClock::Current();
    FixedLocalClock fixed({2030, 1, 2, 3, 4, 5});
    {
        ScopedCurrent<const LocalClock> scope(fixed);
        EXPECT_EQ(LocalClock::Current().Now().ToText(), "2030-01-02 03:04:05");
    }
    // Compares addresses: the very same clock object must be back.
    EXPECT_EQ(&LocalClock::Current(), system);
    LocalDateTime now = LocalClock::Current().Now();
    EXPECT_GE(now.year, 2024);
    EXPECT_TRUE(now.month >= 1 && now.month <= 12);
}
