// The interlocks of the Clinical Classification screen, on pages built from
// small classification tables, and the page-break table.
#include "main_program/classification_rules.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "main_program/classification_screen.h"
#include "suite/concept_ids.h"
#include "tests/main_program/case_screen_fixture.h"

using namespace concepts;

namespace {

using namespace concepts;

// Two questions (kind 4), each followed by its answers (kind 5). Every line has style 1 answers
// and sex 0, so all of it shows for both sexes.
const std::vector<ClassificationLine> kPneumonia = {
    {kQuestionPneumoniaSetting, 4, 0, 0, "Setting"},
    {kAnswerCommunityAcquired, 5, 1, 0, "Community"},
    {kAnswerHospitalAcquired, 5, 1, 0, "Hospital"},
    {kAnswerHospitalAcquiredSevere, 5, 1, 0, "Hospital, severe"},
    {kQuestionPortClass, 4, 0, 0, "PORT class"},
    {kAnswerMildestGroup, 5, 1, 0, "I-II"},
    {kAnswerPortClassThreeFour, 5, 1, 0, "III-IV"},
    {kAnswerPortClassFive, 5, 1, 0, "V"},
    {kAnswerPortFromFineScore, 5, 1, 0, "Fine Score"},
};

// Unlike the group answers, the severity answers use style 3.
const std::vector<ClassificationLine> kDiverticulitis = {
    {kQuestionPatientGroup, 4, 0, 0, "Group"},
    {kAnswerMildestGroup, 5, 1, 0, "Group 1"},
    {kAnswerSecondGroup, 5, 1, 0, "Group 2"},
    {kQuestionSeverity, 4, 0, 0, "Severity"},
    {kAnswerMild, 5, 3, 0, "Mild"},
    {kSeverityModerate, 5, 3, 0, "Moderate"},
};

const std::vector<ClassificationLine> kBite = {
    {kQuestionWound, 4, 0, 0, "Wound"},
    {kAnswerNoSignsInfection, 5, 1, 0, "No signs"},
    {kAnswerInfectedMildModerate, 5, 1, 0, "Mild to moderate"},
    {kAnswerInfectedSevere, 5, 1, 0, "Severe"},
    {kQuestionSkinBrokenBite, 4, 0, 0, "Skin broken"},
    {kAnswerYes, 5, 1, 0, "Yes"},
    {kAnswerNo, 5, 1, 0, "No"},
};

// One question with three style-3 answers. The tests record several of them for this question at
// once.
const std::vector<ClassificationLine> kSurgicalSite = {
    {kQuestionAssociatedConditions, 4, 0, 0, "Depth"},
    {kAnswerSuperficialIncisionalInfection, 5, 3, 0, "Superficial"},
    {kAnswerOtherSurgicalSiteInfection2, 5, 3, 0, "Other 2"},
    {kAnswerOtherSurgicalSiteInfection3, 5, 3, 0, "Other 3"},
};

// The clinical-picture answers are three native-joint pictures followed by three prosthesis
// pictures. The rules show only one of the two groups, depending on the infection type.
const std::vector<ClassificationLine> kJoint = {
    {kQuestionJointInfectionType, 4, 0, 0, "Type"},
    {kAnswerSepticBursitis, 5, 1, 0, "Bursitis"},
    {kAnswerProstheticJointInfection, 5, 1, 0, "Prosthetic"},
    {kAnswerSepticArthritisNativeJoint, 5, 1, 0, "Native"},
    {kQuestionClinicalPicture, 4, 0, 0, "Picture"},
    {kAnswerAcuteMonarticularArthritis, 5, 1, 0, "Monarticular"},
    {kAnswerAcutePolyarticularArthritis, 5, 1, 0, "Polyarticular"},
    {kAnswerChronicArthritis, 5, 1, 0, "Chronic"},
    {kAnswerKneeProsthesis, 5, 1, 0, "Knee"},
    {kAnswerHipProsthesis, 5, 1, 0, "Hip"},
    {kAnswerOtherJointProsthesis, 5, 1, 0, "Other"},
};

// The necrotizing question and the ecthyma question offer the same Yes and
// No; only the first one's are hidden. A page ends before the necrotizing
// question.
const std::vector<ClassificationLine> kSkin = {
    {kQuestionSkinSeverity, 4, 0, 0, "Severity"},
    {kAnswerMildOralTherapy, 5, 1, 0, "Mild"},
    {kAnswerModerateSevere, 5, 1, 0, "Moderate to severe"},
    {kQuestionDeepInfectionSigns, 4, 0, 0, "Deep signs"},
    {kAnswerDeepInfectionSign1, 5, 3, 0, "Sign 1"},
    {kAnswerDeepInfectionSign2, 5, 3, 0, "Sign 2"},
    {kAnswerGasInTissue, 5, 3, 0, "Gas"},
    {kAnswerOther, 5, 3, 0, "Other"},
    {kQuestionNecrotizingPresentation, 4, 0, 0, "Necrotizing"},
    {kAnswerNo, 5, 1, 0, "No"},
    {kAnswerYes, 5, 1, 0, "Yes"},
    {kQuestionEcthymaGangrenosum, 4, 0, 0, "Ecthyma"},
    {kAnswerNo, 5, 1, 0, "No"},
    {kAnswerYes, 5, 1, 0, "Yes"},
};

// BuildThenTap follows the screen's own order: reset, load the table, record the answers, apply
// the defaults, compose and show the page, then run the rules for the tapped key. It returns
// whatever ApplyClassificationRules returns, and each test checks that value.
class ClassificationRulesTest : public CaseScreenTest {
  protected:
    // The page built over the answers given (the builder adds the first
    // choices of unanswered questions), then the rules after `tapped`.
    bool BuildThenTap(ConceptId syndrome, const std::vector<ClassificationLine>& table,
                      const std::vector<AnswerPair>& answers, ConceptId tapped, int pageStart = 0) {
        // Frees everything from the previous call, so cases in a loop share no answers or list
        // items.
        Reset();
        LoadClassification(syndrome, table);
        for (const AnswerPair& a : answers)
            Answer(a.first, a.second);
        // The defaults are applied before composing, so the page also ticks the answers they add.
        ApplyClassificationDefaults(&ctx_, pageStart);
        Show(ComposeClassificationPage(&ctx_, {}, pageStart).rows);
        // A tapped key of 0 is the run made when the page is built, with no tap, as the case names
        // "at build" and "building the page changes nothing" show.
        return ApplyClassificationRules(&ctx_, &list_, tapped);
    }
    // Sorted so that comparisons ignore the order in which answers were recorded.
    std::vector<ConceptId> AnswersOf(ConceptId question) const {
        std::vector<ConceptId> out;
        for (const AnswerPair& a : Answers())
            if (a.first == question)
                out.push_back(a.second);
        std::sort(out.begin(), out.end());
        return out;
    }
    // An answer of 0 looks up the question's own row. A missing item fails the test as well as
    // returning false, so an absent row is not mistaken for a hidden one.
    bool Shown(ConceptId question, ConceptId answer) const {
        const FormItem* item = answer != 0 ? FindAnswerItem(&list_, question, answer)
                                           : FindQuestionItem(&list_, question);
        EXPECT_NE(item, nullptr) << question << " " << answer;
        return item != nullptr && (item->flags & kFormVisible) != 0;
    }
    // A missing item simply counts as not ticked.
    bool Ticked(ConceptId question, ConceptId answer) const {
        const FormItem* item = FindAnswerItem(&list_, question, answer);
        return item != nullptr && (item->flags & kFormChecked) != 0;
    }
};

// The setting limits the PORT classes, and an answer on a hidden class moves to class V. With a
// severe hospital-acquired setting only V shows, so both I-II and Fine Score become V. With a
// hospital-acquired setting, I-II moves to V while III-IV is kept. With a community setting all
// four classes show.
TEST_F(ClassificationRulesTest, PneumoniaOffersThePortClassesBySetting) {
    struct Case {
        ConceptId setting;
        std::vector<ConceptId> portAnswer; // before the rules
        std::vector<ConceptId> shown;      // of the four classes
        ConceptId answer;                  // after the rules
    };
    const Case cases[] = {
        {kAnswerHospitalAcquiredSevere,
         {kAnswerMildestGroup},
         {kAnswerPortClassFive},
         kAnswerPortClassFive},
        {kAnswerHospitalAcquiredSevere,
         {kAnswerPortFromFineScore},
         {kAnswerPortClassFive},
         kAnswerPortClassFive},
        {kAnswerHospitalAcquired,
         {kAnswerMildestGroup},
         {kAnswerPortClassThreeFour, kAnswerPortClassFive},
         kAnswerPortClassFive},
        {kAnswerHospitalAcquired,
         {kAnswerPortClassThreeFour},
         {kAnswerPortClassThreeFour, kAnswerPortClassFive},
         kAnswerPortClassThreeFour},
        {kAnswerCommunityAcquired,
         {kAnswerMildestGroup},
         {kAnswerMildestGroup, kAnswerPortClassThreeFour, kAnswerPortClassFive,
          kAnswerPortFromFineScore},
         kAnswerMildestGroup},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.setting) + " " + std::to_string(c.answer));
        std::vector<AnswerPair> answers = {{kQuestionPneumoniaSetting, c.setting}};
        for (ConceptId a : c.portAnswer)
            answers.emplace_back(kQuestionPortClass, a);
        // Tapped key 0: the rules run as at build.
        EXPECT_TRUE(BuildThenTap(kSyndromePneumonia, kPneumonia, answers, 0));
        EXPECT_EQ(AnswersOf(kQuestionPortClass), std::vector<ConceptId>{c.answer});
        // Each class must be visible exactly when it is in the case's shown list, and ticked
        // exactly when it is the expected answer.
        for (ConceptId a : {kAnswerMildestGroup, kAnswerPortClassThreeFour, kAnswerPortClassFive,
                            kAnswerPortFromFineScore}) {
            const bool shown = std::find(c.shown.begin(), c.shown.end(), a) != c.shown.end();
            EXPECT_EQ(Shown(kQuestionPortClass, a), shown) << a;
            EXPECT_EQ(Ticked(kQuestionPortClass, a), a == c.answer) << a;
        }
    }
    // A hidden class comes back when the setting changes.
    BuildThenTap(kSyndromePneumonia, kPneumonia,
                 {{kQuestionPneumoniaSetting, kAnswerHospitalAcquiredSevere}}, 0);
    RemoveConceptPair(&ctx_.answers, kQuestionPneumoniaSetting, kAnswerHospitalAcquiredSevere);
    Answer(kQuestionPneumoniaSetting, kAnswerCommunityAcquired);
    EXPECT_TRUE(ApplyClassificationRules(&ctx_, &list_, kAnswerCommunityAcquired));
    EXPECT_TRUE(Shown(kQuestionPortClass, kAnswerMildestGroup));
}

