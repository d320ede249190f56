#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/module_harness.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr ConceptId kSyndrome = 39390000000907ULL;
constexpr ConceptId kKind = 43420000000904ULL;
constexpr ConceptId kBursitis = 43450000000908ULL;
constexpr ConceptId kProsthetic = 43440000000905ULL;
constexpr ConceptId kNative = 43430000000902ULL;
constexpr ConceptId kPicture = 43460000000906ULL;
constexpr ConceptId kChronic = 43490000000901ULL;
constexpr ConceptId kPoly = 43480000000903ULL;
constexpr ConceptId kMono = 43470000000900ULL;
constexpr ConceptId kPicture43500 = 43500000000906ULL;
constexpr ConceptId kPicture43520 = 43520000000903ULL;

constexpr ConceptId kIvDrugUse = 43550000000907ULL;
constexpr ConceptId kSexual = 43570000000904ULL;
constexpr ConceptId kInjection = 43540000000909ULL;
constexpr ConceptId kArthritis = 43560000000905ULL;
constexpr ConceptId kTick = 43580000000902ULL;
constexpr ConceptId kRheumatic = 43590000000900ULL;
constexpr ConceptId kRemoved = 43600000000905ULL;

constexpr ConceptId kDefault = 5130000000901ULL;
constexpr ConceptId kGeneric = 2800000000906ULL;
constexpr ConceptId kStaphAureus = 3092008ULL;
constexpr ConceptId kGramPositive = 115196005ULL;
constexpr ConceptId kGramNegativeRods = 38320000000901ULL;
constexpr ConceptId kGonococcusGroup = 38350000000905ULL;
constexpr ConceptId kGonococcus = 68704007ULL;
constexpr ConceptId kMycobacteria = 25714003ULL;
constexpr ConceptId kFungi = 29410000000909ULL;
constexpr ConceptId kLyme = 76327009ULL;

constexpr ConceptId kImDrug = 41860000000909ULL;
constexpr ConceptId kSuppressive = 1230000003909ULL;
constexpr ConceptId kRifampinPartnerClass = 21860000003905ULL;
constexpr ConceptId kRifampin = 470000003906ULL;
constexpr ConceptId kTenDayDrug = 45100000000904ULL;
constexpr ConceptId kFiveDayOralDrug = 900000003909ULL;
constexpr ConceptId kFiveDayDrug = 430000003909ULL;
constexpr ConceptId kFourToSixDayRoot = 23250000003905ULL;
constexpr ConceptId kOtherDrug = 999000003900ULL;

constexpr ConceptId kNone = 0;

struct JointCase {
    ConceptId kind;
    ConceptId picture;
    std::vector<ConceptId> organisms;
    std::vector<ConceptId> factors;
};

void Build(ModuleCase& c, const JointCase& s) {
    if (s.kind != kNone) {
        c.Answer(kKind, s.kind);
    }
    if (s.picture != kNone) {
        c.Answer(kPicture, s.picture);
    }
    for (ConceptId organism : s.organisms) {
        c.Organism(organism);
    }
    for (ConceptId factor : s.factors) {
        c.Factor(factor);
    }
    c.Lend();
}

TEST(JointInfectionFactors, ChecklistPerKindAndPicture) {
    ModuleCase mono(kSyndrome);
    Build(mono, {kNative, kMono, {kDefault}, {}});
    std::vector<FactorView> items = mono.MitigatingFactors();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0],
              (FactorView{kIvDrugUse, kSyndrome, "Patient has history of recent IV drug use"}));
    EXPECT_EQ(items[1].label, "Patient is sexually active");
    EXPECT_EQ(items[2].label, "Patient recently had intra-articular injection at infected site");
    EXPECT_EQ(items[3].label, "Patient has pre-existing chronic non-infectious arthritis (eg, "
                              "rheumatoid arthritis)");
    EXPECT_THAT(mono.FiredRules(), ElementsAre(895));

    ModuleCase poly(kSyndrome);
    Build(poly, {kNative, kPoly, {kGeneric}, {}});
    items = poly.MitigatingFactors();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[1].label,
              "Patient gives history of recent tick bite or travel to Lyme-endemic areas");
    EXPECT_EQ(items[2].label, "Patient has other signs/symptoms of acute rheumatic fever");
    EXPECT_THAT(poly.FiredRules(), ElementsAre(896));

    ModuleCase prosthetic(kSyndrome);
    Build(prosthetic, {kProsthetic, kNone, {kStaphAureus}, {}});
    items = prosthetic.MitigatingFactors();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].label, "Prosthesis has been surgically removed");
    EXPECT_THAT(prosthetic.FiredRules(), ElementsAre(897));

    // A known organism gives a native joint no checklist.
    ModuleCase known(kSyndrome);
    Build(known, {kNative, kMono, {kStaphAureus}, {}});
    EXPECT_THAT(known.MitigatingFactors(), IsEmpty());
}

