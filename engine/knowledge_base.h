// Opening the knowledge base into the EngineContext, the per-syndrome
// records, and the release of everything the context owns.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/engine_context.h"
#include "suite/program_paths.h"

// Room for every text OpenKnowledgeBase can report.
inline constexpr std::size_t kKnowledgeBaseErrorSize = 128;

// Prepares the context for a new run and, unless `load` is 0, loads every
// collection. 1 on success; 0 with the reason in `errorText` (when given; cut
// to `errorCapacity` bytes) when a required collection is missing or memory
// ran out; in the second case the text is kOutOfMemoryMessage alone, which
// the caller shows as it is.
int OpenKnowledgeBase(EngineContext* ctx, InstitutionId institutionId, std::uint8_t load,
                      char* errorText, std::size_t errorCapacity = kKnowledgeBaseErrorSize);

// Loads the classification table, the etiology table and the third record of
// the syndrome in place of the previous ones; 1 when all three were found.
// SyndromeId 0 (none) loads nothing.
int LoadSyndromeRecords(EngineContext* ctx, ConceptId syndromeId);

// Replaces the price list with that of the institution; 1 when found.
int LoadPriceList(EngineContext* ctx, InstitutionId institutionId);

void CloseKnowledgeBase(EngineContext* ctx);
