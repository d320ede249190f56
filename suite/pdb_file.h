// Data files: the PdbFile container, the knowledge-base record search and the
// header readers. Each call opens the file, reads what it needs and closes it;
// a PdbImage keeps a whole file, read once, for searches that need no file.
#pragma once

#include "platform/services/files.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

// One record read whole from a data file, in one heap block that FreeRecord
// releases: `length` bytes exactly as stored, header first.
struct KbRecord {
    std::uint32_t length;
    unsigned char* bytes;
    // The kind of entry view that found every entry whole when the record was
    // loaded, so that later views of that kind need not check again; null
    // until one has (engine/kb_entries.h).
    const void* checkedBy = nullptr;

    std::span<const unsigned char> Bytes() const { return {bytes, length}; }
    // KbRecord header fields; 0 when the record is too short to hold them.
    std::uint16_t EntryCount() const;
    std::uint64_t Owner() const;
    std::uint16_t Type() const;
    std::uint16_t SubId() const;
};

// The record list of a PdbFile, checked before any record is read: a file
// shorter than its header, a record list running past the end, or a record
// offset before the end of the list, past the end of the file or below the
// previous one makes the file damaged, and Open fails.
class PdbContainer {
  public:
    bool Open(const char16_t* path);
    bool Open(const char* path);

    std::uint16_t RecordCount() const { return static_cast<std::uint16_t>(offsets_.size()); }
    // Bytes of record i (0 past the last record); the last one runs to the
    // end of the file.
    std::uint32_t RecordLength(std::size_t index) const;
    // Reads record i whole into `into`, which holds exactly its length.
    bool ReadRecord(std::size_t index, std::span<unsigned char> into);
    // Reads the first bytes of record i into `into`, which holds at most its
    // length.
    bool ReadRecordStart(std::size_t index, std::span<unsigned char> into);
    // Record i as a new KbRecord block (free it with FreeRecord), or null.
    KbRecord* CopyRecord(std::size_t index);

  private:
    bool Load();

    FileOwner file_;
    std::uint32_t fileSize_ = 0;
    std::vector<std::uint32_t> offsets_;
};

// A whole data file read in one read, with its record list checked as
// PdbContainer checks it, in one heap block that FreePdbImage releases.
struct PdbImage {
    std::uint32_t size;
    std::uint16_t recordCount;
    const unsigned char* bytes;

    // Record i in place (empty past the last record); the last one runs to
    // the end of the file.
    std::span<const unsigned char> Record(std::size_t index) const;
};

// The file as an image, or null when the path is null, empty or does not fit
// the LaunchPathBuffer, or the file cannot be read, is damaged or finds no
// memory.
PdbImage* LoadPdbImage(const char16_t* path);
// Frees an image and clears the pointer; a null address or pointer does nothing.
void FreePdbImage(PdbImage** image);

// The index of the first record at or after `start` whose type and sub-id are
// the given ones and, when `owner` is not 0, whose owner is `owner`: its
// header fields are compared in place. -1 when none matches; a negative type
// never matches.
int FindImageRecord(const PdbImage* image, std::int8_t type, std::uint16_t subId, int start,
                    std::uint64_t owner);
// A record holding a copy of the bytes, laid out as FindDatabaseRecord lays
// out its copies, so FreeRecord frees it; null when memory is exhausted.
KbRecord* CopyKbRecord(std::span<const unsigned char> bytes);
// Record i of the image as a new KbRecord block (free it with FreeRecord), or
// null.
KbRecord* CopyImageRecord(const PdbImage* image, int index);
// A copy of the first record that FindImageRecord finds and that finds
// memory, or null.
KbRecord* FindRecordInImage(const PdbImage* image, std::int8_t type, std::uint16_t subId, int start,
                            std::uint64_t owner);

// The KbRecord header fields by which records are searched for.
struct KbRecordKey {
    std::uint16_t type;
    std::uint16_t subId;
    std::uint64_t owner;
};
// The key of a record, read in place; false for a record too short to hold
// it, which no search matches.
bool ReadKbRecordKey(std::span<const unsigned char> record, KbRecordKey* key);

// The first record at or after `start` whose type and sub-id are the given
// ones and, when `owner` is not 0, whose owner is `owner`: a new record that
// the caller frees with FreeRecord. A record that finds no memory is passed
// over. Null when nothing matches, the file cannot be opened or is damaged,
// or the path does not fit the LaunchPathBuffer. A negative type never
// matches.
KbRecord* FindDatabaseRecord(std::int8_t type, std::uint16_t subId, int start, std::uint64_t owner,
                             const char16_t* path);

// Frees a record and clears the pointer; a null address or pointer does nothing.
void FreeRecord(KbRecord** record);

// The header's creation date as seconds since 1970; 0 when the path is null
// or empty or the file cannot be opened or is shorter than its header.
std::int32_t ReadPdbCreationTime(const char16_t* path);
// The header's version; 0 in the same cases.
std::uint16_t ReadPdbVersion(const char16_t* path);
