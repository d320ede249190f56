/*
 * Checks the date helpers against a fixed clock and time zone: counting midnights between a Unix
 * time and now, leap years, month lengths, formatting of 1904-based header times and of Unix
 * times, parsing date text back to Unix time, and the current time. Tests that read the clock or
 * local time use the FixedClock fixture, which pins TZ to UTC and lets each test set now through
 * CLINAXIS_NOW. Pure calculations use plain TEST.
 */
#include "suite/dates.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

// 2004-03-07 00:00:00 as Unix time.
constexpr std::uint32_t kMarch7th2004 = 1078617600;
// Seconds in one day; kMarch7th2004 / kDay is exactly 12484, which is why Unix time 0 is expected
// to lie 12484 days back.
constexpr std::uint32_t kDay = 86400;

// Fixes the device clock and the local time zone for one test.
class FixedClock : public ::testing::Test {
  protected:
    // UTC makes local time equal Unix time, so the expected values below need no zone offset;
    // tzset makes the C library reread TZ after it changes.
    void SetUp() override {
        setenv("TZ", "UTC", 1);
        tzset();
    }
    // Both variables are removed so one test's clock or zone never carries into the next, and
    // tzset is called again so the library drops the UTC setting.
    void TearDown() override {
        unsetenv("CLINAXIS_NOW");
        unsetenv("TZ");
        tzset();
    }
    static void SetNow(const char* now) { setenv("CLINAXIS_NOW", now, 1); }
};

// Whatever FormatDate1904 returns is turned into a std::string while the stack buffer text is
// still alive, so the caller gets its own copy.
std::string Date1904(std::uint32_t headerTime) {
    char text[kDateTextSize];
    return FormatDate1904(headerTime, text);
}

std::string DateTime(std::time_t value, bool twoDigitYear, bool withTime, bool withYear,
                     bool withSeconds) {
    char text[kDateTextSize];
    return FormatDateTime(value, text, twoDigitYear, withTime, withYear, withSeconds);
}

} // namespace

TEST_F(FixedClock, DaysSinceCountsMidnightsPassed) {
    // With now at 00:05 the count is of midnights crossed, not of whole 86400-second spans:
    // kMarch7th2004 - 179 * kDay - 1 is 23:59:59 the evening before the 179-day mark, so it
    // already counts 180.
    SetNow("2004-03-07 00:05:00");
    struct Case {
        std::uint32_t t;
        std::int32_t expected;
    };
    const Case cases[] = {
        {kMarch7th2004, 0},
        {kMarch7th2004 + 299, 0},  // four minutes earlier, same day
        {kMarch7th2004 - 60, 1},   // six minutes earlier, the previous day
        {kMarch7th2004 - kDay, 1}, // one day
        {kMarch7th2004 - 180 * kDay, 180},
        {kMarch7th2004 - 179 * kDay - 1, 180},
        {kMarch7th2004 + kDay, -1}, // tomorrow
        {0, 12484},                 // 1970-01-01
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DaysSince1970Time(c.t), c.expected) << c.t;
    }
}

TEST_F(FixedClock, DaysSinceLateInTheDay) {
    // At the last second of the day, the start of the day still gives 0 and the second before it
    // gives 1, so the count does not depend on the time of day now.
    SetNow("2004-03-07 23:59:59");
    EXPECT_EQ(DaysSince1970Time(kMarch7th2004), 0);
    EXPECT_EQ(DaysSince1970Time(kMarch7th2004 - 1), 1);
}

