// A case of the demonstration knowledge base, compiled from data/kb as kbc
// compiles it, computed end to end.
#include <string>

#include <gtest/gtest.h>

#include "engine/knowledge_base.h"
#include "engine/regimen_pipeline.h"
#include "suite/allocation.h"
#include "tests/platform/temp_device_folder.h"
#include "tools/kbc/kb_compiler.h"

namespace {

constexpr ConceptId kPharyngitis = 37616004;
constexpr ConceptId kStreptococcusPyogenes = 80166006;
constexpr ConceptId kPenicillinV = 45100000000904;

TEST(DemonstrationKnowledgeBase, PharyngitisWithGroupAStreptococcus) {
    TempDeviceFolder folder;
    KbcError error;
    ASSERT_TRUE(CompileKnowledgeBase(CLINAXIS_SOURCE_DIR "/data/kb",
                                     folder.ProgramFolder() + "/CEGermivexDB-Clnx.pdb", 0, &error))
        << error.Text();
    auto* ctx = static_cast<EngineContext*>(SuiteAlloc(sizeof(EngineContext)));
    char openError[kKnowledgeBaseErrorSize];
    ASSERT_EQ(OpenKnowledgeBase(ctx, 0, 1, openError), 1) << openError;
    ctx->syndromeId = kPharyngitis;
    ctx->ageDays = 35 * 365;
    ctx->weightKg = 70.0f;
    ctx->heightCm = 175.0f;
    ctx->idealWeightKg = 70.0f;
    ctx->serumCreatinine = 1.0f;
    ctx->creatinineClearance = 100.0f;
    AddConceptPair(&ctx->etiologies, kStreptococcusPyogenes, 0, false);
    AddConceptPair(&ctx->workingEtiology, kStreptococcusPyogenes, 0, false);

    SavedCaseLists saved = LendCaseLists(ctx, ctx->selections);
    int success = -1;
    RegimenGroup* groups = ComputeRecommendations(ctx, ctx->selections, &success);
    ReclaimCaseLists(ctx, ctx->selections, saved);

    ASSERT_NE(groups, nullptr);
    EXPECT_EQ(success, 1);
    EXPECT_EQ(groups->optionId, 1);
    // The regimen text table has a text of its own for the option.
    EXPECT_STREQ(groups->logicText,
                 "Penicillin remains active against group A streptococci (demonstration text).");
    const RegimenItem* first = groups->items;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->regimenId, 9001);
    EXPECT_EQ(first->drugId, kPenicillinV);
    EXPECT_STREQ(first->drugName, "Penicillin V potassium");
    ASSERT_NE(first->doses, nullptr);
    EXPECT_STREQ(first->doses->doseText, "500");
    EXPECT_EQ(first->doses->route, kRoutePO);
    EXPECT_STREQ(first->doses->frequency, "q12h");
    // 0.25 dollars for 500 mg, twice a day: 0.50 a day, on the formulary.
    EXPECT_FLOAT_EQ(first->doses->dailyCost, 0.5f);
    EXPECT_NE(first->doses->flags & kDoseFormulary, 0);

    FreeRegimenGroups(&groups);
    CloseKnowledgeBase(ctx);
    SuiteFree(ctx);
}

} // namespace
