/*
 * Tests the neutropenic fever syndrome module. Each scenario builds a fresh ModuleCase for the
 * syndrome and fills it with answers to the two yes/no questions, a risk answer and mitigating
 * factors. It then calls one entry point (empiric regimen, factors, duration, evaluation notes,
 * caveats, route or dose setup) and checks both the output and the exact ordered list of rules
 * that fired. Every scenario has its own ModuleCase, so fired rules never carry over between
 * scenarios. Texts are compared either whole or by prefix, using rfind(prefix, 0) == 0, which
 * holds only when the match starts at position 0.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "suite/concept_ids.h"
#include "tests/support/module_harness.h"
#include "tests/support/module_tables.h"

using namespace concepts;

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

// The two yes/no questions and the risk answers.
const Pick kQ1Yes{kQuestionNeutropenia, kAnswerYes};
// The Yes and No picks for each question let a row answer the two questions independently, so the
// tables can cover all four combinations.
const Pick kQ1No{kQuestionNeutropenia, kAnswerNo};
const Pick kQ2Yes{kQuestionFeverOrNeutropenia, kAnswerYes};
const Pick kQ2No{kQuestionFeverOrNeutropenia, kAnswerNo};
// All four risk picks answer the same question, and each row uses at most one of them. In the
// empiric table catheter and bacteremia select their own rules, mucositis falls to the no-evidence
// rule 1627, and hypotension gives rule 1662.
const Pick kCatheterRisk{kQuestionRiskConditions, kAnswerCatheterRelatedInfection};
const Pick kBacteremiaRisk{kQuestionRiskConditions, kAnswerPossibleBacteremia};
const Pick kMucositisRisk{kQuestionRiskConditions, kRiskSevereMucositis};
const Pick kHypotensionRisk{kQuestionRiskConditions, kRiskHypotension};

// Quoted in full, trailing blanks included, because the test below compares the note with
// EXPECT_EQ rather than by prefix.
const char kNoEvidenceNote[] =
    "Available data indicates no objective evidence of neutropenic fever. Given the available "
    "data, unable to recommend an appropriate antimicrobial regimen for this clinical syndrome.  ";
// The whole logic text for a neutropenic febrile patient with no risk answer, compared exactly.
const char kCommonPathogens[] =
    "Recommended regimen covers common pathogens (such as Pseudomonas aeruginosa, E. coli, "
    "Klebsiella spp. and Streptococcus viridans group) which cause febrile episodes in neutropenic "
    "patients (CID 25:551, 1997)";

// Rows pair facts with the expected fired rules, management id, logic text prefix and note prefix,
// with nullptr where no logic prefix is expected. ExpectEmpiric does the checking.
TEST(NeutropenicFeverEmpiric, FirstRuleThatHoldsDecides) {
    // The rows show precedence. "both, five days of fever" also carries a catheter risk yet
    // expects rule 1628. "unanswered" leaves the second question open, so no rule fires and the id
    // is 0.
    const RegimenCase cases[] = {
        {"catheter, afebrile",
         {{kQ1Yes, kQ2No, kCatheterRisk}},
         {2993},
         0,
         nullptr,
         "Available data indicates a symptomatic vascular"},
        {"bacteremia, afebrile",
         {{kQ1Yes, kQ2No, kBacteremiaRisk}},
         {2994},
         0,
         nullptr,
         "Available data indicates possible symptomatic bacteremia"},
        {"neither, bacteremia",
         {{kQ1No, kQ2No, kBacteremiaRisk}},
         {2975},
         0,
         nullptr,
         "Available data indicates possible infection, however"},
        {"febrile only, catheter",
         {{kQ1No, kQ2Yes, kCatheterRisk}},
         {2963},
         5499,
         "Recommended regimen covers methicillin-resistant"},
        {"febrile only, bacteremia",
         {{kQ1No, kQ2Yes, kBacteremiaRisk}},
         {2963},
         5499,
         "Recommended regimen covers methicillin-resistant"},
        {"febrile only, no risk",
         {{kQ1No, kQ2Yes}},
         {1627},
         0,
         nullptr,
         "Available data indicates no"},
        {"neutropenic only, other risk",
         {{kQ1Yes, kQ2No, kMucositisRisk}},
         {1627},
         0,
         nullptr,
         "Available data indicates no"},
        {"both, five days of fever",
         {{kQ1Yes, kQ2Yes, kCatheterRisk}, {kFactorFeverFiveDays}},
         {1628},
         5442,
         "Indicated patient has increased risk for infection complicated by Staphylococcus,"},
        {"both, no risk", {{kQ1Yes, kQ2Yes}}, {1629}, 5443, "Recommended regimen covers common"},
        {"both, three days of fever",
         {{kQ1Yes, kQ2Yes}, {kFactorFeverThreeToFiveDays}},
         {1662},
         5444,
         "Indicated patient has increased risk for infection complicated by methicillin"},
        {"both, a risk",
         {{kQ1Yes, kQ2Yes, kHypotensionRisk}},
         {1662},
         5444,
         "Indicated patient has increased risk for infection complicated by methicillin"},
        {"unanswered", {{kQ1Yes}}, {}, 0},
    };
    // SCOPED_TRACE tags any failure with the row name, and a new ModuleCase per row keeps each
    // row's fired rules separate.
    for (const RegimenCase& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleCase c(kSyndromeNeutropenicFever);
        c.Fill(test.facts);
        ExpectEmpiric(c, test);
    }
}

// Uses the same facts as the rows "febrile only, no risk" and "both, no risk", but here the first
// group's texts must match the constants character for character.
TEST(NeutropenicFeverEmpiric, TextsAreQuotedExactly) {
    ModuleCase noEvidence(kSyndromeNeutropenicFever);
    noEvidence.Fill({{kQ1No, kQ2Yes}});
    EXPECT_EQ(noEvidence.Empiric().groups[0].noteText, kNoEvidenceNote);

    ModuleCase common(kSyndromeNeutropenicFever);
    common.Fill({{kQ1Yes, kQ2Yes}});
    EXPECT_EQ(common.Empiric().groups[0].logicText, kCommonPathogens);
}

// With both questions Yes and no risk answer, four items come back, each checked by position, and
// four rules fire in this order.
TEST(NeutropenicFeverFactors, OfferedOnlyToNeutropenicFebrilePatients) {
    ModuleCase noRisk(kSyndromeNeutropenicFever);
    noRisk.Fill({{kQ1Yes, kQ2Yes}});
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

    // With a bacteremia answer the list shrinks to three and the five-day fever item moves to
    // index 1. The three-to-five-day item is the one withheld, and rule 1661 no longer fires.
    ModuleCase withRisk(kSyndromeNeutropenicFever);
    withRisk.Fill({{kQ1Yes, kQ2Yes, kBacteremiaRisk}});
    items = withRisk.MitigatingFactors();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[1].factor, kFactorFeverFiveDays);
    EXPECT_THAT(withRisk.FiredRules(), ElementsAre(1646, 1666, 2935));

    // A No to the second question yields an empty checklist.
    ModuleCase notFebrile(kSyndromeNeutropenicFever);
    notFebrile.Fill({{kQ1Yes, kQ2No}});
    EXPECT_THAT(notFebrile.MitigatingFactors(), IsEmpty());
}

// Each row expects a single fired rule and a note prefix. Days and text are not stored because
// every row expects 0 days and empty text.
struct DurationCase {
    const char* name;
    CaseFacts facts;
    RuleNumber rule;
    const char* noteStart;
};

// Rows cross neutrophils rising or low with persistent fever, a bacteremia answer, or neither. A
// bacteremia answer raises the minimum course stated in the note from 7 days to 14.
TEST(NeutropenicFeverDuration, NotesByFeverAndNeutrophilCourse) {
    const DurationCase cases[] = {
        {"rising, persistent 3-5",
         {{kQ1Yes, kQ2Yes}, {kFactorNeutrophilsRising, kFactorFeverThreeToFiveDays}},
         2936,
         "Persistent fever and absolute neutrophil count >=500 mm3:\n\nStop antibiotics"},
        {"rising, bacteremia",
         {{kQ1Yes, kQ2Yes, kBacteremiaRisk}, {kFactorNeutrophilsRising}},
         3324,
         "Afebrile within 3-5 days of treatment and absolute neutrophil count >=500 cells/mm3 for "
         "2 consecutive days:\n\nMay stop antibiotics 48 hours after afebrile. Therapy is "
         "typically continued for a minimum of 14 days."},
        {"low, persistent 5",
         {{kQ1Yes, kQ2Yes}, {kFactorFeverFiveDays}},
         2568,
         "Persistent fever and absolute neutrophil count <500 mm3:"},
        {"rising, afebrile",
         {{kQ1Yes, kQ2Yes}, {kFactorNeutrophilsRising}},
         2938,
         "Afebrile within 3-5 days of treatment and absolute neutrophil count >=500 cells/mm3 for "
         "2 consecutive days:\n\nMay stop antibiotics 48 hours after afebrile. Therapy is "
         "typically continued for a minimum of 7 days."},
        {"low, bacteremia",
         {{kQ1Yes, kQ2Yes, kBacteremiaRisk}},
         3323,
         "Afebrile within 3-5 days of treatment and absolute neutrophil count <500 "
         "cells/mm3:\n\nContinue therapy for a minimum of 14 days."},
        {"low, afebrile",
         {{kQ1Yes, kQ2Yes}},
         1647,
         "Afebrile within 3-5 days of treatment and absolute neutrophil count <500 "
         "cells/mm3:\n\nContinue therapy for a minimum of 7 days."},
    };
    for (const DurationCase& test : cases) {
        SCOPED_TRACE(test.name);
        ModuleCase c(kSyndromeNeutropenicFever);
        c.Fill(test.facts);
        DurationOutcome d = c.Duration(kOtherDrug);
        EXPECT_EQ(d.days, 0);
        EXPECT_EQ(d.text, "");
        // The prefix check fails unless the note starts with noteStart; on failure the whole note
        // is streamed into the message.
        EXPECT_EQ(d.note.rfind(test.noteStart, 0), 0u) << d.note;
        EXPECT_THAT(c.FiredRules(), ElementsAre(test.rule));
    }
}

// The febrile, non-neutropenic catheter case is the one here that yields a day count: 14, with
// matching text and note. The same answers without a risk answer fire nothing and leave the note
// empty.
TEST(NeutropenicFeverDuration, FebrileCatheterCaseGetsFourteenDays) {
    ModuleCase c(kSyndromeNeutropenicFever);
    c.Fill({{kQ1No, kQ2Yes, kCatheterRisk}});
    DurationOutcome d = c.Duration(kOtherDrug);
    EXPECT_EQ(d.days, 14);
    EXPECT_EQ(d.text, "14 days");
    EXPECT_EQ(d.note, "A longer duration may be needed. Duration is dependent on the patient's "
                      "response to therapy and absolute neutrophil count.");
    EXPECT_THAT(c.FiredRules(), ElementsAre(2972));

    ModuleCase none(kSyndromeNeutropenicFever);
    none.Fill({{kQ1No, kQ2Yes}});
    DurationOutcome nothing = none.Duration(kOtherDrug);
    EXPECT_EQ(nothing.days, 0);
    EXPECT_EQ(nothing.note, "");
    EXPECT_THAT(none.FiredRules(), IsEmpty());
}

// The transplant factor gives the culture note through rule 1648. A febrile non-neutropenic case
// with a bacteremia answer gives the physical exam note through 1649. Two No answers give none.
TEST(NeutropenicFeverEvaluationNotes, AtMostOneNote) {
    ModuleCase transplant(kSyndromeNeutropenicFever);
    transplant.Fill({{kQ1Yes, kQ2Yes}, {kFactorTransplant}});
    std::vector<std::string> notes = transplant.EvaluationNotes();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].rfind("As part of initial evaluation obtain cultures", 0), 0u);
    EXPECT_THAT(transplant.FiredRules(), ElementsAre(1648));

    ModuleCase catheter(kSyndromeNeutropenicFever);
    catheter.Fill({{kQ1No, kQ2Yes, kBacteremiaRisk}});
    notes = catheter.EvaluationNotes();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].rfind("Initial evaluation should consist of a thorough physical exam", 0),
              0u);
    EXPECT_THAT(catheter.FiredRules(), ElementsAre(1649));

    ModuleCase neither(kSyndromeNeutropenicFever);
    neither.Fill({{kQ1No, kQ2No}});
    EXPECT_THAT(neither.EvaluationNotes(), IsEmpty());
}

// Seven rules fire and seven caveats come back. The first is matched by prefix and the fifth is
// quoted whole, trailing space included.
TEST(NeutropenicFeverCaveats, ChecksAddInOrder) {
    // Transplant patient on an aminoglycoside regimen without vancomycin.
    ModuleCase c(kSyndromeNeutropenicFever);
    c.Fill({{kQ1Yes, kQ2Yes, kCatheterRisk}, {kFactorTransplant}});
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
    // Both fever factors are supplied together in one factor list.
    persistent.Fill(
        {{kQ1Yes, kQ2Yes, kMucositisRisk}, {kFactorFeverThreeToFiveDays, kFactorFeverFiveDays}});
    // ChosenDrug returns the case, so regimen drugs chain. The caveat texts are discarded and only
    // the fired rules are checked.
    persistent.ChosenDrug(kDrugVancomycin).ChosenDrug(kDrugAmphotericinB);
    persistent.Caveats();
    EXPECT_THAT(persistent.FiredRules(), ElementsAre(1638, 1665, 2940));

    // No regimen chosen: only the answer-driven checks.
    ModuleCase empty(kSyndromeNeutropenicFever);
    // With no drug chosen only rule 2941 fires, the last rule of the first scenario's list.
    empty.Fill({{kQ1Yes, kQ2Yes}});
    empty.Caveats();
    EXPECT_THAT(empty.FiredRules(), ElementsAre(2941));
}

// With no facts, an unlisted drug's route is IV/PO. Adding the clinically severe factor to the
// same case changes the next answer to IV, so the route follows the facts present at each call.
TEST(NeutropenicFeverRoute, DispatcherDefaultRoute) {
    ModuleCase c(kSyndromeNeutropenicFever);
    EXPECT_EQ(c.RouteClass(kOtherDrug), kRouteIVPO);
    c.Factor(kFactorClinicallySevere);
    EXPECT_EQ(c.RouteClass(kOtherDrug), kRouteIV);

    // IV/PO becomes IV for a patient who cannot take orals.
    ModuleCase oral(kSyndromeNeutropenicFever);
    // Here the route is read through CandidateRoute after an empiric run rather than through
    // RouteClass.
    oral.Factor(kFactorUnableToTakeOrals);
    oral.Empiric();
    EXPECT_EQ(oral.CandidateRoute(kOtherDrug), kRouteIV);
}

// Dose setup needs no facts. It yields cefepime at dose class 1 and fires rule 1934.
TEST(NeutropenicFeverDoseSetup, DefaultDoseClassOne) {
    ModuleCase c(kSyndromeNeutropenicFever);
    c.DoseSetup();
    EXPECT_THAT(c.DefaultDoseClasses(), ElementsAre(DrugSetting{kDrugCefepime, 1}));
    EXPECT_THAT(c.FiredRules(), ElementsAre(1934));
}

} // namespace
