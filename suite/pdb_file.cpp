/*
 * Reads data files in two ways. PdbContainer keeps the file open and holds only the checked record
 * offsets, reading records from disk on demand. LoadPdbImage instead reads the whole file into one
 * block, and the search functions then scan its records in place. Both paths apply the same
 * header-size and record-list checks before any record is reached. Every KbRecord and PdbImage is
 * a single SuiteAlloc block with its bytes placed right after the struct, so FreeRecord or
 * FreePdbImage releases it with one SuiteFree.
 */
#include "suite/pdb_file.h"

#include "suite/allocation.h"
#include "suite/launch_records.h"
#include "suite/pdb_layout.h"

#include <cstring>
#include <limits>

namespace {

using namespace pdb_layout;

// Succeeds only when the seek works and exactly into.size() bytes arrive, so a short read at end
// of file counts as failure.
bool ReadAt(std::FILE* file, long offset, std::span<unsigned char> into) {
    if (std::fseek(file, offset, SEEK_SET) != 0) {
        return false;
    }
    return std::fread(into.data(), 1, into.size(), file) == into.size();
}

// Reads only the first kHeaderReadSize bytes; the record list is not checked, so the header
// readers accept files that Open would reject.
bool ReadHeader(const char16_t* path, std::array<unsigned char, kHeaderReadSize>& header) {
    if (path == nullptr || path[0] == 0) {
        return false;
    }
    FileOwner file(OpenDeviceFile(path, "rb"));
    return file != nullptr && ReadAt(file.get(), 0, header);
}

// Each record starts at or after the end of the record list and of the
// record before it, and inside the file.
bool RecordOffsetsIntact(std::span<const unsigned char> list, std::uint32_t fileSize) {
    // Records may not start inside the header or list: with two entries, previous begins at 78 +
    // 16 = 94, so an offset of 90 fails.
    std::size_t previous = kRecordListOffset + list.size();
    for (std::size_t at = 0; at + kRecordEntrySize <= list.size(); at += kRecordEntrySize) {
        std::uint32_t offset = LoadU32(&list[at]);
        // Equal offsets pass, giving a zero-length record; an offset equal to fileSize is also
        // allowed, as an empty last record.
        if (offset < previous || offset > fileSize) {
            return false;
        }
        previous = offset;
    }
    return true;
}

bool Matches(std::span<const unsigned char> record, std::int8_t type, std::uint16_t subId,
             std::uint64_t owner) {
    KbRecordKey key{};
    // Type is tested for being non-negative before the unsigned cast, so -1 can never match
    // 0xFFFF; owner 0 accepts any owner.
    return type >= 0 && ReadKbRecordKey(record, &key) &&
           key.type == static_cast<std::uint16_t>(type) && key.subId == subId &&
           (owner == 0 || key.owner == owner);
}

} // namespace

bool PdbContainer::Open(const char16_t* path) {
    // A null path leaves file_ null, and Load then fails at once.
    file_.reset(path == nullptr ? nullptr : OpenDeviceFile(path, "rb"));
    return Load();
}

bool PdbContainer::Open(const char* path) {
    file_.reset(path == nullptr ? nullptr : OpenDeviceFile(path, "rb"));
    return Load();
}

bool PdbContainer::Load() {
    // Cleared first, so a failed reopen never leaves offsets from a previously opened file.
    offsets_.clear();
    fileSize_ = 0;
    if (file_ == nullptr) {
        return false;
    }
    long size = StreamSize(file_.get());
    if (size < static_cast<long>(kHeaderReadSize) ||
        static_cast<unsigned long>(size) > std::numeric_limits<std::uint32_t>::max()) {
        // Each failure drops the file, so ReadRecord and ReadRecordStart refuse to read after a
        // failed Load.
        file_.reset();
        return false;
    }
    fileSize_ = static_cast<std::uint32_t>(size);
    std::array<unsigned char, kHeaderReadSize> header{};
    if (!ReadAt(file_.get(), 0, header)) {
        file_.reset();
        return false;
    }
    // At most 65535 entries of 8 bytes, so listEnd cannot overflow size_t.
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
    if (!RecordOffsetsIntact(list, fileSize_)) {
        file_.reset();
        return false;
    }
    offsets_.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        offsets_.push_back(LoadU32(&list[i * kRecordEntrySize]));
    }
    return true;
}

std::uint32_t PdbContainer::RecordLength(std::size_t index) const {
    if (index >= offsets_.size()) {
        return 0;
    }
    // Subtraction cannot wrap because Load proved that offsets never decrease and stay within
    // fileSize. For offsets 100 and 140 in a 200-byte file, the lengths are 40 and 60.
    std::uint32_t end = index + 1 < offsets_.size() ? offsets_[index + 1] : fileSize_;
    return end - offsets_[index];
}

