// The sex and pregnancy boxes, the default patient and the keypad's moving on.
#include "main_program/patient_data_rules.h"
#include "suite/concept_ids.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/main_program/patient_case.h"

using namespace concepts;

namespace {

// Checks the window-free patient-data rules. It covers how ticking or unticking one of the five
// sex and pregnancy boxes moves the others and whether earlier selections must go, and how
// prostatitis refuses every box that would make the patient female. It also covers what
// ApplyDefaultPatient fills in and clears, and when KeypadNextField sends the keypad to the next
// field. Sex and Flags turn a five-letter MFPLN string into a PatientSex and back, so each case
// states a whole state in one word. kPneumonia serves as a syndrome under which no box is refused.
constexpr ConceptId kPneumonia = 233604007ULL;

// Flags written as "MFPLN" with '-' for a clear one.
PatientSex Sex(const char* flags) {
    // Needs at least five characters; each letter counts only in its own position, and any other
    // character leaves that flag clear.
    return {flags[0] == 'M', flags[1] == 'F', flags[2] == 'P', flags[3] == 'L', flags[4] == 'N'};
}

// The inverse of Sex, so results compare as text: male only gives "M----".
std::string Flags(const PatientSex& s) {
    return std::string{s.male ? 'M' : '-', s.female ? 'F' : '-', s.pregnant ? 'P' : '-',
                       s.lastTrimester ? 'L' : '-', s.nursing ? 'N' : '-'};
}

const char* Name(SexControl c) {
    switch (c) {
    case SexControl::Male:
        return "Male";
    case SexControl::Female:
        return "Female";
    case SexControl::Pregnant:
        return "Pregnant";
    case SexControl::LastTrimester:
        return "Last Trimester";
    case SexControl::Nursing:
        return "Nursing";
    }
    return "?";
}

} // namespace

TEST(PatientDataInterlocks, EachBoxKeepsSexAndPregnancyConsistent) {
    using enum SexControl;
    struct Case {
        SexControl control;
        bool ticked;
        const char* before;
        const char* after;
        bool clears;
    };
    // Ticking or unticking Male or Female clears the selections; the other three boxes never do.
    // Pregnant, Last Trimester and Nursing each pull in Female and drop Male, and Last Trimester
    // also pulls in Pregnant. Unticking Pregnant also drops Last Trimester, so "-FPLN" becomes
    // "-F--N".
    const Case cases[] = {
        {Male, true, "-FPLN", "M----", true},
        {Male, false, "M----", "-----", true},
        {Female, true, "M----", "-F---", true},
        {Female, false, "-FPLN", "-----", true},
        {Pregnant, true, "M----", "-FP--", false},
        {Pregnant, false, "-FPLN", "-F--N", false},
        {LastTrimester, true, "M----", "-FPL-", false},
        {LastTrimester, false, "-FPL-", "-FP--", false},
        {Nursing, true, "M----", "-F--N", false},
        {Nursing, false, "-FP-N", "-FP--", false},
    };
    for (const Case& c : cases) {
        const SexChange change = ApplySexControl(c.control, c.ticked, Sex(c.before), kPneumonia);
        EXPECT_EQ(Flags(change.sex), c.after) << Name(c.control) << " " << c.ticked;
        EXPECT_EQ(change.clearSelections, c.clears) << Name(c.control) << " " << c.ticked;
        EXPECT_FALSE(change.refused);
    }
}

TEST(PatientDataInterlocks, NoBoxMakesAProstatitisPatientFemale) {
    using enum SexControl;
    struct Case {
        SexControl control;
        bool ticked;
        const char* before;
        bool refused;
        const char* after;
    };
    // Each box that would make the patient female is refused, and the sex comes back as it went
    // in, even from "-----"; Male can still be ticked or unticked.
    const Case cases[] = {
        {Female, true, "M----", true, "M----"},   {Female, true, "-----", true, "-----"},
        {Pregnant, true, "M----", true, "M----"}, {LastTrimester, true, "-----", true, "-----"},
        {Nursing, true, "M----", true, "M----"},  {Male, true, "-----", false, "M----"},
        {Male, false, "M----", false, "-----"},
    };
    for (const Case& c : cases) {
        const SexChange change =
            ApplySexControl(c.control, c.ticked, Sex(c.before), kSyndromeProstatitis);
        EXPECT_EQ(change.refused, c.refused) << Name(c.control);
        EXPECT_EQ(Flags(change.sex), c.after) << Name(c.control);
        // A refused change leaves the patient as he was, so nothing is cleared.
        if (c.refused) {
            EXPECT_FALSE(change.clearSelections) << Name(c.control);
        }
    }
}

