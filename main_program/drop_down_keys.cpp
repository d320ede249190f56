#include "main_program/drop_down_keys.h"

#include "main_program/list_geometry.h"

bool CloseOpenDropDown(FormList* list, int scrollBarId) {
    FormItem* open = FormListOpenDropDown(list);
    if (open == nullptr)
        return false;
    ListHost* host = list->host;
    // No line picked: the apply keeps the option the item has.
    if (open->pieces != nullptr && open->pieces->window != nullptr)
        SendMessage(open->pieces->window, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    FormListDropDown(open, nullptr, nullptr, kDropDownApply, host);
    ForgetOpenDropDown(host);
    FormListShowPage(list, 0, true, false);
    UpdateListScrollBar(GetDlgItem(list->parent, scrollBarId), list);
    return true;
}

INT_PTR OfferKeyToOpenDropDown(FormList* list, WPARAM wParam) {
    return FormListDropDownKey(list, LOWORD(wParam)) ? -2 : -1;
}

void EscapeInOkPopup(HWND popup, FormList* list, int scrollBarId, int okId) {
    if (CloseOpenDropDown(list, scrollBarId))
        return;
    SendMessage(popup, WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(okId), BN_CLICKED),
                reinterpret_cast<LPARAM>(GetDlgItem(popup, okId)));
}

bool OkPopupListMessage(HWND popup, UINT message, WPARAM wParam, FormList* list, int scrollBarId,
                        int okId, INT_PTR* result) {
    switch (message) {
    case WM_VSCROLL:
        FormListScrollFromBar(list, popup, scrollBarId, wParam);
        *result = TRUE;
        return true;
    case WM_CANCELMODE:
        EscapeInOkPopup(popup, list, scrollBarId, okId);
        *result = TRUE;
        return true;
    case WM_DESTROY:
        if (list->parent == popup) {
            if (FormListOpenDropDown(list) != nullptr)
                ForgetOpenDropDown(list->host);
            FormListClear(list, true);
        }
        *result = FALSE;
        return true;
    default:
        return false;
    }
}
