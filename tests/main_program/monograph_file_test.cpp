// The monograph file, held open as the viewer holds it, against files built
// by the writer library, and against damaged records and files.
#include "main_program/monograph_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "main_program/monograph_layout.h"
#include "suite/concept_ids.h"
#include "suite/pdb_layout.h"
#include "tests/platform/temp_device_folder.h"
#include "tools/writer/monograph_writer.h"
#include "tools/writer/pdb_writer.h"

using namespace concepts;

namespace {

using writer::Bytes;
using writer::MonographImage;

// Where the tests put the file below the device root; Open() with no path finds it there, and the
// same file is the one later removed from ProgramFolder().
constexpr char kDeviceFile[] = "Program Files/Clinaxis/CEMonographDB-ClnX.pdb";

// One text per layout section, each the stem and the section's name, so Section(0) of the
// Penicillin monograph reads "Penicillin Antibiotic".
std::vector<std::string> ElevenSections(const std::string& stem) {
    std::vector<std::string> sections;
    for (int i = 0; i < monograph_layout::kSectionCount; ++i) {
        sections.push_back(stem + " " + monograph_layout::kSectionNames[i]);
    }
    return sections;
}

std::string AsString(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// A literal with its inner zero bytes.
template <std::size_t N> std::string Raw(const char (&text)[N]) {
    // N - 1 drops only the literal's own terminator; building from a plain char pointer would stop
    // at the first inner zero.
    return std::string(text, N - 1);
}

// A record's bytes: the key, then the raw bytes given.
Bytes RawRecord(std::uint64_t key, const std::string& texts) {
    // The key fills the first 8 bytes, least significant byte first as the writer test below
    // shows; the texts follow unchecked, so damaged layouts can be written.
    Bytes record(8);
    pdb_layout::StoreU64(record.data(), key);
    record.insert(record.end(), texts.begin(), texts.end());
    return record;
}

class MonographFile : public ::testing::Test {
  protected:
    // Builds a PDB file straight from record bytes, bypassing the monograph writer's refusals, and
    // writes it where Open() looks.
    void WriteRecords(std::vector<Bytes> records) {
        writer::PdbFileImage image;
        image.records = std::move(records);
        folder.WriteDeviceFile(kDeviceFile, AsString(*writer::BuildPdbFile(image)));
    }
    // The record of the key from the file as it now stands, held anew.
    std::optional<MonographRecord> ReadHeld(std::uint64_t key) {
        // Opening again on each call makes every read see the file as last written; a failed open
        // gives no record.
        if (!file.Open())
            return std::nullopt;
        return file.Read(key);
    }

    TempDeviceFolder folder;
    ::MonographFile file;
};

// Keys range up to the largest 64-bit value, and one monograph has mostly empty sections and an &.
TEST_F(MonographFile, RoundTripsEveryRecordTheWriterBuilds) {
    std::vector<MonographImage> monographs = {
        {kDrugPenicillinVPotassium, ElevenSections("Penicillin")},
        {7, {"", "only & two", "", "", "", "", "", "", "", "", "last"}},
        {18446744073709551615ull, ElevenSections("Largest key")},
    };
    std::optional<Bytes> image = writer::BuildMonographFile(monographs, 0);
    ASSERT_TRUE(image);
    folder.WriteDeviceFile(kDeviceFile, AsString(*image));

    ASSERT_TRUE(file.Open());
    for (const MonographImage& monograph : monographs) {
        std::optional<MonographRecord> record = file.Read(monograph.key);
        ASSERT_TRUE(record) << monograph.key;
        EXPECT_EQ(record->Key(), monograph.key);
        ASSERT_EQ(record->SectionCount(), monograph_layout::kSectionCount);
        for (int s = 0; s < record->SectionCount(); ++s) {
            EXPECT_EQ(record->Section(s), monograph.sections[static_cast<std::size_t>(s)]);
            // The list shows a section straight from the record, as a C text.
            EXPECT_EQ(record->Section(s).data()[record->Section(s).size()], '\0');
            // SectionOffset must locate each section inside the record's own bytes.
            EXPECT_EQ(record->Bytes().substr(record->SectionOffset(s), record->Section(s).size()),
                      record->Section(s));
        }
    }
    // Key 8 lies between stored keys and is absent.
    EXPECT_FALSE(file.Read(8));
    EXPECT_EQ(file.Read(kDrugPenicillinVPotassium)->Section(0), "Penicillin Antibiotic");
}

TEST_F(MonographFile, TheFirstRecordWithTheKeyWins) {
    WriteRecords({*writer::BuildMonographRecord({5, {"first"}}),
                  *writer::BuildMonographRecord({5, {"second"}})});
    EXPECT_EQ(ReadHeld(5)->Section(0), "first");
}

// The file as the viewer holds it: each key's first record, and a file cut
// short under the program reads its lost records as absent.
TEST_F(MonographFile, AHeldFileReadsByKeyAndACutFileAsAbsent) {
    const std::string large(20000, 'x');
    // Key 0 carries no sections, and key 9, written last, holds a 20000-byte section.
    WriteRecords({*writer::BuildMonographRecord({7, {"seven"}}),
                  *writer::BuildMonographRecord({5, {"first"}}),
                  *writer::BuildMonographRecord({5, {"second"}}),
                  *writer::BuildMonographRecord({0, {}}),
                  *writer::BuildMonographRecord({9, {large}})});
    ASSERT_TRUE(file.Open());
    EXPECT_EQ(file.Read(5)->Section(0), "first");
    EXPECT_EQ(file.Read(7)->Section(0), "seven");
    EXPECT_EQ(file.Read(9)->Section(0), large);
    EXPECT_EQ(file.Read(0)->SectionCount(), 0);
    EXPECT_FALSE(file.Read(6).has_value());

    const std::string path = folder.DeviceRoot() + "/" + kDeviceFile;
    // Cutting 100 bytes loses the tail of the last record, key 9, so it reads as absent, while key
    // 5 still reads through the same held file.
    std::filesystem::resize_file(path, std::filesystem::file_size(path) - 100);
    EXPECT_FALSE(file.Read(9).has_value());
    EXPECT_EQ(file.Read(5)->Section(0), "first");

    ::MonographFile missing;
    // A missing path fails to open, and a file that never opened reads nothing.
    EXPECT_FALSE(missing.Open(u"\\Program Files\\Clinaxis\\absent.pdb"));
    EXPECT_FALSE(missing.Read(5).has_value());
}

TEST_F(MonographFile, DamagedRecordsAreReadWithinTheirLength) {
    struct Case {
        const char* what;
        std::string texts; // after the key
        std::vector<std::string> sections;
    };
    // Texts are read only up to the record's end: a last text without its zero byte still counts,
    // and a twelfth text beyond the sections is dropped.
    const Case cases[] = {
        {"the last text lacks its zero byte", Raw("A\0B"), {"A", "B"}},
        {"a record of only some texts", Raw("A\0\0C\0"), {"A", "", "C"}},
        {"no text at all", "", {}},
        {"one unterminated text", "ABC", {"ABC"}},
        {"more texts than sections",
         Raw("0\0"
             "1\0"
             "2\0"
             "3\0"
             "4\0"
             "5\0"
             "6\0"
             "7\0"
             "8\0"
             "9\0"
             "10\0"
             "11\0"),
         {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
    };
    for (const Case& c : cases) {
        WriteRecords({RawRecord(9, c.texts)});
        std::optional<MonographRecord> record = ReadHeld(9);
        ASSERT_TRUE(record) << c.what;
        ASSERT_EQ(record->SectionCount(), static_cast<int>(c.sections.size())) << c.what;
        for (int s = 0; s < record->SectionCount(); ++s) {
            EXPECT_EQ(record->Section(s), c.sections[static_cast<std::size_t>(s)]) << c.what;
            EXPECT_EQ(record->Section(s).data()[record->Section(s).size()], '\0') << c.what;
        }
        // Sections it does not hold show nothing, still as a C text.
        EXPECT_STREQ(record->Section(record->SectionCount()).data(), "") << c.what;
        // A negative index also yields an empty section.
        EXPECT_EQ(record->Section(-1), "") << c.what;
    }
}

TEST_F(MonographFile, ShortRecordsAndDamagedFilesGiveNoRecord) {
    // A record too short for its key is passed over; the next one is found.
    WriteRecords({Bytes{9, 0, 0, 0}, *writer::BuildMonographRecord({9, {"whole"}})});
    EXPECT_EQ(ReadHeld(9)->Section(0), "whole");

    // A record offset past the end of the file makes the file damaged.
    Bytes damaged = *writer::BuildMonographFile({{9, {"x"}}}, 0);
    // The record list offset is overwritten with a value past the end, so opening fails and leaves
    // the file closed.
    pdb_layout::StoreU32(&damaged[pdb_layout::kRecordListOffset], 0xFFFFFF);
    folder.WriteDeviceFile(kDeviceFile, AsString(damaged));
    EXPECT_FALSE(ReadHeld(9));
    EXPECT_FALSE(file.IsOpen());

    // A 5-byte file, a removed file and a null path each fail to open, and a failed open gives no
    // record.
    folder.WriteDeviceFile(kDeviceFile, "short");
    EXPECT_FALSE(ReadHeld(9));
    std::filesystem::remove(folder.ProgramFolder() + "/CEMonographDB-ClnX.pdb");
    EXPECT_FALSE(ReadHeld(9));
    EXPECT_FALSE(file.Open(nullptr));
    EXPECT_FALSE(file.Read(9));
}

TEST(MonographRecordBytes, FewerThanEightBytesHoldNoKeyAndNoSection) {
    // Three bytes cannot hold the 8-byte key, so the key reads 0 and there are no sections, as
    // with a default record.
    MonographRecord record(Raw("\x05\x00\x00"));
    EXPECT_EQ(record.Key(), 0u);
    EXPECT_EQ(record.SectionCount(), 0);
    EXPECT_EQ(MonographRecord().SectionCount(), 0);
}

TEST(MonographWriter, RefusesWhatTheLayoutCannotHold) {
    // The writer refuses a section with an inner zero, 12 sections, and a file whose only section
    // is a lone zero byte.
    EXPECT_FALSE(writer::BuildMonographRecord({1, {Raw("a\0b")}}));
    EXPECT_FALSE(writer::BuildMonographRecord({1, std::vector<std::string>(12, "x")}));
    EXPECT_FALSE(writer::BuildMonographFile({{1, {std::string(1, '\0')}}}, 0));
    // A record is the key least significant byte first, then each section with its zero byte: "a"
    // and its zero, then the empty section's lone zero.
    Bytes record = *writer::BuildMonographRecord({0x0102030405060708ull, {"a", ""}});
    EXPECT_EQ(record, (Bytes{8, 7, 6, 5, 4, 3, 2, 1, 'a', 0, 0}));
}

} // namespace
