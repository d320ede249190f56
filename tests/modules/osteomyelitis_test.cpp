/*
 * Tests the osteomyelitis syndrome module. Each scenario builds a fresh ModuleCase, fills it with
 * a site answer, a kind answer, mitigating factors, organisms and an age, and calls Lend. It then
 * asks one entry point for its output: empiric or directed regimen, factors, duration, evaluation
 * notes, caveats, route or dose setup. Every check pairs the output with the exact ordered list of
 * fired rules, so a rule firing twice, out of order or not at all fails. Facts are written with
 * designated initializers, which must follow CaseFacts' member order and leave unnamed members at
 * their defaults.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "suite/concept_ids.h"
#include "tests/support/module_harness.h"

using namespace concepts;

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The sites and the kinds of osteomyelitis.
const Pick kJoint{kQuestionOsteomyelitisSite, kAnswerJoint};
// Site and kind are separate questions, and each row answers each at most once. The "no type" row
// omits the kind and gets no regimen.
const Pick kFoot{kQuestionOsteomyelitisSite, kAnswerFoot};
const Pick kVertebra{kQuestionOsteomyelitisSite, kAnswerVertebra};
const Pick kSternum{kQuestionOsteomyelitisSite, kAnswerSternum};
const Pick kHematogenous{kQuestionKind, kAnswerAcuteHematogenous};
const Pick kContiguous{kQuestionKind, kAnswerContiguousFocus};
const Pick kChronic{kQuestionKind, kAnswerChronicOsteomyelitis};

// One row of the regimen tables. It holds the single rule expected to fire (0 for none) and the
// expected management id of the first group (0 when the group carries no id).
struct RegimenCase {
    const char* name;
    CaseFacts setup;
    RuleNumber rule;
    ManagementId id;
};

// Age thresholds sit in this table. Vertebral hematogenous disease fires 651 at 65 but falls to
// 1425 at 64. A foot at 18 still fires 1425. At 17, or with no age entered, nothing fires.
TEST(OsteomyelitisEmpiric, FirstRuleThatHoldsDecides) {
    // The joint, diabetic foot and chronic rows fire a rule but expect id 0, so by the loop's last
    // check they carry no logic text. A sickle row that adds IV drug use to illness and MRSA
    // history expects 650, not 649.
    const RegimenCase cases[] = {
        {"joint",
         {.answers = {kJoint, kHematogenous},
          .organisms = {kOrganismUnknownEtiology},
          .ageYears = 40},
         643,
         0},
        {"diabetic foot",
         {.answers = {kFoot, kContiguous},
          .factors = {kFactorDiabetic},
          .organisms = {kOrganismUnknownEtiology},
          .ageYears = 40},
         644,
         0},
        {"chronic",
         {.answers = {kVertebra, kChronic},
          .organisms = {kOrganismUnknownEtiology},
          .ageYears = 40},
         646,
         0},
        {"sickle",
         {.answers = {kVertebra, kHematogenous},
          .factors = {kFactorHemoglobinopathy},
          .organisms = {kOrganismUnknownEtiology},
          .ageYears = 40},
         648,
         5394},
        {"sickle, ill, MRSA",
         {.answers = {kVertebra, kHematogenous},
          .factors = {kFactorHemoglobinopathy, kFactorAcutelyIll, kFactorMrsaHistory},
          .organisms = {kOrganismUnknownEtiology},
          .ageYears = 40},
         649,
         5395},
        {"sickle, IV drugs, ill, MRSA",
         {.answers = {kVertebra, kHematogenous},
          .factors = {kFactorHemoglobinopathy, kFactorIvDrugUser, kFactorAcutelyIll,
                      kFactorMrsaHistory},
          .organisms = {kOrganismUnknownEtiology},
          .ageYears = 40},
         650,
         5396},
        {"vertebral, 65",
         {.answers = {kVertebra, kHematogenous},
          .organisms = {kOrganismUnknownEtiology},
          .ageYears = 65},
         651,
         5397},
        {"vertebral, 64",
         {.answers = {kVertebra, kHematogenous},
          .organisms = {kOrganismUnknownEtiology},
          .ageYears = 64},
         1425,
         5400},
        {"puncture",
         {.answers = {kFoot, kContiguous},
          .factors = {kFactorNailPuncture},
          .organisms = {kOrganismUnknownEtiology},
          .ageYears = 40},
         652,
         5398},
        {"sternotomy",
         {.answers = {kSternum, kContiguous},
          .factors = {kFactorSternotomy},
          .organisms = {kOrganismUnknownEtiology},
          .ageYears = 40},
         653,
         5399},
        {"fecal",
         {.answers = {kVertebra, kContiguous},
          .factors = {kFactorFecalContamination},
          .organisms = {kOrganismUnknownEtiology},
          .ageYears = 40},
         655,
         5405},
        {"fecal, ill, MRSA",
         {.answers = {kVertebra, kContiguous},
          .factors = {kFactorFecalContamination, kFactorAcutelyIll, kFactorMrsaHistory},
          .organisms = {kOrganismUnknownEtiology},
          .ageYears = 40},
         656,
         5410},
        {"hardware",
         {.answers = {kVertebra, kContiguous},
          .factors = {kFactorOrthopedicHardware},
          .organisms = {kOrganismUnknownEtiology},
          .ageYears = 40},
         657,
         5399},
        {"retained, ulcer",
         {.answers = {kVertebra, kContiguous},
          .factors = {kFactorHardwareRetained, kFactorContiguousUlcer},
          .organisms = {kOrganismUnknownEtiology},
          .ageYears = 40},
         658,
         5396},
        {"hardware, fecal",
         {.answers = {kVertebra, kContiguous},
          .factors = {kFactorOrthopedicHardware, kFactorFecalContamination},
          .organisms = {kOrganismUnknownEtiology},
          .ageYears = 40},
         1457,
         5423},
        {"hematogenous, ill, MRSA",
         {.answers = {kFoot, kHematogenous},
          .factors = {kFactorAcutelyIll, kFactorMrsaHistory},
          .organisms = {kOrganismUnknownEtiology},
          .ageYears = 40},
         1341,
         5395},
        {"hematogenous, GU surgery",
         {.answers = {kFoot, kHematogenous},
          .factors = {kFactorAbdominalOrUrologicSurgery},
          .organisms = {kOrganismUnknownEtiology},
          .ageYears = 40},
         1342,
         5394},
        {"hematogenous",
         {.answers = {kFoot, kHematogenous},
          .organisms = {kOrganismUnknownEtiology},
          .ageYears = 18},
         1425,
         5400},
        {"contiguous, ill, MRSA",
         {.answers = {kFoot, kContiguous},
          .factors = {kFactorAcutelyIll, kFactorMrsaHistory},
          .organisms = {kOrganismUnknownEtiology},
          .ageYears = 40},
         1460,
         5395},
        {"contiguous, ulcer",
         {.answers = {kFoot, kContiguous},
          .factors = {kFactorContiguousUlcer},
          .organisms = {kOrganismUnknownEtiology},
          .ageYears = 40},
         1459,
         5394},
        {"contiguous",
         {.answers = {kFoot, kContiguous}, .organisms = {kOrganismUnknownEtiology}, .ageYears = 40},
         1343,
         5400},
        {"seventeen",
         {.answers = {kFoot, kHematogenous},
          .organisms = {kOrganismUnknownEtiology},
          .ageYears = 17},
         0,
         0},
        {"age not entered",
         {.answers = {kFoot, kContiguous}, .organisms = {kOrganismUnknownEtiology}},
         0,
         0},
        {"no type",
         {.answers = {kFoot}, .organisms = {kOrganismUnknownEtiology}, .ageYears = 40},
         0,
         0},
    };
    // Fill returns the case, so Lend chains onto it. A new case per row keeps fired rules apart.
    for (const RegimenCase& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleCase c(kSyndromeOsteomyelitis);
        c.Fill(test.setup).Lend();
        RegimenOutcome r = c.Empiric();
        // Only the first group of the outcome is examined.
        EXPECT_EQ(r.groups[0].managementId, test.id);
        // A rule of 0 means no rule may fire; otherwise exactly that one rule must fire.
        if (test.rule == 0) {
            EXPECT_THAT(c.FiredRules(), IsEmpty());
        } else {
            EXPECT_THAT(c.FiredRules(), ElementsAre(test.rule));
        }
        // Logic text must exist exactly when an id is expected. For example, the joint row (id 0)
        // has none and the sickle row (id 5394) has one.
        EXPECT_EQ(r.groups[0].logicText.has_value(), test.id != 0);
    }
}

// The table above only checks that a logic text exists, so these cases quote texts in full or by
// their ending.
TEST(OsteomyelitisEmpiric, NotesAndTextsQuotedExactly) {
    ModuleCase joint(kSyndromeOsteomyelitis);
    joint.Fill({.answers = {kJoint, kHematogenous},
                .organisms = {kOrganismUnknownEtiology},
                .ageYears = 40});
    joint.Lend();
    EXPECT_EQ(joint.Empiric().groups[0].noteText, "Please refer to the Joint Infection module.");

    ModuleCase hardware(kSyndromeOsteomyelitis);
    hardware.Fill({.answers = {kVertebra, kContiguous},
                   .factors = {kFactorOrthopedicHardware},
                   .organisms = {kOrganismUnknownEtiology},
                   .ageYears = 40});
    hardware.Lend();
    // The whole hardware logic text must match exactly.
    EXPECT_EQ(hardware.Empiric().groups[0].logicText,
              "The recommended empiric antimicrobial therapy covers methicillin "
              "susceptible/resistant strains of Staphylococcus aureaus and Coagulase negative "
              "Staph. These organisms account for up to 75% osteomyelitis related to implanted "
              "hardware. (N Eng J Med. 1997 April;336");

    ModuleCase vertebral(kSyndromeOsteomyelitis);
    vertebral.Fill({.answers = {kVertebra, kHematogenous},
                    .factors = {kFactorIvDrugUser, kFactorAcutelyIll, kFactorMrsaHistory},
                    .organisms = {kOrganismUnknownEtiology},
                    .ageYears = 40});
    vertebral.Lend();
    const std::string logic = *vertebral.Empiric().groups[0].logicText;
    // The text ends with the reference and two blanks.
    const std::string end = "999-1007)  ";
    // Compares only the tail. If the text were shorter than the tail, the unsigned start position
    // would wrap around and substr would throw std::out_of_range, failing the test.
    EXPECT_EQ(logic.substr(logic.size() - end.size()), end);
}

// Directed rows pair a known organism with site, kind, factors and age. Age matters here too: a
// sternotomy at 10 fires 1353 or 1354, while a contiguous case with rods at 10 fires nothing.
TEST(OsteomyelitisDirected, FirstRuleThatHoldsDecides) {
    const RegimenCase cases[] = {
        {"sickle, resistant staph",
         {.answers = {kFoot, kHematogenous},
          .factors = {kFactorHemoglobinopathy},
          .organisms = {kOrganismMrsa},
          .ageYears = 40},
         1345,
         5399},
        {"sickle, S. aureus with results",
         {.answers = {kFoot, kHematogenous},
          .factors = {kFactorHemoglobinopathy},
          .organisms = {kOrganismStaphylococcusAureus},
          .ageYears = 40},
         1346,
         5400},
        {"sickle, rods",
         {.answers = {kFoot, kHematogenous},
          .factors = {kFactorHemoglobinopathy},
          .organisms = {kOrganismGramNegativeRods},
          .ageYears = 40},
         1347,
         5411},
        {"IV drugs, gram-positive",
         {.answers = {kFoot, kHematogenous},
          .factors = {kFactorIvDrugUser},
          .organisms = {kOrganismGramPositiveCocci},
          .ageYears = 40},
         1348,
         5399},
        {"vertebral, rods",
         {.answers = {kVertebra, kHematogenous},
          .organisms = {kOrganismGramNegativeRods},
          .ageYears = 40},
         1350,
         5408},
        {"vertebral, anaerobes",
         {.answers = {kVertebra, kHematogenous}, .organisms = {kOrganismAnaerobes}, .ageYears = 40},
         1351,
         5407},
        {"puncture, rods",
         {.answers = {kFoot, kContiguous},
          .factors = {kFactorNailPuncture},
          .organisms = {kOrganismGramNegativeRods},
          .ageYears = 40},
         1352,
         5398},
        {"sternotomy, staph group, child",
         {.answers = {kSternum, kContiguous},
          .factors = {kFactorSternotomy},
          .organisms = {kOrganismStaphylococci},
          .ageYears = 10},
         1353,
         5413},
        {"sternotomy, S. aureus, child",
         {.answers = {kSternum, kContiguous},
          .factors = {kFactorSternotomy},
          .organisms = {kOrganismStaphylococcusAureus},
          .ageYears = 10},
         1354,
         5400},
        {"sternotomy, rods",
         {.answers = {kSternum, kContiguous},
          .factors = {kFactorSternotomy},
          .organisms = {kOrganismGramNegativeRods},
          .ageYears = 40},
         1356,
         5396},
        {"fecal, anaerobes",
         {.answers = {kFoot, kContiguous},
          .factors = {kFactorFecalContamination},
          .organisms = {kOrganismAnaerobes},
          .ageYears = 40},
         1357,
         5405},
        {"fecal, ill, MRSA, staph group",
         {.answers = {kFoot, kContiguous},
          .factors = {kFactorFecalContamination, kFactorAcutelyIll, kFactorMrsaHistory},
          .organisms = {kOrganismStaphylococci},
          .ageYears = 40},
         1358,
         5410},
        {"hardware, rods",
         {.answers = {kFoot, kContiguous},
          .factors = {kFactorOrthopedicHardware},
          .organisms = {kOrganismGramNegativeRods},
          .ageYears = 40},
         1359,
         5404},
        {"retained, resistant staph",
         {.answers = {kFoot, kContiguous},
          .factors = {kFactorHardwareRetained},
          .organisms = {kOrganismMrsa},
          .ageYears = 40},
         1360,
         5413},
        {"retained, gram-positive",
         {.answers = {kFoot, kContiguous},
          .factors = {kFactorHardwareRetained},
          .organisms = {kOrganismGramPositiveCocci},
          .ageYears = 40},
         1361,
         5421},
        {"retained, staph group",
         {.answers = {kFoot, kContiguous},
          .factors = {kFactorHardwareRetained},
          .organisms = {kOrganismStaphylococci},
          .ageYears = 40},
         1362,
         5413},
        {"contiguous, gram-positive",
         {.answers = {kFoot, kContiguous},
          .organisms = {kOrganismGramPositiveCocci},
          .ageYears = 40},
         1363,
         5400},
        {"hematogenous, gram-positive, ill, MRSA",
         {.answers = {kFoot, kHematogenous},
          .factors = {kFactorAcutelyIll, kFactorMrsaHistory},
          .organisms = {kOrganismGramPositiveCocci},
          .ageYears = 40},
         1364,
         5399},
        {"contiguous, rods",
         {.answers = {kFoot, kContiguous},
          .organisms = {kOrganismGramNegativeRods},
          .ageYears = 40},
         1365,
         5402},
        {"contiguous, anaerobes",
         {.answers = {kFoot, kContiguous}, .organisms = {kOrganismAnaerobes}, .ageYears = 40},
         1366,
         5401},
        {"no recommendation",
         {.answers = {kFoot, kContiguous}, .organisms = {kOrganismOther}, .ageYears = 40},
         1367,
         0},
        {"child, rods",
         {.answers = {kFoot, kContiguous},
          .organisms = {kOrganismGramNegativeRods},
          .ageYears = 10},
         0,
         0},
    };
    for (const RegimenCase& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleCase c(kSyndromeOsteomyelitis);
        c.Fill(test.setup).Lend();
        // Rule 1346 is the S. aureus row "with results", so only that row gets a vancomycin
        // susceptibility value before the directed regimen is requested.
        if (test.rule == 1346) {
            c.Susceptibility(kOrganismStaphylococcusAureus, kDrugVancomycin, 1.0f);
        }
        RegimenOutcome r = c.Directed();
        EXPECT_EQ(r.groups[0].managementId, test.id);
        if (test.rule == 0) {
            EXPECT_THAT(c.FiredRules(), IsEmpty());
        } else {
            EXPECT_THAT(c.FiredRules(), ElementsAre(test.rule));
        }
        // Logic text is expected only for rule 1366. Note text is expected only for 1367, the
        // unlisted-organism row with id 0.
        EXPECT_EQ(r.groups[0].logicText.has_value(), test.rule == 1366);
        EXPECT_EQ(r.groups[0].noteText.has_value(), test.rule == 1367);
    }
}

// The checklist depends on site, kind and age. A contiguous foot case fires five rules in the
// non-numeric order 1338, 681, 682, 1456, 683 and offers ten factors in a fixed order.
TEST(OsteomyelitisFactors, GroupsBySiteTypeAndAge) {
    ModuleCase c(kSyndromeOsteomyelitis);
    c.Fill(
        {.answers = {kFoot, kContiguous}, .organisms = {kOrganismUnknownEtiology}, .ageYears = 40});
    c.Lend();
    std::vector<FactorView> items = c.MitigatingFactors();
    EXPECT_THAT(c.FiredRules(), ElementsAre(1338, 681, 682, 1456, 683));
    // Collects the factor ids so the whole order is compared by one matcher.
    std::vector<ConceptId> factors;
    for (const FactorView& item : items) {
        factors.push_back(item.factor);
    }
    EXPECT_THAT(factors,
                ElementsAre(kFactorAcutelyIll, kFactorMrsaHistory, kFactorNoOralOrPoorAbsorption,
                            kFactorOrthopedicHardware, kFactorHardwareRetained,
                            kFactorContiguousUlcer, kFactorFecalContamination, kFactorDiabetic,
                            kFactorNailPuncture, kFactorNoDebridement));
    // The fifth label is quoted with its trailing space.
    EXPECT_EQ(items[4].label, "Unable to remove hardware ");

    // A hematogenous sternum case at 17 fires 1338 and then 680 instead of the adult rules. Its
    // items are not checked.
    ModuleCase sternum(kSyndromeOsteomyelitis);
    sternum.Fill({.answers = {kSternum, kHematogenous},
                  .organisms = {kOrganismUnknownEtiology},
                  .ageYears = 17});
    sternum.Lend();
    sternum.MitigatingFactors();
    EXPECT_THAT(sternum.FiredRules(), ElementsAre(1338, 680));

    // A contiguous sternum case fires 888 between 1338 and 681, and the sternotomy factor sits
    // fourth in its list.
    ModuleCase sternotomy(kSyndromeOsteomyelitis);
    sternotomy.Fill({.answers = {kSternum, kContiguous},
                     .organisms = {kOrganismStaphylococcusAureus},
                     .ageYears = 40});
    sternotomy.Lend();
    items = sternotomy.MitigatingFactors();
    EXPECT_THAT(sternotomy.FiredRules(), ElementsAre(1338, 888, 681));
    EXPECT_EQ(items[3], (FactorView{kFactorSternotomy, kSyndromeOsteomyelitis,
                                    "Patient is post-sternotomy"}));

    // A joint site offers no factors.
    ModuleCase joint(kSyndromeOsteomyelitis);
    joint.Fill({.answers = {kJoint, kContiguous},
                .organisms = {kOrganismUnknownEtiology},
                .ageYears = 40});
    joint.Lend();
    EXPECT_THAT(joint.MitigatingFactors(), IsEmpty());
}

// The usual course is 42 days, shown as "6 weeks", through rule 663. The note is matched by
// prefix.
TEST(OsteomyelitisDuration, SixWeeksUnlessAnExceptionApplies) {
    const char* kSixWeeksNote = "Treat for minimum of 6 weeks (42 days) and re-evaluate";
    ModuleCase usual(kSyndromeOsteomyelitis);
    usual.Fill(
        {.answers = {kFoot, kContiguous}, .organisms = {kOrganismUnknownEtiology}, .ageYears = 40});
    usual.Lend();
    DurationOutcome d = usual.Duration(kOtherDrug);
    EXPECT_EQ(d.days, 42);
    EXPECT_EQ(d.text, "6 weeks");
    EXPECT_EQ(d.note.rfind(kSixWeeksNote, 0), 0u);
    EXPECT_THAT(usual.FiredRules(), ElementsAre(663));

    // An adult with enterococci, asking about the aminoglycoside class, gets 14 days through rule
    // 1448.
    ModuleCase enterococci(kSyndromeOsteomyelitis);
    enterococci.Fill(
        {.answers = {kFoot, kContiguous}, .organisms = {kOrganismEnterococci}, .ageYears = 18});
    enterococci.Lend();
    d = enterococci.Duration(kDrugClassAminoglycosides);
    EXPECT_EQ(d.days, 14);
    EXPECT_EQ(d.text, "14 days");
    EXPECT_EQ(d.note.rfind("Treat for minimum of 6 weeks (42 days).  Aminoglycoside may be", 0),
              0u);
    EXPECT_THAT(enterococci.FiredRules(), ElementsAre(1448));

    // An aminoglycoside chosen in the regimen shortens every component's
    // course; without one an adult with enterococci gets the usual course.
    ModuleCase chosen(kSyndromeOsteomyelitis);
    chosen.Fill(
        {.answers = {kFoot, kContiguous}, .organisms = {kOrganismEnterococci}, .ageYears = 18});
    chosen.Lend();
    // The same case is queried before and after ChosenDrug, so each call sees the regimen as it
    // stands: 42 days, then 14 for the same unlisted drug.
    EXPECT_EQ(chosen.Duration(kOtherDrug).days, 42);
    chosen.ChosenDrug(kDrugClassAminoglycosides);
    EXPECT_EQ(chosen.Duration(kOtherDrug).days, 14);

    // A child with enterococci gets the usual course.
    ModuleCase child(kSyndromeOsteomyelitis);
    // At 17 the aminoglycoside shortening does not apply, whereas at 18 above it does.
    child.Fill(
        {.answers = {kFoot, kContiguous}, .organisms = {kOrganismEnterococci}, .ageYears = 17});
    child.Lend();
    child.ChosenDrug(kDrugClassAminoglycosides);
    EXPECT_EQ(child.Duration(kOtherDrug).days, 42);

    // Chronic disease with S. aureus gets no duration and fires no rule.
    ModuleCase chronic(kSyndromeOsteomyelitis);
    chronic.Fill({.answers = {kFoot, kChronic},
                  .organisms = {kOrganismStaphylococcusAureus},
                  .ageYears = 40});
    chronic.Lend();
    d = chronic.Duration(kOtherDrug);
    EXPECT_EQ(d.days, 0);
    EXPECT_EQ(d.text, "");
    EXPECT_THAT(chronic.FiredRules(), IsEmpty());

    // With the chronic-course organism instead, a chronic case gets the 42 days back.
    ModuleCase chronicCourse(kSyndromeOsteomyelitis);
    chronicCourse.Fill({.answers = {kFoot, kChronic},
                        .organisms = {kOrganismOsteomyelitisChronicCourse},
                        .ageYears = 40});
    chronicCourse.Lend();
    EXPECT_EQ(chronicCourse.Duration(kOtherDrug).days, 42);

    // A no-debridement factor removes the day count even for the otherwise usual contiguous foot
    // case.
    ModuleCase noDebridement(kSyndromeOsteomyelitis);
    noDebridement.Fill({.answers = {kFoot, kContiguous},
                        .factors = {kFactorNoDebridement},
                        .organisms = {kOrganismUnknownEtiology},
                        .ageYears = 40});
    noDebridement.Lend();
    EXPECT_EQ(noDebridement.Duration(kOtherDrug).days, 0);
}

// Each row yields exactly one note. The prefixes are long enough to separate the "not ill" and
// "ill" notes, which share their first sentence.
TEST(OsteomyelitisEvaluationNotes, TheNotesThatMatchByContent) {
    // An unnamed struct keeps these rows local. It is shaped like RegimenCase but has a note
    // prefix in place of the id.
    struct {
        const char* name;
        CaseFacts setup;
        RuleNumber rule;
        const char* start;
    } const cases[] = {
        {"chronic",
         {.answers = {kFoot, kChronic}, .organisms = {kOrganismUnknownEtiology}, .ageYears = 40},
         1339,
         "Antimicrobial treatment should only be initiated after obtaining final results"},
        {"not ill",
         {.answers = {kFoot, kContiguous}, .organisms = {kOrganismUnknownEtiology}, .ageYears = 40},
         1340,
         "Accurate microbiologic culture and susceptibility data are essential to the successful "
         "treatment of osteomyelitis. It is strongly recommended"},
        {"generic organism",
         {.answers = {kFoot, kHematogenous},
          .organisms = {kOrganismUnknownAlternateGroup},
          .ageYears = 40},
         1432,
         "Needle aspirate biopsy for culture"},
        {"ill",
         {.answers = {kFoot, kHematogenous},
          .factors = {kFactorAcutelyIll},
          .organisms = {kOrganismUnknownEtiology},
          .ageYears = 40},
         1445,
         "Accurate microbiologic culture and susceptibility data are essential to the successful "
         "treatment of osteomyelitis. Although it is preferred"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleCase c(kSyndromeOsteomyelitis);
        c.Fill(test.setup).Lend();
        std::vector<std::string> notes = c.EvaluationNotes();
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_EQ(notes[0].rfind(test.start, 0), 0u) << notes[0];
        EXPECT_THAT(c.FiredRules(), ElementsAre(test.rule));
    }
    // A known organism such as S. aureus gets no evaluation note.
    ModuleCase known(kSyndromeOsteomyelitis);
    known.Fill({.answers = {kFoot, kContiguous},
                .organisms = {kOrganismStaphylococcusAureus},
                .ageYears = 40});
    known.Lend();
    EXPECT_THAT(known.EvaluationNotes(), IsEmpty());
}

// Ten rules fire but eleven caveats come back, so the caveat count need not equal the rule count.
// The rules are listed in firing order, which is not numeric.
TEST(OsteomyelitisCaveats, EachCheckAdds) {
    ModuleCase c(kSyndromeOsteomyelitis);
    c.Fill(
        {.answers = {kVertebra, kContiguous},
         .factors = {kFactorOrthopedicHardware, kFactorHardwareRetained, kFactorHemoglobinopathy},
         .organisms = {kOrganismEnterococci},
         .ageYears = 40});
    c.Lend();
    // Three chained drugs make up the regimen.
    c.ChosenDrug(kDrugVancomycin).ChosenDrug(kDrugRifampin).ChosenDrug(kDrugLinezolid);
    std::vector<std::string> caveats = c.Caveats();
    EXPECT_THAT(c.FiredRules(),
                ElementsAre(1449, 665, 1368, 668, 671, 672, 1381, 1434, 1436, 1446));
    ASSERT_EQ(caveats.size(), 11u);
    // The fifth caveat is quoted whole.
    EXPECT_EQ(caveats[4], "You must rule out an epidural abscess. Consider an MRI of the spine.");

    // A chronic foot case with acute illness, several factors, rifampin and metronidazole fires
    // four other caveat rules. Its texts are not checked.
    ModuleCase ill(kSyndromeOsteomyelitis);
    ill.Fill({.answers = {kFoot, kChronic},
              .factors = {kFactorAcutelyIll, kFactorNoOralOrPoorAbsorption, kFactorSternotomy,
                          kFactorNailPuncture, kFactorContiguousUlcer},
              .organisms = {kOrganismUnknownEtiology},
              .ageYears = 40});
    ill.Lend();
    ill.ChosenDrug(kDrugRifampin).ChosenDrug(kDrugMetronidazole);
    ill.Caveats();
    EXPECT_THAT(ill.FiredRules(), ElementsAre(664, 667, 669, 670));
}

// Rifampin stays PO/IV even when the patient is acutely ill. Metronidazole and a second-generation
// fluoroquinolone are PO/IV only without acute illness. An unlisted drug is IV.
TEST(OsteomyelitisRoute, OralCapableDrugsUnlessIll) {
    ModuleCase c(kSyndromeOsteomyelitis);
    c.Fill(
        {.answers = {kFoot, kContiguous}, .organisms = {kOrganismUnknownEtiology}, .ageYears = 40});
    c.Lend();
    EXPECT_EQ(c.RouteClass(kDrugRifampin), kRoutePOIV);
    EXPECT_EQ(c.RouteClass(kDrugMetronidazole), kRoutePOIV);
    // The two-argument form passes a drug class along with the drug.
    EXPECT_EQ(c.RouteClass(kOtherDrug, kDrugClassFluoroquinolonesSecond), kRoutePOIV);
    EXPECT_EQ(c.RouteClass(kOtherDrug), kRouteIV);
    // Four lookups fire only two rules, so not every lookup records one.
    EXPECT_THAT(c.FiredRules(), ElementsAre(3019, 3020));

    ModuleCase ill(kSyndromeOsteomyelitis);
    ill.Fill({.answers = {kFoot, kContiguous},
              .factors = {kFactorAcutelyIll},
              .organisms = {kOrganismUnknownEtiology},
              .ageYears = 40});
    ill.Lend();
    EXPECT_EQ(ill.RouteClass(kDrugRifampin), kRoutePOIV);
    EXPECT_EQ(ill.RouteClass(kDrugMetronidazole), kRouteIV);
    EXPECT_EQ(ill.RouteClass(kOtherDrug, kDrugClassFluoroquinolonesSecond), kRouteIV);
    // Acute illness replaces rule 3020 with 3018, after the same first rule 3019.
    EXPECT_THAT(ill.FiredRules(), ElementsAre(3019, 3018));
}

// Dose setup runs without facts or Lend. It yields rifampin at dose class 3 through rule 1437.
TEST(OsteomyelitisDoseSetup, RifampinDefaultClass) {
    ModuleCase c(kSyndromeOsteomyelitis);
    c.DoseSetup();
    EXPECT_THAT(c.DefaultDoseClasses(), ElementsAre(DrugSetting{kDrugRifampin, 3}));
    EXPECT_THAT(c.FiredRules(), ElementsAre(1437));
}

} // namespace
