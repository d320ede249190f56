/*
 * Exercises the concept list, whose nodes carry key1 to key3 and three value slots, and the text
 * list, whose nodes hold copied name and data strings. The calls under test cover find, add,
 * remove, push and pop, sort, dedupe, merge, intersect and split. The two helper structs each own
 * one list head for a test, free it when they go out of scope, and turn the chain into a vector so
 * that a whole order can be compared in one check. AllocationFailures uses FailAllocationAfter to
 * make later allocations fail and switches this off again in TearDown, so no test inherits
 * injected failures.
 */
#include "suite/allocation.h"
#include "suite/concept_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

using Pair = std::pair<std::uint64_t, std::uint64_t>;

// Owns a concept list for one test.
struct ConceptList {
    // Whatever is linked from head when the object dies is freed, so a test that hands these nodes
    // to another list sets head to nullptr first to keep them from being freed twice.
    ConceptNode* head = nullptr;
    ConceptList() = default;
    // Nodes are appended in vector order through AppendRawNode, so a repeated pair such as
    // {1,1},{1,1} gives two nodes; key3 and the value slots keep what PushConcept stored from an
    // empty record.
    explicit ConceptList(const std::vector<Pair>& pairs) {
        for (const auto& [k1, k2] : pairs) {
            ConceptNode* node = AppendRawNode();
            node->key1 = k1;
            node->key2 = k2;
        }
    }
    // Copies are deleted because two owners of one head would both free the same nodes.
    ConceptList(const ConceptList&) = delete;
    ConceptList& operator=(const ConceptList&) = delete;
    ~ConceptList() { FreeConceptList(&head); }

    // Appends a node without the find-or-add rule, so that duplicates can be built.
    ConceptNode* AppendRawNode() {
        ConceptRecord empty;
        // The real head is parked so that PushConcept builds a one-node list holding only the new
        // node; pushing onto the real list would put the node at the front and skip no duplicate
        // check, but in the wrong place.
        ConceptNode* saved = head;
        head = nullptr;
        // A result of 1 means the push allocated its node, and EXPECT_EQ records a failure here
        // without stopping the test.
        EXPECT_EQ(PushConcept(&head, empty), 1);
        ConceptNode* node = head;
        head = saved;
        // Once the real head is restored, AppendConcept links the new node after the current last
        // node, which keeps the construction order of the constructor.
        AppendConcept(&head, node);
        return node;
    }

    // Walks next from head and collects (key1, key2) in link order, so comparing the vectors
    // checks both the content and the order.
    std::vector<Pair> Pairs() const {
        std::vector<Pair> out;
        for (const ConceptNode* n = head; n != nullptr; n = n->next) {
            out.emplace_back(n->key1, n->key2);
        }
        return out;
    }
};

struct TextList {
    TextNode* head = nullptr;
    TextList() = default;
    TextList(const TextList&) = delete;
    TextList& operator=(const TextList&) = delete;
    ~TextList() { FreeTextList(&head); }

    // A null name maps to "<null>" because building a std::string from a null pointer is
    // undefined, and the text tests add nodes without names.
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const TextNode* n = head; n != nullptr; n = n->next) {
            out.emplace_back(n->name != nullptr ? n->name : "<null>");
        }
        return out;
    }
};

struct AllocationFailures : ::testing::Test {
    // Passing -1 switches failure injection off, and TearDown runs even after a failed assertion,
    // so a test that stops early still leaves allocation working.
    void TearDown() override { FailAllocationAfter(-1); }
};

} // namespace

