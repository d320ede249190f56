/*
 * Reads the topic file's records and decodes them into bounds-checked views. TopicFile::Open reads
 * just the start of every record once, keeping each one's type and sub-id in heads_ and listing
 * the topic records twice: in file order, and stably sorted by topic id so that TopicsWithId can
 * binary-search. Read and ReadIndexed then read one record whole into a block from ReadWhole and
 * check its header again against heads_. The decoders (ReadTopicView, the fixed-table readers and
 * ReadRelatedItems) take such a block and a TopicNames pool, and return pointers into those bytes,
 * so both must outlive what they return. Open must come before any read.
 */
#include "infection_control/topic_file.h"

#include <algorithm>
#include <cstring>

#include "suite/allocation.h"
#include "suite/conversion.h"
#include "suite/pdb_file.h"
#include "suite/pdb_layout.h"
#include "suite/program_paths.h"

namespace {

using namespace topic_layout;
using Bytes = std::span<const unsigned char>;

// The stored value is little-endian and unsigned, so it is read that way and then reinterpreted:
// 0xFFFF becomes -1. The caller must keep offset + 2 inside the bytes, because span indexing is
// not checked.
std::int16_t S16(Bytes bytes, std::size_t offset) {
    return static_cast<std::int16_t>(pdb_layout::LoadU16(&bytes[offset]));
}

// The NUL-terminated text at `offset`, or null when none ends inside the bytes.
const char* TextAt(Bytes bytes, std::size_t offset) {
    // An offset at the very end leaves no byte to hold even an empty string, so it counts as
    // outside.
    if (offset >= bytes.size()) {
        return nullptr;
    }
    // The search for the terminator stops at the end of the bytes, so a text that runs off the end
    // is refused rather than read past it.
    if (std::memchr(bytes.data() + offset, '\0', bytes.size() - offset) == nullptr) {
        return nullptr;
    }
    return reinterpret_cast<const char*>(bytes.data() + offset);
}

// The entries of a fixed-size table, each named from the pool by its
// `nameOffset`, or nothing when the record is of another type, its count is
// negative or its entries run past it, or any entry's name is outside the pool.
template <typename Entry, typename ReadEntry>
std::vector<Entry> ReadFixedTable(const TopicDbRecord* record, int type, std::size_t entrySize,
                                  const TopicNames& names, ReadEntry read) {
    std::vector<Entry> entries;
    if (record == nullptr || TopicRecordType(record->Bytes()) != type) {
        return entries;
    }
    const Bytes payload = TopicRecordPayload(record->Bytes());
    const int count = TopicRecordEntryCount(record->Bytes());
    // The whole table must fit in the payload: 3 entries of 8 bytes need 24 bytes, so a payload of
    // 20 bytes is refused. The count comes from 16 signed bits (at most 32767), so the product
    // cannot overflow.
    if (count < 0 || static_cast<std::size_t>(count) * entrySize > payload.size()) {
        return entries;
    }
    entries.reserve(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
        Entry entry = read(payload.subspan(i * entrySize, entrySize));
        entry.name = names.At(entry.nameOffset);
        if (entry.name == nullptr) {
            // A single bad name drops the whole table, not just that entry.
            return {};
        }
        entries.push_back(entry);
    }
    return entries;
}

} // namespace

// Accepts a null pointer or an empty one, so callers can free before every read without checking
// first.
void FreeTopicDbRecord(TopicDbRecord** record) {
    if (record == nullptr || *record == nullptr) {
        return;
    }
    // A single free releases both the TopicDbRecord and its bytes, because ReadWhole puts them in
    // one block.
    SuiteFree(*record);
    *record = nullptr;
}

int TopicRecordType(Bytes record) {
    // The type byte is read as signed. A record shorter than the 16-byte header gives 0, which no
    // RecordType uses, so such a record never matches a type that is asked for.
    return record.size() >= kHeaderSize ? static_cast<std::int8_t>(record[kTypeOffset]) : 0;
}

int TopicRecordSubId(Bytes record) {
    return record.size() >= kHeaderSize ? pdb_layout::LoadU16(&record[kSubIdOffset]) : 0;
}

int TopicRecordEntryCount(Bytes record) {
    return record.size() >= kHeaderSize ? S16(record, kEntryCountOffset) : 0;
}

