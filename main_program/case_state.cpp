// The case in progress as the frame clears it.
#include "main_program/case_state.h"

#include <algorithm>

#include "main_program/app_globals.h"
#include "main_program/classification_pages.h"

namespace {

std::vector<ScreenId>& Chosen() {
    static std::vector<ScreenId> screens;
    return screens;
}

} // namespace

void NoteChoiceOn(ScreenId screen) {
    if (std::find(Chosen().begin(), Chosen().end(), screen) == Chosen().end())
        Chosen().push_back(screen);
}

void ForgetChoicesOn(ScreenId screen) {
    std::erase(Chosen(), screen);
}

std::vector<ScreenId> ScreensWithChoices() {
    return Chosen();
}

void ClearCaseSelections() {
    EngineContext* ctx = Engine();
    if (ctx == nullptr || App() == nullptr)
        return;
    FreeConceptList(&ctx->allergies);
    ClearSelectionsAfterAllergies();
}

void ClearSelectionsAfterAllergies() {
    EngineContext* ctx = Engine();
    if (ctx == nullptr || App() == nullptr)
        return;
    ClearClassificationPages();
    FreeConceptList(&ctx->answers);
    FreeConceptList(&ctx->scoreItems);
    FreeConceptList(&ctx->etiologies);
    FreeConceptList(&ctx->factors);
    FreeConceptList(&ctx->susceptibilities);
    FreeConceptList(&ctx->crossResistant);
    ClearSusceptibilityKnown();
    FreeConceptList(&ctx->surgeryItems);
    FreeConceptList(&ctx->cardiacConditions);
    SetClassificationPageStart(0);
    SetScoreClasses(0, 0, 0);
    Chosen().clear();
}

void ClearPatientValues() {
    EngineContext* ctx = Engine();
    AppGlobals* a = App();
    if (ctx == nullptr || a == nullptr)
        return;
    SetDefaultPatientShown(false);
    SetPatientEdited(false);
    ClearPatient(ctx);
}

void ClearCase() {
    if (Engine() == nullptr || App() == nullptr)
        return;
    ClearPatientValues();
    ClearCaseSelections();
    Engine()->syndromeId = 0;
}

void SetPatientUnits(std::int32_t heightUnit, std::int32_t weightUnit) {
    if (AppGlobals* a = App(); a != nullptr) {
        a->heightUnit = heightUnit;
        a->weightUnit = weightUnit;
    }
}

void SetShownMeasures(std::int32_t shownHeight, std::int32_t shownWeight) {
    if (AppGlobals* a = App(); a != nullptr) {
        a->shownHeight = shownHeight;
        a->shownWeight = shownWeight;
    }
}

void SetDefaultPatientShown(bool shown) {
    if (AppGlobals* a = App(); a != nullptr)
        a->defaultPatientShown = shown ? 1 : 0;
}

void SetPatientEdited(bool edited) {
    if (AppGlobals* a = App(); a != nullptr)
        a->patientEdited = edited ? 1 : 0;
}

void SetChosenRegimen(std::uint16_t regimen) {
    if (AppGlobals* a = App(); a != nullptr)
        a->chosenRegimen = regimen;
}

void SetHideNonFormulary(bool hide) {
    if (AppGlobals* a = App(); a != nullptr)
        a->hideNonFormulary = hide ? 1 : 0;
}

void SetScoreClasses(std::int32_t portTotal, std::int8_t portClass,
                     std::int8_t cardiacRiskCategory) {
    if (AppGlobals* a = App(); a != nullptr) {
        a->portTotal = portTotal;
        a->portClass = portClass;
        a->cardiacRiskCategory = cardiacRiskCategory;
    }
}

void SetFineScorePoints(std::int32_t points) {
    if (AppGlobals* a = App(); a != nullptr)
        a->fineScorePoints = points;
}

void MarkSusceptibilityKnown(ConceptId organism, bool known) {
    AppGlobals* a = App();
    if (a == nullptr)
        return;
    if (known)
        AddConceptPair(&a->susceptibilityKnown, organism, 0, false);
    else
        RemoveConceptPair(&a->susceptibilityKnown, organism, 0);
}

void ClearSusceptibilityKnown() {
    if (AppGlobals* a = App(); a != nullptr)
        FreeConceptList(&a->susceptibilityKnown);
}
