// The demonstration knowledge base in data/kb compiles and opens.
#include <gtest/gtest.h>

#include "engine/kb_entries.h"
#include "engine/knowledge_base.h"
#include "engine/lookups.h"
#include "suite/allocation.h"
#include "tests/platform/temp_device_folder.h"
#include "tools/kbc/kb_compiler.h"

namespace {

TEST(DemoKnowledgeBase, CompilesAndOpensWithEverySyndrome) {
    TempDeviceFolder folder;
    KbcError error;
    ASSERT_TRUE(CompileKnowledgeBase(std::string(CLINAXIS_SOURCE_DIR) + "/data/kb",
                                     folder.ProgramFolder() + "/CEGermivexDB-Clnx.pdb", 0, &error))
        << error.Text();
    EngineContext ctx{};
    char text[kKnowledgeBaseErrorSize];
    ASSERT_EQ(OpenKnowledgeBase(&ctx, 0, 1, text, sizeof text), 1) << text;

    DiseaseTable diseases(ctx.kbDisease);
    EXPECT_EQ(diseases.Count(), 22);
    for (ConceptId generic :
         {4160000000906ull, 5130000000901ull, 33140000000903ull, 2110000000900ull, 2800000000906ull,
          42290000000906ull, 43410000000909ull}) {
        EXPECT_NE(LookupOrganismName(&ctx, generic), nullptr) << generic;
    }
    EXPECT_STREQ(LookupDrugName(&ctx, 45100000000904, nullptr), "Penicillin V potassium");
    EXPECT_EQ(IsConceptA(&ctx, 41860000000909, 21850000003907, kDrugHierarchy), 1);
    EXPECT_EQ(LoadSyndromeRecords(&ctx, 37616004), 1);
    EXPECT_GT(PriceTable(ctx.kbPriceList).Count(), 0);
    EXPECT_GT(DoseClassRegTable(ctx.kbDoseClassReg).Count(), 0);
    CloseKnowledgeBase(&ctx);
}

} // namespace
