// Urinary tract infection module: presentation, setting and therapy answers,
// organisms, checklist items and the chosen regimen through the dispatchers.
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/engine_context.h"
#include "tests/modules/module_test_helpers.h"
#include "tests/support/module_harness.h"

// The cases below name only the parts of a case that matter to them.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::StartsWith;

constexpr ConceptId kSyndrome = 68566005ULL;
constexpr ConceptId kQ1 = 4140000000905ULL;
constexpr ConceptId kA1 = 29380000000907ULL;
constexpr ConceptId kA2 = 29170000000907ULL;
constexpr ConceptId kA3 = 29160000000901ULL;
constexpr ConceptId kQ2 = 4130000000902ULL;
constexpr ConceptId kB1 = 29370000000905ULL;
constexpr ConceptId kB2 = 2720000000909ULL;
constexpr ConceptId kB3 = 2770000000908ULL;
constexpr ConceptId kB5 = 29350000000902ULL;
constexpr ConceptId kB6 = 2740000000903ULL;
constexpr ConceptId kQ3 = 3780000000902ULL;
constexpr ConceptId kC1 = 2410000000906ULL;
constexpr ConceptId kC2 = 5400000000904ULL;

constexpr ConceptId kOral = 35460000000906ULL;
constexpr ConceptId kAnat = 2060000000904ULL;
constexpr ConceptId kObst = 2030000000908ULL;
constexpr ConceptId kSurg = 2020000000906ULL;
constexpr ConceptId kRemove = 35480000000903ULL;
constexpr ConceptId kTx = 42120000000900ULL;
constexpr ConceptId kDm = 2040000000900ULL;
constexpr ConceptId kLong = 2080000000907ULL;
constexpr ConceptId kNb = 2050000000902ULL;
constexpr ConceptId kImm = 68605000ULL;
constexpr ConceptId kRec = 2100000000902ULL;

constexpr ConceptId kDefault = 5130000000901ULL;
constexpr ConceptId kNoEvidence = 2800000000906ULL;
constexpr ConceptId kAureus = 3092008ULL;
constexpr ConceptId kCoagNeg = 116197008ULL;
constexpr ConceptId kSaprophyticus = 19743000ULL;
constexpr ConceptId kFaecium = 90272000ULL;
constexpr ConceptId kEnterococcus = 78065002ULL;
constexpr ConceptId kEnterococcus2 = 2785000ULL;
constexpr ConceptId kGroupB = 42518002ULL;
constexpr ConceptId kCandida = 53326005ULL;
constexpr ConceptId kMycobacterium = 25714003ULL;
constexpr ConceptId kSalmonella = 27268008ULL;
constexpr ConceptId kCorynebacterium = 77086004ULL;
constexpr ConceptId kOrg16241 = 16241000ULL;
constexpr ConceptId kOrg52499 = 52499004ULL;
constexpr ConceptId kOrg115196 = 115196005ULL;
constexpr ConceptId kOrg3832 = 38320000000901ULL;
constexpr ConceptId kOrg3836 = 38360000000908ULL;
constexpr ConceptId kLaterOrganism = 99990000000901ULL;

constexpr ConceptId kQuinolones = 21860000003905ULL;
constexpr ConceptId kVancomycin = 1240000003900ULL;
constexpr ConceptId kDrug30 = 30000003909ULL;
constexpr ConceptId kDrug370 = 370000003900ULL;
constexpr ConceptId kDrug900 = 900000003909ULL;
constexpr ConceptId kDrug1714 = 17140000003902ULL;
constexpr ConceptId kDrug1130 = 1130000003901ULL;
constexpr ConceptId kDrug1230 = 1230000003909ULL;
constexpr ConceptId kQuinolone = 990000003905ULL; // a member of the fluoroquinolones
constexpr ConceptId kOtherDrug = 990000003901ULL;

enum Sex { kNoSex, kMan, kWoman, kPregnantWoman };

struct CaseSetup {
    std::vector<ConceptId> q1;
    std::vector<ConceptId> q2 = {};
    std::vector<ConceptId> q3 = {};
    std::vector<ConceptId> factors = {};
    std::vector<ConceptId> organisms = {};
    Sex sex = kWoman;
    int age = 30;
};

void Build(ModuleCase& c, const CaseSetup& setup) {
    c.AgeYears(setup.age);
    if (setup.sex == kMan) {
        c.Male();
    } else if (setup.sex == kWoman) {
        c.Female();
    } else if (setup.sex == kPregnantWoman) {
        c.Female().Pregnant();
    }
    for (ConceptId answer : setup.q1) {
        c.Answer(kQ1, answer);
    }
    for (ConceptId answer : setup.q2) {
        c.Answer(kQ2, answer);
    }
    for (ConceptId answer : setup.q3) {
        c.Answer(kQ3, answer);
    }
    for (ConceptId factor : setup.factors) {
        c.Factor(factor);
    }
    for (ConceptId organism : setup.organisms) {
        c.Organism(organism);
    }
    c.DrugParent(kQuinolone, kQuinolones);
}

