/*
 * Tests ComputeDailyCost, LoadPriceList and FormatCostText against small freq and prices tables
 * held in a KbFixture. The DailyCost fixture loads three oxacillin price rows, one per route. Its
 * tests pass hand-built dose lines and check both the cost and the formulary mark written through
 * the pointer. The tests expect -1 when no price row fits a line and 0 when its frequency is not
 * listed; FormatCostText shows these as "N/A" and an empty text.
 */
#include "engine/drug_cost.h"

#include <gtest/gtest.h>

#include "engine/knowledge_base.h"
#include "suite/concept_ids.h"
#include "tests/support/kb_fixture.h"

using namespace concepts;

namespace {

// Sets only the dose, base amount, frequency and route, the fields these cost cases vary.
DoseLine LineOf(std::uint32_t dose, std::uint32_t baseAmount, const char* frequency,
                std::uint8_t route) {
    DoseLine line{};
    line.dose = dose;
    line.baseAmount = baseAmount;
    line.frequency = frequency;
    line.route = route;
    return line;
}

class DailyCost : public ::testing::Test {
  protected:
    void SetUp() override {
        // freq rows map a frequency text to doses per day; "Q8H" is stored in upper case while the
        // lines use "q8h". The IV row alone carries flags 1, the formulary mark.
        kb_.Add("freq", {{"per_day", 3}, {"text", "Q8H"}})
            .Add("freq", {{"per_day", 1}, {"text", "daily"}})
            // 2 dollars per 500 mg by IV, on the formulary.
            .Add("prices", {{"drug", kDrugOxacillin},
                            {"unit_amount", 500},
                            {"price", 2},
                            {"route", 3},
                            {"flags", 1}})
            // 0.5 dollars per mg by PO, off the formulary.
            .Add("prices",
                 {{"drug", kDrugOxacillin}, {"unit_amount", 0}, {"price", "0.5"}, {"route", 8}})
            .Add("prices",
                 {{"drug", kDrugOxacillin}, {"unit_amount", 500}, {"price", 2}, {"route", 13}});
        ctx_ = kb_.Open();
    }

