// The susceptibility popup: a drop-down of results or a resistant-only check
// box per drug of the organism's panels, its own home, "X" and title menu.
#include "main_program/susceptibility_popup.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/kb_entries.h"
#include "engine/lookups.h"
#include "engine/module_kit.h"
#include "main_program/app_globals.h"
#include "main_program/drop_down_keys.h"
#include "main_program/frame.h"
#include "main_program/list_geometry.h"
#include "main_program/list_metrics.h"
#include "main_program/resource_ids.h"
#include "main_program/title_bar_items.h"
#include "main_program/title_menu.h"
#include "suite_controls/shown_text.h"

namespace {

constexpr char kPanSusceptible[] = "Pan-susceptibility is assumed if no results are entered below";
constexpr char kResistantHeading[] = "Select drug(s) organism is resistant to:";
constexpr char kUnknownDrug[] = "Unknown";
constexpr std::int8_t kCheckBoxStyle = 1;
constexpr std::int8_t kDropDownStyle = 2;
constexpr int kNameX = 2;
// Between the widest drug name and the drop-downs.
constexpr int kNameGap = 6;

struct ResultChoice {
    const char* text;
    int value;
};
// The drop-down's options: their index is the value stored.
constexpr ResultChoice kResultChoices[] = {
    {"Select", 0}, {"Susceptible", 1}, {"Intermediate", 2}, {"Resistant", 3}};

// Earlier controls lie on top, as on the list screens.
constexpr auto kPopupItems = WithTitleBar({
    {kIdSusceptibilityScrollBar, u"SCROLLBAR", SBS_VERT, u"", 128, 21, 10, 143},
    {kIdSusceptibilityOk, u"BUTTON", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, u"OK", 112, 166, 24,
     12},
});
const DialogTemplate kPopup{WS_POPUP | WS_VISIBLE, u"", 0, 0, 140, 184, kPopupItems, u"System", 8};
const ResourceDialog kPopupDialogs[] = {{kDialogSusceptibility, &kPopup}};

std::string DrugName(EngineContext* ctx, ConceptId drug) {
    const char* name = LookupDrugName(ctx, drug, nullptr);
    return name != nullptr ? name : kUnknownDrug;
}

int ChoiceOf(float result) {
    if (result == kResultSusceptible)
        return 1;
    if (result == kResultIntermediate)
        return 2;
    if (result == kResultResistant)
        return 3;
    return 0;
}

FormRow TextRow(std::string text, int contX) {
    FormRow row;
    row.text = std::move(text);
    row.x = kNameX;
    row.contX = contX;
    return row;
}

FormRow DropDownRow(EngineContext* ctx, ConceptId organism, ConceptId drug) {
    FormRow row;
    row.kind = kFormDropDown;
    row.key = drug;
    row.sameLine = true;
    row.group = ChoiceOf(GetSusceptibility(ctx, organism, drug));
    for (const ResultChoice& choice : kResultChoices)
        row.options.push_back({choice.text, drug, choice.value});
    return row;
}

// The drop-downs stand in one column after the widest name and a gap, as
// far right as they show their options whole; a name that reaches into the
// column has its drop-down on the line below.
void PlaceDropDowns(const FormList& list, std::span<FormRow> names, std::span<FormRow> dropDowns) {
    std::vector<int> nameEnds;
    int farthestEnd = 0;
    for (const FormRow& name : names) {
        nameEnds.push_back(kNameX + FormRowTextWidth(list, name) + kNameGap);
        farthestEnd = std::max(farthestEnd, nameEnds.back());
    }
    int widestOption = 0;
    for (const ResultChoice& choice : kResultChoices)
        widestOption = std::max(widestOption, FormRowTextWidth(list, {.text = choice.text}));
    const int column = std::min(farthestEnd, FormDropDownLastOffset(list, widestOption));
    for (std::size_t i = 0; i < dropDowns.size(); ++i) {
        dropDowns[i].x = column;
        dropDowns[i].sameLine = nameEnds[i] <= column;
    }
}

// Every drug of the panels of one style, in the order the collections hold them.
template <typename Visit>
void ForEachPanelDrug(EngineContext* ctx, ConceptId organism, std::int8_t style, Visit visit) {
    const SuscTable panels(ctx->kbSusc);
    const SuscDrugTable drugs(ctx->kbSuscDrug);
    for (int i = 0; i < panels.Count(); ++i) {
        const SuscEntry panel = panels[i];
        if (panel.syndromeId != ctx->syndromeId || panel.organismId != organism ||
            panel.style != style)
            continue;
        for (int j = 0; j < drugs.Count(); ++j) {
            const SuscDrugEntry drug = drugs[j];
            if (drug.drugGroup == panel.drugGroup)
                visit(drug.drug);
        }
    }
}

void UpdateScrollBar(HWND popup) {
    UpdateListScrollBar(GetDlgItem(popup, kIdSusceptibilityScrollBar), &App()->popupList);
}

void FillSusceptibilityPopup(HWND popup) {
    AppGlobals* a = App();
    ForgetOpenDropDown(&a->listHost);
    AddFormRows(&a->popupList,
                ComposeSusceptibilityPopup(Engine(), a->susceptibilityOrganism, a->popupList));
    FormListShowPage(&a->popupList, 0, true, false);
    UpdateScrollBar(popup);
}

void OnCreate(HWND popup) {
    RECT r{};
    GetWindowRect(popup, &r);
    MoveWindow(popup, r.left, 0, r.right - r.left, r.bottom, FALSE);
    InitPopupList(popup);
    SetTextShownAsWritten(GetDlgItem(popup, kIdTitle), App()->susceptibilityTitle.get());
    FillSusceptibilityPopup(popup);
}

// The list box of a drop-down: where the lines to pick from are shown.
HWND ListBoxOf(const FormItem* item) {
    return item->pieces != nullptr ? item->pieces->window : nullptr;
}

void OnDropDown(HWND popup, FormItem* item, HWND control) {
    AppGlobals* a = App();
    ListHost& host = a->listHost;
    FormItem* open = host.openDropDown;
    if (open == nullptr) {
        // The result in force stays until another option is picked.
        FormListDropDown(item, nullptr, nullptr, kDropDownOpen, &host);
        return;
    }
    const bool picked = open == item && control == ListBoxOf(open);
    const FormOption* applied = nullptr;
    FormListDropDown(open, nullptr, &applied, kDropDownApply, &host);
    if (picked && applied != nullptr)
        StoreSusceptibility(Engine(), a->susceptibilityOrganism, open->key,
                            static_cast<float>(applied->value));
    ForgetOpenDropDown(&host);
    SendMessage(ListBoxOf(open), LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    FormListShowPage(&a->popupList, 0, true, false);
    UpdateScrollBar(popup);
}

void OnCheckBox(FormItem* item) {
    AppGlobals* a = App();
    const bool ticked = TickedAfterTap(item);
    // Unticked means no longer resistant: recorded as susceptible.
    StoreSusceptibility(Engine(), a->susceptibilityOrganism, item->key,
                        ticked ? kResultResistant : kResultSusceptible);
    FormItemSetChecked(item, ticked);
    FormListSyncChecks(&a->popupList);
}

void OnListCommand(HWND popup, WPARAM wParam, LPARAM lParam) {
    FormItem* item = FormListFindByWindow(&App()->popupList, reinterpret_cast<HWND>(lParam));
    if (item == nullptr)
        return;
    const int notification = HIWORD(wParam);
    if (item->kind == kFormDropDown &&
        (notification == BN_CLICKED || notification == LBN_SELCHANGE))
        OnDropDown(popup, item, reinterpret_cast<HWND>(lParam));
    else if (item->kind == kFormCheckBox && notification == BN_CLICKED)
        OnCheckBox(item);
}

void EndPopup(HWND popup) {
    EndDialog(popup, IDOK);
    AppGlobals* a = App();
    ForgetOpenDropDown(&a->listHost);
    FormListClear(&a->popupList, true);
}

void OnCommand(HWND popup, WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
    case kIdSusceptibilityOk:
        EndPopup(popup);
        return;
    case kIdHome:
    case kIdClose:
        // The popup ends before the screen below it goes.
        EndPopup(popup);
        OnTitleBarCommand(popup, LOWORD(wParam));
        return;
    default:
        if (!OnTitleBarCommand(popup, LOWORD(wParam)) && IsFormListControlId(LOWORD(wParam)))
            OnListCommand(popup, wParam, lParam);
        return;
    }
}

} // namespace

