// Urinary tract infection module: presentation, setting and therapy answers,
// organisms, checklist items and the chosen regimen through the dispatchers.
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/engine_context.h"
#include "suite/concept_ids.h"
#include "tests/modules/module_test_helpers.h"
#include "tests/support/module_harness.h"

using namespace concepts;

// The cases below name only the parts of a case that matter to them.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::StartsWith;

constexpr ConceptId kLaterOrganism = 99990000000901ULL;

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
        c.Answer(kQuestionUrinaryPresentation, answer);
    }
    for (ConceptId answer : setup.q2) {
        c.Answer(kQuestionUrineSpecimen, answer);
    }
    for (ConceptId answer : setup.q3) {
        c.Answer(kQuestionTherapyRoute, answer);
    }
    for (ConceptId factor : setup.factors) {
        c.Factor(factor);
    }
    for (ConceptId organism : setup.organisms) {
        c.Organism(organism);
    }
    c.DrugParent(kQuinolone, kDrugClassFluoroquinolones);
}

TEST(UrinaryTractInfectionFactors, EveryItemIsTestedOnItsOwn) {
    struct Case {
        const char* name;
        CaseSetup setup;
        std::vector<RuleNumber> rules;
        std::vector<ConceptId> items;
    } cases[] = {
        {"asymptomatic, no evidence",
         {{kAnswerAsymptomatic}, {kAnswerNoUrineSpecimenCollected}},
         {},
         {}},
        {"upper tract",
         {{kAnswerUpperTractInfection}},
         {418, 419, 420, 425},
         {kFactorNoOralOrPoorAbsorption, kFactorAbnormalUrologicAnatomy, kFactorUrinaryObstruction,
          kFactorRenalTransplant}},
        {"lower tract, woman of 30",
         {{kAnswerSymptomaticLowerTract}, {kAnswerUrineSpecimenCollected}},
         {418, 419, 425, 427, 428, 429, 432, 433},
         {kFactorNoOralOrPoorAbsorption, kFactorAbnormalUrologicAnatomy, kFactorRenalTransplant,
          kFactorDiabetes, kFactorSymptomsOverSevenDays, kFactorNeurogenicBladder,
          kFactorOtherImmunosuppression, kFactorEarlyRecurrenceOrRelapse}},
        {"lower tract, woman of 65",
         {{kAnswerSymptomaticLowerTract}, {kAnswerUrineSpecimenCollected}, {}, {}, {}, kWoman, 65},
         {418, 419, 425, 427, 428, 429, 432, 433},
         {kFactorNoOralOrPoorAbsorption, kFactorAbnormalUrologicAnatomy, kFactorRenalTransplant,
          kFactorDiabetes, kFactorSymptomsOverSevenDays, kFactorNeurogenicBladder,
          kFactorOtherImmunosuppression, kFactorEarlyRecurrenceOrRelapse}},
        {"lower tract, woman of 66",
         {{kAnswerSymptomaticLowerTract}, {kAnswerUrineSpecimenCollected}, {}, {}, {}, kWoman, 66},
         {418, 419, 425, 433},
         {kFactorNoOralOrPoorAbsorption, kFactorAbnormalUrologicAnatomy, kFactorRenalTransplant,
          kFactorEarlyRecurrenceOrRelapse}},
        {"lower tract, girl of 12",
         {{kAnswerSymptomaticLowerTract}, {kAnswerUrineSpecimenCollected}, {}, {}, {}, kWoman, 12},
         {418, 419, 425, 427, 428, 429, 432, 433},
         {kFactorNoOralOrPoorAbsorption, kFactorAbnormalUrologicAnatomy, kFactorRenalTransplant,
          kFactorDiabetes, kFactorSymptomsOverSevenDays, kFactorNeurogenicBladder,
          kFactorOtherImmunosuppression, kFactorEarlyRecurrenceOrRelapse}},
        {"lower tract, girl of 11",
         {{kAnswerSymptomaticLowerTract}, {kAnswerUrineSpecimenCollected}, {}, {}, {}, kWoman, 11},
         {418, 419, 425, 433},
         {kFactorNoOralOrPoorAbsorption, kFactorAbnormalUrologicAnatomy, kFactorRenalTransplant,
          kFactorEarlyRecurrenceOrRelapse}},
        {"lower tract, pregnant",
         {{kAnswerSymptomaticLowerTract},
          {kAnswerUrineSpecimenCollected},
          {},
          {},
          {},
          kPregnantWoman},
         {418, 419, 425, 433},
         {kFactorNoOralOrPoorAbsorption, kFactorAbnormalUrologicAnatomy, kFactorRenalTransplant,
          kFactorEarlyRecurrenceOrRelapse}},
        {"lower tract, no evidence",
         {{kAnswerSymptomaticLowerTract},
          {kAnswerUrineSpecimenCollected},
          {},
          {},
          {kOrganismUnknownAlternateGroup}},
         {418},
         {kFactorNoOralOrPoorAbsorption}},
        {"asymptomatic, boy of 4",
         {{kAnswerAsymptomatic}, {kAnswerUrineSpecimenCollected}, {}, {}, {}, kMan, 4},
         {418, 420, 425, 433},
         {kFactorNoOralOrPoorAbsorption, kFactorUrinaryObstruction, kFactorRenalTransplant,
          kFactorEarlyRecurrenceOrRelapse}},
        {"asymptomatic, boy of 3",
         {{kAnswerAsymptomatic}, {kAnswerUrineSpecimenCollected}, {}, {}, {}, kMan, 3},
         {418, 425, 433},
         {kFactorNoOralOrPoorAbsorption, kFactorRenalTransplant, kFactorEarlyRecurrenceOrRelapse}},
        {"Foley",
         {{kAnswerSymptomaticLowerTract}, {kAnswerFoleyCatheter}, {}, {}, {}, kMan},
         {418, 422, 425, 433},
         {kFactorNoOralOrPoorAbsorption, kFactorFoleyRemovable, kFactorRenalTransplant,
          kFactorEarlyRecurrenceOrRelapse}},
        {"Foley, organism 16241000",
         {{kAnswerSymptomaticLowerTract},
          {kAnswerFoleyCatheter, kAnswerUrineSpecimenCollected},
          {},
          {},
          {kOrganismUrinaryRecurrenceExcluded},
          kMan},
         {418},
         {kFactorNoOralOrPoorAbsorption}},
        {"upper tract, nephrostomy, S. aureus",
         {{kAnswerUpperTractInfection},
          {kAnswerNephrostomy},
          {},
          {},
          {kOrganismStaphylococcusAureus}},
         {418, 420, 425, 433},
         {kFactorNoOralOrPoorAbsorption, kFactorUrinaryObstruction, kFactorRenalTransplant,
          kFactorEarlyRecurrenceOrRelapse}},
        {"mycobacterium without a presentation",
         {{}, {kAnswerFoleyCatheter}, {}, {}, {kOrganismMycobacteria}},
         {},
         {}},
        // The surgery item is offered with a mycobacterium only, as the rule stands.
        {"mycobacterium, lower tract, woman",
         {{kAnswerSymptomaticLowerTract},
          {kAnswerUrineSpecimenCollected},
          {},
          {},
          {kOrganismMycobacteria}},
         {421},
         {kFactorUrologicProcedurePlanned}},
        {"mycobacterium, lower tract, man",
         {{kAnswerSymptomaticLowerTract},
          {kAnswerUrineSpecimenCollected},
          {},
          {},
          {kOrganismMycobacteria},
          kMan},
         {},
         {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleCase c(kSyndromeUrinaryTractInfection);
        Build(c, test.setup);
        EXPECT_THAT(FactorIds(c.MitigatingFactors()), ElementsAreArray(test.items));
        EXPECT_THAT(c.FiredRules(), ElementsAreArray(test.rules));
    }
}

TEST(UrinaryTractInfectionFactors, LabelsAreTheModulesOwn) {
    ModuleCase c(kSyndromeUrinaryTractInfection);
    Build(c, {{kAnswerSymptomaticLowerTract}, {kAnswerUrineSpecimenCollected}});
    const std::vector<FactorView> items = c.MitigatingFactors();
    ASSERT_EQ(items.size(), 8u);
    EXPECT_EQ(items[6], (FactorView{kFactorOtherImmunosuppression, kSyndromeUrinaryTractInfection,
                                    "Other immunosuppression (alcohol abuse, HIV/AIDS, steroid "
                                    "use, etc.)"}));
    EXPECT_EQ(items[4].label, "Duration of symptoms > 7 days");
}

// The checklist is built from the case screens: the organism it tests is the
// one the case has now, not one that an earlier computation left in the
// selection.
TEST(UrinaryTractInfectionFactors, MycobacteriumTestReadsTheOrganismTheCaseHasNow) {
    ModuleCase stale(kSyndromeUrinaryTractInfection);
    Build(stale, {{kAnswerSymptomaticLowerTract}, {kAnswerUrineSpecimenCollected}});
    stale.selection()->organismId = kOrganismMycobacteria;
    EXPECT_THAT(FactorIds(stale.MitigatingFactors()),
                ElementsAre(kFactorNoOralOrPoorAbsorption, kFactorAbnormalUrologicAnatomy,
                            kFactorRenalTransplant, kFactorDiabetes, kFactorSymptomsOverSevenDays,
                            kFactorNeurogenicBladder, kFactorOtherImmunosuppression,
                            kFactorEarlyRecurrenceOrRelapse));

    ModuleCase current(kSyndromeUrinaryTractInfection);
    Build(current, {{kAnswerSymptomaticLowerTract},
                    {kAnswerUrineSpecimenCollected},
                    {},
                    {},
                    {kOrganismMycobacteria}});
    current.selection()->organismId = kOrganismStaphylococcusAureus;
    EXPECT_THAT(FactorIds(current.MitigatingFactors()),
                ElementsAre(kFactorUrologicProcedurePlanned));

    ModuleCase noSelection(kSyndromeUrinaryTractInfection);
    Build(noSelection, {{kAnswerSymptomaticLowerTract},
                        {kAnswerUrineSpecimenCollected},
                        {},
                        {},
                        {kOrganismMycobacteria}});
    FreeSelections(&noSelection.ctx()->selections);
    EXPECT_THAT(FactorIds(noSelection.MitigatingFactors()),
                ElementsAre(kFactorUrologicProcedurePlanned));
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
         {{kAnswerAsymptomatic}, {kAnswerNoUrineSpecimenCollected}},
         360,
         0,
         "No objective evidence",
         kNotRecommended},
        {"asymptomatic, organism of no evidence",
         {{kAnswerAsymptomatic},
          {kAnswerUrineSpecimenCollected},
          {},
          {},
          {kOrganismUnknownAlternateGroup}},
         360,
         0,
         "No objective evidence",
         kNotRecommended},
        {"asymptomatic, Foley removable",
         {{kAnswerAsymptomatic}, {kAnswerFoleyCatheter}, {}, {kFactorFoleyRemovable}},
         361,
         0,
         "Primary therapy for a Foley",
         "Remove catheter."},
        {"lower tract, Foley removable",
         {{kAnswerSymptomaticLowerTract}, {kAnswerFoleyCatheter}, {}, {kFactorFoleyRemovable}},
         361,
         0,
         "Primary therapy for a Foley",
         "Remove catheter."},
        {"asymptomatic, age 4",
         {{kAnswerAsymptomatic}, {kAnswerUrineSpecimenCollected}, {}, {}, {}, kMan, 4},
         362,
         0,
         "Antibiotic therapy not recommended since none of the indications to treat "
         "asymptomatic infection are present. ",
         "Antibiotic therapy not recommended since none of the indications to treat "
         "asymptomatic infection are present (pregnancy"},
        {"asymptomatic, age 3",
         {{kAnswerAsymptomatic}, {kAnswerUrineSpecimenCollected}, {}, {}, {}, kMan, 3},
         365,
         5009,
         "The recommended antibiotic is active against organisms commonly associated with lower"},
        {"asymptomatic, pregnant",
         {{kAnswerAsymptomatic}, {kAnswerUrineSpecimenCollected}, {}, {}, {}, kPregnantWoman},
         365,
         5009,
         "The recommended antibiotic is active"},
        {"asymptomatic, obstruction",
         {{kAnswerAsymptomatic}, {kAnswerUrineSpecimenCollected}, {}, {kFactorUrinaryObstruction}},
         175,
         0,
         "Anatomic abnormalities may have",
         "Surgical consultation recommended"},
        {"asymptomatic and upper tract, obstruction",
         {{kAnswerAsymptomatic, kAnswerUpperTractInfection},
          {kAnswerUrineSpecimenCollected},
          {},
          {kFactorUrinaryObstruction}},
         363,
         5007,
         "Antibiotic therapy highly active against both negative rods"},
        {"upper tract, transplant",
         {{kAnswerUpperTractInfection}, {}, {}, {kFactorRenalTransplant}},
         363,
         5007,
         "Antibiotic therapy highly"},
        {"sterile pyuria",
         {{kAnswerSymptomaticLowerTract},
          {kAnswerUrineSpecimenCollected},
          {kAnswerMildestGroup},
          {},
          {kOrganismUnknownAlternateGroup}},
         364,
         5008,
         "Sexually active young adults"},
        {"lower tract",
         {{kAnswerSymptomaticLowerTract}, {kAnswerUrineSpecimenCollected}},
         365,
         5009,
         "The recommended antibiotic is active"},
        {"lower tract, no evidence of infection answer",
         {{kAnswerSymptomaticLowerTract},
          {kAnswerNoUrineSpecimenCollected},
          {},
          {},
          {kOrganismStaphylococcusAureus}},
         365,
         5009,
         "The recommended antibiotic is active"},
        {"upper tract, oral",
         {{kAnswerUpperTractInfection}, {}, {kAnswerMildestGroup}},
         366,
         5010,
         "The recommended oral antibiotic therapy"},
        {"upper tract, intravenous",
         {{kAnswerUpperTractInfection}, {}, {kAnswerSecondGroup}},
         367,
         5011,
         "The recommended intravenous antibiotic therapy"},
        {"upper tract only", {{kAnswerUpperTractInfection}}, 0, 0},
        {"lower tract, S. aureus",
         {{kAnswerSymptomaticLowerTract},
          {kAnswerUrineSpecimenCollected},
          {},
          {},
          {kOrganismStaphylococcusAureus}},
         0,
         0},
    };
    for (const RegimenCase& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleCase c(kSyndromeUrinaryTractInfection);
        Build(c, test.setup);
        const RegimenOutcome outcome = c.Empiric();
        ExpectRegimen(c, outcome, test);
        if (test.rule == 364) {
            EXPECT_THAT(c.DoseClasses(), ElementsAre(DrugSetting{kDrugDoxycycline, 14},
                                                     DrugSetting{kDrugAzithromycin, 14},
                                                     DrugSetting{kDrugLevofloxacin, 15},
                                                     DrugSetting{kDrugOfloxacin, 15}));
        } else {
            EXPECT_THAT(c.DoseClasses(), IsEmpty());
        }
    }
}

