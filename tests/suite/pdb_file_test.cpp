/*
 * Tests reading the suite's PDB databases: finding a knowledge-base record by type, sub-id and
 * owner both straight from the file and in an image loaded once into memory, copying and freeing
 * records, and reading creation time and version from the file header. Files are built with the
 * writer tools into a temporary device folder. RecordSearch gives each record one marker byte
 * after its 86-byte header so results can be told apart, and Found checks that both search paths
 * return the same record. Missing files, null, empty or ".." paths and short files give null, -1
 * or 0.
 */
#include "suite/allocation.h"
#include "suite/pdb_file.h"
#include "tests/platform/temp_device_folder.h"
#include "tools/writer/pdb_writer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using writer::BuildKbRecord;
using writer::Bytes;
using writer::KbRecordHeader;

const char16_t* const kDb = u"\\Program Files\\Clinaxis\\CEGermivexDB-Clnx.pdb";

// A knowledge base of records (type, sub-id, owner), each with one marker
// byte after its header so that the test can tell which one came back.
class RecordSearch : public ::testing::Test {
  protected:
    // Markers count 0, 1, 2 and so on in the order given, so the marker found is the record's
    // index. In each header the second number is matched as owner, the third as type and the
    // fourth as sub-id, as the cases below show.
    void Write(std::initializer_list<KbRecordHeader> headers) {
        writer::PdbFileImage image;
        unsigned char marker = 0;
        for (const KbRecordHeader& header : headers) {
            const unsigned char entries[] = {marker++};
            image.records.push_back(BuildKbRecord(header, entries));
        }
        Bytes file = *writer::BuildPdbFile(image);
        folder.WriteDeviceFile("Program Files/Clinaxis/CEGermivexDB-Clnx.pdb",
                               std::string(file.begin(), file.end()));
    }

    // The marker of the record found, or -1; the search in the file's image
    // finds the same record.
    int Found(std::int8_t type, std::uint16_t subId, int start, std::uint64_t owner) {
        // Searches the loaded image first and keeps its marker, frees the image, which nulls the
        // pointer, then searches the file; the two must agree on found or not found and on the
        // marker.
        PdbImage* image = LoadPdbImage(kDb);
        EXPECT_NE(image, nullptr);
        const int index = FindImageRecord(image, type, subId, start, owner);
        int inPlace = -1;
        if (index >= 0) {
            // 87 bytes: the 86-byte header plus the single marker byte at index 86.
            EXPECT_EQ(image->Record(static_cast<std::size_t>(index)).size(), 87u);
            inPlace = image->Record(static_cast<std::size_t>(index))[86];
        }
        FreePdbImage(&image);
        EXPECT_EQ(image, nullptr);

        KbRecord* record = FindDatabaseRecord(type, subId, start, owner, kDb);
        if (record == nullptr) {
            EXPECT_EQ(inPlace, -1);
            return -1;
        }
        EXPECT_EQ(record->length, 87u);
        int marker = record->bytes[86];
        EXPECT_EQ(inPlace, marker);
        FreeRecord(&record);
        EXPECT_EQ(record, nullptr);
        return marker;
    }

    TempDeviceFolder folder;
};

