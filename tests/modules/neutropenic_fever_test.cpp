#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "suite/concept_ids.h"
#include "tests/support/module_harness.h"

using namespace concepts;

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

constexpr ConceptId kOtherDrug = 999000003900ULL;

constexpr ConceptId kNone = 0;

// A case with the two yes/no answers (0: unanswered), a risk answer or none,
// and ticked factors.
void Build(ModuleCase& c, ConceptId q1, ConceptId q2, ConceptId risk,
           std::vector<ConceptId> factors = {}) {
    if (q1 != kNone) {
        c.Answer(kQuestionNeutropenia, q1);
    }
    if (q2 != kNone) {
        c.Answer(kQuestionFeverOrNeutropenia, q2);
    }
    if (risk != kNone) {
        c.Answer(kQuestionRiskConditions, risk);
    }
    for (ConceptId factor : factors) {
        c.Factor(factor);
    }
}

const char kNoEvidenceNote[] =
    "Available data indicates no objective evidence of neutropenic fever. Given the available "
    "data, unable to recommend an appropriate antimicrobial regimen for this clinical syndrome.  ";
const char kCommonPathogens[] =
    "Recommended regimen covers common pathogens (such as Pseudomonas aeruginosa, E. coli, "
    "Klebsiella spp. and Streptococcus viridans group) which cause febrile episodes in neutropenic "
    "patients (CID 25:551, 1997)";

struct EmpiricCase {
    const char* name;
    ConceptId q1, q2, risk;
    std::vector<ConceptId> factors;
    RuleNumber rule; // 0: no rule
    ManagementId id;
    bool logic; // the text went to the LogicText, else to the NoteText
    const char* textStart;
};

TEST(NeutropenicFeverEmpiric, FirstRuleThatHoldsDecides) {
    const EmpiricCase cases[] = {
        {"catheter, afebrile",
         kAnswerYes,
         kAnswerNo,
         kAnswerCatheterRelatedInfection,
         {},
         2993,
         0,
         false,
         "Available data indicates a symptomatic vascular"},
        {"bacteremia, afebrile",
         kAnswerYes,
         kAnswerNo,
         kAnswerPossibleBacteremia,
         {},
         2994,
         0,
         false,
         "Available data indicates possible symptomatic bacteremia"},
        {"neither, bacteremia",
         kAnswerNo,
         kAnswerNo,
         kAnswerPossibleBacteremia,
         {},
         2975,
         0,
         false,
         "Available data indicates possible infection, however"},
        {"febrile only, catheter",
         kAnswerNo,
         kAnswerYes,
         kAnswerCatheterRelatedInfection,
         {},
         2963,
         5499,
         true,
         "Recommended regimen covers methicillin-resistant"},
        {"febrile only, bacteremia",
         kAnswerNo,
         kAnswerYes,
         kAnswerPossibleBacteremia,
         {},
         2963,
         5499,
         true,
         "Recommended regimen covers methicillin-resistant"},
        {"febrile only, no risk",
         kAnswerNo,
         kAnswerYes,
         kNone,
         {},
         1627,
         0,
         false,
         "Available data indicates no"},
        {"neutropenic only, other risk",
         kAnswerYes,
         kAnswerNo,
         kRiskSevereMucositis,
         {},
         1627,
         0,
         false,
         "Available data indicates no"},
        {"both, five days of fever",
         kAnswerYes,
         kAnswerYes,
         kAnswerCatheterRelatedInfection,
         {kFactorFeverFiveDays},
         1628,
         5442,
         true,
         "Indicated patient has increased risk for infection complicated by Staphylococcus,"},
        {"both, no risk",
         kAnswerYes,
         kAnswerYes,
         kNone,
         {},
         1629,
         5443,
         true,
         "Recommended regimen covers common"},
        {"both, three days of fever",
         kAnswerYes,
         kAnswerYes,
         kNone,
         {kFactorFeverThreeToFiveDays},
         1662,
         5444,
         true,
         "Indicated patient has increased risk for infection complicated by methicillin"},
        {"both, a risk",
         kAnswerYes,
         kAnswerYes,
         kAnswerRiskConditionD,
         {},
         1662,
         5444,
         true,
         "Indicated patient has increased risk for infection complicated by methicillin"},
        {"unanswered", kAnswerYes, kNone, kNone, {}, 0, 0, false, nullptr},
    };
    for (const EmpiricCase& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleCase c(kSyndromeNeutropenicFever);
        Build(c, test.q1, test.q2, test.risk, test.factors);
        RegimenOutcome r = c.Empiric();
        EXPECT_EQ(r.groups[0].managementId, test.id);
        EXPECT_EQ(r.result, test.id != 0 ? 1 : 0);
        if (test.rule == 0) {
            EXPECT_THAT(c.FiredRules(), IsEmpty());
            EXPECT_FALSE(r.groups[0].logicText || r.groups[0].noteText);
            continue;
        }
        EXPECT_THAT(c.FiredRules(), ElementsAre(test.rule));
        const auto& set = test.logic ? r.groups[0].logicText : r.groups[0].noteText;
        const auto& unset = test.logic ? r.groups[0].noteText : r.groups[0].logicText;
        ASSERT_TRUE(set.has_value());
        EXPECT_EQ(set->rfind(test.textStart, 0), 0u) << *set;
        EXPECT_FALSE(unset.has_value());
    }
}

