// The sub-answer popup's content: the sub-answers of one answer under its
// question, and their ticks.
#include "main_program/sub_answer_popup.h"

#include <gtest/gtest.h>

#include "suite/concept_ids.h"
#include "tests/main_program/case_screen_fixture.h"

using namespace concepts;

namespace {

// Keys for rows that only this table uses: an answer under an earlier question, and a sub-answer
// marked for women.
constexpr ConceptId kOtherQuestion = 64950;
constexpr ConceptId kDentalForWomen = 64951;

// The dental answer also stands under another question, without
// sub-answers there.
const std::vector<ClassificationLine> kTable = {
    {kOtherQuestion, 4, 0, 0, "Earlier question"},
    {kAnswerDentalProcedure, 5, 3, 0, "Dental work planned"},
    {kQuestionProcedure, 4, 0, 0, "Procedure"},
    {kAnswerDentalProcedure, 5, 5, 0, "Dental procedure"},
    {kAnswerDentalProcedure1H, 6, 6, 0, "Dental procedure 1"},
    {kDentalForWomen, 6, 6, 2, "Dental procedure in pregnancy"},
    {kAnswerDentalProcedure2H, 6, 6, 0, "Dental procedure 2"},
    {kAnswerEsophagealProcedure, 5, 5, 0, "Esophageal procedure"},
    {kAnswerEsophagealProcedure1H, 6, 6, 0, "Esophageal procedure 1"},
};

using SubAnswerPopupTest = CaseScreenTest;

// The popup title is the answer's text under the given question, so it reads "Dental procedure"
// and not the earlier question's "Dental work planned". The rows are the entries after that
// answer, down to the next entry at answer level; the entry marked 2 in its fourth field appears
// only for a female patient. Each row is a check box at x 2 with its content at 19, ticked only
// where it is already answered. An answer at the end of the table, or not in it, gives no rows,
// and the missing one an empty title.
TEST_F(SubAnswerPopupTest, ListsTheSubAnswersUpToTheNextAnswerForThePatientsSex) {
    struct Case {
        bool female;
        ConceptId answer;
        const char* title;
        std::vector<ConceptId> rows;
    };
    const Case cases[] = {
        {false,
         kAnswerDentalProcedure,
         "Dental procedure",
         {kAnswerDentalProcedure1H, kAnswerDentalProcedure2H}},
        {true,
         kAnswerDentalProcedure,
         "Dental procedure",
         {kAnswerDentalProcedure1H, kDentalForWomen, kAnswerDentalProcedure2H}},
        {false, kAnswerEsophagealProcedure, "Esophageal procedure", {kAnswerEsophagealProcedure1H}},
        {false, kAnswerEsophagealProcedure1H, "Esophageal procedure 1", {}}, // the last entry
        {false, 64999, "", {}},                                              // not in the table
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        Reset();
        ctx_.male = c.female ? 0 : 1;
        ctx_.female = c.female ? 1 : 0;
        ASSERT_NO_FATAL_FAILURE(LoadClassification(kSyndromeEndocarditisProphylaxis, kTable));
        // Only the second dental sub-answer is answered, so it alone shows ticked.
        Answer(kQuestionProcedure, kAnswerDentalProcedure2H);
        const SubAnswerPopup popup = ComposeSubAnswerPopup(&ctx_, kQuestionProcedure, c.answer);
        EXPECT_EQ(popup.title, c.title);
        ASSERT_EQ(popup.rows.size(), c.rows.size());
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            EXPECT_EQ(popup.rows[i].key, c.rows[i]);
            EXPECT_EQ(popup.rows[i].kind, kFormCheckBox);
            EXPECT_EQ(popup.rows[i].x, 2);
            EXPECT_EQ(popup.rows[i].contX, 19);
            EXPECT_EQ(popup.rows[i].ticked, c.rows[i] == kAnswerDentalProcedure2H);
        }
    }
    // Under the earlier question the same answer has no sub-answers.
    EXPECT_TRUE(ComposeSubAnswerPopup(&ctx_, kOtherQuestion, kAnswerDentalProcedure).rows.empty());
}

// Each tick adds a pair under the popup's question, in tick order, and checks the row. Unticking
// removes only that pair and clears the row's check.
TEST_F(SubAnswerPopupTest, ATickStoresTheSubAnswerForThePopupsQuestion) {
    ASSERT_NO_FATAL_FAILURE(LoadClassification(kSyndromeEndocarditisProphylaxis, kTable));
    ASSERT_NO_FATAL_FAILURE(
        Show(ComposeSubAnswerPopup(&ctx_, kQuestionProcedure, kAnswerDentalProcedure).rows));
    TickSubAnswer(&ctx_, kQuestionProcedure, Item(kAnswerDentalProcedure1H), true);
    TickSubAnswer(&ctx_, kQuestionProcedure, Item(kAnswerDentalProcedure2H), true);
    EXPECT_EQ(Answers(), (std::vector<AnswerPair>{{kQuestionProcedure, kAnswerDentalProcedure1H},
                                                  {kQuestionProcedure, kAnswerDentalProcedure2H}}));
    EXPECT_TRUE(Item(kAnswerDentalProcedure1H)->flags & kFormChecked);
    TickSubAnswer(&ctx_, kQuestionProcedure, Item(kAnswerDentalProcedure1H), false);
    EXPECT_EQ(Answers(), (std::vector<AnswerPair>{{kQuestionProcedure, kAnswerDentalProcedure2H}}));
    EXPECT_FALSE(Item(kAnswerDentalProcedure1H)->flags & kFormChecked);
}

} // namespace
