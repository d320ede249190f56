// Escape on a list screen or a popup over one: the option list that the
// screen's list has open closes without a pick.
#pragma once

#include "platform/windows.h"
#include "suite_controls/form_list.h"

// Closes the option list of `list` that is open, as a tap beside it would, but
// the option shown stays; the list is laid out again in its dialog, whose
// scroll bar `scrollBarId` follows. False when none of its lists is open.
bool CloseOpenDropDown(FormList* list, int scrollBarId);
