// Surgical site infection module: depth answers, procedures and wound items
// through the dispatchers.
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

constexpr Pick Depth(ConceptId answer) {
    return {kQuestionAssociatedConditions, answer};
}

constexpr Pick Operation(ConceptId procedure) {
    return {kQuestionOperation, procedure};
}

TEST(SurgicalSiteInfectionFactors, GroupsByDepthAndProcedure) {
    const ChecklistCase cases[] = {
        {"prosthetic material",
         {{Depth(kAnswerProstheticMaterialInfection)}},
         {1268},
         {kFactorProstheticMaterialRemovable}},
        {"stitch depth",
         {{Depth(kAnswerSuperficialIncisionalInfection)}},
         {1269, 1272},
         {kFactorNoOralOrPoorAbsorptionSiteInfection, kFactorStitchAbscess,
          kFactorOnCephalosporin}},
        {"stitch depth with W4",
         {{Depth(kAnswerSuperficialIncisionalInfection), Depth(kAnswerPseudomonasRisk)}},
         {1269},
         {kFactorNoOralOrPoorAbsorptionSiteInfection, kFactorStitchAbscess}},
        {"cardiac, W3",
         {{Depth(kAnswerOtherSurgicalSiteInfection3), Operation(kAnswerCardiacSurgery)}},
         {1273},
         {kFactorSternalWound}},
        {"cardiac, prosthetic",
         {{Depth(kAnswerProstheticMaterialInfection), Operation(kAnswerCardiacSurgery)}},
         {1268, 1330},
         {kFactorProstheticMaterialRemovable, kFactorPacemaker, kFactorProstheticValveOrImplant}},
        {"vascular, W2",
         {{Depth(kAnswerOtherSurgicalSiteInfection2), Operation(kAnswerVascularSurgery)}},
         {1274, 1275},
         {kFactorInguinalWound, kFactorVascularGraft}},
        {"vascular, W1",
         {{Depth(kAnswerSuperficialIncisionalInfection), Operation(kAnswerVascularSurgery)}},
         {1269, 1272, 1274},
         {kFactorNoOralOrPoorAbsorptionSiteInfection, kFactorStitchAbscess, kFactorOnCephalosporin,
          kFactorInguinalWound}},
        {"vascular, W4",
         {{Depth(kAnswerPseudomonasRisk), Operation(kAnswerVascularSurgery)}},
         {1275},
         {kFactorVascularGraft}},
        {"neurosurgical, W3",
         {{Depth(kAnswerOtherSurgicalSiteInfection3), Operation(kAnswerSiteInfectionNeurosurgery)}},
         {1277},
         {kFactorBrainOrMeninges}},
        {"nothing", {}, {}, {}},
    };
    ExpectChecklists(kSyndromeSurgicalSiteInfection, cases);
    ModuleCase labels(kSyndromeSurgicalSiteInfection);
    labels.Fill({{Depth(kAnswerProstheticMaterialInfection), Operation(kAnswerCardiacSurgery)}});
    const std::vector<FactorView> items = labels.MitigatingFactors();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[2], (FactorView{kFactorProstheticValveOrImplant, kSyndromeSurgicalSiteInfection,
                                    "Infection involves prosthetic valve or other prosthesic "
                                    "implant involving aorta or myocardium "}));
}

constexpr char kCoversStaph[] =
    "The recommended antimicrobial therapy empirically covers Staphylococcus aureus and Group A "
    "streptococcus. Empiric";
constexpr char kCoversStaphToxic[] =
    "The recommended antimicrobial therapy empirically covers Staphylococcus aureus and Group A "
    "streptococcus. Severe";
constexpr char kCoversMrsa[] = "The recommended antimicrobial therapy empirically covers "
                               "methicillin-resistant Staphylococcus aureus and coagulase-negative "
                               "Staphylococcus. Empiric";
constexpr char kCoversMrsaToxic[] = "The recommended antimicrobial therapy empirically covers "
                                    "methicillin-resistant Staphylococcus aureus and "
                                    "coagulase-negative Staphylococcus. Severe";

