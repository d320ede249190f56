/*
 * Exercises the recommendation pipeline on organism-directed cases built row by row with
 * KbFixture. It covers options found through the organism or an ancestor, class rows expanded to
 * their leaves, dose rules chosen by route, renal bands, weight-based caps, prices, formulary
 * flags, contraindications, and the notes given when nothing is left. Most tests run a
 * Computation, which lends the case through CaseLoan as the Summary screen does and frees the
 * groups afterwards, then flatten the result with ItemsOf into value types compared field by
 * field. Other tests call single stages on hand-built candidate lists: FilterAndRankRegimens,
 * RegimenDrugsForManagement, DeriveWorkingEtiology, FindRegimenOptions, SelectRegimen and
 * CountRegimens.
 */
#include "engine/regimen_pipeline.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/candidate_filters.h"
#include "engine/drug_cost.h"
#include "engine/knowledge_base.h"
#include "engine/module_kit.h"
#include "suite/concept_ids.h"
#include "tests/support/kb_fixture.h"
#include "tests/support/module_harness.h"

using namespace concepts;

namespace {

// A syndrome without a module: the organism-directed path takes the
// knowledge-base options.
constexpr ConceptId kSyndrome = 999000;
// The organism of the directed case, named "Testococcus demo" and mapped to option 1, whose
// regimens are 101 and 102.
constexpr ConceptId kOrganism = 500001;
constexpr ConceptId kDrugA = 2001;  // fixed dose, changed by a renal band
constexpr ConceptId kClassC = 2010; // expanded to B1 and B2
constexpr ConceptId kDrugB1 = 2011; // weight-based, capped, off the formulary
constexpr ConceptId kDrugB2 = 2012; // no price

// A copy of one DoseLine with its cost text already formatted, so results can be compared by value
// without touching the groups once they are freed.
struct DoseView {
    std::uint32_t dose;
    std::string doseText;
    std::string frequency;
    std::uint16_t flags;
    float dailyCost;
    std::string costText;
    std::string explanation;
    int route;
};

struct ItemView {
    ConceptId drug;
    ConceptId drugClass;
    std::uint16_t regimen;
    int line;
    int andGroup;
    std::string name;
    std::vector<DoseView> doses;
};

// Walks the group's items in list order, and each item's dose lines in turn. A null drug name or
// frequency becomes an empty string, and each cost text is formatted with its item's durationDays.
std::vector<ItemView> ItemsOf(const RegimenGroup* group) {
    std::vector<ItemView> items;
    for (const RegimenItem* item = group->items; item != nullptr; item = item->next) {
        ItemView view{item->drugId,
                      item->classId,
                      item->regimenId,
                      item->line,
                      item->andGroup,
                      item->drugName != nullptr ? item->drugName : "",
                      {}};
        for (const DoseLine* line = item->doses; line != nullptr; line = line->next) {
            char cost[kCostTextSize];
            FormatCostText(line->dailyCost, item->durationDays, cost, line->flags);
            view.doses.push_back({line->dose, line->doseText,
                                  line->frequency != nullptr ? line->frequency : "", line->flags,
                                  line->dailyCost, cost, line->explanation, line->route});
        }
        items.push_back(view);
    }
    return items;
}

// A computation as the Summary screen runs it: the case lent to the
// selection and taken back afterwards.
class Computation {
  public:
    // The loan lasts only for the constructor's body, so by the time a test inspects ctx the case
    // lists belong to the case again.
    explicit Computation(EngineContext* ctx) : ctx_(ctx) {
        const CaseLoan loan(ctx, ctx->selections);
        groups_ = ComputeRecommendations(ctx, ctx->selections, &success_);
    }
    // FreeRegimenGroups takes the list's address; the groups live until the Computation goes out
    // of scope.
    ~Computation() { FreeRegimenGroups(&groups_); }
    RegimenGroup* groups() const { return groups_; }
    int success() const { return success_; }
    // Empty when the group has no note, so tests compare against "" for a result without a
    // message.
    std::string Note() const { return groups_->noteText != nullptr ? groups_->noteText : ""; }

