// Pharyngitis module: streptococcal and mononucleosis tests, clinical
// criteria, age and the checklist, through the dispatchers.
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "modules/builtin_modules.h"
#include "suite/concept_ids.h"
#include "tests/modules/module_test_helpers.h"
#include "tests/support/module_harness.h"
#include "tests/support/module_tables.h"

using namespace concepts;

// The cases below name only the parts of a case that matter to them.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Added as a fourth answer to kQuestionKind beside fever, exudate and tender nodes. It raises the
// count to four criteria, which on its own yields rule 1396 with kT18 when both strep tests are
// not done. In the caveats test, four criteria with one negative rapid test give the same
// kT102/kT110 pair as a positive test.
constexpr ConceptId kC4 = 45320000000908ULL; // a fourth criterion, counted only
// Given as the answer to kQuestionMononucleosisSigns in the "mono work-up", "mono spot" and "acute
// HIV" cases. It counts as a sign of mononucleosis without being any named sign.
constexpr ConceptId kM3 = 45350000000901ULL; // another sign, counted only

// Expected text for rule 1391 in the "drooling" case. Empiric texts are compared with
// TextMatch::Whole, so every character of these constants, including double blanks, trailing
// blanks and a missing final period, must match the module's output exactly.
const char kT1[] =
    "Recommend emergent ENT consultation to evaluate for epiglottitis and radiological evaluation "
    "to rule out abscess/complicated infection.  Caution: Oral pharyngeal manipulation may cause "
    "laryngeal spasming resulting in airway obstruction.";
// Expected for rule 1389 when the bulging posterior pharynx is the only deep-neck factor, even
// with a positive rapid strep test.
const char kT2[] = "Recommend ENT consultation to evaluate for retro-pharyngeal abscess and "
                   "radiological evaluation to rule out abscess/complicated infection.";
// Expected for rule 1390, which wins for tonsil asymmetry even when the elevated tongue is also
// checked.
const char kT3[] = "Recommend ENT consultation to evaluate for peritonsillar abscess and "
                   "radiological evaluation to rule out abscess/complicated infection";
// Expected for rule 1392, which wins for the elevated tongue over the pseudomembrane.
const char kT4[] = "Recommend ENT consultation to evaluate for Ludwigs angina and radiological "
                   "evaluation to rule out abscess/complicated infection";
// First text of the "membrane" case (rule 1394). That case has no second text.
const char kT5[] =
    "Recommended regimen is the preferred treatment for Corynebacterium diphtheriae pharyngitis";
// Second text of the "fellatio" case (rule 1393), paired with kT7 as its first text.
const char kT6[] =
    "Data indicates increased risk for gonococcal pharyngitis. Obtain throat culture for N. "
    "gonorrhoeae. If result positive and no signs of dissemination then treat per above.";
const char kT7[] =
    "Recommended regimen active against Neisseria gonococcus and Chlamydia trichamonas";
// The trailing blank is part of the whole-text match for rule 1395.
const char kT8[] = "Recommend regimen is active against Arcanobacterium haemolyticum pharyngitis ";
// Second text paired with kT10 for rule 1398. It is shared by the untested child and the untested
// case with no age entered.
const char kT9[] =
    "Recommend rapid strep screen. If strep screen negative, then send a throat culture for group "
    "A Sreptococcus. If either test result is positive, then treat per the above recommendations.";
const char kT10[] = "Recommend regimen is active against streptococcus pyogenes.";
// Second text for rule 1453 (untested adult). In that case the first text slot is null.
const char kT11[] =
    "Recommend rapid strep screen. If strep screen negative, then diagnostic screening via throat "
    "culture and antimicrobial therapy is not indicated. If rapid strep screen result is positive, "
    "then treat per the above recommendations.";
// Expected for rule 1399: a mono sign, a negative mono spot, a negative rapid test and the culture
// not done, at age 25.
const char kT12[] = "Recommend evaluation of infectious mononucleosis.  Obtain IgG and IgM "
                    "antibodies to viral capsid antigens";
// Expected for rule 1401, reached by a positive mono spot test alone at age 40.
const char kT13[] =
    "Symptomatic management of infectious mononucleosis includes corticosteroids which produce "
    "symptomatic improvement, but their use in this usually benign and self-limited illness is not "
    "generally recommended. They are indicated if the patient has tonsillar hypertrophy that "
    "threatens to obstruct the airway, severe thrombocytopenia, or hemolytic anemia.";
// Expected for rule 1402: a mono sign with fever, the mono spot not done and a negative rapid
// test, at age 20.
const char kT14[] = "Consider evaluation of infectious mononucleosis with a mono spot test.";
// Expected for rule 1403. It is the same facts as kT14's case plus the HIV risk factor, so that
// factor moves the result from 1402 to 1403.
const char kT15[] = "Possible acute HIV associated pharyngitis. Recommend for HIV RNA polymerase "
                    "chain reaction (PCR) or DNA PCR testing for HIV detection in serum or plasma.";
// Expected for rule 1881: exudate and tender nodes with a negative rapid test and the
// maculopapular rash factor, at age 20.
const char kT16[] = "Consider possible acute HIV associated pharyngitis. Obtain history to assess "
                    "HIV risk factors.";
// Shared by two rule-1404 cases: an adult with all tests negative, and an untested adult who has a
// mono sign.
const char kT17[] =
    "Available data indicates antimicrobial therapy is not warranted. During the acute phase of "
    "pharyngitis, patients with severe symptoms will benefit from rest, maintenance of an adequate "
    "fluid intake, antipyretic drugs, and gargling with warm salt water. Over-the-counter lozenges "
    "containing menthol and mild local anesthetics also provide temporary relief from severe "
    "throat pain.";
