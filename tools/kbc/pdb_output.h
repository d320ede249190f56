// Writing a finished data file: the PdbFile container around the records,
// and a write that leaves no partial file behind.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/kbc/kb_source.h"

// The file image; nothing when the records do not fit a PdbFile.
std::optional<std::vector<std::uint8_t>>
PdbFileBytes(const std::string& name, const std::vector<std::vector<std::uint8_t>>& records,
             std::int64_t creationTime);
bool WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes,
                         KbcError* error);
// Test hook: the next close of a file being written fails, as a full disk or
// a network file system may report a write error only then.
void FailNextOutputClose();
