// The monograph index of the knowledge base: the drugs that have a monograph,
// each named by the text that its entry points at in the name area of the
// "Name Drug" record.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/kb_entries.h"

struct MonographIndexRow {
    std::uint64_t key;
    const char* name; // inside the "Name Drug" record
};

// The entries in index order. An entry with key 0 is not listed, and neither
// is one whose name would lie outside the "Name Drug" record or run past its
// end. A missing or damaged index gives no rows.
std::vector<MonographIndexRow> MonographIndexRows(KbBytes indexRecord, KbBytes nameDrugRecord);

// The name of the first listed entry with this key; null when there is none.
const char* MonographIndexName(KbBytes indexRecord, KbBytes nameDrugRecord, std::uint64_t key);