// First text for rule 1396. Both the positive-strep case and the four-criteria case use it with
// kStrepClasses.
const char kT18[] = "Recommend antimicrobial regimen is active against Streptococcus pyogenes.";
// Duration text for doxycycline under the fellatio facts (rule 1438, 7 days).
const char kT19[] = "7 days";
// Note returned only by rule 2471, together with kT21 and 14 days. The trailing blank is compared
// exactly.
const char kT20[] = "Switch to oral penicillin V (125 to 500 mg qid) or erythromycin estolate or "
                    "succinate (125 to 500 qid) as soon patient is able to swallow comfortably. ";
// Text for the 14-day pseudomembrane durations of rules 3350 and 2471.
const char kT21[] = "14 days";
// Text for one-dose results: rule 2472 for the gonococcal drugs and rule 1439 for diphtheria
// antitoxin.
const char kT22[] = "1 dose";
// Text for rule 1880, reached with no facts at all when penicillin G benzathine is asked for.
const char kT23[] = "single IM dose";
// Text for the 10-day results of rules 1440, 1441 and 1443.
const char kT24[] = "10 days";
// Caveat that leads the list in the "untested pair with a sign" and "untested C1" cases. Caveats
// are compared as whole ordered vectors, so both text and position must match.
const char kT101[] = "If work-up for Streptococcal pharyngitis is negative, consider performing a "
                     "Mono-spot test to rule out mononucleosis.";
// First of the two caveats given for a positive strep test, or for four criteria with a negative
// test. The citations inside the string are part of the compared text.
const char kT102[] =
    "Group A streptococcus is the most common bacterial cause of acute pharyngitis, accounting for "
    "approximately 15 to 30 percent of cases in children and 5 to 10 percent of cases in adults. "
    "(JAMA. 1985 Aug 16;254(7):925-9) (J Gen Intern Med. 1986 Jan-Feb;1(1):1-7)";
// Given only in the "untested pair" case without a mono sign. It drops out once a sign is added.
const char kT103[] =
    "Unless streptococcal infection can be ruled out with confidence on the basis of clinical and "
    "epidemiologic evidence, patients with acute pharyngitis should be tested for the presence of "
    "group A streptococci in the throat, by means of either a rapid test for group A streptococcal "
    "antigen or if not available, a throat culture.";
// Kept in both untested-pair lists, with and without a mono sign.
const char kT104[] =
    "A properly performed and interpreted throat culture remains the gold standard for the "
    "diagnosis of group A streptococcal pharyngitis. It has a sensitivity of 90% or higher, "
    "according to studies that used duplicate throat cultures.";
// Kept in both untested-pair lists.
const char kT105[] = "Obtaining definitive results from the throat culture takes between 24 and 48 "
                     "hours. Delaying antimicrobial therapy for this period will not diminish its "
                     "efficacy in preventing rheumatic fever.";
// Kept in both untested-pair lists.
const char kT106[] =
    "In patients who appear acutely ill and in whom there is good reason to suspect streptococcal "
    "pharyngitis, it is not unreasonable to initiate antimicrobial therapy while one awaits the "
    "results of a culture. A negative throat culture, however, should dictate the prompt "
    "discontinuation of such therapy.";
// Dropped when a mono sign is added to the untested pair. The trailing blank is compared exactly.
const char kT107[] =
    "A positive rapid test can be considered equivalent to a positive throat culture, and if the "
    "rapid test is positive, therapy can be initiated without further microbiologic confirmation. ";
// Kept in both untested-pair lists.
const char kT108[] =
    "Unfortunately, the sensitivity of most of the rapid strep tests ranges, at best, between 80 "
    "and 90 percent when the tests are compared with the blood agar plate culture. For this "
    "reason, national advisory committees recommend that negative results of rapid tests in "
    "children and adolescents be confirmed with a conventional throat culture.";
// Last of the seven untested-pair caveats. It is dropped when a mono sign is present.
const char kT109[] =
    "Note: some patients with either a positive Group A Streptococcus culture or rapid test and "
    "sore throat may have viral pharyngitis and coincidental Group A Streptococcus carriage.";
// Second caveat of the positive-strep pair. It is followed by kT111 only when a macrolide-class
// drug is chosen.
const char kT110[] =
    "The objectives of therapy for group A streptococcal pharyngitis are to prevent suppurative "
    "complications (peritonsillar or retropharyngeal abscess, cervical lymphadenitis, mastoiditis, "
    "sinusitis, and otitis media), prevent rheumatic fever, decrease infectivity so that the "
    "patient can return to school or work, and shorten the clinical course of the disease.";
// Added after kT102 and kT110 when the chosen drug's class is kDrugClassMacrolides.
const char kT111[] =
    "Streptococcal resistance to macrolides develops rapidly with extensive use of these drugs, "
    "which is not the case with penicillin; therefore, the use of newer macrolides, such as "
    "azithromycin, as first-line therapy should be avoided.";
// First of the two caveats given when diphtheria antitoxin is chosen for the pseudomembrane.
const char kT112[] = "The potent toxin elaborated by Corynebacterium diphtheriae may produce "
                     "cardiac toxicity and neurotoxicity. The diagnosis, which may be strongly "
                     "suspected on epidemiologic and clinical grounds, should be confirmed by "
                     "culture of the pseudomembrane in Loeffler's or tellurite selective medium";
// The only caveat for the arcanobacterium facts at age 20.
const char kT113[] =
    "Arcanobacterium haemolyticum may be detected more readily on human-blood agar plates than on "
    "those containing sheep's blood and thus may be missed on routine cultures.";
// First caveat for the fellatio factor with azithromycin chosen.
const char kT114[] =
    "Gonococcal pharyngitis should be suspected, particularly in women and homosexual men who "
    "practice fellatio. The diagnosis should be confirmed by culture on Thayer-Martin medium. Do "
    "not use a cotton swab to obtain culture samples. Use of a Dacron swab is preferable.";
