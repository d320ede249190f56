// Surgical prophylaxis module: every role delivers into the ModuleResult; the
// dispatchers turn it into the group, durations, notes and caveats.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "modules/scores.h"
#include "tests/support/module_harness.h"

// The cases below name only the parts of a case that matter to them.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::StartsWith;

constexpr ConceptId kSyndrome = 35770000000906ULL;
constexpr ConceptId kQuestion = 36190000000902ULL;

constexpr ConceptId kOpenHeart = 36200000000900ULL;
constexpr ConceptId kGastro = 36210000000903ULL;
constexpr ConceptId kBiliary = 36220000000908ULL;
constexpr ConceptId kColorectal = 36230000000905ULL;
constexpr ConceptId kAppendectomy = 36250000000904ULL;
constexpr ConceptId kAppendectomy2 = 36260000000901ULL;
constexpr ConceptId kHeadNeck = 36270000000907ULL;
constexpr ConceptId kNeuro = 36280000000909ULL;
constexpr ConceptId kObGyn1 = 36300000000905ULL;
constexpr ConceptId kHysterectomy = 36310000000907ULL;
constexpr ConceptId kObGyn3 = 36320000000902ULL;
constexpr ConceptId kObGyn4 = 36330000000900ULL;
constexpr ConceptId kOphthalmic = 36340000000908ULL;
constexpr ConceptId kOrthopedic = 36350000000906ULL;
constexpr ConceptId kContaminated = 36360000000909ULL;
constexpr ConceptId kThoracic = 36370000000903ULL;
constexpr ConceptId kUrologic = 36380000000901ULL;
constexpr ConceptId kVascular = 36390000000904ULL;
constexpr ConceptId kWound = 36410000000904ULL;
constexpr ConceptId kHeartTx = 36970000000904ULL;
constexpr ConceptId kLungTx = 36980000000902ULL;
constexpr ConceptId kLiverTx = 36990000000900ULL;
constexpr ConceptId kPancreasTx = 37000000000905ULL;
constexpr ConceptId kKidneyTx = 37010000000907ULL;

constexpr ConceptId kNoOral = 34240000000905ULL;
constexpr ConceptId kGastric = 36420000000909ULL;
constexpr ConceptId kBiliaryRisk = 36430000000906ULL;
constexpr ConceptId kHighRisk = 36720000000901ULL;
constexpr ConceptId kImm = 36730000000904ULL;
constexpr ConceptId kBowelPrep = 36740000000907ULL;
constexpr ConceptId kStaph = 36440000000903ULL;
constexpr ConceptId kLabor = 36450000000900ULL;
constexpr ConceptId kPelvic = 36460000000902ULL;
constexpr ConceptId kBite = 36470000000908ULL;
constexpr ConceptId kBacteriuria = 36480000000905ULL;

constexpr ConceptId kVancomycin = 1240000003900ULL;
constexpr ConceptId kMetronidazole = 1070000003903ULL;
constexpr ConceptId kDrug930 = 930000003903ULL;
constexpr ConceptId kDrug70 = 70000003906ULL;
constexpr ConceptId kDrug670 = 670000003908ULL;
constexpr ConceptId kDrug550 = 550000003903ULL;
constexpr ConceptId kDrug430 = 430000003909ULL;
constexpr ConceptId kDrug140 = 140000003909ULL;
constexpr ConceptId kDrug110 = 110000003908ULL;
constexpr ConceptId kDrug1714 = 17140000003902ULL;
constexpr ConceptId kDrug890 = 890000003908ULL;
constexpr ConceptId kDrug80 = 80000003908ULL;
constexpr ConceptId kDrug30 = 30000003909ULL;
constexpr ConceptId kDrug560 = 560000003900ULL;
constexpr ConceptId kOtherDrug = 990000003901ULL;

constexpr char kNoProphylaxis[] =
    "Given the available data, antibiotic surgical prophylaxis is not recommended for this "
    "procedure.";

struct CaseSetup {
    std::vector<ConceptId> procedures;
    std::vector<ConceptId> factors = {};
    int age = 40;
};

void Build(ModuleCase& c, const CaseSetup& setup) {
    c.AgeYears(setup.age);
    for (ConceptId procedure : setup.procedures) {
        c.Answer(kQuestion, procedure);
    }
    for (ConceptId factor : setup.factors) {
        c.Factor(factor);
    }
}

