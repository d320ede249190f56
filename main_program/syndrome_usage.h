// The syndrome usage file "syndrome.bsl": how often Next was pressed with
// each syndrome chosen. A signed 32-bit record count, then that many
// 136-byte records, little-endian; always written whole.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/engine_types.h"

inline constexpr int kSyndromeUsageRecordSize = 136;
inline constexpr int kSyndromeNameSize = 115; // NUL included: at most 114 characters

struct SyndromeUsageRecord {
    std::uint8_t chosen; // the syndrome currently chosen
    ConceptId syndrome;
    std::int32_t useCount;
    std::uint8_t listed; // put on the screen by the last build; never read back
    char name[kSyndromeNameSize];
};

// One record's bytes; the bytes no field uses are written as zeros.
void EncodeUsageRecord(const SyndromeUsageRecord& record,
                       std::span<unsigned char, kSyndromeUsageRecordSize> out);
// The name is cut to stay NUL-terminated within its field.
SyndromeUsageRecord DecodeUsageRecord(std::span<const unsigned char, kSyndromeUsageRecordSize> in);

// The file's records: none when the file is missing, empty, shorter than
// its count says, or its first record has syndrome 0.
std::vector<SyndromeUsageRecord> ReadSyndromeUsage(const char16_t* path);
// Replaces the file whole with every record: false when it could not be
// written whole, the old file then staying as it was.
bool WriteSyndromeUsage(const char16_t* path, std::span<const SyndromeUsageRecord> records);

// The usage list that orders the "Top 5" section: record indexes by use
// count, highest first, equal counts in the collection's order.
struct UsageNode {
    int index;
    std::int32_t count;
    bool operator==(const UsageNode&) const = default;
};
using UsageList = std::vector<UsageNode>;

// Inserts after every node whose count is equal or higher.
void InsertUsageSorted(UsageList& list, int index, std::int32_t count);
// Sets the count of the node of `index`, or inserts a node for it.
void SetUsageCount(UsageList& list, int index, std::int32_t count);
// Stable sort, highest count first.
void SortUsageList(UsageList& list);
