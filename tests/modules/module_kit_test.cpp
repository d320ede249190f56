#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "engine/module_kit.h"
#include "suite/allocation.h"
#include "suite/concept_ids.h"
#include "tests/support/module_harness.h"

using namespace concepts;

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr ConceptId kSyndrome = 900000000001ULL;
constexpr ConceptId kDrugA = 900000000101ULL;
constexpr ConceptId kDrugB = 900000000102ULL;
constexpr ConceptId kClassX = 900000000201ULL;
constexpr ConceptId kOrganism = 900000000301ULL;

// Makes every suite allocation fail for the length of a scope.
struct AllocationsFail {
    AllocationsFail() { FailAllocationAfter(0); }
    ~AllocationsFail() { FailAllocationAfter(-1); }
};

TEST(ModuleKitQueries, MatchSinglesOnlyWithoutSecondKey) {
    ModuleCase c(kSyndrome);
    c.Etiology(kOrganism).Factor(1).Allergy(7);
    // A node with a second key is not a single-concept entry.
    AddConceptPair(&c.ctx()->etiologies, 55, 3, false);
    AddConceptPair(&c.ctx()->factors, 66, 1, false);

    EXPECT_EQ(HasEtiology(c.ctx(), kOrganism), 1);
    EXPECT_EQ(HasEtiology(c.ctx(), 55), 0);
    EXPECT_EQ(HasFactor(c.ctx(), 1), 1);
    EXPECT_EQ(HasFactor(c.ctx(), 66), 0);
    EXPECT_EQ(CountFactors(c.ctx()), 2);
    EXPECT_EQ(HasAllergy(c.ctx(), 7), 1);
    EXPECT_EQ(HasAllergy(c.ctx(), 8), 0);
}

TEST(ModuleKitQueries, AnswersMatchPairsAndCountPerQuestion) {
    ModuleCase c(kSyndrome);
    c.Answer(10, 11).Answer(10, 12).Answer(20, 11);
    EXPECT_EQ(HasAnswer(c.ctx(), 10, 12), 1);
    EXPECT_EQ(HasAnswer(c.ctx(), 20, 12), 0);
    EXPECT_EQ(CountAnswers(c.ctx(), 10), 2);
    EXPECT_EQ(CountAnswers(c.ctx(), 20), 1);
    EXPECT_EQ(CountAnswers(c.ctx(), 30), 0);
}

TEST(ModuleKitQueries, EmptyCaseGivesZeroEverywhere) {
    ModuleCase c(kSyndrome);
    EXPECT_EQ(HasEtiology(c.ctx(), kOrganism), 0);
    EXPECT_EQ(HasAnswer(c.ctx(), 1, 2), 0);
    EXPECT_EQ(CountAnswers(c.ctx(), 1), 0);
    EXPECT_EQ(CountFactors(c.ctx()), 0);
    EXPECT_EQ(RegimenHasDrug(c.ctx(), kDrugA, 1), 0);
    EXPECT_EQ(RegimenHasRoute(c.ctx(), kRouteIV), 0);
    EXPECT_EQ(HasSusceptibilityData(c.ctx()), 0);
    EXPECT_EQ(GetSusceptibility(c.ctx(), kOrganism, kDrugA), 0.0f);
    EXPECT_EQ(HasFiredRule(c.ctx(), 1), 0);
    EXPECT_EQ(HasLaterRankedOrganism(c.ctx(), kOrganism), 0);
}

TEST(ModuleKitQueries, RegimenHasDrugByDrugOrExpandedClass) {
    ModuleCase c(kSyndrome);
    c.ChosenDrug(kDrugA, kClassX, {kRouteIV});
    EXPECT_EQ(RegimenHasDrug(c.ctx(), kDrugA, 0), 1);
    // The class a chosen drug was expanded from counts without the class flag.
    EXPECT_EQ(RegimenHasDrug(c.ctx(), kClassX, 0), 1);
    EXPECT_EQ(RegimenHasDrug(c.ctx(), kDrugB, 0), 0);
    // Without a drug hierarchy no other class matches.
    EXPECT_EQ(RegimenHasDrug(c.ctx(), kDrugB, 1), 0);
}

