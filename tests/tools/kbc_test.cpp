/*
 * Tests the knowledge-base compiler from source text through to compiled records and output files.
 * Most tests parse one tab-separated source with CompileText and read the records back through the
 * engine's table views. They check the error text for bad source, key checks, row order, nested
 * and string data, fixed-point numbers, and how rows split into records by owner or sub id. The
 * file tests compile whole folders into a temporary location. They check that a failure leaves no
 * new or partial output, that subfolder files join their collection, and that data dates parse
 * only when they name a real day.
 */
#include "tools/kbc/kb_compiler.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/kb_fixture.h"

#include "engine/kb_entries.h"
#include "suite/concept_ids.h"
#include "tests/platform/temp_device_folder.h"
#include "tools/kbc/pdb_output.h"
#include "tools/kbc/timestamp_date.h"

using namespace concepts;

namespace {

// Compiles one source file given as text; the records, or the error.
struct Compiled {
    bool ok = false;
    KbRecordBytesList records;
    KbcError error;
};

// Parses the single file and compiles it alone. If parsing fails, ok stays false and the parse
// error is returned without compiling.
Compiled CompileText(const std::string& file, const std::string& text) {
    Compiled result;
    SourceTable table;
    if (!ParseSourceTable(file, text, &table, &result.error)) {
        return result;
    }
    result.ok = CompileTables({table}, &result.records, &result.error);
    return result;
}

TEST(KbcSource, RejectsBadSourceWithFileLineAndReason) {
    struct Case {
        const char* file;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"dosage.tsv", "drug\n1\n", "dosage.tsv: unknown collection 'dosage'"},
        {"res.tsv", "# comment\norganism\n12x\n",
         "res.tsv:3: bad number '12x' in field 'organism'"},
        {"res.tsv", "organism\n-1\n", "res.tsv:2: bad number '-1' in field 'organism'"},
        {"susc_drug.tsv", "drug\tdrug_group\n1\t70000\n",
         "susc_drug.tsv:2: bad number '70000' in field 'drug_group'"},
        {"prices.tsv",
         "institution\tdrug\tunit_amount\tprice\troute\tflags\n0\t1\t1.0005\t1\tIV\t1\n",
         "prices.tsv:2: bad number '1.0005' in field 'unit_amount'"},
        {"prices.tsv", "institution\tdrug\tunit_amount\tprice\troute\tflags\n0\t1\t1\t1\tXX\t1\n",
         "prices.tsv:2: bad number 'XX' in field 'route'"},
        // A therapy line is one byte, as the engine holds it.
        {"options_reg.tsv", "option\tregimen\tline\tpreference\n1\t5\t256\t0\n",
         "options_reg.tsv:2: bad number '256' in field 'line'"},
        {"disease.tsv", "syndrome\tname\n1\tA\n\n2\tB\n1\tC\n",
         "disease.tsv:5: duplicate key: the same key stands on line 2"},
        {"reg_drug.tsv", "regimen\tdrug\tis_class\n5\t1\t0\n5\t1\t1\n",
         "reg_drug.tsv:3: duplicate key: the same key stands on line 2"},
        {"dose_class_reg.tsv",
         "drug\tmin_age_days\tmax_age_days\tmin_weight_kg\tmax_weight_kg\tdose_item\tdose_class\t"
         "route\tactive\tdose_type\n"
         "7\t6570\t43800\t0\t500\t1\t3\tPO\t1\t1\n7\t6570\t43800\t0\t500\t2\t3\tPO\t1\t1\n",
         "dose_class_reg.tsv:3: duplicate key: the same key stands on line 2"},
        {"freq.tsv", "per_day\ttext\n3\tevery eight hours\n",
         "freq.tsv:2: text too long for field 'text' (17 characters, at most 13)"},
        {"res.tsv", "organism\tcolour\n1\tred\n",
         "res.tsv:1: unknown field 'colour' in collection 'res'"},
        {"disease.tsv", "syndrome\n1\n",
         "disease.tsv:1: missing field 'name' of collection 'disease'"},
        {"disease.tsv", "syndrome\tname\n1\n", "disease.tsv:2: expected 2 fields, found 1"},
        {"disease.tsv", "syndrome\tname\n1\tA\\qB\n",
         "disease.tsv:2: bad text in field 'name' (unknown escape or NUL)"},
        {"disease.tsv", "# only comments\n", "disease.tsv: no header row naming the fields"},
        {"disease.tsv", "syndrome\tname\n1\tSepsis \xE2\x80\x94 adult\n",
         "disease.tsv:2: character '\xE2\x80\x94' (U+2014) is not among the Latin-1 characters "
         "the programs show"},
        {"disease.tsv", "syndrome\tname\n1\tB\xE4r\n",
         "disease.tsv:2: byte 0xE4 is not UTF-8 text"},
    };
    // Every case must fail with exactly its message. EXPECT keeps running, so one run reports
    // every case that differs.
    for (const Case& c : cases) {
        Compiled result = CompileText(c.file, c.text);
        EXPECT_FALSE(result.ok) << c.message;
        EXPECT_EQ(result.error.Text(), c.message);
    }
}

