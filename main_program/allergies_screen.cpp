// The Allergies and Other Allergies screens: check boxes over the "Allergy"
// collection, the no-allergy concept that stands in when nothing else is
// chosen, and the penicillin reaction that implies the penicillin allergy.
#include "main_program/allergies_screen.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "engine/kb_entries.h"
#include "engine/module_kit.h"
#include "main_program/app_globals.h"
#include "main_program/frame.h"
#include "main_program/list_screen.h"
#include "main_program/screen_registry.h"
#include "main_program/screens.h"
#include "suite/concept_ids.h"

using namespace concepts;

namespace {

// The eight allergies of screen 2; every other entry of the collection goes to screen 49. The
// order here does not matter, since rows follow the collection's order.
constexpr ConceptId kCommonAllergies[] = {
    kAllergyNone,
    kDrugClassPenicillins,
    kAllergyImmediatePenicillinReaction,
    kDrugClassCephalosporins,
    kDrugClassCommonAllergyA,
    kDrugClassCommonAllergyB,
    kDrugClassFluoroquinolones,
    kDrugClassCommonAllergyC,
};

constexpr int kBoxX = 2;
constexpr int kImpliedBoxX = 17; // the reaction stands indented under the others
// Continuation lines of a wrapped box label start at x 19 on every row.
constexpr int kBoxContinuationX = 19;

// Keeps the engine's allergy list and the on-screen marks in step; with a null list only the
// engine's list changes.
void Choose(EngineContext* ctx, FormList* list, ConceptId allergy) {
    AddConceptPair(&ctx->allergies, allergy, 0, false);
    if (list != nullptr)
        FormListCheck(list, allergy);
}

void Drop(EngineContext* ctx, FormList* list, ConceptId allergy) {
    RemoveConceptPair(&ctx->allergies, allergy, 0);
    if (list != nullptr)
        FormListUncheck(list, allergy);
}

} // namespace

// Linear search over the eight entries.
bool IsCommonAllergy(ConceptId allergy) {
    return std::find(std::begin(kCommonAllergies), std::end(kCommonAllergies), allergy) !=
           std::end(kCommonAllergies);
}

// Walks the collection in order and keeps an entry when its commonness matches the screen: common
// entries for screen 2, the rest for screen 49.
std::vector<FormRow> ComposeAllergyScreen(EngineContext* ctx, bool otherAllergies) {
    std::vector<FormRow> rows;
    const AllergyTable allergies(ctx->kbAllergy);
    for (int i = 0; i < allergies.Count(); ++i) {
        const AllergyEntry entry = allergies[i];
        if (IsCommonAllergy(entry.conceptId) == otherAllergies)
            continue;
        // On screen 2 with nothing chosen, the first common entry met is added. After that the
        // list is non-empty, so exactly one box starts ticked.
        if (!otherAllergies && ctx->allergies == nullptr)
            AddConceptPair(&ctx->allergies, entry.conceptId, 0, false);
        FormRow row;
        row.kind = kFormCheckBox;
        row.text = entry.name != nullptr ? entry.name : "";
        row.key = entry.conceptId;
        // The tick is read from the engine after that addition, so the added entry shows as
        // ticked.
        row.ticked = HasAllergy(ctx, entry.conceptId) != 0;
        row.x = entry.conceptId == kAllergyImmediatePenicillinReaction ? kImpliedBoxX : kBoxX;
        row.contX = kBoxContinuationX;
        // Bold goes to the collection's first entry only, and only when this screen shows that
        // entry.
        row.bold = i == 0;
        rows.push_back(row);
    }
    // Only screen 2 gets the Others button, which OnAllergyClicked recognises by its zero key.
    if (!otherAllergies) {
        FormRow others;
        others.kind = kFormPushButton;
        others.text = kOtherAllergiesButton;
        others.x = kBoxX;
        others.contX = kBoxContinuationX;
        rows.push_back(others);
    }
    return rows;
}

// Returns true at the first chosen concept outside the common eight; an empty list gives false.
bool HasOtherAllergy(const EngineContext* ctx) {
    for (const ConceptNode* node = ctx->allergies; node != nullptr; node = node->next)
        if (!IsCommonAllergy(node->key1))
            return true;
    return false;
}