  private:
    EngineContext* ctx_;
    RegimenGroup* groups_ = nullptr;
    int success_ = -1;
};

// Collects key1 of each node in list order; used for drug lists and organism lists alike.
std::vector<ConceptId> Drugs(const ConceptNode* list) {
    std::vector<ConceptId> drugs;
    for (; list != nullptr; list = list->next) {
        drugs.push_back(list->key1);
    }
    return drugs;
}

// One organism with two regimens: 101 holds drug A alone and 102 holds class C. The patient is 40
// years old and weighs 80 kg, and a clearance of 40 mL/min falls in drug A's reduced band.
class DirectedCase : public ::testing::Test {
  protected:
    void SetUp() override {
        kb_.Add("organism_names", {{"organism", kOrganism}, {"name", "Testococcus demo"}})
            .Add("org_options", {{"organism", kOrganism}, {"option", 1}})
            .Add("options_reg", {{"option", 1}, {"regimen", 101}, {"line", 1}})
            .Add("options_reg", {{"option", 1}, {"regimen", 102}, {"line", 1}, {"preference", 1}})
            .Add("reg_drug", {{"regimen", 101}, {"drug", kDrugA}})
            .Add("reg_drug", {{"regimen", 102}, {"drug", kClassC}, {"is_class", 1}})
            .Add("drug_hierarchy", {{"child", kDrugB1}, {"parent", kClassC}})
            .Add("drug_hierarchy", {{"child", kDrugB2}, {"parent", kClassC}})
            .Add("drug_names", {{"drug", kDrugA}, {"monograph", 71}, {"name", "Drug A"}})
            .Add("drug_names", {{"drug", kDrugB1}, {"monograph", 72}, {"name", "Drug B1"}})
            .Add("drug_names", {{"drug", kDrugB2}, {"monograph", 73}, {"name", "Drug B2"}})
            .Add("freq", {{"per_day", 3}, {"text", "q8h"}})
            .Add("freq", {{"per_day", 2}, {"text", "q12h"}})
            .Add("freq", {{"per_day", 1}, {"text", "q24h"}});
        // The syndrome has no route class: IV/PO, dosed by the IV rules.
        for (auto [drug, item] : {std::pair{kDrugA, 1}, {kDrugB1, 2}, {kDrugB2, 3}}) {
            // One IV rule per drug, none naming a dose class: drug A gets item 1, B1 item 2 and B2
            // item 3.
            kb_.Add("dose_class_reg", {{"drug", drug},
                                       {"min_age_days", 6570},
                                       {"max_age_days", 43800},
                                       {"max_weight_kg", 500},
                                       {"dose_item", item},
                                       {"route", "IV"},
                                       {"active", 1},
                                       {"dose_type", 1}});
        }
        // Item 1 is 1000 mg every 8 hours with renal adjustment 11. Item 2 is 15 mg/kg capped at
        // 1000 mg, once a day. Item 3 is 500 mg every 12 hours.
        kb_.Add("dose_items", {{"dose_item", 1},
                               {"amount", 1000},
                               {"renal_adjustment", 11},
                               {"unit", 1},
                               {"display_unit", 1},
                               {"frequency", "q8h"}})
            .Add("dose_items", {{"dose_item", 2},
                                {"amount", 15},
                                {"max_dose", 1000},
                                {"unit", 2},
                                {"weight_kind", 2},
                                {"display_unit", 1},
                                {"frequency", "q24h"}})
            .Add("dose_items", {{"dose_item", 3},
                                {"amount", 500},
                                {"unit", 1},
                                {"display_unit", 1},
                                {"frequency", "q12h"}})
            // Clearance 10 to 50: half the dose, every 12 hours.
            .Add("dose_adjust", {{"renal_adjustment", 11},
                                 {"scale", "0.5"},
                                 {"min_clearance", 10},
                                 {"max_clearance", 50},
                                 {"flags", 5},
                                 {"frequency", "q12h"},
                                 {"text1", "Renal dose"}})
            // Below 10: no dose at all.
            .Add("dose_adjust", {{"renal_adjustment", 11},
                                 {"min_clearance", 0},
                                 {"max_clearance", 9},
                                 {"flags", 8},
                                 {"text2", "Avoid below 10 mL/min"}})
            .Add("prices", {{"drug", kDrugA},
                            {"unit_amount", 1000},
                            {"price", 4},
                            {"route", "IV"},
                            {"flags", 1}})
            .Add("prices",
                 {{"drug", kDrugB1}, {"unit_amount", 0}, {"price", "0.005"}, {"route", "IV"}});
        // The patient is entered after Open, on the context it returns. The organism goes into
        // both the working etiology and the etiologies.
        ctx_ = kb_.Open();
        ctx_->syndromeId = kSyndrome;
        AddConceptPair(&ctx_->workingEtiology, kOrganism, 0, false);
        AddConceptPair(&ctx_->etiologies, kOrganism, 0, false);
        ctx_->ageDays = 40 * 365;
        ctx_->weightKg = 80.0f;
        ctx_->heightCm = 175.0f;
        // An ideal weight of 70 kg is entered, yet B1's explanation names the actual body weight
        // of 80 kg.
        ctx_->idealWeightKg = 70.0f;
        ctx_->serumCreatinine = 1.5f;
        // 40 mL/min lies in the 10 to 50 band, so drug A is halved and moved to every 12 hours.
        ctx_->creatinineClearance = 40.0f;
    }

