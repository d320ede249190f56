/*
 * Checks the writer side of the PDB container against the suite's own readers. Images built with
 * BuildPdbFile, BuildKbRecord and the entry tables are installed in a temporary device folder and
 * read back through FindDatabaseRecord, ReadPdbVersion and ReadPreferenceRecord. The RoundTrip
 * fixture owns that folder, installs a file at the path kDb names, and copies each found record
 * out before freeing it. The layout tests compare raw bytes with the pdb_layout offsets.
 * DamagedFile patches or cuts a good three-record file to show the reader finds nothing for
 * misplaced offsets, truncation or a record count too large for the file.
 */
#include "suite/pdb_file.h"
#include "suite/pdb_layout.h"
#include "suite/record_file.h"
#include "tests/platform/temp_device_folder.h"
#include "tools/writer/entry_tables.h"
#include "tools/writer/pdb_writer.h"

#include <gtest/gtest.h>

namespace {

using namespace writer;

// Device path of the database that Install writes, spelled with backslashes from the device root;
// every read in RoundTrip and DamagedFile looks here.
const char16_t* const kDb = u"\\Program Files\\Clinaxis\\CEGermivexDB-Clnx.pdb";

Bytes Entries(std::initializer_list<unsigned char> bytes) {
    return Bytes(bytes);
}

class RoundTrip : public ::testing::Test {
  protected:
    void Install(const Bytes& file) {
        folder.WriteDeviceFile("Program Files/Clinaxis/CEGermivexDB-Clnx.pdb",
                               std::string(file.begin(), file.end()));
    }
    // Copies the found record out before FreeRecord releases it; a missing record gives empty
    // Bytes, the same as an empty record would.
    Bytes Read(std::int8_t type, std::uint16_t subId = 0, std::uint64_t owner = 0) {
        KbRecord* record = FindDatabaseRecord(type, subId, 0, owner, kDb);
        if (record == nullptr) {
            return {};
        }
        Bytes bytes(record->bytes, record->bytes + record->length);
        FreeRecord(&record);
        return bytes;
    }
    TempDeviceFolder folder;
};

TEST_F(RoundTrip, EveryRecordComesBackWholeTheLastToTheEndOfTheFile) {
    FixedEntryTable fixed(6);
    ASSERT_TRUE(fixed.Add(Entries({1, 2, 3, 4, 5, 6})));
    ASSERT_TRUE(fixed.Add(Entries({7})));
    PackedEntryTable packed(10);
    const unsigned char head[9] = {9, 8, 7, 6, 5, 4, 3, 2, 1};
    ASSERT_TRUE(packed.Add(head, {"abcdefg"}));
    ASSERT_TRUE(packed.Add(head, {"", "xyz"}));

    PdbFileImage image;
    image.name = "CEGermivexDB";
    image.version = 3;
    image.creationTime = PdbTimeFromUnix(1700000000);
    // The header fields are entry count, owner, type and subId, in that order, as the layout test
    // below checks offset by offset.
    image.records.push_back(BuildKbRecord({2, 0x0102030405060708ull, 51, 0}, fixed.Data()));
    image.records.push_back(BuildKbRecord({2, 77, 70, 316}, packed.Data()));
    image.records.push_back(BuildKbRecord({0, 0, 9, 0})); // header only, last in the file
    std::optional<Bytes> file = BuildPdbFile(image);
    ASSERT_TRUE(file.has_value());
    Install(*file);

    EXPECT_EQ(Read(51), image.records[0]);
    EXPECT_EQ(Read(70, 316), image.records[1]);
    EXPECT_EQ(Read(9), image.records[2]);
    // Owner 0 matched records of any owner above, while a nonzero owner must match: 78 misses the
    // record owned by 77.
    EXPECT_EQ(Read(70, 316, 78), Bytes{});

    KbRecord* record = FindDatabaseRecord(51, 0, 0, 0x0102030405060708ull, kDb);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->EntryCount(), 2);
    EXPECT_EQ(record->Owner(), 0x0102030405060708ull);
    EXPECT_EQ(record->Type(), 51);
    EXPECT_EQ(record->SubId(), 0);
    // 86 header bytes plus two six-byte entries: the one-byte entry {7} still takes a full slot of
    // the table's width.
    EXPECT_EQ(record->length, 86u + 12u);
    FreeRecord(&record);
    EXPECT_EQ(ReadPdbVersion(kDb), 3);
    // The creation time comes back as the same Unix seconds that PdbTimeFromUnix was given.
    EXPECT_EQ(ReadPdbCreationTime(kDb), 1700000000);
}

