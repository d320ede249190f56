// The recommendation report (the Summary screen), as others see it.
#pragma once

#include <cstdint>

// The index of the report section the screen shows, in its section list.
std::int32_t ShownReportSection();
