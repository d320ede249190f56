#include "infection_control/topic_file.h"

#include <cstring>

#include "suite/allocation.h"
#include "suite/conversion.h"
#include "suite/pdb_file.h"
#include "suite/pdb_layout.h"
#include "suite/program_paths.h"

namespace {

using namespace topic_layout;
using Bytes = std::span<const unsigned char>;

std::int16_t S16(Bytes bytes, std::size_t offset) {
    return static_cast<std::int16_t>(pdb_layout::LoadU16(&bytes[offset]));
}

// The NUL-terminated text at `offset`, or null when none ends inside the bytes.
const char* TextAt(Bytes bytes, std::size_t offset) {
    if (offset >= bytes.size()) {
        return nullptr;
    }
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
    if (count < 0 || static_cast<std::size_t>(count) * entrySize > payload.size()) {
        return entries;
    }
    entries.reserve(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
        Entry entry = read(payload.subspan(i * entrySize, entrySize));
        entry.name = names.At(entry.nameOffset);
        if (entry.name == nullptr) {
            return {};
        }
        entries.push_back(entry);
    }
    return entries;
}

} // namespace

void FreeTopicDbRecord(TopicDbRecord** record) {
    if (record == nullptr || *record == nullptr) {
        return;
    }
    SuiteFree(*record);
    *record = nullptr;
}

int TopicRecordType(Bytes record) {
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

int ReadTopicDbRecord(int type, int subId, int start, TopicDbRecord** record) {
    if (record == nullptr) {
        return -1;
    }
    FreeTopicDbRecord(record);
    PdbContainer container;
    if (start < 0 || !container.Open(kTopicFilePath)) {
        return -1;
    }
    for (std::size_t i = static_cast<std::size_t>(start); i < container.RecordCount(); ++i) {
        const std::uint32_t length = container.RecordLength(i);
        if (length < kHeaderSize) {
            continue; // too short to hold the header, so never the one asked for
        }
        void* block = SuiteAlloc(sizeof(TopicDbRecord) + length);
        if (block == nullptr) {
            continue;
        }
        auto* candidate = static_cast<TopicDbRecord*>(block);
        candidate->length = length;
        candidate->bytes = static_cast<unsigned char*>(block) + sizeof(TopicDbRecord);
        if (container.ReadRecord(i, std::span<unsigned char>(candidate->bytes, length)) &&
            TopicRecordSubId(candidate->Bytes()) == (subId & 0xFFFF) &&
            TopicRecordType(candidate->Bytes()) == type) {
            *record = candidate;
            return static_cast<int>(i);
        }
        SuiteFree(block);
    }
    return -1;
}

const char* TopicNames::At(int offset) const {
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
    const char* limit = reinterpret_cast<const char*>(payload.data() + payload.size());
    std::uint32_t offset = 0;
    for (int i = 0; i < count; ++i) {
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
        if (entry.key == key) {
            buffer->append(entry.name);
            return 1;
        }
    }
    return 0;
}

int GetTopicNameById(const TopicNames& names, int topicId, TopicDbRecord** scratch,
                     std::string* buffer) {
    if (buffer == nullptr || scratch == nullptr) {
        return 0;
    }
    *buffer = " ";
    std::string name;
    const bool found = ReadTopicWhere(names, scratch, [&](const TopicView& topic) {
        if (topic.topicId != topicId) {
            return false;
        }
        name = topic.name;
        return true;
    });
    buffer->append(name);
    return found ? 1 : 0;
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
    if (group < 1 || group > static_cast<int>(std::size(kNames))) {
        return "Unknown Group";
    }
    return kNames[group - 1];
}
