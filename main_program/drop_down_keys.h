// The keys on a list screen or a popup over one for the option list that the
// screen's list has open: Escape closes it without a pick, the arrows walk it
// and Enter picks as a tap would. Escape on a popup whose only answer is OK
// closes the popup as OK does once no option list is open.
#pragma once

#include "platform/windows.h"
#include "suite_controls/form_list.h"

// Closes the option list of `list` that is open, as a tap beside it would, but
// the option shown stays; the list is laid out again in its dialog, whose
// scroll bar `scrollBarId` follows. False when none of its lists is open.
bool CloseOpenDropDown(FormList* list, int scrollBarId);

// The dialog's answer to the dialog manager's offer of a key (WM_VKEYTOITEM):
// -2 when an option list of `list` is open and took it, else -1 and the key
// goes to the focus.
INT_PTR OfferKeyToOpenDropDown(FormList* list, WPARAM wParam);
// The same, then Up and Down with the focus on a control of `list` walk its
// controls (FormListMoveFocus; the dialog's scroll bar `scrollBarId` follows).
INT_PTR OfferKeyToList(FormList* list, WPARAM wParam, HWND dialog, int scrollBarId);

// Escape (the dialog manager's WM_CANCELMODE) on a popup whose only answer is
// its OK button `okId`: closes the option list that the popup's list has open,
// else presses OK. The popup may be gone when it returns.
void EscapeInOkPopup(HWND popup, FormList* list, int scrollBarId, int okId);

// The messages that every OK-only popup over a popup list answers alike: its
// scroll bar `scrollBarId` scrolls the list, Escape is EscapeInOkPopup, and
// the popup's end (its own or its owner's) clears the list and forgets an
// option list of it that was open. The procedure's answer: FALSE for any
// other message, as for one it does not handle.
INT_PTR OkPopupListMessage(HWND popup, UINT message, WPARAM wParam, FormList* list, int scrollBarId,
                           int okId);
