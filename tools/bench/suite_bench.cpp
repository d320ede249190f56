// Suite library: per-character measuring, the case-insensitive search over
// topic texts, the concept lists, and the record search of the data files.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/kb_entries.h"
#include "engine/knowledge_base.h"
#include "suite/allocation.h"
#include "suite/concept_list.h"
#include "suite/conversion.h"
#include "suite/pdb_file.h"
#include "suite/text_measure.h"
#include "tools/bench/bench_support.h"
#include "tools/writer/pdb_writer.h"

namespace {

// Results reach DoNotOptimize as values only: its read-write form on a local
// variable was miscompiled in the sanitize build (a pointer came back changed).

// Layouts measure every character on its own: thousands per layout, so one
// measurement must stay cheap. items/s = characters measured per second.
void BM_CharWidth(benchmark::State& state) {
    MeasuringDc measuring;
    const std::string text = ClinicalTextOfSize(2000);
    for (auto _ : state) {
        int total = 0;
        for (char c : text) {
            total += CharWidth(c, measuring.dc());
        }
        benchmark::DoNotOptimize(static_cast<const int&>(total));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
    state.counters["chars_per_layout"] = static_cast<double>(text.size());
}
BENCHMARK(BM_CharWidth);

// The width of the first n + 1 characters; a piece holds at most 55 bytes.
// items/s = characters measured per second.
void BM_TextWidth(benchmark::State& state) {
    MeasuringDc measuring;
    const std::string text = ClinicalTextOfSize(1024);
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(TextWidth(text.c_str(), n, measuring.dc()));
    }
    state.SetItemsProcessed(state.iterations() * (n + 1));
}
BENCHMARK(BM_TextWidth)->Arg(0)->Arg(15)->Arg(54)->Arg(511);

// The infection-control search runs FindNoCase over whole topic texts: one
// pass over the text, comparing only where the folded sums agree. The
// pattern is absent, so every byte is passed; bytes/s and O(n) show the pass.
void BM_FindNoCase_WholeTopic(benchmark::State& state) {
    const std::string text = ClinicalTextOfSize(static_cast<std::size_t>(state.range(0)));
    // Shares its first letters with many words of the text.
    const char* pattern = "Streptococcus pneumoniae meningitis";
    for (auto _ : state) {
        benchmark::DoNotOptimize(FindNoCase(text.c_str(), pattern));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
    state.SetComplexityN(static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_FindNoCase_WholeTopic)
    ->RangeMultiplier(4)
    ->Range(4 << 10, 256 << 10)
    ->Complexity(benchmark::oN);

ConceptNode* RandomConceptList(int length) {
    std::mt19937_64 random(42);
    ConceptNode* head = nullptr;
    for (int i = 0; i < length; ++i) {
        AddConceptTriple(&head, random() % 100000, random() % 100000, 0, true);
    }
    return head;
}

// Case lists are short and sorted in place: O(n log n) comparisons and no
// allocation. Each iteration sorts twice, by keys that are unrelated, so
// neither sort starts from sorted input. items/s = nodes sorted per second.
// Allocation fails throughout, so a sort that needed memory would leave the
// list unsorted or short, and the benchmark fails.
void BM_SortConceptList(benchmark::State& state) {
    const int length = static_cast<int>(state.range(0));
    ConceptNode* head = RandomConceptList(length);
    FailAllocationAfter(0);
    for (auto _ : state) {
        SortConceptList(&head, kSortByKey2, kSortAscending);
        SortConceptList(&head, kSortByKey1, kSortAscending);
    }
    FailAllocationAfter(-1);
    bool sorted = CountNodes(head) == length;
    for (const ConceptNode* node = head; sorted && node != nullptr && node->next != nullptr;
         node = node->next) {
        sorted = node->key1 <= node->next->key1;
    }
    if (!sorted) {
        state.SkipWithError("the sort needed memory or lost nodes");
    }
    FreeConceptList(&head);
    state.SetItemsProcessed(state.iterations() * 2 * length);
    state.SetComplexityN(length);
}
BENCHMARK(BM_SortConceptList)->RangeMultiplier(4)->Range(8, 8 << 10)->Complexity(benchmark::oNLogN);

// Every find is a linear scan from the head, with no index: fine for the
// short lists of a case. The concept sought is absent, so the whole list is
// walked; items/s = nodes visited per second.
void BM_FindConcept_LinearScan(benchmark::State& state) {
    const int length = static_cast<int>(state.range(0));
    ConceptNode* head = RandomConceptList(length);
    for (auto _ : state) {
        benchmark::DoNotOptimize(FindConcept(head, 999999999));
    }
    FreeConceptList(&head);
    state.SetItemsProcessed(state.iterations() * length);
    state.SetComplexityN(length);
}
BENCHMARK(BM_FindConcept_LinearScan)->RangeMultiplier(4)->Range(4, 1024)->Complexity(benchmark::oN);

// Length, type, sub-id and owner of every record of a file.
bool ReadListing(const char16_t* path, std::vector<std::uint32_t>* lengths,
                 std::vector<std::uint16_t>* types, std::vector<std::uint16_t>* subIds,
                 std::vector<std::uint64_t>* owners) {
    PdbContainer container;
    if (!container.Open(path)) {
        return false;
    }
    for (std::size_t i = 0; i < container.RecordCount(); ++i) {
        KbRecord* record = container.CopyRecord(i);
        if (record == nullptr) {
            return false;
        }
        lengths->push_back(record->length);
        types->push_back(record->Type());
        subIds->push_back(record->SubId());
        owners->push_back(record->Owner());
        FreeRecord(&record);
    }
    return true;
}

enum class Target { First, Last, Absent };

// Each search opens the file, reads it whole in one read and walks the record
// list from the start, comparing each header in place; only the match is
// copied. items/s = records examined per second, bytes/s = bytes of the
// records examined per second.
void SearchDemoKnowledgeBase(benchmark::State& state, Target target) {
    if (!RequireKnowledgeBase(state)) {
        return;
    }
    std::vector<std::uint32_t> lengths;
    std::vector<std::uint16_t> types;
    std::vector<std::uint16_t> subIds;
    std::vector<std::uint64_t> owners;
    if (!ReadListing(kBenchKnowledgeBase, &lengths, &types, &subIds, &owners) || lengths.empty()) {
        state.SkipWithError("the knowledge base cannot be listed");
        return;
    }
    // The first record of its kind found: a "last" target whose type and
    // sub-id also occur earlier would stop there, so the owner is given.
    std::size_t index = target == Target::First ? 0 : lengths.size() - 1;
    std::int8_t type = static_cast<std::int8_t>(types[index]);
    std::uint16_t subId = subIds[index];
    std::uint64_t owner = owners[index];
    if (target == Target::Absent) {
        type = 120; // no collection has it
        subId = 0;
        owner = 0;
    }
    std::int64_t examined = static_cast<std::int64_t>(index) + 1;
    std::int64_t bytes = 0;
    for (std::size_t i = 0; i <= index; ++i) {
        bytes += lengths[i];
    }
    for (auto _ : state) {
        KbRecord* record = FindDatabaseRecord(type, subId, 0, owner, kBenchKnowledgeBase);
        if ((record == nullptr) != (target == Target::Absent)) {
            state.SkipWithError("unexpected search result");
            FreeRecord(&record);
            break;
        }
        FreeRecord(&record);
    }
    state.SetItemsProcessed(state.iterations() * examined);
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["records_in_file"] = static_cast<double>(lengths.size());
    state.counters["records_examined"] = static_cast<double>(examined);
}
BENCHMARK_CAPTURE(SearchDemoKnowledgeBase, FindDatabaseRecord_DemoKb_First, Target::First);
BENCHMARK_CAPTURE(SearchDemoKnowledgeBase, FindDatabaseRecord_DemoKb_Last, Target::Last);
BENCHMARK_CAPTURE(SearchDemoKnowledgeBase, FindDatabaseRecord_DemoKb_Absent, Target::Absent);

// A container of n small records (the header counts at most 65535): a search
// for an absent record costs one pass over all of them, O(n).
void BM_FindDatabaseRecord_RecordCount(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::string name = "Bench-" + std::to_string(count) + ".pdb";
    writer::PdbFileImage image;
    image.name = "Bench";
    const std::vector<unsigned char> entries(64, 0x5A);
    for (int i = 0; i < count; ++i) {
        writer::KbRecordHeader header;
        header.entryCount = 1;
        header.owner = static_cast<std::uint64_t>(i) + 1;
        header.type = kKbRegDrug;
        image.records.push_back(writer::BuildKbRecord(header, entries));
    }
    const auto file = writer::BuildPdbFile(image);
    if (!file || !WriteProgramFile(name, *file)) {
        state.SkipWithError("the container cannot be written");
        return;
    }
    const std::u16string path =
        u"\\Program Files\\Clinaxis\\" + std::u16string(name.begin(), name.end());
    for (auto _ : state) {
        KbRecord* record = FindDatabaseRecord(kKbRegDrug, 0, 0, 0xFFFFFFFFull, path.c_str());
        if (record != nullptr) {
            state.SkipWithError("an absent record was found");
            FreeRecord(&record);
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.SetBytesProcessed(state.iterations() * count *
                            static_cast<std::int64_t>(image.records.front().size()));
    state.SetComplexityN(count);
}
BENCHMARK(BM_FindDatabaseRecord_RecordCount)
    ->RangeMultiplier(8)
    ->Range(64, 4096)
    ->Arg(65535)
    ->Complexity(benchmark::oN);

// Start-up: the file is read once and every collection taken from it in one
// pass over its record list; the counters give the size of the file.
void BM_OpenKnowledgeBase_Demo(benchmark::State& state) {
    if (!RequireKnowledgeBase(state)) {
        return;
    }
    auto* ctx = static_cast<EngineContext*>(SuiteAlloc(sizeof(EngineContext)));
    char error[kKnowledgeBaseErrorSize];
    for (auto _ : state) {
        if (OpenKnowledgeBase(ctx, 0, 1, error) != 1) {
            state.SkipWithError(error);
            break;
        }
    }
    CloseKnowledgeBase(ctx);
    SuiteFree(ctx);
    PdbContainer container;
    std::int64_t fileBytes = 0;
    if (container.Open(kBenchKnowledgeBase)) {
        for (std::size_t i = 0; i < container.RecordCount(); ++i) {
            fileBytes += container.RecordLength(i);
        }
        state.counters["records_in_file"] = container.RecordCount();
    }
    state.counters["record_bytes"] = static_cast<double>(fileBytes);
}
BENCHMARK(BM_OpenKnowledgeBase_Demo)->Unit(benchmark::kMillisecond);

} // namespace