struct RegimenCase {
    const char* name;
    JointCase setup;
    RuleNumber rule; // 0: none
    ManagementId id;
    const char* logicStart;
    const char* noteStart;
    std::vector<DrugSetting> routes;
};

void ExpectRegimen(ModuleCase& c, const RegimenOutcome& r, const RegimenCase& test) {
    EXPECT_EQ(r.groups[0].managementId, test.id);
    if (test.rule == 0) {
        EXPECT_THAT(c.FiredRules(), IsEmpty());
    } else {
        EXPECT_THAT(c.FiredRules(), ElementsAre(test.rule));
    }
    if (test.logicStart != nullptr) {
        ASSERT_TRUE(r.groups[0].logicText.has_value());
        EXPECT_EQ(r.groups[0].logicText->rfind(test.logicStart, 0), 0u) << *r.groups[0].logicText;
    } else {
        EXPECT_FALSE(r.groups[0].logicText.has_value());
    }
    if (test.noteStart != nullptr) {
        ASSERT_TRUE(r.groups[0].noteText.has_value());
        EXPECT_EQ(r.groups[0].noteText->rfind(test.noteStart, 0), 0u);
    } else {
        EXPECT_FALSE(r.groups[0].noteText.has_value());
    }
    EXPECT_EQ(c.RouteOverrides(), test.routes);
}

TEST(JointInfectionEmpiric, FirstRuleThatHoldsDecides) {
    const RegimenCase cases[] = {
        {"bursitis",
         {kBursitis, kNone, {kDefault}, {}},
         838,
         5238,
         "80-95% of septic bursitis",
         nullptr,
         {}},
        {"prosthetic",
         {kProsthetic, kNone, {kGeneric}, {}},
         840,
         5239,
         "The majority of these infections are caused by S. aureus or S. epidermidis",
         nullptr,
         {}},
        {"chronic",
         {kNative, kChronic, {kDefault}, {}},
         861,
         0,
         "Therapy should be guided",
         "Specific antimicrobial therapy cannot be recommended at this time",
         {}},
        {"poly, tick",
         {kNative, kPoly, {kDefault}, {kTick, kSexual}},
         862,
         5242,
         "Acute polyarticular arthritis following a tick bite",
         nullptr,
         {{0, kRoutePOIV}}},
        {"poly, rheumatic",
         {kNative, kPoly, {kDefault}, {kRheumatic, kSexual}},
         863,
         5241,
         "If polyarticular arthritis due to acute rheumatic fever",
         nullptr,
         {{0, kRoutePO}, {kImDrug, kRouteIM}}},
        {"poly, sexual",
         {kNative, kPoly, {kDefault}, {kSexual}},
         864,
         5243,
         "Acute polyarticular arthritis in sexually active adults",
         nullptr,
         {{0, kRouteIVPO}}},
        {"poly, no factor",
         {kNative, kPoly, {kDefault}, {}},
         865,
         0,
         "Antibiotics are not recommended",
         "Specific antimicrobial therapy cannot be recommended at this time.",
         {}},
        {"mono, sexual first",
         {kNative, kMono, {kDefault}, {kSexual, kInjection}},
         866,
         5243,
         "Acute monarticular arthritis in sexually active adults is most often due to N. "
         "gonorrhoeae (gonococcus)infection.",
         nullptr,
         {{0, kRouteIVPO}}},
        {"mono, injection",
         {kNative, kMono, {kDefault}, {kInjection}},
         867,
         5245,
         "The majority of these infections are caused by S. aureus or S. epidermidis",
         nullptr,
         {}},
        {"mono, arthritis",
         {kNative, kMono, {kDefault}, {kArthritis}},
         867,
         5245,
         "The majority",
         nullptr,
         {}},
        {"mono, IV drugs",
         {kNative, kMono, {kDefault}, {kIvDrugUse}},
         867,
         5245,
         "The majority",
         nullptr,
         {}},
        {"mono, no factor",
         {kNative, kMono, {kDefault}, {}},
         868,
         5246,
         "The majority of these infections are caused by S. aureus or streptococci",
         nullptr,
         {}},
        {"mono, unrelated factor",
         {kNative, kMono, {kDefault}, {kTick}},
         0,
         0,
         nullptr,
         nullptr,
         {}},
    };
    for (const RegimenCase& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleCase c(kSyndrome);
        Build(c, test.setup);
        ExpectRegimen(c, c.Empiric(), test);
    }
}

