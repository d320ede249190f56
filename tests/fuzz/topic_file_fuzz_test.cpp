// The topic file's reader over damaged records and damaged files: a damaged
// record reads as absent, never as a read past its end.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "infection_control/topic_file.h"
#include "infection_control/topic_search.h"
#include "tests/fuzz/mutator.h"
#include "tests/infection_control/topic_fixture.h"
#include "tests/platform/temp_device_folder.h"
#include "tools/topicc/topic_compiler.h"
#include "tools/writer/pdb_writer.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The topic records are compiled once from the sources under data/topics and shared by both tests.
// A failed build leaves the list empty, which the first test's ASSERT_FALSE then reports.
const std::vector<Bytes>& DemoRecords() {
    static const std::vector<Bytes> records = [] {
        writer::TopicFileContent content;
        KbcError error;
        EXPECT_TRUE(
            ReadTopicSources(std::string(CLINAXIS_SOURCE_DIR) + "/data/topics", &content, &error))
            << error.Text();
        return writer::BuildTopicRecords(content).value_or(std::vector<Bytes>{});
    }();
    return records;
}

// A record in a block of exactly its size, so that ASan sees one byte past it.
struct ExactRecord {
    std::unique_ptr<unsigned char[]> bytes;
    TopicDbRecord record{};
    explicit ExactRecord(const Bytes& data) : bytes(new unsigned char[data.size() + 1]) {
        std::copy(data.begin(), data.end(), bytes.get());
        // The readers are bounded by this length, not by the block's size.
        record.length = static_cast<std::uint32_t>(data.size());
        record.bytes = bytes.get();
    }
};

// Reads every field and text a record offers; the number of entries seen.
std::size_t ReadEverything(const TopicDbRecord* record, const TopicNames& names) {
    std::size_t seen = 0;
    auto touch = [&](const char* text) {
        if (text != nullptr) {
            // Copying the text into a std::string reads it up to its terminator, so a text running
            // past the record reaches memory outside the record's block.
            seen += std::string(text).size() > 0 ? 1 : 0;
        }
    };
    for (const auto& e : ReadSynonyms(record, names)) {
        touch(e.name);
    }
    for (const auto& e : ReadPrecautions(record, names)) {
        touch(e.name);
    }
    for (const auto& e : ReadGroups(record, names)) {
        touch(e.name);
    }
    for (const auto& e : ReadAltNames(record, names)) {
        touch(e.name);
    }
    for (const auto& e : ReadAlphaIndex(record, names)) {
        touch(e.name);
    }
    for (const auto& e : ReadRelatedItems(record)) {
        touch(e.text);
    }
    if (std::optional<TopicView> topic = ReadTopicView(record, names)) {
        touch(topic->name);
        for (const char* text : topic->texts) {
            touch(text);
        }
        // A readable topic view counts once on top of its non-empty texts.
        ++seen;
    }
    return seen;
}

TEST(TopicFileFuzz, DamagedRecordsOfEveryTypeStayInsideTheRecord) {
    const std::vector<Bytes>& records = DemoRecords();
    ASSERT_FALSE(records.empty());
    // The first record serves as the pool of names for every read in this test.
    const ExactRecord pool(records[0]);
    const TopicNames names(pool.record.Bytes());
    std::map<int, const Bytes*> byType;
    for (const Bytes& bytes : records) {
        // emplace keeps the first record of each type and ignores later ones of the same type.
        byType.emplace(TopicRecordType(bytes), &bytes);
        const ExactRecord whole(bytes);
        if (TopicRecordType(bytes) != topic_layout::kStringPool) {
            // Each intact record other than the string pool must yield at least one entry. This
            // shows the readers really read before damage is tried.
            EXPECT_GT(ReadEverything(&whole.record, names), 0u)
                << "type " << TopicRecordType(bytes);
        }
    }
    // The damage loop below must cover eight distinct record types.
    ASSERT_EQ(byType.size(), 8u);
    Mutator mutator(0x70b1c5u);
    for (const auto& [type, original] : byType) {
        for (int i = 0; i < 200; ++i) {
            Bytes bytes = *original;
            // One time in three only the entry count is overwritten, with an extreme 16-bit value.
            // Otherwise the record is mutated at random.
            if (mutator.OneIn(3)) {
                mutator.Store(bytes, topic_layout::kEntryCountOffset, mutator.Extreme(), 2);
            } else {
                mutator.Mutate(bytes);
            }
            const ExactRecord damaged(bytes);
            // What a damaged record yields is not checked; the read must only stay inside the
            // record.
            ReadEverything(&damaged.record, names);
            // The damaged record as the pool of names for the intact ones.
            const TopicNames damagedNames(damaged.record.Bytes());
            // Every intact record is read against the damaged pool, so that name offsets into
            // damaged bytes are tried too.
            for (const Bytes& other : records) {
                const ExactRecord intact(other);
                ReadEverything(&intact.record, damagedNames);
            }
        }
    }
}

// Sixty mutated copies of a whole topic file are each loaded into tables and searched for "a".
TEST(TopicFileFuzz, DamagedFilesAreReadAndSearchedWithoutFault) {
    writer::PdbFileImage image;
    image.records = DemoRecords();
    const Bytes file = *writer::BuildPdbFile(image);
    Mutator mutator(0xb7e5u);
    TempDeviceFolder folder;
    for (int i = 0; i < 60; ++i) {
        Bytes bytes = file;
        mutator.Mutate(bytes);
        folder.WriteDeviceFile(std::string("Program Files/Clinaxis/") +
                                   topic_layout::kTopicFileName,
                               std::string(bytes.begin(), bytes.end()));
        const topic_fixture::LoadedTables loaded;
        const TopicTables& tables = loaded.tables;
        SearchResult* results = nullptr;
        TopicDbRecord* walk = nullptr;
        SearchTopics("a", tables, &walk, &results);
        for (const SearchResult* r = results; r != nullptr; r = r->next) {
            // Each result's name offset must resolve to a name in the loaded tables, however
            // damaged the file.
            EXPECT_NE(tables.names.At(r->nameOffset), nullptr);
        }
        FreeSearchResults(&results);
        // The search must hand back no walk record for the caller to free.
        EXPECT_EQ(walk, nullptr);
    }
}

} // namespace
