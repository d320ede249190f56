#include "main_program/contraindication_popup.h"

#include <string>

#include "main_program/app_globals.h"
#include "main_program/drop_down_keys.h"
#include "main_program/frame.h"
#include "main_program/list_geometry.h"
#include "main_program/report_rows.h"
#include "main_program/report_sections.h"
#include "main_program/resource_ids.h"
#include "main_program/title_bar_items.h"
#include "main_program/title_menu.h"
#include "suite/conversion.h"

namespace {

constexpr int kIdOk = 1034;
constexpr int kIdPopupScrollBar = 1036;

// Earlier controls lie on top, as on the list screen.
constexpr auto kDetailsItems = WithTitleBar({
    {kIdPopupScrollBar, u"SCROLLBAR", SBS_VERT, u"", 128, 21, 10, 143},
    {kIdOk, u"BUTTON", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, u"OK", 104, 166, 32, 12},
});
const DialogTemplate kDetails{WS_POPUP | WS_VISIBLE, u"",       0, 0, 140, 184,
                              kDetailsItems,         u"System", 8};
const ResourceDialog kDialogs[] = {{kDialogContraindicationDetails, &kDetails}};

// The regimen whose contraindicated drugs the popup lists.
struct ContraindicationState {
    std::uint16_t contraindicationTarget = 0;
};
ContraindicationState shown;

void FillContraindicationDetails(HWND popup) {
    AppGlobals* a = App();
    EngineContext* ctx = Engine();
    FormList& list = a->popupList;
    const std::vector<FormRow> rows =
        BuildContraindicationDetails(ctx, ctx->regimenGroups, shown.contraindicationTarget);
    AddFormRows(&list, rows);
    FormListShowPage(&list, 0, true, false);
    HWND bar = GetDlgItem(popup, kIdPopupScrollBar);
    if (FormListUpdateScrollBar(bar, &list) != 0)
        PlaceListScrollBar(bar);
}

void InitDetails(HWND popup) {
    SetDlgItemText(popup, kIdTitle, WideFromNarrow(kDetailsTitle).c_str());
    RECT r{};
    GetWindowRect(popup, &r);
    MoveWindow(popup, 0, 0, r.right - r.left, r.bottom - r.top, FALSE);
    InitPopupList(popup);
    FillContraindicationDetails(popup);
}

void Close(HWND popup) {
    EndDialog(popup, 0);
    FormListClear(&App()->popupList, true);
}

} // namespace

std::span<const ResourceDialog> ContraindicationDialogs() {
    return kDialogs;
}

INT_PTR ContraindicationDlgProc(HWND popup, UINT message, WPARAM wParam, LPARAM) {
    if (App() == nullptr)
        return FALSE;
    switch (message) {
    case WM_INITDIALOG:
        InitDetails(popup);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case kIdOk:
            Close(popup);
            return TRUE;
        case kIdHome:
        case kIdClose:
            // The popup ends before the screen below it goes.
            Close(popup);
            OnTitleBarCommand(popup, LOWORD(wParam));
            return TRUE;
        case kIdTitlePicture:
        case kIdTitle:
            ForgetOpenDropDown(&App()->listHost);
            OnTitleBarCommand(popup, LOWORD(wParam));
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return OkPopupListMessage(popup, message, wParam, &App()->popupList, kIdPopupScrollBar,
                                  kIdOk);
    }
}

void RunContraindicationDetails(HWND report, std::uint16_t regimenId) {
    shown.contraindicationTarget = regimenId;
    DialogBox(App()->instance, MAKEINTRESOURCE(kDialogContraindicationDetails), report,
              ContraindicationDlgProc);
}

std::uint16_t ContraindicationTarget() {
    return shown.contraindicationTarget;
}
