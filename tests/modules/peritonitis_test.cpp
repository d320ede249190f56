// Peritonitis module: checklist, regimen rules, dose setup, durations,
// caveats and route, through the dispatchers on hand-built cases.
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "modules/builtin_modules.h"
#include "tests/modules/module_test_helpers.h"
#include "tests/support/module_harness.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr ConceptId kSyndrome = 37400000000904ULL;
constexpr ConceptId kKind = 37860000000903ULL;
constexpr ConceptId kSbp = 37810000000900ULL;
constexpr ConceptId kSbp2 = 38050000000907ULL;
constexpr ConceptId kSecondary = 37870000000909ULL;
constexpr ConceptId kSecondary2 = 37880000000906ULL;
constexpr ConceptId kCapd = 38650000000901ULL;

constexpr ConceptId kSepsis = 37920000000901ULL;
constexpr ConceptId kBlood = 37930000000904ULL;
constexpr ConceptId kRecurrent = 37940000000907ULL;
constexpr ConceptId kQuinolone = 37950000000905ULL;
constexpr ConceptId kVre = 43650000000906ULL;
constexpr ConceptId kIpd = 43660000000909ULL;
constexpr ConceptId kResidual = 44880000000903ULL;

const char kT1[] = "Empiric regimen for inpatient treatment of SBP covers the most typical "
                   "organisms, including S. pneumoniae and enteric gram-negative rods.";
const char kT2[] =
    "Due to the complexity of treatment of CAPD peritonitis, consultation with a nephrologist or "
    "other practitioner experienced in the management of CAPD peritonitis is recommended. ";
const char kT3[] =
    "In this scenario, broad antimicrobial coverage is provided to cover more resistant abdominal "
    "organisms, including enterococcus, enteric gram-negative rods, and anaerobes.";
const char kT4[] = "Recommended regimen is targeted against Burkholderia cepacia.";
const char kT5[] = "Recommended regimen is targeted against Enterobacter spp.";
const char kT6[] = "Recommended regimen is targeted against Streptococcus pneumonia.";
const char kT7[] = "14 days";
const char kT8[] =
    "Appropriate duration of treatment is not well established. Can be treated for 5 days if "
    "repeat paracentesis after 48h of antibiotics shows PMNs<250 and negative cultures.  For "
    "recurrent SBP, changing therapy to an oral quinolone (e.g. levofloxacin) may be appropriate "
    "in some patients who have been stabilized.";
const char kT9[] = "7-10 days";
const char kT10[] =
    "The minimum length of treatment has not been determined; the usual duration ranges from 10-21 "
    "days, depending on the patients response to therapy. Reevaluation is recommended if "
    "signs/symptoms of peritonitis persist after 96h of therapy";
const char kT11[] =
    "Duration of treatment is 5-7 days after adequate surgical intervention, if the patient is "
    "afebrile with normalization of the WBC count and differential. However, duration of therapy "
    "must be individualized based on the patients clinical condition, response to therapy, and "
    "outcome of any surgical intervention";
const char kT12[] = "5-7 days";
const char kT13[] = "Repeat paracentesis is recommended after 48h of therapy to confirm favorable "
                    "response to treatment";
const char kT14[] = "Imaging of the abdomen may be indicated to rule out identifiable causes of "
                    "recurrent peritonitis";
const char kT15[] =
    "Removal of the catheter should be considered if there is any evidence of catheter site "
    "infection, catheter malfunction, fungal or fecal peritonitis, P. aeruginosa peritonitis, "
    "persistent or recurrent peritonitis, or peritoneal abscess";

TEST(PeritonitisModule, IsRegisteredUnderItsSyndrome) {
    EXPECT_EQ(FindSyndromeModule(kSyndrome), &PeritonitisModule);
    EXPECT_EQ(PeritonitisModule.style, ModuleStyle::Direct);
    EXPECT_EQ(PeritonitisModule.evaluationNotes, nullptr);
}

TEST(PeritonitisChecklist, OffersTheGroupsOfTheKindOfPeritonitis) {
    struct Case {
        ConceptId kind;
        std::vector<ConceptId> factors;
        std::vector<RuleNumber> rules;
    };
    const Case cases[] = {
        {kSbp, {kSepsis, kBlood, kRecurrent, kQuinolone}, {1015}},
        {kSbp2, {kSepsis, kBlood, kRecurrent, kQuinolone}, {1015}},
        {kCapd, {kVre, kSepsis, kBlood, kIpd, kResidual}, {1017, 1249}},
        {kSecondary, {}, {}},
    };
    for (const Case& test : cases) {
        ModuleCase c(kSyndrome);
        c.Answer(kKind, test.kind);
        EXPECT_EQ(FactorIds(c.MitigatingFactors()), test.factors) << test.kind;
        EXPECT_EQ(c.FiredRules(), test.rules) << test.kind;
    }
}

