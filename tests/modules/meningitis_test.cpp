#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/builtin_modules.h"
#include "tests/support/module_harness.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr ConceptId kSyndrome = 7180009ULL;
constexpr ConceptId kShunt = 220000000908ULL;
constexpr ConceptId kNeurosurgery = 318020000000908ULL;
constexpr ConceptId kCochlear = 318040000000902ULL;
constexpr ConceptId kVpShunt = 318030000000905ULL;
constexpr ConceptId kPenetrating = 318180000000908ULL;
constexpr ConceptId kImmunity = 210000000903ULL;
constexpr ConceptId kBasilar = 318170000000906ULL;

constexpr ConceptId kDefault = 5130000000901ULL;
constexpr ConceptId kGeneric = 4160000000906ULL;
constexpr ConceptId kStaphAureus = 3092008ULL;
constexpr ConceptId kResistantStaph = 115329001ULL;
constexpr ConceptId kGramPositive = 115196005ULL;
constexpr ConceptId kPneumococcus = 9861002ULL;
constexpr ConceptId kMeningococcus = 17872004ULL;
constexpr ConceptId kMeningococcusGroup = 38350000000905ULL;
constexpr ConceptId kRods = 38320000000901ULL;
constexpr ConceptId kListeria = 38360000000908ULL;
constexpr ConceptId kSevenDay = 44470000ULL;
constexpr ConceptId kListeriaSpecies = 36094007ULL;
constexpr ConceptId kOrganism42518002 = 42518002ULL;

constexpr ConceptId kGentamicin = 140000003909ULL;
constexpr ConceptId kMethicillin = 1140000003905ULL;
constexpr ConceptId kCeph520 = 520000003908ULL;
constexpr ConceptId kCeph80 = 80000003908ULL;
constexpr ConceptId kPenicillin = 1150000003908ULL;
constexpr ConceptId kDrug21850 = 21850000003907ULL;
constexpr ConceptId kMeropenem = 16440000003909ULL;
constexpr ConceptId kOtherDrug = 999000003900ULL;

constexpr float S = 1.0f;
constexpr float I = 2.0f;
constexpr float R = 3.0f;

TEST(MeningitisFactors, ChecklistByEtiology) {
    ModuleCase c(kSyndrome);
    c.Organism(kDefault);
    std::vector<FactorView> items = c.MitigatingFactors();
    ASSERT_EQ(items.size(), 7u);
    EXPECT_EQ(items[0], (FactorView{kShunt, kSyndrome, "CNS shunt present"}));
    EXPECT_EQ(items[5].label,
              "Depressed cellular immunity (HIV, organ transplant, alcoholism, steroid use)");
    EXPECT_EQ(items[6].label, "Head trauma involving basilar skull fracture");

    ModuleCase staph(kSyndrome);
    staph.Organism(kStaphAureus);
    items = staph.MitigatingFactors();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].factor, kShunt);

    ModuleCase pneumococcus(kSyndrome);
    pneumococcus.Organism(kPneumococcus);
    EXPECT_THAT(pneumococcus.MitigatingFactors(), IsEmpty());
}

