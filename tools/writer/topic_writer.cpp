/*
 * Turns the topic content into the records of the topic file. The six tables are written entry by
 * entry, with their names gathered into one shared string pool, and then one record is written per
 * topic. The result is wrapped in a PdbFile. Names enter the pool in the order the tables are
 * written, so that order fixes each name's offset. Every failure reports a reason through an
 * optional string and yields no records.
 */
#include "tools/writer/topic_writer.h"

#include <limits>
#include <map>

#include "tools/writer/pdb_writer.h"

namespace writer {

namespace {

using namespace topic_layout;

// Stores the reason only when the caller asked for one. It returns false so that callers can
// return its result directly.
bool Fail(std::string* reason, std::string text) {
    if (reason != nullptr) {
        *reason = std::move(text);
    }
    return false;
}

// The names, each stored once, addressed by offsets from the pool's start.
class PoolBuilder {
  public:
    std::optional<std::int16_t> Add(const std::string& name, std::string* reason) {
        // Each name is stored zero-terminated, so a zero byte inside it would cut it short and is
        // refused.
        if (name.find('\0') != std::string::npos) {
            Fail(reason, "the name '" + name + "' holds a zero byte");
            return std::nullopt;
        }
        // A name already stored returns its first offset, so a duplicate in any table shares one
        // copy.
        if (auto found = offsets_.find(name); found != offsets_.end()) {
            return found->second;
        }
        // Counts the name and its terminating zero: with 100 bytes used, a 5-character name needs
        // 106 to be no more than kStringPoolMax. The offset is taken before the text is appended,
        // so it points at the name's first byte.
        if (pool_.Size() + name.size() + 1 > kStringPoolMax) {
            Fail(reason, "the names pass the " + std::to_string(kStringPoolMax) +
                             " bytes that the string pool can address");
            return std::nullopt;
        }
        const auto offset = static_cast<std::int16_t>(pool_.Size());
        pool_.Text(name);
        offsets_.emplace(name, offset);
        return offset;
    }
    const Bytes& Data() const { return pool_.Data(); }

