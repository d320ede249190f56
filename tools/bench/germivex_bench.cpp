// The main program's screen speed, headless: the real Germivex started on the
// demonstration knowledge base with a script, timed from the start.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/bench/bench_support.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Runs Germivex with the script to its end: seconds taken, or -1.
double RunGermivex(const std::string& script) {
    const fs::path scriptPath =
        fs::temp_directory_path() / ("germivex_bench_" + std::to_string(::getpid()) + ".script");
    std::ofstream(scriptPath) << script;
    setenv("CLINAXIS_SCRIPT", scriptPath.c_str(), 1);
    setenv("CLINAXIS_TRANSCRIPT", "/dev/null", 1);
    std::string path = CLINAXIS_GERMIVEX_PATH;
    char* argv[] = {path.data(), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ) != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    const auto end = std::chrono::steady_clock::now();
    fs::remove(scriptPath);
    return std::chrono::duration<double>(end - start).count();
}

// From the process start to the first painted Syndrome screen: the script's
// first action runs once the screen is painted and the queue is idle, and
// "X" then ends the program at once.
void BM_StartToFirstSyndromeScreen(benchmark::State& state) {
    if (!RequireKnowledgeBase(state))
        return;
    for (auto _ : state) {
        if (RunGermivex("click 1045\n") < 0)
            state.SkipWithError("Germivex did not start");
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
        if (without < 0 || with < 0)
            state.SkipWithError("Germivex did not start");
        state.SetIterationTime(std::max(0.0, with - without));
    }
}
BENCHMARK(BM_NextFromSyndromeToPatientData)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
