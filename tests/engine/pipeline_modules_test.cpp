// The pipeline with test modules registered under test SyndromeIds: the
// empiric path, "MgmtReg" expansion and the precedence of the overrides.
#include <string>

#include <gtest/gtest.h>

#include "engine/drug_cost.h"
#include "engine/module_kit.h"
#include "engine/regimen_pipeline.h"
#include "tests/support/kb_fixture.h"
#include "tests/support/module_harness.h"

namespace {

// Each test syndrome has its own id, so a module registered through ScopedModule answers for one
// test path only, and the direct and accumulator modules can be registered together without either
// one seeing the other's case.
constexpr ConceptId kDirectSyndrome = 999101;
constexpr ConceptId kAccumulatorSyndrome = 999102;
constexpr ConceptId kNoteSyndrome = 999103;
// kDrug is the only drug the SetUp rows know: it is the sole drug of regimen 301, and every dose
// rule, dose item, price and name row belongs to it.
constexpr ConceptId kDrug = 3001;
constexpr ManagementId kManagement = 700;

// The context's overrides, even for every drug, come before the module
// result's overrides for the drug itself.
ManagementId DirectEmpiric(EngineContext* ctx, char** logicText, char** /*noteText*/) {
    SetLogicText(logicText, "Direct logic");
    // Drug 0 stands for every drug here. Class 2 and the PO route set below, with dose type 2 for
    // kDrug, select Rule("PO", 2, 2, 1), which is dose item 1 at 250 mg. The module result's class
    // 3 and IV for kDrug are passed over.
    SetDoseClass(ctx, 0, 2);
    AddModuleDoseClass(ctx, &ctx->moduleResult, kDrug, 0, 3);
    SetRouteOverride(ctx, 0, kRoutePO);
    AddModuleRoute(&ctx->moduleResult, kDrug, kRouteIV);
    // The dose type holds for this computation only: the accumulator run that follows finds
    // ctx_->doseTypes empty and uses the default type 1.
    SetDoseType(ctx, kDrug, 2);
    return kManagement;
}

// Returns 10 whatever the case, drug or route. The pipeline stores it as durationDays 10 with the
// text "10 days", and the cost text covers the whole course.
std::int16_t DirectDuration(EngineContext*, DurationBuffer, DurationBuffer, ConceptId, ConceptId,
                            RouteCode) {
    return 10;
}

// Accumulator-style hook: instead of returning a ManagementId, it adds the management, the logic
// text and its overrides to the result it is given. With no context-wide overrides, IV and class 3
// at the default type 1 pick Rule("IV", 3, 1, 3), which is dose item 3 at 333 mg.
void AccumulatorEmpiric(EngineContext* ctx, ModuleResult* result) {
    AddModuleManagementId(result, kManagement);
    // Stored under kLogicText, this becomes the group's logicText "Acc logic".
    AddModuleText(result, "Acc logic", nullptr, kLogicText, 0);
    AddModuleDoseClass(ctx, result, kDrug, 0, 3);
    AddModuleRoute(result, kDrug, kRouteIV);
}

// Sets the note on every call, so the note reaches the group whether or not a management is
// returned. A return of 0 means no regimen, which ANoteWithoutRegimensIsAResult still counts as a
// success.
ManagementId NoteEmpiric(EngineContext* ctx, char** /*logicText*/, char** noteText) {
    SetNoteText(noteText, "Consult the surgeon.");
    // With the drug allergy ticked the regimen is offered and lost.
    return HasAllergy(ctx, 1) != 0 ? kManagement : 0;
}

// One-drug knowledge base whose three dose rules differ only by route, dose class and dose type,
// so the dose in a result shows which overrides won: 250 mg, 999 mg or 333 mg.
class ModulePipeline : public ::testing::Test {
  protected:
    void SetUp() override {
        // The PO price row charges 1 per 250 units of drug, so a 250 mg dose given twice a day
        // comes to 2.00 a day, as the first test traces.
        kb_.Add("mgmt_reg", {{"management", kManagement}, {"regimen", 301}, {"line", 1}})
            .Add("reg_drug", {{"regimen", 301}, {"drug", kDrug}})
            .Add("drug_names", {{"drug", kDrug}, {"monograph", 1}, {"name", "Drug D"}})
            .Add("freq", {{"per_day", 2}, {"text", "q12h"}})
            .Add("prices", {{"drug", kDrug}, {"unit_amount", 250}, {"price", 1}, {"route", "PO"}});
        // Rule(route, doseClass, doseType, item): PO class 2 type 2 gives item 1, PO class 0 type
        // 1 gives item 2, and IV class 3 type 1 gives item 3.
        Rule("PO", 2, 2, 1);
        Rule("PO", 0, 1, 2);
        Rule("IV", 3, 1, 3);
        // Amounts are given as text and come back in the dose field scaled by 1000, so "250"
        // becomes 250000.
        Item(1, "250");
        Item(2, "999");
        Item(3, "333");
        // The patient is set after Open, on the context it returns. 50 x 365 days lies inside
        // every rule's 6570 to 43800 days, 70 kg is below the 500 kg limit, and an entered
        // creatinine lets dose lines be computed.
        ctx_ = kb_.Open();
        ctx_->ageDays = 50 * 365;
        ctx_->weightKg = 70.0f;
        ctx_->serumCreatinine = 1.0f;
        ctx_->creatinineClearance = 100.0f;

        // Each module gets only the hook its test uses; the modules are registered per test
        // through ScopedModule, not here.
        direct_ = EmptyModule(kDirectSyndrome);
        direct_.empiricRegimen = DirectEmpiric;
        direct_.duration = DirectDuration;
        accumulator_ = EmptyModule(kAccumulatorSyndrome, ModuleStyle::Accumulator);
        accumulator_.accEmpiricRegimen = AccumulatorEmpiric;
        note_ = EmptyModule(kNoteSyndrome);
        note_.empiricRegimen = NoteEmpiric;
    }
    // Adds an active dose rule for kDrug, for ages 6570 to 43800 days and weights up to 500 kg,
    // mapping one route, dose class and dose type to one dose item.
    void Rule(const char* route, int doseClass, int doseType, int item) {
        kb_.Add("dose_class_reg", {{"drug", kDrug},
                                   {"min_age_days", 6570},
                                   {"max_age_days", 43800},
                                   {"max_weight_kg", 500},
                                   {"dose_item", item},
                                   {"dose_class", doseClass},
                                   {"route", route},
                                   {"active", 1},
                                   {"dose_type", doseType}});
    }
    // Adds a dose item with unit and display unit 1, given every 12 hours.
    void Item(int item, const char* amount) {
        kb_.Add("dose_items", {{"dose_item", item},
                               {"amount", amount},
                               {"unit", 1},
                               {"display_unit", 1},
                               {"frequency", "q12h"}});
    }
    // Computes the case of the syndrome with no organism (the generic
    // default makes it empiric).
    RegimenGroup* Compute(ConceptId syndromeId, int* success) {
        // The syndrome is set before the loan. The CaseLoan lends the case to the selection for
        // this call only and takes it back when Compute returns. The caller owns the returned
        // groups and frees them with FreeRegimenGroups.
        ctx_->syndromeId = syndromeId;
        const CaseLoan loan(ctx_.get(), ctx_->selections);
        return ComputeRecommendations(ctx_.get(), ctx_->selections, success);
    }

