// The registration function of each screen file, as the list of screens
// names them.
#pragma once

#include "infection_control/topic_screen_ids.h"

#define SANIVOR_DECLARE_SCREEN(name, number, registration) void registration();
SANIVOR_SCREENS(SANIVOR_DECLARE_SCREEN)
#undef SANIVOR_DECLARE_SCREEN
