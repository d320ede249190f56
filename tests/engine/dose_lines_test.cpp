/*
 * Tests the dose-line engine, from the formatting helpers up to full rule lookup. The
 * free-standing tests give FormatDoseAmount, the unit and route texts, RoundWeight and
 * ComputeWeightBasedDose hand-built values and check the exact strings and numbers that come back.
 * The DoseRules fixture writes dose_class_reg, dose_items and dose_adjust rows into a KbFixture
 * and opens a context with a fixed patient. It then calls BuildDoseLines, HasDoseLines and
 * HasDoseRuleForRoute, and frees every returned list with FreeDoseLines. The last tests check how
 * GetDoseClass, GetDoseType and GetDosingWeight choose among table rows, context lists and module
 * results.
 */
#include "engine/dose_lines.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/module_kit.h"
#include "suite/allocation.h"
#include "suite/concept_ids.h"
#include "tests/support/kb_fixture.h"

using namespace concepts;

namespace {

// Builds a bare context for a 40-year-old (14600 days) with the given weights, for the calls that
// take an EngineContext directly; passing -1 for height and ideal weight gives the cases that have
// no ideal weight to use.
EngineContext PatientOf(float weightKg, float heightCm, float idealKg) {
    EngineContext ctx{};
    ctx.ageDays = 40 * 365;
    ctx.weightKg = weightKg;
    ctx.heightCm = heightCm;
    ctx.idealWeightKg = idealKg;
    ctx.creatinineClearance = -1.0f;
    return ctx;
}

// Display unit 1 divides by 1000 (2500 shows "2.5") and unit 7 by 1000000 (1500000 shows "1.5").
// Trailing zeros are dropped, thousands get commas, and a zero dose gives an empty text with 0
// returned.
TEST(FormatDoseAmount, TrimsZerosGroupsThousandsAndShowsGrams) {
    struct Case {
        std::uint32_t dose;
        std::uint8_t displayUnit;
        const char* text;
        float shown;
    };
    const Case cases[] = {
        {2500, 1, "2.5", 2.5f},     {1000000, 1, "1,000", 1000.0f},
        {1500000, 7, "1.5", 1.5f},  {1048576000, 1, "1,048,576", 1048576.0f},
        {999000, 1, "999", 999.0f}, {125, 1, "0.125", 0.125f},
        {0, 1, "", 0.0f},
    };
    for (const Case& c : cases) {
        // Prefilled with "junk" so the empty-text case proves the function writes the buffer
        // rather than leaving it as it was.
        char text[kDoseTextSize] = "junk";
        float shown = FormatDoseAmount(text, c.dose, c.displayUnit);
        EXPECT_STREQ(text, c.text) << c.dose;
        EXPECT_FLOAT_EQ(shown, c.shown) << c.dose;
    }
}

// A unit code with flag 0 can give a per-kilogram text: unit 2 gives "mg/kg", yet unit 19 stays
// "drop(s)". Codes without a name print as "(N Unknown)". Route codes without a name, negative
// ones or ones past the table give an empty text.
TEST(DoseTexts, UnitAndRouteTexts) {
    char text[kUnitTextSize];
    DoseUnitText(text, 2, 1);
    EXPECT_STREQ(text, "mg");
    DoseUnitText(text, 2, 0);
    EXPECT_STREQ(text, "mg/kg");
    DoseUnitText(text, 21, 1);
    EXPECT_STREQ(text, "units");
    DoseUnitText(text, 19, 0);
    EXPECT_STREQ(text, "drop(s)");
    DoseUnitText(text, 9, 0);
    EXPECT_STREQ(text, "(9 Unknown)");
    DoseUnitText(text, 255, 1);
    EXPECT_STREQ(text, "(255 Unknown)");

    RouteCodeText(11, text);
    EXPECT_STREQ(text, "IV/PO");
    RouteCodeText(17, text);
    EXPECT_STREQ(text, "SQ");
    RouteCodeText(15, text);
    EXPECT_STREQ(text, "");
    RouteCodeText(-3, text);
    EXPECT_STREQ(text, "");
    RouteCodeText(40, text);
    EXPECT_STREQ(text, "");
}

// Weights above 5 kg round to the nearest whole kilogram with halves going up, so 70.5 gives 71; 5
// kg and below come back unchanged, so 4.6 stays 4.6.
TEST(RoundWeight, WholeKilogramsFromFive) {
    EXPECT_EQ(RoundWeight(70.4f), 70.0f);
    EXPECT_EQ(RoundWeight(70.5f), 71.0f);
    EXPECT_EQ(RoundWeight(5.0f), 5.0f);
    EXPECT_EQ(RoundWeight(4.6f), 4.6f);
}

// The first call has no maximum (0) and checks every field copied onto the line, including the
// three DoseTexts strings. The second call passes a maximum of 1000000, which caps the 1050000
// product and appends the maximum to the explanation.
TEST(ComputeWeightBasedDose, ActualWeightWithAndWithoutMaximum) {
    EngineContext ctx = PatientOf(70.4f, 175.0f, 70.0f);
    DoseTexts texts{"q8h", "first", "second"};
    DoseLine line{};
    // 15 mg/kg x round(70.4) = 15000 x 70 = 1050000, already a multiple of 5000.
    ComputeWeightBasedDose(&ctx, &line, 15000, 2, 2, &texts, 0, 1, 1);
    EXPECT_EQ(line.dose, 1050000u);
    EXPECT_EQ(line.baseAmount, 15000u);
    EXPECT_EQ(line.flags, kDoseWeightBased);
    EXPECT_STREQ(line.explanation, "[15.0 mg/kg] * [70.0 kg] (Actual body weight used)");
    EXPECT_STREQ(line.frequency, "q8h");
    EXPECT_STREQ(line.text1, "first");
    EXPECT_STREQ(line.text2, "second");
    EXPECT_EQ(line.unit, 2);
    EXPECT_EQ(line.costKind, 1);

    ComputeWeightBasedDose(&ctx, &line, 15000, 2, 2, &texts, 1000000, 1, 1);
    EXPECT_EQ(line.dose, 1000000u);
    EXPECT_STREQ(line.explanation,
                 "[15.0 mg/kg] * [70.0 kg] (Actual body weight used)  Max Dose: 1000 mg");
}

// The fourth argument picks the weight: 0 a fixed dose, 1 ideal, 2 actual, 3 adjusted. Where no
// weight is known, the amount 5000 stays per kilogram, only kDosePerKilogram is set and the
// explanation is empty.
TEST(ComputeWeightBasedDose, WeightKinds) {
    struct Case {
        const char* name;
        EngineContext ctx;
        std::uint8_t kind;
        std::uint32_t dose;
        std::uint16_t flags;
        const char* explanation;
    };
    const Case cases[] = {
        // (90 - 70) / 70 = 0.29 > 0.2: 70 + 0.4 x 20 = 78 kg; 5000 x 78 = 390000.
        {"adjusted", PatientOf(90, 175, 70), 3, 390000, kDoseWeightBased,
         "[5.0 mg/kg] * [78.0 kg] (Adjusted body weight used)"},
        // (80 - 70) / 70 = 0.14: the ideal weight; 5000 x 70 = 350000.
        {"adjusted, close to ideal", PatientOf(80, 175, 70), 3, 350000, kDoseWeightBased,
         "[5.0 mg/kg] * [70.0 kg] (Ideal body weight used)"},
        {"adjusted, no ideal weight", PatientOf(80, -1, -1), 3, 400000,
         kDoseWeightBased | kDoseNoIdealWeight,
         "[5.0 mg/kg] * [80.0 kg] (Actual body weight used)"},
        {"ideal", PatientOf(90, 175, 70), 1, 350000, kDoseWeightBased,
         "[5.0 mg/kg] * [70.0 kg] (Ideal body weight used)"},
        // An ideal weight above the actual one is not used.
        {"ideal above actual", PatientOf(60, 190, 84), 1, 300000, kDoseWeightBased,
         "[5.0 mg/kg] * [60.0 kg] (Actual body weight used)"},
        {"ideal without height", PatientOf(80, -1, -1), 1, 400000,
         kDoseWeightBased | kDoseActualWeightNoHeight,
         "[5.0 mg/kg] * [80.0 kg] (Actual body weight used)"},
        {"no weight", PatientOf(-1, -1, -1), 2, 5000, kDosePerKilogram, ""},
        {"fixed dose", PatientOf(80, 175, 70), 0, 5000, 0, ""},
        // 5000 x 71 = 355000: a multiple of 5000 stays.  7333 x 71 = 520643 -> 520000.
        {"rounded to 5 units", PatientOf(71, -1, -1), 2, 355000, kDoseWeightBased,
         "[5.0 mg/kg] * [71.0 kg] (Actual body weight used)"},
    };
    for (const Case& c : cases) {
        EngineContext ctx = c.ctx;
        DoseLine line{};
        // Null texts, no maximum and unit 2 stay fixed, so only the context and the weight kind
        // differ between cases.
        ComputeWeightBasedDose(&ctx, &line, 5000, c.kind, 2, nullptr, 0, 0, 1);
        EXPECT_EQ(line.dose, c.dose) << c.name;
        EXPECT_EQ(line.flags, c.flags) << c.name;
        EXPECT_STREQ(line.explanation, c.explanation) << c.name;
    }
    EngineContext ctx = PatientOf(71, -1, -1);
    DoseLine line{};
    // 7333 x 71 = 520643: nearest multiple of 5000 is 520000.
    ComputeWeightBasedDose(&ctx, &line, 7333, 2, 1, nullptr, 0, 0, 1);
    EXPECT_EQ(line.dose, 520000u);
    // A product beyond what a dose holds is cut, not wrapped.
    ComputeWeightBasedDose(&ctx, &line, 4000000000u, 2, 1, nullptr, 0, 0, 1);
    // 4294965000 is the largest multiple of 5000 that is not above 4294967295, the top of a 32-bit
    // dose.
    EXPECT_EQ(line.dose, 4294965000u);
}

// Writes oxacillin rows through KbFixture; every test adds all the rows it needs before calling
// Open.
class DoseRules : public ::testing::Test {
  protected:
    // Adds one dose_class_reg row that links a route to a dose item. max_age_days is the largest
    // 32-bit value, so age never rules the row out. The defaults give dose class 0, dose type 1,
    // 0-500 kg and an active row.
    void Rule(int route, int doseItem, int doseClass = 0, int doseType = 1, int minKg = 0,
              int maxKg = 500, int active = 1) {
        kb_.Add("dose_class_reg", {{"drug", kDrugOxacillin},
                                   {"max_age_days", 4294967295u},
                                   {"min_weight_kg", minKg},
                                   {"max_weight_kg", maxKg},
                                   {"dose_item", doseItem},
                                   {"dose_class", doseClass},
                                   {"route", route},
                                   {"active", active},
                                   {"dose_type", doseType}});
    }
    // Adds a dose item whose amount and maximum are decimal texts, with unit and display unit both
    // 1; a non-zero renal number links it to the dose_adjust rows with the same renal_adjustment.
    void Item(int doseItem, const char* amount, int renal = 0, int weightKind = 0,
              const char* frequency = "q8h", const char* maxDose = "0") {
        kb_.Add("dose_items", {{"dose_item", doseItem},
                               {"amount", amount},
                               {"max_dose", maxDose},
                               {"renal_adjustment", renal},
                               {"unit", 1},
                               {"weight_kind", weightKind},
                               {"display_unit", 1},
                               {"frequency", frequency}});
    }
    // Adds one renal band: a clearance range, flags that choose what the band does, a scale text,
    // and the frequency, text and unit the band puts on its line.
    void Band(int renal, int minClearance, int maxClearance, int flags, const char* scale,
              const char* frequency = "", const char* text1 = "", int unit = 0) {
        kb_.Add("dose_adjust", {{"renal_adjustment", renal},
                                {"scale", scale},
                                {"min_clearance", minClearance},
                                {"max_clearance", maxClearance},
                                {"flags", flags},
                                {"unit", unit},
                                {"frequency", frequency},
                                {"text1", text1}});
    }
    // Sets a 70 kg, 175 cm adult with an ideal weight of 70 kg; the default clearance of 100 is
    // where the renal tests expect no band to apply.
    OpenedContext Open(float clearance = 100.0f) {
        OpenedContext ctx = kb_.Open();
        ctx->ageDays = 40 * 365;
        ctx->weightKg = 70.0f;
        ctx->heightCm = 175.0f;
        ctx->idealWeightKg = 70.0f;
        ctx->creatinineClearance = clearance;
        return ctx;
    }