TEST(ModuleKitQueries, RegimenRoutesReadTheRouteBits) {
    ModuleCase c(kSyndrome);
    c.ChosenDrug(kDrugA, 0, {kRouteIV, kRoutePO}).ChosenDrug(kDrugB, 0, {kRouteIM});
    struct Row {
        int route;
        int expected;
    };
    for (Row row : {Row{kRouteIV, 1}, Row{kRoutePO, 1}, Row{kRouteIM, 1}, Row{kRouteSQ, 0},
                    Row{0, 0}, Row{31, 0}, Row{32, 0}, Row{40, 0}, Row{-1, 0}, Row{-40, 0}}) {
        EXPECT_EQ(RegimenHasRoute(c.ctx(), row.route), row.expected) << "route " << row.route;
    }
    EXPECT_EQ(RegimenHasOralRoute(c.ctx()), 1);
    EXPECT_EQ(RegimenHasIvRoute(c.ctx()), 1);

    ModuleCase oral(kSyndrome);
    oral.ChosenDrug(kDrugA, 0, {kRoutePO});
    EXPECT_EQ(RegimenHasIvRoute(oral.ctx()), 0);
}

TEST(ModuleKitQueries, SusceptibilityValuesAndTestResults) {
    ModuleCase c(kSyndrome);
    c.Susceptibility(kOrganism, kDrugA, 2.0f)
        .Susceptibility(kOrganism, kTestBetaLactamase, 3.0f)           // beta-lactamase
        .Susceptibility(kOrganism, kTestMecA, 2.9f)                    // mecA, truncated
        .Susceptibility(kOrganism, kTestHighLevelAminoglycoside, 1.0f) // high-level aminoglycoside
        .Susceptibility(kOrganism, kTestSpare, 3.0f)                   // spare test
        .Susceptibility(kDrugB, kTestBetaLactamase, std::nanf(""));
    EXPECT_EQ(HasSusceptibilityData(c.ctx()), 1);
    EXPECT_EQ(GetSusceptibility(c.ctx(), kOrganism, kDrugA), 2.0f);
    EXPECT_EQ(GetSusceptibility(c.ctx(), kOrganism, kDrugB), 0.0f);
    EXPECT_EQ(GetBetaLactamaseResult(c.ctx(), kOrganism), 3);
    EXPECT_EQ(GetMecAResult(c.ctx(), kOrganism), 2);
    EXPECT_EQ(GetHighLevelAminoglycosideResult(c.ctx(), kOrganism), 1);
    EXPECT_EQ(GetSpareTestResult(c.ctx(), kOrganism), 3);
    EXPECT_EQ(GetBetaLactamaseResult(c.ctx(), 12345), 0);
    // A value that is no number reads as no result.
    EXPECT_EQ(GetBetaLactamaseResult(c.ctx(), kDrugB), 0);
}

TEST(ModuleKitQueries, PatientValues) {
    ModuleCase c(kSyndrome);
    EngineContext* ctx = c.ctx();
    // Not entered.
    EXPECT_EQ(GetPatientValue(ctx, kPatientAgeYears), 0);
    EXPECT_EQ(GetPatientValue(ctx, kPatientAgeDays), -1);
    EXPECT_EQ(GetPatientValue(ctx, kPatientAge), -1);
    EXPECT_EQ(GetPatientValue(ctx, kPatientSerumCreatinine), 0);
    EXPECT_EQ(GetPatientValue(ctx, kPatientSex), 0);
    EXPECT_EQ(GetPatientValue(ctx, kPatientRegimenChosen), 0);

    c.AgeDays(6569).Creatinine(1.9f).Female().Pregnant().Nursing().Factor(1).Factor(2);
    c.ChosenDrug(kDrugA);
    ctx->surgeryScore = 40000;
    ctx->procedureRisk = 'H';
    ctx->cardiacRisk = 'R';
    struct Row {
        ConceptId id;
        std::int64_t expected;
    };
    for (Row row :
         {Row{kPatientAgeYears, 17}, Row{kPatientAgeDays, 6569}, Row{kPatientAge, 6569},
          Row{kPatientSurgeryScore, 40000}, Row{kPatientProcedureRisk, 'H'},
          Row{kPatientCardiacRisk, 'R'}, Row{kPatientFactorCount, 2}, Row{kPatientRegimenChosen, 1},
          Row{kPatientSerumCreatinine, 1}, Row{kPatientSex, kPatientFemale}, Row{kPatientMale, 0},
          Row{kPatientFemale, 1}, Row{kPatientPregnant, 1}, Row{kPatientNursing, 1},
          Row{kPatientOrganismCount, 1}, Row{0, 0}, Row{kSyndrome, 1}, Row{kSyndrome + 1, 0}}) {
        EXPECT_EQ(GetPatientValue(ctx, row.id), row.expected) << "concept " << row.id;
    }

    c.Male();
    EXPECT_EQ(GetPatientValue(ctx, kPatientSex), kPatientMale);
    EXPECT_EQ(GetPatientValue(ctx, kPatientMale), 1);
    c.AgeDays(6570).Creatinine(0.0f);
    EXPECT_EQ(GetPatientValue(ctx, kPatientAgeYears), 18);
    EXPECT_EQ(GetPatientValue(ctx, kPatientSerumCreatinine), 0);
    // A damaged entry far beyond any creatinine still converts safely.
    c.Creatinine(1.0e30f);
    EXPECT_EQ(GetPatientValue(ctx, kPatientSerumCreatinine), INT64_MAX);
    // A negative letter code is sign-extended.
    ctx->procedureRisk = -2;
    EXPECT_EQ(GetPatientValue(ctx, kPatientProcedureRisk), -2);
}

