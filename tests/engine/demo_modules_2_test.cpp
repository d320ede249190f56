// Typical cases of endocarditis, endocarditis prophylaxis, joint infection,
// meningitis, neutropenic fever and osteomyelitis computed through the
// compiled demonstration knowledge base in data/kb, as the Summary screen
// computes them.
#include <algorithm>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine_context.h"
#include "engine/module_kit.h"
#include "engine/regimen_pipeline.h"
#include "modules/scores.h"
#include "suite/concept_ids.h"
#include "suite/concept_list.h"
#include "tests/support/demo_case.h"

using namespace concepts;

namespace {

// Short aliases for the syndromes and drugs these tests name most often.
constexpr ConceptId kEndocarditis = kSyndromeEndocarditis;
constexpr ConceptId kProphylaxis = kSyndromeEndocarditisProphylaxis;
constexpr ConceptId kJointInfection = kSyndromeJointInfection;
constexpr ConceptId kMeningitis = kSyndromeMeningitis;
constexpr ConceptId kNeutropenicFever = kSyndromeNeutropenicFever;
constexpr ConceptId kOsteomyelitis = kSyndromeOsteomyelitis;

constexpr ConceptId kVancomycin = kDrugVancomycin;
constexpr ConceptId kGentamicin = kDrugGentamicin;
constexpr ConceptId kRifampin = kDrugRifampin;
constexpr ConceptId kAmpicillin = kDrugAmpicillin;
constexpr ConceptId kAmoxicillin = kDrugAmoxicillin;
constexpr ConceptId kCeftriaxone = kDrugCeftriaxone;
constexpr ConceptId kMeropenem = kDrugMeropenem;
constexpr ConceptId kCiprofloxacin = kDrugCiprofloxacin;
constexpr ConceptId kCefepime = kDrugCefepime;

using Answer = DemoAnswer;

// A case row local to this file's anonymous namespace, separate from the other suite's DemoCase.
// It adds the patient's age. The first regimen's drugs are listed in no particular order, since
// Check compares them as a set.
struct DemoCase {
    const char* name;
    ConceptId syndrome;
    int ageYears;
    std::vector<Answer> answers;
    std::vector<ConceptId> factors;
    ConceptId organism; // 0: none, the default organism makes the case empiric
    ManagementId management;
    std::vector<ConceptId> firstRegimen; // the drugs of the first regimen
    int days;
    const char* durationText;
};

// The result's text fields are copied into std::string, so a view keeps its text after the result
// list is freed or recomputed.
struct DoseView {
    ConceptId drug;
    std::string name;
    std::string doseText;
    std::string frequency;
    int route;
    float dailyCost;
};

// The first line of each item of the first regimen.
struct RegimenView {
    // Stays 0 when the group or its item list is null.
    std::uint16_t regimenId = 0;
    std::vector<DoseView> doses;
    std::vector<ConceptId> drugs;
    std::vector<int> days;
    std::vector<std::string> durationTexts;
    // Items of the first regimen that have no dose line. Check requires this to be 0.
    int itemsWithoutDose = 0;
};

// Walks the item list from its head while regimenId equals the first item's. A regimen's items
// must therefore be adjacent in the list, and the walk stops at the first item of another regimen.
RegimenView FirstRegimen(const RegimenGroup* group) {
    RegimenView view;
    if (group == nullptr || group->items == nullptr) {
        return view;
    }
    view.regimenId = group->items->regimenId;
    for (const RegimenItem* item = group->items;
         item != nullptr && item->regimenId == view.regimenId; item = item->next) {
        view.drugs.push_back(item->drugId);
        view.days.push_back(item->durationDays);
        // Drug, days and duration text are recorded for every item, including those skipped below
        // for lacking a dose line.
        view.durationTexts.emplace_back(item->durationText);
        const DoseLine* line = item->doses;
        if (line == nullptr) {
            ++view.itemsWithoutDose;
            continue;
        }
        // A null drug name or frequency becomes an empty string, which Check then reports as a
        // failure rather than crashing.
        view.doses.push_back({item->drugId, item->drugName != nullptr ? item->drugName : "",
                              line->doseText, line->frequency != nullptr ? line->frequency : "",
                              line->route, line->dailyCost});
    }
    return view;
}

// Searches through FindRegimenItem rather than FirstRegimen. The tests use it to check drugs
// expected in later regimens, such as daptomycin or meropenem.
bool HoldsDrug(const RegimenGroup* group, ConceptId drug) {
    return FindRegimenItem(group, drug) != nullptr;
}

// Returns the first dose line of the found item, or null when the drug is absent or has no dose
// line.
const DoseLine* FirstLineOf(const RegimenGroup* group, ConceptId drug) {
    const RegimenItem* item = FindRegimenItem(group, drug);
    return item != nullptr ? item->doses : nullptr;
}

class DemoModules : public DemoKbTest {
  protected:
    // A new case as the patient-data screen leaves it: an adult of 70 kg
    // with a normal serum creatinine.
    void StartCase(ConceptId syndrome, int ageYears, const std::vector<DemoAnswer>& answers = {},
                   const std::vector<ConceptId>& factors = {}, ConceptId organism = 0) {
        // The previous result and every case list are freed first. This lets one test build
        // several cases in a row on the same context, as the meningitis test does three times.
        FreeRegimenGroups(&groups_);
        FreeConceptList(&ctx_->answers);
        FreeConceptList(&ctx_->factors);
        FreeConceptList(&ctx_->etiologies);
        FreeConceptList(&ctx_->workingEtiology);
        FreeConceptList(&ctx_->cardiacConditions);
        FreeConceptList(&ctx_->surgeryItems);
        FreeConceptList(&ctx_->susceptibilities);
        ASSERT_NO_FATAL_FAILURE(
            EnterCase(syndrome, answers, factors, organism, DemoOffers::kUnchecked));
        // The patient is entered after EnterCase. The 100 extra days keep the patient strictly
        // older than ageYears whole years, for example 30 gives 11050 days.
        EnterPatient(ctx_, {ageYears * 365 + 100, 178.0f, 70.0f, 66.0f, 1.0f, 100.0f});
    }