// Second gonococcal caveat. The trailing blank must match.
const char kT115[] =
    "Recommended regimen also covers possible chlamydial coinfection at genitourinary sites. ";
// First mononucleosis caveat. It stays even with a penicillin allergy.
const char kT116[] =
    "Patients with mononucleosis should be cautioned against vigorous activities that might "
    "produce splenic rupture during at least the first month after the onset of illness. ";
// The rash caveat that a penicillin-class allergy removes, leaving kT116 and kT118.
const char kT117[] =
    "The administration of an aminopenicillin (i.e., amoxicilin, ampicillin) will provoke a "
    "pruritic maculopapular eruption in nearly all patients with underlying mononucleosis.";
// Third mononucleosis caveat on an aminopenicillin. It stays with the allergy.
const char kT118[] =
    "Corticosteroids produce symptomatic improvement, but their use in this usually benign and "
    "self-limited illness (mononucleosis) is not generally recommended. They are indicated if the "
    "patient has tonsillar hypertrophy that threatens to obstruct the airway, severe "
    "thrombocytopenia, or hemolytic anemia.";
// First caveat for the HIV risk factor at 30, or for the rash factor over 25 with tests not done.
const char kT119[] =
    "A primary HIV infection can at times resemble infectious mononucleosis, but it can be "
    "differentiated from mononucleosis by its more acute onset; typically tonsillar exudate and "
    "prominent hypertrophy is absence; and often the occurrence of a rash (maculopapular rash is "
    "present in 40 to 80% of patients but is rare in mononucleosis) and mucocutaneous ulceration. ";
// Always paired after kT119 in the shown cases.
const char kT120[] =
    "Data indicates risk factors for an acute primary HIV infection. If clinically relevant, "
    "investigate HIV status. Tests for HIV antibodies are often negative during the acute phase of "
    "illness, but assays for HIV type 1 RNA polymerase chain reaction (PCR) or DNA PCR testing "
    "will confirm the diagnosis. Most authorities favor the initiation of maximally suppressive "
    "combinations of antiretroviral drugs during this acute phase of HIV infection.";
// Only caveat for a rheumatic fever history with penicillin V potassium chosen.
const char kT121[] = "Patients with a history of rheumatic fever and assosiated valvular disease "
                     "should be on antibiotic prophylaxis until age 40 or for ten years after the "
                     "initial infection if the patient is over the age of 40 years.";
// Second diphtheria caveat, after kT112.
const char kT122[] =
    "Obtain cultures at least two weeks after the completion of therapy to ensure eradication of "
    "the organism. Therapy may need to be extended if cultures return positive.";

// FindSyndromeModule must return the address of the PharyngitisModule object itself, not a copy.
// The module must also leave both the directed-regimen and dose-setup hooks null.
TEST(PharyngitisModule, IsRegisteredWithoutDirectedRegimen) {
    EXPECT_EQ(FindSyndromeModule(kSyndromePharyngitis), &PharyngitisModule);
    EXPECT_EQ(PharyngitisModule.directedRegimen, nullptr);
    EXPECT_EQ(PharyngitisModule.doseSetup, nullptr);
}

