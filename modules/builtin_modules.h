// The syndrome modules built into the program. Each module's source file
// defines its SyndromeModule; module_registry.cpp lists them.
#pragma once

#include "modules/syndrome_module.h"

// extern const SyndromeModule BiteModule;  (one line per module, as each lands)