TEST(UrinaryTractInfectionEmpiric, TextsKeepTheirTrailingBlanks) {
    ModuleCase c(kSyndromeUrinaryTractInfection);
    Build(c, {{kAnswerAsymptomatic}, {kAnswerNoUrineSpecimenCollected}});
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
         {{kAnswerAsymptomatic}, {}, {}, {kFactorFoleyRemovable}, {kOrganismStaphylococcusAureus}},
         173,
         0,
         "Primary antibiotic therapy for asymptomatic Foley",
         "No objective evidence of active urinary tract infection."},
        {"two organisms, upper tract",
         {{kAnswerUpperTractInfection},
          {},
          {},
          {},
          {kOrganismPseudomonasAeruginosa, kOrganismGramPositiveCocci}},
         390,
         5072,
         "The recommended antibiotic therapy is active against susceptible Pseudomonas "
         "aeruginosa and gram positive organisms. "},
        {"two organisms, lower tract",
         {{kAnswerSymptomaticLowerTract},
          {},
          {},
          {},
          {kOrganismPseudomonasAeruginosa, kOrganismListeriaMonocytogenes}},
         391,
         5073,
         "The recommended antibiotic therapy is active against susceptible Pseudomonas "
         "aeruginosa and gram positive organisms. If unable"},
        {"asymptomatic, S. aureus",
         {{kAnswerAsymptomatic}, {}, {}, {}, {kOrganismStaphylococcusAureus}},
         202,
         0,
         "Antibiotic therapy is typically not necessary",
         "Antibiotic therapy not recommended since none"},
        {"asymptomatic, salmonella",
         {{kAnswerAsymptomatic}, {}, {}, {}, {kOrganismSalmonella}},
         0,
         0},
        {"asymptomatic, mycobacterium",
         {{kAnswerAsymptomatic}, {}, {}, {}, {kOrganismMycobacteria}},
         407,
         0,
         "Urinary mycobacterium is uncommon",
         "Infectious diseases consult is recommended"},
        {"E. faecium and S. aureus, upper",
         {{kAnswerUpperTractInfection},
          {},
          {},
          {},
          {kOrganismEnterococcusFaecium, kOrganismStaphylococcusAureus}},
         393,
         5075,
         "The recommended antibiotic therapy is active against susceptible enterococcus faecium"},
        {"E. faecium and S. aureus, lower",
         {{kAnswerSymptomaticLowerTract},
          {},
          {},
          {},
          {kOrganismEnterococcusFaecium, kOrganismStaphylococcusAureus}},
         394,
         5076,
         "The recommended antibiotic therapy is active against susceptible Enterococcus faecium "
         "and"},
        {"enterococci and staphylococci, upper",
         {{kAnswerUpperTractInfection},
          {},
          {},
          {},
          {kOrganismEnterococcusFaecalis, kOrganismCoagulaseNegativeStaphylococci}},
         1889,
         5455,
         "The recommended antibiotic therapy is active against susceptible "
         "enterococci and staphylococci."},
        {"enterococci and staphylococci, lower",
         {{kAnswerSymptomaticLowerTract},
          {},
          {},
          {},
          {kOrganismEnterococci, kOrganismStaphylococcusAureus}},
         1890,
         5456,
         "The recommended antibiotic therapy is active against susceptible "
         "enterococci and staphylococci. "},
        {"S. aureus, upper, nephrostomy",
         {{kAnswerUpperTractInfection},
          {kAnswerNephrostomy},
          {},
          {},
          {kOrganismStaphylococcusAureus}},
         395,
         5077,
         "The recommended antibiotic therapy is active against Staphylococcus aureus. "
         "Vancomycin"},
        {"S. aureus, upper, oral, no results",
         {{kAnswerUpperTractInfection},
          {},
          {kAnswerMildestGroup},
          {},
          {kOrganismStaphylococcusAureus}},
         0,
         0},
        {"S. saprophyticus",
         {{kAnswerSymptomaticLowerTract}, {}, {}, {}, {kOrganismStaphylococcusSaprophyticus}},
         399,
         5087,
         "The recommended therapy is active against Staphylococcus saprophyticus."},
        {"coagulase-negative staphylococci",
         {{kAnswerSymptomaticLowerTract}, {}, {}, {}, {kOrganismCoagulaseNegativeStaphylococci}},
         400,
         5089,
         "The recommended therapy is active against Staphylococcus coagulase negative."},
        {"E. faecium, upper, intravenous",
         {{kAnswerUpperTractInfection},
          {},
          {kAnswerSecondGroup},
          {},
          {kOrganismEnterococcusFaecium}},
         403,
         5096,
         "The recommended antibiotic therapy is active against susceptible Enterococcus "
         "faecium. "},
        {"enterococci, upper, intravenous",
         {{kAnswerUpperTractInfection},
          {},
          {kAnswerSecondGroup},
          {},
          {kOrganismEnterococcusFaecalis}},
         1891,
         5457,
         "The recommended antibiotic therapy is active against susceptible enterococci. "},
        {"E. faecium, upper",
         {{kAnswerUpperTractInfection}, {}, {}, {}, {kOrganismEnterococcusFaecium}},
         404,
         5097,
         "The recommended antibiotic therapy is active against susceptible Enterococcus "
         "faecium. "},
        {"enterococci, upper",
         {{kAnswerUpperTractInfection}, {}, {}, {}, {kOrganismEnterococcusFaecalis}},
         1892,
         5458,
         "The recommended antibiotic therapy is active against susceptible enterococci. "},
        {"enterococci, lower",
         {{kAnswerSymptomaticLowerTract}, {}, {}, {}, {kOrganismEnterococcusFaecalis}},
         405,
         5098,
         "The recommended antibiotic therapy is active targeted"},
        {"group B streptococci",
         {{kAnswerSymptomaticLowerTract}, {}, {}, {}, {kOrganismGroupBStreptococcus}},
         406,
         5099,
         "The recommended antibiotic therapy is active against group B"},
        {"Candida, upper",
         {{kAnswerUpperTractInfection}, {}, {}, {}, {kOrganismCandida}},
         409,
         5169,
         "The recommended antibiotic therapy is active against susceptible Candida"},
        {"gram-negative with Klebsiella, upper",
         {{kAnswerUpperTractInfection},
          {},
          {},
          {},
          {kOrganismGramNegativeRods, kOrganismGramPositiveCocci}},
         410,
         5101},
        {"gram-negative with Klebsiella, lower",
         {{kAnswerSymptomaticLowerTract},
          {},
          {},
          {},
          {kOrganismGramNegativeRods, kOrganismListeriaMonocytogenes}},
         411,
         5102},
        {"gram-negative, upper, intravenous",
         {{kAnswerUpperTractInfection}, {}, {kAnswerSecondGroup}, {}, {kOrganismGramNegativeRods}},
         412,
         5103},
        {"gram-negative, upper, oral",
         {{kAnswerUpperTractInfection}, {}, {kAnswerMildestGroup}, {}, {kOrganismGramNegativeRods}},
         413,
         5104},
        {"gram-negative, lower",
         {{kAnswerSymptomaticLowerTract}, {}, {}, {}, {kOrganismGramNegativeRods}},
         414,
         5105},
        {"Klebsiella, woman of 13",
         {{},
          {kAnswerUrineSpecimenCollected},
          {kAnswerMildestGroup},
          {},
          {kOrganismGramPositiveCocci},
          kWoman,
          13},
         415,
         5106},
        {"Klebsiella, woman of 64",
         {{},
          {kAnswerUrineSpecimenCollected},
          {kAnswerMildestGroup},
          {},
          {kOrganismGramPositiveCocci},
          kWoman,
          64},
         415,
         5106},
        {"Klebsiella, girl of 12",
         {{},
          {kAnswerUrineSpecimenCollected},
          {kAnswerMildestGroup},
          {},
          {kOrganismGramPositiveCocci},
          kWoman,
          12},
         0,
         0},
        {"Klebsiella, woman of 65",
         {{},
          {kAnswerUrineSpecimenCollected},
          {kAnswerMildestGroup},
          {},
          {kOrganismGramPositiveCocci},
          kWoman,
          65},
         0,
         0},
        {"Klebsiella, upper",
         {{kAnswerUpperTractInfection}, {}, {}, {}, {kOrganismGramPositiveCocci}},
         416,
         5107},
        {"Klebsiella, lower",
         {{kAnswerSymptomaticLowerTract}, {}, {}, {}, {kOrganismListeriaMonocytogenes}},
         417,
         5108},
        {"nothing that matches",
         {{kAnswerSymptomaticLowerTract}, {}, {}, {}, {kOrganismSalmonella}},
         0,
         0},
    };
    for (const RegimenCase& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleCase c(kSyndromeUrinaryTractInfection);
        Build(c, test.setup);
        ExpectRegimen(c, DirectedFor(c), test);
    }
}

