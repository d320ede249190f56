// The Susceptibility screen (ScreenId 5): for the organism chosen on the
// Etiology screen, whether its susceptibility results are known. "Yes" opens
// the popup in which the results are entered.
#pragma once

#include <vector>

#include "engine/engine_context.h"
#include "main_program/list_rows.h"

// The values of the "Yes" and "No" rows.
inline constexpr int kSusceptibilityYes = 1;
inline constexpr int kSusceptibilityNo = 2;

struct SusceptibilityScreenRows {
    std::vector<FormRow> rows; // empty: the screen has nothing to ask
    ConceptId organism = 0;
};

// The chosen organism of the case's severity class that has susceptibility
// entries for the syndrome, the last one in table order; `known` holds the
// organisms answered "Yes".
SusceptibilityScreenRows ComposeSusceptibilityScreen(EngineContext* ctx, ConceptNode* known);
