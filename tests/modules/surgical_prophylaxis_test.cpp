// Surgical prophylaxis module: every role delivers into the ModuleResult; the
// dispatchers turn it into the group, durations, notes and caveats.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "modules/scores.h"
#include "suite/concept_ids.h"
#include "tests/support/module_harness.h"

using namespace concepts;

// The cases below name only the parts of a case that matter to them.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::StartsWith;

constexpr ConceptId kOtherDrug = 990000003901ULL;

constexpr char kNoProphylaxis[] =
    "Given the available data, antibiotic surgical prophylaxis is not recommended for this "
    "procedure.";

constexpr Pick Operation(ConceptId procedure) {
    return {kQuestionOperation, procedure};
}

TEST(SurgicalProphylaxisFactors, OfferedByProcedureWithoutRules) {
    struct Case {
        ConceptId procedure;
        std::vector<ConceptId> items;
    } cases[] = {
        {kAnswerColorectalSurgery,
         {kFactorUnableToTakeOralMedications, kFactorHighRiskProcedure, kFactorImmunocompromised,
          kFactorPoorBowelPreparation}},
        {kAnswerGastroduodenalSurgery, {kFactorGastricRiskConditions}},
        {kAnswerBiliarySurgery, {kFactorBiliaryRiskConditions}},
        {kAnswerCardiacSurgery, {kFactorHighWoundInfectionRate}},
        {kAnswerUrologic,
         {kFactorUnableToTakeOralMedications, kFactorHighWoundInfectionRate,
          kFactorBacteriuriaRisk}},
        {kAnswerCesareanSection, {kFactorLaborOrRupturedMembranes}},
        {kAnswerAbortion, {kFactorUnableToTakeOralMedications, kFactorPelvicInfectionHistory}},
        {kAnswerTraumaticWound, {kFactorUnableToTakeOralMedications, kFactorBiteWound}},
        {kAnswerVascular, {kFactorHighWoundInfectionRate}},
        {kAnswerOphthalmic, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.procedure);
        ModuleCase c(kSyndromeSurgicalProphylaxis);
        c.Answer(kQuestionOperation, test.procedure);
        std::vector<ConceptId> items;
        for (const FactorView& item : c.MitigatingFactors()) {
            items.push_back(item.factor);
            EXPECT_EQ(item.syndromeId, kSyndromeSurgicalProphylaxis);
        }
        EXPECT_THAT(items, ElementsAreArray(test.items));
        EXPECT_THAT(c.FiredRules(), IsEmpty());
    }
    ModuleCase labels(kSyndromeSurgicalProphylaxis);
    labels.Answer(kQuestionOperation, kAnswerUrologic);
    const std::vector<FactorView> items = labels.MitigatingFactors();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].label, "Unable to take oral medications");
    EXPECT_EQ(items[1].label, "Hospital has a high proportion (> 15%) of post-operative wound "
                              "infections due to either methicillin-resistant S. aureus or S. "
                              "epidermidis.");
}

struct EmpiricCase {
    const char* name;
    CaseFacts facts;
    std::vector<RuleNumber> rules;
    std::vector<ManagementId> ids;
    std::vector<DrugSetting> doseClasses = {};
    std::vector<const char*> caveats = {}; // starts of the caveats added
    bool note = false;                     // the no-prophylaxis note
    std::vector<DrugSetting> routes = {};
};

