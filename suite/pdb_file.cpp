#include "suite/pdb_file.h"

#include "suite/allocation.h"
#include "suite/launch_records.h"
#include "suite/pdb_layout.h"

#include <limits>

namespace {

using namespace pdb_layout;

bool ReadAt(std::FILE* file, long offset, std::span<unsigned char> into) {
    if (std::fseek(file, offset, SEEK_SET) != 0) {
        return false;
    }
    return std::fread(into.data(), 1, into.size(), file) == into.size();
}

bool ReadHeader(const char16_t* path, std::array<unsigned char, kHeaderReadSize>& header) {
    if (path == nullptr || path[0] == 0) {
        return false;
    }
    FileOwner file(OpenDeviceFile(path, "rb"));
    return file != nullptr && ReadAt(file.get(), 0, header);
}

bool Matches(std::span<const unsigned char> record, std::int8_t type, std::uint16_t subId,
             std::uint64_t owner) {
    if (record.size() < kKbMatchedSize) {
        return false;
    }
    return LoadU16(&record[kKbTypeOffset]) == static_cast<std::uint16_t>(type) &&
           LoadU16(&record[kKbSubIdOffset]) == subId &&
           (owner == 0 || LoadU64(&record[kKbOwnerOffset]) == owner);
}

} // namespace

bool PdbContainer::Open(const char16_t* path) {
    file_.reset(path == nullptr ? nullptr : OpenDeviceFile(path, "rb"));
    return Load();
}

bool PdbContainer::Open(const char* path) {
    file_.reset(path == nullptr ? nullptr : OpenDeviceFile(path, "rb"));
    return Load();
}

bool PdbContainer::Load() {
    offsets_.clear();
    fileSize_ = 0;
    if (file_ == nullptr) {
        return false;
    }
    long size = StreamSize(file_.get());
    if (size < static_cast<long>(kHeaderReadSize) ||
        static_cast<unsigned long>(size) > std::numeric_limits<std::uint32_t>::max()) {
        file_.reset();
        return false;
    }
    fileSize_ = static_cast<std::uint32_t>(size);
    std::array<unsigned char, kHeaderReadSize> header{};
    if (!ReadAt(file_.get(), 0, header)) {
        file_.reset();
        return false;
    }
    std::size_t count = LoadU16(&header[kRecordCountOffset]);
    std::size_t listEnd = kRecordListOffset + count * kRecordEntrySize;
    if (listEnd > fileSize_) {
        file_.reset();
        return false;
    }
    std::vector<unsigned char> list(count * kRecordEntrySize);
    if (!ReadAt(file_.get(), kRecordListOffset, list)) {
        file_.reset();
        return false;
    }
    offsets_.reserve(count);
    std::uint32_t previous = static_cast<std::uint32_t>(listEnd);
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t offset = LoadU32(&list[i * kRecordEntrySize]);
        if (offset < previous || offset > fileSize_) {
            offsets_.clear();
            file_.reset();
            return false;
        }
        offsets_.push_back(offset);
        previous = offset;
    }
    return true;
}

std::uint32_t PdbContainer::RecordLength(std::size_t index) const {
    if (index >= offsets_.size()) {
        return 0;
    }
    std::uint32_t end = index + 1 < offsets_.size() ? offsets_[index + 1] : fileSize_;
    return end - offsets_[index];
}

bool PdbContainer::ReadRecord(std::size_t index, std::span<unsigned char> into) {
    if (file_ == nullptr || index >= offsets_.size() || into.size() != RecordLength(index)) {
        return false;
    }
    return ReadAt(file_.get(), static_cast<long>(offsets_[index]), into);
}

namespace {

std::uint16_t FieldU16(const KbRecord& record, std::size_t offset) {
    return record.length >= offset + 2 ? LoadU16(record.bytes + offset) : 0;
}

} // namespace

// One block: the KbRecord, then the record's bytes.
KbRecord* PdbContainer::CopyRecord(std::size_t index) {
    if (index >= offsets_.size()) {
        return nullptr;
    }
    std::uint32_t size = RecordLength(index);
    void* block = SuiteAlloc(sizeof(KbRecord) + size);
    if (block == nullptr) {
        return nullptr;
    }
    auto* record = static_cast<KbRecord*>(block);
    record->length = size;
    record->bytes = static_cast<unsigned char*>(block) + sizeof(KbRecord);
    if (!ReadRecord(index, std::span<unsigned char>(record->bytes, size))) {
        SuiteFree(block);
        return nullptr;
    }
    return record;
}

std::uint16_t KbRecord::EntryCount() const {
    return FieldU16(*this, kKbEntryCountOffset);
}

std::uint64_t KbRecord::Owner() const {
    return length >= kKbOwnerOffset + 8 ? LoadU64(bytes + kKbOwnerOffset) : 0;
}

std::uint16_t KbRecord::Type() const {
    return FieldU16(*this, kKbTypeOffset);
}

std::uint16_t KbRecord::SubId() const {
    return FieldU16(*this, kKbSubIdOffset);
}

KbRecord* FindDatabaseRecord(std::int8_t type, std::uint16_t subId, int start, std::uint64_t owner,
                             const char16_t* path) {
    if (PutLaunchPath(path) < 1) {
        return nullptr;
    }
    PdbContainer container;
    if (type < 0 || start < 0 || !container.Open(CurrentLaunchPathBuffer()->path)) {
        return nullptr;
    }
    for (std::size_t i = static_cast<std::size_t>(start); i < container.RecordCount(); ++i) {
        if (container.RecordLength(i) < kKbMatchedSize) {
            continue; // too short to hold the fields tested
        }
        KbRecord* record = container.CopyRecord(i);
        if (record == nullptr) {
            continue; // no room for this one; the next may still fit
        }
        if (Matches(record->Bytes(), type, subId, owner)) {
            return record;
        }
        SuiteFree(record);
    }
    return nullptr;
}

void FreeRecord(KbRecord** record) {
    if (record == nullptr || *record == nullptr) {
        return;
    }
    SuiteFree(*record);
    *record = nullptr;
}

std::int32_t ReadPdbCreationTime(const char16_t* path) {
    std::array<unsigned char, kHeaderReadSize> header{};
    if (!ReadHeader(path, header)) {
        return 0;
    }
    std::uint32_t since1904 = LoadU32(&header[kCreationTimeOffset]);
    return static_cast<std::int32_t>(since1904 - kEpochDifference);
}

std::uint16_t ReadPdbVersion(const char16_t* path) {
    std::array<unsigned char, kHeaderReadSize> header{};
    if (!ReadHeader(path, header)) {
        return 0;
    }
    return LoadU16(&header[kVersionOffset]);
}
