// The held monograph file and the markup readers over damaged files and texts:
// each reads what an independent look at the bytes says is there, keeps
// every row, title and cell within what the viewer holds, and never reads
// outside the record.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "main_program/monograph_file.h"
#include "main_program/monograph_markup.h"
#include "suite/pdb_file.h"
#include "suite/pdb_layout.h"
#include "tests/fuzz/mutator.h"
#include "tests/platform/temp_device_folder.h"
#include "tools/kbc/kb_source.h"
#include "tools/monographs/monograph_source.h"
#include "tools/writer/monograph_writer.h"

namespace {

using Bytes = std::vector<unsigned char>;

// The folder-relative path that CheckFile writes under the root, mirroring the device path the
// viewer opens.
constexpr char kDeviceFile[] = "Program Files/Clinaxis/CEMonographDB-ClnX.pdb";

// Read once. A failed EXPECT during that first read is charged to whichever test calls this first,
// and whatever was read is still returned.
const std::vector<writer::MonographImage>& DemoMonographs() {
    static const std::vector<writer::MonographImage> monographs = [] {
        std::vector<writer::MonographImage> read;
        KbcError error;
        EXPECT_TRUE(ReadMonographFolder(CLINAXIS_SOURCE_DIR "/data/monographs", &read, &error))
            << error.Text();
        return read;
    }();
    return monographs;
}

// The demo file, plus a small hand-made file with an ampersand, an empty title, stray closing
// tags, a monograph with no sections and text after a table's end.
std::vector<Bytes> Seeds() {
    std::vector<Bytes> seeds;
    seeds.push_back(*writer::BuildMonographFile(DemoMonographs(), 0));
    seeds.push_back(*writer::BuildMonographFile(
        {{1, {"a & b", "<MonoTableTitle></MonoTableTitle><table>x</td>y</td></tr>z</td>"}},
         {2, {}},
         {3, {"<MonoTableTitle>T</MonoTableTitle><table>1</td></tr></table>rest"}}},
        0));
    return seeds;
}

// The sections of a record worked out from its bytes alone.
std::vector<std::string> ExpectedSections(std::span<const unsigned char> record) {
    std::vector<std::string> sections;
    std::size_t at = monograph_layout::kFirstSectionOffset;
    while (at < record.size() && sections.size() < monograph_layout::kSectionCount) {
        std::string text;
        while (at < record.size() && record[at] != 0) {
            text.push_back(static_cast<char>(record[at++]));
        }
        sections.push_back(text);
        // Steps over the zero. If the run ended at the record's end, the outer loop stops there.
        ++at;
    }
    return sections;
}

// A table's title and cells must fit the viewer's capacities, no row may be wider than columns,
// and zero columns must come exactly with no rows.
void CheckTable(std::string_view text) {
    MonographTable table = ParseMonographTable(text);
    EXPECT_LE(table.title.size(), monograph_markup::kTitleCapacity);
    EXPECT_EQ(table.columns == 0, table.rows.empty());
    for (const auto& row : table.rows) {
        EXPECT_LE(static_cast<int>(row.size()), table.columns);
        for (const std::string& cell : row) {
            EXPECT_LE(cell.size(), monograph_markup::kCellCapacity);
        }
    }
}

// tablePosition is an offset from the record's start, so it is checked against base, the section's
// offset. The table text must begin with the title tag and run to the section's own end.
void CheckSectionRows(const MonographRecord& record, int section) {
    std::string_view text = record.Section(section);
    std::size_t base = record.SectionOffset(section);
    for (const MonographSectionRow& row : MonographSectionRows(text, base)) {
        if (row.kind != MonographRowKind::TableLink) {
            continue;
        }
        ASSERT_GE(row.tablePosition, base);
        ASSERT_LT(row.tablePosition - base, text.size());
        std::string_view table = MonographTableText(record, row.tablePosition);
        EXPECT_TRUE(table.starts_with(monograph_markup::kTitleOpen));
        EXPECT_EQ(table.data() + table.size(), text.data() + text.size());
        CheckTable(table);
    }
}

// Holds the file as the viewer does, reads the first record of each key the
// container holds and compares.
void CheckFile(const Bytes& file) {
    TempDeviceFolder::WriteHostFile(std::string(std::getenv("CLINAXIS_ROOT")) + "/" + kDeviceFile,
                                    std::string(file.begin(), file.end()));
    PdbContainer container;
    MonographFile held;
    // When the container refuses the file, the held file must refuse too and read nothing.
    if (!container.Open(u"\\Program Files\\Clinaxis\\CEMonographDB-ClnX.pdb")) {
        EXPECT_FALSE(held.Open());
        EXPECT_FALSE(held.Read(1));
        return;
    }
    ASSERT_TRUE(held.Open());
    std::vector<std::uint64_t> seen;
    // At most 60 records are compared, to bound each iteration's time.
    for (std::size_t i = 0; i < container.RecordCount() && i < 60; ++i) {
        Bytes bytes(container.RecordLength(i));
        // Records too short to hold a key, or that cannot be read, are skipped.
        if (bytes.size() < monograph_layout::kKeySize || !container.ReadRecord(i, bytes)) {
            continue;
        }
        std::uint64_t key = pdb_layout::LoadU64(bytes.data());
        if (std::find(seen.begin(), seen.end(), key) != seen.end()) {
            continue;
        }
        seen.push_back(key);
        std::optional<MonographRecord> record = held.Read(key);
        // Every key the container shows must be readable through the held file, with exactly the
        // sections the raw bytes give.
        ASSERT_TRUE(record) << key;
        std::vector<std::string> expected = ExpectedSections(bytes);
        ASSERT_EQ(record->SectionCount(), static_cast<int>(expected.size()));
        for (int s = 0; s < record->SectionCount(); ++s) {
            EXPECT_EQ(record->Section(s), expected[static_cast<std::size_t>(s)]);
            // Each section must be followed by a zero byte in memory, so C-string readers stop at
            // its end.
            EXPECT_EQ(record->Section(s).data()[record->Section(s).size()], '\0');
            CheckSectionRows(*record, s);
        }
    }
}

TEST(MonographFileFuzz, DamagedFilesAreReadWithinTheirRecords) {
    TempDeviceFolder folder;
    std::vector<Bytes> seeds = Seeds();
    Mutator mutator(0x5eed0071u);
    for (int i = 0; i < 500; ++i) {
        Bytes file = seeds[mutator.Below(seeds.size())];
        mutator.Mutate(file);
        SCOPED_TRACE("iteration " + std::to_string(i));
        CheckFile(file);
        // Stops at the first failure, so one fault does not flood the log with hundreds of
        // repeats.
        if (testing::Test::HasFailure()) {
            return;
        }
    }
}

TEST(MonographFileFuzz, DamagedSectionTextsKeepRowsAndCellsInBounds) {
    std::vector<std::string> texts;
    for (const writer::MonographImage& monograph : DemoMonographs()) {
        for (const std::string& section : monograph.sections) {
            // Only sections containing a table title are kept, since those are the ones the table
            // readers parse.
            if (section.find(monograph_markup::kTitleOpen) != std::string::npos) {
                texts.push_back(section);
            }
        }
    }
    ASSERT_FALSE(texts.empty());
    Mutator mutator(0x5eed0072u);
    for (int i = 0; i < 3000; ++i) {
        std::string text = texts[mutator.Below(texts.size())];
        mutator.Mutate(text);
        // A zero byte ends a text in the record; what follows it is not part
        // of the section.
        text = text.substr(0, text.find('\0'));
        // A record of an eight-byte prefix, first byte 1 and the rest zero, followed by the
        // damaged text as section 0.
        std::string record(8, '\0');
        record[0] = 1;
        MonographRecord monograph(record + text);
        SCOPED_TRACE("iteration " + std::to_string(i));
        // The same text goes through both the row walk with its table links and a direct table
        // parse.
        CheckSectionRows(monograph, 0);
        CheckTable(text);
        if (testing::Test::HasFailure()) {
            return;
        }
    }
}

} // namespace
