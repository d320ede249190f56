// What the pneumonia, sepsis, sexually transmitted disease, surgical
// prophylaxis, surgical site infection and urinary tract infection modules
// read from the case: every answer, organism, susceptibility result and
// allergy that a rule tests, held against what the syndrome's screens give on
// the demonstration knowledge base.
#include <gtest/gtest.h>

#include "suite/concept_ids.h"
#include "tests/support/demo_case.h"
#include "tests/support/module_reads.h"

using namespace concepts;

namespace {

using DemoModuleReads = DemoKbTest;

// Used for the second generic group in Pneumonia only. The helpers in this file put the reason
// last, after the ids: AnswerRead takes the question before the answer, and ResultRead takes
// organism, drug, result and then the reason.
constexpr char kSecondGenericGroup[] =
    "a second generic organism concept; the unknown-etiology row opens the same empiric rules";
// Shared by the six pneumonia organism rows whose ids appear only as numbers in the rule lists;
// the same wording recurs, with added detail, in separate strings in the urinary table.
constexpr char kListedByNumberOnly[] =
    "named by number only in lists of the duration, route or caveat rules; no text says which "
    "organism it is";
// Shared by three Staphylococcus aureus result rows: the third methicillin test read as
// susceptible and as resistant, and the second read as resistant. The oxacillin rows beside them
// carry no reason, since the popup offers oxacillin.
constexpr char kUnnamedMethicillinTest[] =
    "a methicillin test that no text names; the popup gives oxacillin for methicillin";

// Pneumonia: the setting, the PORT class, the organisms of both severity
// classes and the results of the pneumococcus and of Staphylococcus aureus.
const ModuleRead kPneumoniaReads[] = {
    AnswerRead(kQuestionPneumoniaSetting, kAnswerCommunityAcquired),
    AnswerRead(kQuestionPneumoniaSetting, kAnswerHospitalAcquired),
    AnswerRead(kQuestionPneumoniaSetting, kAnswerHospitalAcquiredSevere),
    AnswerRead(kQuestionPortClass, kAnswerMildestGroup),
    AnswerRead(kQuestionPortClass, kAnswerPortClassThreeFour),
    AnswerRead(kQuestionPortClass, kAnswerPortClassFive),
    AnswerRead(kQuestionPortClass, kAnswerPortFromFineScore),
    OrganismRead(kOrganismUnknownEtiology),
    OrganismRead(kOrganismUnknownGenericGroup, kSecondGenericGroup),
    OrganismRead(kOrganismStreptococcusPneumoniae),
    OrganismRead(kOrganismStaphylococcusAureus),
    OrganismRead(kOrganismMrsa),
    OrganismRead(kOrganismMoraxellaCatarrhalis),
    OrganismRead(kOrganismHaemophilusInfluenzae),
    OrganismRead(kOrganismInfluenzaVirus),
    OrganismRead(kOrganismGramNegativeDiplococci),
    OrganismRead(kOrganismGramNegativeRods),
    OrganismRead(kOrganismGramPositiveCocci),
    OrganismRead(kOrganismLegionella),
    OrganismRead(kOrganismPseudomonasAeruginosa),
    OrganismRead(kOrganismEscherichiaColi),
    OrganismRead(kOrganismPneumococcusLike,
                 "read only by the dose setup beside Streptococcus pneumoniae, which is offered"),
    OrganismRead(kOrganismNeisseriaMeningitidis,
                 "offered as gram-negative diplococci, the concept the directed rule reads"),
    OrganismRead(kOrganismEnterobacterSpecies,
                 "offered as gram-negative rods, the concept the directed rules read"),
    OrganismRead(kOrganismPneumoniaLongCourseA, kListedByNumberOnly),
    OrganismRead(kOrganismPneumoniaLongCourseB, kListedByNumberOnly),
    OrganismRead(kOrganismCatheterRemovalA, kListedByNumberOnly),
    OrganismRead(kOrganismCatheterRemovalC, kListedByNumberOnly),
    OrganismRead(kOrganismCatheterEnterobacterGroupA, kListedByNumberOnly),
    OrganismRead(kOrganismCatheterEnterobacterGroupB, kListedByNumberOnly),
    ResultRead(kOrganismStreptococcusPneumoniae, kDrugPenicillin, kResultSusceptible),
    ResultRead(kOrganismStreptococcusPneumoniae, kDrugPenicillin, kResultIntermediate),
    ResultRead(kOrganismStreptococcusPneumoniae, kDrugPenicillin, kResultResistant),
    ResultRead(kOrganismStreptococcusPneumoniae, kDrugCeftriaxone, kResultSusceptible),
    ResultRead(kOrganismStreptococcusPneumoniae, kDrugCeftriaxone, kResultIntermediate),
    ResultRead(kOrganismStreptococcusPneumoniae, kDrugCeftriaxone, kResultResistant),
    ResultRead(kOrganismStreptococcusPneumoniae, kDrugCefotaxime, kResultSusceptible),
    ResultRead(kOrganismStreptococcusPneumoniae, kDrugCefotaxime, kResultIntermediate),
    ResultRead(kOrganismStreptococcusPneumoniae, kDrugCefotaxime, kResultResistant),
    ResultRead(kOrganismStaphylococcusAureus, kDrugVancomycin, kResultResistant),
    ResultRead(kOrganismStaphylococcusAureus, kDrugOxacillin, kResultSusceptible),
    ResultRead(kOrganismStaphylococcusAureus, kDrugOxacillin, kResultResistant),
    ResultRead(kOrganismStaphylococcusAureus, kDrugMethicillinTestThird, kResultSusceptible,
               kUnnamedMethicillinTest),
    ResultRead(kOrganismStaphylococcusAureus, kDrugMethicillinTestThird, kResultResistant,
               kUnnamedMethicillinTest),
    ResultRead(kOrganismStaphylococcusAureus, kTestStaphylococcusSecondMethicillin,
               kResultResistant, kUnnamedMethicillinTest),
};

// Pneumonia is one of the syndromes with the Susceptibility screen, so its pneumococcal rows
// (three drugs times three values) and its Staphylococcus aureus rows for vancomycin and oxacillin
// carry no reason. Unreachable rows are limited to organisms offered under another concept and to
// the methicillin tests no text names.
TEST_F(DemoModuleReads, Pneumonia) {
    ExpectReads(ctx_, kSyndromePneumonia, kPneumoniaReads);
}

// Shared by the two kind-of rows in Sepsis; since no sepsis source descends from either group, no
// choice on the screens can make a case a kind of them.
constexpr char kNoSepsisFocusGroup[] =
    "no source of the sepsis etiology descends from it; with no source chosen the default "
    "'No source identified' takes the no-source rules";

// Sepsis: the criteria, the infection, the organ dysfunction, neutropenia,
// the PORT class of a respiratory source, and the suspected sources.
const ModuleRead kSepsisReads[] = {
    AnswerRead(kQuestionFeverOrNeutropenia, kAnswerYes),
    AnswerRead(kQuestionFeverOrNeutropenia, kAnswerNo),
    AnswerRead(kQuestionSirsCriteria, kAnswerSirsTemperature),
    AnswerRead(kQuestionSirsCriteria, kAnswerSirsHeartRate),
    AnswerRead(kQuestionSirsCriteria, kAnswerSirsRespiratoryRate),
    AnswerRead(kQuestionSirsCriteria, kAnswerSirsWhiteCellCount),
    AnswerRead(kQuestionEvidenceOfInfection, kAnswerNone),
    AnswerRead(kQuestionEvidenceOfInfection, kAnswerDocumentedInfection),
    AnswerRead(kQuestionEvidenceOfInfection, kAnswerSuspectedInfection),
    AnswerRead(kQuestionOrganDysfunction, kAnswerSevereSepsis),
    AnswerRead(kQuestionOrganDysfunction, kAnswerSepticShock),
    AnswerRead(kQuestionOrganDysfunction, kAnswerNoOrganDysfunction),
    AnswerRead(kQuestionPortClass, kAnswerPortClassThreeFour),
    OrganismRead(kOrganismSepsisNotIdentified),
    OrganismRead(kOrganismSepsisSourceRespiratory),
    OrganismRead(kOrganismSepsisSourceIntraAbdominal),
    OrganismRead(kOrganismSepsisSourcePeritoneum),
    OrganismRead(kOrganismSepsisSourceHeart),
    OrganismRead(kOrganismSepsisSourceGenitourinary),
    OrganismRead(kOrganismSepsisSourceCns),
    OrganismRead(kOrganismSepsisSourceCatheter),
    OrganismRead(kOrganismSepsisSourceSkin),
    KindOfRead(kOrganismSepsisNoFocusGroupA, kNoSepsisFocusGroup),
    KindOfRead(kOrganismSepsisNoFocusGroupB, kNoSepsisFocusGroup),
};

// The sepsis sources are read as organism ids, the same way other modules read etiologies. Only
// the three-four PORT class answer is read here, unlike Pneumonia, which reads four PORT answers;
// the question id is the same, but each table is checked against its own syndrome.
TEST_F(DemoModuleReads, Sepsis) {
    ExpectReads(ctx_, kSyndromeSepsis, kSepsisReads);
}

// Sexually transmitted diseases: the disease, and the allergies that turn a
// herpes, epididymitis, syphilis or trichomoniasis case to another regimen
// or to a note.
const ModuleRead kSexuallyTransmittedDiseaseReads[] = {
    AnswerRead(kQuestionKind, kAnswerChancroid),
    AnswerRead(kQuestionKind, kAnswerGenitalHerpes),
    AnswerRead(kQuestionKind, kAnswerSyphilis),
    AnswerRead(kQuestionKind, kAnswerGonococcalChlamydial),
    AnswerRead(kQuestionKind, kAnswerGonococcalChlamydialOther),
    AnswerRead(kQuestionKind, kAnswerRecurrentOrPersistentUrethritis),
    AnswerRead(kQuestionKind, kAnswerEpididymitis),
    AnswerRead(kQuestionKind, kAnswerBacterialVaginosis),
    AnswerRead(kQuestionKind, kAnswerTrichomoniasis),
    AnswerRead(kQuestionKind, kAnswerGenitalWarts),
    AllergyRead(kDrugAcyclovir),
    AllergyRead(kDrugFamciclovir),
    AllergyRead(kDrugValacyclovir),
    AllergyRead(kDrugClassPenicillins),
    AllergyRead(kDrugClassCephalosporins),
    AllergyRead(kDrugClassCommonAllergyB),
    AllergyRead(kDrugMetronidazole),
};

// No organism or result rows: ten disease answers under kQuestionKind and seven allergies, mixing
// single antivirals and metronidazole with drug classes. Every row here is expected to be
// reachable.
TEST_F(DemoModuleReads, SexuallyTransmittedDisease) {
    ExpectReads(ctx_, kSyndromeSexuallyTransmittedDisease, kSexuallyTransmittedDiseaseReads);
}

// Surgical prophylaxis reads nothing but the procedure.
const ModuleRead kSurgicalProphylaxisReads[] = {
    AnswerRead(kQuestionOperation, kAnswerCardiacSurgery),
    AnswerRead(kQuestionOperation, kAnswerGastroduodenalSurgery),
    AnswerRead(kQuestionOperation, kAnswerBiliarySurgery),
    AnswerRead(kQuestionOperation, kAnswerColorectalSurgery),
    AnswerRead(kQuestionOperation, kAnswerAppendectomy),
    AnswerRead(kQuestionOperation, kAnswerAppendectomyPerforated),
    AnswerRead(kQuestionOperation, kAnswerHeadAndNeck),
    AnswerRead(kQuestionOperation, kAnswerProphylaxisNeurosurgery),
    AnswerRead(kQuestionOperation, kAnswerCesareanSection),
    AnswerRead(kQuestionOperation, kAnswerHysterectomy),
    AnswerRead(kQuestionOperation, kAnswerAbortion),
    AnswerRead(kQuestionOperation, kAnswerOtherOBGYNProcedure),
    AnswerRead(kQuestionOperation, kAnswerOphthalmic),
    AnswerRead(kQuestionOperation, kAnswerOrthopedic),
    AnswerRead(kQuestionOperation, kAnswerContaminatedProcedure),
    AnswerRead(kQuestionOperation, kAnswerThoracicNonCardiac),
    AnswerRead(kQuestionOperation, kAnswerUrologic),
    AnswerRead(kQuestionOperation, kAnswerVascular),
    AnswerRead(kQuestionOperation, kAnswerTraumaticWound),
    AnswerRead(kQuestionOperation, kAnswerHeartTransplant),
    AnswerRead(kQuestionOperation, kAnswerLungTransplant),
    AnswerRead(kQuestionOperation, kAnswerLiverTransplant),
    AnswerRead(kQuestionOperation, kAnswerPancreasTransplant),
    AnswerRead(kQuestionOperation, kAnswerKidneyTransplant),
};

// Twenty-four operation answers and nothing else. kAnswerCardiacSurgery under kQuestionOperation
// is read here and again in the surgical site infection table; each is checked against its own
// syndrome.
TEST_F(DemoModuleReads, SurgicalProphylaxis) {
    ExpectReads(ctx_, kSyndromeSurgicalProphylaxis, kSurgicalProphylaxisReads);
}

// Surgical site infection: the depth and conditions of the infection and the
// operation.
const ModuleRead kSurgicalSiteInfectionReads[] = {
    AnswerRead(kQuestionAssociatedConditions, kAnswerProstheticMaterialInfection),
    AnswerRead(kQuestionAssociatedConditions, kAnswerSuperficialIncisionalInfection),
    AnswerRead(kQuestionAssociatedConditions, kAnswerOtherSurgicalSiteInfection2),
    AnswerRead(kQuestionAssociatedConditions, kAnswerOtherSurgicalSiteInfection3),
    AnswerRead(kQuestionAssociatedConditions, kAnswerPseudomonasRisk),
    AnswerRead(kQuestionAssociatedConditions, kAnswerEarlySevereToxicity),
    AnswerRead(kQuestionOperation, kAnswerCardiacSurgery),
    AnswerRead(kQuestionOperation, kAnswerOtherOperation1),
    AnswerRead(kQuestionOperation, kAnswerOtherOperation2),
    AnswerRead(kQuestionOperation, kAnswerSiteInfectionNeurosurgery),
    AnswerRead(kQuestionOperation, kAnswerVascularSurgery),
    AnswerRead(kQuestionOperation, kAnswerOtherOperation3),
    AnswerRead(kQuestionOperation, kAnswerOtherOperation4),
    AnswerRead(kQuestionOperation, kAnswerOtherOperation5),
    AnswerRead(kQuestionDebridement, kAnswerDebridementDone,
               "read only as absent by one duration rule; no text says what the question asks"),
};

// Six associated-condition answers and eight operation answers are expected on the screens; only
// the debridement row carries a reason.
TEST_F(DemoModuleReads, SurgicalSiteInfection) {
    ExpectReads(ctx_, kSyndromeSurgicalSiteInfection, kSurgicalSiteInfectionReads);
}

// Used only for Pseudomonas aeruginosa in the urinary table.
constexpr char kOnlyWithAnotherOrganism[] =
    "read only together with another organism, and a computation sees one";

// Urinary tract infection: the presentation, the specimen and the route, the
// organisms of the urine culture and the enterococcal results.
const ModuleRead kUrinaryTractInfectionReads[] = {
    AnswerRead(kQuestionUrinaryPresentation, kAnswerAsymptomatic),
    AnswerRead(kQuestionUrinaryPresentation, kAnswerSymptomaticLowerTract),
    AnswerRead(kQuestionUrinaryPresentation, kAnswerUpperTractInfection),
    AnswerRead(kQuestionUrineSpecimen, kAnswerNoUrineSpecimenCollected),
    AnswerRead(kQuestionUrineSpecimen, kAnswerUrineSpecimenCollected),
    AnswerRead(kQuestionUrineSpecimen, kAnswerNephrostomy),
    AnswerRead(kQuestionUrineSpecimen, kAnswerOtherSpecimenSource4),
    AnswerRead(kQuestionUrineSpecimen, kAnswerFoleyCatheter),
    AnswerRead(kQuestionUrineSpecimen, kAnswerUrinaryOtherCatheter),
    AnswerRead(kQuestionUrineSpecimen, kAnswerOtherSpecimenSource7),
    AnswerRead(kQuestionTherapyRoute, kAnswerMildestGroup),
    AnswerRead(kQuestionTherapyRoute, kAnswerSecondGroup),
    OrganismRead(kOrganismUnknownEtiology),
    OrganismRead(kOrganismCulturesPending),
    OrganismRead(kOrganismUnknownAlternateGroup),
    OrganismRead(kOrganismEscherichiaColi),
    OrganismRead(kOrganismGramNegativeRods),
    OrganismRead(kOrganismGramPositiveCocci),
    OrganismRead(kOrganismStaphylococcusAureus),
    OrganismRead(kOrganismCoagulaseNegativeStaphylococci),
    OrganismRead(kOrganismStaphylococcusSaprophyticus),
    OrganismRead(kOrganismEnterococcusFaecalis),
    OrganismRead(kOrganismEnterococcusFaecium),
    OrganismRead(kOrganismGroupBStreptococcus),
    OrganismRead(kOrganismCandida),
    OrganismRead(kOrganismSalmonella),
    OrganismRead(kOrganismCorynebacteriumUrealyticum),
    OrganismRead(kOrganismEnterococci,
                 "offered as Enterococcus faecalis, which the same rules read"),
    OrganismRead(kOrganismPseudomonasAeruginosa, kOnlyWithAnotherOrganism),
    OrganismRead(kOrganismListeriaMonocytogenes,
                 "no urinary pathogen; the gram-positive cocci, read by the same rules, are "
                 "offered"),
    OrganismRead(kOrganismUrinaryRecurrenceExcluded,
                 "named by number only; the texts tie it to a sexually transmitted urethritis "
                 "but do not name the organism"),
    OrganismRead(kOrganismUrinaryGeneric,
                 "named by number only beside Candida in one caveat; Candida is offered"),
    OrganismRead(kOrganismCatheterLongCourseA,
                 "named by number only beside Candida in one caveat; Candida is offered"),
    KindOfRead(kOrganismMycobacteria),
    KindOfRead(kOrganismGramNegativeRods),
    KindOfRead(kOrganismUnknownEtiology),
    ResultRead(kOrganismEnterococcusFaecalis, kDrugVancomycin, kResultResistant),
    ResultRead(kOrganismEnterococcusFaecalis, kDrugAmpicillin, kResultSusceptible),
    ResultRead(kOrganismEnterococcusFaecalis, kDrugAmpicillin, kResultIntermediate),
    ResultRead(kOrganismEnterococcusFaecium, kDrugVancomycin, kResultResistant),
    ResultRead(kOrganismEnterococcusFaecium, kDrugAmpicillin, kResultSusceptible),
    ResultRead(kOrganismEnterococcusFaecium, kDrugAmpicillin, kResultIntermediate),
    // The rules that ask whether the case has results at all.
    ResultRead(kOrganismStaphylococcusAureus, kDrugOxacillin, kResultSusceptible),
    ResultRead(kOrganismCoagulaseNegativeStaphylococci, kDrugOxacillin, kResultSusceptible),
};

// Urinary tract infection has the Susceptibility screen, so its result rows carry no reason.
// Gram-negative rods and Unknown etiology are read both as organisms and as kind-of groups.
// kAnswerMildestGroup, a PORT class answer in Pneumonia, is read here under the therapy-route
// question. Enterococcal results cover vancomycin resistant and ampicillin susceptible and
// intermediate for both species.
TEST_F(DemoModuleReads, UrinaryTractInfection) {
    ExpectReads(ctx_, kSyndromeUrinaryTractInfection, kUrinaryTractInfectionReads);
}

} // namespace
