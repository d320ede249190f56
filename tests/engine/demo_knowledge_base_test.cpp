// The demonstration knowledge base in data/kb compiles and opens.
#include <gtest/gtest.h>

#include "engine/kb_entries.h"
#include "engine/knowledge_base.h"
#include "engine/lookups.h"
#include "suite/allocation.h"
#include "suite/concept_ids.h"
#include "tests/platform/temp_device_folder.h"
#include "tools/kbc/kb_compiler.h"

using namespace concepts;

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
         {kOrganismUnknownGenericGroup, kOrganismUnknownEtiology, kOrganismCultureNegative,
          kOrganismCulturesPending, kOrganismUnknownAlternateGroup, kOrganismUnknownOtherGroup,
          kOrganismSepsisNotIdentified}) {
        EXPECT_NE(LookupOrganismName(&ctx, generic), nullptr) << generic;
    }
    EXPECT_STREQ(LookupDrugName(&ctx, kDrugPenicillinVPotassium, nullptr),
                 "Penicillin V potassium");
    EXPECT_EQ(IsConceptA(&ctx, kDrugPenicillinGBenzathine, kDrugClassPenicillins, kDrugHierarchy),
              1);
    EXPECT_EQ(LoadSyndromeRecords(&ctx, kSyndromePharyngitis), 1);
    EXPECT_GT(PriceTable(ctx.kbPriceList).Count(), 0);
    EXPECT_GT(DoseClassRegTable(ctx.kbDoseClassReg).Count(), 0);
    CloseKnowledgeBase(&ctx);
}

} // namespace
