// A typical case of bioterrorism, bites, catheter-related bacteremia, skin and
// soft tissue, diabetic foot and diverticulitis, computed end to end through
// the demonstration knowledge base that kbc compiles from data/kb.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/regimen_pipeline.h"
#include "tests/support/demo_case.h"

namespace {

constexpr ConceptId kYes = 2460000000908ULL;
constexpr ConceptId kNo = 2470000000902ULL;

constexpr ConceptId kStreptomycin = 1570000003908ULL;
constexpr ConceptId kGentamicin = 140000003909ULL;
constexpr ConceptId kDoxycycline = 370000003900ULL;
constexpr ConceptId kCiprofloxacin = 110000003908ULL;
constexpr ConceptId kChloramphenicol = 250000003901ULL;
constexpr ConceptId kClindamycin = 430000003909ULL;
constexpr ConceptId kSulfamethoxazoleTrimethoprim = 1230000003909ULL;
constexpr ConceptId kLevofloxacin = 17140000003902ULL;
constexpr ConceptId kMetronidazole = 1070000003903ULL;
constexpr ConceptId kAmphotericinB = 23950000003901ULL;
constexpr ConceptId kVancomycin = 1240000003900ULL;
constexpr ConceptId kLinezolid = 21280000003900ULL;
constexpr ConceptId kMeropenem = 16440000003909ULL;

struct ExpectedDrug {
    ConceptId drug;
    RouteCode route; // of its dose lines
};

struct DemoCase {
    const char* name;
    ConceptId syndrome;
    ConceptId organism; // 0: none chosen, the generic default applies
    std::vector<DemoAnswer> answers;
    std::vector<ConceptId> factors;
    ManagementId management;
    const char* logicStart; // the LogicText begins so; null: no text
    std::vector<ExpectedDrug> drugs;
    std::int16_t days;
    const char* durationText;
    std::vector<const char*> caveatStarts; // with the first regimen chosen
};

std::ostream& operator<<(std::ostream& out, const DemoCase& c) {
    return out << c.name;
}

// The knowledge base is compiled once for each suite of cases; every case is
// a patient of 45 years with a normal renal function.
class DemoModules1Fixture : public DemoKbTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DemoKbTest::SetUp());
        EnterPatient(ctx_, {45 * 365, 175.0f, 70.0f, 70.5f, 1.0f, 100.0f});
    }

    // The case as the screens leave it, then the Summary screen's computation.
    int Compute(const DemoCase& c) {
        EnterCase(c.syndrome, c.answers, c.factors, c.organism, DemoOffers::kChecked);
        return DemoKbTest::Compute();
    }
};

class DemoModules1 : public DemoModules1Fixture, public ::testing::WithParamInterface<DemoCase> {};

TEST_P(DemoModules1, TypicalCaseComputesARecommendation) {
    const DemoCase& c = GetParam();
    ASSERT_EQ(Compute(c), 1);
    ASSERT_NE(groups_, nullptr);
    EXPECT_EQ(groups_->managementId, c.management);
    if (c.logicStart != nullptr) {
        ExpectStartsWith(groups_->logicText, c.logicStart);
    }
    ASSERT_NE(groups_->items, nullptr);
    for (const ExpectedDrug& expected : c.drugs) {
        const RegimenItem* item = FindItem(expected.drug);
        ASSERT_NE(item, nullptr) << "drug " << expected.drug;
        EXPECT_NE(item->drugName, nullptr);
        ASSERT_NE(item->doses, nullptr) << item->drugName;
        EXPECT_STRNE(item->doses->doseText, "") << item->drugName;
        EXPECT_GT(item->doses->dose, 0u) << item->drugName;
        EXPECT_EQ(item->doses->route, expected.route) << item->drugName;
        EXPECT_NE(item->doses->frequency, nullptr) << item->drugName;
        EXPECT_GT(item->doses->dailyCost, 0.0f) << item->drugName;
        EXPECT_EQ(item->durationDays, c.days) << item->drugName;
        EXPECT_STREQ(item->durationText, c.durationText) << item->drugName;
    }
    ExpectCaveats(c.caveatStarts);
}

