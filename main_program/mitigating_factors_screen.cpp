// The Mitigating Factors screen: the module's checklist, the bioterrorism
// pre-ticks, and the exclusive factors of two syndromes.
#include "main_program/mitigating_factors_screen.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "engine/module_kit.h"
#include "main_program/app_globals.h"
#include "main_program/case_state.h"
#include "main_program/screen_registry.h"
#include "main_program/screens.h"
#include "modules/dispatch.h"
#include "suite/concept_ids.h"

namespace {

using namespace concepts;

// The wart factors: self-treatment of reachable warts implies warts of the
// external genitalia.
constexpr std::array kWartSelfTreatment = {kFactorCanReachWarts, kFactorCanSelfAdminister,
                                           kFactorExternalGenitalWarts};
constexpr std::array kIndentedStdFactors = {kFactorCanReachWarts, kFactorCanSelfAdminister};
constexpr std::array kCasualtySetting = {kFactorContainedCasualties, kFactorMassCasualties};
constexpr std::array kExposure = {kFactorInhalation, kFactorCutaneous, kFactorGastrointestinal};

bool IsIn(std::span<const ConceptId> set, ConceptId factor) {
    return std::find(set.begin(), set.end(), factor) != set.end();
}

void SetFactor(EngineContext* ctx, FormItem* item, bool ticked) {
    if (ticked)
        AddConceptPair(&ctx->factors, item->key, 0, false);
    else
        RemoveConceptPair(&ctx->factors, item->key, 0);
    FormItemSetChecked(item, ticked);
}

void ApplyStdExclusions(EngineContext* ctx, FormList* list, ConceptId tapped) {
    const bool wartTap = IsIn(kWartSelfTreatment, tapped);
    for (FormItem* item = list->head; item != nullptr; item = item->next) {
        if (item->kind != kFormCheckBox || item->key == kFactorNoOralOrPoorAbsorption)
            continue;
        if (wartTap && IsIn(kWartSelfTreatment, item->key)) {
            if (item->key == kFactorExternalGenitalWarts)
                SetFactor(ctx, item, true);
        } else if (wartTap || item->key != tapped) {
            SetFactor(ctx, item, false);
        }
    }
}

void ApplyExclusiveGroup(EngineContext* ctx, FormList* list, std::span<const ConceptId> group,
                         ConceptId tapped) {
    if (!IsIn(group, tapped))
        return;
    for (FormItem* item = list->head; item != nullptr; item = item->next)
        if (item->kind == kFormCheckBox && IsIn(group, item->key))
            SetFactor(ctx, item, item->key == tapped);
}

} // namespace

std::vector<FormRow> ComposeMitigatingScreen(const FactorItem* checklist, ConceptNode* factors,
                                             ConceptId syndrome) {
    std::vector<FormRow> rows;
    for (const FactorItem* item = checklist; item != nullptr; item = item->next) {
        FormRow row;
        row.kind = kFormCheckBox;
        row.text = item->label != nullptr ? item->label : "";
        row.key = item->factor;
        row.ticked = FindConceptPair(factors, item->factor, 0) != 0;
        const bool indented = syndrome == kSyndromeSexuallyTransmittedDisease &&
                              IsIn(kIndentedStdFactors, item->factor);
        row.x = indented ? 10 : 5;
        row.contX = indented ? 27 : 22;
        rows.push_back(row);
    }
    if (rows.empty()) {
        FormRow none;
        none.text = kNoMitigatingList;
        rows.push_back(none);
    }
    return rows;
}

void PreTickBioterrorismFactors(EngineContext* ctx) {
    if (ctx->syndromeId != kSyndromeBioterrorism || ctx->factors != nullptr)
        return;
    const bool anthrax = HasAnswer(ctx, kQuestionKind, kAnswerAnthraxClinicalInfection) != 0;
    if (anthrax || HasAnswer(ctx, kQuestionKind, kAnswerPlagueClinicalInfection) != 0 ||
        HasAnswer(ctx, kQuestionKind, kAnswerTularemiaClinicalInfection) != 0)
        AddConceptPair(&ctx->factors, kFactorContainedCasualties, 0, false);
    if (anthrax)
        AddConceptPair(&ctx->factors, kFactorInhalation, 0, false);
}

void ApplyFactorTap(EngineContext* ctx, FormList* list, std::uint64_t tapped, bool ticked) {
    for (FormItem* item = list->head; item != nullptr; item = item->next)
        if (item->kind == kFormCheckBox && item->key == tapped)
            SetFactor(ctx, item, ticked);
    if (ctx->syndromeId == kSyndromeSexuallyTransmittedDisease &&
        tapped != kFactorNoOralOrPoorAbsorption)
        ApplyStdExclusions(ctx, list, tapped);
    if (ctx->syndromeId == kSyndromeBioterrorism) {
        // One setting and one form of exposure: the tapped one stays ticked.
        ApplyExclusiveGroup(ctx, list, kCasualtySetting, tapped);
        ApplyExclusiveGroup(ctx, list, kExposure, tapped);
    }
}

namespace {

int BuildMitigatingScreen(HWND, FormList* list) {
    EngineContext* ctx = Engine();
    PreTickBioterrorismFactors(ctx);
    // The Summary screen computes afresh from what is chosen here.
    SetChosenRegimen(0);
    FreeRegimenGroups(&ctx->regimenGroups);
    FreeConceptList(&ctx->defaultDoseClasses);
    FreeFactorItems(&ctx->factorItems);
    ctx->factorItems = DispatchMitigatingFactors(ctx);
    return AddFormRows(list,
                       ComposeMitigatingScreen(ctx->factorItems, ctx->factors, ctx->syndromeId));
}

bool OnMitigatingClicked(const ScreenClick& click) {
    AppGlobals* a = App();
    FormItem* item = FormListFindByWindow(&a->mainList, click.control);
    if (item == nullptr || item->kind != kFormCheckBox)
        return false;
    ApplyFactorTap(Engine(), &a->mainList, item->key, TickedAfterTap(item));
    FormListSyncChecks(&a->mainList);
    return false;
}

} // namespace

void RegisterMitigatingFactorsScreen() {
    ScreenRow row;
    row.id = kScreenMitigatingFactors;
    row.title = u"Mitigating Factors";
    row.choices = [] { return std::string("the Mitigating Factors"); };
    row.build = BuildMitigatingScreen;
    row.click = OnMitigatingClicked;
    row.next = kScreenSummary;
    row.back = kScreenSusceptibility;
    row.emptyForward = kScreenSummary;
    row.emptyBack = kScreenSusceptibility;
    RegisterScreen(row);
}
