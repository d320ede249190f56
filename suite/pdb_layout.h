// The byte layout of the data files, shared by the readers of the suite and
// the writers of the tools, so that both always agree.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace pdb_layout {

// PdbFile: header, record list, records. Every integer is little-endian.
constexpr std::size_t kNameSize = 32;
constexpr std::size_t kAttributesOffset = 32;
constexpr std::size_t kVersionOffset = 34;
constexpr std::size_t kCreationTimeOffset = 36; // seconds since 1904-01-01
constexpr std::size_t kRecordCountOffset = 76;
constexpr std::size_t kRecordListOffset = 78;
constexpr std::size_t kRecordEntrySize = 8; // record offset, then 4 unused bytes
// Readers take the header with the first two bytes of the record list, so a
// file is never shorter than this.
constexpr std::size_t kHeaderReadSize = 80;

// Seconds from 1904-01-01 to 1970-01-01.
constexpr std::uint32_t kEpochDifference = 2082844800u;

// KbRecord header, at the start of every knowledge-base record.
constexpr std::size_t kKbEntryCountOffset = 0;
constexpr std::size_t kKbOwnerOffset = 12;
constexpr std::size_t kKbTypeOffset = 24;
constexpr std::size_t kKbSubIdOffset = 26;
// The bytes that the record search tests; a shorter record cannot match.
constexpr std::size_t kKbMatchedSize = 28;
constexpr std::size_t kKbHeaderSize = 86;

// Fixed-slot files: a slot whose first byte is this counts as deleted.
constexpr unsigned char kDeletedSlotMark = 'x';

// Entries of variable length end on a multiple of this, counted from the
// table's first entry.
constexpr std::size_t kPackedEntryAlignment = 4;

// Fields may start on any even offset, so they are read and written byte-wise.
inline std::uint16_t LoadU16(const unsigned char* bytes) {
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

inline std::uint32_t LoadU32(const unsigned char* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
           (static_cast<std::uint32_t>(bytes[2]) << 16) |
           (static_cast<std::uint32_t>(bytes[3]) << 24);
}

inline std::uint64_t LoadU64(const unsigned char* bytes) {
    return static_cast<std::uint64_t>(LoadU32(bytes)) |
           (static_cast<std::uint64_t>(LoadU32(bytes + 4)) << 32);
}

inline void StoreU16(unsigned char* bytes, std::uint16_t value) {
    bytes[0] = static_cast<unsigned char>(value & 0xFF);
    bytes[1] = static_cast<unsigned char>(value >> 8);
}

inline void StoreU32(unsigned char* bytes, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[i] = static_cast<unsigned char>((value >> (8 * i)) & 0xFF);
    }
}

inline void StoreU64(unsigned char* bytes, std::uint64_t value) {
    StoreU32(bytes, static_cast<std::uint32_t>(value & 0xFFFFFFFFu));
    StoreU32(bytes + 4, static_cast<std::uint32_t>(value >> 32));
}

} // namespace pdb_layout