TEST(ConceptList, AddPairIsFindOrAddAndKeepsTheFoundNodeInPlace) {
    ConceptList list;
    // The last argument picks the end of the list to add at: false appends at the end, and true
    // puts the new node at the front, which is why {5,6} comes first below. A new node starts with
    // key3 0 and zero value bits.
    ConceptNode* a = AddConceptPair(&list.head, 1, 2, false);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->key3, 0u);
    EXPECT_EQ(a->value1.bits, 0u);
    AddConceptPair(&list.head, 3, 4, false);
    AddConceptPair(&list.head, 5, 6, true);
    EXPECT_EQ(list.Pairs(), (std::vector<Pair>{{5, 6}, {1, 2}, {3, 4}}));

    a->value1.SetFloat(2.5f);
    // Finding {1,2} returns the existing node with its value kept, and the node is not moved to
    // the front even though the front flag is set.
    EXPECT_EQ(AddConceptPair(&list.head, 1, 2, true), a);
    EXPECT_EQ(a->value1.AsFloat(), 2.5f);
    EXPECT_EQ(list.Pairs(), (std::vector<Pair>{{5, 6}, {1, 2}, {3, 4}}));
}

TEST(ConceptList, AddTripleMatchesAllThreeKeys) {
    ConceptList list;
    ConceptNode* a = AddConceptTriple(&list.head, 1, 2, 3, false);
    // The two triples differ only in key3, so they are separate nodes.
    ConceptNode* b = AddConceptTriple(&list.head, 1, 2, 4, false);
    EXPECT_NE(a, b);
    EXPECT_EQ(AddConceptTriple(&list.head, 1, 2, 3, true), a);
    EXPECT_EQ(CountNodes(list.head), 2);
    RemoveConceptTriple(&list.head, 1, 2, 4);
    EXPECT_EQ(CountNodes(list.head), 1);
    // Removing a triple that is not in the list changes nothing, and a stays the head.
    RemoveConceptTriple(&list.head, 1, 2, 5);
    EXPECT_EQ(list.head, a);
}

TEST(ConceptList, FindReportsNodeAndPredecessor) {
    ConceptList list({{10, 1}, {20, 2}, {30, 3}, {20, 4}});
    ConceptNode* node = nullptr;
    ConceptNode* previous = nullptr;

    // FindConcept matches key1 only and reports the first match; its predecessor is null when the
    // match is the head.
    EXPECT_EQ(FindConcept(list.head, 10, &node, &previous), 1);
    EXPECT_EQ(node, list.head);
    EXPECT_EQ(previous, nullptr);

    // Two nodes have key1 20, and the first one, with key2 2, wins.
    EXPECT_EQ(FindConcept(list.head, 20, &node, &previous), 1);
    EXPECT_EQ(node->key2, 2u);
    EXPECT_EQ(previous, list.head);

    // Absent key: no node, and the last node as the predecessor.
    EXPECT_EQ(FindConcept(list.head, 99, &node, &previous), 0);
    EXPECT_EQ(node, nullptr);
    EXPECT_EQ(previous->key2, 4u);

    // On an empty list there is no last node, so the predecessor is null as well.
    EXPECT_EQ(FindConcept(nullptr, 99, &node, &previous), 0);
    EXPECT_EQ(previous, nullptr);

    // Matching both keys skips the first 20 node and finds {20,4}, whose predecessor is {30,3}.
    EXPECT_EQ(FindConceptPair(list.head, 20, 4, &node, &previous), 1);
    EXPECT_EQ(previous->key1, 30u);
    EXPECT_EQ(FindConceptByKey2(list.head, 3, &node), 1);
    EXPECT_EQ(node->key1, 30u);
    EXPECT_EQ(FindConceptByKey2(list.head, 7, &node), 0);
    EXPECT_EQ(node, nullptr);
    // Only the second node gets key3 77, so the key3 search must find {20,2}.
    list.head->next->key3 = 77;
    EXPECT_EQ(FindConceptByKey3(list.head, 77, &node), 1);
    EXPECT_EQ(node->key1, 20u);
    EXPECT_EQ(FindConceptTriple(list.head, 20, 2, 77), 1);
    // FindConceptTriple returns just the found flag, and key3 0 fails because that node now holds
    // 77.
    EXPECT_EQ(FindConceptTriple(list.head, 20, 2, 0), 0);
}

