// The patient measures the engine doses from: body surface area, ideal and
// adjusted body weight and creatinine clearance with its explanation text.
// Every value that cannot be computed is -1.0.
#pragma once

#include <cstddef>
#include <cstdint>

// Room for the longest result text and formula text, terminator included.
constexpr std::size_t kClearanceTextSize = 192;
constexpr std::size_t kClearanceFormulaSize = 192;

// Height in cm, weight in kg; m² with two decimals.
float ComputeBsa(float heightCm, float weightKg);
// Height in inches; kg rounded as a weight.
float ComputeIdealBodyWeight(float heightInches, bool male, bool female, float ageYears);
float ComputeAdjustedBodyWeight(float actualWeightKg, float idealWeightKg);
// mL/min as a whole number not above 121. The result text, SCr-raised byte,
// method name and formula text may each be null.
float ComputeCreatinineClearance(float serumCreatinine, bool male, bool female, float ageYears,
                                 float actualWeightKg, float heightCm, float idealWeightKg,
                                 float bodySurfaceArea, char* resultText, std::uint8_t* scrRaised,
                                 const char* methodName, char* formulaText);
int IsWeightPlausibleForAge(float weight, float age, bool ageInYears, bool weightInPounds,
                            bool ageInDays);
int ConvertUnits(float value, int conversionCode);