// Every case expects the four deep-neck factors first, in a fixed order, and then the extras its
// facts unlock. The cases pin the age edges: a culture not done counts toward HIV risk at 21 but
// not at 20, and a mono spot not done counts at 26 but not at 25. Fever alone brings the
// pseudomembrane factor, and a positive mono spot suppresses it.
TEST(PharyngitisChecklist, OffersFactorsByTestsAndCriteria) {
    // Each case pairs partial facts with the factors expected after the fixed four.
    struct Case {
        CaseFacts facts;
        std::vector<ConceptId> extra; // after the four ENT factors
    };
    const Case cases[] = {
        {{}, {}},
        {{.answers = {{kQuestionRapidStreptococcalAntigenTest, kAnswerPositive}}},
         {kFactorRheumaticFever}},
        // The rash needs no positive test and both C2 and C3, whatever the age.
        {{.answers = {{kQuestionRapidStreptococcalAntigenTest, kAnswerPositive},
                      {kQuestionKind, kAnswerTonsillarExudate},
                      {kQuestionKind, kAnswerTenderAnteriorCervicalNodes}},
          .ageYears = 40},
         {kFactorRheumaticFever}},
        {{.answers = {{kQuestionMononucleosisSpotTest, kAnswerNegative}}, .ageYears = 40}, {}},
        {{.answers = {{kQuestionKind, kAnswerFever},
                      {kQuestionKind, kAnswerTonsillarExudate},
                      {kQuestionRapidStreptococcalAntigenTest, kAnswerNotDone},
                      {kQuestionThroatCulture, kAnswerNotDone},
                      {kQuestionMononucleosisSpotTest, kAnswerNotDone}}},
         {kFactorRheumaticFever, kFactorPseudomembrane, kFactorFellatio}},
        // The second test negative offers HIV risk at any age.
        {{.answers = {{kQuestionKind, kAnswerTonsillarExudate},
                      {kQuestionKind, kAnswerTenderAnteriorCervicalNodes},
                      {kQuestionRapidStreptococcalAntigenTest, kAnswerNegative},
                      {kQuestionThroatCulture, kAnswerNegative},
                      {kQuestionMononucleosisSpotTest, kAnswerNegative}},
          .ageYears = 10},
         {kFactorRheumaticFever, kFactorFellatio, kFactorHivRiskPharyngitis,
          kFactorMaculopapularRash}},
        // Not done counts only over 20 for the second test, over 25 for mono.
        {{.answers = {{kQuestionKind, kAnswerTonsillarExudate},
                      {kQuestionKind, kAnswerTenderAnteriorCervicalNodes},
                      {kQuestionRapidStreptococcalAntigenTest, kAnswerNegative},
                      {kQuestionThroatCulture, kAnswerNotDone},
                      {kQuestionMononucleosisSpotTest, kAnswerNegative}},
          .ageYears = 20},
         {kFactorRheumaticFever, kFactorFellatio, kFactorMaculopapularRash}},
        {{.answers = {{kQuestionKind, kAnswerTonsillarExudate},
                      {kQuestionKind, kAnswerTenderAnteriorCervicalNodes},
                      {kQuestionRapidStreptococcalAntigenTest, kAnswerNegative},
                      {kQuestionThroatCulture, kAnswerNotDone},
                      {kQuestionMononucleosisSpotTest, kAnswerNegative}},
          .ageYears = 21},
         {kFactorRheumaticFever, kFactorFellatio, kFactorHivRiskPharyngitis,
          kFactorMaculopapularRash}},
        {{.answers = {{kQuestionKind, kAnswerFever},
                      {kQuestionKind, kAnswerTonsillarExudate},
                      {kQuestionKind, kAnswerTenderAnteriorCervicalNodes},
                      {kQuestionRapidStreptococcalAntigenTest, kAnswerNegative},
                      {kQuestionThroatCulture, kAnswerNegative},
                      {kQuestionMononucleosisSpotTest, kAnswerNotDone}},
          .ageYears = 25},
         {kFactorRheumaticFever, kFactorPseudomembrane, kFactorFellatio}},
        {{.answers = {{kQuestionKind, kAnswerFever},
                      {kQuestionKind, kAnswerTonsillarExudate},
                      {kQuestionKind, kAnswerTenderAnteriorCervicalNodes},
                      {kQuestionRapidStreptococcalAntigenTest, kAnswerNegative},
                      {kQuestionThroatCulture, kAnswerNegative},
                      {kQuestionMononucleosisSpotTest, kAnswerNotDone}},
          .ageYears = 26},
         {kFactorRheumaticFever, kFactorPseudomembrane, kFactorFellatio, kFactorHivRiskPharyngitis,
          kFactorMaculopapularRash}},
        {{.answers = {{kQuestionKind, kAnswerFever},
                      {kQuestionKind, kAnswerTonsillarExudate},
                      {kQuestionKind, kAnswerTenderAnteriorCervicalNodes},
                      {kQuestionKind, kC4}}},
         {kFactorRheumaticFever, kFactorPseudomembrane}},
        {{.answers = {{kQuestionKind, kAnswerFever},
                      {kQuestionMononucleosisSpotTest, kAnswerPositive}}},
         {}},
    };
    // A fresh ModuleCase per case, so no answers carry over between cases.
    for (const Case& test : cases) {
        ModuleCase c(kSyndromePharyngitis);
        c.Fill(test.facts);
        // These four lead every expected checklist regardless of answers or age.
        std::vector<ConceptId> expected = {kFactorBulgingPosteriorPharynx, kFactorTonsilAsymmetry,
                                           kFactorElevatedTongue, kFactorDrooling};
        expected.insert(expected.end(), test.extra.begin(), test.extra.end());
        // The age is streamed so a failing case can be told apart, since many cases share the same
        // answers.
        EXPECT_EQ(FactorIds(c.MitigatingFactors()), expected) << test.facts.ageYears;
        // Every checklist call must report rule 1337 as the first fired rule.
        EXPECT_EQ(c.FiredRules().front(), 1337);
    }
}

// Labels are compared as exact strings, so the trailing blanks on the first two must survive. Each
// factor must also carry the pharyngitis syndrome id.
TEST(PharyngitisChecklist, LabelsKeepTheirTrailingBlanks) {
    ModuleCase c(kSyndromePharyngitis);
    // Age 30 with exudate, tender nodes and all three tests negative unlocks rheumatic fever,
    // fellatio, HIV risk and rash, as the label list shows.
    c.AgeYears(30)
        .Answer(kQuestionKind, kAnswerTonsillarExudate)
        .Answer(kQuestionKind, kAnswerTenderAnteriorCervicalNodes);
    c.Answer(kQuestionRapidStreptococcalAntigenTest, kAnswerNegative)
        .Answer(kQuestionThroatCulture, kAnswerNegative)
        .Answer(kQuestionMononucleosisSpotTest, kAnswerNegative);
    std::vector<std::string> labels;
    for (const FactorView& item : c.MitigatingFactors()) {
        labels.push_back(item.label);
        EXPECT_EQ(item.syndromeId, kSyndromePharyngitis);
    }
    EXPECT_THAT(labels, ElementsAre("Bulging posterior pharynx ",
                                    "Pronounced asymmetry of tonsils or uvular deviation ",
                                    "Elevated tongue with firm floor of mouth",
                                    "Drooling or extreme difficulty swallowing",
                                    "History of rheumatic fever", "Practices fellatio (oral sex)",
                                    "Patient with HIV risk factors", "Maculopapular rash"));

    // With fever as the only answer, the pseudomembrane sits at index 4, directly after the fixed
    // four, so no other extra is offered before it.
    ModuleCase membrane(kSyndromePharyngitis);
    membrane.Answer(kQuestionKind, kAnswerFever);
    EXPECT_EQ(membrane.MitigatingFactors()[4].label, "Grayish brown diphtheritic pseudomembrane");
}

// Expected drug settings shared by rules 1396, 1398 and 1453. Each entry pairs a drug with 3.
const std::vector<DrugSetting> kStrepClasses = {{kDrugPenicillinVPotassium, 3},
                                                {kDrugPenicillinGBenzathine, 3}};