TEST(ModuleKitQueries, FiredRulesReadTheModuleResultFirst) {
    ModuleCase c(kSyndrome);
    RecordFiredRule(c.ctx(), 7);
    EXPECT_EQ(HasFiredRule(c.ctx(), 7), 1);
    AddModuleFiredRule(c.result(), 9);
    // With rules in the ModuleResult only those count.
    EXPECT_EQ(HasFiredRule(c.ctx(), 9), 1);
    EXPECT_EQ(HasFiredRule(c.ctx(), 7), 0);
    EXPECT_THAT(c.FiredRules(), ElementsAre(7, 9));
}

TEST(ModuleKitQueries, SyndromeAndSexChecks) {
    for (ConceptId id : {kSyndromeMeningitis, kSyndromeEndocarditis, kSyndromePneumonia,
                         kSyndromeUrinaryTractInfection}) {
        ModuleCase c(id);
        EXPECT_EQ(IsSusceptibilitySyndrome(c.ctx()), 1) << id;
    }
    ModuleCase c(kSyndromeSepsis);
    EXPECT_EQ(IsSusceptibilitySyndrome(c.ctx()), 0);
    EXPECT_EQ(MatchesSex(c.ctx(), 1), 0);
    EXPECT_EQ(MatchesSex(c.ctx(), 2), 0);
    EXPECT_EQ(MatchesSex(c.ctx(), 0), 1);
    EXPECT_EQ(MatchesSex(c.ctx(), -1), 1);
    c.Male();
    EXPECT_EQ(MatchesSex(c.ctx(), 1), 1);
    EXPECT_EQ(MatchesSex(c.ctx(), 2), 0);
    EXPECT_EQ(ReturnsTrue(c.ctx()), 1);
}

TEST(ModuleKitSetters, FindOrAddKeepsTheFirstEntryInFront) {
    ModuleCase c(kSyndrome);
    EngineContext* ctx = c.ctx();
    SetDoseClass(ctx, kDrugA, 2);
    SetDoseClass(ctx, kDrugA, 4);
    SetDoseClass(ctx, kDrugA, 2);
    SetDoseClass(ctx, 0, 3);
    EXPECT_THAT(c.DoseClasses(),
                ElementsAre(DrugSetting{kDrugA, 2}, DrugSetting{kDrugA, 4}, DrugSetting{0, 3}));

    SetDefaultDoseClass(ctx, kDrugA, 0, 5);
    SetDefaultDoseClass(ctx, kClassX, 1, 6); // no hierarchy: the class only
    EXPECT_THAT(c.DefaultDoseClasses(),
                ElementsAre(DrugSetting{kDrugA, 5}, DrugSetting{kClassX, 6}));

    SetRouteOverride(ctx, 0, kRouteIV);
    SetRouteOverride(ctx, kDrugB, kRoutePO);
    SetRouteOverride(ctx, 0, kRouteIV);
    EXPECT_THAT(c.RouteOverrides(),
                ElementsAre(DrugSetting{0, kRouteIV}, DrugSetting{kDrugB, kRoutePO}));

    SetDoseType(ctx, kDrugA, 2);
    EXPECT_THAT(c.DoseTypes(), ElementsAre(DrugSetting{kDrugA, 2}));

    RecordFiredRule(ctx, 12);
    RecordFiredRule(ctx, 12);
    RecordFiredRule(ctx, 3);
    EXPECT_THAT(c.FiredRules(), ElementsAre(12, 3));
}

