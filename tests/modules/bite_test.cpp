/*
 * Tests the bite syndrome module through the ModuleCase harness. Each test builds a fresh case for
 * kSyndromeBite and fills it with picks (animal, wound, skin), mitigating factors, allergies, age
 * and chosen drugs. It then reads back the checklist, the empiric regimen, the duration, the
 * caveats or the route class, together with the rule numbers that fired. The regimen tests expect
 * three groups in a fixed order: antimicrobial therapy first, then rabies, then tetanus, and the
 * fired-rule list follows the same order. Table tests name each row with SCOPED_TRACE, and the
 * shared helpers ExpectChecklists, ExpectDurations and ExpectCaveatRules compare whole tables.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "suite/concept_ids.h"
#include "tests/modules/module_test_helpers.h"
#include "tests/support/module_harness.h"
#include "tests/support/module_tables.h"

using namespace concepts;

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Optional;
using ::testing::StartsWith;

// Drug concept handed to Duration, RouteClass and ChosenDrug below. The route class test's name
// says the bite module gives the same route class for every drug.
constexpr ConceptId kSomeDrug = 999000003901ULL;

// Expected rabies note whenever rule 67 decides the rabies group. Tests compare it in full or as a
// prefix, so the wording must match exactly.
const std::string kNoRabies = "Given available data, postexposure rabies prophylaxis not "
                              "recommended.";
// Expected tetanus note for a toxoid allergy or unbroken skin. Rule 60 fires for it in the cat,
// w1, N case.
const std::string kNoTetanus = "Given available data, tetanus immunization not recommended.";
// The two trailing newlines belong to the expected text. Group 0 must carry exactly this note
// whenever its management id is 0.
const std::string kNoAntibiotics =
    "Given available data, antimicrobial therapy not recommended.\n\n";
// Duration attaches this note for w2 and w3 but not for w1 (see the Duration table).
const std::string kLongerNote = "A longer duration of therapy may be necessary depending on the "
                                "patient's response to therapy.";

// The animal (a1 dog, a2 cat, a5 another animal, a6 one with a Pasteurella
// risk, a9 a wild animal), the wound (w1 to w3) and the skin broken (Y or N).
const Pick kDog{kQuestionBitingAnimal, kAnswerDog};
const Pick kCat{kQuestionBitingAnimal, kAnswerCat};
const Pick kHuman{kQuestionBitingAnimal, kAnswerHuman};
const Pick kBat{kQuestionBitingAnimal, kAnswerBat};
const Pick kMonkey{kQuestionBitingAnimal, kAnswerMonkey};
const Pick kRodent{kQuestionBitingAnimal, kAnswerRodentOrOtherSmallAnimal};
const Pick kOtherAnimal{kQuestionBitingAnimal, kAnswerOtherAnimal};
const Pick kPasteurellaAnimal{kQuestionBitingAnimal, kAnswerOtherAnimalPasteurellaRisk};
const Pick kWildAnimal{kQuestionBitingAnimal, kAnswerWildAnimal};
// kUninfected, kMildInfection and kSevereInfection are w1, w2 and w3 in the row names. Duration
// maps them to 3, 7 and 14 days.
const Pick kUninfected{kQuestionWound, kAnswerNoSignsInfection};
const Pick kMildInfection{kQuestionWound, kAnswerInfectedMildModerate};
const Pick kSevereInfection{kQuestionWound, kAnswerInfectedSevere};
// Y and N in the row names are kSkinBroken and kSkinIntact. N turns the antibiotic, tetanus and
// dog-like rabies advice negative, but not the bat advice.
const Pick kSkinBroken{kQuestionSkinBrokenBite, kAnswerYes};
const Pick kSkinIntact{kQuestionSkinBrokenBite, kAnswerNo};

// Each case gives a name, the facts, the numbers ExpectChecklists expects and the factors in
// display order. Number 86 brings the two tetanus items: the toxoid allergy case drops 86 and both
// tetanus factors together and keeps the rest in order.
TEST(BiteModule, ChecklistGroups) {
    // The animal picks the rabies block: 107 for a bat, 108 for a9, 109 for the dog-like animals.
    // A human bite gets only the tetanus block, and a9 with N gets nothing at all.
    const ChecklistCase cases[] = {
        {"a5, w1, Y",
         {.answers = {kOtherAnimal, kUninfected, kSkinBroken}},
         {86, 88, 109},
         {kFactorNoTetanusPrimary, kFactorOldTetanusBoosterBite, kFactorCrushInjury,
          kFactorHighRiskBiteSite, kFactorBonePenetration, kFactorLymphDrainage,
          kFactorAnimalObservable, kFactorRabiesEndemic, kFactorAnimalVaccinatedForRabies,
          kFactorPersonVaccinatedForRabies, kFactorAbnormalBehavior}},
        {"toxoid allergy withholds the tetanus items",
         {.answers = {kOtherAnimal, kUninfected, kSkinBroken},
          .allergies = {kAllergyTetanusToxoid}},
         {88, 109},
         {kFactorCrushInjury, kFactorHighRiskBiteSite, kFactorBonePenetration, kFactorLymphDrainage,
          kFactorAnimalObservable, kFactorRabiesEndemic, kFactorAnimalVaccinatedForRabies,
          kFactorPersonVaccinatedForRabies, kFactorAbnormalBehavior}},
        {"human bite: no wound items",
         {.answers = {kHuman, kUninfected, kSkinBroken}},
         {86},
         {kFactorNoTetanusPrimary, kFactorOldTetanusBoosterBite}},
        {"bat with N",
         {.answers = {kBat, kUninfected, kSkinIntact}},
         {107},
         {kFactorPersonVaccinatedForRabies, kFactorBatBrain}},
        {"a9 with Y",
         {.answers = {kWildAnimal, kMildInfection, kSkinBroken}},
         {86, 108},
         {kFactorNoTetanusPrimary, kFactorOldTetanusBoosterBite, kFactorPersonVaccinatedForRabies,
          kFactorAbnormalBehavior, kFactorAnimalBrain, kFactorRabiesEndemic,
          kFactorAnimalVaccinatedForRabies}},
        {"a9 with N", {.answers = {kWildAnimal, kUninfected, kSkinIntact}}, {}, {}},
        {"a6 with w2",
         {.answers = {kPasteurellaAnimal, kMildInfection, kSkinBroken}},
         {86, 109},
         {kFactorNoTetanusPrimary, kFactorOldTetanusBoosterBite, kFactorAnimalObservable,
          kFactorRabiesEndemic, kFactorAnimalVaccinatedForRabies, kFactorPersonVaccinatedForRabies,
          kFactorAbnormalBehavior}},
    };
    ExpectChecklists(kSyndromeBite, cases);
}

// The labels come in the same order as the factors of the first ChecklistGroups case, and every
// item must carry the bite syndrome id.
TEST(BiteModule, ChecklistLabels) {
    ModuleCase c(kSyndromeBite);
    c.Fill({{kDog, kUninfected, kSkinBroken}});
    const std::vector<FactorView> items = c.MitigatingFactors();
    std::vector<std::string> labels;
    for (const FactorView& item : items) {
        EXPECT_EQ(item.syndromeId, kSyndromeBite);
        labels.push_back(item.label);
    }
    EXPECT_THAT(
        labels,
        ElementsAre(
            "No history of receiving/completing primary tetanus immunization or uncertain",
            "Patient's last tetanus booster given >= 10 years ago or uncertain when last given",
            "Moderate to severe crush injury less than 8 hours old with significant edema",
            "Bite is located in the hand, genital area or adjacent to a prosthetic joint",
            "Suspected bone or joint penetration",
            "History of impaired lymphatic drainage (i.e. s/p mastectomy, s/p saphenous vein "
            "removal)",
            "Animal available for observation",
            "Rabies endemicity for selected animal in area is high or uncertain",
            "Animal vaccinated for rabies", "Exposed person vaccinated against rabies",
            "Animal behavior abnormal or attack unprovoked"));

    // The bat case is filled with the animal answer only, yet the bat-brain item still comes last,
    // as in the "bat with N" checklist.
    ModuleCase bat(kSyndromeBite);
    bat.Fill({{kBat}});
    EXPECT_EQ(bat.MitigatingFactors().back().label, "Bat's brain available for testing");
    // Index 4 follows from the a9/Y checklist order: two tetanus items, person vaccinated,
    // abnormal behavior, then the animal brain.
    ModuleCase a9(kSyndromeBite);
    a9.Fill({{kWildAnimal, kSkinBroken}});
    EXPECT_EQ(a9.MitigatingFactors()[4].label, "Animal's brain available for testing");
}

// The management id of group 0 is set by the first empiric rule that holds, and that rule is the
// first entry in FiredRules. A cat, a human, or a5 with a crush, bone, lymphatic or hand/genital
// risk gives rule 56 (5173). Any w2 gives rule 57 (5174), even for a bat. Everything else falls to
// rule 215 with id 0, including a rodent with a crush injury and an empty case.
TEST(BiteModule, EmpiricRegimenFirstRuleThatHoldsDecides) {
    struct Row {
        const char* name;
        CaseFacts bite;
        // The empiric rule expected at the front of FiredRules.
        RuleNumber rule;
        // 0 means no therapy, and the group must then carry the kNoAntibiotics note.
        ManagementId id;
    };
    const std::vector<Row> rows = {
        {"a2, w1, Y", {{kCat, kUninfected, kSkinBroken}}, 56, 5173},
        {"human, w1, Y", {{kHuman, kUninfected, kSkinBroken}}, 56, 5173},
        {"a5 with crush injury",
         {{kOtherAnimal, kUninfected, kSkinBroken}, {kFactorCrushInjury}},
         56,
         5173},
        {"a5 with bone penetration",
         {{kOtherAnimal, kUninfected, kSkinBroken}, {kFactorBonePenetration}},
         56,
         5173},
        {"a5 with lymphatic history",
         {{kOtherAnimal, kUninfected, kSkinBroken}, {kFactorLymphDrainage}},
         56,
         5173},
        {"a5 with risky site",
         {{kOtherAnimal, kUninfected, kSkinBroken}, {kFactorHighRiskBiteSite}},
         56,
         5173},
        {"bat excluded from rule 56",
         {{kBat, kMildInfection, kSkinBroken}, {kFactorCrushInjury}},
         57,
         5174},
        {"rodent, w1: no therapy",
         {{kRodent, kUninfected, kSkinBroken}, {kFactorCrushInjury}},
         215,
         0},
        {"a5, w1 without a risk: no therapy", {{kOtherAnimal, kUninfected, kSkinBroken}}, 215, 0},
        {"a2, w1, N: no therapy", {{kCat, kUninfected, kSkinIntact}}, 215, 0},
        {"w2", {{kDog, kMildInfection, kSkinBroken}}, 57, 5174},
        {"nothing answered", {}, 215, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh case for each row, so no answers or fired rules carry over between rows.
        ModuleCase c(kSyndromeBite);
        c.Fill(row.bite);
        const RegimenOutcome outcome = c.Empiric();
        // The three groups are present even when nothing was answered.
        ASSERT_EQ(outcome.groups.size(), 3u);
        EXPECT_EQ(outcome.groups[0].managementId, row.id);
        EXPECT_EQ(outcome.groups[0].logicText, std::nullopt);
        // Id 0 must pair with the no-antibiotics note, and a real regimen must have no note, so a
        // wrong pairing fails either way.
        if (row.id == 0) {
            EXPECT_THAT(outcome.groups[0].noteText, Optional(kNoAntibiotics));
        } else {
            EXPECT_EQ(outcome.groups[0].noteText, std::nullopt);
        }
        // Only the front entry is checked because the rabies and tetanus rules are appended after
        // it (RabiesAdvice reads rules[1]).
        EXPECT_EQ(c.FiredRules().front(), row.rule);
        // Neither w1 nor w2 sets a route override or dose class. Only the severe wound does, as
        // the next test shows.
        EXPECT_THAT(c.RouteOverrides(), IsEmpty());
        EXPECT_THAT(c.DoseClasses(), IsEmpty());
    }
}

// A severe wound on a dog with broken skin fires rule 58, which chooses 5175, returns result 1,
// forces the IV route and sets dose class 2. The advice groups carry titles but no management id.
TEST(BiteModule, DeepWoundGetsIvTherapyAndBothAdviceGroups) {
    ModuleCase c(kSyndromeBite);
    c.Fill({{kDog, kSevereInfection, kSkinBroken}});
    const RegimenOutcome outcome = c.Empiric();
    // Result 1 here, against 0 for the no-therapy case in NoBrokenSkinGivesThreeNegativeNotes.
    EXPECT_EQ(outcome.result, 1);
    ASSERT_EQ(outcome.groups.size(), 3u);
    EXPECT_EQ(outcome.groups[0].managementId, 5175);
    // Only the advice groups have titles; the antimicrobial group has none.
    EXPECT_EQ(outcome.groups[0].title, std::nullopt);
    EXPECT_THAT(outcome.groups[1].title, Optional(std::string("Rabies Treatment")));
    EXPECT_EQ(outcome.groups[1].managementId, 0);
    EXPECT_THAT(outcome.groups[2].title, Optional(std::string("Tetanus Treatment")));
    EXPECT_EQ(outcome.groups[2].managementId, 0);
    // The override is stored with drug value 0 rather than a particular drug.
    EXPECT_THAT(c.RouteOverrides(), ElementsAre(DrugSetting{0, kRouteIV}));
    EXPECT_THAT(c.DoseClasses(), ElementsAre(DrugSetting{kDrugBiteDoseClass, 2}));
    EXPECT_EQ(c.FiredRules().front(), 58);

    // Duration on the same case gives the w3 row of the Duration table: 14 days plus the
    // longer-therapy note.
    const DurationOutcome duration = c.Duration(kSomeDrug);
    EXPECT_EQ(duration.days, 14);
    EXPECT_EQ(duration.text, "14 days");
    EXPECT_EQ(duration.note, kLongerNote);
}

// A cat bite with intact skin turns all three groups negative. The fired rules follow the group
// order: 215 for therapy, 67 for rabies, 60 for tetanus.
TEST(BiteModule, NoBrokenSkinGivesThreeNegativeNotes) {
    ModuleCase c(kSyndromeBite);
    c.Fill({{kCat, kUninfected, kSkinIntact}});
    const RegimenOutcome outcome = c.Empiric();
    EXPECT_EQ(outcome.result, 0);
    ASSERT_EQ(outcome.groups.size(), 3u);
    EXPECT_THAT(outcome.groups[0].noteText, Optional(kNoAntibiotics));
    EXPECT_THAT(outcome.groups[1].noteText, Optional(kNoRabies));
    EXPECT_THAT(outcome.groups[2].noteText, Optional(kNoTetanus));
    // The exact list also shows that no other rule fires on this path.
    EXPECT_THAT(c.FiredRules(), ElementsAre(215, 67, 60));
}

// The rabies group's note and the rule that gave it.
struct RabiesRow {
    // Shown in SCOPED_TRACE output when a row fails.
    const char* name;
    CaseFacts bite;
    RuleNumber rule; // 0: no note
    // Matched as a prefix with StartsWith, so a short start is enough to tell the rules apart.
    std::string noteStart;
};

// The rabies note is decided by the first rabies rule that holds, which is rules[1] after the
// empiric rule. A vaccinated person gives 66 for a cat even without Y, but nothing for a6 with the
// same factors. An a9 bite with the brain available and N still gives 67 rather than 78. A bat
// with N still gets 68. With no factor ticked, a5 or a9 falls to 1536. A human or rodent bite gets
// no rabies note.
TEST(BiteModule, RabiesAdviceFirstRuleThatHoldsDecides) {
    // Used as a full-length prefix, so these rows pin the whole text, not just its start.
    const std::string fullCourse = "Clean wound\n\nAdminister appropriate Human diploid cell "
                                   "vaccine (HDCV), Rabies vaccine adsorbed (RVA) or Purified "
                                   "chick embryo cell vaccine (PCEV), 1 ml, IM in deltoid area "
                                   "only, one each on days 0, 3, 7, 14 and 28\n\nAdminister human "
                                   "rabies immune globulin (RIG) 20 IU/kg, if anatomically "
                                   "feasible, full dose around the wound and any remaining volume "
                                   "IM at site distant from vaccine administration.";
    const std::vector<RabiesRow> rows = {
        {"observable animal",
         {{kDog, kUninfected, kSkinBroken}, {kFactorAnimalObservable}},
         64,
         "Rabies prophylaxis may be deferred"},
        {"monkey observed",
         {{kMonkey, kUninfected, kSkinBroken}, {kFactorAnimalObservable}},
         64,
         "Rabies prophylaxis may be"},
        {"endemic, unvaccinated person",
         {{kOtherAnimal, kUninfected, kSkinBroken}, {kFactorRabiesEndemic}},
         65,
         fullCourse},
        {"abnormal behaviour",
         {{kPasteurellaAnimal, kUninfected, kSkinBroken}, {kFactorAbnormalBehavior}},
         65,
         fullCourse},
        {"vaccinated person, Y not needed",
         {{kCat, kUninfected}, {kFactorPersonVaccinatedForRabies, kFactorRabiesEndemic}},
         66,
         "Clean wound"},
        {"vaccinated person, a6 excluded",
         {{kPasteurellaAnimal, kUninfected, kSkinBroken},
          {kFactorPersonVaccinatedForRabies, kFactorRabiesEndemic}},
         0,
         ""},
        {"vaccinated animal",
         {{kDog, kUninfected, kSkinBroken}, {kFactorAnimalVaccinatedForRabies}},
         67,
         kNoRabies},
        {"N for a dog-like animal", {{kDog, kUninfected, kSkinIntact}}, 67, kNoRabies},
        {"bat, unvaccinated person",
         {{kBat, kUninfected, kSkinBroken}},
         68,
         "Administer appropriate Human"},
        {"bat with N still advised",
         {{kBat, kUninfected, kSkinIntact}},
         68,
         "Administer appropriate Human"},
        {"bat, vaccinated person",
         {{kBat, kUninfected, kSkinIntact}, {kFactorPersonVaccinatedForRabies}},
         69,
         "Administer appropriate"},
        {"bat brain available",
         {{kBat, kUninfected, kSkinBroken}, {kFactorBatBrain, kFactorPersonVaccinatedForRabies}},
         73,
         "Contact and "
         "immediately"},
        {"a9 endemic",
         {{kWildAnimal, kUninfected, kSkinBroken}, {kFactorRabiesEndemic}},
         75,
         fullCourse},
        {"a9 vaccinated person",
         {{kWildAnimal, kUninfected, kSkinBroken},
          {kFactorAbnormalBehavior, kFactorPersonVaccinatedForRabies}},
         76,
         "Clean wound"},
        {"a9 vaccinated animal",
         {{kWildAnimal, kUninfected, kSkinBroken}, {kFactorAnimalVaccinatedForRabies}},
         77,
         "Given available data, do not"},
        {"a9 brain available",
         {{kWildAnimal, kUninfected, kSkinBroken}, {kFactorAnimalBrain, kFactorRabiesEndemic}},
         78,
         "Clean wound, contact"},
        {"a9 brain, N",
         {{kWildAnimal, kUninfected, kSkinIntact}, {kFactorAnimalBrain}},
         67,
         kNoRabies},
        {"nothing ticked",
         {{kOtherAnimal, kUninfected, kSkinBroken}},
         1536,
         "The postexposure rabies prophylaxis"},
        {"a9 nothing ticked",
         {{kWildAnimal, kUninfected, kSkinBroken}},
         1536,
         "The postexposure rabies prophylaxis"},
        {"human bite", {{kHuman, kUninfected, kSkinBroken}}, 0, ""},
        {"rodent", {{kRodent, kUninfected, kSkinBroken}}, 0, ""},
    };
    for (const RabiesRow& row : rows) {
        SCOPED_TRACE(row.name);
        ModuleCase c(kSyndromeBite);
        c.Fill(row.bite);
        const RegimenOutcome outcome = c.Empiric();
        ASSERT_EQ(outcome.groups.size(), 3u);
        // groups[1] is the rabies group by the fixed group order.
        const GroupView& rabies = outcome.groups[1];
        EXPECT_EQ(rabies.managementId, 0);
        EXPECT_EQ(rabies.logicText, std::nullopt);
        const std::vector<RuleNumber> rules = c.FiredRules();
        // At least the empiric rule must fire even when the rabies group stays silent.
        ASSERT_GE(rules.size(), 1u);
        // Rule 0 rows check that there is no note and skip the rules[1] check, since another
        // group's rule may sit there.
        if (row.rule == 0) {
            EXPECT_EQ(rabies.noteText, std::nullopt);
        } else {
            EXPECT_THAT(rabies.noteText, Optional(StartsWith(row.noteStart)));
            ASSERT_GE(rules.size(), 2u);
            EXPECT_EQ(rules[1], row.rule);
        }
    }
}

// Two vaccinated-person paths reach different rules, and their texts differ in a comma and in the
// final periods, so each is pinned in full. The cat case with nothing ticked gives the endemicity
// text of rule 1536.
TEST(BiteModule, RabiesTextsAsWritten) {
    ModuleCase vaccinated(kSyndromeBite);
    vaccinated.Fill({{kDog, kUninfected, kSkinBroken},
                     {kFactorPersonVaccinatedForRabies, kFactorAbnormalBehavior}});
    // A dog with a vaccinated person and abnormal behavior.
    EXPECT_THAT(vaccinated.Empiric().groups[1].noteText,
                Optional(std::string("Clean wound\n\nAdminister appropriate Human diploid cell "
                                     "vaccine (HDCV), Rabies vaccine adsorbed (RVA) or Purified "
                                     "chick embryo cell vaccine (PCEV) 1 ml, IM in deltoid area "
                                     "only, one each on days 0 and 3.\n\nHuman rabies immune "
                                     "globulin (RIG) should not be administered.")));

    // The same factors for a9 give the text without the comma variant's trailing periods.
    ModuleCase a9(kSyndromeBite);
    a9.Fill({{kWildAnimal, kUninfected, kSkinBroken},
             {kFactorPersonVaccinatedForRabies, kFactorRabiesEndemic}});
    EXPECT_THAT(a9.Empiric().groups[1].noteText,
                Optional(std::string("Clean wound\n\nAdminister appropriate Human diploid cell "
                                     "vaccine (HDCV), Rabies vaccine adsorbed (RVA) or Purified "
                                     "chick embryo cell vaccine (PCEV), 1 ml, IM in deltoid area "
                                     "only, one each on days 0 and 3\n\nHuman rabies immune "
                                     "globulin (RIG) should not be administered")));

    ModuleCase unknown(kSyndromeBite);
    unknown.Fill({{kCat, kUninfected, kSkinBroken}});
    EXPECT_THAT(unknown.Empiric().groups[1].noteText,
                Optional(std::string("The postexposure rabies prophylaxis recommendations are "
                                     "based on local endemicity rates for the target animal. "
                                     "Suggest contacting your local health department to seek "
                                     "further details on regional recommendations")));
}

// The toxoid allergy wins over the missing primary series and gives the negative note, as does N.
// No primary series (with or without an old booster) gives the primary-series advice, an old
// booster alone gives the booster dose, and neither gives no note.
TEST(BiteModule, TetanusAdvice) {
    struct Row {
        const char* name;
        CaseFacts bite;
        std::optional<std::string> note;
    };
    const std::vector<Row> rows = {
        {"toxoid allergy",
         {.answers = {kDog, kUninfected, kSkinBroken},
          .factors = {kFactorNoTetanusPrimary},
          .allergies = {kAllergyTetanusToxoid}},
         kNoTetanus},
        {"no broken skin", {.answers = {kDog, kUninfected, kSkinIntact}}, kNoTetanus},
        {"no primary series",
         {.answers = {kDog, kUninfected, kSkinBroken},
          .factors = {kFactorNoTetanusPrimary, kFactorOldTetanusBoosterBite}},
         "Give a primary series of tetanus toxoid (Td) 0.5 mL, IM, one each on month (0, 3 and 12 "
         "months) and human tetanus immune globulin (TIG) 250 units, IM at a site separate from "
         "vaccination site."},
        {"old booster",
         {.answers = {kDog, kUninfected, kSkinBroken}, .factors = {kFactorOldTetanusBoosterBite}},
         "Single dose of human tetanus toxoid booster (Td) 0.5 ml IM"},
        {"up to date", {.answers = {kDog, kUninfected, kSkinBroken}}, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ModuleCase c(kSyndromeBite);
        c.Fill(row.bite);
        const RegimenOutcome outcome = c.Empiric();
        ASSERT_EQ(outcome.groups.size(), 3u);
        // Compared as std::optional, so nullopt must match nullopt exactly, not an empty string.
        EXPECT_EQ(outcome.groups[2].noteText, row.note);
        EXPECT_EQ(outcome.groups[2].managementId, 0);
    }
}

// The module table entry must provide the rabies and tetanus advice hooks and leave the directed
// regimen, dose setup and evaluation notes hooks null.
TEST(BiteModule, AdviceFunctionsAreOnTheModule) {
    const SyndromeModule* module = FindSyndromeModule(kSyndromeBite);
    ASSERT_NE(module, nullptr);
    EXPECT_NE(module->rabiesAdvice, nullptr);
    EXPECT_NE(module->tetanusAdvice, nullptr);
    EXPECT_EQ(module->directedRegimen, nullptr);
    EXPECT_EQ(module->doseSetup, nullptr);
    EXPECT_EQ(module->evaluationNotes, nullptr);
}

// Columns: name, facts, expected rule, days, text, note. w1 with N fires no duration rule and
// gives 0 days with empty strings. kLongerNote.c_str() stays valid because kLongerNote is a
// namespace-scope string that outlives the test.
TEST(BiteModule, Duration) {
    const std::vector<DurationCase> rows = {
        {"w3, Y", {{kDog, kSevereInfection, kSkinBroken}}, 80, 14, "14 days", kLongerNote.c_str()},
        {"w2, Y", {{kDog, kMildInfection, kSkinBroken}}, 81, 7, "7 days", kLongerNote.c_str()},
        {"w1, Y", {{kDog, kUninfected, kSkinBroken}}, 82, 3, "3 days", ""},
        {"w1, N", {{kDog, kUninfected, kSkinIntact}}, 0, 0, "", ""},
    };
    ExpectDurations(kSyndromeBite, kSomeDrug, rows);
}

// Every caveat rule that holds adds its text, and each row lists the expected rules in order. An
// observed animal suppresses 84. A missing age behaves like age 6 and gives 110, while age 7 gives
// 111. A regimen adds 216 for a human, 218 for a2 or a6 and 219 for a1. A penicillin allergy
// replaces 216 with 217 for a human and adds 220 for the animals. An a1 bite with N keeps only
// 220.
TEST(BiteModule, CaveatsEveryRuleThatHoldsAdds) {
    // A regimen chosen: one oral drug.
    const std::vector<ChosenDrugFact> kOnOralRegimen = {{kSomeDrug, 0, {kRoutePO}}};
    const CaveatCase rows[] = {
        {"dog-like, no brain, not observed",
         {.answers = {kDog, kUninfected, kSkinBroken}, .ageYears = 30},
         {84}},
        {"observed animal",
         {.answers = {kDog, kUninfected, kSkinBroken},
          .factors = {kFactorAnimalObservable},
          .ageYears = 30},
         {}},
        {"monkey", {.answers = {kMonkey, kUninfected, kSkinBroken}, .ageYears = 30}, {94}},
        {"rodent", {.answers = {kRodent, kUninfected, kSkinBroken}, .ageYears = 30}, {95, 221}},
        {"bat, Y", {.answers = {kBat, kUninfected, kSkinBroken}, .ageYears = 30}, {213}},
        {"bat, N", {.answers = {kBat, kUninfected, kSkinIntact}, .ageYears = 30}, {214}},
        {"child without primary series",
         {.answers = {kHuman, kUninfected, kSkinBroken},
          .factors = {kFactorNoTetanusPrimary},
          .ageYears = 6},
         {110, 112}},
        {"age not entered counts as 0",
         {.answers = {kHuman, kUninfected, kSkinBroken}, .factors = {kFactorNoTetanusPrimary}},
         {110, 112}},
        {"seven years old",
         {.answers = {kHuman, kUninfected, kSkinBroken},
          .factors = {kFactorNoTetanusPrimary},
          .ageYears = 7},
         {111, 112}},
        {"human bite on a regimen",
         {.answers = {kHuman, kUninfected, kSkinBroken},
          .ageYears = 30,
          .chosenDrugs = kOnOralRegimen},
         {112, 216}},
        {"human bite, penicillin allergy",
         {.answers = {kHuman, kUninfected, kSkinBroken},
          .ageYears = 30,
          .allergies = {kDrugClassPenicillins},
          .chosenDrugs = kOnOralRegimen},
         {112, 217}},
        {"a2 on a regimen",
         {.answers = {kCat, kUninfected, kSkinBroken},
          .ageYears = 30,
          .chosenDrugs = kOnOralRegimen},
         {84, 218}},
        {"a6, penicillin allergy",
         {.answers = {kPasteurellaAnimal, kUninfected, kSkinBroken},
          .ageYears = 30,
          .allergies = {kDrugClassPenicillins},
          .chosenDrugs = kOnOralRegimen},
         {84, 218, 220}},
        {"a1 on a regimen",
         {.answers = {kDog, kUninfected, kSkinBroken},
          .ageYears = 30,
          .chosenDrugs = kOnOralRegimen},
         {84, 219}},
        {"a1, allergy, N",
         {.answers = {kDog, kUninfected, kSkinIntact},
          .ageYears = 30,
          .allergies = {kDrugClassPenicillins},
          .chosenDrugs = kOnOralRegimen},
         {220}},
    };
    ExpectCaveatRules(kSyndromeBite, rows);
}

// The exact caveat texts. The human bite with a penicillin allergy gives the 112 text, then the
// 217 text. The observed dog on a regimen gives only the 219 text, because observation removes 84.
// The bat with N gives the 214 text, checked by its start.
TEST(BiteModule, CaveatTextsAsWritten) {
    ModuleCase human(kSyndromeBite);
    human.Fill({{kHuman, kUninfected, kSkinBroken}});
    // Allergy returns the case so ChosenDrug can be chained onto it.
    human.Allergy(kDrugClassPenicillins).ChosenDrug(kSomeDrug);
    EXPECT_THAT(human.Caveats(),
                ElementsAre("Consider evaluation for postexposure hepatitis and HIV prophylaxis. "
                            "See Sanivor for further details",
                            "Recommended regimen covers common pathogens (Staphylococcus sp, "
                            "Streptococcus sp, Eikenella corrodens and anaerobes) associated with "
                            "human bite-related infections. Eikenella corrodens is resistant to "
                            "clindamycin, cephalexin, oxacillin, erythromycin and metronidazole. "
                            "Therefore, a quinolone or TMP/SMX should be included in order to "
                            "ensure appropriate empiric coverage."));

    ModuleCase a1(kSyndromeBite);
    a1.Fill({{kDog, kUninfected, kSkinBroken}, {kFactorAnimalObservable}});
    a1.ChosenDrug(kSomeDrug);
    EXPECT_THAT(a1.Caveats(),
                ElementsAre("Recommended regimen is active against common pathogens "
                            "(Staphylococcus sp, Streptococcus sp, Pasteurella multocida, EF-4, "
                            "Capnocytophaga canimorsus and anaerobes) associated with the "
                            "indicated animal bite-related infection.Capnocytophaga in "
                            "splenectomized individuals may cause local eschar, sepsis with "
                            "DIC."));

    ModuleCase bat(kSyndromeBite);
    bat.Fill({{kBat, kUninfected, kSkinIntact}});
    EXPECT_THAT(bat.Caveats(),
                ElementsAre(StartsWith("From 1980 to 1997, 17 of 32 cases of human rabies in the "
                                       "United States have been associated with bat-related virus "
                                       "variants.")));
}

// RouteClass is asked without any regimen call first, so FiredRules holds only the route rule 964.
TEST(BiteModule, RouteClassIsOralOrIvForEveryDrug) {
    ModuleCase c(kSyndromeBite);
    c.Fill({{kDog, kSevereInfection, kSkinBroken}});
    EXPECT_EQ(c.RouteClass(kSomeDrug), kRoutePOIV);
    EXPECT_THAT(c.FiredRules(), ElementsAre(964));
}

} // namespace
