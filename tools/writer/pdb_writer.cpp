/*
 * Assembles a PdbFile: the name and header fields, then a record list, then the record bodies. The
 * list's offsets are computed from the record sizes before any record is written. Also builds
 * KbRecord headers and converts Unix times to the file's epoch.
 */
#include "tools/writer/pdb_writer.h"

#include "suite/pdb_layout.h"

#include <limits>

namespace writer {

using namespace pdb_layout;

std::uint32_t PdbTimeFromUnix(std::int64_t unixSeconds) {
    // Adds the difference between the two epochs and truncates the sum to 32 bits, so times
    // outside that range wrap around.
    return static_cast<std::uint32_t>(unixSeconds + kEpochDifference);
}

std::optional<Bytes> BuildPdbFile(const PdbFileImage& image) {
    if (image.records.size() > std::numeric_limits<std::uint16_t>::max()) {
        return std::nullopt;
    }
    ByteWriter file;
    // Keeps one byte of the name field for a terminating zero, which the Zeros call then supplies
    // along with the rest of the field.
    std::string name = image.name.substr(0, kNameSize - 1);
    file.Raw(std::span(reinterpret_cast<const unsigned char*>(name.data()), name.size()));
    file.Zeros(kNameSize - name.size());
    file.U16(image.attributes).U16(image.version).U32(image.creationTime);
    file.Zeros(kRecordCountOffset - file.Size());
    file.U16(static_cast<std::uint16_t>(image.records.size()));

    // The first record starts after the header, the 8-byte list entries and the two zero bytes:
    // with 3 records it starts at kRecordListOffset + 24 + 2. Each entry's offset is checked
    // before it is written, and the total is checked after the loop, so the last record's end also
    // stays within 32 bits.
    std::uint64_t offset = kRecordListOffset + image.records.size() * kRecordEntrySize + 2;
    for (const Bytes& record : image.records) {
        if (offset > std::numeric_limits<std::uint32_t>::max()) {
            return std::nullopt;
        }
        // The second four bytes of each list entry are written as zeros.
        file.U32(static_cast<std::uint32_t>(offset)).U32(0);
        offset += record.size();
    }
    if (offset > std::numeric_limits<std::uint32_t>::max()) {
        return std::nullopt;
    }
    file.Zeros(2);
    for (const Bytes& record : image.records) {
        file.Raw(record);
    }
    return file.Take();
}

Bytes BuildKbRecord(const KbRecordHeader& header, std::span<const unsigned char> entries) {
    ByteWriter record;
    record.U16(header.entryCount);
    // Each Zeros step fills up to the next field's layout offset, so every field lands at its
    // fixed position whatever lies between.
    record.Zeros(kKbOwnerOffset - record.Size());
    record.U64(header.owner);
    record.Zeros(kKbTypeOffset - record.Size());
    record.U16(header.type).U16(header.subId);
    record.Zeros(kKbHeaderSize - record.Size());
    record.Raw(entries);
    return record.Take();
}

} // namespace writer
