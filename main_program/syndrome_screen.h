// The Syndrome screen (ScreenId 0): the five syndromes used most on this
// device, then every syndrome of the knowledge base's "Disease" collection.
#pragma once

#include <span>
#include <vector>

#include "engine/engine_types.h"
#include "main_program/list_rows.h"
#include "main_program/syndrome_usage.h"

inline constexpr char kTopFiveHeading[] = "Top 5 most used syndromes";
inline constexpr char kAllSyndromesHeading[] = "Syndromes listed A-Z";
inline constexpr char kSyndromeSeparator[] = "-------------------------------------------------";

// What one build shows, and the syndrome it leaves chosen.
struct SyndromeScreenRows {
    std::vector<FormRow> rows;
    ConceptId chosenSyndrome = 0; // 0: the SyndromeId stays as it is
};

// Builds the screen from the in-memory records (updated in place: counts
// from the file, `chosen` and `listed` marks) and the file's records. On the
// first visit every syndrome takes part in the "Top 5" ordering; later only
// those the file holds, unless the file gave no record at all.
SyndromeScreenRows ComposeSyndromeScreen(std::span<SyndromeUsageRecord> records,
                                         std::span<const SyndromeUsageRecord> fileRecords,
                                         bool firstVisit, ConceptId currentSyndrome);

// Marks the syndrome as the only chosen record.
void ChooseSyndromeRecord(std::span<SyndromeUsageRecord> records, ConceptId syndrome);
// Next on the screen: the first chosen record's count goes up by one; false
// when no record is chosen (nothing to write).
bool CountSyndromeUse(std::span<SyndromeUsageRecord> records);
