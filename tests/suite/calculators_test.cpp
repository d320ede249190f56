#include "suite/calculators.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* kIbwNote = " IBW used because IBW < ABW < 120% of IBW";
constexpr const char* kAbwNote = " ABW used because ABW <= IBW";
constexpr const char* kAdjNote = " AdjBW used because ABW > 120% of IBW";
constexpr const char* kScrNote = " (SCr rounded to 1 because SCr < 1 and patient > 65 years)";

struct Patient {
    float scr;
    bool male;
    bool female;
    float age;
    float weight;
    float height;
    float ibw;
    float bsa;
    const char* method = nullptr;
};

struct Clearance {
    float value;
    std::string text;
    std::string formula;
    int scrRaised;
};

Clearance Compute(const Patient& p) {
    const ClearanceResult result = ComputeCreatinineClearance({
        .serumCreatinine = p.scr,
        .male = p.male,
        .female = p.female,
        .ageYears = p.age,
        .actualWeightKg = p.weight,
        .heightCm = p.height,
        .idealWeightKg = p.ibw,
        .bodySurfaceArea = p.bsa,
        .methodName = p.method,
    });
    return {result.value, ClearanceExplanation(result), result.formula, result.scrRaised ? 1 : 0};
}

} // namespace

TEST(Calculators, BodySurfaceArea) {
    struct Case {
        float height;
        float weight;
        float expected;
    };
    const Case cases[] = {
        // sqrt(70 * 175 / 3600) = sqrt(3.4028) = 1.8447 -> 1.84
        {175.0f, 70.0f, 1.84f},
        // sqrt(15 * 100 / 3600) = sqrt(0.41667) = 0.6455 -> 0.65
        {100.0f, 15.0f, 0.65f},
        // inputs rounded first: 174.6 -> 175 cm, 69.5 -> 70 kg -> 1.84
        {174.6f, 69.5f, 1.84f},
        // sqrt(100 * 180 / 3600) = sqrt(5) = 2.236 -> 2.24
        {180.0f, 100.0f, 2.24f},
        {0.0f, 70.0f, -1.0f},
        {175.0f, 0.0f, -1.0f},
        {-1.0f, -1.0f, -1.0f},
        // 0.3 cm rounds to 0 cm
        {0.3f, 70.0f, -1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(ComputeBsa(c.height, c.weight), c.expected) << c.height << " " << c.weight;
    }
}

TEST(Calculators, IdealBodyWeight) {
    struct Case {
        float heightInches;
        bool male;
        bool female;
        float age;
        float expected;
    };
    const Case cases[] = {
        // adult male: 50 + 2.3 * (70 - 60) = 73
        {70.0f, true, false, 30.0f, 73.0f},
        // adult female: 45.5 + 2.3 * 4 = 54.7 -> 55
        {64.0f, false, true, 30.0f, 55.0f},
        // child up to 60 in: (50 * 2.54)^2 * 0.00165 = 16129 * 0.00165 = 26.61 -> 27
        {50.0f, true, false, 5.0f, 27.0f},
        // girl over 60 in: 42.2 + 2.27 * 2 = 46.74 -> 47
        {62.0f, false, true, 15.0f, 47.0f},
        // boy over 60 in: 39 + 2.27 * 2 = 43.54 -> 44
        {62.0f, true, false, 15.0f, 44.0f},
        // both flags: the female formula, 45.5 + 23 = 68.5 -> 69
        {70.0f, true, true, 30.0f, 69.0f},
        // below 5 feet the adult excess is 0: 50
        {58.0f, true, false, 40.0f, 50.0f},
        // 18 is adult: 45.5 -> 46
        {60.0f, false, true, 18.0f, 46.0f},
        // height rounded first: 69.6 -> 70 in -> 73
        {69.6f, true, false, 30.0f, 73.0f},
        // under 10 kg rounds to tenths: (30 * 2.54)^2 * 0.00165 = 9.5806 -> 9.6
        {30.0f, true, false, 2.0f, 9.6f},
        // a child of 1 year or less has none
        {70.0f, true, false, 1.0f, -1.0f},
        {30.0f, false, true, 0.5f, -1.0f},
        {70.0f, false, false, 30.0f, -1.0f},
        {0.0f, true, false, 30.0f, -1.0f},
        {0.4f, true, false, 30.0f, -1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(ComputeIdealBodyWeight(c.heightInches, c.male, c.female, c.age), c.expected)
            << c.heightInches << " in, age " << c.age;
    }
}

TEST(Calculators, AdjustedBodyWeight) {
    struct Case {
        float actual;
        float ideal;
        float expected;
    };
    const Case cases[] = {
        // 70 + 0.4 * (85 - 70) = 76
        {85.0f, 70.0f, 76.0f},
        // 73 + 0.4 * 27 = 83.8 -> 84
        {100.0f, 73.0f, 84.0f},
        // 84.6 rounds to 85 first -> 76
        {84.6f, 70.0f, 76.0f},
        // 5 + 0.4 * (8 - 5) = 6.2
        {8.0f, 5.0f, 6.2f},
        {0.0f, 70.0f, -1.0f},
        {85.0f, -1.0f, -1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(ComputeAdjustedBodyWeight(c.actual, c.ideal), c.expected)
            << c.actual << " " << c.ideal;
    }
}

TEST(CreatinineClearance, MethodsWeightsAndTexts) {
    struct Case {
        const char* name;
        Patient patient;
        float expected;
        std::string text;
        std::string formula;
        int scrRaised;
    };
    const Case cases[] = {
        // 80 > 75 and 80 <= 90: IBW 75; (140 - 40) * 75 / (1.0 * 72) = 104.17 -> 104
        {"adult male, IBW used",
         {1.0f, true, false, 40.0f, 80.0f, 178.0f, 75.0f, 1.98f},
         104.0f,
         std::string("104 mL/min (Cockcroft Gault)") + kIbwNote,
         "(140 - [40]) * [75] / (72 * [1])",
         0},
        // SCr 0.8 at 70 years is raised to 1; 60 <= 62.4: IBW 52;
        // 0.85 * (140 - 70) * 52 / 72 = 0.85 * 50.556 = 42.97 -> 43
        {"elderly female, SCr raised",
         {0.8f, false, true, 70.0f, 60.0f, 160.0f, 52.0f, 1.62f},
         43.0f,
         std::string("43 mL/min (Cockcroft Gault)") + kIbwNote + kScrNote,
         "0.85 * (140 - [70]) * [52] / (72 * [1])",
         1},
        // 84 is not above 1.2 * 70 = 84: IBW 70; 100 * 70 / 72 = 97.2 -> 97
        {"ABW exactly 120% of IBW",
         {1.0f, true, false, 40.0f, 84.0f, 178.0f, 70.0f, 2.0f},
         97.0f,
         std::string("97 mL/min (Cockcroft Gault)") + kIbwNote,
         "(140 - [40]) * [70] / (72 * [1])",
         0},
        // 100 > 84: AdjBW 70 + 0.4 * 30 = 82; 100 * 82 / 72 = 113.9 -> 114
        {"obese, AdjBW used",
         {1.0f, true, false, 40.0f, 100.0f, 178.0f, 70.0f, 2.2f},
         114.0f,
         std::string("114 mL/min (Cockcroft Gault)") + kAdjNote,
         "(140 - [40]) * [82] / (72 * [1])",
         0},
        // 60 <= 73: ABW 60; 100 * 60 / 72 = 83.3 -> 83
        {"light, ABW used",
         {1.0f, true, false, 40.0f, 60.0f, 178.0f, 73.0f, 1.8f},
         83.0f,
         std::string("83 mL/min (Cockcroft Gault)") + kAbwNote,
         "(140 - [40]) * [60] / (72 * [1])",
         0},
        // (140 - 32) * 93 / (0.5 * 72) = 10044 / 36 = 279 -> 121, shown "> 120"
        {"clamped at 121",
         {0.5f, true, false, 32.0f, 93.0f, 180.0f, 93.0f, 2.1f},
         121.0f,
         std::string("> 120 mL/min (Cockcroft Gault)") + kAbwNote,
         "(140 - [32]) * [93] / (72 * [0.5])",
         0},
        // under 18: 170 * 1.7 * 0.48 / (0.8 * 1.73) = 138.72 / 1.384 = 100.2 -> 100;
        // the weight note stays
        {"adolescent, body surface area form",
         {0.8f, true, false, 15.0f, 60.0f, 170.0f, 60.0f, 1.7f},
         100.0f,
         std::string("100 mL/min (Cockcroft Gault)") + kAbwNote,
         "0.48 * [170] * [1.7] / (1.73 * [0.8])",
         0},
        // 0.48 / 0.5 * 115 = 110.4 -> 110; the weight note is cleared
        {"child, Traub",
         {0.5f, true, false, 6.0f, 20.0f, 115.0f, 20.0f, 0.8f},
         110.0f,
         "110 mL/min (Traub)",
         "0.48 * [115] / [0.5]",
         0},
        // age 1 is already Traub: 0.48 / 0.4 * 75 = 90
        {"one year old, Traub",
         {0.4f, false, true, 1.0f, 9.0f, 75.0f, 9.0f, 0.43f},
         90.0f,
         "90 mL/min (Traub)",
         "0.48 * [75] / [0.4]",
         0},
        // no height: Traub cannot be applied -> -1 with its note
        {"child without height",
         {0.5f, true, false, 8.0f, 25.0f, 0.0f, 25.0f, -1.0f},
         -1.0f,
         "-1 mL/min (Traub)",
         "",
         0},
        // BSA -1 picks Jelliffe: (98 - (30 - 20) * 0.8) / 1.2 = 90 / 1.2 = 75
        {"adult without body surface area, Jelliffe",
         {1.2f, true, false, 30.0f, 70.0f, 175.0f, 73.0f, -1.0f},
         75.0f,
         "75 mL/min (Jelliffe)",
         "98 - (0.80 * ([30] - 20)) / [1.2]",
         0},
        // no height: Jelliffe, female: 0.9 * (98 - 30 * 0.8) / 1 = 0.9 * 74 = 66.6 -> 67
        {"female Jelliffe",
         {1.0f, false, true, 50.0f, 0.0f, 0.0f, 55.0f, -1.0f},
         67.0f,
         "67 mL/min (Jelliffe)",
         "0.90 * (98 - (0.80 * ([50] - 20)) / [1])",
         0},
        // 65 years with SCr 0.9: raised to 1; 98 - 45 * 0.8 = 62
        {"Jelliffe with SCr raised at 65",
         {0.9f, true, false, 65.0f, 0.0f, 0.0f, 70.0f, -1.0f},
         62.0f,
         std::string("62 mL/min (Jelliffe)") + kScrNote,
         "98 - (0.80 * ([65] - 20)) / [1]",
         1},
        // 64.9 years keeps SCr 0.9: (98 - 44.9 * 0.8) / 0.9 = 62.08 / 0.9 = 68.98 -> 69
        {"SCr kept below 65",
         {0.9f, true, false, 64.9f, 0.0f, 0.0f, 70.0f, -1.0f},
         69.0f,
         "69 mL/min (Jelliffe)",
         "98 - (0.80 * ([64.9] - 20)) / [0.9]",
         0},
        // named Jelliffe for a full adult: 98 - 20 * 0.8 = 82
        {"named Jelliffe1",
         {1.0f, true, false, 40.0f, 80.0f, 178.0f, 75.0f, 1.98f, "Jelliffe1"},
         82.0f,
         "82 mL/min (Jelliffe)",
         "98 - (0.80 * ([40] - 20)) / [1]",
         0},
        // named Traub for an adult: 0.48 * 178 = 85.44 -> 85
        {"named Traub",
         {1.0f, true, false, 40.0f, 80.0f, 178.0f, 75.0f, 1.98f, "Traub"},
         85.0f,
         "85 mL/min (Traub)",
         "0.48 * [178] / [1]",
         0},
        // named Cockcroft Gault under 18 without a height: -1, weight note kept
        {"named Cockcroft Gault without height",
         {0.8f, true, false, 15.0f, 60.0f, 0.0f, 60.0f, 1.7f, "Cockcroft Gault"},
         -1.0f,
         std::string("-1 mL/min (Cockcroft Gault)") + kAbwNote,
         "",
         0},
        // an unknown name: -1 with no method note
        {"unknown method name",
         {1.0f, true, false, 40.0f, 80.0f, 178.0f, 75.0f, 1.98f, "Jelliffe"},
         -1.0f,
         std::string("-1 mL/min") + kIbwNote,
         "",
         0},
    };
    for (const Case& c : cases) {
        Clearance result = Compute(c.patient);
        EXPECT_FLOAT_EQ(result.value, c.expected) << c.name;
        EXPECT_EQ(result.text, c.text) << c.name;
        EXPECT_EQ(result.formula, c.formula) << c.name;
        EXPECT_EQ(result.scrRaised, c.scrRaised) << c.name;
    }
}

TEST(CreatinineClearance, NotComputable) {
    const Patient cases[] = {
        {0.0f, true, false, 40.0f, 80.0f, 178.0f, 75.0f, 1.98f},
        {-1.0f, true, false, 40.0f, 80.0f, 178.0f, 75.0f, 1.98f},
        {1.0f, false, false, 40.0f, 80.0f, 178.0f, 75.0f, 1.98f},
        {1.0f, true, false, 0.5f, 8.0f, 70.0f, 8.0f, 0.4f},
        // an elderly SCr below 1 is not raised when nothing is computed
        {0.0f, false, true, 70.0f, 60.0f, 160.0f, 52.0f, 1.62f},
    };
    for (const Patient& p : cases) {
        Clearance result = Compute(p);
        EXPECT_FLOAT_EQ(result.value, -1.0f);
        EXPECT_EQ(result.text, "N/A");
        EXPECT_EQ(result.formula, "");
        EXPECT_EQ(result.scrRaised, 0);
    }
}

TEST(CreatinineClearance, ExtremeInputsStayBounded) {
    const ClearanceResult result =
        ComputeCreatinineClearance({1e-30f, false, true, 3e38f, 3e38f, 3e38f, 1e38f, 3e38f});
    EXPECT_LE(result.value, 121.0f);
    EXPECT_NE(ClearanceExplanation(result).find(" mL/min"), std::string::npos);
}

TEST(Calculators, WeightPlausibleForAge) {
    struct Case {
        float weight;
        float age;
        bool ageInYears;
        bool weightInPounds;
        bool ageInDays;
        int expected;
    };
    const Case cases[] = {
        // adults: 77 to 440 lb, or no weight
        {150.0f, 30.0f, true, true, false, 1},
        {70.0f, 30.0f, true, false, false, 1}, // 70 * 2.204 = 154.28 -> 154 lb
        {30.0f, 30.0f, true, false, false, 0}, // 66 lb
        {0.0f, 30.0f, true, true, false, 1},
        {440.0f, 30.0f, true, true, false, 1},
        {441.0f, 30.0f, true, true, false, 0},
        {76.0f, 30.0f, true, true, false, 0},
        // 30 days: 2 to 15 lb
        {2.0f, 30.0f, false, true, true, 1},
        {15.0f, 30.0f, false, true, true, 1},
        {16.0f, 30.0f, false, true, true, 0},
        {1.0f, 30.0f, false, true, true, 0},
        // 6 months = 180 days: 2 + 0.0277667 * 180 = 6.998 -> 6 to 15 + 9 = 24
        {6.0f, 6.0f, false, true, false, 1},
        {5.0f, 6.0f, false, true, false, 0},
        {24.0f, 6.0f, false, true, false, 1},
        {25.0f, 6.0f, false, true, false, 0},
        // 5 years = 1825 days: 7.8 + 21.1 = 28.9 -> 28 to 20 + 23725 / 365 = 85
        {28.0f, 5.0f, true, true, false, 1},
        {27.0f, 5.0f, true, true, false, 0},
        {85.0f, 5.0f, true, true, false, 1},
        {86.0f, 5.0f, true, true, false, 0},
        // 15 years = 5475 days: 25 + 37.5 -> 62 to 543.75 - 212.5 = 331.25 -> 331
        {62.0f, 15.0f, true, true, false, 1},
        {61.0f, 15.0f, true, true, false, 0},
        {331.0f, 15.0f, true, true, false, 1},
        {332.0f, 15.0f, true, true, false, 0},
        // an age in years skips the infant rows: 36 days -> 7.8 + 0.42 -> 8 to 20 + 1 = 21
        {5.0f, 0.1f, true, true, false, 0},
        {5.0f, 36.0f, false, true, true, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            IsWeightPlausibleForAge(c.weight, c.age, c.ageInYears, c.weightInPounds, c.ageInDays),
            c.expected)
            << c.weight << " at " << c.age;
    }
}

TEST(Calculators, ConvertUnits) {
    struct Case {
        float value;
        int code;
        int expected;
    };
    const Case cases[] = {
        {100.0f, 2, 45}, // 45.45 kg
        {70.0f, 3, 154}, // 154 lb
        {100.0f, 4, 39}, // 39.37 in
        {70.0f, 5, 178}, // 177.8 cm
        {100.0f, 6, 3},  // 3.33 months
        {2.0f, 7, 60},   // 60 days
        {1000.0f, 8, 3}, // 2.74 years
        {2.0f, 9, 731},  // 730.5 days, half away
        {18.0f, 10, 2},  // 1.5 years, half away
        {100.0f, 1, 0},  // unknown code
        {100.0f, 11, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ConvertUnits(c.value, c.code), c.expected) << c.value << " code " << c.code;
    }
}
