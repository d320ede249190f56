// The PdbFile container, the record search and the header readers over
// damaged files: each either reads what an independent check of the bytes
// says is there or fails as documented, and never reads outside the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "suite/concept_ids.h"
#include "suite/pdb_file.h"
#include "suite/pdb_layout.h"
#include "tests/fuzz/demo_kb.h"
#include "tests/fuzz/mutator.h"
#include "tests/platform/temp_device_folder.h"
#include "tools/writer/pdb_writer.h"

using namespace concepts;

namespace {

using namespace pdb_layout;
using Bytes = std::vector<unsigned char>;

// The device path the readers open. kDeviceFile names the same file relative to the temporary
// device folder, and Fuzz writes each damaged file there before the readers run.
constexpr char16_t kPath[] = u"\\Program Files\\Clinaxis\\Fuzz.pdb";
constexpr char kDeviceFile[] = "Program Files/Clinaxis/Fuzz.pdb";

// The record offsets the container should accept, or nothing for a file it
// should refuse, worked out from the bytes alone.
std::optional<std::vector<std::uint32_t>> ExpectedOffsets(const Bytes& file) {
    // A file shorter than the header the readers load is refused outright, whatever its bytes say.
    if (file.size() < kHeaderReadSize) {
        return std::nullopt;
    }
    // The count is 16 bits, so a damaged header can ask for up to 65535 entries. The list's end
    // follows from it, for example kRecordListOffset + 3 * kRecordEntrySize for three records.
    std::size_t count = LoadU16(&file[kRecordCountOffset]);
    std::size_t listEnd = kRecordListOffset + count * kRecordEntrySize;
    if (listEnd > file.size()) {
        return std::nullopt;
    }
    std::vector<std::uint32_t> offsets;
    // The first offset must not lie inside the list itself. Each later offset must not go back
    // before the one before it.
    std::uint32_t previous = static_cast<std::uint32_t>(listEnd);
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t offset = LoadU32(&file[kRecordListOffset + i * kRecordEntrySize]);
        // An offset equal to the file size is accepted and gives an empty record. For example,
        // offsets 100, 100 and 120 in a 120-byte file, with the list ending by 100, give records
        // of 0, 20 and 0 bytes.
        if (offset < previous || offset > file.size()) {
            return std::nullopt;
        }
        offsets.push_back(offset);
        previous = offset;
    }
    return offsets;
}

