// Sinusitis module: the presentation answers and checklist items through the
// dispatchers.
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "suite/concept_ids.h"
#include "tests/modules/module_test_helpers.h"
#include "tests/support/module_harness.h"
#include "tests/support/module_tables.h"

using namespace concepts;

// The cases below name only the parts of a case that matter to them.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// Builds the answer pair for the presentation question, so table rows can list a presentation in
// one call; it is constexpr so it can sit inside the aggregate initializers below.
constexpr Pick Presentation(ConceptId answer) {
    return {kQuestionPresentation, answer};
}

// The rows show the pattern: each presentation fires its own rule (223 viral, 224 acute bacterial,
// 225 chronic) with its own items in a fixed order. Rule 684 then appends the no-oral item last,
// even when nothing is answered. The transnasal tube answer suppresses rule 684 and its item, and
// on its own it fires nothing.
TEST(SinusitisFactors, GroupsByPresentationAndOralItemUnlessTube) {
    // One row per situation; rules and items are the exact expected sequences, order included.
    struct Case {
        const char* name;
        CaseFacts facts;
        std::vector<RuleNumber> rules;
        std::vector<ConceptId> items;
    } cases[] = {
        {"nothing answered", {}, {684}, {kFactorNoOralOrPoorAbsorption}},
        {"viral",
         {{Presentation(kAnswerViralUpperRespiratoryInfection)}},
         {223, 684},
         {kFactorRecentSinusSurgery, kFactorOrbitalCellulitis, kFactorImmunocompromisedSkin,
          kFactorSystemicToxicity, kFactorNoOralOrPoorAbsorption}},
        {"acute bacterial",
         {{Presentation(kAnswerSinusitisAfterViralInfection)}},
         {224, 684},
         {kFactorSystemicToxicity, kFactorFailedDecongestants, kFactorFailedAntibioticsFiveDays,
          kFactorEarlyRecurrence, kFactorProtractedSymptoms, kFactorOrbitalCellulitis,
          kFactorImmunocompromisedSkin, kFactorRecentSinusSurgery, kFactorNoOralOrPoorAbsorption}},
        {"chronic",
         {{Presentation(kAnswerChronic)}},
         {225, 684},
         {kFactorNoPreviousTherapy, kFactorImmunocompromisedSkin, kFactorOrbitalApexSyndrome,
          kFactorAtopyHistory, kFactorNoOralOrPoorAbsorption}},
        {"tube only", {{Presentation(kAnswerTransnasalTube)}}, {}, {}},
        {"viral with tube",
         {{Presentation(kAnswerViralUpperRespiratoryInfection),
           Presentation(kAnswerTransnasalTube)}},
         {223},
         {kFactorRecentSinusSurgery, kFactorOrbitalCellulitis, kFactorImmunocompromisedSkin,
          kFactorSystemicToxicity}},
    };
    // Each row gets a fresh ModuleCase, so fired rules and answers from earlier rows cannot leak
    // into later ones.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleCase c(kSyndromeSinusitis);
        c.Fill(test.facts);
        // ElementsAreArray checks order as well as content, so a reordering of the module's items
        // fails here even if the same set comes back.
        EXPECT_THAT(FactorIds(c.MitigatingFactors()), ElementsAreArray(test.items));
        // With viral plus tube only rule 223 fires, which shows the tube suppresses rule 684
        // regardless of any other presentation.
        EXPECT_THAT(c.FiredRules(), ElementsAreArray(test.rules));
    }
}

// The acute bacterial list is used because it has the most items (nine), giving indexes for the
// item labels checked below.
TEST(SinusitisFactors, LabelsAreTheModulesOwn) {
    ModuleCase c(kSyndromeSinusitis);
    c.Answer(kQuestionPresentation, kAnswerSinusitisAfterViralInfection);
    const std::vector<FactorView> items = c.MitigatingFactors();
    // ASSERT rather than EXPECT stops the test before the indexing below, so a shorter list cannot
    // be read past its end.
    ASSERT_EQ(items.size(), 9u);
    // Index 2 is the third acute bacterial item, the five-day failure; its label is compared byte
    // for byte, trailing space included.
    EXPECT_EQ(items[2], (FactorView{kFactorFailedAntibioticsFiveDays, kSyndromeSinusitis,
                                    "Failure of antibiotic therapy after 5 days "}));
    // Index 6 is the immunocompromised item and index 8 the no-oral item, matching their places in
    // the acute bacterial row of the previous test.
    EXPECT_EQ(items[6].label, "Immunocompromised (e.g., diabetic, 3rd trimester pregnancy, steroid "
                              "treatment, neutropenia, deferoxamine therapy, AIDS)");
    EXPECT_EQ(items[8].label, "Unable to take oral medication or GI absorption is inadequate");
}