// Group 2 hides Mild and moves a Mild answer to Moderate, ticking its box. Group 1 shows Mild, and
// with no severity answer recorded the question stays unanswered even after the defaults.
TEST_F(ClassificationRulesTest, DiverticulitisGroupTwoIsNeverMild) {
    EXPECT_TRUE(BuildThenTap(
        kSyndromeDiverticulitis, kDiverticulitis,
        {{kQuestionPatientGroup, kAnswerSecondGroup}, {kQuestionSeverity, kAnswerMild}}, 0));
    EXPECT_FALSE(Shown(kQuestionSeverity, kAnswerMild));
    EXPECT_EQ(AnswersOf(kQuestionSeverity), std::vector<ConceptId>{kSeverityModerate});
    EXPECT_TRUE(Ticked(kQuestionSeverity, kSeverityModerate));

    EXPECT_TRUE(BuildThenTap(kSyndromeDiverticulitis, kDiverticulitis,
                             {{kQuestionPatientGroup, kAnswerMildestGroup}}, kAnswerMildestGroup));
    EXPECT_TRUE(Shown(kQuestionSeverity, kAnswerMild));
    EXPECT_TRUE(AnswersOf(kQuestionSeverity).empty());
}

// The tapped answer wins and the other question is made to agree with it. Tapping No on broken
// skin sets the wound to no signs, and tapping an infected wound sets broken skin to Yes. Tapping
// a No that is not chosen, or the build run, leaves disagreeing answers as they are. The rules
// return false in every case.
TEST_F(ClassificationRulesTest, BiteWoundAndBrokenSkinFollowEachOther) {
    struct Case {
        const char* name;
        std::vector<AnswerPair> answers;
        ConceptId tapped;
        ConceptId wound;
        ConceptId skin;
    };
    const Case cases[] = {
        {"unbroken skin means no signs of infection",
         {{kQuestionWound, kAnswerInfectedSevere}, {kQuestionSkinBrokenBite, kAnswerNo}},
         kAnswerNo,
         kAnswerNoSignsInfection,
         kAnswerNo},
        {"a severe infection means broken skin",
         {{kQuestionWound, kAnswerInfectedSevere}, {kQuestionSkinBrokenBite, kAnswerNo}},
         kAnswerInfectedSevere,
         kAnswerInfectedSevere,
         kAnswerYes},
        {"so does a mild one",
         {{kQuestionWound, kAnswerInfectedMildModerate}, {kQuestionSkinBrokenBite, kAnswerNo}},
         kAnswerInfectedMildModerate,
         kAnswerInfectedMildModerate,
         kAnswerYes},
        {"No that is not chosen changes nothing",
         {{kQuestionWound, kAnswerInfectedSevere}, {kQuestionSkinBrokenBite, kAnswerYes}},
         kAnswerNo,
         kAnswerInfectedSevere,
         kAnswerYes},
        {"building the page changes nothing",
         {{kQuestionWound, kAnswerInfectedSevere}, {kQuestionSkinBrokenBite, kAnswerNo}},
         0,
         kAnswerInfectedSevere,
         kAnswerNo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(BuildThenTap(kSyndromeBite, kBite, c.answers, c.tapped));
        EXPECT_EQ(AnswersOf(kQuestionWound), std::vector<ConceptId>{c.wound});
        EXPECT_EQ(AnswersOf(kQuestionSkinBrokenBite), std::vector<ConceptId>{c.skin});
        // The boxes must follow the changed answers, not only the answer list.
        EXPECT_TRUE(Ticked(kQuestionWound, c.wound));
        EXPECT_TRUE(Ticked(kQuestionSkinBrokenBite, c.skin));
    }
}

// The superficial infection and the other two answers exclude each other, and the tapped one wins.
// Tapping superficial drops Other 2 and Other 3, and tapping Other 3 drops superficial. The rules
// return false both times.
TEST_F(ClassificationRulesTest, ASuperficialSurgicalSiteInfectionExcludesTheOthers) {
    EXPECT_FALSE(
        BuildThenTap(kSyndromeSurgicalSiteInfection, kSurgicalSite,
                     {{kQuestionAssociatedConditions, kAnswerOtherSurgicalSiteInfection2},
                      {kQuestionAssociatedConditions, kAnswerOtherSurgicalSiteInfection3},
                      {kQuestionAssociatedConditions, kAnswerSuperficialIncisionalInfection}},
                     kAnswerSuperficialIncisionalInfection));
    EXPECT_EQ(AnswersOf(kQuestionAssociatedConditions),
              std::vector<ConceptId>{kAnswerSuperficialIncisionalInfection});
    // The box of a dropped answer is unticked as well.
    EXPECT_FALSE(Ticked(kQuestionAssociatedConditions, kAnswerOtherSurgicalSiteInfection2));

    EXPECT_FALSE(
        BuildThenTap(kSyndromeSurgicalSiteInfection, kSurgicalSite,
                     {{kQuestionAssociatedConditions, kAnswerSuperficialIncisionalInfection},
                      {kQuestionAssociatedConditions, kAnswerOtherSurgicalSiteInfection3}},
                     kAnswerOtherSurgicalSiteInfection3));
    EXPECT_EQ(AnswersOf(kQuestionAssociatedConditions),
              std::vector<ConceptId>{kAnswerOtherSurgicalSiteInfection3});
}

// A native type shows the native pictures, a prosthetic type shows the prosthesis pictures, and
// bursitis hides the question. A picture from the wrong group is replaced by the first picture of
// the right one: Knee under native becomes monarticular, and polyarticular under prosthetic
// becomes Knee. A fitting picture is kept, and bursitis leaves no picture answer.
TEST_F(ClassificationRulesTest, TheJointInfectionTypeChoosesTheClinicalPictures) {
    const std::vector<ConceptId> native = {kAnswerAcuteMonarticularArthritis,
                                           kAnswerAcutePolyarticularArthritis,
                                           kAnswerChronicArthritis};
    const std::vector<ConceptId> prosthetic = {kAnswerKneeProsthesis, kAnswerHipProsthesis,
                                               kAnswerOtherJointProsthesis};
    struct Case {
        const char* name;
        ConceptId type;
        ConceptId picture; // before the rules; 0 none
        ConceptId tapped;
        bool questionShown;
        std::vector<ConceptId> shown;
        std::vector<ConceptId> answer;
    };
    const Case cases[] = {
        {"native, at build",
         kAnswerSepticArthritisNativeJoint,
         kAnswerKneeProsthesis,
         0,
         true,
         native,
         {kAnswerAcuteMonarticularArthritis}},
        {"native keeps its picture",
         kAnswerSepticArthritisNativeJoint,
         kAnswerChronicArthritis,
         kAnswerSepticArthritisNativeJoint,
         true,
         native,
         {kAnswerChronicArthritis}},
        {"prosthetic",
         kAnswerProstheticJointInfection,
         kAnswerAcutePolyarticularArthritis,
         kAnswerProstheticJointInfection,
         true,
         prosthetic,
         {kAnswerKneeProsthesis}},
        {"bursitis has no picture", kAnswerSepticBursitis, kAnswerHipProsthesis, 0, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<AnswerPair> answers = {{kQuestionJointInfectionType, c.type}};
        // A picture of 0 means no picture answer is recorded before the build.
        if (c.picture != 0)
            answers.emplace_back(kQuestionClinicalPicture, c.picture);
        EXPECT_TRUE(BuildThenTap(kSyndromeJointInfection, kJoint, answers, c.tapped));
        // Answer 0 checks the visibility of the question row itself.
        EXPECT_EQ(Shown(kQuestionClinicalPicture, 0), c.questionShown);
        for (ConceptId a : native)
            EXPECT_EQ(Shown(kQuestionClinicalPicture, a),
                      std::find(c.shown.begin(), c.shown.end(), a) != c.shown.end());
        for (ConceptId a : prosthetic)
            EXPECT_EQ(Shown(kQuestionClinicalPicture, a),
                      std::find(c.shown.begin(), c.shown.end(), a) != c.shown.end());
        EXPECT_EQ(AnswersOf(kQuestionClinicalPicture), c.answer);
    }
    // Another tap changes nothing.
    EXPECT_FALSE(BuildThenTap(kSyndromeJointInfection, kJoint,
                              {{kQuestionJointInfectionType, kAnswerSepticBursitis}},
                              kAnswerChronicArthritis));
}

// Ecthyma answered Yes hides the other skin questions and removes their answers. On page 0 these
// are severity and deep signs, and the necrotizing answer goes too, although that question sits on
// the next page. Answering No brings the questions back and gives an answer to each question left
// without one.
TEST_F(ClassificationRulesTest, EcthymaGangrenosumWithdrawsTheSkinQuestionsButNotItsOwnAnswers) {
    const std::vector<AnswerPair> answers = {{kQuestionEcthymaGangrenosum, kAnswerYes},
                                             {kQuestionNecrotizingPresentation, kAnswerYes},
                                             {kQuestionDeepInfectionSigns, kAnswerGasInTissue}};
    // The first page: its questions go, with their answers.
    EXPECT_TRUE(BuildThenTap(kSyndromeSkinSoftTissue, kSkin, answers, 0));
    for (ConceptId q : {kQuestionSkinSeverity, kQuestionDeepInfectionSigns}) {
        EXPECT_FALSE(Shown(q, 0)) << q;
        EXPECT_TRUE(AnswersOf(q).empty()) << q;
    }
    EXPECT_FALSE(Shown(kQuestionDeepInfectionSigns, kAnswerGasInTissue));
    EXPECT_FALSE(Shown(kQuestionSkinSeverity, kAnswerMildOralTherapy));
    EXPECT_TRUE(AnswersOf(kQuestionNecrotizingPresentation).empty()); // on the next page

    // The page that holds both questions with Yes and No.
    EXPECT_TRUE(BuildThenTap(kSyndromeSkinSoftTissue, kSkin, answers, kAnswerYes, 2));
    EXPECT_FALSE(Shown(kQuestionNecrotizingPresentation, 0));
    EXPECT_FALSE(Shown(kQuestionNecrotizingPresentation, kAnswerYes));
    EXPECT_FALSE(Shown(kQuestionNecrotizingPresentation, kAnswerNo));
    EXPECT_TRUE(AnswersOf(kQuestionNecrotizingPresentation).empty());
    EXPECT_TRUE(Shown(kQuestionEcthymaGangrenosum, 0));
    EXPECT_TRUE(Shown(kQuestionEcthymaGangrenosum, kAnswerYes));
    EXPECT_TRUE(Ticked(kQuestionEcthymaGangrenosum, kAnswerYes));
    EXPECT_EQ(AnswersOf(kQuestionEcthymaGangrenosum), std::vector<ConceptId>{kAnswerYes});

    // "No" brings them back, with answers where they had none.
    RemoveConceptPair(&ctx_.answers, kQuestionEcthymaGangrenosum, kAnswerYes);
    Answer(kQuestionEcthymaGangrenosum, kAnswerNo);
    EXPECT_TRUE(ApplyClassificationRules(&ctx_, &list_, kAnswerNo));
    EXPECT_TRUE(Shown(kQuestionNecrotizingPresentation, 0));
    EXPECT_TRUE(Shown(kQuestionNecrotizingPresentation, kAnswerYes));
    EXPECT_EQ(AnswersOf(kQuestionSkinSeverity), std::vector<ConceptId>{kQuestionSkinSeverity});
    // Necrotizing gets No, its first listed answer in kSkin, because it had no answer left.
    EXPECT_EQ(AnswersOf(kQuestionNecrotizingPresentation), std::vector<ConceptId>{kAnswerNo});
    EXPECT_TRUE(Ticked(kQuestionNecrotizingPresentation, kAnswerNo));
}

// Sepsis has no interlocks, so the rules return false even with the bite table loaded. The wound
// question keeps the builder's default, its first answer.
TEST_F(ClassificationRulesTest, OtherSyndromesHaveNoInterlocks) {
    EXPECT_FALSE(BuildThenTap(kSyndromeSepsis, kBite, {}, kAnswerNo));
    EXPECT_EQ(AnswersOf(kQuestionWound), std::vector<ConceptId>{kAnswerNoSignsInfection});
}

// A page break holds only for the listed syndrome and question pairs, so the same question can
// break for one syndrome and not for another. For example, associated conditions breaks for the
// surgical-site and skin syndromes but not for sepsis. ClassificationPageBreakLines returns a
// count per syndrome.
TEST(ClassificationPageBreaks, FollowTheSyndromesTable) {
    struct Case {
        ConceptId syndrome;
        ConceptId question;
        bool breaks;
    };
    const Case cases[] = {
        {kSyndromePharyngitis, kQuestionMononucleosisSigns, true},
        {kSyndromePharyngitis, kQuestionThroatCulture, true},
        {kSyndromeSepsis, kQuestionEvidenceOfInfection, true},
        {kSyndromeSepsis, kQuestionFeverOrNeutropenia, true},
        {kSyndromeDiabeticFoot, kQuestionBoneInvolvement, true},
        {kSyndromeSurgicalSiteInfection, kQuestionAssociatedConditions, true},
        {kSyndromeSkinSoftTissue, kQuestionNecrotizingPresentation, true},
        {kSyndromeSkinSoftTissue, kQuestionAssociatedConditions, true},
        {kSyndromeNeutropenicFever, kQuestionRiskConditions, true},
        {kSyndromeNeutropenicFever, kQuestionFeverOrNeutropenia, false},
        {kSyndromePneumonia, kQuestionPortClass, false},
        {kSyndromeSepsis, kQuestionAssociatedConditions, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsClassificationPageBreak(c.syndrome, c.question), c.breaks)
            << c.syndrome << " " << c.question;
    EXPECT_EQ(ClassificationPageBreakLines(kSyndromeSurgicalSiteInfection), 3);
    EXPECT_EQ(ClassificationPageBreakLines(kSyndromeSepsis), 1);
}

} // namespace
