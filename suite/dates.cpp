#include "suite/dates.h"

#include "platform/services/clock.h"
#include "suite/conversion.h"

#include <cstring>
#include <limits>

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(std::int64_t year, unsigned month, unsigned day) {
    year -= month <= 2 ? 1 : 0;
    std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    auto yearOfEra = static_cast<unsigned>(year - era * 400);
    unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

char* AppendNumber(char* end, std::int32_t value) {
    FormatInt(end, value, 2, false);
    return end + std::strlen(end);
}

char* AppendText(char* end, const char* text) {
    std::size_t length = std::strlen(text);
    std::memcpy(end, text, length + 1);
    return end + length;
}

} // namespace

std::int32_t DaysSince1970Time(std::uint32_t unixTime) {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    std::int64_t seconds = DaysFromCivil(now.wYear, now.wMonth, now.wDay) * kSecondsPerDay +
                           now.wHour * 3600 + now.wMinute * 60 + now.wSecond;
    // Both day numbers are truncated before the subtraction: midnights passed.
    std::int64_t today = seconds / kSecondsPerDay;
    std::int64_t then = static_cast<std::int64_t>(unixTime) / kSecondsPerDay;
    return static_cast<std::int32_t>(today - then);
}

int IsLeapYear(std::uint16_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 ? 1 : 0;
}

std::uint32_t SecondsInMonth(int month, bool leapYear) {
    switch (month) {
    case 2:
        return leapYear ? 2505600 : 2419200;
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
        return 2678400;
    default:
        return 2592000;
    }
}

char* FormatDate1904(std::uint32_t headerTime, char* destination) {
    std::uint32_t remaining = headerTime;
    std::uint16_t year = 1904;
    for (;;) {
        std::uint32_t yearLength = IsLeapYear(year) ? 31622400 : 31536000;
        if (remaining < yearLength) {
            break;
        }
        remaining -= yearLength;
        ++year;
    }
    bool leap = IsLeapYear(year) != 0;
    int month = 1;
    while (month < 12 && remaining >= SecondsInMonth(month, leap)) {
        remaining -= SecondsInMonth(month, leap);
        ++month;
    }
    auto day = static_cast<std::int32_t>(remaining / kSecondsPerDay + 1);
    char* end = AppendNumber(destination, month);
    end = AppendText(end, "/");
    end = AppendNumber(end, day);
    end = AppendText(end, "/");
    AppendNumber(end, year);
    return destination;
}

std::time_t CurrentTime() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    std::tm local{};
    local.tm_year = now.wYear - 1900;
    local.tm_mon = now.wMonth - 1;
    local.tm_mday = now.wDay;
    local.tm_hour = now.wHour;
    local.tm_min = now.wMinute;
    local.tm_sec = now.wSecond;
    local.tm_isdst = -1;
    return std::mktime(&local);
}

std::time_t ParseDateTime(const char* text, bool parse) {
    if (text == nullptr || !parse) {
        return 0;
    }
    // month/day/year hour:minute:second; a missing separator ends the parts.
    const char separators[] = {'/', '/', ' ', ':', ':'};
    std::int32_t parts[6] = {ParseInt(text), 0, 0, 0, 0, 0};
    const char* at = text;
    for (int i = 0; i < 5; ++i) {
        at = std::strchr(at, separators[i]);
        if (at == nullptr) {
            break;
        }
        ++at;
        parts[i + 1] = ParseInt(at);
    }
    std::tm local{};
    // Years far outside any calendar would overflow the broken-down year.
    constexpr std::int32_t kYearLimit = 1000000;
    std::int32_t year = parts[2] > kYearLimit ? kYearLimit : parts[2];
    local.tm_year = (year < -kYearLimit ? -kYearLimit : year) - 1900;
    local.tm_mon = parts[0] == std::numeric_limits<std::int32_t>::min() ? 0 : parts[0] - 1;
    local.tm_mday = parts[1];
    local.tm_hour = parts[3];
    local.tm_min = parts[4];
    local.tm_sec = parts[5];
    local.tm_isdst = -1;
    return std::mktime(&local);
}

char* FormatDateTime(std::time_t value, char* destination, bool twoDigitYear, bool withTime,
                     bool withYear, bool withSeconds) {
    std::tm local{};
    if (localtime_r(&value, &local) == nullptr) {
        destination[0] = '\0';
        return destination;
    }
    char* end = AppendNumber(destination, local.tm_mon + 1);
    end = AppendText(end, "/");
    end = AppendNumber(end, local.tm_mday);
    if (withYear) {
        std::int64_t year = static_cast<std::int64_t>(local.tm_year) + 1900;
        end = AppendText(end, "/");
        end = AppendNumber(end, static_cast<std::int32_t>(twoDigitYear ? year % 100 : year));
    }
    if (withTime) {
        end = AppendText(end, " ");
        end = AppendNumber(end, local.tm_hour);
        end = AppendText(end, ":");
        end = AppendNumber(end, local.tm_min);
        if (withSeconds) {
            end = AppendText(end, ":");
            AppendNumber(end, local.tm_sec);
        }
    }
    return destination;
}
