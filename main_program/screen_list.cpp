// The program's screens: one registration per screen file.
#include "main_program/screen_registry.h"
#include "main_program/screens.h"

void RegisterAllScreens() {
    RegisterSyndromeScreen();
    RegisterPatientDataScreen();
    RegisterPreferencesScreen();
    RegisterInstitutionScreen();
    RegisterAllergiesScreens();
    RegisterClassificationScreen();
    RegisterScorePages();
    RegisterMonographScreen();
    RegisterTableViewerScreen();
    RegisterReportScreen();
    RegisterEtiologyScreen();
    RegisterSusceptibilityScreen();
    RegisterMitigatingFactorsScreen();
}