TEST(Dates, LeapYears) {
    struct Case {
        std::uint16_t year;
        int expected;
    };
    // Covers the century rule both ways: 1900 and 2100 divide by 100 but not by 400 and give 0,
    // while 2000 divides by 400 and gives 1.
    const Case cases[] = {{1900, 0}, {2000, 1}, {2004, 1}, {2003, 0}, {1904, 1}, {2100, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(IsLeapYear(c.year), c.expected) << c.year;
    }
}

TEST(Dates, SecondsInMonth) {
    struct Case {
        int month;
        bool leap;
        std::uint32_t expected;
    };
    // Expected values are days times 86400: 31 days give 2678400, 30 give 2592000, 28 give 2419200
    // and 29 give 2505600. Months outside 1 to 12, even with leap set, give the 30-day value.
    const Case cases[] = {
        {1, false, 2678400},  {2, false, 2419200},  {2, true, 2505600},  {3, true, 2678400},
        {4, false, 2592000},  {6, false, 2592000},  {9, false, 2592000}, {11, false, 2592000},
        {12, false, 2678400}, {7, false, 2678400},  {8, false, 2678400}, {13, false, 2592000},
        {0, true, 2592000},   {-1, false, 2592000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SecondsInMonth(c.month, c.leap), c.expected) << c.month;
    }
}

TEST(Dates, FormatDate1904) {
    struct Case {
        std::uint32_t headerTime;
        const char* expected;
    };
    // Header times count seconds from 01/01/1904 00:00, so 86399 is still the first day;
    // 4294967295, the largest uint32, lands on 02/06/2040.
    const Case cases[] = {
        {0, "01/01/1904"},           {86399, "01/01/1904"},
        {31622400, "01/01/1905"},                             // the length of the leap year 1904
        {31622399, "12/31/1904"},    {5097600, "02/29/1904"}, // 59 days
        {5184000, "03/01/1904"},                              // 60 days
        {3161511930u, "03/07/2004"}, {4294967295u, "02/06/2040"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Date1904(c.headerTime), c.expected) << c.headerTime;
    }
}

TEST_F(FixedClock, FormatDateTime) {
    // 01:02:03 on 2004-03-07. The flags are twoDigitYear, withTime, withYear, withSeconds;
    // withSeconds adds nothing unless withTime is set, as the plain 03/07/2004 result with both
    // year and seconds shows.
    std::time_t value = kMarch7th2004 + 3600 + 2 * 60 + 3;
    std::time_t lastSecondOf1999 = 946684799;
    EXPECT_EQ(DateTime(value, false, false, false, false), "03/07");
    EXPECT_EQ(DateTime(value, false, false, true, false), "03/07/2004");
    EXPECT_EQ(DateTime(value, true, false, true, false), "03/07/04");
    EXPECT_EQ(DateTime(value, false, true, true, false), "03/07/2004 01:02");
    EXPECT_EQ(DateTime(value, false, true, true, true), "03/07/2004 01:02:03");
    EXPECT_EQ(DateTime(value, false, true, false, true), "03/07 01:02:03");
    EXPECT_EQ(DateTime(value, false, false, true, true), "03/07/2004");
    EXPECT_EQ(DateTime(lastSecondOf1999, true, true, true, true), "12/31/99 23:59:59");
}

TEST_F(FixedClock, ParseDateTime) {
    struct Case {
        const char* text;
        std::time_t expected;
    };
    // Single-digit month, day and hour are accepted, and a missing seconds field counts as 0, so
    // 01:02 gives 3720 rather than 3723.
    const Case cases[] = {
        {"3/7/2004 1:02:03", kMarch7th2004 + 3723},
        {"03/07/2004 01:02", kMarch7th2004 + 3720},
        {"3/7/2004", kMarch7th2004},
        // no ':' after the hour: minutes and seconds are 0 even if a '/' follows
        {"3/7/2004 5", kMarch7th2004 + 5 * 3600},
        {"12/31/1999 23:59:59", 946684799},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseDateTime(c.text, true), c.expected) << c.text;
    }
    // A null text and a false second argument both give 0 rather than a time.
    EXPECT_EQ(ParseDateTime(nullptr, true), 0);
    EXPECT_EQ(ParseDateTime("3/7/2004", false), 0);
    // Absurd numbers stay defined.
    ParseDateTime("99999999999/99999999999/99999999999 99999999999:1:1", true);
    ParseDateTime("-2147483648/-9/-99999999999", true);
}

TEST_F(FixedClock, CurrentTimeFollowsTheDeviceClock) {
    SetNow("2004-03-07 00:05:00");
    // 00:05:00 is 300 seconds after midnight.
    EXPECT_EQ(CurrentTime(), kMarch7th2004 + 300);
}