    // Appends without clearing earlier answers. A question can therefore hold several answers, as
    // the genitourinary procedure question does.
    void Answer(ConceptId question, ConceptId answer) {
        AddConceptPair(&ctx_->answers, question, answer, false);
    }
    // A factor is stored as a pair whose second concept is 0.
    void Tick(ConceptId factor) { AddConceptPair(&ctx_->factors, factor, 0, false); }
    void Organism(ConceptId organism) { EnterOrganism(ctx_, organism); }

    void Build(const DemoCase& c) {
        StartCase(c.syndrome, c.ageYears, c.answers, c.factors, c.organism);
    }

    // Computes and checks that the result recommends the ManagementId's
    // regimens.
    void ComputeExpecting(ManagementId management) {
        // groups_ is asserted before its note is read. On failure, the note is printed next to the
        // result to explain it.
        const int success = Compute();
        ASSERT_NE(groups_, nullptr);
        EXPECT_EQ(success, 1) << (groups_->noteText != nullptr ? groups_->noteText : "");
        EXPECT_EQ(groups_->managementId, management);
    }

    // SCOPED_TRACE tags every failure below with the case name. The drugs of the first regimen are
    // compared as sets, so order and repeats do not matter.
    void Check(const DemoCase& c) {
        SCOPED_TRACE(c.name);
        Build(c);
        ASSERT_NO_FATAL_FAILURE(ComputeExpecting(c.management));
        const RegimenView first = FirstRegimen(groups_);
        EXPECT_EQ(std::set<ConceptId>(first.drugs.begin(), first.drugs.end()),
                  std::set<ConceptId>(c.firstRegimen.begin(), c.firstRegimen.end()));
        EXPECT_EQ(first.itemsWithoutDose, 0);
        for (const DoseView& dose : first.doses) {
            SCOPED_TRACE(dose.name);
            EXPECT_FALSE(dose.name.empty());
            EXPECT_FALSE(dose.doseText.empty());
            EXPECT_FALSE(dose.frequency.empty());
            EXPECT_GT(dose.dailyCost, 0.0f);
        }
        // Days and duration text are checked for every item of the first regimen, including any
        // without a dose line.
        for (std::size_t i = 0; i < first.days.size(); ++i) {
            EXPECT_EQ(first.days[i], c.days);
            EXPECT_EQ(first.durationTexts[i], c.durationText);
        }
    }
};

// ---- Endocarditis ----

const DemoCase kEndocarditisDevice{
    "endocarditis, drug abuser with a device",
    kEndocarditis,
    35,
    {{kQuestionValveAndClinicalSetting, kAnswerNativeValveDrugAbuser}},
    {kFactorIntraventricularDevice},
    0,
    5559,
    {kVancomycin, kGentamicin, kRifampin},
    28,
    "4-6 Weeks"};

TEST_F(DemoModules, EndocarditisDrugAbuserWithDevice) {
    Check(kEndocarditisDevice);
    // Every endocarditis drug is given IV; the default dose classes pick the
    // synergy gentamicin (class 4) and rifampin 300 mg every 8 hours (class 36).
    for (const DoseView& dose : FirstRegimen(groups_).doses) {
        EXPECT_EQ(dose.route, kRouteIV) << dose.name;
    }
    // The fixture's fourth patient value, 66, is the weight this synergy dose is computed from.
    const DoseLine* gentamicin = FirstLineOf(groups_, kGentamicin);
    ASSERT_NE(gentamicin, nullptr);
    EXPECT_STREQ(gentamicin->doseText, "65"); // 1 mg/kg of the ideal 66 kg, to a multiple of 5
    EXPECT_STREQ(gentamicin->frequency, "q8h");
    const DoseLine* rifampin = FirstLineOf(groups_, kRifampin);
    ASSERT_NE(rifampin, nullptr);
    EXPECT_STREQ(rifampin->doseText, "300");
    EXPECT_STREQ(rifampin->frequency, "q8h");
    // Daptomycin is the second-line regimen.
    EXPECT_TRUE(HoldsDrug(groups_, kDrugDaptomycin));
}

const DemoCase kEndocarditisEnterococcus{
    "endocarditis, Enterococcus faecalis without results",
    kEndocarditis,
    60,
    {{kQuestionValveAndClinicalSetting, kAnswerNativeValveImmediate}},
    {},
    kOrganismEnterococcusFaecalis,
    5574,
    {kAmpicillin, kGentamicin},
    28,
    "4-6 weeks"};

TEST_F(DemoModules, EndocarditisEnterococcusWithoutResults) {
    Check(kEndocarditisEnterococcus);
    const DoseLine* ampicillin = FirstLineOf(groups_, kAmpicillin);
    ASSERT_NE(ampicillin, nullptr);
    EXPECT_STREQ(ampicillin->doseText, "2"); // grams, every 4 hours (class 1)
    EXPECT_STREQ(ampicillin->frequency, "q4h");
}

// The case is written inline because no other test reuses it.
TEST_F(DemoModules, EndocarditisGramNegativeRods) {
    // The module's aminoglycoside class 2 replaces the synergy class 4.
    Check({"endocarditis, gram-negative rods",
           kEndocarditis,
           60,
           {{kQuestionValveAndClinicalSetting, kAnswerNativeValveImmediate}},
           {},
           kOrganismGramNegativeRods,
           5587,
           {kMeropenem, kGentamicin},
           28,
           "4-6 weeks"});
    const DoseLine* gentamicin = FirstLineOf(groups_, kGentamicin);
    ASSERT_NE(gentamicin, nullptr);
    // Only rules out the synergy note. Any other text, or none, passes.
    EXPECT_STRNE(gentamicin->text1, "Synergy dose; adjust to levels");
}

// The clearance is overwritten after Build has entered the patient. At 40, ampicillin keeps its 2
// g dose but goes from q4h to q8h, and gentamicin goes from q8h to q12h.
TEST_F(DemoModules, EndocarditisRenalBandsExtendTheIntervals) {
    Build(kEndocarditisEnterococcus);
    ctx_->creatinineClearance = 40.0f;
    ASSERT_NO_FATAL_FAILURE(ComputeExpecting(5574));
    const DoseLine* ampicillin = FirstLineOf(groups_, kAmpicillin);
    ASSERT_NE(ampicillin, nullptr);
    EXPECT_STREQ(ampicillin->doseText, "2");
    EXPECT_STREQ(ampicillin->frequency, "q8h");
    EXPECT_STREQ(ampicillin->text1, "Renal function reduced: interval extended");
    const DoseLine* gentamicin = FirstLineOf(groups_, kGentamicin);
    ASSERT_NE(gentamicin, nullptr);
    EXPECT_STREQ(gentamicin->frequency, "q12h");
}

// The score is computed straight from ctx_ without Compute. Two surgery items give 5, and adding
// the prosthetic valve answer brings it to 8, so that answer adds 3.
TEST_F(DemoModules, EndocarditisEmergentSurgeryScoreFromTheKnowledgeBase) {
    StartCase(kEndocarditis, 50);
    AddConceptPair(&ctx_->surgeryItems, kSeveritySevere, 0, false); // severe heart failure
    AddConceptPair(&ctx_->surgeryItems, 62050000000901, 0, false);  // prosthetic dehiscence
    EXPECT_EQ(ComputeEmergentSurgeryScore(ctx_), 5);
    Answer(kQuestionValveAndClinicalSetting, kAnswerProstheticValve);
    EXPECT_EQ(ComputeEmergentSurgeryScore(ctx_), 8);
}

// ---- Endocarditis prophylaxis ----

constexpr ConceptId kProcedureQuestion = kQuestionProcedure;
constexpr ConceptId kCardiacRiskQuestion = kQuestionCardiacRisk;
constexpr ConceptId kUnableToTakeOrals = kFactorUnableToTakeOralMedications;

// Prophylaxis cases whose cardiac-risk answer is derived from ticked conditions, as the Cardiac
// Risk page derives it.
class DemoProphylaxis : public DemoModules {
  protected:
    // The score step of the Cardiac Risk page: the letter of the ticked
    // conditions becomes the answer of the cardiac-risk question.
    char TickConditions(std::initializer_list<ConceptId> conditions) {
        // The conditions are cleared on each call, so the letter reflects only this call's list.
        // Answers are not cleared, so repeated calls append further cardiac-risk answers.
        FreeConceptList(&ctx_->cardiacConditions);
        for (ConceptId condition : conditions) {
            AddConceptPair(&ctx_->cardiacConditions, condition, 0, false);
        }
        const char letter = GetCardiacRiskLetter(ctx_);
        // Only H, M and R have their own answers. Any other letter, N included, maps to the
        // negligible-risk answer.
        const ConceptId answer = letter == 'H'   ? kAnswerHighRisk
                                 : letter == 'M' ? kAnswerModerateRisk
                                 : letter == 'R' ? kAnswerRelativelyModerateRisk
                                                 : kAnswerNegligibleRisk;
        Answer(kCardiacRiskQuestion, answer);
        return letter;
    }
    // A genitourinary procedure of risk letter H for a patient with one
    // cardiac condition.
    void StartGenitourinaryCase(ConceptId condition, char letter) {
        StartCase(kProphylaxis, 45);
        Answer(kProcedureQuestion, kAnswerGenitourinaryTractProcedure);
        // Both the general genitourinary answer and the specific procedure answer are entered for
        // the same question.
        Answer(kProcedureQuestion, kAnswerGenitourinaryProcedure1H);
        ASSERT_EQ(TickConditions({condition}), letter);
    }
};

TEST_F(DemoProphylaxis, CardiacRiskLettersOfTheConditions) {
    StartCase(kProphylaxis, 40);
    // The letter depends on the combination. The same condition that gives N alone gives R when
    // paired with another.
    EXPECT_EQ(TickConditions({62190000000901}), 'N');
    EXPECT_EQ(TickConditions({62180000000901, 62190000000901}), 'R');
    EXPECT_EQ(TickConditions({62180000000901, 62160000000901}), 'M');
    EXPECT_EQ(TickConditions({62160000000901, 62120000000901}), 'H');
}

TEST_F(DemoProphylaxis, HighRiskPatientBeforeAGenitourinaryProcedure) {
    ASSERT_NO_FATAL_FAILURE(StartGenitourinaryCase(62110000000901, 'H'));
    ASSERT_NO_FATAL_FAILURE(ComputeExpecting(5055));
    const RegimenView first = FirstRegimen(groups_);
    // The extra parentheses keep the braced set's comma from splitting the macro arguments.
    EXPECT_EQ(std::set<ConceptId>(first.drugs.begin(), first.drugs.end()),
              (std::set<ConceptId>{kAmpicillin, kGentamicin}));
    ASSERT_EQ(first.doses.size(), 2u);
    // PO/IV finds no oral rule for these two and gives the IV single doses
    // of the prophylaxis dose class.
    for (const DoseView& dose : first.doses) {
        EXPECT_EQ(dose.route, kRouteIV) << dose.name;
        EXPECT_EQ(dose.frequency, "Single dose") << dose.name;
        EXPECT_GT(dose.dailyCost, 0.0f) << dose.name;
    }
    EXPECT_STREQ(FirstLineOf(groups_, kAmpicillin)->doseText, "2");
    // 1.5 mg/kg of 66 kg is 99 mg. The expected 100 matches rounding to a multiple of 5, as with
    // the 65 of gentamicin above.
    EXPECT_STREQ(FirstLineOf(groups_, kGentamicin)->doseText, "100"); // 1.5 mg/kg of 66 kg
    // Single doses carry 0 days on both items.
    EXPECT_EQ(first.days, (std::vector<int>{0, 0}));
    EXPECT_TRUE(HoldsDrug(groups_, kVancomycin));
}

// The same answers are computed twice on one context. Ticking the factor afterwards keeps
// management 5064 but swaps oral amoxicillin for IV ampicillin.
TEST_F(DemoProphylaxis, ModerateRiskPatientGetsOralAmoxicillinUnlessOralsAreImpossible) {
    ASSERT_NO_FATAL_FAILURE(StartGenitourinaryCase(62150000000901, 'M'));
    ASSERT_NO_FATAL_FAILURE(ComputeExpecting(5064));
    RegimenView first = FirstRegimen(groups_);
    ASSERT_EQ(first.doses.size(), 1u);
    EXPECT_EQ(first.doses[0].drug, kAmoxicillin);
    EXPECT_EQ(first.doses[0].route, kRoutePO);
    EXPECT_EQ(first.doses[0].doseText, "2");
    EXPECT_EQ(first.doses[0].frequency, "Single dose");

    Tick(kUnableToTakeOrals);
    ASSERT_NO_FATAL_FAILURE(ComputeExpecting(5064));
    EXPECT_FALSE(HoldsDrug(groups_, kAmoxicillin));
    first = FirstRegimen(groups_);
    ASSERT_EQ(first.doses.size(), 1u);
    EXPECT_EQ(first.doses[0].drug, kAmpicillin);
    EXPECT_EQ(first.doses[0].route, kRouteIV);
}

// ---- Joint infection ----

constexpr ConceptId kJointKindQuestion = kQuestionJointInfectionType;
constexpr ConceptId kJointPictureQuestion = kQuestionClinicalPicture;

TEST_F(DemoModules, JointInfectionNativeMonarticular) {
    Check({"joint infection, native joint, acute monarticular",
           kJointInfection,
           50,
           {{kJointKindQuestion, kAnswerSepticArthritisNativeJoint},
            {kJointPictureQuestion, kAnswerAcuteMonarticularArthritis}},
           {},
           0,
           5246,
           {kVancomycin, kCeftriaxone},
           14,
           "14 - 28 days"});
    for (const DoseView& dose : FirstRegimen(groups_).doses) {
        EXPECT_EQ(dose.route, kRouteIV) << dose.name;
    }
}

// A rifampin susceptibility result entered for the organism, together with the knee prosthesis
// answers, leads to management 5249 and the oral regimen 1539.
TEST_F(DemoModules, JointInfectionRetainedProsthesisTakesTheOralRegimens) {
    StartCase(kJointInfection, 70);
    Answer(kJointKindQuestion, kAnswerProstheticJointInfection);
    Answer(kJointPictureQuestion, kAnswerKneeProsthesis);
    Organism(kOrganismStaphylococcusAureus);
    ConceptNode* result =
        AddConceptPair(&ctx_->susceptibilities, kOrganismStaphylococcusAureus, kRifampin, false);
    ASSERT_NE(result, nullptr);
    result->value1.SetFloat(1.0f);
    ASSERT_NO_FATAL_FAILURE(ComputeExpecting(5249));
    const RegimenView first = FirstRegimen(groups_);
    EXPECT_EQ(first.regimenId, 1539);
    EXPECT_EQ(std::set<ConceptId>(first.drugs.begin(), first.drugs.end()),
              (std::set<ConceptId>{kCiprofloxacin, kRifampin}));
    ASSERT_EQ(first.doses.size(), 2u);
    for (const DoseView& dose : first.doses) {
        EXPECT_EQ(dose.route, kRoutePO) << dose.name;
    }
    // The prosthetic-joint dose class 18 of ciprofloxacin.
    EXPECT_STREQ(FirstLineOf(groups_, kCiprofloxacin)->doseText, "750");
    // Both drugs of regimen 1539 run 42 days.
    EXPECT_EQ(first.days, (std::vector<int>{42, 42}));
    // The suppressive sulfamethoxazole/trimethoprim course.
    for (const RegimenItem* item = groups_->items; item != nullptr; item = item->next) {
        if (item->drugId == kDrugSulfamethoxazoleTrimethoprim) {
            EXPECT_EQ(item->regimenId, 2332);
            EXPECT_STREQ(item->durationText, "9 months");
            ASSERT_NE(item->doses, nullptr);
            EXPECT_EQ(item->doses->route, kRoutePO);
        }
    }
    EXPECT_TRUE(HoldsDrug(groups_, kDrugSulfamethoxazoleTrimethoprim));
}

// ---- Meningitis ----

TEST_F(DemoModules, MeningitisEmpiricByAgeAndShunt) {
    // The three meningitis cases run in one test. Each Check restarts the case through StartCase,
    // so earlier answers and factors do not carry over.
    Check({"meningitis, adult under 50",
           kMeningitis,
           30,
           {},
           {},
           0,
           5685,
           {kVancomycin, kCeftriaxone},
           10,
           "10-14"});
    // The meningitis dose class: ceftriaxone every 12 hours, vancomycin every 8.
    EXPECT_STREQ(FirstLineOf(groups_, kCeftriaxone)->frequency, "q12h");
    EXPECT_STREQ(FirstLineOf(groups_, kVancomycin)->frequency, "q8h");
    for (const DoseView& dose : FirstRegimen(groups_).doses) {
        EXPECT_EQ(dose.route, kRouteIV) << dose.name;
    }
    EXPECT_TRUE(HoldsDrug(groups_, kMeropenem));

    // Age 62 alone moves the case to 5686, which adds ampicillin to the empiric pair.
    Check({"meningitis, age 50 or more",
           kMeningitis,
           62,
           {},
           {},
           0,
           5686,
           {kVancomycin, kCeftriaxone, kAmpicillin},
           10,
           "10-14"});
    EXPECT_STREQ(FirstLineOf(groups_, kAmpicillin)->frequency, "q4h");

    // The shunt regimen shows the rifampin dose class that the dose setup
    // gives meningitis: 600 mg once a day.
    Check({"meningitis, adult with a CNS shunt",
           kMeningitis,
           40,
           {},
           {kFactorCnsShunt},
           0,
           5683,
           {kVancomycin, kRifampin},
           10,
           "10-14"});
    // Checked after the third Check, so groups_ holds the shunt case's result.
    const DoseLine* rifampin = FirstLineOf(groups_, kRifampin);
    ASSERT_NE(rifampin, nullptr);
    EXPECT_STREQ(rifampin->doseText, "600");
    EXPECT_STREQ(rifampin->frequency, "q24h");
    EXPECT_EQ(rifampin->route, kRouteIV);
}

// ---- Neutropenic fever ----

TEST_F(DemoModules, NeutropenicFeverWithoutRiskCondition) {
    // The duration is a note only: no days and no duration text on the items.
    Check({"neutropenic fever, no risk condition",
           kNeutropenicFever,
           55,
           {{kQuestionNeutropenia, kAnswerYes}, {kQuestionFeverOrNeutropenia, kAnswerYes}},
           {},
           0,
           5443,
           {kCefepime},
           0,
           ""});
    // Default dose class 1 of the dose setup: 2 g every 8 hours; IV/PO finds
    // the IV rule first.
    const DoseLine* cefepime = FirstLineOf(groups_, kCefepime);
    // A duration given only as a note leaves every item with 0 days and an empty text, as the row
    // above requires.
    ASSERT_NE(cefepime, nullptr);
    EXPECT_STREQ(cefepime->doseText, "2");
    EXPECT_STREQ(cefepime->frequency, "q8h");
    EXPECT_EQ(cefepime->route, kRouteIV);
    EXPECT_TRUE(HoldsDrug(groups_, kMeropenem));
}

// ---- Osteomyelitis ----

const DemoCase kOsteomyelitisContiguous{
    "osteomyelitis, adult, contiguous focus of the foot",
    kOsteomyelitis,
    40,
    {{kQuestionOsteomyelitisSite, kAnswerFoot}, {kQuestionKind, kAnswerContiguousFocus}},
    {},
    0,
    5400,
    {kCeftriaxone},
    42,
    "6 weeks"};

// The routes of the first lines of one regimen's items, and its drugs.
std::set<int> RoutesOf(const RegimenGroup* group, std::uint16_t regimen,
                       std::set<ConceptId>* drugs) {
    // Collects the route of each dosed item in one regimen and adds its drug to the caller's set.
    // Items without a dose line are skipped for both.
    std::set<int> routes;
    // The whole list is scanned, so items of the regimen are found even when they are not
    // adjacent.
    for (const RegimenItem* item = group->items; item != nullptr; item = item->next) {
        if (item->regimenId == regimen && item->doses != nullptr) {
            routes.insert(item->doses->route);
            drugs->insert(item->drugId);
        }
    }
    return routes;
}

TEST_F(DemoModules, OsteomyelitisContiguousFocus) {
    Check(kOsteomyelitisContiguous);
    // at(0) throws if the first regimen has no dose lines, and gtest reports that as a failure of
    // this test.
    EXPECT_EQ(FirstRegimen(groups_).doses.at(0).route, kRouteIV);
    // Rifampin and the fluoroquinolones of the class entry go PO/IV: the
    // oral rules.
    std::set<ConceptId> drugs;
    // A set equal to {kRoutePO} means every dosed item of regimen 62501 is given orally.
    EXPECT_EQ(RoutesOf(groups_, 62501, &drugs), std::set<int>{kRoutePO});
    EXPECT_TRUE(drugs.count(kCiprofloxacin) == 1 && drugs.count(kRifampin) == 1);
    const DoseLine* rifampin = FirstLineOf(groups_, kRifampin);
    ASSERT_NE(rifampin, nullptr);
    EXPECT_STREQ(rifampin->doseText, "600");
    EXPECT_STREQ(rifampin->frequency, "q24h");
    EXPECT_TRUE(HoldsDrug(groups_, kVancomycin));
}

// Same case, plus the factor. The drugs of regimen 62501 stay the same, but every one of their
// routes becomes IV.
TEST_F(DemoModules, OsteomyelitisWithoutOralRouteGivesEverythingIV) {
    Build(kOsteomyelitisContiguous);
    Tick(kFactorNoOralOrPoorAbsorption);
    ASSERT_NO_FATAL_FAILURE(ComputeExpecting(5400));
    std::set<ConceptId> drugs;
    EXPECT_EQ(RoutesOf(groups_, 62501, &drugs), std::set<int>{kRouteIV});
    EXPECT_TRUE(drugs.count(kCiprofloxacin) == 1 && drugs.count(kRifampin) == 1);
}

} // namespace