    KbFixture kb_;
    // Reassigned by tests that add rows after SetUp, since rows reach only a context opened after
    // they were added.
    OpenedContext ctx_;
    SyndromeModule direct_{};
    SyndromeModule accumulator_{};
    SyndromeModule note_{};
};

TEST_F(ModulePipeline, DirectModuleOverridesAndDurationThenAccumulatorModule) {
    // Both modules are registered at once. Each answers only the syndrome it was made for, so the
    // second Compute reaches the accumulator alone.
    ScopedModule direct(direct_);
    ScopedModule accumulator(accumulator_);
    int success = -1;
    RegimenGroup* groups = Compute(kDirectSyndrome, &success);
    ASSERT_NE(groups, nullptr);
    EXPECT_EQ(success, 1);
    EXPECT_EQ(groups->managementId, kManagement);
    EXPECT_STREQ(groups->logicText, "Direct logic");
    const RegimenItem* item = groups->items;
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->regimenId, 301);
    EXPECT_STREQ(item->drugName, "Drug D");
    EXPECT_EQ(item->durationDays, 10);
    EXPECT_STREQ(item->durationText, "10 days");
    ASSERT_NE(item->doses, nullptr);
    // PO (the context's route for every drug), class 2, type 2: 250 mg.
    EXPECT_EQ(item->doses->dose, 250000u);
    EXPECT_EQ(item->doses->route, kRoutePO);
    // 1000000 x (250000 / 250000) x 2 a day x 0.000001 = 2.00 a day, 20.00 for 10 days.
    char cost[kCostTextSize];
    // With durationDays 10 the text gives the whole course: 2.00 a day x 10 = 20.00.
    FormatCostText(item->doses->dailyCost, item->durationDays, cost, item->doses->flags);
    EXPECT_STREQ(cost, "$20.00/10 days");
    // The generic default organism made the case empiric.
    EXPECT_EQ(ctx_->workingEtiology, nullptr);
    FreeRegimenGroups(&groups);