// Each row expects exactly one rule, so when several conditions hold, the rule tested earlier
// wins. For example, surgery plus orbital cellulitis gives 771, not the 168 of surgery alone or
// the 686 of orbital alone. A ticked no-oral item alone leaves the viral (155) and chronic (182)
// outcomes unchanged. Viral plus tube with toxicity lands on the same 819 as acute bacterial with
// three items. Rows ending with {{0, kRouteIV}} expect an intravenous route at regimen position 0.
// Rows with a zero number expect the rule to give no regimen.
TEST(SinusitisEmpiric, FirstRuleThatHoldsDecides) {
    const RegimenCase cases[] = {
        {"viral, nothing ticked",
         {{Presentation(kAnswerViralUpperRespiratoryInfection)}, {}},
         {155},
         0,
         nullptr,
         "Antibiotic therapy is not"},
        {"viral, only oral ticked",
         {{Presentation(kAnswerViralUpperRespiratoryInfection)}, {kFactorNoOralOrPoorAbsorption}},
         {155},
         0,
         nullptr,
         "Antibiotic therapy is not"},
        {"viral after surgery",
         {{Presentation(kAnswerViralUpperRespiratoryInfection)}, {kFactorRecentSinusSurgery}},
         {168},
         5192,
         "Recommended regimen covers likely"},
        {"orbital",
         {{Presentation(kAnswerSinusitisAfterViralInfection)}, {kFactorOrbitalCellulitis}},
         {686},
         5221,
         nullptr,
         "Given this clinical presentation, Staph",
         {},
         {{0, kRouteIV}}},
        {"orbital after surgery",
         {{Presentation(kAnswerViralUpperRespiratoryInfection)},
          {kFactorRecentSinusSurgery, kFactorOrbitalCellulitis}},
         {771},
         5224,
         "Recent surgical history",
         "Given this clinical presentation, Staphylococcus aureus as well",
         {},
         {{0, kRouteIV}}},
        {"toxic after surgery",
         {{Presentation(kAnswerSinusitisAfterViralInfection)},
          {kFactorRecentSinusSurgery, kFactorSystemicToxicity}},
         {692},
         5223,
         "Recent surgical exposure",
         nullptr,
         {},
         {{0, kRouteIV}}},
        {"immunocompromised",
         {{Presentation(kAnswerViralUpperRespiratoryInfection)}, {kFactorImmunocompromisedSkin}},
         {821},
         5445,
         nullptr,
         "Immunosuppressed patients need close",
         {{kDrugAmoxicillin, 33}}},
        {"immunocompromised, failed",
         {{Presentation(kAnswerSinusitisAfterViralInfection)},
          {kFactorImmunocompromisedSkin, kFactorFailedAntibioticsFiveDays}},
         {178},
         5193,
         "Recommended empiric regimen provides broad",
         "Worsening localized",
         {{kDrugAmoxicillin, 32}, {kDrugClassSinusitisDoseClass, 32}}},
        {"protracted",
         {{Presentation(kAnswerSinusitisAfterViralInfection)}, {kFactorProtractedSymptoms}},
         {180},
         5192,
         "Viral upper respiratory"},
        {"early recurrence",
         {{Presentation(kAnswerSinusitisAfterViralInfection)}, {kFactorEarlyRecurrence}},
         {181},
         5446,
         "Viral upper respiratory",
         nullptr,
         {{kDrugClassSinusitisDoseClass, 32}, {kDrugAmoxicillin, 32}}},
        {"chronic, no previous therapy",
         {{Presentation(kAnswerChronic)}, {kFactorNoPreviousTherapy}},
         {182},
         5192},
        {"chronic, no previous therapy, oral",
         {{Presentation(kAnswerChronic)},
          {kFactorNoPreviousTherapy, kFactorNoOralOrPoorAbsorption}},
         {182},
         5192},
        {"acute bacterial",
         {{Presentation(kAnswerSinusitisAfterViralInfection)}, {}},
         {689},
         5222,
         "Viral upper respiratory",
         nullptr,
         {{kDrugAmoxicillin, 32}}},
        {"acute bacterial, oral and decongestants",
         {{Presentation(kAnswerSinusitisAfterViralInfection)},
          {kFactorNoOralOrPoorAbsorption, kFactorFailedDecongestants}},
         {689},
         5222,
         "Viral upper respiratory",
         nullptr,
         {{kDrugAmoxicillin, 32}}},
        {"acute bacterial, three items",
         {{Presentation(kAnswerSinusitisAfterViralInfection)},
          {kFactorNoOralOrPoorAbsorption, kFactorFailedDecongestants, kFactorSystemicToxicity}},
         {819},
         5233,
         "The recommended regimen provides specific",
         nullptr,
         {},
         {{0, kRouteIV}}},
        {"immunocompromised and toxic",
         {{Presentation(kAnswerViralUpperRespiratoryInfection)},
          {kFactorImmunocompromisedSkin, kFactorSystemicToxicity}},
         {786},
         5232,
         "Recommended empiric regimen provides broad",
         "Given this clinical presentation,   recommend immediate",
         {},
         {{0, kRouteIV}}},
        {"immunocompromised after surgery",
         {{Presentation(kAnswerSinusitisAfterViralInfection)},
          {kFactorImmunocompromisedSkin, kFactorRecentSinusSurgery}},
         {824},
         5235,
         "Recommended empiric regimen provides broad"},
        {"tube",
         {{Presentation(kAnswerTransnasalTube)}, {}},
         {827},
         5237,
         "Recommended regimen covers nosocomial",
         "Primary therapy is removal",
         {},
         {{0, kRouteIV}}},
        {"chronic",
         {{Presentation(kAnswerChronic)}, {}},
         {832},
         0,
         nullptr,
         "Antibiotics alone are usually not effective.\n\n "},
        {"chronic, apex, immunocompromised",
         {{Presentation(kAnswerChronic)},
          {kFactorOrbitalApexSyndrome, kFactorImmunocompromisedSkin}},
         {834},
         0,
         "Immunosuppressed patients with presenting",
         "Obtain emergent ophthalmologic consultation"},
        {"chronic, apex",
         {{Presentation(kAnswerChronic)}, {kFactorOrbitalApexSyndrome}},
         {835},
         0,
         "Orbital apex syndrome may",
         "Obtain emergent ophthalmologic and otolaryngologic"},
        {"chronic, immunocompromised",
         {{Presentation(kAnswerChronic)}, {kFactorImmunocompromisedSkin}},
         {836},
         0,
         nullptr,
         "Immunosuppressed patients are at risk of chronic"},
        {"nothing answered", {{}, {}}, {}, 0},
        {"viral with a tube, toxic",
         {{Presentation(kAnswerViralUpperRespiratoryInfection),
           Presentation(kAnswerTransnasalTube)},
          {kFactorSystemicToxicity}},
         {819},
         5233,
         "The recommended regimen provides specific",
         nullptr,
         {},
         {{0, kRouteIV}}},
    };
    // ExpectEmpiric checks the row against the module's empiric outcome and hands the outcome
    // back, so the group count can be checked on the same result.
    for (const RegimenCase& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleCase c(kSyndromeSinusitis);
        c.Fill(test.facts);
        // Every row, the nothing-answered one included, must yield exactly one group.
        EXPECT_EQ(ExpectEmpiric(c, test).groups.size(), 1u);
    }
}

