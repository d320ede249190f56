// The Monograph Viewer's rows: index links keyed by monograph key, section
// texts as written, and table links keyed by where the
// table's title stands in the record.
#include "main_program/monograph_viewer_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main_program/monograph_layout.h"
#include "suite/concept_ids.h"
#include "tools/writer/monograph_writer.h"

using namespace concepts;

namespace {

// If the writer gives no bytes, the expectation fails but the record is built from an empty
// string, so the test still runs to its checks.
MonographRecord Record(std::uint64_t key, std::vector<std::string> sections) {
    const auto bytes = writer::BuildMonographRecord({key, std::move(sections)});
    EXPECT_TRUE(bytes.has_value());
    return MonographRecord(bytes ? std::string(bytes->begin(), bytes->end()) : std::string());
}

// A link row is a read-only, underlined, non-bold text box carrying kMonographLinkValue, with the
// given text and key and both x and contX at 0.
void ExpectLink(const FormRow& row, const std::string& text, std::uint64_t key) {
    EXPECT_EQ(row.kind, kFormTextBox) << text;
    EXPECT_TRUE(row.readOnly) << "read-only: " << text;
    EXPECT_TRUE(row.underlined) << text;
    EXPECT_FALSE(row.bold) << text;
    EXPECT_EQ(row.value, kMonographLinkValue) << text;
    EXPECT_EQ(row.text, text);
    EXPECT_EQ(row.key, key) << text;
    EXPECT_EQ(row.x, 0) << text;
    EXPECT_EQ(row.contX, 0) << text;
}

// A plain row is static text with value 0, not a link.
void ExpectText(const FormRow& row, const std::string& text) {
    EXPECT_EQ(row.kind, kFormStaticText) << text;
    EXPECT_EQ(row.text, text);
    EXPECT_EQ(row.value, 0) << text;
    EXPECT_EQ(row.x, 0) << text;
    EXPECT_EQ(row.contX, 0) << text;
}

TEST(MonographIndexListRows, OneLinkPerDrugKeyedByItsMonograph) {
    // The last key is the largest 64-bit value, so a row key cut to fewer bits would fail its
    // check.
    const std::vector<MonographIndexRow> entries = {
        {kDrugAmoxicillin, "Amoxicillin"},
        {kDrugSulfamethoxazoleTrimethoprim, "Sulfamethoxazole/trimethoprim"},
        {0xFFFFFFFFFFFFFFFFull, "Largest key"},
    };
    const std::vector<FormRow> rows = MonographIndexListRows(entries);
    ASSERT_EQ(rows.size(), 3u);
    ExpectLink(rows[0], "Amoxicillin", kDrugAmoxicillin);
    ExpectLink(rows[1], "Sulfamethoxazole/trimethoprim", kDrugSulfamethoxazoleTrimethoprim);
    ExpectLink(rows[2], "Largest key", 0xFFFFFFFFFFFFFFFFull);
    // An empty index gives no rows at all.
    EXPECT_TRUE(MonographIndexListRows({}).empty());
}

TEST(MonographSectionListRows, TextsAndTableLinksOfTheChosenSection) {
    // Every section starts as "plain", so only sections 0, 6 and 10 take part in what is checked.
    std::vector<std::string> sections(monograph_layout::kSectionCount, "plain");
    sections[0] = "Tetanus & diphtheria";
    // The table title here is empty, and the link gets the name "Renal Adjustment Table" in its
    // place.
    sections[6] = "A & B<MonoTableTitle></MonoTableTitle><table>x</td></tr></table>rest & more";
    sections[10] = "Q<MonoTableTitle>Doses & intervals</MonoTableTitle><table>1</td></table>";
    const MonographRecord record = Record(42, sections);

    // A section without tables is one row, as written: the list shows its
    // "&" as it stands.
    std::vector<FormRow> rows = MonographSectionListRows(record, 0);
    ASSERT_EQ(rows.size(), 1u);
    ExpectText(rows[0], "Tetanus & diphtheria");

    rows = MonographSectionListRows(record, 6);
    ASSERT_EQ(rows.size(), 3u);
    ExpectText(rows[0], "A & B");
    // "A & B" is 5 bytes, so the key is the section's offset plus 5: the offset of the "<" that
    // opens the title tag.
    ExpectLink(rows[1], "Renal Adjustment Table", record.SectionOffset(6) + 5);
    ExpectText(rows[2], "rest & more");
    // The link's key leads back to its table inside the record.
    EXPECT_EQ(record.Bytes().substr(rows[1].key, 16), "<MonoTableTitle>");

    rows = MonographSectionListRows(record, 10);
    ASSERT_EQ(rows.size(), 3u);
    // "Q" is 1 byte, so the key is the offset plus 1. Nothing follows the table, so the third row
    // is empty text.
    ExpectLink(rows[1], "Doses & intervals", record.SectionOffset(10) + 1);
    ExpectText(rows[2], "");
}

TEST(MonographSectionListRows, ASectionTheRecordLacksIsOneEmptyRow) {
    const MonographRecord shortRecord = Record(42, {"only the first"});
    // The record holds only section 0, so sections 1 and 10 are absent. -1 and 11 lie outside the
    // indices used above. Each of them must still give one empty static-text row.
    for (int section : {1, 10, -1, 11}) {
        const std::vector<FormRow> rows = MonographSectionListRows(shortRecord, section);
        ASSERT_EQ(rows.size(), 1u) << section;
        ExpectText(rows[0], "");
    }
}

} // namespace
