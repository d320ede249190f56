// Screen metrics of the main program's list screens. The paths it names are
// in suite/program_paths.h, its concept ids in suite/concept_ids.h and the
// list line height in platform/screen_metrics.h.
#pragma once

#include "platform/screen_metrics.h"
#include "suite/program_paths.h"

inline constexpr int kListFrameHeight = 63; // title and button rows around the list
inline constexpr int kListTop = 28;
inline constexpr int kListWidth = 215;
