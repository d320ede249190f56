// The main program's screen speed, headless: the real Germivex started on the
// demonstration knowledge base with a script, timed from the start; the
// opening of a monograph, in the program and from the held file it reads;
// and the recommendation report, timed inside the real program's message
// loop.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/knowledge_base.h"
#include "main_program/app_globals.h"
#include "main_program/frame.h"
#include "main_program/monograph_file.h"
#include "main_program/monograph_viewer_screen.h"
#include "main_program/report_rows.h"
#include "platform/driving/window_testing.h"
#include "suite/concept_list.h"
#include "tools/bench/bench_support.h"
#include "tools/bench/pneumonia_case.h"
#include "tools/bench/scaled_demo_data.h"
#include "tools/monographs/monograph_source.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Runs Germivex with the script (and a command line) to its end: seconds
// taken, or -1 when it did not run the script through.
double RunGermivex(const std::string& script, const std::string& commandLine = "") {
    const fs::path scriptPath =
        fs::temp_directory_path() / ("germivex_bench_" + std::to_string(::getpid()) + ".script");
    std::ofstream(scriptPath) << script;
    setenv("CLINAXIS_SCRIPT", scriptPath.c_str(), 1);
    setenv("CLINAXIS_TRANSCRIPT", "/dev/null", 1);
    std::string path = CLINAXIS_GERMIVEX_PATH;
    std::string argument = commandLine;
    char* argv[] = {path.data(), commandLine.empty() ? nullptr : argument.data(), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ) != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    const auto end = std::chrono::steady_clock::now();
    fs::remove(scriptPath);
    // A script that stopped short (an entry no longer where it was) times
    // nothing worth reporting.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return std::chrono::duration<double>(end - start).count();
}

// From the process start to the first painted Syndrome screen: the script's
// first action runs once the screen is painted and the queue is idle, and
// "X" then ends the program at once.
void BM_StartToFirstSyndromeScreen(benchmark::State& state) {
    if (!RequireKnowledgeBase(state))
        return;
    for (auto _ : state) {
        if (RunGermivex("click 1045\n") < 0) {
            state.SkipWithError("Germivex did not run its script");
            break;
        }
    }
}
BENCHMARK(BM_StartToFirstSyndromeScreen)->Unit(benchmark::kMillisecond);

// Next from the Syndrome screen to Patient Data: the run with Next less the
// run without it, so that start-up and ending do not count.
void BM_NextFromSyndromeToPatientData(benchmark::State& state) {
    if (!RequireKnowledgeBase(state))
        return;
    for (auto _ : state) {
        const double without = RunGermivex("click 1045\n");
        const double with = RunGermivex("click 1030\nclick 1045\n");
        if (without < 0 || with < 0) {
            state.SkipWithError("Germivex did not run its script");
            break;
        }
        state.SetIterationTime(std::max(0.0, with - without));
    }
}
BENCHMARK(BM_NextFromSyndromeToPatientData)->UseManualTime()->Unit(benchmark::kMillisecond);

constexpr char kMonographFile[] = "CEMonographDB-ClnX.pdb";
constexpr char16_t kScaledMonographPath[] = u"\\Program Files\\Clinaxis\\bench-monographs.pdb";
constexpr char kScaledMonographFile[] = "bench-monographs.pdb";
constexpr int kUsualDose = 6;

// The demonstration monographs, also written into the device folder once.
const std::vector<writer::MonographImage>* DemoMonographs(benchmark::State& state) {
    static std::vector<writer::MonographImage> monographs;
    static std::string failure;
    static bool tried = false;
    if (!tried) {
        tried = true;
        KbcError error;
        if (!ReadMonographFolder(CLINAXIS_SOURCE_DIR "/data/monographs", &monographs, &error)) {
            failure = error.Text();
        } else if (auto file = writer::BuildMonographFile(monographs, 0);
                   !file || !WriteProgramFile(kMonographFile, *file)) {
            failure = "cannot write the monograph file";
        }
    }
    if (!failure.empty()) {
        state.SkipWithError(("monographs: " + failure).c_str());
        return nullptr;
    }
    return &monographs;
}