    KbFixture kb_;
    OpenedContext ctx_;
};

TEST_F(DailyCost, PricesFrequenciesAndFormularyMarks) {
    struct Case {
        const char* name;
        DoseLine line;
        std::uint8_t weightKind;
        float cost;
        int formulary;
    };
    const Case cases[] = {
        // 2000000 x (500000 / 500000) x 3 x 0.000001 = 6.00.
        {"unit dose, letter case ignored", LineOf(500000, 500000, "q8h", 3), 0, 6.0f, 1},
        // A renally halved dose costs half a unit: 2000000 x 0.5 x 3 x 1e-6 = 3.00.
        {"fraction of a unit", LineOf(250000, 500000, "q8h", 3), 0, 3.0f, 1},
        // Per-kilogram price row: 500000 x 700000 x 0.001 x 1 x 1e-6 = 350.
        {"weight-based", LineOf(700000, 10000, "daily", 8), 2, 350.0f, 0},
        {"fixed dose, no unit-amount match", LineOf(700000, 10000, "daily", 8), 0, -1.0f, 1},
        {"no price for the route", LineOf(500000, 500000, "q8h", 1), 0, -1.0f, 1},
        {"frequency not listed", LineOf(500000, 500000, "q6h", 3), 0, 0.0f, 1},
        // A topical line takes one dose a day whatever its frequency.
        {"topical", LineOf(500000, 500000, "q8h", 13), 0, 2.0f, 0},
    };
    for (const Case& c : cases) {
        // Starts at -1 so each case shows the mark is written: rows without flags 1 give 0, and
        // lines that find no price get 1.
        int formulary = -1;
        float cost =
            ComputeDailyCost(ctx_.get(), kDrugOxacillin, &c.line, &formulary, c.weightKind);
        EXPECT_FLOAT_EQ(cost, c.cost) << c.name;
        EXPECT_EQ(formulary, c.formulary) << c.name;
    }
}

TEST_F(DailyCost, UnitAmountOfZeroIsNoDivisor) {
    DoseLine line = LineOf(0, 0, "daily", 8);
    int formulary = -1;
    // The per-kilogram row of amount 0 only prices weight-based items.
    EXPECT_EQ(ComputeDailyCost(ctx_.get(), kDrugOxacillin, &line, &formulary, 0), -1.0f);
}

// A drug's rows may stand anywhere in the list: the first of them, in list
// order, that prices the line is the one read, in whichever institution's
// list is loaded, and also when the list was never ordered by drug.
TEST(DailyCostOfScatteredRows, TheFirstRowOfTheDrugInListOrderPricesTheLine) {
    KbFixture kb;
    kb.Add("freq", {{"per_day", 1}, {"text", "daily"}})
        .Add("prices",
             {{"drug", kDrugVancomycin}, {"unit_amount", 500}, {"price", 9}, {"route", 3}})
        .Add("prices", {{"drug", kDrugOxacillin}, {"unit_amount", 250}, {"price", 1}, {"route", 3}})
        .Add("prices", {{"drug", kDrugCefazolin}, {"unit_amount", 500}, {"price", 7}, {"route", 3}})
        .Add("prices", {{"drug", kDrugOxacillin},
                        {"unit_amount", 500},
                        {"price", 2},
                        {"route", 3},
                        {"flags", 1}})
        .Add("prices",
             {{"drug", kDrugVancomycin}, {"unit_amount", 500}, {"price", 8}, {"route", 3}})
        .Add("prices", {{"drug", kDrugOxacillin}, {"unit_amount", 500}, {"price", 5}, {"route", 3}})
        .Add("prices", {{"institution", 7},
                        {"drug", kDrugOxacillin},
                        {"unit_amount", 500},
                        {"price", 4},
                        {"route", 3}});
    OpenedContext ctx = kb.Open();
    struct Case {
        InstitutionId institution;
        ConceptId drug;
        float cost;
        int formulary;
    };
    const Case cases[] = {
        {0, kDrugOxacillin, 2.0f, 1}, {0, kDrugVancomycin, 9.0f, 0}, {0, kDrugCefazolin, 7.0f, 0},
        {0, kDrugCefepime, -1.0f, 1}, {7, kDrugOxacillin, 4.0f, 0},  {7, kDrugVancomycin, -1.0f, 1},
        {0, kDrugOxacillin, 2.0f, 1},
    };
    const DoseLine line = LineOf(500000, 500000, "daily", 3);
    // Every case runs twice: once with the order LoadPriceList builds, and once after
    // FreePriceOrder drops that order so the lookup walks the list; both passes must give the same
    // costs.
    for (bool ordered : {true, false}) {
        for (const Case& c : cases) {
            // Reloads before every case, so the final oxacillin case checks that going back to
            // institution 0 after 7 restores the row priced at 2.
            ASSERT_EQ(LoadPriceList(ctx.get(), c.institution), 1);
            if (!ordered) {
                FreePriceOrder(ctx.get());
            }
            int formulary = -1;
            EXPECT_FLOAT_EQ(ComputeDailyCost(ctx.get(), c.drug, &line, &formulary, 0), c.cost)
                << c.institution << " " << c.drug << (ordered ? " ordered" : " walked");
            EXPECT_EQ(formulary, c.formulary) << c.institution << " " << c.drug;
        }
    }
}

// With no price rows the cost is -1, and the formulary mark becomes 1, overwriting the 0 passed
// in.
TEST(DailyCostWithoutPrices, NoPriceListGivesNoPrice) {
    KbFixture kb;
    kb.Add("freq", {{"per_day", 3}, {"text", "q8h"}});
    OpenedContext ctx = kb.Open();
    DoseLine line = LineOf(500000, 500000, "q8h", 3);
    int formulary = 0;
    EXPECT_EQ(ComputeDailyCost(ctx.get(), kDrugOxacillin, &line, &formulary, 0), -1.0f);
    EXPECT_EQ(formulary, 1);
}

// Days 0 and 1 both show a daily cost, and more days multiply it (6 x 10 = 60). Days -1 and -2
// give per-dose and per-package texts, and -3 gives only "$". kDosePerKilogram adds "/kg".
TEST(FormatCostText, ByDuration) {
    struct Case {
        float cost;
        std::int16_t days;
        std::uint16_t flags;
        const char* text;
    };
    const Case cases[] = {
        {6.0f, 0, 0, "$6.00/day"},
        {6.0f, 1, 0, "$6.00/day"},
        {6.0f, 10, 0, "$60.00/10 days"},
        {1.25f, -1, 0, "$1.25/dose"},
        {1.25f, -2, 0, "$1.25/package"},
        {1.25f, -3, 0, "$"},
        {0.5f, 0, kDosePerKilogram, "$0.50/kg/day"},
        {0.5f, 14, kDosePerKilogram, "$7.00/kg/14 days"},
        {-1.0f, 10, 0, "N/A"},
        {0.0f, 10, 0, ""},
    };
    for (const Case& c : cases) {
        char text[kCostTextSize] = "junk";
        FormatCostText(c.cost, c.days, text, c.flags);
        EXPECT_STREQ(text, c.text) << c.cost << " " << c.days;
    }
    char small[6];
    // The fifth argument gives the buffer size: "$1230.00/10 days" is cut to five characters plus
    // the terminator.
    FormatCostText(123.0f, 10, small, 0, sizeof small);
    EXPECT_STREQ(small, "$1230");
}

} // namespace
