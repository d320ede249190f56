// The main program's screens, as the screen machine names them.
#pragma once

#include <cstdint>

using ScreenId = std::int32_t;

inline constexpr ScreenId kScreenFailedStart = -1;
inline constexpr ScreenId kScreenSyndrome = 0;
inline constexpr ScreenId kScreenPatientData = 1;
inline constexpr ScreenId kScreenAllergies = 2;
inline constexpr ScreenId kScreenClassification = 3;
inline constexpr ScreenId kScreenEtiology = 4;
inline constexpr ScreenId kScreenSusceptibility = 5;
inline constexpr ScreenId kScreenMitigatingFactors = 6;
inline constexpr ScreenId kScreenSummary = 7;
inline constexpr ScreenId kScreenScorePage1 = 8;
inline constexpr ScreenId kScreenScorePage2 = 9;
inline constexpr ScreenId kScreenLauncher = 14; // leave for the launcher
inline constexpr ScreenId kScreenTableViewer = 15;
inline constexpr ScreenId kScreenOtherAllergies = 49;
inline constexpr ScreenId kScreenPreferences = 60;
inline constexpr ScreenId kScreenInstitution = 61;
inline constexpr ScreenId kScreenMonograph = 99;
inline constexpr ScreenId kScreenExit = 100;
