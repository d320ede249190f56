// The knowledge-base compiler: readable source tables in, KbRecords out, in
// the layouts the engine reads (engine/kb_entries.h). Sorted tables are
// sorted here; bad source is refused with its file, line and reason.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/kbc/kb_source.h"

using KbRecordBytesList = std::vector<std::vector<std::uint8_t>>;

// The collection names kbc knows (the source file names without ".tsv").
std::vector<std::string> KnownCollections();
// The field names of a collection in their usual order; empty when unknown.
std::vector<std::string> CollectionFields(const std::string& collection);

// Compiles the tables into records, in table order and, inside a table, in
// order of first appearance of each owner or sub-id.
bool CompileTables(const std::vector<SourceTable>& tables, KbRecordBytesList* records,
                   KbcError* error);

// Writes the records as a PdbFile with the given creation date (seconds since
// 1970). Nothing is left at `path` on failure.
bool WriteKnowledgeBaseFile(const std::string& path, const KbRecordBytesList& records,
                            std::int64_t creationTime, KbcError* error);

// Everything `kbc SOURCE_DIR OUTPUT.pdb` does.
bool CompileKnowledgeBase(const std::string& sourceFolder, const std::string& outputPath,
                          std::int64_t creationTime, KbcError* error);
