// The score question pages and the score step that writes the PORT class or
// the cardiac risk back into the classification answers.
#include "main_program/score_pages.h"

#include <string>

#include "engine/kb_entries.h"
#include "engine/module_kit.h"
#include "main_program/app_globals.h"
#include "main_program/case_state.h"
#include "main_program/classification_pages.h"
#include "main_program/frame.h"
#include "main_program/resource_ids.h"
#include "main_program/screen_registry.h"
#include "main_program/screens.h"
#include "modules/scores.h"
#include "platform/window_narrow.h"
#include "suite/concept_ids.h"

using namespace concepts;

namespace {

constexpr std::int8_t kFineHeading = 5;
constexpr std::int8_t kFineScored = 6;

struct Place {
    int x;
    int contX;
};
constexpr Place kHeadingPlace{0, 17};
constexpr Place kItemPlace{5, 22};
constexpr Place kSubItemPlace{25, 42};

FormRow PlacedRow(int kind, const char* text, ConceptId key, Place place) {
    FormRow row;
    row.kind = kind;
    row.text = text != nullptr ? text : "";
    row.key = key;
    row.x = place.x;
    row.contX = place.contX;
    row.bold = kind == kFormStaticText;
    return row;
}

bool Holds(ConceptNode* list, ConceptId item) {
    return FindConceptPair(list, item, 0) != 0;
}

std::string WithPoints(const char* text, int points) {
    std::string out = text != nullptr ? text : "";
    if (points != 0)
        out += " (+" + std::to_string(points) + ")";
    return out;
}

// A Fine Score row: ticked check boxes add their points.
void AddFineRow(EngineContext* ctx, ScorePage& page, FormRow row, int points) {
    row.value = points;
    if (row.kind == kFormCheckBox && Holds(ctx->scoreItems, row.key)) {
        row.ticked = true;
        page.points += points;
    }
    page.rows.push_back(std::move(row));
}

void ComposeFineScorePage1(EngineContext* ctx, ScorePage& page) {
    int previousKind = kFormStaticText;
    for (const QuestionEntry& entry : QuestionTable(ctx->kbQuestion1)) {
        const std::string text = WithPoints(entry.text, entry.points);
        FormRow row;
        if (entry.kind == kFineHeading) {
            row = PlacedRow(kFormStaticText, text.c_str(), entry.item, kHeadingPlace);
        } else if (entry.kind == kFineScored) {
            row = PlacedRow(kFormCheckBox, text.c_str(), entry.item, kItemPlace);
        } else {
            // A sub-heading, or a sub-item of the scored item before it.
            row = PlacedRow(previousKind, text.c_str(), entry.item, kSubItemPlace);
            row.bold = true;
        }
        previousKind = row.kind;
        AddFineRow(ctx, page, std::move(row), entry.points);
    }
}

void ComposeSurgeryPage(EngineContext* ctx, ScorePage& page) {
    const bool prosthetic =
        HasAnswer(ctx, kQuestionValveAndClinicalSetting, kAnswerProstheticValve) != 0;
    for (const EmgSurgEntry& entry : EmgSurgTable(ctx->kbEmgSurg)) {
        const int points = prosthetic ? entry.prostheticPoints : entry.nativePoints;
        const Place place = entry.indent != 0 ? kItemPlace : kHeadingPlace;
        if (entry.nativePoints == 0 && entry.prostheticPoints == 0) {
            page.rows.push_back(PlacedRow(kFormStaticText, entry.text, entry.item, place));
        } else if (points != 0) {
            FormRow row = PlacedRow(kFormCheckBox, entry.text, entry.item, place);
            row.ticked = Holds(ctx->surgeryItems, entry.item);
            page.rows.push_back(std::move(row));
        }
    }
}

void ComposeCardiacRiskPage(EngineContext* ctx, ScorePage& page) {
    for (const CardiacRiskEntry& entry : CardiacRiskTable(ctx->kbCardiacRisk)) {
        FormRow row = PlacedRow(kFormCheckBox, entry.text, entry.condition, kItemPlace);
        row.ticked = Holds(ctx->cardiacConditions, entry.condition);
        page.rows.push_back(std::move(row));
    }
}

// Adds or takes away the item of a list of ticked items.
void Keep(ConceptNode** list, ConceptId item, bool ticked) {
    if (ticked)
        AddConceptPair(list, item, 0, false);
    else
        RemoveConceptPair(list, item, 0);
}

void ComputePort(EngineContext* ctx, ScoreState* state) {
    int total = 0;
    int portClass = 0;
    const ConceptId answer = ComputePortClass(ctx, state->fineScorePoints,
                                              state->fineScorePointsPage2, &total, &portClass);
    state->portTotal = total;
    state->portClass = static_cast<std::int8_t>(portClass);
    if (answer == 0)
        return;
    for (ConceptId old : {kAnswerMildestGroup, kAnswerPortClassThreeFour, kAnswerPortClassFive,
                          kAnswerPortFromFineScore})
        RemoveConceptPair(&ctx->answers, kQuestionPortClass, old);
    AddConceptPair(&ctx->answers, kQuestionPortClass, answer, false);
}

void StoreCardiacRisk(EngineContext* ctx, ScoreState* state) {
    RemoveConceptPair(&ctx->answers, kQuestionCardiacRisk, kAnswerRiskFromCardiacConditions);
    struct Risk {
        char letter;
        ConceptId answer;
        std::int8_t category;
    };
    constexpr Risk kRisks[] = {{'H', kAnswerHighRisk, 1},
                               {'M', kAnswerModerateRisk, 2},
                               {'R', kAnswerRelativelyModerateRisk, 3},
                               {'N', kAnswerNegligibleRisk, 4}};
    const char letter = GetCardiacRiskLetter(ctx);
    for (const Risk& risk : kRisks) {
        if (risk.letter == letter) {
            AddConceptPair(&ctx->answers, kQuestionCardiacRisk, risk.answer, false);
            state->cardiacRiskCategory = risk.category;
        }
    }
}

} // namespace

