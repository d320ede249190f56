#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "suite/concept_ids.h"
#include "tests/modules/module_test_helpers.h"
#include "tests/support/module_harness.h"
#include "tests/support/module_tables.h"

using namespace concepts;

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::Optional;
using ::testing::StartsWith;

const Pick a1{kQuestionCellulitis, kAnswerCellulitisSevere};
const Pick a2{kQuestionCellulitis, kAnswerMild};
const Pick a3{kQuestionCellulitis, kAnswerNone};
const Pick b1{kQuestionUlcer, kAnswerUlcerSevere};
const Pick b2{kQuestionUlcer, kAnswerUlcerSuperficial};
const Pick b3{kQuestionUlcer, kAnswerNone};
const Pick c1{kQuestionBoneInvolvement, kAnswerSuspected};
const Pick c2{kQuestionBoneInvolvement, kAnswerConfirmed};
const Pick d1{kQuestionDeepInfection, kAnswerDeepAbscess};
const Pick d2{kQuestionDeepInfection, kAnswerGangrene};
const Pick d3{kQuestionDeepInfection, kAnswerOtherDeepInfection};
const Pick Y{kQuestionSystemicToxicity, kAnswerYes};
const Pick N{kQuestionSystemicToxicity, kAnswerNo};

const std::string kOralLogic =
    "The recommended oral antimicrobial regimen empirically covers aerobic gram positive cocci "
    "(Staphylococcus aureus,  group A streptococcus) which are common pathogens in previously "
    "untreated diabetic foot infections. Enterococcus is also a potential pathogen.";

// One foot: the answers and the ticked factors.
TEST(DiabeticFootModule, ChecklistGroups) {
    const ChecklistCase cases[] = {
        {"a1, N", {{a1, N}}, {355}, {kFactorRecentMrsaFootInfection}},
        {"a1, b1, d1, N", {{a1, b1, d1, N}}, {358}, {kFactorDebridementPlanned}},
        {"a2, N",
         {{a2, N}},
         {356, 357},
         {kFactorPriorAntimicrobialTherapy, kFactorNoOralOrPoorAbsorption}},
        {"a2, Y", {{a2, Y}}, {355}, {kFactorRecentMrsaFootInfection}},
        {"b2 with a1, N", {{a1, b2, N}}, {355}, {kFactorRecentMrsaFootInfection}},
        {"b2, N",
         {{b2, N}},
         {356, 357},
         {kFactorPriorAntimicrobialTherapy, kFactorNoOralOrPoorAbsorption}},
        {"c1, N",
         {{c1, N}},
         {355, 358},
         {kFactorRecentMrsaFootInfection, kFactorDebridementPlanned}},
        {"a2 with d1, N",
         {{a2, d1, N}},
         {355, 358},
         {kFactorRecentMrsaFootInfection, kFactorDebridementPlanned}},
        {"nothing answered", {}, {}, {}},
    };
    ExpectChecklists(kSyndromeDiabeticFoot, cases);
}

TEST(DiabeticFootModule, ChecklistLabels) {
    ModuleCase mild(kSyndromeDiabeticFoot);
    mild.Fill({{a2, N}});
    EXPECT_THAT(mild.MitigatingFactors(),
                ElementsAre(FactorView{kFactorPriorAntimicrobialTherapy, kSyndromeDiabeticFoot,
                                       "Recent prior antimicrobial therapy"},
                            FactorView{kFactorNoOralOrPoorAbsorption, kSyndromeDiabeticFoot,
                                       "Unable to take oral medication or GI absorption is "
                                       "inadequate"}));
    ModuleCase severe(kSyndromeDiabeticFoot);
    severe.Fill({{c1, N}});
    EXPECT_THAT(severe.MitigatingFactors(),
                ElementsAre(FactorView{kFactorRecentMrsaFootInfection, kSyndromeDiabeticFoot,
                                       "Known recent MRSA infection of affected foot"},
                            FactorView{kFactorDebridementPlanned, kSyndromeDiabeticFoot,
                                       "Definitive debridement/amputation planned/performed"}));
}

