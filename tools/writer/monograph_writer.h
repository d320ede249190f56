// Monograph records and the monograph file, laid out as the viewer reads them
// (main_program/monograph_layout.h).
#pragma once

#include "tools/writer/byte_writer.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace writer {

struct MonographImage {
    std::uint64_t key = 0;
    // The section texts in the order of the section chooser; a complete
    // record holds all eleven.
    std::vector<std::string> sections;
};

// The key, then each text with its terminating zero. Nothing when a text
// holds a zero byte or there are more texts than sections.
std::optional<Bytes> BuildMonographRecord(const MonographImage& monograph);

// The monograph file with one record per monograph, in the order given.
// Nothing when a record cannot be built or the records do not fit a PdbFile.
std::optional<Bytes> BuildMonographFile(const std::vector<MonographImage>& monographs,
                                        std::uint32_t creationTime);

} // namespace writer