TEST(JointInfectionEmpiric, ProstheticDoseClasses) {
    ModuleCase c(kSyndrome);
    Build(c, {kProsthetic, kNone, {kDefault}, {}});
    c.Empiric();
    EXPECT_EQ(c.DoseClasses(),
              (std::vector<DrugSetting>{
                  {670000003908ULL, 2}, {110000003908ULL, 18}, {15440000003901ULL, 2}}));
}

TEST(JointInfectionDirected, FirstRuleThatHoldsDecides) {
    const RegimenCase cases[] = {
        {"bursitis",
         {kBursitis, kNone, {kGramPositive}, {}},
         843,
         5238,
         "80-95% of septic bursitis is caused by S. aureus. Treatment recommendations are "
         "targeted primarily towards this organism.",
         nullptr,
         {}},
        {"gram-negative rods",
         {kNative, kMono, {kGramNegativeRods}, {}},
         844,
         5240,
         "Treatment is targeted toward the most likely organisms",
         nullptr,
         {}},
        {"retained, no results",
         {kProsthetic, kNone, {kStaphAureus}, {}},
         845,
         5247,
         "Treatment is targeted toward staphylococcal infections of retained prosthetic joints "
         "with the most active agents until",
         nullptr,
         {}},
        {"removed, no results",
         {kProsthetic, kNone, {kStaphAureus}, {kRemoved}},
         846,
         5248,
         "Treatment is targeted toward staphylococcal infections of prosthetic joints with the "
         "most active agents until",
         nullptr,
         {}},
        {"chronic mycobacteria",
         {kNative, kChronic, {kMycobacteria}, {}},
         850,
         0,
         "Chronic septic arthritis from mycobacterial species",
         "Specific antimicrobial therapy cannot be recommended at this time. Infectious diseases "
         "consultation recommended",
         {}},
        {"chronic fungi",
         {kNative, kChronic, {kFungi}, {}},
         851,
         0,
         "Chronic fungal septic",
         "Specific antimicrobial therapy cannot be recommended at this time. Infectious",
         {}},
        {"poly gonococcus",
         {kNative, kPoly, {kGonococcusGroup}, {}},
         855,
         5243,
         "Acute polyarticular arthritis in sexually active adults",
         nullptr,
         {{0, kRouteIVPO}}},
        {"native gram-positive",
         {kNative, kMono, {kGramPositive}, {}},
         857,
         5251,
         "Gram-positive cocci in acute septic arthritis",
         nullptr,
         {}},
        {"mono gonococcus",
         {kNative, kMono, {kGonococcusGroup}, {}},
         870,
         5243,
         "Acute monarticular arthritis in sexually active adults is most often due to N. "
         "gonorrhoeae infection.",
         nullptr,
         {{0, kRouteIVPO}}},
        {"nothing fits", {kNative, kMono, {kLyme}, {}}, 0, 0, nullptr, nullptr, {}},
    };
    for (const RegimenCase& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleCase c(kSyndrome);
        Build(c, test.setup);
        ExpectRegimen(c, c.Directed(), test);
    }
}

TEST(JointInfectionDirected, ProstheticSplitsOnRemovalAndResults) {
    struct {
        bool removed;
        bool results;
        ManagementId id;
    } const cases[] = {
        {false, false, 5247}, {true, false, 5248}, {false, true, 5249}, {true, true, 5250}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.id);
        ModuleCase c(kSyndrome);
        Build(c, {kProsthetic, kNone, {kStaphAureus}, {}});
        if (test.removed) {
            c.Factor(kRemoved);
        }
        if (test.results) {
            c.Susceptibility(kStaphAureus, kRifampin, 1.0f);
        }
        c.Lend();
        EXPECT_EQ(c.Directed().groups[0].managementId, test.id);
    }
}