// RegimenCase carries a name, the facts, the expected rules, a number, two texts and drug
// settings. A case with no rules uses 0 for the number and leaves the rest empty.
class PharyngitisEmpiric : public ::testing::TestWithParam<RegimenCase> {};

// Each case fills its facts into a fresh module case and checks the whole empiric result. Texts
// must match in full, not just as substrings.
TEST_P(PharyngitisEmpiric, TakesTheFirstRuleThatHolds) {
    const RegimenCase& test = GetParam();
    ModuleCase c(kSyndromePharyngitis);
    c.Fill(test.facts);
    ExpectEmpiric(c, test, {.texts = TextMatch::Whole});
}

// The order of conflicts shows rule priority. Drooling wins over bulging, and bulging wins over a
// positive strep test. The elevated tongue wins over the pseudomembrane, and the pseudomembrane
// wins over fellatio. Fellatio wins over a positive culture, and a mono sign turns the untested
// adult from 1453 to 1404. Arcanobacterium needs an age over 12: at exactly 12 no rule fires. A
// child of 10 with no answers also gets no rule.
INSTANTIATE_TEST_SUITE_P(
    Rules, PharyngitisEmpiric,
    ::testing::Values(
        RegimenCase{"drooling",
                    {.factors = {kFactorBulgingPosteriorPharynx, kFactorDrooling}},
                    {1391},
                    0,
                    nullptr,
                    kT1},
        RegimenCase{"bulging",
                    {.answers = {{kQuestionRapidStreptococcalAntigenTest, kAnswerPositive}},
                     .factors = {kFactorBulgingPosteriorPharynx}},
                    {1389},
                    0,
                    nullptr,
                    kT2},
        RegimenCase{"asymmetry",
                    {.factors = {kFactorTonsilAsymmetry, kFactorElevatedTongue}},
                    {1390},
                    0,
                    nullptr,
                    kT3},
        RegimenCase{"tongue",
                    {.factors = {kFactorElevatedTongue, kFactorPseudomembrane}},
                    {1392},
                    0,
                    nullptr,
                    kT4},
        RegimenCase{"membrane",
                    {.answers = {{kQuestionRapidStreptococcalAntigenTest, kAnswerPositive}},
                     .factors = {kFactorPseudomembrane, kFactorFellatio}},
                    {1394},
                    5415,
                    kT5,
                    nullptr,
                    {{0, 3}}},
        RegimenCase{"fellatio",
                    {.answers = {{kQuestionRapidStreptococcalAntigenTest, kAnswerNegative},
                                 {kQuestionThroatCulture, kAnswerPositive},
                                 {kQuestionMononucleosisSpotTest, kAnswerNegative}},
                     .factors = {kFactorFellatio}},
                    {1393},
                    5414,
                    kT7,
                    kT6,
                    {{0, 14}}},
        RegimenCase{"arcanobacterium",
                    {.answers = {{kQuestionRapidStreptococcalAntigenTest, kAnswerNegative},
                                 {kQuestionThroatCulture, kAnswerNegative},
                                 {kQuestionMononucleosisSpotTest, kAnswerNegative},
                                 {kQuestionKind, kAnswerFever},
                                 {kQuestionKind, kAnswerTonsillarExudate}},
                     .ageYears = 20},
                    {1395},
                    5416,
                    kT8,
                    nullptr,
                    {{0, 3}}},
        RegimenCase{"arcanobacterium needs age over 12",
                    {.answers = {{kQuestionRapidStreptococcalAntigenTest, kAnswerNegative},
                                 {kQuestionThroatCulture, kAnswerNegative},
                                 {kQuestionMononucleosisSpotTest, kAnswerNegative},
                                 {kQuestionKind, kAnswerFever},
                                 {kQuestionKind, kAnswerTonsillarExudate}},
                     .ageYears = 12},
                    {},
                    0},
        RegimenCase{"positive strep",
                    {.answers = {{kQuestionThroatCulture, kAnswerPositive}}, .ageYears = 40},
                    {1396},
                    5417,
                    kT18,
                    nullptr,
                    kStrepClasses},
        RegimenCase{"four criteria",
                    {.answers = {{kQuestionKind, kAnswerFever},
                                 {kQuestionKind, kAnswerTonsillarExudate},
                                 {kQuestionKind, kAnswerTenderAnteriorCervicalNodes},
                                 {kQuestionKind, kC4},
                                 {kQuestionRapidStreptococcalAntigenTest, kAnswerNotDone},
                                 {kQuestionThroatCulture, kAnswerNotDone}}},
                    {1396},
                    5417,
                    kT18,
                    nullptr,
                    kStrepClasses},
        RegimenCase{"untested child",
                    {.answers = {{kQuestionKind, kAnswerFever},
                                 {kQuestionKind, kAnswerTonsillarExudate},
                                 {kQuestionRapidStreptococcalAntigenTest, kAnswerNotDone},
                                 {kQuestionThroatCulture, kAnswerNotDone}},
                     .ageYears = 10},
                    {1398},
                    5418,
                    kT10,
                    kT9,
                    kStrepClasses},
        RegimenCase{"untested, age not entered",
                    {.answers = {{kQuestionKind, kAnswerTonsillarExudate},
                                 {kQuestionKind, kAnswerTenderAnteriorCervicalNodes},
                                 {kQuestionRapidStreptococcalAntigenTest, kAnswerNotDone},
                                 {kQuestionThroatCulture, kAnswerNotDone}}},
                    {1398},
                    5418,
                    kT10,
                    kT9,
                    kStrepClasses},
        RegimenCase{"untested adult",
                    {.answers = {{kQuestionKind, kAnswerFever},
                                 {kQuestionKind, kAnswerTonsillarExudate},
                                 {kQuestionRapidStreptococcalAntigenTest, kAnswerNotDone},
                                 {kQuestionThroatCulture, kAnswerNotDone}},
                     .ageYears = 30},
                    {1453},
                    5422,
                    nullptr,
                    kT11,
                    kStrepClasses},
        RegimenCase{
            "untested adult with mono signs",
            {.answers = {{kQuestionKind, kAnswerFever},
                         {kQuestionKind, kAnswerTonsillarExudate},
                         {kQuestionRapidStreptococcalAntigenTest, kAnswerNotDone},
                         {kQuestionThroatCulture, kAnswerNotDone},
                         {kQuestionMononucleosisSigns, kAnswerPosteriorCervicalLymphadenopathy}},
             .ageYears = 30},
            {1404},
            0,
            nullptr,
            kT17},
        RegimenCase{"mono work-up",
                    {.answers = {{kQuestionMononucleosisSigns, kM3},
                                 {kQuestionMononucleosisSpotTest, kAnswerNegative},
                                 {kQuestionRapidStreptococcalAntigenTest, kAnswerNegative},
                                 {kQuestionThroatCulture, kAnswerNotDone}},
                     .ageYears = 25},
                    {1399},
                    0,
                    nullptr,
                    kT12},
        RegimenCase{
            "mono positive",
            {.answers = {{kQuestionMononucleosisSpotTest, kAnswerPositive}}, .ageYears = 40},
            {1401},
            0,
            nullptr,
            kT13},
        RegimenCase{"mono spot",
                    {.answers = {{kQuestionMononucleosisSigns, kM3},
                                 {kQuestionKind, kAnswerFever},
                                 {kQuestionMononucleosisSpotTest, kAnswerNotDone},
                                 {kQuestionRapidStreptococcalAntigenTest, kAnswerNegative}},
                     .ageYears = 20},
                    {1402},
                    0,
                    nullptr,
                    kT14},
        RegimenCase{"acute HIV",
                    {.answers = {{kQuestionMononucleosisSigns, kM3},
                                 {kQuestionKind, kAnswerFever},
                                 {kQuestionMononucleosisSpotTest, kAnswerNotDone},
                                 {kQuestionRapidStreptococcalAntigenTest, kAnswerNegative}},
                     .factors = {kFactorHivRiskPharyngitis},
                     .ageYears = 20},
                    {1403},
                    0,
                    nullptr,
                    kT15},
        RegimenCase{"rash",
                    {.answers = {{kQuestionKind, kAnswerTonsillarExudate},
                                 {kQuestionKind, kAnswerTenderAnteriorCervicalNodes},
                                 {kQuestionRapidStreptococcalAntigenTest, kAnswerNegative}},
                     .factors = {kFactorMaculopapularRash},
                     .ageYears = 20},
                    {1881},
                    0,
                    nullptr,
                    kT16},
        RegimenCase{"adult, all negative",
                    {.answers = {{kQuestionKind, kAnswerFever},
                                 {kQuestionKind, kAnswerTonsillarExudate},
                                 {kQuestionKind, kAnswerTenderAnteriorCervicalNodes},
                                 {kQuestionRapidStreptococcalAntigenTest, kAnswerNegative},
                                 {kQuestionThroatCulture, kAnswerNegative},
                                 {kQuestionMononucleosisSpotTest, kAnswerNegative}},
                     .ageYears = 40},
                    {1404},
                    0,
                    nullptr,
                    kT17},
        RegimenCase{"child, nothing", {.ageYears = 10}, {}, 0}),
    [](const ::testing::TestParamInfo<RegimenCase>& info) {
        // Test names are built from letters and digits only. For example, "untested, age not
        // entered" becomes "untestedagenotentered". Case names must therefore stay distinct after
        // blanks and punctuation are removed.
        std::string name;
        for (const char* p = info.param.name; *p != '\0'; ++p) {
            // The cast to unsigned char is needed because std::isalnum on a negative char value is
            // undefined.
            if (std::isalnum(static_cast<unsigned char>(*p))) {
                name += *p;
            }
        }
        return name;
    });

