// A case of the demonstration knowledge base, compiled from data/kb as kbc
// compiles it, computed end to end.
#include <gtest/gtest.h>

#include "engine/regimen_pipeline.h"
#include "suite/concept_ids.h"
#include "tests/support/demo_case.h"

using namespace concepts;

namespace {

using DemonstrationKnowledgeBase = DemoKbTest;

TEST_F(DemonstrationKnowledgeBase, PharyngitisWithGroupAStreptococcus) {
    // The syndrome is set without loading its records.
    ctx_->syndromeId = kSyndromePharyngitis;
    EnterPatient(ctx_, {35 * 365, 175.0f, 70.0f, 70.0f, 1.0f, 100.0f});
    EnterOrganism(ctx_, kOrganismGroupAStreptococcus);
    const int success = Compute();

    ASSERT_NE(groups_, nullptr);
    EXPECT_EQ(success, 1);
    EXPECT_EQ(groups_->optionId, 1);
    // The regimen text table has a text of its own for the option.
    EXPECT_STREQ(groups_->logicText,
                 "Penicillin remains active against group A streptococci (demonstration text).");
    const RegimenItem* first = groups_->items;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->regimenId, 9001);
    EXPECT_EQ(first->drugId, kDrugPenicillinVPotassium);
    EXPECT_STREQ(first->drugName, "Penicillin V potassium");
    ASSERT_NE(first->doses, nullptr);
    EXPECT_STREQ(first->doses->doseText, "500");
    EXPECT_EQ(first->doses->route, kRoutePO);
    EXPECT_STREQ(first->doses->frequency, "q12h");
    // 0.25 dollars for 500 mg, twice a day: 0.50 a day, on the formulary.
    EXPECT_FLOAT_EQ(first->doses->dailyCost, 0.5f);
    EXPECT_NE(first->doses->flags & kDoseFormulary, 0);
}

// Every row of the demonstration tables (demo_cases_*_test.cpp), one syndrome
// group a table.
TEST_P(DemoCaseTable, ComputesTheRecommendation) {
    ExpectRecommendation(GetParam());
}

} // namespace
