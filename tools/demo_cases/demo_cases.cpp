#include "tools/demo_cases/demo_cases.h"

#include "engine/knowledge_base.h"
#include "suite/concept_ids.h"
#include "suite/concept_list.h"

namespace {

using namespace concepts;

// An adult of 178 cm with an ideal weight of 66 kg whose sex is not entered.
DemoPatient TallAdult(int ageYears) {
    return {ageYears * 365 + 100, 178.0f, 70.0f, 66.0f, 1.0f, 100.0f, 0, 0};
}

std::vector<DemoCaseInput> BuildCases() {
    // Answers that several cases share; built here, not at namespace scope,
    // because the cases may be asked for while other files are initialised.
    const std::vector<std::pair<ConceptId, ConceptId>> kNeutropenicWithFever = {
        {kQuestionFeverOrNeutropenia, kAnswerYes},
        {kQuestionSirsCriteria, kAnswerSirsTemperature},
        {kQuestionOrganDysfunction, kAnswerNoOrganDysfunction}};
    const std::vector<std::pair<ConceptId, ConceptId>> kLowerTractInfection = {
        {kQuestionUrinaryPresentation, kAnswerSymptomaticLowerTract},
        {kQuestionUrineSpecimen, kAnswerUrineSpecimenCollected}};
    std::vector<DemoCaseInput> cases = {
        {"BioterrorismPlagueContainedCasualty",
         kSyndromeBioterrorism,
         kAdultOf45SexNotEntered,
         {{kQuestionKind, kAnswerPlagueClinicalInfection}},
         {kFactorContainedCasualties}},
        {"BiteDogMildToModerateInfection",
         kSyndromeBite,
         kAdultOf45SexNotEntered,
         {{kQuestionBitingAnimal, kAnswerDog},
          {kQuestionWound, kAnswerInfectedMildModerate},
          {kQuestionSkinBrokenBite, kAnswerYes}},
         {}},
        {"CatheterBacteremiaWithCandida",
         kSyndromeCatheterRelatedBacteremia,
         kAdultOf45SexNotEntered,
         {{kQuestionCatheter, kAnswerPermanentTunneledOrImplantedCatheter}},
         {},
         kOrganismCandida},
        {"CatheterBacteremiaWithMrsa",
         kSyndromeCatheterRelatedBacteremia,
         kAdultOf45SexNotEntered,
         {{kQuestionCatheter, kAnswerPermanentTunneledOrImplantedCatheter}},
         {},
         kOrganismMrsa},
        {"SkinMildCellulitisOral",
         kSyndromeSkinSoftTissue,
         kAdultOf45SexNotEntered,
         {{kQuestionSkinSeverity, kAnswerMildOralTherapy},
          {kQuestionSkinSite, kAnswerOther},
          {kQuestionEcthymaGangrenosum, kAnswerNo}},
         {}},
        {"DiabeticFootMildUntreatedOral",
         kSyndromeDiabeticFoot,
         kAdultOf45SexNotEntered,
         {{kQuestionCellulitis, kAnswerMild},
          {kQuestionUlcer, kAnswerNone},
          {kQuestionSystemicToxicity, kAnswerNo}},
         {}},
        {"DiverticulitisMildOutpatient",
         kSyndromeDiverticulitis,
         kAdultOf45SexNotEntered,
         {{kQuestionPatientGroup, kAnswerMildestGroup}, {kQuestionSeverity, kAnswerMild}},
         {}},
        {"EndocarditisDrugAbuserWithDevice",
         kSyndromeEndocarditis,
         TallAdult(35),
         {{kQuestionValveAndClinicalSetting, kAnswerNativeValveDrugAbuser}},
         {kFactorIntraventricularDevice}},
        {"EndocarditisEnterococcusLowClearance",
         kSyndromeEndocarditis,
         {60 * 365 + 100, 178.0f, 70.0f, 66.0f, 1.0f, 40.0f, 0, 0},
         {{kQuestionValveAndClinicalSetting, kAnswerNativeValveImmediate}},
         {},
         kOrganismEnterococcusFaecalis},
        {"EndocarditisProphylaxisHighRiskGenitourinary",
         kSyndromeEndocarditisProphylaxis,
         TallAdult(45),
         {{kQuestionProcedure, kAnswerGenitourinaryTractProcedure},
          {kQuestionProcedure, kAnswerGenitourinaryProcedure1H},
          {kQuestionCardiacRisk, kAnswerHighRisk}},
         {}},
        {"JointInfectionNativeMonarticular",
         kSyndromeJointInfection,
         TallAdult(50),
         {{kQuestionJointInfectionType, kAnswerSepticArthritisNativeJoint},
          {kQuestionClinicalPicture, kAnswerAcuteMonarticularArthritis}},
         {}},
        {"JointInfectionRetainedProsthesisStaphylococcus",
         kSyndromeJointInfection,
         TallAdult(70),
         {{kQuestionJointInfectionType, kAnswerProstheticJointInfection},
          {kQuestionClinicalPicture, kAnswerKneeProsthesis}},
         {},
         kOrganismStaphylococcusAureus,
         {},
         {{kOrganismStaphylococcusAureus, kDrugRifampin, 1.0f}}},
        {"MeningitisAdultWithShunt", kSyndromeMeningitis, TallAdult(40), {}, {kFactorCnsShunt}},
        {"NeutropenicFeverWithoutRiskCondition",
         kSyndromeNeutropenicFever,
         TallAdult(55),
         {{kQuestionNeutropenia, kAnswerYes}, {kQuestionFeverOrNeutropenia, kAnswerYes}},
         {}},
        {"OsteomyelitisContiguousFocus",
         kSyndromeOsteomyelitis,
         TallAdult(40),
         {{kQuestionOsteomyelitisSite, kAnswerFoot}, {kQuestionKind, kAnswerContiguousFocus}},
         {}},
        {"PeritonitisSpontaneousBacterialLowClearance",
         kSyndromePeritonitis,
         AdultOf70Kg(55, true, 15.0f),
         {{kQuestionPeritonitisType, kAnswerSpontaneousPeritonitis}},
         {}},
        {"PharyngitisPositiveStreptococcalTest",
         kSyndromePharyngitis,
         AdultOf70Kg(30, false),
         {{kQuestionRapidStreptococcalAntigenTest, kAnswerPositive}},
         {}},
        // No module regimen: the knowledge base's options and their text.
        {"PharyngitisGroupAStreptococcusOptions",
         kSyndromePharyngitis,
         AdultOf70Kg(35, false),
         {},
         {},
         kOrganismGroupAStreptococcus},
        {"PharyngitisPenicillinAllergy",
         kSyndromePharyngitis,
         AdultOf70Kg(30, false),
         {{kQuestionRapidStreptococcalAntigenTest, kAnswerPositive}},
         {},
         0,
         {kDrugClassPenicillins}},
        {"PneumoniaCommunityAcquiredPortOneTwo",
         kSyndromePneumonia,
         AdultOf70Kg(40, false),
         {{kQuestionPneumoniaSetting, kAnswerCommunityAcquired},
          {kQuestionPortClass, kAnswerMildestGroup}},
         {}},
        {"PneumoniaPneumococcusDirected",
         kSyndromePneumonia,
         AdultOf70Kg(40, false),
         {{kQuestionPneumoniaSetting, kAnswerCommunityAcquired},
          {kQuestionPortClass, kAnswerMildestGroup}},
         {},
         kOrganismStreptococcusPneumoniae},
        {"ProstatitisAcuteUnableToTakeOrals",
         kSyndromeProstatitis,
         AdultOf70Kg(30, true),
         {{kQuestionPresentation, kAnswerAcuteProstatitis}},
         {kFactorUnableToTakeOrals}},
        {"SepsisNeutropenicWithoutSource",
         kSyndromeSepsis,
         AdultOf70Kg(50, false),
         kNeutropenicWithFever,
         {}},
        // Vancomycin by the kilogram with no weight entered: dosed at 70 kg.
        {"SepsisNeutropenicWithMucositisNoWeight",
         kSyndromeSepsis,
         {50 * 365 + 10, 175.0f, -1.0f, 70.0f, 1.0f, 100.0f, 0, 1},
         kNeutropenicWithFever,
         {kRiskSevereMucositis}},
        {"SinusitisAcuteBacterialAfterViralInfection",
         kSyndromeSinusitis,
         AdultOf70Kg(40, false),
         {{kQuestionPresentation, kAnswerSinusitisAfterViralInfection}},
         {}},
        {"SexuallyTransmittedGonococcalAndChlamydial",
         kSyndromeSexuallyTransmittedDisease,
         AdultOf70Kg(25, true),
         {{kQuestionKind, kAnswerGonococcalChlamydial}},
         {}},
        {"SurgicalProphylaxisOpenHeartSurgery",
         kSyndromeSurgicalProphylaxis,
         AdultOf70Kg(60, true),
         {{kQuestionOperation, kAnswerCardiacSurgery}},
         {}},
        {"SurgicalSiteInfectionSuperficialOral",
         kSyndromeSurgicalSiteInfection,
         AdultOf70Kg(55, false),
         {{kQuestionAssociatedConditions, kAnswerSuperficialIncisionalInfection}},
         {}},
        {"UrinaryTractInfectionLowerTractWoman",
         kSyndromeUrinaryTractInfection,
         AdultOf70Kg(30, false),
         kLowerTractInfection,
         {}},
        // No serum creatinine: items keep no dose lines where a rule exists.
        {"UrinaryTractInfectionNoCreatinine",
         kSyndromeUrinaryTractInfection,
         {30 * 365 + 10, 175.0f, 70.0f, 70.0f, -1.0f, -1.0f, 0, 1},
         kLowerTractInfection,
         {}},
        {"UrinaryTractInfectionChild",
         kSyndromeUrinaryTractInfection,
         {10 * 365, 140.0f, 32.0f, 32.0f, 0.5f, 100.0f, 0, 1},
         kLowerTractInfection,
         {}},
        {"DiverticulitisOtherOrganism",
         kSyndromeDiverticulitis,
         kAdultOf45SexNotEntered,
         {{kQuestionPatientGroup, kAnswerMildestGroup}, {kQuestionSeverity, kAnswerMild}},
         {},
         kOrganismOther},
    };
    return cases;
}

} // namespace

