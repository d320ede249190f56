// The topic file, held open for the run, and bounds-checked views of the
// topics and tables its records hold. The file is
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
#include "suite/pdb_file.h"
#include "suite/program_paths.h"

// One record of the topic file, read whole into one block that
// FreeTopicDbRecord releases: `length` bytes exactly as stored, header first.
struct TopicDbRecord {
    std::uint32_t length;
    unsigned char* bytes;

    std::span<const unsigned char> Bytes() const { return {bytes, length}; }
};

// Frees the record the pointer holds (if any) and clears the pointer.
void FreeTopicDbRecord(TopicDbRecord** record);

// The topic file held open for the run, with the type of each record and the
// id of each topic read once when it is opened: a record is then read with
// one seek, and a topic is found by its id without reading the records
// before it. A record that can no longer be read whole, or that no longer
// has the type (or topic id) it had when the file was opened, reads as
// absent.
class TopicFile {
  public:
    // False when the file cannot be opened or is damaged (see PdbContainer).
    bool Open(const char* path = kTopicFilePath);

    // The first record at or after index `start` whose type and sub-id are
    // the given ones: its index, with the record (a new block) in *record; -1
    // with no record when there is none or the file is missing or damaged.
    // The record held before is freed first.
    int Read(int type, int subId, int start, TopicDbRecord** record);
    // The topic records (type 1, sub-id 0, long enough for a topic's fields),
    // in file order.
    std::span<const std::uint32_t> Topics() const { return topics_; }
    // Those of them that carried the topic id, in file order.
    std::span<const std::uint32_t> TopicsWithId(int topicId) const;
    // Reads a record found above whole into *record (the record held before
    // is freed): false, with none held, when it can no longer be read whole
    // or is no longer of the type and sub-id it had.
    bool ReadIndexed(std::uint32_t index, TopicDbRecord** record);

  private:
    struct Head {
        std::int8_t type = 0; // 0: too short for a header, or unreadable
        std::uint16_t subId = 0;
    };
    PdbContainer container_;
    std::vector<Head> heads_;
    std::vector<std::uint32_t> topics_;
    // The topics again, ordered by their ids (those of one id in file order),
    // beside the ids.
    std::vector<std::uint32_t> topicsById_;
    std::vector<std::int16_t> sortedIds_;
};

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
    // The file they came from, held open by its owner; without it there are
    // no topics.
    TopicFile* file = nullptr;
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
// " " alone when none has it: 0. Reads the topic into *scratch.
int GetTopicNameById(const TopicTables& tables, int topicId, TopicDbRecord** scratch,
                     std::string* buffer);
// The fixed name of a group (1-14), "Unknown Group" for any other number.
const char* GetGroupName(int group);

// ---- Reading topics in file order into *record ----

namespace topic_file_detail {

// The first intact topic of `indexes` (records of the file) that `wanted`
// accepts; false, with no record held, when none does.
template <typename Predicate>
bool FirstTopicOf(TopicFile& file, std::span<const std::uint32_t> indexes, const TopicNames& names,
                  TopicDbRecord** record, Predicate wanted) {
    for (std::uint32_t index : indexes) {
        if (!file.ReadIndexed(index, record)) {
            continue;
        }
        if (std::optional<TopicView> topic = ReadTopicView(*record, names); topic && wanted(*topic))
            return true;
    }
    FreeTopicDbRecord(record);
    return false;
}

} // namespace topic_file_detail

// The first intact topic of the tables' file that `wanted` accepts; false
// (no record held) when none does.
template <typename Predicate>
bool ReadTopicWhere(const TopicTables& tables, TopicDbRecord** record, Predicate wanted) {
    if (tables.file == nullptr) {
        FreeTopicDbRecord(record);
        return false;
    }
    return topic_file_detail::FirstTopicOf(*tables.file, tables.file->Topics(), tables.names,
                                           record, wanted);
}

// The first intact topic with the id that `wanted` also accepts: only the
// records that carry the id are read.
template <typename Predicate>
bool ReadTopicById(const TopicTables& tables, int topicId, TopicDbRecord** record,
                   Predicate wanted) {
    const auto withId = [&](const TopicView& topic) {
        return topic.topicId == topicId && wanted(topic);
    };
    if (tables.file == nullptr) {
        FreeTopicDbRecord(record);
        return false;
    }
    return topic_file_detail::FirstTopicOf(*tables.file, tables.file->TopicsWithId(topicId),
                                           tables.names, record, withId);
}

inline bool ReadTopicById(const TopicTables& tables, int topicId, TopicDbRecord** record) {
    return ReadTopicById(tables, topicId, record, [](const TopicView&) { return true; });
}
