#include "main_program/syndrome_usage.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "platform/services/files.h"
#include "suite/launch_records.h"

namespace {

constexpr std::size_t kChosenOffset = 0;
constexpr std::size_t kSyndromeOffset = 8;
constexpr std::size_t kUseCountOffset = 16;
constexpr std::size_t kListedOffset = 20;
constexpr std::size_t kNameOffset = 21;
constexpr std::size_t kCountSize = 4;

template <typename T> void Store(unsigned char* out, T value) {
    for (std::size_t i = 0; i < sizeof(T); ++i)
        out[i] = static_cast<unsigned char>(static_cast<std::uint64_t>(value) >> (8 * i));
}

template <typename T> T Load(const unsigned char* in) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        value |= static_cast<std::uint64_t>(in[i]) << (8 * i);
    return static_cast<T>(value);
}

std::FILE* Open(const char16_t* path, const char* mode) {
    if (PutLaunchPath(path) == 0)
        return nullptr;
    return OpenDeviceFile(CurrentLaunchPathBuffer()->path, mode);
}

} // namespace

void EncodeUsageRecord(const SyndromeUsageRecord& record,
                       std::span<unsigned char, kSyndromeUsageRecordSize> out) {
    std::fill(out.begin(), out.end(), 0);
    out[kChosenOffset] = record.chosen;
    Store<std::uint64_t>(&out[kSyndromeOffset], record.syndrome);
    Store<std::uint32_t>(&out[kUseCountOffset], static_cast<std::uint32_t>(record.useCount));
    out[kListedOffset] = record.listed;
    const std::size_t length = strnlen(record.name, kSyndromeNameSize - 1);
    std::memcpy(&out[kNameOffset], record.name, length);
}

SyndromeUsageRecord DecodeUsageRecord(std::span<const unsigned char, kSyndromeUsageRecordSize> in) {
    SyndromeUsageRecord record{};
    record.chosen = in[kChosenOffset];
    record.syndrome = Load<std::uint64_t>(&in[kSyndromeOffset]);
    record.useCount = static_cast<std::int32_t>(Load<std::uint32_t>(&in[kUseCountOffset]));
    record.listed = in[kListedOffset];
    std::memcpy(record.name, &in[kNameOffset], kSyndromeNameSize - 1);
    record.name[kSyndromeNameSize - 1] = 0;
    return record;
}

std::vector<SyndromeUsageRecord> ReadSyndromeUsage(const char16_t* path) {
    std::vector<SyndromeUsageRecord> records;
    FileOwner file(Open(path, "rb+"));
    if (!file)
        return records;
    const long size = StreamSize(file.get());
    std::array<unsigned char, kCountSize> countBytes{};
    if (size < static_cast<long>(kCountSize) ||
        std::fread(countBytes.data(), 1, kCountSize, file.get()) != kCountSize)
        return records;
    const auto count = static_cast<std::int32_t>(Load<std::uint32_t>(countBytes.data()));
    // A count the file cannot hold is damage, not a shorter list.
    if (count <= 0 || (size - static_cast<long>(kCountSize)) / kSyndromeUsageRecordSize < count)
        return records;
    records.reserve(static_cast<std::size_t>(count));
    std::array<unsigned char, kSyndromeUsageRecordSize> bytes{};
    for (std::int32_t i = 0; i < count; ++i) {
        if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
            return {};
        records.push_back(DecodeUsageRecord(bytes));
    }
    if (records.front().syndrome == 0)
        return {};
    return records;
}

bool WriteSyndromeUsage(const char16_t* path, std::span<const SyndromeUsageRecord> records) {
    if (PutLaunchPath(path) == 0)
        return false;
    std::vector<unsigned char> bytes(kCountSize + records.size() * kSyndromeUsageRecordSize);
    Store<std::uint32_t>(bytes.data(), static_cast<std::uint32_t>(records.size()));
    std::size_t at = kCountSize;
    for (const SyndromeUsageRecord& record : records) {
        EncodeUsageRecord(record, std::span<unsigned char, kSyndromeUsageRecordSize>(
                                      &bytes[at], kSyndromeUsageRecordSize));
        at += kSyndromeUsageRecordSize;
    }
    // Replaced whole: a write that fails keeps the counts saved so far.
    return ReplaceDeviceFile(CurrentLaunchPathBuffer()->path, bytes);
}

void InsertUsageSorted(UsageList& list, int index, std::int32_t count) {
    auto at = std::find_if(list.begin(), list.end(),
                           [count](const UsageNode& node) { return node.count < count; });
    list.insert(at, UsageNode{index, count});
}

void SetUsageCount(UsageList& list, int index, std::int32_t count) {
    for (UsageNode& node : list) {
        if (node.index == index) {
            node.count = count;
            return;
        }
    }
    InsertUsageSorted(list, index, count);
}

void SortUsageList(UsageList& list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const UsageNode& a, const UsageNode& b) { return a.count > b.count; });
}
