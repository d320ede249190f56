// The program's screens: each screen file registers its own row.
#include "main_program/screen_registry.h"
#include "main_program/screens.h"

void RegisterAllScreens() {
#define GERMIVEX_REGISTER_SCREEN(name, number, registration) registration();
    GERMIVEX_SCREENS(GERMIVEX_REGISTER_SCREEN)
#undef GERMIVEX_REGISTER_SCREEN
}
