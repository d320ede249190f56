#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/kb_record.h"
#include "tests/modules/module_test_helpers.h"
#include "tests/support/module_harness.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::Optional;

constexpr ConceptId kSyndrome = 5160000000905ULL;
constexpr ConceptId kCatheterQuestion = 32370000000904ULL;
constexpr ConceptId kK1 = 32390000000900ULL;
constexpr ConceptId kK2 = 32380000000902ULL;
constexpr ConceptId kK3 = 2730000000906ULL;

constexpr ConceptId kRemoved = 32500000000903ULL;
constexpr ConceptId kThromb = 32510000000901ULL;
constexpr ConceptId kRedness = 32530000000908ULL;
constexpr ConceptId kShock = 32540000000900ULL;
constexpr ConceptId kPersist = 32550000000902ULL;
constexpr ConceptId kFever = 32560000000904ULL;
constexpr ConceptId kEndoRisk = 32570000000905ULL;

constexpr ConceptId kStaphAureus = 3092008ULL; // the organism with its own checklist group
constexpr ConceptId kOrg2785000 = 2785000ULL;
constexpr ConceptId kOrg116197008 = 116197008ULL;
constexpr ConceptId kOrg52499004 = 52499004ULL;
constexpr ConceptId kOrg53326005 = 53326005ULL;
constexpr ConceptId kOrg7757008 = 7757008ULL;
constexpr ConceptId kGenus38320 = 38320000000901ULL;
constexpr ConceptId kGenus115196005 = 115196005ULL;
constexpr ConceptId kUnnamedOrganism = 99990000000901ULL;

const std::string kResponseNote = "Duration of anti-microbial therapy should be based on response";

// One case: catheter answer, organisms (first is the selection's), factors.
struct Line {
    Line(ConceptId catheterAnswer = 0, std::vector<ConceptId> organismList = {},
         std::vector<ConceptId> ticked = {}, bool withSusceptibilities = false)
        : catheter(catheterAnswer), organisms(std::move(organismList)), factors(std::move(ticked)),
          susceptibilities(withSusceptibilities) {}
    ConceptId catheter;
    std::vector<ConceptId> organisms;
    std::vector<ConceptId> factors;
    bool susceptibilities;
};

void Fill(ModuleCase& c, const Line& line) {
    if (line.catheter != 0) {
        c.Answer(kCatheterQuestion, line.catheter);
    }
    for (ConceptId organism : line.organisms) {
        c.Organism(organism);
    }
    for (ConceptId factor : line.factors) {
        c.Factor(factor);
    }
    if (line.susceptibilities && !line.organisms.empty()) {
        c.Susceptibility(line.organisms.front(), 140000003909ULL, 1.0f);
    }
}