    KbFixture kb_;
    OpenedContext ctx_;
};

TEST_F(DirectedCase, TwoRegimensDosedRenallyAdjustedAndPriced) {
    Computation run(ctx_.get());
    ASSERT_NE(run.groups(), nullptr);
    EXPECT_EQ(run.success(), 1);
    EXPECT_EQ(run.groups()->next, nullptr);
    EXPECT_EQ(run.groups()->optionId, 1);
    EXPECT_EQ(run.groups()->noteText, nullptr);
    EXPECT_STREQ(run.groups()->logicText,
                 "The recommended antimicrobial therapy is highly active against Testococcus demo");

    std::vector<ItemView> items = ItemsOf(run.groups());
    // Three items: drug A from regimen 101, and class C of regimen 102 expanded to its two leaves.
    ASSERT_EQ(items.size(), 3u);
    // Regimen 101 (line 1, preference 0) before 102 (preference 1); inside
    // 102 the alternative whose lines are all on the formulary (B2, unpriced
    // but unmarked) before the non-formulary B1.
    EXPECT_EQ(items[0].drug, kDrugA);
    EXPECT_EQ(items[0].regimen, 101);
    EXPECT_EQ(items[0].drugClass, 0u);
    EXPECT_EQ(items[0].name, "Drug A");
    EXPECT_EQ(items[1].drug, kDrugB2);
    EXPECT_EQ(items[2].drug, kDrugB1);
    for (int i : {1, 2}) {
        EXPECT_EQ(items[i].regimen, 102);
        EXPECT_EQ(items[i].drugClass, kClassC);
        EXPECT_EQ(items[i].andGroup, 0);
        EXPECT_EQ(items[i].line, 1);
    }

    ASSERT_EQ(items[0].doses.size(), 1u);
    const DoseView& a = items[0].doses[0];
    // Clearance 40 lies in the band 10-50: 1000000 x 500 / 1000 = 500000 (500 mg),
    // frequency q8h -> q12h; flags 0x10 | 0x20, on the formulary 0x40.
    EXPECT_EQ(a.dose, 500000u);
    EXPECT_EQ(a.doseText, "500");
    EXPECT_EQ(a.frequency, "q12h");
    EXPECT_EQ(a.flags, 0x10 | 0x20 | 0x40);
    EXPECT_EQ(a.route, kRouteIV);
    // 4000000 millionths x (500000 / 1000000) x 2 doses x 0.000001 = 4.00 dollars.
    EXPECT_FLOAT_EQ(a.dailyCost, 4.0f);
    EXPECT_EQ(a.costText, "$4.00/day");

    const DoseView& b2 = items[1].doses.at(0);
    // No price row: -1.0, "N/A", and still the formulary mark.
    EXPECT_EQ(b2.dose, 500000u);
    EXPECT_EQ(b2.dailyCost, -1.0f);
    EXPECT_EQ(b2.costText, "N/A");
    EXPECT_EQ(b2.flags, 0x40);

    const DoseView& b1 = items[2].doses.at(0);
    // 15 mg/kg x 80 kg = 1200000, above the maximum 1000000 (1000 mg).
    EXPECT_EQ(b1.dose, 1000000u);
    EXPECT_EQ(b1.doseText, "1,000");
    EXPECT_EQ(b1.explanation,
              "[15.0 mg/kg] * [80.0 kg] (Actual body weight used)  Max Dose: 1000 mg");
    EXPECT_EQ(b1.flags, 0x80);
    // Per-kilogram price row: 5000 x 1000000 x 0.001 = 5000000 per dose, once a
    // day, x 0.000001 = 5.00 dollars; off the formulary (no 0x40).
    EXPECT_FLOAT_EQ(b1.dailyCost, 5.0f);
    EXPECT_EQ(b1.costText, "$5.00/day");

    // Nothing in this case was contraindicated, lost for want of a dose, or dosed at 70 kg.
    EXPECT_EQ(ctx_->contraindicated, nullptr);
    EXPECT_EQ(ctx_->rejectedNoDose, nullptr);
    EXPECT_EQ(ctx_->dosedAt70kg, nullptr);
    // The case lists are the case's again, the selection holds nothing.
    EXPECT_EQ(Drugs(ctx_->workingEtiology), std::vector<ConceptId>{kOrganism});
    EXPECT_EQ(ctx_->selections->groups, nullptr);
    EXPECT_EQ(ctx_->selections->susceptibilities, nullptr);
    // The patient's weight is left as entered.
    EXPECT_EQ(ctx_->weightKg, 80.0f);
}

TEST_F(DirectedCase, WeightNotEnteredIsDosedAt70Kilograms) {
    // With the weight not entered, B1's 15 mg/kg is worked out on 70 kg instead, and the drug is
    // recorded in dosedAt70kg.
    ctx_->weightKg = -1.0f;
    Computation run(ctx_.get());
    std::vector<ItemView> items = ItemsOf(run.groups());
    ASSERT_EQ(items.size(), 3u);
    const DoseView& b1 = items[2].doses.at(0);
    // 15 mg/kg x 70 kg = 1050000, still above the maximum.
    EXPECT_EQ(b1.dose, 1000000u);
    EXPECT_EQ(b1.explanation,
              "[15.0 mg/kg] * [70.0 kg] (Actual body weight used)  Max Dose: 1000 mg");
    EXPECT_EQ(Drugs(ctx_->dosedAt70kg), std::vector<ConceptId>{kDrugB1});
    // The computation does not write 70 over the missing weight.
    EXPECT_EQ(ctx_->weightKg, -1.0f);
}

TEST_F(DirectedCase, ClearanceOf100ChangesNothing) {
    // 100 mL/min lies outside both renal bands, so drug A keeps 1000 mg every 8 hours and only the
    // formulary flag.
    ctx_->creatinineClearance = 100.0f;
    Computation run(ctx_.get());
    std::vector<ItemView> items = ItemsOf(run.groups());
    const DoseView& a = items.at(0).doses.at(0);
    EXPECT_EQ(a.dose, 1000000u);
    EXPECT_EQ(a.frequency, "q8h");
    EXPECT_EQ(a.flags, 0x40);
    // 4000000 x 1 x 3 doses x 0.000001 = 12.00 dollars.
    EXPECT_EQ(a.costText, "$12.00/day");
}

TEST_F(DirectedCase, CreatinineNotEnteredGivesItemsWithoutLines) {
    // With creatinine not entered, each item is still listed by its dose rule, but no dose line is
    // computed and success stays 1.
    ctx_->serumCreatinine = -1.0f;
    Computation run(ctx_.get());
    EXPECT_EQ(run.success(), 1);
    std::vector<ItemView> items = ItemsOf(run.groups());
    ASSERT_EQ(items.size(), 3u);
    for (const ItemView& item : items) {
        EXPECT_TRUE(item.doses.empty()) << item.drug;
    }
}

TEST_F(DirectedCase, AnAllergyContraindicatesTheDrug) {
    // The allergy to drug A removes regimen 101; class C's leaves remain, B2 first.
    AddConceptPair(&ctx_->allergies, kDrugA, 0, false);
    Computation run(ctx_.get());
    EXPECT_EQ(run.success(), 1);
    std::vector<ItemView> items = ItemsOf(run.groups());
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].drug, kDrugB2);
    ASSERT_NE(ctx_->contraindicated, nullptr);
    // key1 is the drug, key2 the regimen it was lost from, and value2 holds the cause code as a
    // float.
    EXPECT_EQ(ctx_->contraindicated->key1, kDrugA);
    EXPECT_EQ(ctx_->contraindicated->key2, 101u);
    EXPECT_EQ(ctx_->contraindicated->value2.AsFloat(), float(kContraAllergy));
    EXPECT_EQ(ctx_->contraindicated->next, nullptr);
}

