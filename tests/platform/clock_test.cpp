/*
 * Checks that GetLocalTime reports a fixed time read from the CLINAXIS_NOW environment setting,
 * including the day of week it works out, and that it falls back to the host clock when that
 * setting is malformed. Each test builds a TempDeviceFolder first and sets the variable through
 * it.
 */
#include "platform/services/clock.h"
#include "tests/platform/temp_device_folder.h"

#include <gtest/gtest.h>

namespace {

TEST(Clock, FixedTimeIsTakenWithItsDayOfWeek) {
    TempDeviceFolder folder;
    struct Case {
        const char* now;
        WORD year, month, dayOfWeek, day, hour, minute, second;
    };
    // The cases are a leap day, the first day of 2000 and the day before it. wDayOfWeek counts
    // from Sunday as 0, so 2024-02-29 is Thursday, 4, and 2000-01-01 is Saturday, 6.
    const Case cases[] = {
        {"2024-02-29 13:45:07", 2024, 2, 4, 29, 13, 45, 7},
        {"2000-01-01 00:00:00", 2000, 1, 6, 1, 0, 0, 0},
        {"1999-12-31 23:59:59", 1999, 12, 5, 31, 23, 59, 59},
    };
    for (const Case& c : cases) {
        folder.SetEnvironment("CLINAXIS_NOW", c.now);
        SYSTEMTIME time{};
        GetLocalTime(&time);
        EXPECT_EQ(time.wYear, c.year) << c.now;
        EXPECT_EQ(time.wMonth, c.month) << c.now;
        EXPECT_EQ(time.wDayOfWeek, c.dayOfWeek) << c.now;
        EXPECT_EQ(time.wDay, c.day) << c.now;
        EXPECT_EQ(time.wHour, c.hour) << c.now;
        EXPECT_EQ(time.wMinute, c.minute) << c.now;
        EXPECT_EQ(time.wSecond, c.second) << c.now;
        EXPECT_EQ(time.wMilliseconds, 0) << c.now;
    }
}

TEST(Clock, AMalformedFixedTimeIsIgnored) {
    TempDeviceFolder folder;
    // Each string breaks one rule: 29 February in a year that is not a leap year, month 13, hour
    // 24, no time part, slashes instead of dashes, and an early year. The test expects each one to
    // be dropped.
    const char* malformed[] = {"2023-02-29 10:00:00", "2024-13-01 10:00:00", "2024-01-01 24:00:00",
                               "2024-01-01",          "2024/01/01 10:00:00", "1234-01-01 10:00:00"};
    for (const char* now : malformed) {
        folder.SetEnvironment("CLINAXIS_NOW", now);
        SYSTEMTIME time{};
        GetLocalTime(&time);
        // Only ranges can be checked here, because the host clock's value is not known in advance.
        EXPECT_GE(time.wYear, 2024) << now; // the host's own clock
        EXPECT_GE(time.wMonth, 1) << now;
        EXPECT_LE(time.wMonth, 12) << now;
    }
    // A null pointer must simply return without writing anything.
    GetLocalTime(nullptr); // harmless
}

} // namespace
