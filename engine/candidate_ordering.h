// The final order of a group's RegimenItems: incomplete regimens dropped,
// partly contraindicated regimens recorded, then first line before second
// line before alternatives, and within a line by preference, formulary status
// and cost.
#pragma once

#include "engine/engine_context.h"

inline constexpr int kSortByRank = 1;
inline constexpr int kSortByPosition = 2;
inline constexpr int kSortContraindicated = 10;

// Cost that an unpriced dose line adds to its regimen.
inline constexpr float kUnpricedLineCost = 1000000000.0f;

void MoveExcludedRegimens(EngineContext* ctx, RegimenItem** items, const ConceptNode* excluded);
void AddRegimensToContraindicated(EngineContext* ctx, const RegimenItem* items);
void SortRegimens(RegimenItem** items, int mode);
void OrderRegimenGroups(RegimenItem** items);
void SortRegimenCandidates(ConceptNode** list, int mode);

// The item's cost for the course: its priced lines times the days, plus
// kUnpricedLineCost per unpriced line.
float RegimenItemCost(const RegimenItem* item);