TEST_F(DirectedCase, EveryRegimenContraindicated) {
    AddConceptPair(&ctx_->allergies, kDrugA, 0, false);
    // The class allergy contraindicates both leaves, so the list holds A, then B2 and B1 in ranked
    // order.
    AddConceptPair(&ctx_->allergies, kClassC, 0, false);
    Computation run(ctx_.get());
    EXPECT_EQ(run.success(), 0);
    EXPECT_EQ(run.Note(),
              "All regimens contraindicated. Recommend an Infectious Diseases consult. ");
    EXPECT_EQ(run.groups()->items, nullptr);
    EXPECT_EQ(Drugs(ctx_->contraindicated), (std::vector<ConceptId>{kDrugA, kDrugB2, kDrugB1}));
}

// A drug whose renal band gives no dose at the patient's clearance is
// contraindicated for it, with the band's text for its details; the
// regimens left then decide the message.
TEST_F(DirectedCase, ADrugWithoutADoseAtTheClearanceIsContraindicated) {
    // Each case gives the drugs expected to be offered and contraindicated, and the expected note,
    // which is empty for a success.
    struct Case {
        const char* what;
        bool classAllergy;
        std::vector<ConceptId> offered;
        std::vector<ConceptId> contraindicated;
        std::string note;
    };
    const Case cases[] = {
        {"the other regimen stays", false, {kDrugB2, kDrugB1}, {kDrugA}, ""},
        {"nothing is left",
         true,
         {},
         {kDrugA, kDrugB2, kDrugB1},
         "All regimens contraindicated. Recommend an Infectious Diseases consult. "},
    };
    for (const Case& c : cases) {
        // Allergies are not cleared between passes, so the case without the class allergy has to
        // run first.
        if (c.classAllergy)
            AddConceptPair(&ctx_->allergies, kClassC, 0, false);
        // 9 mL/min falls in the 0 to 9 band, which gives no dose and carries the text "Avoid below
        // 10 mL/min".
        ctx_->creatinineClearance = 9.0f;
        // A new Computation on each pass; the exact-list checks below show the contraindicated
        // list is rebuilt each time, not added to.
        Computation run(ctx_.get());
        EXPECT_EQ(run.success(), c.note.empty() ? 1 : 0) << c.what;
        EXPECT_EQ(run.Note(), c.note) << c.what;
        std::vector<ConceptId> offered;
        for (const ItemView& item : ItemsOf(run.groups()))
            offered.push_back(item.drug);
        EXPECT_EQ(offered, c.offered) << c.what;
        EXPECT_EQ(Drugs(ctx_->contraindicated), c.contraindicated) << c.what;
        ASSERT_NE(ctx_->contraindicated, nullptr) << c.what;
        const ConceptNode& a = *ctx_->contraindicated;
        EXPECT_EQ(a.key2, 101u) << c.what;
        EXPECT_EQ(a.value2.AsFloat(), float(kContraRenalFunction)) << c.what;
        EXPECT_EQ(a.value3.AsFloat(), 1.0f) << c.what;
        // The band's text is found for drug A under regimen 101 only; regimen 102 never held drug
        // A.
        const TextNode* band = FindRenalAvoidance(ctx_.get(), kDrugA, 101);
        ASSERT_NE(band, nullptr) << c.what;
        EXPECT_STREQ(band->data, "Avoid below 10 mL/min") << c.what;
        EXPECT_EQ(FindRenalAvoidance(ctx_.get(), kDrugA, 102), nullptr) << c.what;
        // It is still a drug without a dose.
        EXPECT_EQ(Drugs(ctx_->rejectedNoDose), std::vector<ConceptId>{kDrugA}) << c.what;
    }
    // At 10 mL/min the drug has its reduced dose again, and nothing is kept
    // of the computation before.
    ctx_->creatinineClearance = 10.0f;
    // Left in place, the class allergy would keep regimen 102's leaves out of the count of three.
    FreeConceptList(&ctx_->allergies);
    Computation again(ctx_.get());
    EXPECT_EQ(ItemsOf(again.groups()).size(), 3u);
    EXPECT_EQ(ctx_->contraindicated, nullptr);
    EXPECT_EQ(ctx_->renalAvoidance, nullptr);
}