TEST(ConceptList, RemovePairTakesOnlyTheFirstMatch) {
    ConceptList list({{1, 1}, {2, 2}, {1, 1}});
    // An absent pair leaves the list alone, and each call below removes only the earliest
    // remaining {1,1}.
    RemoveConceptPair(&list.head, 9, 9);
    EXPECT_EQ(list.Pairs(), (std::vector<Pair>{{1, 1}, {2, 2}, {1, 1}}));
    RemoveConceptPair(&list.head, 1, 1);
    EXPECT_EQ(list.Pairs(), (std::vector<Pair>{{2, 2}, {1, 1}}));
    RemoveConceptPair(&list.head, 1, 1);
    EXPECT_EQ(list.Pairs(), (std::vector<Pair>{{2, 2}}));
}

TEST(ConceptList, ScopedListFreesWhatItHoldsAndHandsOverOnRelease) {
    ConceptNode* kept = nullptr;
    {
        ScopedConceptList owned;
        // address() gives the head pointer's address to the add calls.
        AddConceptPair(owned.address(), 1, 2, false);
        AddConceptPair(owned.address(), 5, 6, false);
        ScopedConceptList handed;
        AddConceptPair(handed.address(), 3, 4, false);
        // Release hands the chain over and empties the scope, so only owned's nodes are freed at
        // the closing brace and the test must free kept itself.
        kept = handed.Release();
        EXPECT_EQ(handed.get(), nullptr);
    }
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->key1, 3u);
    FreeConceptList(&kept);
}

TEST(ConceptList, PushAndPopWorkAsAStack) {
    ConceptList stack;
    ConceptRecord record;
    record.key1 = 11;
    record.key2 = 12;
    record.key3 = 13;
    // A ValueSlot holds either an int or a float in the same bits, and each is read back below
    // with the accessor that matches what was written.
    record.value1 = ValueSlot::FromInt(-4);
    record.value2 = ValueSlot::FromFloat(1.5f);
    record.value3 = ValueSlot::FromInt(9);
    ASSERT_EQ(PushConcept(&stack.head, record), 1);
    // The record is copied into the node on push, so changing key1 here leaves the first node at
    // 11.
    record.key1 = 21;
    ASSERT_EQ(PushConcept(&stack.head, record), 1);

    ConceptRecord out;
    // Push adds at the front, so the pops return 21 first and then 11.
    EXPECT_EQ(PopConcept(&stack.head, &out), 1);
    EXPECT_EQ(out.key1, 21u);
    EXPECT_EQ(PopConcept(&stack.head, &out), 1);
    EXPECT_EQ(out.key1, 11u);
    EXPECT_EQ(out.key3, 13u);
    EXPECT_EQ(out.value1.AsInt(), -4);
    EXPECT_EQ(out.value2.AsFloat(), 1.5f);
    EXPECT_EQ(stack.head, nullptr);

    // Empty stack: 0 and a cleared record.
    EXPECT_EQ(PopConcept(&stack.head, &out), 0);
    EXPECT_EQ(out.key1, 0u);
    EXPECT_EQ(out.key3, 0u);
    EXPECT_EQ(out.value1.bits, 0u);
    EXPECT_EQ(out.value3.bits, 0u);
}

TEST(ConceptList, SortIsStableInBothDirections) {
    struct Case {
        int sortKey;
        int direction;
        std::vector<Pair> expected;
    };
    // Ties in the input, such as {3,1} before {3,0} and {1,2} before {1,1}, show stability in
    // every expected row.
    const std::vector<Pair> input = {{3, 1}, {1, 2}, {3, 0}, {2, 5}, {1, 1}};
    // Descending keeps tied nodes in input order, for example {3,1} stays ahead of {3,0}, so it is
    // not the ascending result reversed. Direction 2 and sort key 7 leave the list as it was.
    const Case cases[] = {
        {kSortByKey1, kSortAscending, {{1, 2}, {1, 1}, {2, 5}, {3, 1}, {3, 0}}},
        {kSortByKey1, kSortDescending, {{3, 1}, {3, 0}, {2, 5}, {1, 2}, {1, 1}}},
        {kSortByKey2, kSortAscending, {{3, 0}, {3, 1}, {1, 1}, {1, 2}, {2, 5}}},
        {kSortByKey1ThenKey2, kSortAscending, {{1, 1}, {1, 2}, {2, 5}, {3, 0}, {3, 1}}},
        {kSortByKey1ThenKey2, kSortDescending, {{3, 1}, {3, 0}, {2, 5}, {1, 2}, {1, 1}}},
        {kSortByKey1, 2, input},
        {7, kSortAscending, input},
    };
    for (const Case& c : cases) {
        ConceptList list(input);
        SortConceptList(&list.head, c.sortKey, c.direction);
        EXPECT_EQ(list.Pairs(), c.expected) << "key " << c.sortKey << " dir " << c.direction;
    }
}