TEST(UrinaryTractInfectionDirected, SusceptibilityResultsChooseTheStaphylococcalRegimen) {
    const RegimenCase cases[] = {
        {"S. aureus, upper, intravenous",
         {{kAnswerUpperTractInfection},
          {},
          {kAnswerSecondGroup},
          {},
          {kOrganismStaphylococcusAureus}},
         396,
         5078,
         "The recommended antibiotic therapy is active against Staphylococcus aureus. Nafcillin"},
        {"S. aureus, upper, oral",
         {{kAnswerUpperTractInfection},
          {},
          {kAnswerMildestGroup},
          {},
          {kOrganismStaphylococcusAureus}},
         398,
         5085,
         "The recommended intravenous antibiotic therapy is active against susceptible "
         "Staphylococcus aureus. "},
        {"coagulase-negative, upper",
         {{kAnswerUpperTractInfection}, {}, {}, {}, {kOrganismCoagulaseNegativeStaphylococci}},
         401,
         5094,
         "The recommended intravenous antibiotic therapy is active against susceptible "
         "coagulase negative"},
        {"coagulase-negative, lower",
         {{kAnswerSymptomaticLowerTract}, {}, {}, {}, {kOrganismCoagulaseNegativeStaphylococci}},
         402,
         5095,
         "The recommended antibiotic therapy is active against susceptible coagulase negative"},
    };
    for (const RegimenCase& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleCase c(kSyndromeUrinaryTractInfection);
        Build(c, test.setup);
        c.Susceptibility(test.setup.organisms[0], kDrugVancomycin, 1.0f);
        ExpectRegimen(c, DirectedFor(c), test);
    }
}