// The other drug of a regimen lost to the clearance is listed with it, as
// with a contraindication; a drug without a rule for its route only drops
// its regimen.
TEST_F(DirectedCase, TheRegimenOfADrugWithoutADoseIsListedWhole) {
    // At 5 mL/min drug A has no dose. B1 is moved to IM, for which it has no rule.
    ctx_->creatinineClearance = 5.0f;
    SetRouteOverride(ctx_.get(), kDrugB1, kRouteIM);
    RegimenGroup* groups = nullptr;
    // A group built by hand. key1 of each candidate is the regimen and key2 the drug; value1 holds
    // the component and value2 the line.
    AppendRegimenGroup(&groups);
    auto add = [&](std::uint16_t regimen, ConceptId drug, int andGroup, int line) {
        ConceptNode* node = AddConceptTriple(&groups->candidates, regimen, drug, 0, false);
        node->value1.SetFloat(static_cast<float>(andGroup));
        node->value2.SetFloat(static_cast<float>(line));
    };
    add(103, kDrugA, 0, 1);
    // B2 is component 1 of regimen 103, beside drug A as component 0.
    add(103, kDrugB2, 1, 1);
    add(104, kDrugB1, 0, 2);
    ScopedConceptList excluded;
    FilterAndRankRegimens(ctx_.get(), groups, nullptr, excluded.address());
    EXPECT_EQ(groups->items, nullptr);
    std::vector<std::string> listed;
    for (const ConceptNode* node = ctx_->contraindicated; node != nullptr; node = node->next)
        listed.push_back(std::to_string(node->key1) + " " + std::to_string(node->key2) + " " +
                         std::to_string(static_cast<int>(node->value1.AsFloat())) + " " +
                         std::to_string(static_cast<int>(node->value2.AsFloat())));
    // Drug A carries a non-zero cause value, and B2 is listed beside it as component 1 of the same
    // regimen with zero. B1's regimen 104 adds no entry.
    EXPECT_EQ(listed, (std::vector<std::string>{"2001 103 0 4096", "2012 103 1 0"}));
    // Both drugs without a dose are recorded: A for its clearance and B1 for its route.
    EXPECT_EQ(Drugs(ctx_->rejectedNoDose), (std::vector<ConceptId>{kDrugA, kDrugB1}));
    FreeRegimenGroups(&groups);
}

TEST_F(DirectedCase, ChildOnlyWhereARuleExists) {
    // One day below the rules' 6570-day minimum.
    ctx_->ageDays = 6569;
    Computation run(ctx_.get());
    // Children are not dosed; each drug has an IV rule, so all stay.
    EXPECT_EQ(ItemsOf(run.groups()).size(), 3u);
    // Adults without creatinine: an item without a rule for its route goes.
    ctx_->ageDays = 40 * 365;
    ctx_->serumCreatinine = 0.0f;
    AddConceptPair(&ctx_->factors, kFactorPreferInjectableTherapy, 0, false); // IV/PO becomes IV
    SetRouteOverride(ctx_.get(), kDrugB2, kRouteIM); // emptied by the computation
    Computation again(ctx_.get());
    // Each item still has an IV rule once the factor turns IV/PO into IV, and B2's IM override
    // does not outlast the computation, so all three stay.
    EXPECT_EQ(ItemsOf(again.groups()).size(), 3u);
}

TEST_F(DirectedCase, OtherOrganismAndUnknownOrganism) {
    // kOrganismOther gives the fixed note and a single group without items, with success 0.
    FreeConceptList(&ctx_->workingEtiology);
    AddConceptPair(&ctx_->workingEtiology, kOrganismOther, 0, false);
    Computation other(ctx_.get());
    EXPECT_EQ(other.success(), 0);
    EXPECT_EQ(other.Note(), "The Curavant will provide recommendations only for the more common "
                            "etiologies. Please see an infectious diseases specialist.");
    EXPECT_EQ(other.groups()->next, nullptr);
    EXPECT_EQ(other.groups()->items, nullptr);

    FreeConceptList(&ctx_->workingEtiology);
    // 500999 has no options row anywhere, so the generic not-available note is given.
    AddConceptPair(&ctx_->workingEtiology, 500999, 0, false);
    Computation unknown(ctx_.get());
    EXPECT_EQ(unknown.success(), 0);
    EXPECT_EQ(unknown.Note(), "Antibiotic recommendations not available for this combination of "
                              "clinical and etiologic factors. \n\nFurther infectious disease or "
                              "specialty consultation recommended.");
}

TEST_F(DirectedCase, OtherOrganismAfterAContraindicatedDrug) {
    // The first run, scoped so it ends before the second, leaves drug A in contraindicated.
    AddConceptPair(&ctx_->allergies, kDrugA, 0, false);
    {
        Computation first(ctx_.get());
        ASSERT_NE(ctx_->contraindicated, nullptr);
    }
    FreeConceptList(&ctx_->workingEtiology);
    AddConceptPair(&ctx_->workingEtiology, kOrganismOther, 0, false);
    Computation other(ctx_.get());
    EXPECT_EQ(other.Note(), "The Curavant will provide recommendations only for the more common "
                            "etiologies. Please see an infectious diseases specialist.");
    // Nothing of the earlier computation is reported for this one.
    EXPECT_EQ(ctx_->contraindicated, nullptr);
    EXPECT_EQ(ctx_->rejectedNoDose, nullptr);
}