TEST(SurgicalProphylaxisFactors, OfferedByProcedureWithoutRules) {
    struct Case {
        ConceptId procedure;
        std::vector<ConceptId> items;
    } cases[] = {
        {kColorectal, {kNoOral, kHighRisk, kImm, kBowelPrep}},
        {kGastro, {kGastric}},
        {kBiliary, {kBiliaryRisk}},
        {kOpenHeart, {kStaph}},
        {kUrologic, {kNoOral, kStaph, kBacteriuria}},
        {kObGyn1, {kLabor}},
        {kObGyn3, {kNoOral, kPelvic}},
        {kWound, {kNoOral, kBite}},
        {kVascular, {kStaph}},
        {kOphthalmic, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.procedure);
        ModuleCase c(kSyndrome);
        c.Answer(kQuestion, test.procedure);
        std::vector<ConceptId> items;
        for (const FactorView& item : c.MitigatingFactors()) {
            items.push_back(item.factor);
            EXPECT_EQ(item.syndromeId, kSyndrome);
        }
        EXPECT_THAT(items, ElementsAreArray(test.items));
        EXPECT_THAT(c.FiredRules(), IsEmpty());
    }
    ModuleCase labels(kSyndrome);
    labels.Answer(kQuestion, kUrologic);
    const std::vector<FactorView> items = labels.MitigatingFactors();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].label, "Unable to take oral medications");
    EXPECT_EQ(items[1].label, "Hospital has a high proportion (> 15%) of post-operative wound "
                              "infections due to either methicillin-resistant S. aureus or S. "
                              "epidermidis.");
}

struct EmpiricCase {
    const char* name;
    CaseSetup setup;
    std::vector<RuleNumber> rules;
    std::vector<ManagementId> ids;
    std::vector<DrugSetting> doseClasses = {};
    std::vector<const char*> caveats = {}; // starts of the caveats added
    bool note = false;                     // the no-prophylaxis note
    std::vector<DrugSetting> routes = {};
};

