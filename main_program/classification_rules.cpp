// Page breaks and interlocks of the Clinical Classification screen.
#include "main_program/classification_rules.h"

#include <initializer_list>

#include "engine/module_kit.h"
#include "suite/concept_ids.h"

using namespace concepts;

namespace {

struct PageBreak {
    ConceptId syndrome;
    ConceptId question;
};

constexpr PageBreak kPageBreaks[] = {
    {kSyndromePharyngitis, kQuestionMononucleosisSigns},
    {kSyndromePharyngitis, kQuestionThroatCulture},
    {kSyndromeSepsis, kQuestionEvidenceOfInfection},
    {kSyndromeSepsis, kQuestionFeverOrNeutropenia},
    {kSyndromeDiabeticFoot, kQuestionBoneInvolvement},
    {kSyndromeSurgicalSiteInfection, kQuestionAssociatedConditions},
    {kSyndromeSkinSoftTissue, kQuestionNecrotizingPresentation},
    {kSyndromeSkinSoftTissue, kQuestionAssociatedConditions},
    {kSyndromeNeutropenicFever, kQuestionRiskConditions},
};

// The changes the rules make, on the case and on the page's items.
class Interlocks {
  public:
    Interlocks(EngineContext* ctx, FormList* list) : ctx_(ctx), list_(list) {}

    bool Chosen(ConceptId question, ConceptId answer) const {
        return HasAnswer(ctx_, question, answer) != 0;
    }
    bool Answered(ConceptId question) const { return CountAnswers(ctx_, question) != 0; }

    // Adds (question, answer) to the case and ticks the answer.
    void Set(ConceptId question, ConceptId answer) {
        AddConceptPair(&ctx_->answers, question, answer, false);
        Mark(question, answer, true);
    }
    // Removes (question, answer) and unticks the answer.
    void Clear(ConceptId question, std::initializer_list<ConceptId> answers) {
        for (ConceptId answer : answers) {
            RemoveConceptPair(&ctx_->answers, question, answer);
            Mark(question, answer, false);
        }
    }
    void SetIfUnanswered(ConceptId question, ConceptId answer) {
        if (!Answered(question))
            Set(question, answer);
    }
    void ShowAnswers(ConceptId question, std::initializer_list<ConceptId> answers, bool shown) {
        for (ConceptId answer : answers)
            if (FormItem* item = FindAnswerItem(list_, question, answer))
                Visible(item, shown);
    }
    // The question's heading and its drop-down.
    void ShowQuestion(ConceptId question, bool shown) {
        FormItem* heading = FindQuestionItem(list_, question);
        if (heading == nullptr)
            return;
        Visible(heading, shown);
        for (FormItem* item = heading->next; item != nullptr; item = item->next)
            if (item->kind == kFormDropDown && item->key == question)
                Visible(item, shown);
    }
    // Clears the answers of the question and hides them with it.
    void Withdraw(ConceptId question, std::initializer_list<ConceptId> answers) {
        Clear(question, answers);
        ShowQuestion(question, false);
        ShowAnswers(question, answers, false);
    }

  private:
    void Mark(ConceptId question, ConceptId answer, bool ticked) {
        FormItem* item = FindAnswerItem(list_, question, answer);
        if (item != nullptr)
            FormItemSetChecked(item, ticked);
    }
    static void Visible(FormItem* item, bool shown) {
        if (shown)
            item->flags |= kFormVisible;
        else
            item->flags &= static_cast<std::uint8_t>(~kFormVisible);
    }