bool PdbContainer::ReadRecord(std::size_t index, std::span<unsigned char> into) {
    // Requires an exact length match, so a caller cannot read into a buffer too small or too large
    // for the record.
    if (file_ == nullptr || index >= offsets_.size() || into.size() != RecordLength(index)) {
        return false;
    }
    return ReadAt(file_.get(), static_cast<long>(offsets_[index]), into);
}

bool PdbContainer::ReadRecordStart(std::size_t index, std::span<unsigned char> into) {
    if (file_ == nullptr || index >= offsets_.size() || into.size() > RecordLength(index)) {
        return false;
    }
    return ReadAt(file_.get(), static_cast<long>(offsets_[index]), into);
}

namespace {

std::uint16_t FieldU16(const KbRecord& record, std::size_t offset) {
    // Needs offset + 2 bytes; a record that ends earlier yields 0 instead of a read past its end.
    return record.length >= offset + 2 ? LoadU16(record.bytes + offset) : 0;
}

// One block: the KbRecord, then room for `size` bytes of the record; null
// when memory is exhausted.
KbRecord* NewRecordBlock(std::uint32_t size) {
    void* block = SuiteAlloc(sizeof(KbRecord) + size);
    if (block == nullptr) {
        return nullptr;
    }
    auto* record = static_cast<KbRecord*>(block);
    record->length = size;
    // The bytes pointer aims just past the struct inside the same block, which is why one
    // SuiteFree releases both.
    record->bytes = static_cast<unsigned char*>(block) + sizeof(KbRecord);
    return record;
}

} // namespace

KbRecord* PdbContainer::CopyRecord(std::size_t index) {
    if (index >= offsets_.size()) {
        return nullptr;
    }
    const std::uint32_t size = RecordLength(index);
    KbRecord* record = NewRecordBlock(size);
    if (record == nullptr) {
        return nullptr;
    }
    // The span is exactly RecordLength(index), so ReadRecord's exact-size check passes. Only a
    // disk failure frees the block here.
    if (!ReadRecord(index, std::span<unsigned char>(record->bytes, size))) {
        SuiteFree(record);
        return nullptr;
    }
    return record;
}

KbRecord* CopyKbRecord(std::span<const unsigned char> bytes) {
    KbRecord* record = NewRecordBlock(static_cast<std::uint32_t>(bytes.size()));
    // An empty span still yields a zero-length record; memcpy is skipped so it never sees a null
    // source.
    if (record != nullptr && !bytes.empty()) {
        std::memcpy(record->bytes, bytes.data(), bytes.size());
    }
    return record;
}

std::uint16_t KbRecord::EntryCount() const {
    return FieldU16(*this, kKbEntryCountOffset);
}

std::uint64_t KbRecord::Owner() const {
    // The owner takes eight bytes at offset 12, so it is 0 unless length is at least 20.
    return length >= kKbOwnerOffset + 8 ? LoadU64(bytes + kKbOwnerOffset) : 0;
}

std::uint16_t KbRecord::Type() const {
    return FieldU16(*this, kKbTypeOffset);
}

std::uint16_t KbRecord::SubId() const {
    return FieldU16(*this, kKbSubIdOffset);
}

std::span<const unsigned char> PdbImage::Record(std::size_t index) const {
    if (index >= recordCount) {
        return {};
    }
    // Offsets are read from the image's own list in place. This relies on LoadPdbImage having
    // checked them, so begin ≤ end ≤ size.
    const unsigned char* entry = bytes + kRecordListOffset + index * kRecordEntrySize;
    std::uint32_t begin = LoadU32(entry);
    std::uint32_t end = index + 1 < recordCount ? LoadU32(entry + kRecordEntrySize) : size;
    return {bytes + begin, end - begin};
}

