// The dose items of the demonstration data as the renal and dose-text sweeps
// read them: each drug's item with the rule that gives it, and the daily
// amount of the lines it prints.
#pragma once

#include <vector>

#include "engine/engine_context.h"
#include "engine/kb_entries.h"

struct DosedItem {
    DoseClassRegEntry rule;
    DoseItemEntry item;
};

// Every item row of each (drug, dose item) of an active rule, once.
std::vector<DosedItem> DosedItems(const EngineContext* ctx);
// Those of them whose item has a band group.
std::vector<DosedItem> ItemsWithBands(const EngineContext* ctx);
// The doses a day of a "Freq" text; -1 for a text the collection lacks.
double DosesPerDay(const EngineContext* ctx, const char* frequency);
// The daily amount of a drug's lines in thousandths of a milligram (or of
// the lines' own unit); -1 when a line's frequency is unknown.
double DailyAmount(const EngineContext* ctx, const DoseLine* lines);