// Two seed files: one with no records, and one whose records take several shapes. These are a
// record with entries, one carrying kSyndromeBioterrorism for the owner searches, a 5-byte record,
// the first shape again, and an empty record.
std::vector<Bytes> WriterSeeds() {
    std::vector<Bytes> seeds;
    writer::PdbFileImage empty{"Empty", 0, 1, writer::PdbTimeFromUnix(0), {}};
    seeds.push_back(*writer::BuildPdbFile(empty));

    writer::PdbFileImage image{"Seeds", 8, 7, writer::PdbTimeFromUnix(1'000'000'000), {}};
    const unsigned char entries[] = {1, 2, 3, 4, 0, 'a', 'b', 0};
    image.records.push_back(writer::BuildKbRecord({1, 0, 2, 0}, entries));
    image.records.push_back(writer::BuildKbRecord({0, kSyndromeBioterrorism, 3, 0}));
    image.records.push_back({'s', 'h', 'o', 'r', 't'});
    image.records.push_back(writer::BuildKbRecord({2, 0, 70, 5}, entries));
    image.records.push_back({});
    seeds.push_back(*writer::BuildPdbFile(image));
    return seeds;
}

// Overwrites the record count or one record offset with an extreme value.
void DamageRecordList(Mutator& mutator, Bytes& file) {
    if (file.size() < kHeaderReadSize) {
        return;
    }
    // One time in three the 16-bit count is overwritten. Otherwise one 32-bit offset is
    // overwritten.
    if (mutator.OneIn(3)) {
        mutator.Store(file, kRecordCountOffset, mutator.Extreme(), 2);
        return;
    }
    std::size_t count = LoadU16(&file[kRecordCountOffset]);
    // The index runs from 0 to count, so one time in count + 1 the value lands just past the list.
    // Store drops any bytes that would fall past the file's end.
    std::size_t entry = kRecordListOffset + mutator.Below(count + 1) * kRecordEntrySize;
    mutator.Store(file, entry, mutator.Extreme(), 4);
}

// Checks every reader against ExpectedOffsets. It returns whether the file should have opened, so
// that Fuzz can count how many files were read and how many refused.
bool CheckReaders(Mutator& mutator, const Bytes& file) {
    auto expected = ExpectedOffsets(file);
    PdbContainer container;
    // The container must open exactly the files the independent check accepts.
    EXPECT_EQ(container.Open(kPath), expected.has_value());
    if (expected) {
        EXPECT_EQ(container.RecordCount(), expected->size());
        for (std::size_t i = 0; i < expected->size(); ++i) {
            // A record runs to the next record's offset, and the last record runs to the end of
            // the file.
            std::uint32_t end = i + 1 < expected->size() ? (*expected)[i + 1]
                                                         : static_cast<std::uint32_t>(file.size());
            EXPECT_EQ(container.RecordLength(i), end - (*expected)[i]);
            KbRecord* record = container.CopyRecord(i);
            // A missing or short copy ends the check at once, because the comparison below would
            // read the copy's bytes for the expected length.
            if (record == nullptr || record->length != end - (*expected)[i]) {
                ADD_FAILURE() << "record " << i << " not read whole";
                FreeRecord(&record);
                return false;
            }
            EXPECT_TRUE(std::equal(record->Bytes().begin(), record->Bytes().end(),
                                   file.begin() + (*expected)[i]));
            (void)(record->EntryCount() + record->Owner() + record->Type() + record->SubId());
            FreeRecord(&record);
        }
        // One index past the last record must give no length and no copy.
        EXPECT_EQ(container.RecordLength(expected->size()), 0u);
        EXPECT_EQ(container.CopyRecord(expected->size()), nullptr);
    }

    // The image holds the same records, in place.
    PdbImage* image = LoadPdbImage(kPath);
    EXPECT_EQ(image != nullptr, expected.has_value());
    if (image != nullptr && expected) {
        EXPECT_EQ(image->recordCount, expected->size());
        // The loop is also bounded by the image's own count, so that a wrong count fails the
        // expectation above instead of reading past the image.
        for (std::size_t i = 0; i < expected->size() && i < image->recordCount; ++i) {
            std::uint32_t end = i + 1 < expected->size() ? (*expected)[i + 1]
                                                         : static_cast<std::uint32_t>(file.size());
            auto record = image->Record(i);
            EXPECT_EQ(record.size(), end - (*expected)[i]);
            EXPECT_TRUE(std::equal(record.begin(), record.end(), file.begin() + (*expected)[i]));
        }
        EXPECT_TRUE(image->Record(expected->size()).empty());
    }

    // The search finds a record of the type asked for, or nothing; in the
    // image the same record.
    for (int search = 0; search < 3; ++search) {
        // Most searches ask for a type from 1 to 4. One in four asks for any byte, which as an
        // int8_t can be negative.
        auto type =
            static_cast<std::int8_t>(mutator.OneIn(4) ? mutator.Byte() : 1 + mutator.Below(4));
        // The subId takes the low 16 bits of an extreme value, and the start index an extreme
        // value as int, so 0xFFFFFFFF becomes -1.
        auto subId = static_cast<std::uint16_t>(mutator.OneIn(4) ? mutator.Extreme() : 0);
        int start = mutator.OneIn(4) ? static_cast<int>(mutator.Extreme()) : 0;
        std::uint64_t owner = mutator.OneIn(4) ? kSyndromeBioterrorism : 0;
        KbRecord* found = FindDatabaseRecord(type, subId, start, owner, kPath);
        const int index = FindImageRecord(image, type, subId, start, owner);
        // The container's search and the image's search must agree on whether anything matches.
        EXPECT_EQ(index >= 0, found != nullptr);
        if (found != nullptr && index >= 0) {
            auto inPlace = image->Record(static_cast<std::size_t>(index));
            EXPECT_TRUE(std::equal(inPlace.begin(), inPlace.end(), found->Bytes().begin(),
                                   found->Bytes().end()));
        }
        if (found != nullptr) {
            EXPECT_TRUE(expected.has_value());
            // A found record is at least kKbMatchedSize long, so the fields compared below lie
            // inside it. A type of -1 is compared as 0xFFFF.
            EXPECT_GE(found->length, kKbMatchedSize);
            EXPECT_EQ(found->Type(), static_cast<std::uint16_t>(type));
            EXPECT_EQ(found->SubId(), subId);
            if (owner != 0) {
                EXPECT_EQ(found->Owner(), owner);
            }
        }
        FreeRecord(&found);
    }
    FreePdbImage(&image);

    // Both header readers read the header alone and give 0 for a file too short to hold it.
    bool header = file.size() >= kHeaderReadSize;
    EXPECT_EQ(ReadPdbVersion(kPath), header ? LoadU16(&file[kVersionOffset]) : 0);
    EXPECT_EQ(
        ReadPdbCreationTime(kPath),
        header ? static_cast<std::int32_t>(LoadU32(&file[kCreationTimeOffset]) - kEpochDifference)
               : 0);
    return expected.has_value();
}

// Each round starts from a random seed file. In half the rounds the record list is damaged and in
// half the bytes are mutated, so about one round in four reads an undamaged seed.
void Fuzz(const std::vector<Bytes>& seeds, std::uint32_t seed, int iterations) {
    TempDeviceFolder folder;
    Mutator mutator(seed);
    int opened = 0;
    for (int i = 0; i < iterations; ++i) {
        Bytes file = seeds[mutator.Below(seeds.size())];
        if (mutator.OneIn(2)) {
            DamageRecordList(mutator, file);
        }
        if (mutator.OneIn(2)) {
            mutator.Mutate(file);
        }
        folder.WriteDeviceFile(kDeviceFile, std::string(file.begin(), file.end()));
        // The trace names the iteration in any failure, and the fixed seed lets that iteration be
        // reproduced.
        SCOPED_TRACE("iteration " + std::to_string(i));
        opened += CheckReaders(mutator, file) ? 1 : 0;
        // The run stops at the first failing file, so one fault does not repeat hundreds of times.
        if (testing::Test::HasFailure()) {
            return;
        }
    }
    // Both the refusal and the reading of damaged records are reached.
    EXPECT_GT(opened, iterations / 10);
    EXPECT_LT(opened, iterations - iterations / 10);
}

TEST(PdbFileFuzz, WriterBuiltFilesDamagedAnyWay) {
    Fuzz(WriterSeeds(), 0x5eed0001u, 600);
}

TEST(PdbFileFuzz, DemonstrationKnowledgeBaseDamagedAnyWay) {
    // The demonstration knowledge base must have been built without error, or there is nothing to
    // damage.
    ASSERT_TRUE(DemoKb().error.empty()) << DemoKb().error;
    Fuzz({DemoKb().file}, 0x5eed0002u, 200);
}

// A null or empty path gives 0 from the header readers and no record from the search.
TEST(PdbFileFuzz, HeaderReadersRefuseAMissingOrEmptyPath) {
    EXPECT_EQ(ReadPdbVersion(nullptr), 0);
    EXPECT_EQ(ReadPdbCreationTime(u""), 0);
    EXPECT_EQ(FindDatabaseRecord(2, 0, 0, 0, nullptr), nullptr);
}

} // namespace
