#include "suite/calculators.h"

#include "suite/conversion.h"
#include "suite/patient_age.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

constexpr float kNotComputed = -1.0f;
constexpr float kClearanceCeiling = 121.0f;

// Whole kilograms from 10 up, tenths below.
float RoundAsWeight(float value) {
    if (value >= 10.0f) {
        return static_cast<float>(RoundHalfAway(static_cast<double>(value)));
    }
    return static_cast<float>(RoundHalfAway(static_cast<double>(value * 10.0f)) * 0.1);
}

float RoundWhole(float value) {
    return static_cast<float>(RoundHalfAway(static_cast<double>(value)));
}

// Truncates towards zero; beyond the 32-bit range the nearest value, NaN 0.
std::int32_t Truncate(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= 2147483647.0) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (value <= -2147483648.0) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(value);
}

// A figure with two decimals and no trailing zeros.
std::string Figure(float value) {
    char text[kFormatFloatSize];
    FormatFloat(text, &value, 2);
    TrimTrailingZeros(text);
    return text;
}

enum class ClearanceMethod { None, Traub, Jelliffe, CockcroftGault };

ClearanceMethod MethodByName(const char* name) {
    if (std::strcmp(name, "Traub") == 0) {
        return ClearanceMethod::Traub;
    }
    if (std::strcmp(name, "Jelliffe1") == 0) {
        return ClearanceMethod::Jelliffe;
    }
    if (std::strcmp(name, "Cockcroft Gault") == 0) {
        return ClearanceMethod::CockcroftGault;
    }
    return ClearanceMethod::None;
}

} // namespace

float ComputeBsa(float heightCm, float weightKg) {
    float height = RoundWhole(heightCm);
    float weight = RoundAsWeight(weightKg);
    float bsa = kNotComputed;
    if (height > 0.0f && weight > 0.0f) {
        bsa = SqrtNewton(weight * height * 0.00027777778f, 0.01f);
    }
    return static_cast<float>(RoundHalfAway(static_cast<double>(bsa * 100.0f)) * 0.01);
}

float ComputeIdealBodyWeight(float heightInches, bool male, bool female, float ageYears) {
    std::int32_t height = RoundHalfAway(static_cast<double>(heightInches));
    if (height <= 0 || (!male && !female)) {
        return kNotComputed;
    }
    float overFiveFeet = height > 60 ? static_cast<float>(height - 60) : 0.0f;
    float ideal;
    if (ageYears >= kAdultAgeYears) {
        ideal = female ? 45.5f + 2.3f * overFiveFeet : 50.0f + 2.3f * overFiveFeet;
    } else {
        if (!(ageYears > 1.0f)) {
            return kNotComputed;
        }
        if (height > 60) {
            ideal = female ? 42.2f + 2.27f * overFiveFeet : 39.0f + 2.27f * overFiveFeet;
        } else {
            float heightCm = static_cast<float>(height) * 2.54f;
            ideal = heightCm * heightCm * 0.00165f;
        }
    }
    return ideal < 0.0f ? ideal : RoundAsWeight(ideal);
}

float ComputeAdjustedBodyWeight(float actualWeightKg, float idealWeightKg) {
    float actual = RoundAsWeight(actualWeightKg);
    float ideal = RoundAsWeight(idealWeightKg);
    if (!(actual > 0.0f) || !(ideal > 0.0f)) {
        return kNotComputed;
    }
    return RoundAsWeight(ideal + 0.4f * (actual - ideal));
}