TEST(JointInfectionDoseSetup, OnlyForProstheticJoints) {
    ModuleCase c(kSyndrome);
    Build(c, {kProsthetic, kNone, {kDefault}, {}});
    c.DoseSetup();
    EXPECT_THAT(c.FiredRules(), ElementsAre(1155));
    EXPECT_EQ(c.DefaultDoseClasses(), (std::vector<DrugSetting>{{23820000003901ULL, 2},
                                                                {70000003906ULL, 2},
                                                                {40600000000904ULL, 2},
                                                                {23260000003908ULL, 2},
                                                                {670000003908ULL, 2},
                                                                {110000003908ULL, 18},
                                                                {1230000003909ULL, 2},
                                                                {15440000003901ULL, 2}}));

    ModuleCase native(kSyndrome);
    Build(native, {kNative, kMono, {kDefault}, {}});
    native.DoseSetup();
    EXPECT_THAT(native.FiredRules(), IsEmpty());
    EXPECT_THAT(native.DefaultDoseClasses(), IsEmpty());
}

struct DurationCase {
    const char* name;
    JointCase setup;
    std::vector<ConceptId> chosen; // drugs of the chosen regimen
    ConceptId drug;
    RouteCode route;
    RuleNumber rule;
    std::int16_t days;
    const char* text;
    const char* note;
};

TEST(JointInfectionDuration, FirstRuleThatHoldsDecides) {
    const char* kProstheticNote =
        "6 weeks of intravenous therapy, then extended oral therapy based on response. Consider "
        "Infectious Diseases consultation to assist with oral antibiotic management. ";
    const DurationCase cases[] = {
        {"bursitis",
         {kBursitis, kNone, {kDefault}, {}},
         {},
         kOtherDrug,
         0,
         883,
         14,
         "Minimum of 14 - 21 days",
         "Minimum of 14-21 days"},
        {"suppressive",
         {kProsthetic, kPicture43500, {kStaphAureus}, {}},
         {},
         kSuppressive,
         0,
         884,
         30,
         "9 months",
         "9 months"},
        {"rifampin combination",
         {kProsthetic, kPicture43500, {kStaphAureus}, {}},
         {kRifampinPartnerClass, kRifampin},
         kRifampin,
         0,
         885,
         0,
         "",
         "6 months"},
        // The prosthetic answer of the kind question, tested under the picture question.
        {"rule 2597",
         {kProsthetic, kProsthetic, {kGramPositive}, {}},
         {},
         kSuppressive,
         0,
         2597,
         30,
         "6 months",
         ""},
        {"three months",
         {kProsthetic, kPicture43520, {kStaphAureus}, {}},
         {kRifampinPartnerClass, kRifampin},
         kRifampin,
         0,
         893,
         0,
         "",
         "3 months"},
        {"removed",
         {kProsthetic, kNone, {kStaphAureus}, {kRemoved}},
         {},
         kOtherDrug,
         0,
         886,
         42,
         "6 weeks",
         "6 weeks minimum after removal of hardware, based on patient's response to therapy"},
        {"retained",
         {kProsthetic, kNone, {kStaphAureus}, {}},
         {},
         kOtherDrug,
         0,
         894,
         42,
         "6 weeks",
         kProstheticNote},
        {"tick",
         {kNative, kPoly, {kDefault}, {kTick}},
         {},
         kOtherDrug,
         0,
         887,
         21,
         "21 - 28 days",
         "21 to 28 days"},
        {"Lyme organism",
         {kNative, kMono, {kLyme}, {}},
         {},
         kOtherDrug,
         0,
         887,
         21,
         "21 - 28 days",
         "21 to 28 days"},
        {"sexually active",
         {kNative, kMono, {kDefault}, {kSexual}},
         {},
         kOtherDrug,
         0,
         889,
         0,
         "",
         "Treat until symptoms have resolved for 24-48 hours, then complete 7 days of therapy "
         "with an oral agent (see below)"},
        {"gonococcus",
         {kNative, kMono, {kGonococcus}, {}},
         {},
         kOtherDrug,
         0,
         889,
         0,
         "",
         "Treat until symptoms have resolved for 24-48 hours, then complete 7 days of therapy "
         "with an oral agent (see below)"},
        {"rheumatic IM",
         {kNative, kPoly, {kDefault}, {kRheumatic}},
         {},
         kImDrug,
         kRouteIM,
         891,
         1,
         "single dose",
         "single dose"},
        {"rheumatic ten days",
         {kNative, kPoly, {kDefault}, {kRheumatic}},
         {},
         kTenDayDrug,
         kRoutePO,
         956,
         10,
         "10 days",
         "10 days"},
        {"rheumatic ten-day drug IV",
         {kNative, kPoly, {kDefault}, {kRheumatic}},
         {},
         kTenDayDrug,
         kRouteIV,
         892,
         14,
         "14 - 28 days",
         ""},
        {"rheumatic five days oral",
         {kNative, kPoly, {kDefault}, {kRheumatic}},
         {},
         kFiveDayOralDrug,
         kRoutePO,
         957,
         5,
         "5 days",
         "5 days"},
        {"rheumatic five days any route",
         {kNative, kPoly, {kDefault}, {kRheumatic}},
         {},
         kFiveDayDrug,
         kRouteIV,
         957,
         5,
         "5 days",
         "5 days"},
        {"rheumatic four to six days",
         {kNative, kPoly, {kDefault}, {kRheumatic}},
         {},
         kFourToSixDayRoot,
         kRoutePO,
         958,
         4,
         "4 - 6 days",
         "4-6 days"},
        {"otherwise",
         {kNative, kMono, {kStaphAureus}, {}},
         {},
         kOtherDrug,
         0,
         892,
         14,
         "14 - 28 days",
         ""},
    };
    for (const DurationCase& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleCase c(kSyndrome);
        Build(c, test.setup);
        for (ConceptId drug : test.chosen) {
            c.ChosenDrug(drug);
        }
        DurationOutcome d = c.Duration(test.drug, 0, test.route);
        EXPECT_EQ(d.days, test.days);
        EXPECT_EQ(d.text, test.text);
        EXPECT_EQ(d.note, test.note);
        EXPECT_THAT(c.FiredRules(), ElementsAre(test.rule));
    }
}

