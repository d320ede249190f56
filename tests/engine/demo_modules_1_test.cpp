// A typical case of bioterrorism, bites, catheter-related bacteremia, skin and
// soft tissue, diabetic foot and diverticulitis, computed end to end through
// the demonstration knowledge base that kbc compiles from data/kb.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/regimen_pipeline.h"
#include "suite/concept_ids.h"
#include "tests/support/demo_case.h"

using namespace concepts;

namespace {

// One drug that a case's result must contain, found by FindItem in the computed groups, with the
// route its first dose line must carry.
struct ExpectedDrug {
    ConceptId drug;
    RouteCode route; // of its dose lines
};

// One parameterised case: the screen inputs (syndrome, organism, answers, factors), then what the
// result must show: the management of the first group, a prefix of its logic text, the expected
// drugs with routes, one shared duration and the caveat prefixes.
struct DemoCase {
    const char* name;
    ConceptId syndrome;
    ConceptId organism; // 0: none chosen, the generic default applies
    std::vector<DemoAnswer> answers;
    std::vector<ConceptId> factors;
    // Compared with groups_->managementId, the management of the first group only.
    ManagementId management;
    const char* logicStart; // the LogicText begins so; null: no text
    std::vector<ExpectedDrug> drugs;
    // Every expected item must carry this same duration. The last case uses 0 with an empty text,
    // for a management whose items carry no duration.
    std::int16_t days;
    const char* durationText;
    std::vector<const char*> caveatStarts; // with the first regimen chosen
};

// Lets gtest print a failing parameter by its name instead of dumping the struct's bytes.
std::ostream& operator<<(std::ostream& out, const DemoCase& c) {
    return out << c.name;
}

// The knowledge base is compiled once for each suite of cases; every case is
// a patient of 45 years with a normal renal function.
class DemoModules1Fixture : public DemoKbTest {
  protected:
    // The base SetUp must finish without a fatal failure before the patient is entered. Otherwise
    // EnterPatient would run on a context that was never set up.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DemoKbTest::SetUp());
        // The age is entered in days, 45 * 365 = 16425.
        EnterPatient(ctx_, {45 * 365, 175.0f, 70.0f, 70.5f, 1.0f, 100.0f});
    }

    // The case as the screens leave it, then the Summary screen's computation.
    int Compute(const DemoCase& c) {
        // Offers are entered as kChecked here. The second module suite enters the same kind of
        // case with kUnchecked.
        EnterCase(c.syndrome, c.answers, c.factors, c.organism, DemoOffers::kChecked);
        return DemoKbTest::Compute();
    }
};

// Runs TypicalCaseComputesARecommendation once for each row of kCases.
class DemoModules1 : public DemoModules1Fixture, public ::testing::WithParamInterface<DemoCase> {};

TEST_P(DemoModules1, TypicalCaseComputesARecommendation) {
    const DemoCase& c = GetParam();
    // A result other than 1 stops the case at once, since every later check reads groups_.
    ASSERT_EQ(Compute(c), 1);
    ASSERT_NE(groups_, nullptr);
    EXPECT_EQ(groups_->managementId, c.management);
    if (c.logicStart != nullptr) {
        // Only the beginning is compared, so the knowledge base text may go on past the expected
        // prefix.
        ExpectStartsWith(groups_->logicText, c.logicStart);
    }
    ASSERT_NE(groups_->items, nullptr);
    // Only the listed drugs are checked. Other items in the result neither pass nor fail the case.
    for (const ExpectedDrug& expected : c.drugs) {
        const RegimenItem* item = FindItem(expected.drug);
        ASSERT_NE(item, nullptr) << "drug " << expected.drug;
        EXPECT_NE(item->drugName, nullptr);
        ASSERT_NE(item->doses, nullptr) << item->drugName;
        // Each expected drug's first dose line must be complete: text, positive dose, the expected
        // route, a frequency and a daily cost above zero.
        EXPECT_STRNE(item->doses->doseText, "") << item->drugName;
        EXPECT_GT(item->doses->dose, 0u) << item->drugName;
        EXPECT_EQ(item->doses->route, expected.route) << item->drugName;
        EXPECT_NE(item->doses->frequency, nullptr) << item->drugName;
        EXPECT_GT(item->doses->dailyCost, 0.0f) << item->drugName;
        // The duration is read from the item, not the dose line, so every drug of the case is held
        // to c.days and c.durationText.
        EXPECT_EQ(item->durationDays, c.days) << item->drugName;
        EXPECT_STREQ(item->durationText, c.durationText) << item->drugName;
    }
    // An empty list, as in several cases below, is passed the same way.
    ExpectCaveats(c.caveatStarts);
}

