// Sinusitis module: the presentation answers and checklist items through the
// dispatchers.
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/modules/module_test_helpers.h"
#include "tests/support/module_harness.h"

// The cases below name only the parts of a case that matter to them.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::StartsWith;

constexpr ConceptId kSyndrome = 34950000000900ULL;
constexpr ConceptId kQuestion = 31670000000900ULL;
constexpr ConceptId kS1 = 42330000000900ULL;
constexpr ConceptId kS2 = 42340000000908ULL;
constexpr ConceptId kS3 = 6260000000905ULL;
constexpr ConceptId kS4 = 39010000000902ULL;

constexpr ConceptId kSurg = 42410000000904ULL;
constexpr ConceptId kOrbit = 42420000000909ULL;
constexpr ConceptId kImm = 43060000000902ULL;
constexpr ConceptId kTox = 42400000000901ULL;
constexpr ConceptId kDecong = 42430000000906ULL;
constexpr ConceptId kFail5 = 42440000000903ULL;
constexpr ConceptId kRecur = 42450000000900ULL;
constexpr ConceptId kProtr = 42460000000902ULL;
constexpr ConceptId kNoPrev = 42470000000908ULL;
constexpr ConceptId kApex = 42490000000907ULL;
constexpr ConceptId kAtopy = 42500000000902ULL;
constexpr ConceptId kOral = 35460000000906ULL;

constexpr ConceptId kDrug870 = 870000003909ULL;
constexpr ConceptId kDrug4737 = 47370000000900ULL;
constexpr ConceptId kQuinolones = 21860000003905ULL;
constexpr ConceptId kDrug1544 = 15440000003901ULL;
constexpr ConceptId kClass4060 = 40600000000904ULL;
constexpr ConceptId kOtherDrug = 990000003901ULL;

struct CaseSetup {
    std::vector<ConceptId> answers;
    std::vector<ConceptId> factors;
};