TEST(ConceptList, SortOfEqualKeysKeepsTheOrder) {
    for (int direction : {kSortAscending, kSortDescending}) {
        // All key1 values are equal, so in both directions the sort must keep the order it was
        // given.
        ConceptList list({{5, 1}, {5, 2}, {5, 3}, {5, 4}, {5, 5}, {5, 6}, {5, 7}});
        SortConceptList(&list.head, kSortByKey1, direction);
        EXPECT_EQ(list.Pairs(),
                  (std::vector<Pair>{{5, 1}, {5, 2}, {5, 3}, {5, 4}, {5, 5}, {5, 6}, {5, 7}}));
    }
}

TEST(ConceptList, SortByValueComparesFloats) {
    ConceptList list({{1, 0}, {2, 0}, {3, 0}, {4, 0}});
    const float values[] = {2.5f, -1.0f, 10.0f, 0.25f};
    int i = 0;
    for (ConceptNode* n = list.head; n != nullptr; n = n->next) {
        // Keys 1 to 4 get 2.5, -1, 10 and 0.25, so sorting ascending by value3 as floats gives
        // keys 2, 4, 1, 3.
        n->value3.SetFloat(values[i++]);
    }
    SortConceptList(&list.head, kSortByValue3, kSortAscending);
    EXPECT_EQ(list.Pairs(), (std::vector<Pair>{{2, 0}, {4, 0}, {1, 0}, {3, 0}}));
}

TEST(ConceptList, SortHandlesLongListsAndEmptyOnes) {
    ConceptList empty;
    // Sorting an empty list leaves the head null.
    SortConceptList(&empty.head, kSortByKey1, kSortAscending);
    EXPECT_EQ(empty.head, nullptr);

    std::vector<Pair> input;
    for (std::uint64_t i = 0; i < 37; ++i) {
        // 37 is prime and 17 is not a multiple of it, so (i*17)%37 visits each of 0..36 once (i=1
        // gives 17, i=2 gives 34). After sorting, key1 must equal the position.
        input.emplace_back((i * 17) % 37, i);
    }
    ConceptList list(input);
    SortConceptList(&list.head, kSortByKey1, kSortAscending);
    std::vector<Pair> sorted = list.Pairs();
    ASSERT_EQ(sorted.size(), 37u);
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        EXPECT_EQ(sorted[i].first, i);
    }
}

TEST(ConceptList, DedupeKeepsTheFirstOfEachGroup) {
    struct Case {
        int flags;
        std::vector<Pair> expected;
    };
    // A later node that equals an earlier one on the flagged fields is dropped. Key1 alone keeps
    // {1,1} and {2,1}; key1 with key2 drops only the second {1,1}; key2 alone keeps {1,1} and
    // {1,2}; with no flags every node is equal, so only the first remains.
    const std::vector<Pair> input = {{1, 1}, {1, 2}, {2, 1}, {1, 1}, {2, 2}};
    const Case cases[] = {
        {kDedupeKey1, {{1, 1}, {2, 1}}},
        {kDedupeKey1 | kDedupeKey2, {{1, 1}, {1, 2}, {2, 1}, {2, 2}}},
        {kDedupeKey2, {{1, 1}, {1, 2}}},
        {0, {{1, 1}}},
    };
    for (const Case& c : cases) {
        ConceptList list(input);
        // The head is passed by value, which works because the first node is always kept.
        DedupeConceptList(list.head, c.flags);
        EXPECT_EQ(list.Pairs(), c.expected) << "flags " << c.flags;
    }
}