// An organism ranked after the one named, present in the working etiology,
// takes the named one out of the "no later" tests.
TEST(UrinaryTractInfectionDirected, LaterRankedOrganismsEndTheNoLaterTests) {
    ModuleCase alone(kSyndromeUrinaryTractInfection);
    Build(alone, {{kAnswerUpperTractInfection},
                  {},
                  {},
                  {},
                  {kOrganismEnterococci, kOrganismCoagulaseNegativeStaphylococci}});
    alone.EtiologyRow(kOrganismEnterococci, 1, 0).EtiologyRow(kLaterOrganism, 2, 0);
    EXPECT_EQ(DirectedFor(alone).groups[0].managementId, 5455);

    ModuleCase later(kSyndromeUrinaryTractInfection);
    Build(later, {{kAnswerUpperTractInfection},
                  {},
                  {},
                  {},
                  {kOrganismEnterococci, kOrganismCoagulaseNegativeStaphylococci, kLaterOrganism}});
    later.EtiologyRow(kOrganismEnterococci, 1, 0).EtiologyRow(kLaterOrganism, 2, 0);
    EXPECT_EQ(DirectedFor(later).groups[0].managementId, 5089);
    EXPECT_THAT(later.FiredRules(), ElementsAre(400));

    ModuleCase klebsiella(kSyndromeUrinaryTractInfection);
    Build(klebsiella,
          {{kAnswerUpperTractInfection}, {}, {}, {}, {kOrganismGramPositiveCocci, kLaterOrganism}});
    klebsiella.EtiologyRow(kOrganismGramPositiveCocci, 1, 0).EtiologyRow(kLaterOrganism, 1, 0);
    EXPECT_EQ(DirectedFor(klebsiella).groups[0].managementId, 0);
    EXPECT_THAT(klebsiella.FiredRules(), IsEmpty());
}