TEST(SurgicalSiteInfectionEmpiric, FirstRuleThatHoldsDecides) {
    const RegimenCase cases[] = {
        {"valve",
         {{Depth(kAnswerProstheticMaterialInfection), Depth(kAnswerSuperficialIncisionalInfection),
           Operation(kAnswerCardiacSurgery)},
          {kFactorProstheticValveOrImplant, kFactorStitchAbscess}},
         {1335},
         0,
         nullptr,
         "For treatment recommendations of prosthetic valve"},
        {"stitch abscess",
         {{Depth(kAnswerSuperficialIncisionalInfection)}, {kFactorStitchAbscess}},
         {1334},
         0,
         nullptr,
         "Removal of the stitch is recommended."},
        {"W1, toxic",
         {{Depth(kAnswerSuperficialIncisionalInfection), Depth(kAnswerEarlySevereToxicity)}},
         {1279},
         5373,
         kCoversStaphToxic,
         nullptr,
         {},
         {{0, kRoutePO}}},
        {"W1",
         {{Depth(kAnswerSuperficialIncisionalInfection)}},
         {1278},
         5372,
         kCoversStaph,
         nullptr,
         {},
         {{0, kRoutePO}}},
        {"W1, no orals",
         {{Depth(kAnswerSuperficialIncisionalInfection)},
          {kFactorNoOralOrPoorAbsorptionSiteInfection}},
         {1280},
         5374,
         kCoversStaph},
        {"vascular, W2",
         {{Depth(kAnswerOtherSurgicalSiteInfection2), Operation(kAnswerVascularSurgery)}},
         {1280},
         5374,
         kCoversStaph},
        {"W1, cephalosporin",
         {{Depth(kAnswerSuperficialIncisionalInfection)}, {kFactorOnCephalosporin}},
         {1282},
         5375,
         kCoversMrsa},
        {"cardiac, sternal, W2",
         {{Depth(kAnswerOtherSurgicalSiteInfection2), Operation(kAnswerCardiacSurgery)},
          {kFactorSternalWound}},
         {1282},
         5375,
         kCoversMrsa},
        {"procedure 4526, cephalosporin, W3",
         {{Depth(kAnswerOtherSurgicalSiteInfection3), Operation(kAnswerOtherOperation3)},
          {kFactorOnCephalosporin}},
         {1282},
         5375,
         kCoversMrsa},
        {"vascular graft",
         {{Depth(kAnswerProstheticMaterialInfection), Operation(kAnswerVascularSurgery)},
          {kFactorVascularGraft}},
         {1282},
         5375,
         kCoversMrsa},
        {"neurosurgical, prosthetic",
         {{Depth(kAnswerProstheticMaterialInfection), Operation(kAnswerSiteInfectionNeurosurgery)}},
         {1282},
         5375,
         kCoversMrsa},
        {"neurosurgical, W2",
         {{Depth(kAnswerOtherSurgicalSiteInfection2), Operation(kAnswerSiteInfectionNeurosurgery)}},
         {1282},
         5375,
         kCoversMrsa},
        {"cardiac, W3",
         {{Depth(kAnswerOtherSurgicalSiteInfection3), Operation(kAnswerCardiacSurgery)}},
         {1282},
         5375,
         kCoversMrsa},
        {"cardiac, pacemaker",
         {{Depth(kAnswerProstheticMaterialInfection), Operation(kAnswerCardiacSurgery)},
          {kFactorPacemaker}},
         {1282},
         5375,
         kCoversMrsa},
        // Rule 1283 asks for all that rule 1280 asks and more, so 1280 answers first.
        {"W1, toxic, no orals",
         {{Depth(kAnswerSuperficialIncisionalInfection), Depth(kAnswerEarlySevereToxicity)},
          {kFactorNoOralOrPoorAbsorptionSiteInfection}},
         {1280},
         5374,
         kCoversStaph},
        {"W1, toxic, cephalosporin",
         {{Depth(kAnswerSuperficialIncisionalInfection), Depth(kAnswerEarlySevereToxicity)},
          {kFactorOnCephalosporin}},
         {1284},
         5377,
         kCoversMrsaToxic},
        {"procedure 4526, W2, toxic",
         {{Depth(kAnswerOtherSurgicalSiteInfection2), Depth(kAnswerEarlySevereToxicity),
           Operation(kAnswerOtherOperation3)}},
         {1284},
         5377,
         kCoversMrsaToxic},
        {"cardiac, W4",
         {{Depth(kAnswerPseudomonasRisk), Operation(kAnswerCardiacSurgery)}},
         {1285},
         5378,
         "The recommended antimicrobial therapy empirically covers methicillin-resistant "
         "Staphylococcus aureus, coagulase-negative Staphylococcus, and Pseudomonas aeruginosa. "
         "Empiric",
         nullptr,
         {{0, 2}}},
        {"W4, toxic",
         {{Depth(kAnswerPseudomonasRisk), Depth(kAnswerEarlySevereToxicity)}},
         {1288},
         5380,
         "The recommended antimicrobial therapy empirically covers methicillin-resistant "
         "Staphylococcus aureus, coagulase-negative Staphylococcus, and Pseudomonas aeruginosa. "
         "Severe",
         nullptr,
         {{0, 2}}},
        {"procedure 4523, W3",
         {{Depth(kAnswerOtherSurgicalSiteInfection3), Operation(kAnswerOtherOperation2)}},
         {1289},
         5382,
         "The recommended antimicrobial therapy empirically covers Staphylococcus aureus, Group A "
         "streptococcus, Streptococcus pneumonia"},
        {"procedure 4522, W2, toxic",
         {{Depth(kAnswerOtherSurgicalSiteInfection2), Depth(kAnswerEarlySevereToxicity),
           Operation(kAnswerOtherOperation1)}},
         {1290},
         5383,
         "The recommended antimicrobial therapy empirically covers Staphylococcus aureus, Group A "
         "Streptococcus, Streptococcus pneumonia"},
        {"procedure 4523, W4",
         {{Depth(kAnswerPseudomonasRisk), Operation(kAnswerOtherOperation2)}},
         {1316},
         5384,
         "The recommended antimicrobial therapy empirically covers methicillin-resistant "
         "Staphylococcus aureus, coagulase-negative Staphylococcus, as well as anaerobes.",
         nullptr,
         {{0, 2}}},
        {"vascular, inguinal and graft",
         {{Depth(kAnswerProstheticMaterialInfection), Operation(kAnswerVascularSurgery)},
          {kFactorInguinalWound, kFactorVascularGraft}},
         {1316},
         5384,
         "The recommended antimicrobial therapy empirically covers methicillin-resistant "
         "Staphylococcus aureus, coagulase-negative Staphylococcus, as well",
         nullptr,
         {{0, 2}}},
        {"cardiac, prosthetic",
         {{Depth(kAnswerProstheticMaterialInfection), Operation(kAnswerCardiacSurgery)}},
         {1316},
         5384,
         "The recommended antimicrobial therapy empirically covers methicillin-resistant "
         "Staphylococcus aureus, coagulase-negative Staphylococcus, as well",
         nullptr,
         {{0, 2}}},
        {"neurosurgical, CNS, W3",
         {{Depth(kAnswerOtherSurgicalSiteInfection3), Operation(kAnswerSiteInfectionNeurosurgery)},
          {kFactorBrainOrMeninges}},
         {1293},
         5385,
         "The recommended antimicrobial therapy empirically covers methicillin-resistant "
         "Staphylococcus aureus, coagulase-negative Staphylococcus, and Pseudomonas",
         nullptr,
         {{0, 1}}},
        {"neurosurgical, W4",
         {{Depth(kAnswerPseudomonasRisk), Operation(kAnswerSiteInfectionNeurosurgery)}},
         {1293},
         5385,
         "The recommended",
         nullptr,
         {{0, 1}}},
        {"procedure 4522, W2",
         {{Depth(kAnswerOtherSurgicalSiteInfection2), Operation(kAnswerOtherOperation1)}},
         {1294},
         5386,
         "The recommended antimicrobial therapy empirically covers gram-negative organisms and "
         "anaerobes."},
        {"vascular, inguinal, W2",
         {{Depth(kAnswerOtherSurgicalSiteInfection2), Operation(kAnswerVascularSurgery)},
          {kFactorInguinalWound}},
         {1294},
         5386,
         "The recommended antimicrobial therapy empirically covers gram-negative organisms and"},
        {"procedure 3904, W4",
         {{Depth(kAnswerPseudomonasRisk), Operation(kAnswerOtherOperation5)}},
         {1295},
         5387,
         "The recommended antimicrobial therapy empirically covers gram-negative organisms, "
         "including Pseudomonas aeruginosa as well as anaerobes.",
         nullptr,
         {{0, 2}}},
        {"procedure 4527, W2",
         {{Depth(kAnswerOtherSurgicalSiteInfection2), Operation(kAnswerOtherOperation4)}},
         {1296},
         5388,
         "The recommended antimicrobial therapy empirically covers gram-negative organisms, "
         "including Pseudomonas aeruginosa. Empiric"},
        {"procedure 4527, W3, toxic",
         {{Depth(kAnswerOtherSurgicalSiteInfection3), Depth(kAnswerEarlySevereToxicity),
           Operation(kAnswerOtherOperation4)}},
         {1297},
         5389,
         "The recommended antimicrobial therapy empirically covers gram-negative organisms, "
         "including Pseudomonas aeruginosa. Rapidly"},
        {"nothing", {}, {}, 0},
        {"W3 alone", {{Depth(kAnswerOtherSurgicalSiteInfection3)}}, {}, 0},
    };
    for (const RegimenCase& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleCase c(kSyndromeSurgicalSiteInfection);
        c.Fill(test.facts);
        ExpectEmpiric(c, test);
    }
}

