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

// The patient-data screen's values.
struct DemoCasePatient {
    std::int32_t ageDays;
    float heightCm;
    float weightKg; // -1.0: not entered
    float idealWeightKg;
    float serumCreatinine; // -1.0: not entered
    float creatinineClearance;
    std::uint8_t male;
    std::uint8_t female;
};

struct DemoCaseInput {
    const char* name;
    ConceptId syndrome;
    DemoCasePatient patient;
    std::vector<std::pair<ConceptId, ConceptId>> answers; // question, answer
    std::vector<ConceptId> factors;
    ConceptId organism = 0; // chosen on the Etiology screen; 0: none
    std::vector<ConceptId> allergies = {};
    std::vector<DemoCaseResult> susceptibilities = {};
};

const std::vector<DemoCaseInput>& DemoCaseInputs();

// Starts a new case in a context whose knowledge base is open: the previous
// case's selections, chosen regimen and default dose classes are freed, the syndrome is chosen with
// its records loaded, then the patient, answers, factors, allergies, organism and susceptibility
// results are entered. 1 when the syndrome's records were all found.
int EnterDemoCase(EngineContext* ctx, const DemoCaseInput& demo);
