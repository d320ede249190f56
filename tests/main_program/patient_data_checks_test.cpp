// The range checks of the Patient Data screen, its required fields and the
// notice that no dosing will be given.
#include "main_program/patient_data_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/main_program/patient_case.h"

namespace {

// Each refused field adds its own line, always in the order age or pregnancy, weight, height,
// creatinine, as the last cases of the first test show.
constexpr const char* kAge = "Only ages 18-130 are supported.\n";
constexpr const char* kPregnancy = "Pregnancy only supported for ages 18-65.\n";
constexpr const char* kWeight = "Only weights 50-500 lbs are supported.\n";
constexpr const char* kHeight = "Only heights 48-96 inches are supported.\n";
constexpr const char* kCreatinine = "-Serum Creatinine should be a positive numerical value.\n";

// The texts are literals, not strings: g++ 12 at -O2 takes the strings of a
// large table of cases for uninitialised when it destroys them.
struct TypedTexts {
    const char* age;
    const char* height;
    const char* weight;
    const char* creatinine;
};

// Units default to inches and pounds. A case that sets a later member must also give the units
// before it, and the units matter only where a height or weight is typed.
struct Typed {
    TypedTexts texts;
    std::int32_t heightUnit = kHeightInches;
    std::int32_t weightUnit = kWeightPounds;
    bool pregnant = false;
};

// Starts from a fresh case marked female, so the pregnancy limit can apply. It stores the four
// texts under the chosen units, then checks the ranges only of the fields StorePatientTexts
// reports as entered.
RangeCheck Check(const Typed& typed) {
    EngineContext ctx = NewCase();
    ctx.female = 1;
    ctx.pregnant = typed.pregnant;
    PatientDisplay display;
    display.heightUnit = typed.heightUnit;
    display.weightUnit = typed.weightUnit;
    const PatientFieldTexts texts{typed.texts.age, typed.texts.height, typed.texts.weight,
                                  typed.texts.creatinine};
    const PatientFieldsRead read = StorePatientTexts(texts, ctx, display);
    return CheckPatientRanges(ctx, read.entered);
}

} // namespace

TEST(PatientDataChecks, EachFieldIsCheckedAgainstItsRange) {
    struct Case {
        Typed typed;
        std::string messages;
    };
    // An empty text counts as not entered and raises nothing. Texts such as "-", "1,9" or "- 1"
    // are not numbers, so no range message comes from them. "-0" is a number, and as a zero it
    // fails every range, creatinine included, since it must be positive.
    const Case cases[] = {
        // Age: 18 to 130 years; a pregnancy to 65.
        {{{"18", "", "", ""}}, ""},
        {{{"130", "", "", ""}}, ""},
        {{{"17", "", "", ""}}, kAge},
        {{{"131", "", "", ""}}, kAge},
        {{{"0", "", "", ""}}, kAge},
        {{{"65", "", "", ""}, 0, 0, true}, ""},
        {{{"66", "", "", ""}, 0, 0, true}, kPregnancy},
        {{{"131", "", "", ""}, 0, 0, true}, kAge},
        {{{"", "", "", ""}, 0, 0, true}, ""},
        // Weight: 50 to 500 pounds (22.5 to 227 kg).
        {{{"", "", "50", ""}}, ""},
        {{{"", "", "49", ""}}, kWeight},
        {{{"", "", "500", ""}}, ""},
        {{{"", "", "501", ""}}, kWeight},
        {{{"", "", "227", ""}, 0, kWeightKilograms}, ""},
        {{{"", "", "227.1", ""}, 0, kWeightKilograms}, kWeight},
        // Height: 48 to 96 inches (121 to 244 cm).
        {{{"", "48", "", ""}}, ""},
        {{{"", "47", "", ""}}, kHeight},
        {{{"", "96", "", ""}}, ""},
        {{{"", "97", "", ""}}, kHeight},
        {{{"", "244", "", ""}, kHeightCentimetres}, ""},
        {{{"", "120.9", "", ""}, kHeightCentimetres}, kHeight},
        // Creatinine: positive.
        {{{"", "", "", "0.1"}}, ""},
        {{{"", "", "", "20"}}, ""},
        {{{"", "", "", "0"}}, kCreatinine},
        // A field in no form of a number is refused as such, not by its range.
        {{{"-", "+", "1,9", "- 1"}}, ""},
        // A signed number is refused by its range, a "+" read as none.
        {{{"-5", "-1", "-70", "-0.5"}}, std::string(kAge) + kWeight + kHeight + kCreatinine},
        {{{"-0", "-0", "-0", "-0"}}, std::string(kAge) + kWeight + kHeight + kCreatinine},
        {{{"+45", "+70", "+154", "+1.2"}}, ""},
        // -1 stands for a value not entered, but one typed is still refused.
        {{{"", "-1", "", "-1"}, kHeightCentimetres}, std::string(kHeight) + kCreatinine},
        {{{"", "", "-1", ""}, 0, kWeightKilograms}, kWeight},
        // Every message, in order.
        {{{"131", "47", "49", "0"}}, std::string(kAge) + kWeight + kHeight + kCreatinine},
        {{{"66", "97", "501", "0.0"}, 0, 0, true},
         std::string(kPregnancy) + kWeight + kHeight + kCreatinine},
    };
    for (const Case& c : cases) {
        const RangeCheck check = Check(c.typed);
        const TypedTexts& t = c.typed.texts;
        EXPECT_EQ(check.messages, c.messages)
            << t.age << "/" << t.height << "/" << t.weight << "/" << t.creatinine;
        // The largest creatinine in this table is 20, so none of these cases asks for
        // confirmation.
        EXPECT_FALSE(check.confirmHighCreatinine);
    }
}

