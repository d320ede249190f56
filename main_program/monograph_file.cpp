#include "main_program/monograph_file.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "suite/launch_records.h"
#include "suite/pdb_layout.h"

using namespace monograph_layout;

MonographRecord::MonographRecord(std::string bytes) : bytes_(std::move(bytes)) {
    if (bytes_.size() < kFirstSectionOffset) {
        return;
    }
    key_ = pdb_layout::LoadU64(reinterpret_cast<const unsigned char*>(bytes_.data()) + kKeyOffset);
    std::size_t at = kFirstSectionOffset;
    while (sectionCount_ < kSectionCount && at < bytes_.size()) {
        const void* zero = std::memchr(bytes_.data() + at, 0, bytes_.size() - at);
        std::size_t end =
            zero == nullptr
                ? bytes_.size()
                : static_cast<std::size_t>(static_cast<const char*>(zero) - bytes_.data());
        sections_[static_cast<std::size_t>(sectionCount_++)] = {at, end - at};
        at = end + 1;
    }
}

std::string_view MonographRecord::Section(int index) const {
    if (index < 0 || index >= sectionCount_) {
        return "";
    }
    const Span& span = sections_[static_cast<std::size_t>(index)];
    return std::string_view(bytes_).substr(span.offset, span.length);
}

std::size_t MonographRecord::SectionOffset(int index) const {
    return index < 0 || index >= sectionCount_ ? 0
                                               : sections_[static_cast<std::size_t>(index)].offset;
}

bool MonographFile::Open(const char16_t* path) {
    open_ = false;
    recordsByKey_.clear();
    sortedKeys_.clear();
    if (PutLaunchPath(path) < 1 || !container_.Open(CurrentLaunchPathBuffer()->path)) {
        return false;
    }
    std::vector<std::uint64_t> keys;
    std::vector<std::uint32_t> records;
    std::array<unsigned char, kKeySize> key{};
    for (std::size_t i = 0; i < container_.RecordCount(); ++i) {
        if (container_.RecordLength(i) < kKeySize || !container_.ReadRecordStart(i, key)) {
            continue; // too short to hold a key, or unreadable
        }
        keys.push_back(pdb_layout::LoadU64(key.data() + kKeyOffset));
        records.push_back(static_cast<std::uint32_t>(i));
    }
    std::vector<std::size_t> order(keys.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        order[k] = k;
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    for (std::size_t k : order) {
        sortedKeys_.push_back(keys[k]);
        recordsByKey_.push_back(records[k]);
    }
    open_ = true;
    return true;
}

std::optional<MonographRecord> MonographFile::Read(std::uint64_t key) {
    const auto [first, last] = std::equal_range(sortedKeys_.begin(), sortedKeys_.end(), key);
    std::string bytes;
    for (auto at = first; at != last; ++at) {
        const std::size_t index = recordsByKey_[static_cast<std::size_t>(at - sortedKeys_.begin())];
        bytes.resize(container_.RecordLength(index));
        std::span<unsigned char> into(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size());
        if (bytes.size() >= kKeySize && container_.ReadRecord(index, into) &&
            pdb_layout::LoadU64(into.data() + kKeyOffset) == key) {
            return MonographRecord(std::move(bytes));
        }
    }
    return std::nullopt;
}