    KbFixture kb_;
};

// Route 3 rules give lines marked kRouteIV and route 8 rules lines marked kRoutePO; a kRouteIM
// request finds no rule and gets a null list.
TEST_F(DoseRules, IvPoFallsBackToOralRulesAndLaterRuleWins) {
    Rule(3, 1);
    Rule(3, 2, /*doseClass=*/4); // a request of class 0 takes it too
    Rule(8, 3);
    Item(1, "100");
    Item(2, "200");
    Item(3, "300");
    OpenedContext ctx = Open();
    // IV/PO matches the IV rules first; of two applying rules the later wins.
    DoseLine* lines = BuildDoseLines(ctx.get(), kDrugOxacillin, kRouteIVPO, 0, 1, 70.0f, nullptr);
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->dose, 200000u);
    EXPECT_EQ(lines->route, kRouteIV);
    FreeDoseLines(&lines);
    // PO/IV tries PO.
    lines = BuildDoseLines(ctx.get(), kDrugOxacillin, kRoutePOIV, 0, 1, 70.0f, nullptr);
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->dose, 300000u);
    EXPECT_EQ(lines->route, kRoutePO);
    FreeDoseLines(&lines);
    EXPECT_EQ(BuildDoseLines(ctx.get(), kDrugOxacillin, kRouteIM, 0, 1, 70.0f, nullptr), nullptr);
}

