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

using namespace concepts;

// The cases below name only the parts of a case that matter to them.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::StartsWith;

constexpr ConceptId kOtherDrug = 990000003901ULL;

struct CaseSetup {
    std::vector<ConceptId> answers;
    std::vector<ConceptId> factors;
};

void Build(ModuleCase& c, const CaseSetup& setup) {
    for (ConceptId answer : setup.answers) {
        c.Answer(kQuestionPresentation, answer);
    }
    for (ConceptId factor : setup.factors) {
        c.Factor(factor);
    }
}

TEST(SinusitisFactors, GroupsByPresentationAndOralItemUnlessTube) {
    struct Case {
        const char* name;
        std::vector<ConceptId> answers;
        std::vector<RuleNumber> rules;
        std::vector<ConceptId> items;
    } cases[] = {
        {"nothing answered", {}, {684}, {kFactorNoOralOrPoorAbsorption}},
        {"viral",
         {kAnswerViralUpperRespiratoryInfection},
         {223, 684},
         {kFactorRecentSinusSurgery, kFactorOrbitalCellulitis, kFactorImmunocompromisedSkin,
          kFactorSystemicToxicity, kFactorNoOralOrPoorAbsorption}},
        {"acute bacterial",
         {kAnswerSinusitisAfterViralInfection},
         {224, 684},
         {kFactorSystemicToxicity, kFactorFailedDecongestants, kFactorFailedAntibioticsFiveDays,
          kFactorEarlyRecurrence, kFactorProtractedSymptoms, kFactorOrbitalCellulitis,
          kFactorImmunocompromisedSkin, kFactorRecentSinusSurgery, kFactorNoOralOrPoorAbsorption}},
        {"chronic",
         {kAnswerChronic},
         {225, 684},
         {kFactorNoPreviousTherapy, kFactorImmunocompromisedSkin, kFactorOrbitalApexSyndrome,
          kFactorAtopyHistory, kFactorNoOralOrPoorAbsorption}},
        {"tube only", {kAnswerTransnasalTube}, {}, {}},
        {"viral with tube",
         {kAnswerViralUpperRespiratoryInfection, kAnswerTransnasalTube},
         {223},
         {kFactorRecentSinusSurgery, kFactorOrbitalCellulitis, kFactorImmunocompromisedSkin,
          kFactorSystemicToxicity}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleCase c(kSyndromeSinusitis);
        Build(c, {test.answers, {}});
        EXPECT_THAT(FactorIds(c.MitigatingFactors()), ElementsAreArray(test.items));
        EXPECT_THAT(c.FiredRules(), ElementsAreArray(test.rules));
    }
}

TEST(SinusitisFactors, LabelsAreTheModulesOwn) {
    ModuleCase c(kSyndromeSinusitis);
    c.Answer(kQuestionPresentation, kAnswerSinusitisAfterViralInfection);
    const std::vector<FactorView> items = c.MitigatingFactors();
    ASSERT_EQ(items.size(), 9u);
    EXPECT_EQ(items[2], (FactorView{kFactorFailedAntibioticsFiveDays, kSyndromeSinusitis,
                                    "Failure of antibiotic therapy after 5 days "}));
    EXPECT_EQ(items[6].label, "Immunocompromised (e.g., diabetic, 3rd trimester pregnancy, steroid "
                              "treatment, neutropenia, deferoxamine therapy, AIDS)");
    EXPECT_EQ(items[8].label, "Unable to take oral medication or GI absorption is inadequate");
}

struct EmpiricCase {
    const char* name;
    CaseSetup setup;
    RuleNumber rule; // 0: no rule holds
    ManagementId id;
    const char* logic; // start of the LogicText; null: none
    const char* note;  // start of the NoteText; null: none
    bool intravenous;  // route 3 for every drug
    std::vector<DrugSetting> doseClasses;
};

TEST(SinusitisEmpiric, FirstRuleThatHoldsDecides) {
    const EmpiricCase cases[] = {
        {"viral, nothing ticked",
         {{kAnswerViralUpperRespiratoryInfection}, {}},
         155,
         0,
         nullptr,
         "Antibiotic therapy is not"},
        {"viral, only oral ticked",
         {{kAnswerViralUpperRespiratoryInfection}, {kFactorNoOralOrPoorAbsorption}},
         155,
         0,
         nullptr,
         "Antibiotic therapy is not"},
        {"viral after surgery",
         {{kAnswerViralUpperRespiratoryInfection}, {kFactorRecentSinusSurgery}},
         168,
         5192,
         "Recommended regimen covers likely"},
        {"orbital",
         {{kAnswerSinusitisAfterViralInfection}, {kFactorOrbitalCellulitis}},
         686,
         5221,
         nullptr,
         "Given this clinical presentation, Staph",
         true},
        {"orbital after surgery",
         {{kAnswerViralUpperRespiratoryInfection},
          {kFactorRecentSinusSurgery, kFactorOrbitalCellulitis}},
         771,
         5224,
         "Recent surgical history",
         "Given this clinical presentation, Staphylococcus aureus as well",
         true},
        {"toxic after surgery",
         {{kAnswerSinusitisAfterViralInfection},
          {kFactorRecentSinusSurgery, kFactorSystemicToxicity}},
         692,
         5223,
         "Recent surgical exposure",
         nullptr,
         true},
        {"immunocompromised",
         {{kAnswerViralUpperRespiratoryInfection}, {kFactorImmunocompromisedSkin}},
         821,
         5445,
         nullptr,
         "Immunosuppressed patients need close",
         false,
         {{kDrugAmoxicillin, 33}}},
        {"immunocompromised, failed",
         {{kAnswerSinusitisAfterViralInfection},
          {kFactorImmunocompromisedSkin, kFactorFailedAntibioticsFiveDays}},
         178,
         5193,
         "Recommended empiric regimen provides broad",
         "Worsening localized",
         false,
         {{kDrugAmoxicillin, 32}, {kDrugClassSinusitisDoseClass, 32}}},
        {"protracted",
         {{kAnswerSinusitisAfterViralInfection}, {kFactorProtractedSymptoms}},
         180,
         5192,
         "Viral upper respiratory"},
        {"early recurrence",
         {{kAnswerSinusitisAfterViralInfection}, {kFactorEarlyRecurrence}},
         181,
         5446,
         "Viral upper respiratory",
         nullptr,
         false,
         {{kDrugClassSinusitisDoseClass, 32}, {kDrugAmoxicillin, 32}}},
        {"chronic, no previous therapy", {{kAnswerChronic}, {kFactorNoPreviousTherapy}}, 182, 5192},
        {"chronic, no previous therapy, oral",
         {{kAnswerChronic}, {kFactorNoPreviousTherapy, kFactorNoOralOrPoorAbsorption}},
         182,
         5192},
        {"acute bacterial",
         {{kAnswerSinusitisAfterViralInfection}, {}},
         689,
         5222,
         "Viral upper respiratory",
         nullptr,
         false,
         {{kDrugAmoxicillin, 32}}},
        {"acute bacterial, oral and decongestants",
         {{kAnswerSinusitisAfterViralInfection},
          {kFactorNoOralOrPoorAbsorption, kFactorFailedDecongestants}},
         689,
         5222,
         "Viral upper respiratory",
         nullptr,
         false,
         {{kDrugAmoxicillin, 32}}},
        {"acute bacterial, three items",
         {{kAnswerSinusitisAfterViralInfection},
          {kFactorNoOralOrPoorAbsorption, kFactorFailedDecongestants, kFactorSystemicToxicity}},
         819,
         5233,
         "The recommended regimen provides specific",
         nullptr,
         true},
        {"immunocompromised and toxic",
         {{kAnswerViralUpperRespiratoryInfection},
          {kFactorImmunocompromisedSkin, kFactorSystemicToxicity}},
         786,
         5232,
         "Recommended empiric regimen provides broad",
         "Given this clinical presentation,   recommend immediate",
         true},
        {"immunocompromised after surgery",
         {{kAnswerSinusitisAfterViralInfection},
          {kFactorImmunocompromisedSkin, kFactorRecentSinusSurgery}},
         824,
         5235,
         "Recommended empiric regimen provides broad"},
        {"tube",
         {{kAnswerTransnasalTube}, {}},
         827,
         5237,
         "Recommended regimen covers nosocomial",
         "Primary therapy is removal",
         true},
        {"chronic",
         {{kAnswerChronic}, {}},
         832,
         0,
         nullptr,
         "Antibiotics alone are usually not effective.\n\n "},
        {"chronic, apex, immunocompromised",
         {{kAnswerChronic}, {kFactorOrbitalApexSyndrome, kFactorImmunocompromisedSkin}},
         834,
         0,
         "Immunosuppressed patients with presenting",
         "Obtain emergent ophthalmologic consultation"},
        {"chronic, apex",
         {{kAnswerChronic}, {kFactorOrbitalApexSyndrome}},
         835,
         0,
         "Orbital apex syndrome may",
         "Obtain emergent ophthalmologic and otolaryngologic"},
        {"chronic, immunocompromised",
         {{kAnswerChronic}, {kFactorImmunocompromisedSkin}},
         836,
         0,
         nullptr,
         "Immunosuppressed patients are at risk of chronic"},
        {"nothing answered", {{}, {}}, 0, 0},
        {"viral with a tube, toxic",
         {{kAnswerViralUpperRespiratoryInfection, kAnswerTransnasalTube},
          {kFactorSystemicToxicity}},
         819,
         5233,
         "The recommended regimen provides specific",
         nullptr,
         true},
    };
    for (const EmpiricCase& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleCase c(kSyndromeSinusitis);
        Build(c, test.setup);
        const RegimenOutcome outcome = c.Empiric();
        ASSERT_EQ(outcome.groups.size(), 1u);
        EXPECT_EQ(outcome.result, test.id != 0 ? 1 : 0);
        ExpectDecidedGroup(c, outcome.groups[0], test.rule, test.id, test.logic, test.note);
        if (test.intravenous) {
            EXPECT_THAT(c.RouteOverrides(), ElementsAre(DrugSetting{0, kRouteIV}));
        } else {
            EXPECT_THAT(c.RouteOverrides(), IsEmpty());
        }
        EXPECT_THAT(c.DoseClasses(), ElementsAreArray(test.doseClasses));
    }
}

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
    EXPECT_THAT(*fungal.Empiric().groups[0].noteText,
                testing::EndsWith("aid in guiding therapy.  "));
}

