// What the Patient Data fields show, how typed values are read into the case,
// and the body measures derived from them.
#include "main_program/patient_data_rules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "tests/main_program/patient_case.h"

// Checks, with no dialog, how stored patient values are shown as text, how typed texts are
// accepted, refused and stored in engine units, when an age counts as changed, and which derived
// measures are computed or cleared. StorePatientTexts is the hub. It takes the four texts with the
// display's units, writes the engine values and the shown tenths, and reports what was entered and
// whether the age changed. ShownPatientTexts turns the stored values back into text, with -1
// standing for not entered throughout.
TEST(PatientDataValues, ShownTenthsHaveOneDecimalWithoutATrailingZero) {
    struct Case {
        std::int32_t tenths;
        const char* text;
    };
    // One decimal, dropped when zero: 705 gives "70.5", 1540 gives "154", and 5 gets a leading
    // "0.5".
    const Case cases[] = {{700, "70"}, {705, "70.5"}, {1540, "154"}, {15, "1.5"},
                          {5, "0.5"},  {0, "0"},      {1000, "100"}, {2441, "244.1"}};
    for (const Case& c : cases)
        EXPECT_EQ(TenthsText(c.tenths), c.text) << c.tenths;

    struct Creatinine {
        float value;
        const char* text;
    };
    // A creatinine is rounded to one decimal, so 1.25 gives "1.3", and a whole value shows none.
    const Creatinine creatinines[] = {{1.0f, "1"}, {0.8f, "0.8"}, {12.0f, "12"}, {1.25f, "1.3"}};
    for (const Creatinine& c : creatinines)
        EXPECT_EQ(CreatinineText(c.value), c.text) << c.value;
}

TEST(PatientDataValues, AHeightOrWeightOfOneDecimalShowsAgainAsEntered) {
    // 64.1 is 640.99998 tenths as a float: cut off it would come back as 64.
    for (const char* typed : {"64.1", "70.3", "5.9", "155.7", "180.4", "0.7", "72", "1.1"}) {
        // Height and weight share the unit, so each text round-trips in both unit systems.
        for (std::int32_t unit : {0, 1}) {
            EngineContext ctx = NewCase();
            PatientDisplay display;
            display.heightUnit = unit;
            display.weightUnit = unit;
            StorePatientTexts({"", typed, typed, ""}, ctx, display);
            const PatientFieldTexts shown = ShownPatientTexts(ctx, display);
            EXPECT_EQ(shown.height, typed) << "unit " << unit;
            EXPECT_EQ(shown.weight, typed) << "unit " << unit;
        }
    }
}

TEST(PatientDataValues, FieldsAreEmptyForValuesNotEntered) {
    EngineContext ctx = NewCase();
    PatientDisplay display; // zeroed display values of a new program start
    display.shownHeight = 0;
    display.shownWeight = 0;
    // Even with shown tenths of 0, a case with nothing entered shows four empty fields.
    const PatientFieldTexts shown = ShownPatientTexts(ctx, display);
    EXPECT_EQ(shown.age, "");
    EXPECT_EQ(shown.height, "");
    EXPECT_EQ(shown.weight, "");
    EXPECT_EQ(shown.creatinine, "");

    ctx.ageDays = 6569; // one day short of 18 years shows 17
    // A creatinine of 0 is a value, unlike -1, so it shows "0".
    ctx.serumCreatinine = 0.0f;
    EXPECT_EQ(ShownPatientTexts(ctx, display).age, "17");
    EXPECT_EQ(ShownPatientTexts(ctx, display).creatinine, "0");
}

