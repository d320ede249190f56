// The Syndrome screen.
#include "main_program/screen_registry.h"
#include "main_program/screens.h"

void RegisterSyndromeScreen() {
    ScreenRow row;
    row.id = kScreenSyndrome;
    row.title = u"Syndrome";
    RegisterScreen(row);
}