// HasDoseLines answers whether BuildDoseLines gives a line, without building
// one: a rule without dose items gives none, a line a renal band avoids is
// still a line, and IV/PO and PO/IV retry the other route.
TEST_F(DoseRules, HasDoseLinesAgreesWithTheLinesBuilt) {
    // The IV rule needs 80-120 kg, so at 70 kg only the IV/PO retry reaches the oral rule. The IM
    // rule points at a missing item and gives no line. The band avoids item 3 only at the lower
    // clearance.
    Rule(3, 1, /*doseClass=*/0, /*doseType=*/1, /*minKg=*/80, /*maxKg=*/120);
    Rule(8, 3);
    Rule(kRouteIM, 9); // dose item 9 does not exist
    Item(1, "100");
    Item(3, "300", /*renal=*/7);
    Band(7, 0, 9, 8, "0"); // avoided below 10 mL/min
    // Both clearances run so the oral line is checked with and without its avoiding band; the
    // counts below make sure both outcomes occur at each clearance.
    for (float clearance : {100.0f, 5.0f}) {
        OpenedContext ctx = Open(clearance);
        int built = 0;
        int none = 0;
        for (RouteCode route : {kRouteIV, kRoutePO, kRouteIM, kRouteIVPO, kRoutePOIV, kRouteSQ}) {
            for (DoseType doseType : {DoseType{1}, DoseType{2}}) {
                for (float weight : {70.0f, 100.0f}) {
                    DoseLine* lines = BuildDoseLines(ctx.get(), kDrugOxacillin, route, 0, doseType,
                                                     weight, nullptr);
                    const int expected = lines != nullptr ? 1 : 0;
                    (expected != 0 ? built : none) += 1;
                    FreeDoseLines(&lines);
                    // HasDoseLines takes the same request as BuildDoseLines, without the
                    // weight-dependence output, and must return 1 exactly when a list was built.
                    EXPECT_EQ(HasDoseLines(ctx.get(), kDrugOxacillin, route, 0, doseType, weight),
                              expected)
                        << int(route) << " " << int(doseType) << " " << weight << " " << clearance;
                }
            }
        }
        // Guards against a setup in which every combination gives the same answer, which would
        // leave the agreement check proving nothing.
        EXPECT_GT(built, 0);
        EXPECT_GT(none, 0);
    }
}

