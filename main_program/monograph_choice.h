// The monograph the Monograph Viewer shows next, chosen by the report or by
// a start for one; the one place that sets it from outside the viewer.
#pragma once

#include "main_program/screen_ids.h"
#include "suite/concept_ids.h"

// `key`'s monograph from its first section, with its section list yet to
// open; Return leads back to `openedFrom` (kScreenFailedStart: the program
// was started for it).
void ChooseMonograph(ConceptId key, ScreenId openedFrom);