Bytes TopicRecordPayload(Bytes record) {
    return record.size() >= kHeaderSize ? record.subspan(kHeaderSize) : Bytes{};
}

namespace {

// A topic record's header and fields up to its topic id.
constexpr std::size_t kTopicHeadSize = kHeaderSize + TopicFields::kTopicId + 2;

// A new block holding record i whole, or null when memory is exhausted or
// it cannot be read whole.
TopicDbRecord* ReadWhole(PdbContainer& container, std::size_t index) {
    // The block is the TopicDbRecord followed directly by the record's bytes, so `bytes` points
    // just past the struct.
    const std::uint32_t length = container.RecordLength(index);
    void* block = SuiteAlloc(sizeof(TopicDbRecord) + length);
    if (block == nullptr) {
        return nullptr;
    }
    auto* record = static_cast<TopicDbRecord*>(block);
    record->length = length;
    record->bytes = static_cast<unsigned char*>(block) + sizeof(TopicDbRecord);
    // If the read fails, the whole block is freed, so the caller gets either a complete record or
    // nothing.
    if (!container.ReadRecord(index, std::span<unsigned char>(record->bytes, length))) {
        SuiteFree(block);
        return nullptr;
    }
    return record;
}

} // namespace

// All four vectors are cleared first, so a failed open leaves no indexes from an earlier file.
bool TopicFile::Open(const char* path) {
    heads_.clear();
    topics_.clear();
    sortedIds_.clear();
    topicsById_.clear();
    if (!container_.Open(path)) {
        return false;
    }
    // New heads have type 0, which marks records that were skipped below; Read never matches them
    // and ReadIndexed refuses them.
    heads_.resize(container_.RecordCount());
    std::array<unsigned char, kTopicHeadSize> head{};
    for (std::size_t i = 0; i < heads_.size(); ++i) {
        const std::size_t length = container_.RecordLength(i);
        if (length < kHeaderSize) {
            continue; // never the one asked for
        }
        // Only min(length, 28) bytes are read: the header plus the payload up to the topic id.
        // Opening therefore never reads a topic's texts.
        const std::span<unsigned char> start(head.data(), std::min(length, head.size()));
        if (!container_.ReadRecordStart(i, start)) {
            continue;
        }
        heads_[i] = {static_cast<std::int8_t>(TopicRecordType(start)),
                     static_cast<std::uint16_t>(TopicRecordSubId(start))};
        // A topic must be at least 32 bytes long (header plus fixed fields), as ReadTopicView
        // requires. That length also makes the 28 bytes read above contain the topic id.
        if (heads_[i].type == kTopicRecord && heads_[i].subId == 0 &&
            length >= kHeaderSize + TopicFields::kTexts) {
            topics_.push_back(static_cast<std::uint32_t>(i));
            // For now sortedIds_ holds the ids in file order, side by side with topics_. The sort
            // below reorders them.
            sortedIds_.push_back(S16(TopicRecordPayload(start), TopicFields::kTopicId));
        }
    }
    // The topics by id, those of one id in file order.
    std::vector<std::size_t> order(topics_.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        order[k] = k;
    }
    // Indexes are sorted instead of the records, and the sort is stable. Example: ids [5,3,5] for
    // records [2,4,7] give order [1,0,2], ids [3,5,5] and topicsById_ [4,2,7].
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return sortedIds_[a] < sortedIds_[b]; });
    std::vector<std::int16_t> ids(order.size());
    topicsById_.resize(order.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        ids[k] = sortedIds_[order[k]];
        topicsById_[k] = topics_[order[k]];
    }
    sortedIds_ = std::move(ids);
    return true;
}