// The order of rows matters: BiteAdviceGroupsFollowTheRegimens reads kCases[1] by index. The renal
// test instead finds its row by name.
const DemoCase kCases[] = {
    {"BioterrorismPlagueContainedCasualty",
     kSyndromeBioterrorism,
     0,
     {{kQuestionKind, kAnswerPlagueClinicalInfection}},
     {kFactorContainedCasualties},
     5346,
     "In vitro data suggests that levofloxacin or ofloxacin may be substituted for "
     "ciprofloxacin. Doxycycline",
     // Streptomycin is given IM, every other drug IV in a contained casualty setting.
     {{kDrugStreptomycin, kRouteIM},
      {kDrugGentamicin, kRouteIV},
      {kDrugDoxycycline, kRouteIV},
      {kDrugCiprofloxacin, kRouteIV},
      {kDrugChloramphenicol, kRouteIV}},
     10,
     "10 days",
     {"Treatment should be initiated as soon as diagnosis is suspected",
      "If clinical deterioration or no clinical improvement",
      "IV/IM antibiotics should be switched to PO antibiotics",
      "The clinician is referred to our Plague as a Biological Weapon Brevarium"}},
    {"BiteDogMildToModerateInfection",
     kSyndromeBite,
     0,
     {{kQuestionBitingAnimal, kAnswerDog},
      {kQuestionWound, kAnswerInfectedMildModerate},
      {kQuestionSkinBrokenBite, kAnswerYes}},
     {},
     5174,
     nullptr,
     // PO/IV for every drug: the oral rules are taken first.
     {{kDrugClindamycin, kRoutePO},
      {kDrugCiprofloxacin, kRoutePO},
      {kDrugSulfamethoxazoleTrimethoprim, kRoutePO},
      {kDrugDoxycycline, kRoutePO}},
     7,
     "7 days",
     {"If animal attack occurred outside of North America",
      "Recommended regimen is active against common pathogens (Staphylococcus sp, Streptococcus "
      "sp, Pasteurella multocida, EF-4, Capnocytophaga canimorsus"}},
    {"CatheterBacteremiaWithCandida",
     kSyndromeCatheterRelatedBacteremia,
     kOrganismCandida,
     {{kQuestionCatheter, kAnswerPermanentTunneledOrImplantedCatheter}},
     {},
     5230,
     nullptr,
     {{kDrugAmphotericinB, kRouteIV}},
     21,
     "3 weeks",
     {"Bacteremia should be confirmed by blood cultures drawn from peripheral sites, not drawn "
      "through the catheter.",
      "Catheter removal is highly recommended.", "An Infectious Disease consultation"}},
    {"CatheterBacteremiaWithMrsa",
     kSyndromeCatheterRelatedBacteremia,
     kOrganismMrsa,
     {{kQuestionCatheter, kAnswerPermanentTunneledOrImplantedCatheter}},
     {},
     5539,
     nullptr,
     {{kDrugVancomycin, kRouteIV}, {kDrugLinezolid, kRouteIV}},
     14,
     "2 weeks",
     {"Bacteremia should be confirmed by blood cultures"}},
    {"SkinMildCellulitisOral",
     kSyndromeSkinSoftTissue,
     0,
     {{kQuestionSkinSeverity, kAnswerMildOralTherapy},
      {kQuestionSkinSite, kAnswerOther},
      {kQuestionEcthymaGangrenosum, kAnswerNo}},
     {},
     5323,
     "The suggested antibiotic regimen covers the common dermatologic pathogens",
     {{kDrugClindamycin, kRoutePO}, {kDrugLinezolid, kRoutePO}},
     7,
     "7 days",
     {"When applicable, examine feet and hands for fissuring",
      "The following additional measures are recommended:"}},
    {"DiabeticFootMildUntreatedOral",
     kSyndromeDiabeticFoot,
     0,
     {{kQuestionCellulitis, kAnswerMild},
      {kQuestionUlcer, kAnswerNone},
      {kQuestionSystemicToxicity, kAnswerNo}},
     {},
     5429,
     "The recommended oral antimicrobial regimen empirically covers",
     // Levofloxacin is dosed by the rule's class 3, not by the default class 18,
     // for which the demonstration has no rule.
     {{kDrugClindamycin, kRoutePO},
      {kDrugLevofloxacin, kRoutePO},
      {kDrugSulfamethoxazoleTrimethoprim, kRoutePO}},
     14,
     "14 days",
     {"Although entry tract may not be visible"}},
    {"DiverticulitisMildOutpatient",
     kSyndromeDiverticulitis,
     0,
     {{kQuestionPatientGroup, kAnswerMildestGroup}, {kQuestionSeverity, kAnswerMild}},
     {},
     5437,
     "Recommended regimen is active against Enterobacteriaceae and Bacteroides spp.",
     {{kDrugCiprofloxacin, kRoutePO},
      {kDrugMetronidazole, kRoutePO},
      {kDrugSulfamethoxazoleTrimethoprim, kRoutePO}},
     7,
     "7 - 10 days",
     {"In addition to antimicrobial therapy, conservative therapy is indicated",
      "Consider colonoscopy to exclude a diagnosis of cancer",
      "The indications for an emergent colonic resection"}},
    // Beyond the typical cases: the module's route overrides and dose classes.
    {"BioterrorismInhalationAnthrax",
     kSyndromeBioterrorism,
     0,
     {{kQuestionKind, kAnswerAnthraxClinicalInfection}},
     {kFactorContainedCasualties, kFactorInhalation},
     5348,
     "It is recommended that at least 2 drugs",
     {{kDrugCiprofloxacin, kRouteIV}, {kDrugClindamycin, kRouteIV}, {kDrugDoxycycline, kRouteIV}},
     60,
     "60 days",
     {"Consider an Infectious Disease consult.",
      "Consider the addition of steroids for those patients with meningitis",
      "Some experts extrapolate from experience with Group A streptococcus"}},
    {"BiteSevereInfectionIntravenous",
     kSyndromeBite,
     0,
     {{kQuestionBitingAnimal, kAnswerDog},
      {kQuestionWound, kAnswerInfectedSevere},
      {kQuestionSkinBrokenBite, kAnswerYes}},
     {},
     5175,
     nullptr,
     {{kDrugClindamycin, kRouteIV}, {kDrugCiprofloxacin, kRouteIV}, {kDrugMeropenem, kRouteIV}},
     14,
     "14 days",
     {}},
    {"SkinDecubitusUlcer",
     kSyndromeSkinSoftTissue,
     0,
     {{kQuestionSkinSeverity, kAnswerMildOralTherapy},
      {kQuestionAssociatedConditions, kAnswerDecubitusUlcer},
      {kQuestionNecrotizingPresentation, kAnswerNo},
      {kQuestionEcthymaGangrenosum, kAnswerNo},
      {kQuestionSkinSite, kAnswerOther}},
     {},
     5331,
     "The recommended antimicrobial therapy empirically covers polymicrobial infections",
     // IV/PO for every drug: the IV rules are taken first.
     {{kDrugMeropenem, kRouteIV}, {kDrugCiprofloxacin, kRouteIV}, {kDrugMetronidazole, kRouteIV}},
     14,
     "14 days",
     {}},
    {"SkinModerateToSevereCellulitis",
     kSyndromeSkinSoftTissue,
     0,
     {{kQuestionSkinSeverity, kAnswerModerateSevere},
      {kQuestionNecrotizingPresentation, kAnswerNo},
      {kQuestionEcthymaGangrenosum, kAnswerNo},
      {kQuestionSkinSite, kAnswerOther}},
     {},
     5324,
     "The suggested antibiotic regimen covers the common dermatologic pathogens",
     // The module's default class 2 for every drug: the demonstration's
     // higher intravenous doses.
     {{kDrugClindamycin, kRouteIV}, {kDrugVancomycin, kRouteIV}, {kDrugLinezolid, kRouteIV}},
     14,
     "14 days",
     {"Obtain blood cultures and if blisters or purulent secretions present"}},
    {"DiabeticFootSevereCellulitis",
     kSyndromeDiabeticFoot,
     0,
     {{kQuestionCellulitis, kAnswerCellulitisSevere},
      {kQuestionUlcer, kAnswerNone},
      {kQuestionSystemicToxicity, kAnswerNo}},
     {},
     1457,
     "Chronic, recurrent, complicated or limb-threatening diabetic foot infections",
     // Ciprofloxacin and levofloxacin keep the module's default class 18.
     {{kDrugMeropenem, kRouteIV},
      {kDrugCiprofloxacin, kRouteIV},
      {kDrugClindamycin, kRouteIV},
      {kDrugLevofloxacin, kRouteIV},
      {kDrugMetronidazole, kRouteIV}},
     14,
     "14 days",
     {}},
    {"DiverticulitisEmergentSurgicalConsult",
     kSyndromeDiverticulitis,
     0,
     {{kQuestionPatientGroup, kAnswerMildestGroup},
      {kQuestionSeverity, kAnswerEmergentSurgicalConsultation}},
     {},
     5441,
     "Recommended regimen is active against Enterobacteriaceae and Bacteroides spp. Enterococcus "
     "spp. and Pseudomonas aeruginosa",
     {{kDrugMeropenem, kRouteIV}, {kDrugCiprofloxacin, kRouteIV}, {kDrugMetronidazole, kRouteIV}},
     0,
     "",
     {"Obtain blood and urine cultures prior to initiating antimicrobial therapy"}},
};