// One block: the PdbImage, then the file's bytes.
PdbImage* LoadPdbImage(const char16_t* path) {
    // The path is copied into the launch path buffer and opened from there. A null, empty or
    // too-long path fails here.
    if (PutLaunchPath(path) < 1) {
        return nullptr;
    }
    FileOwner file(OpenDeviceFile(CurrentLaunchPathBuffer()->path, "rb"));
    if (file == nullptr) {
        return nullptr;
    }
    // Unbuffered, the whole file comes in one read.
    std::setvbuf(file.get(), nullptr, _IONBF, 0);
    long size = StreamSize(file.get());
    // The same bounds as Load: at least the header read size, and small enough for the uint32 size
    // field.
    if (size < static_cast<long>(kHeaderReadSize) ||
        static_cast<unsigned long>(size) > std::numeric_limits<std::uint32_t>::max()) {
        return nullptr;
    }
    void* block = SuiteAlloc(sizeof(PdbImage) + static_cast<std::size_t>(size));
    if (block == nullptr) {
        return nullptr;
    }
    auto* image = static_cast<PdbImage*>(block);
    auto* bytes = static_cast<unsigned char*>(block) + sizeof(PdbImage);
    image->size = static_cast<std::uint32_t>(size);
    image->bytes = bytes;
    // One fread for the whole file; a short count frees the block, so no partly filled image is
    // returned.
    if (std::fread(bytes, 1, image->size, file.get()) != image->size) {
        SuiteFree(block);
        return nullptr;
    }
    std::size_t count = LoadU16(bytes + kRecordCountOffset);
    std::size_t listEnd = kRecordListOffset + count * kRecordEntrySize;
    // Checked only after the read, against the bytes now in memory, so Record can later trust
    // every offset.
    if (listEnd > image->size ||
        !RecordOffsetsIntact({bytes + kRecordListOffset, count * kRecordEntrySize}, image->size)) {
        SuiteFree(block);
        return nullptr;
    }
    image->recordCount = static_cast<std::uint16_t>(count);
    return image;
}

void FreePdbImage(PdbImage** image) {
    if (image == nullptr || *image == nullptr) {
        return;
    }
    // The image and its bytes share one block, so a single free releases both.
    SuiteFree(*image);
    *image = nullptr;
}

int FindImageRecord(const PdbImage* image, std::int8_t type, std::uint16_t subId, int start,
                    std::uint64_t owner) {
    if (image == nullptr || start < 0) {
        return -1;
    }
    // A start at or beyond recordCount skips the loop and returns -1.
    for (int i = start; i < image->recordCount; ++i) {
        if (Matches(image->Record(static_cast<std::size_t>(i)), type, subId, owner)) {
            return i;
        }
    }
    return -1;
}

KbRecord* CopyImageRecord(const PdbImage* image, int index) {
    if (image == nullptr || index < 0 || index >= image->recordCount) {
        return nullptr;
    }
    return CopyKbRecord(image->Record(static_cast<std::size_t>(index)));
}

KbRecord* FindRecordInImage(const PdbImage* image, std::int8_t type, std::uint16_t subId, int start,
                            std::uint64_t owner) {
    KbRecord* record = nullptr;
    // The search resumes after each index whose copy found no memory. It stops at the first
    // successful copy or when no match remains; a null image ends it at once.
    for (int i = FindImageRecord(image, type, subId, start, owner); i >= 0 && record == nullptr;
         i = FindImageRecord(image, type, subId, i + 1, owner)) {
        record = CopyImageRecord(image, i); // no room for this one: the next may still fit
    }
    return record;
}

bool ReadKbRecordKey(std::span<const unsigned char> record, KbRecordKey* key) {
    // All three fields lie within the first 28 bytes: owner at 12–19, type at 24–25, sub-id at
    // 26–27.
    if (record.size() < kKbMatchedSize) {
        return false;
    }
    key->type = LoadU16(&record[kKbTypeOffset]);
    key->subId = LoadU16(&record[kKbSubIdOffset]);
    key->owner = LoadU64(&record[kKbOwnerOffset]);
    return true;
}

KbRecord* FindDatabaseRecord(std::int8_t type, std::uint16_t subId, int start, std::uint64_t owner,
                             const char16_t* path) {
    if (type < 0 || start < 0) {
        // Even when it returns early, the path is still stored in the launch path buffer.
        PutLaunchPath(path);
        return nullptr;
    }
    PdbImage* image = LoadPdbImage(path);
    // The found record is an independent copy, so the image can be freed straight after. A failed
    // load gives null, which both calls accept.
    KbRecord* record = FindRecordInImage(image, type, subId, start, owner);
    FreePdbImage(&image);
    return record;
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
    // Unsigned subtraction shifts the epoch: a stored value of 2082844800 + 86400 gives 86400, one
    // day into 1970.
    return static_cast<std::int32_t>(since1904 - kEpochDifference);
}

std::uint16_t ReadPdbVersion(const char16_t* path) {
    std::array<unsigned char, kHeaderReadSize> header{};
    if (!ReadHeader(path, header)) {
        return 0;
    }
    return LoadU16(&header[kVersionOffset]);
}
