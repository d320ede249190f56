// The score question pages: what each page lists, the taps with their
// points and exclusions, and the score step that stores the result as a
// classification answer.
#include "main_program/score_pages.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/module_kit.h"
#include "suite/concept_ids.h"
#include "tests/main_program/case_screen_fixture.h"

namespace {

using namespace concepts;

// Keys of the knowledge-base rows the tests tap or check by name. Rows that only fill a position
// are given by their number inline.
constexpr ConceptId kNursingHome = 63901;
constexpr ConceptId kNursingHomeDetail = 63902;
constexpr ConceptId kNeoplastic = 63905;
constexpr ConceptId kArterialPh = 63921;
constexpr ConceptId kAbscess = 62030;
constexpr ConceptId kDehiscence = 62050;
constexpr ConceptId kNativeOnly = 62060;
constexpr ConceptId kProstheticValveCondition = 62110;
constexpr ConceptId kCardiomyopathy = 62160;
constexpr ConceptId kMitralProlapse = 62180;
constexpr ConceptId kMurmur = 62210;

// Builds one small knowledge base of four collections for each test and lends them to the case, so
// that every page is composed from known rows. There are two Fine Score pages with headings (kind
// 5), scored items (kind 6) and sub-items (kind 7). The surgery rows carry a points value for each
// valve column, and the cardiac conditions are graded H, M, R or N.
class ScorePagesTest : public CaseScreenTest {
  protected:
    void SetUp() override {
        KbFixture kb;
        kb.Add("question1", {{"item", 63900}, {"kind", 5}, {"text", "Demographic factor"}})
            .Add("question1",
                 {{"item", kNursingHome}, {"kind", 6}, {"points", 10}, {"text", "Nursing home"}})
            .Add("question1", {{"item", kNursingHomeDetail},
                               {"kind", 7},
                               {"points", 5},
                               {"text", "For more than a month"}})
            .Add("question1", {{"item", 63903}, {"kind", 5}, {"text", "Coexisting illnesses"}})
            .Add("question1", {{"item", 63904}, {"kind", 7}, {"text", "Within five years"}})
            .Add("question1", {{"item", kNeoplastic},
                               {"kind", 6},
                               {"points", 30},
                               {"text", "Neoplastic disease"}})
            .Add("question2", {{"item", 63920}, {"kind", 5}, {"text", "Laboratory findings"}})
            .Add("question2",
                 {{"item", kArterialPh}, {"kind", 6}, {"points", 30}, {"text", "Arterial pH"}})
            .Add("emg_surg", {{"item", 62010}, {"text", "Heart failure"}})
            .Add("emg_surg", {{"item", kSeveritySevere},
                              {"indent", 1},
                              {"native_points", 5},
                              {"prosthetic_points", 5},
                              {"text", "Severe"}})
            .Add("emg_surg", {{"item", kSeverityModerate},
                              {"indent", 1},
                              {"native_points", 3},
                              {"prosthetic_points", 3},
                              {"text", "Moderate"}})
            .Add("emg_surg", {{"item", kSeverityMild},
                              {"indent", 1},
                              {"native_points", 1},
                              {"prosthetic_points", 1},
                              {"text", "Mild"}})
            .Add("emg_surg", {{"item", kAbscess},
                              {"native_points", 3},
                              {"prosthetic_points", 3},
                              {"text", "Abscess"}})
            .Add("emg_surg", {{"item", kDehiscence},
                              {"indent", 1},
                              {"prosthetic_points", 3},
                              {"text", "Dehiscence"}})
            .Add("emg_surg", {{"item", kNativeOnly},
                              {"indent", 1},
                              {"native_points", 2},
                              {"text", "Native valve finding"}})
            .Add("cardiac_risk",
                 {{"condition", kProstheticValveCondition}, {"risk", "H"}, {"text", "Valve"}})
            .Add("cardiac_risk",
                 {{"condition", kCardiomyopathy}, {"risk", "M"}, {"text", "Cardiomyopathy"}})
            .Add("cardiac_risk",
                 {{"condition", kMitralProlapse}, {"risk", "R"}, {"text", "Mitral prolapse"}})
            .Add("cardiac_risk", {{"condition", kMurmur}, {"risk", "N"}, {"text", "Murmur"}});
        // Each pair points at the member that keeps a collection's record. A missing record stops
        // SetUp with the collection's name in the message, before UseCollections can lend a null.
        for (auto [record, collection] :
             {std::pair{&question1_, "question1"}, std::pair{&question2_, "question2"},
              std::pair{&emgSurg_, "emg_surg"}, std::pair{&cardiacRisk_, "cardiac_risk"}}) {
            *record = kb.Record(collection);
            ASSERT_NE(*record, nullptr) << collection;
        }
        UseCollections();
    }
    void TearDown() override {
        // The lent pointers are cleared before the base teardown so that it only deals with what
        // the case owns. The fixture's records are freed after it, once each.
        ctx_.kbQuestion1 = ctx_.kbQuestion2 = ctx_.kbEmgSurg = ctx_.kbCardiacRisk = nullptr;
        CaseScreenTest::TearDown();
        for (KbRecord** r : {&question1_, &question2_, &emgSurg_, &cardiacRisk_})
            FreeRecord(r);
    }
    // The collections lent to the case (Reset gives the case its own).
    void UseCollections() {
        ctx_.kbQuestion1 = question1_;
        ctx_.kbQuestion2 = question2_;
        ctx_.kbEmgSurg = emgSurg_;
        ctx_.kbCardiacRisk = cardiacRisk_;
    }
    // Clearing the pointers before Reset keeps Reset away from the fixture's records. Lending them
    // again after Reset puts the fixture's rows back in place of the case's own collections, and
    // only then is the syndrome set.
    void NewCase(ConceptId syndrome) {
        ctx_.kbQuestion1 = ctx_.kbQuestion2 = ctx_.kbEmgSurg = ctx_.kbCardiacRisk = nullptr;
        Reset();
        UseCollections();
        ctx_.syndromeId = syndrome;
    }