TEST_F(DirectedCase, TheFirstExclusionOfAComponentDecidesItsCause) {
    // The allergy to B1 makes it the only leaf excluded by the filter.
    AddConceptPair(&ctx_->allergies, kDrugB1, 0, false);
    RegimenGroup* groups = nullptr;
    AppendRegimenGroup(&groups);
    // Regimen 103: drug A, then class C of which B1 is left (B2 already
    // removed by the site filter).
    ConceptNode* a = AddConceptTriple(&groups->candidates, 103, kDrugA, 0, false);
    a->value2.SetFloat(1.0f);
    ConceptNode* b1 = AddConceptTriple(&groups->candidates, 103, kDrugB1, kClassC, false);
    b1->value1.SetFloat(1.0f);
    b1->value2.SetFloat(1.0f);
    ScopedConceptList excluded;
    // The excluded pair (103, 1) marks component 1 of regimen 103 as already taken out; after the
    // filter its value1 reads 0.
    AddConceptPair(excluded.address(), 103, 1, false);
    FilterAndRankRegimens(ctx_.get(), groups, nullptr, excluded.address());
    EXPECT_EQ(groups->items, nullptr);
    EXPECT_EQ(excluded.get()->value1.AsFloat(), 0.0f);
    // The regimen was lost to the site, so drug A is not listed with B1.
    EXPECT_EQ(Drugs(ctx_->contraindicated), std::vector<ConceptId>{kDrugB1});
    FreeRegimenGroups(&groups);
}

TEST_F(DirectedCase, StaphylococcusAureusWithAnIntermediateResultIsTreatedAsMrsa) {
    FreeConceptList(&ctx_->workingEtiology);
    AddConceptPair(&ctx_->workingEtiology, kOrganismStaphylococcusAureus, 0, false);
    // The MRSA rows are added after SetUp's Open, so only a context opened now sees them.
    kb_.Add("org_options", {{"organism", kOrganismMrsa}, {"option", 1}});
    kb_.Add("organism_names", {{"organism", kOrganismMrsa}, {"name", "MRSA"}});
    // Reopen with the new rows, keeping the patient.
    OpenedContext ctx = kb_.Open();
    ctx->syndromeId = kSyndrome;
    ctx->ageDays = 40 * 365;
    ctx->weightKg = 80.0f;
    ctx->serumCreatinine = 1.5f;
    ctx->creatinineClearance = 40.0f;
    AddConceptPair(&ctx->workingEtiology, kOrganismStaphylococcusAureus, 0, false);
    // A methicillin test result for S. aureus whose value1 decides the path. With 1.0 the case
    // stays S. aureus, which has no options row, so success is 0. With 2.0 it takes MRSA's option
    // 1.
    AddConceptPair(&ctx->susceptibilities, kOrganismStaphylococcusAureus, kDrugMethicillinTestThird,
                   false)
        ->value1.SetFloat(1.0f);
    Computation susceptible(ctx.get());
    EXPECT_EQ(susceptible.success(), 0);
    ctx->susceptibilities->value1.SetFloat(2.0f);
    Computation resistant(ctx.get());
    EXPECT_EQ(resistant.success(), 1);
    EXPECT_STREQ(resistant.groups()->logicText,
                 "The recommended antimicrobial therapy is highly active against MRSA");
    // The working etiology still names S. aureus; MRSA is used only inside the computation.
    EXPECT_EQ(Drugs(ctx->workingEtiology), std::vector<ConceptId>{kOrganismStaphylococcusAureus});
}

TEST_F(DirectedCase, SelectAndCountRegimens) {
    Computation run(ctx_.get());
    RegimenItem* items = run.groups()->items;
    // Two regimens, even though regimen 102 has two items.
    EXPECT_EQ(CountRegimens(items), 2);
    RegimenItem* end = nullptr;
    // SelectRegimen(ctx, items, line, regimen, &end) returns the first item of the chosen regimen
    // and sets end to the item after its last. Regimen 0 picks the first regimen of the line.
    RegimenItem* chosen = SelectRegimen(ctx_.get(), items, 1, 0, &end);
    EXPECT_EQ(chosen, items);
    EXPECT_EQ(end, items->next);
    EXPECT_EQ(Drugs(ctx_->chosenRegimenDrugs), std::vector<ConceptId>{kDrugA});
    // key3 holds the route as a bit, here 1 << kRouteIV for drug A.
    EXPECT_EQ(ctx_->chosenRegimenDrugs->key3, std::uint64_t{1} << kRouteIV);
    chosen = SelectRegimen(ctx_.get(), items, 1, 102, &end);
    EXPECT_EQ(chosen, items->next);
    EXPECT_EQ(end, nullptr);
    EXPECT_EQ(Drugs(ctx_->chosenRegimenDrugs), (std::vector<ConceptId>{kDrugB2, kDrugB1}));
    EXPECT_EQ(ctx_->chosenRegimenDrugs->key2, kClassC);
    chosen = SelectRegimen(ctx_.get(), items, 15, 0, &end);
    EXPECT_EQ(chosen, items);
    EXPECT_EQ(end, nullptr);
    // A regimen that is not in the list gives null.
    EXPECT_EQ(SelectRegimen(ctx_.get(), items, 1, 555, &end), nullptr);
    // An empty group: nothing to select, nothing to count.
    EXPECT_EQ(SelectRegimen(ctx_.get(), nullptr, 1, 0, &end), nullptr);
    EXPECT_EQ(end, nullptr);
    EXPECT_EQ(CountRegimens(nullptr), 0);
    items->line = 9;
    EXPECT_EQ(CountRegimens(items), 1);
}

