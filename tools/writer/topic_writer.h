// The topic file, laid out as the infection-control program reads it
// (infection_control/topic_layout.h): the string pool, the six tables and one
// record per topic, in a PdbFile container.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "infection_control/topic_layout.h"
#include "tools/writer/byte_writer.h"

namespace writer {

struct TopicSource {
    std::uint64_t key = 0;
    std::int16_t topicId = 0;
    std::string name;
    std::uint8_t category = 0;
    std::array<std::string, topic_layout::TopicFields::kTextCount> texts;
};
struct SynonymSource {
    std::int16_t topicId = 0;
    std::string name;
};
struct PrecautionSource {
    std::int16_t code = 0;
    std::int16_t key = 0;
    std::string name;
};
struct GroupSource {
    std::int16_t reference = 0;
    std::int16_t topicId = 0;
    std::string name;
    std::int8_t group = 0;
};
struct AltNameSource {
    std::int16_t topicId = 0;
    std::string name;
};
struct AlphaSource {
    std::int16_t topicId = 0;
    std::string name;
    std::int8_t kind = 0;
};
struct RelatedItemSource {
    std::int16_t reference = 0;
    std::int16_t precautionKey = 0;
    std::int16_t topicId = 0;
    std::int16_t link = 0;
    std::string text;
};

// Everything the topic file holds, each table in its file order.
struct TopicFileContent {
    std::vector<TopicSource> topics;
    std::vector<SynonymSource> synonyms;
    std::vector<PrecautionSource> precautions;
    std::vector<GroupSource> groups;
    std::vector<AltNameSource> altNames;
    std::vector<AlphaSource> alphaIndex;
    std::vector<RelatedItemSource> relatedItems;
};

// A record: the 16-byte header with the entry count, sub-id and type, then
// the payload.
Bytes BuildTopicDbRecord(std::int8_t type, std::int16_t entryCount,
                         std::span<const unsigned char> payload, std::uint16_t subId = 0);

// The records in file order: the string pool, the group, synonym,
// precaution, related-items, alphabetical and alternative-name tables, then
// the topics. Names are stored once each in the pool. Nothing (and the
// reason) when a text holds a zero byte, the pool passes what 16-bit offsets
// reach, or a table has more entries than its count holds.
std::optional<std::vector<Bytes>> BuildTopicRecords(const TopicFileContent& content,
                                                    std::string* reason = nullptr);

// The whole file; nothing as for the records, or when they do not fit a PdbFile.
std::optional<Bytes> BuildTopicFile(const TopicFileContent& content, std::uint32_t creationTime,
                                    std::string* reason = nullptr);

} // namespace writer
