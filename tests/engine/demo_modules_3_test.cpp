// Typical cases of peritonitis, pharyngitis, pneumonia, prostatitis and sepsis
// computed end to end through the demonstration knowledge base in data/kb, as
// kbc compiles it and the Summary screen asks for it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/kb_entries.h"
#include "engine/regimen_pipeline.h"
#include "modules/scores.h"
#include "suite/concept_ids.h"
#include "suite/concept_list.h"
#include "tests/support/demo_case.h"

using namespace concepts;

namespace {

using Answer = DemoAnswer;

// One parameter row: the entries the screens would leave (syndrome, age, sex, answers, ticked
// factors, clearance, organism), followed by what the first computed group must show. Rows in
// Cases() fill it positionally, so this field order is the table's column order. Only the two
// trailing fields have defaults, so a row may stop after durationNoteStart and get 100 mL/min and
// no organism.
struct DemoCase {
    // Becomes the gtest parameter name through the generator lambda at INSTANTIATE_TEST_SUITE_P
    // and is also what PrintTo prints. It must therefore be unique among the rows and hold only
    // letters, digits and underscores.
    const char* name;
    ConceptId syndrome;
    int ageYears;
    bool male;
    // Question and answer pairs handed to EnterCase. A question may appear more than once:
    // SepsisRespiratorySource gives kQuestionSirsCriteria twice, once for temperature and once for
    // heart rate.
    std::vector<Answer> answers;
    // Factor concepts ticked on entry. They are empty for the plain cases; a variant adds one
    // concept to move the same answers to another management, as kRiskSevereMucositis moves the
    // neutropenic fever answers from 5253 to 5252.
    std::vector<ConceptId> factors;
    // Compared with the managementId of the first group that Compute() leaves in groups_.
    ManagementId management;
    const char* logicStart; // the group's LogicText starts so (null: none)
    const char* noteStart;  // the group's NoteText starts so (null: none)
    ConceptId firstDrug;    // of the first (recommended) regimen
    // Passed whole to ExpectItems. Each row gives drug, route, dose as display text, interval
    // text, a number and duration text; the number pairs with the text, as 7 with "7-10 days" or 1
    // with "single IM dose". Rows expecting no duration in the item use 0 and "".
    std::vector<ItemExpectation> items;
    const char* durationNoteStart; // the report's duration note of the first drug
    // Only PeritonitisSpontaneousBacterialLowClearance lowers it, to 15 mL/min. The pneumococcus
    // and sepsis-source rows write 100.0f only because positional aggregate initialization must
    // pass this field to reach organism.
    float clearance = 100.0f;      // creatinine clearance, mL/min
    // With the same kCommunityPortOneTwo answers, kOrganismStreptococcusPneumoniae makes the
    // expected management 5670 with levofloxacin first, where the row without an organism expects
    // 5618 with azithromycin first.
    ConceptId organism = 0;        // chosen on the Etiology screen (0: none)
};

// Found by argument-dependent lookup in this anonymous namespace, so gtest prints the row's name
// in failure messages instead of the struct's raw bytes.
void PrintTo(const DemoCase& demo, std::ostream* out) {
    *out << demo.name;
}

// Answers that several cases share.
const std::vector<Answer> kSpontaneousPeritonitis = {
    {kQuestionPeritonitisType, kAnswerSpontaneousPeritonitis}};
// Shared by both acute prostatitis rows. The variant adds kFactorUnableToTakeOrals, keeps
// management 5189, and its ofloxacin line changes from PO 300 to IV 400.
const std::vector<Answer> kAcuteProstatitis = {{kQuestionPresentation, kAnswerAcuteProstatitis}};
// Community-acquired setting with the mildest PORT group. Used by the plain pneumonia row and by
// the pneumococcus-directed row, which differ only in the organism.
const std::vector<Answer> kCommunityPortOneTwo = {
    {kQuestionPneumoniaSetting, kAnswerCommunityAcquired},
    {kQuestionPortClass, kAnswerMildestGroup}};
// Neutropenic with fever and no organ dysfunction: two criteria, no infection
// stated.
const std::vector<Answer> kNeutropenicFever = {
    {kQuestionFeverOrNeutropenia, kAnswerYes},
    {kQuestionSirsCriteria, kAnswerSirsTemperature},
    {kQuestionOrganDysfunction, kAnswerNoOrganDysfunction}};

// Built on its first call as a function-local static, after the namespace-scope answer vectors
// above that its rows copy. ValuesIn copies the rows out of the returned reference when the suite
// is instantiated.
const std::vector<DemoCase>& Cases() {
    static const std::vector<DemoCase> cases = {
        {"PeritonitisSpontaneousBacterial",
         kSyndromePeritonitis,
         55,
         true,
         kSpontaneousPeritonitis,
         {},
         5265,
         "Empiric regimen for inpatient treatment of SBP",
         nullptr,
         kDrugCefotaxime,
         {{kDrugCefotaxime, kRouteIV, "2", "q8h", 7, "7-10 days"},
          {kDrugCeftriaxone, kRouteIV, "1", "q24h", 7, "7-10 days"},
          // The fluoroquinolone regimen names the class; its members get the
          // module's default dose class 3.
          {kDrugCiprofloxacin, kRouteIV, "400", "q12h", 7, "7-10 days"},
          {kDrugLevofloxacin, kRouteIV, "500", "q24h", 7, "7-10 days"}},
         "Appropriate duration of treatment is not well established."},
        {"PharyngitisPositiveStreptococcalTest",
         kSyndromePharyngitis,
         30,
         false,
         {{kQuestionRapidStreptococcalAntigenTest, kAnswerPositive}},
         {},
         5417,
         "Recommend antimicrobial regimen is active against Streptococcus pyogenes.",
         nullptr,
         kDrugPenicillinVPotassium,
         {{kDrugPenicillinVPotassium, kRoutePO, "500", "q12h", 10, "10 days"},
          {kDrugPenicillinGBenzathine, kRouteIM, "1.2", "Single dose", 1, "single IM dose"}},
         nullptr},
        {"PneumoniaCommunityAcquiredPortOneTwo",
         kSyndromePneumonia,
         40,
         false,
         kCommunityPortOneTwo,
         {},
         5618,
         "The recommended antibiotic regimen is active against most pathogens associated with "
         "community-acquired pneumonia",
         nullptr,
         kDrugAzithromycin,
         // Azithromycin alone gets 5 days while the chosen regimen does not
         // hold it yet; every other drug 14 days.
         {{kDrugAzithromycin, kRoutePO, "500", "q24h", 5, "5 days"},
          {kDrugDoxycycline, kRoutePO, "100", "q12h", 14, "14 days"},
          {kDrugLevofloxacin, kRoutePO, "500", "q24h", 14, "14 days"}},
         nullptr},
        {"ProstatitisAcuteYoungMan",
         kSyndromeProstatitis,
         30,
         true,
         kAcuteProstatitis,
         {},
         5189,
         "Recommended antibiotic covers common pathogens, such as E. coli",
         nullptr,
         kDrugOfloxacin,
         // PO/IV from the module gives the oral lines; ofloxacin's dose class
         // 30 comes from the module's dose setup.
         {{kDrugOfloxacin, kRoutePO, "300", "q12h", 7, "7 days"},
          {kDrugCiprofloxacin, kRoutePO, "500", "q12h", 7, "7 days"},
          {kDrugSulfamethoxazoleTrimethoprim, kRoutePO, "1", "q12h", 7, "7 days"}},
         "Re-evaluate to determine if prolonged therapy is warranted"},
        {"SepsisNeutropenicWithoutSource",
         kSyndromeSepsis,
         50,
         false,
         kNeutropenicFever,
         {},
         5253,
         "Recommended regimen cover common pathogens (Psuedomonas aeruginosa",
         "As part of initial evaluation obtain cultures of blood, lesions and diarrheal stool; "
         "chest radiograph; chest CT scan;",
         kDrugCefepime,
         {{kDrugCefepime, kRouteIV, "2", "q8h", 0, ""},
          {kDrugPiperacillinTazobactam, kRouteIV, "4.5", "q6h", 0, ""}},
         // A neutropenic patient without systemic signs, once a regimen is chosen.
         "Determined by clinical senario:\n\nPersistent fever"},
        // Variants that take other rules, routes and dosing paths.
        {"PeritonitisSpontaneousBacterialLowClearance",
         kSyndromePeritonitis,
         55,
         true,
         kSpontaneousPeritonitis,
         {},
         5265,
         nullptr,
         nullptr,
         kDrugCefotaxime,
         // Below 20 mL/min cefotaxime is given every 12 hours, levofloxacin
         // 250 mg every 48 hours.
         {{kDrugCefotaxime, kRouteIV, "2", "q12h", 7, "7-10 days"},
          {kDrugLevofloxacin, kRouteIV, "250", "q48h", 7, "7-10 days"}},
         nullptr,
         15.0f},
        {"PneumoniaCommunityAcquiredPortThreeFour",
         kSyndromePneumonia,
         70,
         true,
         {{kQuestionPneumoniaSetting, kAnswerCommunityAcquired},
          {kQuestionPortClass, kAnswerPortClassThreeFour}},
         {},
         5666,
         "Empiric antibiotics for hospitalized patients with community-acquired pneumonia",
         nullptr,
         kDrugCeftriaxone,
         {{kDrugCeftriaxone, kRouteIV, "1", "q24h", 14, "7-14 days"},
          {kDrugAzithromycin, kRouteIV, "500", "q24h", 14, "7-14 days"},
          {kDrugLevofloxacin, kRouteIV, "500", "q24h", 14, "7-14 days"}},
         "7-14 days of therapy or until the patient has been afebrile"},
        {"ProstatitisAcuteUnableToTakeOrals",
         kSyndromeProstatitis,
         30,
         true,
         kAcuteProstatitis,
         {kFactorUnableToTakeOrals},
         5189,
         nullptr,
         nullptr,
         kDrugOfloxacin,
         {{kDrugOfloxacin, kRouteIV, "400", "q12h", 7, "7 days"},
          {kDrugCiprofloxacin, kRouteIV, "400", "q12h", 7, "7 days"}},
         nullptr},
        {"SepsisNeutropenicWithMucositis",
         kSyndromeSepsis,
         50,
         false,
         kNeutropenicFever,
         {kRiskSevereMucositis},
         5252,
         "Indicated patient has increased risk for infection complicated by methicillin-resistant",
         "As part of initial evaluation obtain cultures of blood, lesions and diarrheal stool; "
         "chest radiograph (chest CT for neutropenic patients);",
         kDrugVancomycin,
         // 15 mg/kg of 70 kg.
         {{kDrugVancomycin, kRouteIV, "1,050", "q12h", 0, ""},
          {kDrugCefepime, kRouteIV, "2", "q8h", 0, ""}},
         nullptr},
        {"PharyngitisGonococcalRisk",
         kSyndromePharyngitis,
         25,
         true,
         {{kQuestionRapidStreptococcalAntigenTest, kAnswerNegative},
          {kQuestionThroatCulture, kAnswerNegative},
          {kQuestionMononucleosisSpotTest, kAnswerNegative}},
         {kFactorFellatio},
         5414,
         "Recommended regimen active against Neisseria gonococcus",
         "Data indicates increased risk for gonococcal pharyngitis.",
         kDrugCeftriaxone,
         // Dose class 14; ceftriaxone is a cephalosporin and azithromycin is
         // named: one dose each.
         {{kDrugCeftriaxone, kRouteIM, "250", "Single dose", 1, "1 dose"},
          {kDrugAzithromycin, kRoutePO, "1,000", "Single dose", 1, "1 dose"},
          {kDrugDoxycycline, kRoutePO, "100", "q12h", 7, "7 days"}},
         nullptr},
        {"PharyngitisDiphtheriticMembrane",
         kSyndromePharyngitis,
         30,
         false,
         {},
         {kFactorPseudomembrane},
         5415,
         "Recommended regimen is the preferred treatment for Corynebacterium diphtheriae",
         nullptr,
         kDrugPenicillinGProcaine,
         {{kDrugPenicillinGProcaine, kRouteIM, "600,000", "q12h", 14, "14 days"},
          {kDrugDiphtheriaAntitoxin, kRouteIM, "40,000", "Single dose", 1, "1 dose"},
          {kDrugErythromycin, kRoutePO, "500", "q6h", 14, "14 days"}},
         "Switch to oral penicillin V"},
        {"PneumoniaHospitalAcquiredPortFive",
         kSyndromePneumonia,
         60,
         false,
         {{kQuestionPneumoniaSetting, kAnswerHospitalAcquired},
          {kQuestionPortClass, kAnswerPortClassFive}},
         {},
         5637,
         "Therapy directed toward hospital-acquired organisms",
         nullptr,
         kDrugCefepime,
         {{kDrugCefepime, kRouteIV, "2", "q8h", 14, "14 days"},
          {kDrugPiperacillinTazobactam, kRouteIV, "4.5", "q6h", 14, "14 days"},
          {kDrugLevofloxacin, kRouteIV, "500", "q24h", 14, "14 days"}},
         "At least 14 days with overall duration being based on response to therapy."},
        {"PneumoniaPneumococcusDirected",
         kSyndromePneumonia,
         40,
         false,
         kCommunityPortOneTwo,
         {},
         5670,
         "The recommended therapy is targeted at community-acquired Pneumococcal pneumonia.",
         nullptr,
         kDrugLevofloxacin,
         {{kDrugLevofloxacin, kRoutePO, "500", "q24h", 14, "14 days"},
          {kDrugDoxycycline, kRoutePO, "100", "q12h", 14, "14 days"}},
         nullptr,
         100.0f,
         kOrganismStreptococcusPneumoniae},
        {"SepsisRespiratorySource",
         kSyndromeSepsis,
         45,
         true,
         {{kQuestionSirsCriteria, kAnswerSirsTemperature},
          {kQuestionSirsCriteria, kAnswerSirsHeartRate},
          {kQuestionOrganDysfunction, kAnswerNoOrganDysfunction},
          {kQuestionEvidenceOfInfection, kAnswerDocumentedInfection},
          {kQuestionFeverOrNeutropenia, kAnswerNo},
          {kQuestionPortClass, kAnswerMildestGroup}},
         {},
         5359,
         "Recommend regimen covers nosocomial respiratory pathogens",
         "As part of initial evaluation obtain cultures of blood, urine, respiratory secretions",
         kDrugPiperacillinTazobactam,
         {{kDrugPiperacillinTazobactam, kRouteIV, "4.5", "q6h", 0, ""},
          {kDrugCefepime, kRouteIV, "2", "q8h", 0, ""},
          {kDrugLevofloxacin, kRouteIV, "500", "q24h", 0, ""}},
         nullptr,
         100.0f,
         kOrganismSepsisSourceRespiratory},
    };
    // Because cases is static, the reference returned stays valid for the rest of the program.
    return cases;
}

// The compiled knowledge base, shared by every case of a test suite.
class DemoKnowledgeBase3 : public DemoKbTest {
  protected:
    // The case as the screens leave it: syndrome chosen, adult patient data,
    // answers and ticked factors, no organism.
    void Enter(const DemoCase& demo) {
        // ASSERT_NO_FATAL_FAILURE turns a fatal failure inside EnterCase into a return from Enter,
        // so no patient is entered on top of a failed case entry. DemoKnowledgeBase4 passes
        // DemoOffers::kChecked here instead.
        ASSERT_NO_FATAL_FAILURE(EnterCase(demo.syndrome, demo.answers, demo.factors, demo.organism,
                                          DemoOffers::kUnchecked));
        // AdultOf70Kg fixes the weight at 70 kg, which every per-kg dose in the rows assumes; at
        // another weight, a row such as SepsisNeutropenicWithMucositis would no longer get
        // "1,050". The clearance comes from the row: 100 mL/min unless the row sets it.
        EnterPatient(ctx_, AdultOf70Kg(demo.ageYears, demo.male, demo.clearance));
    }
};

// gtest builds a fresh fixture object for each parameter row. Inside the test, GetParam() returns
// that row.
class DemoModules3 : public DemoKnowledgeBase3, public ::testing::WithParamInterface<DemoCase> {};

TEST_P(DemoModules3, TypicalCaseComputesARecommendation) {
    const DemoCase& demo = GetParam();
    Enter(demo);
    // Compute() runs the pipeline on the entered case. Every row expects it to return 1 and to
    // leave its result in groups_.
    EXPECT_EQ(Compute(), 1);
    // ASSERT rather than EXPECT, so a missing group ends the test before groups_ is dereferenced
    // below.
    ASSERT_NE(groups_, nullptr);
    EXPECT_EQ(groups_->managementId, demo.management);
    // Text checks compare only a prefix. Rows with null skip them, as the variants that change
    // only doses or routes do.
    if (demo.logicStart != nullptr) {
        ExpectStartsWith(groups_->logicText, demo.logicStart);
    }
    if (demo.noteStart != nullptr) {
        ExpectStartsWith(groups_->noteText, demo.noteStart);
    }
    ASSERT_NE(groups_->items, nullptr);
    EXPECT_EQ(groups_->items->drugId, demo.firstDrug) << groups_->items->drugName;
    EXPECT_EQ(groups_->items->line, 1);

    // If ExpectItems fails fatally, the wrapper ends the test here, so the duration note is not
    // looked up on a wrong item list.
    ASSERT_NO_FATAL_FAILURE(ExpectItems(demo.items));

    // Only rows with a note prefix check the report's note. SepsisNeutropenicWithoutSource expects
    // no duration in its items (0 and "") and checks its duration text here instead.
    if (demo.durationNoteStart != nullptr) {
        RegimenItem* end = nullptr;
        ASSERT_NO_FATAL_FAILURE(ExpectDurationNote(demo.firstDrug, demo.durationNoteStart, &end));
    }
}

// Tests are named like
// Syndromes/DemoModules3.TypicalCaseComputesARecommendation/PharyngitisPositiveStreptococcalTest.
// The lambda builds the last part from each row's name, and gtest rejects duplicate or
// non-identifier names.
INSTANTIATE_TEST_SUITE_P(Syndromes, DemoModules3, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<DemoCase>& info) {
                             return std::string(info.param.name);
                         });