void Build(ModuleCase& c, const CaseSetup& setup) {
    for (ConceptId answer : setup.answers) {
        c.Answer(kQuestion, answer);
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
        {"nothing answered", {}, {684}, {kOral}},
        {"viral", {kS1}, {223, 684}, {kSurg, kOrbit, kImm, kTox, kOral}},
        {"acute bacterial",
         {kS2},
         {224, 684},
         {kTox, kDecong, kFail5, kRecur, kProtr, kOrbit, kImm, kSurg, kOral}},
        {"chronic", {kS3}, {225, 684}, {kNoPrev, kImm, kApex, kAtopy, kOral}},
        {"tube only", {kS4}, {}, {}},
        {"viral with tube", {kS1, kS4}, {223}, {kSurg, kOrbit, kImm, kTox}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleCase c(kSyndrome);
        Build(c, {test.answers, {}});
        EXPECT_THAT(FactorIds(c.MitigatingFactors()), ElementsAreArray(test.items));
        EXPECT_THAT(c.FiredRules(), ElementsAreArray(test.rules));
    }
}

TEST(SinusitisFactors, LabelsAreTheModulesOwn) {
    ModuleCase c(kSyndrome);
    c.Answer(kQuestion, kS2);
    const std::vector<FactorView> items = c.MitigatingFactors();
    ASSERT_EQ(items.size(), 9u);
    EXPECT_EQ(items[2],
              (FactorView{kFail5, kSyndrome, "Failure of antibiotic therapy after 5 days "}));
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
        {"viral, nothing ticked", {{kS1}, {}}, 155, 0, nullptr, "Antibiotic therapy is not"},
        {"viral, only oral ticked", {{kS1}, {kOral}}, 155, 0, nullptr, "Antibiotic therapy is not"},
        {"viral after surgery", {{kS1}, {kSurg}}, 168, 5192, "Recommended regimen covers likely"},
        {"orbital",
         {{kS2}, {kOrbit}},
         686,
         5221,
         nullptr,
         "Given this clinical presentation, Staph",
         true},
        {"orbital after surgery",
         {{kS1}, {kSurg, kOrbit}},
         771,
         5224,
         "Recent surgical history",
         "Given this clinical presentation, Staphylococcus aureus as well",
         true},
        {"toxic after surgery",
         {{kS2}, {kSurg, kTox}},
         692,
         5223,
         "Recent surgical exposure",
         nullptr,
         true},
        {"immunocompromised",
         {{kS1}, {kImm}},
         821,
         5445,
         nullptr,
         "Immunosuppressed patients need close",
         false,
         {{kDrug870, 33}}},
        {"immunocompromised, failed",
         {{kS2}, {kImm, kFail5}},
         178,
         5193,
         "Recommended empiric regimen provides broad",
         "Worsening localized",
         false,
         {{kDrug870, 32}, {kDrug4737, 32}}},
        {"protracted", {{kS2}, {kProtr}}, 180, 5192, "Viral upper respiratory"},
        {"early recurrence",
         {{kS2}, {kRecur}},
         181,
         5446,
         "Viral upper respiratory",
         nullptr,
         false,
         {{kDrug4737, 32}, {kDrug870, 32}}},
        {"chronic, no previous therapy", {{kS3}, {kNoPrev}}, 182, 5192},
        {"chronic, no previous therapy, oral", {{kS3}, {kNoPrev, kOral}}, 182, 5192},
        {"acute bacterial",
         {{kS2}, {}},
         689,
         5222,
         "Viral upper respiratory",
         nullptr,
         false,
         {{kDrug870, 32}}},
        {"acute bacterial, oral and decongestants",
         {{kS2}, {kOral, kDecong}},
         689,
         5222,
         "Viral upper respiratory",
         nullptr,
         false,
         {{kDrug870, 32}}},
        {"acute bacterial, three items",
         {{kS2}, {kOral, kDecong, kTox}},
         819,
         5233,
         "The recommended regimen provides specific",
         nullptr,
         true},
        {"immunocompromised and toxic",
         {{kS1}, {kImm, kTox}},
         786,
         5232,
         "Recommended empiric regimen provides broad",
         "Given this clinical presentation,   recommend immediate",
         true},
        {"immunocompromised after surgery",
         {{kS2}, {kImm, kSurg}},
         824,
         5235,
         "Recommended empiric regimen provides broad"},
        {"tube",
         {{kS4}, {}},
         827,
         5237,
         "Recommended regimen covers nosocomial",
         "Primary therapy is removal",
         true},
        {"chronic",
         {{kS3}, {}},
         832,
         0,
         nullptr,
         "Antibiotics alone are usually not effective.\n\n "},
        {"chronic, apex, immunocompromised",
         {{kS3}, {kApex, kImm}},
         834,
         0,
         "Immunosuppressed patients with presenting",
         "Obtain emergent ophthalmologic consultation"},
        {"chronic, apex",
         {{kS3}, {kApex}},
         835,
         0,
         "Orbital apex syndrome may",
         "Obtain emergent ophthalmologic and otolaryngologic"},
        {"chronic, immunocompromised",
         {{kS3}, {kImm}},
         836,
         0,
         nullptr,
         "Immunosuppressed patients are at risk of chronic"},
        {"nothing answered", {{}, {}}, 0, 0},
        {"viral with a tube, toxic",
         {{kS1, kS4}, {kTox}},
         819,
         5233,
         "The recommended regimen provides specific",
         nullptr,
         true},
    };
    for (const EmpiricCase& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleCase c(kSyndrome);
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
    ModuleCase chronic(kSyndrome);
    chronic.Answer(kQuestion, kS3);
    EXPECT_EQ(chronic.Empiric().groups[0].noteText,
              "Antibiotics alone are usually not effective.\n\n Consider consultation with "
              "otolaryngologist/allergist/immunologist for treatment of underlying allergic "
              "factors or evaluation of immunodeficiency, opportunistic infection, or structural "
              "abnormality.");
    ModuleCase fungal(kSyndrome);
    fungal.Answer(kQuestion, kS3).Factor(kImm);
    EXPECT_THAT(*fungal.Empiric().groups[0].noteText,
                testing::EndsWith("aid in guiding therapy.  "));
}

TEST(SinusitisEmpiric, IntravenousOverrideBeatsTheRouteClass) {
    ModuleCase c(kSyndrome);
    c.Answer(kQuestion, kS2).Factor(kOrbit);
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
        {"orbital", {{kS2}, {kOrbit}}, 691, 14, "14 days", "Antimicrobial duration is dependent"},
        {"toxic chronic", {{kS3}, {kTox}}, 691, 14, "14 days", "Antimicrobial duration"},
        {"chronic", {{kS3}, {}}, 184, 10, "10 days", "Treat for at least 10 days"},
        {"viral with an item", {{kS1}, {kSurg}}, 185, 10, "10 days"},
        {"viral with oral and another item", {{kS1}, {kOral, kImm}}, 185, 10, "10 days"},
        {"acute bacterial", {{kS2}, {}}, 185, 10, "10 days"},
        {"viral, only oral", {{kS1}, {kOral}}, 0, 0, ""},
        {"viral, nothing ticked", {{kS1}, {}}, 0, 0, ""},
        {"tube", {{kS4}, {}}, 1021, 0, "", "Treat for 2 days until culture"},
        {"nothing answered", {{}, {}}, 0, 0, ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleCase c(kSyndrome);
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
        {"acute bacterial", {{kS2}, {}}, {187, 688}},
        {"viral, toxic", {{kS1}, {kTox}}, {191}},
        {"immunocompromised, orbital", {{kS2}, {kImm, kOrbit}}, {193}},
        {"immunocompromised after surgery, regimen without cover",
         {{kS1}, {kImm, kSurg}},
         {822, 823, 1156},
         40,
         {kOtherDrug}},
        {"immunocompromised after surgery, regimen with the drug",
         {{kS1}, {kImm, kSurg}},
         {822, 1156},
         40,
         {kDrug1544}},
        {"immunocompromised after surgery, no regimen", {{kS1}, {kImm, kSurg}}, {822}},
        {"surgery, regimen without cover", {{kS1}, {kSurg}}, {690}, 40, {kOtherDrug}},
        {"surgery, no regimen", {{kS1}, {kSurg}}, {}},
        {"surgery, quinolone from its class",
         {{kS1}, {kSurg}},
         {},
         40,
         {kOtherDrug},
         {kQuinolones}},
        {"failed therapy", {{kS2}, {kFail5}}, {825}},
        {"protracted, toxic", {{kS2}, {kProtr, kTox}}, {191}},
        {"decongestants", {{kS2}, {kDecong}}, {784}},
        {"chronic, atopy", {{kS3}, {kAtopy}}, {785}},
        {"chronic, immunocompromised", {{kS3}, {kImm}}, {785}},
        {"tube", {{kS4}, {}}, {830}},
        {"chronic, no previous therapy", {{kS3}, {kNoPrev}}, {837}},
        {"chronic", {{kS3}, {}}, {869}},
        {"age 15, immunocompromised, regimen", {{kS1}, {kImm}}, {}, 15, {kOtherDrug}},
        {"age 16, immunocompromised, regimen", {{kS1}, {kImm}}, {1156}, 16, {kOtherDrug}},
    };
    for (const CaveatCase& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleCase c(kSyndrome);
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
    ModuleCase c(kSyndrome);
    c.Answer(kQuestion, kS1).Factor(kSurg).DrugParent(kOtherDrug, kClass4060);
    c.ChosenDrug(kOtherDrug);
    EXPECT_THAT(c.Caveats(), IsEmpty());

    ModuleCase plain(kSyndrome);
    plain.Answer(kQuestion, kS1).Factor(kSurg).ChosenDrug(kOtherDrug);
    EXPECT_THAT(plain.Caveats(),
                ElementsAre(StartsWith("Possible nosocomial pathogens not covered by the "
                                       "suggested regimen include Pseudomonas aeruginosa, "
                                       "Enterobacter species and Serratia marcescens. If patient's "
                                       "signs/symptoms worsen or do not improve")));
}

TEST(SinusitisCaveats, TextsInOrder) {
    ModuleCase c(kSyndrome);
    c.AgeYears(40).Answer(kQuestion, kS2).Factor(kImm).Factor(kSurg).ChosenDrug(kOtherDrug);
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
    ModuleCase oral(kSyndrome);
    EXPECT_EQ(oral.RouteClass(kOtherDrug), kRoutePOIV);
    EXPECT_THAT(oral.FiredRules(), ElementsAre(952));

    ModuleCase noOral(kSyndrome);
    noOral.Factor(kOral);
    EXPECT_EQ(noOral.RouteClass(kOtherDrug), kRouteIV);
    EXPECT_EQ(noOral.RouteClass(kDrug870), kRouteIV);
    EXPECT_THAT(noOral.FiredRules(), ElementsAre(968));
}

} // namespace
