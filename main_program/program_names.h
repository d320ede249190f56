// Paths and screen metrics the main program names, in one place (concept ids:
// case_concepts.h).
#pragma once

#include <cstdint>

#include "engine/engine_types.h"

// Program and data files of the device.
inline constexpr char16_t kLauncherPath[] = u"\\Program Files\\Clinaxis\\ClinaxisLauncher.exe";
inline constexpr char16_t kTimestampPath[] = u"\\Program Files\\Clinaxis\\CEGermivexTimestamp.pdb";
inline constexpr char16_t kSyndromeUsagePath[] = u"\\Program Files\\Clinaxis\\syndrome.bsl";
inline constexpr char16_t kGeneralPrefPath[] = u"GeneralPref-Clnx";

// Screen metrics of the list screens.
inline constexpr int kListLineHeight = 18;
inline constexpr int kListFrameHeight = 63; // title and button rows around the list
inline constexpr int kListTop = 28;
inline constexpr int kListWidth = 215;