const char16_t* ScorePageTitle(ConceptId syndrome) {
    if (syndrome == kSyndromePneumonia)
        return u"Fine Score";
    if (syndrome == kSyndromeEndocarditis)
        return u"Emergent Surgery";
    if (syndrome == kSyndromeEndocarditisProphylaxis)
        return u"Cardiac Risk";
    return u"Questions";
}

ScorePage ComposeRiskQuestionPage(EngineContext* ctx) {
    ScorePage page;
    const ConceptId syndrome = ctx->syndromeId;
    if (syndrome == kSyndromePneumonia) {
        if (IsFineScoreRequested(ctx) != 0)
            ComposeFineScorePage1(ctx, page);
    } else if (syndrome == kSyndromeEndocarditis) {
        if (HasAnswer(ctx, kQuestionEmergentSurgery, kAnswerEvaluateSurgeryScore) != 0)
            ComposeSurgeryPage(ctx, page);
        return page;
    } else if (syndrome == kSyndromeEndocarditisProphylaxis) {
        if (HasAnswer(ctx, kQuestionCardiacRisk, kAnswerRiskFromCardiacConditions) != 0)
            ComposeCardiacRiskPage(ctx, page);
    }
    // An empty page sends nobody back to the classification: with nothing
    // to score, the case would go round between the screens for ever.
    page.returnsToClassification = !page.rows.empty();
    return page;
}

ScorePage ComposeQuestionPage2(EngineContext* ctx, std::int32_t page1Points) {
    ScorePage page;
    if (!IsFineScorePage2Needed(ctx, page1Points))
        return page;
    for (const QuestionEntry& entry : QuestionTable(ctx->kbQuestion2)) {
        const std::string text = WithPoints(entry.text, entry.points);
        FormRow row = entry.points != 0
                          ? PlacedRow(kFormCheckBox, text.c_str(), entry.item, kItemPlace)
                          : PlacedRow(kFormStaticText, text.c_str(), entry.item, kHeadingPlace);
        AddFineRow(ctx, page, std::move(row), entry.points);
    }
    return page;
}

void OnRiskQuestionClicked(EngineContext* ctx, FormList* list, FormItem* item, bool ticked,
                           std::int32_t* page1Points) {
    const ConceptId syndrome = ctx->syndromeId;
    const ConceptId key = item->key;
    if (syndrome == kSyndromePneumonia) {
        *page1Points += ticked ? item->controlId : -static_cast<int>(item->controlId);
        Keep(&ctx->scoreItems, key, ticked);
    } else if (syndrome == kSyndromeEndocarditis) {
        Keep(&ctx->surgeryItems, key, ticked);
        // The three severities of heart failure exclude each other.
        constexpr ConceptId kSeverities[] = {kSeveritySevere, kSeverityModerate, kSeverityMild};
        const bool severity =
            key == kSeveritySevere || key == kSeverityModerate || key == kSeverityMild;
        if (ticked && severity) {
            for (ConceptId other : kSeverities) {
                if (other == key)
                    continue;
                RemoveConceptPair(&ctx->surgeryItems, other, 0);
                FormListUncheck(list, other);
            }
        }
    } else if (syndrome == kSyndromeEndocarditisProphylaxis) {
        Keep(&ctx->cardiacConditions, key, ticked);
    } else {
        return;
    }
    FormItemSetChecked(item, ticked);
}

void OnQuestionPage2Clicked(EngineContext* ctx, FormItem* item, bool ticked,
                            std::int32_t* page2Points) {
    *page2Points += ticked ? item->controlId : -static_cast<int>(item->controlId);
    Keep(&ctx->scoreItems, item->key, ticked);
    FormItemSetChecked(item, ticked);
}

