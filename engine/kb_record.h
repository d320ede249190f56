// Knowledge-base records held whole in memory with their length (the record
// copies that FindDatabaseRecord returns), as the EngineContext keeps them;
// CopyKbRecord (suite/pdb_file.h) makes one from bytes.
#pragma once

#include "engine/kb_entries.h"
#include "suite/pdb_file.h"
