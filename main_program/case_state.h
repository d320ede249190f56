// The case in progress, as the frame clears it: the selections made after
// the patient data, the whole case, and the default patient's values.
#pragma once

#include <cstdint>
#include <vector>

#include "main_program/screen_ids.h"
#include "suite/concept_ids.h"
#include "suite/patient_age.h"

// Empties every selection made after the patient data, the allergies
// included: a new case.
void ClearCaseSelections();
// Empties every selection made after the allergies: what a corrected age or
// sex leaves stale. The allergies are the patient's own whatever the age or
// sex, and a clinician who puts those right does not expect to give them
// again.
void ClearSelectionsAfterAllergies();
// The later screens on which the clinician tapped a choice since the
// selections after the allergies were last emptied: what a correction of the
// patient would take away. Defaults that a screen puts in by itself are no
// one's choice and are not counted. A tap that empties another screen's list
// forgets that screen.
void NoteChoiceOn(ScreenId screen);
void ForgetChoicesOn(ScreenId screen);
std::vector<ScreenId> ScreensWithChoices();
// The patient's values of EngineContext back to not entered (age -1,
// measured and derived values -1.0, every flag 0), defaultPatientShown and
// patientEdited 0; units, selections and the SyndromeId are kept.
void ClearPatientValues();
// A new case: the patient values and every selection cleared, SyndromeId 0
// (the frame's ResetCase then shows the first screen).
void ClearCase();
// The units the patient's height and weight are shown in (kHeightInches or
// kHeightCentimetres, kWeightPounds or kWeightKilograms): the one place that
// sets them, for the patient-data screen and a new case; the report reads
// them.
void SetPatientUnits(std::int32_t heightUnit, std::int32_t weightUnit);
// The height and weight as the patient-data screen shows them, in tenths of
// their units (-1 empty): the one place that sets them, for that screen and
// start-up; the report reads them.
void SetShownMeasures(std::int32_t shownHeight, std::int32_t shownWeight);
// Whether the patient-data screen shows the default patient, and whether one
// of its controls changed since the patient values were cleared: the one
// place that sets them.
void SetDefaultPatientShown(bool shown);
void SetPatientEdited(bool edited);
// The regimen chosen on the report (0: none, the report chooses afresh): the
// one place that sets it, for the report, the mitigating factors that start
// its choice over, and start-up.
void SetChosenRegimen(std::uint16_t regimen);
// Whether the report leaves out non-formulary regimens: the one place that
// sets it, for the Preferences screen's OK and for start-up from the general
// preference file; the report reads it and shut-down writes it back.
void SetHideNonFormulary(bool hide);
// The PORT points and class and the cardiac risk category the score pages
// computed (0: none): the one place that sets them, for the score pages, a
// cleared case and start-up; the classification shows them.
void SetScoreClasses(std::int32_t portTotal, std::int8_t portClass,
                     std::int8_t cardiacRiskCategory);
// The points of the ticked Fine Score items of the first score page: the one
// place that sets them, for that page and the lists cleared before a tap.
void SetFineScorePoints(std::int32_t points);
// The organisms whose susceptibilities are known, as their screen's Yes and
// No say: the one place that changes the list, for that screen, a cleared
// case and the lists cleared before a tap.
void MarkSusceptibilityKnown(ConceptId organism, bool known);
void ClearSusceptibilityKnown();

// The default patient of the patient-data screen: 45 years, 70 inches
// (stored as 178.0 cm), 154 pounds, serum creatinine 1.0 mg/dL, male. The
// stored weight follows from the shown value when the screen is left.
struct DefaultPatient {
    std::int32_t ageDays;
    std::int32_t shownHeightTenths; // inches
    float heightCm;
    std::int32_t shownWeightTenths; // pounds
    float serumCreatinine;
    std::uint8_t male;
};
inline constexpr DefaultPatient kDefaultPatient{kDefaultPatientAgeDays, 700, 178.0f, 1540, 1.0f, 1};
