// Typical cases of peritonitis, pharyngitis, pneumonia, prostatitis and sepsis
// computed end to end through the demonstration knowledge base in data/kb, as
// kbc compiles it and the Summary screen asks for it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/kb_entries.h"
#include "engine/regimen_pipeline.h"
#include "modules/scores.h"
#include "suite/concept_list.h"
#include "tests/support/demo_case.h"

namespace {

constexpr ConceptId kPeritonitis = 37400000000904ULL;
constexpr ConceptId kPharyngitis = 37616004ULL;
constexpr ConceptId kPneumonia = 60363000ULL;
constexpr ConceptId kProstatitis = 9713002ULL;
constexpr ConceptId kSepsis = 91302008ULL;

constexpr ConceptId kCefotaxime = 80000003908ULL;
constexpr ConceptId kCeftriaxone = 520000003908ULL;
constexpr ConceptId kCiprofloxacin = 110000003908ULL;
constexpr ConceptId kLevofloxacin = 17140000003902ULL;
constexpr ConceptId kPenicillinV = 45100000000904ULL;
constexpr ConceptId kBenzathinePenicillin = 41860000000909ULL;
constexpr ConceptId kAzithromycin = 900000003909ULL;
constexpr ConceptId kDoxycycline = 370000003900ULL;
constexpr ConceptId kOfloxacin = 1130000003901ULL;
constexpr ConceptId kTrimethoprimSulfa = 1230000003909ULL;
constexpr ConceptId kCefepime = 15440000003901ULL;
constexpr ConceptId kPiperacillinTazobactam = 1210000003901ULL;
constexpr ConceptId kVancomycin = 1240000003900ULL;
constexpr ConceptId kProcainePenicillin = 41880000000901ULL;
constexpr ConceptId kDiphtheriaAntitoxin = 7160000003903ULL;
constexpr ConceptId kErythromycin = 41840000000908ULL;

constexpr ConceptId kRapidStrepTest = 45750000000902ULL;
constexpr ConceptId kThroatCulture = 45760000000904ULL;
constexpr ConceptId kMonoSpotTest = 45770000000905ULL;
constexpr ConceptId kNegative = 45790000000909ULL;

constexpr ConceptId kFluoroquinolones = 40610000000902ULL;

using Answer = DemoAnswer;

struct DemoCase {
    const char* name;
    ConceptId syndrome;
    int ageYears;
    bool male;
    std::vector<Answer> answers;
    std::vector<ConceptId> factors;
    ManagementId management;
    const char* logicStart; // the group's LogicText starts so (null: none)
    const char* noteStart;  // the group's NoteText starts so (null: none)
    ConceptId firstDrug;    // of the first (recommended) regimen
    std::vector<ItemExpectation> items;
    const char* durationNoteStart; // the report's duration note of the first drug
    float clearance = 100.0f;      // creatinine clearance, mL/min
    ConceptId organism = 0;        // chosen on the Etiology screen (0: none)
};

void PrintTo(const DemoCase& demo, std::ostream* out) {
    *out << demo.name;
}

// Answers that several cases share.
const std::vector<Answer> kSpontaneousPeritonitis = {{37860000000903ULL, 37810000000900ULL}};
const std::vector<Answer> kAcuteProstatitis = {{31670000000900ULL, 6160000000904ULL}};
const std::vector<Answer> kCommunityPortOneTwo = {{3770000000904ULL, 5350000000909ULL},
                                                  {2380000000909ULL, 2410000000906ULL}};
// Neutropenic with fever and no organ dysfunction: two criteria, no infection
// stated.
const std::vector<Answer> kNeutropenicFever = {{43190000000906ULL, 2460000000908ULL},
                                               {43080000000905ULL, 43090000000907ULL},
                                               {43160000000901ULL, 43200000000908ULL}};

const std::vector<DemoCase>& Cases() {
    static const std::vector<DemoCase> cases = {
        {"PeritonitisSpontaneousBacterial",
         kPeritonitis,
         55,
         true,
         kSpontaneousPeritonitis,
         {},
         5265,
         "Empiric regimen for inpatient treatment of SBP",
         nullptr,
         kCefotaxime,
         {{kCefotaxime, kRouteIV, "2", "q8h", 7, "7-10 days"},
          {kCeftriaxone, kRouteIV, "1", "q24h", 7, "7-10 days"},
          // The fluoroquinolone regimen names the class; its members get the
          // module's default dose class 3.
          {kCiprofloxacin, kRouteIV, "400", "q12h", 7, "7-10 days"},
          {kLevofloxacin, kRouteIV, "500", "q24h", 7, "7-10 days"}},
         "Appropriate duration of treatment is not well established."},
        {"PharyngitisPositiveStreptococcalTest",
         kPharyngitis,
         30,
         false,
         {{45750000000902ULL, 45780000000907ULL}},
         {},
         5417,
         "Recommend antimicrobial regimen is active against Streptococcus pyogenes.",
         nullptr,
         kPenicillinV,
         {{kPenicillinV, kRoutePO, "500", "q12h", 10, "10 days"},
          {kBenzathinePenicillin, kRouteIM, "1.2", "Single dose", 1, "single IM dose"}},
         nullptr},
        {"PneumoniaCommunityAcquiredPortOneTwo",
         kPneumonia,
         40,
         false,
         kCommunityPortOneTwo,
         {},
         5618,
         "The recommended antibiotic regimen is active against most pathogens associated with "
         "community-acquired pneumonia",
         nullptr,
         kAzithromycin,
         // Azithromycin alone gets 5 days while the chosen regimen does not
         // hold it yet; every other drug 14 days.
         {{kAzithromycin, kRoutePO, "500", "q24h", 5, "5 days"},
          {kDoxycycline, kRoutePO, "100", "q12h", 14, "14 days"},
          {kLevofloxacin, kRoutePO, "500", "q24h", 14, "14 days"}},
         nullptr},
        {"ProstatitisAcuteYoungMan",
         kProstatitis,
         30,
         true,
         kAcuteProstatitis,
         {},
         5189,
         "Recommended antibiotic covers common pathogens, such as E. coli",
         nullptr,
         kOfloxacin,
         // PO/IV from the module gives the oral lines; ofloxacin's dose class
         // 30 comes from the module's dose setup.
         {{kOfloxacin, kRoutePO, "300", "q12h", 7, "7 days"},
          {kCiprofloxacin, kRoutePO, "500", "q12h", 7, "7 days"},
          {kTrimethoprimSulfa, kRoutePO, "1", "q12h", 7, "7 days"}},
         "Re-evaluate to determine if prolonged therapy is warranted"},
        {"SepsisNeutropenicWithoutSource",
         kSepsis,
         50,
         false,
         kNeutropenicFever,
         {},
         5253,
         "Recommended regimen cover common pathogens (Psuedomonas aeruginosa",
         "As part of initial evaluation obtain cultures of blood, lesions and diarrheal stool; "
         "chest radiograph; chest CT scan;",
         kCefepime,
         {{kCefepime, kRouteIV, "2", "q8h", 0, ""},
          {kPiperacillinTazobactam, kRouteIV, "4.5", "q6h", 0, ""}},
         // A neutropenic patient without systemic signs, once a regimen is chosen.
         "Determined by clinical senario:\n\nPersistent fever"},
        // Variants that take other rules, routes and dosing paths.
        {"PeritonitisSpontaneousBacterialLowClearance",
         kPeritonitis,
         55,
         true,
         kSpontaneousPeritonitis,
         {},
         5265,
         nullptr,
         nullptr,
         kCefotaxime,
         // Below 20 mL/min cefotaxime is given every 12 hours, levofloxacin
         // 250 mg every 48 hours.
         {{kCefotaxime, kRouteIV, "2", "q12h", 7, "7-10 days"},
          {kLevofloxacin, kRouteIV, "250", "q48h", 7, "7-10 days"}},
         nullptr,
         15.0f},
        {"PneumoniaCommunityAcquiredPortThreeFour",
         kPneumonia,
         70,
         true,
         {{3770000000904ULL, 5350000000909ULL}, {2380000000909ULL, 2430000000904ULL}},
         {},
         5666,
         "Empiric antibiotics for hospitalized patients with community-acquired pneumonia",
         nullptr,
         kCeftriaxone,
         {{kCeftriaxone, kRouteIV, "1", "q24h", 14, "7-14 days"},
          {kAzithromycin, kRouteIV, "500", "q24h", 14, "7-14 days"},
          {kLevofloxacin, kRouteIV, "500", "q24h", 14, "7-14 days"}},
         "7-14 days of therapy or until the patient has been afebrile"},
        {"ProstatitisAcuteUnableToTakeOrals",
         kProstatitis,
         30,
         true,
         kAcuteProstatitis,
         {43030000000906ULL},
         5189,
         nullptr,
         nullptr,
         kOfloxacin,
         {{kOfloxacin, kRouteIV, "400", "q12h", 7, "7 days"},
          {kCiprofloxacin, kRouteIV, "400", "q12h", 7, "7 days"}},
         nullptr},
        {"SepsisNeutropenicWithMucositis",
         kSepsis,
         50,
         false,
         kNeutropenicFever,
         {43210000000905ULL},
         5252,
         "Indicated patient has increased risk for infection complicated by methicillin-resistant",
         "As part of initial evaluation obtain cultures of blood, lesions and diarrheal stool; "
         "chest radiograph (chest CT for neutropenic patients);",
         kVancomycin,
         // 15 mg/kg of 70 kg.
         {{kVancomycin, kRouteIV, "1,050", "q12h", 0, ""},
          {kCefepime, kRouteIV, "2", "q8h", 0, ""}},
         nullptr},
        {"PharyngitisGonococcalRisk",
         kPharyngitis,
         25,
         true,
         {{kRapidStrepTest, kNegative}, {kThroatCulture, kNegative}, {kMonoSpotTest, kNegative}},
         {45430000000901ULL},
         5414,
         "Recommended regimen active against Neisseria gonococcus",
         "Data indicates increased risk for gonococcal pharyngitis.",
         kCeftriaxone,
         // Dose class 14; ceftriaxone is a cephalosporin and azithromycin is
         // named: one dose each.
         {{kCeftriaxone, kRouteIM, "250", "Single dose", 1, "1 dose"},
          {kAzithromycin, kRoutePO, "1,000", "Single dose", 1, "1 dose"},
          {kDoxycycline, kRoutePO, "100", "q12h", 7, "7 days"}},
         nullptr},
        {"PharyngitisDiphtheriticMembrane",
         kPharyngitis,
         30,
         false,
         {},
         {45420000000903ULL},
         5415,
         "Recommended regimen is the preferred treatment for Corynebacterium diphtheriae",
         nullptr,
         kProcainePenicillin,
         {{kProcainePenicillin, kRouteIM, "600,000", "q12h", 14, "14 days"},
          {kDiphtheriaAntitoxin, kRouteIM, "40,000", "Single dose", 1, "1 dose"},
          {kErythromycin, kRoutePO, "500", "q6h", 14, "14 days"}},
         "Switch to oral penicillin V"},
        {"PneumoniaHospitalAcquiredPortFive",
         kPneumonia,
         60,
         false,
         {{3770000000904ULL, 2390000000906ULL}, {2380000000909ULL, 2420000000901ULL}},
         {},
         5637,
         "Therapy directed toward hospital-acquired organisms",
         nullptr,
         kCefepime,
         {{kCefepime, kRouteIV, "2", "q8h", 14, "14 days"},
          {kPiperacillinTazobactam, kRouteIV, "4.5", "q6h", 14, "14 days"},
          {kLevofloxacin, kRouteIV, "500", "q24h", 14, "14 days"}},
         "At least 14 days with overall duration being based on response to therapy."},
        {"PneumoniaPneumococcusDirected",
         kPneumonia,
         40,
         false,
         kCommunityPortOneTwo,
         {},
         5670,
         "The recommended therapy is targeted at community-acquired Pneumococcal pneumonia.",
         nullptr,
         kLevofloxacin,
         {{kLevofloxacin, kRoutePO, "500", "q24h", 14, "14 days"},
          {kDoxycycline, kRoutePO, "100", "q12h", 14, "14 days"}},
         nullptr,
         100.0f,
         9861002ULL},
        {"SepsisRespiratorySource",
         kSepsis,
         45,
         true,
         {{43080000000905ULL, 43090000000907ULL},
          {43080000000905ULL, 43100000000900ULL},
          {43160000000901ULL, 43200000000908ULL},
          {43130000000905ULL, 43140000000902ULL},
          {43190000000906ULL, 2470000000902ULL},
          {2380000000909ULL, 2410000000906ULL}},
         {},
         5359,
         "Recommend regimen covers nosocomial respiratory pathogens",
         "As part of initial evaluation obtain cultures of blood, urine, respiratory secretions",
         kPiperacillinTazobactam,
         {{kPiperacillinTazobactam, kRouteIV, "4.5", "q6h", 0, ""},
          {kCefepime, kRouteIV, "2", "q8h", 0, ""},
          {kLevofloxacin, kRouteIV, "500", "q24h", 0, ""}},
         nullptr,
         100.0f,
         43360000000904ULL},
    };
    return cases;
}

// The compiled knowledge base, shared by every case of a test suite.
class DemoKnowledgeBase3 : public DemoKbTest {
  protected:
    // The case as the screens leave it: syndrome chosen, adult patient data,
    // answers and ticked factors, no organism.
    void Enter(const DemoCase& demo) {
        ASSERT_NO_FATAL_FAILURE(EnterCase(demo.syndrome, demo.answers, demo.factors, demo.organism,
                                          DemoOffers::kUnchecked));
        EnterPatient(ctx_, AdultOf70Kg(demo.ageYears, demo.male, demo.clearance));
    }
};

class DemoModules3 : public DemoKnowledgeBase3, public ::testing::WithParamInterface<DemoCase> {};

TEST_P(DemoModules3, TypicalCaseComputesARecommendation) {
    const DemoCase& demo = GetParam();
    Enter(demo);
    EXPECT_EQ(Compute(), 1);
    ASSERT_NE(groups_, nullptr);
    EXPECT_EQ(groups_->managementId, demo.management);
    if (demo.logicStart != nullptr) {
        ExpectStartsWith(groups_->logicText, demo.logicStart);
    }
    if (demo.noteStart != nullptr) {
        ExpectStartsWith(groups_->noteText, demo.noteStart);
    }
    ASSERT_NE(groups_->items, nullptr);
    EXPECT_EQ(groups_->items->drugId, demo.firstDrug) << groups_->items->drugName;
    EXPECT_EQ(groups_->items->line, 1);

    ASSERT_NO_FATAL_FAILURE(ExpectItems(demo.items));

    if (demo.durationNoteStart != nullptr) {
        RegimenItem* end = nullptr;
        ASSERT_NO_FATAL_FAILURE(ExpectDurationNote(demo.firstDrug, demo.durationNoteStart, &end));
    }
}

INSTANTIATE_TEST_SUITE_P(Syndromes, DemoModules3, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<DemoCase>& info) {
                             return std::string(info.param.name);
                         });

