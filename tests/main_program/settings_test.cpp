/*
 * Checks the settings files and the data date against a temporary device folder. It covers three
 * things: the general preferences record as four bytes and as a file, the institutions named from
 * the knowledge base's price lists, and the postponing of the data file's date. ReadHostFile reads
 * the exact bytes back on the host side. FileSizeLimit caps the size of files written, so that a
 * write fails partway through. Each failure case checks that the saved file is unchanged and that
 * no other file is left in its folder.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/knowledge_base.h"
#include "main_program/data_age_check.h"
#include "main_program/general_preferences.h"
#include "main_program/institution_screen.h"
#include "suite/concept_ids.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/kb_fixture.h"

using namespace concepts;

namespace {

constexpr char16_t kTimestamp[] = u"\\Program Files\\Clinaxis\\CEGermivexTimestamp.pdb";

// Reads the whole file as bytes; a missing file reads as empty.
std::string ReadHostFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The record is four bytes with the institution's low byte first. For example, 316 is 0x013C, so
// the bytes are 0x3C, then 0x01, then the flag, then a zero byte. Decoding gives the same fields
// back.
TEST(GeneralPreferences, RecordBytesRoundTrip) {
    struct Case {
        GeneralPrefRecord record;
        std::array<unsigned char, 4> bytes;
    };
    const Case cases[] = {
        {{0, 0}, {0, 0, 0, 0}},
        {{316, 1}, {0x3C, 0x01, 1, 0}},
        {{0xFFFF, 0}, {0xFF, 0xFF, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeGeneralPref(c.record), c.bytes);
        const GeneralPrefRecord back = DecodeGeneralPref(c.bytes);
        EXPECT_EQ(back.institutionId, c.record.institutionId);
        EXPECT_EQ(back.hideNonFormulary, c.record.hideNonFormulary);
    }
}

TEST(GeneralPreferences, TheFileHoldsOneRecordAndReadsAsNoneWithoutIt) {
    TempDeviceFolder folder;
    GeneralPrefRecord none = ReadGeneralPreferences();
    EXPECT_EQ(none.institutionId, 0);
    EXPECT_EQ(none.hideNonFormulary, 0);
    // An 8-byte file is written first so that the check below shows that the write leaves exactly
    // the 4 record bytes.
    folder.WriteDeviceFile("GeneralPref-Clnx", std::string("\x3C\x01\x01\x00\x99\x99\x99\x99", 8));
    ASSERT_TRUE(WriteGeneralPreferences({316, 1}));
    EXPECT_EQ(ReadHostFile(folder.DeviceRoot() + "/GeneralPref-Clnx"),
              std::string("\x3C\x01\x01\x00", 4));
    const GeneralPrefRecord back = ReadGeneralPreferences();
    EXPECT_EQ(back.institutionId, 316);
    EXPECT_EQ(back.hideNonFormulary, 1);
}

TEST(GeneralPreferences, AnInstitutionWhoseLowByteIsXSurvivesTheRestart) {
    TempDeviceFolder folder;
    // 'x' (0x78) is the fixed-slot files' deleted mark, but here it is data.
    for (const InstitutionId id : {InstitutionId{120}, InstitutionId{376}, InstitutionId{0xFF78}}) {
        ASSERT_TRUE(WriteGeneralPreferences({id, 1}));
        EXPECT_EQ(ReadHostFile(folder.DeviceRoot() + "/GeneralPref-Clnx"),
                  std::string({'x', static_cast<char>(id >> 8), 1, 0}));
        const GeneralPrefRecord back = ReadGeneralPreferences();
        EXPECT_EQ(back.institutionId, id);
        EXPECT_EQ(back.hideNonFormulary, 1);
    }
    // A file too short for the record still reads as none.
    folder.WriteDeviceFile("GeneralPref-Clnx", "x\x01");
    EXPECT_EQ(ReadGeneralPreferences().institutionId, 0);
}

TEST(GeneralPreferences, AFailedWriteKeepsTheSavedRecord) {
    TempDeviceFolder folder;
    ASSERT_TRUE(WriteGeneralPreferences({316, 1}));
    {
        // Capped at 2 bytes, the 4-byte write cannot complete and reports false.
        FileSizeLimit limit(2);
        EXPECT_FALSE(WriteGeneralPreferences({0, 0}));
    }
    EXPECT_EQ(ReadHostFile(folder.DeviceRoot() + "/GeneralPref-Clnx"),
              std::string("\x3C\x01\x01\x00", 4));
    EXPECT_EQ(ReadGeneralPreferences().institutionId, 316);
    // No leftover file remains beside the preferences file.
    EXPECT_EQ(FolderNames(folder.DeviceRoot()),
              (std::vector<std::string>{"GeneralPref-Clnx", "Program Files"}));
}

// The IDs come back in the order their rows lie. The ids 0 and 316 get names of their own, and the
// others are named Unknown1 and Unknown2 in turn. Such a name maps back to 0, not to 412.
TEST(Institutions, PriceListsAreNamedInTheOrderTheyLie) {
    KbFixture kb;
    kb.Add("prices", {{"institution", 0}, {"drug", kDrugPenicillinVPotassium}, {"price", "1.0"}})
        .Add("prices",
             {{"institution", 316}, {"drug", kDrugPenicillinVPotassium}, {"price", "1.0"}})
        .Add("prices",
             {{"institution", 412}, {"drug", kDrugPenicillinVPotassium}, {"price", "1.0"}})
        .Add("prices",
             {{"institution", 500}, {"drug", kDrugPenicillinVPotassium}, {"price", "1.0"}});
    ASSERT_TRUE(kb.Install());
    const std::vector<InstitutionId> ids = PriceListIds(kKnowledgeBasePath, true);
    EXPECT_EQ(ids, (std::vector<InstitutionId>{0, 316, 412, 500}));
    EXPECT_EQ(InstitutionNames(ids),
              (std::vector<std::string>{"None", "Velm", "Unknown1", "Unknown2"}));
    struct Case {
        const char* name;
        InstitutionId id;
    };
    for (const Case c : {Case{"None", 0}, Case{"Velm", 316}, Case{"Unknown1", 0}})
        EXPECT_EQ(InstitutionForName(c.name), c.id) << c.name;
}

TEST(Institutions, AMissingOrDamagedFileHasNoPriceList) {
    TempDeviceFolder folder;
    EXPECT_TRUE(PriceListIds(kKnowledgeBasePath, false).empty());
    // A file of 70 'z' bytes reads as damaged and gives no price lists.
    folder.WriteDeviceFile("Program Files/Clinaxis/CEGermivexDB-Clnx.pdb", std::string(70, 'z'));
    EXPECT_TRUE(PriceListIds(kKnowledgeBasePath, false).empty());
}

TEST(DataAge, PostponingMovesTheDateAndNothingElse) {
    TempDeviceFolder folder;
    // Each byte gets a distinct value from i * 7, so any change outside the date would show.
    std::string header(96, '\0');
    for (std::size_t i = 0; i < header.size(); ++i)
        header[i] = static_cast<char>(i * 7);
    header.replace(36, 4, std::string("\x10\x20\x30\x40", 4));
    folder.WriteDeviceFile("Program Files/Clinaxis/CEGermivexTimestamp.pdb", header);
    ASSERT_TRUE(PostponeDataDate(kTimestamp));
    std::string expected = header;
    // The date is read little-endian from bytes 36 to 39 and moved on by 14 days of 86400 seconds
    // each, that is 0x40302010 + 1209600. It is written back in the same byte order.
    const std::uint32_t date = 0x40302010u + 14 * 86400;
    for (int i = 0; i < 4; ++i)
        expected[36 + i] = static_cast<char>(date >> (8 * i));
    EXPECT_EQ(ReadHostFile(folder.ProgramFolder() + "/CEGermivexTimestamp.pdb"), expected);
}

TEST(DataAge, AFailedRewriteLeavesTheDataFileWhole) {
    TempDeviceFolder folder;
    std::string file(80, '\0');
    file[36] = 0x10;
    file += std::string(3000, 'r'); // records after the header are kept too
    folder.WriteDeviceFile("Program Files/Clinaxis/CEGermivexTimestamp.pdb", file);
    {
        // A 1024-byte cap stops the rewrite of the 3080-byte file, which must then be left whole
        // with no other file beside it.
        FileSizeLimit limit(1024);
        EXPECT_FALSE(PostponeDataDate(kTimestamp));
    }
    EXPECT_EQ(ReadHostFile(folder.ProgramFolder() + "/CEGermivexTimestamp.pdb"), file);
    EXPECT_EQ(FolderNames(folder.ProgramFolder()),
              std::vector<std::string>{"CEGermivexTimestamp.pdb"});
    ASSERT_TRUE(PostponeDataDate(kTimestamp));
    const std::string moved = ReadHostFile(folder.ProgramFolder() + "/CEGermivexTimestamp.pdb");
    ASSERT_EQ(moved.size(), file.size());
    // After a successful rewrite the size is kept and every byte from offset 40 on is unchanged.
    EXPECT_EQ(moved.substr(40), file.substr(40));
}

TEST(DataAge, AFileThatCannotBeUpdatedIsLeftAlone) {
    TempDeviceFolder folder;
    EXPECT_FALSE(PostponeDataDate(kTimestamp)) << "missing";
    // The 60 bytes do hold offsets 36 to 39, yet the file is refused, unlike the 80-byte file
    // above, and it keeps its content.
    const std::string shortFile(60, 'a');
    folder.WriteDeviceFile("Program Files/Clinaxis/CEGermivexTimestamp.pdb", shortFile);
    EXPECT_FALSE(PostponeDataDate(kTimestamp));
    EXPECT_EQ(ReadHostFile(folder.ProgramFolder() + "/CEGermivexTimestamp.pdb"), shortFile);
}

} // namespace
