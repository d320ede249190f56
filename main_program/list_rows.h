// What the list screens read back from the items their rows became
// (suite_controls/form_rows.h).
#pragma once

#include "suite_controls/form_rows.h"

// Whether a tapped check-box item is ticked now: a tap on its box or on any
// line of its label turns its mark over. The mark, not the box, says what
// the case holds.
bool TickedAfterTap(const FormItem* item);
