// A program's start, headless, to its first painted screen: the launcher (over
// a device folder with the main program and Sanivor installed), the main
// program (on the demonstration knowledge base) and Sanivor (on the
// demonstration topics), each driven by an empty script, so that it ends as
// soon as its first screen is painted and it waits for input. Time per start
// (wall clock, from the start to the end of the process), the peak resident
// memory of a start made through a small process of its own (peak_rss.cpp),
// and, where valgrind is installed, the instructions of one start as callgrind
// counts them.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tools/bench/bench_support.h"
#ifdef CLINAXIS_SANIVOR_PATH
#include "infection_control/topic_layout.h"
#include "tools/topicc/topic_compiler.h"
#endif

extern char** environ;

namespace {

const std::string kLauncher = CLINAXIS_LAUNCHER_PATH;

std::string Root() {
    const char* root = std::getenv("CLINAXIS_ROOT");
    return root != nullptr ? root : "";
}

std::string EmptyScript() {
    const std::string path = Root() + "/empty.script";
    std::ofstream(path, std::ios::trunc);
    return path;
}

struct Run {
    int exitCode = -1;
    std::string errors;
};

// Starts `argv` headless with the empty script and waits for its end;
// standard error goes to `errorsPath` (or nowhere), standard output to
// `outputPath` (or where the benchmark's goes).
Run Start(std::vector<std::string> argv, const std::string& errorsPath,
          const std::string& outputPath = "") {
    static const std::string script = EmptyScript();
    setenv("CLINAXIS_DISPLAY", "headless", 1);
    setenv("CLINAXIS_SCRIPT", script.c_str(), 1);
    unsetenv("CLINAXIS_TRANSCRIPT");
    std::vector<char*> args;
    for (auto& a : argv)
        args.push_back(a.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2,
                                     errorsPath.empty() ? "/dev/null" : errorsPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (!outputPath.empty())
        posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
    Run run;
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return run;
    int status = 0;
    waitpid(pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (!errorsPath.empty()) {
        std::ifstream in(errorsPath);
        run.errors.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return run;
}

// The instructions of one start under callgrind; 0 without valgrind.
double CountInstructions(const std::string& program) {
    const char* candidates[] = {"/usr/bin/valgrind", "/usr/local/bin/valgrind"};
    for (const char* valgrind : candidates) {
        if (access(valgrind, X_OK) != 0)
            continue;
        const std::string errors = Root() + "/callgrind.txt";
        Run run = Start({valgrind, "--tool=callgrind", "--callgrind-out-file=/dev/null", program},
                        errors);
        const std::size_t at = run.errors.find("Collected :");
        if (at == std::string::npos)
            return 0;
        return std::strtod(run.errors.c_str() + at + 11, nullptr);
    }
    return 0;
}

// The peak resident memory of one start, in kB; 0 when it cannot be had.
long PeakResidentKb(const std::string& program) {
    const std::string output = Root() + "/peak_rss.txt";
    const Run run = Start({CLINAXIS_PEAK_RSS_PATH, program}, "", output);
    if (run.exitCode != 2)
        return 0;
    std::ifstream in(output);
    long kb = 0;
    in >> kb;
    return kb;
}

void MeasureStarts(benchmark::State& state, const std::string& program) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const Run run = Start({program}, "");
        const auto end = std::chrono::steady_clock::now();
        // The empty script ends the waiting program with code 2.
        if (run.exitCode != 2) {
            state.SkipWithError("the program did not reach its first screen");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["peak_rss_kB"] = static_cast<double>(PeakResidentKb(program));
    const double instructions = CountInstructions(program);
    if (instructions > 0)
        state.counters["instructions"] = instructions;
}

void BM_ProgramStart_LauncherHeadless(benchmark::State& state) {
    if (!WriteProgramFile("Germivex.exe", writer::Bytes(4, 'x')) ||
        !WriteProgramFile("Sanivor.exe", writer::Bytes(4, 'x'))) {
        state.SkipWithError("cannot lay out the device folder");
        return;
    }
    MeasureStarts(state, kLauncher);
}
BENCHMARK(BM_ProgramStart_LauncherHeadless)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50);

#ifdef CLINAXIS_GERMIVEX_PATH
void BM_ProgramStart_GermivexHeadless(benchmark::State& state) {
    if (!RequireKnowledgeBase(state))
        return;
    MeasureStarts(state, CLINAXIS_GERMIVEX_PATH);
}
BENCHMARK(BM_ProgramStart_GermivexHeadless)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50);
#endif

#ifdef CLINAXIS_SANIVOR_PATH
// The demonstration topics compiled into the device folder.
bool TopicsReady(benchmark::State& state) {
    writer::TopicFileContent content;
    KbcError error;
    if (!ReadTopicSources(CLINAXIS_SOURCE_DIR "/data/topics", &content, &error)) {
        state.SkipWithError(("topics: " + error.Text()).c_str());
        return false;
    }
    std::optional<writer::Bytes> file = writer::BuildTopicFile(content, 0);
    if (!file || !WriteProgramFile(topic_layout::kTopicFileName, *file)) {
        state.SkipWithError("the topic file cannot be written");
        return false;
    }
    return true;
}

void BM_ProgramStart_SanivorHeadless(benchmark::State& state) {
    if (!TopicsReady(state))
        return;
    MeasureStarts(state, CLINAXIS_SANIVOR_PATH);
}
BENCHMARK(BM_ProgramStart_SanivorHeadless)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50);
#endif

} // namespace
