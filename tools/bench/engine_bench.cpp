// Therapy engine: the in-memory lookups over the loaded knowledge base and
// one whole recommendation of a demonstration case.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/kb_entries.h"
#include "engine/knowledge_base.h"
#include "engine/lookups.h"
#include "engine/regimen_pipeline.h"
#include "suite/allocation.h"
#include "suite/concept_ids.h"
#include "tools/bench/bench_support.h"
#include "tools/demo_cases/demo_cases.h"

using namespace concepts;

namespace {

// The demonstration knowledge base opened into a fresh context, closed when
// the owner goes.
class OpenedDemo {
  public:
    // When RequireKnowledgeBase fails, ctx_ stays null and the benchmark is already skipped, so
    // every caller tests ctx() before use.
    explicit OpenedDemo(benchmark::State& state) {
        if (!RequireKnowledgeBase(state)) {
            return;
        }
        // The context is raw memory from SuiteAlloc, and OpenKnowledgeBase fills it in; Close
        // returns it with SuiteFree.
        ctx_ = static_cast<EngineContext*>(SuiteAlloc(sizeof(EngineContext)));
        char error[kKnowledgeBaseErrorSize];
        if (ctx_ == nullptr || OpenKnowledgeBase(ctx_, 0, 1, error) != 1) {
            state.SkipWithError(ctx_ == nullptr ? "no memory" : error);
            // Close runs on a failed open too, so that ctx() is null afterwards and the caller's
            // null check stops the benchmark.
            Close();
        }
    }
    // Close sets ctx_ to null, so calling it again, here after a failed constructor, does nothing.
    ~OpenedDemo() { Close(); }
    // Copies are deleted so that two owners can never close and free the same context.
    OpenedDemo(const OpenedDemo&) = delete;
    OpenedDemo& operator=(const OpenedDemo&) = delete;

    EngineContext* ctx() const { return ctx_; }

  private:
    void Close() {
        if (ctx_ != nullptr) {
            CloseKnowledgeBase(ctx_);
            SuiteFree(ctx_);
            ctx_ = nullptr;
        }
    }
    EngineContext* ctx_ = nullptr;
};

// Looks every key of a sorted table up in turn, by halving.
// items/s = lookups per second; "entries" is the table's length.
template <typename Table, typename KeyOf, typename Find>
void LookUpEveryKey(benchmark::State& state, const Table& table, KeyOf keyOf, Find find) {
    // An empty table is skipped because table[0] below, and keys[next] in the loop, would
    // otherwise be out of range.
    if (table.Count() == 0) {
        state.SkipWithError("empty table");
        return;
    }
    // The key type is whatever keyOf returns, so one template serves tables keyed by regimen,
    // drug, dose item or organism.
    std::vector<decltype(keyOf(table[0]))> keys;
    for (int i = 0; i < table.Count(); ++i) {
        keys.push_back(keyOf(table[i]));
    }
    std::size_t next = 0;
    for (auto _ : state) {
        const int index = find(table, keys[next]);
        // Every key sought was taken from the table itself, so a negative index can only mean the
        // search failed on a present key.
        if (index < 0) {
            state.SkipWithError("a present key was not found");
            break;
        }
        benchmark::DoNotOptimize(index);
        // The keys are visited in table order and wrap back to the first, so each iteration is one
        // lookup of a different key.
        next = next + 1 == keys.size() ? 0 : next + 1;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["entries"] = table.Count();
}

// The same over a table of the demonstration knowledge base.
template <typename Table, typename KeyOf, typename Find>
void LookUpDemoTable(benchmark::State& state, KbRecord* EngineContext::*record, KeyOf keyOf,
                     Find find) {
    OpenedDemo demo(state);
    if (demo.ctx() != nullptr) {
        // The member pointer picks which record of the context the table is built over, so each
        // benchmark below names only its record, key and search.
        LookUpEveryKey(state, Table(demo.ctx()->*record), keyOf, find);
    }
}

void BM_FindRegDrugIndex_DemoKb(benchmark::State& state) {
    LookUpDemoTable<RegDrugTable>(
        state, &EngineContext::kbRegDrug, [](const RegDrugEntry& e) { return e.regimenId; },
        FindRegDrugIndex);
}
BENCHMARK(BM_FindRegDrugIndex_DemoKb);

void BM_FindDoseClassRegIndex_DemoKb(benchmark::State& state) {
    LookUpDemoTable<DoseClassRegTable>(
        state, &EngineContext::kbDoseClassReg, [](const DoseClassRegEntry& e) { return e.drug; },
        FindDoseClassRegIndex);
}
BENCHMARK(BM_FindDoseClassRegIndex_DemoKb);

void BM_FindDoseItemIndex_DemoKb(benchmark::State& state) {
    LookUpDemoTable<DoseItemTable>(
        state, &EngineContext::kbDoseItem2, [](const DoseItemEntry& e) { return e.doseItemId; },
        FindDoseItemIndex);
}
BENCHMARK(BM_FindDoseItemIndex_DemoKb);

void BM_FindOrgOptionIndex_DemoKb(benchmark::State& state) {
    LookUpDemoTable<OrgOptionTable>(
        state, &EngineContext::kbOrgOptions, [](const OrgOptionEntry& e) { return e.organism; },
        FindOrgOptionIndex);
}
BENCHMARK(BM_FindOrgOptionIndex_DemoKb);

// The search rule of every sorted table on tables up to the 65535 entries a
// record can count: O(log n), shown by the fitted complexity.
void BM_FindFirstSorted_TableLength(benchmark::State& state) {
    // The registration below runs 16, 256, 4096 and 16384 entries, then 65535.
    const int count = static_cast<int>(state.range(0));
    std::vector<std::uint64_t> keys(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // The keys are multiples of 3, which keeps them strictly sorted with gaps between them.
        keys[static_cast<std::size_t>(i)] = static_cast<std::uint64_t>(i) * 3;
    }
    auto keyAt = [&keys](int index) { return keys[static_cast<std::size_t>(index)]; };
    std::uint64_t sought = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FindFirstSorted(count, sought, keyAt));
        // The target steps 7 keys at a time and restarts at 0 once it passes the last key; with 16
        // entries (keys 0 to 45) it visits 0, 21 and 42, then 63 is at least 48, so it goes back
        // to 0. Each target is a present key.
        sought = sought + 7 * 3 >= static_cast<std::uint64_t>(count) * 3 ? 0 : sought + 7 * 3;
    }
    state.SetItemsProcessed(state.iterations());
    state.SetComplexityN(count);
}
BENCHMARK(BM_FindFirstSorted_TableLength)
    ->RangeMultiplier(16)
    ->Range(16, 16 << 10)
    ->Arg(65535)
    ->Complexity(benchmark::oLogN);