  private:
    ByteWriter pool_;
    std::map<std::string, std::int16_t> offsets_;
};

bool CountFits(std::size_t count, const char* table, std::string* reason) {
    // Counts are stored as signed 16-bit values, so at most 32767 entries fit.
    if (count > static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max())) {
        return Fail(reason, std::string("the ") + table + " has more entries than its count holds");
    }
    return true;
}

// Zeros up to `size` bytes counted from `start`.
void PadEntry(ByteWriter& out, std::size_t start, std::size_t size) {
    // Adds nothing when the writer has already reached start + size.
    if (out.Size() < start + size) {
        out.Zeros(start + size - out.Size());
    }
}

// Each entry's name goes to the pool, then `write` lays the entry out from
// its start with the name's offset.
template <typename Entry, typename WriteEntry>
bool WriteNamedEntries(const std::vector<Entry>& entries, PoolBuilder& pool, WriteEntry write,
                       Bytes* table, std::string* reason) {
    ByteWriter out;
    for (const Entry& entry : entries) {
        // A refused name stops the table at once; the pool has already set the reason, and *table
        // is left untouched.
        auto name = pool.Add(entry.name, reason);
        if (!name) {
            return false;
        }
        // The entry's start is the current size, so the field offsets used inside `write` count
        // from this entry.
        write(out, out.Size(), entry, *name);
    }
    *table = out.Take();
    return true;
}

void WriteGroupEntry(ByteWriter& out, std::size_t start, const GroupSource& g, std::int16_t name) {
    // Each pad moves to start plus the field's GroupFields offset before that field is written.
    // The last pad fills the entry to its full size; the other Write*Entry functions below follow
    // the same pattern.
    PadEntry(out, start, GroupFields::kReference);
    out.I16(g.reference);
    PadEntry(out, start, GroupFields::kTopicId);
    out.I16(g.topicId);
    PadEntry(out, start, GroupFields::kNameOffset);
    out.I16(name);
    PadEntry(out, start, GroupFields::kGroup);
    out.I8(g.group);
    PadEntry(out, start, GroupFields::kSize);
}

void WriteSynonymEntry(ByteWriter& out, std::size_t start, const SynonymSource& s,
                       std::int16_t name) {
    PadEntry(out, start, SynonymFields::kTopicId);
    out.I16(s.topicId);
    PadEntry(out, start, SynonymFields::kNameOffset);
    out.I16(name);
    PadEntry(out, start, SynonymFields::kSize);
}

void WritePrecautionEntry(ByteWriter& out, std::size_t start, const PrecautionSource& p,
                          std::int16_t name) {
    PadEntry(out, start, PrecautionFields::kCode);
    out.I16(p.code);
    PadEntry(out, start, PrecautionFields::kKey);
    out.I16(p.key);
    PadEntry(out, start, PrecautionFields::kNameOffset);
    out.I16(name);
    PadEntry(out, start, PrecautionFields::kSize);
}

void WriteAlphaEntry(ByteWriter& out, std::size_t start, const AlphaSource& a, std::int16_t name) {
    PadEntry(out, start, AlphaFields::kTopicId);
    out.I16(a.topicId);
    PadEntry(out, start, AlphaFields::kNameOffset);
    out.I16(name);
    PadEntry(out, start, AlphaFields::kKind);
    out.I8(a.kind);
    PadEntry(out, start, AlphaFields::kSize);
}

void WriteAltNameEntry(ByteWriter& out, std::size_t start, const AltNameSource& a,
                       std::int16_t name) {
    PadEntry(out, start, AltNameFields::kTopicId);
    out.I16(a.topicId);
    PadEntry(out, start, AltNameFields::kNameOffset);
    out.I16(name);
    PadEntry(out, start, AltNameFields::kSize);
}

// Related items hold their text in the entry, not in the pool.
bool WriteRelatedItems(const std::vector<RelatedItemSource>& items, Bytes* table,
                       std::string* reason) {
    ByteWriter out;
    for (const RelatedItemSource& r : items) {
        // The text is stored inline and zero-terminated, so a zero byte inside it is refused.
        if (r.text.find('\0') != std::string::npos) {
            return Fail(reason, "a related item's text holds a zero byte");
        }
        // Offsets within this entry count from its start, which is where the previous entry ended.
        const std::size_t start = out.Size();
        PadEntry(out, start, RelatedItemFields::kReference);
        out.I16(r.reference);
        PadEntry(out, start, RelatedItemFields::kPrecaution);
        out.I16(r.precautionKey);
        PadEntry(out, start, RelatedItemFields::kTopicId);
        out.I16(r.topicId);
        PadEntry(out, start, RelatedItemFields::kLink);
        out.I16(r.link);
        PadEntry(out, start, RelatedItemFields::kText);
        out.Text(r.text);
        // The entry's length depends on its text, so RelatedItemSize of the text length decides
        // where the next entry begins.
        PadEntry(out, start, RelatedItemSize(r.text.size()));
    }
    *table = out.Take();
    return true;
}

// One record a topic: its fields, then its texts in section order.
bool BuildTopicRecordsOf(const std::vector<TopicSource>& topics, PoolBuilder& pool,
                         std::vector<Bytes>* records, std::string* reason) {
    for (const TopicSource& t : topics) {
        auto name = pool.Add(t.name, reason);
        if (!name) {
            return false;
        }
        ByteWriter payload;
        // Each topic's payload starts at 0, so the TopicFields offsets count from the payload. The
        // record header is added afterwards by BuildTopicDbRecord.
        PadEntry(payload, 0, TopicFields::kKey);
        payload.U64(t.key);
        PadEntry(payload, 0, TopicFields::kTopicId);
        payload.I16(t.topicId);
        PadEntry(payload, 0, TopicFields::kNameOffset);
        payload.I16(*name);
        PadEntry(payload, 0, TopicFields::kCategory);
        payload.U8(t.category);
        PadEntry(payload, 0, TopicFields::kTexts);
        // Every slot of the fixed text array is written, an empty one as a single zero byte, so a
        // reader can step through the texts in section order.
        for (const std::string& text : t.texts) {
            if (text.find('\0') != std::string::npos) {
                return Fail(reason, "a text of the topic '" + t.name + "' holds a zero byte");
            }
            payload.Text(text);
        }
        // Topic records carry an entry count of 0 and a sub-id of 0.
        records->push_back(BuildTopicDbRecord(kTopicRecord, 0, payload.Data()));
    }
    return true;
}

bool TableCountsFit(const TopicFileContent& content, std::string* reason) {
    const struct {
        const char* table;
        std::size_t count;
    } counts[] = {{"group table", content.groups.size()},
                  {"synonym table", content.synonyms.size()},
                  {"precaution table", content.precautions.size()},
                  {"related-items table", content.relatedItems.size()},
                  {"alphabetical index", content.alphaIndex.size()},
                  {"alternative-name table", content.altNames.size()}};
    // Runs only after all tables and topics have been written, so an oversized table is reported
    // only when no earlier step failed.
    for (const auto& c : counts) {
        if (!CountFits(c.count, c.table, reason)) {
            return false;
        }
    }
    return true;
}

} // namespace

