#include "tools/writer/topic_writer.h"

#include <limits>
#include <map>

#include "tools/writer/pdb_writer.h"

namespace writer {

namespace {

using namespace topic_layout;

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
        if (name.find('\0') != std::string::npos) {
            Fail(reason, "the name '" + name + "' holds a zero byte");
            return std::nullopt;
        }
        if (auto found = offsets_.find(name); found != offsets_.end()) {
            return found->second;
        }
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
    if (count > static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max())) {
        return Fail(reason, std::string("the ") + table + " has more entries than its count holds");
    }
    return true;
}

// Zeros up to `size` bytes counted from `start`.
void PadEntry(ByteWriter& out, std::size_t start, std::size_t size) {
    if (out.Size() < start + size) {
        out.Zeros(start + size - out.Size());
    }
}

} // namespace

Bytes BuildTopicDbRecord(std::int8_t type, std::int16_t entryCount,
                         std::span<const unsigned char> payload, std::uint16_t subId) {
    ByteWriter record;
    record.Zeros(kEntryCountOffset);
    record.I16(entryCount).U16(subId).I8(type);
    record.Zeros(kHeaderSize - record.Size());
    record.Raw(payload);
    return record.Take();
}

std::optional<std::vector<Bytes>> BuildTopicRecords(const TopicFileContent& content,
                                                    std::string* reason) {
    PoolBuilder pool;
    std::vector<Bytes> records;

    ByteWriter groups;
    for (const GroupSource& g : content.groups) {
        auto name = pool.Add(g.name, reason);
        if (!name) {
            return std::nullopt;
        }
        const std::size_t start = groups.Size();
        PadEntry(groups, start, GroupFields::kReference);
        groups.I16(g.reference);
        PadEntry(groups, start, GroupFields::kTopicId);
        groups.I16(g.topicId);
        PadEntry(groups, start, GroupFields::kNameOffset);
        groups.I16(*name);
        PadEntry(groups, start, GroupFields::kGroup);
        groups.I8(g.group);
        PadEntry(groups, start, GroupFields::kSize);
    }
    ByteWriter synonyms;
    for (const SynonymSource& s : content.synonyms) {
        auto name = pool.Add(s.name, reason);
        if (!name) {
            return std::nullopt;
        }
        const std::size_t start = synonyms.Size();
        PadEntry(synonyms, start, SynonymFields::kTopicId);
        synonyms.I16(s.topicId);
        PadEntry(synonyms, start, SynonymFields::kNameOffset);
        synonyms.I16(*name);
        PadEntry(synonyms, start, SynonymFields::kSize);
    }
    ByteWriter precautions;
    for (const PrecautionSource& p : content.precautions) {
        auto name = pool.Add(p.name, reason);
        if (!name) {
            return std::nullopt;
        }
        const std::size_t start = precautions.Size();
        PadEntry(precautions, start, PrecautionFields::kCode);
        precautions.I16(p.code);
        PadEntry(precautions, start, PrecautionFields::kKey);
        precautions.I16(p.key);
        PadEntry(precautions, start, PrecautionFields::kNameOffset);
        precautions.I16(*name);
        PadEntry(precautions, start, PrecautionFields::kSize);
    }
    ByteWriter related;
    for (const RelatedItemSource& r : content.relatedItems) {
        if (r.text.find('\0') != std::string::npos) {
            Fail(reason, "a related item's text holds a zero byte");
            return std::nullopt;
        }
        const std::size_t start = related.Size();
        PadEntry(related, start, RelatedItemFields::kReference);
        related.I16(r.reference);
        PadEntry(related, start, RelatedItemFields::kPrecaution);
        related.I16(r.precautionKey);
        PadEntry(related, start, RelatedItemFields::kTopicId);
        related.I16(r.topicId);
        PadEntry(related, start, RelatedItemFields::kLink);
        related.I16(r.link);
        PadEntry(related, start, RelatedItemFields::kText);
        related.Text(r.text);
        PadEntry(related, start, RelatedItemSize(r.text.size()));
    }
    ByteWriter alpha;
    for (const AlphaSource& a : content.alphaIndex) {
        auto name = pool.Add(a.name, reason);
        if (!name) {
            return std::nullopt;
        }
        const std::size_t start = alpha.Size();
        PadEntry(alpha, start, AlphaFields::kTopicId);
        alpha.I16(a.topicId);
        PadEntry(alpha, start, AlphaFields::kNameOffset);
        alpha.I16(*name);
        PadEntry(alpha, start, AlphaFields::kKind);
        alpha.I8(a.kind);
        PadEntry(alpha, start, AlphaFields::kSize);
    }
    ByteWriter altNames;
    for (const AltNameSource& a : content.altNames) {
        auto name = pool.Add(a.name, reason);
        if (!name) {
            return std::nullopt;
        }
        const std::size_t start = altNames.Size();
        PadEntry(altNames, start, AltNameFields::kTopicId);
        altNames.I16(a.topicId);
        PadEntry(altNames, start, AltNameFields::kNameOffset);
        altNames.I16(*name);
        PadEntry(altNames, start, AltNameFields::kSize);
    }
    std::vector<Bytes> topics;
    for (const TopicSource& t : content.topics) {
        auto name = pool.Add(t.name, reason);
        if (!name) {
            return std::nullopt;
        }
        ByteWriter payload;
        PadEntry(payload, 0, TopicFields::kKey);
        payload.U64(t.key);
        PadEntry(payload, 0, TopicFields::kTopicId);
        payload.I16(t.topicId);
        PadEntry(payload, 0, TopicFields::kNameOffset);
        payload.I16(*name);
        PadEntry(payload, 0, TopicFields::kCategory);
        payload.U8(t.category);
        PadEntry(payload, 0, TopicFields::kTexts);
        for (const std::string& text : t.texts) {
            if (text.find('\0') != std::string::npos) {
                Fail(reason, "a text of the topic '" + t.name + "' holds a zero byte");
                return std::nullopt;
            }
            payload.Text(text);
        }
        topics.push_back(BuildTopicDbRecord(kTopicRecord, 0, payload.Data()));
    }

    const struct {
        const char* table;
        std::size_t count;
    } counts[] = {{"group table", content.groups.size()},
                  {"synonym table", content.synonyms.size()},
                  {"precaution table", content.precautions.size()},
                  {"related-items table", content.relatedItems.size()},
                  {"alphabetical index", content.alphaIndex.size()},
                  {"alternative-name table", content.altNames.size()}};
    for (const auto& c : counts) {
        if (!CountFits(c.count, c.table, reason)) {
            return std::nullopt;
        }
    }
    auto count = [](std::size_t n) { return static_cast<std::int16_t>(n); };
    records.push_back(BuildTopicDbRecord(kStringPool, 0, pool.Data()));
    records.push_back(BuildTopicDbRecord(kGroupTable, count(content.groups.size()), groups.Data()));
    records.push_back(
        BuildTopicDbRecord(kSynonymTable, count(content.synonyms.size()), synonyms.Data()));
    records.push_back(BuildTopicDbRecord(kPrecautionTable, count(content.precautions.size()),
                                         precautions.Data()));
    records.push_back(
        BuildTopicDbRecord(kRelatedItemsTable, count(content.relatedItems.size()), related.Data()));
    records.push_back(
        BuildTopicDbRecord(kAlphaIndex, count(content.alphaIndex.size()), alpha.Data()));
    records.push_back(
        BuildTopicDbRecord(kAltNameTable, count(content.altNames.size()), altNames.Data()));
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
    if (!file) {
        Fail(reason, "the records do not fit a data file");
    }
    return file;
}

} // namespace writer