TEST(UrinaryTractInfectionDoseSetup, DefaultDoseClassForLowerTractAndAsymptomatic) {
    struct Case {
        CaseSetup setup;
        bool applies;
    } cases[] = {
        {{{kAnswerSymptomaticLowerTract}, {kAnswerUrineSpecimenCollected}}, true},
        {{{kAnswerAsymptomatic}, {kAnswerNoUrineSpecimenCollected}}, true},
        {{{kAnswerUpperTractInfection}, {kAnswerUrineSpecimenCollected}}, false},
        {{{kAnswerSymptomaticLowerTract}, {kAnswerFoleyCatheter}}, false},
    };
    for (const Case& test : cases) {
        ModuleCase c(kSyndromeUrinaryTractInfection);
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
         {{kAnswerSymptomaticLowerTract}, {}, {}, {kFactorRenalTransplant}, {kOrganismSalmonella}},
         kOtherDrug,
         169,
         42,
         "6 weeks"},
        {"transplant, lower tract",
         {{kAnswerSymptomaticLowerTract}, {}, {}, {kFactorRenalTransplant}},
         kOtherDrug,
         369,
         10,
         "10 days"},
        {"transplant, Foley kept",
         {{kAnswerSymptomaticLowerTract}, {kAnswerFoleyCatheter}, {}, {kFactorRenalTransplant}},
         kOtherDrug,
         368,
         14,
         "14 days"},
        {"transplant, Foley removable",
         {{kAnswerSymptomaticLowerTract},
          {kAnswerFoleyCatheter},
          {},
          {kFactorRenalTransplant, kFactorFoleyRemovable}},
         kOtherDrug,
         369,
         10,
         "10 days"},
        {"upper tract, quinolone, woman",
         {{kAnswerUpperTractInfection}, {kAnswerUrineSpecimenCollected}},
         kQuinolone,
         3433,
         7,
         "7 days"},
        {"upper tract, quinolone, man",
         {{kAnswerUpperTractInfection}, {kAnswerUrineSpecimenCollected}, {}, {}, {}, kMan},
         kQuinolone,
         368,
         14,
         "14 days"},
        {"upper tract", {{kAnswerUpperTractInfection}}, kOtherDrug, 368, 14, "14 days"},
        {"recurrence",
         {{kAnswerSymptomaticLowerTract}, {}, {}, {kFactorEarlyRecurrenceOrRelapse}},
         kOtherDrug,
         368,
         14,
         "14 days"},
        {"catheter care",
         {{kAnswerSymptomaticLowerTract}, {kAnswerUrinaryOtherCatheter}},
         kOtherDrug,
         368,
         14,
         "14 days"},
        {"one day",
         {{kAnswerSymptomaticLowerTract}, {}, {}, {}, {kOrganismUnknownAlternateGroup}},
         kDrugAzithromycin,
         370,
         1,
         "1 day"},
        {"one day, organism 16241000",
         {{kAnswerSymptomaticLowerTract}, {}, {}, {}, {kOrganismUrinaryRecurrenceExcluded}},
         kDrugAzithromycin,
         370,
         1,
         "1 day"},
        {"sterile pyuria, age 16",
         {{kAnswerSymptomaticLowerTract},
          {kAnswerUrineSpecimenCollected},
          {kAnswerMildestGroup},
          {},
          {kOrganismUnknownAlternateGroup},
          kMan,
          16},
         kDrugDoxycycline,
         1882,
         7,
         "7 days"},
        {"sterile pyuria, age 15",
         {{kAnswerSymptomaticLowerTract},
          {kAnswerUrineSpecimenCollected},
          {kAnswerMildestGroup},
          {},
          {kOrganismUnknownAlternateGroup},
          kMan,
          15},
         kDrugDoxycycline,
         372,
         7,
         "7 days"},
        {"sterile pyuria, age 40",
         {{kAnswerSymptomaticLowerTract},
          {kAnswerUrineSpecimenCollected},
          {kAnswerMildestGroup},
          {},
          {kOrganismUnknownAlternateGroup},
          kMan,
          40},
         kDrugDoxycycline,
         372,
         7,
         "7 days"},
        {"uncomplicated cystitis",
         {{kAnswerSymptomaticLowerTract}, {kAnswerUrineSpecimenCollected}},
         kDrugSulfamethoxazoleTrimethoprim,
         371,
         3,
         "3 days"},
        {"uncomplicated cystitis, quinolone",
         {{kAnswerSymptomaticLowerTract}, {kAnswerUrineSpecimenCollected}},
         kQuinolone,
         371,
         3,
         "3 days"},
        {"uncomplicated cystitis, age 65",
         {{kAnswerSymptomaticLowerTract}, {kAnswerUrineSpecimenCollected}, {}, {}, {}, kWoman, 65},
         kDrugSulfamethoxazoleTrimethoprim,
         371,
         3,
         "3 days"},
        {"uncomplicated cystitis, age 66",
         {{kAnswerSymptomaticLowerTract}, {kAnswerUrineSpecimenCollected}, {}, {}, {}, kWoman, 66},
         kDrugSulfamethoxazoleTrimethoprim,
         372,
         7,
         "7 days"},
        {"uncomplicated cystitis, age 11",
         {{kAnswerSymptomaticLowerTract}, {kAnswerUrineSpecimenCollected}, {}, {}, {}, kWoman, 11},
         kDrugSulfamethoxazoleTrimethoprim,
         372,
         7,
         "7 days"},
        {"cystitis, diabetes",
         {{kAnswerSymptomaticLowerTract}, {kAnswerUrineSpecimenCollected}, {}, {kFactorDiabetes}},
         kDrugSulfamethoxazoleTrimethoprim,
         372,
         7,
         "7 days"},
        {"cystitis, other drug",
         {{kAnswerSymptomaticLowerTract}, {kAnswerUrineSpecimenCollected}},
         kOtherDrug,
         372,
         7,
         "7 days"},
        {"cystitis, S. aureus",
         {{kAnswerSymptomaticLowerTract},
          {kAnswerUrineSpecimenCollected},
          {},
          {},
          {kOrganismStaphylococcusAureus}},
         kDrugSulfamethoxazoleTrimethoprim,
         372,
         7,
         "7 days"},
        {"no evidence answer, oral",
         {{kAnswerSymptomaticLowerTract},
          {kAnswerNoUrineSpecimenCollected},
          {kAnswerMildestGroup},
          {},
          {kOrganismStaphylococcusAureus}},
         kDrugSulfamethoxazoleTrimethoprim,
         371,
         3,
         "3 days"},
        {"drug 900",
         {{kAnswerSymptomaticLowerTract}, {kAnswerUrineSpecimenCollected}, {}, {}, {}, kMan},
         kDrugAzithromycin,
         2964,
         5,
         "5 days"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleCase c(kSyndromeUrinaryTractInfection);
        Build(c, test.setup);
        const DurationOutcome outcome = c.Duration(test.drug);
        EXPECT_EQ(outcome.days, test.days);
        EXPECT_EQ(outcome.text, test.text);
        EXPECT_EQ(outcome.note, "");
        EXPECT_THAT(c.FiredRules(), ElementsAre(test.rule));
    }
}