TEST(JointInfectionCaveats, EachCheckAdds) {
    struct {
        const char* name;
        JointCase setup;
        std::vector<RuleNumber> rules;
    } const cases[] = {
        {"bursitis", {kBursitis, kNone, {kDefault}, {}}, {871}},
        {"prosthetic retained", {kProsthetic, kNone, {kDefault}, {}}, {872, 873}},
        {"prosthetic removed, known organism",
         {kProsthetic, kNone, {kStaphAureus}, {kRemoved}},
         {}},
        {"native poly, no factor", {kNative, kPoly, {kDefault}, {}}, {875, 881}},
        {"native poly, sexual", {kNative, kPoly, {kDefault}, {kSexual}}, {875, 877, 878}},
        {"native poly, tick", {kNative, kPoly, {kGeneric}, {kTick}}, {875, 879, 882}},
        {"native poly, rheumatic", {kNative, kPoly, {kDefault}, {kRheumatic}}, {875, 880}},
        {"chronic mycobacteria", {kNative, kChronic, {kMycobacteria}, {}}, {876}},
        {"gonococcus anywhere", {kBursitis, kNone, {kGonococcus}, {}}, {871, 878}},
        {"poly gram-positive", {kNative, kPoly, {kGramPositive}, {}}, {882}},
        {"poly Lyme", {kNative, kPoly, {kLyme}, {}}, {}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleCase c(kSyndrome);
        Build(c, test.setup);
        std::vector<std::string> caveats = c.Caveats();
        EXPECT_EQ(c.FiredRules(), test.rules);
        // Rule 873 adds two texts.
        std::size_t expected = test.rules.size();
        for (RuleNumber rule : test.rules) {
            expected += rule == 873 ? 1 : 0;
        }
        EXPECT_EQ(caveats.size(), expected);
    }
}

TEST(JointInfectionCaveats, RetainedProsthesisTexts) {
    ModuleCase c(kSyndrome);
    Build(c, {kProsthetic, kNone, {kStaphAureus}, {}});
    EXPECT_THAT(c.Caveats(),
                ElementsAre("Infections of prosthetic joints are often difficult to cure without "
                            "removal of the infected hardware",
                            "If prosthesis is to be retained, patient may require long-term "
                            "antimicrobial suppression following this course of therapy. We "
                            "recommend infectious diseases consultation to guide this decision."));
}

TEST(JointInfectionRoute, ImDrugThenNativeOrganismsThenIv) {
    ModuleCase c(kSyndrome);
    Build(c, {kNative, kMono, {kLyme}, {}});
    EXPECT_EQ(c.RouteClass(kImDrug), kRouteIM);
    EXPECT_EQ(c.RouteClass(kOtherDrug), kRouteIVPO);
    EXPECT_THAT(c.FiredRules(), ElementsAre(3002, 3003));

    ModuleCase prosthetic(kSyndrome);
    Build(prosthetic, {kProsthetic, kNone, {kLyme}, {}});
    EXPECT_EQ(prosthetic.RouteClass(kOtherDrug), kRouteIV);
    EXPECT_THAT(prosthetic.FiredRules(), ElementsAre(3004));
}

} // namespace