TEST(SinusitisEmpiric, IntravenousOverrideBeatsTheRouteClass) {
    ModuleCase c(kSyndromeSinusitis);
    c.Answer(kQuestionPresentation, kAnswerSinusitisAfterViralInfection)
        .Factor(kFactorOrbitalCellulitis);
    c.Empiric();
    EXPECT_EQ(c.RouteClass(kOtherDrug), kRoutePOIV);
    EXPECT_EQ(c.CandidateRoute(kOtherDrug), kRouteIV);
}

TEST(SinusitisDuration, FirstRuleThatHolds) {
    struct Case {
        const char* name;
        CaseSetup setup;
        RuleNumber rule;
        std::int16_t days;
        std::string text;
        const char* note; // start; null: empty
    } cases[] = {
        {"orbital",
         {{kAnswerSinusitisAfterViralInfection}, {kFactorOrbitalCellulitis}},
         691,
         14,
         "14 days",
         "Antimicrobial duration is dependent"},
        {"toxic chronic",
         {{kAnswerChronic}, {kFactorSystemicToxicity}},
         691,
         14,
         "14 days",
         "Antimicrobial duration"},
        {"chronic", {{kAnswerChronic}, {}}, 184, 10, "10 days", "Treat for at least 10 days"},
        {"viral with an item",
         {{kAnswerViralUpperRespiratoryInfection}, {kFactorRecentSinusSurgery}},
         185,
         10,
         "10 days"},
        {"viral with oral and another item",
         {{kAnswerViralUpperRespiratoryInfection},
          {kFactorNoOralOrPoorAbsorption, kFactorImmunocompromisedSkin}},
         185,
         10,
         "10 days"},
        {"acute bacterial", {{kAnswerSinusitisAfterViralInfection}, {}}, 185, 10, "10 days"},
        {"viral, only oral",
         {{kAnswerViralUpperRespiratoryInfection}, {kFactorNoOralOrPoorAbsorption}},
         0,
         0,
         ""},
        {"viral, nothing ticked", {{kAnswerViralUpperRespiratoryInfection}, {}}, 0, 0, ""},
        {"tube", {{kAnswerTransnasalTube}, {}}, 1021, 0, "", "Treat for 2 days until culture"},
        {"nothing answered", {{}, {}}, 0, 0, ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleCase c(kSyndromeSinusitis);
        Build(c, test.setup);
        const DurationOutcome outcome = c.Duration(kOtherDrug);
        EXPECT_EQ(outcome.days, test.days);
        EXPECT_EQ(outcome.text, test.text);
        if (test.note == nullptr) {
            EXPECT_EQ(outcome.note, "");
        } else {
            EXPECT_THAT(outcome.note, StartsWith(test.note));
        }
        ExpectOnlyRule(c, test.rule);
    }
}

struct CaveatCase {
    const char* name;
    CaseSetup setup;
    std::vector<RuleNumber> rules;
    int age = 40;
    std::vector<ConceptId> chosenDrugs = {};
    std::vector<ConceptId> chosenClasses = {}; // the class each chosen drug came from
};

TEST(SinusitisCaveats, EveryCaveatIsTestedOnItsOwn) {
    const CaveatCase cases[] = {
        {"acute bacterial", {{kAnswerSinusitisAfterViralInfection}, {}}, {187, 688}},
        {"viral, toxic",
         {{kAnswerViralUpperRespiratoryInfection}, {kFactorSystemicToxicity}},
         {191}},
        {"immunocompromised, orbital",
         {{kAnswerSinusitisAfterViralInfection},
          {kFactorImmunocompromisedSkin, kFactorOrbitalCellulitis}},
         {193}},
        {"immunocompromised after surgery, regimen without cover",
         {{kAnswerViralUpperRespiratoryInfection},
          {kFactorImmunocompromisedSkin, kFactorRecentSinusSurgery}},
         {822, 823, 1156},
         40,
         {kOtherDrug}},
        {"immunocompromised after surgery, regimen with the drug",
         {{kAnswerViralUpperRespiratoryInfection},
          {kFactorImmunocompromisedSkin, kFactorRecentSinusSurgery}},
         {822, 1156},
         40,
         {kDrugCefepime}},
        {"immunocompromised after surgery, no regimen",
         {{kAnswerViralUpperRespiratoryInfection},
          {kFactorImmunocompromisedSkin, kFactorRecentSinusSurgery}},
         {822}},
        {"surgery, regimen without cover",
         {{kAnswerViralUpperRespiratoryInfection}, {kFactorRecentSinusSurgery}},
         {690},
         40,
         {kOtherDrug}},
        {"surgery, no regimen",
         {{kAnswerViralUpperRespiratoryInfection}, {kFactorRecentSinusSurgery}},
         {}},
        {"surgery, quinolone from its class",
         {{kAnswerViralUpperRespiratoryInfection}, {kFactorRecentSinusSurgery}},
         {},
         40,
         {kOtherDrug},
         {kDrugClassFluoroquinolones}},
        {"failed therapy",
         {{kAnswerSinusitisAfterViralInfection}, {kFactorFailedAntibioticsFiveDays}},
         {825}},
        {"protracted, toxic",
         {{kAnswerSinusitisAfterViralInfection},
          {kFactorProtractedSymptoms, kFactorSystemicToxicity}},
         {191}},
        {"decongestants",
         {{kAnswerSinusitisAfterViralInfection}, {kFactorFailedDecongestants}},
         {784}},
        {"chronic, atopy", {{kAnswerChronic}, {kFactorAtopyHistory}}, {785}},
        {"chronic, immunocompromised", {{kAnswerChronic}, {kFactorImmunocompromisedSkin}}, {785}},
        {"tube", {{kAnswerTransnasalTube}, {}}, {830}},
        {"chronic, no previous therapy", {{kAnswerChronic}, {kFactorNoPreviousTherapy}}, {837}},
        {"chronic", {{kAnswerChronic}, {}}, {869}},
        {"age 15, immunocompromised, regimen",
         {{kAnswerViralUpperRespiratoryInfection}, {kFactorImmunocompromisedSkin}},
         {},
         15,
         {kOtherDrug}},
        {"age 16, immunocompromised, regimen",
         {{kAnswerViralUpperRespiratoryInfection}, {kFactorImmunocompromisedSkin}},
         {1156},
         16,
         {kOtherDrug}},
    };
    for (const CaveatCase& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleCase c(kSyndromeSinusitis);
        c.AgeYears(test.age);
        Build(c, test.setup);
        for (std::size_t i = 0; i < test.chosenDrugs.size(); ++i) {
            c.ChosenDrug(test.chosenDrugs[i],
                         i < test.chosenClasses.size() ? test.chosenClasses[i] : 0);
        }
        const std::vector<std::string> caveats = c.Caveats();
        EXPECT_THAT(c.FiredRules(), ElementsAreArray(test.rules));
        EXPECT_EQ(caveats.size(), test.rules.size());
    }
}

TEST(SinusitisCaveats, RegimenClassesAreMatchedThroughTheHierarchy) {
    ModuleCase c(kSyndromeSinusitis);
    c.Answer(kQuestionPresentation, kAnswerViralUpperRespiratoryInfection)
        .Factor(kFactorRecentSinusSurgery)
        .DrugParent(kOtherDrug, kDrugClassNosocomialSecond);
    c.ChosenDrug(kOtherDrug);
    EXPECT_THAT(c.Caveats(), IsEmpty());

    ModuleCase plain(kSyndromeSinusitis);
    plain.Answer(kQuestionPresentation, kAnswerViralUpperRespiratoryInfection)
        .Factor(kFactorRecentSinusSurgery)
        .ChosenDrug(kOtherDrug);
    EXPECT_THAT(plain.Caveats(),
                ElementsAre(StartsWith("Possible nosocomial pathogens not covered by the "
                                       "suggested regimen include Pseudomonas aeruginosa, "
                                       "Enterobacter species and Serratia marcescens. If patient's "
                                       "signs/symptoms worsen or do not improve")));
}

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

TEST(SinusitisRouteClass, IntravenousOnlyWhenOralIsImpossible) {
    ModuleCase oral(kSyndromeSinusitis);
    EXPECT_EQ(oral.RouteClass(kOtherDrug), kRoutePOIV);
    EXPECT_THAT(oral.FiredRules(), ElementsAre(952));

    ModuleCase noOral(kSyndromeSinusitis);
    noOral.Factor(kFactorNoOralOrPoorAbsorption);
    EXPECT_EQ(noOral.RouteClass(kOtherDrug), kRouteIV);
    EXPECT_EQ(noOral.RouteClass(kDrugAmoxicillin), kRouteIV);
    EXPECT_THAT(noOral.FiredRules(), ElementsAre(968));
}

} // namespace