// Example: ticking the immediate reaction chooses it and the penicillin class and drops
// no-allergy, and unticking penicillins later drops both. Unticking the last chosen allergy brings
// no-allergy back, so a tap never leaves the list empty.
void ClickAllergy(EngineContext* ctx, FormList* list, ConceptId allergy, bool ticked) {
    if (allergy == kAllergyNone) {
        // Choosing no allergy takes back every other one; the tap always
        // leaves it chosen.
        const AllergyTable allergies(ctx->kbAllergy);
        // Every other entry of the collection is dropped, chosen or not.
        for (int i = 0; i < allergies.Count(); ++i)
            if (allergies[i].conceptId != kAllergyNone)
                Drop(ctx, list, allergies[i].conceptId);
        Choose(ctx, list, kAllergyNone);
        return;
    }
    if (ticked) {
        Choose(ctx, list, allergy);
        if (allergy == kAllergyImmediatePenicillinReaction)
            Choose(ctx, list, kDrugClassPenicillins);
        Drop(ctx, list, kAllergyNone);
        return;
    }
    Drop(ctx, list, allergy);
    if (allergy == kDrugClassPenicillins)
        Drop(ctx, list, kAllergyImmediatePenicillinReaction);
    if (ctx->allergies == nullptr)
        Choose(ctx, list, kAllergyNone);
}

namespace {

// Both screens share this builder, so screen 49 is told apart by the current screen id.
int BuildAllergyScreen(HWND, FormList* list) {
    const bool others = App()->screenId == kScreenOtherAllergies;
    return AddFormRows(list, ComposeAllergyScreen(Engine(), others));
}

bool OnAllergyClicked(const ScreenClick& click) {
    AppGlobals* a = App();
    FormItem* item = FormListFindByWindow(&a->mainList, click.control);
    if (item == nullptr)
        return false;
    // A zero key marks the Others button, which posts the move to screen 49.
    if (item->key == 0) {
        // The travel direction stays as it was.
        PostScreen(kScreenOtherAllergies);
        return false;
    }
    if (item->kind != kFormCheckBox)
        return false;
    // The box's state is read after the tap, so `ticked` is its new state.
    const bool ticked = SendMessage(click.control, BM_GETCHECK, 0, 0) == BST_CHECKED;
    ClickAllergy(Engine(), &a->mainList, item->key, ticked);
    // ClickAllergy may change other boxes, such as no-allergy and the implied penicillin allergy,
    // so every mark is synced with the list.
    FormListSyncChecks(&a->mainList);
    return false;
}

// Next with no allergy at all says so and shows the screen again.
bool RefuseEmptyAllergies(HWND dialog) {
    // Passes when anything is chosen. Otherwise it shows kAllergyMissingText and rebuilds the
    // current screen in the travel direction, provided the app and the dialog still exist after
    // the box closes.
    if (Engine()->allergies != nullptr)
        return false;
    // The char text is widened to UTF-16 one character at a time, without its terminating zero;
    // c_str supplies one.
    std::u16string text(std::begin(kAllergyMissingText), std::end(kAllergyMissingText) - 1);
    MessageBox(dialog, text.c_str(), u"", MB_OK);
    if (App() != nullptr && IsWindow(dialog))
        ChangeScreen(dialog, App()->screenId, App()->travelForward != 0);
    return true;
}

ScreenId OnAllergiesNext(HWND dialog) {
    if (RefuseEmptyAllergies(dialog))
        return kStayOnScreen;
    // Next from screen 2 goes to screen 49 only when some other allergy is chosen; otherwise the
    // table's target applies.
    return HasOtherAllergy(Engine()) ? kScreenOtherAllergies : kUseTableTarget;
}

ScreenId OnOtherAllergiesNext(HWND dialog) {
    return RefuseEmptyAllergies(dialog) ? kStayOnScreen : kUseTableTarget;
}

// The allergy screens bring the main window up to date before their first
// paint draws the list again.
INT_PTR AllergiesDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // This runs only while firstPaintPending is set, and every message still goes on to
    // ScreenDlgProc.
    if (message == WM_PAINT && App() != nullptr && App()->firstPaintPending != 0)
        UpdateWindow(App()->mainWindow);
    return ScreenDlgProc(dialog, message, wParam, lParam);
}

// Other Allergies is shown and left like the allergies themselves.
ScreenRow AllergyRow() {
    ScreenRow row;
    row.id = kScreenAllergies;
    row.title = u"Allergies";
    row.build = BuildAllergyScreen;
    row.click = OnAllergyClicked;
    row.clearedBeforeClick = kClearFactors;
    row.next = kScreenClassification;
    row.back = kScreenPatientData;
    row.emptyForward = kScreenClassification;
    row.emptyBack = kScreenPatientData;
    row.onNext = OnAllergiesNext;
    row.procedure = AllergiesDlgProc;
    return row;
}

} // namespace

void RegisterAllergiesScreen() {
    RegisterScreen(AllergyRow());
}

void RegisterOtherAllergiesScreen() {
    // Copies screen 2's row and changes only the id, the title, the Back targets and the Next
    // check, so building, clicks and forward targets are shared.
    ScreenRow row = AllergyRow();
    row.id = kScreenOtherAllergies;
    row.title = u"Other Allergies";
    row.back = kScreenAllergies;
    row.emptyBack = kScreenAllergies;
    row.onNext = OnOtherAllergiesNext;
    RegisterScreen(row);
}
