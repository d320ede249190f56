// Opening the knowledge base into the EngineContext, the per-syndrome
// records, and the release of everything the context owns.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/engine_context.h"
#include "engine/kb_entries.h"
#include "suite/program_paths.h"

// Room for every text OpenKnowledgeBase can report.
inline constexpr std::size_t kKnowledgeBaseErrorSize = 128;

// Prepares the context for a new run and, unless `load` is 0, reads the file
// once and loads every collection from it in one pass. 1 on success; 0 with
// the reason in `errorText` (when given; cut to `errorCapacity` bytes) when a
// required collection is missing or memory ran out; in the second case the
// text is kOutOfMemoryMessage alone, which the caller shows as it is.
int OpenKnowledgeBase(EngineContext* ctx, InstitutionId institutionId, std::uint8_t load,
                      char* errorText, std::size_t errorCapacity = kKnowledgeBaseErrorSize);

// Loads the classification table, the etiology table and the third record of
// the syndrome in place of the previous ones; 1 when all three were found.
// SyndromeId 0 (none) loads nothing.
int LoadSyndromeRecords(EngineContext* ctx, ConceptId syndromeId);
// LoadSyndromeRecords, unless they are this syndrome's already.
void EnsureSyndromeRecords(EngineContext* ctx, ConceptId syndromeId);

// Replaces the price list with that of the institution; 1 when found.
int LoadPriceList(EngineContext* ctx, InstitutionId institutionId);

void CloseKnowledgeBase(EngineContext* ctx);

// The first record of the type and sub-id (owner 0: any owner) as a new copy
// with its entries checked: from the file as it was read when opened, or
// from the file itself when the knowledge base was opened without loading.
KbRecord* FindKnowledgeBaseRecord(const EngineContext* ctx, std::int8_t type, std::uint16_t subId,
                                  ConceptId owner);

// The first record of the type and sub-id (owner 0: any owner) in place in
// the file as it was read when opened; empty when nothing matches or the
// knowledge base was opened without loading.
KbBytes KnowledgeBaseRecordInPlace(const EngineContext* ctx, std::int8_t type, std::uint16_t subId,
                                   ConceptId owner);
