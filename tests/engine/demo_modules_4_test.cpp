// Typical cases of sinusitis, sexually transmitted disease, surgical
// prophylaxis, surgical site infection and urinary tract infection, computed
// end to end through the demonstration knowledge base that kbc compiles from
// data/kb, as the Summary screen asks for them.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/regimen_pipeline.h"
#include "tests/support/demo_case.h"

namespace {

constexpr ConceptId kSinusitis = 34950000000900ULL;
constexpr ConceptId kStd = 8098009ULL;
constexpr ConceptId kSurgicalProphylaxis = 35770000000906ULL;
constexpr ConceptId kSurgicalSiteInfection = 37120000000903ULL;
constexpr ConceptId kUrinaryTractInfection = 68566005ULL;

constexpr ConceptId kAmoxicillin = 870000003909ULL;
constexpr ConceptId kTrimethoprimSulfa = 1230000003909ULL;
constexpr ConceptId kDoxycycline = 370000003900ULL;
constexpr ConceptId kCeftriaxone = 520000003908ULL;
constexpr ConceptId kCefixime = 310000003905ULL;
constexpr ConceptId kCiprofloxacin = 110000003908ULL;
constexpr ConceptId kLevofloxacin = 17140000003902ULL;
constexpr ConceptId kCefazolin = 70000003906ULL;
constexpr ConceptId kCefuroxime = 560000003900ULL;
constexpr ConceptId kVancomycin = 1240000003900ULL;
constexpr ConceptId kClindamycin = 430000003909ULL;
constexpr ConceptId kLinezolid = 21280000003900ULL;
constexpr ConceptId kMetronidazole = 1070000003903ULL;
constexpr ConceptId kMoxifloxacin = 10160000003902ULL;
constexpr ConceptId kAcyclovir = 10000003901ULL;
constexpr ConceptId kFamciclovir = 14560000003902ULL;
constexpr ConceptId kValacyclovir = 15090000003904ULL;
constexpr ConceptId kAzithromycin = 900000003909ULL;
constexpr ConceptId kOfloxacin = 1130000003901ULL;
constexpr ConceptId kCefepime = 15440000003901ULL;
constexpr ConceptId kGentamicin = 140000003909ULL;
constexpr ConceptId kBenzathinePenicillin = 41860000000909ULL;
constexpr ConceptId kPiperacillinTazobactam = 1210000003901ULL;

constexpr ConceptId kWoundQuestion = 42640000000900ULL;
constexpr ConceptId kProcedureQuestion = 36190000000902ULL;

constexpr ConceptId kStdQuestion = 42620000000906ULL;
constexpr ConceptId kGenitalHerpes = 43740000000901ULL;

using Answer = DemoAnswer;

// Symptomatic lower tract infection with a urine specimen collected.
const std::vector<Answer> kLowerTractInfection = {{4140000000905ULL, 29170000000907ULL},
                                                  {4130000000902ULL, 2720000000909ULL}};

struct DemoCase {
    const char* name;
    ConceptId syndrome;
    int ageYears;
    bool male;
    std::vector<Answer> answers;
    std::vector<ConceptId> factors;
    ManagementId management;
    const char* logicStart; // the group's LogicText starts so (null: none)
    ConceptId firstDrug;    // of the first (recommended) regimen
    std::vector<ItemExpectation> items;
    std::vector<const char*> caveatStarts; // with the first regimen chosen
    const char* durationNoteStart;         // the report's note for the first drug
    float clearance = 100.0f;              // creatinine clearance, mL/min
    ConceptId organism = 0;                // chosen on the Etiology screen (0: none)
};

void PrintTo(const DemoCase& demo, std::ostream* out) {
    *out << demo.name;
}

const std::vector<DemoCase>& Cases() {
    static const std::vector<DemoCase> cases = {
        {"SinusitisAcuteBacterialAfterViralInfection",
         kSinusitis,
         40,
         false,
         {{31670000000900ULL, 42340000000908ULL}},
         {},
         5222,
         "Viral upper respiratory infections frequently precede the onset of acute bacterial "
         "sinusitis.",
         kAmoxicillin,
         // Amoxicillin by the module's dose class 32; PO/IV takes the oral rules.
         {{kAmoxicillin, kRoutePO, "875", "q12h", 10, "10 days"},
          {kTrimethoprimSulfa, kRoutePO, "1", "q12h", 10, "10 days"},
          {kDoxycycline, kRoutePO, "100", "q12h", 10, "10 days"}},
         {"Recommend the use of adjunctive therapy with systemic or topical decongestants",
          "Nasal cultures are not reliable for establishing the diagnosis"},
         nullptr},
        {"StdGonococcalAndChlamydialInfection",
         kStd,
         25,
         true,
         {{42620000000906ULL, 43760000000900ULL}},
         {},
         5309,
         "Recommended therapy covers culprit organism, N. gonorrhoeae as well as C. trachomatis",
         kCeftriaxone,
         // Ceftriaxone one IM dose, cefixime one oral dose by the module's
         // class 15, doxycycline for a week.
         {{kCeftriaxone, kRouteIM, "250", "Single dose", 1, "1 dose"},
          {kCefixime, kRoutePO, "400", "Single dose", 1, "1 dose"},
          {kDoxycycline, kRoutePO, "100", "q12h", 7, "7 days"}},
         {"Patient compliance and reliability should always be considered",
          "Patients should be instructed to abstain from sexual intercourse until 7 days",
          "Patients should refer for evaluation and treatment all sex partners",
          "To maximize compliance with recommended therapies"},
         nullptr},
        {"SurgicalProphylaxisOpenHeartSurgery",
         kSurgicalProphylaxis,
         60,
         true,
         {{kProcedureQuestion, 36200000000900ULL}},
         {},
         5700,
         nullptr,
         kCefazolin,
         // One dose before the incision; IV/PO takes the intravenous rules.
         // The module gives no duration.
         {{kCefazolin, kRouteIV, "1", "Single dose", 0, ""},
          {kCefuroxime, kRouteIV, "1.5", "Single dose", 0, ""},
          {kVancomycin, kRouteIV, "1", "Single dose", 0, ""}},
         {"Suggest recommending an additional antibiotic dose when a patient is removed from "
          "by-pass",
          "To maintain adequate tissue antibiotic levels during lengthy procedures, "
          "intra-operative "
          "re-dosing of the beta-lactam antimicrobial is recommended every 3 hours.",
          "Since there is no definitive evidence of an added benefit",
          "There is currently no evidence to support continuing antimicrobial prophylaxis",
          "Common pathogens involved in cardiothoracic procedure"},
         nullptr},
        {"SurgicalSiteInfectionSuperficialOral",
         kSurgicalSiteInfection,
         55,
         false,
         {{kWoundQuestion, 44960000000901ULL}},
         {},
         5372,
         "The recommended antimicrobial therapy empirically covers Staphylococcus aureus and "
         "Group A streptococcus. Empiric",
         kClindamycin,
         // Every drug oral by the module's override, although its route class
         // is intravenous.
         {{kClindamycin, kRoutePO, "300", "q6h", 14, "14 days"},
          {kLinezolid, kRoutePO, "600", "q12h", 14, "14 days"}},
         {"Obtain gram stain of exudate and culture wound prior to initiating"},
         "Re-evaluate to determine if further antimicrobial therapy warranted."},
        {"UrinaryTractInfectionLowerTractWoman",
         kUrinaryTractInfection,
         30,
         false,
         kLowerTractInfection,
         {},
         5009,
         "The recommended antibiotic is active against organisms commonly associated with lower "
         "tract urinary infections",
         kTrimethoprimSulfa,
         // The module's default dose class 4; three days for
         // sulfamethoxazole/trimethoprim and the fluoroquinolones.
         {{kTrimethoprimSulfa, kRoutePO, "1", "q12h", 3, "3 days"},
          {kCiprofloxacin, kRoutePO, "250", "q12h", 3, "3 days"},
          {kLevofloxacin, kRoutePO, "250", "q24h", 3, "3 days"}},
         {},
         nullptr},

        // Variants that take other rules, routes, dose classes and renal bands.
        {"SinusitisSystemicToxicityIntravenous",
         kSinusitis,
         40,
         true,
         {{31670000000900ULL, 42340000000908ULL}},
         {42400000000901ULL},
         5233,
         "The recommended regimen provides specific coverage for Staphylococcus aureus",
         kCeftriaxone,
         // The module's IV override for every drug; vancomycin 15 mg/kg of 70 kg.
         {{kCeftriaxone, kRouteIV, "1", "q24h", 14, "14 days"},
          {kVancomycin, kRouteIV, "1,050", "q12h", 14, "14 days"}},
         {"Recommend hospitalization for evaluation."},
         "Antimicrobial duration is dependent on the patient's response to therapy."},
        {"SinusitisFailureAfterFiveDays",
         kSinusitis,
         40,
         false,
         {{31670000000900ULL, 42340000000908ULL}},
         {42440000000903ULL},
         5446,
         "Viral upper respiratory infections frequently precede the onset of acute bacterial "
         "sinusitis.",
         kLevofloxacin,
         {{kLevofloxacin, kRoutePO, "500", "q24h", 10, "10 days"},
          {kMoxifloxacin, kRoutePO, "400", "q24h", 10, "10 days"}},
         {"If patient with recurrent sinusitis"},
         nullptr},
        {"StdTrichomoniasis",
         kStd,
         30,
         false,
         {{42620000000906ULL, 43820000000901ULL}},
         {},
         5321,
         "Recommended therapy covers culprit organism, T. vaginalis.",
         kMetronidazole,
         // The module's dose class 15: one oral dose of 2 g.
         {{kMetronidazole, kRoutePO, "2", "Single dose", 1, "1 dose"}},
         {"Patient compliance and reliability should always be considered",
          "Sex partners should be notified and treated"},
         nullptr},
        {"StdEpididymitis",
         kStd,
         30,
         true,
         {{42620000000906ULL, 43800000000909ULL}},
         {},
         5311,
         nullptr,
         kCeftriaxone,
         {{kCeftriaxone, kRouteIM, "250", "Single dose", 1, "1 dose"},
          {kDoxycycline, kRoutePO, "100", "q12h", 10, "10 days"}},
         {"Hospitalization should be considered when severe pain suggests other diagnosis",
          "Testicular torsion should be considered in all cases"},
         nullptr},
        {"StdChancroid",
         kStd,
         30,
         true,
         {{42620000000906ULL, 43730000000909ULL}},
         {},
         5298,
         "Recommended therapy covers culprit organism, Haemophilus ducreyi.",
         kCeftriaxone,
         {{kCeftriaxone, kRouteIM, "250", "Single dose", 1, "1 dose"},
          {kCiprofloxacin, kRoutePO, "500", "q12h", 3, "3 days"}},
         {"Patients should be reexamined 3-7 days after initiation of therapy"},
         nullptr},
        {"SurgicalProphylaxisHighRateOfResistantStaphylococci",
         kSurgicalProphylaxis,
         60,
         true,
         {{kProcedureQuestion, 36200000000900ULL}},
         {36440000000903ULL},
         5699,
         nullptr,
         kVancomycin,
         {{kVancomycin, kRouteIV, "1", "Single dose", 0, ""}},
         {"To maintain adequate vancomycin tissue levels during lengthy procedures",
          "The use of vancomycin does not cover gram-negative bacilli"},
         nullptr},
        {"SurgicalSiteInfectionSuperficialUnableToTakeOrals",
         kSurgicalSiteInfection,
         55,
         true,
         {{kWoundQuestion, 44960000000901ULL}},
         {45030000000905ULL},
         5374,
         "The recommended antimicrobial therapy empirically covers Staphylococcus aureus and "
         "Group A streptococcus. Empiric",
         kCefazolin,
         // The module's route class: intravenous for every drug.
         {{kCefazolin, kRouteIV, "1", "q8h", 14, "14 days"},
          {kClindamycin, kRouteIV, "600", "q8h", 14, "14 days"}},
         {"Obtain gram stain of exudate, as well as wound and blood cultures"},
         nullptr},
        {"UrinaryTractInfectionUpperTractIntravenous",
         kUrinaryTractInfection,
         30,
         false,
         {{4140000000905ULL, 29160000000901ULL},
          {4130000000902ULL, 2720000000909ULL},
          {3780000000902ULL, 5400000000904ULL}},
         {},
         5011,
         "The recommended intravenous antibiotic therapy is highly active against organisms",
         kCeftriaxone,
         // Ceftriaxone IV for 14 days; the fluoroquinolones PO/IV, which takes
         // the oral rules, and 7 days for a woman without complications.
         {{kCeftriaxone, kRouteIV, "1", "q24h", 14, "14 days"},
          {kCiprofloxacin, kRoutePO, "500", "q12h", 7, "7 days"},
          {kLevofloxacin, kRoutePO, "500", "q24h", 7, "7 days"}},
         {},
         nullptr},
        {"UrinaryTractInfectionLowerTractLowClearance",
         kUrinaryTractInfection,
         30,
         false,
         kLowerTractInfection,
         {},
         5009,
         nullptr,
         kTrimethoprimSulfa,
         // 25 mL/min: half a tablet, ciprofloxacin once a day.
         {{kTrimethoprimSulfa, kRoutePO, "0.5", "q12h", 3, "3 days"},
          {kCiprofloxacin, kRoutePO, "250", "q24h", 3, "3 days"},
          {kLevofloxacin, kRoutePO, "250", "q24h", 3, "3 days"}},
         {},
         nullptr,
         25.0f},
        {"StdGenitalHerpesFirstEpisode",
         kStd,
         28,
         false,
         {{kStdQuestion, kGenitalHerpes}},
         {43900000000902ULL},
         5299,
         "Recommended therapy covers both serotypes: HSV-1 & HSV-2.",
         kAcyclovir,
         // Dose class 15 for all three; acyclovir PO/IV takes the oral rule.
         {{kAcyclovir, kRoutePO, "400", "q8h", 7, "7 days"},
          {kFamciclovir, kRoutePO, "250", "q8h", 7, "7 days"},
          {kValacyclovir, kRoutePO, "1", "q12h", 7, "7 days"}},
         {"Treatment may be extended if healing is incomplete after 7 days of therapy.",
          "Patients should be advised to abstain from sexual activity when lesions"},
         nullptr},
        {"StdGenitalHerpesRecurrentEpisodic",
         kStd,
         28,
         true,
         {{kStdQuestion, kGenitalHerpes}},
         {43910000000900ULL},
         5302,
         "Recommended therapy covers both serotypes: HSV-1 & HSV-2. Most cases of recurrent "
         "genital herpes are caused by HSV-2. When treatment",
         kAcyclovir,
         // Famciclovir and valacyclovir by the module's class 16, acyclovir by
         // the syndrome's class 3.
         {{kAcyclovir, kRoutePO, "400", "q8h", 5, "5 days"},
          {kFamciclovir, kRoutePO, "125", "q12h", 5, "5 days"},
          {kValacyclovir, kRoutePO, "500", "q12h", 5, "5 days"}},
         {"Patients should be provided with antiviral therapy, or a prescription"},
         nullptr},
        {"StdSevereHerpesIntravenous",
         kStd,
         28,
         true,
         {{kStdQuestion, kGenitalHerpes}},
         {43930000000907ULL},
         5300,
         "Recommended therapy covers both serotypes: HSV-1 & HSV-2. Most cases of recurrent "
         "genital herpes are caused by HSV-2. IV therapy",
         kAcyclovir,
         // Dose class 2 and the IV override: 5 mg/kg of 70 kg.
         {{kAcyclovir, kRouteIV, "350", "q8h", 7, "7 days"}},
         {},
         "Treat for 7 days or until clinical resolution is attained."},
        {"UrinaryTractInfectionStaphylococcusSaprophyticus",
         kUrinaryTractInfection,
         30,
         false,
         kLowerTractInfection,
         {},
         5087,
         "The recommended therapy is active against Staphylococcus saprophyticus.",
         kTrimethoprimSulfa,
         {{kTrimethoprimSulfa, kRoutePO, "1", "q12h", 3, "3 days"},
          {kCiprofloxacin, kRoutePO, "250", "q12h", 3, "3 days"}},
         {},
         nullptr,
         100.0f,
         19743000ULL},
        {"UrinaryTractInfectionEnterococcusFaecalis",
         kUrinaryTractInfection,
         30,
         false,
         kLowerTractInfection,
         {},
         5098,
         "The recommended antibiotic therapy is active targeted susceptible enterococci.",
         kAmoxicillin,
         // Any drug other than the short-course ones gets 7 days.
         {{kAmoxicillin, kRoutePO, "500", "q8h", 7, "7 days"}},
         {},
         nullptr,
         100.0f,
         78065002ULL},
        {"UrinaryTractInfectionSymptomaticSterilePyuria",
         kUrinaryTractInfection,
         25,
         true,
         {{4140000000905ULL, 29170000000907ULL},
          {4130000000902ULL, 2720000000909ULL},
          {3780000000902ULL, 2410000000906ULL}},
         {},
         5008,
         "Sexually active young adults between the ages of >15 and age <40 with symptomatic "
         "sterile pyuria",
         kDoxycycline,
         // The module's dose classes 14 and 15 win over the default class 4.
         {{kDoxycycline, kRoutePO, "100", "q12h", 7, "7 days"},
          {kAzithromycin, kRoutePO, "1,000", "Single dose", 1, "1 day"},
          {kOfloxacin, kRoutePO, "300", "q12h", 7, "7 days"},
          {kLevofloxacin, kRoutePO, "500", "q24h", 7, "7 days"}},
         {"Assumes urine microscopic exam shows WBCs."},
         nullptr,
         100.0f,
         2800000000906ULL},
        {"SurgicalSiteInfectionPseudomonasAfterCardiacSurgery",
         kSurgicalSiteInfection,
         65,
         true,
         {{kWoundQuestion, 44990000000906ULL}, {kProcedureQuestion, 36200000000900ULL}},
         {},
         5378,
         "The recommended antimicrobial therapy empirically covers methicillin-resistant "
         "Staphylococcus aureus, coagulase-negative Staphylococcus, and Pseudomonas aeruginosa.",
         kVancomycin,
         // The module's dose class 2 for every drug; the duration is left to
         // the surgical intervention (a note only).
         {{kVancomycin, kRouteIV, "1,050", "q12h", 0, ""},
          {kCefepime, kRouteIV, "2", "q12h", 0, ""}},
         {"Obtain an immediate surgical consultation",
          "Obtain gram stain of exudate, as well as wound and blood cultures"},
         "Treatment duration should be determined according to the therapeutic surgical "
         "intervention"},
        {"SurgicalSiteInfectionBrainOrMeninges",
         kSurgicalSiteInfection,
         50,
         false,
         {{kWoundQuestion, 44970000000907ULL}, {kProcedureQuestion, 45240000000905ULL}},
         {45080000000909ULL},
         5385,
         "The recommended antimicrobial therapy empirically covers methicillin-resistant "
         "Staphylococcus aureus, coagulase-negative Staphylococcus, and Pseudomonas aeruginosa. "
         "Empiric coverage is advised until the etiologic organism(s) can be isolated and "
         "treatment can be guided by susceptibilities",
         kVancomycin,
         // The module's dose class 1 for every drug: every 8 hours.
         {{kVancomycin, kRouteIV, "1,050", "q8h", 0, ""}, {kCefepime, kRouteIV, "2", "q8h", 0, ""}},
         {"Obtain an immediate surgical consultation"},
         nullptr},
        {"SinusitisImmunocompromised",
         kSinusitis,
         45,
         false,
         {{31670000000900ULL, 42340000000908ULL}},
         {43060000000902ULL},
         5445,
         nullptr,
         kAmoxicillin,
         // Amoxicillin by the module's dose class 33.
         {{kAmoxicillin, kRoutePO, "1", "q8h", 10, "10 days"},
          {kLevofloxacin, kRoutePO, "500", "q24h", 10, "10 days"}},
         {"Recommend adding adjunctive therapy: Guaifenesin 1200 mg PO every 12 hours"},
         nullptr},
        {"SurgicalProphylaxisContaminatedProcedure",
         kSurgicalProphylaxis,
         50,
         true,
         {{kProcedureQuestion, 36360000000909ULL}},
         {},
         5707,
         nullptr,
         kClindamycin,
         // Therapy rather than prophylaxis: the module's dose class 9 and five
         // days; gentamicin 5 mg/kg of 70 kg.
         {{kClindamycin, kRouteIV, "600", "q8h", 5, "5 days"},
          {kGentamicin, kRouteIV, "350", "q24h", 5, "5 days"},
          {kCiprofloxacin, kRouteIV, "400", "q12h", 5, "5 days"},
          {kLevofloxacin, kRouteIV, "500", "q24h", 5, "5 days"}},
         {"To maintain adequate tissue antibiotic levels during lengthy procedures, "
          "intra-operative "
          "re-dosing of the beta-lactam antimicrobial or clindamycin",
          "Use of antimicrobials for the indicated procedure is considered therapy rather than "
          "prophylaxis",
          "Common pathogens involved in contaminated procedures"},
         nullptr},
        {"SurgicalProphylaxisHeartTransplant",
         kSurgicalProphylaxis,
         50,
         true,
         {{kProcedureQuestion, 36970000000904ULL}},
         {},
         5732,
         nullptr,
         kCefazolin,
         {{kCefazolin, kRouteIV, "1", "q8h", 2, "48 hours"},
          {kCefuroxime, kRouteIV, "1.5", "q8h", 2, "48 hours"}},
         {"There is currently no evidence to support continuing antimicrobial prophylaxis",
          "Common pathogens involved in heart transplant procedures"},
         nullptr},
        {"StdLateLatentSyphilis",
         kStd,
         40,
         true,
         {{kStdQuestion, 43750000000903ULL}},
         {43870000000902ULL},
         5303,
         "Recommended therapy covers culprit organism, T. pallidum.",
         kBenzathinePenicillin,
         // The module's dose class 15: 2.4 million units, once a week for three
         // weeks, which the duration note says once the regimen is chosen.
         {{kBenzathinePenicillin, kRouteIM, "2.4", "Single dose", 0, ""},
          {kDoxycycline, kRoutePO, "100", "q12h", 28, "28 days"}},
         {"All patients who have syphilis should be tested for HIV infection",
          "Patients should be evaluated clinically for evidence of tertiary disease"},
         "Administer 3 doses at 1-week intervals."},
        {"SinusitisNasotrachealTube",
         kSinusitis,
         70,
         true,
         {{31670000000900ULL, 39010000000902ULL}},
         {},
         5237,
         "Recommended regimen covers nosocomial pathogens commonly implicated in "
         "nasotracheal/nasogastric associated sinusitis.",
         kCefepime,
         // Every drug IV by the module's override; no duration, a note.
         {{kCefepime, kRouteIV, "2", "q8h", 0, ""},
          {kVancomycin, kRouteIV, "1,050", "q12h", 0, ""},
          {kPiperacillinTazobactam, kRouteIV, "4.5", "q6h", 0, ""}},
         {"Transnasal tubes should be replaced in another location"},
         "Treat for 2 days until culture results are available"},
        {"UrinaryTractInfectionUpperTractWithObstruction",
         kUrinaryTractInfection,
         60,
         true,
         {{4140000000905ULL, 29160000000901ULL}, {4130000000902ULL, 2720000000909ULL}},
         {2030000000908ULL},
         5007,
         "Antibiotic therapy highly active against both negative rods",
         kPiperacillinTazobactam,
         // PO/IV finds no oral rule and takes the intravenous one.
         {{kPiperacillinTazobactam, kRouteIV, "4.5", "q6h", 14, "14 days"}},
         {"Consult urology for further evaluation and possible surgical drainage."},
         nullptr},
    };
    return cases;
}

// The compiled knowledge base, shared by every case of a test suite.
class DemoKnowledgeBase4 : public DemoKbTest {
  protected:
    // The case as the screens leave it: syndrome chosen, adult patient data,
    // answers offered by the syndrome's questions, ticked factors and the
    // organism, if any.
    void Enter(const DemoCase& demo) {
        ASSERT_NO_FATAL_FAILURE(EnterCase(demo.syndrome, demo.answers, demo.factors, demo.organism,
                                          DemoOffers::kChecked));
        EnterPatient(ctx_, AdultOf70Kg(demo.ageYears, demo.male, demo.clearance));
    }
};

class DemoModules4 : public DemoKnowledgeBase4, public ::testing::WithParamInterface<DemoCase> {};

TEST_P(DemoModules4, TypicalCaseComputesARecommendation) {
    const DemoCase& demo = GetParam();
    Enter(demo);
    EXPECT_EQ(Compute(), 1);
    ASSERT_NE(groups_, nullptr);
    EXPECT_EQ(groups_->managementId, demo.management);
    if (demo.logicStart != nullptr) {
        ExpectStartsWith(groups_->logicText, demo.logicStart);
    }
    ASSERT_NE(groups_->items, nullptr);
    EXPECT_EQ(groups_->items->drugId, demo.firstDrug) << groups_->items->drugName;
    EXPECT_EQ(groups_->items->line, 1);

    ASSERT_NO_FATAL_FAILURE(ExpectItems(demo.items));

    if (demo.durationNoteStart != nullptr) {
        ASSERT_NO_FATAL_FAILURE(
            ExpectDurationNote(demo.firstDrug, demo.durationNoteStart, nullptr));
    }

    ExpectCaveats(demo.caveatStarts);
}

INSTANTIATE_TEST_SUITE_P(Syndromes, DemoModules4, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<DemoCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