TEST(DiabeticFootModule, EmpiricRegimenFirstRuleThatHoldsDecides) {
    struct Row {
        const char* name;
        CaseFacts foot;
        RuleNumber rule; // 0: none
        ManagementId id;
        RouteCode route; // for all drugs, 0 none
        std::vector<DrugSetting> doseClasses;
        const char* logicStart;
    };
    const std::vector<Row> rows = {
        {"severe with MRSA",
         {{a1, N}, {kFactorRecentMrsaFootInfection}},
         1468,
         5425,
         0,
         {{kDrugMoxifloxacin, 3}},
         "Since there"},
        {"mild, Y, MRSA",
         {{a2, Y}, {kFactorRecentMrsaFootInfection}},
         1468,
         5425,
         0,
         {{kDrugMoxifloxacin, 3}},
         "Since there"},
        {"deep with Y", {{d1, Y}}, 337, 1458, 0, {}, "The recommended antimicrobial regimen"},
        {"a1, b1, deep, N", {{a1, b1, d2, N}}, 337, 1458, 0, {}, "The recommended antimicrobial"},
        {"c1, N", {{c1, N}}, 338, 1457, 0, {{kDrugMoxifloxacin, 3}}, "Chronic, recurrent"},
        {"Y alone", {{Y}}, 338, 1457, 0, {{kDrugMoxifloxacin, 3}}, "Chronic, recurrent"},
        {"mild, cannot take orals",
         {{a2, N}, {kFactorNoOralOrPoorAbsorption}},
         340,
         1452,
         0,
         {{0, 3}},
         "The recommended "
         "intravenous"},
        {"mild, prior therapy",
         {{b2, N}, {kFactorPriorAntimicrobialTherapy}},
         341,
         1461,
         kRoutePOIV,
         {{kDrugMoxifloxacin, 3}, {kDrugClindamycin, 3}},
         "The recommended regimen provides"},
        {"a2 with b3",
         {{a2, b3, N}},
         1514,
         5429,
         kRoutePO,
         {{kDrugSulfamethoxazoleTrimethoprim, 3}, {kDrugLevofloxacin, 3}, {kDrugClindamycin, 3}},
         kOralLogic.c_str()},
        {"a2 alone",
         {{a2, N}},
         342,
         1451,
         kRoutePO,
         {{kDrugLevofloxacin, 3}, {kDrugSulfamethoxazoleTrimethoprim, 3}, {kDrugClindamycin, 3}},
         kOralLogic.c_str()},
        {"mild with MRSA and no orals",
         {{a2, N}, {kFactorRecentMrsaFootInfection, kFactorNoOralOrPoorAbsorption}},
         0,
         0,
         0,
         {},
         nullptr},
        {"nothing answered", {}, 0, 0, 0, {}, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ModuleCase c(kSyndromeDiabeticFoot);
        c.Fill(row.foot);
        const RegimenOutcome outcome = c.Empiric();
        ASSERT_EQ(outcome.groups.size(), 1u);
        EXPECT_EQ(outcome.groups[0].managementId, row.id);
        EXPECT_EQ(outcome.groups[0].noteText, std::nullopt);
        EXPECT_THAT(c.DoseClasses(), ElementsAreArray(row.doseClasses));
        if (row.rule != 0) {
            EXPECT_THAT(c.FiredRules(), ElementsAre(row.rule));
            EXPECT_THAT(outcome.groups[0].logicText, Optional(StartsWith(row.logicStart)));
        } else {
            EXPECT_THAT(c.FiredRules(), IsEmpty());
            EXPECT_EQ(outcome.groups[0].logicText, std::nullopt);
        }
        if (row.route != 0) {
            EXPECT_THAT(c.RouteOverrides(), ElementsAre(DrugSetting{0, row.route}));
        } else {
            EXPECT_THAT(c.RouteOverrides(), IsEmpty());
        }
    }
}

TEST(DiabeticFootModule, NoEnteredDataGivesANoteOnly) {
    ModuleCase c(kSyndromeDiabeticFoot);
    c.Fill({{a3, b3, N}});
    const RegimenOutcome outcome = c.Empiric();
    EXPECT_EQ(outcome.result, 0);
    EXPECT_EQ(outcome.groups[0].managementId, 0);
    EXPECT_THAT(outcome.groups[0].noteText,
                Optional(std::string("No entered data available. Unable to make "
                                     "recommendation.")));
    EXPECT_EQ(outcome.groups[0].logicText, std::nullopt);
    EXPECT_THAT(c.FiredRules(), ElementsAre(1532));
}

TEST(DiabeticFootModule, OralRegimenOverridesTheIvRouteClass) {
    ModuleCase c(kSyndromeDiabeticFoot);
    c.Fill({{a2, b3, N}});
    c.Empiric();
    EXPECT_EQ(c.RouteClass(kDrugSulfamethoxazoleTrimethoprim), kRouteIV);
    EXPECT_EQ(c.CandidateRoute(kDrugSulfamethoxazoleTrimethoprim), kRoutePO);
    EXPECT_TRUE(c.Fired(3024));
}

TEST(DiabeticFootModule, KnownOrganismTakesTheKnowledgeBaseOptions) {
    ModuleCase c(kSyndromeDiabeticFoot);
    c.Fill({{d1, Y}});
    c.Organism(kOrganismStaphylococcusAureus);
    const RegimenOutcome outcome = c.Directed();
    EXPECT_EQ(outcome.groups[0].managementId, 0);
    EXPECT_EQ(outcome.groups[0].noteText, std::nullopt);
    EXPECT_EQ(outcome.groups[0].logicText, std::nullopt);
}

TEST(DiabeticFootModule, DoseSetupReachesTheClassDescendants) {
    constexpr ConceptId kMember = 40480000000911ULL;
    constexpr ConceptId kMemberOfMember = 40480000000912ULL;
    ModuleCase c(kSyndromeDiabeticFoot);
    c.DrugParent(kMember, kDrugClassAminoglycosides).DrugParent(kMemberOfMember, kMember);
    c.DoseSetup();
    const std::vector<DrugSetting> classes = c.DefaultDoseClasses();
    ASSERT_GE(classes.size(), 4u);
    EXPECT_EQ(classes[0], (DrugSetting{kDrugCiprofloxacin, 18}));
    EXPECT_EQ(classes[1], (DrugSetting{kDrugLevofloxacin, 18}));
    EXPECT_EQ(classes[2], (DrugSetting{kDrugQuinupristinDalfopristin, 3}));
    EXPECT_EQ(classes[3], (DrugSetting{kDrugClassAminoglycosides, 3}));
    EXPECT_THAT(classes, testing::Contains(DrugSetting{kMember, 3}));
    EXPECT_THAT(classes, testing::Contains(DrugSetting{kMemberOfMember, 3}));
    EXPECT_THAT(c.FiredRules(), ElementsAre(1513, 1526));
}

TEST(DiabeticFootModule, Duration) {
    const std::vector<DurationCase> rows = {
        {"deep",
         {{d1, N}},
         343,
         0,
         "",
         "After stabilization of infection treat for at least 4 "
         "weeks."},
        {"deep with c1",
         {{d1, c1, N}},
         346,
         0,
         "",
         "Treatment duration determined by patient's "
         "response to therapy."},
        {"b1, N",
         {{b1, N}},
         344,
         0,
         "",
         "At least 4-6 weeks of parenteral therapy and >= 2 "
         "months of oral therapy."},
        {"c2, N, debrided",
         {{c2, N}, {kFactorDebridementPlanned}},
         345,
         0,
         "",
         "At least 2 weeks of parenteral "
         "therapy after time of debridement and "
         ">= 6 weeks total antibiotics."},
        {"c1, Y",
         {{c1, Y}},
         346,
         0,
         "",
         "Treatment duration determined by patient's response to "
         "therapy."},
        {"a1 alone",
         {{a1}},
         347,
         14,
         "14 days",
         "Treat at least 14 days and then re-evaluate to "
         "determine if further therapy warranted. "},
        {"a2, b3, N",
         {{a2, b3, N}},
         347,
         14,
         "14 days",
         "Treat at least 14 days and then "
         "re-evaluate to determine if further "
         "therapy warranted. "},
        {"a3, b3, N", {{a3, b3, N}}, 0, 0, "", ""},
    };
    ExpectDurations(kSyndromeDiabeticFoot, kDrugSulfamethoxazoleTrimethoprim, rows);
}

TEST(DiabeticFootModule, EvaluationNote) {
    ModuleCase deep(kSyndromeDiabeticFoot);
    deep.Fill({{d2, Y}});
    EXPECT_THAT(deep.EvaluationNotes(),
                ElementsAre("Obtain emergent surgical consultation to evaluate for "
                            "drainage/excision of deep pedal sepsis and need of "
                            "revascularization."));
    EXPECT_THAT(deep.FiredRules(), ElementsAre(1515));

    ModuleCase debrided(kSyndromeDiabeticFoot);
    debrided.Fill({{d2, Y}, {kFactorDebridementPlanned}});
    EXPECT_THAT(debrided.EvaluationNotes(), IsEmpty());
    ModuleCase no(kSyndromeDiabeticFoot);
    no.Fill({{d2, N}});
    EXPECT_THAT(no.EvaluationNotes(), IsEmpty());
}

TEST(DiabeticFootModule, CaveatsEveryRuleThatHoldsAdds) {
    const CaveatCase rows[] = {
        {"d1, N", {{d1, N}}, {351, 353, 354}},
        {"d1, N, debrided", {{d1, N}, {kFactorDebridementPlanned}}, {354}},
        {"b2 with prior therapy", {{b2}, {kFactorPriorAntimicrobialTherapy}}, {348, 350}},
        {"b2", {{b2}}, {349, 350}},
        {"a2, Y", {{a2, Y}}, {354}},
        {"deep with Y", {{d3, Y}}, {352, 354}},
        {"c1, N", {{c1, N}}, {353, 354, 1545}},
        {"c2, N", {{c2, N}}, {354, 1545}},
        {"quinupristin chosen", {.chosenDrugs = {{kDrugLinezolid, 0, {kRouteIV}}}}, {1520}},
        {"linezolid chosen",
         {.chosenDrugs = {{kDrugQuinupristinDalfopristin, 0, {kRouteIV}}}},
         {1520}},
        {"nothing", {}, {}},
    };
    ExpectCaveatRules(kSyndromeDiabeticFoot, rows);
}

TEST(DiabeticFootModule, CaveatTextsAsWritten) {
    ModuleCase c(kSyndromeDiabeticFoot);
    c.Fill({{c2, N}});
    c.ChosenDrug(kDrugQuinupristinDalfopristin);
    EXPECT_THAT(c.Caveats(),
                ElementsAre("If possible, obtain cultures (e.g. wound (preferably deep tissue)and "
                            "blood) prior to antibiotic administration. Once culture data becomes "
                            "available, agents with a relatively narrow antimicrobial spectrum "
                            "against the recovered pathogen(s) can be ordered.",
                            "Due to limited clinical data in diabetic foot treatment  and to "
                            "reports of emerging resistance in gram-positive organisms, linezolid "
                            "or quinupristin/dalfopristin therapy should only be considered as a "
                            "last resort. Infectious disease consultation is suggested.",
                            "Osteomyelitis should be ruled out by biopsy of suspected affected "
                            "bone or MRI; if not already done.  "));
}

} // namespace
