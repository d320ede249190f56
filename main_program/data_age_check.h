// The age of the knowledge-base data, from the timestamp file's creation
// date, checked at every start.
#pragma once

#include <cstdint>

#include "platform/windows.h"

inline constexpr std::int32_t kOldDataDays = 180;
// How far each warning moves the timestamp file's date.
inline constexpr std::uint32_t kOldDataPostponeSeconds = 14 * 24 * 60 * 60;

// Whole days from the data's date (seconds since 1970) to today.
std::int32_t DataAgeDays(std::uint32_t unixSeconds);

// Moves the creation date in the header of a data file 14 days later,
// changing no other byte; the file is replaced whole, so a failed write keeps
// the old one. False when the file could not be opened for update, its header
// read or the new file written whole.
bool PostponeDataDate(const char16_t* path);

// Warns (owned by `owner`) when the data is 180 days old or older, then
// postpones the date. A missing or unreadable timestamp file does nothing.
void RunDataAgeCheck(HWND owner);