TEST(KbcSource, NoteColumnsAndCommentsAreNotCompiled) {
    // The comment line and the [note] column are dropped, so only syndrome and name reach the
    // record.
    Compiled result = CompileText("disease.tsv", "# Demonstration\nsyndrome\t[note]\tname\n"
                                                 "60363000\tanything\tPneumonia\n");
    ASSERT_TRUE(result.ok) << result.error.Text();
    DiseaseTable table{KbBytes(result.records[0])};
    ASSERT_EQ(table.Count(), 1);
    EXPECT_EQ(table[0].syndromeId, kSyndromePneumonia);
    EXPECT_STREQ(table[0].name, "Pneumonia");
}

TEST(KbcSource, Latin1LettersAreStoredAsTheirOwnByte) {
    // The two UTF-8 bytes of é are stored as its single Latin-1 byte 0xE9.
    Compiled result = CompileText("disease.tsv", "syndrome\tname\n1\tM\xC3\xA9ningite\n");
    ASSERT_TRUE(result.ok) << result.error.Text();
    DiseaseTable table{KbBytes(result.records[0])};
    EXPECT_STREQ(table[0].name, "M\xE9ningite");
}

TEST(KbcCompile, SortsSortedTablesStablyAndKeepsTheOthersInFileOrder) {
    // reg_drug rows are sorted by regimen, and rows of one regimen keep their file order. The rows
    // 9/1, 5/2, 9/3, 5/4 become 5/2, 5/4, 9/1, 9/3.
    Compiled regDrug = CompileText("reg_drug.tsv", "regimen\tdrug\tis_class\n"
                                                   "9\t1\t0\n5\t2\t0\n9\t3\t1\n5\t4\t0\n");
    ASSERT_TRUE(regDrug.ok) << regDrug.error.Text();
    RegDrugTable table{KbBytes(regDrug.records[0])};
    ASSERT_EQ(table.Count(), 4);
    std::vector<std::pair<int, ConceptId>> order;
    for (int i = 0; i < table.Count(); ++i) {
        order.emplace_back(table[i].regimenId, table[i].drug);
    }
    EXPECT_EQ(order, (std::vector<std::pair<int, ConceptId>>{{5, 2}, {5, 4}, {9, 1}, {9, 3}}));
    EXPECT_EQ(table[3].isClass, 1);

    // drug_combo is not sorted, so drug 9 stays first.
    Compiled combos = CompileText("drug_combo.tsv", "drug\tcombination\n9\t1\n5\t2\n");
    DrugComboTable comboTable{KbBytes(combos.records[0])};
    EXPECT_EQ(comboTable[0].drug, 9u);
}