Bytes BuildTopicDbRecord(std::int8_t type, std::int16_t entryCount,
                         std::span<const unsigned char> payload, std::uint16_t subId) {
    ByteWriter record;
    // The bytes before the entry count are zeros, and the header is zero-filled after the type up
    // to kHeaderSize.
    record.Zeros(kEntryCountOffset);
    record.I16(entryCount).U16(subId).I8(type);
    record.Zeros(kHeaderSize - record.Size());
    record.Raw(payload);
    return record.Take();
}

std::optional<std::vector<Bytes>> BuildTopicRecords(const TopicFileContent& content,
                                                    std::string* reason) {
    // The tables fill the pool in this order, so the names' offsets follow it.
    PoolBuilder pool;
    Bytes groups;
    Bytes synonyms;
    Bytes precautions;
    Bytes related;
    Bytes alpha;
    Bytes altNames;
    std::vector<Bytes> topics;
    // Related items are written between the precaution and alphabetical tables but add nothing to
    // the pool. The topics' names enter last, after every table's names.
    if (!WriteNamedEntries(content.groups, pool, WriteGroupEntry, &groups, reason) ||
        !WriteNamedEntries(content.synonyms, pool, WriteSynonymEntry, &synonyms, reason) ||
        !WriteNamedEntries(content.precautions, pool, WritePrecautionEntry, &precautions, reason) ||
        !WriteRelatedItems(content.relatedItems, &related, reason) ||
        !WriteNamedEntries(content.alphaIndex, pool, WriteAlphaEntry, &alpha, reason) ||
        !WriteNamedEntries(content.altNames, pool, WriteAltNameEntry, &altNames, reason) ||
        !BuildTopicRecordsOf(content.topics, pool, &topics, reason) ||
        !TableCountsFit(content, reason)) {
        return std::nullopt;
    }
    // The narrowing cannot lose entries, since TableCountsFit has passed by this point.
    auto count = [](std::size_t n) { return static_cast<std::int16_t>(n); };
    std::vector<Bytes> records;
    // The pool record goes first, and the tables follow in the same order in which they were
    // written above.
    records.push_back(BuildTopicDbRecord(kStringPool, 0, pool.Data()));
    records.push_back(BuildTopicDbRecord(kGroupTable, count(content.groups.size()), groups));
    records.push_back(BuildTopicDbRecord(kSynonymTable, count(content.synonyms.size()), synonyms));
    records.push_back(
        BuildTopicDbRecord(kPrecautionTable, count(content.precautions.size()), precautions));
    records.push_back(
        BuildTopicDbRecord(kRelatedItemsTable, count(content.relatedItems.size()), related));
    records.push_back(BuildTopicDbRecord(kAlphaIndex, count(content.alphaIndex.size()), alpha));
    records.push_back(BuildTopicDbRecord(kAltNameTable, count(content.altNames.size()), altNames));
    for (Bytes& topic : topics) {
        records.push_back(std::move(topic));
    }
    return records;
}

std::optional<Bytes> BuildTopicFile(const TopicFileContent& content, std::uint32_t creationTime,
                                    std::string* reason) {
    std::optional<std::vector<Bytes>> records = BuildTopicRecords(content, reason);
    if (!records) {
        return std::nullopt;
    }
    PdbFileImage image;
    image.name = "CEBrevDB-Clnx";
    image.creationTime = creationTime;
    image.records = std::move(*records);
    std::optional<Bytes> file = BuildPdbFile(image);
    // BuildPdbFile gives no reason of its own, so one is set here, and the empty result is passed
    // on.
    if (!file) {
        Fail(reason, "the records do not fit a data file");
    }
    return file;
}

} // namespace writer