// For each drug, the duration dispatcher must fire exactly one rule and return its days, text and
// note. Under fellatio, three drugs give one dose by rule 2472 and doxycycline gives 7 days by
// 1438. Under the pseudomembrane, penicillin V, or benzathine with amoxicillin chosen, gives rule
// 3350. Benzathine with nothing chosen, or procaine chosen, gives 2471 with the kT20 note. A
// deep-neck factor added to fellatio yields rule 0 with empty results.
TEST(PharyngitisDuration, WalksItsRulesForEachDrug) {
    struct Case {
        CaseFacts facts;
        ConceptId drug;
        RuleNumber rule;
        std::int16_t days;
        std::string text;
        std::string note;
    };
    // Fellatio with negative rapid and mono tests. The throat culture is left unanswered.
    const CaseFacts fellatio = {
        .answers = {{kQuestionRapidStreptococcalAntigenTest, kAnswerNegative},
                    {kQuestionMononucleosisSpotTest, kAnswerNegative}},
        .factors = {kFactorFellatio}};
    // Where the drug is 1ULL, the outcome depends only on the facts, as with rules 2471, 1441 and
    // 1443.
    const Case cases[] = {
        {fellatio, kDrugAzithromycin, 2472, 1, kT22, ""},
        {fellatio, kDrugClassFluoroquinolones, 2472, 1, kT22, ""},
        {fellatio, kDrugClassCephalosporins, 2472, 1, kT22, ""},
        {fellatio, kDrugDoxycycline, 1438, 7, kT19, ""},
        {{.factors = {kFactorPseudomembrane}, .chosenDrugs = {{kDrugAmoxicillin, 0, {kRoutePO}}}},
         kDrugPenicillinGBenzathine,
         3350,
         14,
         kT21,
         ""},
        {{.factors = {kFactorPseudomembrane}}, kDrugPenicillinVPotassium, 3350, 14, kT21, ""},
        {{.factors = {kFactorPseudomembrane}}, kDrugPenicillinGBenzathine, 2471, 14, kT21, kT20},
        {{.factors = {kFactorPseudomembrane},
          .chosenDrugs = {{kDrugPenicillinGProcaine, 0, {kRoutePO}}}},
         1ULL,
         2471,
         14,
         kT21,
         kT20},
        {{.factors = {kFactorPseudomembrane}}, kDrugDiphtheriaAntitoxin, 1439, 1, kT22, ""},
        {{}, kDrugPenicillinGBenzathine, 1880, 1, kT23, ""},
        {{.answers = {{kQuestionRapidStreptococcalAntigenTest, kAnswerNegative},
                      {kQuestionThroatCulture, kAnswerNegative},
                      {kQuestionMononucleosisSpotTest, kAnswerNegative},
                      {kQuestionKind, kAnswerFever},
                      {kQuestionKind, kAnswerTonsillarExudate}},
          .ageYears = 20},
         kDrugPenicillinVPotassium,
         1440,
         10,
         kT24,
         ""},
        {{.answers = {{kQuestionRapidStreptococcalAntigenTest, kAnswerPositive}}},
         1ULL,
         1441,
         10,
         kT24,
         ""},
        {{.answers = {{kQuestionKind, kAnswerFever},
                      {kQuestionKind, kAnswerTonsillarExudate},
                      {kQuestionRapidStreptococcalAntigenTest, kAnswerNotDone},
                      {kQuestionThroatCulture, kAnswerNotDone},
                      {kQuestionMononucleosisSpotTest, kAnswerNotDone}}},
         1ULL,
         1443,
         10,
         kT24,
         ""},
        {{.answers = {{kQuestionRapidStreptococcalAntigenTest, kAnswerNegative},
                      {kQuestionMononucleosisSpotTest, kAnswerNegative}},
          .factors = {kFactorFellatio, kFactorBulgingPosteriorPharynx}},
         kDrugAzithromycin,
         0,
         0,
         "",
         ""},
    };
    for (const Case& test : cases) {
        ModuleCase c(kSyndromePharyngitis);
        c.Fill(test.facts);
        // Duration is asked for one drug at a time, and ExpectOnlyRule then requires that exactly
        // the expected rule fired.
        DurationOutcome outcome = c.Duration(test.drug);
        EXPECT_EQ(outcome.days, test.days) << test.rule;
        EXPECT_EQ(outcome.text, test.text) << test.rule;
        EXPECT_EQ(outcome.note, test.note) << test.rule;
        ExpectOnlyRule(c, test.rule);
    }
}

