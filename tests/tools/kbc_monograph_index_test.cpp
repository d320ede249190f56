// kbc's monograph index: each entry points at its drug's name in the
// "Name Drug" record, and the viewer's index reads the names back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/kb_entries.h"
#include "main_program/monograph_index.h"
#include "tools/kbc/kb_compiler.h"

namespace {

// These are the drug names the index draws on. Drug 200 has monograph key 0, so it has a name but
// no monograph.
const char kDrugNames[] = "drug\tmonograph\tname\n"
                          "300\t300\tVancomycin\n"
                          "100\t100\tAmoxicillin & clavulanate\n"
                          "200\t0\tPenicillins\n";

struct Compiled {
    bool ok = false;
    KbRecordBytesList records;
    KbcError error;

    // Returns the first compiled record of the given type, or empty bytes when the compile
    // produced none.
    KbBytes Record(int type) const {
        for (const auto& record : records) {
            if (KbRecordType(record) == type) {
                return KbBytes(record);
            }
        }
        return {};
    }
};

// The index table first, so that kbc has to put the drug names before it.
Compiled Compile(const std::string& index, const std::string& names = kDrugNames) {
    // If either table fails to parse, ok stays false, the error is set, and CompileTables is never
    // called.
    Compiled result;
    SourceTable indexTable;
    SourceTable namesTable;
    if (!ParseSourceTable("monograph_index.tsv", index, &indexTable, &result.error) ||
        !ParseSourceTable("drug_names.tsv", names, &namesTable, &result.error)) {
        return result;
    }
    result.ok = CompileTables({indexTable, namesTable}, &result.records, &result.error);
    return result;
}

TEST(KbcMonographIndex, RoundTripsInSourceOrderWithTheDrugNames) {
    Compiled result = Compile("drug\t[name]\tmonograph\n"
                              "300\tVancomycin\t300\n"
                              "100\tAmoxicillin\t100\n"
                              "200\tPenicillins\t0\n");
    ASSERT_TRUE(result.ok) << result.error.Text();
    KbBytes index = result.Record(kKbMonographIndex);
    KbBytes names = result.Record(kKbNameDrug);
    EXPECT_EQ(KbRecordSubId(index), 0);
    EXPECT_EQ(KbRecordOwner(index), 0u);

    MonographIndexTable table(index);
    ASSERT_EQ(table.Count(), 3);
    // Entries keep source order and are not sorted by drug: 300 comes before 100.
    EXPECT_EQ(table[0].conceptId, 300u);
    EXPECT_EQ(table[0].monographKey, 300u);
    EXPECT_EQ(table[2].monographKey, 0u);

    // Listed in source order; key 0 is not listed.
    std::vector<std::pair<std::uint64_t, std::string>> rows;
    for (const MonographIndexRow& row : MonographIndexRows(index, names)) {
        rows.emplace_back(row.key, row.name);
    }
    // Names come from drug_names, not from the index's [name] column, which is why drug 100 reads
    // 'Amoxicillin & clavulanate' and not 'Amoxicillin'. Drug 200, with key 0, is left out.
    EXPECT_EQ(rows, (std::vector<std::pair<std::uint64_t, std::string>>{
                        {300, "Vancomycin"}, {100, "Amoxicillin & clavulanate"}}));
    EXPECT_STREQ(MonographIndexName(index, names, 100), "Amoxicillin & clavulanate");
    // Neither key 0 nor a key that has no entry, such as 999, yields a name.
    EXPECT_EQ(MonographIndexName(index, names, 0), nullptr);
    EXPECT_EQ(MonographIndexName(index, names, 999), nullptr);
}

TEST(KbcMonographIndex, RejectsEntriesThatDisagreeWithTheDrugNames) {
    struct Case {
        const char* index;
        const char* message;
    };
    const Case cases[] = {
        {"drug\tmonograph\n400\t400\n",
         "monograph_index.tsv:2: drug 400 has no entry in drug_names, where the index takes its "
         "name from"},
        {"drug\tmonograph\n300\t300\n100\t101\n",
         "monograph_index.tsv:3: monograph key 101 differs from the key 100 that drug_names "
         "gives drug 100"},
        {"drug\tmonograph\n300\t300\n300\t300\n",
         "monograph_index.tsv:3: duplicate key: the same key stands on line 2"},
        {"drug\n300\n", "monograph_index.tsv:1: missing field 'monograph' of collection "
                        "'monograph_index'"},
    };
    for (const Case& c : cases) {
        Compiled result = Compile(c.index);
        EXPECT_FALSE(result.ok) << c.message;
        EXPECT_EQ(result.error.Text(), c.message);
    }
    // A names table that has only its header row has no rows, so even drug 300 is unknown.
    Compiled withoutNames = Compile("drug\tmonograph\n300\t300\n", "drug\tmonograph\tname\n");
    EXPECT_EQ(withoutNames.error.Text(),
              "monograph_index.tsv:2: drug 300 has no entry in drug_names, where the index takes "
              "its name from");
}

TEST(MonographIndexRows, LeaveOutNamesOutsideTheNameRecord) {
    Compiled result = Compile("drug\tmonograph\n300\t300\n100\t100\n");
    ASSERT_TRUE(result.ok) << result.error.Text();
    std::vector<std::uint8_t> index(result.Record(kKbMonographIndex).begin(),
                                    result.Record(kKbMonographIndex).end());
    KbBytes names = result.Record(kKbNameDrug);
    // The first entry's name offset now points past the name record.
    index[kKbHeaderSize + MonographIndexLayout::kNameOffsetField] = 0xFF;
    index[kKbHeaderSize + MonographIndexLayout::kNameOffsetField + 1] = 0xFF;
    std::vector<MonographIndexRow> rows = MonographIndexRows(index, names);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].key, 100u);
    // Without the name record nothing can be named.
    EXPECT_TRUE(MonographIndexRows(index, {}).empty());
    EXPECT_TRUE(MonographIndexRows({}, names).empty());
}

} // namespace