// These notes are compared in full because the table above only matches their starts; the
// blank-line break, the leading space after it and the trailing double space must survive
// unchanged.
TEST(SinusitisEmpiric, ChronicTextsKeepTheirBytes) {
    ModuleCase chronic(kSyndromeSinusitis);
    chronic.Answer(kQuestionPresentation, kAnswerChronic);
    EXPECT_EQ(chronic.Empiric().groups[0].noteText,
              "Antibiotics alone are usually not effective.\n\n Consider consultation with "
              "otolaryngologist/allergist/immunologist for treatment of underlying allergic "
              "factors or evaluation of immunodeficiency, opportunistic infection, or structural "
              "abnormality.");
    ModuleCase fungal(kSyndromeSinusitis);
    fungal.Answer(kQuestionPresentation, kAnswerChronic).Factor(kFactorImmunocompromisedSkin);
    // The dereference expects the chronic immunocompromised case to carry a note; only its ending
    // is pinned here.
    EXPECT_THAT(*fungal.Empiric().groups[0].noteText,
                testing::EndsWith("aid in guiding therapy.  "));
}

// The orbital row above puts kRouteIV at regimen position 0. Here the route class for a drug with
// no oral restriction stays PO/IV, while the candidate route follows the regimen's intravenous
// override.
TEST(SinusitisEmpiric, IntravenousOverrideBeatsTheRouteClass) {
    ModuleCase c(kSyndromeSinusitis);
    c.Answer(kQuestionPresentation, kAnswerSinusitisAfterViralInfection)
        .Factor(kFactorOrbitalCellulitis);
    // Empiric runs first so the orbital regimen's override is in place when the candidate route is
    // asked for.
    c.Empiric();
    EXPECT_EQ(c.RouteClass(kOtherDrug), kRoutePOIV);
    EXPECT_EQ(c.CandidateRoute(kOtherDrug), kRouteIV);
}