TEST(WriterLayout, ContainerAndRecordHeaderFieldsSitWhereTheReadersLook) {
    PdbFileImage image;
    image.name = std::string(40, 'N'); // cut to leave a terminating zero
    image.attributes = 0x0A0B;
    image.version = 0x0102;
    image.creationTime = 0x11223344;
    image.records = {Bytes{0xAA}, Bytes{0xBB, 0xCC}};
    Bytes file = *BuildPdbFile(image);
    using namespace pdb_layout;
    // After two list entries come two more bytes, then the one- and two-byte records.
    ASSERT_EQ(file.size(), kRecordListOffset + 2 * kRecordEntrySize + 2 + 3);
    EXPECT_EQ(file[kNameSize - 2], 'N');
    EXPECT_EQ(file[kNameSize - 1], 0);
    EXPECT_EQ(LoadU16(&file[kAttributesOffset]), 0x0A0B);
    EXPECT_EQ(LoadU16(&file[kVersionOffset]), 0x0102);
    EXPECT_EQ(LoadU32(&file[kCreationTimeOffset]), 0x11223344u);
    EXPECT_EQ(LoadU16(&file[kRecordCountOffset]), 2);
    // The first record begins right after those two bytes, at 96, and the second one byte later,
    // at 97, because the first holds one byte.
    EXPECT_EQ(LoadU32(&file[kRecordListOffset]), 96u);
    EXPECT_EQ(LoadU32(&file[kRecordListOffset + kRecordEntrySize]), 97u);
    EXPECT_EQ(file[96], 0xAA);

    Bytes record = BuildKbRecord({5, 0x8877665544332211ull, 0x1234, 0x5678}, Bytes{0xEE});
    ASSERT_EQ(record.size(), kKbHeaderSize + 1);
    EXPECT_EQ(LoadU16(&record[kKbEntryCountOffset]), 5);
    EXPECT_EQ(LoadU64(&record[kKbOwnerOffset]), 0x8877665544332211ull);
    EXPECT_EQ(LoadU16(&record[kKbTypeOffset]), 0x1234);
    EXPECT_EQ(LoadU16(&record[kKbSubIdOffset]), 0x5678);
    EXPECT_EQ(record[kKbHeaderSize], 0xEE);

    // An empty file still holds the header the readers take.
    EXPECT_EQ(BuildPdbFile(PdbFileImage{})->size(), kHeaderReadSize);
    PdbFileImage tooMany;
    // 65536 records would not fit the 16-bit record count, so the build fails instead of writing a
    // wrong count.
    tooMany.records.resize(65536);
    EXPECT_FALSE(BuildPdbFile(tooMany).has_value());
}

TEST(WriterLayout, PackedEntriesEndOnAMultipleOfFour) {
    // Each entry is the 9-byte head, then each string with its terminating zero, padded so the
    // next entry starts on a multiple of four.
    PackedEntryTable table(10);
    const unsigned char head[9] = {};
    ASSERT_TRUE(table.Add(head, {"abcdefg"})); // 9 + 8 = 17, up to 20
    EXPECT_EQ(table.Data().size(), 20u);
    ASSERT_TRUE(table.Add(head, {"ab"})); // 20 + 9 + 3 = 32
    EXPECT_EQ(table.Data().size(), 32u);
    ASSERT_TRUE(table.Add(head, {"a", "bc", ""})); // 32 + 9 + 2 + 3 + 1 = 47, up to 48
    EXPECT_EQ(table.Data().size(), 48u);
    EXPECT_EQ(table.Count(), 3u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&table.Data()[9])), "abcdefg");
    // The third entry starts at 32; its head ends at 41, and 'a' with its zero ends at 43, where
    // 'bc' begins.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&table.Data()[43])), "bc");
    const unsigned char shortHead[8] = {};
    // An 8-byte head and a string holding a zero are both refused, and neither failed Add changes
    // the count.
    EXPECT_FALSE(table.Add(shortHead, {"x"}));
    EXPECT_FALSE(table.Add(head, {std::string_view("a\0b", 3)}));
    EXPECT_EQ(table.Count(), 3u);

    FixedEntryTable fixed(4);
    // An entry longer than the width is refused, while shorter ones are accepted and filled out to
    // it.
    EXPECT_FALSE(fixed.Add(Entries({1, 2, 3, 4, 5})));
    EXPECT_EQ(fixed.Count(), 0u);
}

TEST(WriterLayout, FixedSlotFilesReadBackThroughTheSlotReader) {
    TempDeviceFolder folder;
    std::optional<Bytes> file =
        BuildFixedSlotFile(4, {Bytes{0x3C, 0x01, 1}, DeletedSlot(4), Bytes{'A', 'B', 'C', 'D'}});
    ASSERT_TRUE(file.has_value());
    // Three four-byte slots with nothing before them give 12 bytes.
    ASSERT_EQ(file->size(), 12u);
    folder.WriteDeviceFile("GeneralPref-Clnx", std::string(file->begin(), file->end()));
    unsigned char slot[4] = {};
    int size = 4;
    EXPECT_EQ(ReadPreferenceRecord(u"GeneralPref-Clnx", 0, slot, &size, 1, 0), 1);
    // The three-byte slot reads back filled out with a zero to the slot width.
    EXPECT_EQ(Bytes(slot, slot + 4), (Bytes{0x3C, 0x01, 1, 0}));
    // The deleted slot reads as 0, as if nothing were stored there.
    EXPECT_EQ(ReadPreferenceRecord(u"GeneralPref-Clnx", 1, slot, &size, 1, 0), 0);
    EXPECT_EQ(ReadPreferenceRecord(u"GeneralPref-Clnx", 2, slot, &size, 1, 0), 1);
    EXPECT_EQ(Bytes(slot, slot + 4), (Bytes{'A', 'B', 'C', 'D'}));
    EXPECT_FALSE(BuildFixedSlotFile(4, {Bytes(5, 0)}).has_value());
    EXPECT_FALSE(BuildFixedSlotFile(0, {}).has_value());
}