TEST(SurgicalProphylaxisEmpiric, EveryBlockThatHoldsContributes) {
    const EmpiricCase cases[] = {
        {"open heart, resistant staphylococci",
         {{Operation(kAnswerCardiacSurgery)}, {kFactorHighWoundInfectionRate}},
         {10834, 11031},
         {5699, 5700},
         {},
         {"Suggest recommending an additional antibiotic dose"}},
        {"colorectal, high risk and no orals",
         {{Operation(kAnswerColorectalSurgery)},
          {kFactorHighRiskProcedure, kFactorUnableToTakeOralMedications}},
         {11032, 11034, 11033},
         {5702, 5703, 5701},
         {{kDrugBiteDoseClass, 7},
          {kDrugCefazolin, 7},
          {kDrugSurgicalAlternate, 7},
          {kDrugMetronidazole, 7},
          {kDrugSurgicalBetaLactam, 7}}},
        {"colorectal, no orals",
         {{Operation(kAnswerColorectalSurgery)}, {kFactorUnableToTakeOralMedications}},
         {11032, 11033},
         {5703, 5701},
         {{kDrugBiteDoseClass, 7},
          {kDrugSurgicalBetaLactam, 7},
          {kDrugCefazolin, 7},
          {kDrugMetronidazole, 7},
          {kDrugSurgicalAlternate, 7}}},
        {"colorectal", {{Operation(kAnswerColorectalSurgery)}}, {11032}, {5701}},
        {"gastroduodenal, age 69",
         {.answers = {Operation(kAnswerGastroduodenalSurgery)}, .ageYears = 69},
         {11066},
         {},
         {},
         {},
         true},
        {"gastroduodenal, age 70",
         {.answers = {Operation(kAnswerGastroduodenalSurgery)}, .ageYears = 70},
         {11035, 11066},
         {5706},
         {},
         {},
         true},
        {"biliary with risk",
         {{Operation(kAnswerBiliarySurgery)}, {kFactorBiliaryRiskConditions}},
         {11035},
         {5706}},
        {"appendectomy", {{Operation(kAnswerAppendectomy)}}, {11036}, {5705}},
        {"appendectomy as therapy",
         {{Operation(kAnswerAppendectomyPerforated)}},
         {11037},
         {5707},
         {{kDrugBiteDoseClass, 8},
          {kDrugSurgicalBetaLactam, 8},
          {kDrugMetronidazole, 8},
          {kDrugClindamycin, 9},
          {kDrugGentamicin, 9},
          {kDrugCiprofloxacin, 9},
          {kDrugLevofloxacin, 9},
          {kDrugSurgicalAlternate, 9}}},
        {"pelvic history, oral possible",
         {{Operation(kAnswerAbortion)}, {kFactorPelvicInfectionHistory}},
         {11038, 11040, 11114},
         {5714},
         {{kDrugMetronidazole, 65}},
         {},
         false,
         {{0, kRoutePO}}},
        {"pelvic history, no orals",
         {{Operation(kAnswerAbortion)},
          {kFactorPelvicInfectionHistory, kFactorUnableToTakeOralMedications}},
         {11038, 11040, 11041},
         {5715}},
        {"OB/GYN, no orals only",
         {{Operation(kAnswerAbortion)}, {kFactorUnableToTakeOralMedications}},
         {11038, 11112},
         {},
         {},
         {},
         true},
        {"OB/GYN, nothing ticked",
         {{Operation(kAnswerAbortion)}},
         {11038, 11066},
         {},
         {},
         {},
         true},
        {"bite, no orals",
         {{Operation(kAnswerTraumaticWound)},
          {kFactorBiteWound, kFactorUnableToTakeOralMedications}},
         {11042, 11061, 11062},
         {5722, 5721},
         {{kDrugSurgicalBetaLactamSecond, 9}}},
        {"bite", {{Operation(kAnswerTraumaticWound)}, {kFactorBiteWound}}, {11042, 11061}, {5721}},
        {"traumatic wound",
         {{Operation(kAnswerTraumaticWound)}},
         {11042, 11117},
         {5723},
         {{kDrugCefazolin, 8}, {kDrugClindamycin, 9}}},
        {"head and neck",
         {{Operation(kAnswerHeadAndNeck)}},
         {11051},
         {5708},
         {{kDrugCefazolin, 7}}},
        {"neurosurgery", {{Operation(kAnswerProphylaxisNeurosurgery)}}, {11052}, {5709}},
        {"OB/GYN in labor",
         {{Operation(kAnswerCesareanSection)}, {kFactorLaborOrRupturedMembranes}},
         {11053},
         {5710},
         {{kDrugSurgicalBetaLactam, 12},
          {kDrugCefazolin, 12},
          {kDrugBiteDoseClass, 12},
          {kDrugGentamicin, 12},
          {kDrugClindamycin, 12},
          {kDrugCiprofloxacin, 12},
          {kDrugLevofloxacin, 12},
          {kDrugSurgicalAlternate, 12},
          {kDrugMetronidazole, 12}},
         {"Clamping the umbilical cord"}},
        {"OB/GYN, not in labor", {{Operation(kAnswerCesareanSection)}}, {11066}, {}, {}, {}, true},
        {"other OB/GYN", {{Operation(kAnswerOtherOBGYNProcedure)}}, {11055}, {5711}},
        {"hysterectomy",
         {{Operation(kAnswerHysterectomy)}},
         {11056},
         {5712},
         {},
         {"Metronidazole is recommended as an alterative"}},
        {"ophthalmic", {{Operation(kAnswerOphthalmic)}}, {11057}, {5716}},
        {"orthopedic",
         {{Operation(kAnswerOrthopedic)}},
         {11058},
         {5717},
         {},
         {"Antibiotic should be completely infused", "Cefazolin and cefuroxime"}},
        {"thoracic, resistant staphylococci",
         {{Operation(kAnswerThoracicNonCardiac)}, {kFactorHighWoundInfectionRate}},
         {11059, 11060},
         {5718, 5719}},
        {"thoracic", {{Operation(kAnswerThoracicNonCardiac)}}, {11059}, {5719}},
        {"urologic, bacteriuria, no orals",
         {{Operation(kAnswerUrologic)},
          {kFactorBacteriuriaRisk, kFactorUnableToTakeOralMedications}},
         {11063, 11064},
         {5724},
         {},
         {"Patients with preoperative bacteriuria"}},
        {"urologic, bacteriuria",
         {{Operation(kAnswerUrologic)}, {kFactorBacteriuriaRisk}},
         {11063, 11115},
         {5725}},
        {"urologic, no orals only",
         {{Operation(kAnswerUrologic)}, {kFactorUnableToTakeOralMedications}},
         {11066},
         {},
         {},
         {},
         true},
        {"urologic, resistant staphylococci",
         {{Operation(kAnswerUrologic)}, {kFactorHighWoundInfectionRate}},
         {10834},
         {5699}},
        {"vascular", {{Operation(kAnswerVascular)}}, {11065}, {5726}},
        {"liver transplant",
         {{Operation(kAnswerLiverTransplant)}},
         {11068},
         {5727},
         {{kDrugCiprofloxacin, 9}, {kDrugCefotaxime, 10}, {kDrugAmpicillin, 10}}},
        {"pancreas transplant",
         {{Operation(kAnswerPancreasTransplant)}},
         {11070},
         {5728},
         {},
         {"No difference has been shown between the single dose and extended dose regimens for "
          "pancreas"}},
        {"lung transplant",
         {{Operation(kAnswerLungTransplant)}},
         {11071},
         {5730},
         {{kDrugCefuroxime, 9}, {kDrugCefazolin, 9}},
         {"In the absence of positive cultures", "For positive cultures",
          "Some experts recommend monitoring sputum"}},
        {"kidney transplant",
         {{Operation(kAnswerKidneyTransplant)}},
         {11152},
         {5731},
         {},
         {"No difference has been shown between the single dose and extended dose regimens for "
          "kidney"}},
        {"heart transplant",
         {{Operation(kAnswerHeartTransplant)}},
         {11153},
         {5732},
         {{kDrugCefuroxime, 9}, {kDrugCefazolin, 9}}},
        {"no procedure", {}, {}, {}},
    };
    for (const EmpiricCase& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleCase c(kSyndromeSurgicalProphylaxis);
        c.AgeYears(40).Fill(test.facts); // 40 unless the row gives the age
        const RegimenOutcome outcome = c.Empiric();
        EXPECT_THAT(c.FiredRules(), ElementsAreArray(test.rules));
        EXPECT_THAT(c.ManagementIds(), ElementsAreArray(test.ids));
        EXPECT_EQ(outcome.groups[0].managementId, test.ids.empty() ? 0 : test.ids[0]);
        EXPECT_EQ(outcome.result, test.ids.empty() ? 0 : 1);
        EXPECT_THAT(c.ResultDoseClasses(), ElementsAreArray(test.doseClasses));
        EXPECT_THAT(c.ResultRoutes(), ElementsAreArray(test.routes));
        const std::vector<std::string> caveats = c.TextsOf(kCaveat);
        ASSERT_EQ(caveats.size(), test.caveats.size());
        for (std::size_t i = 0; i < caveats.size(); ++i) {
            EXPECT_THAT(caveats[i], StartsWith(test.caveats[i]));
        }
        EXPECT_FALSE(outcome.groups[0].logicText.has_value());
        if (test.note) {
            EXPECT_EQ(outcome.groups[0].noteText, kNoProphylaxis);
            EXPECT_THAT(c.TextsOf(kNoteText), ElementsAre(kNoProphylaxis));
        } else {
            EXPECT_FALSE(outcome.groups[0].noteText.has_value());
        }
    }
}

