// After an allergy, a pregnancy or nursing, the first regimen of surgical
// prophylaxis, surgical site infection, the sexually transmitted diseases and
// joint infection keeps what the plain case's first choice was for, computed
// through the demonstration knowledge base as the Summary screen asks for it;
// where the guideline has no drug left, the report recommends a consult.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/regimen_pipeline.h"
#include "suite/concept_ids.h"
#include "tests/support/demo_case.h"
#include "tests/support/demo_paths.h"

using namespace concepts;

namespace {

constexpr ConceptId kDrugErtapenem = 670000003908ULL;
constexpr ConceptId kAllergyMacrolides = kDrugClassCommonAllergyB;
const std::vector<ConceptId> kAnaphylaxis = {kAllergyImmediatePenicillinReaction,
                                             kDrugClassPenicillins};

struct FactorCase {
    const char* name;
    ConceptId syndrome;
    std::vector<DemoAnswer> answers = {};
    std::vector<ConceptId> factors = {};
    std::vector<ConceptId> allergies = {};
    bool pregnant = false;
    bool nursing = false;
    ManagementId management = 0;
    // The drugs of the first regimen in the report's order; none: the
    // report recommends a consult.
    std::vector<ConceptId> firstRegimen = {};
};

const std::vector<DemoAnswer> kGonococcalArthritis = {
    {kQuestionJointInfectionType, kAnswerSepticArthritisNativeJoint},
    {kQuestionClinicalPicture, kAnswerAcuteMonarticularArthritis}};
const std::vector<DemoAnswer> kPolyarticular = {
    {kQuestionJointInfectionType, kAnswerSepticArthritisNativeJoint},
    {kQuestionClinicalPicture, kAnswerAcutePolyarticularArthritis}};
const std::vector<DemoAnswer> kDeepColorectalToxic = {
    {kQuestionAssociatedConditions, kAnswerOtherSurgicalSiteInfection2},
    {kQuestionAssociatedConditions, kAnswerEarlySevereToxicity},
    {kQuestionOperation, kAnswerOtherOperation1}};

const FactorCase kCases[] = {
    // Disseminated gonococcal infection: doxycycline beside ceftriaxone while
    // chlamydia is not excluded, ceftriaxone alone in pregnancy, and no
    // fluoroquinolone after a cephalosporin allergy.
    {.name = "GonococcalArthritis",
     .syndrome = kSyndromeJointInfection,
     .answers = kGonococcalArthritis,
     .factors = {kFactorSexuallyActive},
     .management = 5243,
     .firstRegimen = {kDrugCeftriaxone, kDrugDoxycycline}},
    {.name = "GonococcalArthritisPregnant",
     .syndrome = kSyndromeJointInfection,
     .answers = kGonococcalArthritis,
     .factors = {kFactorSexuallyActive},
     .pregnant = true,
     .management = 5243,
     .firstRegimen = {kDrugCeftriaxone}},
    {.name = "GonococcalArthritisCephalosporinAllergy",
     .syndrome = kSyndromeJointInfection,
     .answers = kGonococcalArthritis,
     .factors = {kFactorSexuallyActive},
     .allergies = {kDrugClassCephalosporins},
     .management = 5243},
    {.name = "RheumaticFeverPenicillinAllergy",
     .syndrome = kSyndromeJointInfection,
     .answers = kPolyarticular,
     .factors = {kFactorRheumaticFeverSigns},
     .allergies = {kDrugClassPenicillins},
     .management = 5241,
     .firstRegimen = {kDrugCephalexin}},
    {.name = "RheumaticFeverPenicillinAnaphylaxis",
     .syndrome = kSyndromeJointInfection,
     .answers = kPolyarticular,
     .factors = {kFactorRheumaticFeverSigns},
     .allergies = kAnaphylaxis,
     .management = 5241,
     .firstRegimen = {kDrugAzithromycin}},
    // Gonorrhoea with chlamydia: amoxicillin treats the chlamydia while
    // nursing after a macrolide allergy.
    {.name = "GonococcalAndChlamydialNursingMacrolideAllergy",
     .syndrome = kSyndromeSexuallyTransmittedDisease,
     .answers = {{kQuestionKind, kAnswerGonococcalChlamydial}},
     .allergies = {kAllergyMacrolides},
     .nursing = true,
     .management = 5309,
     .firstRegimen = {kDrugCeftriaxone, kDrugAmoxicillin}},
    {.name = "GonococcalAndChlamydialCephalosporinAndMacrolideAllergy",
     .syndrome = kSyndromeSexuallyTransmittedDisease,
     .answers = {{kQuestionKind, kAnswerGonococcalChlamydial}},
     .allergies = {kDrugClassCephalosporins, kAllergyMacrolides},
     .management = 5309},
    // Prophylaxis: a gram-negative agent beside the anaerobic one, and
    // beside vancomycin.
    {.name = "OtherGynecologicProcedureCephalosporinAllergy",
     .syndrome = kSyndromeSurgicalProphylaxis,
     .answers = {{kQuestionOperation, kAnswerOtherOBGYNProcedure}},
     .allergies = {kDrugClassCephalosporins},
     .management = 5711,
     .firstRegimen = {kDrugMetronidazole, kDrugGentamicin}},
    {.name = "OtherGynecologicProcedureCephalosporinAndAminoglycosideAllergy",
     .syndrome = kSyndromeSurgicalProphylaxis,
     .answers = {{kQuestionOperation, kAnswerOtherOBGYNProcedure}},
     .allergies = {kDrugClassCephalosporins, kDrugClassAminoglycosides},
     .management = 5711,
     .firstRegimen = {kDrugMetronidazole, kDrugLevofloxacin}},
    {.name = "KidneyTransplantCephalosporinAllergy",
     .syndrome = kSyndromeSurgicalProphylaxis,
     .answers = {{kQuestionOperation, kAnswerKidneyTransplant}},
     .allergies = {kDrugClassCephalosporins},
     .management = 5731,
     .firstRegimen = {kDrugVancomycin, kDrugLevofloxacin}},
    {.name = "AppendectomyPregnantCephalosporinAllergy",
     .syndrome = kSyndromeSurgicalProphylaxis,
     .answers = {{kQuestionOperation, kAnswerAppendectomy}},
     .allergies = {kDrugClassCephalosporins},
     .pregnant = true,
     .management = 5705,
     .firstRegimen = {kDrugErtapenem}},
    // A bite while nursing after a penicillin allergy: neither a
    // fluoroquinolone nor sulfamethoxazole/trimethoprim.
    {.name = "BiteWoundNursingPenicillinAllergy",
     .syndrome = kSyndromeSurgicalProphylaxis,
     .answers = {{kQuestionOperation, kAnswerTraumaticWound}},
     .factors = {kFactorBiteWound},
     .allergies = {kDrugClassPenicillins},
     .nursing = true,
     .management = 5721,
     .firstRegimen = {kDrugCefuroxime, kDrugClindamycin}},
    // Surgical site infection: the anaerobes after intestinal surgery and of
    // the head and neck keep their cover where metronidazole may not be given.
    {.name = "DeepColorectalEarlyToxicityPenicillinAndCephalosporinAllergy",
     .syndrome = kSyndromeSurgicalSiteInfection,
     .answers = kDeepColorectalToxic,
     .allergies = {kDrugClassPenicillins, kDrugClassCephalosporins},
     .management = 5383,
     .firstRegimen = {kDrugErtapenem, kDrugClindamycin}},
    {.name = "DeepHeadAndNeckPregnant",
     .syndrome = kSyndromeSurgicalSiteInfection,
     .answers = {{kQuestionAssociatedConditions, kAnswerOtherSurgicalSiteInfection2},
                 {kQuestionOperation, kAnswerOtherOperation2}},
     .pregnant = true,
     .management = 5382,
     .firstRegimen = {kDrugAmpicillinSulbactam}},
    {.name = "ProstheticMaterialPregnantPenicillinAllergy",
     .syndrome = kSyndromeSurgicalSiteInfection,
     .answers = {{kQuestionAssociatedConditions, kAnswerProstheticMaterialInfection},
                 {kQuestionOperation, kAnswerCardiacSurgery}},
     .allergies = {kDrugClassPenicillins},
     .pregnant = true,
     .management = 5384,
     .firstRegimen = {kDrugVancomycin, kDrugMeropenem}},
};

class DemoFactorCasesD : public DemoKbTest, public ::testing::WithParamInterface<FactorCase> {};

TEST_P(DemoFactorCasesD, FirstRegimenKeepsTheCover) {
    const FactorCase& c = GetParam();
    const bool woman = c.pregnant || c.nursing;
    const DemoPath path{.input = {.name = c.name,
                                  .syndrome = c.syndrome,
                                  .patient = AdultOf70Kg(woman ? 30 : 45, !woman),
                                  .answers = c.answers,
                                  .factors = c.factors,
                                  .allergies = c.allergies},
                        .pregnant = c.pregnant,
                        .nursing = c.nursing};
    ASSERT_EQ(EnterDemoPath(ctx_, path), 1);
    const int success = Compute();
    ASSERT_NE(groups_, nullptr);
    EXPECT_EQ(groups_->managementId, c.management);
    if (c.firstRegimen.empty()) {
        EXPECT_NE(success, 1);
        ExpectStartsWith(groups_->noteText, kAllContraindicatedMessage);
        return;
    }
    ASSERT_EQ(success, 1);
    ASSERT_NE(groups_->items, nullptr);
    std::vector<ConceptId> first;
    for (const RegimenItem* item = groups_->items;
         item != nullptr && item->regimenId == groups_->items->regimenId; item = item->next) {
        first.push_back(item->drugId);
        EXPECT_NE(item->doses, nullptr) << item->drugId;
    }
    EXPECT_EQ(first, c.firstRegimen);
}

INSTANTIATE_TEST_SUITE_P(GroupD, DemoFactorCasesD, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FactorCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
