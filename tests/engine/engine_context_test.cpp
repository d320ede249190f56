#include "engine/engine_context.h"

#include <gtest/gtest.h>

#include "suite/allocation.h"
#include "suite/concept_ids.h"
#include "suite/conversion.h"

using namespace concepts;

namespace {

TEST(ResultRecords, AppendLinksZeroedRecordsAtTheEnd) {
    SyndromeSelection* selections = nullptr;
    SyndromeSelection* first = AppendSelection(&selections);
    SyndromeSelection* second = AppendSelection(&selections);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(selections, first);
    EXPECT_EQ(first->next, second);
    EXPECT_EQ(second->syndromeId, 0u);
    EXPECT_EQ(second->groups, nullptr);
    FreeSelections(&selections);
    EXPECT_EQ(selections, nullptr);

    RegimenGroup* groups = nullptr;
    RegimenGroup* group = AppendRegimenGroup(&groups);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->managementId, 0);
    EXPECT_EQ(group->title, nullptr);
    FreeRegimenGroups(&groups);
    EXPECT_EQ(groups, nullptr);
}

TEST(ResultRecords, AppendLinksNothingWhenMemoryIsExhausted) {
    RegimenGroup* groups = nullptr;
    ASSERT_NE(AppendRegimenGroup(&groups), nullptr);
    FailAllocationAfter(0);
    EXPECT_EQ(AppendRegimenGroup(&groups), nullptr);
    SyndromeSelection* selections = nullptr;
    EXPECT_EQ(AppendSelection(&selections), nullptr);
    FailAllocationAfter(-1);
    EXPECT_EQ(groups->next, nullptr);
    EXPECT_EQ(selections, nullptr);
    FreeRegimenGroups(&groups);
}

// The sanitizer's leak check proves every owned part is freed.
TEST(ResultRecords, FreeingReleasesEverythingOwned) {
    SyndromeSelection* selections = nullptr;
    SyndromeSelection* selection = AppendSelection(&selections);
    AddConceptPair(&selection->answers, 1, 2, false);
    AddConceptPair(&selection->susceptibilities, 3, 4, false);
    AddConceptPair(&selection->factors, 5, 0, false);

    RegimenGroup* bare = AppendRegimenGroup(&selection->groups); // no texts, no items
    ASSERT_NE(bare, nullptr);
    RegimenGroup* full = AppendRegimenGroup(&selection->groups);
    full->title = CopyText("Rabies Treatment");
    full->logicText = CopyText("logic");
    full->noteText = CopyText("note");
    AddConceptTriple(&full->candidates, 7, 8, 0, false);
    auto* withoutLines = static_cast<RegimenItem*>(SuiteAlloc(sizeof(RegimenItem)));
    auto* withLines = static_cast<RegimenItem*>(SuiteAlloc(sizeof(RegimenItem)));
    withLines->doses = static_cast<DoseLine*>(SuiteAlloc(sizeof(DoseLine)));
    withLines->doses->next = static_cast<DoseLine*>(SuiteAlloc(sizeof(DoseLine)));
    static const char kFrequency[] = "q8h";
    withLines->doses->frequency = kFrequency; // not owned
    full->items = withoutLines;
    withoutLines->next = withLines;

    FreeSelections(&selections);
    EXPECT_EQ(selections, nullptr);

    RegimenGroup* none = nullptr;
    FreeRegimenGroups(&none);
    RegimenItem* noItems = nullptr;
    FreeRegimenItems(&noItems);
    SyndromeSelection* noSelections = nullptr;
    FreeSelections(&noSelections);
}

TEST(ResultRecords, FreeFactorItemsClearsTheChecklist) {
    EngineContext ctx{};
    FreeFactorItems(&ctx.factorItems);
    for (int i = 0; i < 2; ++i) {
        auto* item = static_cast<FactorItem*>(SuiteAlloc(sizeof(FactorItem)));
        item->label = CopyText("Clinically severe");
        item->next = ctx.factorItems;
        ctx.factorItems = item;
    }
    FreeFactorItems(&ctx.factorItems);
    EXPECT_EQ(ctx.factorItems, nullptr);
}

