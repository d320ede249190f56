// Date arithmetic and date texts. Unix time counts seconds from 1970-01-01,
// header time (the data files' creation dates) seconds from 1904-01-01.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>

// Room for the longest date text, terminator included.
constexpr std::size_t kDateTextSize = 64;

// Midnights passed from t to the device's local date (local time counted as
// universal time); negative for a t after today.
std::int32_t DaysSince1970Time(std::uint32_t unixTime);
int IsLeapYear(std::uint16_t year);
// A month outside 1-12 counts 30 days.
std::uint32_t SecondsInMonth(int month, bool leapYear);
// Writes MM/DD/YYYY.
char* FormatDate1904(std::uint32_t headerTime, char* destination);
// The device clock as seconds since 1970, through the local-time conversion.
std::time_t CurrentTime();
// Reads "M/D/Y H:M:S" (later parts may be missing) as local time; 0 when
// nothing is parsed (null text or clear flag).
std::time_t ParseDateTime(const char* text, bool parse);
// Writes M/D[/Y][ H:M[:S]] in local time, every number at least two digits.
// Seconds are written only with the time.
char* FormatDateTime(std::time_t value, char* destination, bool twoDigitYear, bool withTime,
                     bool withYear, bool withSeconds);
