// One knowledge-base record held whole in memory, with its length, as the
// EngineContext keeps its collections.
#pragma once

#include <cstdint>

#include "engine/kb_entries.h"

struct KbRecord {
    std::uint32_t length;
    unsigned char* bytes; // the record as stored, header first; owned
};

// A record holding a copy of the bytes; null when memory is exhausted.
KbRecord* CopyKbRecord(KbBytes bytes);
// The first record of the file with that type, sub-id and (when not 0)
// owner; null when there is none or memory is exhausted.
KbRecord* LoadKbRecord(std::int8_t type, std::uint16_t subId, ConceptId owner,
                       const char16_t* path);
// Frees the record and clears the pointer; a null record does nothing.
void FreeKbRecord(KbRecord** record);
