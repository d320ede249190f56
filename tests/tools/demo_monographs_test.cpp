// The demonstration monographs: every drug that the demonstration knowledge
// base doses has one, listed in the index, marked as demonstration content,
// and among them the tables show every shape the table viewer handles.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/kb_entries.h"
#include "main_program/monograph_file.h"
#include "main_program/monograph_index.h"
#include "main_program/monograph_markup.h"
#include "suite/pdb_file.h"
#include "tests/platform/temp_device_folder.h"
#include "tools/kbc/kb_compiler.h"
#include "tools/monographs/monograph_source.h"

namespace {

// Device path under which the record lookups below find the knowledge base; its file name matches
// the one SetUp compiles into the program folder.
constexpr char16_t kKbPath[] = u"\\Program Files\\Clinaxis\\CEGermivexDB-Clnx.pdb";

// Holds a record found by FindDatabaseRecord and releases it with FreeRecord when it goes out of
// scope, so each lookup is freed even when an ASSERT returns early. The bytes from Bytes() point
// into that record and must not outlive the owner.
struct RecordOwner {
    KbRecord* record;
    explicit RecordOwner(KbRecord* found) : record(found) {}
    ~RecordOwner() { FreeRecord(&record); }
    KbBytes Bytes() const { return KbRecordBytes(record); }
};

class DemoMonographs : public ::testing::Test {
  protected:
    // Each test compiles both databases fresh from the source folders into its temporary program
    // folder and reads the monograph sources as text for the shape test. A failed ASSERT here ends
    // SetUp, and gtest then skips the test body.
    void SetUp() override {
        KbcError error;
        ASSERT_TRUE(CompileKnowledgeBase(CLINAXIS_SOURCE_DIR "/data/kb",
                                         folder.ProgramFolder() + "/CEGermivexDB-Clnx.pdb", 0,
                                         &error))
            << error.Text();
        ASSERT_TRUE(CompileMonographs(CLINAXIS_SOURCE_DIR "/data/monographs",
                                      folder.ProgramFolder() + "/CEMonographDB-ClnX.pdb", 0,
                                      &error))
            << error.Text();
        ASSERT_TRUE(ReadMonographFolder(CLINAXIS_SOURCE_DIR "/data/monographs", &sources, &error));
    }

    TempDeviceFolder folder;
    std::vector<writer::MonographImage> sources;
};

TEST_F(DemoMonographs, EveryDosedDrugHasAListedMarkedMonograph) {
    RecordOwner names(FindDatabaseRecord(kKbNameDrug, 0, 0, 0, kKbPath));
    RecordOwner rules(FindDatabaseRecord(kKbDoseClassReg, 0, 0, 0, kKbPath));
    RecordOwner index(FindDatabaseRecord(kKbMonographIndex, 0, 0, 0, kKbPath));
    ASSERT_NE(index.record, nullptr);

    // These are the keys that the viewer's index lists. Index rows with key 0 are left out, so a
    // drug that has no monograph never lands here.
    std::set<std::uint64_t> listed;
    for (const MonographIndexRow& row : MonographIndexRows(index.Bytes(), names.Bytes())) {
        listed.insert(row.key);
    }
    NameDrugTable drugNames(names.Bytes());
    DoseClassRegTable doseRules(rules.Bytes());
    ASSERT_GT(doseRules.Count(), 0);
    MonographFile monographs;
    ASSERT_TRUE(monographs.Open());
    for (int i = 0; i < doseRules.Count(); ++i) {
        ConceptId drug = doseRules[i].drug;
        std::uint64_t key = 0;
        // Every name row is scanned, with no stop at the first match, so if a drug appeared twice
        // the last row's key would win. The key stays 0 when the drug has no name row or its row
        // gives no monograph.
        for (int n = 0; n < drugNames.Count(); ++n) {
            key = drugNames[n].drug == drug ? drugNames[n].monographKey : key;
        }
        ASSERT_NE(key, 0u) << "drug " << drug;
        EXPECT_TRUE(listed.count(key)) << "drug " << drug;
        std::optional<MonographRecord> monograph = monographs.Read(key);
        ASSERT_TRUE(monograph) << "drug " << drug;
        EXPECT_EQ(monograph->SectionCount(), monograph_layout::kSectionCount);
        EXPECT_NE(monograph->Section(0).find("DEMONSTRATION CONTENT - NOT FOR CLINICAL USE."),
                  std::string_view::npos)
            << "drug " << drug;
        for (int s = 0; s < monograph->SectionCount(); ++s) {
            EXPECT_FALSE(monograph->Section(s).empty()) << "drug " << drug << " section " << s;
        }
    }
    // Every listed monograph is there to be opened.
    for (std::uint64_t key : listed) {
        // This loop also reaches listed drugs that have no dose rule, which the loop above never
        // reads.
        EXPECT_TRUE(monographs.Read(key)) << key;
    }
}

TEST_F(DemoMonographs, TablesOfEveryShapeTheViewerHandles) {
    bool withoutRowEnd = false;
    bool withoutTableEnd = false;
    bool ragged = false;
    bool wide = false;
    bool longCell = false;
    bool ampersandInText = false;
    bool ampersandInCell = false;
    bool emptyTitle = false;
    // Each flag is OR-ed across all sources, so a single table of a given shape anywhere among the
    // demonstration monographs is enough for its EXPECT.
    for (const writer::MonographImage& monograph : sources) {
        for (const std::string& section : monograph.sections) {
            for (const MonographSectionRow& row : MonographSectionRows(section)) {
                if (row.kind == MonographRowKind::Text) {
                    ampersandInText |= row.text.find('&') != std::string::npos;
                    continue;
                }
                // A table row records where its markup starts. Parsing from there to the section's
                // end lets ParseMonographTable find the table's end itself.
                std::string_view text = std::string_view(section).substr(row.tablePosition);
                MonographTable table = ParseMonographTable(text);
                ASSERT_GT(table.columns, 0) << monograph.key;
                // When the close marker is missing, find returns npos and substr keeps the whole
                // rest of the section. Body and text then have the same size, and that equality is
                // how an unclosed table is detected.
                std::string_view body = text.substr(0, text.find(monograph_markup::kTableClose));
                withoutTableEnd |= body.size() == text.size();
                withoutRowEnd |= !body.ends_with(monograph_markup::kRowEnd);
                emptyTitle |= table.title == monograph_markup::kEmptyTitle;
                wide |= table.columns >= 6;
                for (const auto& cells : table.rows) {
                    // A row with fewer cells than the table's column count, for example 2 cells
                    // under 3 columns, counts as ragged.
                    ragged |= static_cast<int>(cells.size()) < table.columns;
                    for (const std::string& cell : cells) {
                        longCell |= cell.size() >= 60;
                        ampersandInCell |= cell.find('&') != std::string::npos;
                    }
                }
            }
        }
    }
    EXPECT_TRUE(withoutRowEnd);
    EXPECT_TRUE(withoutTableEnd);
    EXPECT_TRUE(ragged);
    EXPECT_TRUE(wide);
    EXPECT_TRUE(longCell);
    EXPECT_TRUE(ampersandInText);
    EXPECT_TRUE(ampersandInCell);
    EXPECT_TRUE(emptyTitle);
}

} // namespace
