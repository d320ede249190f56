// The demonstration cases: at least one case of every syndrome, each entered
// as the screens leave it for the Summary screen. The tests keep the whole
// result of every case; the benchmarks measure a recommendation of each.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/engine_context.h"

struct DemoCaseResult {
    ConceptId organism;
    ConceptId drug;
    float value; // 1 susceptible, 2 intermediate, 3 resistant
};

using DemoAnswer = std::pair<ConceptId, ConceptId>; // question, answer

// The patient-data screen's values.
struct DemoPatient {
    std::int32_t ageDays;
    float heightCm;
    float weightKg; // -1.0: not entered
    float idealWeightKg;
    float serumCreatinine; // -1.0: not entered
    float creatinineClearance;
    std::uint8_t male = 0; // both 0: the sex is not entered
    std::uint8_t female = 0;
};

// A man or a woman of 175 cm and 70 kg (the ideal weight too), ten days past
// the birthday, with a normal serum creatinine.
DemoPatient AdultOf70Kg(int ageYears, bool male, float creatinineClearance = 100.0f);
// A patient of 45 years, 175 cm and 70 kg whose sex is not entered.
inline constexpr DemoPatient kAdultOf45SexNotEntered{45 * 365, 175.0f, 70.0f, 70.5f, 1.0f, 100.0f};

void EnterPatient(EngineContext* ctx, const DemoPatient& patient);
// The organism chosen on the Etiology screen.
void EnterOrganism(EngineContext* ctx, ConceptId organism);
// The answers, the ticked factors and the organism (0: none) of a case whose
// syndrome is chosen.
void EnterCaseSelections(EngineContext* ctx, const std::vector<DemoAnswer>& answers,
                         const std::vector<ConceptId>& factors, ConceptId organism);

struct DemoCaseInput {
    const char* name;
    ConceptId syndrome;
    DemoPatient patient;
    std::vector<DemoAnswer> answers;
    std::vector<ConceptId> factors;
    ConceptId organism = 0; // chosen on the Etiology screen; 0: none
    std::vector<ConceptId> allergies = {};
    std::vector<DemoCaseResult> susceptibilities = {};
};

const std::vector<DemoCaseInput>& DemoCaseInputs();

// Starts a new case in a context whose knowledge base is open: the previous
// case's selections, chosen regimen and default dose classes are freed, the syndrome is chosen with
// its records loaded, then the patient, answers, factors, organism, allergies and susceptibility
// results are entered. 1 when the syndrome's records were all found.
int EnterDemoCase(EngineContext* ctx, const DemoCaseInput& demo);
