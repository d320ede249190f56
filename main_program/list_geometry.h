// The geometry of a list screen's list, shared by the popups over one.
#pragma once

#include "platform/windows.h"
#include "suite_controls/form_list.h"

// The geometry, fonts and measuring of a list screen's list, for a list shown
// in `parent` (the screen, or a popup over it), scrolled to its top.
void SetListGeometry(FormList* list, HWND parent);
// The popup list emptied and set up as the screen's list, owned by `popup`
// (the popups over a list screen).
void InitPopupList(HWND popup);
// Moves a list's scroll bar beside the list, at the right edge of the screen.
void PlaceListScrollBar(HWND scrollBar);
// Sets a list's scroll bar to the list, moving it beside the list first when
// the list is longer than a screen's page.
void UpdateListScrollBar(HWND scrollBar, const FormList* list);
