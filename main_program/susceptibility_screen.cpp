// The Susceptibility screen: "Susceptibility known?" for the organism chosen
// on the Etiology screen; "Yes" opens the popup of results.
#include "main_program/susceptibility_screen.h"

#include <cstring>

#include "engine/kb_entries.h"
#include "engine/lookups.h"
#include "engine/module_kit.h"
#include "engine/regimen_pipeline.h"
#include "main_program/app_globals.h"
#include "main_program/case_state.h"
#include "main_program/screen_registry.h"
#include "main_program/screens.h"
#include "main_program/susceptibility_popup.h"
#include "modules/scores.h"

namespace {

constexpr char kQuestion[] = "Susceptibility known?";
constexpr int kYesNoGroup = 1;

FormRow Answer(const char* text, ConceptId organism, int value, int x, int contX, bool ticked) {
    FormRow row;
    row.kind = kFormCheckBox;
    row.text = text;
    row.key = organism;
    row.value = value;
    row.group = kYesNoGroup;
    row.x = x;
    row.contX = contX;
    row.ticked = ticked;
    return row;
}

void Mark(FormItem* item, bool ticked) {
    if (item != nullptr)
        FormItemSetChecked(item, ticked);
}

FormItem* FindAnswer(const FormList& list, int value) {
    for (FormItem* item = list.head; item != nullptr; item = item->next)
        if (item->kind == kFormCheckBox && item->controlId == value)
            return item;
    return nullptr;
}

} // namespace

SusceptibilityScreenRows ComposeSusceptibilityScreen(EngineContext* ctx, ConceptNode* known) {
    SusceptibilityScreenRows out;
    if (IsSusceptibilitySyndrome(ctx) == 0)
        return out;
    const int severityClass = GetSeverityClass(ctx);
    const char* organismText = nullptr;
    for (const EtiologyEntry& entry : EtiologyTable(ctx->kbEtiology)) {
        if (entry.severityClass == severityClass && HasEtiology(ctx, entry.organism) != 0 &&
            HasSuscEntry(ctx, entry.organism) != 0) {
            out.organism = entry.organism;
            organismText = entry.text;
        }
    }
    if (organismText == nullptr)
        return out;
    FormRow question;
    question.text = kQuestion;
    question.x = 5;
    question.contX = 22;
    out.rows.push_back(question);
    FormRow organism;
    organism.text = organismText;
    organism.key = out.organism;
    organism.x = 5;
    organism.contX = 10;
    out.rows.push_back(organism);
    const bool isKnown = FindConceptPair(known, out.organism, 0) != 0;
    out.rows.push_back(Answer("Yes", out.organism, kSusceptibilityYes, 7, 20, isKnown));
    FormRow no = Answer("No", out.organism, kSusceptibilityNo, 60, 60, !isKnown);
    no.sameLine = true;
    out.rows.push_back(no);
    return out;
}

namespace {

int BuildSusceptibilityScreen(HWND, FormList* list) {
    EngineContext* ctx = Engine();
    DeriveWorkingEtiology(ctx);
    const SusceptibilityScreenRows screen =
        ComposeSusceptibilityScreen(ctx, App()->susceptibilityKnown);
    return AddFormRows(list, screen.rows);
}

void NameTheOrganism(AppGlobals* a, ConceptId organism) {
    a->susceptibilityOrganism = organism;
    if (a->susceptibilityTitle.get() == nullptr)
        return;
    const char* name = LookupOrganismName(Engine(), organism);
    std::memset(a->susceptibilityTitle.get(), 0, kSusceptibilityTitleSize);
    if (name != nullptr)
        std::strncpy(a->susceptibilityTitle.get(), name, kSusceptibilityTitleSize - 1);
}

bool OnSusceptibilityClicked(const ScreenClick& click) {
    AppGlobals* a = App();
    FormItem* item = FormListFindByWindow(&a->mainList, click.control);
    if (item == nullptr)
        return true;
    const ConceptId organism = item->key;
    FormItem* yes = FindAnswer(a->mainList, kSusceptibilityYes);
    if (item == yes) {
        NameTheOrganism(a, organism);
        MarkSusceptibilityKnown(organism, true);
        Mark(yes, true);
        Mark(FindAnswer(a->mainList, kSusceptibilityNo), false);
        RunSusceptibilityPopup(click.dialog);
        // The popup's title menu or home may have ended the screen.
        a = App();
        if (a == nullptr || Engine() == nullptr || !IsWindow(click.dialog))
            return true;
    } else {
        // Results entered before stay with the case.
        MarkSusceptibilityKnown(organism, false);
        if (item->kind == kFormCheckBox)
            Mark(item, true);
        Mark(yes, false);
    }
    FormListSyncChecks(&a->mainList);
    return true;
}

} // namespace

void RegisterSusceptibilityScreen() {
    ScreenRow row;
    row.id = kScreenSusceptibility;
    row.title = u"Susceptibility";
    row.dialogs = SusceptibilityPopupDialogs();
    row.build = BuildSusceptibilityScreen;
    row.click = OnSusceptibilityClicked;
    row.next = kScreenMitigatingFactors;
    row.back = kScreenEtiology;
    row.emptyForward = kScreenMitigatingFactors;
    row.emptyBack = kScreenEtiology;
    row.clearedBeforeClick = kClearFactors;
    row.choices = [] { return std::string("the susceptibility results"); };
    RegisterScreen(row);
}