// Each case checks the full ordered caveat list. Rules add their caveats independently, so a case
// can collect several groups. A deep-neck sign with a positive test gives none. The untested-pair
// advice needs a chosen regimen: the same C1 facts with the drugs cleared give nothing. The rash
// adds the HIV caveats only over 25.
TEST(PharyngitisCaveats, EachRuleAddsIndependently) {
    struct Case {
        const char* name;
        CaseFacts facts;
        std::vector<std::string> caveats;
    };
    // Age 10, exudate and tender nodes, all three tests not done, and penicillin V potassium
    // chosen orally.
    const CaseFacts untestedPair = {
        .answers = {{kQuestionKind, kAnswerTonsillarExudate},
                    {kQuestionKind, kAnswerTenderAnteriorCervicalNodes},
                    {kQuestionRapidStreptococcalAntigenTest, kAnswerNotDone},
                    {kQuestionThroatCulture, kAnswerNotDone},
                    {kQuestionMononucleosisSpotTest, kAnswerNotDone}},
        .ageYears = 10,
        .chosenDrugs = {{kDrugPenicillinVPotassium, 0, {kRoutePO}}}};
    // A copy with one mononucleosis sign added. It swaps kT101 in and drops kT103, kT107 and
    // kT109.
    CaseFacts untestedPairWithSign = untestedPair;
    untestedPairWithSign.answers.push_back(
        {kQuestionMononucleosisSigns, kAnswerPosteriorCervicalLymphadenopathy});
    // Fever alone as the criterion, all tests not done, with the same regimen.
    CaseFacts untestedC1 = {.answers = {{kQuestionKind, kAnswerFever},
                                        {kQuestionRapidStreptococcalAntigenTest, kAnswerNotDone},
                                        {kQuestionThroatCulture, kAnswerNotDone},
                                        {kQuestionMononucleosisSpotTest, kAnswerNotDone}},
                            .ageYears = 10,
                            .chosenDrugs = {{kDrugPenicillinVPotassium, 0, {kRoutePO}}}};
    // A copy with no chosen drugs, to show the kT101 caveat needs a regimen.
    CaseFacts untestedC1NoRegimen = untestedC1;
    untestedC1NoRegimen.chosenDrugs.clear();
    const Case cases[] = {
        {"positive strep",
         {.answers = {{kQuestionRapidStreptococcalAntigenTest, kAnswerPositive}}, .ageYears = 30},
         {kT102, kT110}},
        {"positive strep on a macrolide",
         {.answers = {{kQuestionRapidStreptococcalAntigenTest, kAnswerPositive}},
          .ageYears = 30,
          .chosenDrugs = {{1ULL, kDrugClassMacrolides, {kRoutePO}}}},
         {kT102, kT110, kT111}},
        {"four criteria, one test negative",
         {.answers = {{kQuestionKind, kAnswerFever},
                      {kQuestionKind, kAnswerTonsillarExudate},
                      {kQuestionKind, kAnswerTenderAnteriorCervicalNodes},
                      {kQuestionKind, kC4},
                      {kQuestionRapidStreptococcalAntigenTest, kAnswerNegative}},
          .ageYears = 30},
         {kT102, kT110}},
        {"deep-neck sign",
         {.answers = {{kQuestionRapidStreptococcalAntigenTest, kAnswerPositive}},
          .factors = {kFactorDrooling}},
         {}},
        {"untested pair", untestedPair, {kT103, kT104, kT105, kT106, kT107, kT108, kT109}},
        // Two or three criteria count for the mono-spot advice only with a
        // sign of mononucleosis; the criterion C1 counts alone.
        {"untested pair with a sign", untestedPairWithSign, {kT101, kT104, kT105, kT106, kT108}},
        {"untested C1", untestedC1, {kT101}},
        {"untested C1 without regimen", untestedC1NoRegimen, {}},
        {"diphtheria",
         {.factors = {kFactorPseudomembrane},
          .chosenDrugs = {{kDrugDiphtheriaAntitoxin, 0, {kRoutePO}}}},
         {kT112, kT122}},
        {"gonococcal",
         {.factors = {kFactorFellatio}, .chosenDrugs = {{kDrugAzithromycin, 0, {kRoutePO}}}},
         {kT114, kT115}},
        {"mononucleosis on an aminopenicillin",
         {.answers = {{kQuestionMononucleosisSpotTest, kAnswerPositive}},
          .ageYears = 20,
          .chosenDrugs = {{1ULL, kDrugClassAminopenicillins, {kRoutePO}}}},
         {kT116, kT117, kT118}},
        {"arcanobacterium",
         {.answers = {{kQuestionRapidStreptococcalAntigenTest, kAnswerNegative},
                      {kQuestionThroatCulture, kAnswerNegative},
                      {kQuestionMononucleosisSpotTest, kAnswerNegative},
                      {kQuestionKind, kAnswerFever},
                      {kQuestionKind, kAnswerTonsillarExudate}},
          .ageYears = 20},
         {kT113}},
        {"acute HIV",
         {.answers = {{kQuestionKind, kAnswerTonsillarExudate},
                      {kQuestionKind, kAnswerTenderAnteriorCervicalNodes},
                      {kQuestionRapidStreptococcalAntigenTest, kAnswerNegative},
                      {kQuestionThroatCulture, kAnswerNegative},
                      {kQuestionMononucleosisSpotTest, kAnswerNegative}},
          .factors = {kFactorHivRiskPharyngitis},
          .ageYears = 30},
         {kT119, kT120}},
        {"rash over 25, tests not done",
         {.answers = {{kQuestionKind, kAnswerTonsillarExudate},
                      {kQuestionKind, kAnswerTenderAnteriorCervicalNodes},
                      {kQuestionRapidStreptococcalAntigenTest, kAnswerNegative},
                      {kQuestionThroatCulture, kAnswerNotDone},
                      {kQuestionMononucleosisSpotTest, kAnswerNotDone}},
          .factors = {kFactorMaculopapularRash},
          .ageYears = 26},
         {kT119, kT120}},
        {"rash at 25",
         {.answers = {{kQuestionKind, kAnswerTonsillarExudate},
                      {kQuestionKind, kAnswerTenderAnteriorCervicalNodes},
                      {kQuestionRapidStreptococcalAntigenTest, kAnswerNegative},
                      {kQuestionThroatCulture, kAnswerNegative},
                      {kQuestionMononucleosisSpotTest, kAnswerNegative}},
          .factors = {kFactorMaculopapularRash},
          .ageYears = 25},
         {}},
        {"rheumatic fever",
         {.factors = {kFactorRheumaticFever},
          .chosenDrugs = {{kDrugPenicillinVPotassium, 0, {kRoutePO}}}},
         {kT121}},
    };
    for (const Case& test : cases) {
        ModuleCase c(kSyndromePharyngitis);
        c.Fill(test.facts);
        EXPECT_EQ(c.Caveats(), test.caveats) << test.name;
    }
}

