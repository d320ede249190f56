// The data date of the timestamp file.
#pragma once

#include <cstdint>

// "YYYY-MM-DD" as seconds since 1970 at midnight UTC; false for anything else
// (a day that the month does not have included).
bool ParseDataDate(const char* text, std::int64_t* seconds);