    EngineContext* ctx_;
    FormList* list_;
};

bool DiverticulitisRules(Interlocks& page) {
    if (page.Chosen(kQuestionPatientGroup, kAnswerSecondGroup)) {
        page.ShowAnswers(kQuestionSeverity, {kAnswerMild}, false);
        page.Clear(kQuestionSeverity, {kAnswerMild});
        page.SetIfUnanswered(kQuestionSeverity, kSeverityModerate);
    } else {
        page.ShowAnswers(kQuestionSeverity, {kAnswerMild}, true);
    }
    return true;
}

bool PneumoniaRules(Interlocks& page) {
    if (page.Chosen(kQuestionPneumoniaSetting, kAnswerHospitalAcquiredSevere)) {
        const auto classes = {kAnswerMildestGroup, kAnswerPortFromFineScore,
                              kAnswerPortClassThreeFour};
        page.ShowAnswers(kQuestionPortClass, classes, false);
        page.Clear(kQuestionPortClass, classes);
        page.Set(kQuestionPortClass, kAnswerPortClassFive);
    } else if (page.Chosen(kQuestionPneumoniaSetting, kAnswerHospitalAcquired)) {
        const auto classes = {kAnswerMildestGroup, kAnswerPortFromFineScore};
        page.ShowAnswers(kQuestionPortClass, classes, false);
        page.Clear(kQuestionPortClass, classes);
        page.ShowAnswers(kQuestionPortClass, {kAnswerPortClassThreeFour}, true);
        page.SetIfUnanswered(kQuestionPortClass, kAnswerPortClassFive);
    } else {
        page.ShowAnswers(kQuestionPortClass,
                         {kAnswerMildestGroup, kAnswerPortFromFineScore, kAnswerPortClassThreeFour},
                         true);
    }
    return true;
}

bool SurgicalSiteRules(Interlocks& page, ConceptId tapped) {
    if (tapped == kAnswerSuperficialIncisionalInfection)
        page.Clear(kQuestionAssociatedConditions,
                   {kAnswerOtherSurgicalSiteInfection2, kAnswerOtherSurgicalSiteInfection3});
    else if (tapped == kAnswerOtherSurgicalSiteInfection2 ||
             tapped == kAnswerOtherSurgicalSiteInfection3)
        page.Clear(kQuestionAssociatedConditions, {kAnswerSuperficialIncisionalInfection});
    return false;
}

bool JointRules(Interlocks& page, ConceptId tapped) {
    const bool building = tapped == 0;
    auto picked = [&](ConceptId type) {
        return tapped == type || (building && page.Chosen(kQuestionJointInfectionType, type));
    };
    const auto native = {kAnswerAcuteMonarticularArthritis, kAnswerAcutePolyarticularArthritis,
                         kAnswerChronicArthritis};
    const auto prosthetic = {kAnswerKneeProsthesis, kAnswerHipProsthesis,
                             kAnswerOtherJointProsthesis};
    if (picked(kAnswerSepticArthritisNativeJoint)) {
        page.ShowQuestion(kQuestionClinicalPicture, true);
        page.ShowAnswers(kQuestionClinicalPicture, prosthetic, false);
        page.Clear(kQuestionClinicalPicture, prosthetic);
        page.ShowAnswers(kQuestionClinicalPicture, native, true);
        page.SetIfUnanswered(kQuestionClinicalPicture, kAnswerAcuteMonarticularArthritis);
        return true;
    }
    if (picked(kAnswerProstheticJointInfection)) {
        page.ShowQuestion(kQuestionClinicalPicture, true);
        page.ShowAnswers(kQuestionClinicalPicture, native, false);
        page.Clear(kQuestionClinicalPicture, native);
        page.ShowAnswers(kQuestionClinicalPicture, prosthetic, true);
        page.SetIfUnanswered(kQuestionClinicalPicture, kAnswerKneeProsthesis);
        return true;
    }
    if (picked(kAnswerSepticBursitis)) {
        page.Withdraw(kQuestionClinicalPicture,
                      {kAnswerKneeProsthesis, kAnswerHipProsthesis, kAnswerOtherJointProsthesis,
                       kAnswerAcuteMonarticularArthritis, kAnswerAcutePolyarticularArthritis,
                       kAnswerChronicArthritis});
        return true;
    }
    return false;
}

bool SkinRules(Interlocks& page) {
    const auto severities = {kAnswerMildOralTherapy, kAnswerModerateSevere};
    const auto deepSigns = {kAnswerDeepInfectionSign1, kAnswerDeepInfectionSign2,
                            kAnswerGasInTissue, kAnswerOther};
    const auto yesNo = {kAnswerNo, kAnswerYes};
    if (page.Chosen(kQuestionEcthymaGangrenosum, kAnswerYes)) {
        page.Withdraw(kQuestionSkinSeverity, severities);
        page.Withdraw(kQuestionDeepInfectionSigns, deepSigns);
        page.Withdraw(kQuestionNecrotizingPresentation, yesNo);
        return true;
    }
    // The severity question's own concept stands for its answer here.
    page.SetIfUnanswered(kQuestionSkinSeverity, kQuestionSkinSeverity);
    page.ShowQuestion(kQuestionSkinSeverity, true);
    page.ShowAnswers(kQuestionSkinSeverity, severities, true);
    page.ShowQuestion(kQuestionDeepInfectionSigns, true);
    page.ShowAnswers(kQuestionDeepInfectionSigns, deepSigns, true);
    page.SetIfUnanswered(kQuestionNecrotizingPresentation, kAnswerNo);
    page.ShowQuestion(kQuestionNecrotizingPresentation, true);
    page.ShowAnswers(kQuestionNecrotizingPresentation, yesNo, true);
    return true;
}

} // namespace

