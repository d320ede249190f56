// What the bioterrorism, bite, catheter-related bacteremia, skin and
// soft-tissue, diabetic foot, diverticulitis, endocarditis and endocarditis
// prophylaxis modules read from the case: every answer, organism,
// susceptibility result, allergy and age that a rule tests, held against what
// the syndrome's screens give on the demonstration knowledge base.
#include <gtest/gtest.h>

#include "suite/concept_ids.h"
#include "tests/support/demo_case.h"
#include "tests/support/module_reads.h"

using namespace concepts;

namespace {

using DemoModuleReadsA = DemoKbTest;

constexpr char kChild[] = "Age < 18: the program takes 18-130";
constexpr char kNamedByNumberOnly[] =
    "named by number only in the module's lists of organisms; no text says which organism it is";
constexpr char kUnnamedMethicillinTest[] =
    "a methicillin-class drug that no text names; the popup gives oxacillin for methicillin";
constexpr char kNoSusceptibilityScreen[] =
    "the Susceptibility screen is asked only for meningitis, endocarditis, pneumonia and urinary "
    "tract infection";

// Bioterrorism: the agent.
const ModuleRead kBioterrorismReads[] = {
    AnswerRead(kQuestionKind, kAnswerPlagueClinicalInfection),
    AnswerRead(kQuestionKind, kAnswerPlagueExposure),
    AnswerRead(kQuestionKind, kAnswerAnthraxClinicalInfection),
    AnswerRead(kQuestionKind, kAnswerAnthraxExposure),
    AnswerRead(kQuestionKind, kAnswerTularemiaClinicalInfection),
    AnswerRead(kQuestionKind, kAnswerTularemiaExposure),
    AnswerRead(kQuestionKind, kAnswerBotulism),
    AnswerRead(kQuestionKind, kAnswerSmallpox),
};

// Bites: the animal, the wound, the broken skin, the two allergies and the
// age of the tetanus caveats.
const ModuleRead kBiteReads[] = {
    AnswerRead(kQuestionBitingAnimal, kAnswerDog),
    AnswerRead(kQuestionBitingAnimal, kAnswerCat),
    AnswerRead(kQuestionBitingAnimal, kAnswerHuman),
    AnswerRead(kQuestionBitingAnimal, kAnswerBat),
    AnswerRead(kQuestionBitingAnimal, kAnswerOtherAnimal),
    AnswerRead(kQuestionBitingAnimal, kAnswerOtherAnimalPasteurellaRisk),
    AnswerRead(kQuestionBitingAnimal, kAnswerMonkey),
    AnswerRead(kQuestionBitingAnimal, kAnswerRodentOrOtherSmallAnimal),
    AnswerRead(kQuestionBitingAnimal, kAnswerWildAnimal),
    AnswerRead(kQuestionWound, kAnswerNoSignsInfection),
    AnswerRead(kQuestionWound, kAnswerInfectedMildModerate),
    AnswerRead(kQuestionWound, kAnswerInfectedSevere),
    AnswerRead(kQuestionSkinBrokenBite, kAnswerYes),
    AnswerRead(kQuestionSkinBrokenBite, kAnswerNo),
    AllergyRead(kAllergyTetanusToxoid),
    AllergyRead(kDrugClassPenicillins),
    AgeRead(0, 6, kChild),
    AgeRead(7, 130),
};

// Catheter-related bacteremia: the catheter and the organisms, each of which
// the module treats by its own rule; the pseudomonas rule also asks whether
// the case has susceptibility results.
const ModuleRead kCatheterReads[] = {
    AnswerRead(kQuestionCatheter, kAnswerHemodialysisCatheterOrFistula),
    AnswerRead(kQuestionCatheter, kAnswerPermanentTunneledOrImplantedCatheter),
    AnswerRead(kQuestionCatheter, kAnswerOther),
    OrganismRead(kOrganismUnknownEtiology),
    OrganismRead(kOrganismCandida),
    OrganismRead(kOrganismStaphylococcusAureus),
    OrganismRead(kOrganismMrsa),
    OrganismRead(kOrganismCoagulaseNegativeStaphylococci),
    OrganismRead(kOrganismEnterococci),
    OrganismRead(kOrganismCorynebacteriumUrealyticum),
    OrganismRead(kOrganismListeriaMonocytogenes),
    OrganismRead(kOrganismEscherichiaColi),
    OrganismRead(kOrganismEnterobacterSpecies),
    OrganismRead(kOrganismPseudomonasAeruginosa),
    KindOfRead(kOrganismGramNegativeRods),
    KindOfRead(kOrganismGramPositiveCocci),
    OrganismRead(kOrganismCatheterRemovalA, kNamedByNumberOnly),
    OrganismRead(kOrganismCatheterRemovalB, kNamedByNumberOnly),
    OrganismRead(kOrganismCatheterRemovalC, kNamedByNumberOnly),
    OrganismRead(kOrganismCatheterLongCourseA, kNamedByNumberOnly),
    OrganismRead(kOrganismCatheterLongCourseB, kNamedByNumberOnly),
    OrganismRead(kOrganismCatheterEnterobacterGroupA, kNamedByNumberOnly),
    OrganismRead(kOrganismCatheterEnterobacterGroupB, kNamedByNumberOnly),
    OrganismRead(kOrganismCatheterEscherichiaGroup, kNamedByNumberOnly),
    OrganismRead(kOrganismCatheterPseudomonasGroup, kNamedByNumberOnly),
    OrganismRead(kOrganismCatheterCandidaGroup, kNamedByNumberOnly),
    TestedRead(kOrganismPseudomonasAeruginosa, kNoSusceptibilityScreen),
};

// Skin and soft tissue: the six classification questions and the age of the
// oral regimen.
const ModuleRead kSkinReads[] = {
    AnswerRead(kQuestionSkinSeverity, kAnswerMildOralTherapy),
    AnswerRead(kQuestionSkinSeverity, kAnswerModerateSevere),
    AnswerRead(kQuestionAssociatedConditions, kAnswerBroadCoverageCondition),
    AnswerRead(kQuestionAssociatedConditions, kAnswerFreshOrSaltwaterExposure),
    AnswerRead(kQuestionAssociatedConditions, kAnswerDecubitusUlcer),
    AnswerRead(kQuestionAssociatedConditions, kAnswerResistantStaphylococciRisk),
    AnswerRead(kQuestionAssociatedConditions, kAnswerNeutropenia),
    AnswerRead(kQuestionDeepInfectionSigns, kAnswerDeepInfectionSign1),
    AnswerRead(kQuestionDeepInfectionSigns, kAnswerDeepInfectionSign2),
    AnswerRead(kQuestionDeepInfectionSigns, kAnswerGasInTissue),
    AnswerRead(kQuestionDeepInfectionSigns, kAnswerOther),
    AnswerRead(kQuestionNecrotizingPresentation, kAnswerYes),
    AnswerRead(kQuestionNecrotizingPresentation, kAnswerNo),
    AnswerRead(kQuestionEcthymaGangrenosum, kAnswerYes),
    AnswerRead(kQuestionEcthymaGangrenosum, kAnswerNo),
    AnswerRead(kQuestionSkinSite, kAnswerOther),
    AnswerRead(kQuestionSkinSite, kAnswerPeriorbitalOrOrbitalArea),
    AgeRead(18, 130),
    AgeRead(0, 17, kChild),
};

// Diabetic foot: cellulitis, ulcer, bone, deep infection and systemic toxicity.
const ModuleRead kDiabeticFootReads[] = {
    AnswerRead(kQuestionCellulitis, kAnswerCellulitisSevere),
    AnswerRead(kQuestionCellulitis, kAnswerMild),
    AnswerRead(kQuestionCellulitis, kAnswerNone),
    AnswerRead(kQuestionUlcer, kAnswerUlcerSevere),
    AnswerRead(kQuestionUlcer, kAnswerUlcerSuperficial),
    AnswerRead(kQuestionUlcer, kAnswerNone),
    AnswerRead(kQuestionBoneInvolvement, kAnswerSuspected),
    AnswerRead(kQuestionBoneInvolvement, kAnswerConfirmed),
    AnswerRead(kQuestionDeepInfection, kAnswerDeepAbscess),
    AnswerRead(kQuestionDeepInfection, kAnswerGangrene),
    AnswerRead(kQuestionDeepInfection, kAnswerOtherDeepInfection),
    AnswerRead(kQuestionSystemicToxicity, kAnswerYes),
    AnswerRead(kQuestionSystemicToxicity, kAnswerNo),
};

// Diverticulitis: the patient group and the severity.
const ModuleRead kDiverticulitisReads[] = {
    AnswerRead(kQuestionPatientGroup, kAnswerMildestGroup),
    AnswerRead(kQuestionPatientGroup, kAnswerSecondGroup),
    AnswerRead(kQuestionSeverity, kAnswerMild),
    AnswerRead(kQuestionSeverity, kSeverityModerate),
    AnswerRead(kQuestionSeverity, kAnswerEmergentSurgicalConsultation),
};

// Endocarditis, empiric and directed: the valve, the generic etiologies, the
// organisms and their groups (a group counts when no organism below it was
// chosen), the methicillin, penicillin, aminoglycoside, vancomycin,
// beta-lactamase and mecA results, and the two allergies.
const ModuleRead kEndocarditisReads[] = {
    AnswerRead(kQuestionValveAndClinicalSetting, kAnswerProstheticValve),
    AnswerRead(kQuestionValveAndClinicalSetting, kAnswerNativeValveDrugAbuser),
    AnswerRead(kQuestionValveAndClinicalSetting, kAnswerNativeValveImmediate),
    OrganismRead(kOrganismUnknownEtiology),
    OrganismRead(kOrganismCultureNegative),
    OrganismRead(kOrganismCulturesPending),
    OrganismRead(kOrganismGramPositiveCocci),
    OrganismRead(kOrganismStaphylococci),
    OrganismRead(kOrganismStaphylococcusAureus),
    OrganismRead(kOrganismMrsa),
    OrganismRead(kOrganismStaphylococcusEpidermidis),
    OrganismRead(kOrganismEnterococci),
    OrganismRead(kOrganismEnterococcusFaecalis),
    OrganismRead(kOrganismEnterococcusFaecium),
    OrganismRead(kOrganismStreptococci),
    OrganismRead(kOrganismStreptococcusBovis),
    OrganismRead(kOrganismHacek),
    OrganismRead(kOrganismGramNegativeRods),
    OrganismRead(kOrganismPseudomonasAeruginosa),
    OrganismRead(kOrganismCandidaGroup),
    OrganismRead(kOrganismStreptococcusPenicillinGraded, kNamedByNumberOnly),
    OrganismRead(kOrganismStreptococcusPenicillinTested, kNamedByNumberOnly),
    OrganismRead(kOrganismGramNegativeGroup, kNamedByNumberOnly),
    KindOfRead(kOrganismFungi),
    KindOfRead(kOrganismGramPositiveCocci),
    KindOfRead(kOrganismStaphylococci),
    KindOfRead(kOrganismEnterococci),
    KindOfRead(kOrganismStreptococci),
    KindOfRead(kOrganismHacek),
    KindOfRead(kOrganismEndocarditisNoSurgeryNote, kNamedByNumberOnly),
    ResultRead(kOrganismStaphylococcusAureus, kDrugOxacillin, kResultSusceptible),
    ResultRead(kOrganismStaphylococcusAureus, kDrugOxacillin, kResultResistant),
    ResultRead(kOrganismStaphylococcusAureus, kDrugMethicillinTestSecond, kResultSusceptible,
               kUnnamedMethicillinTest),
    ResultRead(kOrganismStaphylococcusAureus, kTestMecA, kResultSusceptible),
    ResultRead(kOrganismStaphylococcusAureus, kTestMecA, kResultResistant),
    ResultRead(kOrganismStaphylococcusAureus, kDrugVancomycin, kResultResistant),
    ResultRead(kOrganismStaphylococcusEpidermidis, kDrugOxacillin, kResultSusceptible),
    ResultRead(kOrganismStaphylococcusEpidermidis, kDrugOxacillin, kResultResistant),
    ResultRead(kOrganismStaphylococcusEpidermidis, kDrugMethicillinTestSecond, kResultSusceptible,
               kUnnamedMethicillinTest),
    ResultRead(kOrganismStaphylococcusEpidermidis, kTestMecA, kResultSusceptible),
    ResultRead(kOrganismStaphylococcusEpidermidis, kTestMecA, kResultResistant),
    ResultRead(kOrganismStaphylococcusEpidermidis, kDrugVancomycin, kResultResistant),
    ResultRead(kOrganismMrsa, kDrugVancomycin, kResultResistant),
    ResultRead(kOrganismEnterococcusFaecalis, kDrugPenicillin, kResultSusceptible),
    ResultRead(kOrganismEnterococcusFaecalis, kDrugPenicillin, kResultIntermediate),
    ResultRead(kOrganismEnterococcusFaecalis, kDrugPenicillin, kResultResistant),
    ResultRead(kOrganismEnterococcusFaecalis, kDrugAmpicillin, kResultSusceptible),
    ResultRead(kOrganismEnterococcusFaecalis, kDrugAmpicillin, kResultIntermediate),
    ResultRead(kOrganismEnterococcusFaecalis, kDrugAmpicillin, kResultResistant),
    ResultRead(kOrganismEnterococcusFaecalis, kDrugGentamicin, kResultSusceptible),
    ResultRead(kOrganismEnterococcusFaecalis, kDrugGentamicin, kResultResistant),
    ResultRead(kOrganismEnterococcusFaecalis, kDrugStreptomycin, kResultSusceptible),
    ResultRead(kOrganismEnterococcusFaecalis, kDrugStreptomycin, kResultResistant),
    ResultRead(kOrganismEnterococcusFaecalis, kDrugVancomycin, kResultSusceptible),
    ResultRead(kOrganismEnterococcusFaecalis, kDrugVancomycin, kResultResistant),
    ResultRead(kOrganismEnterococcusFaecalis, kTestHighLevelAminoglycoside, kResultResistant),
    ResultRead(kOrganismEnterococcusFaecalis, kTestBetaLactamase, kResultResistant),
    ResultRead(kOrganismEnterococcusFaecium, kDrugPenicillin, kResultSusceptible),
    ResultRead(kOrganismEnterococcusFaecium, kDrugPenicillin, kResultIntermediate),
    ResultRead(kOrganismEnterococcusFaecium, kDrugPenicillin, kResultResistant),
    ResultRead(kOrganismEnterococcusFaecium, kDrugAmpicillin, kResultSusceptible),
    ResultRead(kOrganismEnterococcusFaecium, kDrugAmpicillin, kResultIntermediate),
    ResultRead(kOrganismEnterococcusFaecium, kDrugAmpicillin, kResultResistant),
    ResultRead(kOrganismEnterococcusFaecium, kDrugGentamicin, kResultSusceptible),
    ResultRead(kOrganismEnterococcusFaecium, kDrugGentamicin, kResultResistant),
    ResultRead(kOrganismEnterococcusFaecium, kDrugStreptomycin, kResultSusceptible),
    ResultRead(kOrganismEnterococcusFaecium, kDrugStreptomycin, kResultResistant),
    ResultRead(kOrganismEnterococcusFaecium, kDrugVancomycin, kResultSusceptible),
    ResultRead(kOrganismEnterococcusFaecium, kDrugVancomycin, kResultResistant),
    ResultRead(kOrganismEnterococcusFaecium, kTestHighLevelAminoglycoside, kResultResistant),
    ResultRead(kOrganismEnterococcusFaecium, kTestBetaLactamase, kResultResistant),
    ResultRead(kOrganismStreptococcusBovis, kDrugPenicillin, kResultSusceptible),
    ResultRead(kOrganismStreptococcusBovis, kDrugPenicillin, kResultIntermediate),
    ResultRead(kOrganismStreptococcusBovis, kDrugPenicillin, kResultResistant),
    ResultRead(kOrganismStreptococcusPenicillinGraded, kDrugPenicillin, kResultSusceptible,
               kNamedByNumberOnly),
    ResultRead(kOrganismStreptococcusPenicillinTested, kDrugPenicillin, kResultSusceptible,
               kNamedByNumberOnly),
    TestedRead(kOrganismStaphylococcusAureus),
    TestedRead(kOrganismStreptococcusBovis),
    AllergyRead(kDrugVancomycin),
    AllergyRead(kDrugPenicillin, "an allergy to penicillin G alone: the Allergies screen offers "
                                 "the penicillins, which take penicillin G in"),
};

// Endocarditis prophylaxis: the procedures (categories and the procedures
// that the rules name) and the cardiac risk.
const ModuleRead kEndocarditisProphylaxisReads[] = {
    AnswerRead(kQuestionProcedure, kAnswerGenitourinaryTractProcedure),
    AnswerRead(kQuestionProcedure, kAnswerGastrointestinalTractProcedure),
    AnswerRead(kQuestionProcedure, kAnswerDentalProcedure),
    AnswerRead(kQuestionProcedure, kAnswerEsophagealProcedure),
    AnswerRead(kQuestionProcedure, kAnswerRespiratoryTractProcedure),
    AnswerRead(kQuestionProcedure, kAnswerGastrointestinalProcedure4M),
    AnswerRead(kQuestionProcedure, kAnswerGastrointestinalProcedure5M),
    AnswerRead(kQuestionProcedure, kAnswerGastrointestinalProcedure6M),
    AnswerRead(kQuestionProcedure, kAnswerUrinaryTractProcedureM),
    AnswerRead(kQuestionProcedure, kAnswerGenitourinaryProcedure3M),
    AnswerRead(kQuestionProcedure, kAnswerUrinaryTractInstrumentationH),
    AnswerRead(kQuestionCardiacRisk, kAnswerHighRisk),
    AnswerRead(kQuestionCardiacRisk, kAnswerModerateRisk),
    AnswerRead(kQuestionCardiacRisk, kAnswerRelativelyModerateRisk),
};

TEST_F(DemoModuleReadsA, Bioterrorism) {
    ExpectReads(ctx_, kSyndromeBioterrorism, kBioterrorismReads);
}

TEST_F(DemoModuleReadsA, Bite) {
    ExpectReads(ctx_, kSyndromeBite, kBiteReads);
}

TEST_F(DemoModuleReadsA, CatheterRelatedBacteremia) {
    ExpectReads(ctx_, kSyndromeCatheterRelatedBacteremia, kCatheterReads);
}

TEST_F(DemoModuleReadsA, SkinSoftTissue) {
    ExpectReads(ctx_, kSyndromeSkinSoftTissue, kSkinReads);
}

TEST_F(DemoModuleReadsA, DiabeticFoot) {
    ExpectReads(ctx_, kSyndromeDiabeticFoot, kDiabeticFootReads);
}

TEST_F(DemoModuleReadsA, Diverticulitis) {
    ExpectReads(ctx_, kSyndromeDiverticulitis, kDiverticulitisReads);
}

TEST_F(DemoModuleReadsA, Endocarditis) {
    ExpectReads(ctx_, kSyndromeEndocarditis, kEndocarditisReads);
}

TEST_F(DemoModuleReadsA, EndocarditisProphylaxis) {
    ExpectReads(ctx_, kSyndromeEndocarditisProphylaxis, kEndocarditisProphylaxisReads);
}

} // namespace
