// The program's screens: each screen file registers its own row.
#include "infection_control/topic_screen_registry.h"
#include "infection_control/topic_screens.h"

void RegisterAllTopicScreens() {
#define SANIVOR_REGISTER_SCREEN(name, number, registration) registration();
    SANIVOR_SCREENS(SANIVOR_REGISTER_SCREEN)
#undef SANIVOR_REGISTER_SCREEN
}