TEST(UrinaryTractInfectionEvaluationNotes, CoagulaseNegativeInTheLowerTractSetting) {
    ModuleCase c(kSyndromeUrinaryTractInfection);
    Build(c, {{kAnswerSymptomaticLowerTract},
              {kAnswerUrineSpecimenCollected},
              {},
              {},
              {kOrganismCoagulaseNegativeStaphylococci}});
    EXPECT_THAT(c.EvaluationNotes(),
                ElementsAre("Coagulase negative Staphylococcus is not a typical urinary "
                            "pathogen.  Consider a repeat culture to confirm diagnosis."));
    EXPECT_THAT(c.FiredRules(), ElementsAre(2939));

    ModuleCase noSetting(kSyndromeUrinaryTractInfection);
    Build(noSetting,
          {{kAnswerSymptomaticLowerTract}, {}, {}, {}, {kOrganismCoagulaseNegativeStaphylococci}});
    EXPECT_THAT(noSetting.EvaluationNotes(), IsEmpty());
    ModuleCase noOrganism(kSyndromeUrinaryTractInfection);
    Build(noOrganism, {{kAnswerSymptomaticLowerTract}, {kAnswerUrineSpecimenCollected}});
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
        {"obstruction", {{}, {}, {}, {kFactorUrinaryObstruction}}, {}, {172}},
        {"Foley, asymptomatic", {{kAnswerAsymptomatic}, {kAnswerFoleyCatheter}}, {}, {373}},
        {"Foley, lower tract", {{kAnswerSymptomaticLowerTract}, {kAnswerFoleyCatheter}}, {}, {374}},
        {"Foley, lower tract, regimen, S. aureus",
         {{kAnswerSymptomaticLowerTract},
          {kAnswerFoleyCatheter},
          {},
          {},
          {kOrganismStaphylococcusAureus}},
         {{kOtherDrug, 0, kRoutePO}},
         {373, 2921}},
        {"Foley, lower tract, age 3",
         {{kAnswerSymptomaticLowerTract}, {kAnswerFoleyCatheter}, {}, {}, {}, kWoman, 3},
         {},
         {373}},
        {"Foley removable, lower tract",
         {{kAnswerSymptomaticLowerTract}, {kAnswerFoleyCatheter}, {}, {kFactorFoleyRemovable}},
         {},
         {375}},
        {"Foley removable, upper tract",
         {{kAnswerUpperTractInfection}, {kAnswerFoleyCatheter}, {}, {kFactorFoleyRemovable}},
         {},
         {}},
        {"upper tract, intravenous regimen",
         {{kAnswerUpperTractInfection}, {}, {kAnswerSecondGroup}},
         {{kOtherDrug, 0, kRouteIV}},
         {376}},
        {"upper tract, oral quinolone",
         {{kAnswerUpperTractInfection}, {}, {kAnswerSecondGroup}},
         {{kOtherDrug, kDrugClassFluoroquinolones, kRoutePO}},
         {377}},
        {"no evidence answer, upper tract",
         {{kAnswerUpperTractInfection}, {kAnswerNoUrineSpecimenCollected}},
         {},
         {378}},
        {"no evidence answer, lower tract",
         {{kAnswerSymptomaticLowerTract}, {kAnswerNoUrineSpecimenCollected}},
         {},
         {379}},
        {"no evidence answer, lower tract, diabetes",
         {{kAnswerSymptomaticLowerTract}, {kAnswerNoUrineSpecimenCollected}, {}, {kFactorDiabetes}},
         {},
         {378}},
        {"sterile pyuria",
         {{kAnswerSymptomaticLowerTract},
          {kAnswerUrineSpecimenCollected},
          {kAnswerMildestGroup},
          {},
          {kOrganismUnknownAlternateGroup}},
         {},
         {380}},
        {"organism 16241000", {{}, {}, {}, {}, {kOrganismUrinaryRecurrenceExcluded}}, {}, {381}},
        {"Corynebacterium", {{}, {}, {}, {}, {kOrganismCorynebacteriumUrealyticum}}, {}, {382}},
        {"Candida", {{}, {}, {}, {}, {kOrganismCandida}}, {}, {386}},
        {"asymptomatic transplant",
         {{kAnswerAsymptomatic}, {}, {}, {kFactorRenalTransplant}},
         {},
         {387}},
        {"recurrent transplant",
         {{kAnswerSymptomaticLowerTract},
          {},
          {},
          {kFactorRenalTransplant, kFactorEarlyRecurrenceOrRelapse}},
         {},
         {388}},
        {"transplant, regimen, default organism",
         {{kAnswerSymptomaticLowerTract},
          {},
          {},
          {kFactorRenalTransplant},
          {kOrganismUnknownEtiology}},
         {{kOtherDrug, 0, kRoutePO}},
         {170, 209}},
        {"asymptomatic Foley, recurrence",
         {{kAnswerAsymptomatic}, {kAnswerFoleyCatheter}, {}, {kFactorEarlyRecurrenceOrRelapse}},
         {},
         {373, 171}},
        {"transplant, salmonella, regimen",
         {{kAnswerSymptomaticLowerTract}, {}, {}, {kFactorRenalTransplant}, {kOrganismSalmonella}},
         {{kOtherDrug, 0, kRoutePO}},
         {174}},
        {"catheter care, recurrence, regimen",
         {{kAnswerSymptomaticLowerTract},
          {kAnswerUrinaryOtherCatheter},
          {},
          {kFactorEarlyRecurrenceOrRelapse}},
         {{kOtherDrug, 0, kRoutePO}},
         {194, 195}},
        {"recurrence, regimen, S. aureus",
         {{kAnswerSymptomaticLowerTract},
          {},
          {},
          {kFactorEarlyRecurrenceOrRelapse},
          {kOrganismStaphylococcusAureus}},
         {{kOtherDrug, 0, kRoutePO}},
         {196, 2921}},
        {"recurrence, regimen, mycobacterium",
         {{kAnswerSymptomaticLowerTract},
          {},
          {},
          {kFactorEarlyRecurrenceOrRelapse},
          {kOrganismMycobacteria}},
         {{kOtherDrug, 0, kRoutePO}},
         {}},
        {"nephrostomy, recurrence",
         {{kAnswerSymptomaticLowerTract},
          {kAnswerNephrostomy},
          {},
          {kFactorEarlyRecurrenceOrRelapse}},
         {},
         {207}},
        {"salmonella",
         {{kAnswerSymptomaticLowerTract}, {}, {}, {}, {kOrganismSalmonella}},
         {},
         {208}},
        {"regimen with drug 20510000003901",
         {{kAnswerSymptomaticLowerTract}},
         {{kDrugQuinupristinDalfopristin, 0, kRoutePO}},
         {210}},
        {"coagulase-negative, lower, intravenous",
         {{kAnswerSymptomaticLowerTract},
          {},
          {kAnswerSecondGroup},
          {},
          {kOrganismCoagulaseNegativeStaphylococci}},
         {},
         {211}},
        {"S. aureus", {{}, {}, {}, {}, {kOrganismStaphylococcusAureus}}, {}, {2921}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleCase c(kSyndromeUrinaryTractInfection);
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
        {kDrugGentamicin, 0, {170, 229}},
        {kDrugNephrotoxicUrinaryA, 0, {170, 210, 229}},
        {kDrugTacrolimusInteracting, 0, {170, 230, 237, 243}},
        {kDrugMetronidazole, 0, {170, 230, 243}},
        {kOtherDrug, kDrugClassFluoroquinolones, {170, 233}},
        {kDrugClassAntipseudomonalPenicillins, 0, {170, 234}},
        {kDrugClassMacrolidesInteracting, 0, {170, 235, 239, 244}},
        {kDrugRifampin, 0, {170, 236, 240, 242, 245}},
        {kDrugFosfomycin, 0, {170, 246}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.drug);
        ModuleCase c(kSyndromeUrinaryTractInfection);
        Build(c, {{kAnswerSymptomaticLowerTract},
                  {},
                  {},
                  {kFactorRenalTransplant},
                  {kOrganismStaphylococcusSaprophyticus}});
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
        {kOrganismEnterococcusFaecalis, 3.0f, 1.0f, true},
        {kOrganismEnterococcusFaecium, 3.0f, 2.0f, true},
        {kOrganismEnterococcusFaecium, 3.0f, 3.0f, false},
        {kOrganismEnterococcusFaecalis, 2.0f, 1.0f, false},
    };
    for (const Case& test : cases) {
        ModuleCase c(kSyndromeUrinaryTractInfection);
        c.Organism(test.organism)
            .Susceptibility(test.organism, kDrugVancomycin, test.vancomycin)
            .Susceptibility(test.organism, kDrugAmpicillin, test.other);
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
    ModuleCase c(kSyndromeUrinaryTractInfection);
    Build(c, {{kAnswerSymptomaticLowerTract}, {kAnswerFoleyCatheter}});
    EXPECT_THAT(c.Caveats(), ElementsAre(StartsWith("Please note, remove Foley catheter as soon "
                                                    "as possible. If the Foley catheter")));
    ModuleCase kept(kSyndromeUrinaryTractInfection);
    Build(kept, {{kAnswerAsymptomatic}, {kAnswerFoleyCatheter}});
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
        {"upper tract, quinolone",
         {{kAnswerUpperTractInfection}, {}, {kAnswerSecondGroup}},
         kQuinolone,
         955,
         kRoutePOIV},
        {"lower tract, intravenous",
         {{kAnswerSymptomaticLowerTract}, {}, {kAnswerSecondGroup}},
         kOtherDrug,
         959,
         kRoutePOIV},
        {"oral therapy",
         {{kAnswerUpperTractInfection}, {}, {kAnswerMildestGroup}},
         kOtherDrug,
         959,
         kRoutePOIV},
        {"upper tract, intravenous",
         {{kAnswerUpperTractInfection}, {}, {kAnswerSecondGroup}},
         kOtherDrug,
         960,
         kRouteIV},
        {"nothing", {{}}, kOtherDrug, 3017, kRoutePOIV},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleCase c(kSyndromeUrinaryTractInfection);
        Build(c, test.setup);
        EXPECT_EQ(c.RouteClass(test.drug), test.route);
        EXPECT_THAT(c.FiredRules(), ElementsAre(test.rule));
    }
    ModuleCase noOral(kSyndromeUrinaryTractInfection);
    Build(noOral, {{kAnswerSymptomaticLowerTract}, {}, {}, {kFactorNoOralOrPoorAbsorption}});
    EXPECT_EQ(noOral.CandidateRoute(kOtherDrug), kRouteIV);
}

} // namespace