TEST(SurgicalProphylaxisEmpiric, NoteOfTwoRulesIsHeldOnce) {
    ModuleCase c(kSyndromeSurgicalProphylaxis);
    c.Answer(kQuestionOperation, kAnswerAbortion)
        .Answer(kQuestionOperation, kAnswerUrologic)
        .Factor(kFactorUnableToTakeOralMedications);
    c.Empiric();
    EXPECT_THAT(c.FiredRules(), ElementsAre(11038, 11112, 11066));
    EXPECT_THAT(c.TextsOf(kNoteText), ElementsAre(kNoProphylaxis));
}

TEST(SurgicalProphylaxisEmpiric, EmpiricCaveatsReachTheReport) {
    ModuleCase c(kSyndromeSurgicalProphylaxis);
    c.Answer(kQuestionOperation, kAnswerHysterectomy);
    c.Empiric();
    EXPECT_THAT(c.Caveats(), ElementsAre("Metronidazole is recommended as an alterative to "
                                         "cephalosporin prophylaxis for patients undergoing "
                                         "hysterectomy although it may be less effective as a "
                                         "single agent for prophylaxis (Clin Infect Dis. 2004 "
                                         "Jun 15;38(12):1709)."));
}

TEST(SurgicalProphylaxisDoseSetup, TwoIndependentBlocks) {
    struct Case {
        const char* name;
        CaseFacts facts;
        std::vector<RuleNumber> rules;
        std::vector<DrugSetting> doseClasses;
    } cases[] = {
        {"colorectal, no orals",
         {{Operation(kAnswerColorectalSurgery)}, {kFactorUnableToTakeOralMedications}},
         {11079},
         {{kDrugBiteDoseClass, 7},
          {kDrugCefazolin, 7},
          {kDrugSurgicalBetaLactam, 7},
          {kDrugMetronidazole, 7}}},
        {"colorectal, poor preparation",
         {{Operation(kAnswerColorectalSurgery)}, {kFactorPoorBowelPreparation}},
         {11079},
         {{kDrugBiteDoseClass, 7},
          {kDrugCefazolin, 7},
          {kDrugSurgicalBetaLactam, 7},
          {kDrugMetronidazole, 7}}},
        {"colorectal", {{Operation(kAnswerColorectalSurgery)}}, {}, {}},
        {"head and neck", {{Operation(kAnswerHeadAndNeck)}}, {11080}, {{kDrugCefazolin, 7}}},
        {"both",
         {{Operation(kAnswerColorectalSurgery), Operation(kAnswerHeadAndNeck)},
          {kFactorImmunocompromised}},
         {11079, 11080},
         {{kDrugBiteDoseClass, 7},
          {kDrugCefazolin, 7},
          {kDrugSurgicalBetaLactam, 7},
          {kDrugMetronidazole, 7}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleCase c(kSyndromeSurgicalProphylaxis);
        c.AgeYears(40).Fill(test.facts);
        c.DoseSetup();
        EXPECT_THAT(c.FiredRules(), ElementsAreArray(test.rules));
        EXPECT_THAT(c.ResultDoseClasses(), ElementsAreArray(test.doseClasses));
        EXPECT_THAT(c.ResultDefaultDoseClasses(), IsEmpty());
    }
}

TEST(SurgicalProphylaxisDuration, FiveDaysOrFortyEightHoursForEveryDrug) {
    struct Case {
        ConceptId procedure;
        RuleNumber rule;
        std::string text;
        std::int16_t days;
    } cases[] = {
        {kAnswerTraumaticWound, 10904, "5 days", 5},
        {kAnswerContaminatedProcedure, 10904, "5 days", 5},
        {kAnswerAppendectomyPerforated, 10904, "5 days", 5},
        {kAnswerLungTransplant, 10905, "48 hours", 2},
        {kAnswerKidneyTransplant, 10905, "48 hours", 2},
        {kAnswerPancreasTransplant, 10905, "48 hours", 2},
        {kAnswerCardiacSurgery, 0, "", 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.procedure);
        ModuleCase c(kSyndromeSurgicalProphylaxis);
        c.Answer(kQuestionOperation, test.procedure);
        const DurationOutcome outcome = c.Duration(kOtherDrug);
        EXPECT_EQ(outcome.days, test.days);
        EXPECT_EQ(outcome.text, test.text);
        EXPECT_EQ(outcome.note, "");
        if (test.rule == 0) {
            EXPECT_THAT(c.FiredRules(), IsEmpty());
            EXPECT_THAT(c.ResultDurations(), IsEmpty());
        } else {
            EXPECT_THAT(c.FiredRules(), ElementsAre(test.rule));
            EXPECT_THAT(c.ResultDurations(), ElementsAre(DrugSetting{0, test.days}));
            EXPECT_THAT(c.Texts(kDurationText),
                        ElementsAre(ModuleTextView{0, test.text, std::string()}));
        }
    }
}

TEST(SurgicalProphylaxisEvaluationNotes, HeartAndLiverTransplantOnly) {
    for (ConceptId procedure : {kAnswerHeartTransplant, kAnswerLiverTransplant}) {
        ModuleCase c(kSyndromeSurgicalProphylaxis);
        c.Answer(kQuestionOperation, procedure);
        EXPECT_THAT(c.EvaluationNotes(),
                    ElementsAre("Prophylaxis for this transplant procedure should be continued "
                                "for 48 to 72 hours post-surgery (Am J Health-Syst Pharm. 1999 "
                                "Sep 15;56(18):1845)."));
        EXPECT_THAT(c.FiredRules(), ElementsAre(11171));
    }
    ModuleCase lung(kSyndromeSurgicalProphylaxis);
    lung.Answer(kQuestionOperation, kAnswerLungTransplant);
    EXPECT_THAT(lung.EvaluationNotes(), IsEmpty());
    EXPECT_THAT(lung.FiredRules(), IsEmpty());
}

TEST(SurgicalProphylaxisCaveats, EveryCaveatIsTestedOnItsOwn) {
    struct Case {
        const char* name;
        CaseFacts facts;
        std::vector<RuleNumber> rules;
    } cases[] = {
        {"lung transplant, no regimen",
         {{Operation(kAnswerLungTransplant)}},
         {10911, 10912, 11154}},
        {"lung transplant",
         {.answers = {Operation(kAnswerLungTransplant)}, .chosenDrugs = {{kOtherDrug, 0}}},
         {10911, 10912, 11154, 10934}},
        {"open heart, staphylococci, no regimen",
         {{Operation(kAnswerCardiacSurgery)}, {kFactorHighWoundInfectionRate}},
         {10911, 11067}},
        {"open heart, beta-lactam class",
         {.answers = {Operation(kAnswerCardiacSurgery)},
          .chosenDrugs = {{kOtherDrug, kDrugCefazolin}}},
         {10906, 10910, 10911, 10931}},
        {"contaminated, no regimen", {{Operation(kAnswerContaminatedProcedure)}}, {10913}},
        {"contaminated",
         {.answers = {Operation(kAnswerContaminatedProcedure)}, .chosenDrugs = {{kOtherDrug, 0}}},
         {10913, 10919}},
        {"bite wound",
         {.answers = {Operation(kAnswerTraumaticWound)},
          .factors = {kFactorBiteWound},
          .chosenDrugs = {{kOtherDrug, 0}}},
         {10913, 10914}},
        {"bite factor, no regimen", {{}, {kFactorBiteWound}}, {10914}},
        {"traumatic wound",
         {.answers = {Operation(kAnswerTraumaticWound)}, .chosenDrugs = {{kOtherDrug, 0}}},
         {10913, 10917}},
        {"hysterectomy with metronidazole",
         {.answers = {Operation(kAnswerHysterectomy)}, .chosenDrugs = {{kDrugMetronidazole, 0}}},
         {10910, 10924, 11073}},
        {"orthopedic with vancomycin",
         {.answers = {Operation(kAnswerOrthopedic)}, .chosenDrugs = {{kDrugVancomycin, 0}}},
         {10907, 10910, 10920}},
        {"drug 430", {.chosenDrugs = {{kDrugClindamycin, 0}}}, {10908, 10910}},
        {"ophthalmic",
         {.answers = {Operation(kAnswerOphthalmic)}, .chosenDrugs = {{kOtherDrug, 0}}},
         {10910, 10921, 10922, 10925}},
        {"colorectal",
         {.answers = {Operation(kAnswerColorectalSurgery)}, .chosenDrugs = {{kOtherDrug, 0}}},
         {10910, 10928, 11072}},
        {"urologic",
         {.answers = {Operation(kAnswerUrologic)}, .chosenDrugs = {{kOtherDrug, 0}}},
         {10910, 10916, 11076}},
        {"appendectomy",
         {.answers = {Operation(kAnswerAppendectomy)}, .chosenDrugs = {{kOtherDrug, 0}}},
         {10910, 10930}},
        {"appendectomy as therapy",
         {.answers = {Operation(kAnswerAppendectomyPerforated)}, .chosenDrugs = {{kOtherDrug, 0}}},
         {10913, 10930}},
        {"other OB/GYN",
         {.answers = {Operation(kAnswerOtherOBGYNProcedure)}, .chosenDrugs = {{kOtherDrug, 0}}},
         {10910, 10924}},
        {"vascular",
         {.answers = {Operation(kAnswerVascular)}, .chosenDrugs = {{kOtherDrug, 0}}},
         {10910, 10915}},
        {"thoracic",
         {.answers = {Operation(kAnswerThoracicNonCardiac)}, .chosenDrugs = {{kOtherDrug, 0}}},
         {10910, 10918}},
        {"head and neck",
         {.answers = {Operation(kAnswerHeadAndNeck)}, .chosenDrugs = {{kOtherDrug, 0}}},
         {10910, 10923}},
        {"neurosurgery",
         {.answers = {Operation(kAnswerProphylaxisNeurosurgery)}, .chosenDrugs = {{kOtherDrug, 0}}},
         {10910, 10926}},
        {"biliary",
         {.answers = {Operation(kAnswerBiliarySurgery)}, .chosenDrugs = {{kOtherDrug, 0}}},
         {10910, 10927}},
        {"gastroduodenal",
         {.answers = {Operation(kAnswerGastroduodenalSurgery)}, .chosenDrugs = {{kOtherDrug, 0}}},
         {10910, 10929}},
        {"heart transplant",
         {.answers = {Operation(kAnswerHeartTransplant)}, .chosenDrugs = {{kOtherDrug, 0}}},
         {10911, 10932}},
        {"liver transplant",
         {.answers = {Operation(kAnswerLiverTransplant)}, .chosenDrugs = {{kOtherDrug, 0}}},
         {10933}},
        {"kidney transplant",
         {.answers = {Operation(kAnswerKidneyTransplant)}, .chosenDrugs = {{kOtherDrug, 0}}},
         {10935}},
        {"pancreas transplant",
         {.answers = {Operation(kAnswerPancreasTransplant)}, .chosenDrugs = {{kOtherDrug, 0}}},
         {10936}},
        {"no procedure", {.chosenDrugs = {{kOtherDrug, 0}}}, {10910}},
        {"no procedure, no regimen", {}, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleCase c(kSyndromeSurgicalProphylaxis);
        c.AgeYears(40).Fill(test.facts);
        const std::vector<std::string> caveats = c.Caveats();
        EXPECT_THAT(c.FiredRules(), ElementsAreArray(test.rules));
        EXPECT_EQ(caveats.size(), test.rules.size());
    }
}

TEST(SurgicalProphylaxisCaveats, TextsAreCaveatsForEveryDrug) {
    ModuleCase c(kSyndromeSurgicalProphylaxis);
    c.Answer(kQuestionOperation, kAnswerOphthalmic).ChosenDrug(kOtherDrug);
    EXPECT_THAT(
        c.Caveats(),
        ElementsAre(StartsWith("Since there is no definitive evidence"),
                    StartsWith("Povidone-iodine 5% solution"),
                    "Common pathogens involved in ophthalmic procedures:  S. epidermidis, S. "
                    "aureus, streptococci, enteric gram-negative bacilli, Pseudomonas (Med Lett "
                    "Drugs Ther. 2004 Apr 2;20:29).",
                    StartsWith("Virulent pathogens such as P. aeruginosa")));
    for (const ModuleTextView& text : c.Texts(kCaveat)) {
        EXPECT_EQ(text.scope, 0u);
        EXPECT_FALSE(text.second.has_value());
    }
}

TEST(SurgicalProphylaxisRouteClass, ByProcedureForEveryDrug) {
    struct Case {
        ConceptId procedure;
        RuleNumber rule;
        RouteCode route;
    } cases[] = {
        {kAnswerOphthalmic, 10937, kRouteOPH},
        {kAnswerUrologic, 10938, kRoutePOIV},
        {kAnswerColorectalSurgery, 10939, kRouteIVPO},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.procedure);
        ModuleCase c(kSyndromeSurgicalProphylaxis);
        c.Answer(kQuestionOperation, test.procedure);
        EXPECT_EQ(c.RouteClass(kOtherDrug), test.route);
        EXPECT_EQ(c.RouteClass(kDrugMetronidazole), test.route);
        EXPECT_EQ(c.ResultRouteCode(), test.route);
        EXPECT_THAT(c.FiredRules(), ElementsAre(test.rule));
    }
}

TEST(SurgicalProphylaxisRouteClass, RouteForAllDrugsBeatsTheRouteClass) {
    ModuleCase c(kSyndromeSurgicalProphylaxis);
    c.Answer(kQuestionOperation, kAnswerAbortion).Factor(kFactorPelvicInfectionHistory);
    c.Empiric();
    EXPECT_EQ(c.CandidateRoute(kDrugMetronidazole), kRoutePO);
}

} // namespace

namespace {

// Only the selection checks decide what a case must answer; they ask no
// procedure of a surgical prophylaxis case.
TEST(SurgicalProphylaxisSelection, NoProcedureIsRequired) {
    ModuleCase c(kSyndromeSurgicalProphylaxis);
    char message[64] = "untouched";
    EXPECT_EQ(ValidateSelections(c.ctx(), message, sizeof message), 1);
    EXPECT_STREQ(message, "");
    ModuleCase empiric(kSyndromeSurgicalProphylaxis);
    const RegimenOutcome outcome = empiric.Empiric();
    EXPECT_EQ(outcome.groups[0].managementId, 0);
    EXPECT_THAT(empiric.FiredRules(), IsEmpty());
}

} // namespace
