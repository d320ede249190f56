// The registration function of each screen file, as the list of screens
// names them.
#pragma once

#include "main_program/screen_ids.h"

#define GERMIVEX_DECLARE_SCREEN(name, number, registration) void registration();
GERMIVEX_SCREENS(GERMIVEX_DECLARE_SCREEN)
#undef GERMIVEX_DECLARE_SCREEN