TEST(MeningitisEmpiric, FactorsThenAgeDecide) {
    struct {
        const char* name;
        int years; // -1: not entered
        std::vector<ConceptId> factors;
        RuleNumber rule;
        ManagementId id;
        const char* logicStart;
    } const cases[] = {
        {"immunity before trauma",
         30,
         {kImmunity, kBasilar},
         10972,
         5684,
         "Broad empiric coverage recommended"},
        {"neurosurgery",
         30,
         {kNeurosurgery},
         10969,
         5682,
         "The recommended empiric antimicrobial "
         "therapy covers the following commonly "
         "associated pathogens: S. aureus, "
         "coliforms"},
        {"cochlear", 30, {kCochlear}, 10969, 5682, "The recommended"},
        {"shunt surgery", 30, {kVpShunt}, 10969, 5682, "The recommended"},
        {"penetrating", 30, {kPenetrating}, 10969, 5682, "The recommended"},
        {"basilar",
         30,
         {kBasilar},
         10971,
         5694,
         "The recommended empiric antimicrobial therapy "
         "covers the following associated pathogens"},
        {"shunt, adult",
         18,
         {kShunt},
         10970,
         5683,
         "The recommended empiric antimicrobial therapy "
         "covers the following commonly associated "
         "pathogens: S. aureus and S. epidermidis."},
        {"shunt, child",
         17,
         {kShunt},
         10973,
         5685,
         "The suggested broad empiric regimen covers "
         "common organisms"},
        {"fifty", 50, {}, 10974, 5686, "The suggested broad empiric regimen covers Listeria"},
        {"forty-nine", 49, {}, 10973, 5685, "The suggested broad empiric regimen covers common"},
        {"age not entered",
         -1,
         {},
         10973,
         5685,
         "The suggested broad empiric regimen covers common"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleCase c(kSyndrome);
        if (test.years >= 0) {
            c.AgeYears(test.years);
        }
        for (ConceptId factor : test.factors) {
            c.Factor(factor);
        }
        RegimenOutcome r = c.Empiric();
        EXPECT_EQ(r.groups[0].managementId, test.id);
        EXPECT_THAT(c.ManagementIds(), ElementsAre(test.id));
        EXPECT_THAT(c.FiredRules(), ElementsAre(11160, test.rule));
        ASSERT_TRUE(r.groups[0].logicText.has_value());
        EXPECT_EQ(r.groups[0].logicText->rfind(test.logicStart, 0), 0u) << *r.groups[0].logicText;
    }
}

TEST(MeningitisEmpiric, TextsOfEachKind) {
    ModuleCase c(kSyndrome);
    c.AgeYears(20).Organism(kGeneric);
    c.Empiric();
    EXPECT_THAT(c.TextsOf(kLogicText),
                ElementsAre("The suggested broad empiric regimen covers common organisms such as "
                            "S. pneumoniae, including penicillin resistant S. pneumoniae and N. "
                            "meningitidis. "));
    EXPECT_THAT(c.TextsOf(kCaveat),
                ElementsAre("If urinary antigen for S. pneumonia is identified then empiric "
                            "therapy should be discontinued and specific treatment should be "
                            "initiated."));

    ModuleCase older(kSyndrome);
    older.AgeYears(70).Organism(kDefault);
    older.Empiric();
    EXPECT_THAT(older.TextsOf(kEvaluationNote),
                ElementsAre("Two blood cultures, and CSF gram stain should be obtained as soon as "
                            "possible.  The gram stain should be interpreted by a qualified "
                            "observer and antibiotic therapy should be modified as early as the "
                            "2nd dose based on results."));

    // A specific organism gets nothing from the empiric role.
    ModuleCase specific(kSyndrome);
    specific.Organism(kPneumococcus);
    MeningitisModule.accEmpiricRegimen(specific.ctx(), specific.result());
    EXPECT_THAT(specific.FiredRules(), IsEmpty());
    EXPECT_THAT(specific.ManagementIds(), IsEmpty());
}

struct Result {
    ConceptId organism;
    ConceptId drug;
    float value;
};

struct DirectedCase {
    const char* name;
    std::vector<ConceptId> organisms;
    std::vector<ConceptId> factors;
    std::vector<Result> results;
    std::vector<RuleNumber> rules;
    std::vector<ManagementId> ids;
};

TEST(MeningitisDirected, EveryBlockAdds) {
    const DirectedCase cases[] = {
        {"shunt, susceptible S. aureus",
         {kStaphAureus},
         {kShunt},
         {{kStaphAureus, kMethicillin, S}},
         {10975, 10976},
         {5687, 5688}},
        {"shunt, resistant staph", {kResistantStaph}, {kShunt}, {}, {10976}, {5688}},
        {"staph without shunt", {kStaphAureus}, {}, {}, {}, {}},
        {"pneumococcus, no results", {kPneumococcus}, {}, {}, {10981, 10977}, {5689}},
        {"pneumococcus, cephalosporin intermediate",
         {kPneumococcus},
         {},
         {{kPneumococcus, kCeph520, I}, {kPneumococcus, kPenicillin, S}},
         {10981, 10977},
         {5689}},
        {"pneumococcus, penicillin susceptible",
         {kPneumococcus},
         {},
         {{kPneumococcus, kPenicillin, S}},
         {10981, 10979},
         {5696}},
        {"pneumococcus, penicillin intermediate",
         {kPneumococcus},
         {},
         {{kPneumococcus, kPenicillin, I}},
         {10981, 10978},
         {5695}},
        {"pneumococcus, other results only",
         {kPneumococcus},
         {},
         {{kPneumococcus, kDrug21850, S}},
         {10981},
         {}},
        {"meningococcus, no results", {kMeningococcus}, {}, {}, {10982, 10983}, {5697}},
        {"meningococcus, resistant",
         {kMeningococcus},
         {},
         {{kMeningococcus, kPenicillin, R}},
         {10982, 10984},
         {5698}},
        {"pneumococcus and meningococcus",
         {kPneumococcus, kMeningococcus},
         {},
         {},
         {10981, 10977, 10982, 10983},
         {5689, 5697}},
        {"gram-positive", {kGramPositive}, {}, {}, {10985}, {5690}},
        {"meningococcus group", {kMeningococcusGroup}, {}, {}, {10986}, {5691}},
        {"rods", {kRods}, {}, {}, {10988}, {5693}},
        {"listeria", {kListeria}, {}, {}, {10987}, {5692}},
    };
    for (const DirectedCase& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleCase c(kSyndrome);
        for (ConceptId organism : test.organisms) {
            c.Organism(organism);
        }
        for (ConceptId factor : test.factors) {
            c.Factor(factor);
        }
        for (const Result& result : test.results) {
            c.Susceptibility(result.organism, result.drug, result.value);
        }
        RegimenOutcome r = c.Directed();
        EXPECT_EQ(c.FiredRules(), test.rules);
        EXPECT_EQ(c.ManagementIds(), test.ids);
        EXPECT_EQ(r.groups[0].managementId, test.ids.empty() ? 0 : test.ids.front());
    }
}

TEST(MeningitisDirected, PneumococcusTexts) {
    ModuleCase resistant(kSyndrome);
    resistant.Organism(kPneumococcus);
    resistant.Directed();
    ASSERT_EQ(resistant.TextsOf(kLogicText).size(), 1u);
    EXPECT_EQ(resistant.TextsOf(kLogicText)[0].rfind("Recommended therapy should treat meningitis "
                                                     "from S. pneumoniae which is highly resistant",
                                                     0),
              0u);
    EXPECT_THAT(resistant.TextsOf(kCaveat),
                ElementsAre("Lumbar puncture should be performed at 24-36 hours to document "
                            "eradication of pathogen, especially if cephalosporin resistant."));

    ModuleCase susceptible(kSyndrome);
    susceptible.Organism(kPneumococcus).Susceptibility(kPneumococcus, kPenicillin, S);
    susceptible.Directed();
    EXPECT_THAT(susceptible.TextsOf(kLogicText), IsEmpty());
    EXPECT_THAT(susceptible.TextsOf(kCaveat), IsEmpty());

    ModuleCase intermediate(kSyndrome);
    intermediate.Organism(kPneumococcus).Susceptibility(kPneumococcus, kCeph80, S);
    intermediate.Directed();
    ASSERT_EQ(intermediate.TextsOf(kCaveat).size(), 1u);
    EXPECT_EQ(intermediate.TextsOf(kCaveat)[0].rfind(
                  "Meningtis is the only clinical condition in which intermediate penicillin "
                  "resistance is relevant (",
                  0),
              0u);
}

TEST(MeningitisDoseSetup, RuleLevelDoseClasses) {
    ModuleCase c(kSyndrome);
    c.DoseSetup();
    EXPECT_THAT(c.FiredRules(), ElementsAre(11078));
    EXPECT_EQ(c.ResultDoseClasses(),
              (std::vector<DrugSetting>{{470000003906ULL, 35}, {41830000000900ULL, 2}}));
    EXPECT_THAT(c.ResultDefaultDoseClasses(), IsEmpty());
}

TEST(MeningitisDuration, FirstRuleThatHoldsDecidesForTheWholeRegimen) {
    struct {
        const char* name;
        ConceptId organism;
        bool gentamicinChosen;
        ConceptId drug;
        RuleNumber rule;
        std::int16_t days;
        const char* text;
        const char* noteStart;
    } const cases[] = {
        {"seven days", kSevenDay, false, kOtherDrug, 10951, 7, "7 days", ""},
        {"meningococcus", kMeningococcus, true, kOtherDrug, 10951, 7, "7 days", ""},
        {"listeria with gentamicin", kListeriaSpecies, true, kOtherDrug, 10952, 0, "",
         "Gentamicin can be stopped after 5 to 7 days"},
        {"listeria without gentamicin", kListeriaSpecies, false, kOtherDrug, 10953, 21, "3 weeks",
         ""},
        {"rods", kRods, true, kOtherDrug, 10953, 21, "3 weeks", ""},
        {"gentamicin only needed", kOrganism42518002, true, kOtherDrug, 10955, 0, "",
         "Gentamicin is only needed until the patient responds"},
        {"42518002 without gentamicin", kOrganism42518002, false, kOtherDrug, 10956, 10, "10-14",
         ""},
        {"staphylococci", kResistantStaph, false, kOtherDrug, 10954, 14, "14-21", ""},
        {"otherwise", kPneumococcus, false, kOtherDrug, 10956, 10, "10-14", ""},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleCase c(kSyndrome);
        c.Organism(test.organism).Lend();
        if (test.gentamicinChosen) {
            c.ChosenDrug(kGentamicin);
        }
        DurationOutcome d = c.Duration(test.drug);
        EXPECT_EQ(d.days, test.days);
        EXPECT_EQ(d.text, test.text);
        EXPECT_EQ(d.note.rfind(test.noteStart, 0), 0u) << d.note;
        EXPECT_THAT(c.FiredRules(), ElementsAre(test.rule));
    }
}

// The durations are for all drugs, so a later drug sees what an earlier
// call added.
TEST(MeningitisDuration, LaterDrugsSeeEarlierDurations) {
    ModuleCase c(kSyndrome);
    c.Organism(kListeriaSpecies);
    EXPECT_EQ(c.Duration(kGentamicin).days, 10);
    EXPECT_EQ(c.Duration(kOtherDrug).days, 21);
    // Asked again, gentamicin adds nothing new and shows the later course.
    DurationOutcome again = c.Duration(kGentamicin);
    EXPECT_EQ(again.days, 21);
    EXPECT_EQ(again.text, "3 weeks");
    EXPECT_THAT(c.FiredRules(), ElementsAre(10956, 10953));
    EXPECT_EQ(c.TextsOf(kDurationText), (std::vector<std::string>{"10-14", "3 weeks"}));
}

TEST(MeningitisCaveats, ChecksInOrder) {
    ModuleCase shunt(kSyndrome);
    shunt.Organism(kGramPositive).Factor(kShunt);
    std::vector<std::string> caveats = shunt.Caveats();
    EXPECT_THAT(shunt.FiredRules(), ElementsAre(10957, 10960, 10962));
    ASSERT_EQ(caveats.size(), 4u);
    EXPECT_EQ(caveats[1], "Early removal of shunt typically necessary for cure.");

    ModuleCase pneumococcus(kSyndrome);
    pneumococcus.Organism(kPneumococcus)
        .Susceptibility(kPneumococcus, kCeph80, R)
        .Susceptibility(kPneumococcus, kDrug21850, I)
        .ChosenDrug(kCeph520)
        .ChosenDrug(kMeropenem);
    caveats = pneumococcus.Caveats();
    EXPECT_THAT(pneumococcus.FiredRules(), ElementsAre(10958, 10960, 10961, 10963, 11161));
    ASSERT_EQ(caveats.size(), 6u);
    EXPECT_EQ(caveats[0], "Cefotaxime or ceftriaxone are possibly synergistic even with high MIC "
                          "(AAC 37:1630, 1993).");
    EXPECT_EQ(caveats[1], "Recommendations for treatment duration are general guidelines; "
                          "treatment should be tailored to the individual's response.");

    ModuleCase plain(kSyndrome);
    plain.Organism(kDefault);
    plain.Caveats();
    EXPECT_THAT(plain.FiredRules(), ElementsAre(10960, 10961));
}

TEST(MeningitisRoute, EveryDrugIntravenous) {
    ModuleCase c(kSyndrome);
    EXPECT_EQ(c.RouteClass(kOtherDrug), kRouteIV);
    EXPECT_EQ(c.ResultRouteCode(), kRouteIV);
    EXPECT_THAT(c.FiredRules(), ElementsAre(10967));
}

} // namespace