DemoPatient AdultOf70Kg(int ageYears, bool male, float creatinineClearance) {
    return {ageYears * 365 + 10,
            175.0f,
            70.0f,
            70.0f,
            1.0f,
            creatinineClearance,
            static_cast<std::uint8_t>(male ? 1 : 0),
            static_cast<std::uint8_t>(male ? 0 : 1)};
}

void EnterPatient(EngineContext* ctx, const DemoPatient& patient) {
    ctx->ageDays = patient.ageDays;
    ctx->heightCm = patient.heightCm;
    ctx->weightKg = patient.weightKg;
    ctx->idealWeightKg = patient.idealWeightKg;
    ctx->serumCreatinine = patient.serumCreatinine;
    ctx->creatinineClearance = patient.creatinineClearance;
    ctx->male = patient.male;
    ctx->female = patient.female;
}

void EnterOrganism(EngineContext* ctx, ConceptId organism) {
    AddConceptPair(&ctx->etiologies, organism, 0, false);
    AddConceptPair(&ctx->workingEtiology, organism, 0, false);
}

void EnterCaseSelections(EngineContext* ctx, const std::vector<DemoAnswer>& answers,
                         const std::vector<ConceptId>& factors, ConceptId organism) {
    for (const auto& [question, answer] : answers) {
        AddConceptPair(&ctx->answers, question, answer, false);
    }
    for (ConceptId factor : factors) {
        AddConceptPair(&ctx->factors, factor, 0, false);
    }
    if (organism != 0) {
        EnterOrganism(ctx, organism);
    }
}