// With only an oral rule, IV/PO still builds a PO line, and HasDoseRuleForRoute follows the same
// retry. A plain IV request finds nothing, and a type-2 request misses the type-1 oral rule.
TEST_F(DoseRules, OralOnlyRulesAfterTheRetry) {
    Rule(8, 3);
    Item(3, "300");
    OpenedContext ctx = Open();
    DoseLine* lines = BuildDoseLines(ctx.get(), kDrugOxacillin, kRouteIVPO, 0, 1, 70.0f, nullptr);
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->route, kRoutePO);
    FreeDoseLines(&lines);
    EXPECT_EQ(HasDoseRuleForRoute(ctx.get(), kDrugOxacillin, kRouteIVPO, 1), 1);
    EXPECT_EQ(HasDoseRuleForRoute(ctx.get(), kDrugOxacillin, kRouteIV, 1), 0);
    EXPECT_EQ(HasDoseRuleForRoute(ctx.get(), kDrugOxacillin, kRoutePO, 2), 0);
}

TEST_F(DoseRules, RetryKeepsTheWeightDependenceOfTheFirstRoute) {
    // The IV rule is for 80-120 kg only, so at 70 kg the IV/PO request falls
    // back to the oral rule; the dose still hung on the weight.
    Rule(3, 1, /*doseClass=*/0, /*doseType=*/1, /*minKg=*/80, /*maxKg=*/120);
    Rule(8, 3);
    Item(1, "100");
    Item(3, "300");
    OpenedContext ctx = Open();
    // The second call reuses this variable while it still holds 1, so expecting 0 there shows the
    // function writes 0 when no rule was skipped for weight.
    int weightDependent = 0;
    DoseLine* lines =
        BuildDoseLines(ctx.get(), kDrugOxacillin, kRouteIVPO, 0, 1, 70.0f, &weightDependent);
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->route, kRoutePO);
    EXPECT_EQ(weightDependent, 1);
    FreeDoseLines(&lines);
    // At 100 kg the IV rule applies and nothing hung on the weight.
    lines = BuildDoseLines(ctx.get(), kDrugOxacillin, kRouteIVPO, 0, 1, 100.0f, &weightDependent);
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->route, kRouteIV);
    EXPECT_EQ(weightDependent, 0);
    FreeDoseLines(&lines);
}