const DemoCase kCases[] = {
    {"BioterrorismPlagueContainedCasualty",
     44720000000905ULL,
     0,
     {{42620000000906ULL, 44730000000907ULL}},
     {44810000000909ULL},
     5346,
     "In vitro data suggests that levofloxacin or ofloxacin may be substituted for "
     "ciprofloxacin. Doxycycline",
     // Streptomycin is given IM, every other drug IV in a contained casualty setting.
     {{kStreptomycin, kRouteIM},
      {kGentamicin, kRouteIV},
      {kDoxycycline, kRouteIV},
      {kCiprofloxacin, kRouteIV},
      {kChloramphenicol, kRouteIV}},
     10,
     "10 days",
     {"Treatment should be initiated as soon as diagnosis is suspected",
      "If clinical deterioration or no clinical improvement",
      "IV/IM antibiotics should be switched to PO antibiotics",
      "The clinician is referred to our Plague as a Biological Weapon Brevarium"}},
    {"BiteDogMildToModerateInfection",
     30820000000909ULL,
     0,
     {{30910000000905ULL, 30940000000906ULL},
      {30930000000903ULL, 31080000000907ULL},
      {33030000000907ULL, kYes}},
     {},
     5174,
     nullptr,
     // PO/IV for every drug: the oral rules are taken first.
     {{kClindamycin, kRoutePO},
      {kCiprofloxacin, kRoutePO},
      {kSulfamethoxazoleTrimethoprim, kRoutePO},
      {kDoxycycline, kRoutePO}},
     7,
     "7 days",
     {"If animal attack occurred outside of North America",
      "Recommended regimen is active against common pathogens (Staphylococcus sp, Streptococcus "
      "sp, Pasteurella multocida, EF-4, Capnocytophaga canimorsus"}},
    {"CatheterBacteremiaWithCandida",
     5160000000905ULL,
     53326005ULL,
     {{32370000000904ULL, 32380000000902ULL}},
     {},
     5230,
     nullptr,
     {{kAmphotericinB, kRouteIV}},
     21,
     "3 weeks",
     {"Bacteremia should be confirmed by blood cultures drawn from peripheral sites, not drawn "
      "through the catheter.",
      "Catheter removal is highly recommended.", "An Infectious Disease consultation"}},
    {"CatheterBacteremiaWithMrsa",
     5160000000905ULL,
     115329001ULL,
     {{32370000000904ULL, 32380000000902ULL}},
     {},
     5539,
     nullptr,
     {{kVancomycin, kRouteIV}, {kLinezolid, kRouteIV}},
     14,
     "2 weeks",
     {"Bacteremia should be confirmed by blood cultures"}},
    {"SkinMildCellulitisOral",
     39900000000900ULL,
     0,
     {{44090000000905ULL, 42630000000908ULL},
      {42580000000906ULL, 2730000000906ULL},
      {44210000000908ULL, kNo}},
     {},
     5323,
     "The suggested antibiotic regimen covers the common dermatologic pathogens",
     {{kClindamycin, kRoutePO}, {kLinezolid, kRoutePO}},
     7,
     "7 days",
     {"When applicable, examine feet and hands for fissuring",
      "The following additional measures are recommended:"}},
    {"DiabeticFootMildUntreatedOral",
     33070000000909ULL,
     0,
     {{34680000000900ULL, 34720000000906ULL},
      {34690000000903ULL, 34770000000905ULL},
      {35550000000907ULL, kNo}},
     {},
     5429,
     "The recommended oral antimicrobial regimen empirically covers",
     // Levofloxacin is dosed by the rule's class 3, not by the default class 18,
     // for which the demonstration has no rule.
     {{kClindamycin, kRoutePO},
      {kLevofloxacin, kRoutePO},
      {kSulfamethoxazoleTrimethoprim, kRoutePO}},
     14,
     "14 days",
     {"Although entry tract may not be visible"}},
    {"DiverticulitisMildOutpatient",
     18126004ULL,
     0,
     {{47320000000904ULL, 2410000000906ULL}, {47330000000902ULL, 34720000000906ULL}},
     {},
     5437,
     "Recommended regimen is active against Enterobacteriaceae and Bacteroides spp.",
     {{kCiprofloxacin, kRoutePO},
      {kMetronidazole, kRoutePO},
      {kSulfamethoxazoleTrimethoprim, kRoutePO}},
     7,
     "7 - 10 days",
     {"In addition to antimicrobial therapy, conservative therapy is indicated",
      "Consider colonoscopy to exclude a diagnosis of cancer",
      "The indications for an emergent colonic resection"}},
    // Beyond the typical cases: the module's route overrides and dose classes.
    {"BioterrorismInhalationAnthrax",
     44720000000905ULL,
     0,
     {{42620000000906ULL, 44750000000901ULL}},
     {44810000000909ULL, 45490000000900ULL},
     5348,
     "It is recommended that at least 2 drugs",
     {{kCiprofloxacin, kRouteIV}, {kClindamycin, kRouteIV}, {kDoxycycline, kRouteIV}},
     60,
     "60 days",
     {"Consider an Infectious Disease consult.",
      "Consider the addition of steroids for those patients with meningitis",
      "Some experts extrapolate from experience with Group A streptococcus"}},
    {"BiteSevereInfectionIntravenous",
     30820000000909ULL,
     0,
     {{30910000000905ULL, 30940000000906ULL},
      {30930000000903ULL, 31090000000909ULL},
      {33030000000907ULL, kYes}},
     {},
     5175,
     nullptr,
     {{kClindamycin, kRouteIV}, {kCiprofloxacin, kRouteIV}, {kMeropenem, kRouteIV}},
     14,
     "14 days",
     {}},
    {"SkinDecubitusUlcer",
     39900000000900ULL,
     0,
     {{44090000000905ULL, 42630000000908ULL},
      {42640000000900ULL, 44130000000908ULL},
      {44200000000906ULL, kNo},
      {44210000000908ULL, kNo},
      {42580000000906ULL, 2730000000906ULL}},
     {},
     5331,
     "The recommended antimicrobial therapy empirically covers polymicrobial infections",
     // IV/PO for every drug: the IV rules are taken first.
     {{kMeropenem, kRouteIV}, {kCiprofloxacin, kRouteIV}, {kMetronidazole, kRouteIV}},
     14,
     "14 days",
     {}},
    {"SkinModerateToSevereCellulitis",
     39900000000900ULL,
     0,
     {{44090000000905ULL, 42530000000907ULL},
      {44200000000906ULL, kNo},
      {44210000000908ULL, kNo},
      {42580000000906ULL, 2730000000906ULL}},
     {},
     5324,
     "The suggested antibiotic regimen covers the common dermatologic pathogens",
     // The module's default class 2 for every drug: the demonstration's
     // higher intravenous doses.
     {{kClindamycin, kRouteIV}, {kVancomycin, kRouteIV}, {kLinezolid, kRouteIV}},
     14,
     "14 days",
     {"Obtain blood cultures and if blisters or purulent secretions present"}},
    {"DiabeticFootSevereCellulitis",
     33070000000909ULL,
     0,
     {{34680000000900ULL, 34730000000908ULL},
      {34690000000903ULL, 34770000000905ULL},
      {35550000000907ULL, kNo}},
     {},
     1457,
     "Chronic, recurrent, complicated or limb-threatening diabetic foot infections",
     // Ciprofloxacin and levofloxacin keep the module's default class 18.
     {{kMeropenem, kRouteIV},
      {kCiprofloxacin, kRouteIV},
      {kClindamycin, kRouteIV},
      {kLevofloxacin, kRouteIV},
      {kMetronidazole, kRouteIV}},
     14,
     "14 days",
     {}},
    {"DiverticulitisEmergentSurgicalConsult",
     18126004ULL,
     0,
     {{47320000000904ULL, 2410000000906ULL}, {47330000000902ULL, 47340000000905ULL}},
     {},
     5441,
     "Recommended regimen is active against Enterobacteriaceae and Bacteroides spp. Enterococcus "
     "spp. and Pseudomonas aeruginosa",
     {{kMeropenem, kRouteIV}, {kCiprofloxacin, kRouteIV}, {kMetronidazole, kRouteIV}},
     0,
     "",
     {"Obtain blood and urine cultures prior to initiating antimicrobial therapy"}},
};