    // The dose type the direct module set does not carry over: the module
    // result's IV and class 3 with the default type 1 give 333 mg.
    groups = Compute(kAccumulatorSyndrome, &success);
    ASSERT_NE(groups, nullptr);
    EXPECT_EQ(success, 1);
    EXPECT_EQ(groups->managementId, kManagement);
    EXPECT_STREQ(groups->logicText, "Acc logic");
    ASSERT_NE(groups->items, nullptr);
    ASSERT_NE(groups->items->doses, nullptr);
    EXPECT_EQ(groups->items->doses->dose, 333000u);
    EXPECT_EQ(groups->items->doses->route, kRouteIV);
    EXPECT_EQ(ctx_->doseTypes, nullptr);
    FreeRegimenGroups(&groups);
}

// A drug that stands in several regimens is dosed for each by the route its
// place there gives it: here PO alone and IV as a member of a class.
TEST_F(ModulePipeline, ADrugInSeveralRegimensIsDosedByTheRouteOfEach) {
    // kDrug is made a leaf of kClass, so regimen 304's class row expands to kDrug itself.
    constexpr ConceptId kClass = 3100;
    kb_.Add("mgmt_reg", {{"management", 702}, {"regimen", 303}, {"line", 1}})
        .Add("mgmt_reg", {{"management", 702}, {"regimen", 304}, {"line", 1}, {"preference", 1}})
        .Add("mgmt_reg", {{"management", 702}, {"regimen", 305}, {"line", 1}, {"preference", 2}})
        .Add("reg_drug", {{"regimen", 303}, {"drug", kDrug}})
        .Add("reg_drug", {{"regimen", 304}, {"drug", kClass}, {"is_class", 1}})
        .Add("reg_drug", {{"regimen", 305}, {"drug", kDrug}})
        .Add("drug_hierarchy", {{"child", kDrug}, {"parent", kClass}});
    // Reopened so the rows added here are seen; the patient has to be entered again on the new
    // context.
    ctx_ = kb_.Open();
    ctx_->ageDays = 50 * 365;
    ctx_->weightKg = 70.0f;
    ctx_->serumCreatinine = 1.0f;
    ctx_->creatinineClearance = 100.0f;
    // Registered under kNoteSyndrome; the fixture's note_ module is not registered in this test.
    SyndromeModule module = EmptyModule(kNoteSyndrome);
    module.empiricRegimen = [](EngineContext*, char**, char**) -> ManagementId { return 702; };
    // The route hook gets the drug's class: 0 for a drug named directly in a regimen, and kClass
    // for kDrug reached through regimen 304's class row.
    module.routeClass = [](EngineContext*, ConceptId, ConceptId drugClass) -> RouteCode {
        return drugClass != 0 ? kRouteIV : kRoutePO;
    };
    ScopedModule registered(module);
    int success = -1;
    RegimenGroup* groups = Compute(kNoteSyndrome, &success);
    ASSERT_NE(groups, nullptr);
    EXPECT_EQ(success, 1);
    struct Expected {
        std::uint16_t regimen;
        int route;
        std::uint32_t dose;
    };
    // PO class 0 type 1 gives item 2 (999 mg), IV item 3 (333 mg).
    const Expected expected[] = {
        {303, kRoutePO, 999000}, {304, kRouteIV, 333000}, {305, kRoutePO, 999000}};
    // Regimens come in preference order 0, 1, 2, which is 303, 304, 305, each with a single item
    // and a single dose line.
    const RegimenItem* item = groups->items;
    for (const Expected& e : expected) {
        ASSERT_NE(item, nullptr) << e.regimen;
        EXPECT_EQ(item->regimenId, e.regimen);
        ASSERT_NE(item->doses, nullptr) << e.regimen;
        EXPECT_EQ(item->doses->route, e.route) << e.regimen;
        EXPECT_EQ(item->doses->dose, e.dose) << e.regimen;
        EXPECT_EQ(item->doses->next, nullptr) << e.regimen;
        item = item->next;
    }
    EXPECT_EQ(item, nullptr);
    FreeRegimenGroups(&groups);
}