TEST_F(DoseRules, ClassTypeAndWeightMatching) {
    // A requested class or type of 0 matches any rule; a rule's own 0 only a
    // request of 0.
    Rule(3, 1, /*doseClass=*/0, /*doseType=*/1);
    Rule(3, 2, /*doseClass=*/4, /*doseType=*/2);
    Rule(3, 3, /*doseClass=*/0, /*doseType=*/1, /*minKg=*/80, /*maxKg=*/200);
    Item(1, "100");
    Item(2, "200");
    Item(3, "300");
    OpenedContext ctx = Open();
    struct Case {
        DoseClass doseClass;
        DoseType doseType;
        float weight;
        std::uint32_t dose; // 0: no line
        int weightDependent;
    };
    // For class 0 and type 0 at 70 kg, rule 3 is out of range, so the class-4 type-2 rule, the
    // last one in range, gives 200000, and the skipped rule sets the weight flag. A null list
    // counts as dose 0.
    const Case cases[] = {
        {0, 1, 70.0f, 100000, 1}, // rule 3 is out of its weight range
        {0, 1, 90.0f, 300000, 0}, // the later rule applies
        {4, 2, 70.0f, 200000, 0}, // only the class-4 type-2 rule
        {0, 0, 70.0f, 200000, 1}, // any class and type: the last in range
        {4, 1, 70.0f, 0, 0},      // class 4 exists only for type 2
        {5, 0, 70.0f, 0, 0},      // no rule of class 5
        {0, 1, 79.6f, 300000, 0}, // 79.6 rounds to 80
    };
    for (const Case& c : cases) {
        // Starts at -1 so each case shows the flag is written, even when no line is built.
        int dependent = -1;
        DoseLine* lines = BuildDoseLines(ctx.get(), kDrugOxacillin, kRouteIV, c.doseClass,
                                         c.doseType, c.weight, &dependent);
        EXPECT_EQ(lines != nullptr ? lines->dose : 0u, c.dose)
            << int(c.doseClass) << "/" << int(c.doseType) << "/" << c.weight;
        EXPECT_EQ(dependent, c.weightDependent) << int(c.doseClass) << "/" << c.weight;
        FreeDoseLines(&lines);
    }
}

// The first rule is inactive. The second, added by hand, covers ages 0 to 6569 days, and the
// fixture's 14600 days is past it. Setting the age to 6569 then builds a line, so the upper age
// limit is inclusive.
TEST_F(DoseRules, InactiveAndOutOfAgeRulesDoNotApply) {
    Rule(3, 1, 0, 1, 0, 500, /*active=*/0);
    kb_.Add("dose_class_reg", {{"drug", kDrugOxacillin},
                               {"min_age_days", 0},
                               {"max_age_days", 6569},
                               {"max_weight_kg", 500},
                               {"dose_item", 2},
                               {"route", 3},
                               {"active", 1},
                               {"dose_type", 1}});
    Item(1, "100");
    Item(2, "200");
    OpenedContext ctx = Open();
    EXPECT_EQ(BuildDoseLines(ctx.get(), kDrugOxacillin, kRouteIV, 0, 1, 70.0f, nullptr), nullptr);
    ctx->ageDays = 6569;
    DoseLine* lines = BuildDoseLines(ctx.get(), kDrugOxacillin, kRouteIV, 0, 1, 70.0f, nullptr);
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->dose, 200000u);
    FreeDoseLines(&lines);
}

