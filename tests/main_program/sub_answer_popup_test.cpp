// The sub-answer popup's content: the sub-answers of one answer under its
// question, and their ticks.
#include "main_program/sub_answer_popup.h"

#include <gtest/gtest.h>

#include "tests/main_program/case_screen_fixture.h"

namespace {

constexpr ConceptId kSyndrome = 33740000000902ULL;
constexpr ConceptId kProcedure = 33720000000908ULL;
constexpr ConceptId kOtherQuestion = 64950;
constexpr ConceptId kDental = 41390000000905ULL;
constexpr ConceptId kDental1 = 41360000000900ULL;
constexpr ConceptId kDental2 = 34110000000902ULL;
constexpr ConceptId kDentalForWomen = 64951;
constexpr ConceptId kEsophageal = 34000000000900ULL;
constexpr ConceptId kEsophageal1 = 41400000000908ULL;

// The dental answer also stands under another question, without
// sub-answers there.
const std::vector<ClassificationLine> kTable = {
    {kOtherQuestion, 4, 0, 0, "Earlier question"},
    {kDental, 5, 3, 0, "Dental work planned"},
    {kProcedure, 4, 0, 0, "Procedure"},
    {kDental, 5, 5, 0, "Dental procedure"},
    {kDental1, 6, 6, 0, "Dental procedure 1"},
    {kDentalForWomen, 6, 6, 2, "Dental procedure in pregnancy"},
    {kDental2, 6, 6, 0, "Dental procedure 2"},
    {kEsophageal, 5, 5, 0, "Esophageal procedure"},
    {kEsophageal1, 6, 6, 0, "Esophageal procedure 1"},
};

using SubAnswerPopupTest = CaseScreenTest;

TEST_F(SubAnswerPopupTest, ListsTheSubAnswersUpToTheNextAnswerForThePatientsSex) {
    struct Case {
        bool female;
        ConceptId answer;
        const char* title;
        std::vector<ConceptId> rows;
    };
    const Case cases[] = {
        {false, kDental, "Dental procedure", {kDental1, kDental2}},
        {true, kDental, "Dental procedure", {kDental1, kDentalForWomen, kDental2}},
        {false, kEsophageal, "Esophageal procedure", {kEsophageal1}},
        {false, kEsophageal1, "Esophageal procedure 1", {}}, // the last entry
        {false, 64999, "", {}},                              // not in the table
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        Reset();
        ctx_.male = c.female ? 0 : 1;
        ctx_.female = c.female ? 1 : 0;
        ASSERT_NO_FATAL_FAILURE(LoadClassification(kSyndrome, kTable));
        Answer(kProcedure, kDental2);
        const SubAnswerPopup popup = ComposeSubAnswerPopup(&ctx_, kProcedure, c.answer);
        EXPECT_EQ(popup.title, c.title);
        ASSERT_EQ(popup.rows.size(), c.rows.size());
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            EXPECT_EQ(popup.rows[i].key, c.rows[i]);
            EXPECT_EQ(popup.rows[i].kind, kFormCheckBox);
            EXPECT_EQ(popup.rows[i].x, 2);
            EXPECT_EQ(popup.rows[i].contX, 19);
            EXPECT_EQ(popup.rows[i].checked, c.rows[i] == kDental2);
        }
    }
    // Under the earlier question the same answer has no sub-answers.
    EXPECT_TRUE(ComposeSubAnswerPopup(&ctx_, kOtherQuestion, kDental).rows.empty());
}

TEST_F(SubAnswerPopupTest, ATickStoresTheSubAnswerForThePopupsQuestion) {
    ASSERT_NO_FATAL_FAILURE(LoadClassification(kSyndrome, kTable));
    ASSERT_NO_FATAL_FAILURE(Show(ComposeSubAnswerPopup(&ctx_, kProcedure, kDental).rows));
    TickSubAnswer(&ctx_, kProcedure, Item(kDental1), true);
    TickSubAnswer(&ctx_, kProcedure, Item(kDental2), true);
    EXPECT_EQ(Answers(), (std::vector<AnswerPair>{{kProcedure, kDental1}, {kProcedure, kDental2}}));
    EXPECT_TRUE(Item(kDental1)->flags & kFormChecked);
    TickSubAnswer(&ctx_, kProcedure, Item(kDental1), false);
    EXPECT_EQ(Answers(), (std::vector<AnswerPair>{{kProcedure, kDental2}}));
    EXPECT_FALSE(Item(kDental1)->flags & kFormChecked);
}

} // namespace