// The generator turns each case name into the test name. Names must therefore be unique and
// contain only letters, digits or underscores, which is why they are written in CamelCase.
INSTANTIATE_TEST_SUITE_P(Issue7Syndromes, DemoModules1, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DemoCase>& info) {
                             return std::string(info.param.name);
                         });

// The bite module's advice groups follow its regimen group.
TEST_F(DemoModules1Fixture, BiteAdviceGroupsFollowTheRegimens) {
    // Index 1 is BiteDogMildToModerateInfection. Inserting or reordering rows above it changes
    // which case this test runs.
    const DemoCase& c = kCases[1];
    ASSERT_EQ(Compute(c), 1);
    ASSERT_NE(groups_, nullptr);
    // Groups after the first are reached through next. The expected order is regimen group, then
    // rabies, then tetanus.
    const RegimenGroup* rabies = groups_->next;
    ASSERT_NE(rabies, nullptr);
    EXPECT_STREQ(rabies->title, "Rabies Treatment");
    ExpectStartsWith(rabies->noteText,
                     "The postexposure rabies prophylaxis recommendations are based on local "
                     "endemicity rates");
    const RegimenGroup* tetanus = rabies->next;
    ASSERT_NE(tetanus, nullptr);
    EXPECT_STREQ(tetanus->title, "Tetanus Treatment");
    // The tetanus group has a title but no note, unlike the rabies group.
    EXPECT_EQ(tetanus->noteText, nullptr);
}

