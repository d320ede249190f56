// PdbFile containers and knowledge-base records, laid out as the readers
// expect them.
#pragma once

#include "tools/writer/byte_writer.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace writer {

struct PdbFileImage {
    std::string name; // at most 31 characters are kept
    std::uint16_t attributes = 0;
    std::uint16_t version = 0;
    std::uint32_t creationTime = 0; // seconds since 1904-01-01
    std::vector<Bytes> records;
};

// Seconds since 1904 for a time given in seconds since 1970.
std::uint32_t PdbTimeFromUnix(std::int64_t unixSeconds);

// The file: 78-byte header, one 8-byte entry per record, two zero bytes, and
// the records one after the other, the last running to the end of the file.
// Nothing when there are more records than the header can count or the file
// would pass 4 GiB.
std::optional<Bytes> BuildPdbFile(const PdbFileImage& image);

struct KbRecordHeader {
    std::uint16_t entryCount = 0;
    std::uint64_t owner = 0;
    std::uint16_t type = 0;
    std::uint16_t subId = 0;
};

// An 86-byte KbRecord header followed by the entries.
Bytes BuildKbRecord(const KbRecordHeader& header, std::span<const unsigned char> entries = {});

} // namespace writer