// Every line and every component number the file can hold keeps its meaning:
// a line above 127 is one more line that is not offered, never a first
// choice, and a regimen of more than 256 components keeps each apart.
TEST(RegimenRanking, LinesAndComponentsBeyondSevenBitsKeepTheirMeaning) {
    constexpr ConceptId kLineOneDrug = 3001;
    constexpr ConceptId kNotOfferedDrug = 3002;
    constexpr ConceptId kFirstComponent = 4000;
    constexpr int kComponents = 257;
    KbFixture kb;
    kb.Add("org_options", {{"organism", kOrganism}, {"option", 1}})
        .Add("options_reg", {{"option", 1}, {"regimen", 201}, {"line", 200}})
        .Add("options_reg", {{"option", 1}, {"regimen", 202}, {"line", 1}})
        .Add("options_reg", {{"option", 1}, {"regimen", 203}, {"line", 2}})
        .Add("reg_drug", {{"regimen", 201}, {"drug", kNotOfferedDrug}})
        .Add("reg_drug", {{"regimen", 202}, {"drug", kLineOneDrug}});
    std::vector<ConceptId> drugs = {kLineOneDrug, kNotOfferedDrug};
    for (int i = 0; i < kComponents; ++i) {
        kb.Add("reg_drug", {{"regimen", 203}, {"drug", kFirstComponent + i}});
        drugs.push_back(kFirstComponent + i);
    }
    // Each drug has an IV rule, so every item stays listed.
    for (ConceptId drug : drugs) {
        kb.Add("dose_class_reg", {{"drug", drug},
                                  {"min_age_days", 6570},
                                  {"max_age_days", 43800},
                                  {"max_weight_kg", 500},
                                  {"route", "IV"},
                                  {"active", 1},
                                  {"dose_type", 1}});
    }
    OpenedContext ctx = kb.Open();
    ctx->syndromeId = kSyndrome;
    AddConceptPair(&ctx->workingEtiology, kOrganism, 0, false);
    AddConceptPair(&ctx->etiologies, kOrganism, 0, false);
    ctx->ageDays = 40 * 365; // no creatinine: items by their dose rules, without lines

    Computation run(ctx.get());
    EXPECT_EQ(run.success(), 1);
    const std::vector<ItemView> items = ItemsOf(run.groups());
    ASSERT_EQ(items.size(), 2u + kComponents);
    EXPECT_EQ(items.front().drug, kLineOneDrug);
    EXPECT_EQ(items.front().line, 1);
    EXPECT_EQ(items.back().drug, kNotOfferedDrug);
    EXPECT_EQ(items.back().line, 200);
    for (int i = 0; i < kComponents; ++i) {
        const ItemView& component = items[1 + static_cast<std::size_t>(i)];
        EXPECT_EQ(component.drug, kFirstComponent + i);
        EXPECT_EQ(component.andGroup, i);
        EXPECT_EQ(component.line, 2);
    }
    EXPECT_EQ(CountRegimens(run.groups()->items), 2); // the regimens offered
}

TEST(RegimenDrugsForManagement, ClassRowsExpandToLeavesWithTheirComponent) {
    KbFixture kb;
    kb.Add("mgmt_reg", {{"management", 700}, {"regimen", 301}, {"line", 2}, {"preference", 4}})
        .Add("mgmt_reg", {{"management", 700}, {"regimen", 302}, {"line", 3}})
        .Add("reg_drug", {{"regimen", 301}, {"drug", 11}})
        .Add("reg_drug", {{"regimen", 301}, {"drug", 20}, {"is_class", 1}})
        .Add("reg_drug", {{"regimen", 302}, {"drug", 11}})
        .Add("drug_hierarchy", {{"child", 21}, {"parent", 20}})
        .Add("drug_hierarchy", {{"child", 11}, {"parent", 20}});
    OpenedContext ctx = kb.Open();
    ScopedConceptList candidates;
    // Management 0 adds nothing.
    RegimenDrugsForManagement(ctx.get(), 0, candidates.address());
    EXPECT_EQ(candidates.get(), nullptr);
    // Each row holds key1 the regimen, key2 the drug and key3 the class (0 for a drug row), then
    // the component, line and preference as floats.
    RegimenDrugsForManagement(ctx.get(), 700, candidates.address());
    struct Row {
        ConceptId regimen, drug, drugClass;
        float andGroup, line, preference;
        bool operator==(const Row&) const = default;
    };
    std::vector<Row> rows;
    for (ConceptNode* n = candidates.get(); n != nullptr; n = n->next) {
        rows.push_back({n->key1, n->key2, n->key3, n->value1.AsFloat(), n->value2.AsFloat(),
                        n->value3.AsFloat()});
    }
    // The class's leaf 11 is already a drug of regimen 301 and is not added
    // again; it stays a candidate of regimen 302.
    EXPECT_EQ(rows, (std::vector<Row>{
                        {301, 11, 0, 0, 2, 4}, {301, 21, 20, 1, 2, 4}, {302, 11, 0, 0, 3, 0}}));
}

