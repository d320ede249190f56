// Sanivor: the start to the painted main menu, and a search over every
// topic of the demonstration topic file, held open as Sanivor holds it.
#include <chrono>
#include <cstdint>
#include <string>

#include "infection_control/sanivor_frame.h"
#include "infection_control/topic_screen.h"
#include "infection_control/topic_search.h"
#include "platform/driving/window_testing.h"
#include "tools/bench/bench_support.h"
#include "tools/bench/scaled_demo_data.h"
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

// The records a search reads besides the topics, freed at the end.
struct SearchRecords {
    TopicDbRecord* pool = nullptr;
    TopicDbRecord* synonyms = nullptr;
    ~SearchRecords() {
        FreeTopicDbRecord(&pool);
        FreeTopicDbRecord(&synonyms);
    }
};

// A search reads every topic record from the held file (one seek and one
// read each) and scans its name and texts; "zzzz" is found nowhere, so every
// text is scanned to its end.
void BM_SanivorSearch_WholeDemoFile(benchmark::State& state, const char* text) {
    if (!TopicsReady(state)) {
        return;
    }
    TopicFile file;
    SearchRecords records;
    if (!file.Open() || file.Read(topic_layout::kStringPool, 0, 0, &records.pool) < 0 ||
        file.Read(topic_layout::kSynonymTable, 0, 0, &records.synonyms) < 0) {
        state.SkipWithError("the topic file cannot be read");
        return;
    }
    TopicTables tables;
    tables.file = &file;
    tables.names = TopicNames(records.pool->Bytes());
    tables.synonyms = ReadSynonyms(records.synonyms, tables.names);
    std::int64_t topics = 0;
    std::int64_t bytes = 0;
    TopicDbRecord* walk = nullptr;
    ReadTopicWhere(tables, &walk, [&](const TopicView&) {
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
    state.SetItemsProcessed(state.iterations() * topics);
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["topics"] = static_cast<double>(topics);
    state.counters["hits"] = hits;
}
BENCHMARK_CAPTURE(BM_SanivorSearch_WholeDemoFile, Hits, "cough")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SanivorSearch_WholeDemoFile, NoHit, "zzzz")->Unit(benchmark::kMicrosecond);

} // namespace

