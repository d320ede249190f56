// The demonstration knowledge base, compiled once per test program: its
// source tables, its records and the file kbc writes from them, as the
// undamaged inputs that the fuzz tests start from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/kb_entries.h"
#include "tools/kbc/kb_compiler.h"

struct DemoSourceFile {
    std::string path;
    std::string text;
};

struct DemoKnowledgeBase {
    std::vector<DemoSourceFile> sources; // every .tsv file of data/kb, as read
    KbRecordBytesList records;
    std::vector<std::uint8_t> file; // what CompileKnowledgeBase wrote
    std::string error;              // why the compilation failed, when it did
};

const DemoKnowledgeBase& DemoKb();

// The device file that OpenKnowledgeBase reads, below the handheld folder.
inline constexpr char kKbDeviceFile[] = "Program Files/Clinaxis/CEGermivexDB-Clnx.pdb";

// Builds every entry view over the record and reads every entry and every
// text through it, so that a view letting a damaged record through reads out
// of bounds under the sanitizers. True when the view of the record's own
// type reports the record damaged (false for types without a view).
bool ReadThroughEveryView(const KbRecord* record);
