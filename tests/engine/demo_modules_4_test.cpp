// Typical cases of sinusitis, sexually transmitted disease, surgical
// prophylaxis, surgical site infection and urinary tract infection, computed
// end to end through the demonstration knowledge base that kbc compiles from
// data/kb, as the Summary screen asks for them.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/regimen_pipeline.h"
#include "suite/concept_ids.h"
#include "tests/support/demo_case.h"

using namespace concepts;

namespace {

using Answer = DemoAnswer;

// Symptomatic lower tract infection with a urine specimen collected.
const std::vector<Answer> kLowerTractInfection = {
    {kQuestionUrinaryPresentation, kAnswerSymptomaticLowerTract},
    {kQuestionUrineSpecimen, kAnswerUrineSpecimenCollected}};

// One parameter row: the entries the screens would leave, followed by what the first computed
// group must show, with caveat prefixes in place of a note prefix. Rows are filled positionally,
// so this field order is the table's column order, and only clearance and organism may be left
// off. Because this sits in an anonymous namespace, it does not clash with the identically named
// DemoCase, PrintTo and Cases of the other suite.
struct DemoCase {
    // Used as the gtest parameter name by the generator lambda and printed by PrintTo. It must be
    // unique among the rows and hold only letters, digits and underscores.
    const char* name;
    ConceptId syndrome;
    int ageYears;
    bool male;
    // Question and answer pairs given to EnterCase. Four urinary rows share kLowerTractInfection;
    // SterilePyuria and the upper-tract rows write their own pairs, adding a therapy route or a
    // different presentation.
    std::vector<Answer> answers;
    // Each variant usually adds one factor to a base row's answers to move it to another
    // management. SinusitisSystemicToxicityIntravenous adds kFactorSystemicToxicity to the
    // after-viral-infection answer and expects 5233 with ceftriaxone IV first, where the plain row
    // expects 5222 with amoxicillin PO.
    std::vector<ConceptId> factors;
    // Compared with the managementId of the first group that Compute() leaves in groups_.
    ManagementId management;
    // Only a prefix is compared. Every surgical prophylaxis row and a few variants leave it null,
    // which skips the check.
    const char* logicStart; // the group's LogicText starts so (null: none)
    // This drug is also the one whose report note the test looks up for durationNoteStart.
    ConceptId firstDrug;    // of the first (recommended) regimen
    // Passed whole to ExpectItems. Each row gives drug, route, dose as display text, interval
    // text, a number and duration text. The number pairs with the text: 2 with "48 hours", 1 with
    // "1 day" or "1 dose", and 0 with "" where the module gives no duration.
    std::vector<ItemExpectation> items;
    // Checked by ExpectCaveats at the end of the test. Several urinary rows pass an empty list.
    std::vector<const char*> caveatStarts; // with the first regimen chosen
    // Rows whose first item carries no duration often state it here instead. StdLateLatentSyphilis
    // expects 0 and "" on penicillin G benzathine, and its note gives the three weekly doses;
    // SinusitisNasotrachealTube expects a note on treating for 2 days.
    const char* durationNoteStart;         // the report's note for the first drug
    // Only UrinaryTractInfectionLowerTractLowClearance lowers it, to 25 mL/min; its items then
    // differ from the 100 mL/min row in the sulfamethoxazole/trimethoprim dose ("0.5" for "1") and
    // the ciprofloxacin interval (q24h for q12h). The organism rows write 100.0f only to reach the
    // next field.
    float clearance = 100.0f;              // creatinine clearance, mL/min
    // The Staphylococcus saprophyticus and Enterococcus faecalis rows use the same
    // kLowerTractInfection answers as UrinaryTractInfectionLowerTractWoman. They differ only here,
    // yet expect 5087 and 5098 instead of 5009.
    ConceptId organism = 0;                // chosen on the Etiology screen (0: none)
};

// Found by argument-dependent lookup next to DemoCase, so gtest failure messages show the row's
// name rather than the struct's bytes.
void PrintTo(const DemoCase& demo, std::ostream* out) {
    *out << demo.name;
}

// Returns a function-local static built on the first call, after kLowerTractInfection, which four
// of its rows copy. ValuesIn copies the rows out of this reference when the suite is instantiated.
const std::vector<DemoCase>& Cases() {
    // The first five rows are one typical case per syndrome of this suite. The rest are variants
    // that reach other managements through factors, organisms, route answers or clearance.
    static const std::vector<DemoCase> cases = {
        {"SinusitisAcuteBacterialAfterViralInfection",
         kSyndromeSinusitis,
         40,
         false,
         {{kQuestionPresentation, kAnswerSinusitisAfterViralInfection}},
         {},
         5222,
         "Viral upper respiratory infections frequently precede the onset of acute bacterial "
         "sinusitis.",
         kDrugAmoxicillin,
         // Amoxicillin by the module's dose class 32; PO/IV takes the oral rules.
         {{kDrugAmoxicillin, kRoutePO, "875", "q12h", 10, "10 days"},
          {kDrugSulfamethoxazoleTrimethoprim, kRoutePO, "1", "q12h", 10, "10 days"},
          {kDrugDoxycycline, kRoutePO, "100", "q12h", 10, "10 days"}},
         {"Recommend the use of adjunctive therapy with systemic or topical decongestants",
          "Nasal cultures are not reliable for establishing the diagnosis"},
         nullptr},
        {"StdGonococcalAndChlamydialInfection",
         kSyndromeSexuallyTransmittedDisease,
         25,
         true,
         {{kQuestionKind, kAnswerGonococcalChlamydial}},
         {},
         5309,
         "Recommended therapy covers culprit organism, N. gonorrhoeae as well as C. trachomatis",
         kDrugCeftriaxone,
         // Ceftriaxone one IM dose, cefixime one oral dose by the module's
         // class 15, doxycycline for a week.
         {{kDrugCeftriaxone, kRouteIM, "250", "Single dose", 1, "1 dose"},
          {kDrugCefixime, kRoutePO, "400", "Single dose", 1, "1 dose"},
          {kDrugDoxycycline, kRoutePO, "100", "q12h", 7, "7 days"}},
         {"Patient compliance and reliability should always be considered",
          "Patients should be instructed to abstain from sexual intercourse until 7 days",
          "Patients should refer for evaluation and treatment all sex partners",
          "To maximize compliance with recommended therapies"},
         nullptr},
        {"SurgicalProphylaxisOpenHeartSurgery",
         kSyndromeSurgicalProphylaxis,
         60,
         true,
         {{kQuestionOperation, kAnswerCardiacSurgery}},
         {},
         5700,
         nullptr,
         kDrugCefazolin,
         // One dose before the incision; IV/PO takes the intravenous rules.
         // The module gives no duration.
         {{kDrugCefazolin, kRouteIV, "1", "Single dose", 0, ""},
          {kDrugCefuroxime, kRouteIV, "1.5", "Single dose", 0, ""},
          {kDrugVancomycin, kRouteIV, "1", "Single dose", 0, ""}},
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
         kSyndromeSurgicalSiteInfection,
         55,
         false,
         {{kQuestionAssociatedConditions, kAnswerSuperficialIncisionalInfection}},
         {},
         5372,
         "The recommended antimicrobial therapy empirically covers Staphylococcus aureus and "
         "Group A streptococcus. Empiric",
         kDrugClindamycin,
         // Every drug oral by the module's override, although its route class
         // is intravenous.
         {{kDrugClindamycin, kRoutePO, "300", "q6h", 14, "14 days"},
          {kDrugLinezolid, kRoutePO, "600", "q12h", 14, "14 days"}},
         {"Obtain gram stain of exudate and culture wound prior to initiating"},
         "Re-evaluate to determine if further antimicrobial therapy warranted."},
        {"UrinaryTractInfectionLowerTractWoman",
         kSyndromeUrinaryTractInfection,
         30,
         false,
         kLowerTractInfection,
         {},
         5009,
         "The recommended antibiotic is active against organisms commonly associated with lower "
         "tract urinary infections",
         kDrugSulfamethoxazoleTrimethoprim,
         // The module's default dose class 4; three days for
         // sulfamethoxazole/trimethoprim and the fluoroquinolones.
         {{kDrugSulfamethoxazoleTrimethoprim, kRoutePO, "1", "q12h", 3, "3 days"},
          {kDrugCiprofloxacin, kRoutePO, "250", "q12h", 3, "3 days"},
          {kDrugLevofloxacin, kRoutePO, "250", "q24h", 3, "3 days"}},
         {},
         nullptr},

        // Variants that take other rules, routes, dose classes and renal bands.
        {"SinusitisSystemicToxicityIntravenous",
         kSyndromeSinusitis,
         40,
         true,
         {{kQuestionPresentation, kAnswerSinusitisAfterViralInfection}},
         {kFactorSystemicToxicity},
         5233,
         "The recommended regimen provides specific coverage for Staphylococcus aureus",
         kDrugCeftriaxone,
         // The module's IV override for every drug; vancomycin 15 mg/kg of 70 kg.
         {{kDrugCeftriaxone, kRouteIV, "1", "q24h", 14, "14 days"},
          {kDrugVancomycin, kRouteIV, "1,050", "q12h", 14, "14 days"}},
         {"Recommend hospitalization for evaluation."},
         "Antimicrobial duration is dependent on the patient's response to therapy."},
        {"SinusitisFailureAfterFiveDays",
         kSyndromeSinusitis,
         40,
         false,
         {{kQuestionPresentation, kAnswerSinusitisAfterViralInfection}},
         {kFactorFailedAntibioticsFiveDays},
         5446,
         "Viral upper respiratory infections frequently precede the onset of acute bacterial "
         "sinusitis.",
         kDrugLevofloxacin,
         {{kDrugLevofloxacin, kRoutePO, "500", "q24h", 10, "10 days"},
          {kDrugMoxifloxacin, kRoutePO, "400", "q24h", 10, "10 days"}},
         {"If patient with recurrent sinusitis"},
         nullptr},
        {"StdTrichomoniasis",
         kSyndromeSexuallyTransmittedDisease,
         30,
         false,
         {{kQuestionKind, kAnswerTrichomoniasis}},
         {},
         5321,
         "Recommended therapy covers culprit organism, T. vaginalis.",
         kDrugMetronidazole,
         // The module's dose class 15: one oral dose of 2 g.
         {{kDrugMetronidazole, kRoutePO, "2", "Single dose", 1, "1 dose"}},
         {"Patient compliance and reliability should always be considered",
          "Sex partners should be notified and treated"},
         nullptr},
        {"StdEpididymitis",
         kSyndromeSexuallyTransmittedDisease,
         30,
         true,
         {{kQuestionKind, kAnswerEpididymitis}},
         {},
         5311,
         nullptr,
         kDrugCeftriaxone,
         {{kDrugCeftriaxone, kRouteIM, "250", "Single dose", 1, "1 dose"},
          {kDrugDoxycycline, kRoutePO, "100", "q12h", 10, "10 days"}},
         {"Hospitalization should be considered when severe pain suggests other diagnosis",
          "Testicular torsion should be considered in all cases"},
         nullptr},
        {"StdChancroid",
         kSyndromeSexuallyTransmittedDisease,
         30,
         true,
         {{kQuestionKind, kAnswerChancroid}},
         {},
         5298,
         "Recommended therapy covers culprit organism, Haemophilus ducreyi.",
         kDrugCeftriaxone,
         {{kDrugCeftriaxone, kRouteIM, "250", "Single dose", 1, "1 dose"},
          {kDrugCiprofloxacin, kRoutePO, "500", "q12h", 3, "3 days"}},
         {"Patients should be reexamined 3-7 days after initiation of therapy"},
         nullptr},
        {"SurgicalProphylaxisHighRateOfResistantStaphylococci",
         kSyndromeSurgicalProphylaxis,
         60,
         true,
         {{kQuestionOperation, kAnswerCardiacSurgery}},
         {kFactorHighWoundInfectionRate},
         5699,
         nullptr,
         kDrugVancomycin,
         {{kDrugVancomycin, kRouteIV, "1", "Single dose", 0, ""}},
         {"To maintain adequate vancomycin tissue levels during lengthy procedures",
          "The use of vancomycin does not cover gram-negative bacilli"},
         nullptr},
        {"SurgicalSiteInfectionSuperficialUnableToTakeOrals",
         kSyndromeSurgicalSiteInfection,
         55,
         true,
         {{kQuestionAssociatedConditions, kAnswerSuperficialIncisionalInfection}},
         {kFactorNoOralOrPoorAbsorptionSiteInfection},
         5374,
         "The recommended antimicrobial therapy empirically covers Staphylococcus aureus and "
         "Group A streptococcus. Empiric",
         kDrugCefazolin,
         // The module's route class: intravenous for every drug.
         {{kDrugCefazolin, kRouteIV, "1", "q8h", 14, "14 days"},
          {kDrugClindamycin, kRouteIV, "600", "q8h", 14, "14 days"}},
         {"Obtain gram stain of exudate, as well as wound and blood cultures"},
         nullptr},
        {"UrinaryTractInfectionUpperTractIntravenous",
         kSyndromeUrinaryTractInfection,
         30,
         false,
         {{kQuestionUrinaryPresentation, kAnswerUpperTractInfection},
          {kQuestionUrineSpecimen, kAnswerUrineSpecimenCollected},
          {kQuestionTherapyRoute, kAnswerSecondGroup}},
         {},
         5011,
         "The recommended intravenous antibiotic therapy is highly active against organisms",
         kDrugCeftriaxone,
         // Ceftriaxone IV for 14 days; the fluoroquinolones PO/IV, which takes
         // the oral rules, and 7 days for a woman without complications.
         {{kDrugCeftriaxone, kRouteIV, "1", "q24h", 14, "14 days"},
          {kDrugCiprofloxacin, kRoutePO, "500", "q12h", 7, "7 days"},
          {kDrugLevofloxacin, kRoutePO, "500", "q24h", 7, "7 days"}},
         {},
         nullptr},
        {"UrinaryTractInfectionLowerTractLowClearance",
         kSyndromeUrinaryTractInfection,
         30,
         false,
         kLowerTractInfection,
         {},
         5009,
         nullptr,
         kDrugSulfamethoxazoleTrimethoprim,
         // 25 mL/min: half a tablet, ciprofloxacin once a day.
         {{kDrugSulfamethoxazoleTrimethoprim, kRoutePO, "0.5", "q12h", 3, "3 days"},
          {kDrugCiprofloxacin, kRoutePO, "250", "q24h", 3, "3 days"},
          {kDrugLevofloxacin, kRoutePO, "250", "q24h", 3, "3 days"}},
         {},
         nullptr,
         25.0f},
        {"StdGenitalHerpesFirstEpisode",
         kSyndromeSexuallyTransmittedDisease,
         28,
         false,
         {{kQuestionKind, kAnswerGenitalHerpes}},
         {kFactorFirstHerpesEpisode},
         5299,
         "Recommended therapy covers both serotypes: HSV-1 & HSV-2.",
         kDrugAcyclovir,
         // Dose class 15 for all three; acyclovir PO/IV takes the oral rule.
         {{kDrugAcyclovir, kRoutePO, "400", "q8h", 7, "7 days"},
          {kDrugFamciclovir, kRoutePO, "250", "q8h", 7, "7 days"},
          {kDrugValacyclovir, kRoutePO, "1", "q12h", 7, "7 days"}},
         {"Treatment may be extended if healing is incomplete after 7 days of therapy.",
          "Patients should be advised to abstain from sexual activity when lesions"},
         nullptr},
        {"StdGenitalHerpesRecurrentEpisodic",
         kSyndromeSexuallyTransmittedDisease,
         28,
         true,
         {{kQuestionKind, kAnswerGenitalHerpes}},
         {kFactorRecurrentHerpesInfrequent},
         5302,
         "Recommended therapy covers both serotypes: HSV-1 & HSV-2. Most cases of recurrent "
         "genital herpes are caused by HSV-2. When treatment",
         kDrugAcyclovir,
         // Famciclovir and valacyclovir by the module's class 16, acyclovir by
         // the syndrome's class 3.
         {{kDrugAcyclovir, kRoutePO, "400", "q8h", 5, "5 days"},
          {kDrugFamciclovir, kRoutePO, "125", "q12h", 5, "5 days"},
          {kDrugValacyclovir, kRoutePO, "500", "q12h", 5, "5 days"}},
         {"Patients should be provided with antiviral therapy, or a prescription"},
         nullptr},
        {"StdSevereHerpesIntravenous",
         kSyndromeSexuallyTransmittedDisease,
         28,
         true,
         {{kQuestionKind, kAnswerGenitalHerpes}},
         {kFactorSevereHerpes},
         5300,
         "Recommended therapy covers both serotypes: HSV-1 & HSV-2. Most cases of recurrent "
         "genital herpes are caused by HSV-2. IV therapy",
         kDrugAcyclovir,
         // Dose class 2 and the IV override: 5 mg/kg of 70 kg.
         {{kDrugAcyclovir, kRouteIV, "350", "q8h", 7, "7 days"}},
         {},
         "Treat for 7 days or until clinical resolution is attained."},
        {"UrinaryTractInfectionStaphylococcusSaprophyticus",
         kSyndromeUrinaryTractInfection,
         30,
         false,
         kLowerTractInfection,
         {},
         5087,
         "The recommended therapy is active against Staphylococcus saprophyticus.",
         kDrugSulfamethoxazoleTrimethoprim,
         {{kDrugSulfamethoxazoleTrimethoprim, kRoutePO, "1", "q12h", 3, "3 days"},
          {kDrugCiprofloxacin, kRoutePO, "250", "q12h", 3, "3 days"}},
         {},
         nullptr,
         100.0f,
         kOrganismStaphylococcusSaprophyticus},
        {"UrinaryTractInfectionEnterococcusFaecalis",
         kSyndromeUrinaryTractInfection,
         30,
         false,
         kLowerTractInfection,
         {},
         5098,
         "The recommended antibiotic therapy is active targeted susceptible enterococci.",
         kDrugAmoxicillin,
         // Any drug other than the short-course ones gets 7 days.
         {{kDrugAmoxicillin, kRoutePO, "500", "q8h", 7, "7 days"}},
         {},
         nullptr,
         100.0f,
         kOrganismEnterococcusFaecalis},
        {"UrinaryTractInfectionSymptomaticSterilePyuria",
         kSyndromeUrinaryTractInfection,
         25,
         true,
         {{kQuestionUrinaryPresentation, kAnswerSymptomaticLowerTract},
          {kQuestionUrineSpecimen, kAnswerUrineSpecimenCollected},
          {kQuestionTherapyRoute, kAnswerMildestGroup}},
         {},
         5008,
         "Sexually active young adults between the ages of >15 and age <40 with symptomatic "
         "sterile pyuria",
         kDrugDoxycycline,
         // The module's dose classes 14 and 15 win over the default class 4.
         {{kDrugDoxycycline, kRoutePO, "100", "q12h", 7, "7 days"},
          {kDrugAzithromycin, kRoutePO, "1,000", "Single dose", 1, "1 day"},
          {kDrugOfloxacin, kRoutePO, "300", "q12h", 7, "7 days"},
          {kDrugLevofloxacin, kRoutePO, "500", "q24h", 7, "7 days"}},
         {"Assumes urine microscopic exam shows WBCs."},
         nullptr,
         100.0f,
         kOrganismUnknownAlternateGroup},
        {"SurgicalSiteInfectionPseudomonasAfterCardiacSurgery",
         kSyndromeSurgicalSiteInfection,
         65,
         true,
         {{kQuestionAssociatedConditions, kAnswerPseudomonasRisk},
          {kQuestionOperation, kAnswerCardiacSurgery}},
         {},
         5378,
         "The recommended antimicrobial therapy empirically covers methicillin-resistant "
         "Staphylococcus aureus, coagulase-negative Staphylococcus, and Pseudomonas aeruginosa.",
         kDrugVancomycin,
         // The module's dose class 2 for every drug; the duration is left to
         // the surgical intervention (a note only).
         {{kDrugVancomycin, kRouteIV, "1,050", "q12h", 0, ""},
          {kDrugCefepime, kRouteIV, "2", "q12h", 0, ""}},
         {"Obtain an immediate surgical consultation",
          "Obtain gram stain of exudate, as well as wound and blood cultures"},
         "Treatment duration should be determined according to the therapeutic surgical "
         "intervention"},
        {"SurgicalSiteInfectionBrainOrMeninges",
         kSyndromeSurgicalSiteInfection,
         50,
         false,
         {{kQuestionAssociatedConditions, kAnswerOtherSurgicalSiteInfection2},
          {kQuestionOperation, kAnswerSiteInfectionNeurosurgery}},
         {kFactorBrainOrMeninges},
         5385,
         "The recommended antimicrobial therapy empirically covers methicillin-resistant "
         "Staphylococcus aureus, coagulase-negative Staphylococcus, and Pseudomonas aeruginosa. "
         "Empiric coverage is advised until the etiologic organism(s) can be isolated and "
         "treatment can be guided by susceptibilities",
         kDrugVancomycin,
         // The module's dose class 1 for every drug: every 8 hours.
         {{kDrugVancomycin, kRouteIV, "1,050", "q8h", 0, ""},
          {kDrugCefepime, kRouteIV, "2", "q8h", 0, ""}},
         {"Obtain an immediate surgical consultation"},
         nullptr},
        {"SinusitisImmunocompromised",
         kSyndromeSinusitis,
         45,
         false,
         {{kQuestionPresentation, kAnswerSinusitisAfterViralInfection}},
         {kFactorImmunocompromisedSkin},
         5445,
         nullptr,
         kDrugAmoxicillin,
         // Amoxicillin by the module's dose class 33.
         {{kDrugAmoxicillin, kRoutePO, "1", "q8h", 10, "10 days"},
          {kDrugLevofloxacin, kRoutePO, "500", "q24h", 10, "10 days"}},
         {"Recommend adding adjunctive therapy: Guaifenesin 1200 mg PO every 12 hours"},
         nullptr},
        {"SurgicalProphylaxisContaminatedProcedure",
         kSyndromeSurgicalProphylaxis,
         50,
         true,
         {{kQuestionOperation, kAnswerContaminatedProcedure}},
         {},
         5707,
         nullptr,
         kDrugClindamycin,
         // Therapy rather than prophylaxis: the module's dose class 9 and five
         // days; gentamicin 5 mg/kg of 70 kg.
         {{kDrugClindamycin, kRouteIV, "600", "q8h", 5, "5 days"},
          {kDrugGentamicin, kRouteIV, "350", "q24h", 5, "5 days"},
          {kDrugCiprofloxacin, kRouteIV, "400", "q12h", 5, "5 days"},
          {kDrugLevofloxacin, kRouteIV, "500", "q24h", 5, "5 days"}},
         {"To maintain adequate tissue antibiotic levels during lengthy procedures, "
          "intra-operative "
          "re-dosing of the beta-lactam antimicrobial or clindamycin",
          "Use of antimicrobials for the indicated procedure is considered therapy rather than "
          "prophylaxis",
          "Common pathogens involved in contaminated procedures"},
         nullptr},
        {"SurgicalProphylaxisHeartTransplant",
         kSyndromeSurgicalProphylaxis,
         50,
         true,
         {{kQuestionOperation, kAnswerHeartTransplant}},
         {},
         5732,
         nullptr,
         kDrugCefazolin,
         {{kDrugCefazolin, kRouteIV, "1", "q8h", 2, "48 hours"},
          {kDrugCefuroxime, kRouteIV, "1.5", "q8h", 2, "48 hours"}},
         {"There is currently no evidence to support continuing antimicrobial prophylaxis",
          "Common pathogens involved in heart transplant procedures"},
         nullptr},
        {"StdLateLatentSyphilis",
         kSyndromeSexuallyTransmittedDisease,
         40,
         true,
         {{kQuestionKind, kAnswerSyphilis}},
         {kFactorLateLatentSyphilis},
         5303,
         "Recommended therapy covers culprit organism, T. pallidum.",
         kDrugPenicillinGBenzathine,
         // The module's dose class 15: 2.4 million units, once a week for three
         // weeks, which the duration note says once the regimen is chosen.
         {{kDrugPenicillinGBenzathine, kRouteIM, "2.4", "Single dose", 0, ""},
          {kDrugDoxycycline, kRoutePO, "100", "q12h", 28, "28 days"}},
         {"All patients who have syphilis should be tested for HIV infection",
          "Patients should be evaluated clinically for evidence of tertiary disease"},
         "Administer 3 doses at 1-week intervals."},
        {"SinusitisNasotrachealTube",
         kSyndromeSinusitis,
         70,
         true,
         {{kQuestionPresentation, kAnswerTransnasalTube}},
         {},
         5237,
         "Recommended regimen covers nosocomial pathogens commonly implicated in "
         "nasotracheal/nasogastric associated sinusitis.",
         kDrugCefepime,
         // Every drug IV by the module's override; no duration, a note.
         {{kDrugCefepime, kRouteIV, "2", "q8h", 0, ""},
          {kDrugVancomycin, kRouteIV, "1,050", "q12h", 0, ""},
          {kDrugPiperacillinTazobactam, kRouteIV, "4.5", "q6h", 0, ""}},
         {"Transnasal tubes should be replaced in another location"},
         "Treat for 2 days until culture results are available"},
        {"UrinaryTractInfectionUpperTractWithObstruction",
         kSyndromeUrinaryTractInfection,
         60,
         true,
         {{kQuestionUrinaryPresentation, kAnswerUpperTractInfection},
          {kQuestionUrineSpecimen, kAnswerUrineSpecimenCollected}},
         {kFactorUrinaryObstruction},
         5007,
         "Antibiotic therapy highly active against both negative rods",
         kDrugPiperacillinTazobactam,
         // PO/IV finds no oral rule and takes the intravenous one.
         {{kDrugPiperacillinTazobactam, kRouteIV, "4.5", "q6h", 14, "14 days"}},
         {"Consult urology for further evaluation and possible surgical drainage."},
         nullptr},
    };
    // Because cases is static, the reference returned stays valid for the rest of the program.
    return cases;
}

// The compiled knowledge base, shared by every case of a test suite.
class DemoKnowledgeBase4 : public DemoKbTest {
  protected:
    // The case as the screens leave it: syndrome chosen, adult patient data,
    // answers offered by the syndrome's questions, ticked factors and the
    // organism, if any.
    void Enter(const DemoCase& demo) {
        // DemoKnowledgeBase3 passes DemoOffers::kUnchecked here instead. If EnterCase fails
        // fatally, the wrapper returns from Enter before the patient is entered.
        ASSERT_NO_FATAL_FAILURE(EnterCase(demo.syndrome, demo.answers, demo.factors, demo.organism,
                                          DemoOffers::kChecked));
        // AdultOf70Kg fixes the weight at 70 kg, which every per-kg dose in the rows assumes: the
        // vancomycin "1,050" rows and the gentamicin and acyclovir "350" rows would all change at
        // another weight. Age, sex and clearance come from the row.
        EnterPatient(ctx_, AdultOf70Kg(demo.ageYears, demo.male, demo.clearance));
    }
};

// Test names take the form Syndromes/DemoModules4.TypicalCaseComputesARecommendation/StdChancroid,
// so this suite's name has to differ from DemoModules3's.
class DemoModules4 : public DemoKnowledgeBase4, public ::testing::WithParamInterface<DemoCase> {};

// For each row: compute, check the first group's management and logic prefix, then its first item,
// all items, the duration note and the caveats, in that order.
TEST_P(DemoModules4, TypicalCaseComputesARecommendation) {
    const DemoCase& demo = GetParam();
    Enter(demo);
    // Every row expects Compute() to return 1, with its result in groups_.
    EXPECT_EQ(Compute(), 1);
    // ASSERT rather than EXPECT, so a missing group ends the test before groups_ is dereferenced.
    ASSERT_NE(groups_, nullptr);
    EXPECT_EQ(groups_->managementId, demo.management);
    if (demo.logicStart != nullptr) {
        ExpectStartsWith(groups_->logicText, demo.logicStart);
    }
    // Asserted before reading the first item's drugId and line, which would otherwise dereference
    // a null list.
    ASSERT_NE(groups_->items, nullptr);
    // Streaming drugName shows which drug came first when the concept numbers differ.
    EXPECT_EQ(groups_->items->drugId, demo.firstDrug) << groups_->items->drugName;
    EXPECT_EQ(groups_->items->line, 1);

    // A fatal failure inside ExpectItems ends the test here, so the note and caveats are not
    // checked against a wrong item list.
    ASSERT_NO_FATAL_FAILURE(ExpectItems(demo.items));

    // Skipped for rows without a note prefix, which includes most rows whose items do carry a
    // duration.
    if (demo.durationNoteStart != nullptr) {
        ASSERT_NO_FATAL_FAILURE(
            ExpectDurationNote(demo.firstDrug, demo.durationNoteStart, nullptr));
    }

    // Not wrapped, and reached only when no earlier ASSERT has ended the test, so a fatal item or
    // note failure hides any caveat failures.
    ExpectCaveats(demo.caveatStarts);
}

// The lambda builds each test's last name part from the row's name; gtest rejects duplicate or
// non-identifier names at instantiation.
INSTANTIATE_TEST_SUITE_P(Syndromes, DemoModules4, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<DemoCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