ScreenId RunScoreStep(EngineContext* ctx, ScreenId page, ScoreState* state) {
    const ConceptId syndrome = ctx->syndromeId;
    if (page == kScreenScorePage1) {
        if (syndrome == kSyndromePneumonia) {
            state->classificationFromFirstPage = true;
            if (IsFineScorePage2Needed(ctx, state->fineScorePoints))
                return kScreenScorePage2;
            state->fineScorePointsPage2 = 0;
            ComputePort(ctx, state);
            return kScreenClassification;
        }
        if (syndrome == kSyndromeEndocarditisProphylaxis) {
            StoreCardiacRisk(ctx, state);
            return kScreenClassification;
        }
        return kScreenScorePage2;
    }
    if (syndrome == kSyndromePneumonia)
        ComputePort(ctx, state);
    return kScreenClassification;
}

namespace {

// The second page's points, from its showing to the Next of either page.
struct ScorePagesState {
    std::int32_t fineScorePointsPage2 = 0;
};
ScorePagesState pages;

// The title names the score of the case's syndrome.
void SetUpScorePage(HWND dialog) {
    SetDlgItemText(dialog, kIdTitle, ScorePageTitle(Engine()->syndromeId));
}

int BuildRiskQuestionScreen(HWND, FormList* list) {
    const ScorePage page = ComposeRiskQuestionPage(Engine());
    SetFineScorePoints(page.points);
    if (page.returnsToClassification)
        SetScoreReturnsToClassification(true);
    return AddFormRows(list, page.rows);
}

// An empty second page goes back to the classification, instead of on to
// the etiologies, when the first page's score asks for it.
int BuildQuestionPage2(HWND dialog, FormList* list) {
    AppGlobals* a = App();
    const ScorePage page = ComposeQuestionPage2(Engine(), a->fineScorePoints);
    pages.fineScorePointsPage2 = page.points;
    const int lines = AddFormRows(list, page.rows);
    if (lines == 0 && a->travelForward != 0 && a->scoreReturnsToClassification != 0)
        SkipScreen(dialog, kScreenClassification);
    return lines;
}

bool OnScoreItemClicked(const ScreenClick& click) {
    AppGlobals* a = App();
    FormItem* item = FormListFindByWindow(&a->mainList, click.control);
    if (item == nullptr || item->kind != kFormCheckBox)
        return false;
    const bool ticked = SendMessage(click.control, BM_GETCHECK, 0, 0) == BST_CHECKED;
    if (a->screenId == kScreenScorePage1) {
        std::int32_t points = a->fineScorePoints;
        OnRiskQuestionClicked(Engine(), &a->mainList, item, ticked, &points);
        SetFineScorePoints(points);
    } else {
        OnQuestionPage2Clicked(Engine(), item, ticked, &pages.fineScorePointsPage2);
    }
    FormListSyncChecks(&a->mainList);
    return false;
}

bool AcceptsTapsOnly(int notification) {
    return notification == 0;
}

ScreenId OnScorePageNext(HWND) {
    AppGlobals* a = App();
    ScoreState state{a->fineScorePoints, pages.fineScorePointsPage2, a->portTotal, a->portClass,
                     a->cardiacRiskCategory};
    const ScreenId next = RunScoreStep(Engine(), a->screenId, &state);
    if (state.classificationFromFirstPage)
        ClearClassificationPages();
    SetFineScorePoints(state.fineScorePoints);
    pages.fineScorePointsPage2 = state.fineScorePointsPage2;
    SetScoreClasses(state.portTotal, state.portClass, state.cardiacRiskCategory);
    return next;
}

// Back from the first page shows the last classification page again.
ScreenId OnScorePage1Back(HWND) {
    PopClassificationPage();
    return kUseTableTarget;
}

// The two pages share their title, taps and Next.
ScreenRow ScorePageRow() {
    ScreenRow row;
    row.id = kScreenScorePage1;
    row.setUp = SetUpScorePage;
    row.build = BuildRiskQuestionScreen;
    row.click = OnScoreItemClicked;
    row.acceptsNotification = AcceptsTapsOnly;
    row.clearedBeforeClick =
        kClearFactors | kClearEtiologies | kClearSusceptibilities | kClearSusceptibilityKnown;
    row.choices = [] {
        return "the " + NarrowText(ScorePageTitle(Engine()->syndromeId)) + " answers";
    };
    row.next = kScreenScorePage2;
    row.back = kScreenClassification;
    row.emptyForward = kScreenScorePage2;
    row.emptyBack = kScreenClassification;
    row.onNext = OnScorePageNext;
    row.onBack = OnScorePage1Back;
    return row;
}

void ReleaseScorePages() {
    pages = ScorePagesState{};
}

} // namespace

void RegisterScorePage1() {
    RegisterScreen(ScorePageRow());
}

void RegisterScorePage2() {
    ScreenRow row = ScorePageRow();
    row.id = kScreenScorePage2;
    row.build = BuildQuestionPage2;
    row.next = kScreenClassification;
    row.back = kScreenScorePage1;
    row.emptyForward = kScreenEtiology;
    row.emptyBack = kScreenScorePage1;
    row.onBack = nullptr;
    row.release = ReleaseScorePages;
    RegisterScreen(row);
}
