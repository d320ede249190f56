// Knowledge-base records held whole in memory with their length (the record
// copies that FindDatabaseRecord returns), as the EngineContext keeps them.
#pragma once

#include "engine/kb_entries.h"
#include "suite/pdb_file.h"

// A record holding a copy of the bytes, laid out as FindDatabaseRecord lays
// out its copies, so FreeRecord frees it; null when memory is exhausted.
KbRecord* CopyKbRecord(KbBytes bytes);