TEST_F(RecordSearch, MatchesTypeSubIdAndOwner) {
    Write({{1, 100, 3, 0}, {1, 200, 3, 0}, {1, 200, 70, 316}, {1, 200, 70, 0}, {1, 300, 70, 316}});
    struct Case {
        std::int8_t type;
        std::uint16_t subId;
        int start;
        std::uint64_t owner;
        int found;
    };
    // Owner 0 matches any owner and a nonzero owner must match exactly; the first match at or
    // after start is returned, e.g. type 70, sub-id 316, start 3 skips record 2 and finds 4.
    const Case cases[] = {
        {3, 0, 0, 0, 0},    // owner 0: the first of the type, whatever its owner
        {3, 0, 0, 200, 1},  // another owner is passed over
        {70, 316, 0, 0, 2}, // the sub-id is matched
        {70, 0, 0, 0, 3},   //
        {70, 316, 3, 0, 4}, // the search begins at the start index
        {70, 316, 0, 300, 4}, {9, 0, 0, 0, -1}, // no record of the type
        {70, 412, 0, 0, -1},                    // no record of the sub-id
        {3, 0, 5, 0, -1},                       // start at the record count
        {3, 0, 99, 0, -1},                      // start past it
        {3, 0, -1, 0, -1},                      // a negative start reads nothing
        {-1, 0, 0, 0, -1},                      // a negative type never matches
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Found(c.type, c.subId, c.start, c.owner), c.found)
            << int(c.type) << " " << c.subId << " " << c.start << " " << c.owner;
    }
}

TEST_F(RecordSearch, TypesAboveTheSignedRangeCannotBeSearchedFor) {
    // The stored types 0xFFFF, 0xFF80 and 128 lie outside int8; searching with -1 or -128 matches
    // none of them.
    Write({{1, 0, 0xFFFF, 0}, {1, 0, 0xFF80, 0}, {1, 0, 128, 0}});
    EXPECT_EQ(Found(-1, 0, 0, 0), -1);
    EXPECT_EQ(Found(-128, 0, 0, 0), -1);
}

TEST_F(RecordSearch, MissingFilesAndBadPathsGiveNull) {
    Write({{1, 0, 3, 0}});
    // A missing file, an empty or null path and a relative path with ".." all give null, while the
    // real file still yields record 0.
    EXPECT_EQ(FindDatabaseRecord(3, 0, 0, 0, u"\\Program Files\\Clinaxis\\Missing.pdb"), nullptr);
    EXPECT_EQ(FindDatabaseRecord(3, 0, 0, 0, u""), nullptr);
    EXPECT_EQ(FindDatabaseRecord(3, 0, 0, 0, nullptr), nullptr);
    EXPECT_EQ(FindDatabaseRecord(3, 0, 0, 0, u"..\\CEGermivexDB-Clnx.pdb"), nullptr);
    EXPECT_EQ(Found(3, 0, 0, 0), 0);
    for (const char16_t* path : {u"\\Program Files\\Clinaxis\\Missing.pdb", u"", u"..\\x.pdb"}) {
        EXPECT_EQ(LoadPdbImage(path), nullptr);
    }
    EXPECT_EQ(LoadPdbImage(nullptr), nullptr);
    // The image functions accept null: FindImageRecord gives -1, CopyImageRecord gives null and
    // FreePdbImage returns normally.
    EXPECT_EQ(FindImageRecord(nullptr, 3, 0, 0, 0), -1);
    EXPECT_EQ(CopyImageRecord(nullptr, 0), nullptr);
    FreePdbImage(nullptr);
}

TEST_F(RecordSearch, ImageKeepsTheWholeFileAfterItsOneRead) {
    Write({{1, 0, 3, 0}, {1, 0, 4, 0}});
    PdbImage* image = LoadPdbImage(kDb);
    ASSERT_NE(image, nullptr);
    // Nothing is read from the file again: it may go.
    Write({});
    // The image still holds both records of the file as it was when loaded.
    ASSERT_EQ(image->recordCount, 2);
    // Type 4 is found at index 1, and the copy equals the image's record 1 byte for byte, marker 1
    // included.
    KbRecord* copy = CopyImageRecord(image, FindImageRecord(image, 4, 0, 0, 0));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Type(), 4);
    EXPECT_EQ(copy->bytes[86], 1);
    EXPECT_TRUE(std::equal(copy->Bytes().begin(), copy->Bytes().end(), image->Record(1).begin(),
                           image->Record(1).end()));
    FreeRecord(&copy);
    // Index 2 equals the record count and -1 is negative, so both copies give null; a negative
    // start finds nothing either.
    EXPECT_EQ(CopyImageRecord(image, 2), nullptr);
    EXPECT_EQ(CopyImageRecord(image, -1), nullptr);
    EXPECT_EQ(FindImageRecord(image, 4, 0, -1, 0), -1);
    FreePdbImage(&image);
    EXPECT_EQ(image, nullptr);
}

