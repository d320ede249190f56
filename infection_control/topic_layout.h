// The byte layout of the topic file's records, defined once: the reader in
// infection_control and the writer in tools/writer both use these offsets.
// Every integer is little-endian; records sit in a PdbFile container.
#pragma once

#include <cstddef>
#include <cstdint>

namespace topic_layout {

inline constexpr char kTopicFileName[] = "CEBrevDB-Clnx.pdb";

// Record header, at the start of every record.
inline constexpr std::size_t kEntryCountOffset = 8; // signed 16-bit
inline constexpr std::size_t kSubIdOffset = 10;     // unsigned 16-bit
inline constexpr std::size_t kTypeOffset = 12;      // signed 8-bit
inline constexpr std::size_t kHeaderSize = 16;      // the payload starts here
static_assert(kEntryCountOffset + 2 <= kSubIdOffset && kSubIdOffset + 2 <= kTypeOffset &&
              kTypeOffset + 1 <= kHeaderSize);

enum RecordType : std::int8_t {
    kTopicRecord = 1,
    kSynonymTable = 2,
    kPrecautionTable = 3,
    kGroupTable = 4,
    kRelatedItemsTable = 5,
    kAltNameTable = 6,
    kAlphaIndex = 7,
    kStringPool = 8,
};

// Type 1, one per topic; offsets from the payload start.
struct TopicFields {
    static constexpr std::size_t kKey = 0;         // unsigned 64-bit, the "SNX:" id
    static constexpr std::size_t kTopicId = 10;    // signed 16-bit
    static constexpr std::size_t kNameOffset = 12; // signed 16-bit into the string pool
    static constexpr std::size_t kCategory = 14;   // unsigned 8-bit
    static constexpr std::size_t kTexts = 16;      // the texts, one after the other
    static constexpr int kTextCount = 12;
};
static_assert(TopicFields::kKey + 8 <= TopicFields::kTopicId &&
              TopicFields::kTopicId + 2 == TopicFields::kNameOffset &&
              TopicFields::kNameOffset + 2 == TopicFields::kCategory &&
              TopicFields::kCategory + 1 < TopicFields::kTexts);

// The texts of a topic, in the order they are stored.
enum TopicText : int {
    kDescription = 0,
    kOccurrence = 1,
    kIsolationNote = 2,
    kReservoir = 3,
    kTransmission = 4,
    kIncubation = 5,
    kInfectionControl = 6,
    kIsolationSpecification = 7,
    kExposureManagement = 8,
    kClinicalFindings = 9,
    kTreatment = 10,
    kSearchOnly = 11,
};
static_assert(kSearchOnly + 1 == TopicFields::kTextCount);

// Fixed-size table entries; offsets from the entry start.
struct SynonymFields {
    static constexpr std::size_t kSize = 8;
    static constexpr std::size_t kTopicId = 2;
    static constexpr std::size_t kNameOffset = 4;
};
struct PrecautionFields {
    static constexpr std::size_t kSize = 8;
    static constexpr std::size_t kCode = 0;
    static constexpr std::size_t kKey = 2;
    static constexpr std::size_t kNameOffset = 4;
};
struct GroupFields {
    static constexpr std::size_t kSize = 10;
    static constexpr std::size_t kReference = 0;
    static constexpr std::size_t kTopicId = 2;
    static constexpr std::size_t kNameOffset = 4;
    static constexpr std::size_t kGroup = 8; // signed 8-bit
};
struct AltNameFields {
    static constexpr std::size_t kSize = 6;
    static constexpr std::size_t kTopicId = 0;
    static constexpr std::size_t kNameOffset = 2;
};
struct AlphaFields {
    static constexpr std::size_t kSize = 8;
    static constexpr std::size_t kTopicId = 0;
    static constexpr std::size_t kNameOffset = 2;
    static constexpr std::size_t kKind = 6; // signed 8-bit
};
static_assert(SynonymFields::kNameOffset + 2 <= SynonymFields::kSize);
static_assert(PrecautionFields::kNameOffset + 2 <= PrecautionFields::kSize);
static_assert(GroupFields::kNameOffset + 2 <= GroupFields::kGroup &&
              GroupFields::kGroup + 1 <= GroupFields::kSize);
static_assert(AltNameFields::kNameOffset + 2 <= AltNameFields::kSize);
static_assert(AlphaFields::kNameOffset + 2 <= AlphaFields::kKind &&
              AlphaFields::kKind + 1 <= AlphaFields::kSize);

// Type 5: entries of variable size. The fixed fields, then one text; the next
// entry starts at the smallest multiple of 4 (from the first entry) that
// leaves at least one byte after the text's terminator.
struct RelatedItemFields {
    static constexpr std::size_t kReference = 0;  // signed 16-bit
    static constexpr std::size_t kPrecaution = 2; // signed 16-bit precaution key
    static constexpr std::size_t kTopicId = 4;    // signed 16-bit
    static constexpr std::size_t kLink = 6;       // signed 16-bit, 0 plain
    static constexpr std::size_t kText = 8;
    // The walk's step: the fixed part, the terminator and the byte after it.
    static constexpr int kStep = 10;
    static constexpr std::size_t kAlignment = 4;
};
static_assert(RelatedItemFields::kLink + 2 == RelatedItemFields::kText &&
              RelatedItemFields::kText + 2 == RelatedItemFields::kStep);

// Where the next related item starts for a text of `textLength` bytes.
constexpr std::size_t RelatedItemSize(std::size_t textLength) {
    const std::size_t raw = textLength + RelatedItemFields::kStep;
    return (raw + RelatedItemFields::kAlignment - 1) / RelatedItemFields::kAlignment *
           RelatedItemFields::kAlignment;
}
static_assert(RelatedItemSize(0) == 12 && RelatedItemSize(2) == 12 && RelatedItemSize(3) == 16);

// Name offsets are signed 16-bit: the string pool holds at most this many bytes.
inline constexpr std::size_t kStringPoolMax = 0x8000;

} // namespace topic_layout