TEST(ConceptList, DedupeComparesValueSlotsAsFloats) {
    ConceptList list({{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}});
    const float values[] = {0.0f, -0.0f, NAN, NAN, 3.0f};
    int i = 0;
    for (ConceptNode* n = list.head; n != nullptr; n = n->next) {
        // Nodes 1 to 5 get 0.0, -0.0, NaN, NaN and 3.0 in value2.
        n->value2.SetFloat(values[i++]);
    }
    DedupeConceptList(list.head, kDedupeValue2);
    // -0.0 equals 0.0; a NaN equals nothing, not even another NaN.
    EXPECT_EQ(list.Pairs(), (std::vector<Pair>{{1, 0}, {3, 0}, {4, 0}, {5, 0}}));
}

TEST(ConceptList, MergeRemovesOneDonorNodePerTargetNode) {
    ConceptList target({{1, 1}});
    ConceptList donor({{1, 1}, {1, 1}, {2, 2}});
    // Target {1,1} cancels one donor {1,1}. The remaining donor {1,1} and {2,2} are appended, and
    // the donor nodes now belong to target, so donor.head is cleared.
    MergeConceptLists(&target.head, donor.head);
    donor.head = nullptr;
    EXPECT_EQ(target.Pairs(), (std::vector<Pair>{{1, 1}, {1, 1}, {2, 2}}));

    ConceptList emptyTarget;
    ConceptList donorList({{4, 4}, {5, 5}});
    MergeConceptLists(&emptyTarget.head, donorList.head);
    donorList.head = nullptr;
    EXPECT_EQ(emptyTarget.Pairs(), (std::vector<Pair>{{4, 4}, {5, 5}}));
}

TEST(ConceptList, IntersectKeepsDistinctPairsInTheOrderOfA) {
    // Only {3,1} and {2,2} occur in both lists, since b has {1,9} rather than {1,1} and lacks
    // {4,4}. The repeated {3,1} in a appears once, in the place of its first occurrence.
    ConceptList a({{3, 1}, {1, 1}, {3, 1}, {2, 2}, {4, 4}});
    ConceptList b({{2, 2}, {3, 1}, {1, 9}});
    // Extra fields set on a's first node must not be carried over, because the result nodes are
    // new and hold only the two keys.
    a.head->key3 = 5;
    a.head->value1.SetInt(6);
    ConceptList both;
    // The intersection is a new list owned by both, while a and b keep their own nodes.
    both.head = IntersectConceptLists(a.head, b.head);
    EXPECT_EQ(both.Pairs(), (std::vector<Pair>{{3, 1}, {2, 2}}));
    EXPECT_EQ(both.head->key3, 0u);
    EXPECT_EQ(both.head->value1.bits, 0u);
    EXPECT_EQ(IntersectConceptLists(a.head, nullptr), nullptr);
}

TEST_F(AllocationFailures, AddsLeaveTheListUnchanged) {
    ConceptList list({{1, 1}});
    // With 0, the very next allocation fails.
    FailAllocationAfter(0);
    EXPECT_EQ(AddConceptPair(&list.head, 2, 2, false), nullptr);
    EXPECT_EQ(AddConceptTriple(&list.head, 2, 2, 2, true), nullptr);
    EXPECT_EQ(PushConcept(&list.head, ConceptRecord{}), 0);
    // Finding an existing pair needs no allocation.
    EXPECT_EQ(AddConceptPair(&list.head, 1, 1, false), list.head);
    EXPECT_EQ(list.Pairs(), (std::vector<Pair>{{1, 1}}));

    TextList texts;
    // A text add that cannot allocate returns null and leaves the head null.
    EXPECT_EQ(AddTextNode(&texts.head, "a", "b", 0, 0, false), nullptr);
    EXPECT_EQ(texts.head, nullptr);
}