TEST(SurgicalProphylaxisEmpiric, EveryBlockThatHoldsContributes) {
    const EmpiricCase cases[] = {
        {"open heart, resistant staphylococci",
         {{kOpenHeart}, {kStaph}},
         {10834, 11031},
         {5699, 5700},
         {},
         {"Suggest recommending an additional antibiotic dose"}},
        {"colorectal, high risk and no orals",
         {{kColorectal}, {kHighRisk, kNoOral}},
         {11032, 11034, 11033},
         {5702, 5703, 5701},
         {{kDrug930, 7}, {kDrug70, 7}, {kDrug670, 7}, {kMetronidazole, 7}, {kDrug550, 7}}},
        {"colorectal, no orals",
         {{kColorectal}, {kNoOral}},
         {11032, 11033},
         {5703, 5701},
         {{kDrug930, 7}, {kDrug550, 7}, {kDrug70, 7}, {kMetronidazole, 7}, {kDrug670, 7}}},
        {"colorectal", {{kColorectal}}, {11032}, {5701}},
        {"gastroduodenal, age 69", {{kGastro}, {}, 69}, {11066}, {}, {}, {}, true},
        {"gastroduodenal, age 70", {{kGastro}, {}, 70}, {11035, 11066}, {5706}, {}, {}, true},
        {"biliary with risk", {{kBiliary}, {kBiliaryRisk}}, {11035}, {5706}},
        {"appendectomy", {{kAppendectomy}}, {11036}, {5705}},
        {"appendectomy as therapy",
         {{kAppendectomy2}},
         {11037},
         {5707},
         {{kDrug930, 8},
          {kDrug550, 8},
          {kMetronidazole, 8},
          {kDrug430, 9},
          {kDrug140, 9},
          {kDrug110, 9},
          {kDrug1714, 9},
          {kDrug670, 9}}},
        {"pelvic history, oral possible",
         {{kObGyn3}, {kPelvic}},
         {11038, 11040, 11114},
         {5714},
         {{kMetronidazole, 65}},
         {},
         false,
         {{0, kRoutePO}}},
        {"pelvic history, no orals",
         {{kObGyn3}, {kPelvic, kNoOral}},
         {11038, 11040, 11041},
         {5715}},
        {"OB/GYN, no orals only", {{kObGyn3}, {kNoOral}}, {11038, 11112}, {}, {}, {}, true},
        {"OB/GYN, nothing ticked", {{kObGyn3}}, {11038, 11066}, {}, {}, {}, true},
        {"bite, no orals",
         {{kWound}, {kBite, kNoOral}},
         {11042, 11061, 11062},
         {5722, 5721},
         {{kDrug890, 9}}},
        {"bite", {{kWound}, {kBite}}, {11042, 11061}, {5721}},
        {"traumatic wound", {{kWound}}, {11042, 11117}, {5723}, {{kDrug70, 8}, {kDrug430, 9}}},
        {"head and neck", {{kHeadNeck}}, {11051}, {5708}, {{kDrug70, 7}}},
        {"neurosurgery", {{kNeuro}}, {11052}, {5709}},
        {"OB/GYN in labor",
         {{kObGyn1}, {kLabor}},
         {11053},
         {5710},
         {{kDrug550, 12},
          {kDrug70, 12},
          {kDrug930, 12},
          {kDrug140, 12},
          {kDrug430, 12},
          {kDrug110, 12},
          {kDrug1714, 12},
          {kDrug670, 12},
          {kMetronidazole, 12}},
         {"Clamping the umbilical cord"}},
        {"OB/GYN, not in labor", {{kObGyn1}}, {11066}, {}, {}, {}, true},
        {"other OB/GYN", {{kObGyn4}}, {11055}, {5711}},
        {"hysterectomy",
         {{kHysterectomy}},
         {11056},
         {5712},
         {},
         {"Metronidazole is recommended as an alterative"}},
        {"ophthalmic", {{kOphthalmic}}, {11057}, {5716}},
        {"orthopedic",
         {{kOrthopedic}},
         {11058},
         {5717},
         {},
         {"Antibiotic should be completely infused", "Cefazolin and cefuroxime"}},
        {"thoracic, resistant staphylococci",
         {{kThoracic}, {kStaph}},
         {11059, 11060},
         {5718, 5719}},
        {"thoracic", {{kThoracic}}, {11059}, {5719}},
        {"urologic, bacteriuria, no orals",
         {{kUrologic}, {kBacteriuria, kNoOral}},
         {11063, 11064},
         {5724},
         {},
         {"Patients with preoperative bacteriuria"}},
        {"urologic, bacteriuria", {{kUrologic}, {kBacteriuria}}, {11063, 11115}, {5725}},
        {"urologic, no orals only", {{kUrologic}, {kNoOral}}, {11066}, {}, {}, {}, true},
        {"urologic, resistant staphylococci", {{kUrologic}, {kStaph}}, {10834}, {5699}},
        {"vascular", {{kVascular}}, {11065}, {5726}},
        {"liver transplant",
         {{kLiverTx}},
         {11068},
         {5727},
         {{kDrug110, 9}, {kDrug80, 10}, {kDrug30, 10}}},
        {"pancreas transplant",
         {{kPancreasTx}},
         {11070},
         {5728},
         {},
         {"No difference has been shown between the single dose and extended dose regimens for "
          "pancreas"}},
        {"lung transplant",
         {{kLungTx}},
         {11071},
         {5730},
         {{kDrug560, 9}, {kDrug70, 9}},
         {"In the absence of positive cultures", "For positive cultures",
          "Some experts recommend monitoring sputum"}},
        {"kidney transplant",
         {{kKidneyTx}},
         {11152},
         {5731},
         {},
         {"No difference has been shown between the single dose and extended dose regimens for "
          "kidney"}},
        {"heart transplant", {{kHeartTx}}, {11153}, {5732}, {{kDrug560, 9}, {kDrug70, 9}}},
        {"no procedure", {{}}, {}, {}},
    };
    for (const EmpiricCase& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleCase c(kSyndrome);
        Build(c, test.setup);
        const RegimenOutcome outcome = c.Empiric();
        EXPECT_THAT(c.FiredRules(), ElementsAreArray(test.rules));
        EXPECT_THAT(c.ManagementIds(), ElementsAreArray(test.ids));
        EXPECT_EQ(outcome.groups[0].managementId, test.ids.empty() ? 0 : test.ids[0]);
        EXPECT_EQ(outcome.result, test.ids.empty() ? 0 : 1);
        EXPECT_THAT(c.ResultDoseClasses(), ElementsAreArray(test.doseClasses));
        EXPECT_THAT(c.ResultRoutes(), ElementsAreArray(test.routes));
        const std::vector<std::string> caveats = c.TextsOf(kCaveat);
        ASSERT_EQ(caveats.size(), test.caveats.size());
        for (std::size_t i = 0; i < caveats.size(); ++i) {
            EXPECT_THAT(caveats[i], StartsWith(test.caveats[i]));
        }
        EXPECT_FALSE(outcome.groups[0].logicText.has_value());
        if (test.note) {
            EXPECT_EQ(outcome.groups[0].noteText, kNoProphylaxis);
            EXPECT_THAT(c.TextsOf(kNoteText), ElementsAre(kNoProphylaxis));
        } else {
            EXPECT_FALSE(outcome.groups[0].noteText.has_value());
        }
    }
}

