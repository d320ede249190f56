/*
 * Accepts only a ten-character "YYYY-MM-DD". The length check, the dashes and sscanf's %n count
 * reject extra or missing characters, year_month_day::ok rejects days such as February 30, and the
 * year must lie between 1970 and 2100. The count of days since 1970 times 86400 gives the seconds,
 * so "1970-01-02" yields 86400.
 */
#include "tools/kbc/timestamp_date.h"

#include <chrono>
#include <cstdio>
#include <cstring>

bool ParseDataDate(const char* text, std::int64_t* seconds) {
    int year = 0;
    unsigned month = 0;
    unsigned day = 0;
    int consumed = 0;
    if (std::strlen(text) != 10 || text[4] != '-' || text[7] != '-' ||
        std::sscanf(text, "%4d-%2u-%2u%n", &year, &month, &day, &consumed) != 3 || consumed != 10) {
        return false;
    }
    std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(month),
                                     std::chrono::day(day)};
    if (!date.ok() || year < 1970 || year > 2100) {
        return false;
    }
    *seconds = std::chrono::sys_days(date).time_since_epoch().count() * std::int64_t{86400};
    return true;
}