TEST(ModuleKitSetters, IgnoredResistanceKeepsTheFirstValue) {
    ModuleCase c(kSyndrome);
    IgnoreResistance(c.ctx(), kOrganism, kDrugA, 1);
    IgnoreResistance(c.ctx(), kOrganism, kDrugA, 3);
    IgnoreResistance(c.ctx(), kOrganism, kDrugB, -2);
    EXPECT_THAT(c.IgnoredResistance(),
                ElementsAre(ModuleCase::IgnoredPair{kOrganism, kDrugA, 1.0f},
                            ModuleCase::IgnoredPair{kOrganism, kDrugB, -2.0f}));
}

TEST(ModuleKitAdders, ModuleTextsAreFoundOrAdded) {
    ModuleCase c(kSyndrome);
    ModuleResult* result = c.result();
    AddModuleText(result, "take care", nullptr, kCaveat, 0);
    AddModuleText(result, "take care", nullptr, kCaveat, 0);
    AddModuleText(result, "take care", nullptr, kCaveat, kDrugA);
    AddModuleText(result, "take care", "", kCaveat, 0); // empty differs from null
    AddModuleText(result, "take care", nullptr, kNoteText, 0);
    EXPECT_THAT(c.Texts(kCaveat), ElementsAre(ModuleTextView{0, "take care", std::nullopt},
                                              ModuleTextView{kDrugA, "take care", std::nullopt},
                                              ModuleTextView{0, "take care", std::string()}));
    EXPECT_THAT(c.TextsOf(kNoteText), ElementsAre("take care"));
    EXPECT_THAT(c.TextsOf(kCaveat, kDrugA), ElementsAre("take care"));
}

TEST(ModuleKitAdders, ListsAndRouteCode) {
    ModuleCase c(kSyndrome);
    ModuleResult* result = c.result();
    AddModuleManagementId(result, 5173);
    AddModuleManagementId(result, 12);
    AddModuleManagementId(result, 5173);
    AddModuleDoseClass(c.ctx(), result, kDrugA, 0, 2);
    AddModuleDoseClass(c.ctx(), result, kDrugA, 0, 2);
    AddModuleDefaultDoseClass(c.ctx(), result, 0, 0, 7);
    AddModuleRoute(result, kDrugB, kRouteOralUnavailable);
    AddModuleDuration(result, 14, 0);
    AddModuleDuration(result, -1, kDrugA);
    AddModuleDuration(result, -2, kDrugB);
    SetModuleRouteClass(result, kRoutePOIV);

    EXPECT_THAT(c.ManagementIds(), ElementsAre(5173, 12));
    EXPECT_THAT(c.ResultDoseClasses(), ElementsAre(DrugSetting{kDrugA, 2}));
    EXPECT_THAT(c.ResultDefaultDoseClasses(), ElementsAre(DrugSetting{0, 7}));
    EXPECT_THAT(c.ResultRoutes(), ElementsAre(DrugSetting{kDrugB, kRouteOralUnavailable}));
    EXPECT_THAT(c.ResultDurations(),
                ElementsAre(DrugSetting{0, 14}, DrugSetting{kDrugA, -1}, DrugSetting{kDrugB, -2}));
    EXPECT_EQ(c.ResultRouteCode(), kRoutePOIV);
    // Days are stored sign-extended.
    EXPECT_EQ(result->durations->next->key2, static_cast<std::uint64_t>(-1));
}

TEST(ModuleKitAdders, FreeKeepsTheRouteCodeAndClearZeroesIt) {
    ModuleCase c(kSyndrome);
    ModuleResult* result = c.result();
    AddModuleText(result, "x", nullptr, kLogicText, 0);
    AddModuleManagementId(result, 1);
    AddModuleFiredRule(result, 2);
    SetModuleRouteClass(result, kRouteIV);
    FreeModuleResult(result);
    EXPECT_EQ(result->texts, nullptr);
    EXPECT_EQ(result->managementIds, nullptr);
    EXPECT_EQ(result->ruleNumbers, nullptr);
    EXPECT_EQ(result->routeCode, kRouteIV);
    ClearModuleResult(result);
    EXPECT_EQ(result->routeCode, 0);
    FreeModuleResult(nullptr);
    ClearModuleResult(nullptr);
}

