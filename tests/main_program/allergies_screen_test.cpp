// The Allergies and Other Allergies screens: the rows over the "Allergy"
// collection and the taps with their no-allergy and implication rules.
#include "main_program/allergies_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "suite/concept_ids.h"
#include "suite/pdb_file.h"
#include "tests/support/kb_fixture.h"

using namespace concepts;

namespace {

using namespace concepts;

// One entry of the test's allergy collection: the concept key and the name stored with it in the
// "allergy" record.
struct Allergy {
    ConceptId id;
    const char* name;
};

// The collection as the demonstration data orders it: the no-allergy
// concept first, the other common ones among the rest.
const std::vector<Allergy> kCollection = {
    {kAllergyNone, "No known drug allergies"},
    {kDrugClassPenicillins, "Penicillins"},
    {kDrugVancomycin, "Vancomycin"},
    {kAllergyImmediatePenicillinReaction, "Penicillin anaphylaxis"},
    {kDrugClassCephalosporins, "Cephalosporins"},
    {kDrugClassCommonAllergyA, "Sulfonamides"},
    {kDrugClassCommonAllergyB, "Macrolides"},
    {kDrugClassFluoroquinolones, "Fluoroquinolones"},
    {kDrugClassCommonAllergyC, "Tetracyclines"},
    {kAllergyTetanusToxoid, "Tetanus toxoid"},
};

// Each test owns one EngineContext and one FormList. Load builds the allergy record, ShowScreen
// turns ComposeAllergyScreen's rows into list items, and Chosen and Ticked read back the chosen
// allergies and the ticked boxes so they can be compared with expectations.
class AllergiesScreenTest : public ::testing::Test {
  protected:
    // Builds a knowledge-base record with one "allergy" row per entry, in the vector's order, and
    // gives it to ctx_.kbAllergy. Callers wrap this in ASSERT_NO_FATAL_FAILURE, so a missing
    // record stops the test there.
    void Load(const std::vector<Allergy>& allergies) {
        KbFixture kb;
        for (const Allergy& a : allergies)
            kb.Add("allergy", {{"allergy", a.id}, {"name", a.name}});
        ctx_.kbAllergy = kb.Record("allergy");
        ASSERT_NE(ctx_.kbAllergy, nullptr);
    }
    // Frees the list items, the chosen allergies and the record. The tests also call this by hand
    // before reusing ctx_, and then reset ctx_ to a fresh EngineContext straight after.
    void TearDown() override {
        FormListClear(&list_, false);
        FreeConceptList(&ctx_.allergies);
        FreeRecord(&ctx_.kbAllergy);
    }

    // Reads key1 of each node of ctx_.allergies in list order, so comparing with a vector also
    // checks the order in which allergies were chosen.
    std::vector<ConceptId> Chosen() const {
        std::vector<ConceptId> ids;
        for (const ConceptNode* n = ctx_.allergies; n != nullptr; n = n->next)
            ids.push_back(n->key1);
        return ids;
    }
    // The keys of the ticked items of the list.
    std::vector<ConceptId> Ticked() const {
        std::vector<ConceptId> ids;
        for (const FormItem* item = list_.head; item != nullptr; item = item->next)
            if (item->flags & kFormChecked)
                ids.push_back(item->key);
        return ids;
    }
    // The list is cleared first so that showing Other Allergies after the first screen replaces
    // the rows instead of appending to them. Composing can also change ctx_.allergies, as the
    // first test shows.
    void ShowScreen(bool others) {
        FormListClear(&list_, false);
        const std::vector<FormRow> rows = ComposeAllergyScreen(&ctx_, others);
        AddFormRows(&list_, rows);
    }

    // Value-initialized so every list and record pointer starts as null.
    EngineContext ctx_{};
    FormList list_{};
};

// Loading alone chooses nothing. Composing the first screen chooses the no-allergy concept, and
// the rows are the common allergies in collection order, without Vancomycin and Tetanus toxoid,
// followed by the Others push button.
TEST_F(AllergiesScreenTest, TheFirstVisitShowsTheCommonAllergiesWithNoneChosen) {
    ASSERT_NO_FATAL_FAILURE(Load(kCollection));
    const std::vector<FormRow> rows = ComposeAllergyScreen(&ctx_, false);
    EXPECT_EQ(Chosen(), std::vector<ConceptId>{kAllergyNone});

    const std::vector<std::pair<ConceptId, int>> expected = {
        {kAllergyNone, 2},
        {kDrugClassPenicillins, 2},
        {kAllergyImmediatePenicillinReaction, 17}, // indented under the others
        {kDrugClassCephalosporins, 2},
        {kDrugClassCommonAllergyA, 2},
        {kDrugClassCommonAllergyB, 2},
        {kDrugClassFluoroquinolones, 2},
        {kDrugClassCommonAllergyC, 2},
    };
    // Eight check boxes plus the push button at the end.
    ASSERT_EQ(rows.size(), expected.size() + 1);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].kind, kFormCheckBox);
        EXPECT_EQ(rows[i].key, expected[i].first);
        EXPECT_EQ(rows[i].x, expected[i].second);
        EXPECT_EQ(rows[i].contX, 19);
        // Only row 0, the no-allergy concept the builder has just chosen, is ticked.
        EXPECT_EQ(rows[i].ticked, i == 0);
        EXPECT_EQ(rows[i].bold, i == 0); // the collection's first entry
    }
    EXPECT_EQ(rows[0].text, "No known drug allergies");
    const FormRow& others = rows.back();
    EXPECT_EQ(others.kind, kFormPushButton);
    EXPECT_EQ(others.text, "  Others ...  ");
    EXPECT_EQ(others.key, 0u);
    EXPECT_EQ(others.x, 2);
}

