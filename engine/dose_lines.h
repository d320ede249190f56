// Dose lines of a candidate drug: the dosing rule that applies, weight-based
// doses with rounding and maximum, renal adjustment by creatinine-clearance
// band, the displayed amount, and the unit and route texts.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/engine_context.h"
#include "engine/kb_entries.h"

// Room for every unit or route text.
inline constexpr std::size_t kUnitTextSize = 16;
inline constexpr std::size_t kDoseTextSize = sizeof(DoseLine::doseText);

enum DoseUnitCodes : std::uint8_t {
    kUnitMg = 1,
    kUnitMgPerKg = 2,
    kUnitGm = 7,
};

DoseType GetDoseType(EngineContext* ctx, ConceptId drug);
DoseClass GetDoseClass(EngineContext* ctx, ConceptId drug, ConceptId syndromeId);
float GetDosingWeight(EngineContext* ctx, ConceptId drug, DoseClass doseClass);

// New DoseLine list (freed with the RegimenItem, or FreeDoseLines), null when
// no rule applies.
// `weightDependent` is set when the rule choice or a dose item depended on
// the weight.
DoseLine* BuildDoseLines(EngineContext* ctx, ConceptId drug, RouteCode route, DoseClass doseClass,
                         DoseType doseType, float weight, int* weightDependent);
// Whether BuildDoseLines gives any line, found without building them.
int HasDoseLines(EngineContext* ctx, ConceptId drug, RouteCode route, DoseClass doseClass,
                 DoseType doseType, float weight);
// A copy of the list (freed as BuildDoseLines' lists are); when memory runs
// out, the lines copied so far.
DoseLine* CopyDoseLines(const DoseLine* lines);
void ComputeWeightBasedDose(EngineContext* ctx, DoseLine* line, std::uint32_t amount,
                            std::uint8_t weightKind, std::uint8_t unit, const DoseTexts* texts,
                            std::uint32_t maximumDose, std::uint8_t costKind,
                            std::uint8_t displayUnit);
void ApplyRenalAdjustment(EngineContext* ctx, DoseLine* firstLine, std::uint16_t renalAdjustmentId,
                          std::uint8_t weightKind, std::uint8_t unit, std::uint8_t displayUnit);
// Whether a child's regimen may list the drug by that route without dosing.
int HasDoseRuleForRoute(EngineContext* ctx, ConceptId drug, RouteCode route, DoseType doseType);

// Writes "2.5", "1,000" or "" (dose 0) into a buffer of kDoseTextSize bytes
// and returns the amount shown.
float FormatDoseAmount(char* text, std::uint32_t dose, std::uint8_t displayUnit);
float RoundWeight(float weight);
// `perDose`: the unit of one computed dose ("mg" for "mg/kg").
void DoseUnitText(char* text, std::uint8_t unit, int perDose, std::size_t capacity = kUnitTextSize);
void RouteCodeText(int route, char* text, std::size_t capacity = kUnitTextSize);