TEST_F(ModulePipeline, ANoteWithoutRegimensIsAResult) {
    // Allergy 1 is not entered, so NoteEmpiric returns 0 and the group carries its note alone.
    ScopedModule note(note_);
    int success = -1;
    RegimenGroup* groups = Compute(kNoteSyndrome, &success);
    ASSERT_NE(groups, nullptr);
    EXPECT_EQ(success, 1);
    EXPECT_STREQ(groups->noteText, "Consult the surgeon.");
    EXPECT_EQ(groups->items, nullptr);
    RegimenItem* end = nullptr;
    EXPECT_EQ(SelectRegimen(ctx_.get(), groups->items, 1, 0, &end), nullptr);
    EXPECT_EQ(CountRegimens(groups->items), 0);
    FreeRegimenGroups(&groups);
}

TEST_F(ModulePipeline, NothingToShowGetsTheMessageBesideTheNote) {
    ScopedModule note(note_);
    // Allergy 1 makes NoteEmpiric return the management. The allergy to kDrug then contraindicates
    // the only drug of regimen 301, so nothing is left, and the message is placed before the
    // module's note with a blank line between them.
    AddConceptPair(&ctx_->allergies, 1, 0, false);
    AddConceptPair(&ctx_->allergies, kDrug, 0, false);
    int success = -1;
    RegimenGroup* groups = Compute(kNoteSyndrome, &success);
    ASSERT_NE(groups, nullptr);
    EXPECT_EQ(success, 0);
    EXPECT_STREQ(groups->noteText, "All regimens contraindicated. Recommend an Infectious Diseases "
                                   "consult. \n\nConsult the surgeon.");
    FreeRegimenGroups(&groups);
}

TEST_F(ModulePipeline, OnlyNotOfferedLinesGetTheMessage) {
    kb_.Add("mgmt_reg", {{"management", 701}, {"regimen", 302}, {"line", 9}})
        .Add("reg_drug", {{"regimen", 302}, {"drug", kDrug}});
    ctx_ = kb_.Open();
    ctx_->ageDays = 50 * 365;
    // Creatinine is not entered, so the item stays by its dose rule but has no dose lines.
    ctx_->serumCreatinine = -1.0f;
    SyndromeModule module = EmptyModule(kNoteSyndrome);
    module.empiricRegimen = [](EngineContext*, char**, char**) -> ManagementId { return 701; };
    ScopedModule registered(module);
    int success = -1;
    RegimenGroup* groups = Compute(kNoteSyndrome, &success);
    ASSERT_NE(groups, nullptr);
    EXPECT_EQ(success, 0);
    ASSERT_NE(groups->items, nullptr);
    EXPECT_EQ(groups->items->line, 9);
    // rfind with position 0 tests that the note begins with the message.
    EXPECT_EQ(std::string(groups->noteText).rfind("Antibiotic recommendations not available", 0),
              0u);
    FreeRegimenGroups(&groups);
}

} // namespace
