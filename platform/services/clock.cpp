/*
 * Supplies the local date and time, either parsed from CLINAXIS_NOW or read from the host's
 * real-time clock. GetLocalTime tries FixedTime first and falls back to HostTime when the variable
 * is unset or malformed, so a bad value never stops the clock.
 */
#include "platform/services/clock.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string_view>

namespace {

// Reads exactly count decimal digits with no length check; FixedTime has already confirmed a
// 19-character text, so the indices stay in range.
std::optional<int> Digits(std::string_view text, std::size_t start, std::size_t count) {
    int value = 0;
    for (std::size_t i = start; i < start + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

std::optional<SYSTEMTIME> FixedTime(std::string_view text) {
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' ||
        text[13] != ':' || text[16] != ':') {
        return std::nullopt;
    }
    auto year = Digits(text, 0, 4);
    auto month = Digits(text, 5, 2);
    auto day = Digits(text, 8, 2);
    auto hour = Digits(text, 11, 2);
    auto minute = Digits(text, 14, 2);
    auto second = Digits(text, 17, 2);
    // Years before 1601 are refused here; month and day are left to date.ok() below.
    if (!year || !month || !day || !hour || !minute || !second || *year < 1601 || *hour > 23 ||
        *minute > 59 || *second > 59) {
        return std::nullopt;
    }
    std::chrono::year_month_day date{std::chrono::year{*year},
                                     std::chrono::month{static_cast<unsigned>(*month)},
                                     std::chrono::day{static_cast<unsigned>(*day)}};
    // This rejects impossible days that the digit checks let through, such as day 31 in a 30-day
    // month.
    if (!date.ok()) {
        return std::nullopt;
    }
    // c_encoding gives 0 for Sunday, which matches wDayOfWeek; milliseconds of a fixed time are
    // always 0.
    std::chrono::weekday weekday{std::chrono::sys_days{date}};
    return SYSTEMTIME{static_cast<WORD>(*year),
                      static_cast<WORD>(*month),
                      static_cast<WORD>(weekday.c_encoding()),
                      static_cast<WORD>(*day),
                      static_cast<WORD>(*hour),
                      static_cast<WORD>(*minute),
                      static_cast<WORD>(*second),
                      0};
}

SYSTEMTIME HostTime() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    // A leap second (tm_sec 60) is held at 59. Milliseconds are truncated from nanoseconds, so
    // 123456789 ns gives 123.
    return SYSTEMTIME{static_cast<WORD>(local.tm_year + 1900),
                      static_cast<WORD>(local.tm_mon + 1),
                      static_cast<WORD>(local.tm_wday),
                      static_cast<WORD>(local.tm_mday),
                      static_cast<WORD>(local.tm_hour),
                      static_cast<WORD>(local.tm_min),
                      static_cast<WORD>(local.tm_sec > 59 ? 59 : local.tm_sec),
                      static_cast<WORD>(now.tv_nsec / 1000000)};
}

} // namespace

void GetLocalTime(SYSTEMTIME* time) {
    if (time == nullptr) {
        return;
    }
    // A set but invalid value falls through to the host time instead of failing.
    const char* fixed = std::getenv("CLINAXIS_NOW");
    if (fixed != nullptr) {
        if (std::optional<SYSTEMTIME> parsed = FixedTime(fixed)) {
            *time = *parsed;
            return;
        }
    }
    *time = HostTime();
}