INSTANTIATE_TEST_SUITE_P(Issue7Syndromes, DemoModules1, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DemoCase>& info) {
                             return std::string(info.param.name);
                         });

// The bite module's advice groups follow its regimen group.
TEST_F(DemoModules1Fixture, BiteAdviceGroupsFollowTheRegimens) {
    const DemoCase& c = kCases[1];
    ASSERT_EQ(Compute(c), 1);
    ASSERT_NE(groups_, nullptr);
    const RegimenGroup* rabies = groups_->next;
    ASSERT_NE(rabies, nullptr);
    EXPECT_STREQ(rabies->title, "Rabies Treatment");
    ExpectStartsWith(rabies->noteText,
                     "The postexposure rabies prophylaxis recommendations are based on local "
                     "endemicity rates");
    const RegimenGroup* tetanus = rabies->next;
    ASSERT_NE(tetanus, nullptr);
    EXPECT_STREQ(tetanus->title, "Tetanus Treatment");
    EXPECT_EQ(tetanus->noteText, nullptr);
}

// One dosing rule per drug, class and route serves every syndrome: at a
// clearance of 30 the shared levofloxacin band (20-49 mL/min, scale 0.5)
// halves 500 mg to 250 mg in the diabetic-foot case too.
TEST_F(DemoModules1Fixture, RenalBandHalvesTheDiabeticFootLevofloxacinDose) {
    ctx_->creatinineClearance = 30.0f;
    const DemoCase* diabeticFoot = nullptr;
    for (const DemoCase& c : kCases) {
        if (std::string(c.name) == "DiabeticFootMildUntreatedOral") {
            diabeticFoot = &c;
        }
    }
    ASSERT_NE(diabeticFoot, nullptr);
    ASSERT_EQ(Compute(*diabeticFoot), 1);
    const RegimenItem* levofloxacin = FindItem(kLevofloxacin);
    ASSERT_NE(levofloxacin, nullptr);
    ASSERT_NE(levofloxacin->doses, nullptr);
    EXPECT_EQ(levofloxacin->doses->dose, 250000u); // thousandths of a milligram
    EXPECT_STREQ(levofloxacin->doses->doseText, "250");
    EXPECT_TRUE(levofloxacin->doses->flags & kDoseRenalChangedDose);
}

} // namespace