    // Records built in SetUp and owned by the fixture until TearDown frees them; the case only
    // borrows them.
    KbRecord* question1_ = nullptr;
    KbRecord* question2_ = nullptr;
    KbRecord* emgSurg_ = nullptr;
    KbRecord* cardiacRisk_ = nullptr;
};

// An item already in scoreItems shows as ticked on its row (fifth field) and counts toward
// page.points: Nursing home 10 plus Neoplastic disease 30 gives 40. Rows indent by kind: a heading
// at x 0, a scored item at 5 and a sub-item at 25, with each content column 17 further right.
// Scored rows add their points to the text, as in "(+10)".
TEST_F(ScorePagesTest, TheFineScorePageListsItsItemsWithPointsWhenRequested) {
    NewCase(kSyndromePneumonia);
    Answer(kQuestionPortClass, kAnswerPortFromFineScore);
    AddConceptPair(&ctx_.scoreItems, kNursingHome, 0, false);
    AddConceptPair(&ctx_.scoreItems, kNeoplastic, 0, false);
    const ScorePage page = ComposeRiskQuestionPage(&ctx_);
    ExpectRows(page.rows,
               {
                   {kFormStaticText, 63900, "Demographic factor", true, false, 0, 17, 0},
                   {kFormCheckBox, kNursingHome, "Nursing home (+10)", false, true, 5, 22, 10},
                   // A sub-item of a scored item is a check box.
                   {kFormCheckBox, kNursingHomeDetail, "For more than a month (+5)", true, false,
                    25, 42, 5},
                   {kFormStaticText, 63903, "Coexisting illnesses", true, false, 0, 17, 0},
                   // One after a heading is a text line.
                   {kFormStaticText, 63904, "Within five years", true, false, 25, 42, 0},
                   {kFormCheckBox, kNeoplastic, "Neoplastic disease (+30)", false, true, 5, 22, 30},
               });
    // Only items in scoreItems count, so the sub-item's 5 is not added.
    EXPECT_EQ(page.points, 40);
    EXPECT_TRUE(page.returnsToClassification);
}

TEST_F(ScorePagesTest, AScorePageThatListsNothingSendsNobodyBackToTheClassification) {
    // Not requested.
    NewCase(kSyndromePneumonia);
    // The mildest-group answer means the Fine Score was not asked for, so the page lists nothing.
    Answer(kQuestionPortClass, kAnswerMildestGroup);
    ScorePage page = ComposeRiskQuestionPage(&ctx_);
    EXPECT_TRUE(page.rows.empty());
    EXPECT_FALSE(page.returnsToClassification);

    // Requested, but the collection holds no item.
    for (ConceptId syndrome : {kSyndromePneumonia, kSyndromeEndocarditisProphylaxis}) {
        NewCase(syndrome);
        ctx_.kbQuestion1 = nullptr;
        ctx_.kbCardiacRisk = nullptr;
        Answer(kQuestionPortClass, kAnswerPortFromFineScore);
        Answer(kQuestionCardiacRisk, kAnswerRiskFromCardiacConditions);
        page = ComposeRiskQuestionPage(&ctx_);
        EXPECT_TRUE(page.rows.empty()) << syndrome;
        EXPECT_FALSE(page.returnsToClassification) << syndrome;
    }
}

// The valve answer picks the points column. A native case keeps the rows with native points and
// drops Dehiscence, which has prosthetic points only; a prosthetic case does the reverse with the
// native-only row. The heading 62010, which has neither column, stays in both. Without the surgery
// question's answer nothing is listed.
TEST_F(ScorePagesTest, TheEmergentSurgeryPageUsesTheValvesColumn) {
    struct Case {
        bool asked;
        bool prosthetic;
        std::vector<ConceptId> rows;
    };
    const Case cases[] = {
        {true,
         false,
         {62010, kSeveritySevere, kSeverityModerate, kSeverityMild, kAbscess, kNativeOnly}},
        {true,
         true,
         {62010, kSeveritySevere, kSeverityModerate, kSeverityMild, kAbscess, kDehiscence}},
        {false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.asked) + std::to_string(c.prosthetic));
        NewCase(kSyndromeEndocarditis);
        if (c.asked)
            Answer(kQuestionEmergentSurgery, kAnswerEvaluateSurgeryScore);
        if (c.prosthetic)
            Answer(kQuestionValveAndClinicalSetting, kAnswerProstheticValve);
        // Abscess is already in surgeryItems in every case, so its row shows as ticked whenever
        // the page is listed.
        AddConceptPair(&ctx_.surgeryItems, kAbscess, 0, false);
        const ScorePage page = ComposeRiskQuestionPage(&ctx_);
        std::vector<ConceptId> keys;
        for (const FormRow& row : page.rows)
            keys.push_back(row.key);
        EXPECT_EQ(keys, c.rows);
        // Unlike the Fine Score and cardiac risk pages, this page does not send the case back to
        // the classification in any of these cases.
        EXPECT_FALSE(page.returnsToClassification);
        if (!c.asked)
            continue;
        // Rows 0, 1 and 4 are the heading, the first indented severity and the unindented Abscess.
        // Indent 1 places a row at x 5 and no indent at x 0. Surgery rows show no points, either
        // in their text or in the points field.
        ExpectRows({page.rows[0], page.rows[1], page.rows[4]},
                   {{kFormStaticText, 62010, "Heart failure", true, false, 0, 17, 0},
                    {kFormCheckBox, kSeveritySevere, "Severe", false, false, 5, 22, 0},
                    {kFormCheckBox, kAbscess, "Abscess", false, true, 0, 17, 0}});
    }
}

