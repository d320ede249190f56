#include "main_program/monograph_file.h"

#include <cstring>

#include "suite/launch_records.h"
#include "suite/pdb_file.h"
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

std::optional<MonographRecord> ReadMonographRecord(std::uint64_t key, const char16_t* path) {
    if (PutLaunchPath(path) < 1) {
        return std::nullopt;
    }
    PdbContainer container;
    if (!container.Open(CurrentLaunchPathBuffer()->path)) {
        return std::nullopt;
    }
    std::string bytes;
    for (std::size_t i = 0; i < container.RecordCount(); ++i) {
        std::uint32_t length = container.RecordLength(i);
        if (length < kKeySize) {
            continue; // too short to hold a key
        }
        bytes.resize(length);
        std::span<unsigned char> into(reinterpret_cast<unsigned char*>(bytes.data()), length);
        if (!container.ReadRecord(i, into)) {
            continue;
        }
        if (pdb_layout::LoadU64(into.data() + kKeyOffset) == key) {
            return MonographRecord(std::move(bytes));
        }
    }
    return std::nullopt;
}