// A null out-pointer returns -1 and frees nothing. Otherwise the record held before is freed, even
// when start is invalid.
int TopicFile::Read(int type, int subId, int start, TopicDbRecord** record) {
    if (record == nullptr) {
        return -1;
    }
    FreeTopicDbRecord(record);
    if (start < 0) {
        return -1;
    }
    // A linear scan from `start`, so a caller can find the next match by passing the last index
    // plus one. The sub-id is masked to 16 bits, so -1 matches 65535. A record whose header
    // matches but cannot be read is skipped, and the scan goes on.
    for (std::size_t i = static_cast<std::size_t>(start); i < heads_.size(); ++i) {
        if (heads_[i].type == type && heads_[i].subId == (subId & 0xFFFF) &&
            ReadIndexed(static_cast<std::uint32_t>(i), record)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::span<const std::uint32_t> TopicFile::TopicsWithId(int topicId) const {
    // Example: for sortedIds_ [3,5,5] and id 5, the range runs from 1 to 3, giving topicsById_
    // entries 1 and 2. An id outside the 16-bit range gives an empty span.
    const auto [first, last] = std::equal_range(sortedIds_.begin(), sortedIds_.end(), topicId);
    return std::span<const std::uint32_t>(topicsById_)
        .subspan(static_cast<std::size_t>(first - sortedIds_.begin()),
                 static_cast<std::size_t>(last - first));
}

bool TopicFile::ReadIndexed(std::uint32_t index, TopicDbRecord** record) {
    FreeTopicDbRecord(record);
    if (index >= heads_.size() || heads_[index].type == 0) {
        return false;
    }
    TopicDbRecord* read = ReadWhole(container_, index);
    // The bytes read are checked against the header kept at Open, so a record that has changed
    // since then reads as absent.
    if (read == nullptr || TopicRecordType(read->Bytes()) != heads_[index].type ||
        TopicRecordSubId(read->Bytes()) != heads_[index].subId) {
        SuiteFree(read);
        return false;
    }
    *record = read;
    return true;
}

const char* TopicNames::At(int offset) const {
    // A negative offset is refused here. Any other offset is checked against the pool by TextAt.
    if (offset < 0) {
        return nullptr;
    }
    return TextAt(pool_, static_cast<std::size_t>(offset));
}

std::optional<TopicView> ReadTopicView(const TopicDbRecord* record, const TopicNames& names) {
    if (record == nullptr || TopicRecordType(record->Bytes()) != kTopicRecord) {
        return std::nullopt;
    }
    const Bytes payload = TopicRecordPayload(record->Bytes());
    // The payload must reach offset 16 so that the key (bytes 0–7), id (10), name offset (12) and
    // category (14) are all inside it.
    if (payload.size() < TopicFields::kTexts) {
        return std::nullopt;
    }
    TopicView topic;
    topic.key = pdb_layout::LoadU64(&payload[TopicFields::kKey]);
    topic.topicId = S16(payload, TopicFields::kTopicId);
    topic.nameOffset = S16(payload, TopicFields::kNameOffset);
    topic.category = payload[TopicFields::kCategory];
    topic.name = names.At(topic.nameOffset);
    if (topic.name == nullptr) {
        return std::nullopt;
    }
    // The texts are stored one after another, each starting after the previous terminator. For
    // example, "ab\0\0c\0" gives "ab", "", "c". All 12 must end inside the payload.
    std::size_t at = TopicFields::kTexts;
    for (const char*& text : topic.texts) {
        text = TextAt(payload, at);
        if (text == nullptr) {
            return std::nullopt; // fewer texts than a topic holds
        }
        at += std::strlen(text) + 1;
    }
    return topic;
}

std::vector<SynonymEntry> ReadSynonyms(const TopicDbRecord* record, const TopicNames& names) {
    return ReadFixedTable<SynonymEntry>(
        record, kSynonymTable, SynonymFields::kSize, names, [](Bytes e) {
            // The name is left null here; ReadFixedTable fills it from the pool using nameOffset.
            return SynonymEntry{S16(e, SynonymFields::kTopicId), S16(e, SynonymFields::kNameOffset),
                                nullptr};
        });
}

std::vector<PrecautionEntry> ReadPrecautions(const TopicDbRecord* record, const TopicNames& names) {
    return ReadFixedTable<PrecautionEntry>(
        record, kPrecautionTable, PrecautionFields::kSize, names, [](Bytes e) {
            return PrecautionEntry{S16(e, PrecautionFields::kCode), S16(e, PrecautionFields::kKey),
                                   S16(e, PrecautionFields::kNameOffset), nullptr};
        });
}

std::vector<GroupEntry> ReadGroups(const TopicDbRecord* record, const TopicNames& names) {
    // Group entries are 10 bytes long. The group number is the signed byte at offset 8.
    return ReadFixedTable<GroupEntry>(record, kGroupTable, GroupFields::kSize, names, [](Bytes e) {
        return GroupEntry{S16(e, GroupFields::kReference), S16(e, GroupFields::kTopicId),
                          S16(e, GroupFields::kNameOffset),
                          static_cast<std::int8_t>(e[GroupFields::kGroup]), nullptr};
    });
}

std::vector<AltNameEntry> ReadAltNames(const TopicDbRecord* record, const TopicNames& names) {
    return ReadFixedTable<AltNameEntry>(
        record, kAltNameTable, AltNameFields::kSize, names, [](Bytes e) {
            return AltNameEntry{S16(e, AltNameFields::kTopicId), S16(e, AltNameFields::kNameOffset),
                                nullptr};
        });
}

std::vector<AlphaEntry> ReadAlphaIndex(const TopicDbRecord* record, const TopicNames& names) {
    return ReadFixedTable<AlphaEntry>(record, kAlphaIndex, AlphaFields::kSize, names, [](Bytes e) {
        return AlphaEntry{S16(e, AlphaFields::kTopicId), S16(e, AlphaFields::kNameOffset),
                          static_cast<std::int8_t>(e[AlphaFields::kKind]), nullptr};
    });
}

std::vector<RelatedItem> ReadRelatedItems(const TopicDbRecord* record) {
    std::vector<RelatedItem> items;
    if (record == nullptr || TopicRecordType(record->Bytes()) != kRelatedItemsTable) {
        return items;
    }
    const Bytes payload = TopicRecordPayload(record->Bytes());
    const int count = TopicRecordEntryCount(record->Bytes());
    if (count < 0) {
        return items;
    }
    // One past the payload's last byte; it bounds the walk to the next entry.
    const char* limit = reinterpret_cast<const char*>(payload.data() + payload.size());
    std::uint32_t offset = 0;
    for (int i = 0; i < count; ++i) {
        // The 8 fixed bytes must be inside the payload before any field is read.
        if (offset + RelatedItemFields::kText > payload.size()) {
            return {}; // an entry that runs past the record
        }
        const Bytes entry = payload.subspan(offset);
        RelatedItem item{
            S16(entry, RelatedItemFields::kReference), S16(entry, RelatedItemFields::kPrecaution),
            S16(entry, RelatedItemFields::kTopicId), S16(entry, RelatedItemFields::kLink),
            TextAt(payload, offset + RelatedItemFields::kText)};
        if (item.text == nullptr ||
            NextPackedRecord(&offset, RelatedItemFields::kStep, item.text, 1, limit) == 0) {
            return {};
        }
        items.push_back(item);
    }
    return items;
}

int GetPrecautionName(const TopicTables& tables, int key, std::string* buffer) {
    if (buffer == nullptr) {
        return 0;
    }
    *buffer = " ";
    for (const PrecautionEntry& entry : tables.precautions) {
        // The first entry with the key wins, in table order.
        if (entry.key == key) {
            buffer->append(entry.name);
            return 1;
        }
    }
    return 0;
}

int GetTopicNameById(const TopicTables& tables, int topicId, TopicDbRecord** scratch,
                     std::string* buffer) {
    if (buffer == nullptr || scratch == nullptr) {
        return 0;
    }
    *buffer = " ";
    // This replaces the record held in *scratch, or leaves none when no intact topic has the id.
    if (!ReadTopicById(tables, topicId, scratch)) {
        return 0;
    }
    // ReadTopicById succeeds only after ReadTopicView gave a value for this same record, so the
    // optional is not empty here.
    buffer->append(ReadTopicView(*scratch, tables.names)->name);
    return 1;
}

const char* GetGroupName(int group) {
    static constexpr const char* kNames[] = {
        "Bacteria/Bacterial Infections",
        "CJD and Other spongiform diseases",
        "Fungi/Fungal Infections",
        "Infectious Syndromes/Conditions",
        "Parasites/Parasitic Infections",
        "Viruses/Viral Infections",
        "Biological Agents",
        "IV Tubing Changes",
        "Sharps Safety",
        "Personal Protective Equipment (PPE)",
        "Spaulding Criteria",
        "Handwashing and Hand Hygiene",
        "TB Respiratory Protection",
        "Ventilator Circuit Changes",
    };
    // Groups are numbered from 1: 3 gives "Fungi/Fungal Infections", while 0 and 15 give "Unknown
    // Group".
    if (group < 1 || group > static_cast<int>(std::size(kNames))) {
        return "Unknown Group";
    }
    return kNames[group - 1];
}