namespace {

// The steps of a walk through the topics, each timed from the user's action
// to the idle queue with the screen painted.
enum WalkStep {
    kGroupList,
    kOpenTopic,
    kLinkToTopic,
    kBackToTopic,
    kSectionChange,
    kBackToGroup,
    kGuidelines,
    kSearch,
    kWalkSteps
};

struct Walk {
    double seconds[kWalkSteps] = {};
    int failed = 0; // steps whose screen did not show what it should
};

// Sanivor in this process on the topic file installed: from the main menu to
// the "Infections and Organisms" groups, the first group, its first topic, the
// precaution that the topic's description links to, Back to the topic, its
// last section, Back to the group, Back twice to the main menu, the
// "Guidelines" list, Back, and a search for "cough".
Walk WalkTheTopics() {
    using Clock = std::chrono::steady_clock;
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(0x400000));
    char16_t commandLine[] = u"";
    Walk walk;
    int action = 0;
    Clock::time_point acted{};
    auto timed = [&](WalkStep step, bool shows) {
        walk.seconds[step] = std::chrono::duration<double>(Clock::now() - acted).count();
        walk.failed += shows ? 0 : 1;
    };
    auto tap = [&](HWND hwnd) {
        acted = Clock::now();
        if (hwnd != nullptr)
            QueueTapOn(hwnd);
        return hwnd != nullptr;
    };
    auto title = [] {
        char16_t text[64] = {};
        GetWindowText(Shell()->titleStatic, text, 64);
        return std::u16string(text);
    };
    ResetWindowSystem();
    SetIdleHandler([&] {
        TopicShellGlobals* shell = Shell();
        if (shell == nullptr || !IsWindow(shell->mainWindow))
            return false;
        HWND menu = TopDialog();
        switch (action++) {
        case 0: // the main menu
            return tap(GetDlgItem(menu, 1000));
        case 1: // the groups
            return tap(FindVisibleText(u"Bacteria/Bacterial Infections", nullptr));
        case 2:
            timed(kGroupList, TextVisibleOnScreen(u"Bordetella pertussis"));
            return tap(FindVisibleText(u"Bordetella pertussis", nullptr));
        case 3: {
            timed(kOpenTopic, title() == u"Pertussis");
            HWND link = FindVisibleText(u" Droplet Precautions", nullptr);
            return tap(link != nullptr ? link : FindVisibleText(u" Droplet ", nullptr));
        }
        case 4:
            timed(kLinkToTopic, title() == u"Droplet Precautions");
            return tap(shell->backButton);
        case 5: {
            timed(kBackToTopic, title() == u"Pertussis");
            const LRESULT last = SendMessage(shell->sectionCombo, CB_GETCOUNT, 0, 0) - 1;
            acted = Clock::now();
            SendMessage(shell->sectionCombo, CB_SETCURSEL, static_cast<WPARAM>(last), 0);
            SendMessage(shell->mainWindow, WM_COMMAND, MAKEWPARAM(kIdCombo, CBN_SELCHANGE),
                        reinterpret_cast<LPARAM>(shell->sectionCombo));
            return true;
        }
        case 6:
            timed(kSectionChange, ShownSection() > 0);
            return tap(shell->backButton);
        case 7:
            timed(kBackToGroup, TextVisibleOnScreen(u"Bordetella pertussis"));
            return tap(shell->backButton);
        case 8:
            return tap(shell->backButton);
        case 9: // the main menu again
            return tap(GetDlgItem(menu, 1002));
        case 10:
            timed(kGuidelines, title() == u"AVAILABLE TOPICS");
            return tap(shell->backButton);
        case 11: // and again
            SetWindowText(GetDlgItem(menu, 1004), u"cough");
            return tap(GetDlgItem(menu, 1005));
        case 12:
            timed(kSearch, SearchResults() != nullptr);
            DestroyWindow(shell->mainWindow);
            return true;
        default:
            return false;
        }
    });
    WinMain(instance, nullptr, commandLine, SW_SHOW);
    SetIdleHandler(nullptr);
    if (action < 13)
        walk.failed += 1;
    return walk;
}

// One step of the walk on the demo topics multiplied by the scale (1, 10,
// 100: 36, 360, 3,600 topics); the demo topic opened stands behind every copy.
void BM_SanivorStep(benchmark::State& state, WalkStep step) {
    const int scale = static_cast<int>(state.range(0));
    std::string error;
    if (!InstallScaledDemo(scale, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    int failed = 0;
    for (auto _ : state) {
        const Walk walk = WalkTheTopics();
        failed += walk.failed;
        state.SetIterationTime(walk.seconds[step]);
    }
    if (failed != 0)
        state.SkipWithError("a step of the walk did not show its screen");
    state.counters["topics"] = 36.0 * scale;
}

void Scales(benchmark::internal::Benchmark* b) {
    for (int scale : kDemoScales)
        b->Arg(scale);
    b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
}

BENCHMARK_CAPTURE(BM_SanivorStep, GroupList, kGroupList)->Apply(Scales);
BENCHMARK_CAPTURE(BM_SanivorStep, OpenTopic, kOpenTopic)->Apply(Scales);
BENCHMARK_CAPTURE(BM_SanivorStep, LinkToTopic, kLinkToTopic)->Apply(Scales);
BENCHMARK_CAPTURE(BM_SanivorStep, BackToTopic, kBackToTopic)->Apply(Scales);
BENCHMARK_CAPTURE(BM_SanivorStep, SectionChange, kSectionChange)->Apply(Scales);
BENCHMARK_CAPTURE(BM_SanivorStep, BackToGroup, kBackToGroup)->Apply(Scales);
BENCHMARK_CAPTURE(BM_SanivorStep, Guidelines, kGuidelines)->Apply(Scales);
BENCHMARK_CAPTURE(BM_SanivorStep, Search, kSearch)->Apply(Scales);

} // namespace