TEST(DeriveWorkingEtiology, RanksOfTheSeverityClass) {
    KbFixture kb;
    kb.Add("etiology", {{"syndrome", kSyndrome}, {"organism", 1}, {"rank", 2}, {"severity", 0}})
        .Add("etiology", {{"syndrome", kSyndrome}, {"organism", 2}, {"rank", 1}, {"severity", 0}})
        .Add("etiology", {{"syndrome", kSyndrome}, {"organism", 3}, {"rank", 3}, {"severity", 0}})
        .Add("etiology", {{"syndrome", kSyndrome}, {"organism", 4}, {"rank", 1}, {"severity", 1}})
        .Add("susc", {{"syndrome", kSyndrome}, {"organism", 2}});
    OpenedContext ctx = kb.Open();
    ctx->syndromeId = kSyndrome;
    DeriveWorkingEtiology(ctx.get()); // no etiology table loaded: nothing
    EXPECT_EQ(ctx->workingEtiology, nullptr);
    // Loading the syndrome's records brings in its etiology rows.
    LoadSyndromeRecords(ctx.get(), kSyndrome);
    for (ConceptId organism : {1, 2, 3, 4}) {
        AddConceptPair(&ctx->etiologies, organism, 0, false);
    }
    // Entries set beforehand: 77 is not kept, and Other is kept only once it is added to the
    // case's etiologies.
    AddConceptPair(&ctx->workingEtiology, 77, 0, false);
    AddConceptPair(&ctx->workingEtiology, kOrganismOther, 0, false);
    DeriveWorkingEtiology(ctx.get());
    // 1 (rank 2) is kept when 2 (rank 1) follows; 2 is dropped when 3 (rank 3)
    // follows; the last one held is kept. Organism 4 is of another class.
    EXPECT_EQ(Drugs(ctx->workingEtiology), (std::vector<ConceptId>{1, 3}));
    AddConceptPair(&ctx->etiologies, kOrganismOther, 0, false);
    DeriveWorkingEtiology(ctx.get());
    EXPECT_EQ(Drugs(ctx->workingEtiology), (std::vector<ConceptId>{1, 3, kOrganismOther}));

    // Organism 2 has a susc row for the syndrome; organism 1 has none.
    EXPECT_EQ(HasSuscEntry(ctx.get(), 2), 1);
    EXPECT_EQ(HasSuscEntry(ctx.get(), 1), 0);
}

} // namespace

namespace {

// Organism 600 has no general options row of its own. Its parent 60 has option 5, and 600's option
// 6 applies only to syndrome 999001.
TEST(KnowledgeBaseOptions, FoundThroughAnAncestorOrganism) {
    KbFixture kb;
    kb.Add("organism_hierarchy", {{"child", 600}, {"parent", 60}})
        .Add("organism_names", {{"organism", 60}, {"name", "Genus demo"}})
        .Add("org_options", {{"organism", 60}, {"option", 5}})
        .Add("org_options_synd", {{"organism", 600}, {"syndrome", 999001}, {"option", 6}})
        .Add("options_reg", {{"option", 5}, {"regimen", 401}, {"line", 1}})
        .Add("reg_drug", {{"regimen", 401}, {"drug", 4001}});
    OpenedContext ctx = kb.Open();
    ctx->syndromeId = kSyndrome;
    AddConceptPair(&ctx->workingEtiology, 600, 0, false);
    // The run for kSyndrome finds option 5 through parent 60 and names the genus in the logic
    // text.
    Computation run(ctx.get());
    ASSERT_NE(run.groups(), nullptr);
    EXPECT_EQ(run.groups()->optionId, 5);
    EXPECT_STREQ(run.groups()->logicText, "The recommended antimicrobial therapy is highly active "
                                          "against the selected Genus demo species");
    // The only drug has no dose rule: nothing to show.
    EXPECT_EQ(run.success(), 0);

    ScopedConceptList candidates;
    int specific = -1;
    ConceptId ancestor = 1;
    // Asked about syndrome 999001, the search returns option 6 from organism 600's
    // syndrome-specific row, setting specific to 1 and ancestor to 0.
    EXPECT_EQ(FindRegimenOptions(ctx.get(), ctx->workingEtiology, candidates.address(), 999001,
                                 &specific, &ancestor),
              6);
    EXPECT_EQ(specific, 1);
    EXPECT_EQ(ancestor, 0u);
    // With no etiology list nothing is found.
    EXPECT_EQ(
        FindRegimenOptions(ctx.get(), nullptr, candidates.address(), 999001, &specific, &ancestor),
        0);
}

// Without a selection nothing is computed, and the case's lists, lent and
// kept aside by the caller, are neither freed nor lost.
TEST(Pipeline, ComputationWithoutSelectionLeavesTheCaseAlone) {
    // A bare context with no knowledge base open.
    EngineContext ctx{};
    AddConceptPair(&ctx.etiologies, 1, 0, false);
    AddConceptPair(&ctx.sites, 2, 0, false);
    AddConceptPair(&ctx.workingEtiology, 1, 0, false);
    AddConceptPair(&ctx.answers, 3, 4, false);
    SyndromeSelection selection{};
    int success = -1;
    {
        // ComputeRecommendations gets nullptr as the selection while the loan holds the case's
        // lists.
        const CaseLoan loan(&ctx, &selection);
        EXPECT_EQ(ComputeRecommendations(&ctx, nullptr, &success), nullptr);
    }
    // success is written as 0 even though nothing is computed.
    EXPECT_EQ(success, 0);
    ASSERT_NE(ctx.sites, nullptr);
    EXPECT_EQ(ctx.sites->key1, 2u);
    ASSERT_NE(ctx.answers, nullptr);
    EXPECT_EQ(ctx.answers->key2, 4u);
    // The lists belong to the test, which frees them.
    for (ConceptNode** list : {&ctx.etiologies, &ctx.sites, &ctx.workingEtiology, &ctx.answers}) {
        FreeConceptList(list);
    }
}

} // namespace