TEST(ModuleKitAdders, NothingIsAddedWhenMemoryIsExhausted) {
    ModuleCase c(kSyndrome);
    {
        AllocationsFail failing;
        AddModuleText(c.result(), "x", nullptr, kCaveat, 0);
        AddModuleManagementId(c.result(), 1);
        RecordFiredRule(c.ctx(), 1);
        IgnoreResistance(c.ctx(), 1, 2, 3);
    }
    EXPECT_THAT(c.Texts(kCaveat), IsEmpty());
    EXPECT_THAT(c.ManagementIds(), IsEmpty());
    EXPECT_THAT(c.FiredRules(), IsEmpty());
    EXPECT_THAT(c.IgnoredResistance(), IsEmpty());
}

TEST(ModuleKitTexts, DurationCopiesAreCutToTheRealCapacity) {
    const std::string longText(2000, 'd');
    struct Row {
        std::size_t capacity;
        std::size_t kept;
    };
    for (Row row : {Row{1024, 1023}, Row{1000, 999}, Row{103, 102}, Row{1, 0}}) {
        std::string buffer(row.capacity + 8, '#');
        CopyDurationText({buffer.data(), row.capacity}, longText.c_str());
        EXPECT_EQ(std::strlen(buffer.c_str()), row.kept) << row.capacity;
        // Nothing is written past the capacity.
        EXPECT_EQ(buffer.substr(row.capacity), std::string(8, '#')) << row.capacity;
        CopyDurationNote({buffer.data(), row.capacity}, "14 days");
        EXPECT_EQ(std::string(buffer.c_str()), std::string("14 days").substr(0, row.kept));
    }
    char small[103] = "kept";
    CopyDurationText({small, 0}, "x");
    EXPECT_STREQ(small, "kept");
    CopyDurationText({nullptr, 103}, "x");
    CopyDurationNote({nullptr, 0}, "x");
    CopyDurationText({small, sizeof small}, "1023 chars fit");
    EXPECT_STREQ(small, "1023 chars fit");
}

TEST(ModuleKitTexts, LogicAndNoteTextsAreReplacedByCopies) {
    char* logic = nullptr;
    char* note = nullptr;
    std::string source = "first";
    SetLogicText(&logic, source.c_str());
    source = "changed";
    EXPECT_STREQ(logic, "first");
    SetLogicText(&logic, "second");
    EXPECT_STREQ(logic, "second");
    SetNoteText(&note, "note");
    EXPECT_STREQ(note, "note");
    SetNoteText(&note, nullptr);
    EXPECT_EQ(note, nullptr);
    SetLogicText(nullptr, "ignored");
    SuiteFree(logic);
}

TEST(ModuleKitTexts, SlotsFillUpToTwenty) {
    char* slots[kTextSlotCount] = {};
    EXPECT_EQ(SetEvaluationSlot(slots, 0, "a"), 1);
    EXPECT_EQ(SetCaveatSlot(slots, 1, "b"), 2);
    EXPECT_EQ(SetCaveatSlot(slots, 19, "last"), 20);
    EXPECT_EQ(SetEvaluationSlot(slots, 20, "over"), 20);
    EXPECT_EQ(SetCaveatSlot(slots, 25, "over"), 25);
    EXPECT_EQ(SetCaveatSlot(slots, -1, "under"), -1);
    EXPECT_STREQ(slots[19], "last");
    EXPECT_THAT(SlotTexts(slots), ElementsAre("a", "b"));
    // A slot written twice keeps the later text and leaks nothing.
    EXPECT_EQ(SetCaveatSlot(slots, 1, "b2"), 2);
    EXPECT_STREQ(slots[1], "b2");
    {
        AllocationsFail failing;
        EXPECT_EQ(SetEvaluationSlot(slots, 2, "no memory"), 2);
    }
    EXPECT_EQ(slots[2], nullptr);
    FreeSlots(slots);
}

TEST(ModuleKitTexts, FactorItemsAppendInOrderWithCopiedLabels) {
    FactorItem* items = nullptr;
    std::string label = "Clinically severe";
    FactorItem* first = AppendFactorItem(&items, kFactorClinicallySevere, label.c_str(), kSyndrome);
    label = "changed";
    AppendFactorItem(&items, 2, "second", kSyndrome);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(items, first);
    EXPECT_STREQ(items->label, "Clinically severe");
    EXPECT_EQ(items->factor, kFactorClinicallySevere);
    EXPECT_EQ(items->syndromeId, kSyndrome);
    ASSERT_NE(items->next, nullptr);
    EXPECT_STREQ(items->next->label, "second");
    {
        AllocationsFail failing;
        EXPECT_EQ(AppendFactorItem(&items, 3, "lost", kSyndrome), nullptr);
    }
    // The label copy failing leaves the item out rather than showing no label.
    FailAllocationAfter(1);
    EXPECT_EQ(AppendFactorItem(&items, 4, "half", kSyndrome), nullptr);
    FailAllocationAfter(-1);
    EXPECT_EQ(items->next->next, nullptr);
    EngineContext ctx{};
    ctx.factorItems = items;
    FreeFactorItems(&ctx.factorItems);
    EXPECT_EQ(ctx.factorItems, nullptr);
}

} // namespace