bool IsClassificationPageBreak(ConceptId syndrome, ConceptId question) {
    for (const PageBreak& b : kPageBreaks)
        if (b.syndrome == syndrome && b.question == question)
            return true;
    return false;
}

int ClassificationPageBreakLines(ConceptId syndrome) {
    return syndrome == kSyndromeSurgicalSiteInfection ? 3 : 1;
}

FormItem* FindQuestionItem(const FormList* list, ConceptId question) {
    for (FormItem* item = list->head; item != nullptr; item = item->next)
        if (item->kind == kFormStaticText && item->key == question)
            return item;
    return nullptr;
}

FormItem* FindAnswerItem(const FormList* list, ConceptId question, ConceptId answer) {
    const FormItem* heading = FindQuestionItem(list, question);
    if (heading == nullptr)
        return nullptr;
    for (FormItem* item = heading->next; item != nullptr; item = item->next)
        if (item->kind != kFormDropDown && item->group == heading->group && item->key == answer)
            return item;
    return nullptr;
}

bool ApplyBiteClassificationRules(EngineContext* ctx, FormList* list, ConceptId answer) {
    Interlocks page(ctx, list);
    if (answer == kAnswerNo && page.Chosen(kQuestionSkinBrokenBite, kAnswerNo)) {
        page.Clear(kQuestionWound, {kAnswerInfectedSevere, kAnswerInfectedMildModerate});
        page.Set(kQuestionWound, kAnswerNoSignsInfection);
    } else if (answer == kAnswerInfectedSevere || answer == kAnswerInfectedMildModerate) {
        page.Clear(kQuestionSkinBrokenBite, {kAnswerNo});
        page.Set(kQuestionSkinBrokenBite, kAnswerYes);
    }
    return false;
}

bool ApplyClassificationRules(EngineContext* ctx, FormList* list, ConceptId answer) {
    Interlocks page(ctx, list);
    const ConceptId syndrome = ctx->syndromeId;
    if (syndrome == kSyndromeDiverticulitis)
        return DiverticulitisRules(page);
    if (syndrome == kSyndromePneumonia)
        return PneumoniaRules(page);
    if (syndrome == kSyndromeBite)
        return ApplyBiteClassificationRules(ctx, list, answer);
    if (syndrome == kSyndromeSurgicalSiteInfection)
        return SurgicalSiteRules(page, answer);
    if (syndrome == kSyndromeJointInfection)
        return JointRules(page, answer);
    if (syndrome == kSyndromeSkinSoftTissue)
        return SkinRules(page);
    return false;
}
