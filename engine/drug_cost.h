// Cost of a dose line at the user's institution and its text.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/engine_context.h"

// Room for every cost text FormatCostText writes.
inline constexpr std::size_t kCostTextSize = 48;

// Orders the rows of the context's price list by drug for ComputeDailyCost,
// in place of any earlier order; 0 when the order found no memory, and
// ComputeDailyCost then walks the list. FreePriceOrder drops the order.
int OrderPriceList(EngineContext* ctx);
void FreePriceOrder(EngineContext* ctx);

// Daily cost in dollars of the line, -1.0 when no price applies; sets the
// formulary flag (1 also when no price row marks the drug).
float ComputeDailyCost(EngineContext* ctx, ConceptId drug, const DoseLine* line, int* formulary,
                       std::uint8_t weightKind);

// "$6.00/day", "$60.00/10 days", "$1.20/dose", "N/A", or empty for a cost of 0.
void FormatCostText(float dailyCost, std::int16_t durationDays, char* text, std::uint16_t flags,
                    std::size_t capacity = kCostTextSize);
