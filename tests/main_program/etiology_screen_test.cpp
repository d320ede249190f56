// The Etiology screen: the organism tree by level, the default choice, and
// the choice of an organism with its groups.
#include "main_program/etiology_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/kb_record.h"
#include "main_program/screen_ids.h"
#include "suite/concept_ids.h"
#include "tests/main_program/list_screen_fixture.h"

using namespace concepts;

namespace {

constexpr int kHeading = 4;
constexpr int kOtherHeading = 7;

struct Entry {
    ConceptId organism;
    int level;
    int severity = 0;
    int style = 0;
};

// The syndrome's etiology table, compiled alone.
struct Table {
    KbFixture kb;
    KbRecord* record = nullptr;

    explicit Table(std::initializer_list<Entry> entries) {
        for (const Entry& e : entries) {
            const std::string text = "organism " + std::to_string(e.organism);
            kb.Add("etiology", {{"syndrome", kSyndromeMeningitis},
                                {"organism", e.organism},
                                {"rank", e.level},
                                {"severity", e.severity},
                                {"style", e.style},
                                {"text", text}});
        }
        record = kb.Record("etiology");
    }
    ~Table() { FreeRecord(&record); }
    EtiologyTable View() const { return EtiologyTable(record); }
};

struct RowView {
    std::uint64_t key;
    int kind;
    int x;
    int contX;
    bool bold;
    bool ticked;
    bool operator==(const RowView&) const = default;
};

std::ostream& operator<<(std::ostream& os, const RowView& r) {
    return os << "{" << r.key << " kind " << r.kind << " x " << r.x << "/" << r.contX
              << (r.bold ? " bold" : "") << (r.ticked ? " ticked" : "") << "}";
}

std::vector<RowView> Views(const std::vector<FormRow>& rows) {
    std::vector<RowView> out;
    for (const FormRow& r : rows)
        out.push_back({r.key, r.kind, r.x, r.contX, r.bold, r.ticked});
    return out;
}

// A list of (parent, child) pairs as the screen keeps them.
struct Pairs {
    ConceptNode* head = nullptr;
    explicit Pairs(const std::vector<EtiologyParent>& pairs) {
        for (const EtiologyParent& p : pairs)
            AddConceptPair(&head, p.parent, p.child, false);
    }
    ~Pairs() { FreeConceptList(&head); }
};

TEST(EtiologyRows, IndentAndBoldFollowTheLevelBelowTheFirstRowShown) {
    const Table table({{1, 2},
                       {2, 3},
                       {3, 4},
                       {4, 5},
                       {5, 6},
                       {6, 7},
                       {7, 1},
                       {8, 2, 0, kHeading},
                       {9, 3, 0, kOtherHeading},
                       {10, 3, 1}});
    const EtiologyScreenRows screen = ComposeEtiologyScreen(table.View(), 0, nullptr);
    const std::vector<RowView> expected = {
        {1, kFormCheckBox, 0, 17, true, true}, // the first row is the default choice
        {2, kFormCheckBox, 5, 22, false, false},   {3, kFormCheckBox, 10, 27, false, false},
        {4, kFormCheckBox, 15, 32, false, false},  {5, kFormCheckBox, 20, 37, false, false},
        {6, kFormCheckBox, 25, 42, true, false},  // deeper than four levels
        {7, kFormCheckBox, 25, 42, true, false},  // above the first row's level
        {8, kFormStaticText, 0, 17, true, false}, // headings have no box
        {9, kFormStaticText, 5, 22, false, false},
    };
    EXPECT_EQ(Views(screen.rows), expected);
    EXPECT_EQ(screen.defaultChoice, 1u);
    EXPECT_EQ(screen.rows[0].text, "organism 1");
}

TEST(EtiologyRows, TheCaseChoicesAreTickedAndNoDefaultIsTakenOnceSomethingIsChosen) {
    const Table table({{1, 1}, {2, 2}, {3, 2}, {4, 1, 0, kHeading}, {5, 1, 1}});
    ConceptNode* chosen = nullptr;
    AddConceptPair(&chosen, 3, 0, false);
    AddConceptPair(&chosen, 4, 0, false);
    AddConceptPair(&chosen, 5, 0, false); // another severity class
    const EtiologyScreenRows screen = ComposeEtiologyScreen(table.View(), 0, chosen);
    EXPECT_EQ(screen.defaultChoice, 0u);
    std::vector<bool> ticked;
    for (const FormRow& row : screen.rows)
        ticked.push_back(row.ticked);
    EXPECT_EQ(ticked, (std::vector<bool>{false, false, true, false}));
    FreeConceptList(&chosen);

    const EtiologyScreenRows severe = ComposeEtiologyScreen(table.View(), 1, nullptr);
    ASSERT_EQ(severe.rows.size(), 1u);
    EXPECT_EQ(severe.defaultChoice, 5u);
    EXPECT_TRUE(ComposeEtiologyScreen(table.View(), 2, nullptr).rows.empty());
}

TEST(EtiologyRows, ARowHangsBelowTheLatestRowOneLevelUpOfItsOwnBranch) {
    struct Case {
        const char* name;
        std::initializer_list<Entry> entries;
        std::vector<EtiologyParent> parents;
    };
    const Case cases[] = {
        {"nested levels", {{1, 1}, {2, 2}, {3, 3}, {4, 2}}, {{1, 2}, {2, 3}, {1, 4}}},
        {"a level jump has no parent", {{1, 1}, {2, 3}, {3, 4}}, {{2, 3}}},
        {"no row one level up in the branch",
         {{1, 1}, {2, 2}, {3, 3}, {4, 1}, {5, 3}, {6, 2}},
         {{1, 2}, {2, 3}, {4, 6}}},
        {"rows of level 0 have no parent", {{1, 0}, {2, 1}, {3, 0}}, {{1, 2}}},
        {"a row above the first level", {{1, 2}, {2, 1}, {3, 2}}, {{2, 3}}},
        {"other severity classes are left out", {{1, 1}, {2, 1, 1}, {3, 2}}, {{1, 3}}},
    };
    for (const Case& c : cases) {
        const Table table(c.entries);
        EXPECT_EQ(ComposeEtiologyScreen(table.View(), 0, nullptr).parents, c.parents) << c.name;
    }
}

TEST(EtiologyTree, DescendantsAreFoundUpTheirOwnBranchAndADamagedLoopEnds) {
    const Pairs tree({{1, 2}, {2, 3}, {3, 4}, {1, 5}, {7, 8}, {8, 7}});
    struct Case {
        ConceptId upper;
        ConceptId lower;
        bool descendant;
    };
    const Case cases[] = {
        {1, 2, true},  {1, 4, true},  {2, 4, true},  {4, 1, false}, {5, 4, false},
        {1, 1, false}, {9, 4, false}, {1, 9, false}, {9, 7, false}, {8, 7, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsEtiologyDescendant(tree.head, c.upper, c.lower), c.descendant)
            << c.upper << " above " << c.lower;
}

TEST(EtiologyTap, TickingChoosesTheGroupsAboveAndDropsEveryOtherRow) {
    // 1 heading; 2 under it, 3 and 4 under 2, 5 under 4; 6 a separate group.
    const Table table({{1, 1, 0, kHeading}, {2, 2}, {3, 3}, {4, 3}, {5, 4}, {6, 1}});
    const EtiologyScreenRows screen = ComposeEtiologyScreen(table.View(), 0, nullptr);
    const Pairs parents(screen.parents);
    struct Case {
        const char* name;
        std::vector<ConceptId> before;
        ConceptId tapped;
        bool ticked;
        std::vector<std::uint64_t> after;
        std::vector<std::uint64_t> marked;
    };
    const Case cases[] = {
        {"three levels down", {6, 3}, 5, true, {2, 4, 5, 1}, {2, 4, 5}},
        {"a group alone", {5, 4, 2}, 2, true, {2, 1}, {2}},
        {"unticking a group drops what lies below it",
         {1, 2, 4, 5, 6},
         4,
         false,
         {1, 2, 6},
         {2, 6}},
        {"unticking a leaf leaves its groups", {1, 2, 4, 5}, 5, false, {1, 2, 4}, {2, 4}},
    };
    for (const Case& c : cases) {
        ConceptNode* etiologies = nullptr;
        for (ConceptId id : c.before)
            AddConceptPair(&etiologies, id, 0, false);
        std::vector<FormRow> rows = screen.rows;
        for (FormRow& row : rows)
            row.ticked = row.kind == kFormCheckBox &&
                         std::find(c.before.begin(), c.before.end(), row.key) != c.before.end();
        RowList list(rows);
        ApplyEtiologyTap(&list.list, c.tapped, c.ticked, parents.head, &etiologies);
        std::vector<std::uint64_t> after = Keys(etiologies);
        std::sort(after.begin(), after.end());
        std::vector<std::uint64_t> expected = c.after;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(after, expected) << c.name;
        EXPECT_EQ(list.Marked(), c.marked) << c.name;
        // The heading's text line never takes a mark: it would take taps.
        EXPECT_EQ(list.Find(1, kFormStaticText)->flags & kFormChecked, 0) << c.name;
        FreeConceptList(&etiologies);
    }
}

class EtiologyScreen : public ListScreenTest {
  protected:
    void AddEntry(ConceptId organism, int level, int style = 0, int severity = 0) {
        kb_.Add("etiology", {{"syndrome", kSyndromeMeningitis},
                             {"organism", organism},
                             {"rank", level},
                             {"severity", severity},
                             {"style", style},
                             {"text", "organism " + std::to_string(organism)}});
    }
};

TEST_F(EtiologyScreen, TheFirstVisitTicksTheFirstRowAndATapThenFollowsTheTree) {
    AddEntry(10, 1);
    AddEntry(11, 1, kHeading);
    AddEntry(12, 2);
    AddEntry(13, 3);
    AddEntry(14, 2);
    OpenCase(kSyndromeMeningitis);
    AddConceptPair(&ctx_->factors, 99, 0, false);
    AddConceptPair(&ctx_->susceptibilities, 13, 1, false);
    AddConceptPair(&app_->susceptibilityKnown, 13, 0, false);
    ASSERT_NE(Show(kScreenEtiology), nullptr);
    EXPECT_EQ(Keys(ctx_->etiologies), (std::vector<std::uint64_t>{10}));
    EXPECT_TRUE(BoxTicked(Item(10)));
    EXPECT_EQ(Item(11), nullptr) << "a heading has no box";
    EXPECT_NE(Item(11, kFormStaticText), nullptr);

    Tap(Item(13));
    EXPECT_EQ(Keys(ctx_->etiologies), (std::vector<std::uint64_t>{11, 12, 13}));
    EXPECT_FALSE(BoxTicked(Item(10)));
    EXPECT_TRUE(BoxTicked(Item(12)));
    EXPECT_TRUE(BoxTicked(Item(13)));
    // A change here clears what the later screens chose.
    EXPECT_EQ(ctx_->factors, nullptr);
    EXPECT_EQ(ctx_->susceptibilities, nullptr);
    EXPECT_EQ(app_->susceptibilityKnown, nullptr);

    Tap(Item(12));
    EXPECT_EQ(Keys(ctx_->etiologies), (std::vector<std::uint64_t>{11}));
    EXPECT_FALSE(BoxTicked(Item(13)));
    EXPECT_TRUE(Posted().empty());
}

TEST_F(EtiologyScreen, ATapTurnsOverWhatTheCaseHoldsNotWhatTheBoxShows) {
    AddEntry(10, 1);
    AddEntry(12, 2);
    OpenCase(kSyndromeMeningitis);
    ASSERT_NE(Show(kScreenEtiology), nullptr);
    ASSERT_EQ(Keys(ctx_->etiologies), (std::vector<std::uint64_t>{10}));
    // The box shows a tick that the case does not hold; the tap clears the
    // box but ticks the row, as the case had it unticked.
    SendMessage(Item(12)->pieces->window, BM_SETCHECK, BST_CHECKED, 0);
    Tap(Item(12));
    EXPECT_EQ(Keys(ctx_->etiologies), (std::vector<std::uint64_t>{10, 12}));
    EXPECT_TRUE(BoxTicked(Item(12)));
}

TEST_F(EtiologyScreen, AnEmptyTableSkipsTheScreenInTheDirectionOfTravel) {
    AddEntry(10, 1, 0, 1); // only rows of another severity class
    OpenCase(kSyndromeMeningitis);
    EXPECT_EQ(Show(kScreenEtiology, true), nullptr);
    EXPECT_EQ(Show(kScreenEtiology, false), nullptr);
    EXPECT_EQ(Posted(), (std::vector<ScreenId>{kScreenSusceptibility, kScreenClassification}));
    EXPECT_EQ(ctx_->etiologies, nullptr);
}

} // namespace
