// Sanivor: the start to the painted main menu, and a search over every
// topic of the demonstration topic file.
#include <chrono>
#include <cstdint>
#include <string>

#include "infection_control/sanivor_frame.h"
#include "infection_control/topic_search.h"
#include "platform/window_testing.h"
#include "tools/bench/bench_support.h"
#include "tools/topicc/topic_compiler.h"

namespace {

// The demonstration topics compiled into the device folder on first use.
bool TopicsReady(benchmark::State& state) {
    static const std::string failure = [] {
        writer::TopicFileContent content;
        KbcError error;
        if (!ReadTopicSources(CLINAXIS_SOURCE_DIR "/data/topics", &content, &error)) {
            return error.Text();
        }
        std::optional<writer::Bytes> file = writer::BuildTopicFile(content, 0);
        if (!file || !WriteProgramFile(topic_layout::kTopicFileName, *file)) {
            return std::string("the topic file cannot be written");
        }
        return std::string();
    }();
    if (!failure.empty()) {
        state.SkipWithError(("topics: " + failure).c_str());
    }
    return failure.empty();
}

// From WinMain's first step to the moment the queue is idle with the main
// menu shown and painted; the window is then closed, untimed.
void BM_SanivorStart_ToPaintedMainMenu(benchmark::State& state) {
    if (!TopicsReady(state)) {
        return;
    }
    using Clock = std::chrono::steady_clock;
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(0x400000));
    char16_t commandLine[] = u"";
    int menus = 0;
    for (auto _ : state) {
        ResetWindowSystem();
        Clock::time_point start = Clock::now();
        Clock::time_point painted = start;
        bool measured = false;
        SetIdleHandler([&] {
            if (!measured) {
                painted = Clock::now();
                measured = true;
                HWND menu = TopDialog();
                menus += menu != nullptr && TextVisibleOnScreen(u"Alphabetized list") ? 1 : 0;
            }
            if (Shell() != nullptr && IsWindow(Shell()->mainWindow)) {
                DestroyWindow(Shell()->mainWindow);
                return true;
            }
            return false;
        });
        start = Clock::now();
        WinMain(instance, nullptr, commandLine, SW_SHOW);
        state.SetIterationTime(std::chrono::duration<double>(painted - start).count());
    }
    SetIdleHandler(nullptr);
    state.counters["menus shown"] = benchmark::Counter(menus, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SanivorStart_ToPaintedMainMenu)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A search reads every topic record from the file and scans its name and
// texts; "zzzz" is found nowhere, so every text is scanned to its end.
void BM_SanivorSearch_WholeDemoFile(benchmark::State& state, const char* text) {
    if (!TopicsReady(state)) {
        return;
    }
    TopicDbRecord* records[7] = {};
    const int types[7] = {topic_layout::kStringPool,        topic_layout::kSynonymTable,
                          topic_layout::kPrecautionTable,   topic_layout::kGroupTable,
                          topic_layout::kRelatedItemsTable, topic_layout::kAltNameTable,
                          topic_layout::kAlphaIndex};
    for (int i = 0; i < 7; ++i) {
        ReadTopicDbRecord(types[i], 0, 0, &records[i]);
    }
    TopicTables tables;
    tables.names = TopicNames(records[0]->Bytes());
    tables.synonyms = ReadSynonyms(records[1], tables.names);
    std::int64_t topics = 0;
    std::int64_t bytes = 0;
    TopicDbRecord* walk = nullptr;
    ReadTopicWhere(tables.names, &walk, [&](const TopicView&) {
        ++topics;
        bytes += walk->length;
        return false;
    });
    SearchResult* results = nullptr;
    int hits = 0;
    for (auto _ : state) {
        SearchTopics(text, tables, &walk, &results);
        hits = 0;
        for (const SearchResult* r = results; r != nullptr; r = r->next) {
            ++hits;
        }
    }
    FreeSearchResults(&results);
    for (TopicDbRecord*& r : records) {
        FreeTopicDbRecord(&r);
    }
    state.SetItemsProcessed(state.iterations() * topics);
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["topics"] = static_cast<double>(topics);
    state.counters["hits"] = hits;
}
BENCHMARK_CAPTURE(BM_SanivorSearch_WholeDemoFile, Hits, "cough")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SanivorSearch_WholeDemoFile, NoHit, "zzzz")->Unit(benchmark::kMicrosecond);

} // namespace