// Every drug of "Name Drug" by name; items/s = names looked up per second.
void BM_LookupDrugName_DemoKb(benchmark::State& state) {
    OpenedDemo demo(state);
    if (demo.ctx() == nullptr) {
        return;
    }
    // The drugs are gathered once, outside the timed loop, so only LookupDrugName is timed.
    const NameDrugTable names(demo.ctx()->kbNameDrug);
    std::vector<ConceptId> drugs;
    for (int i = 0; i < names.Count(); ++i) {
        drugs.push_back(names[i].drug);
    }
    if (drugs.empty()) {
        state.SkipWithError("no drug names");
        return;
    }
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(LookupDrugName(demo.ctx(), drugs[next], nullptr));
        next = next + 1 == drugs.size() ? 0 : next + 1;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["entries"] = names.Count();
}
BENCHMARK(BM_LookupDrugName_DemoKb);

// The hierarchy walk, the one lookup that visits entries one by one: each
// child of the drug hierarchy against its parent. items/s = questions answered.
void BM_IsConceptA_DrugHierarchy_DemoKb(benchmark::State& state) {
    OpenedDemo demo(state);
    if (demo.ctx() == nullptr) {
        return;
    }
    // Each relation is a direct child and parent pair, so IsConceptA must answer nonzero for every
    // one of them.
    const RelationTable relations = ChildSortedRelations(demo.ctx(), kDrugHierarchy);
    if (relations.Count() == 0) {
        state.SkipWithError("no drug hierarchy");
        return;
    }
    int next = 0;
    for (auto _ : state) {
        const IsARelation relation = relations[next];
        if (IsConceptA(demo.ctx(), relation.child, relation.parent, kDrugHierarchy) == 0) {
            state.SkipWithError("a child is not under its parent");
            break;
        }
        // The index wraps at the table's count, so the walk cycles through every relation in turn.
        next = next + 1 == relations.Count() ? 0 : next + 1;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["relations"] = relations.Count();
}
BENCHMARK(BM_IsConceptA_DrugHierarchy_DemoKb);

// One whole computation of a demonstration case (a dog bite with a mild to
// moderate infection), as the Summary screen runs it: the module, candidates,
// filters, dose lines, costs and ordering. items/s = recommendations per second.
void BM_ComputeRecommendations_DemoBite(benchmark::State& state) {
    // The management the bite case must reach; a result with any other management fails the check
    // below.
    constexpr ManagementId kExpectedManagement = 5174;
    OpenedDemo demo(state);
    EngineContext* ctx = demo.ctx();
    if (ctx == nullptr) {
        return;
    }
    // 45 years as 45 × 365 = 16425 days, leap days not counted.
    ctx->ageDays = 45 * 365;
    ctx->heightCm = 175.0f;
    ctx->weightKg = 70.0f;
    ctx->idealWeightKg = 70.5f;
    ctx->serumCreatinine = 1.0f;
    ctx->creatinineClearance = 100.0f;
    ctx->syndromeId = kSyndromeBite;
    // The syndrome's records are loaded once, before the timed loop, so they do not count in the
    // time of a recommendation.
    if (LoadSyndromeRecords(ctx, kSyndromeBite) != 1) {
        state.SkipWithError("the bite records are missing");
        return;
    }
    // The answers are added once and stay in the context, so every iteration computes the same
    // case.
    AddConceptPair(&ctx->answers, kQuestionBitingAnimal, kAnswerDog, false);
    AddConceptPair(&ctx->answers, kQuestionWound, kAnswerInfectedMildModerate, false);
    AddConceptPair(&ctx->answers, kQuestionSkinBrokenBite, kAnswerYes, false);
    int items = 0;
    for (auto _ : state) {
        int success = -1;
        RegimenGroup* groups = nullptr;
        {
            // The loan lives only inside this block, so it has ended before the result is checked,
            // counted and freed.
            const CaseLoan loan(ctx, ctx->selections);
            groups = ComputeRecommendations(ctx, ctx->selections, &success);
        }
        // A result counts only when success is 1, the group exists, its management is the expected
        // one and it has at least one item.
        const bool expected = success == 1 && groups != nullptr &&
                              groups->managementId == kExpectedManagement &&
                              groups->items != nullptr;
        // The count restarts at each iteration, so the counter reports the items of the last
        // computation.
        items = 0;
        for (const RegimenItem* item = groups == nullptr ? nullptr : groups->items; item != nullptr;
             item = item->next) {
            ++items;
        }
        // The groups are freed before the check, so an iteration that skips releases its result as
        // well.
        FreeRegimenGroups(&groups);
        if (!expected) {
            state.SkipWithError("the case gave no recommendation");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["regimen_items"] = items;
}
BENCHMARK(BM_ComputeRecommendations_DemoBite)->Unit(benchmark::kMicrosecond);

// One whole computation of each demonstration case, its syndrome's records
// loaded: items/s = recommendations per second.
void ComputeDemoCase(benchmark::State& state, const DemoCaseInput* demo) {
    OpenedDemo opened(state);
    EngineContext* ctx = opened.ctx();
    if (ctx == nullptr) {
        return;
    }
    // EnterDemoCase sets up the case and loads its syndrome's records; any result other than 1
    // skips the benchmark.
    if (EnterDemoCase(ctx, *demo) != 1) {
        state.SkipWithError("the syndrome's records are missing");
        return;
    }
    int items = 0;
    for (auto _ : state) {
        int success = -1;
        RegimenGroup* groups = nullptr;
        {
            const CaseLoan loan(ctx, ctx->selections);
            groups = ComputeRecommendations(ctx, ctx->selections, &success);
        }
        // Unlike the bite benchmark, this one only asks for a non-null result, since each
        // demonstration case has its own expected outcome.
        const bool computed = groups != nullptr;
        items = 0;
        for (const RegimenItem* item = computed ? groups->items : nullptr; item != nullptr;
             item = item->next) {
            ++items;
        }
        FreeRegimenGroups(&groups);
        if (!computed) {
            state.SkipWithError("the case gave no result");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["regimen_items"] = items;
}

// The lambda runs during static initialisation, before the benchmarks start, and registers one
// benchmark per demonstration case, named after it; each one receives a pointer to its own case.
const bool kDemoCasesRegistered = [] {
    for (const DemoCaseInput& demo : DemoCaseInputs()) {
        benchmark::RegisterBenchmark(
            ("BM_Recommendation_DemoCase/" + std::string(demo.name)).c_str(), ComputeDemoCase,
            &demo)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

} // namespace