// One dosing rule per drug, class and route serves every syndrome: at a
// clearance of 30 the shared levofloxacin band (20-49 mL/min, scale 0.5)
// halves 500 mg to 250 mg in the diabetic-foot case too.
TEST_F(DemoModules1Fixture, RenalBandHalvesTheDiabeticFootLevofloxacinDose) {
    // Set after SetUp's EnterPatient, so this clearance is the one Compute sees. 30 lies in the
    // 20-49 band with scale 0.5, so 500 mg becomes 250 mg, stored as 250000 thousandths.
    ctx_->creatinineClearance = 30.0f;
    const DemoCase* diabeticFoot = nullptr;
    // The case is looked up by name so this test does not depend on where the row sits in kCases.
    for (const DemoCase& c : kCases) {
        if (std::string(c.name) == "DiabeticFootMildUntreatedOral") {
            diabeticFoot = &c;
        }
    }
    ASSERT_NE(diabeticFoot, nullptr);
    ASSERT_EQ(Compute(*diabeticFoot), 1);
    const RegimenItem* levofloxacin = FindItem(kDrugLevofloxacin);
    ASSERT_NE(levofloxacin, nullptr);
    ASSERT_NE(levofloxacin->doses, nullptr);
    EXPECT_EQ(levofloxacin->doses->dose, 250000u); // thousandths of a milligram
    EXPECT_STREQ(levofloxacin->doses->doseText, "250");
    // The flag records that the renal band changed the dose, in addition to the value itself.
    EXPECT_TRUE(levofloxacin->doses->flags & kDoseRenalChangedDose);
}

} // namespace
