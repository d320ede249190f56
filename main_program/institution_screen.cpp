// The institution screen.
#include "main_program/screen_registry.h"
#include "main_program/screens.h"

void RegisterInstitutionScreen() {}
