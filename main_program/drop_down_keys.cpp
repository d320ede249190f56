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

INT_PTR OfferKeyToList(FormList* list, WPARAM wParam, HWND dialog, int scrollBarId) {
    if (OfferKeyToOpenDropDown(list, wParam) == -2)
        return -2;
    return FormListMoveFocus(list, LOWORD(wParam), dialog, scrollBarId) ? -2 : -1;
}

void EscapeInOkPopup(HWND popup, FormList* list, int scrollBarId, int okId) {
    if (CloseOpenDropDown(list, scrollBarId))
        return;
    SendMessage(popup, WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(okId), BN_CLICKED),
                reinterpret_cast<LPARAM>(GetDlgItem(popup, okId)));
}

INT_PTR OkPopupListMessage(HWND popup, UINT message, WPARAM wParam, FormList* list, int scrollBarId,
                           int okId) {
    switch (message) {
    case WM_VSCROLL:
        FormListScrollFromBar(list, popup, scrollBarId, wParam);
        return TRUE;
    case WM_VKEYTOITEM:
        return OfferKeyToList(list, wParam, popup, scrollBarId);
    case WM_CANCELMODE:
        EscapeInOkPopup(popup, list, scrollBarId, okId);
        return TRUE;
    case WM_DESTROY:
        if (list->parent == popup) {
            if (FormListOpenDropDown(list) != nullptr)
                ForgetOpenDropDown(list->host);
            FormListClear(list, true);
        }
        return FALSE;
    default:
        return FALSE;
    }
}