TEST(SurgicalSiteInfectionEmpiric, OralOverrideBeatsTheIntravenousRouteClass) {
    ModuleCase c(kSyndromeSurgicalSiteInfection);
    c.Answer(kQuestionAssociatedConditions, kAnswerSuperficialIncisionalInfection);
    c.Empiric();
    EXPECT_EQ(c.RouteClass(kOtherDrug), kRouteIV);
    EXPECT_EQ(c.CandidateRoute(kOtherDrug), kRoutePO);
    EXPECT_THAT(c.FiredRules(), ElementsAre(1278, 1332));
}

TEST(SurgicalSiteInfectionDirected, AlwaysLeavesTheKnowledgeBaseOptions) {
    ModuleCase c(kSyndromeSurgicalSiteInfection);
    c.Fill({{Depth(kAnswerSuperficialIncisionalInfection), Operation(kAnswerCardiacSurgery)},
            {kFactorProstheticValveOrImplant}});
    c.Organism(kOrganismStaphylococcusAureus);
    const RegimenOutcome outcome = c.Directed();
    EXPECT_EQ(outcome.groups[0].managementId, 0);
    EXPECT_FALSE(outcome.groups[0].logicText.has_value());
    EXPECT_FALSE(outcome.groups[0].noteText.has_value());
    EXPECT_THAT(c.FiredRules(), IsEmpty());
}

