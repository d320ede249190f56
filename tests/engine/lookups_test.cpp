#include "engine/lookups.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/kb_record.h"
#include "suite/concept_ids.h"
#include "tests/support/kb_fixture.h"

using namespace concepts;

namespace {

void PutU16(std::vector<std::uint8_t>& bytes, unsigned value) {
    bytes.push_back(static_cast<std::uint8_t>(value & 0xff));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}
void PutU64(std::vector<std::uint8_t>& bytes, std::uint64_t value) {
    for (int i = 0; i < 8; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

std::vector<std::uint8_t> Header(int type, int count) {
    std::vector<std::uint8_t> bytes;
    PutU16(bytes, count);
    bytes.resize(kKbTypeOffset);
    PutU16(bytes, type);
    bytes.resize(kKbHeaderSize);
    return bytes;
}

using Relations = std::vector<std::pair<ConceptId, ConceptId>>; // child, parent

KbRecord* RelationRecord(int type, Relations relations, bool byParent) {
    std::stable_sort(relations.begin(), relations.end(), [&](const auto& a, const auto& b) {
        return byParent ? a.second < b.second : a.first < b.first;
    });
    std::vector<std::uint8_t> bytes = Header(type, static_cast<int>(relations.size()));
    for (const auto& [child, parent] : relations) {
        PutU64(bytes, child);
        PutU64(bytes, parent);
    }
    return CopyKbRecord(bytes);
}

// A drug hierarchy loaded into a context, freed with it.
struct Hierarchy {
    EngineContext ctx{};
    explicit Hierarchy(const Relations& relations) {
        ctx.kbVocabDrug = RelationRecord(kKbVocabDrug, relations, false);
        ctx.kbVocabParentDrug = RelationRecord(kKbVocabParentDrug, relations, true);
    }
    ~Hierarchy() {
        FreeRecord(&ctx.kbVocabDrug);
        FreeRecord(&ctx.kbVocabParentDrug);
        FreeRecord(&ctx.kbNameDrug);
        FreeRecord(&ctx.kbNameOrg);
        FreeRecord(&ctx.kbDrugCombo);
    }
};

std::vector<std::pair<ConceptId, ConceptId>> Pairs(ConceptNode* list) {
    std::vector<std::pair<ConceptId, ConceptId>> pairs;
    for (ConceptNode* node = list; node != nullptr; node = node->next) {
        pairs.emplace_back(node->key1, node->key2);
    }
    FreeConceptList(&list);
    return pairs;
}

TEST(SortedSearch, ReturnsTheFirstEqualKey) {
    std::vector<std::uint64_t> keys = {5, 7, 7, 7, 9};
    auto find = [&](std::uint64_t key) {
        return FindFirstSorted(static_cast<int>(keys.size()), key, [&](int i) { return keys[i]; });
    };
    EXPECT_EQ(find(7), 1);
    EXPECT_EQ(find(8), -1);
    EXPECT_EQ(find(5), 0);
    EXPECT_EQ(find(9), 4);
    EXPECT_EQ(find(4), -1);
    EXPECT_EQ(find(10), -1);
    EXPECT_EQ(FindFirstSorted(0, 1, [](int) { return std::uint64_t{1}; }), -1);
    keys = {0xFFFFFFFFFFFFFFFFull, 0xFFFFFFFFFFFFFFFFull}; // unsigned comparison
    keys.insert(keys.begin(), 1);
    EXPECT_EQ(find(0xFFFFFFFFFFFFFFFFull), 1);
}

TEST(Hierarchy, IsConceptAFollowsParentSteps) {
    Hierarchy h({{1, 10}, {10, 100}, {2, 20}, {20, 100}, {100, 1000}});
    EXPECT_EQ(IsConceptA(&h.ctx, 1, 1000, kDrugHierarchy), 1);
    EXPECT_EQ(IsConceptA(&h.ctx, 1, 10, kDrugHierarchy), 1);
    EXPECT_EQ(IsConceptA(&h.ctx, 1, 20, kDrugHierarchy), 0);
    EXPECT_EQ(IsConceptA(&h.ctx, 1000, 1, kDrugHierarchy), 0);
    EXPECT_EQ(IsConceptA(&h.ctx, 555, 555, kDrugHierarchy), 1);    // not in the hierarchy
    EXPECT_EQ(IsConceptA(&h.ctx, 1, 1000, kOrganismHierarchy), 0); // no organism table
}

TEST(Hierarchy, LeavesOnlyDescendantsSkipInnerClasses) {
    Hierarchy h({{50, 5}, {501, 50}, {502, 50}});
    EXPECT_EQ(Pairs(CollectDescendants(&h.ctx, 5, kDrugHierarchy, 1)),
              (Relations{{502, 0}, {501, 0}}));
    // All levels, last visited first.
    EXPECT_EQ(Pairs(CollectDescendants(&h.ctx, 5, kDrugHierarchy, 0)),
              (Relations{{502, 0}, {501, 0}, {50, 0}}));
    EXPECT_EQ(HasChildConcept(&h.ctx, 50, kDrugHierarchy), 1);
    EXPECT_EQ(HasChildConcept(&h.ctx, 501, kDrugHierarchy), 0);
}

// A chain of diamonds: every step doubles the paths to the concepts below
// it, not the work. Each concept's children are walked once, so a concept is
// listed at most once per parent.
TEST(Hierarchy, DescendantsThroughDiamondsAreWalkedOnce) {
    constexpr int kDiamonds = 14; // 2^14 paths to the bottom
    Relations relations;
    std::set<ConceptId> below;
    for (ConceptId k = 0; k < kDiamonds; ++k) {
        const ConceptId top = 1000 + k, left = 2000 + k, right = 3000 + k, bottom = 1001 + k;
        relations.insert(relations.end(),
                         {{left, top}, {right, top}, {bottom, left}, {bottom, right}});
        below.insert({left, right, bottom});
    }
    Hierarchy h(relations);
    for (int leavesOnly : {0, 1}) {
        const auto listed = Pairs(CollectDescendants(&h.ctx, 1000, kDrugHierarchy, leavesOnly));
        std::map<ConceptId, int> times;
        for (const auto& [descendant, zero] : listed) {
            ++times[descendant];
        }
        if (leavesOnly == 0) {
            EXPECT_EQ(times.size(), below.size());
        } else {
            EXPECT_EQ(times, (std::map<ConceptId, int>{{1000 + kDiamonds, 2}}));
        }
        for (const auto& [descendant, count] : times) {
            EXPECT_TRUE(below.contains(descendant)) << descendant;
            EXPECT_LE(count, 2) << descendant;
        }
    }
}

TEST(Hierarchy, AncestorsListEachRelationOnceBreadthFirst) {
    Hierarchy h({{1, 10}, {1, 20}, {10, 100}, {20, 100}, {100, 1000}});
    EXPECT_EQ(Pairs(CollectAncestors(&h.ctx, 1, kDrugHierarchy)),
              (Relations{{1, 10}, {1, 20}, {10, 100}, {20, 100}, {100, 1000}}));
    EXPECT_EQ(Pairs(CollectAncestors(&h.ctx, 1000, kDrugHierarchy)), Relations{});
}

TEST(Hierarchy, ACycleInADamagedTableEnds) {
    Hierarchy h({{1, 2}, {2, 1}});
    EXPECT_EQ(IsConceptA(&h.ctx, 1, 3, kDrugHierarchy), 0);
    EXPECT_FALSE(Pairs(CollectDescendants(&h.ctx, 1, kDrugHierarchy, 0)).empty());
    EXPECT_EQ(Pairs(CollectAncestors(&h.ctx, 1, kDrugHierarchy)), (Relations{{1, 2}, {2, 1}}));
}

TEST(Names, DrugAndOrganismNamesPointIntoTheirRecords) {
    Hierarchy h({});
    std::vector<std::uint8_t> names = Header(kKbNameDrug, 2);
    PutU64(names, 100);
    PutU64(names, 900);
    PutU16(names, 36);
    PutU64(names, 200);
    PutU64(names, 901);
    PutU16(names, 40);
    for (char c : std::string("Abc\0Vancomycin", 15)) {
        names.push_back(static_cast<std::uint8_t>(c));
    }
    h.ctx.kbNameDrug = CopyKbRecord(names);
    ConceptId monograph = 77;
    EXPECT_STREQ(LookupDrugName(&h.ctx, 200, &monograph), "Vancomycin");
    EXPECT_EQ(monograph, 901u);
    monograph = 77;
    EXPECT_EQ(LookupDrugName(&h.ctx, 150, &monograph), nullptr);
    EXPECT_EQ(monograph, 77u);
    EXPECT_STREQ(LookupDrugName(&h.ctx, 100, nullptr), "Abc");

    std::vector<std::uint8_t> organisms = Header(kKbNameOrg, 2);
    PutU64(organisms, kOrganismStaphylococcusAureus);
    for (char c : std::string("S. aureus", 10)) {
        organisms.push_back(static_cast<std::uint8_t>(c));
    }
    organisms.resize(kKbHeaderSize + 20);
    PutU64(organisms, 7);
    organisms.push_back('E');
    organisms.push_back(0);
    h.ctx.kbNameOrg = CopyKbRecord(organisms);
    EXPECT_STREQ(LookupOrganismName(&h.ctx, 7), "E");
    EXPECT_STREQ(LookupOrganismName(&h.ctx, kOrganismStaphylococcusAureus), "S. aureus");
    EXPECT_EQ(LookupOrganismName(&h.ctx, 8), nullptr);
}

TEST(Combos, EachDrugMapsToItsCombinationsOnce) {
    Hierarchy h({});
    std::vector<std::uint8_t> combos = Header(kKbDrugCombo, 3);
    for (auto [drug, combo] : Relations{{1, 11}, {1, 12}, {2, 11}}) {
        PutU64(combos, drug);
        PutU64(combos, combo);
    }
    h.ctx.kbDrugCombo = CopyKbRecord(combos);
    ConceptNode* list = nullptr;
    AddConceptPair(&list, 9, 1, false);
    AddConceptPair(&list, 9, 2, false);
    AddConceptPair(&list, 9, 3, false);
    EXPECT_EQ(Pairs(MapDrugCombos(&h.ctx, list)), (Relations{{9, 11}, {9, 12}, {9, 3}}));
    FreeConceptList(&list);
}

} // namespace

namespace {

TEST(SortedTables, FindersReturnTheFirstEntryOfAKey) {
    KbFixture kb;
    kb.Add("reg_drug", {{"regimen", 9}, {"drug", 1}})
        .Add("reg_drug", {{"regimen", 5}, {"drug", 2}})
        .Add("reg_drug", {{"regimen", 9}, {"drug", 3}})
        .Add("org_options", {{"organism", 80166006}, {"option", 1}, {"condition", 1}})
        .Add("org_options", {{"organism", kOrganismStaphylococcusAureus}, {"option", 2}})
        .Add("org_options", {{"organism", 80166006}, {"option", 3}});
    KbRecord* regDrug = kb.Record("reg_drug");
    KbRecord* options = kb.Record("org_options");
    RegDrugTable regDrugs(regDrug);
    OrgOptionTable orgOptions(options);
    int nine = FindRegDrugIndex(regDrugs, 9);
    ASSERT_EQ(nine, 1);
    EXPECT_EQ(regDrugs[nine].drug, 1u);
    EXPECT_EQ(regDrugs[nine + 1].drug, 3u);
    EXPECT_EQ(FindRegDrugIndex(regDrugs, 7), -1);
    int strep = FindOrgOptionIndex(orgOptions, 80166006);
    ASSERT_GE(strep, 0);
    EXPECT_EQ(orgOptions[strep].option, 1);
    EXPECT_EQ(orgOptions[strep].condition, 1);
    FreeRecord(&regDrug);
    FreeRecord(&options);
}

} // namespace
