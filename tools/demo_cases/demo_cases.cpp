#include "tools/demo_cases/demo_cases.h"

#include "engine/knowledge_base.h"
#include "suite/concept_ids.h"
#include "suite/concept_list.h"

namespace {

using namespace concepts;

// Streptococcus pyogenes (group A): the knowledge base's options give its
// regimens.
constexpr ConceptId kGroupAStreptococcus = 80166006ULL;

// An adult of 178 cm with an ideal weight of 66 kg whose sex is not entered.
DemoPatient TallAdult(int ageYears) {
    return {ageYears * 365 + 100, 178.0f, 70.0f, 66.0f, 1.0f, 100.0f, 0, 0};
}

std::vector<DemoCaseInput> BuildCases() {
    // Answers that several cases share; built here, not at namespace scope,
    // because the cases may be asked for while other files are initialised.
    const std::vector<std::pair<ConceptId, ConceptId>> kNeutropenicWithFever = {
        {43190000000906ULL, kAnswerYes},
        {43080000000905ULL, 43090000000907ULL},
        {43160000000901ULL, 43200000000908ULL}};
    const std::vector<std::pair<ConceptId, ConceptId>> kLowerTractInfection = {
        {4140000000905ULL, 29170000000907ULL}, {4130000000902ULL, 2720000000909ULL}};
    std::vector<DemoCaseInput> cases = {
        {"BioterrorismPlagueContainedCasualty",
         kSyndromeBioterrorism,
         kAdultOf45SexNotEntered,
         {{42620000000906ULL, 44730000000907ULL}},
         {44810000000909ULL}},
        {"BiteDogMildToModerateInfection",
         kSyndromeBite,
         kAdultOf45SexNotEntered,
         {{30910000000905ULL, 30940000000906ULL},
          {30930000000903ULL, 31080000000907ULL},
          {33030000000907ULL, kAnswerYes}},
         {}},
        {"CatheterBacteremiaWithCandida",
         kSyndromeCatheterRelatedBacteremia,
         kAdultOf45SexNotEntered,
         {{32370000000904ULL, 32380000000902ULL}},
         {},
         kOrganismCandida},
        {"CatheterBacteremiaWithMrsa",
         kSyndromeCatheterRelatedBacteremia,
         kAdultOf45SexNotEntered,
         {{32370000000904ULL, 32380000000902ULL}},
         {},
         kOrganismMrsa},
        {"SkinMildCellulitisOral",
         kSyndromeSkinSoftTissue,
         kAdultOf45SexNotEntered,
         {{44090000000905ULL, 42630000000908ULL},
          {42580000000906ULL, 2730000000906ULL},
          {44210000000908ULL, kAnswerNo}},
         {}},
        {"DiabeticFootMildUntreatedOral",
         kSyndromeDiabeticFoot,
         kAdultOf45SexNotEntered,
         {{34680000000900ULL, 34720000000906ULL},
          {34690000000903ULL, 34770000000905ULL},
          {35550000000907ULL, kAnswerNo}},
         {}},
        {"DiverticulitisMildOutpatient",
         kSyndromeDiverticulitis,
         kAdultOf45SexNotEntered,
         {{47320000000904ULL, 2410000000906ULL}, {47330000000902ULL, 34720000000906ULL}},
         {}},
        {"EndocarditisDrugAbuserWithDevice",
         kSyndromeEndocarditis,
         TallAdult(35),
         {{31720000000909ULL, 41160000000902ULL}},
         {41190000000907ULL}},
        {"EndocarditisEnterococcusLowClearance",
         kSyndromeEndocarditis,
         {60 * 365 + 100, 178.0f, 70.0f, 66.0f, 1.0f, 40.0f, 0, 0},
         {{31720000000909ULL, 41170000000908ULL}},
         {},
         kOrganismEnterococcusFaecalis},
        {"EndocarditisProphylaxisHighRiskGenitourinary",
         kSyndromeEndocarditisProphylaxis,
         TallAdult(45),
         {{33720000000908ULL, 33990000000909ULL},
          {33720000000908ULL, 34020000000908ULL},
          {41660000000905ULL, 41210000000906ULL}},
         {}},
        {"JointInfectionNativeMonarticular",
         kSyndromeJointInfection,
         TallAdult(50),
         {{43420000000904ULL, 43430000000902ULL}, {43460000000906ULL, 43470000000900ULL}},
         {}},
        {"JointInfectionRetainedProsthesisStaphylococcus",
         kSyndromeJointInfection,
         TallAdult(70),
         {{43420000000904ULL, 43440000000905ULL}, {43460000000906ULL, 43500000000906ULL}},
         {},
         kOrganismStaphylococcusAureus,
         {},
         {{kOrganismStaphylococcusAureus, kDrugRifampin, 1.0f}}},
        {"MeningitisAdultWithShunt", kSyndromeMeningitis, TallAdult(40), {}, {220000000908ULL}},
        {"NeutropenicFeverWithoutRiskCondition",
         kSyndromeNeutropenicFever,
         TallAdult(55),
         {{47440000000900ULL, kAnswerYes}, {43190000000906ULL, kAnswerYes}},
         {}},
        {"OsteomyelitisContiguousFocus",
         kSyndromeOsteomyelitis,
         TallAdult(40),
         {{42850000000903ULL, 42880000000908ULL}, {42620000000906ULL, 42820000000907ULL}},
         {}},
        {"PeritonitisSpontaneousBacterialLowClearance",
         kSyndromePeritonitis,
         AdultOf70Kg(55, true, 15.0f),
         {{37860000000903ULL, 37810000000900ULL}},
         {}},
        {"PharyngitisPositiveStreptococcalTest",
         kSyndromePharyngitis,
         AdultOf70Kg(30, false),
         {{45750000000902ULL, 45780000000907ULL}},
         {}},
        // No module regimen: the knowledge base's options and their text.
        {"PharyngitisGroupAStreptococcusOptions",
         kSyndromePharyngitis,
         AdultOf70Kg(35, false),
         {},
         {},
         kGroupAStreptococcus},
        {"PharyngitisPenicillinAllergy",
         kSyndromePharyngitis,
         AdultOf70Kg(30, false),
         {{45750000000902ULL, 45780000000907ULL}},
         {},
         0,
         {kDrugClassPenicillins}},
        {"PneumoniaCommunityAcquiredPortOneTwo",
         kSyndromePneumonia,
         AdultOf70Kg(40, false),
         {{3770000000904ULL, 5350000000909ULL}, {2380000000909ULL, 2410000000906ULL}},
         {}},
        {"PneumoniaPneumococcusDirected",
         kSyndromePneumonia,
         AdultOf70Kg(40, false),
         {{3770000000904ULL, 5350000000909ULL}, {2380000000909ULL, 2410000000906ULL}},
         {},
         kOrganismStreptococcusPneumoniae},
        {"ProstatitisAcuteUnableToTakeOrals",
         kSyndromeProstatitis,
         AdultOf70Kg(30, true),
         {{31670000000900ULL, 6160000000904ULL}},
         {43030000000906ULL}},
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
         {43210000000905ULL}},
        {"SinusitisAcuteBacterialAfterViralInfection",
         kSyndromeSinusitis,
         AdultOf70Kg(40, false),
         {{31670000000900ULL, 42340000000908ULL}},
         {}},
        {"SexuallyTransmittedGonococcalAndChlamydial",
         kSyndromeSexuallyTransmittedDisease,
         AdultOf70Kg(25, true),
         {{42620000000906ULL, 43760000000900ULL}},
         {}},
        {"SurgicalProphylaxisOpenHeartSurgery",
         kSyndromeSurgicalProphylaxis,
         AdultOf70Kg(60, true),
         {{36190000000902ULL, 36200000000900ULL}},
         {}},
        {"SurgicalSiteInfectionSuperficialOral",
         kSyndromeSurgicalSiteInfection,
         AdultOf70Kg(55, false),
         {{42640000000900ULL, 44960000000901ULL}},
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
         {{47320000000904ULL, 2410000000906ULL}, {47330000000902ULL, 34720000000906ULL}},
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