// Every condition row is a check box at x 5 without points, whatever its grade. Murmur shows
// ticked because it is already in cardiacConditions. The first compose, before the question is
// answered, lists nothing.
TEST_F(ScorePagesTest, TheCardiacRiskPageListsEveryConditionWhenRequested) {
    NewCase(kSyndromeEndocarditisProphylaxis);
    EXPECT_TRUE(ComposeRiskQuestionPage(&ctx_).rows.empty());
    Answer(kQuestionCardiacRisk, kAnswerRiskFromCardiacConditions);
    AddConceptPair(&ctx_.cardiacConditions, kMurmur, 0, false);
    const ScorePage page = ComposeRiskQuestionPage(&ctx_);
    ExpectRows(page.rows,
               {
                   {kFormCheckBox, kProstheticValveCondition, "Valve", false, false, 5, 22, 0},
                   {kFormCheckBox, kCardiomyopathy, "Cardiomyopathy", false, false, 5, 22, 0},
                   {kFormCheckBox, kMitralProlapse, "Mitral prolapse", false, false, 5, 22, 0},
                   {kFormCheckBox, kMurmur, "Murmur", false, true, 5, 22, 0},
               });
    EXPECT_TRUE(page.returnsToClassification);
}

// The laboratory page is listed while it can change the class: after points
// on the first page, or for a patient over 50 without them.
TEST_F(ScorePagesTest, TheSecondFineScorePageFollowsPointsOnTheFirstOrAnAgeOver50) {
    struct Case {
        const char* name;
        bool requested;
        int years;
        std::int32_t page1;
        bool listed;
    };
    const Case cases[] = {
        {"points on the first page", true, 30, 10, true},
        {"over 50 without points", true, 51, 0, true},
        {"50 without points: class I", true, 50, 0, false},
        {"no age without points", true, -1, 0, false},
        {"the score not asked for", false, 70, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewCase(kSyndromePneumonia);
        if (c.requested)
            Answer(kQuestionPortClass, kAnswerPortFromFineScore);
        // -1 stands for an unknown age. Ages in days use 365 days a year, so 50 years is exactly
        // 18250 days, which does not count as over 50.
        ctx_.ageDays = c.years < 0 ? -1 : c.years * 365;
        // Arterial pH is ticked in advance, so a listed page shows it ticked and counts its 30. A
        // page that is not listed shows nothing and counts 0 despite it.
        AddConceptPair(&ctx_.scoreItems, kArterialPh, 0, false);
        // c.page1 passes in the first page's points, which decide the listing together with the
        // age.
        const ScorePage page = ComposeQuestionPage2(&ctx_, c.page1);
        if (!c.listed) {
            EXPECT_TRUE(page.rows.empty());
            EXPECT_EQ(page.points, 0);
            continue;
        }
        ExpectRows(page.rows,
                   {
                       {kFormStaticText, 63920, "Laboratory findings", true, false, 0, 17, 0},
                       {kFormCheckBox, kArterialPh, "Arterial pH (+30)", false, true, 5, 22, 30},
                   });
        EXPECT_EQ(page.points, 30);
    }
}

// The taps on the risk page change the running points and the case's item list together. Ticking
// Neoplastic (30) and Nursing home (10) gives 40; unticking Neoplastic leaves 10, removes it from
// scoreItems and clears its check mark. The second page keeps its own total, while its ticks are
// appended to the same scoreItems list after the first page's items.
TEST_F(ScorePagesTest, TicksKeepThePointsAndTheItemLists) {
    NewCase(kSyndromePneumonia);
    Answer(kQuestionPortClass, kAnswerPortFromFineScore);
    // The taps below act on the rows shown here, found through Item by their key.
    ASSERT_NO_FATAL_FAILURE(Show(ComposeRiskQuestionPage(&ctx_).rows));
    std::int32_t points = 0;
    OnRiskQuestionClicked(&ctx_, &list_, Item(kNeoplastic), true, &points);
    OnRiskQuestionClicked(&ctx_, &list_, Item(kNursingHome), true, &points);
    EXPECT_EQ(points, 40);
    OnRiskQuestionClicked(&ctx_, &list_, Item(kNeoplastic), false, &points);
    EXPECT_EQ(points, 10);
    EXPECT_EQ(Keys(ctx_.scoreItems), std::vector<ConceptId>{kNursingHome});
    EXPECT_FALSE(Item(kNeoplastic)->flags & kFormChecked);

    ASSERT_NO_FATAL_FAILURE(Show(ComposeQuestionPage2(&ctx_, points).rows));
    std::int32_t page2 = 0;
    OnQuestionPage2Clicked(&ctx_, Item(kArterialPh), true, &page2);
    EXPECT_EQ(page2, 30);
    EXPECT_EQ(Keys(ctx_.scoreItems), (std::vector<ConceptId>{kNursingHome, kArterialPh}));
    OnQuestionPage2Clicked(&ctx_, Item(kArterialPh), false, &page2);
    EXPECT_EQ(page2, 0);

    // In a new case on the cardiac risk page, the taps update cardiacConditions only. They leave
    // points at the 10 left over from the Fine Score taps, because condition rows carry no points.
    NewCase(kSyndromeEndocarditisProphylaxis);
    Answer(kQuestionCardiacRisk, kAnswerRiskFromCardiacConditions);
    ASSERT_NO_FATAL_FAILURE(Show(ComposeRiskQuestionPage(&ctx_).rows));
    OnRiskQuestionClicked(&ctx_, &list_, Item(kMurmur), true, &points);
    OnRiskQuestionClicked(&ctx_, &list_, Item(kCardiomyopathy), true, &points);
    OnRiskQuestionClicked(&ctx_, &list_, Item(kMurmur), false, &points);
    EXPECT_EQ(Keys(ctx_.cardiacConditions), std::vector<ConceptId>{kCardiomyopathy});
    EXPECT_EQ(points, 10); // only Fine Score items count
}

// The heart failure severities behave like radio buttons: a newly ticked severity replaces any
// other in surgeryItems and on screen, while Abscess is kept alongside. Unticking the only
// severity leaves none, as in the fourth case. Surgery rows add nothing to points.
TEST_F(ScorePagesTest, TheHeartFailureSeveritiesExcludeEachOther) {
    struct Case {
        std::vector<std::pair<ConceptId, bool>> taps;
        std::vector<ConceptId> ticked;
    };
    const Case cases[] = {
        {{{kSeverityModerate, true}, {kSeverityMild, true}, {kSeveritySevere, true}},
         {kSeveritySevere}},
        {{{kSeveritySevere, true}, {kSeverityModerate, true}}, {kSeverityModerate}},
        {{{kSeverityModerate, true}, {kSeverityMild, true}}, {kSeverityMild}},
        {{{kAbscess, true}, {kSeverityMild, true}, {kSeverityMild, false}}, {kAbscess}},
        {{{kSeveritySevere, true}, {kAbscess, true}}, {kSeveritySevere, kAbscess}},
    };
    for (const Case& c : cases) {
        NewCase(kSyndromeEndocarditis);
        Answer(kQuestionEmergentSurgery, kAnswerEvaluateSurgeryScore);
        ASSERT_NO_FATAL_FAILURE(Show(ComposeRiskQuestionPage(&ctx_).rows));
        std::int32_t points = 0;
        for (auto [item, ticked] : c.taps)
            OnRiskQuestionClicked(&ctx_, &list_, Item(item), ticked, &points);
        // surgeryItems keeps tap order, for example Severe before Abscess.
        EXPECT_EQ(Keys(ctx_.surgeryItems), c.ticked);
        std::vector<ConceptId> marked;
        for (const FormItem* item = list_.head; item != nullptr; item = item->next)
            if (item->flags & kFormChecked)
                marked.push_back(item->key);
        // The screen's marks come out in list order, so both sides are sorted and compared as
        // sets.
        std::sort(marked.begin(), marked.end());
        std::vector<ConceptId> expected = c.ticked;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(marked, expected);
        EXPECT_EQ(points, 0);
    }
}

TEST_F(ScorePagesTest, TheScoreStepStoresThePortClass) {
    struct Case {
        const char* name;
        ScreenId page;
        int years;
        bool female;
        std::int32_t page1;
        std::int32_t page2;
        ScreenId next;
        std::int32_t total;
        std::int8_t portClass;
        ConceptId answer;
    };
    const Case cases[] = {
        {"no points at 50: class I at once", kScreenScorePage1, 50, false, 0, 99,
         kScreenClassification, 50, 1, kAnswerMildestGroup},
        // Over 50 the laboratory can raise the class: its page comes next.
        {"no points at 51", kScreenScorePage1, 51, false, 0, 0, kScreenScorePage2, 0, 0,
         kAnswerPortFromFineScore},
        {"a man of 70 with laboratory points only", kScreenScorePage2, 70, false, 0, 70,
         kScreenClassification, 140, 5, kAnswerPortClassFive},
        {"a man of 70 with none", kScreenScorePage2, 70, false, 0, 0, kScreenClassification, 70, 2,
         kAnswerMildestGroup},
        {"points go to the second page", kScreenScorePage1, 60, false, 31, 0, kScreenScorePage2, 0,
         0, kAnswerPortFromFineScore},
        {"both pages count", kScreenScorePage2, 60, false, 31, 40, kScreenClassification, 131, 5,
         kAnswerPortClassFive},
        {"a woman counts 10 less", kScreenScorePage2, 80, true, 10, 10, kScreenClassification, 90,
         3, kAnswerPortClassThreeFour},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewCase(kSyndromePneumonia);
        // The extra 10 days keep the age at c.years full years: past the birthday, but short of
        // the next one.
        ctx_.ageDays = c.years * 365 + 10;
        ctx_.male = c.female ? 0 : 1;
        ctx_.female = c.female ? 1 : 0;
        Answer(kQuestionPneumoniaSetting, kAnswerHospitalAcquired);
        Answer(kQuestionPortClass, kAnswerPortFromFineScore);
        ScoreState state;
        state.fineScorePoints = c.page1;
        state.fineScorePointsPage2 = c.page2;
        EXPECT_EQ(RunScoreStep(&ctx_, c.page, &state), c.next);
        EXPECT_EQ(state.portTotal, c.total);
        EXPECT_EQ(state.portClass, c.portClass);
        EXPECT_EQ(Answers(),
                  (std::vector<AnswerPair>{{kQuestionPneumoniaSetting, kAnswerHospitalAcquired},
                                           {kQuestionPortClass, c.answer}}));
        // Leaving the first page shows the first classification page next.
        EXPECT_EQ(state.classificationFromFirstPage, c.page == kScreenScorePage1);
        // Finishing on page one with no points clears any second-page points, so the 99 in the
        // first case adds nothing to its total of 50.
        if (c.page == kScreenScorePage1 && c.page1 == 0) {
            EXPECT_EQ(state.fineScorePointsPage2, 0);
        }
    }
}

// The highest grade among the ticked conditions wins. Any H gives high risk (1); failing that, any
// M gives moderate (2); failing that, any R gives relatively moderate (3). Only N, or no condition
// at all, gives negligible (4). The request answer is replaced by the risk answer, and the step
// goes straight to the classification.
TEST_F(ScorePagesTest, TheScoreStepReplacesTheCardiacRiskRequestByTheRisk) {
    struct Case {
        std::vector<ConceptId> conditions;
        ConceptId answer;
        std::int8_t category;
    };
    const Case cases[] = {
        {{kMurmur, kCardiomyopathy, kProstheticValveCondition}, kAnswerHighRisk, 1},
        {{kMitralProlapse, kCardiomyopathy}, kAnswerModerateRisk, 2},
        {{kMitralProlapse, kMurmur}, kAnswerRelativelyModerateRisk, 3},
        {{kMurmur}, kAnswerNegligibleRisk, 4},
        {{}, kAnswerNegligibleRisk, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        NewCase(kSyndromeEndocarditisProphylaxis);
        Answer(kQuestionCardiacRisk, kAnswerRiskFromCardiacConditions);
        for (ConceptId condition : c.conditions)
            AddConceptPair(&ctx_.cardiacConditions, condition, 0, false);
        ScoreState state;
        EXPECT_EQ(RunScoreStep(&ctx_, kScreenScorePage1, &state), kScreenClassification);
        EXPECT_EQ(Answers(), (std::vector<AnswerPair>{{kQuestionCardiacRisk, c.answer}}));
        EXPECT_EQ(state.cardiacRiskCategory, c.category);
        // The page stack still ends past the last page, so the case moves on.
        EXPECT_FALSE(state.classificationFromFirstPage);
    }
}

// For endocarditis the step walks from page one to page two and then to the classification,
// leaving the answers and the port class untouched.
TEST_F(ScorePagesTest, OtherSyndromesPassThroughBothPages) {
    NewCase(kSyndromeEndocarditis);
    Answer(kQuestionEmergentSurgery, kAnswerEvaluateSurgeryScore);
    ScoreState state;
    EXPECT_EQ(RunScoreStep(&ctx_, kScreenScorePage1, &state), kScreenScorePage2);
    EXPECT_EQ(RunScoreStep(&ctx_, kScreenScorePage2, &state), kScreenClassification);
    EXPECT_EQ(Answers(),
              (std::vector<AnswerPair>{{kQuestionEmergentSurgery, kAnswerEvaluateSurgeryScore}}));
    EXPECT_EQ(state.portClass, 0);
}

// A syndrome without a score page of its own, here sepsis, gets the general title.
TEST(ScorePageTitles, FollowTheSyndrome) {
    EXPECT_EQ(std::u16string(ScorePageTitle(kSyndromePneumonia)), u"Fine Score");
    EXPECT_EQ(std::u16string(ScorePageTitle(kSyndromeEndocarditis)), u"Emergent Surgery");
    EXPECT_EQ(std::u16string(ScorePageTitle(kSyndromeEndocarditisProphylaxis)), u"Cardiac Risk");
    EXPECT_EQ(std::u16string(ScorePageTitle(kSyndromeSepsis)), u"Questions");
}

} // namespace