void PutU16(std::vector<std::uint8_t>& bytes, std::size_t offset, unsigned value) {
    bytes[offset] = static_cast<std::uint8_t>(value & 0xff);
    bytes[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

void PutU64(std::vector<std::uint8_t>& bytes, std::uint64_t value) {
    for (int i = 0; i < 8; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// An organism hierarchy ("Vocab Org", sorted by child) loaded into a case.
class OrganismHierarchy {
  public:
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
    ~OrganismHierarchy() { FreeRecord(&ctx_->kbVocabOrg); }
    OrganismHierarchy(const OrganismHierarchy&) = delete;
    OrganismHierarchy& operator=(const OrganismHierarchy&) = delete;

  private:
    EngineContext* ctx_;
};

TEST(CatheterRelatedBacteremiaModule, ChecklistNeedsAnOrganism) {
    struct Row {
        const char* name;
        Line line;
        std::vector<RuleNumber> rules;
        std::vector<ConceptId> items;
    };
    const std::vector<Row> rows = {
        {"no organism", {kK1}, {}, {}},
        {"S. aureus, K1",
         {kK1, {kStaphAureus}},
         {813, 814, 816},
         {kRemoved, kThromb, kShock, kRedness, kPersist, kFever, kEndoRisk}},
        {"S. aureus, K3",
         {kK3, {kStaphAureus}},
         {813, 816},
         {kRemoved, kThromb, kShock, kPersist, kFever, kEndoRisk}},
        {"116197008",
         {kK2, {kOrg116197008}},
         {813, 814, 817},
         {kRemoved, kThromb, kShock, kRedness, kPersist}},
        {"2785000",
         {kK2, {kOrg2785000}},
         {813, 814, 817},
         {kRemoved, kThromb, kShock, kRedness, kPersist}},
        {"other organism", {kK2, {kOrg7757008}}, {813, 814}, {kRemoved, kThromb, kShock, kRedness}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ModuleCase c(kSyndrome);
        Fill(c, row.line);
        EXPECT_THAT(FactorIds(c.MitigatingFactors()), ElementsAreArray(row.items));
        EXPECT_THAT(c.FiredRules(), ElementsAreArray(row.rules));
    }
}

TEST(CatheterRelatedBacteremiaModule, ChecklistLabels) {
    ModuleCase c(kSyndrome);
    Fill(c, {kK1, {kStaphAureus}});
    std::vector<std::string> labels;
    for (const FactorView& item : c.MitigatingFactors()) {
        EXPECT_EQ(item.syndromeId, kSyndrome);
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

TEST(CatheterRelatedBacteremiaModule, EmpiricSendsTheUserToSepsis) {
    ModuleCase c(kSyndrome);
    c.Answer(kCatheterQuestion, kK1);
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

    ModuleCase known(kSyndrome);
    known.Organism(kStaphAureus);
    EXPECT_EQ(known.Empiric().groups[0].noteText, std::nullopt);
    EXPECT_THAT(known.FiredRules(), IsEmpty());
}

TEST(CatheterRelatedBacteremiaModule, DirectedRegimenByOrganism) {
    struct Row {
        const char* name;
        Line line;
        RuleNumber rule; // 0: none
        ManagementId id;
    };
    const std::vector<Row> rows = {
        {"2785000 with thrombosis", {kK1, {kOrg2785000}, {kThromb}}, 793, 5227},
        {"2785000 with shock and persistence", {kK1, {kOrg2785000}, {kShock, kPersist}}, 793, 5227},
        {"2785000 with shock only", {kK1, {kOrg2785000}, {kShock}}, 3394, 5538},
        {"58683007", {kK1, {58683007ULL}}, 794, 5228},
        {"42025004", {kK1, {42025004ULL}}, 794, 5228},
        {"75972000", {kK1, {75972000ULL}}, 794, 5228},
        {"52499004 kept catheter", {kK1, {kOrg52499004}, {}, true}, 795, 5229},
        {"52499004 removed, no results", {kK1, {kOrg52499004}, {kRemoved}}, 795, 5229},
        {"52499004 removed, shock", {kK1, {kOrg52499004}, {kRemoved, kShock}, true}, 795, 5229},
        {"52499004 removed, thrombosis",
         {kK1, {kOrg52499004}, {kRemoved, kThromb}, true},
         795,
         5229},
        {"52499004 removed, results", {kK1, {kOrg52499004}, {kRemoved}, true}, 3391, 5535},
        {"53326005", {kK1, {kOrg53326005}}, 797, 5230},
        {"32420000000905", {kK1, {32420000000905ULL}}, 797, 5230},
        {"40747000", {kK1, {40747000ULL}}, 798, 5231},
        {"76995003", {kK1, {76995003ULL}}, 798, 5231},
        {"113697002", {kK1, {113697002ULL}}, 3389, 5533},
        {"112283007", {kK1, {112283007ULL}}, 3388, 5532},
        {"75032006", {kK1, {75032006ULL}}, 3388, 5532},
        {"57032008", {kK1, {57032008ULL}}, 3391, 5535},
        {"115329001", {kK1, {115329001ULL}}, 3395, 5539},
        {"genus 38320000000901 itself", {kK1, {kGenus38320}}, 791, 5225},
        {"38360000000908", {kK1, {38360000000908ULL}}, 3390, 5534},
        {"genus 115196005 itself", {kK1, {kGenus115196005}}, 792, 5226},
        {"organism no rule names", {kK1, {kUnnamedOrganism}}, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ModuleCase c(kSyndrome);
        Fill(c, row.line);
        c.Lend();
        const RegimenOutcome outcome = c.Directed();
        ASSERT_EQ(outcome.groups.size(), 1u);
        EXPECT_EQ(outcome.groups[0].managementId, row.id);
        EXPECT_EQ(outcome.groups[0].noteText, std::nullopt);
        EXPECT_EQ(outcome.groups[0].logicText, std::nullopt);
        ExpectOnlyRule(c, row.rule);
    }
}

TEST(CatheterRelatedBacteremiaModule, SeriousInfectionSetsDoseClassesAndType) {
    ModuleCase c(kSyndrome);
    Fill(c, {kK1, {kOrg2785000}, {kThromb}});
    c.Lend();
    c.Directed();
    EXPECT_THAT(c.DoseClasses(),
                ElementsAre(DrugSetting{140000003909ULL, 4}, DrugSetting{30000003909ULL, 31}));
    EXPECT_THAT(c.DoseTypes(), ElementsAre(DrugSetting{140000003909ULL, 1}));
}

TEST(CatheterRelatedBacteremiaModule, DirectedRulesFollowTheOrganismHierarchy) {
    constexpr ConceptId kSpecies38320 = 38320000000999ULL;
    constexpr ConceptId kSpecies115196 = 115196999ULL;
    constexpr ConceptId kSubspecies115196 = 115196998ULL;
    struct Row {
        ConceptId organism;
        RuleNumber rule;
        ManagementId id;
    };
    for (const Row& row : {Row{kSpecies38320, 791, 5225}, Row{kSpecies115196, 792, 5226},
                           Row{kSubspecies115196, 792, 5226}, Row{kUnnamedOrganism, 0, 0}}) {
        SCOPED_TRACE(row.organism);
        ModuleCase c(kSyndrome);
        OrganismHierarchy hierarchy(c.ctx(), {{kSpecies38320, kGenus38320},
                                              {kSpecies115196, kGenus115196005},
                                              {kSubspecies115196, kSpecies115196}});
        c.Answer(kCatheterQuestion, kK1).Organism(row.organism);
        c.Lend();
        EXPECT_EQ(c.Directed().groups[0].managementId, row.id);
        if (row.rule != 0) {
            EXPECT_THAT(c.FiredRules(), ElementsAre(row.rule));
        }
    }
}

TEST(CatheterRelatedBacteremiaModule, HierarchyRulesReadOnlyTheSelectionsOrganism) {
    // A second organism of the genus among the etiologies is not the
    // selection's organism, so rule 791 stays silent.
    ModuleCase c(kSyndrome);
    c.Answer(kCatheterQuestion, kK1).Organism(kUnnamedOrganism).Etiology(kGenus38320);
    c.Lend();
    EXPECT_EQ(c.Directed().groups[0].managementId, 0);

    ModuleCase unlent(kSyndrome);
    unlent.Answer(kCatheterQuestion, kK1).Organism(kGenus38320);
    EXPECT_EQ(unlent.Directed().groups[0].managementId, 0);
}

TEST(CatheterRelatedBacteremiaModule, Duration) {
    struct Row {
        const char* name;
        Line line;
        RuleNumber rule;
        std::int16_t days;
        const char* text;
        std::string note;
    };
    const std::vector<Row> rows = {
        {"53326005",
         {kK1, {kOrg53326005}},
         805,
         21,
         "3 weeks",
         "2 weeks of IV therapy and 1 week of oral"},
        {"53326005 with thrombosis", {kK1, {kOrg53326005}, {kThromb}}, 806, 0, "", kResponseNote},
        {"S. aureus with thrombosis", {kK1, {kStaphAureus}, {kThromb}}, 806, 0, "", kResponseNote},
        {"shock", {kK1, {kOrg7757008}, {kShock}}, 806, 0, "", kResponseNote},
        {"persistent", {kK1, {kOrg7757008}, {kPersist}}, 806, 0, "", kResponseNote},
        {"redness", {kK1, {kOrg7757008}, {kRedness}}, 806, 0, "", kResponseNote},
        {"S. aureus removed", {kK1, {kStaphAureus}, {kRemoved}}, 807, 14, "2 weeks", ""},
        {"S. aureus removed, endocarditis risk",
         {kK1, {kStaphAureus}, {kRemoved, kEndoRisk}},
         808,
         28,
         "4 weeks",
         ""},
        {"S. aureus", {kK1, {kStaphAureus}}, 808, 28, "4 weeks", ""},
        {"116197008 removed", {kK1, {kOrg116197008}, {kRemoved}}, 809, 5, "5 - 7 days", ""},
        {"116197008 kept", {kK1, {kOrg116197008}}, 812, 14, "2 weeks", ""},
        {"other removed", {kK1, {kOrg7757008}, {kRemoved}}, 811, 10, "10 - 14 days", ""},
        {"other kept", {kK1, {kOrg7757008}}, 812, 14, "2 weeks", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ModuleCase c(kSyndrome);
        Fill(c, row.line);
        const DurationOutcome duration = c.Duration(140000003909ULL);
        EXPECT_EQ(duration.days, row.days);
        EXPECT_EQ(duration.text, row.text);
        EXPECT_EQ(duration.note, row.note);
        EXPECT_THAT(c.FiredRules(), ElementsAre(row.rule));
    }
}

TEST(CatheterRelatedBacteremiaModule, CaveatsEveryRuleThatHoldsAdds) {
    struct Row {
        const char* name;
        Line line;
        std::vector<RuleNumber> rules;
    };
    const std::vector<Row> rows = {
        {"no organism, K1", {kK1}, {}},
        {"no organism, K3", {kK3}, {}},
        {"S. aureus thrombosis, K2",
         {kK2, {kStaphAureus}, {kThromb}},
         {1029, 799, 801, 803, 804, 1027}},
        {"S. aureus thrombosis, K1",
         {kK1, {kStaphAureus}, {kThromb}},
         {1026, 1030, 801, 803, 804, 1027}},
        {"removed and persistent", {kK2, {kOrg7757008}, {kRemoved, kPersist}}, {801, 802}},
        {"organism treatable through the line", {kK2, {kOrg116197008}}, {1029, 800}},
        {"2785000 with endocarditis risk", {kK2, {kOrg2785000}, {kEndoRisk}}, {1029, 800, 801}},
        {"53326005, K3", {kK3, {kOrg53326005}}, {799, 803}},
        {"S. aureus persistent", {kK2, {kStaphAureus}, {kPersist}}, {1029, 799, 801, 802}},
        {"116197008 thrombosis", {kK2, {kOrg116197008}, {kThromb}}, {1029, 799, 803, 804, 1027}},
        {"redness", {kK2, {kOrg116197008}, {kRedness}}, {1029, 799}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ModuleCase c(kSyndrome);
        Fill(c, row.line);
        EXPECT_EQ(c.Caveats().size(), row.rules.size());
        EXPECT_THAT(c.FiredRules(), ElementsAreArray(row.rules));
    }
}

TEST(CatheterRelatedBacteremiaModule, CaveatTextsAsWritten) {
    ModuleCase line(kSyndrome);
    Fill(line, {kK1, {kOrg116197008}});
    EXPECT_THAT(line.Caveats(),
                ElementsAre("Bacteremia should be confirmed by blood cultures drawn from "
                            "peripheral sites, not drawn through the catheter or fistula.",
                            "Permanent catheter infections due to this organism may be "
                            "successfully treated through the line;  however if the clinical "
                            "response is not satisfactory, the catheter should be removed"));

    ModuleCase fistula(kSyndrome);
    Fill(fistula, {kK1, {kOrg53326005}, {kRemoved}});
    EXPECT_THAT(fistula.Caveats(), ElementsAre("An Infectious Disease consultation is "
                                               "recommended."));
}

TEST(CatheterRelatedBacteremiaModule, RouteClassIsIv) {
    ModuleCase c(kSyndrome);
    c.Organism(kStaphAureus);
    EXPECT_EQ(c.RouteClass(140000003909ULL), kRouteIV);
    EXPECT_THAT(c.FiredRules(), ElementsAre(949));
}

} // namespace