TEST(NeutropenicFeverEmpiric, TextsAreQuotedExactly) {
    ModuleCase noEvidence(kSyndromeNeutropenicFever);
    Build(noEvidence, kAnswerNo, kAnswerYes, kNone);
    EXPECT_EQ(noEvidence.Empiric().groups[0].noteText, kNoEvidenceNote);

    ModuleCase common(kSyndromeNeutropenicFever);
    Build(common, kAnswerYes, kAnswerYes, kNone);
    EXPECT_EQ(common.Empiric().groups[0].logicText, kCommonPathogens);
}

TEST(NeutropenicFeverFactors, OfferedOnlyToNeutropenicFebrilePatients) {
    ModuleCase noRisk(kSyndromeNeutropenicFever);
    Build(noRisk, kAnswerYes, kAnswerYes, kNone);
    std::vector<FactorView> items = noRisk.MitigatingFactors();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0],
              (FactorView{kFactorTransplant, kSyndromeNeutropenicFever, "S/P transplantation"}));
    EXPECT_EQ(items[1].label, "Patient has had persistent fevers for 3-5 days despite receiving "
                              "antimicrobial therapy.");
    EXPECT_EQ(items[2].label, "Patient has had persistent fevers for >= 5 days despite receiving "
                              "antimicrobial therapy.");
    EXPECT_EQ(items[3].label, "Anticipate absolute neutrophil count to increase >= 500 cell/mm3 "
                              "during antibiotic course");
    EXPECT_THAT(noRisk.FiredRules(), ElementsAre(1646, 1661, 1666, 2935));

    ModuleCase withRisk(kSyndromeNeutropenicFever);
    Build(withRisk, kAnswerYes, kAnswerYes, kAnswerPossibleBacteremia);
    items = withRisk.MitigatingFactors();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[1].factor, kFactorFeverFiveDays);
    EXPECT_THAT(withRisk.FiredRules(), ElementsAre(1646, 1666, 2935));

    ModuleCase notFebrile(kSyndromeNeutropenicFever);
    Build(notFebrile, kAnswerYes, kAnswerNo, kNone);
    EXPECT_THAT(notFebrile.MitigatingFactors(), IsEmpty());
}

struct DurationCase {
    const char* name;
    ConceptId q1, q2, risk;
    std::vector<ConceptId> factors;
    RuleNumber rule;
    const char* noteStart;
};