TEST(CaseLending, SelectionSeesTheCaseAndGivesItBack) {
    EngineContext ctx{};
    ctx.syndromeId = kSyndromePneumonia;
    AddConceptPair(&ctx.workingEtiology, kOrganismStaphylococcusAureus, 0, false);
    AddConceptPair(&ctx.workingEtiology, kOrganismMrsa, 0, false);
    AddConceptPair(&ctx.etiologies, kOrganismStaphylococcusAureus, 0, false);
    AddConceptPair(&ctx.sites, 777, 0, false);
    AddConceptPair(&ctx.susceptibilities, kOrganismStaphylococcusAureus, kDrugMethicillinTestThird,
                   false);
    AddConceptPair(&ctx.factors, kFactorClinicallySevere, 0, false);
    AddConceptPair(&ctx.answers, 11, 12, false);
    ConceptNode* etiologies = ctx.etiologies;
    ConceptNode* sites = ctx.sites;
    ConceptNode* working = ctx.workingEtiology;
    ConceptNode* susceptibilities = ctx.susceptibilities;
    AppendSelection(&ctx.selections);
    SyndromeSelection* selection = ctx.selections;

    {
        const CaseLoan loan(&ctx, selection);
        EXPECT_EQ(selection->syndromeId, kSyndromePneumonia);
        EXPECT_EQ(selection->organismId, kOrganismStaphylococcusAureus);
        EXPECT_EQ(selection->siteId, 777u);
        EXPECT_EQ(selection->susceptibilities, susceptibilities);

        // What a computation does with the context meanwhile.
        ctx.etiologies = ctx.sites = ctx.workingEtiology = nullptr;
        ctx.susceptibilities = ctx.factors = ctx.answers = nullptr;
    }
    EXPECT_EQ(ctx.etiologies, etiologies);
    EXPECT_EQ(ctx.sites, sites);
    EXPECT_EQ(ctx.workingEtiology, working);
    EXPECT_EQ(ctx.susceptibilities, susceptibilities);
    EXPECT_NE(ctx.factors, nullptr);
    EXPECT_NE(ctx.answers, nullptr);
    EXPECT_EQ(selection->susceptibilities, nullptr);
    EXPECT_EQ(selection->factors, nullptr);
    EXPECT_EQ(selection->answers, nullptr);

    {
        const SelectionListsLoan loan(&ctx, selection);
        EXPECT_EQ(selection->answers, ctx.answers);
    }
    EXPECT_EQ(selection->answers, nullptr);
    EXPECT_NE(ctx.answers, nullptr);

    for (ConceptNode** list : {&ctx.etiologies, &ctx.sites, &ctx.workingEtiology,
                               &ctx.susceptibilities, &ctx.factors, &ctx.answers}) {
        FreeConceptList(list);
    }
    FreeSelections(&ctx.selections);
}

TEST(CaseLending, CaseWithoutSiteOrOrganismLendsZeros) {
    EngineContext ctx{};
    SyndromeSelection selection{};
    selection.organismId = 5;
    selection.siteId = 6;
    const CaseLoan loan(&ctx, &selection);
    EXPECT_EQ(selection.organismId, 0u);
    EXPECT_EQ(selection.siteId, 0u);
}

TEST(CaseLending, NestedLoanGivesTheOuterLoanItsPointersBack) {
    EngineContext ctx{};
    AddConceptPair(&ctx.answers, 1, 2, false);
    AddConceptPair(&ctx.factors, 3, 0, false);
    AppendSelection(&ctx.selections);
    SyndromeSelection* selection = ctx.selections;
    {
        const CaseLoan outer(&ctx, selection);
        {
            const CaseLoan inner(&ctx, selection);
            const SelectionListsLoan lists(&ctx, selection);
        }
        EXPECT_EQ(selection->answers, ctx.answers);
        EXPECT_EQ(selection->factors, ctx.factors);
    }
    EXPECT_EQ(selection->answers, nullptr);
    EXPECT_EQ(selection->factors, nullptr);
    ASSERT_NE(ctx.answers, nullptr);
    EXPECT_EQ(ctx.answers->key2, 2u);
    FreeConceptList(&ctx.answers);
    FreeConceptList(&ctx.factors);
    FreeSelections(&ctx.selections);
}

// The engine's view of a selection: one-element lists while it lasts, the
// case's own lists afterwards, and nothing left behind of what was added.
TEST(CaseLending, SelectionViewReplacesTheCaseListsForItsScope) {
    EngineContext ctx{};
    AddConceptPair(&ctx.etiologies, 10, 0, false);
    AddConceptPair(&ctx.etiologies, 11, 0, false);
    AddConceptPair(&ctx.sites, 20, 0, false);
    ConceptNode* etiologies = ctx.etiologies;
    ConceptNode* sites = ctx.sites;
    SyndromeSelection selection{};
    selection.siteId = 21;
    AddConceptPair(&selection.answers, 30, 31, false);
    {
        const SelectionView view(&ctx, selection, 12);
        ASSERT_NE(ctx.etiologies, nullptr);
        EXPECT_EQ(ctx.etiologies->key1, 12u);
        EXPECT_EQ(ctx.etiologies->next, nullptr);
        ASSERT_NE(ctx.workingEtiology, nullptr);
        EXPECT_EQ(ctx.workingEtiology->key1, 12u);
        ASSERT_NE(ctx.sites, nullptr);
        EXPECT_EQ(ctx.sites->key1, 21u);
        EXPECT_EQ(ctx.answers, selection.answers);
        EXPECT_EQ(ctx.factors, nullptr);
        AddConceptPair(&ctx.etiologies, 13, 0, false); // grown meanwhile: freed with the view
    }
    {
        const SelectionView view(&ctx, selection, 0);
        EXPECT_EQ(ctx.etiologies, nullptr);
        EXPECT_EQ(ctx.workingEtiology, nullptr);
        AddConceptPair(&ctx.workingEtiology, 14, 0, false);
    }
    EXPECT_EQ(ctx.etiologies, etiologies);
    EXPECT_EQ(ctx.sites, sites);
    EXPECT_EQ(ctx.workingEtiology, nullptr);
    EXPECT_EQ(ctx.answers, nullptr);
    FreeConceptList(&ctx.etiologies);
    FreeConceptList(&ctx.sites);
    FreeConceptList(&selection.answers);
}

} // namespace