TEST(PatientDataValues, TypedValuesAreStoredInEngineUnits) {
    struct Case {
        PatientFieldTexts texts;
        std::int32_t heightUnit, weightUnit;
        std::int32_t ageDays;
        float heightCm, weightKg, creatinine;
        std::int32_t shownHeight, shownWeight;
    };
    // "99999999" years is more days than int32 holds; the stored age stops at the largest value
    // instead of wrapping.
    constexpr std::int32_t kMostDays = std::numeric_limits<std::int32_t>::max();
    // Unit 0 reads inches and pounds, unit 1 centimetres and kilograms: 70 × 2.54 = 177.8 cm and
    // 154 / 2.204 ≈ 69.873 kg. The shown tenths are the typed number times ten in the field's
    // unit. An age keeps whole years, so "45.9" is 45 × 365 = 16425 days.
    const Case cases[] = {
        {{"45", "70", "154", "1.2"}, 0, 0, 16425, 177.8f, 69.872959f, 1.2f, 700, 1540},
        {{"18", "178", "70", "0.8"}, 1, 1, 6570, 178.0f, 70.0f, 0.8f, 1780, 700},
        {{"", "", "", ""}, 1, 1, -1, -1.0f, -1.0f, -1.0f, -1, -1},
        {{"99999999", "48", "50", "25"}, 0, 0, kMostDays, 121.92f, 22.686026f, 25.0f, 480, 500},
        {{"45.9", "7.", ".5", "0"}, 1, 1, 16425, 7.0f, 0.5f, 0.0f, 70, 5},
        {{" 45 ", "70 ", "\t154", " 1.2"}, 0, 0, 16425, 177.8f, 69.872959f, 1.2f, 700, 1540},
        // A signed number is stored as it is: the range checks refuse it.
        {{"-5", "-1", "-2", "-1.2"}, 0, 1, -1825, -2.54f, -2.0f, -1.2f, -10, -20},
        {{"+45", " +70", "+154 ", "+1.2"}, 0, 0, 16425, 177.8f, 69.872959f, 1.2f, 700, 1540},
        {{"-0", "-0.5", "-.5", "-0"}, 1, 1, 0, -0.5f, -0.5f, 0.0f, -5, -5},
        // No form a field takes: each is stored as not entered, never as the
        // number that its first digits make.
        {{"45abc", "1,9", "1.2.3", "+"}, 0, 0, -1, -1.0f, -1.0f, -1.0f, -1, -1},
        {{"-", "+-5", "--5", "- 5"}, 0, 0, -1, -1.0f, -1.0f, -1.0f, -1, -1},
    };
    for (const Case& c : cases) {
        EngineContext ctx = NewCase();
        PatientDisplay display;
        display.heightUnit = c.heightUnit;
        display.weightUnit = c.weightUnit;
        // No row produces 123, so each row proves the shown tenths are written, as -1 when empty
        // or malformed.
        display.shownHeight = display.shownWeight = 123;
        const PatientFieldsRead read = StorePatientTexts(c.texts, ctx, display);
        SCOPED_TRACE(c.texts.age + "/" + c.texts.height + "/" + c.texts.weight + "/" +
                     c.texts.creatinine);
        EXPECT_EQ(ctx.ageDays, c.ageDays);
        EXPECT_FLOAT_EQ(ctx.heightCm, c.heightCm);
        EXPECT_FLOAT_EQ(ctx.weightKg, c.weightKg);
        EXPECT_FLOAT_EQ(ctx.serumCreatinine, c.creatinine);
        EXPECT_EQ(display.shownHeight, c.shownHeight);
        EXPECT_EQ(display.shownWeight, c.shownWeight);
        // A field is entered when it holds a number, malformed when it holds
        // anything else.
        EXPECT_EQ(read.entered.age, c.ageDays != -1);
        EXPECT_EQ(read.entered.height, c.heightCm != -1.0f);
        EXPECT_EQ(read.entered.weight, c.weightKg != -1.0f);
        EXPECT_EQ(read.entered.creatinine, c.creatinine != -1.0f);
        // MalformedFields reads only the texts: an empty field is missing, not malformed.
        const PatientFieldSet malformed = MalformedFields(c.texts);
        EXPECT_EQ(malformed.age, c.ageDays == -1 && !c.texts.age.empty());
        EXPECT_EQ(malformed.height, c.heightCm == -1.0f && !c.texts.height.empty());
        EXPECT_EQ(malformed.weight, c.weightKg == -1.0f && !c.texts.weight.empty());
        EXPECT_EQ(malformed.creatinine, c.creatinine == -1.0f && !c.texts.creatinine.empty());
    }
}