// Damaged files: the reader must find nothing, without a crash, and never
// allocate more than the file holds.
class DamagedFile : public RoundTrip {
  protected:
    void SetUp() override {
        PdbFileImage image;
        image.records.push_back(BuildKbRecord({1, 0, 3, 0}, Bytes{1, 2, 3, 4}));
        image.records.push_back(BuildKbRecord({1, 0, 4, 0}, Bytes{5, 6}));
        image.records.push_back(BuildKbRecord({1, 0, 5, 0}, Bytes{7}));
        // Three records of types 3, 4 and 5 with 4, 2 and 1 data bytes, the last one ending the
        // file.
        good = *BuildPdbFile(image);
    }
    // Installs the file with record list entry i pointing at `offset`.
    void WithOffset(std::size_t index, std::uint32_t offset) {
        Bytes file = good;
        // List entries are eight bytes apart, with the offset in their first four.
        pdb_layout::StoreU32(&file[pdb_layout::kRecordListOffset + index * 8], offset);
        Install(file);
    }
    Bytes good;
};

TEST_F(DamagedFile, OffsetsOutOfPlaceMakeTheWholeFileUnreadable) {
    std::uint32_t first = pdb_layout::LoadU32(&good[pdb_layout::kRecordListOffset]);
    struct Case {
        const char* what;
        std::size_t index;
        std::uint32_t offset;
    };
    // One bad entry makes all three records unreadable, even those whose own entries are intact.
    // 'Below the previous record' points the third entry back at the first record's offset, so the
    // offsets no longer rise.
    const Case cases[] = {
        {"before the record list", 0, 80},
        {"inside the header", 0, 4},
        {"below the previous record", 2, first},
        {"past the end of the file", 1, static_cast<std::uint32_t>(good.size() + 1)},
        {"far past the end", 2, 0xFFFFFFF0u},
    };
    for (const Case& c : cases) {
        WithOffset(c.index, c.offset);
        for (std::int8_t type : {3, 4, 5}) {
            EXPECT_TRUE(Read(type).empty()) << c.what << " type " << int(type);
        }
    }
    // The unchanged file reads.
    Install(good);
    EXPECT_FALSE(Read(5).empty());
}

TEST_F(DamagedFile, TruncatedFilesAndCountsPastTheEnd) {
    std::uint32_t last = pdb_layout::LoadU32(&good[pdb_layout::kRecordListOffset + 16]);
    // Cut inside the last record: it ends at the end of the file, and a record
    // too short to hold the tested fields cannot match.
    Install(Bytes(good.begin(), good.begin() + last + 30));
    // The last record runs to the end of the file, so a cut 30 bytes in gives a 30-byte record
    // that still carries the fields Read tests.
    EXPECT_EQ(Read(5).size(), 30u);
    Install(Bytes(good.begin(), good.begin() + last + 20));
    // 20 bytes are too few for those fields, so type 5 is not found, while type 4 before the cut
    // still is.
    EXPECT_TRUE(Read(5).empty());
    EXPECT_FALSE(Read(4).empty());
    // Cut before the last record begins: its offset lies past the end.
    Install(Bytes(good.begin(), good.begin() + last - 1));
    EXPECT_TRUE(Read(3).empty());
    // Cut inside the record list, or inside the header.
    Install(Bytes(good.begin(), good.begin() + 90));
    EXPECT_TRUE(Read(3).empty());
    Install(Bytes(good.begin(), good.begin() + 79));
    EXPECT_TRUE(Read(3).empty());
    Install(Bytes{});
    EXPECT_TRUE(Read(3).empty());
    // A record count that runs the list past the end of the file.
    Bytes counted = good;
    // 0xFFFF list entries need far more bytes than the file holds.
    pdb_layout::StoreU16(&counted[pdb_layout::kRecordCountOffset], 0xFFFF);
    Install(counted);
    EXPECT_TRUE(Read(3).empty());
}

TEST_F(DamagedFile, EmptyAndZeroLengthRecordsAreSkipped) {
    PdbFileImage image;
    image.records = {Bytes{}, Bytes(10, 0), BuildKbRecord({0, 0, 6, 0})};
    Install(*BuildPdbFile(image));
    // A header-only record is 86 bytes, the header size the layout test counts.
    EXPECT_EQ(Read(6).size(), 86u);
    EXPECT_TRUE(Read(0).empty()); // the short records cannot match type 0
}

} // namespace
