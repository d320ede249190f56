// The topic file: its records read one at a time from the device folder, and
// bounds-checked views of the topics and tables they hold. The file is
// outside input: a record too short for its header, a topic with fewer texts
// than it must hold, a name offset outside the string pool and a table whose
// entries run past its record are all damaged, and damaged reads as absent (a
// topic that is not there, a table with no entries).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "infection_control/topic_layout.h"

// One record of the topic file, read whole into one block that
// FreeTopicDbRecord releases: `length` bytes exactly as stored, header first.
struct TopicDbRecord {
    std::uint32_t length;
    unsigned char* bytes;

    std::span<const unsigned char> Bytes() const { return {bytes, length}; }
};

// Frees the record the pointer holds (if any) and clears the pointer.
void FreeTopicDbRecord(TopicDbRecord** record);

// The first record at or after index `start` whose type and sub-id are the
// given ones: its index, with the record (a new block) in *record; -1 with no
// record when there is none or the file is missing or damaged. The record
// held before is freed first. Each call opens the file anew.
int ReadTopicDbRecord(int type, int subId, int start, TopicDbRecord** record);

// Header fields; 0 for a record too short for its header.
int TopicRecordType(std::span<const unsigned char> record);
int TopicRecordSubId(std::span<const unsigned char> record);
int TopicRecordEntryCount(std::span<const unsigned char> record);
// The bytes after the header (empty for a record too short for it).
std::span<const unsigned char> TopicRecordPayload(std::span<const unsigned char> record);

// The names of the string pool, addressed by their signed 16-bit offsets.
class TopicNames {
  public:
    TopicNames() = default;
    explicit TopicNames(std::span<const unsigned char> poolRecord)
        : pool_(TopicRecordPayload(poolRecord)) {}
    // The name at the offset, or null when the offset lies outside the pool
    // or no terminator follows inside it.
    const char* At(int offset) const;

  private:
    std::span<const unsigned char> pool_;
};

// A TopicRecord's fields. The texts and the name point into the record and
// the pool, which must outlive the view.
struct TopicView {
    std::uint64_t key = 0;
    std::int16_t topicId = 0;
    std::int16_t nameOffset = 0;
    std::uint8_t category = 0;
    const char* name = nullptr;
    std::array<const char*, topic_layout::TopicFields::kTextCount> texts{};

    const char* Text(int which) const { return texts[static_cast<std::size_t>(which)]; }
};

// The topic of a type-1 record, or nothing when it is damaged.
std::optional<TopicView> ReadTopicView(const TopicDbRecord* record, const TopicNames& names);

// ---- Tables; every name and text points into the loaded records ----

struct SynonymEntry {
    std::int16_t topicId;
    std::int16_t nameOffset;
    const char* name;
};
struct PrecautionEntry {
    std::int16_t code;
    std::int16_t key;
    std::int16_t nameOffset;
    const char* name;
};
struct GroupEntry {
    std::int16_t reference;
    std::int16_t topicId;
    std::int16_t nameOffset;
    std::int8_t group;
    const char* name;
};
struct AltNameEntry {
    std::int16_t topicId;
    std::int16_t nameOffset;
    const char* name;
};
struct AlphaEntry {
    std::int16_t topicId;
    std::int16_t nameOffset;
    std::int8_t kind;
    const char* name;
};
struct RelatedItem {
    std::int16_t reference;
    std::int16_t precautionKey;
    std::int16_t topicId;
    std::int16_t link;
    const char* text;
};

// The entries of a table record in order; none when the record is absent,
// of another type, or damaged anywhere.
std::vector<SynonymEntry> ReadSynonyms(const TopicDbRecord* record, const TopicNames& names);
std::vector<PrecautionEntry> ReadPrecautions(const TopicDbRecord* record, const TopicNames& names);
std::vector<GroupEntry> ReadGroups(const TopicDbRecord* record, const TopicNames& names);
std::vector<AltNameEntry> ReadAltNames(const TopicDbRecord* record, const TopicNames& names);
std::vector<AlphaEntry> ReadAlphaIndex(const TopicDbRecord* record, const TopicNames& names);
std::vector<RelatedItem> ReadRelatedItems(const TopicDbRecord* record);

// The seven tables, decoded once after loading.
struct TopicTables {
    TopicNames names;
    std::vector<SynonymEntry> synonyms;
    std::vector<PrecautionEntry> precautions;
    std::vector<GroupEntry> groups;
    std::vector<AltNameEntry> altNames;
    std::vector<AlphaEntry> alphaIndex;
    std::vector<RelatedItem> relatedItems;
};

// ---- Names ----

// " " and the precaution's name: 1; " " alone when no entry has the key, or
// with no buffer: 0.
int GetPrecautionName(const TopicTables& tables, int key, std::string* buffer);
// " " and the name of the first intact topic in file order with the id: 1;
// " " alone when none has it: 0. Reads the topics into *scratch.
int GetTopicNameById(const TopicNames& names, int topicId, TopicDbRecord** scratch,
                     std::string* buffer);
// The fixed name of a group (1-14), "Unknown Group" for any other number.
const char* GetGroupName(int group);

// ---- Reading topics in file order into *record ----

// The first intact topic that `wanted` accepts; false (no record held) when
// none does.
template <typename Predicate>
bool ReadTopicWhere(const TopicNames& names, TopicDbRecord** record, Predicate wanted) {
    for (int index = ReadTopicDbRecord(topic_layout::kTopicRecord, 0, 0, record); index >= 0;
         index = ReadTopicDbRecord(topic_layout::kTopicRecord, 0, index + 1, record)) {
        if (std::optional<TopicView> topic = ReadTopicView(*record, names); topic && wanted(*topic))
            return true;
    }
    return false;
}
