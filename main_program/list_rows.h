// What the list screens read back from the items their rows became
// (suite_controls/form_rows.h).
#pragma once

#include "suite_controls/form_rows.h"

// Whether a tapped check-box item is ticked now: its box's own state, or,
// for a tap on a later line of its label, the opposite of its mark.
bool TickedAfterTap(const FormItem* item, HWND control);
