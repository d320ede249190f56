// Osteomyelitis, peritonitis, skin and soft-tissue and urinary tract
// infection after an allergy, a pregnancy or nursing: each management is
// entered on the first path the screens offer to it, the factors are added,
// and the first regimen the report shows must keep the organisms that made
// the plain case's first choice right.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/engine_context.h"
#include "suite/concept_ids.h"
#include "tests/support/demo_case.h"
#include "tests/support/demo_paths.h"

using namespace concepts;

namespace {

// Ticking penicillin anaphylaxis ticks the penicillins too.
const std::vector<ConceptId> kAnaphylaxis = {kAllergyImmediatePenicillinReaction,
                                             kDrugClassPenicillins};

struct FactorCase {
    const char* name;
    ConceptId syndrome;
    ManagementId management;
    std::vector<ConceptId> allergies;
    std::vector<ConceptId> firstRegimen;
    bool pregnant = false;
    bool lastTrimester = false;
    bool nursing = false;
};

std::vector<ConceptId> With(std::vector<ConceptId> allergies, ConceptId more) {
    allergies.push_back(more);
    return allergies;
}

const FactorCase kCases[] = {
    // Osteomyelitis: Pseudomonas with S. aureus takes cefepime, levofloxacin
    // (not the class entry's moxifloxacin) with rifampin after a
    // cephalosporin allergy.
    {"BoneStaphAndPseudomonasCephalosporins",
     kSyndromeOsteomyelitis,
     5397,
     {kDrugClassCephalosporins},
     {kDrugLevofloxacin, kDrugRifampin}},
    {"BoneStaphAndPseudomonasAnaphylaxis",
     kSyndromeOsteomyelitis,
     5397,
     kAnaphylaxis,
     {kDrugCefepime}},
    {"BoneMrsaVancomycin",
     kSyndromeOsteomyelitis,
     5399,
     {kDrugVancomycin},
     {kDrugDaptomycin, kDrugRifampin}},
    {"BoneMrsaHardwareVancomycin",
     kSyndromeOsteomyelitis,
     5413,
     {kDrugVancomycin},
     {kDrugDaptomycin, kDrugRifampin}},
    {"BoneHardwareFaecalVancomycin",
     kSyndromeOsteomyelitis,
     5423,
     {kDrugVancomycin},
     {kDrugDaptomycin, kDrugMeropenem}},
    {"BoneMssaCephalosporins",
     kSyndromeOsteomyelitis,
     5400,
     {kDrugClassCephalosporins},
     {kDrugNafcillin}},
    {"BoneMssaHardwareCephalosporins",
     kSyndromeOsteomyelitis,
     5421,
     {kDrugClassCephalosporins},
     {kDrugNafcillin, kDrugRifampin}},
    // Peritonitis.
    {"SbpPseudomonasPenicillins",
     kSyndromePeritonitis,
     5271,
     {kDrugClassPenicillins},
     {kDrugCefepime}},
    {"SbpPseudomonasAnaphylaxisCephalosporins",
     kSyndromePeritonitis,
     5271,
     With(kAnaphylaxis, kDrugClassCephalosporins),
     {kDrugAztreonam}},
    {"DialysisPseudomonasFluoroquinolones",
     kSyndromePeritonitis,
     5291,
     {kDrugClassFluoroquinolones},
     {kDrugCefepime, kDrugGentamicin}},
    {"DialysisPseudomonasCephalosporins",
     kSyndromePeritonitis,
     5291,
     {kDrugClassCephalosporins},
     {kDrugMeropenem, kDrugCiprofloxacin}},
    {"DialysisPseudomonasSepticPregnant",
     kSyndromePeritonitis,
     5290,
     {},
     {kDrugCefepime, kDrugGentamicin},
     true},
    {"DialysisStreptococciSepticVancomycin",
     kSyndromePeritonitis,
     5295,
     {kDrugVancomycin},
     {kDrugCeftriaxone}},
    {"SbpPneumococcusCephalosporins",
     kSyndromePeritonitis,
     5605,
     {kDrugClassCephalosporins},
     {kDrugLevofloxacin}},
    {"SecondaryPregnantPenicillins",
     kSyndromePeritonitis,
     5268,
     {kDrugClassPenicillins},
     {kDrugMeropenem},
     true},
    // Skin and soft tissue.
    {"NecrotizingVancomycin",
     kSyndromeSkinSoftTissue,
     5325,
     {kDrugVancomycin},
     {kDrugLinezolid, kDrugMeropenem}},
    {"EcthymaAminoglycosides",
     kSyndromeSkinSoftTissue,
     5326,
     {kDrugClassAminoglycosides},
     {kDrugMeropenem}},
    {"DeepSignsVancomycinNursing",
     kSyndromeSkinSoftTissue,
     5327,
     {kDrugVancomycin},
     {kDrugLinezolid, kDrugMeropenem},
     false,
     false,
     true},
    {"NeutropenicMrsaRiskVancomycin",
     kSyndromeSkinSoftTissue,
     5497,
     {kDrugVancomycin},
     {kDrugCefepime, kDrugDaptomycin}},
    {"DeepMrsaRiskVancomycin",
     kSyndromeSkinSoftTissue,
     5502,
     {kDrugVancomycin},
     {kDrugLinezolid, kDrugMeropenem}},
    {"VibrioCephalosporins",
     kSyndromeSkinSoftTissue,
     5334,
     {kDrugClassCephalosporins},
     {kDrugCiprofloxacin}},
    {"VibrioPregnantCephalosporins",
     kSyndromeSkinSoftTissue,
     5334,
     {kDrugClassCephalosporins},
     {kDrugSulfamethoxazoleTrimethoprim, kDrugGentamicin},
     true},
    {"WaterNecrotizing",
     kSyndromeSkinSoftTissue,
     5503,
     {},
     {kDrugDoxycycline, kDrugCiprofloxacin, kDrugClindamycin}},
    {"VibrioWaterNursingCephalosporins",
     kSyndromeSkinSoftTissue,
     5501,
     {kDrugClassCephalosporins},
     {kDrugClindamycin, kDrugAztreonam},
     false,
     false,
     true},
    // Urinary tract infection.
    {"GroupBStreptococciPenicillins",
     kSyndromeUrinaryTractInfection,
     5099,
     {kDrugClassPenicillins},
     {kDrugCephalexin}},
    {"GramPositiveCocciPenicillins",
     kSyndromeUrinaryTractInfection,
     5106,
     {kDrugClassPenicillins},
     {kDrugLevofloxacin}},
    {"GramPositiveCocciNursingAnaphylaxis",
     kSyndromeUrinaryTractInfection,
     5106,
     kAnaphylaxis,
     {kDrugNearTermAvoided},
     false,
     false,
     true},
    {"GramPositiveCocciLateAnaphylaxis",
     kSyndromeUrinaryTractInfection,
     5106,
     kAnaphylaxis,
     {kDrugCefuroxime},
     true,
     true},
    {"EnterococciLatePenicillins",
     kSyndromeUrinaryTractInfection,
     5098,
     {kDrugClassPenicillins},
     {kDrugFosfomycin},
     true,
     true},
    {"SaprophyticusPregnant",
     kSyndromeUrinaryTractInfection,
     5087,
     {},
     {kDrugNearTermAvoided},
     true},
    {"StaphAureusUpperVancomycin",
     kSyndromeUrinaryTractInfection,
     5077,
     {kDrugVancomycin},
     {kDrugDaptomycin}},
    {"SterilePyuriaNursingMacrolides",
     kSyndromeUrinaryTractInfection,
     5008,
     {kDrugClassCommonAllergyB},
     {kDrugAmoxicillin},
     false,
     false,
     true},
};

class DemoFactorCasesE : public DemoKbTest, public ::testing::WithParamInterface<FactorCase> {};

TEST_P(DemoFactorCasesE, FirstRegimenKeepsTheCover) {
    const FactorCase& demo = GetParam();
    const DemoPathSurvey& survey = SurveyDemoPaths(ctx_, demo.syndrome);
    const auto found = survey.firstPaths.find(demo.management);
    ASSERT_NE(found, survey.firstPaths.end()) << "no path reaches " << demo.management;
    DemoPath path = found->second;
    path.input.allergies = demo.allergies;
    if (demo.pregnant || demo.nursing) {
        path.input.patient.male = 0;
        path.input.patient.female = 1;
    }
    path.pregnant = demo.pregnant;
    path.lastTrimester = demo.lastTrimester;
    path.nursing = demo.nursing;
    ASSERT_EQ(EnterDemoPath(ctx_, path), 1);
    ASSERT_EQ(Compute(), 1) << DescribeDemoPath(path);
    ASSERT_NE(groups_, nullptr);
    EXPECT_EQ(groups_->managementId, demo.management);
    ASSERT_NE(groups_->items, nullptr);
    std::set<ConceptId> drugs;
    const std::uint16_t regimen = groups_->items->regimenId;
    for (const RegimenItem* item = groups_->items; item != nullptr && item->regimenId == regimen;
         item = item->next) {
        drugs.insert(item->drugId);
        ASSERT_NE(item->doses, nullptr) << item->drugName;
        EXPECT_GT(item->doses->dailyCost, 0.0f) << item->drugName;
    }
    EXPECT_EQ(drugs, std::set<ConceptId>(demo.firstRegimen.begin(), demo.firstRegimen.end()))
        << "first regimen " << regimen << ", " << groups_->items->drugName;
}

std::string FactorCaseName(const ::testing::TestParamInfo<FactorCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(FactorsGroupE, DemoFactorCasesE, ::testing::ValuesIn(kCases),
                         FactorCaseName);

} // namespace