TEST_F(RecordSearch, AnAllocationFailureLosesOnlyThatRecord) {
    Write({{1, 0, 3, 0}, {1, 0, 4, 0}});
    // With the first allocation failing the file search gives null; once the limit is lifted the
    // same search succeeds, so the failure leaves nothing behind. LoadPdbImage under the same
    // failure gives null.
    FailAllocationAfter(0);
    EXPECT_EQ(FindDatabaseRecord(4, 0, 0, 0, kDb), nullptr);
    FailAllocationAfter(-1);
    EXPECT_EQ(Found(4, 0, 0, 0), 1);
    FailAllocationAfter(0);
    EXPECT_EQ(LoadPdbImage(kDb), nullptr);
    FailAllocationAfter(-1);
}

TEST(RecordFree, NullAddressesAndPointersAreHarmless) {
    // FreeRecord takes the address of a pointer, accepts both a null address and a null pointer,
    // and leaves the pointer null.
    FreeRecord(nullptr);
    KbRecord* none = nullptr;
    FreeRecord(&none);
    EXPECT_EQ(none, nullptr);
}

class HeaderReaders : public ::testing::Test {
  protected:
    // Builds a file with no records, carrying only the header's creation time and version.
    void Write(std::uint32_t creation, std::uint16_t version) {
        writer::PdbFileImage image;
        image.creationTime = creation;
        image.version = version;
        Bytes file = *writer::BuildPdbFile(image);
        folder.WriteDeviceFile("Program Files/Clinaxis/CEGermivexTimestamp.pdb",
                               std::string(file.begin(), file.end()));
    }
    const char16_t* path = u"\\Program Files\\Clinaxis\\CEGermivexTimestamp.pdb";
    TempDeviceFolder folder;
};

TEST_F(HeaderReaders, CreationTimeIsCountedFrom1970) {
    struct Case {
        std::uint32_t stored;
        std::int32_t unix;
    };
    // 2082844800 reads as 0, values below it go negative, and a stored 0 wraps to the uint32
    // difference taken as int32.
    const Case cases[] = {
        {2082844800u, 0}, // the epoch itself reads as 0, like a missing file
        {2082844800u + 1700000000u, 1700000000},
        {writer::PdbTimeFromUnix(86400), 86400},
        {2082844799u, -1},
        {0, static_cast<std::int32_t>(0u - 2082844800u)},
    };
    for (const Case& c : cases) {
        Write(c.stored, 7);
        EXPECT_EQ(ReadPdbCreationTime(path), c.unix) << c.stored;
        // The version comes from the same header and does not change with the creation time.
        EXPECT_EQ(ReadPdbVersion(path), 7);
    }
}

TEST_F(HeaderReaders, UnreadableFilesGiveZero) {
    // No file has been written yet, so both readers give 0; null and empty paths do too.
    EXPECT_EQ(ReadPdbCreationTime(path), 0);
    EXPECT_EQ(ReadPdbVersion(path), 0);
    EXPECT_EQ(ReadPdbCreationTime(nullptr), 0);
    EXPECT_EQ(ReadPdbVersion(u""), 0);
    Write(2082844800u + 5000u, 3);
    std::string whole =
        TempDeviceFolder::ReadHostFile(folder.ProgramFolder() + "/CEGermivexTimestamp.pdb");
    // Cut to its first 79 bytes, the file makes both readers give 0, the same as a missing file.
    folder.WriteDeviceFile("Program Files/Clinaxis/CEGermivexTimestamp.pdb", whole.substr(0, 79));
    EXPECT_EQ(ReadPdbCreationTime(path), 0);
    EXPECT_EQ(ReadPdbVersion(path), 0);
}

} // namespace