// With a penicillin-class allergy recorded after the aminopenicillin is chosen, the rash caveat
// kT117 disappears. Only rules 1420 and 1421 are reported.
TEST(PharyngitisCaveats, AminopenicillinAllergyDropsTheRashCaveat) {
    ModuleCase c(kSyndromePharyngitis);
    c.AgeYears(20)
        .Answer(kQuestionMononucleosisSpotTest, kAnswerPositive)
        .ChosenDrug(1ULL, kDrugClassAminopenicillins, {kRoutePO});
    c.Allergy(kDrugClassPenicillins);
    EXPECT_THAT(c.Caveats(), ElementsAre(kT116, kT118));
    EXPECT_THAT(c.FiredRules(), ElementsAre(1420, 1421));
}

// Each IM drug gets its own ModuleCase, so FiredRules holds only rule 3022 for that query.
// Wrapping the later entries in ConceptId gives the braced list one element type, which the
// range-for deduction requires.
TEST(PharyngitisRoute, IntramuscularDrugsAndOralOtherwise) {
    for (ConceptId drug : {kDrugPenicillinGBenzathine, ConceptId{kDrugPenicillinGProcaine},
                           ConceptId{kDrugDiphtheriaAntitoxin}, ConceptId{kDrugCeftriaxone}}) {
        ModuleCase c(kSyndromePharyngitis);
        EXPECT_EQ(c.RouteClass(drug), kRouteIM) << drug;
        EXPECT_THAT(c.FiredRules(), ElementsAre(3022));
    }
    // A drug outside the IM set falls to oral routing through rule 3023.
    ModuleCase c(kSyndromePharyngitis);
    EXPECT_EQ(c.RouteClass(kDrugPenicillinVPotassium), kRoutePO);
    EXPECT_THAT(c.FiredRules(), ElementsAre(3023));
}

} // namespace