// The second screen lists only the collection entries outside the common eight and ticks those
// already chosen. Unlike the first screen, it does not add the no-allergy concept.
TEST_F(AllergiesScreenTest, OtherAllergiesListsTheRestAndChoosesNothingByItself) {
    ASSERT_NO_FATAL_FAILURE(Load(kCollection));
    // Tetanus toxoid is chosen before composing, so its row must come out ticked.
    AddConceptPair(&ctx_.allergies, kAllergyTetanusToxoid, 0, false);
    const std::vector<FormRow> rows = ComposeAllergyScreen(&ctx_, true);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].key, kDrugVancomycin);
    EXPECT_FALSE(rows[0].ticked);
    EXPECT_EQ(rows[1].key, kAllergyTetanusToxoid);
    EXPECT_TRUE(rows[1].ticked);
    EXPECT_EQ(Chosen(), std::vector<ConceptId>{kAllergyTetanusToxoid});

    // Without allergies outside the eight the screen is empty (and skipped).
    TearDown();
    // A fresh context for the second scenario, after TearDown freed the first one's lists.
    ctx_ = EngineContext{};
    ASSERT_NO_FATAL_FAILURE(Load({{kAllergyNone, "None"}, {kDrugClassPenicillins, "Penicillins"}}));
    // With only common allergies loaded, the builder returns no rows and leaves the allergy list
    // empty.
    EXPECT_TRUE(ComposeAllergyScreen(&ctx_, true).empty());
    EXPECT_EQ(ctx_.allergies, nullptr);
}

// Each case starts from the first screen, which has already chosen the no-allergy concept, and
// replays its taps through ClickAllergy.
TEST_F(AllergiesScreenTest, TapsKeepNoneExclusiveAndThePenicillinReactionWithItsAllergy) {
    struct Tap {
        ConceptId allergy;
        bool ticked;
    };
    struct Case {
        const char* name;
        std::vector<Tap> taps;
        std::vector<ConceptId> chosen; // in the order chosen
    };
    const Case cases[] = {
        {"one allergy replaces none",
         {{kDrugClassCephalosporins, true}},
         {kDrugClassCephalosporins}},
        {"the reaction brings the penicillin allergy",
         {{kAllergyImmediatePenicillinReaction, true}},
         {kAllergyImmediatePenicillinReaction, kDrugClassPenicillins}},
        {"unticking the penicillins takes the reaction too",
         {{kAllergyImmediatePenicillinReaction, true},
          {kDrugClassCephalosporins, true},
          {kDrugClassPenicillins, false}},
         {kDrugClassCephalosporins}},
        {"unticking the reaction keeps the penicillins",
         {{kAllergyImmediatePenicillinReaction, true},
          {kAllergyImmediatePenicillinReaction, false}},
         {kDrugClassPenicillins}},
        {"the last allergy unticked brings none back",
         {{kDrugClassFluoroquinolones, true}, {kDrugClassFluoroquinolones, false}},
         {kAllergyNone}},
        {"none clears every allergy, also those of Other Allergies",
         {{kDrugClassCephalosporins, true}, {kAllergyTetanusToxoid, true}, {kAllergyNone, true}},
         {kAllergyNone}},
        {"a tap that unticks none still chooses it", {{kAllergyNone, false}}, {kAllergyNone}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Frees the previous case's state and starts from an empty context, so cases share no
        // choices.
        TearDown();
        ctx_ = EngineContext{};
        ASSERT_NO_FATAL_FAILURE(Load(kCollection));
        // Composing the first screen chooses the no-allergy concept before the first tap.
        ShowScreen(false);
        for (const Tap& tap : c.taps)
            ClickAllergy(&ctx_, &list_, tap.allergy, tap.ticked);
        EXPECT_EQ(Chosen(), c.chosen);
        // The boxes of screen 2 show what is chosen among its allergies.
        std::vector<ConceptId> common;
        // Only common allergies have boxes on this screen, so the expected ticks are the chosen
        // list filtered by IsCommonAllergy. In the sixth case Tetanus toxoid would be dropped by
        // this filter.
        for (ConceptId id : c.chosen)
            if (IsCommonAllergy(id))
                common.push_back(id);
        std::vector<ConceptId> ticked = Ticked();
        // Both sides are sorted because Ticked follows list order while chosen follows the order
        // of choosing.
        std::sort(ticked.begin(), ticked.end());
        std::sort(common.begin(), common.end());
        EXPECT_EQ(ticked, common);
    }
}

// HasOtherAllergy holds only while an allergy outside the common eight is chosen. The no-allergy
// concept and Tetracyclines do not count.
TEST_F(AllergiesScreenTest, AnAllergyOutsideTheCommonOnesAsksForOtherAllergies) {
    ASSERT_NO_FATAL_FAILURE(Load(kCollection));
    EXPECT_FALSE(HasOtherAllergy(&ctx_));
    ShowScreen(false);
    EXPECT_FALSE(HasOtherAllergy(&ctx_)); // none is common
    ClickAllergy(&ctx_, &list_, kDrugClassCommonAllergyC, true);
    EXPECT_FALSE(HasOtherAllergy(&ctx_));
    // Vancomycin's box exists only on Other Allergies, so the list is rebuilt from that screen
    // before the tap.
    ShowScreen(true);
    ClickAllergy(&ctx_, &list_, kDrugVancomycin, true);
    EXPECT_TRUE(HasOtherAllergy(&ctx_));
    ClickAllergy(&ctx_, &list_, kDrugVancomycin, false);
    EXPECT_FALSE(HasOtherAllergy(&ctx_));
}

} // namespace
