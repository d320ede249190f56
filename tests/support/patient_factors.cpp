#include "tests/support/patient_factors.h"

#include "suite/calculators.h"

bool MakesAWoman(const PatientFactor& factor) {
    return factor.pregnant || factor.nursing;
}

DemoPatient WithClearance(DemoPatient patient, float clearance) {
    for (int tenths = 10; tenths <= 200; ++tenths) {
        const float creatinine = static_cast<float>(tenths) / 10.0f;
        const ClearanceResult result = ComputeCreatinineClearance(
            {.serumCreatinine = creatinine,
             .male = patient.male != 0,
             .female = patient.female != 0,
             .ageYears = static_cast<float>(patient.ageDays / 365),
             .actualWeightKg = patient.weightKg,
             .heightCm = patient.heightCm,
             .idealWeightKg = patient.idealWeightKg,
             .bodySurfaceArea = ComputeBsa(patient.heightCm, patient.weightKg)});
        if (result.value <= clearance) {
            patient.serumCreatinine = creatinine;
            patient.creatinineClearance = result.value;
            return patient;
        }
    }
    return patient;
}

DemoPath WithFactor(DemoPath path, const PatientFactor& factor) {
    DemoCaseInput& input = path.input;
    input.allergies = factor.allergies;
    if (MakesAWoman(factor)) {
        input.patient.male = 0;
        input.patient.female = 1;
    }
    path.pregnant = factor.pregnant;
    path.lastTrimester = factor.lastTrimester;
    path.nursing = factor.nursing;
    if (factor.lowClearance) {
        input.patient = WithClearance(input.patient, kLowClearance);
    }
    return path;
}