// The Fine Score pages of the demonstration knowledge base give the PORT class
// that the pneumonia rules read.
TEST_F(DemoKnowledgeBase3, PneumoniaFineScorePagesGiveThePortClass) {
    // Only the fields Enter reads matter here: a 70-year-old man, community-acquired setting and
    // no PORT class answered. Management, drug and items are zeroed, and the defaulted clearance
    // and organism give 100 mL/min and none.
    DemoCase demo{"PneumoniaFineScore",
                  kSyndromePneumonia,
                  70,
                  true,
                  {{kQuestionPneumoniaSetting, kAnswerCommunityAcquired}},
                  {},
                  0,
                  nullptr,
                  nullptr,
                  0,
                  {},
                  nullptr};
    Enter(demo);
    // Nursing home resident (10), altered mental status (20); urea nitrogen (20).
    const std::vector<ConceptId> ticked = {63901, 63909, 63922};
    // Scores one page: it walks that page's question table and adds the points of every entry
    // whose item is among the ticked concepts. An entry that matches nothing adds 0, and a concept
    // listed twice in ticked would count twice.
    auto points = [&](const KbRecord* record) {
        int sum = 0;
        for (const QuestionEntry& entry : QuestionTable(record)) {
            for (ConceptId item : ticked) {
                sum += entry.item == item ? entry.points : 0;
            }
        }
        return sum;
    };
    // The two pages are summed separately because ComputePortClass takes their sums as distinct
    // arguments.
    int page1 = points(ctx_->kbQuestion1);
    int page2 = points(ctx_->kbQuestion2);
    EXPECT_EQ(page1, 30);
    EXPECT_EQ(page2, 20);
    int total = 0;
    int portClass = 0;
    // ComputePortClass returns the answer concept and writes the score and class through the
    // pointers. With page sums of 30 and 20, the expected total is 120: the pages' 50 plus 70,
    // which matches the patient's age here. Class 4 maps to kAnswerPortClassThreeFour.
    ConceptId answer = ComputePortClass(ctx_, page1, page2, &total, &portClass);
    EXPECT_EQ(total, 120);
    EXPECT_EQ(portClass, 4);
    ASSERT_EQ(answer, kAnswerPortClassThreeFour);
    // The computed answer is stored as the PORT class answer, standing in for the screen. The next
    // Compute() must then reach management 5666 with ceftriaxone first, the same as the
    // PneumoniaCommunityAcquiredPortThreeFour row.
    AddConceptPair(&ctx_->answers, kQuestionPortClass, answer, false);
    EXPECT_EQ(Compute(), 1);
    ASSERT_NE(groups_, nullptr);
    EXPECT_EQ(groups_->managementId, 5666);
    ASSERT_NE(groups_->items, nullptr);
    EXPECT_EQ(groups_->items->drugId, kDrugCeftriaxone);
}

} // namespace