// Holds the monograph file open as the viewer does; false, with the
// benchmark skipped, when it cannot be opened.
bool HoldMonographFile(benchmark::State& state, MonographFile* file, const char16_t* path) {
    if (!file->Open(path)) {
        state.SkipWithError("the monograph file cannot be opened");
        return false;
    }
    return true;
}

// One opening as the viewer builds it on its held file: the record read (one
// seek and one read) and the rows of a section.
std::size_t OpenMonograph(MonographFile& file, std::uint64_t key) {
    const std::optional<MonographRecord> record = file.Read(key);
    if (!record)
        return 0;
    return MonographSectionListRows(*record, kUsualDose).size();
}

// The monograph stored last in the demonstration file, from the held file.
void BM_OpenMonograph_DemoFileLastRecord(benchmark::State& state) {
    const auto* monographs = DemoMonographs(state);
    MonographFile file;
    if (monographs == nullptr || !HoldMonographFile(state, &file, kMonographFilePath))
        return;
    const std::uint64_t key = monographs->back().key;
    for (auto _ : state) {
        if (OpenMonograph(file, key) == 0)
            state.SkipWithError("the monograph was not found");
    }
    state.counters["monographs in the file"] = static_cast<double>(monographs->size());
}
BENCHMARK(BM_OpenMonograph_DemoFileLastRecord)->Unit(benchmark::kMicrosecond);

// A file of n monographs (the demo's, again and again, under keys of their
// own) written as the scaled monograph file: the key of the last one, which
// is the demo's first at every count, so that each count opens the same text.
std::uint64_t WriteMonographs(benchmark::State& state, std::size_t count, std::size_t* fileSize) {
    const auto* demo = DemoMonographs(state);
    if (demo == nullptr)
        return 0;
    std::vector<writer::MonographImage> monographs;
    for (std::size_t i = 0; i < count; ++i) {
        writer::MonographImage monograph = (*demo)[i + 1 < count ? (i + 1) % demo->size() : 0];
        monograph.key = 1000000 + i;
        monographs.push_back(std::move(monograph));
    }
    const auto file = writer::BuildMonographFile(monographs, 0);
    if (!file || !WriteProgramFile(kScaledMonographFile, *file)) {
        state.SkipWithError("cannot write the monograph file");
        return 0;
    }
    *fileSize = file->size();
    return monographs.back().key;
}

// The last of n monographs, from the held file: one record read, whatever
// the file holds.
void BM_OpenMonograph_RecordCount(benchmark::State& state) {
    std::size_t fileSize = 0;
    const std::uint64_t key =
        WriteMonographs(state, static_cast<std::size_t>(state.range(0)), &fileSize);
    MonographFile file;
    if (key == 0 || !HoldMonographFile(state, &file, kScaledMonographPath))
        return;
    for (auto _ : state) {
        if (OpenMonograph(file, key) == 0)
            state.SkipWithError("the monograph was not found");
    }
    state.SetComplexityN(state.range(0));
    state.counters["file kB"] = static_cast<double>(fileSize) / 1024;
}

// Files of 64 to 4096 monographs.
void MonographCounts(benchmark::internal::Benchmark* b) {
    b->RangeMultiplier(4)->Range(64, 4096)->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_OpenMonograph_RecordCount)->Apply(MonographCounts)->Complexity(benchmark::o1);