// The "1000" item gives 1000000 and uses renal group 7. A 10-50 band halves it, sets q12h and adds
// a note. A 0-30 band with flags 0 adds a further 250000 line on q24h. At 20 both apply: the
// scaled line comes first, then the extra one.
TEST_F(DoseRules, RenalBands) {
    Rule(3, 1);
    Item(1, "1000", /*renal=*/7);
    Band(7, 10, 50, /*flags=*/1 | 4, "0.5", "q12h", "renal note");
    Band(7, 0, 30, /*flags=*/0, "250", "q24h", "extra");
    struct Case {
        float clearance;
        std::size_t lines;
        std::uint32_t dose;
        std::uint16_t flags; // of the first line, the formulary mark aside
        const char* frequency;
    };
    const Case cases[] = {
        {100.0f, 1, 1000000, 0, "q8h"}, // 100 and above: no adjustment
        {60.0f, 1, 1000000, 0, "q8h"},  // no band applies
        {40.0f, 1, 500000, 0x10 | 0x20, "q12h"},
        {50.0f, 1, 500000, 0x10 | 0x20, "q12h"}, // band limits are inclusive
        {20.0f, 2, 500000, 0x10 | 0x20, "q12h"}, // a further band adds a line
    };
    for (const Case& c : cases) {
        OpenedContext ctx = Open(c.clearance);
        DoseLine* lines = BuildDoseLines(ctx.get(), kDrugOxacillin, kRouteIV, 0, 1, 70.0f, nullptr);
        ASSERT_NE(lines, nullptr);
        std::size_t count = 0;
        for (DoseLine* l = lines; l != nullptr; l = l->next) {
            ++count;
        }
        EXPECT_EQ(count, c.lines) << c.clearance;
        EXPECT_EQ(lines->dose, c.dose) << c.clearance;
        // The formulary mark is masked out so only the renal flags are compared.
        EXPECT_EQ(lines->flags & ~kDoseFormulary, c.flags) << c.clearance;
        EXPECT_STREQ(lines->frequency, c.frequency) << c.clearance;
        if (c.lines == 2) {
            EXPECT_EQ(lines->next->dose, 250000u);
            EXPECT_EQ(lines->next->flags & kDoseRenalExtraLine, kDoseRenalExtraLine);
            EXPECT_STREQ(lines->next->frequency, "q24h");
            EXPECT_STREQ(lines->next->text1, "extra");
            EXPECT_EQ(lines->next->route, kRouteIV);
            EXPECT_STREQ(lines->text1, "renal note");
        }
        FreeDoseLines(&lines);
        // Stops at the first failing clearance so one wrong band does not repeat its failures
        // through the later cases.
        if (::testing::Test::HasFailure()) {
            break;
        }
        (void)kb_;
    }
}

// Each dose class has its own item and band. Flags 8 with scale "0" avoids the drug. Flags 2
// recomputes the weight-based dose from the band's amount. Flags 1 with scale "1" leaves the dose
// as it was.
TEST_F(DoseRules, RenalAvoidRecomputeAndUnchangedScale) {
    Rule(3, 1, 1);
    Rule(3, 2, 2);
    Rule(3, 3, 3);
    Item(1, "1000", 1);
    Item(2, "15", 2, /*weightKind=*/2, "q8h", "900");
    Item(3, "1000", 3);
    Band(1, 0, 30, 8, "0");
    // Recomputed from 10 mg/kg with the unit changed to gm.
    Band(2, 0, 30, 2, "10", "q24h", "", /*unit=*/7);
    Band(3, 0, 30, 1, "1");
    // All three requests run at 20 mL/min, inside every band's 0-30 range.
    OpenedContext ctx = Open(20.0f);
    DoseLine* avoid = BuildDoseLines(ctx.get(), kDrugOxacillin, kRouteIV, 1, 1, 70.0f, nullptr);
    ASSERT_NE(avoid, nullptr);
    // An avoided line is still returned, with a zero dose and an empty dose text, marked as a
    // renal change, rather than no line at all.
    EXPECT_EQ(avoid->dose, 0u);
    EXPECT_STREQ(avoid->doseText, "");
    EXPECT_EQ(avoid->flags & kDoseRenalChangedDose, kDoseRenalChangedDose);
    FreeDoseLines(&avoid);

    // 15 mg/kg x 70 = 1050 mg, cut to 900 mg; the band: 10 x 70 = 700 mg.
    DoseLine* recomputed =
        BuildDoseLines(ctx.get(), kDrugOxacillin, kRouteIV, 2, 1, 70.0f, nullptr);
    ASSERT_NE(recomputed, nullptr);
    EXPECT_EQ(recomputed->dose, 700000u);
    // The band's unit 7 replaces the item's unit 1, and the explanation names the band's amount
    // with that new unit.
    EXPECT_EQ(recomputed->unit, 7);
    EXPECT_EQ(recomputed->flags & (kDoseRenalChangedDose | kDoseWeightBased),
              kDoseRenalChangedDose | kDoseWeightBased);
    EXPECT_STREQ(recomputed->explanation, "[10.0 gm] * [70.0 kg] (Actual body weight used)");
    FreeDoseLines(&recomputed);

    DoseLine* unchanged = BuildDoseLines(ctx.get(), kDrugOxacillin, kRouteIV, 3, 1, 70.0f, nullptr);
    ASSERT_NE(unchanged, nullptr);
    // A scale of 1 keeps 1000000, and the line is not marked as changed.
    EXPECT_EQ(unchanged->dose, 1000000u);
    EXPECT_EQ(unchanged->flags & kDoseRenalChangedDose, 0);
    FreeDoseLines(&unchanged);
}