TEST(NeutropenicFeverDuration, NotesByFeverAndNeutrophilCourse) {
    const DurationCase cases[] = {
        {"rising, persistent 3-5",
         kAnswerYes,
         kAnswerYes,
         kNone,
         {kFactorNeutrophilsRising, kFactorFeverThreeToFiveDays},
         2936,
         "Persistent fever and absolute neutrophil count >=500 mm3:\n\nStop antibiotics"},
        {"rising, bacteremia",
         kAnswerYes,
         kAnswerYes,
         kAnswerPossibleBacteremia,
         {kFactorNeutrophilsRising},
         3324,
         "Afebrile within 3-5 days of treatment and absolute neutrophil count >=500 cells/mm3 for "
         "2 consecutive days:\n\nMay stop antibiotics 48 hours after afebrile. Therapy is "
         "typically continued for a minimum of 14 days."},
        {"low, persistent 5",
         kAnswerYes,
         kAnswerYes,
         kNone,
         {kFactorFeverFiveDays},
         2568,
         "Persistent fever and absolute neutrophil count <500 mm3:"},
        {"rising, afebrile",
         kAnswerYes,
         kAnswerYes,
         kNone,
         {kFactorNeutrophilsRising},
         2938,
         "Afebrile within 3-5 days of treatment and absolute neutrophil count >=500 cells/mm3 for "
         "2 consecutive days:\n\nMay stop antibiotics 48 hours after afebrile. Therapy is "
         "typically continued for a minimum of 7 days."},
        {"low, bacteremia",
         kAnswerYes,
         kAnswerYes,
         kAnswerPossibleBacteremia,
         {},
         3323,
         "Afebrile within 3-5 days of treatment and absolute neutrophil count <500 "
         "cells/mm3:\n\nContinue therapy for a minimum of 14 days."},
        {"low, afebrile",
         kAnswerYes,
         kAnswerYes,
         kNone,
         {},
         1647,
         "Afebrile within 3-5 days of treatment and absolute neutrophil count <500 "
         "cells/mm3:\n\nContinue therapy for a minimum of 7 days."},
    };
    for (const DurationCase& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleCase c(kSyndromeNeutropenicFever);
        Build(c, test.q1, test.q2, test.risk, test.factors);
        DurationOutcome d = c.Duration(kOtherDrug);
        EXPECT_EQ(d.days, 0);
        EXPECT_EQ(d.text, "");
        EXPECT_EQ(d.note.rfind(test.noteStart, 0), 0u) << d.note;
        EXPECT_THAT(c.FiredRules(), ElementsAre(test.rule));
    }
}

TEST(NeutropenicFeverDuration, FebrileCatheterCaseGetsFourteenDays) {
    ModuleCase c(kSyndromeNeutropenicFever);
    Build(c, kAnswerNo, kAnswerYes, kAnswerCatheterRelatedInfection);
    DurationOutcome d = c.Duration(kOtherDrug);
    EXPECT_EQ(d.days, 14);
    EXPECT_EQ(d.text, "14 days");
    EXPECT_EQ(d.note, "A longer duration may be needed. Duration is dependent on the patient's "
                      "response to therapy and absolute neutrophil count.");
    EXPECT_THAT(c.FiredRules(), ElementsAre(2972));

    ModuleCase none(kSyndromeNeutropenicFever);
    Build(none, kAnswerNo, kAnswerYes, kNone);
    DurationOutcome nothing = none.Duration(kOtherDrug);
    EXPECT_EQ(nothing.days, 0);
    EXPECT_EQ(nothing.note, "");
    EXPECT_THAT(none.FiredRules(), IsEmpty());
}