// Orbital cellulitis or toxicity gives 14 days through rule 691 even for a chronic presentation,
// ahead of the chronic 10-day rule 184. A viral presentation needs an item other than no-oral to
// get the 10-day rule 185. The tube fires rule 1021 with zero days and empty text but a note.
TEST(SinusitisDuration, FirstRuleThatHolds) {
    struct Case {
        const char* name;
        CaseFacts facts;
        // Zero in this column means no rule is expected to fire, as in the nothing-answered and
        // untreated viral rows.
        RuleNumber rule;
        // Zero days goes with an empty text, whether no rule fired or the tube rule gives only a
        // note.
        std::int16_t days;
        std::string text;
        const char* note; // start; null: empty
    } cases[] = {
        {"orbital",
         {{Presentation(kAnswerSinusitisAfterViralInfection)}, {kFactorOrbitalCellulitis}},
         691,
         14,
         "14 days",
         "Antimicrobial duration is dependent"},
        {"toxic chronic",
         {{Presentation(kAnswerChronic)}, {kFactorSystemicToxicity}},
         691,
         14,
         "14 days",
         "Antimicrobial duration"},
        {"chronic",
         {{Presentation(kAnswerChronic)}, {}},
         184,
         10,
         "10 days",
         "Treat for at least 10 days"},
        {"viral with an item",
         {{Presentation(kAnswerViralUpperRespiratoryInfection)}, {kFactorRecentSinusSurgery}},
         185,
         10,
         "10 days"},
        {"viral with oral and another item",
         {{Presentation(kAnswerViralUpperRespiratoryInfection)},
          {kFactorNoOralOrPoorAbsorption, kFactorImmunocompromisedSkin}},
         185,
         10,
         "10 days"},
        {"acute bacterial",
         {{Presentation(kAnswerSinusitisAfterViralInfection)}, {}},
         185,
         10,
         "10 days"},
        {"viral, only oral",
         {{Presentation(kAnswerViralUpperRespiratoryInfection)}, {kFactorNoOralOrPoorAbsorption}},
         0,
         0,
         ""},
        {"viral, nothing ticked",
         {{Presentation(kAnswerViralUpperRespiratoryInfection)}, {}},
         0,
         0,
         ""},
        {"tube",
         {{Presentation(kAnswerTransnasalTube)}, {}},
         1021,
         0,
         "",
         "Treat for 2 days until culture"},
        {"nothing answered", {{}, {}}, 0, 0, ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleCase c(kSyndromeSinusitis);
        c.Fill(test.facts);
        // Duration is asked for one drug with no special class, so only the case facts choose the
        // rule.
        const DurationOutcome outcome = c.Duration(kOtherDrug);
        EXPECT_EQ(outcome.days, test.days);
        EXPECT_EQ(outcome.text, test.text);
        // A null note in the row means the note must be empty, not just that its start is left
        // unchecked.
        if (test.note == nullptr) {
            EXPECT_EQ(outcome.note, "");
        } else {
            EXPECT_THAT(outcome.note, StartsWith(test.note));
        }
        // ExpectOnlyRule makes sure the chosen duration rule fired with no other, or that none
        // fired when the row gives zero.
        ExpectOnlyRule(c, test.rule);
    }
}

// A caveat row: facts written with designated initializers, plus every caveat rule expected to
// fire, in firing order.
struct CaveatCase {
    const char* name;
    CaseFacts facts;
    std::vector<RuleNumber> rules;
};

// Each row isolates one caveat. Rule 690 fires for surgery only when a chosen drug lacks cover,
// not with no regimen or with a fluoroquinolone-class drug. Rule 823 fires for the
// immunocompromised surgical case unless cefepime is chosen. Rule 1156 needs a chosen regimen and
// an age of at least 16: the age-15 row fires nothing and the age-16 row fires it. Acute bacterial
// alone fires two caveats, 187 then 688.
TEST(SinusitisCaveats, EveryCaveatIsTestedOnItsOwn) {
    const CaveatCase cases[] = {
        {"acute bacterial",
         {.answers = {Presentation(kAnswerSinusitisAfterViralInfection)}},
         {187, 688}},
        {"viral, toxic",
         {.answers = {Presentation(kAnswerViralUpperRespiratoryInfection)},
          .factors = {kFactorSystemicToxicity}},
         {191}},
        {"immunocompromised, orbital",
         {.answers = {Presentation(kAnswerSinusitisAfterViralInfection)},
          .factors = {kFactorImmunocompromisedSkin, kFactorOrbitalCellulitis}},
         {193}},
        {"immunocompromised after surgery, regimen without cover",
         {.answers = {Presentation(kAnswerViralUpperRespiratoryInfection)},
          .factors = {kFactorImmunocompromisedSkin, kFactorRecentSinusSurgery},
          .chosenDrugs = {{kOtherDrug}}},
         {822, 823, 1156}},
        {"immunocompromised after surgery, regimen with the drug",
         {.answers = {Presentation(kAnswerViralUpperRespiratoryInfection)},
          .factors = {kFactorImmunocompromisedSkin, kFactorRecentSinusSurgery},
          .chosenDrugs = {{kDrugCefepime}}},
         {822, 1156}},
        {"immunocompromised after surgery, no regimen",
         {.answers = {Presentation(kAnswerViralUpperRespiratoryInfection)},
          .factors = {kFactorImmunocompromisedSkin, kFactorRecentSinusSurgery}},
         {822}},
        {"surgery, regimen without cover",
         {.answers = {Presentation(kAnswerViralUpperRespiratoryInfection)},
          .factors = {kFactorRecentSinusSurgery},
          .chosenDrugs = {{kOtherDrug}}},
         {690}},
        {"surgery, no regimen",
         {.answers = {Presentation(kAnswerViralUpperRespiratoryInfection)},
          .factors = {kFactorRecentSinusSurgery}},
         {}},
        {"surgery, quinolone from its class",
         {.answers = {Presentation(kAnswerViralUpperRespiratoryInfection)},
          .factors = {kFactorRecentSinusSurgery},
          .chosenDrugs = {{kOtherDrug, kDrugClassFluoroquinolones}}},
         {}},
        {"failed therapy",
         {.answers = {Presentation(kAnswerSinusitisAfterViralInfection)},
          .factors = {kFactorFailedAntibioticsFiveDays}},
         {825}},
        {"protracted, toxic",
         {.answers = {Presentation(kAnswerSinusitisAfterViralInfection)},
          .factors = {kFactorProtractedSymptoms, kFactorSystemicToxicity}},
         {191}},
        {"decongestants",
         {.answers = {Presentation(kAnswerSinusitisAfterViralInfection)},
          .factors = {kFactorFailedDecongestants}},
         {784}},
        {"chronic, atopy",
         {.answers = {Presentation(kAnswerChronic)}, .factors = {kFactorAtopyHistory}},
         {785}},
        {"chronic, immunocompromised",
         {.answers = {Presentation(kAnswerChronic)}, .factors = {kFactorImmunocompromisedSkin}},
         {785}},
        {"tube", {.answers = {Presentation(kAnswerTransnasalTube)}}, {830}},
        {"chronic, no previous therapy",
         {.answers = {Presentation(kAnswerChronic)}, .factors = {kFactorNoPreviousTherapy}},
         {837}},
        {"chronic", {.answers = {Presentation(kAnswerChronic)}}, {869}},
        {"age 15, immunocompromised, regimen",
         {.answers = {Presentation(kAnswerViralUpperRespiratoryInfection)},
          .factors = {kFactorImmunocompromisedSkin},
          .ageYears = 15,
          .chosenDrugs = {{kOtherDrug}}},
         {}},
        {"age 16, immunocompromised, regimen",
         {.answers = {Presentation(kAnswerViralUpperRespiratoryInfection)},
          .factors = {kFactorImmunocompromisedSkin},
          .ageYears = 16,
          .chosenDrugs = {{kOtherDrug}}},
         {1156}},
    };
    for (const CaveatCase& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleCase c(kSyndromeSinusitis);
        c.AgeYears(40).Fill(test.facts); // 40 unless the row gives the age
        // Caveats is called once and its result kept, so the fired rules and the texts both come
        // from that same evaluation.
        const std::vector<std::string> caveats = c.Caveats();
        EXPECT_THAT(c.FiredRules(), ElementsAreArray(test.rules));
        // The count check shows that each fired caveat rule adds exactly one text.
        EXPECT_EQ(caveats.size(), test.rules.size());
    }
}

// Coverage is judged through the drug's parent classes. Placing the plain drug under the second
// nosocomial class is enough to silence the surgical caveat that the same case raises without it.
TEST(SinusitisCaveats, RegimenClassesAreMatchedThroughTheHierarchy) {
    ModuleCase c(kSyndromeSinusitis);
    c.Answer(kQuestionPresentation, kAnswerViralUpperRespiratoryInfection)
        .Factor(kFactorRecentSinusSurgery)
        .DrugParent(kOtherDrug, kDrugClassNosocomialSecond);
    // The drug is chosen after its parent is set, so the hierarchy link already exists when
    // caveats are evaluated.
    c.ChosenDrug(kOtherDrug);
    EXPECT_THAT(c.Caveats(), IsEmpty());

    ModuleCase plain(kSyndromeSinusitis);
    plain.Answer(kQuestionPresentation, kAnswerViralUpperRespiratoryInfection)
        .Factor(kFactorRecentSinusSurgery)
        .ChosenDrug(kOtherDrug);
    // Without the class link the nosocomial caveat fires; its text continues "worsen or do not
    // improve", unlike the immunocompromised variant in the next test.
    EXPECT_THAT(plain.Caveats(),
                ElementsAre(StartsWith("Possible nosocomial pathogens not covered by the "
                                       "suggested regimen include Pseudomonas aeruginosa, "
                                       "Enterobacter species and Serratia marcescens. If patient's "
                                       "signs/symptoms worsen or do not improve")));
}

// The immunocompromised surgical case with an uncovering drug at age 40 gives three caveats in a
// fixed order. The nosocomial one uses its own continuation, "worsen and etiology", and the
// guaifenesin advice is matched in full.
TEST(SinusitisCaveats, TextsInOrder) {
    ModuleCase c(kSyndromeSinusitis);
    c.AgeYears(40)
        .Answer(kQuestionPresentation, kAnswerSinusitisAfterViralInfection)
        .Factor(kFactorImmunocompromisedSkin)
        .Factor(kFactorRecentSinusSurgery)
        .ChosenDrug(kOtherDrug);
    EXPECT_THAT(c.Caveats(),
                ElementsAre(StartsWith("Immunosuppressed patients require close follow-up"),
                            StartsWith("Possible nosocomial pathogens not covered by the "
                                       "suggested regimen include Pseudomonas aeruginosa, "
                                       "Enterobacter species and Serratia marcescens. If patient's "
                                       "signs/symptoms worsen and etiology"),
                            "Recommend adding adjunctive therapy: Guaifenesin 1200 mg PO every 12 "
                            "hours"));
}

// With nothing answered the route class is PO/IV through rule 952. Ticking the no-oral item
// switches it to IV through rule 968 for any drug, amoxicillin included.
TEST(SinusitisRouteClass, IntravenousOnlyWhenOralIsImpossible) {
    ModuleCase oral(kSyndromeSinusitis);
    EXPECT_EQ(oral.RouteClass(kOtherDrug), kRoutePOIV);
    EXPECT_THAT(oral.FiredRules(), ElementsAre(952));

    ModuleCase noOral(kSyndromeSinusitis);
    noOral.Factor(kFactorNoOralOrPoorAbsorption);
    EXPECT_EQ(noOral.RouteClass(kOtherDrug), kRouteIV);
    EXPECT_EQ(noOral.RouteClass(kDrugAmoxicillin), kRouteIV);
    // After two route queries on the same case the fired list still holds 968 only once, and 952
    // does not appear.
    EXPECT_THAT(noOral.FiredRules(), ElementsAre(968));
}

} // namespace
