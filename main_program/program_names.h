// Paths, concept ids and screen metrics the main program names, in one place.
#pragma once

#include <cstdint>

#include "engine/engine_types.h"

// Program and data files of the device.
inline constexpr char16_t kLauncherPath[] = u"\\Program Files\\Clinaxis\\ClinaxisLauncher.exe";
inline constexpr char16_t kTimestampPath[] = u"\\Program Files\\Clinaxis\\CEGermivexTimestamp.pdb";
inline constexpr char16_t kSyndromeUsagePath[] = u"\\Program Files\\Clinaxis\\syndrome.bsl";
inline constexpr char16_t kGeneralPrefPath[] = u"GeneralPref-Clnx";

// Syndromes whose score pages have titles of their own.
inline constexpr ConceptId kSyndromePneumonia = 60363000;
inline constexpr ConceptId kSyndromeEndocarditis = 56819008;
inline constexpr ConceptId kSyndromeEndocarditisProphylaxis = 33740000000902;

// The allergy answer that says the patient has none.
inline constexpr ConceptId kAllergyNone = 5180000000902ULL;

// Screen metrics of the list screens.
inline constexpr int kListLineHeight = 18;
inline constexpr int kListFrameHeight = 63; // title and button rows around the list
inline constexpr int kListTop = 28;