// The Fine Score pages of the demonstration knowledge base give the PORT class
// that the pneumonia rules read.
TEST_F(DemoKnowledgeBase3, PneumoniaFineScorePagesGiveThePortClass) {
    DemoCase demo{"PneumoniaFineScore",
                  kPneumonia,
                  70,
                  true,
                  {{3770000000904ULL, 5350000000909ULL}},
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
    auto points = [&](const KbRecord* record) {
        int sum = 0;
        for (const QuestionEntry& entry : QuestionTable(record)) {
            for (ConceptId item : ticked) {
                sum += entry.item == item ? entry.points : 0;
            }
        }
        return sum;
    };
    int page1 = points(ctx_->kbQuestion1);
    int page2 = points(ctx_->kbQuestion2);
    EXPECT_EQ(page1, 30);
    EXPECT_EQ(page2, 20);
    int total = 0;
    int portClass = 0;
    ConceptId answer = ComputePortClass(ctx_, page1, page2, &total, &portClass);
    EXPECT_EQ(total, 120);
    EXPECT_EQ(portClass, 4);
    ASSERT_EQ(answer, 2430000000904ULL);
    AddConceptPair(&ctx_->answers, 2380000000909ULL, answer, false);
    EXPECT_EQ(Compute(), 1);
    ASSERT_NE(groups_, nullptr);
    EXPECT_EQ(groups_->managementId, 5666);
    ASSERT_NE(groups_->items, nullptr);
    EXPECT_EQ(groups_->items->drugId, kCeftriaxone);
}

} // namespace