TEST(KbcCompile, HierarchyGivesTheChildAndTheParentSortedTables) {
    // One hierarchy file yields two records. The child record is sorted 10, 20, 30. The parent
    // record keeps the two rows of parent 1 in file order, 30 then 20, ahead of parent 2.
    Compiled result = CompileText("drug_hierarchy.tsv", "child\t[name]\tparent\n"
                                                        "30\tx\t1\n10\tx\t2\n20\tx\t1\n");
    ASSERT_TRUE(result.ok);
    ASSERT_EQ(result.records.size(), 2u);
    EXPECT_EQ(KbRecordType(result.records[0]), kKbVocabDrug);
    EXPECT_EQ(KbRecordType(result.records[1]), kKbVocabParentDrug);
    RelationTable byChild{KbBytes(result.records[0])};
    RelationTable byParent{KbBytes(result.records[1])};
    EXPECT_EQ(byChild[0].child, 10u);
    EXPECT_EQ(byChild[2].child, 30u);
    EXPECT_EQ(byParent[0].child, 30u); // parent 1, in file order
    EXPECT_EQ(byParent[1].child, 20u);
    EXPECT_EQ(byParent[2].parent, 2u);
}

TEST(KbcCompile, NestedTablesRoundTripThroughTheViews) {
    // Rows of one option are gathered into a single entry with nested items. The options come out
    // sorted, 3 then 8, and option 8 holds regimens 200 and 201 in file order.
    Compiled options = CompileText("options_reg.tsv", "option\tregimen\tline\tpreference\n"
                                                      "8\t200\t1\t0\n3\t100\t1\t0\n8\t201\t2\t1\n");
    ASSERT_TRUE(options.ok);
    OptionsRegTable optionTable{KbBytes(options.records[0])};
    ASSERT_EQ(optionTable.Count(), 2);
    EXPECT_EQ(optionTable[0].option, 3);
    OptionsRegEntry eight = optionTable[1];
    EXPECT_EQ(eight.option, 8);
    ASSERT_EQ(eight.items.Count(), 2);
    EXPECT_EQ(eight.items[1].regimenId, 201);
    EXPECT_EQ(eight.items[1].line, 2);
    EXPECT_EQ(eight.items[1].preference, 1);

    Compiled management = CompileText("mgmt_reg.tsv", "management\tregimen\tline\tpreference\n"
                                                      "5249\t1539\t1\t0\n7\t1\t1\t0\n"
                                                      "5249\t2332\t1\t1\n");
    MgmtRegTable managementTable{KbBytes(management.records[0])};
    // The expected list puts 5249 with both of its regimens, 1539 and 2332, ahead of 7 with
    // regimen 1, so groups follow first appearance in the file and not id order.
    EXPECT_EQ(ManagementRegimens(managementTable), (std::vector<int>{5249, 1539, 2332, 7, 1}));

    Compiled interactions =
        CompileText("drug_interactions.tsv", "drug\tinteracting_drug\tseverity\ttext\n"
                                             "10\t20\t3\tBleeding risk\n40\t50\t1\tx\n"
                                             "10\t30\t5\tQT\n");
    DrugDrugTable drugDrug{KbBytes(interactions.records[0])};
    std::vector<std::string> texts;
    drugDrug.ForEach([&](const DrugDrugEntry& entry) {
        for (InteractionEntry interaction : entry.interactions) {
            texts.push_back(std::to_string(entry.drug) + ">" + interaction.text);
        }
        return true;
    });
    // Interactions are grouped under their drug, so both rows for drug 10 come out together even
    // though a row for drug 40 stands between them.
    EXPECT_EQ(texts, (std::vector<std::string>{"10>Bleeding risk", "10>QT", "40>x"}));
}

