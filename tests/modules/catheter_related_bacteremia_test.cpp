/*
 * Tests the catheter-related bacteremia module through the ModuleCase harness. The checklist
 * appears only once an organism is entered, and the empiric regimen without an organism only sends
 * the user to the sepsis module. The directed regimen picks a management id from the organism,
 * catheter removal, the septic factors and the susceptibility results, and the case must call Lend
 * before Directed for any organism rule to fire. OrganismHierarchy builds an organism hierarchy
 * record in the engine context, so rules that name a genus match species and subspecies below it.
 * Table tests then cover durations and caveats, which are keyed on the catheter answer.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/kb_record.h"
#include "suite/concept_ids.h"
#include "tests/modules/module_test_helpers.h"
#include "tests/support/module_harness.h"
#include "tests/support/module_tables.h"

using namespace concepts;

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Optional;

// No rule names this organism: Directed gives management id 0 and fires nothing, even with Lend.
constexpr ConceptId kUnnamedOrganism = 99990000000901ULL;

// The Duration note whenever a septic factor is ticked; those rows also expect 0 days and empty
// text.
constexpr char kResponseNote[] = "Duration of anti-microbial therapy should be based on response";

// The catheter answers K1, K2 and K3.
const Pick kHemodialysisLine{kQuestionCatheter, kAnswerHemodialysisCatheterOrFistula};
const Pick kPermanentLine{kQuestionCatheter, kAnswerPermanentTunneledOrImplantedCatheter};
// K3 drops the redness item from the checklist (compare the S. aureus K1 and K3 cases) and changes
// which caveats fire.
const Pick kOtherLine{kQuestionCatheter, kAnswerOther};

// Writes value low byte first into two bytes that already exist. The caller must have sized the
// vector to at least offset + 2, as the header constructor does with kKbHeaderSize. For example,
// 0x0102 becomes bytes 0x02, 0x01. Bits above 16 are dropped.
void PutU16(std::vector<std::uint8_t>& bytes, std::size_t offset, unsigned value) {
    bytes[offset] = static_cast<std::uint8_t>(value & 0xff);
    bytes[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

// Appends eight bytes, low byte first, so each call grows the record by 8 after the fixed-size
// header.
void PutU64(std::vector<std::uint8_t>& bytes, std::uint64_t value) {
    for (int i = 0; i < 8; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// An organism hierarchy ("Vocab Org", sorted by child) loaded into a case.
class OrganismHierarchy {
  public:
    // Sorts the pairs, which orders them by child and then by parent, and writes the entry count
    // at offset 0 and kKbVocabOrg at kKbTypeOffset. It then appends one 16-byte child/parent entry
    // per pair after the header, so three relations make kKbHeaderSize + 48 bytes. The count goes
    // through PutU16, so only its low 16 bits are stored. The record is passed to CopyKbRecord and
    // the result is stored in ctx_->kbVocabOrg, which the destructor frees.
    OrganismHierarchy(EngineContext* ctx, std::vector<std::pair<ConceptId, ConceptId>> relations)
        : ctx_(ctx) {
        std::sort(relations.begin(), relations.end());
        std::vector<std::uint8_t> bytes(kKbHeaderSize, 0);
        PutU16(bytes, 0, static_cast<unsigned>(relations.size()));
        PutU16(bytes, kKbTypeOffset, kKbVocabOrg);
        for (const auto& [child, parent] : relations) {
            PutU64(bytes, child);
            PutU64(bytes, parent);
        }
        ctx_->kbVocabOrg = CopyKbRecord(bytes);
    }
    // Frees the context's slot, so the hierarchy must be destroyed before the case that owns ctx_.
    // Declaring it after the case, as the tests do, gives that order.
    ~OrganismHierarchy() { FreeRecord(&ctx_->kbVocabOrg); }
    // Copying is disabled so the one stored record is freed only once.
    OrganismHierarchy(const OrganismHierarchy&) = delete;
    OrganismHierarchy& operator=(const OrganismHierarchy&) = delete;

  private:
    // Not owned here; it points into the ModuleCase's context.
    EngineContext* ctx_;
};

// With no organism the checklist is empty. Any organism gives 813. The hemodialysis (K1) and
// permanent (K2) lines add 814 and the redness item, and K3 leaves them out. S. aureus adds 816
// with the endocarditis item, while the 116197008 and 2785000 organisms add 817, which ends at
// persistent bacteremia.
TEST(CatheterRelatedBacteremiaModule, ChecklistNeedsAnOrganism) {
    const ChecklistCase cases[] = {
        {"no organism", {.answers = {kHemodialysisLine}}, {}, {}},
        {"S. aureus, K1",
         {.answers = {kHemodialysisLine}, .organisms = {kOrganismStaphylococcusAureus}},
         {813, 814, 816},
         {kFactorCatheterRemoved, kFactorSepticThrombosis, kFactorSepticShock,
          kFactorCatheterSiteRedness, kFactorPersistentBacteremia, kFactorFeverDespiteAntibiotics,
          kFactorEndocarditisRisk}},
        {"S. aureus, K3",
         {.answers = {kOtherLine}, .organisms = {kOrganismStaphylococcusAureus}},
         {813, 816},
         {kFactorCatheterRemoved, kFactorSepticThrombosis, kFactorSepticShock,
          kFactorPersistentBacteremia, kFactorFeverDespiteAntibiotics, kFactorEndocarditisRisk}},
        {"116197008",
         {.answers = {kPermanentLine}, .organisms = {kOrganismCoagulaseNegativeStaphylococci}},
         {813, 814, 817},
         {kFactorCatheterRemoved, kFactorSepticThrombosis, kFactorSepticShock,
          kFactorCatheterSiteRedness, kFactorPersistentBacteremia}},
        {"2785000",
         {.answers = {kPermanentLine}, .organisms = {kOrganismEnterococci}},
         {813, 814, 817},
         {kFactorCatheterRemoved, kFactorSepticThrombosis, kFactorSepticShock,
          kFactorCatheterSiteRedness, kFactorPersistentBacteremia}},
        {"other organism",
         {.answers = {kPermanentLine}, .organisms = {kOrganismCatheterRemovalA}},
         {813, 814},
         {kFactorCatheterRemoved, kFactorSepticThrombosis, kFactorSepticShock,
          kFactorCatheterSiteRedness}},
    };
    ExpectChecklists(kSyndromeCatheterRelatedBacteremia, cases);
}

TEST(CatheterRelatedBacteremiaModule, ChecklistLabels) {
    ModuleCase c(kSyndromeCatheterRelatedBacteremia);
    c.Fill({.answers = {kHemodialysisLine}, .organisms = {kOrganismStaphylococcusAureus}});
    std::vector<std::string> labels;
    // The range-for keeps whatever MitigatingFactors returns alive for the whole loop.
    for (const FactorView& item : c.MitigatingFactors()) {
        EXPECT_EQ(item.syndromeId, kSyndromeCatheterRelatedBacteremia);
        labels.push_back(item.label);
    }
    EXPECT_THAT(labels,
                ElementsAre("Catheter removed", "Evidence of septic thrombosis or embolism",
                            "Patient in septic shock",
                            "Redness or swelling over the catheter (or fistula) site",
                            "Bacteremia persistent (multiple positive blood cultures over several "
                            "days)",
                            "Persistent fevers or positive blood cultures despite antibiotics",
                            "Patient with risk factors for endocarditis (such as prosthetic "
                            "valve) or new murmur"));
}

// With only the catheter answered, Empiric returns one group with no therapy, the sepsis redirect
// note and rule 1028. Once an organism is known, the note is gone and no rule fires. The note
// contains a double space and is compared exactly.
TEST(CatheterRelatedBacteremiaModule, EmpiricSendsTheUserToSepsis) {
    ModuleCase c(kSyndromeCatheterRelatedBacteremia);
    c.Answer(kQuestionCatheter, kAnswerHemodialysisCatheterOrFistula);
    const RegimenOutcome outcome = c.Empiric();
    EXPECT_EQ(outcome.result, 0);
    ASSERT_EQ(outcome.groups.size(), 1u);
    EXPECT_EQ(outcome.groups[0].managementId, 0);
    EXPECT_EQ(outcome.groups[0].logicText, std::nullopt);
    EXPECT_THAT(outcome.groups[0].noteText,
                Optional(std::string("For treatment recommendations of suspected "
                                     "catheter-related bloodstream infection when blood cultures "
                                     "are still pending, please go to the sepsis module.  "
                                     "Negative blood cultures generally rule out catheter-related "
                                     "bloodstream infection.")));
    EXPECT_THAT(c.FiredRules(), ElementsAre(1028));

    ModuleCase known(kSyndromeCatheterRelatedBacteremia);
    known.Organism(kOrganismStaphylococcusAureus);
    // The Empiric call and FiredRules both come from the same case, known.
    EXPECT_EQ(known.Empiric().groups[0].noteText, std::nullopt);
    EXPECT_THAT(known.FiredRules(), IsEmpty());
}

// Each row gives the single directed rule and management id. For 2785000, thrombosis, or shock
// together with persistence, gives 793, while shock alone gives 3394. For 52499004, a kept
// catheter gives 795, and so does a removed one without results or with shock or thrombosis.
// Removal with results and no septic factor gives 3391. Genus organisms given directly match their
// own rules, and an organism no rule names gives 0.
TEST(CatheterRelatedBacteremiaModule, DirectedRegimenByOrganism) {
    struct Row {
        const char* name;
        CaseFacts line;
        // 0 also means management id 0; ExpectOnlyRule then checks that nothing fired.
        RuleNumber rule; // 0: none
        ManagementId id;
    };
    const std::vector<Row> rows = {
        {"2785000 with thrombosis",
         {.answers = {kHemodialysisLine},
          .factors = {kFactorSepticThrombosis},
          .organisms = {kOrganismEnterococci}},
         793,
         5227},
        {"2785000 with shock and persistence",
         {.answers = {kHemodialysisLine},
          .factors = {kFactorSepticShock, kFactorPersistentBacteremia},
          .organisms = {kOrganismEnterococci}},
         793,
         5227},
        {"2785000 with shock only",
         {.answers = {kHemodialysisLine},
          .factors = {kFactorSepticShock},
          .organisms = {kOrganismEnterococci}},
         3394,
         5538},
        {"58683007",
         {.answers = {kHemodialysisLine}, .organisms = {kOrganismEnterobacterSpecies}},
         794,
         5228},
        {"42025004",
         {.answers = {kHemodialysisLine}, .organisms = {kOrganismCatheterEnterobacterGroupA}},
         794,
         5228},
        {"75972000",
         {.answers = {kHemodialysisLine}, .organisms = {kOrganismCatheterEnterobacterGroupB}},
         794,
         5228},
        {"52499004 kept catheter",
         {.answers = {kHemodialysisLine},
          .organisms = {kOrganismPseudomonasAeruginosa},
          .results = {{kOrganismPseudomonasAeruginosa, kDrugGentamicin, 1.0f}}},
         795,
         5229},
        {"52499004 removed, no results",
         {.answers = {kHemodialysisLine},
          .factors = {kFactorCatheterRemoved},
          .organisms = {kOrganismPseudomonasAeruginosa}},
         795,
         5229},
        {"52499004 removed, shock",
         {.answers = {kHemodialysisLine},
          .factors = {kFactorCatheterRemoved, kFactorSepticShock},
          .organisms = {kOrganismPseudomonasAeruginosa},
          .results = {{kOrganismPseudomonasAeruginosa, kDrugGentamicin, 1.0f}}},
         795,
         5229},
        {"52499004 removed, thrombosis",
         {.answers = {kHemodialysisLine},
          .factors = {kFactorCatheterRemoved, kFactorSepticThrombosis},
          .organisms = {kOrganismPseudomonasAeruginosa},
          .results = {{kOrganismPseudomonasAeruginosa, kDrugGentamicin, 1.0f}}},
         795,
         5229},
        {"52499004 removed, results",
         {.answers = {kHemodialysisLine},
          .factors = {kFactorCatheterRemoved},
          .organisms = {kOrganismPseudomonasAeruginosa},
          .results = {{kOrganismPseudomonasAeruginosa, kDrugGentamicin, 1.0f}}},
         3391,
         5535},
        {"53326005", {.answers = {kHemodialysisLine}, .organisms = {kOrganismCandida}}, 797, 5230},
        {"32420000000905",
         {.answers = {kHemodialysisLine}, .organisms = {kOrganismCatheterCandidaGroup}},
         797,
         5230},
        {"40747000",
         {.answers = {kHemodialysisLine}, .organisms = {kOrganismCatheterLongCourseA}},
         798,
         5231},
        {"76995003",
         {.answers = {kHemodialysisLine}, .organisms = {kOrganismCatheterLongCourseB}},
         798,
         5231},
        {"113697002",
         {.answers = {kHemodialysisLine}, .organisms = {kOrganismCatheterRemovalC}},
         3389,
         5533},
        {"112283007",
         {.answers = {kHemodialysisLine}, .organisms = {kOrganismEscherichiaColi}},
         3388,
         5532},
        {"75032006",
         {.answers = {kHemodialysisLine}, .organisms = {kOrganismCatheterEscherichiaGroup}},
         3388,
         5532},
        {"57032008",
         {.answers = {kHemodialysisLine}, .organisms = {kOrganismCatheterPseudomonasGroup}},
         3391,
         5535},
        {"115329001", {.answers = {kHemodialysisLine}, .organisms = {kOrganismMrsa}}, 3395, 5539},
        {"genus 38320000000901 itself",
         {.answers = {kHemodialysisLine}, .organisms = {kOrganismGramNegativeRods}},
         791,
         5225},
        {"38360000000908",
         {.answers = {kHemodialysisLine}, .organisms = {kOrganismListeriaMonocytogenes}},
         3390,
         5534},
        {"genus 115196005 itself",
         {.answers = {kHemodialysisLine}, .organisms = {kOrganismGramPositiveCocci}},
         792,
         5226},
        {"organism no rule names",
         {.answers = {kHemodialysisLine}, .organisms = {kUnnamedOrganism}},
         0,
         0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ModuleCase c(kSyndromeCatheterRelatedBacteremia);
        c.Fill(row.line);
        // Without Lend the organism rules stay silent: HierarchyRulesReadOnlyTheSelectionsOrganism
        // gets id 0 for a genus that gives 5225 here.
        c.Lend();
        const RegimenOutcome outcome = c.Directed();
        ASSERT_EQ(outcome.groups.size(), 1u);
        EXPECT_EQ(outcome.groups[0].managementId, row.id);
        // Directed regimens carry neither note nor logic text, only the management id.
        EXPECT_EQ(outcome.groups[0].noteText, std::nullopt);
        EXPECT_EQ(outcome.groups[0].logicText, std::nullopt);
        ExpectOnlyRule(c, row.rule);
    }
}

// Enterococci with septic thrombosis on a hemodialysis line (rule 793) set dose class 4 for
// gentamicin and 31 for ampicillin, plus dose type 1 for gentamicin. Directed's return value is
// ignored and only these side effects are checked.
TEST(CatheterRelatedBacteremiaModule, SeriousInfectionSetsDoseClassesAndType) {
    ModuleCase c(kSyndromeCatheterRelatedBacteremia);
    c.Fill({.answers = {kHemodialysisLine},
            .factors = {kFactorSepticThrombosis},
            .organisms = {kOrganismEnterococci}});
    c.Lend();
    c.Directed();
    EXPECT_THAT(c.DoseClasses(),
                ElementsAre(DrugSetting{kDrugGentamicin, 4}, DrugSetting{kDrugAmpicillin, 31}));
    EXPECT_THAT(c.DoseTypes(), ElementsAre(DrugSetting{kDrugGentamicin, 1}));
}

TEST(CatheterRelatedBacteremiaModule, DirectedRulesFollowTheOrganismHierarchy) {
    // Concept ids that only the hierarchy below links to the two genera.
    constexpr ConceptId kSpecies38320 = 38320000000999ULL;
    constexpr ConceptId kSpecies115196 = 115196999ULL;
    // Two levels below the genus: the subspecies still gives rule 792, so matching walks up more
    // than one parent.
    constexpr ConceptId kSubspecies115196 = 115196998ULL;
    struct Row {
        ConceptId organism;
        RuleNumber rule;
        ManagementId id;
    };
    // The unnamed organism is absent from the hierarchy and gives id 0.
    for (const Row& row : {Row{kSpecies38320, 791, 5225}, Row{kSpecies115196, 792, 5226},
                           Row{kSubspecies115196, 792, 5226}, Row{kUnnamedOrganism, 0, 0}}) {
        SCOPED_TRACE(row.organism);
        ModuleCase c(kSyndromeCatheterRelatedBacteremia);
        // Built after the case and before Answer and Lend, so the record is in place when Directed
        // runs and is freed before the case is destroyed.
        OrganismHierarchy hierarchy(c.ctx(), {{kSpecies38320, kOrganismGramNegativeRods},
                                              {kSpecies115196, kOrganismGramPositiveCocci},
                                              {kSubspecies115196, kSpecies115196}});
        c.Answer(kQuestionCatheter, kAnswerHemodialysisCatheterOrFistula).Organism(row.organism);
        c.Lend();
        EXPECT_EQ(c.Directed().groups[0].managementId, row.id);
        // Rule 0 rows check only the id, not the fired-rule list.
        if (row.rule != 0) {
            EXPECT_THAT(c.FiredRules(), ElementsAre(row.rule));
        }
    }
}

TEST(CatheterRelatedBacteremiaModule, HierarchyRulesReadOnlyTheSelectionsOrganism) {
    // A second organism of the genus among the etiologies is not the
    // selection's organism, so rule 791 stays silent.
    ModuleCase c(kSyndromeCatheterRelatedBacteremia);
    c.Answer(kQuestionCatheter, kAnswerHemodialysisCatheterOrFistula)
        .Organism(kUnnamedOrganism)
        .Etiology(kOrganismGramNegativeRods);
    c.Lend();
    EXPECT_EQ(c.Directed().groups[0].managementId, 0);

    // Even the genus organism itself gives id 0 when Lend is skipped, which shows Lend is what
    // enables the directed rules.
    ModuleCase unlent(kSyndromeCatheterRelatedBacteremia);
    unlent.Answer(kQuestionCatheter, kAnswerHemodialysisCatheterOrFistula)
        .Organism(kOrganismGramNegativeRods);
    EXPECT_EQ(unlent.Directed().groups[0].managementId, 0);
}

// Candida gives 21 days ("3 weeks") with the IV-then-oral note. Any septic factor (thrombosis,
// shock, persistence, redness) gives rule 806 with 0 days, empty text and kResponseNote, ahead of
// the organism rules. S. aureus gives 14 days once removed, and 28 days when kept or with an
// endocarditis risk. For ranges, days holds the lower bound: "5 - 7 days" stores 5 and "10 - 14
// days" stores 10.
TEST(CatheterRelatedBacteremiaModule, Duration) {
    const std::vector<DurationCase> rows = {
        {"53326005",
         {.answers = {kHemodialysisLine}, .organisms = {kOrganismCandida}},
         805,
         21,
         "3 weeks",
         "2 weeks of IV therapy and 1 week of oral"},
        {"53326005 with thrombosis",
         {.answers = {kHemodialysisLine},
          .factors = {kFactorSepticThrombosis},
          .organisms = {kOrganismCandida}},
         806,
         0,
         "",
         kResponseNote},
        {"S. aureus with thrombosis",
         {.answers = {kHemodialysisLine},
          .factors = {kFactorSepticThrombosis},
          .organisms = {kOrganismStaphylococcusAureus}},
         806,
         0,
         "",
         kResponseNote},
        {"shock",
         {.answers = {kHemodialysisLine},
          .factors = {kFactorSepticShock},
          .organisms = {kOrganismCatheterRemovalA}},
         806,
         0,
         "",
         kResponseNote},
        {"persistent",
         {.answers = {kHemodialysisLine},
          .factors = {kFactorPersistentBacteremia},
          .organisms = {kOrganismCatheterRemovalA}},
         806,
         0,
         "",
         kResponseNote},
        {"redness",
         {.answers = {kHemodialysisLine},
          .factors = {kFactorCatheterSiteRedness},
          .organisms = {kOrganismCatheterRemovalA}},
         806,
         0,
         "",
         kResponseNote},
        {"S. aureus removed",
         {.answers = {kHemodialysisLine},
          .factors = {kFactorCatheterRemoved},
          .organisms = {kOrganismStaphylococcusAureus}},
         807,
         14,
         "2 weeks",
         ""},
        {"S. aureus removed, endocarditis risk",
         {.answers = {kHemodialysisLine},
          .factors = {kFactorCatheterRemoved, kFactorEndocarditisRisk},
          .organisms = {kOrganismStaphylococcusAureus}},
         808,
         28,
         "4 weeks",
         ""},
        {"S. aureus",
         {.answers = {kHemodialysisLine}, .organisms = {kOrganismStaphylococcusAureus}},
         808,
         28,
         "4 weeks",
         ""},
        {"116197008 removed",
         {.answers = {kHemodialysisLine},
          .factors = {kFactorCatheterRemoved},
          .organisms = {kOrganismCoagulaseNegativeStaphylococci}},
         809,
         5,
         "5 - 7 days",
         ""},
        {"116197008 kept",
         {.answers = {kHemodialysisLine}, .organisms = {kOrganismCoagulaseNegativeStaphylococci}},
         812,
         14,
         "2 weeks",
         ""},
        {"other removed",
         {.answers = {kHemodialysisLine},
          .factors = {kFactorCatheterRemoved},
          .organisms = {kOrganismCatheterRemovalA}},
         811,
         10,
         "10 - 14 days",
         ""},
        {"other kept",
         {.answers = {kHemodialysisLine}, .organisms = {kOrganismCatheterRemovalA}},
         812,
         14,
         "2 weeks",
         ""},
    };
    // Gentamicin is the drug for which every duration is asked.
    ExpectDurations(kSyndromeCatheterRelatedBacteremia, kDrugGentamicin, rows);
}

// Without an organism no caveat fires. With an organism, 1029 fires for the permanent line (K2),
// while the hemodialysis line (K1) gets 1026 and 1030 instead, and with thrombosis also loses 799.
// Thrombosis adds 803, 804 and 1027, persistence adds 802, and the rule order in each row is the
// order the caveats are produced.
TEST(CatheterRelatedBacteremiaModule, CaveatsEveryRuleThatHoldsAdds) {
    const CaveatCase rows[] = {
        {"no organism, K1", {.answers = {kHemodialysisLine}}, {}},
        {"no organism, K3", {.answers = {kOtherLine}}, {}},
        {"S. aureus thrombosis, K2",
         {.answers = {kPermanentLine},
          .factors = {kFactorSepticThrombosis},
          .organisms = {kOrganismStaphylococcusAureus}},
         {1029, 799, 801, 803, 804, 1027}},
        {"S. aureus thrombosis, K1",
         {.answers = {kHemodialysisLine},
          .factors = {kFactorSepticThrombosis},
          .organisms = {kOrganismStaphylococcusAureus}},
         {1026, 1030, 801, 803, 804, 1027}},
        {"removed and persistent",
         {.answers = {kPermanentLine},
          .factors = {kFactorCatheterRemoved, kFactorPersistentBacteremia},
          .organisms = {kOrganismCatheterRemovalA}},
         {801, 802}},
        {"organism treatable through the line",
         {.answers = {kPermanentLine}, .organisms = {kOrganismCoagulaseNegativeStaphylococci}},
         {1029, 800}},
        {"2785000 with endocarditis risk",
         {.answers = {kPermanentLine},
          .factors = {kFactorEndocarditisRisk},
          .organisms = {kOrganismEnterococci}},
         {1029, 800, 801}},
        {"53326005, K3", {.answers = {kOtherLine}, .organisms = {kOrganismCandida}}, {799, 803}},
        {"S. aureus persistent",
         {.answers = {kPermanentLine},
          .factors = {kFactorPersistentBacteremia},
          .organisms = {kOrganismStaphylococcusAureus}},
         {1029, 799, 801, 802}},
        {"116197008 thrombosis",
         {.answers = {kPermanentLine},
          .factors = {kFactorSepticThrombosis},
          .organisms = {kOrganismCoagulaseNegativeStaphylococci}},
         {1029, 799, 803, 804, 1027}},
        {"redness",
         {.answers = {kPermanentLine},
          .factors = {kFactorCatheterSiteRedness},
          .organisms = {kOrganismCoagulaseNegativeStaphylococci}},
         {1029, 799}},
    };
    ExpectCaveatRules(kSyndromeCatheterRelatedBacteremia, rows);
}

// 116197008 on a hemodialysis line gives the peripheral-culture caveat, then the
// treat-through-the-line caveat, which contains a double space compared exactly. Candida with the
// catheter removed gives only the consultation caveat.
TEST(CatheterRelatedBacteremiaModule, CaveatTextsAsWritten) {
    ModuleCase line(kSyndromeCatheterRelatedBacteremia);
    line.Fill(
        {.answers = {kHemodialysisLine}, .organisms = {kOrganismCoagulaseNegativeStaphylococci}});
    EXPECT_THAT(line.Caveats(),
                ElementsAre("Bacteremia should be confirmed by blood cultures drawn from "
                            "peripheral sites, not drawn through the catheter or fistula.",
                            "Permanent catheter infections due to this organism may be "
                            "successfully treated through the line;  however if the clinical "
                            "response is not satisfactory, the catheter should be removed"));

    ModuleCase fistula(kSyndromeCatheterRelatedBacteremia);
    fistula.Fill({.answers = {kHemodialysisLine},
                  .factors = {kFactorCatheterRemoved},
                  .organisms = {kOrganismCandida}});
    EXPECT_THAT(fistula.Caveats(), ElementsAre("An Infectious Disease consultation is "
                                               "recommended."));
}

// RouteClass returns IV for gentamicin, and only rule 949 fires, since no regimen call came first.
TEST(CatheterRelatedBacteremiaModule, RouteClassIsIv) {
    ModuleCase c(kSyndromeCatheterRelatedBacteremia);
    c.Organism(kOrganismStaphylococcusAureus);
    EXPECT_EQ(c.RouteClass(kDrugGentamicin), kRouteIV);
    EXPECT_THAT(c.FiredRules(), ElementsAre(949));
}

} // namespace
