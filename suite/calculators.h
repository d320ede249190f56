// The patient measures the engine doses from: body surface area, ideal and
// adjusted body weight and creatinine clearance with its explanation text.
// Every value that cannot be computed is -1.0.
#pragma once

#include <string>

// Height in cm, weight in kg; m² with two decimals.
float ComputeBsa(float heightCm, float weightKg);
// Height in inches; kg rounded as a weight.
float ComputeIdealBodyWeight(float heightInches, bool male, bool female, float ageYears);
float ComputeAdjustedBodyWeight(float actualWeightKg, float idealWeightKg);
// What a creatinine clearance is computed from. Without a method name the
// method follows from the age and the measures given.
struct ClearanceInputs {
    float serumCreatinine;
    bool male;
    bool female;
    float ageYears;
    float actualWeightKg;
    float heightCm;
    float idealWeightKg;
    float bodySurfaceArea;
    const char* methodName = nullptr; // "Traub", "Jelliffe1" or "Cockcroft Gault"
};

struct ClearanceResult {
    float value = -1.0f;     // mL/min as a whole number not above 121, or -1.0
    bool computable = false; // the inputs allowed a clearance at all
    bool scrRaised = false;  // an elderly patient's SCr below 1 was taken as 1
    const char* methodNote = "";
    const char* weightNote = "";
    std::string formula; // the figures put into the method's formula
};

ClearanceResult ComputeCreatinineClearance(const ClearanceInputs& inputs);
// The clearance as the summary explains it: "N/A" when not computable.
std::string ClearanceExplanation(const ClearanceResult& result);
int IsWeightPlausibleForAge(float weight, float age, bool ageInYears, bool weightInPounds,
                            bool ageInDays);
int ConvertUnits(float value, int conversionCode);
