// The sub-answer popup: opened by ticking a classification answer whose
// entry is followed by sub-answers; each ticked sub-answer is stored as an
// answer of the same question.
#include "main_program/sub_answer_popup.h"

#include "engine/kb_entries.h"
#include "engine/module_kit.h"
#include "main_program/app_globals.h"
#include "main_program/classification_screen.h"
#include "main_program/drop_down_keys.h"
#include "main_program/frame.h"
#include "main_program/list_geometry.h"
#include "main_program/resource_ids.h"
#include "main_program/title_bar_items.h"
#include "main_program/title_menu.h"
#include "suite_controls/shown_text.h"

namespace {

constexpr int kBoxX = 2;
constexpr int kBoxContinuationX = 19;

// Earlier controls lie on top, as on the list screens.
constexpr auto kSubAnswerItems = WithTitleBar({
    {kIdSubAnswerScrollBar, u"SCROLLBAR", SBS_VERT, u"", 130, 21, 9, 143},
    {kIdSubAnswerOk, u"BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, u"OK", 110, 166, 28,
     12},
});
const DialogTemplate kSubAnswerTemplate{
    WS_POPUP | WS_BORDER | WS_VISIBLE, u"", 0, 42, 140, 184, kSubAnswerItems, u"System", 8};
const ResourceDialog kSubAnswerDialogs[] = {{kDialogSubAnswers, &kSubAnswerTemplate}};

void OnSubAnswerCommand(HWND popup, WPARAM wParam, LPARAM lParam) {
    AppGlobals* a = App();
    const int id = LOWORD(wParam);
    switch (id) {
    case kIdSubAnswerOk:
        EndDialog(popup, IDOK);
        FormListClear(&a->popupList, true);
        return;
    default:
        break;
    }
    if (OnTitleBarCommand(popup, id) || !IsFormListControlId(id))
        return;
    HWND control = reinterpret_cast<HWND>(lParam);
    FormItem* item = FormListFindByWindow(&a->popupList, control);
    if (item == nullptr || item->kind != kFormCheckBox)
        return;
    const bool ticked = SendMessage(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
    TickSubAnswer(Engine(), a->popupQuestion, item, ticked);
}

struct SubAnswerEntries {
    const char* title = "";
    std::vector<ClassificationEntry> entries;
};

// The entries that follow the answer as it stands under its own question, up
// to the next entry of its kind or lower: an answer id that several
// questions offer has sub-answers only there.
SubAnswerEntries FindSubAnswers(EngineContext* ctx, ConceptId question, ConceptId answer) {
    SubAnswerEntries found;
    ConceptId current = 0;
    std::int8_t answerKind = 0; // of the answer once found; 0 before
    for (const ClassificationEntry& entry : ClassificationTable(ctx->kbClassification)) {
        if (answerKind != 0) {
            if (entry.kind <= answerKind)
                break;
            found.entries.push_back(entry);
            continue;
        }
        if (entry.kind == kEntryQuestion) {
            current = entry.conceptId;
        } else if (current == question && entry.conceptId == answer) {
            found.title = entry.text;
            answerKind = entry.kind;
        }
    }
    return found;
}

} // namespace

SubAnswerPopup ComposeSubAnswerPopup(EngineContext* ctx, ConceptId question, ConceptId answer) {
    SubAnswerPopup popup;
    const SubAnswerEntries found = FindSubAnswers(ctx, question, answer);
    popup.title = found.title;
    for (const ClassificationEntry& entry : found.entries) {
        if (MatchesSex(ctx, entry.sexCondition) == 0)
            continue;
        FormRow row;
        row.kind = kFormCheckBox;
        row.text = entry.text;
        row.key = entry.conceptId;
        row.ticked = HasAnswer(ctx, question, entry.conceptId) != 0;
        row.x = kBoxX;
        row.contX = kBoxContinuationX;
        popup.rows.push_back(row);
    }
    return popup;
}

std::vector<ConceptId> SubAnswersOf(EngineContext* ctx, ConceptId question, ConceptId answer) {
    std::vector<ConceptId> ids;
    for (const ClassificationEntry& entry : FindSubAnswers(ctx, question, answer).entries)
        ids.push_back(entry.conceptId);
    return ids;
}

void TickSubAnswer(EngineContext* ctx, ConceptId question, FormItem* item, bool ticked) {
    if (ticked)
        AddConceptPair(&ctx->answers, question, item->key, false);
    else
        RemoveConceptPair(&ctx->answers, question, item->key);
    FormItemSetChecked(item, ticked);
}

int FillSubAnswerPopup(HWND popup) {
    AppGlobals* a = App();
    const SubAnswerPopup content =
        ComposeSubAnswerPopup(Engine(), a->popupQuestion, a->popupAnswer);
    SetTextShownAsWritten(GetDlgItem(popup, kIdTitle), content.title);
    const int added = AddFormRows(&a->popupList, content.rows);
    FormListShowPage(&a->popupList, 0, true, false);
    FormListUpdateScrollBar(GetDlgItem(popup, kIdSubAnswerScrollBar), &a->popupList);
    return added;
}

INT_PTR SubAnswerDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (App() == nullptr)
        return FALSE;
    switch (message) {
    case WM_INITDIALOG: {
        RECT r{};
        GetWindowRect(dialog, &r);
        MoveWindow(dialog, r.left, 0, r.right - r.left, r.bottom, TRUE);
        InitPopupList(dialog);
        FillSubAnswerPopup(dialog);
        return TRUE;
    }
    case WM_COMMAND:
        OnSubAnswerCommand(dialog, wParam, lParam);
        return TRUE;
    default:
        // Its end, too, when the screen below goes and takes the popup with it.
        return OkPopupListMessage(dialog, message, wParam, &App()->popupList, kIdSubAnswerScrollBar,
                                  kIdSubAnswerOk);
    }
}

void ShowSubAnswerPopup(HWND screen) {
    DialogBox(App()->instance, MAKEINTRESOURCE(kDialogSubAnswers), screen, SubAnswerDlgProc);
}

std::span<const ResourceDialog> SubAnswerDialogs() {
    return kSubAnswerDialogs;
}