ClearanceResult ComputeCreatinineClearance(const ClearanceInputs& in) {
    ClearanceResult result;
    if (!(in.serumCreatinine > 0.0f) || (!in.male && !in.female) || in.ageYears < 1.0f) {
        return result;
    }
    result.computable = true;
    const float ageYears = in.ageYears;
    const float heightCm = in.heightCm;
    const bool female = in.female;

    result.scrRaised = in.serumCreatinine < 1.0f && ageYears >= 65.0f;
    const float scrUsed = result.scrRaised ? 1.0f : in.serumCreatinine;

    float actual = RoundAsWeight(in.actualWeightKg);
    float ideal = RoundAsWeight(in.idealWeightKg);
    const char* weightNote = "";
    float weight = in.actualWeightKg;
    if (actual > 0.0f) {
        if (actual <= ideal) {
            weight = actual;
            weightNote = "ABW used because ABW <= IBW";
        } else if (static_cast<double>(actual) > 1.2 * static_cast<double>(ideal)) {
            weight = ComputeAdjustedBodyWeight(actual, ideal);
            weightNote = "AdjBW used because ABW > 120% of IBW";
        } else {
            weight = ideal;
            weightNote = "IBW used because IBW < ABW < 120% of IBW";
        }
    }
    weight = RoundAsWeight(weight);

    ClearanceMethod method;
    if (in.methodName != nullptr) {
        method = MethodByName(in.methodName);
    } else if (ageYears >= 1.0f && ageYears < 12.0f) {
        method = ClearanceMethod::Traub;
    } else if (heightCm > 0.0f && actual > 0.0f && ideal > 0.0f && in.bodySurfaceArea > 0.0f) {
        method = ClearanceMethod::CockcroftGault;
    } else {
        method = ClearanceMethod::Jelliffe;
    }

    const char* methodNote = "";
    float clearance = kNotComputed;
    std::string& formula = result.formula;
    switch (method) {
    case ClearanceMethod::Traub:
        methodNote = " (Traub)";
        weightNote = "";
        if (heightCm > 0.0f) {
            clearance = 0.48f / scrUsed * heightCm;
            formula = "0.48 * [" + Figure(heightCm) + "] / [" + Figure(scrUsed) + "]";
        }
        break;
    case ClearanceMethod::Jelliffe:
        methodNote = " (Jelliffe)";
        weightNote = "";
        clearance = (98.0f - (ageYears - 20.0f) * 0.8f) / scrUsed;
        if (female) {
            clearance *= 0.9f;
            formula = "0.90 * (";
        }
        formula += "98 - (0.80 * ([" + Figure(ageYears) + "] - 20)) / [" + Figure(scrUsed) + "]";
        if (female) {
            formula += ")";
        }
        break;
    case ClearanceMethod::CockcroftGault:
        methodNote = " (Cockcroft Gault)";
        if (ageYears >= kAdultAgeYears) {
            clearance = (140.0f - ageYears) * weight / (scrUsed * 72.0f);
            if (female) {
                clearance *= 0.85f;
                formula = "0.85 * ";
            }
            formula += "(140 - [" + Figure(ageYears) + "]) * [" + Figure(weight) + "] / (72 * [" +
                       Figure(scrUsed) + "])";
        } else if (heightCm > 0.0f) {
            clearance = heightCm * in.bodySurfaceArea * 0.48f / (scrUsed * 1.73f);
            formula = "0.48 * [" + Figure(heightCm) + "] * [" + Figure(in.bodySurfaceArea) +
                      "] / (1.73 * [" + Figure(scrUsed) + "])";
        }
        break;
    case ClearanceMethod::None:
        break;
    }

    clearance = RoundWhole(clearance);
    if (clearance > kClearanceCeiling) {
        clearance = kClearanceCeiling;
    }
    result.value = clearance;
    result.methodNote = methodNote;
    result.weightNote = weightNote;
    return result;
}

std::string ClearanceExplanation(const ClearanceResult& result) {
    if (!result.computable) {
        return "N/A";
    }
    std::string text;
    if (result.value > 120.0f) {
        text = "> 120";
    } else {
        char figure[kFormatFloatSize];
        float value = result.value;
        text = FormatFloat(figure, &value, 0);
    }
    text += " mL/min";
    text += result.methodNote;
    if (*result.weightNote != '\0') {
        text += " ";
        text += result.weightNote;
    }
    if (result.scrRaised) {
        text += " (SCr rounded to 1 because SCr < 1 and patient > 65 years)";
    }
    return text;
}

int IsWeightPlausibleForAge(float weight, float age, bool ageInYears, bool weightInPounds,
                            bool ageInDays) {
    std::int32_t pounds = weightInPounds ? Truncate(static_cast<double>(weight))
                                         : Truncate(static_cast<double>(weight) * 2.204);
    double ageValue = static_cast<double>(age);
    std::int64_t days = ageInYears  ? Truncate(ageValue * kDaysPerYear)
                        : ageInDays ? Truncate(ageValue)
                                    : Truncate(ageValue * 30.0);
    auto dayScaled = [days](double base, double perDay) {
        return static_cast<std::int64_t>(Truncate(base + perDay * static_cast<double>(days)));
    };
    std::int64_t low;
    std::int64_t high;
    if (!ageInYears && days < 60) {
        low = 2;
        high = 15;
    } else if (!ageInYears && days < kDaysPerYear) {
        low = dayScaled(2.0, 0.027766666666666665);
        high = dayScaled(15.0, 0.05);
    } else if (days < kOlderChildFromDays) {
        low = dayScaled(7.8, 0.011561643835616437);
        high = 20 + days * 13 / kDaysPerYear;
    } else if (days < kAdultFromDays) {
        low = dayScaled(25.0, 0.00684931506849315);
        high = dayScaled(-212.5, 0.09931506849315068);
    } else {
        if (pounds == 0) {
            return 1;
        }
        low = 77;
        high = 440;
    }
    return pounds >= low && pounds <= high ? 1 : 0;
}

int ConvertUnits(float value, int conversionCode) {
    double converted;
    switch (conversionCode) {
    case 2:
        converted = static_cast<double>(value * 0.4545454f);
        break;
    case 3:
        converted = static_cast<double>(value * 2.2f);
        break;
    case 4:
        converted = static_cast<double>(value * 0.3937008f);
        break;
    case 5:
        converted = static_cast<double>(value * 2.54f);
        break;
    case 6:
        converted = static_cast<double>(value * (1.0f / 30.0f));
        break;
    case 7:
        converted = static_cast<double>(value * 30.0f);
        break;
    case 8:
        converted = static_cast<double>(value) * (1.0 / 365.25);
        break;
    case 9:
        converted = static_cast<double>(value) * 365.25;
        break;
    case 10:
        converted = static_cast<double>(value * (1.0f / 12.0f));
        break;
    default:
        return 0;
    }
    return RoundHalfAway(converted);
}
