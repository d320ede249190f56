// The demonstration knowledge base walked through the case screens: every
// syndrome's classification pages for a man and a woman, where they break,
// that the choices Next requires can be made on them, and the score pages of
// the syndromes that ask for a score.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/kb_entries.h"
#include "engine/knowledge_base.h"
#include "main_program/classification_rules.h"
#include "main_program/classification_screen.h"
#include "main_program/score_pages.h"
#include "modules/scores.h"
#include "suite/concept_ids.h"
#include "tests/support/demo_case.h"

namespace {

using namespace concepts;

class DemoCaseScreens : public DemoKbTest {
  protected:
    void TearDown() override {
        FreeConceptList(&ctx_->answers);
        DemoKbTest::TearDown();
    }

    void NewCase(ConceptId syndrome, bool female) {
        FreeConceptList(&ctx_->answers);
        ctx_->male = female ? 0 : 1;
        ctx_->female = female ? 1 : 0;
        ctx_->syndromeId = syndrome;
        ASSERT_EQ(LoadSyndromeRecords(ctx_, syndrome), 1) << syndrome;
    }

    // The classification pages as Next leaves them, each built as the screen
    // builds it (interlocks included). Where Next refuses a page, the first
    // check box that the page offers is ticked; Next must then pass.
    std::vector<ClassificationPage> Walk() {
        std::vector<ClassificationPage> pages;
        int start = 0;
        while (pages.size() < 20) {
            ApplyClassificationDefaults(ctx_, start);
            ClassificationPage page = ComposeClassificationPage(ctx_, {}, start);
            if (page.rows.empty())
                break;
            FormList list{};
            AddFormRows(&list, page.rows);
            ApplyClassificationRules(ctx_, &list, 0);
            FormListClear(&list, false);
            char message[64] = {};
            if (ValidateSelections(ctx_, message, sizeof message) == 0)
                TickFirstCheckBox(page);
            EXPECT_EQ(ValidateSelections(ctx_, message, sizeof message), 1)
                << "page " << pages.size() << ": " << message;
            EXPECT_GT(page.nextPageStart, start);
            if (page.nextPageStart <= start)
                break;
            start = page.nextPageStart;
            pages.push_back(std::move(page));
        }
        return pages;
    }

    void TickFirstCheckBox(const ClassificationPage& page) {
        for (const FormRow& row : page.rows) {
            if (row.kind != kFormCheckBox)
                continue;
            for (const FormRow& heading : page.rows) {
                if (heading.group == row.group && heading.kind == kFormStaticText) {
                    AddConceptPair(&ctx_->answers, heading.key, row.key, false);
                    return;
                }
            }
        }
    }
};

TEST_F(DemoCaseScreens, EverySyndromeWalksItsClassificationPages) {
    // The syndromes whose questions a page break divides, with their pages.
    const std::map<ConceptId, std::size_t> paged = {
        {kSyndromePharyngitis, 3},    {kSyndromeSepsis, 3},
        {kSyndromeDiabeticFoot, 2},   {kSyndromeSurgicalSiteInfection, 2},
        {kSyndromeSkinSoftTissue, 3}, {kSyndromeNeutropenicFever, 2},
    };
    const DiseaseTable diseases(ctx_->kbDisease);
    ASSERT_EQ(diseases.Count(), 22);
    for (int i = 0; i < diseases.Count(); ++i) {
        const DiseaseEntry syndrome = diseases[i];
        for (bool female : {false, true}) {
            SCOPED_TRACE(std::string(syndrome.name) + (female ? ", a woman" : ", a man"));
            ASSERT_NO_FATAL_FAILURE(NewCase(syndrome.syndromeId, female));
            const std::vector<ClassificationPage> pages = Walk();
            const auto breaks = paged.find(syndrome.syndromeId);
            EXPECT_EQ(pages.size(), breaks != paged.end() ? breaks->second : 1u);
            // Every question offers its answers under it.
            for (const ClassificationPage& page : pages) {
                for (std::size_t r = 0; r < page.rows.size(); ++r) {
                    const FormRow& row = page.rows[r];
                    if (row.key == 0 || row.kind != kFormStaticText || row.group == 0 ||
                        (r > 0 && page.rows[r - 1].group == row.group))
                        continue;
                    ASSERT_LT(r + 1, page.rows.size()) << row.text;
                    const FormRow& next = page.rows[r + 1];
                    EXPECT_TRUE(next.kind == kFormDropDown || next.group == row.group) << row.text;
                }
            }
        }
    }
}

TEST_F(DemoCaseScreens, TheScorePagesListTheirItemsWhenTheClassificationAsks) {
    struct Case {
        ConceptId syndrome;
        ConceptId question;
        ConceptId answer;
        bool returnsToClassification;
    };
    const Case cases[] = {
        {kSyndromePneumonia, kQuestionPortClass, kAnswerPortFromFineScore, true},
        {kSyndromeEndocarditis, kQuestionEmergentSurgery, kAnswerEvaluateSurgeryScore, false},
        {kSyndromeEndocarditisProphylaxis, kQuestionCardiacRisk, kAnswerRiskFromCardiacConditions,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.syndrome);
        ASSERT_NO_FATAL_FAILURE(NewCase(c.syndrome, false));
        EXPECT_TRUE(ClassificationOffers(ctx_, c.question, c.answer));
        EXPECT_TRUE(ComposeRiskQuestionPage(ctx_).rows.empty());
        AddConceptPair(&ctx_->answers, c.question, c.answer, false);
        const ScorePage page = ComposeRiskQuestionPage(ctx_);
        EXPECT_GT(page.rows.size(), 1u);
        EXPECT_EQ(page.returnsToClassification, c.returnsToClassification);
        bool offersBox = false;
        for (const FormRow& row : page.rows)
            offersBox = offersBox || row.kind == kFormCheckBox;
        EXPECT_TRUE(offersBox);
    }
    ASSERT_NO_FATAL_FAILURE(NewCase(kSyndromePneumonia, false));
    AddConceptPair(&ctx_->answers, kQuestionPortClass, kAnswerPortFromFineScore, false);
    EXPECT_GT(ComposeQuestionPage2(ctx_, 10).rows.size(), 1u);
}

} // namespace
