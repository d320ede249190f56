// Screen metrics of the main program's list screens; the list line height
// they share with every program is in platform/window/screen_metrics.h.
#pragma once

#include "platform/window/screen_metrics.h"

inline constexpr int kListFrameHeight = 63; // title and button rows around the list
inline constexpr int kListTop = 28;
inline constexpr int kListWidth = 215;