TEST(PatientDataInterlocks, DefaultPatientFillsAndClearsThePatient) {
    EngineContext ctx = NewCase();
    // Values the default patient must overwrite, so each expectation below proves a write rather
    // than a leftover.
    ctx.female = ctx.pregnant = ctx.nursing = ctx.lastTrimester = ctx.assumeScr1 = 1;
    ctx.bsa = 2.0f;
    ctx.idealWeightKg = 60.0f;
    ctx.creatinineClearance = 90.0f;
    PatientDisplay display;
    display.heightUnit = kHeightCentimetres;
    display.weightUnit = kWeightKilograms;

    // Ticked: a 45-year-old male with creatinine 1, 178 cm stored but shown as 70 inches, and 154
    // pounds. The units switch to inches and pounds, the creatinine assumption goes off and the
    // derived measures reset to -1; 16425 days is 45 × 365.
    ApplyDefaultPatient(true, ctx, display);
    const PatientFieldTexts shown = ShownPatientTexts(ctx, display);
    EXPECT_EQ(shown.age, "45");
    EXPECT_EQ(shown.height, "70");
    EXPECT_EQ(shown.weight, "154");
    EXPECT_EQ(shown.creatinine, "1");
    EXPECT_EQ(ctx.ageDays, 16425);
    EXPECT_FLOAT_EQ(ctx.heightCm, 178.0f);
    EXPECT_FLOAT_EQ(ctx.serumCreatinine, 1.0f);
    EXPECT_EQ(Flags(SexOf(ctx)), "M----");
    EXPECT_EQ(display.heightUnit, kHeightInches);
    EXPECT_EQ(display.weightUnit, kWeightPounds);
    EXPECT_EQ(ctx.assumeScr1, 0);
    EXPECT_FLOAT_EQ(ctx.bsa, -1.0f);
    EXPECT_FLOAT_EQ(ctx.idealWeightKg, -1.0f);
    EXPECT_FLOAT_EQ(ctx.creatinineClearance, -1.0f);

    // Leaving the screen reads what it shows.
    StorePatientTexts(shown, ctx, display);
    // Reading the shown "70" back gives 70 × 2.54 = 177.8 cm, not the stored 178, and 154 / 2.204
    // ≈ 69.873 kg, from which the clearance is computed again.
    EXPECT_FLOAT_EQ(ctx.heightCm, 177.8f);
    EXPECT_FLOAT_EQ(ctx.weightKg, 69.872959f);
    EXPECT_FLOAT_EQ(ctx.creatinineClearance, 92.0f);

    display.heightUnit = kHeightCentimetres;
    ctx.female = 1;
    ApplyDefaultPatient(false, ctx, display);
    const PatientFieldTexts cleared = ShownPatientTexts(ctx, display);
    // Unticked: every field is empty, the shown tenths go to -1, the height unit returns to inches
    // even from centimetres, all five flags clear and the clearance resets.
    EXPECT_EQ(cleared.age + cleared.height + cleared.weight + cleared.creatinine, "");
    EXPECT_EQ(display.shownHeight, -1);
    EXPECT_EQ(display.shownWeight, -1);
    EXPECT_EQ(display.heightUnit, kHeightInches);
    EXPECT_EQ(Flags(SexOf(ctx)), "-----");
    EXPECT_FLOAT_EQ(ctx.creatinineClearance, -1.0f);
}

TEST(PatientDataInterlocks, TheKeypadMovesOnOnceAValueCannotGrowFurther) {
    using enum PatientField;
    struct Case {
        PatientField field;
        const char* text;
        std::int32_t heightUnit, weightUnit;
        std::optional<PatientField> next;
    };
    // The keypad moves on once one more digit would pass the field's top. Age "13" could still
    // become 130, but "14" and "45" cannot; 9 inches could become 96, but 10 only 100 or more. A
    // decimal point keeps it on the field, creatinine never moves on, and an empty text stays.
    const Case cases[] = {
        {Age, "1", 0, 0, std::nullopt},
        {Age, "13", 0, 0, std::nullopt},
        {Age, "14", 0, 0, Height},
        {Age, "1.4", 0, 0, std::nullopt},
        {Age, "45", 0, 0, Height},
        {Height, "9", kHeightInches, 0, std::nullopt},
        {Height, "10", kHeightInches, 0, Weight},
        {Height, "24", kHeightCentimetres, 0, std::nullopt},
        {Height, "25", kHeightCentimetres, 0, Weight},
        {Height, "70.", kHeightInches, 0, std::nullopt},
        {Weight, "50", 0, kWeightPounds, std::nullopt},
        {Weight, "51", 0, kWeightPounds, Creatinine},
        {Weight, "22", 0, kWeightKilograms, std::nullopt},
        {Weight, "23", 0, kWeightKilograms, Creatinine},
        {Creatinine, "25", 0, 0, std::nullopt},
        {Age, "", 0, 0, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeypadNextField(c.field, c.text, c.heightUnit, c.weightUnit), c.next)
            << static_cast<int>(c.field) << " \"" << c.text << "\"";
}
