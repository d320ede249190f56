// The topic file, held open as the program holds it, against its writer, and
// its defined failures on records that are short, damaged or absent.
#include <gtest/gtest.h>

#include <filesystem>

#include "infection_control/topic_file.h"
#include "infection_control/topic_search.h"
#include "tests/infection_control/topic_fixture.h"
#include "tools/writer/byte_writer.h"

namespace {

using namespace topic_fixture;
using namespace topic_layout;

// Frees the held record when the scope ends. Each loop iteration gets its own owner, so every Read
// starts from a null record.
struct RecordOwner {
    TopicDbRecord* record = nullptr;
    ~RecordOwner() { FreeTopicDbRecord(&record); }
};

// Every decoded table is compared against the fixture's content. For example, precautions[1] is
// the second entry written, with key 2, and groups[2] is the "Delta second entry" row, with
// reference 5 in group 1.
TEST(TopicFile, EveryTableAndTopicReadsBackAsWritten) {
    TempDeviceFolder folder;
    const writer::TopicFileContent content = Content();
    Install(folder, content);
    LoadedTables loaded;
    const TopicTables& t = loaded.tables;

    ASSERT_EQ(t.precautions.size(), 3u);
    EXPECT_EQ(t.precautions[1].key, 2);
    EXPECT_STREQ(t.precautions[1].name, "Droplet Precautions");
    ASSERT_EQ(t.synonyms.size(), 2u);
    EXPECT_EQ(t.synonyms[1].topicId, kBeta);
    EXPECT_STREQ(t.synonyms[1].name, "Zeta synonym");
    ASSERT_EQ(t.groups.size(), 4u);
    EXPECT_EQ(t.groups[2].reference, 5);
    EXPECT_EQ(t.groups[2].group, 1);
    EXPECT_STREQ(t.groups[3].name, "Beta entry");
    ASSERT_EQ(t.altNames.size(), 3u);
    EXPECT_STREQ(t.altNames[2].name, "Alfa");
    ASSERT_EQ(t.alphaIndex.size(), 4u);
    EXPECT_EQ(t.alphaIndex[1].kind, 5);
    ASSERT_EQ(t.relatedItems.size(), 5u);
    for (std::size_t i = 0; i < content.relatedItems.size(); ++i) {
        const auto& want = content.relatedItems[i];
        EXPECT_EQ(t.relatedItems[i].reference, want.reference) << i;
        EXPECT_EQ(t.relatedItems[i].precautionKey, want.precautionKey) << i;
        EXPECT_EQ(t.relatedItems[i].topicId, want.topicId) << i;
        EXPECT_EQ(t.relatedItems[i].link, want.link) << i;
        EXPECT_EQ(t.relatedItems[i].text, want.text) << i;
    }
    // A name stored once is shared by every entry that has it.
    EXPECT_EQ(t.synonyms[0].nameOffset, t.alphaIndex[0].nameOffset);

    // Each topic is read back by id through TopicHolder. Its key, category, name and every one of
    // its kTextCount texts must match the source.
    for (const writer::TopicSource& want : content.topics) {
        TopicHolder topic(t, want.topicId);
        ASSERT_TRUE(topic.view) << want.name;
        EXPECT_EQ(topic.view->key, want.key);
        EXPECT_EQ(topic.view->category, want.category);
        EXPECT_EQ(topic.view->name, want.name);
        for (int i = 0; i < TopicFields::kTextCount; ++i) {
            EXPECT_EQ(topic.view->Text(i), want.texts[static_cast<std::size_t>(i)]);
        }
    }
}

// Records of types 8, 1, 3, 1 (sub-id 4), 1; the last runs to the end of the
// file and is the only one long enough for a topic's fields.
struct MixedRecord {
    int type;
    int subId;
    std::size_t payload;
};
// Records sit at indexes 0 to 4 in this order, and the start and found values below are these
// indexes. Every payload byte is 7.
constexpr MixedRecord kMixedRecords[] = {{kStringPool, 0, 3},
                                         {kTopicRecord, 0, 3},
                                         {kPrecautionTable, 0, 3},
                                         {kTopicRecord, 4, 3},
                                         {kTopicRecord, 0, 300}};

// Each record is built with a second argument of 0 and its own sub-id. The list goes through the
// raw-record Install, so the file holds only these five records and no decoded tables.
void InstallMixedRecords(const TempDeviceFolder& folder) {
    std::vector<writer::Bytes> records;
    for (const MixedRecord& r : kMixedRecords) {
        records.push_back(
            writer::BuildTopicDbRecord(r.type, 0, writer::Bytes(r.payload, 7), r.subId));
    }
    Install(folder, records);
}

// Read returns the index of the first record at or after start with both the type and the sub-id,
// or -1, and sets the record only when it finds one. From start 2, type 1 skips index 3 because
// its sub-id is 4, and finds index 4. A start of -1 finds nothing rather than scanning from 0.
TEST(TopicFile, RecordsAreFoundByTypeAndSubIdFromTheStartIndex) {
    TempDeviceFolder folder;
    InstallMixedRecords(folder);
    TopicFile file;
    ASSERT_TRUE(file.Open());
    struct Case {
        int type;
        int subId;
        int start;
        int found;
    };
    const Case cases[] = {
        {kTopicRecord, 0, 0, 1},  {kTopicRecord, 0, 2, 4}, {kTopicRecord, 4, 0, 3},
        {kTopicRecord, 0, 5, -1}, {kGroupTable, 0, 0, -1}, {kTopicRecord, 0, -1, -1},
    };
    for (const Case& c : cases) {
        RecordOwner owner;
        EXPECT_EQ(file.Read(c.type, c.subId, c.start, &owner.record), c.found)
            << c.type << "/" << c.subId << " from " << c.start;
        EXPECT_EQ(owner.record != nullptr, c.found >= 0);
    }
    RecordOwner last;
    ASSERT_EQ(file.Read(kTopicRecord, 0, 2, &last.record), 4);
    // The 300-byte payload comes back with its header, so the record is read whole.
    EXPECT_EQ(last.record->length, kHeaderSize + 300);

    // Every type, sub-id and start: the first record at or after the start
    // that has both, read whole.
    const int count = static_cast<int>(std::size(kMixedRecords));
    // Checks Read against a plain scan for each type and sub-id, with every start from -1 to one
    // past the end. The scan's i >= 0 bound makes a start of -1 find nothing, matching Read.
    for (int type : {kTopicRecord, kStringPool, kPrecautionTable, kGroupTable}) {
        for (int subId : {0, 4}) {
            for (int start = -1; start <= count; ++start) {
                int found = -1;
                for (int i = start; i >= 0 && i < count; ++i) {
                    if (kMixedRecords[i].type == type && kMixedRecords[i].subId == subId) {
                        found = i;
                        break;
                    }
                }
                RecordOwner owner;
                ASSERT_EQ(file.Read(type, subId, start, &owner.record), found)
                    << type << "/" << subId << " from " << start;
                ASSERT_EQ(owner.record != nullptr, found >= 0);
                if (found >= 0) {
                    EXPECT_EQ(owner.record->length, kHeaderSize + kMixedRecords[found].payload);
                }
            }
        }
    }
    // Only the records long enough for a topic's fields are topics.
    EXPECT_EQ(file.Topics().size(), 1u);
}

// A file that cannot be opened, or is damaged, has no records; opened again
// so, a file that was held lets its records go.
TEST(TopicFile, AMissingOrDamagedFileHasNoRecords) {
    TempDeviceFolder folder;
    RecordOwner owner;
    TopicFile file;
    // No file is installed yet, so Open fails and every Read gives -1.
    EXPECT_FALSE(file.Open());
    EXPECT_EQ(file.Read(kStringPool, 0, 0, &owner.record), -1);
    // Opening an explicit path to an absent file fails the same way.
    EXPECT_FALSE(file.Open("Program Files\\Clinaxis\\absent.pdb"));
    EXPECT_EQ(file.Read(kStringPool, 0, 0, &owner.record), -1);

    InstallMixedRecords(folder);
    ASSERT_TRUE(file.Open());
    ASSERT_EQ(file.Read(kStringPool, 0, 0, &owner.record), 0);
    // The five bytes "short" replace the installed file. Reopening fails and drops what was held:
    // Read gives -1, the record that was set before comes back null, and no topics remain.
    folder.WriteDeviceFile(std::string("Program Files/Clinaxis/") + kTopicFileName, "short");
    EXPECT_FALSE(file.Open());
    EXPECT_EQ(file.Read(kStringPool, 0, 0, &owner.record), -1);
    EXPECT_EQ(owner.record, nullptr);
    EXPECT_TRUE(file.Topics().empty());
}

// Records built by hand for the damaged cases.
writer::Bytes Pool(const std::string& names) {
    // Builds a string-pool record whose payload is the given bytes, embedded zeros included.
    writer::Bytes bytes(names.begin(), names.end());
    return writer::BuildTopicDbRecord(kStringPool, 0, bytes);
}

// Points one static record at storage, with a length counting the whole buffer, header included.
// Each call overwrites both, so a returned pointer is good only until the next Copy.
TopicDbRecord* Copy(const writer::Bytes& bytes, std::vector<unsigned char>& storage) {
    static TopicDbRecord record;
    storage = bytes;
    record.length = static_cast<std::uint32_t>(storage.size());
    record.bytes = storage.data();
    return &record;
}

TEST(TopicFile, DamagedRecordsReadAsAbsent) {
    // The 12 bytes hold "Good", its terminator at offset 4, then "Unended" at offsets 5 to 11 with
    // no terminator.
    std::vector<unsigned char> poolBytes = Pool(std::string("Good\0Unended", 12));
    TopicDbRecord pool{static_cast<std::uint32_t>(poolBytes.size()), poolBytes.data()};
    const TopicNames names(pool.Bytes());
    EXPECT_STREQ(names.At(0), "Good");
    EXPECT_EQ(names.At(5), nullptr) << "no terminator inside the pool";
    EXPECT_EQ(names.At(-1), nullptr);
    EXPECT_EQ(names.At(4000), nullptr);

    std::vector<unsigned char> storage;
    // Builds a precaution-table record with the given count field and entry bytes, then decodes it
    // against the pool above.
    auto precautions = [&](std::int16_t count, writer::Bytes entries) {
        return ReadPrecautions(
            Copy(writer::BuildTopicDbRecord(kPrecautionTable, count, entries), storage), names);
    };
    const writer::Bytes good = {1, 0, 7, 0, 0, 0, 0, 0}; // key 7, name "Good"
    // It differs from good in a key of 8 and a name offset of 5, which points at the unterminated
    // "Unended".
    const writer::Bytes outside = {1, 0, 8, 0, 5, 0, 0, 0};
    EXPECT_EQ(precautions(1, good).size(), 1u);
    // A count of 2 needs 16 entry bytes, but only 8 are present.
    EXPECT_TRUE(precautions(2, good).empty()) << "entries past the record";
    EXPECT_TRUE(precautions(-1, good).empty()) << "a negative count";
    writer::Bytes two = good;
    two.insert(two.end(), outside.begin(), outside.end());
    // One bad entry out of two empties the whole table; the good entry is not kept.
    EXPECT_TRUE(precautions(2, two).empty()) << "a name outside the pool";
    // A record of the precaution type passed to ReadGroups decodes to nothing.
    EXPECT_TRUE(
        ReadGroups(Copy(writer::BuildTopicDbRecord(kPrecautionTable, 1, good), storage), names)
            .empty())
        << "a record of another type";
    EXPECT_TRUE(ReadSynonyms(nullptr, names).empty());

    // Topics: a short payload, fewer than twelve texts, a name outside the pool.
    writer::ByteWriter topic;
    topic.U64(1).U16(0).I16(5).I16(0).U8(1).U8(0);
    writer::ByteWriter full = topic;
    for (int i = 0; i < TopicFields::kTextCount; ++i) {
        full.Text("t");
    }
    EXPECT_TRUE(ReadTopicView(
        Copy(writer::BuildTopicDbRecord(kTopicRecord, 0, full.Data()), storage), names));
    // Dropping the final byte removes the last text's terminator, so only eleven texts are
    // complete.
    writer::Bytes elevenTexts = full.Data();
    elevenTexts.pop_back();
    EXPECT_FALSE(ReadTopicView(
        Copy(writer::BuildTopicDbRecord(kTopicRecord, 0, elevenTexts), storage), names));
    // Ten bytes hold the U64 and the U16 but cut off the I16 fields that follow.
    writer::Bytes shortPayload(full.Data().begin(), full.Data().begin() + 10);
    EXPECT_FALSE(ReadTopicView(
        Copy(writer::BuildTopicDbRecord(kTopicRecord, 0, shortPayload), storage), names));
    writer::Bytes badName = full.Data();
    // The name offset becomes 5, which points at the unterminated "Unended".
    badName[TopicFields::kNameOffset] = 5;
    EXPECT_FALSE(
        ReadTopicView(Copy(writer::BuildTopicDbRecord(kTopicRecord, 0, badName), storage), names));
    EXPECT_FALSE(ReadTopicView(nullptr, names));
    // Three bytes with no record header, put in place by Copy without building a record.
    writer::Bytes tooShort = {1, 2, 3};
    EXPECT_FALSE(ReadTopicView(Copy(tooShort, storage), names));
}

TEST(TopicFile, RelatedItemsThatRunPastTheRecordGiveNoItems) {
    std::vector<unsigned char> storage;
    writer::ByteWriter items;
    items.I16(1).I16(0).I16(3).I16(0).Text("ab").Zeros(1); // 12 bytes
    // Together the two entries are 21 bytes: 12 for the first, since 8 fixed bytes plus "ab" and
    // its terminator make 11, padded to 12; then 8 fixed bytes plus a lone terminator.
    items.I16(2).I16(0).I16(3).I16(1).Text("");            // 9 bytes: the last needs no padding
    auto read = [&](std::int16_t count, const writer::Bytes& bytes) {
        return ReadRelatedItems(
            Copy(writer::BuildTopicDbRecord(kRelatedItemsTable, count, bytes), storage));
    };
    ASSERT_EQ(read(2, items.Data()).size(), 2u);
    // The second entry's fourth field, written as 1, is read as link.
    EXPECT_EQ(read(2, items.Data())[1].link, 1);
    // A third entry would start at byte 21, which is past the end of the record.
    EXPECT_TRUE(read(3, items.Data()).empty()) << "a third entry past the record";
    writer::Bytes unterminated = items.Data();
    // The removed byte is the second entry's terminator.
    unterminated.pop_back();
    EXPECT_TRUE(read(2, unterminated).empty()) << "a text without its terminator";
    // The first entry ends at byte 12, and the second entry's fixed fields would run to byte 20,
    // past the 16 bytes kept.
    writer::Bytes cutFixed(items.Data().begin(), items.Data().begin() + 16);
    EXPECT_TRUE(read(2, cutFixed).empty()) << "fixed fields cut by the record's end";
    EXPECT_TRUE(read(-2, items.Data()).empty());
}

TEST(TopicFile, NameLookups) {
    TempDeviceFolder folder;
    Install(folder, Content());
    LoadedTables loaded;
    std::string buffer = "old";
    // A key found writes a leading space and the name over the old buffer, and returns 1.
    EXPECT_EQ(GetPrecautionName(loaded.tables, 3, &buffer), 1);
    EXPECT_EQ(buffer, " Contact Precautions");
    // Key 9 is not in the table: the buffer holds only the space, and the call returns 0.
    EXPECT_EQ(GetPrecautionName(loaded.tables, 9, &buffer), 0);
    EXPECT_EQ(buffer, " ");
    EXPECT_EQ(GetPrecautionName(loaded.tables, 1, nullptr), 0);

    TopicDbRecord* scratch = nullptr;
    // GetTopicNameById reads the topic through scratch and writes its name with the same leading
    // space.
    EXPECT_EQ(GetTopicNameById(loaded.tables, kGamma, &scratch, &buffer), 1);
    EXPECT_EQ(buffer, " gamma isolation");
    // After the miss, scratch is left null.
    EXPECT_EQ(GetTopicNameById(loaded.tables, 999, &scratch, &buffer), 0);
    EXPECT_EQ(buffer, " ");
    EXPECT_EQ(scratch, nullptr);

    struct Group {
        int number;
        const char* name;
    };
    // Numbers 1, 7 and 14 are named; 0, 15 and -3, on either side of them, all give "Unknown
    // Group".
    const Group groups[] = {{1, "Bacteria/Bacterial Infections"},
                            {7, "Biological Agents"},
                            {14, "Ventilator Circuit Changes"},
                            {0, "Unknown Group"},
                            {15, "Unknown Group"},
                            {-3, "Unknown Group"}};
    for (const Group& g : groups) {
        EXPECT_STREQ(GetGroupName(g.number), g.name) << g.number;
    }
}

// The topic file as the program holds it: a topic is found by its id (the
// first intact one of that id), and a file cut short under the program reads
// its lost records as absent, never past its end.
TEST(HeldTopicFile, FindsTopicsByIdAndReadsACutFileAsAbsent) {
    TempDeviceFolder folder;
    writer::TopicFileContent content = Content();
    // Delta, stored last, is larger than a read buffer, so that cutting the
    // file takes bytes that were never read.
    content.topics.back().texts[kSearchOnly] = std::string(20000, 'x') + " needle";
    writer::TopicSource second = Topic(kGamma, "gamma again", 1);
    // The second kGamma topic, in category 1, sits right after the first one (category 4) and
    // before Delta.
    content.topics.insert(content.topics.begin() + 3, second);
    Install(folder, content);
    LoadedTables loaded;
    const TopicTables& tables = loaded.tables;

    RecordOwner topic;
    ASSERT_TRUE(ReadTopicById(tables, kGamma, &topic.record));
    EXPECT_STREQ(ReadTopicView(topic.record, tables.names)->name, "gamma isolation");
    // The predicate skips the first kGamma topic, whose category is 4, and takes the one in
    // category 1.
    ASSERT_TRUE(ReadTopicById(tables, kGamma, &topic.record,
                              [](const TopicView& t) { return t.category == 1; }));
    EXPECT_STREQ(ReadTopicView(topic.record, tables.names)->name, "gamma again");
    // The miss also clears the record that was held.
    EXPECT_FALSE(ReadTopicById(tables, 999, &topic.record));
    EXPECT_EQ(topic.record, nullptr);
    ASSERT_TRUE(ReadTopicById(tables, kDelta, &topic.record));
    // Tables without their file have no topics to read.
    TopicTables unheld = tables;
    unheld.file = nullptr;
    EXPECT_FALSE(ReadTopicById(unheld, kDelta, &topic.record));
    EXPECT_EQ(topic.record, nullptr);
    // Even a predicate that accepts every topic finds nothing without a file.
    EXPECT_FALSE(ReadTopicWhere(unheld, &topic.record, [](const TopicView&) { return true; }));
    ASSERT_TRUE(ReadTopicById(tables, kDelta, &topic.record));

    SearchResult* results = nullptr;
    TopicDbRecord* walk = nullptr;
    // "needle" is in Alpha's search-only text and after the 20000 x's in Delta's. The results come
    // in name order: "Alpha fever" before "Delta".
    SearchTopics("needle", tables, &walk, &results);
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->topicId, kAlpha);
    ASSERT_NE(results->next, nullptr);
    EXPECT_EQ(results->next->topicId, kDelta);
    FreeSearchResults(&results);

    const std::string path =
        folder.DeviceRoot() + "/Program Files/Clinaxis/" + std::string(kTopicFileName);
    // Only Delta, the last and longest record, loses bytes. Delta then reads as absent, the search
    // finds only Alpha and leaves walk null, and Beta still reads.
    std::filesystem::resize_file(path, std::filesystem::file_size(path) - 100);
    EXPECT_FALSE(ReadTopicById(tables, kDelta, &topic.record));
    EXPECT_EQ(topic.record, nullptr);
    SearchTopics("needle", tables, &walk, &results);
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->topicId, kAlpha);
    EXPECT_EQ(results->next, nullptr) << "the cut topic is not found";
    FreeSearchResults(&results);
    EXPECT_EQ(walk, nullptr);
    EXPECT_TRUE(ReadTopicById(tables, kBeta, &topic.record));

    // Removed under the program, the held file still reads as it was left.
    std::filesystem::remove(path);
    EXPECT_TRUE(ReadTopicById(tables, kAlpha, &topic.record));
    // Delta stays absent after the removal, just as the cut left it.
    EXPECT_FALSE(ReadTopicById(tables, kDelta, &topic.record));
}

} // namespace