TEST(KbcCompile, StringAreasHoldNamesAndDoseTexts) {
    // Name rows are sorted by drug, 100 before 200, and each name is read back from the record's
    // string area.
    Compiled names = CompileText("drug_names.tsv", "drug\tmonograph\tname\n"
                                                   "200\t901\tVancomycin\n100\t900\tCefazolin\n");
    NameDrugTable nameTable{KbBytes(names.records[0])};
    ASSERT_EQ(nameTable.Count(), 2);
    EXPECT_EQ(nameTable[0].drug, 100u);
    EXPECT_STREQ(nameTable[0].name, "Cefazolin");
    EXPECT_STREQ(nameTable[1].name, "Vancomycin");

    Compiled doses =
        CompileText("dose_items.tsv",
                    "dose_item\tamount\tmax_dose\trenal_adjustment\tunit\tweight_kind\tcost_kind\t"
                    "display_unit\tfrequency\ttext1\ttext2\n"
                    "12\t15\t2000\t3\t1\t2\t0\t1\tq12h\tTrough 15-20\t\n"
                    "4\t1000.5\t0\t0\t1\t0\t0\t1\tq8h\t\tline one\\nline two\n");
    ASSERT_TRUE(doses.ok) << doses.error.Text();
    DoseItemTable doseTable{KbBytes(doses.records[0])};
    // Dose items are sorted by id, so 4 comes before 12.
    ASSERT_EQ(doseTable.Count(), 2);
    EXPECT_EQ(doseTable[0].doseItemId, 4);
    // Amounts are kept in thousandths: 1000.5 becomes 1000500, 15 becomes 15000, and the max dose
    // 2000 becomes 2000000. The backslash-n escape in text2 is stored as a real newline.
    EXPECT_EQ(doseTable[0].amount, 1000500u);
    EXPECT_STREQ(doseTable[0].texts.text2, "line one\nline two");
    EXPECT_EQ(doseTable[1].amount, 15000u);
    EXPECT_EQ(doseTable[1].maximumDose, 2000000u);
    EXPECT_STREQ(doseTable[1].texts.frequency, "q12h");
    EXPECT_STREQ(doseTable[1].texts.text1, "Trough 15-20");

    // A loading and a maintenance dose: two items of one id, kept in source order.
    Compiled twoLines =
        CompileText("dose_items.tsv",
                    "dose_item\tamount\tmax_dose\trenal_adjustment\tunit\tweight_kind\tcost_kind\t"
                    "display_unit\tfrequency\ttext1\ttext2\n"
                    "7\t2000\t0\t0\t1\t0\t0\t1\tonce\tLoading dose\t\n"
                    "5\t100\t0\t0\t1\t0\t0\t1\tq8h\t\t\n"
                    "7\t1000\t0\t0\t1\t0\t0\t1\tq12h\tMaintenance\t\n");
    ASSERT_TRUE(twoLines.ok) << twoLines.error.Text();
    // Both rows of dose item 7 are kept, after item 5 and in their file order, so the loading dose
    // stays ahead of the maintenance dose.
    DoseItemTable items{KbBytes(twoLines.records[0])};
    ASSERT_EQ(items.Count(), 3);
    EXPECT_EQ(items[1].doseItemId, 7);
    EXPECT_STREQ(items[1].texts.text1, "Loading dose");
    EXPECT_EQ(items[2].doseItemId, 7);
    EXPECT_STREQ(items[2].texts.text1, "Maintenance");
}

TEST(KbcCompile, DefaultDoseClassRowsMayRepeat) {
    // Rows for syndrome 0 may repeat without a duplicate-key error, and all four rows are kept.
    // Two rows for syndrome 7, however, are rejected.
    Compiled sync =
        CompileText("dose_sync_class.tsv", "syndrome\tdose_class\n0\t3\n7\t0\n0\t4\n9\t2\n");
    ASSERT_TRUE(sync.ok) << sync.error.Text();
    EXPECT_EQ(KbEntryCount(sync.records[0]), 4);
    Compiled twice = CompileText("dose_sync_class.tsv", "syndrome\tdose_class\n7\t3\n7\t4\n");
    EXPECT_FALSE(twice.ok);
    EXPECT_EQ(twice.error.Text(),
              "dose_sync_class.tsv:3: duplicate key: the same key stands on line 2");
}