TEST_F(AllocationFailures, IntersectGivesNothingRatherThanPart) {
    ConceptList a({{1, 1}, {2, 2}});
    ConceptList b({{1, 1}, {2, 2}});
    // The first allocation succeeds and the second fails, so the two-node result cannot be built
    // and the call returns null instead of one node.
    FailAllocationAfter(1);
    EXPECT_EQ(IntersectConceptLists(a.head, b.head), nullptr);
}

TEST_F(AllocationFailures, TextCopyFailureLeavesTheTextNull) {
    TextList list;
    FailAllocationAfter(2); // the node and its name, not its data
    TextNode* node = AddTextNode(&list.head, "name", "data", 1, 2, false);
    ASSERT_NE(node, nullptr);
    EXPECT_STREQ(node->name, "name");
    EXPECT_EQ(node->data, nullptr);

    // After a failed copy the node's name is null, unlike the null-argument case, where the old
    // name stays.
    FailAllocationAfter(0);
    EXPECT_EQ(SetTextNodeName(node, "other"), 0);
    EXPECT_EQ(node->name, nullptr);
}

TEST_F(AllocationFailures, SplitSkipsAPieceThatCannotBeCopied) {
    TextList list;
    // Piece "a": copy, node, name; then the copy of piece "b" fails.
    FailAllocationAfter(3);
    list.head = SplitToTextList("a,b", ",");
    // The piece whose copy failed is skipped, and the list still holds the piece made before it.
    EXPECT_EQ(list.Names(), (std::vector<std::string>{"a"}));
}

TEST(TextList, AddLinksAtFrontOrEndAndCopiesTexts) {
    TextList list;
    char name[] = "first";
    TextNode* first = AddTextNode(&list.head, name, nullptr, 3, 42, false);
    ASSERT_NE(first, nullptr);
    // The name is copied, so changing the caller's buffer after the add leaves the node's text as
    // it was.
    name[0] = 'X';
    EXPECT_STREQ(first->name, "first");
    EXPECT_EQ(first->data, nullptr);
    EXPECT_EQ(first->kind, 3);
    EXPECT_EQ(first->key, 42u);
    EXPECT_EQ(first->key2, 0u);
    AddTextNode(&list.head, "last", "", 0, 0, false);
    // The front flag links "front" ahead of the existing nodes, while the earlier calls append.
    AddTextNode(&list.head, "front", "", 0, 0, true);
    EXPECT_EQ(list.Names(), (std::vector<std::string>{"front", "first", "last"}));
    EXPECT_EQ(CountTextNodes(list.head), 3);
    // A null head address gives null from both add calls.
    EXPECT_EQ(AddTextNode(nullptr, "x", "y", 0, 0, false), nullptr);
    EXPECT_EQ(AddStringToList("x", nullptr), nullptr);
}

TEST(TextList, NameAndDataQueries) {
    TextList list;
    AddTextNode(&list.head, "Alpha", "Penicillin", 0, 0, false);
    AddTextNode(&list.head, nullptr, nullptr, 0, 0, false);
    AddTextNode(&list.head, "beta", "Cef", 0, 0, false);
    // Name matching is case-sensitive, data matching ignores case but needs the whole text ("ce"
    // fails against "Cef"), and the node with null name and data is passed over.
    EXPECT_EQ(TextListHasName(list.head, "beta"), 1);
    EXPECT_EQ(TextListHasName(list.head, "ALPHA"), 0);
    EXPECT_EQ(TextListHasData(list.head, "PENICILLIN"), 1);
    EXPECT_EQ(TextListHasData(list.head, "cef"), 1);
    EXPECT_EQ(TextListHasData(list.head, "ce"), 0);
    EXPECT_EQ(TextListHasName(nullptr, "x"), 0);
}

