// The local clock. CLINAXIS_NOW="YYYY-MM-DD HH:MM:SS" fixes it, so that tests
// and demonstrations see the same day every time.
#pragma once

#include "platform/services/types.h"

struct SYSTEMTIME {
    WORD wYear;
    WORD wMonth;
    WORD wDayOfWeek; // 0 is Sunday
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};

// The current local date and time. A CLINAXIS_NOW that is not a valid date
// and time in the form above is ignored.
void GetLocalTime(SYSTEMTIME* time);