TEST(KbcCompile, OwnerAndSubIdMakeOneRecordEach) {
    Compiled etiology =
        CompileText("etiology.tsv", "syndrome\torganism\trank\tseverity\tstyle\ttext\n"
                                    "1\t10\t1\t0\t4\tabcde\n2\t20\t1\t0\t0\tB\n"
                                    "1\t11\t2\t0\t0\tC\n");
    // Etiology rows are split into one record per syndrome, with the syndrome as the record's
    // owner, so syndromes 1 and 2 give two records.
    ASSERT_EQ(etiology.records.size(), 2u);
    EXPECT_EQ(KbRecordOwner(etiology.records[0]), 1u);
    EtiologyTable first{KbBytes(etiology.records[0])};
    ASSERT_EQ(first.Count(), 2);
    auto it = first.begin();
    ++it;
    // The iterator's offset for the second entry of syndrome 1 is pinned at 20.
    EXPECT_EQ(it.Offset(), 20u);
    EXPECT_EQ((*it).organism, 11u);
    EXPECT_EQ((*first.begin()).style, 4);
    EXPECT_EQ((*it).style, 0);

    // Prices are split into one record per institution, with the institution as sub id, so
    // institutions 0 and 4 give two records.
    Compiled prices =
        CompileText("prices.tsv", "institution\tdrug\tunit_amount\tprice\troute\tflags\n"
                                  "0\t1\t500\t2.25\tIV\t1\n4\t1\t1\t0.000001\tPO\t0\n");
    ASSERT_TRUE(prices.ok) << prices.error.Text();
    ASSERT_EQ(prices.records.size(), 2u);
    EXPECT_EQ(KbRecordSubId(prices.records[1]), 4);
    PriceTable zero{KbBytes(prices.records[0])};
    // unit_amount is kept in thousandths and price in millionths: 500 gives 500000, 2.25 gives
    // 2250000, and 0.000001 gives 1. This is why the unit_amount '1.0005' is rejected in the
    // bad-source cases.
    EXPECT_EQ(zero[0].unitAmount, 500000u);
    EXPECT_EQ(zero[0].price, 2250000u);
    EXPECT_EQ(zero[0].route, kRouteIV);
    PriceTable four{KbBytes(prices.records[1])};
    EXPECT_EQ(four[0].price, 1u);

    Compiled options = CompileText("org_options.tsv", "organism\toption\tcondition\n");
    ASSERT_EQ(options.records.size(), 1u); // an empty table is still a record
    // The empty record still carries sub id 1 and an entry count of 0.
    EXPECT_EQ(KbRecordSubId(options.records[0]), 1);
    EXPECT_EQ(KbEntryCount(options.records[0]), 0);
}

TEST(KbcFile, NothingIsWrittenForBadSource) {
    TempDeviceFolder folder;
    std::string source = folder.Base() + "/kb";
    std::string output = folder.Base() + "/out.pdb";
    TempDeviceFolder::WriteHostFile(source + "/disease.tsv", "syndrome\tname\n1\tA\n");
    TempDeviceFolder::WriteHostFile(source + "/res.tsv", "organism\nten\n");
    KbcError error;
    EXPECT_FALSE(CompileKnowledgeBase(source, output, 0, &error));
    EXPECT_EQ(error.line, 2);
    EXPECT_FALSE(std::filesystem::exists(output));

    TempDeviceFolder::WriteHostFile(source + "/res.tsv", "organism\n10\n");
    // This compile passes 86400 as the timestamp. The count checked next is one record for each of
    // the two source files.
    ASSERT_TRUE(CompileKnowledgeBase(source, output, 86400, &error)) << error.Text();
    std::string bytes = TempDeviceFolder::ReadHostFile(output);
    ASSERT_GE(bytes.size(), 80u);
    EXPECT_EQ(static_cast<unsigned char>(bytes[76]), 2); // two records
}

