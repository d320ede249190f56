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