std::vector<FormRow> ComposeSusceptibilityPopup(EngineContext* ctx, ConceptId organism,
                                                const FormList& list) {
    std::vector<FormRow> rows;
    rows.push_back(TextRow(kPanSusceptible, 2));
    rows.push_back(TextRow("", 2));
    std::vector<FormRow> names;
    std::vector<FormRow> dropDowns;
    ForEachPanelDrug(ctx, organism, kDropDownStyle, [&](ConceptId drug) {
        names.push_back(TextRow(DrugName(ctx, drug) + ":", 5));
        dropDowns.push_back(DropDownRow(ctx, organism, drug));
    });
    PlaceDropDowns(list, names, dropDowns);
    for (std::size_t i = 0; i < names.size(); ++i) {
        rows.push_back(std::move(names[i]));
        rows.push_back(std::move(dropDowns[i]));
    }
    bool headed = false;
    ForEachPanelDrug(ctx, organism, kCheckBoxStyle, [&](ConceptId drug) {
        if (!headed) {
            rows.push_back(TextRow(kResistantHeading, 5));
            headed = true;
        }
        FormRow box = TextRow(DrugName(ctx, drug), 5);
        box.kind = kFormCheckBox;
        box.key = drug;
        box.ticked = GetSusceptibility(ctx, organism, drug) == kResultResistant;
        rows.push_back(box);
    });
    return rows;
}

void StoreSusceptibility(EngineContext* ctx, ConceptId organism, ConceptId drug, float value) {
    ConceptNode* node = AddConceptPair(&ctx->susceptibilities, organism, drug, false);
    if (node != nullptr)
        node->value1.SetFloat(value);
}

void RunSusceptibilityPopup(HWND screen) {
    DialogBox(App()->instance, MAKEINTRESOURCE(kDialogSusceptibility), screen,
              SusceptibilityDlgProc);
}

INT_PTR SusceptibilityDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    AppGlobals* a = App();
    if (a == nullptr || Engine() == nullptr)
        return FALSE;
    switch (message) {
    case WM_INITDIALOG:
        OnCreate(dialog);
        return TRUE;
    case WM_COMMAND:
        OnCommand(dialog, wParam, lParam);
        return TRUE;
    case WM_VKEYTOITEM:
        return OfferKeyToList(&a->popupList, wParam, dialog, kIdSusceptibilityScrollBar);
    case WM_DRAWITEM:
        if (lParam != 0)
            DrawPictureButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam),
                              PictureButton::kListButton);
        return TRUE;
    default:
        // Ended by its owner too: no item of the popup may stay open.
        return OkPopupListMessage(dialog, message, wParam, &a->popupList,
                                  kIdSusceptibilityScrollBar, kIdSusceptibilityOk);
    }
}

std::span<const ResourceDialog> SusceptibilityPopupDialogs() {
    return kPopupDialogs;
}