namespace {

// A small drug hierarchy: class X holds drug A and subclass Y; Y holds B.
constexpr ConceptId kClassY = 900000000202ULL;

void AddHierarchy(ModuleCase& c) {
    c.DrugParent(kDrugA, kClassX).DrugParent(kClassY, kClassX).DrugParent(kDrugB, kClassY);
}

TEST(ModuleKitHierarchy, RegimenHasDrugThroughTheClassHierarchy) {
    ModuleCase c(kSyndrome);
    AddHierarchy(c);
    c.ChosenDrug(kDrugB);
    EXPECT_EQ(RegimenHasDrug(c.ctx(), kClassX, 1), 1);
    EXPECT_EQ(RegimenHasDrug(c.ctx(), kClassY, 1), 1);
    EXPECT_EQ(RegimenHasDrug(c.ctx(), kClassX, 0), 0);
    EXPECT_EQ(RegimenHasDrug(c.ctx(), kDrugA, 1), 0);
}

TEST(ModuleKitHierarchy, ClassDoseClassesReachEveryDescendant) {
    ModuleCase c(kSyndrome);
    AddHierarchy(c);
    SetDefaultDoseClass(c.ctx(), kClassX, 1, 2);
    std::vector<DrugSetting> settings = c.DefaultDoseClasses();
    EXPECT_THAT(settings,
                ::testing::UnorderedElementsAre(DrugSetting{kClassX, 2}, DrugSetting{kDrugA, 2},
                                                DrugSetting{kClassY, 2}, DrugSetting{kDrugB, 2}));
    EXPECT_EQ(settings.front(), (DrugSetting{kClassX, 2}));

    AddModuleDoseClass(c.ctx(), c.result(), kClassY, 1, 5);
    AddModuleDefaultDoseClass(c.ctx(), c.result(), kClassY, 0, 6);
    EXPECT_THAT(c.ResultDoseClasses(),
                ElementsAre(DrugSetting{kClassY, 5}, DrugSetting{kDrugB, 5}));
    EXPECT_THAT(c.ResultDefaultDoseClasses(), ElementsAre(DrugSetting{kClassY, 6}));
}

TEST(ModuleKitHierarchy, LaterRankedOrganismInTheSameSeverityClass) {
    constexpr ConceptId kFirst = 11, kSecond = 12, kThird = 13, kUnranked = 14;
    ModuleCase c(kSyndromePneumonia);
    c.EtiologyRow(kFirst, 1, 0)
        .EtiologyRow(kUnranked, 0, 0)
        .EtiologyRow(kSecond, 2, 0)
        .EtiologyRow(kThird, 1, 1);
    EngineContext* ctx = c.ctx();

    EXPECT_EQ(HasLaterRankedOrganism(ctx, kFirst), 0); // nothing later is worked on
    c.WorkingEtiology(kSecond);
    EXPECT_EQ(HasLaterRankedOrganism(ctx, kFirst), 1);
    EXPECT_EQ(HasLaterRankedOrganism(ctx, kSecond), 0);   // nothing after it
    EXPECT_EQ(HasLaterRankedOrganism(ctx, kUnranked), 0); // rank 0 counts as not found
    EXPECT_EQ(HasLaterRankedOrganism(ctx, 99), 0);        // not in the table

    // Rows of another severity class are not considered.
    c.WorkingEtiology(kThird);
    ModuleCase other(kSyndromePneumonia);
    other.EtiologyRow(kFirst, 1, 0).EtiologyRow(kThird, 1, 1).WorkingEtiology(kThird);
    EXPECT_EQ(HasLaterRankedOrganism(other.ctx(), kFirst), 0);
    other.Answer(kQuestionPneumoniaSetting, kAnswerCommunityAcquired); // severity class 1
    EXPECT_EQ(HasLaterRankedOrganism(other.ctx(), kFirst), 0);
    EXPECT_EQ(HasLaterRankedOrganism(other.ctx(), kThird), 0);
}

} // namespace