TEST(SurgicalSiteInfectionDuration, FirstRuleThatHolds) {
    struct Case {
        const char* name;
        CaseFacts facts;
        RuleNumber rule;
        std::int16_t days;
        std::string text;
        const char* note; // start; null: empty
    } cases[] = {
        {"vascular graft",
         {{Depth(kAnswerProstheticMaterialInfection), Depth(kAnswerOtherSurgicalSiteInfection2),
           Operation(kAnswerVascularSurgery)}},
         451,
         14,
         "14 days",
         "Treat for 2 weeks"},
        {"removable hardware",
         {{Depth(kAnswerProstheticMaterialInfection), Operation(kAnswerOtherOperation3)},
          {kFactorProstheticMaterialRemovable}},
         452,
         42,
         "6 weeks",
         "Treat for 6 weeks from the date of the hardware removal"},
        {"hardware kept",
         {{Depth(kAnswerProstheticMaterialInfection), Operation(kAnswerSiteInfectionNeurosurgery)}},
         453,
         0,
         "",
         "Patient will need extended intravenous"},
        {"cardiac, W3",
         {{Depth(kAnswerOtherSurgicalSiteInfection3), Operation(kAnswerCardiacSurgery)}},
         454,
         42,
         "42 days",
         "Treat for 6 weeks from the date of last debridement"},
        {"cardiac, W3, debridement answer",
         {{Depth(kAnswerOtherSurgicalSiteInfection3),
           Operation(kAnswerCardiacSurgery),
           {kQuestionDebridement, kAnswerDebridementDone}}},
         0,
         0,
         "",
         nullptr},
        {"stitch depth",
         {{Depth(kAnswerSuperficialIncisionalInfection)}},
         455,
         14,
         "14 days",
         "Re-evaluate to determine"},
        {"stitch depth with W4",
         {{Depth(kAnswerSuperficialIncisionalInfection), Depth(kAnswerPseudomonasRisk)}},
         456,
         0,
         "",
         "Treatment duration should be determined"},
        {"W2", {{Depth(kAnswerOtherSurgicalSiteInfection2)}}, 456, 0, "", "Treatment duration"},
        {"nothing", {}, 0, 0, "", nullptr},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleCase c(kSyndromeSurgicalSiteInfection);
        c.Fill(test.facts);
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

TEST(SurgicalSiteInfectionCaveats, EveryCaveatIsTestedOnItsOwn) {
    struct Case {
        const char* name;
        CaseFacts facts;
        std::vector<RuleNumber> rules;
    } cases[] = {
        {"stitch abscess",
         {{Depth(kAnswerSuperficialIncisionalInfection)}, {kFactorStitchAbscess}},
         {}},
        {"valve",
         {{Depth(kAnswerProstheticMaterialInfection), Depth(kAnswerOtherSurgicalSiteInfection2),
           Operation(kAnswerCardiacSurgery)},
          {kFactorProstheticValveOrImplant}},
         {}},
        {"stitch depth", {{Depth(kAnswerSuperficialIncisionalInfection)}}, {457}},
        {"stitch depth, no orals",
         {{Depth(kAnswerSuperficialIncisionalInfection)},
          {kFactorNoOralOrPoorAbsorptionSiteInfection}},
         {458}},
        {"stitch depth, cephalosporin",
         {{Depth(kAnswerSuperficialIncisionalInfection)}, {kFactorOnCephalosporin}},
         {458}},
        {"W2", {{Depth(kAnswerOtherSurgicalSiteInfection2)}}, {465, 458, 459}},
        {"W4 with W1",
         {{Depth(kAnswerSuperficialIncisionalInfection), Depth(kAnswerPseudomonasRisk)}},
         {465, 458}},
        {"cardiac, prosthetic",
         {{Depth(kAnswerProstheticMaterialInfection), Operation(kAnswerCardiacSurgery)}},
         {465, 458, 459, 460}},
        {"neurosurgical, W3",
         {{Depth(kAnswerOtherSurgicalSiteInfection3), Operation(kAnswerSiteInfectionNeurosurgery)}},
         {465, 458, 459, 460}},
        {"W3 alone", {{Depth(kAnswerOtherSurgicalSiteInfection3)}}, {458, 459, 460}},
        {"vascular, stitch depth",
         {{Depth(kAnswerSuperficialIncisionalInfection), Operation(kAnswerVascularSurgery)}},
         {457, 463}},
        {"nothing", {}, {458, 459}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleCase c(kSyndromeSurgicalSiteInfection);
        c.Fill(test.facts);
        const std::vector<std::string> caveats = c.Caveats();
        EXPECT_THAT(c.FiredRules(), ElementsAreArray(test.rules));
        EXPECT_EQ(caveats.size(), test.rules.size());
    }
}

TEST(SurgicalSiteInfectionCaveats, TextsKeepTheirBytes) {
    ModuleCase c(kSyndromeSurgicalSiteInfection);
    c.Fill({{Depth(kAnswerProstheticMaterialInfection), Operation(kAnswerCardiacSurgery)}});
    EXPECT_THAT(
        c.Caveats(),
        ElementsAre("Obtain an immediate surgical consultation to evaluate the need for "
                    "surgical intervention.",
                    StartsWith("Obtain gram stain of exudate, as well as wound"),
                    "In patients who have resolving signs/symptoms of sepsis within 72 "
                    "hours of onset, one may consider changing the patient to oral "
                    "antimicrobial therapy; only when applicable. ",
                    "Obtain bone biopsy or deep tissue samples for cultures/susceptiblities "
                    "prior to initiating antimicrobial therapy unless the patient has "
                    "positive blood cultures with radiological evidence of osteomyelitis ."));
}

} // namespace
