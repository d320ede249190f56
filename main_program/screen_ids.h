// The main program's screens, as the screen machine names them.
#pragma once

#include <cstdint>

using ScreenId = std::int32_t;

// Every screen of the program, one line each: the name of its ScreenId, the
// number, and the function in the screen's own file that registers its row.
// The frame registers them in this order.
#define GERMIVEX_SCREENS(SCREEN)                                                                   \
    SCREEN(kScreenSyndrome, 0, RegisterSyndromeScreen)                                             \
    SCREEN(kScreenPatientData, 1, RegisterPatientDataScreen)                                       \
    SCREEN(kScreenPreferences, 60, RegisterPreferencesScreen)                                      \
    SCREEN(kScreenInstitution, 61, RegisterInstitutionScreen)                                      \
    SCREEN(kScreenAllergies, 2, RegisterAllergiesScreen)                                           \
    SCREEN(kScreenOtherAllergies, 49, RegisterOtherAllergiesScreen)                                \
    SCREEN(kScreenClassification, 3, RegisterClassificationScreen)                                 \
    SCREEN(kScreenScorePage1, 8, RegisterScorePage1)                                               \
    SCREEN(kScreenScorePage2, 9, RegisterScorePage2)                                               \
    SCREEN(kScreenMonograph, 99, RegisterMonographScreen)                                          \
    SCREEN(kScreenTableViewer, 15, RegisterTableViewerScreen)                                      \
    SCREEN(kScreenSummary, 7, RegisterReportScreen)                                                \
    SCREEN(kScreenEtiology, 4, RegisterEtiologyScreen)                                             \
    SCREEN(kScreenSusceptibility, 5, RegisterSusceptibilityScreen)                                 \
    SCREEN(kScreenMitigatingFactors, 6, RegisterMitigatingFactorsScreen)

#define GERMIVEX_SCREEN_ID(name, number, registration) inline constexpr ScreenId name = number;
GERMIVEX_SCREENS(GERMIVEX_SCREEN_ID)
#undef GERMIVEX_SCREEN_ID

// Where the program starts: a case begins on the first screen; a start with a
// monograph's record shows the viewer alone.
inline constexpr ScreenId kFirstScreen = kScreenSyndrome;
inline constexpr ScreenId kRecordStartScreen = kScreenMonograph;

// Where the screen machine goes that shows no screen of its own.
inline constexpr ScreenId kScreenFailedStart = -1;
inline constexpr ScreenId kScreenLauncher = 14; // leave for the launcher
inline constexpr ScreenId kScreenExit = 100;