TEST(SurgicalProphylaxisEmpiric, NoteOfTwoRulesIsHeldOnce) {
    ModuleCase c(kSyndrome);
    c.Answer(kQuestion, kObGyn3).Answer(kQuestion, kUrologic).Factor(kNoOral);
    c.Empiric();
    EXPECT_THAT(c.FiredRules(), ElementsAre(11038, 11112, 11066));
    EXPECT_THAT(c.TextsOf(kNoteText), ElementsAre(kNoProphylaxis));
}

TEST(SurgicalProphylaxisEmpiric, EmpiricCaveatsReachTheReport) {
    ModuleCase c(kSyndrome);
    c.Answer(kQuestion, kHysterectomy);
    c.Empiric();
    EXPECT_THAT(c.Caveats(), ElementsAre("Metronidazole is recommended as an alterative to "
                                         "cephalosporin prophylaxis for patients undergoing "
                                         "hysterectomy although it may be less effective as a "
                                         "single agent for prophylaxis (Clin Infect Dis. 2004 "
                                         "Jun 15;38(12):1709)."));
}

TEST(SurgicalProphylaxisDoseSetup, TwoIndependentBlocks) {
    struct Case {
        const char* name;
        CaseSetup setup;
        std::vector<RuleNumber> rules;
        std::vector<DrugSetting> doseClasses;
    } cases[] = {
        {"colorectal, no orals",
         {{kColorectal}, {kNoOral}},
         {11079},
         {{kDrug930, 7}, {kDrug70, 7}, {kDrug550, 7}, {kMetronidazole, 7}}},
        {"colorectal, poor preparation",
         {{kColorectal}, {kBowelPrep}},
         {11079},
         {{kDrug930, 7}, {kDrug70, 7}, {kDrug550, 7}, {kMetronidazole, 7}}},
        {"colorectal", {{kColorectal}}, {}, {}},
        {"head and neck", {{kHeadNeck}}, {11080}, {{kDrug70, 7}}},
        {"both",
         {{kColorectal, kHeadNeck}, {kImm}},
         {11079, 11080},
         {{kDrug930, 7}, {kDrug70, 7}, {kDrug550, 7}, {kMetronidazole, 7}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleCase c(kSyndrome);
        Build(c, test.setup);
        c.DoseSetup();
        EXPECT_THAT(c.FiredRules(), ElementsAreArray(test.rules));
        EXPECT_THAT(c.ResultDoseClasses(), ElementsAreArray(test.doseClasses));
        EXPECT_THAT(c.ResultDefaultDoseClasses(), IsEmpty());
    }
}

TEST(SurgicalProphylaxisDuration, FiveDaysOrFortyEightHoursForEveryDrug) {
    struct Case {
        ConceptId procedure;
        RuleNumber rule;
        std::string text;
        std::int16_t days;
    } cases[] = {
        {kWound, 10904, "5 days", 5},
        {kContaminated, 10904, "5 days", 5},
        {kAppendectomy2, 10904, "5 days", 5},
        {kLungTx, 10905, "48 hours", 2},
        {kKidneyTx, 10905, "48 hours", 2},
        {kPancreasTx, 10905, "48 hours", 2},
        {kOpenHeart, 0, "", 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.procedure);
        ModuleCase c(kSyndrome);
        c.Answer(kQuestion, test.procedure);
        const DurationOutcome outcome = c.Duration(kOtherDrug);
        EXPECT_EQ(outcome.days, test.days);
        EXPECT_EQ(outcome.text, test.text);
        EXPECT_EQ(outcome.note, "");
        if (test.rule == 0) {
            EXPECT_THAT(c.FiredRules(), IsEmpty());
            EXPECT_THAT(c.ResultDurations(), IsEmpty());
        } else {
            EXPECT_THAT(c.FiredRules(), ElementsAre(test.rule));
            EXPECT_THAT(c.ResultDurations(), ElementsAre(DrugSetting{0, test.days}));
            EXPECT_THAT(c.Texts(kDurationText),
                        ElementsAre(ModuleTextView{0, test.text, std::string()}));
        }
    }
}

TEST(SurgicalProphylaxisEvaluationNotes, HeartAndLiverTransplantOnly) {
    for (ConceptId procedure : {kHeartTx, kLiverTx}) {
        ModuleCase c(kSyndrome);
        c.Answer(kQuestion, procedure);
        EXPECT_THAT(c.EvaluationNotes(),
                    ElementsAre("Prophylaxis for this transplant procedure should be continued "
                                "for 48 to 72 hours post-surgery (Am J Health-Syst Pharm. 1999 "
                                "Sep 15;56(18):1845)."));
        EXPECT_THAT(c.FiredRules(), ElementsAre(11171));
    }
    ModuleCase lung(kSyndrome);
    lung.Answer(kQuestion, kLungTx);
    EXPECT_THAT(lung.EvaluationNotes(), IsEmpty());
    EXPECT_THAT(lung.FiredRules(), IsEmpty());
}

struct ChosenDrugSetup {
    ConceptId drug;
    ConceptId drugClass;
};

TEST(SurgicalProphylaxisCaveats, EveryCaveatIsTestedOnItsOwn) {
    struct Case {
        const char* name;
        CaseSetup setup;
        std::vector<ChosenDrugSetup> chosen;
        std::vector<RuleNumber> rules;
    } cases[] = {
        {"lung transplant, no regimen", {{kLungTx}}, {}, {10911, 10912, 11154}},
        {"lung transplant", {{kLungTx}}, {{kOtherDrug, 0}}, {10911, 10912, 11154, 10934}},
        {"open heart, staphylococci, no regimen", {{kOpenHeart}, {kStaph}}, {}, {10911, 11067}},
        {"open heart, beta-lactam class",
         {{kOpenHeart}},
         {{kOtherDrug, kDrug70}},
         {10906, 10910, 10911, 10931}},
        {"contaminated, no regimen", {{kContaminated}}, {}, {10913}},
        {"contaminated", {{kContaminated}}, {{kOtherDrug, 0}}, {10913, 10919}},
        {"bite wound", {{kWound}, {kBite}}, {{kOtherDrug, 0}}, {10913, 10914}},
        {"bite factor, no regimen", {{}, {kBite}}, {}, {10914}},
        {"traumatic wound", {{kWound}}, {{kOtherDrug, 0}}, {10913, 10917}},
        {"hysterectomy with metronidazole",
         {{kHysterectomy}},
         {{kMetronidazole, 0}},
         {10910, 10924, 11073}},
        {"orthopedic with vancomycin", {{kOrthopedic}}, {{kVancomycin, 0}}, {10907, 10910, 10920}},
        {"drug 430", {{}}, {{kDrug430, 0}}, {10908, 10910}},
        {"ophthalmic", {{kOphthalmic}}, {{kOtherDrug, 0}}, {10910, 10921, 10922, 10925}},
        {"colorectal", {{kColorectal}}, {{kOtherDrug, 0}}, {10910, 10928, 11072}},
        {"urologic", {{kUrologic}}, {{kOtherDrug, 0}}, {10910, 10916, 11076}},
        {"appendectomy", {{kAppendectomy}}, {{kOtherDrug, 0}}, {10910, 10930}},
        {"appendectomy as therapy", {{kAppendectomy2}}, {{kOtherDrug, 0}}, {10913, 10930}},
        {"other OB/GYN", {{kObGyn4}}, {{kOtherDrug, 0}}, {10910, 10924}},
        {"vascular", {{kVascular}}, {{kOtherDrug, 0}}, {10910, 10915}},
        {"thoracic", {{kThoracic}}, {{kOtherDrug, 0}}, {10910, 10918}},
        {"head and neck", {{kHeadNeck}}, {{kOtherDrug, 0}}, {10910, 10923}},
        {"neurosurgery", {{kNeuro}}, {{kOtherDrug, 0}}, {10910, 10926}},
        {"biliary", {{kBiliary}}, {{kOtherDrug, 0}}, {10910, 10927}},
        {"gastroduodenal", {{kGastro}}, {{kOtherDrug, 0}}, {10910, 10929}},
        {"heart transplant", {{kHeartTx}}, {{kOtherDrug, 0}}, {10911, 10932}},
        {"liver transplant", {{kLiverTx}}, {{kOtherDrug, 0}}, {10933}},
        {"kidney transplant", {{kKidneyTx}}, {{kOtherDrug, 0}}, {10935}},
        {"pancreas transplant", {{kPancreasTx}}, {{kOtherDrug, 0}}, {10936}},
        {"no procedure", {{}}, {{kOtherDrug, 0}}, {10910}},
        {"no procedure, no regimen", {{}}, {}, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleCase c(kSyndrome);
        Build(c, test.setup);
        for (const ChosenDrugSetup& chosen : test.chosen) {
            c.ChosenDrug(chosen.drug, chosen.drugClass);
        }
        const std::vector<std::string> caveats = c.Caveats();
        EXPECT_THAT(c.FiredRules(), ElementsAreArray(test.rules));
        EXPECT_EQ(caveats.size(), test.rules.size());
    }
}

TEST(SurgicalProphylaxisCaveats, TextsAreCaveatsForEveryDrug) {
    ModuleCase c(kSyndrome);
    c.Answer(kQuestion, kOphthalmic).ChosenDrug(kOtherDrug);
    EXPECT_THAT(
        c.Caveats(),
        ElementsAre(StartsWith("Since there is no definitive evidence"),
                    StartsWith("Povidone-iodine 5% solution"),
                    "Common pathogens involved in ophthalmic procedures:  S. epidermidis, S. "
                    "aureus, streptococci, enteric gram-negative bacilli, Pseudomonas (Med Lett "
                    "Drugs Ther. 2004 Apr 2;20:29).",
                    StartsWith("Virulent pathogens such as P. aeruginosa")));
    for (const ModuleTextView& text : c.Texts(kCaveat)) {
        EXPECT_EQ(text.scope, 0u);
        EXPECT_FALSE(text.second.has_value());
    }
}

TEST(SurgicalProphylaxisRouteClass, ByProcedureForEveryDrug) {
    struct Case {
        ConceptId procedure;
        RuleNumber rule;
        RouteCode route;
    } cases[] = {
        {kOphthalmic, 10937, kRouteOPH},
        {kUrologic, 10938, kRoutePOIV},
        {kColorectal, 10939, kRouteIVPO},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.procedure);
        ModuleCase c(kSyndrome);
        c.Answer(kQuestion, test.procedure);
        EXPECT_EQ(c.RouteClass(kOtherDrug), test.route);
        EXPECT_EQ(c.RouteClass(kMetronidazole), test.route);
        EXPECT_EQ(c.ResultRouteCode(), test.route);
        EXPECT_THAT(c.FiredRules(), ElementsAre(test.rule));
    }
}

TEST(SurgicalProphylaxisRouteClass, RouteForAllDrugsBeatsTheRouteClass) {
    ModuleCase c(kSyndrome);
    c.Answer(kQuestion, kObGyn3).Factor(kPelvic);
    c.Empiric();
    EXPECT_EQ(c.CandidateRoute(kMetronidazole), kRoutePO);
}

} // namespace

namespace {

// Only the selection checks decide what a case must answer; they ask no
// procedure of a surgical prophylaxis case.
TEST(SurgicalProphylaxisSelection, NoProcedureIsRequired) {
    ModuleCase c(kSyndrome);
    char message[64] = "untouched";
    EXPECT_EQ(ValidateSelections(c.ctx(), message, sizeof message), 1);
    EXPECT_STREQ(message, "");
    ModuleCase empiric(kSyndrome);
    const RegimenOutcome outcome = empiric.Empiric();
    EXPECT_EQ(outcome.groups[0].managementId, 0);
    EXPECT_THAT(empiric.FiredRules(), IsEmpty());
}

} // namespace