TEST(PeritonitisChecklist, LabelsAreTaggedWithTheSyndrome) {
    ModuleCase c(kSyndrome);
    c.Answer(kKind, kCapd);
    std::vector<FactorView> items = c.MitigatingFactors();
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0], (FactorView{kVre, kSyndrome,
                                    "Known colonization with VRE? (affects empiric treatment "
                                    "choice)"}));
    EXPECT_EQ(items[1].label, "Evidence of sepsis or acute toxicity");
    EXPECT_EQ(items[2].label, "Positive blood cultures");
    EXPECT_EQ(items[3].label, "Intermittent peritoneal dialysis");
    EXPECT_EQ(items[4].label, "Residual urine output < 100 cc/day");

    ModuleCase sbp(kSyndrome);
    sbp.Answer(kKind, kSbp);
    items = sbp.MitigatingFactors();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[2].label, "Recent prior episode(s) of SBP");
    EXPECT_EQ(items[3].label, "On quinolone prophylaxis");
}

TEST(PeritonitisEmpiric, FirstMatchingKindDecides) {
    struct Case {
        ConceptId kind;
        std::vector<RuleNumber> rules;
        ManagementId managementId;
        std::optional<std::string> logic;
        std::optional<std::string> note;
    };
    const Case cases[] = {
        {kSbp, {973}, 5265, kT1, std::nullopt},        {kSecondary, {976}, 5268, kT3, std::nullopt},
        {kSecondary2, {976}, 5268, kT3, std::nullopt}, {kCapd, {1397}, 0, std::nullopt, kT2},
        {kSbp2, {}, 0, std::nullopt, std::nullopt},
    };
    for (const Case& test : cases) {
        ModuleCase c(kSyndrome);
        c.Answer(kKind, test.kind);
        RegimenOutcome outcome = c.Empiric();
        ASSERT_EQ(outcome.groups.size(), 1u);
        EXPECT_EQ(outcome.groups[0].managementId, test.managementId) << test.kind;
        EXPECT_EQ(outcome.groups[0].logicText, test.logic) << test.kind;
        EXPECT_EQ(outcome.groups[0].noteText, test.note) << test.kind;
        EXPECT_EQ(c.FiredRules(), test.rules) << test.kind;
    }
}

struct DirectedCase {
    ConceptId kind;
    std::vector<ConceptId> organisms;
    std::vector<ConceptId> factors;
    bool withData;
    RuleNumber rule;
    ManagementId managementId;
    const char* logic;
};

class PeritonitisDirected : public ::testing::TestWithParam<DirectedCase> {};

TEST_P(PeritonitisDirected, TakesTheFirstRuleThatHolds) {
    const DirectedCase& test = GetParam();
    ModuleCase c(kSyndrome);
    c.Answer(kKind, test.kind);
    for (ConceptId organism : test.organisms) {
        c.Organism(organism);
    }
    for (ConceptId factor : test.factors) {
        c.Factor(factor);
    }
    if (test.withData) {
        c.Susceptibility(test.organisms.front(), 1240000003900ULL, 1.0f);
    }
    RegimenOutcome outcome = c.Directed();
    EXPECT_EQ(outcome.groups[0].managementId, test.managementId);
    if (test.logic != nullptr) {
        EXPECT_EQ(outcome.groups[0].logicText, std::string(test.logic));
    } else {
        EXPECT_EQ(outcome.groups[0].logicText, std::nullopt);
    }
    EXPECT_EQ(outcome.groups[0].noteText, std::nullopt);
    ExpectOnlyRule(c, test.rule);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, PeritonitisDirected,
    ::testing::Values(DirectedCase{kSbp2, {9861002}, {}, false, 980, 5266, nullptr},
                      DirectedCase{kSbp2, {38320000000901}, {}, false, 980, 5266, nullptr},
                      DirectedCase{kSbp, {38320000000901}, {}, false, 979, 5265, nullptr},
                      DirectedCase{kSbp, {75032006}, {}, false, 979, 5265, nullptr},
                      DirectedCase{kSbp, {52499004}, {kBlood}, false, 981, 5271, nullptr},
                      DirectedCase{kSbp, {52499004}, {kSepsis}, false, 981, 5271, nullptr},
                      DirectedCase{kSbp, {52499004}, {}, false, 982, 5272, nullptr},
                      DirectedCase{kSbp, {2785000}, {kSepsis}, false, 983, 5273, nullptr},
                      DirectedCase{kSbp, {115196005}, {kBlood}, true, 983, 5273, nullptr},
                      DirectedCase{kSbp, {2785000}, {kBlood}, true, 984, 5274, nullptr},
                      DirectedCase{kSbp, {2785000}, {}, true, 985, 5275, nullptr},
                      DirectedCase{kSbp, {115196005}, {}, false, 985, 5275, nullptr},
                      DirectedCase{kCapd, {62093005}, {kSepsis}, false, 989, 5276, nullptr},
                      DirectedCase{kCapd, {62093005}, {}, false, 990, 5294, nullptr},
                      DirectedCase{kCapd, {60875001}, {kSepsis}, false, 991, 5277, nullptr},
                      DirectedCase{kCapd, {60875001}, {kBlood}, false, 992, 5278, nullptr},
                      DirectedCase{kCapd, {115196005}, {kSepsis}, true, 993, 5279, nullptr},
                      DirectedCase{kCapd, {3092008}, {}, false, 994, 5280, nullptr},
                      DirectedCase{kCapd, {3092008}, {kSepsis}, true, 995, 5281, nullptr},
                      DirectedCase{kCapd, {3092008}, {}, true, 996, 5282, nullptr},
                      DirectedCase{kCapd, {9861002}, {kSepsis}, false, 997, 5295, nullptr},
                      DirectedCase{kCapd, {43670000000903}, {}, false, 998, 5283, nullptr},
                      DirectedCase{kCapd, {43670000000903}, {kSepsis}, true, 999, 5284, nullptr},
                      DirectedCase{kCapd, {9861002}, {}, true, 1000, 5285, nullptr},
                      DirectedCase{kCapd, {2785000}, {kSepsis}, false, 1001, 5286, nullptr},
                      DirectedCase{kCapd, {2785000}, {}, false, 1002, 5287, nullptr},
                      DirectedCase{kCapd, {2785000}, {kSepsis}, true, 1003, 5288, nullptr},
                      DirectedCase{kCapd, {2785000}, {}, true, 1004, 5289, nullptr},
                      DirectedCase{kCapd, {52499004}, {}, false, 1006, 5291, nullptr},
                      DirectedCase{kCapd, {58683007}, {}, false, 1008, 5293, nullptr},
                      DirectedCase{kCapd, {112283007}, {kSepsis}, false, 1007, 5292, nullptr},
                      // With sepsis, the enteric rule comes before the gram-negative one.
                      DirectedCase{
                          kCapd, {38320000000901, 75032006}, {kSepsis}, false, 1007, 5292, nullptr},
                      DirectedCase{kCapd, {38320000000901}, {kSepsis}, false, 1005, 5290, nullptr},
                      DirectedCase{kSbp, {115152005}, {}, false, 3429, 5603, kT4},
                      DirectedCase{kSbp, {58683007}, {}, false, 3430, 5604, kT5},
                      DirectedCase{kSbp, {9861002}, {}, false, 3431, 5605, kT6},
                      // The targeted rules need a case without susceptibility results.
                      DirectedCase{kSbp, {9861002}, {}, true, 0, 0, nullptr},
                      // Secondary peritonitis has no directed rule.
                      DirectedCase{kSecondary, {52499004}, {kSepsis}, false, 0, 0, nullptr}));