// An error that only the close reports (a full disk, a network file system)
// leaves the previous file as it was and no partial file.
TEST(KbcFile, AFailedCloseKeepsThePreviousFile) {
    TempDeviceFolder folder;
    const std::string source = folder.Base() + "/kb";
    const std::string output = folder.Base() + "/out.pdb";
    TempDeviceFolder::WriteHostFile(source + "/disease.tsv", "syndrome\tname\n1\tA\n");
    TempDeviceFolder::WriteHostFile(output, "previous");
    // Makes the next close of an output fail. The compile must then report the output path as not
    // writable, keep the old contents, and leave no '.partial' file behind.
    FailNextOutputClose();
    KbcError error;
    EXPECT_FALSE(CompileKnowledgeBase(source, output, 0, &error));
    EXPECT_EQ(error.Text(), output + ": cannot be written");
    EXPECT_EQ(TempDeviceFolder::ReadHostFile(output), "previous");
    EXPECT_FALSE(std::filesystem::exists(output + ".partial"));
    // The failure was that one close's only.
    ASSERT_TRUE(CompileKnowledgeBase(source, output, 0, &error)) << error.Text();
    EXPECT_NE(TempDeviceFolder::ReadHostFile(output), "previous");
}

TEST(KbcFile, SubfolderRowsJoinTheirCollection) {
    TempDeviceFolder folder;
    std::string source = folder.Base() + "/kb";
    std::string output = folder.Base() + "/out.pdb";
    TempDeviceFolder::WriteHostFile(source + "/disease.tsv", "syndrome\tname\n1\tA\n");
    // The subfolder file names its fields in a different order and adds a [note] column. Its rows
    // still join the top-level disease collection.
    TempDeviceFolder::WriteHostFile(source + "/syndromes/b/disease.tsv",
                                    "# rows of one syndrome\nname\tsyndrome\t[note]\nB\t2\tx\n");
    TempDeviceFolder::WriteHostFile(source + "/syndromes/c/disease.tsv", "syndrome\tname\n3\tC\n");
    KbcError error;
    ASSERT_TRUE(CompileKnowledgeBase(source, output, 86400, &error)) << error.Text();
    std::string bytes = TempDeviceFolder::ReadHostFile(output);
    ASSERT_GE(bytes.size(), 80u);
    EXPECT_EQ(static_cast<unsigned char>(bytes[76]), 1); // one "Disease" record for all three

    // A duplicate across files names both places.
    TempDeviceFolder::WriteHostFile(source + "/syndromes/c/disease.tsv", "syndrome\tname\n1\tC\n");
    EXPECT_FALSE(CompileKnowledgeBase(source, output, 86400, &error));
    EXPECT_EQ(error.file, source + "/syndromes/c/disease.tsv");
    EXPECT_EQ(error.line, 2);
    EXPECT_NE(error.reason.find("line 2 of " + source + "/disease.tsv"), std::string::npos)
        << error.reason;

    // A later file must name the same fields.
    TempDeviceFolder::WriteHostFile(source + "/syndromes/c/disease.tsv", "syndrome\n3\n");
    // A later file that lacks the name field of the earlier one fails, and the error is blamed on
    // that later file.
    EXPECT_FALSE(CompileKnowledgeBase(source, output, 86400, &error));
    EXPECT_EQ(error.file, source + "/syndromes/c/disease.tsv");
}

TEST(Timestamp, DataDatesParseOnlyWhenReal) {
    std::int64_t seconds = 0;
    // The first date is one day after the epoch and gives 86400 seconds. February 29 is accepted
    // only in a leap year, the month must lie in 1 to 12 and be written with two digits, and
    // nothing may follow the day.
    EXPECT_TRUE(ParseDataDate("1970-01-02", &seconds));
    EXPECT_EQ(seconds, 86400);
    EXPECT_TRUE(ParseDataDate("2024-02-29", &seconds));
    EXPECT_FALSE(ParseDataDate("2023-02-29", &seconds));
    EXPECT_FALSE(ParseDataDate("2024-13-01", &seconds));
    EXPECT_FALSE(ParseDataDate("2024-1-01", &seconds));
    EXPECT_FALSE(ParseDataDate("20240101xx", &seconds));
}

} // namespace