// What the clinician may type: a sign or none, then digits with at most one
// decimal point, blanks around them dropped (and a "+", as the number readers
// take only a "-"); anything else is no number of any field, and Next names
// the field with the form it takes.
TEST(PatientDataValues, OnlyAPlainNumberIsTakenFromAField) {
    struct Case {
        const char* typed;
        const char* number; // null: refused
    };
    // The typed digits pass unchanged, so "045", ".5" and "7." stay as typed. Blank or empty text
    // gives an empty number, meaning nothing entered. A lone point or sign, a second point or
    // sign, inner blanks, commas, and exponent or hex forms are refused.
    const Case cases[] = {
        {"45", "45"},       {"0", "0"},          {"1.2", "1.2"},
        {".5", ".5"},       {"7.", "7."},        {"045", "045"},
        {" 45", "45"},      {"1.9 ", "1.9"},     {"\t70\t", "70"},
        {"", ""},           {"   ", ""},         {"1,9", nullptr},
        {"35abc", nullptr}, {"abc", nullptr},    {"1.2.3", nullptr},
        {"1 9", nullptr},   {".", nullptr},      {"1e3", nullptr},
        {"0x10", nullptr},  {"5-", nullptr},     {"1..2", nullptr},
        {"\xbd", nullptr},  {"-5", "-5"},        {"+5", "5"},
        {" -5 ", "-5"},     {"-0", "-0"},        {"-1.2", "-1.2"},
        {"-.5", "-.5"},     {"+45", "45"},       {"-", nullptr},
        {"+", nullptr},     {"-.", nullptr},     {"+-5", nullptr},
        {"-+5", nullptr},   {"--5", nullptr},    {"- 5", nullptr},
        {"-1,2", nullptr},  {"-1.2.3", nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> number = PlainNumberText(c.typed);
        if (c.number == nullptr)
            EXPECT_FALSE(number.has_value()) << "\"" << c.typed << "\" gives " << *number;
        else
            EXPECT_EQ(number, std::optional<std::string>(c.number)) << "\"" << c.typed << "\"";
    }

    struct Message {
        PatientFieldSet malformed;
        const char* text;
    };
    // Lines come in the fixed order age, height, weight, creatinine, each ending in a newline; an
    // empty set gives no text.
    const Message messages[] = {
        {{}, ""},
        {{.age = true}, "Age must be a number of years such as 45.\n"},
        {{.height = true}, "Height must be a number such as 70.5.\n"},
        {{.weight = true}, "Weight must be a number such as 154.5.\n"},
        {{.creatinine = true}, "Creatinine must be a number such as 1.2.\n"},
        {{true, true, true, true},
         "Age must be a number of years such as 45.\nHeight must be a number such as 70.5.\n"
         "Weight must be a number such as 154.5.\nCreatinine must be a number such as 1.2.\n"},
    };
    for (const Message& m : messages)
        EXPECT_EQ(MalformedFieldsText(m.malformed), m.text);
}

TEST(PatientDataValues, OnlyAChangedAgeAsksForTheLaterSelectionsToGo) {
    struct Case {
        std::int32_t storedDays;
        const char* typed;
        bool changed;
    };
    // Change is judged against the stored days: empty over a stored -1 is no change, but emptying
    // a stored 45 years is one.
    const Case cases[] = {
        {16425, "45", false}, {16425, "46", true}, {-1, "", false},
        {-1, "45", true},     {16425, "", true},
    };
    for (const Case& c : cases) {
        EngineContext ctx = NewCase();
        ctx.ageDays = c.storedDays;
        PatientDisplay display;
        EXPECT_EQ(StorePatientTexts({c.typed, "", "", ""}, ctx, display).ageChanged, c.changed)
            << c.storedDays << " then \"" << c.typed << "\"";
    }
}

TEST(PatientDataValues, DerivedMeasuresComeFromTheCalculators) {
    EngineContext ctx = NewCase();
    ctx.male = 1;
    PatientDisplay display;
    StorePatientTexts({"45", "70", "154", "1"}, ctx, display);
    // Cockcroft-Gault gives (140 − 45) × 69.87 / (72 × 1) ≈ 92, and 70 inches gives a male ideal
    // weight of 73 kg.
    EXPECT_FLOAT_EQ(ctx.bsa, 1.86f);
    EXPECT_FLOAT_EQ(ctx.idealWeightKg, 73.0f);
    EXPECT_FLOAT_EQ(ctx.creatinineClearance, 92.0f); // Cockcroft Gault on the actual 70 kg

    // The same woman: the female formulas.
    ctx.male = 0;
    ctx.female = 1;
    // The display from the first call is reused; only the sex differs.
    StorePatientTexts({"45", "70", "154", "1"}, ctx, display);
    EXPECT_FLOAT_EQ(ctx.idealWeightKg, 69.0f);       // 68.5 rounded as a weight
    EXPECT_FLOAT_EQ(ctx.creatinineClearance, 77.0f); // on the ideal weight
}

TEST(PatientDataValues, ADerivedValueWhoseInputsAreMissingIsCleared) {
    struct Case {
        const char* what;
        PatientFieldTexts texts;
        bool male;
        float bsa, ibw, clearance;
    };
    // Surface area needs height and weight. Ideal weight needs height, sex and age but not weight.
    // Clearance needs age, sex and creatinine. Missing height or weight gives 78, the value of (98
    // − 0.8 × (45 − 20)) / 1.
    const Case cases[] = {
        {"everything", {"45", "70", "154", "1"}, true, 1.86f, 73.0f, 92.0f},
        {"no height", {"45", "", "154", "1"}, true, -1.0f, -1.0f, 78.0f}, // Jelliffe
        {"no weight", {"45", "70", "", "1"}, true, -1.0f, 73.0f, 78.0f},
        {"no sex", {"45", "70", "154", "1"}, false, 1.86f, -1.0f, -1.0f},
        {"no creatinine", {"45", "70", "154", ""}, true, 1.86f, 73.0f, -1.0f},
        {"no age", {"", "70", "154", "1"}, true, 1.86f, -1.0f, -1.0f},
        {"nothing", {"", "", "", ""}, false, -1.0f, -1.0f, -1.0f},
    };
    for (const Case& c : cases) {
        EngineContext ctx = NewCase();
        // What an earlier, complete patient left behind.
        ctx.bsa = 2.1f;
        ctx.idealWeightKg = 80.0f;
        ctx.creatinineClearance = 110.0f;
        ctx.male = c.male;
        PatientDisplay display;
        // Stale values from the earlier patient must be overwritten, with -1 where an input is
        // missing.
        StorePatientTexts(c.texts, ctx, display);
        EXPECT_FLOAT_EQ(ctx.bsa, c.bsa) << c.what;
        EXPECT_FLOAT_EQ(ctx.idealWeightKg, c.ibw) << c.what;
        EXPECT_FLOAT_EQ(ctx.creatinineClearance, c.clearance) << c.what;
    }
}