TEST(NeutropenicFeverEvaluationNotes, AtMostOneNote) {
    ModuleCase transplant(kSyndromeNeutropenicFever);
    Build(transplant, kAnswerYes, kAnswerYes, kNone, {kFactorTransplant});
    std::vector<std::string> notes = transplant.EvaluationNotes();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].rfind("As part of initial evaluation obtain cultures", 0), 0u);
    EXPECT_THAT(transplant.FiredRules(), ElementsAre(1648));

    ModuleCase catheter(kSyndromeNeutropenicFever);
    Build(catheter, kAnswerNo, kAnswerYes, kAnswerPossibleBacteremia);
    notes = catheter.EvaluationNotes();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].rfind("Initial evaluation should consist of a thorough physical exam", 0),
              0u);
    EXPECT_THAT(catheter.FiredRules(), ElementsAre(1649));

    ModuleCase neither(kSyndromeNeutropenicFever);
    Build(neither, kAnswerNo, kAnswerNo, kNone);
    EXPECT_THAT(neither.EvaluationNotes(), IsEmpty());
}

TEST(NeutropenicFeverCaveats, ChecksAddInOrder) {
    // Transplant patient on an aminoglycoside regimen without vancomycin.
    ModuleCase c(kSyndromeNeutropenicFever);
    Build(c, kAnswerYes, kAnswerYes, kAnswerCatheterRelatedInfection, {kFactorTransplant});
    c.ChosenDrug(kDrugClassAminoglycosides, 0, {kRouteIV});
    std::vector<std::string> caveats = c.Caveats();
    EXPECT_THAT(c.FiredRules(), ElementsAre(1634, 1635, 1636, 1637, 1638, 2932, 2941));
    ASSERT_EQ(caveats.size(), 7u);
    EXPECT_EQ(caveats[0].rfind("If CMV antigen or PCR positive", 0), 0u);
    EXPECT_EQ(caveats[4], "Consider ID consult, as well as changing to different antibiotics, if "
                          "patient develops evidence of progressive disease or complications "
                          "(e.g., onset of abdominal pain, pulmonary infiltrates, worsening "
                          "lesions). ");

    // Vancomycin in the regimen, a risk answer that excludes rule 1635,
    // fevers for 3-5 days and an antifungal after five days.
    ModuleCase persistent(kSyndromeNeutropenicFever);
    Build(persistent, kAnswerYes, kAnswerYes, kRiskSevereMucositis,
          {kFactorFeverThreeToFiveDays, kFactorFeverFiveDays});
    persistent.ChosenDrug(kDrugVancomycin).ChosenDrug(kDrugAmphotericinB);
    persistent.Caveats();
    EXPECT_THAT(persistent.FiredRules(), ElementsAre(1638, 1665, 2940));

    // No regimen chosen: only the answer-driven checks.
    ModuleCase empty(kSyndromeNeutropenicFever);
    Build(empty, kAnswerYes, kAnswerYes, kNone);
    empty.Caveats();
    EXPECT_THAT(empty.FiredRules(), ElementsAre(2941));
}

TEST(NeutropenicFeverRoute, DispatcherDefaultRoute) {
    ModuleCase c(kSyndromeNeutropenicFever);
    EXPECT_EQ(c.RouteClass(kOtherDrug), kRouteIVPO);
    c.Factor(kFactorClinicallySevere);
    EXPECT_EQ(c.RouteClass(kOtherDrug), kRouteIV);

    // IV/PO becomes IV for a patient who cannot take orals.
    ModuleCase oral(kSyndromeNeutropenicFever);
    oral.Factor(kFactorUnableToTakeOrals);
    oral.Empiric();
    EXPECT_EQ(oral.CandidateRoute(kOtherDrug), kRouteIV);
}

TEST(NeutropenicFeverDoseSetup, DefaultDoseClassOne) {
    ModuleCase c(kSyndromeNeutropenicFever);
    c.DoseSetup();
    EXPECT_THAT(c.DefaultDoseClasses(), ElementsAre(DrugSetting{kDrugCefepime, 1}));
    EXPECT_THAT(c.FiredRules(), ElementsAre(1934));
}

} // namespace