TEST_F(DoseRules, ScaledLineKeepsItsUnitsAndFurtherBandsTakeTheOverrides) {
    Rule(3, 1);
    Item(1, "1000", /*renal=*/5);
    // The first band scales and names gm for the lines it computes anew.
    kb_.Add("dose_adjust", {{"renal_adjustment", 5},
                            {"scale", "0.5"},
                            {"max_clearance", 50},
                            {"flags", 1},
                            {"unit", 7},
                            {"display_unit", 7}});
    Band(5, 0, 30, /*flags=*/0, "2", "q24h");
    OpenedContext ctx = Open(20.0f);
    DoseLine* lines = BuildDoseLines(ctx.get(), kDrugOxacillin, kRouteIV, 0, 1, 70.0f, nullptr);
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->dose, 500000u);
    // The halved 1000000 keeps the item's unit 1 and reads "500", so the first band's unit is not
    // put on the line it scales.
    EXPECT_EQ(lines->unit, 1);
    EXPECT_EQ(lines->displayUnit, 1);
    EXPECT_STREQ(lines->doseText, "500");
    ASSERT_NE(lines->next, nullptr);
    // The further band's "2" gives 2000 and takes unit 7 from the first band; display unit 7
    // divides by 1000000, so the text reads "0.002".
    EXPECT_EQ(lines->next->dose, 2000u);
    EXPECT_EQ(lines->next->unit, 7);
    EXPECT_EQ(lines->next->displayUnit, 7);
    EXPECT_STREQ(lines->next->doseText, "0.002");
    FreeDoseLines(&lines);
}

// The syndrome-0 row is the default: meningitis keeps its own class 6, while syndrome 999, which
// has no row, gets 3.
TEST(GetDoseClass, PrecedenceOfTheLists) {
    KbFixture kb;
    kb.Add("dose_sync_class", {{"syndrome", 0}, {"dose_class", 3}})
        .Add("dose_sync_class", {{"syndrome", kSyndromePneumonia}, {"dose_class", 0}})
        .Add("dose_sync_class", {{"syndrome", kSyndromeMeningitis}, {"dose_class", 6}});
    OpenedContext ctx = kb.Open();
    // The syndrome's row says 0: the default row before it.
    EXPECT_EQ(GetDoseClass(ctx.get(), kDrugOxacillin, kSyndromePneumonia), 3);
    EXPECT_EQ(GetDoseClass(ctx.get(), kDrugOxacillin, kSyndromeMeningitis), 6);
    EXPECT_EQ(GetDoseClass(ctx.get(), kDrugOxacillin, 999), 3);

    // From here on, each call adds a source that GetDoseClass is expected to prefer over all
    // earlier ones: the module default 5, the context default 4 for oxacillin, the module class 2
    // for oxacillin, and then the context's own list.
    AddModuleDefaultDoseClass(ctx.get(), &ctx->moduleResult, 0, 0, 5);
    EXPECT_EQ(GetDoseClass(ctx.get(), kDrugOxacillin, kSyndromePneumonia), 5);
    SetDefaultDoseClass(ctx.get(), kDrugOxacillin, 0, 4);
    EXPECT_EQ(GetDoseClass(ctx.get(), kDrugOxacillin, kSyndromePneumonia), 4);
    AddModuleDoseClass(ctx.get(), &ctx->moduleResult, kDrugOxacillin, 0, 2);
    EXPECT_EQ(GetDoseClass(ctx.get(), kDrugOxacillin, kSyndromePneumonia), 2);
    // The context's list, even for every drug, comes before the module's.
    SetDoseClass(ctx.get(), 0, 7);
    EXPECT_EQ(GetDoseClass(ctx.get(), kDrugOxacillin, kSyndromePneumonia), 7);
    SetDoseClass(ctx.get(), kDrugOxacillin, 1);
    EXPECT_EQ(GetDoseClass(ctx.get(), kDrugOxacillin, kSyndromePneumonia), 1);
    // Drug 42 has no entry of its own, so the context's entry for drug 0 answers with 7.
    EXPECT_EQ(GetDoseClass(ctx.get(), 42, kSyndromePneumonia), 7);
}