const std::vector<DemoCaseInput>& DemoCaseInputs() {
    static const std::vector<DemoCaseInput> cases = BuildCases();
    return cases;
}

int EnterDemoCase(EngineContext* ctx, const DemoCaseInput& demo) {
    ConceptNode** caseLists[] = {&ctx->answers,           &ctx->factors,
                                 &ctx->etiologies,        &ctx->workingEtiology,
                                 &ctx->allergies,         &ctx->susceptibilities,
                                 &ctx->cardiacConditions, &ctx->surgeryItems,
                                 &ctx->scoreItems,        &ctx->chosenRegimenDrugs,
                                 &ctx->defaultDoseClasses};
    for (ConceptNode** list : caseLists) {
        FreeConceptList(list);
    }
    ctx->syndromeId = demo.syndrome;
    const int loaded = LoadSyndromeRecords(ctx, demo.syndrome);

    EnterPatient(ctx, demo.patient);
    EnterCaseSelections(ctx, demo.answers, demo.factors, demo.organism);
    for (ConceptId allergy : demo.allergies) {
        AddConceptPair(&ctx->allergies, allergy, 0, false);
    }
    for (const DemoCaseResult& result : demo.susceptibilities) {
        ConceptNode* node =
            AddConceptPair(&ctx->susceptibilities, result.organism, result.drug, false);
        if (node != nullptr) {
            node->value1.SetFloat(result.value);
        }
    }
    return loaded;
}