// Above 20 ("20.1", "25") a creatinine is confirmed, unless an age or height is refused in the
// same check; exactly 20 is not.
TEST(PatientDataChecks, AHighCreatinineIsConfirmedOnlyWhenNothingElseIsRefused) {
    struct Case {
        Typed typed;
        bool confirm;
        std::string messages;
    };
    const Case cases[] = {
        {{{"45", "70", "154", "25"}}, true, ""}, {{{"", "", "", "20.1"}}, true, ""},
        {{{"131", "", "", "25"}}, false, kAge},  {{{"", "47", "", "25"}}, false, kHeight},
        {{{"", "", "", "20"}}, false, ""},
    };
    for (const Case& c : cases) {
        const RangeCheck check = Check(c.typed);
        EXPECT_EQ(check.confirmHighCreatinine, c.confirm) << c.typed.texts.creatinine;
        EXPECT_EQ(check.messages, c.messages);
    }
}

// 16425 days is 45 years of 365 days, and -1 is an age not given. Each missing field adds its own
// indented line, Age before Gender.
TEST(PatientDataChecks, AgeAndSexAreRequired) {
    struct Case {
        std::int32_t ageDays;
        bool male, female;
        const char* text;
    };
    const Case cases[] = {
        {16425, true, false, ""},
        {16425, false, true, ""},
        {-1, true, false, "The following fields are required: \n       -Age  "},
        {16425, false, false, "The following fields are required: \n       -Gender  "},
        {-1, false, false, "The following fields are required: \n       -Age  \n       -Gender  "},
    };
    for (const Case& c : cases) {
        EngineContext ctx = NewCase();
        ctx.ageDays = c.ageDays;
        ctx.male = c.male;
        ctx.female = c.female;
        EXPECT_EQ(MissingFieldsText(ctx), c.text);
    }
}

// The notice is needed only when creatinine is -1 (not entered) and assumeScr1 is off. Either a
// typed value, even one as low as 0.4, or the assumption of 1 removes it.
TEST(PatientDataChecks, TheDosingNoticeComesWithoutACreatinineOrAnAssumedOne) {
    struct Case {
        float creatinine;
        bool assume;
        bool notice;
    };
    const Case cases[] = {
        {-1.0f, false, true}, {-1.0f, true, false}, {1.0f, false, false}, {0.4f, true, false}};
    for (const Case& c : cases) {
        EngineContext ctx = NewCase();
        ctx.serumCreatinine = c.creatinine;
        ctx.assumeScr1 = c.assume;
        EXPECT_EQ(NeedsDosingNotice(ctx), c.notice) << c.creatinine << " " << c.assume;
    }
    EXPECT_STREQ(DosingNoticeText(),
                 "No drug dosing will be given.  To obtain the dosing, please enter the "
                 "following patient data:       \n          -Creatinine  ");
}