TEST(TextList, FindTextNodeTellsNullFromEmpty) {
    TextList list;
    TextNode* added = AddStringToList("word", &list.head);
    ASSERT_NE(added, nullptr);
    // AddStringToList stores an empty data string, not null.
    ASSERT_NE(added->data, nullptr);
    EXPECT_STREQ(added->data, "");
    // FindTextNode tells a null data from an empty one and also compares kind and key, so kind 1
    // fails.
    EXPECT_EQ(FindTextNode(list.head, "word", nullptr, 0, 0), nullptr);
    EXPECT_EQ(FindTextNode(list.head, "word", "", 0, 0), added);
    EXPECT_EQ(FindTextNode(list.head, "word", "", 1, 0), nullptr);

    TextNode* bare = AddTextNode(&list.head, nullptr, nullptr, 5, 9, false);
    EXPECT_EQ(FindTextNode(list.head, nullptr, nullptr, 5, 9), bare);
    // A null name matches only a null name, and "" does not.
    EXPECT_EQ(FindTextNode(list.head, "", nullptr, 5, 9), nullptr);
    EXPECT_EQ(FindTextNodeByKey(list.head, 9), bare);
    EXPECT_EQ(FindTextNodeByKey(list.head, 8), nullptr);
}

TEST(TextList, FindTextNodeMatchUsesOnlyGivenCriteria) {
    TextList list;
    TextNode* a = AddTextNode(&list.head, "a", nullptr, 1, 10, false);
    TextNode* b = AddTextNode(&list.head, "b", "x", 2, 20, false);
    b->key2 = 7;
    std::int8_t kind2 = 2;
    std::uint64_t key10 = 10;
    std::uint64_t key7 = 7;
    // A null criterion matches anything, so with all of them null the first node is returned.
    EXPECT_EQ(FindTextNodeMatch(list.head, nullptr, nullptr, nullptr, nullptr, nullptr), a);
    EXPECT_EQ(FindTextNodeMatch(list.head, nullptr, nullptr, &kind2, nullptr, nullptr), b);
    EXPECT_EQ(FindTextNodeMatch(list.head, nullptr, nullptr, nullptr, &key10, nullptr), a);
    EXPECT_EQ(FindTextNodeMatch(list.head, nullptr, nullptr, nullptr, nullptr, &key7), b);
    EXPECT_EQ(FindTextNodeMatch(list.head, nullptr, "x", nullptr, nullptr, nullptr), b);
    // Node a has name "a" but null data, so asking for data "x" as well finds nothing.
    EXPECT_EQ(FindTextNodeMatch(list.head, "a", "x", nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(FindTextNodeMatch(list.head, "b", nullptr, &kind2, nullptr, &key7), b);
}

TEST(TextList, RemoveUnlinksOnlyANodeOfTheList) {
    TextList list;
    TextList other;
    AddStringToList("a", &list.head);
    TextNode* b = AddStringToList("b", &list.head);
    AddStringToList("c", &list.head);
    TextNode* foreign = AddStringToList("f", &other.head);
    // A node from another list and a null node are both ignored.
    RemoveTextNode(&list.head, foreign);
    RemoveTextNode(&list.head, nullptr);
    EXPECT_EQ(list.Names(), (std::vector<std::string>{"a", "b", "c"}));
    RemoveTextNode(&list.head, b);
    EXPECT_EQ(list.Names(), (std::vector<std::string>{"a", "c"}));
    // Removing the head moves the head to the next node.
    RemoveTextNode(&list.head, list.head);
    EXPECT_EQ(list.Names(), (std::vector<std::string>{"c"}));
    EXPECT_STREQ(other.head->name, "f");
}

TEST(TextList, SetNameReplacesTheText) {
    TextList list;
    TextNode* node = AddStringToList("old", &list.head);
    EXPECT_EQ(SetTextNodeName(node, "new"), 1);
    EXPECT_STREQ(node->name, "new");
    // A null name is refused with 0 and the old name stays, and a null node also gives 0.
    EXPECT_EQ(SetTextNodeName(node, nullptr), 0);
    EXPECT_STREQ(node->name, "new");
    EXPECT_EQ(SetTextNodeName(nullptr, "x"), 0);
}

TEST(TextList, AppendLinksAWholeChain) {
    TextList list;
    TextList chain;
    AddStringToList("x", &chain.head);
    AddStringToList("y", &chain.head);
    // The given node is linked as it is, together with everything after it, so "z", added to chain
    // afterwards, also shows up in list because both heads share the nodes.
    AppendTextNode(&list.head, chain.head);
    AddStringToList("z", &chain.head);
    // chain.head is cleared so the shared nodes are freed only once, by list.
    chain.head = nullptr;
    EXPECT_EQ(list.Names(), (std::vector<std::string>{"x", "y", "z"}));
    TextList more;
    AddStringToList("w", &more.head);
    AppendTextNode(&list.head, more.head);
    more.head = nullptr;
    EXPECT_EQ(list.Names(), (std::vector<std::string>{"x", "y", "z", "w"}));
}

TEST(TextList, SortByEachKey) {
    struct Case {
        int sortKey;
        int direction;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {kSortTextByKey, kSortAscending, {"b", "c", "a", "d"}},
        {kSortTextByKey2, kSortDescending, {"d", "c", "b", "a"}},
        {kSortTextByName, kSortAscending, {"a", "b", "c", "d"}},
        {kSortTextByName, kSortDescending, {"d", "c", "b", "a"}},
        {kSortTextByData, kSortAscending, {"c", "d", "a", "b"}},
        {kSortTextByKind, kSortAscending, {"d", "c", "a", "b"}},
        {kSortTextByNameThenData, kSortAscending, {"a", "b", "c", "d"}},
        {104, kSortAscending, {"c", "a", "b", "d"}},
        {kSortTextByName, 5, {"c", "a", "b", "d"}},
    };
    for (const Case& c : cases) {
        TextList list;
        // name, data, kind, key, key2
        AddTextNode(&list.head, "c", "m", 1, 2, false)->key2 = 1;
        AddTextNode(&list.head, "a", "x", 2, 3, false)->key2 = 0;
        AddTextNode(&list.head, "b", "y", 3, 1, false)->key2 = 1;
        AddTextNode(&list.head, "d", "n", -1, 3, false)->key2 = 2;
        SortTextList(&list.head, c.sortKey, c.direction);
        EXPECT_EQ(list.Names(), c.expected) << "key " << c.sortKey << " dir " << c.direction;
    }
}

TEST(TextList, SortByNameThenData) {
    TextList list;
    AddTextNode(&list.head, "same", "b", 0, 1, false);
    AddTextNode(&list.head, "same", "a", 0, 2, false);
    AddTextNode(&list.head, "early", "z", 0, 3, false);
    // The two "same" names tie, and data "a" before "b" breaks the tie, so the keys read 3, 2, 1.
    SortTextList(&list.head, kSortTextByNameThenData, kSortAscending);
    std::vector<std::uint64_t> keys;
    for (const TextNode* n = list.head; n != nullptr; n = n->next) {
        keys.push_back(n->key);
    }
    EXPECT_EQ(keys, (std::vector<std::uint64_t>{3, 2, 1}));
}

TEST(TextList, SplitMakesOneNodePerPiece) {
    struct Case {
        const char* text;
        const char* separator;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"a, b, c", ", ", {"a", "b", "c"}},
        {"whole text", ";", {"whole text"}},
        {"", ";", {""}},
        {"a;;b", ";", {"a", "", "b"}},
        {"a;b;", ";", {"a", "b", ""}},
        {";", ";", {"", ""}},
        {"no separator", "", {"no separator"}},
    };
    for (const Case& c : cases) {
        TextList list;
        list.head = SplitToTextList(c.text, c.separator);
        EXPECT_EQ(list.Names(), c.expected) << '"' << c.text << '"';
        for (const TextNode* n = list.head; n != nullptr; n = n->next) {
            // Each piece goes into name only: data is null and kind and key are zero.
            EXPECT_EQ(n->data, nullptr);
            EXPECT_EQ(n->kind, 0);
            EXPECT_EQ(n->key, 0u);
        }
    }
    EXPECT_EQ(SplitToTextList(nullptr, ";"), nullptr);
}

TEST(TextList, FreeClearsTheHeadAndAcceptsNull) {
    TextList list;
    AddStringToList("a", &list.head);
    FreeTextList(&list.head);
    EXPECT_EQ(list.head, nullptr);
    // A null head address is accepted and does nothing.
    FreeTextList(nullptr);
}