// Default rows 3 and 8 stand before the pneumonia row and 9 after it, so the pneumonia row's 0
// resolves to 8, the nearest default above it.
TEST(GetDoseClass, LastDefaultRowBeforeTheSyndromesRow) {
    KbFixture kb;
    kb.Add("dose_sync_class", {{"syndrome", 0}, {"dose_class", 3}})
        .Add("dose_sync_class", {{"syndrome", 0}, {"dose_class", 8}})
        .Add("dose_sync_class", {{"syndrome", kSyndromePneumonia}, {"dose_class", 0}})
        .Add("dose_sync_class", {{"syndrome", 0}, {"dose_class", 9}});
    OpenedContext ctx = kb.Open();
    // Checks that the table, with its repeated default rows, opened before any lookup relies on
    // it.
    ASSERT_EQ(kb.openResult(), 1) << kb.openError();
    EXPECT_EQ(GetDoseClass(ctx.get(), kDrugOxacillin, kSyndromePneumonia), 8);
    // A syndrome without a row takes the last default row of the table.
    EXPECT_EQ(GetDoseClass(ctx.get(), kDrugOxacillin, 999), 9);
}

// Only the syndrome, the etiologies and the doseTypes list filled by SetDoseType are set on this
// context. Meningitis forces type 1 even for a type-2 drug until SetDoseType names 2. Under
// sepsis, gentamicin drops from 2 to 1 once the heart-source etiology is listed.
TEST(GetDoseType, OverridesSyndromesAndDrugs) {
    EngineContext ctx{};
    ctx.syndromeId = kSyndromePneumonia;
    EXPECT_EQ(GetDoseType(&ctx, kDrugOxacillin), 1);
    EXPECT_EQ(GetDoseType(&ctx, kDrugDoseTypeTwoB), 2);
    ctx.syndromeId = kSyndromeMeningitis; // a type-1 syndrome wins over the type-2 drugs
    EXPECT_EQ(GetDoseType(&ctx, kDrugDoseTypeTwoB), 1);
    SetDoseType(&ctx, kDrugDoseTypeTwoB, 2);
    EXPECT_EQ(GetDoseType(&ctx, kDrugDoseTypeTwoB), 2);
    ctx.syndromeId = kSyndromeSepsis;
    EXPECT_EQ(GetDoseType(&ctx, kDrugGentamicin), 2);
    AddConceptPair(&ctx.etiologies, kOrganismSepsisSourceHeart, 0, false);
    EXPECT_EQ(GetDoseType(&ctx, kDrugGentamicin), 1);
    // Frees the two concept lists the calls above filled on the stack context.
    FreeConceptList(&ctx.etiologies);
    FreeConceptList(&ctx.doseTypes);
}

// The rows give drug 1 class 2 method 1, drug 1 class 0 method 3 (which also answers class 5), and
// drug 2 an unknown method 9. Calls pass the drug, then the dose class.
TEST(GetDosingWeight, MethodsAndRounding) {
    KbFixture kb;
    kb.Add("weight_method", {{"drug", 1}, {"dose_class", 2}, {"method", 1}})
        .Add("weight_method", {{"drug", 1}, {"dose_class", 0}, {"method", 3}})
        .Add("weight_method", {{"drug", 2}, {"method", 9}});
    OpenedContext ctx = kb.Open();
    ctx->weightKg = 90.4f;
    ctx->heightCm = 175.0f;
    ctx->idealWeightKg = 70.0f;
    EXPECT_EQ(GetDosingWeight(ctx.get(), 1, 2), 70.0f); // ideal
    // (90.4 - 70) / 70 > 0.2: 70 + 0.4 x 20.4 = 78.16 -> 78.
    EXPECT_EQ(GetDosingWeight(ctx.get(), 1, 5), 78.0f);
    EXPECT_EQ(GetDosingWeight(ctx.get(), 3, 0), 90.0f); // no entry: actual, rounded
    EXPECT_EQ(GetDosingWeight(ctx.get(), 2, 0), 0.0f);  // unknown method
    ctx->heightCm = -1.0f;
    // Without a height, the ideal method falls back to the actual weight, rounded from 90.4 to 90.
    EXPECT_EQ(GetDosingWeight(ctx.get(), 1, 2), 90.0f); // ideal without a height
    ctx->weightKg = 4.2f;
    EXPECT_EQ(GetDosingWeight(ctx.get(), 3, 0), 4.2f); // 5 kg and below stay
}

} // namespace