// Holding a file of n monographs, as the first monograph of a run does: the
// key of every record read once.
void BM_HoldMonographFile_RecordCount(benchmark::State& state) {
    std::size_t fileSize = 0;
    if (WriteMonographs(state, static_cast<std::size_t>(state.range(0)), &fileSize) == 0)
        return;
    for (auto _ : state) {
        MonographFile file;
        if (!HoldMonographFile(state, &file, kScaledMonographPath))
            break;
    }
    state.SetComplexityN(state.range(0));
    state.counters["file kB"] = static_cast<double>(fileSize) / 1024;
    state.counters["records/s"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                     benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_HoldMonographFile_RecordCount)->Apply(MonographCounts)->Complexity(benchmark::oN);

// In the program: a tap on an index entry to the painted monograph, started
// as the launcher starts the viewer; the run with the tap less the run
// without it.
void BM_TapIndexEntryToPaintedMonograph(benchmark::State& state) {
    if (!RequireKnowledgeBase(state) || DemoMonographs(state) == nullptr)
        return;
    for (auto _ : state) {
        const double without = RunGermivex("click 1045\n", "MGI:0 0 0");
        // The monograph opens its section chooser; choosing the section
        // shown closes it, so that "X" ends the program.
        const double with = RunGermivex(
            "click-text \"Ceftriaxone\"\nclick-text \"Antibiotic\"\nclick 1045\n", "MGI:0 0 0");
        if (without < 0 || with < 0) {
            state.SkipWithError("Germivex did not run its script");
            break;
        }
        state.SetIterationTime(std::max(0.0, with - without));
    }
}
BENCHMARK(BM_TapIndexEntryToPaintedMonograph)->UseManualTime()->Unit(benchmark::kMillisecond);

// The last Next of a case to the painted report: the result computed, the
// "Rx" section built, laid out, shown and painted. The real program runs in
// this process: once its Syndrome screen waits, the case is entered and Next
// on the Mitigating Factors screen is done as that screen does it (the kept
// result dropped, then the Summary screen asked for); the time runs until the
// queue is idle again with the report painted.
void BM_LastNextToPaintedReport(benchmark::State& state) {
    if (!RequireKnowledgeBase(state))
        return;
    using Clock = std::chrono::steady_clock;
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(0x400000));
    char16_t commandLine[] = u"";
    int reports = 0;
    for (auto _ : state) {
        ResetWindowSystem();
        Clock::time_point next{};
        Clock::time_point painted{};
        int step = 0;
        SetIdleHandler([&] {
            AppGlobals* app = App();
            if (app == nullptr || !IsWindow(app->mainWindow))
                return false;
            if (step++ == 0) {
                EnterPneumoniaCase(Engine());
                FreeRegimenGroups(&Engine()->regimenGroups);
                next = Clock::now();
                ChangeScreen(app->screenDialog, kScreenSummary, true);
                return true;
            }
            painted = Clock::now();
            reports += TextVisibleOnScreen(u"RECOMMENDATION:") ? 1 : 0;
            DestroyWindow(app->mainWindow);
            return true;
        });
        WinMain(instance, nullptr, commandLine, SW_SHOW);
        state.SetIterationTime(std::chrono::duration<double>(painted - next).count());
    }
    SetIdleHandler(nullptr);
    state.counters["reports shown"] =
        benchmark::Counter(reports, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LastNextToPaintedReport)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

// ---- Steps on the demo data multiplied by 1, 10 and 100 ----
// These come last: they install the scaled files over the demo's in this
// program's device folder (the scale 1 files are the demo's own).

namespace {

// The main program in this process on the installed files: `prepare` runs
// at the first idle turn and `act` at the next; the time runs from `act` to
// the idle turn after it, when `shows` tells whether the screen came.
struct TimedTurn {
    double seconds = 0;
    bool shown = false;
    int lines = 0; // of the list shown
    int syndromes = 0;
};

template <typename Prepare, typename Act, typename Shows>
TimedTurn TimeOneTurn(Prepare prepare, Act act, Shows shows) {
    using Clock = std::chrono::steady_clock;
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(0x400000));
    char16_t commandLine[] = u"";
    TimedTurn turn;
    int step = 0;
    Clock::time_point acted{};
    ResetWindowSystem();
    SetIdleHandler([&] {
        AppGlobals* app = App();
        if (app == nullptr || !IsWindow(app->mainWindow))
            return false;
        switch (step++) {
        case 0:
            return prepare(app);
        case 1:
            acted = Clock::now();
            return act(app);
        case 2:
            turn.seconds = std::chrono::duration<double>(Clock::now() - acted).count();
            turn.shown = shows(app);
            turn.lines = app->mainList.totalLines;
            turn.syndromes = DiseaseTable(Engine()->kbDisease).Count();
            DestroyWindow(app->mainWindow);
            return true;
        default:
            return false;
        }
    });
    WinMain(instance, nullptr, commandLine, SW_SHOW);
    SetIdleHandler(nullptr);
    return turn;
}

bool InstallScale(benchmark::State& state) {
    std::string error;
    if (!InstallScaledDemo(static_cast<int>(state.range(0)), &error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    const fs::path folder = fs::path(std::getenv("CLINAXIS_ROOT")) / "Program Files" / "Clinaxis";
    std::error_code ignored;
    state.counters["kb kB"] =
        static_cast<double>(fs::file_size(folder / "CEGermivexDB-Clnx.pdb", ignored)) / 1024;
    state.counters["monographs kB"] =
        static_cast<double>(fs::file_size(folder / kMonographFile, ignored)) / 1024;
    return true;
}

template <typename Turn> void RunTurns(benchmark::State& state, Turn turn) {
    int missing = 0;
    int lines = 0;
    int syndromes = 0;
    for (auto _ : state) {
        const TimedTurn timed = turn();
        missing += timed.shown ? 0 : 1;
        lines = timed.lines;
        syndromes = timed.syndromes;
        state.SetIterationTime(timed.seconds);
    }
    state.counters["list lines"] = lines;
    state.counters["syndromes"] = syndromes;
    if (missing != 0)
        state.SkipWithError("the screen did not show what it should");
}

// Back from Patient Data to the Syndrome screen (35, 350, 3,500 syndromes):
// the usage counts read, ordered and listed.
void BM_BackToSyndromeScreen(benchmark::State& state) {
    if (!InstallScale(state))
        return;
    RunTurns(state, [] {
        return TimeOneTurn(
            [](AppGlobals* app) {
                ChangeScreen(app->screenDialog, kScreenPatientData, true);
                return true;
            },
            [](AppGlobals* app) {
                ChangeScreen(app->screenDialog, kScreenSyndrome, false);
                return true;
            },
            [](AppGlobals*) { return TextVisibleOnScreen(u"Top 5 most used syndromes"); });
    });
}

// A drug's name tapped in the pneumonia case's report to its painted
// monograph (the knowledge base and the monograph file multiplied; the
// drug's own monograph stands behind every copy).
void BM_ReportDrugToMonograph(benchmark::State& state) {
    if (!InstallScale(state))
        return;
    RunTurns(state, [] {
        return TimeOneTurn(
            [](AppGlobals* app) {
                EnterPneumoniaCase(Engine());
                FreeRegimenGroups(&Engine()->regimenGroups);
                ChangeScreen(app->screenDialog, kScreenSummary, true);
                return true;
            },
            [](AppGlobals* app) {
                for (const FormItem* item = app->mainList.head; item != nullptr;
                     item = item->next) {
                    if (IsReportLink(*item) && item->key != 0 && item->pieces != nullptr &&
                        IsWindowVisible(item->pieces->window)) {
                        QueueTapOn(item->pieces->window);
                        return true;
                    }
                }
                return false;
            },
            [](AppGlobals* app) { return app->monographShown != 0; });
    });
}

void Scales(benchmark::internal::Benchmark* b) {
    for (int scale : kDemoScales)
        b->Arg(scale);
    b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
}

BENCHMARK(BM_BackToSyndromeScreen)->Apply(Scales);
BENCHMARK(BM_ReportDrugToMonograph)->Apply(Scales);

} // namespace
