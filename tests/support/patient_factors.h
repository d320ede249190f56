// A patient factor that the engine sweeps enter a demonstration path with:
// allergies, pregnancy, nursing or a low clearance.
#pragma once

#include <string>
#include <vector>

#include "suite/concept_list.h"
#include "tests/support/demo_case.h"
#include "tests/support/demo_paths.h"

struct PatientFactor {
    std::string name;
    std::vector<ConceptId> allergies = {};
    bool pregnant = false;
    bool lastTrimester = false;
    bool nursing = false;
    bool lowClearance = false;
};

inline constexpr float kLowClearance = 10.0f;

bool MakesAWoman(const PatientFactor& factor);
// The patient with the serum creatinine that gives the clearance, as the
// Patient Data screen computes it from what was typed (one decimal).
DemoPatient WithClearance(DemoPatient patient, float clearance);
// The path entered again by a patient with the factor.
DemoPath WithFactor(DemoPath path, const PatientFactor& factor);
