// What the joint infection, meningitis, neutropenic fever, osteomyelitis,
// peritonitis, pharyngitis, sinusitis and prostatitis modules read from the
// case, held against what their screens give on the demonstration knowledge
// base: one table per module, every answer, organism, result and allergy its
// rules test, and for the few that no clinician can choose, why.
#include <gtest/gtest.h>

#include "suite/concept_ids.h"
#include "tests/support/demo_case.h"
#include "tests/support/module_reads.h"

using namespace concepts;

namespace {

// Adds nothing to DemoKbTest; each test below hands the base's ctx_ to ExpectReads together with
// one syndrome id and one table of reads.
class DemoModuleReadsB : public DemoKbTest {};

// One-letter aliases for the three result values, so that the long run of susceptibility rows in
// the Meningitis table stays readable; only that table uses them, as the .result of a kResult row.
constexpr float S = kResultSusceptible;
// Intermediate sits between the other two; the Meningitis rows list it as a separate row wherever
// the rules test it, because a row names one exact result value.
constexpr float I = kResultIntermediate;
// Resistant is also the only value the drug-class rows in Meningitis ask for, apart from two
// intermediate class rows.
constexpr float R = kResultResistant;

// Shared reason for kTested rows in syndromes outside the four it lists. Meningitis is one of
// those four, so its kTested and kResult rows below carry no reason; the joint infection,
// osteomyelitis and peritonitis rows do.
constexpr const char* kNoSusceptibilityScreen =
    "the Susceptibility screen is shown only for meningitis, endocarditis, pneumonia and urinary "
    "tract infection, so no other case holds a result";
// Shared reason for group ids that a module's rules read but that the demonstration data cannot
// present under any name; used by several modules here, always with kOrganism or kKindOf rows.
constexpr const char* kUnnamedOrganism =
    "the module's texts do not say which organism the id stands for, so the demonstration data "
    "has no name to offer it under";
// Shared reason for the alternate generic-etiology ids in joint infection, meningitis and
// osteomyelitis. Reachability is judged per syndrome, so Prostatitis lists
// kOrganismUnknownAlternateGroup with no reason at all, which means its screens must offer it.
constexpr const char* kSecondGeneric =
    "a second generic etiology: the Etiology screen offers Unknown etiology, the generic "
    "etiology the rules read beside it";
// Reason for the four drug-class result rows in Meningitis; the individual drugs the string names
// each have their own reachable rows there, with all three result values.
constexpr const char* kDrugClassResult =
    "a result for a drug class: the Susceptibility popup asks for the drugs a laboratory tests, "
    "penicillin G, ceftriaxone and cefotaxime for the pneumococcus";

// Rows are keyed by kind, id and, for answers, question, so the prosthetic answer appears twice:
// reachable under the infection-type question and unreachable under the clinical-picture question.
// The gram-stain groups appear both as kOrganism and as kKindOf rows because the rules read them
// both ways.
TEST_F(DemoModuleReadsB, JointInfection) {
    // Three infection-type answers, five clinical-picture answers, organisms and kind-of groups,
    // then three kTested rows that this syndrome's screens cannot give.
    const ModuleRead reads[] = {
        {.kind = ReadKind::kAnswer,
         .id = kAnswerSepticBursitis,
         .question = kQuestionJointInfectionType},
        {.kind = ReadKind::kAnswer,
         .id = kAnswerProstheticJointInfection,
         .question = kQuestionJointInfectionType},
        {.kind = ReadKind::kAnswer,
         .id = kAnswerSepticArthritisNativeJoint,
         .question = kQuestionJointInfectionType},
        {.kind = ReadKind::kAnswer,
         .id = kAnswerAcuteMonarticularArthritis,
         .question = kQuestionClinicalPicture},
        {.kind = ReadKind::kAnswer,
         .id = kAnswerAcutePolyarticularArthritis,
         .question = kQuestionClinicalPicture},
        {.kind = ReadKind::kAnswer,
         .id = kAnswerChronicArthritis,
         .question = kQuestionClinicalPicture},
        {.kind = ReadKind::kAnswer,
         .id = kAnswerKneeProsthesis,
         .question = kQuestionClinicalPicture},
        {.kind = ReadKind::kAnswer,
         .id = kAnswerHipProsthesis,
         .question = kQuestionClinicalPicture},
        {.kind = ReadKind::kAnswer,
         .id = kAnswerProstheticJointInfection,
         .question = kQuestionClinicalPicture,
         .unreachable = "the kind question's prosthetic answer, read under the picture question "
                        "by one duration rule; its drug, sulfamethoxazole/trimethoprim, comes only "
                        "with ManagementId 5249, which needs susceptibility results"},
        {.kind = ReadKind::kOrganism, .id = kOrganismUnknownEtiology},
        {.kind = ReadKind::kOrganism,
         .id = kOrganismUnknownAlternateGroup,
         .unreachable = kSecondGeneric},
        {.kind = ReadKind::kOrganism, .id = kOrganismStaphylococcusAureus},
        {.kind = ReadKind::kOrganism, .id = kOrganismStaphylococcusEpidermidis},
        {.kind = ReadKind::kOrganism, .id = kOrganismGramPositiveCocci},
        {.kind = ReadKind::kKindOf, .id = kOrganismGramPositiveCocci},
        {.kind = ReadKind::kOrganism, .id = kOrganismGramNegativeRods},
        {.kind = ReadKind::kKindOf, .id = kOrganismGramNegativeRods},
        {.kind = ReadKind::kOrganism, .id = kOrganismGramNegativeDiplococci},
        {.kind = ReadKind::kKindOf, .id = kOrganismGramNegativeDiplococci},
        {.kind = ReadKind::kOrganism, .id = kOrganismNeisseriaGonorrhoeae},
        {.kind = ReadKind::kOrganism, .id = kOrganismMycobacteria},
        {.kind = ReadKind::kOrganism, .id = kOrganismFungalSpecies},
        {.kind = ReadKind::kOrganism, .id = kOrganismBorreliaBurgdorferi},
        {.kind = ReadKind::kOrganism,
         .id = kOrganismJointGonococcalGroup,
         .unreachable = kUnnamedOrganism},
        {.kind = ReadKind::kTested,
         .id = kOrganismStaphylococcusAureus,
         .unreachable = kNoSusceptibilityScreen},
        {.kind = ReadKind::kTested,
         .id = kOrganismStaphylococcusEpidermidis,
         .unreachable = kNoSusceptibilityScreen},
        {.kind = ReadKind::kTested,
         .id = kOrganismGramPositiveCocci,
         .unreachable = kNoSusceptibilityScreen},
    };
    // Checks every row of the table against the joint infection module on the demonstration
    // knowledge base; a row with .unreachable set is one the screens are expected not to give, and
    // its text says why.
    ExpectReads(ctx_, kSyndromeJointInfection, reads);
}

// Meningitis is the only module in this file that has the Susceptibility screen, so its kTested
// and kResult rows need no reason. Each result value the rules test is its own row: three drugs
// times three values gives nine pneumococcal rows, plus three penicillin rows for the
// meningococcus, while oxacillin is read only as susceptible for the two staphylococcal rows.
TEST_F(DemoModuleReadsB, Meningitis) {
    // Organisms first, then the two kTested rows, then the individual drug results, and last the
    // drug-class results that the popup cannot produce.
    const ModuleRead reads[] = {
        {.kind = ReadKind::kOrganism, .id = kOrganismUnknownEtiology},
        {.kind = ReadKind::kOrganism,
         .id = kOrganismUnknownGenericGroup,
         .unreachable = kSecondGeneric},
        {.kind = ReadKind::kOrganism, .id = kOrganismStaphylococcusAureus},
        {.kind = ReadKind::kOrganism, .id = kOrganismCoagulaseNegativeStaphylococci},
        {.kind = ReadKind::kOrganism, .id = kOrganismMrsa},
        {.kind = ReadKind::kOrganism, .id = kOrganismGramPositiveCocci},
        {.kind = ReadKind::kOrganism, .id = kOrganismStreptococcusPneumoniae},
        {.kind = ReadKind::kOrganism, .id = kOrganismNeisseriaMeningitidis},
        {.kind = ReadKind::kOrganism, .id = kOrganismGramNegativeDiplococci},
        {.kind = ReadKind::kOrganism, .id = kOrganismGramNegativeRods},
        {.kind = ReadKind::kKindOf, .id = kOrganismGramNegativeRods},
        {.kind = ReadKind::kOrganism,
         .id = kOrganismGramNegativeGroup,
         .unreachable = kUnnamedOrganism},
        {.kind = ReadKind::kOrganism, .id = kOrganismListeriaMonocytogenes},
        {.kind = ReadKind::kOrganism,
         .id = kOrganismListeriaSpecies,
         .unreachable = "the same organism as Listeria monocytogenes, which the screen offers "
                        "and the duration rules read as well"},
        {.kind = ReadKind::kOrganism, .id = kOrganismHaemophilusInfluenzae},
        {.kind = ReadKind::kOrganism, .id = kOrganismGroupBStreptococcus},
        {.kind = ReadKind::kOrganism,
         .id = kOrganismMeningitisNeonatalGroup,
         .unreachable = kUnnamedOrganism},
        {.kind = ReadKind::kResult,
         .id = kOrganismStaphylococcusAureus,
         .drug = kDrugOxacillin,
         .result = S},
        {.kind = ReadKind::kResult,
         .id = kOrganismCoagulaseNegativeStaphylococci,
         .drug = kDrugOxacillin,
         .result = S},
        {.kind = ReadKind::kTested, .id = kOrganismStreptococcusPneumoniae},
        {.kind = ReadKind::kTested, .id = kOrganismNeisseriaMeningitidis},
        {.kind = ReadKind::kResult,
         .id = kOrganismStreptococcusPneumoniae,
         .drug = kDrugPenicillin,
         .result = S},
        {.kind = ReadKind::kResult,
         .id = kOrganismStreptococcusPneumoniae,
         .drug = kDrugPenicillin,
         .result = I},
        {.kind = ReadKind::kResult,
         .id = kOrganismStreptococcusPneumoniae,
         .drug = kDrugPenicillin,
         .result = R},
        {.kind = ReadKind::kResult,
         .id = kOrganismStreptococcusPneumoniae,
         .drug = kDrugCeftriaxone,
         .result = S},
        {.kind = ReadKind::kResult,
         .id = kOrganismStreptococcusPneumoniae,
         .drug = kDrugCeftriaxone,
         .result = I},
        {.kind = ReadKind::kResult,
         .id = kOrganismStreptococcusPneumoniae,
         .drug = kDrugCeftriaxone,
         .result = R},
        {.kind = ReadKind::kResult,
         .id = kOrganismStreptococcusPneumoniae,
         .drug = kDrugCefotaxime,
         .result = S},
        {.kind = ReadKind::kResult,
         .id = kOrganismStreptococcusPneumoniae,
         .drug = kDrugCefotaxime,
         .result = I},
        {.kind = ReadKind::kResult,
         .id = kOrganismStreptococcusPneumoniae,
         .drug = kDrugCefotaxime,
         .result = R},
        {.kind = ReadKind::kResult,
         .id = kOrganismNeisseriaMeningitidis,
         .drug = kDrugPenicillin,
         .result = S},
        {.kind = ReadKind::kResult,
         .id = kOrganismNeisseriaMeningitidis,
         .drug = kDrugPenicillin,
         .result = I},
        {.kind = ReadKind::kResult,
         .id = kOrganismNeisseriaMeningitidis,
         .drug = kDrugPenicillin,
         .result = R},
        {.kind = ReadKind::kResult,
         .id = kOrganismStreptococcusPneumoniae,
         .drug = kDrugClassPneumococcalMeningitis,
         .result = R,
         .unreachable = kDrugClassResult},
        {.kind = ReadKind::kResult,
         .id = kOrganismStreptococcusPneumoniae,
         .drug = kDrugClassPenicillins,
         .result = R,
         .unreachable = kDrugClassResult},
        {.kind = ReadKind::kResult,
         .id = kOrganismStreptococcusPneumoniae,
         .drug = kDrugClassPenicillins,
         .result = I,
         .unreachable = kDrugClassResult},
        {.kind = ReadKind::kResult,
         .id = kOrganismStreptococcusPneumoniae,
         .drug = kDrugClassCephalosporins,
         .result = I,
         .unreachable = kDrugClassResult},
    };
    // Checks the whole table against the meningitis screens in one call.
    ExpectReads(ctx_, kSyndromeMeningitis, reads);
}

// No row of this table carries a reason, so every answer and the single organism must be reachable
// on the neutropenic fever screens. Both questions are read with yes and with no as separate rows,
// and the six risk conditions are all answers to one question, whether their ids are named as
// answers or as risks.
TEST_F(DemoModuleReadsB, NeutropenicFever) {
    // Two yes/no questions, six risk-condition answers, and Unknown etiology as the only organism
    // read.
    const ModuleRead reads[] = {
        {.kind = ReadKind::kAnswer, .id = kAnswerYes, .question = kQuestionNeutropenia},
        {.kind = ReadKind::kAnswer, .id = kAnswerNo, .question = kQuestionNeutropenia},
        {.kind = ReadKind::kAnswer, .id = kAnswerYes, .question = kQuestionFeverOrNeutropenia},
        {.kind = ReadKind::kAnswer, .id = kAnswerNo, .question = kQuestionFeverOrNeutropenia},
        {.kind = ReadKind::kAnswer,
         .id = kAnswerCatheterRelatedInfection,
         .question = kQuestionRiskConditions},
        {.kind = ReadKind::kAnswer,
         .id = kAnswerPossibleBacteremia,
         .question = kQuestionRiskConditions},
        {.kind = ReadKind::kAnswer,
         .id = kRiskSevereMucositis,
         .question = kQuestionRiskConditions},
        {.kind = ReadKind::kAnswer,
         .id = kRiskQuinoloneProphylaxis,
         .question = kQuestionRiskConditions},
        {.kind = ReadKind::kAnswer,
         .id = kRiskResistantColonization,
         .question = kQuestionRiskConditions},
        {.kind = ReadKind::kAnswer, .id = kRiskHypotension, .question = kQuestionRiskConditions},
        {.kind = ReadKind::kOrganism, .id = kOrganismUnknownEtiology},
    };
    // A failure here means a rule tests something the neutropenic fever screens cannot give.
    ExpectReads(ctx_, kSyndromeNeutropenicFever, reads);
}

// kQuestionKind is also read by pharyngitis and sexually transmitted disease; each table is
// checked only against its own syndrome, so the same question id carries different answers in
// each. Anaerobes is read both as an organism and as a kind-of group.
TEST_F(DemoModuleReadsB, Osteomyelitis) {
    // Four site answers, three answers under the kind question, the organisms, and two rows that
    // the screens cannot give.
    const ModuleRead reads[] = {
        {.kind = ReadKind::kAnswer, .id = kAnswerJoint, .question = kQuestionOsteomyelitisSite},
        {.kind = ReadKind::kAnswer, .id = kAnswerFoot, .question = kQuestionOsteomyelitisSite},
        {.kind = ReadKind::kAnswer, .id = kAnswerVertebra, .question = kQuestionOsteomyelitisSite},
        {.kind = ReadKind::kAnswer, .id = kAnswerSternum, .question = kQuestionOsteomyelitisSite},
        {.kind = ReadKind::kAnswer, .id = kAnswerChronicOsteomyelitis, .question = kQuestionKind},
        {.kind = ReadKind::kAnswer, .id = kAnswerAcuteHematogenous, .question = kQuestionKind},
        {.kind = ReadKind::kAnswer, .id = kAnswerContiguousFocus, .question = kQuestionKind},
        {.kind = ReadKind::kOrganism, .id = kOrganismUnknownEtiology},
        {.kind = ReadKind::kOrganism,
         .id = kOrganismUnknownAlternateGroup,
         .unreachable = kSecondGeneric},
        {.kind = ReadKind::kOrganism, .id = kOrganismGramPositiveCocci},
        {.kind = ReadKind::kOrganism, .id = kOrganismStaphylococci},
        {.kind = ReadKind::kOrganism, .id = kOrganismStaphylococcusAureus},
        {.kind = ReadKind::kOrganism, .id = kOrganismMrsa},
        {.kind = ReadKind::kOrganism, .id = kOrganismCoagulaseNegativeStaphylococci},
        {.kind = ReadKind::kOrganism, .id = kOrganismEnterococci},
        {.kind = ReadKind::kOrganism, .id = kOrganismGramNegativeRods},
        {.kind = ReadKind::kOrganism, .id = kOrganismAnaerobes},
        {.kind = ReadKind::kKindOf, .id = kOrganismAnaerobes},
        {.kind = ReadKind::kOrganism, .id = kOrganismOther},
        {.kind = ReadKind::kKindOf,
         .id = kOrganismOsteomyelitisChronicCourse,
         .unreachable = kUnnamedOrganism},
        {.kind = ReadKind::kTested,
         .id = kOrganismStaphylococcusAureus,
         .unreachable = kNoSusceptibilityScreen},
    };
    // Checks the osteomyelitis table against the osteomyelitis screens.
    ExpectReads(ctx_, kSyndromeOsteomyelitis, reads);
}

// Five peritonitis-type answers, the organisms including three ids the data cannot name, and three
// kTested rows unreachable because this syndrome has no Susceptibility screen.
TEST_F(DemoModuleReadsB, Peritonitis) {
    // Spontaneous, secondary and dialysis peritonitis each come with their own answer rows,
    // including an other variant for the first two.
    const ModuleRead reads[] = {
        {.kind = ReadKind::kAnswer,
         .id = kAnswerSpontaneousPeritonitis,
         .question = kQuestionPeritonitisType},
        {.kind = ReadKind::kAnswer,
         .id = kAnswerSpontaneousPeritonitisOther,
         .question = kQuestionPeritonitisType},
        {.kind = ReadKind::kAnswer,
         .id = kAnswerSecondaryPeritonitis,
         .question = kQuestionPeritonitisType},
        {.kind = ReadKind::kAnswer,
         .id = kAnswerSecondaryPeritonitisOther,
         .question = kQuestionPeritonitisType},
        {.kind = ReadKind::kAnswer,
         .id = kAnswerDialysisPeritonitis,
         .question = kQuestionPeritonitisType},
        {.kind = ReadKind::kOrganism, .id = kOrganismGramNegativeRods},
        {.kind = ReadKind::kOrganism, .id = kOrganismEscherichiaColi},
        {.kind = ReadKind::kOrganism,
         .id = kOrganismCatheterEscherichiaGroup,
         .unreachable = kUnnamedOrganism},
        {.kind = ReadKind::kOrganism, .id = kOrganismStreptococcusPneumoniae},
        {.kind = ReadKind::kOrganism,
         .id = kOrganismPneumococcalGroup,
         .unreachable = kUnnamedOrganism},
        {.kind = ReadKind::kOrganism, .id = kOrganismPseudomonasAeruginosa},
        {.kind = ReadKind::kOrganism, .id = kOrganismEnterococci},
        {.kind = ReadKind::kOrganism, .id = kOrganismGramPositiveCocci},
        {.kind = ReadKind::kOrganism,
         .id = kOrganismPeritonealDialysisSpecial,
         .unreachable = kUnnamedOrganism},
        {.kind = ReadKind::kOrganism, .id = kOrganismStaphylococcusEpidermidis},
        {.kind = ReadKind::kOrganism, .id = kOrganismStaphylococcusAureus},
        {.kind = ReadKind::kOrganism, .id = kOrganismEnterobacterSpecies},
        {.kind = ReadKind::kOrganism, .id = kOrganismBurkholderiaCepacia},
        {.kind = ReadKind::kTested,
         .id = kOrganismEnterococci,
         .unreachable = kNoSusceptibilityScreen},
        {.kind = ReadKind::kTested,
         .id = kOrganismStaphylococcusAureus,
         .unreachable = kNoSusceptibilityScreen},
        {.kind = ReadKind::kTested,
         .id = kOrganismStreptococcusPneumoniae,
         .unreachable = kNoSusceptibilityScreen},
    };
    // Checks the peritonitis table against the peritonitis screens.
    ExpectReads(ctx_, kSyndromePeritonitis, reads);
}

// Pharyngitis reads answers and one allergy, and no organism. The three laboratory tests share one
// answer set, so they are checked in a loop instead of nine written rows.
TEST_F(DemoModuleReadsB, Pharyngitis) {
    // The mononucleosis signs sit under their own question, apart from the four criteria asked
    // under the kind question; the allergy row names a drug class, not a single drug.
    ModuleRead reads[] = {
        {.kind = ReadKind::kAnswer, .id = kAnswerFever, .question = kQuestionKind},
        {.kind = ReadKind::kAnswer, .id = kAnswerTonsillarExudate, .question = kQuestionKind},
        {.kind = ReadKind::kAnswer,
         .id = kAnswerTenderAnteriorCervicalNodes,
         .question = kQuestionKind},
        // The rules count the criteria up to four.
        {.kind = ReadKind::kAnswer, .id = kAnswerAbsenceOfCough, .question = kQuestionKind},
        {.kind = ReadKind::kAnswer,
         .id = kAnswerPosteriorCervicalLymphadenopathy,
         .question = kQuestionMononucleosisSigns},
        {.kind = ReadKind::kAnswer,
         .id = kAnswerSplenomegaly,
         .question = kQuestionMononucleosisSigns},
        {.kind = ReadKind::kAllergy, .id = kDrugClassPenicillins},
    };
    // Checks the criteria, the signs and the allergy before the per-test results.
    ExpectReads(ctx_, kSyndromePharyngitis, reads);
    // Each test: positive, negative, not done.
    for (ConceptId test : {kQuestionRapidStreptococcalAntigenTest, kQuestionThroatCulture,
                           kQuestionMononucleosisSpotTest}) {
        // Rebuilt on each pass with the current test question, so each pass checks the same three
        // answers under a different question.
        const ModuleRead results[] = {
            {.kind = ReadKind::kAnswer, .id = kAnswerPositive, .question = test},
            {.kind = ReadKind::kAnswer, .id = kAnswerNegative, .question = test},
            {.kind = ReadKind::kAnswer, .id = kAnswerNotDone, .question = test},
        };
        // Three calls in all, one for each test question, each against the pharyngitis screens.
        ExpectReads(ctx_, kSyndromePharyngitis, results);
    }
}

// Only the presentation is read; there are no organism, result or allergy rows and no reasons, so
// all four answers must be offered.
TEST_F(DemoModuleReadsB, Sinusitis) {
    // kQuestionPresentation and kAnswerChronic are shared with Prostatitis; each table is checked
    // against its own syndrome.
    const ModuleRead reads[] = {
        {.kind = ReadKind::kAnswer,
         .id = kAnswerViralUpperRespiratoryInfection,
         .question = kQuestionPresentation},
        {.kind = ReadKind::kAnswer,
         .id = kAnswerSinusitisAfterViralInfection,
         .question = kQuestionPresentation},
        {.kind = ReadKind::kAnswer, .id = kAnswerChronic, .question = kQuestionPresentation},
        {.kind = ReadKind::kAnswer, .id = kAnswerTransnasalTube, .question = kQuestionPresentation},
    };
    // Checks the four presentation answers against the sinusitis screens.
    ExpectReads(ctx_, kSyndromeSinusitis, reads);
}

// Unlike the other modules, none of the generic and pending etiologies carries a reason here, so
// the prostatitis screens must offer each of them, including the alternate group that other
// modules mark unreachable.
TEST_F(DemoModuleReadsB, Prostatitis) {
    // Two presentation answers, then four generic or pending etiologies and three organisms.
    const ModuleRead reads[] = {
        {.kind = ReadKind::kAnswer,
         .id = kAnswerAcuteProstatitis,
         .question = kQuestionPresentation},
        {.kind = ReadKind::kAnswer, .id = kAnswerChronic, .question = kQuestionPresentation},
        {.kind = ReadKind::kOrganism, .id = kOrganismUnknownEtiology},
        {.kind = ReadKind::kOrganism, .id = kOrganismUnknownAlternateGroup},
        {.kind = ReadKind::kOrganism, .id = kOrganismCulturesPending},
        {.kind = ReadKind::kOrganism, .id = kOrganismUnknownOtherGroup},
        {.kind = ReadKind::kOrganism, .id = kOrganismGramNegativeRods},
        {.kind = ReadKind::kOrganism, .id = kOrganismGramPositiveCocci},
        {.kind = ReadKind::kOrganism, .id = kOrganismCoagulaseNegativeStaphylococci},
    };
    // Checks the prostatitis table against the prostatitis screens.
    ExpectReads(ctx_, kSyndromeProstatitis, reads);
}

} // namespace
