#include "engine/knowledge_base.h"

#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/kb_entries.h"
#include "suite/allocation.h"
#include "suite/concept_ids.h"
#include "suite/pdb_file.h"
#include "tests/support/kb_fixture.h"

using namespace concepts;

namespace {

TEST(OpenKnowledgeBase, CompleteFileOpensWithoutTheOptionalRecords) {
    KbFixture kb;
    kb.Add("disease", {{"syndrome", kSyndromePneumonia}, {"name", "Pneumonia"}});
    OpenedContext ctx = kb.Open();
    EXPECT_EQ(kb.openResult(), 1);
    EXPECT_EQ(kb.openError(), "");
    EXPECT_NE(ctx->kbDisease, nullptr);
    EXPECT_NE(ctx->kbPriceList, nullptr);
    EXPECT_NE(ctx->kbVocabParentDrug, nullptr);
    EXPECT_EQ(ctx->kbKeyedText, nullptr);
    EXPECT_EQ(ctx->kbOptional, nullptr);
    EXPECT_EQ(ctx->kbClassification, nullptr);
    DiseaseTable diseases(ctx->kbDisease);
    ASSERT_EQ(diseases.Count(), 1);
    EXPECT_STREQ(diseases[0].name, "Pneumonia");
    // Each collection's entries were checked as it was loaded.
    for (const KbRecord* record : {ctx->kbDisease, ctx->kbNameDrug, ctx->kbDrugDrug, ctx->kbMgmtReg,
                                   ctx->kbOptionsReg, ctx->kbCardiacRisk}) {
        EXPECT_NE(record->checkedBy, nullptr) << record->Type();
    }

    ASSERT_NE(ctx->selections, nullptr);
    EXPECT_EQ(ctx->selections->next, nullptr);
    EXPECT_EQ(ctx->ageDays, -1);
    EXPECT_EQ(ctx->weightKg, -1.0f);
    EXPECT_EQ(ctx->creatinineClearance, -1.0f);
    EXPECT_EQ(ctx->syndromeId, 0u);
}

TEST(OpenKnowledgeBase, NamesTheFirstMissingCollection) {
    struct Case {
        std::vector<const char*> dropped;
        const char* named;
    };
    const Case cases[] = {
        {{"disease"}, "Disease"},
        {{"freq", "res"}, "Res"},
        {{"drug_interactions"}, "Drug Drug"},
        {{"dose_adjust"}, "Dose Adjust2"},
        {{"organism_names", "org_options"}, "Name Org"},
        {{"organism_hierarchy"}, "Vocab Org"},
        {{"drug_hierarchy"}, "VocabParentDrug"},
        {{"tetra_class", "susc"}, "TetraClass"},
        {{"susc"}, "Susc"},
        {{"prices"}, "Other Record"},
    };
    for (const Case& c : cases) {
        KbFixture kb;
        for (const char* collection : c.dropped) {
            kb.Drop(collection);
        }
        OpenedContext ctx = kb.Open();
        EXPECT_EQ(kb.openResult(), 0) << c.named;
        EXPECT_EQ(kb.openError(), std::string("Could not find record: ") + c.named);
        EXPECT_NE(ctx->kbAllergy, nullptr) << "what was found stays loaded";
    }
}

TEST(OpenKnowledgeBase, OnlyThePriceListOfTheConfiguredInstitutionCounts) {
    KbFixture kb;
    kb.Add("prices", {{"institution", 3}, {"drug", 1}, {"unit_amount", "500"}, {"price", "2.5"}});
    kb.Open(3);
    EXPECT_EQ(kb.openResult(), 1) << kb.openError();
    kb.Open(7);
    EXPECT_EQ(kb.openResult(), 0);
    EXPECT_EQ(kb.openError(), "Could not find record: Other Record");
}

TEST(OpenKnowledgeBase, LoadFlagZeroLoadsNothingAndSucceeds) {
    KbFixture kb;
    kb.Install();
    auto* ctx = static_cast<EngineContext*>(SuiteAlloc(sizeof(EngineContext)));
    ctx->kbDisease = FindDatabaseRecord(kKbDisease, 0, 0, 0, kKnowledgeBasePath);
    AddConceptPair(&ctx->allergies, 5, 0, false);
    ctx->male = 1;
    char error[kKnowledgeBaseErrorSize] = "stale";
    EXPECT_EQ(OpenKnowledgeBase(ctx, 0, 0, error, sizeof error), 1);
    EXPECT_STREQ(error, "");
    EXPECT_EQ(ctx->kbDisease, nullptr);
    EXPECT_EQ(ctx->kbNameDrug, nullptr);
    EXPECT_EQ(ctx->allergies, nullptr);
    EXPECT_EQ(ctx->male, 0);
    EXPECT_NE(ctx->selections, nullptr);
    OpenedContext owner(ctx);
}

TEST(OpenKnowledgeBase, ASelectionThatCannotBeCreatedIsReportedAsOutOfMemory) {
    auto* ctx = static_cast<EngineContext*>(SuiteAlloc(sizeof(EngineContext)));
    OpenedContext owner(ctx);
    char error[kKnowledgeBaseErrorSize];
    FailAllocationAfter(0);
    int result = OpenKnowledgeBase(ctx, 0, 0, error, sizeof error);
    FailAllocationAfter(-1);
    EXPECT_EQ(result, 0);
    EXPECT_STREQ(error, kOutOfMemoryMessage);
    EXPECT_EQ(ctx->selections, nullptr);
}

TEST(OpenKnowledgeBase, ErrorTextIsCutToItsBuffer) {
    KbFixture kb;
    kb.Drop("disease");
    kb.Install();
    EngineContext ctx{};
    char error[12];
    std::memset(error, 'x', sizeof error);
    EXPECT_EQ(OpenKnowledgeBase(&ctx, 0, 1, error, sizeof error), 0);
    EXPECT_STREQ(error, "Could not f");
    EXPECT_EQ(OpenKnowledgeBase(&ctx, 0, 1, nullptr, 0), 0);
    CloseKnowledgeBase(&ctx);
}

TEST(SyndromeRecords, KeepWhatWasFoundAndReportAGap) {
    KbFixture kb;
    kb.Add("classification",
           {{"syndrome", kSyndromePneumonia}, {"concept", 11}, {"kind", 4}, {"text", "Q"}})
        .Add("etiology", {{"syndrome", kSyndromePneumonia},
                          {"organism", kOrganismStaphylococcusAureus},
                          {"text", "S. aureus"}})
        .Add("etiology", {{"syndrome", kSyndromeMeningitis}, {"organism", 1}, {"text", "other"}})
        .Add("syndrome_records", {{"syndrome", kSyndromeMeningitis}});
    OpenedContext ctx = kb.Open();
    ASSERT_EQ(kb.openResult(), 1) << kb.openError();

    EXPECT_EQ(LoadSyndromeRecords(ctx.get(), kSyndromePneumonia), 0);
    ASSERT_NE(ctx->kbClassification, nullptr);
    ASSERT_NE(ctx->kbEtiology, nullptr);
    EXPECT_EQ(ctx->kbSyndromeThird, nullptr);
    EtiologyTable etiology(ctx->kbEtiology);
    ASSERT_EQ(etiology.Count(), 1);
    EXPECT_EQ((*etiology.begin()).organism, kOrganismStaphylococcusAureus);

    EXPECT_EQ(LoadSyndromeRecords(ctx.get(), kSyndromeMeningitis), 0); // no classification table
    EXPECT_EQ(ctx->kbClassification, nullptr);
    EXPECT_NE(ctx->kbSyndromeThird, nullptr);

    EXPECT_EQ(LoadSyndromeRecords(ctx.get(), 0), 0);
    EXPECT_EQ(ctx->kbEtiology, nullptr);
    EXPECT_EQ(ctx->kbSyndromeThird, nullptr);
}

TEST(SyndromeRecords, AllThreeFound) {
    KbFixture kb;
    kb.Add("classification",
           {{"syndrome", kSyndromePneumonia}, {"concept", 11}, {"kind", 4}, {"text", "Q"}})
        .Add("etiology", {{"syndrome", kSyndromePneumonia},
                          {"organism", kOrganismStaphylococcusAureus},
                          {"text", "S. aureus"}})
        .Add("syndrome_records", {{"syndrome", kSyndromePneumonia}});
    OpenedContext ctx = kb.Open();
    EXPECT_EQ(LoadSyndromeRecords(ctx.get(), kSyndromePneumonia), 1);
}

TEST(PriceList, ReplacedByTheChosenInstitution) {
    KbFixture kb;
    kb.Add("prices", {{"institution", 0}, {"drug", 1}, {"unit_amount", "1"}, {"price", "1"}})
        .Add("prices", {{"institution", 4}, {"drug", 2}, {"unit_amount", "1"}, {"price", "1"}});
    OpenedContext ctx = kb.Open();
    EXPECT_EQ(LoadPriceList(ctx.get(), 4), 1);
    EXPECT_EQ(ctx->institutionId, 4);
    PriceTable prices(ctx->kbPriceList);
    ASSERT_EQ(prices.Count(), 1);
    EXPECT_EQ(prices[0].drug, 2u);
    EXPECT_EQ(LoadPriceList(ctx.get(), 9), 0);
    EXPECT_EQ(ctx->kbPriceList, nullptr);
}

// Every search after the opening runs over the file as it was read then, so
// taking the file away changes nothing; a context opened without loading
// reads the file itself.
TEST(SyndromeRecords, PriceListsAndTablesComeFromTheFileReadWhenOpened) {
    KbFixture kb;
    kb.Add("classification",
           {{"syndrome", kSyndromePneumonia}, {"concept", 11}, {"kind", 4}, {"text", "Q"}})
        .Add("etiology", {{"syndrome", kSyndromePneumonia},
                          {"organism", kOrganismStaphylococcusAureus},
                          {"text", "S. aureus"}})
        .Add("syndrome_records", {{"syndrome", kSyndromePneumonia}})
        .Add("prices", {{"institution", 0}, {"drug", 1}, {"unit_amount", "1"}, {"price", "1"}})
        .Add("prices", {{"institution", 4}, {"drug", 2}, {"unit_amount", "1"}, {"price", "1"}})
        .Add("regimen_text", {{"option", 7}, {"text", "Active against it"}});
    OpenedContext ctx = kb.Open();
    ASSERT_EQ(kb.openResult(), 1) << kb.openError();
    std::filesystem::remove(kb.folder().ProgramFolder() + "/CEGermivexDB-Clnx.pdb");

    EXPECT_EQ(LoadSyndromeRecords(ctx.get(), kSyndromePneumonia), 1);
    EXPECT_EQ(ctx->kbRecordsSyndromeId, kSyndromePneumonia);
    EXPECT_EQ(LoadPriceList(ctx.get(), 4), 1);
    KbBytes texts = KnowledgeBaseRecordInPlace(ctx.get(), kKbRegimenText, 0, 0);
    RegimenTextTable table(texts);
    ASSERT_EQ(table.Count(), 1);
    EXPECT_STREQ(table[0].text, "Active against it");
    EXPECT_TRUE(KnowledgeBaseRecordInPlace(ctx.get(), kKbRegimenText, 1, 0).empty());
    EXPECT_TRUE(
        KnowledgeBaseRecordInPlace(ctx.get(), kKbClassification, 0, kSyndromeMeningitis).empty());

    ASSERT_TRUE(kb.Install());
    auto* unloaded = static_cast<EngineContext*>(SuiteAlloc(sizeof(EngineContext)));
    OpenedContext owner(unloaded);
    ASSERT_EQ(OpenKnowledgeBase(unloaded, 0, 0, nullptr, 0), 1);
    EXPECT_EQ(unloaded->kbImage, nullptr);
    EXPECT_TRUE(KnowledgeBaseRecordInPlace(unloaded, kKbRegimenText, 0, 0).empty());
    EXPECT_EQ(LoadSyndromeRecords(unloaded, kSyndromePneumonia), 1);
    EXPECT_EQ(LoadPriceList(unloaded, 4), 1);
}

// The records follow the syndrome: loaded again only when it changes.
TEST(SyndromeRecords, EnsuredOnlyWhenTheSyndromeChanges) {
    KbFixture kb;
    kb.Add("etiology", {{"syndrome", kSyndromePneumonia},
                        {"organism", kOrganismStaphylococcusAureus},
                        {"text", "S. aureus"}})
        .Add("etiology", {{"syndrome", kSyndromeMeningitis}, {"organism", 1}, {"text", "other"}});
    OpenedContext ctx = kb.Open();
    ASSERT_EQ(kb.openResult(), 1) << kb.openError();
    EXPECT_EQ(ctx->kbRecordsSyndromeId, 0u);
    EnsureSyndromeRecords(ctx.get(), kSyndromePneumonia);
    const KbRecord* pneumonia = ctx->kbEtiology;
    ASSERT_NE(pneumonia, nullptr);
    EnsureSyndromeRecords(ctx.get(), kSyndromePneumonia);
    EXPECT_EQ(ctx->kbEtiology, pneumonia);
    EnsureSyndromeRecords(ctx.get(), kSyndromeMeningitis);
    ASSERT_NE(ctx->kbEtiology, nullptr);
    EXPECT_EQ(ctx->kbEtiology->Owner(), kSyndromeMeningitis);
    EnsureSyndromeRecords(ctx.get(), 0);
    EXPECT_EQ(ctx->kbEtiology, nullptr);
    EXPECT_EQ(ctx->kbRecordsSyndromeId, 0u);
}

// The sanitizer's leak check sees anything Close leaves behind.
TEST(CloseKnowledgeBase, FreesEverythingTheContextOwns) {
    KbFixture kb;
    OpenedContext ctx = kb.Open();
    AddConceptPair(&ctx->allergies, 1, 0, false);
    AddConceptPair(&ctx->dosedAt70kg, 2, 0, false);
    AddConceptPair(&ctx->answers, 3, 4, false);
    AddConceptPair(&ctx->moduleResult.managementIds, 5249, 0, false);
    AppendRegimenGroup(&ctx->regimenGroups);
    ctx->selections->answers = ctx->answers; // a loan still running
    CloseKnowledgeBase(ctx.get());
    EXPECT_EQ(ctx->allergies, nullptr);
    EXPECT_EQ(ctx->selections, nullptr);
    EXPECT_EQ(ctx->regimenGroups, nullptr);
    EXPECT_EQ(ctx->kbDisease, nullptr);
    EXPECT_EQ(ctx->moduleResult.managementIds, nullptr);
}

} // namespace
