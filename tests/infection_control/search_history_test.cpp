// The topic search and the back history over the fixture's topic file.
#include <gtest/gtest.h>

#include "infection_control/back_history.h"
#include "infection_control/topic_search.h"
#include "infection_control/topic_shell.h"
#include "suite/allocation.h"
#include "tests/infection_control/topic_fixture.h"

namespace {

using namespace topic_fixture;

// Frees the result list through FreeSearchResults when the scope ends, so each loop case and any
// early ASSERT return leaves no list behind.
struct ResultsOwner {
    SearchResult* head = nullptr;
    ~ResultsOwner() { FreeSearchResults(&head); }
};

// Walks the list from head along next and looks up each nameOffset in the name pool, so the names
// come back in list order; an empty list gives an empty vector.
std::vector<std::string> Names(const TopicTables& tables, const SearchResult* head) {
    std::vector<std::string> names;
    for (; head != nullptr; head = head->next) {
        names.push_back(tables.names.At(head->nameOffset));
    }
    return names;
}

// Each case runs a fresh search into its own list; walk starts null and must come back null, so no
// topic record is left held between searches.
TEST(TopicSearch, FindsNamesSynonymsAndTextsSortedByteWiseWithoutRepeats) {
    TempDeviceFolder folder;
    Install(folder, Content());
    LoadedTables loaded;
    struct Case {
        const char* text;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        // The synonym and the topic of the same name give one result.
        {"alpha", {"Alpha fever"}},
        // Found only in a text (the one no screen shows): under the topic's name.
        {"NEEDLE", {"Alpha fever"}},
        {"text 7", {"Delta"}},
        {"zeta", {"Zeta synonym"}},
        // The empty text is found everywhere; upper case sorts before lower case.
        {"", {"Alpha fever", "Beta guideline", "Delta", "Zeta synonym", "gamma isolation"}},
        {"nowhere at all", {}},
    };
    for (const Case& c : cases) {
        ResultsOwner results;
        TopicDbRecord* walk = nullptr;
        // SearchTopics takes the text, the decoded tables, the walk record it reads topics
        // through, and the head of the list it fills.
        SearchTopics(c.text, loaded.tables, &walk, &results.head);
        EXPECT_EQ(Names(loaded.tables, results.head), c.names) << c.text;
        EXPECT_EQ(walk, nullptr) << "the walk leaves no topic";
    }
    // The synonym's entry is the one kept: it came first.
    ResultsOwner results;
    TopicDbRecord* walk = nullptr;
    SearchTopics("alpha", loaded.tables, &walk, &results.head);
    ASSERT_NE(results.head, nullptr);
    EXPECT_EQ(results.head->topicId, kAlpha);
}

// The empty text fills all five names first; the search for "beta" must then leave exactly one, so
// a second search into the same head replaces the list rather than appending to it.
TEST(TopicSearch, ASecondSearchReplacesTheFirstsResults) {
    TempDeviceFolder folder;
    Install(folder, Content());
    LoadedTables loaded;
    ResultsOwner results;
    TopicDbRecord* walk = nullptr;
    SearchTopics("", loaded.tables, &walk, &results.head);
    SearchTopics("beta", loaded.tables, &walk, &results.head);
    EXPECT_EQ(Names(loaded.tables, results.head), std::vector<std::string>{"Beta guideline"});
}

TEST(TopicSearch, InsertKeepsOrderAndSurvivesNoMemory) {
    TempDeviceFolder folder;
    Install(folder, Content());
    LoadedTables loaded;
    const TopicNames& names = loaded.tables.names;
    // Finds the name-pool offset of the alpha index entry with that name, or -1 when none has it.
    auto offsetOf = [&](const char* name) {
        for (const AlphaEntry& e : loaded.tables.alphaIndex) {
            if (std::string(e.name) == name) {
                return e.nameOffset;
            }
        }
        return std::int16_t{-1};
    };
    ResultsOwner results;
    // InsertSearchResult returns 1 when a node is added. "Another alpha" sorts before "Delta" ('A'
    // before 'D') and goes in front of it. The repeated Delta offset returns 0 even with a new id.
    EXPECT_EQ(InsertSearchResult(&results.head, names, offsetOf("Delta"), 1), 1);
    EXPECT_EQ(InsertSearchResult(&results.head, names, offsetOf("Another alpha"), 2), 1);
    EXPECT_EQ(InsertSearchResult(&results.head, names, offsetOf("Delta"), 3), 0);
    // An offset outside the pool returns 0 and adds nothing.
    EXPECT_EQ(InsertSearchResult(&results.head, names, -5, 4), 0);
    // With allocation set to fail, the insert of "Beta guideline" returns 0, and the list still
    // holds only the two names added before.
    FailAllocationAfter(0);
    EXPECT_EQ(InsertSearchResult(&results.head, names, offsetOf("Beta guideline"), 5), 0);
    FailAllocationAfter(-1);
    EXPECT_EQ(Names(loaded.tables, results.head),
              (std::vector<std::string>{"Another alpha", "Delta"}));
}

// A context over the fixture's tables, with its current topic freed at the end.
struct ContextOwner {
    TopicContext context;
    ~ContextOwner() { FreeTopicDbRecord(&context.currentTopic); }
};

// Three snapshots are pushed in screen order and popped back in reverse. Each pop must restore the
// screen state, the first line, the section and the current topic.
TEST(BackHistory, PopsInReverseWithTheTopicSectionAndLine) {
    TempDeviceFolder folder;
    Install(folder, Content());
    LoadedTables loaded;
    ContextOwner owner;
    TopicContext& context = owner.context;
    context.tables = loaded.tables;
    FormList list;
    HistoryEntry* stack = nullptr;

    // The category list at line 4, then the group list at line 2, then topic
    // Delta at section 3, line 9.
    SetScreenState(context, kStateCategoryList);
    SetCategory(context, kCategoryInfections, 0);
    list.firstLine = 4;
    HistoryEntry entry{};
    SnapshotState(context, &list, 0, &entry);
    EXPECT_EQ(list.firstLine, 0) << "the next screen starts at its top";
    EXPECT_EQ(entry.topicId, -1);
    // The same entry variable is reused for all three snapshots, so each push must keep its own
    // copy; the distinct values popped later bear this out.
    ASSERT_EQ(PushHistory(&stack, entry), 1);

    SetScreenState(context, kStateGroupList);
    context.group = 1;
    list.firstLine = 2;
    SnapshotState(context, &list, 0, &entry);
    ASSERT_EQ(PushHistory(&stack, entry), 1);

    // Delta is loaded so that its id goes into the snapshot, and it is freed again after the push.
    // Each pop must therefore read the topic back by id from the tables.
    ASSERT_TRUE(ReadTopicById(context.tables, kDelta, &context.currentTopic));
    SetScreenState(context, kStateTopic);
    list.firstLine = 9;
    SnapshotState(context, &list, 3, &entry);
    ASSERT_EQ(PushHistory(&stack, entry), 1);
    FreeTopicDbRecord(&context.currentTopic);

    struct Want {
        int state;
        int topicId;
        int firstLine;
        int section;
    };
    // Listed in pop order: the last snapshot pushed comes back first.
    const Want wants[] = {
        {kStateTopic, kDelta, 9, 3}, {kStateGroupList, -1, 2, 0}, {kStateCategoryList, -1, 4, 0}};
    for (const Want& w : wants) {
        HistoryEntry popped{};
        ASSERT_EQ(PopHistory(&stack, &popped, &context), 1);
        std::uint16_t section = 0;
        // RestoreState writes the popped entry's screen state and first line back into the context
        // and list, and its section index into section.
        RestoreState(&context, &list, &section, &popped);
        EXPECT_EQ(context.screenState, w.state);
        EXPECT_EQ(list.firstLine, w.firstLine);
        EXPECT_EQ(section, w.section);
        const std::optional<TopicView> topic =
            ReadTopicView(context.currentTopic, context.tables.names);
        // With no current topic, ReadTopicView gives no view, which counts here as id -1.
        EXPECT_EQ(topic ? topic->topicId : -1, w.topicId);
    }
    EXPECT_EQ(context.group, 0) << "the category list's own, from before the group was chosen";

    // Empty: the cleared values, the line and section kept, the stack still empty.
    HistoryEntry empty{};
    empty.firstLine = 6;
    empty.sectionIndex = 2;
    EXPECT_EQ(PopHistory(&stack, &empty, &context), 0);
    EXPECT_EQ(empty.state, -1);
    EXPECT_EQ(empty.topicId, -1);
    EXPECT_EQ(empty.category, 255);
    EXPECT_EQ(empty.firstLine, 6);
    EXPECT_EQ(empty.sectionIndex, 2);
    EXPECT_EQ(stack, nullptr);
}

// Id 999 matches no topic, yet the push succeeds. The push under failed allocation returns 0 and
// adds nothing: a single pop then empties the stack. That pop finds no topic for the id and leaves
// currentTopic null.
TEST(BackHistory, AnEntryWhoseTopicIsGoneRestoresNoTopicAndNoMemoryPushesNothing) {
    TempDeviceFolder folder;
    Install(folder, Content());
    LoadedTables loaded;
    ContextOwner owner;
    owner.context.tables = loaded.tables;
    HistoryEntry* stack = nullptr;
    HistoryEntry entry{};
    // ClearHistoryEntry gives the entry the cleared values before only its topic id is set.
    ClearHistoryEntry(&entry);
    entry.topicId = 999;
    ASSERT_EQ(PushHistory(&stack, entry), 1);
    FailAllocationAfter(0);
    EXPECT_EQ(PushHistory(&stack, entry), 0);
    FailAllocationAfter(-1);
    HistoryEntry popped{};
    EXPECT_EQ(PopHistory(&stack, &popped, &owner.context), 1);
    EXPECT_EQ(owner.context.currentTopic, nullptr);
    EXPECT_EQ(stack, nullptr);
}

} // namespace