TEST(PeritonitisDoseSetup, SetsDefaultDoseClassThree) {
    ModuleCase c(kSyndrome);
    c.DoseSetup();
    EXPECT_THAT(c.DefaultDoseClasses(),
                ElementsAre(DrugSetting{1210000003901ULL, 3}, DrugSetting{40610000000902ULL, 3},
                            DrugSetting{10160000003902ULL, 3}, DrugSetting{17140000003902ULL, 3}));
    EXPECT_THAT(c.FiredRules(), ElementsAre(1461));
}

TEST(PeritonitisDuration, DependsOnKindAndBloodCultures) {
    struct Case {
        ConceptId kind;
        bool blood;
        RuleNumber rule;
        std::int16_t days;
        std::string text;
        std::string note;
    };
    const Case cases[] = {
        {kSbp, true, 1009, 14, kT7, ""},
        {kSbp, false, 1010, 7, kT9, kT8},
        {kSecondary2, false, 1013, 5, kT12, kT11},
        {kCapd, true, 1014, 0, "", kT10},
        {kSbp2, true, 0, 0, "", ""},
    };
    for (const Case& test : cases) {
        ModuleCase c(kSyndrome);
        c.Answer(kKind, test.kind);
        if (test.blood) {
            c.Factor(kBlood);
        }
        DurationOutcome outcome = c.Duration(1240000003900ULL);
        EXPECT_EQ(outcome.days, test.days) << test.kind;
        EXPECT_EQ(outcome.text, test.text) << test.kind;
        EXPECT_EQ(outcome.note, test.note) << test.kind;
        EXPECT_EQ(c.Fired(test.rule), test.rule != 0) << test.kind;
    }
}

TEST(PeritonitisCaveats, EachRuleAddsIndependently) {
    ModuleCase sbp(kSyndrome);
    sbp.Answer(kKind, kSbp).Factor(kRecurrent);
    EXPECT_THAT(sbp.Caveats(), ElementsAre(kT13, kT14));
    EXPECT_THAT(sbp.FiredRules(), ElementsAre(1018, 1019));

    ModuleCase capd(kSyndrome);
    capd.Answer(kKind, kCapd).Factor(kRecurrent);
    EXPECT_THAT(capd.Caveats(), ElementsAre(kT15));

    ModuleCase shared(kSyndrome);
    shared.Answer(kKind, kSbp2).Factor(kRecurrent);
    EXPECT_THAT(shared.Caveats(), IsEmpty());
}

TEST(PeritonitisRoute, EveryDrugIsIntravenous) {
    ModuleCase c(kSyndrome);
    EXPECT_EQ(c.RouteClass(1240000003900ULL), kRouteIV);
    EXPECT_THAT(c.FiredRules(), ElementsAre(3021));
}

} // namespace