TEST(UrinaryTractInfectionFactors, EveryItemIsTestedOnItsOwn) {
    struct Case {
        const char* name;
        CaseSetup setup;
        std::vector<RuleNumber> rules;
        std::vector<ConceptId> items;
    } cases[] = {
        {"asymptomatic, no evidence", {{kA1}, {kB1}}, {}, {}},
        {"upper tract", {{kA3}}, {418, 419, 420, 425}, {kOral, kAnat, kObst, kTx}},
        {"lower tract, woman of 30",
         {{kA2}, {kB2}},
         {418, 419, 425, 427, 428, 429, 432, 433},
         {kOral, kAnat, kTx, kDm, kLong, kNb, kImm, kRec}},
        {"lower tract, woman of 65",
         {{kA2}, {kB2}, {}, {}, {}, kWoman, 65},
         {418, 419, 425, 427, 428, 429, 432, 433},
         {kOral, kAnat, kTx, kDm, kLong, kNb, kImm, kRec}},
        {"lower tract, woman of 66",
         {{kA2}, {kB2}, {}, {}, {}, kWoman, 66},
         {418, 419, 425, 433},
         {kOral, kAnat, kTx, kRec}},
        {"lower tract, girl of 12",
         {{kA2}, {kB2}, {}, {}, {}, kWoman, 12},
         {418, 419, 425, 427, 428, 429, 432, 433},
         {kOral, kAnat, kTx, kDm, kLong, kNb, kImm, kRec}},
        {"lower tract, girl of 11",
         {{kA2}, {kB2}, {}, {}, {}, kWoman, 11},
         {418, 419, 425, 433},
         {kOral, kAnat, kTx, kRec}},
        {"lower tract, pregnant",
         {{kA2}, {kB2}, {}, {}, {}, kPregnantWoman},
         {418, 419, 425, 433},
         {kOral, kAnat, kTx, kRec}},
        {"lower tract, no evidence", {{kA2}, {kB2}, {}, {}, {kNoEvidence}}, {418}, {kOral}},
        {"asymptomatic, boy of 4",
         {{kA1}, {kB2}, {}, {}, {}, kMan, 4},
         {418, 420, 425, 433},
         {kOral, kObst, kTx, kRec}},
        {"asymptomatic, boy of 3",
         {{kA1}, {kB2}, {}, {}, {}, kMan, 3},
         {418, 425, 433},
         {kOral, kTx, kRec}},
        {"Foley",
         {{kA2}, {kB5}, {}, {}, {}, kMan},
         {418, 422, 425, 433},
         {kOral, kRemove, kTx, kRec}},
        {"Foley, organism 16241000",
         {{kA2}, {kB5, kB2}, {}, {}, {kOrg16241}, kMan},
         {418},
         {kOral}},
        {"upper tract, nephrostomy, S. aureus",
         {{kA3}, {kB3}, {}, {}, {kAureus}},
         {418, 420, 425, 433},
         {kOral, kObst, kTx, kRec}},
        {"mycobacterium without a presentation", {{}, {kB5}, {}, {}, {kMycobacterium}}, {}, {}},
        // The surgery item is offered with a mycobacterium only, as the rule stands.
        {"mycobacterium, lower tract, woman",
         {{kA2}, {kB2}, {}, {}, {kMycobacterium}},
         {421},
         {kSurg}},
        {"mycobacterium, lower tract, man", {{kA2}, {kB2}, {}, {}, {kMycobacterium}, kMan}, {}, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleCase c(kSyndrome);
        Build(c, test.setup);
        EXPECT_THAT(FactorIds(c.MitigatingFactors()), ElementsAreArray(test.items));
        EXPECT_THAT(c.FiredRules(), ElementsAreArray(test.rules));
    }
}

TEST(UrinaryTractInfectionFactors, LabelsAreTheModulesOwn) {
    ModuleCase c(kSyndrome);
    Build(c, {{kA2}, {kB2}});
    const std::vector<FactorView> items = c.MitigatingFactors();
    ASSERT_EQ(items.size(), 8u);
    EXPECT_EQ(items[6], (FactorView{kImm, kSyndrome,
                                    "Other immunosuppression (alcohol abuse, HIV/AIDS, steroid "
                                    "use, etc.)"}));
    EXPECT_EQ(items[4].label, "Duration of symptoms > 7 days");
}

// The checklist is built from the case screens: the organism it tests is the
// one the case has now, not one that an earlier computation left in the
// selection.
TEST(UrinaryTractInfectionFactors, MycobacteriumTestReadsTheOrganismTheCaseHasNow) {
    ModuleCase stale(kSyndrome);
    Build(stale, {{kA2}, {kB2}});
    stale.selection()->organismId = kMycobacterium;
    EXPECT_THAT(FactorIds(stale.MitigatingFactors()),
                ElementsAre(kOral, kAnat, kTx, kDm, kLong, kNb, kImm, kRec));

    ModuleCase current(kSyndrome);
    Build(current, {{kA2}, {kB2}, {}, {}, {kMycobacterium}});
    current.selection()->organismId = kAureus;
    EXPECT_THAT(FactorIds(current.MitigatingFactors()), ElementsAre(kSurg));

    ModuleCase noSelection(kSyndrome);
    Build(noSelection, {{kA2}, {kB2}, {}, {}, {kMycobacterium}});
    FreeSelections(&noSelection.ctx()->selections);
    EXPECT_THAT(FactorIds(noSelection.MitigatingFactors()), ElementsAre(kSurg));
}

struct RegimenCase {
    const char* name;
    CaseSetup setup;
    RuleNumber rule; // 0: no rule holds
    ManagementId id;
    const char* logic = nullptr; // start of the LogicText
    const char* note = nullptr;  // start of the NoteText
};

void ExpectRegimen(const ModuleCase& c, const RegimenOutcome& outcome, const RegimenCase& test) {
    ExpectDecidedGroup(c, outcome.groups[0], test.rule, test.id, test.logic, test.note);
}

constexpr char kNotRecommended[] = "Antibiotic therapy not recommended";

TEST(UrinaryTractInfectionEmpiric, FirstRuleThatHoldsDecides) {
    const RegimenCase cases[] = {
        {"asymptomatic, no evidence",
         {{kA1}, {kB1}},
         360,
         0,
         "No objective evidence",
         kNotRecommended},
        {"asymptomatic, organism of no evidence",
         {{kA1}, {kB2}, {}, {}, {kNoEvidence}},
         360,
         0,
         "No objective evidence",
         kNotRecommended},
        {"asymptomatic, Foley removable",
         {{kA1}, {kB5}, {}, {kRemove}},
         361,
         0,
         "Primary therapy for a Foley",
         "Remove catheter."},
        {"lower tract, Foley removable",
         {{kA2}, {kB5}, {}, {kRemove}},
         361,
         0,
         "Primary therapy for a Foley",
         "Remove catheter."},
        {"asymptomatic, age 4",
         {{kA1}, {kB2}, {}, {}, {}, kMan, 4},
         362,
         0,
         "Antibiotic therapy not recommended since none of the indications to treat "
         "asymptomatic infection are present. ",
         "Antibiotic therapy not recommended since none of the indications to treat "
         "asymptomatic infection are present (pregnancy"},
        {"asymptomatic, age 3",
         {{kA1}, {kB2}, {}, {}, {}, kMan, 3},
         365,
         5009,
         "The recommended antibiotic is active against organisms commonly associated with lower"},
        {"asymptomatic, pregnant",
         {{kA1}, {kB2}, {}, {}, {}, kPregnantWoman},
         365,
         5009,
         "The recommended antibiotic is active"},
        {"asymptomatic, obstruction",
         {{kA1}, {kB2}, {}, {kObst}},
         175,
         0,
         "Anatomic abnormalities may have",
         "Surgical consultation recommended"},
        {"asymptomatic and upper tract, obstruction",
         {{kA1, kA3}, {kB2}, {}, {kObst}},
         363,
         5007,
         "Antibiotic therapy highly active against both negative rods"},
        {"upper tract, transplant", {{kA3}, {}, {}, {kTx}}, 363, 5007, "Antibiotic therapy highly"},
        {"sterile pyuria",
         {{kA2}, {kB2}, {kC1}, {}, {kNoEvidence}},
         364,
         5008,
         "Sexually active young adults"},
        {"lower tract", {{kA2}, {kB2}}, 365, 5009, "The recommended antibiotic is active"},
        {"lower tract, no evidence of infection answer",
         {{kA2}, {kB1}, {}, {}, {kAureus}},
         365,
         5009,
         "The recommended antibiotic is active"},
        {"upper tract, oral",
         {{kA3}, {}, {kC1}},
         366,
         5010,
         "The recommended oral antibiotic therapy"},
        {"upper tract, intravenous",
         {{kA3}, {}, {kC2}},
         367,
         5011,
         "The recommended intravenous antibiotic therapy"},
        {"upper tract only", {{kA3}}, 0, 0},
        {"lower tract, S. aureus", {{kA2}, {kB2}, {}, {}, {kAureus}}, 0, 0},
    };
    for (const RegimenCase& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleCase c(kSyndrome);
        Build(c, test.setup);
        const RegimenOutcome outcome = c.Empiric();
        ExpectRegimen(c, outcome, test);
        if (test.rule == 364) {
            EXPECT_THAT(c.DoseClasses(),
                        ElementsAre(DrugSetting{kDrug370, 14}, DrugSetting{kDrug900, 14},
                                    DrugSetting{kDrug1714, 15}, DrugSetting{kDrug1130, 15}));
        } else {
            EXPECT_THAT(c.DoseClasses(), IsEmpty());
        }
    }
}

TEST(UrinaryTractInfectionEmpiric, TextsKeepTheirTrailingBlanks) {
    ModuleCase c(kSyndrome);
    Build(c, {{kA1}, {kB1}});
    const RegimenOutcome outcome = c.Empiric();
    EXPECT_EQ(outcome.groups[0].logicText, "No objective evidence of active urinary tract "
                                           "infection. ");
    EXPECT_EQ(outcome.groups[0].noteText,
              "Antibiotic therapy not recommended on the basis of the available information.");
}

RegimenOutcome DirectedFor(ModuleCase& c) {
    c.Lend(); // the computation lends the selection its organism
    RegimenOutcome outcome = c.Directed();
    c.Unlend();
    return outcome;
}

TEST(UrinaryTractInfectionDirected, FirstRuleThatHoldsDecides) {
    const RegimenCase cases[] = {
        {"asymptomatic, Foley removable",
         {{kA1}, {}, {}, {kRemove}, {kAureus}},
         173,
         0,
         "Primary antibiotic therapy for asymptomatic Foley",
         "No objective evidence of active urinary tract infection."},
        {"two organisms, upper tract",
         {{kA3}, {}, {}, {}, {kOrg52499, kOrg115196}},
         390,
         5072,
         "The recommended antibiotic therapy is active against susceptible Pseudomonas "
         "aeruginosa and gram positive organisms. "},
        {"two organisms, lower tract",
         {{kA2}, {}, {}, {}, {kOrg52499, kOrg3836}},
         391,
         5073,
         "The recommended antibiotic therapy is active against susceptible Pseudomonas "
         "aeruginosa and gram positive organisms. If unable"},
        {"asymptomatic, S. aureus",
         {{kA1}, {}, {}, {}, {kAureus}},
         202,
         0,
         "Antibiotic therapy is typically not necessary",
         "Antibiotic therapy not recommended since none"},
        {"asymptomatic, salmonella", {{kA1}, {}, {}, {}, {kSalmonella}}, 0, 0},
        {"asymptomatic, mycobacterium",
         {{kA1}, {}, {}, {}, {kMycobacterium}},
         407,
         0,
         "Urinary mycobacterium is uncommon",
         "Infectious diseases consult is recommended"},
        {"E. faecium and S. aureus, upper",
         {{kA3}, {}, {}, {}, {kFaecium, kAureus}},
         393,
         5075,
         "The recommended antibiotic therapy is active against susceptible enterococcus faecium"},
        {"E. faecium and S. aureus, lower",
         {{kA2}, {}, {}, {}, {kFaecium, kAureus}},
         394,
         5076,
         "The recommended antibiotic therapy is active against susceptible Enterococcus faecium "
         "and"},
        {"enterococci and staphylococci, upper",
         {{kA3}, {}, {}, {}, {kEnterococcus, kCoagNeg}},
         1889,
         5455,
         "The recommended antibiotic therapy is active against susceptible "
         "enterococci and staphylococci."},
        {"enterococci and staphylococci, lower",
         {{kA2}, {}, {}, {}, {kEnterococcus2, kAureus}},
         1890,
         5456,
         "The recommended antibiotic therapy is active against susceptible "
         "enterococci and staphylococci. "},
        {"S. aureus, upper, nephrostomy",
         {{kA3}, {kB3}, {}, {}, {kAureus}},
         395,
         5077,
         "The recommended antibiotic therapy is active against Staphylococcus aureus. "
         "Vancomycin"},
        {"S. aureus, upper, oral, no results", {{kA3}, {}, {kC1}, {}, {kAureus}}, 0, 0},
        {"S. saprophyticus",
         {{kA2}, {}, {}, {}, {kSaprophyticus}},
         399,
         5087,
         "The recommended therapy is active against Staphylococcus saprophyticus."},
        {"coagulase-negative staphylococci",
         {{kA2}, {}, {}, {}, {kCoagNeg}},
         400,
         5089,
         "The recommended therapy is active against Staphylococcus coagulase negative."},
        {"E. faecium, upper, intravenous",
         {{kA3}, {}, {kC2}, {}, {kFaecium}},
         403,
         5096,
         "The recommended antibiotic therapy is active against susceptible Enterococcus "
         "faecium. "},
        {"enterococci, upper, intravenous",
         {{kA3}, {}, {kC2}, {}, {kEnterococcus}},
         1891,
         5457,
         "The recommended antibiotic therapy is active against susceptible enterococci. "},
        {"E. faecium, upper",
         {{kA3}, {}, {}, {}, {kFaecium}},
         404,
         5097,
         "The recommended antibiotic therapy is active against susceptible Enterococcus "
         "faecium. "},
        {"enterococci, upper",
         {{kA3}, {}, {}, {}, {kEnterococcus}},
         1892,
         5458,
         "The recommended antibiotic therapy is active against susceptible enterococci. "},
        {"enterococci, lower",
         {{kA2}, {}, {}, {}, {kEnterococcus}},
         405,
         5098,
         "The recommended antibiotic therapy is active targeted"},
        {"group B streptococci",
         {{kA2}, {}, {}, {}, {kGroupB}},
         406,
         5099,
         "The recommended antibiotic therapy is active against group B"},
        {"Candida, upper",
         {{kA3}, {}, {}, {}, {kCandida}},
         409,
         5169,
         "The recommended antibiotic therapy is active against susceptible Candida"},
        {"gram-negative with Klebsiella, upper",
         {{kA3}, {}, {}, {}, {kOrg3832, kOrg115196}},
         410,
         5101},
        {"gram-negative with Klebsiella, lower",
         {{kA2}, {}, {}, {}, {kOrg3832, kOrg3836}},
         411,
         5102},
        {"gram-negative, upper, intravenous", {{kA3}, {}, {kC2}, {}, {kOrg3832}}, 412, 5103},
        {"gram-negative, upper, oral", {{kA3}, {}, {kC1}, {}, {kOrg3832}}, 413, 5104},
        {"gram-negative, lower", {{kA2}, {}, {}, {}, {kOrg3832}}, 414, 5105},
        {"Klebsiella, woman of 13", {{}, {kB2}, {kC1}, {}, {kOrg115196}, kWoman, 13}, 415, 5106},
        {"Klebsiella, woman of 64", {{}, {kB2}, {kC1}, {}, {kOrg115196}, kWoman, 64}, 415, 5106},
        {"Klebsiella, girl of 12", {{}, {kB2}, {kC1}, {}, {kOrg115196}, kWoman, 12}, 0, 0},
        {"Klebsiella, woman of 65", {{}, {kB2}, {kC1}, {}, {kOrg115196}, kWoman, 65}, 0, 0},
        {"Klebsiella, upper", {{kA3}, {}, {}, {}, {kOrg115196}}, 416, 5107},
        {"Klebsiella, lower", {{kA2}, {}, {}, {}, {kOrg3836}}, 417, 5108},
        {"nothing that matches", {{kA2}, {}, {}, {}, {kSalmonella}}, 0, 0},
    };
    for (const RegimenCase& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleCase c(kSyndrome);
        Build(c, test.setup);
        ExpectRegimen(c, DirectedFor(c), test);
    }
}

TEST(UrinaryTractInfectionDirected, SusceptibilityResultsChooseTheStaphylococcalRegimen) {
    const RegimenCase cases[] = {
        {"S. aureus, upper, intravenous",
         {{kA3}, {}, {kC2}, {}, {kAureus}},
         396,
         5078,
         "The recommended antibiotic therapy is active against Staphylococcus aureus. Nafcillin"},
        {"S. aureus, upper, oral",
         {{kA3}, {}, {kC1}, {}, {kAureus}},
         398,
         5085,
         "The recommended intravenous antibiotic therapy is active against susceptible "
         "Staphylococcus aureus. "},
        {"coagulase-negative, upper",
         {{kA3}, {}, {}, {}, {kCoagNeg}},
         401,
         5094,
         "The recommended intravenous antibiotic therapy is active against susceptible "
         "coagulase negative"},
        {"coagulase-negative, lower",
         {{kA2}, {}, {}, {}, {kCoagNeg}},
         402,
         5095,
         "The recommended antibiotic therapy is active against susceptible coagulase negative"},
    };
    for (const RegimenCase& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleCase c(kSyndrome);
        Build(c, test.setup);
        c.Susceptibility(test.setup.organisms[0], kVancomycin, 1.0f);
        ExpectRegimen(c, DirectedFor(c), test);
    }
}

// An organism ranked after the one named, present in the working etiology,
// takes the named one out of the "no later" tests.
TEST(UrinaryTractInfectionDirected, LaterRankedOrganismsEndTheNoLaterTests) {
    ModuleCase alone(kSyndrome);
    Build(alone, {{kA3}, {}, {}, {}, {kEnterococcus2, kCoagNeg}});
    alone.EtiologyRow(kEnterococcus2, 1, 0).EtiologyRow(kLaterOrganism, 2, 0);
    EXPECT_EQ(DirectedFor(alone).groups[0].managementId, 5455);

    ModuleCase later(kSyndrome);
    Build(later, {{kA3}, {}, {}, {}, {kEnterococcus2, kCoagNeg, kLaterOrganism}});
    later.EtiologyRow(kEnterococcus2, 1, 0).EtiologyRow(kLaterOrganism, 2, 0);
    EXPECT_EQ(DirectedFor(later).groups[0].managementId, 5089);
    EXPECT_THAT(later.FiredRules(), ElementsAre(400));

    ModuleCase klebsiella(kSyndrome);
    Build(klebsiella, {{kA3}, {}, {}, {}, {kOrg115196, kLaterOrganism}});
    klebsiella.EtiologyRow(kOrg115196, 1, 0).EtiologyRow(kLaterOrganism, 1, 0);
    EXPECT_EQ(DirectedFor(klebsiella).groups[0].managementId, 0);
    EXPECT_THAT(klebsiella.FiredRules(), IsEmpty());
}

TEST(UrinaryTractInfectionDoseSetup, DefaultDoseClassForLowerTractAndAsymptomatic) {
    struct Case {
        CaseSetup setup;
        bool applies;
    } cases[] = {
        {{{kA2}, {kB2}}, true},
        {{{kA1}, {kB1}}, true},
        {{{kA3}, {kB2}}, false},
        {{{kA2}, {kB5}}, false},
    };
    for (const Case& test : cases) {
        ModuleCase c(kSyndrome);
        Build(c, test.setup);
        c.DoseSetup();
        if (test.applies) {
            EXPECT_THAT(c.FiredRules(), ElementsAre(1884));
            EXPECT_THAT(c.DefaultDoseClasses(), ElementsAre(DrugSetting{0, 4}));
        } else {
            EXPECT_THAT(c.FiredRules(), IsEmpty());
            EXPECT_THAT(c.DefaultDoseClasses(), IsEmpty());
        }
    }
}

TEST(UrinaryTractInfectionDuration, FirstRuleThatHoldsForTheDrug) {
    struct Case {
        const char* name;
        CaseSetup setup;
        ConceptId drug;
        RuleNumber rule;
        std::int16_t days;
        std::string text;
    } cases[] = {
        {"transplant, salmonella",
         {{kA2}, {}, {}, {kTx}, {kSalmonella}},
         kOtherDrug,
         169,
         42,
         "6 weeks"},
        {"transplant, lower tract", {{kA2}, {}, {}, {kTx}}, kOtherDrug, 369, 10, "10 days"},
        {"transplant, Foley kept", {{kA2}, {kB5}, {}, {kTx}}, kOtherDrug, 368, 14, "14 days"},
        {"transplant, Foley removable",
         {{kA2}, {kB5}, {}, {kTx, kRemove}},
         kOtherDrug,
         369,
         10,
         "10 days"},
        {"upper tract, quinolone, woman", {{kA3}, {kB2}}, kQuinolone, 3433, 7, "7 days"},
        {"upper tract, quinolone, man",
         {{kA3}, {kB2}, {}, {}, {}, kMan},
         kQuinolone,
         368,
         14,
         "14 days"},
        {"upper tract", {{kA3}}, kOtherDrug, 368, 14, "14 days"},
        {"recurrence", {{kA2}, {}, {}, {kRec}}, kOtherDrug, 368, 14, "14 days"},
        {"catheter care", {{kA2}, {kB6}}, kOtherDrug, 368, 14, "14 days"},
        {"one day", {{kA2}, {}, {}, {}, {kNoEvidence}}, kDrug900, 370, 1, "1 day"},
        {"one day, organism 16241000", {{kA2}, {}, {}, {}, {kOrg16241}}, kDrug900, 370, 1, "1 day"},
        {"sterile pyuria, age 16",
         {{kA2}, {kB2}, {kC1}, {}, {kNoEvidence}, kMan, 16},
         kDrug370,
         1882,
         7,
         "7 days"},
        {"sterile pyuria, age 15",
         {{kA2}, {kB2}, {kC1}, {}, {kNoEvidence}, kMan, 15},
         kDrug370,
         372,
         7,
         "7 days"},
        {"sterile pyuria, age 40",
         {{kA2}, {kB2}, {kC1}, {}, {kNoEvidence}, kMan, 40},
         kDrug370,
         372,
         7,
         "7 days"},
        {"uncomplicated cystitis", {{kA2}, {kB2}}, kDrug1230, 371, 3, "3 days"},
        {"uncomplicated cystitis, quinolone", {{kA2}, {kB2}}, kQuinolone, 371, 3, "3 days"},
        {"uncomplicated cystitis, age 65",
         {{kA2}, {kB2}, {}, {}, {}, kWoman, 65},
         kDrug1230,
         371,
         3,
         "3 days"},
        {"uncomplicated cystitis, age 66",
         {{kA2}, {kB2}, {}, {}, {}, kWoman, 66},
         kDrug1230,
         372,
         7,
         "7 days"},
        {"uncomplicated cystitis, age 11",
         {{kA2}, {kB2}, {}, {}, {}, kWoman, 11},
         kDrug1230,
         372,
         7,
         "7 days"},
        {"cystitis, diabetes", {{kA2}, {kB2}, {}, {kDm}}, kDrug1230, 372, 7, "7 days"},
        {"cystitis, other drug", {{kA2}, {kB2}}, kOtherDrug, 372, 7, "7 days"},
        {"cystitis, S. aureus", {{kA2}, {kB2}, {}, {}, {kAureus}}, kDrug1230, 372, 7, "7 days"},
        {"no evidence answer, oral",
         {{kA2}, {kB1}, {kC1}, {}, {kAureus}},
         kDrug1230,
         371,
         3,
         "3 days"},
        {"drug 900", {{kA2}, {kB2}, {}, {}, {}, kMan}, kDrug900, 2964, 5, "5 days"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleCase c(kSyndrome);
        Build(c, test.setup);
        const DurationOutcome outcome = c.Duration(test.drug);
        EXPECT_EQ(outcome.days, test.days);
        EXPECT_EQ(outcome.text, test.text);
        EXPECT_EQ(outcome.note, "");
        EXPECT_THAT(c.FiredRules(), ElementsAre(test.rule));
    }
}

TEST(UrinaryTractInfectionEvaluationNotes, CoagulaseNegativeInTheLowerTractSetting) {
    ModuleCase c(kSyndrome);
    Build(c, {{kA2}, {kB2}, {}, {}, {kCoagNeg}});
    EXPECT_THAT(c.EvaluationNotes(),
                ElementsAre("Coagulase negative Staphylococcus is not a typical urinary "
                            "pathogen.  Consider a repeat culture to confirm diagnosis."));
    EXPECT_THAT(c.FiredRules(), ElementsAre(2939));

    ModuleCase noSetting(kSyndrome);
    Build(noSetting, {{kA2}, {}, {}, {}, {kCoagNeg}});
    EXPECT_THAT(noSetting.EvaluationNotes(), IsEmpty());
    ModuleCase noOrganism(kSyndrome);
    Build(noOrganism, {{kA2}, {kB2}});
    EXPECT_THAT(noOrganism.EvaluationNotes(), IsEmpty());
    EXPECT_THAT(noOrganism.FiredRules(), IsEmpty());
}

struct ChosenDrugSetup {
    ConceptId drug;
    ConceptId drugClass;
    RouteCode route;
};

TEST(UrinaryTractInfectionCaveats, EveryCaveatIsTestedOnItsOwn) {
    struct Case {
        const char* name;
        CaseSetup setup;
        std::vector<ChosenDrugSetup> chosen;
        std::vector<RuleNumber> rules;
    } cases[] = {
        {"nothing", {{}}, {}, {}},
        {"obstruction", {{}, {}, {}, {kObst}}, {}, {172}},
        {"Foley, asymptomatic", {{kA1}, {kB5}}, {}, {373}},
        {"Foley, lower tract", {{kA2}, {kB5}}, {}, {374}},
        {"Foley, lower tract, regimen, S. aureus",
         {{kA2}, {kB5}, {}, {}, {kAureus}},
         {{kOtherDrug, 0, kRoutePO}},
         {373, 2921}},
        {"Foley, lower tract, age 3", {{kA2}, {kB5}, {}, {}, {}, kWoman, 3}, {}, {373}},
        {"Foley removable, lower tract", {{kA2}, {kB5}, {}, {kRemove}}, {}, {375}},
        {"Foley removable, upper tract", {{kA3}, {kB5}, {}, {kRemove}}, {}, {}},
        {"upper tract, intravenous regimen",
         {{kA3}, {}, {kC2}},
         {{kOtherDrug, 0, kRouteIV}},
         {376}},
        {"upper tract, oral quinolone",
         {{kA3}, {}, {kC2}},
         {{kOtherDrug, kQuinolones, kRoutePO}},
         {377}},
        {"no evidence answer, upper tract", {{kA3}, {kB1}}, {}, {378}},
        {"no evidence answer, lower tract", {{kA2}, {kB1}}, {}, {379}},
        {"no evidence answer, lower tract, diabetes", {{kA2}, {kB1}, {}, {kDm}}, {}, {378}},
        {"sterile pyuria", {{kA2}, {kB2}, {kC1}, {}, {kNoEvidence}}, {}, {380}},
        {"organism 16241000", {{}, {}, {}, {}, {kOrg16241}}, {}, {381}},
        {"Corynebacterium", {{}, {}, {}, {}, {kCorynebacterium}}, {}, {382}},
        {"Candida", {{}, {}, {}, {}, {kCandida}}, {}, {386}},
        {"asymptomatic transplant", {{kA1}, {}, {}, {kTx}}, {}, {387}},
        {"recurrent transplant", {{kA2}, {}, {}, {kTx, kRec}}, {}, {388}},
        {"transplant, regimen, default organism",
         {{kA2}, {}, {}, {kTx}, {kDefault}},
         {{kOtherDrug, 0, kRoutePO}},
         {170, 209}},
        {"asymptomatic Foley, recurrence", {{kA1}, {kB5}, {}, {kRec}}, {}, {373, 171}},
        {"transplant, salmonella, regimen",
         {{kA2}, {}, {}, {kTx}, {kSalmonella}},
         {{kOtherDrug, 0, kRoutePO}},
         {174}},
        {"catheter care, recurrence, regimen",
         {{kA2}, {kB6}, {}, {kRec}},
         {{kOtherDrug, 0, kRoutePO}},
         {194, 195}},
        {"recurrence, regimen, S. aureus",
         {{kA2}, {}, {}, {kRec}, {kAureus}},
         {{kOtherDrug, 0, kRoutePO}},
         {196, 2921}},
        {"recurrence, regimen, mycobacterium",
         {{kA2}, {}, {}, {kRec}, {kMycobacterium}},
         {{kOtherDrug, 0, kRoutePO}},
         {}},
        {"nephrostomy, recurrence", {{kA2}, {kB3}, {}, {kRec}}, {}, {207}},
        {"salmonella", {{kA2}, {}, {}, {}, {kSalmonella}}, {}, {208}},
        {"regimen with drug 20510000003901", {{kA2}}, {{20510000003901ULL, 0, kRoutePO}}, {210}},
        {"coagulase-negative, lower, intravenous", {{kA2}, {}, {kC2}, {}, {kCoagNeg}}, {}, {211}},
        {"S. aureus", {{}, {}, {}, {}, {kAureus}}, {}, {2921}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleCase c(kSyndrome);
        Build(c, test.setup);
        for (const ChosenDrugSetup& chosen : test.chosen) {
            c.ChosenDrug(chosen.drug, chosen.drugClass, {chosen.route});
        }
        const std::vector<std::string> caveats = c.Caveats();
        EXPECT_THAT(c.FiredRules(), ElementsAreArray(test.rules));
        EXPECT_EQ(caveats.size(), test.rules.size());
    }
}

TEST(UrinaryTractInfectionCaveats, TransplantInteractionsByChosenDrug) {
    struct Case {
        ConceptId drug;
        ConceptId drugClass;
        std::vector<RuleNumber> rules;
    } cases[] = {
        {140000003909ULL, 0, {170, 229}},
        {760000003906ULL, 0, {170, 210, 229}},
        {710000003909ULL, 0, {170, 230, 237, 243}},
        {1070000003903ULL, 0, {170, 230, 243}},
        {kOtherDrug, kQuinolones, {170, 233}},
        {23830000003904ULL, 0, {170, 234}},
        {42230000000905ULL, 0, {170, 235, 239, 244}},
        {470000003906ULL, 0, {170, 236, 240, 242, 245}},
        {17110000003903ULL, 0, {170, 246}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.drug);
        ModuleCase c(kSyndrome);
        Build(c, {{kA2}, {}, {}, {kTx}, {kSaprophyticus}});
        c.ChosenDrug(test.drug, test.drugClass, {kRoutePO});
        c.Caveats();
        EXPECT_THAT(c.FiredRules(), ElementsAreArray(test.rules));
    }
}

TEST(UrinaryTractInfectionCaveats, VancomycinResistantEnterococci) {
    struct Case {
        ConceptId organism;
        float vancomycin;
        float other;
        bool shown;
    } cases[] = {
        {kEnterococcus, 3.0f, 1.0f, true},
        {kFaecium, 3.0f, 2.0f, true},
        {kFaecium, 3.0f, 3.0f, false},
        {kEnterococcus, 2.0f, 1.0f, false},
    };
    for (const Case& test : cases) {
        ModuleCase c(kSyndrome);
        c.Organism(test.organism)
            .Susceptibility(test.organism, kVancomycin, test.vancomycin)
            .Susceptibility(test.organism, kDrug30, test.other);
        const std::vector<std::string> caveats = c.Caveats();
        if (test.shown) {
            EXPECT_THAT(caveats, ElementsAre("Confirm isolated enterococcus is sensitive to "
                                             "ampicillin."));
        } else {
            EXPECT_THAT(caveats, IsEmpty());
        }
    }
}

TEST(UrinaryTractInfectionCaveats, FoleyCaveatTexts) {
    ModuleCase c(kSyndrome);
    Build(c, {{kA2}, {kB5}});
    EXPECT_THAT(c.Caveats(), ElementsAre(StartsWith("Please note, remove Foley catheter as soon "
                                                    "as possible. If the Foley catheter")));
    ModuleCase kept(kSyndrome);
    Build(kept, {{kA1}, {kB5}});
    EXPECT_THAT(kept.Caveats(), ElementsAre("Remove Foley catheter as soon as possible."));
}

TEST(UrinaryTractInfectionRouteClass, FirstThatHoldsForTheDrug) {
    struct Case {
        const char* name;
        CaseSetup setup;
        ConceptId drug;
        RuleNumber rule;
        RouteCode route;
    } cases[] = {
        {"upper tract, quinolone", {{kA3}, {}, {kC2}}, kQuinolone, 955, kRoutePOIV},
        {"lower tract, intravenous", {{kA2}, {}, {kC2}}, kOtherDrug, 959, kRoutePOIV},
        {"oral therapy", {{kA3}, {}, {kC1}}, kOtherDrug, 959, kRoutePOIV},
        {"upper tract, intravenous", {{kA3}, {}, {kC2}}, kOtherDrug, 960, kRouteIV},
        {"nothing", {{}}, kOtherDrug, 3017, kRoutePOIV},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleCase c(kSyndrome);
        Build(c, test.setup);
        EXPECT_EQ(c.RouteClass(test.drug), test.route);
        EXPECT_THAT(c.FiredRules(), ElementsAre(test.rule));
    }
    ModuleCase noOral(kSyndrome);
    Build(noOral, {{kA2}, {}, {}, {kOral}});
    EXPECT_EQ(noOral.CandidateRoute(kOtherDrug), kRouteIV);
}

} // namespace
