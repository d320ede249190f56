// Runs a real program headless in a fresh device folder with a script, and
// collects its transcript and exit code; runs the build tools that lay out
// its data.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/file_size_limit.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

struct ProgramRun {
    int exitCode = -1;
    std::string transcript;
    std::string errors; // what the program wrote to standard error
    // The transcript's lines, with the line breaks escaped inside quoted texts
    // as real ones.
    std::string Lines() const {
        std::string out;
        for (std::size_t i = 0; i < transcript.size(); ++i) {
            if (transcript[i] == '\\' && i + 1 < transcript.size() && transcript[i + 1] == 'n') {
                out.push_back('\n');
                ++i;
            } else {
                out.push_back(transcript[i]);
            }
        }
        return out;
    }
    bool Has(const std::string& text) const { return Lines().find(text) != std::string::npos; }
    int Count(const std::string& text) const {
        int n = 0;
        const std::string all = Lines();
        for (std::size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1))
            ++n;
        return n;
    }
};

// The dump that follows the n-th "dump" line (1 the first), up to the next.
inline std::string NthDump(const ProgramRun& run, int n) {
    const std::string all = run.Lines();
    std::size_t at = std::string::npos;
    for (int i = 0; i < n; ++i) {
        at = all.find("dump\n", at == std::string::npos ? 0 : at + 1);
        if (at == std::string::npos)
            return {};
    }
    const std::size_t end = all.find("\ndump\n", at + 1);
    return all.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

struct ScreenRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The rectangle of the first control of a dump whose line starts with
// `control`; all 0 when none.
inline ScreenRect ControlRect(const std::string& dump, const std::string& control) {
    ScreenRect r;
    const std::size_t at = dump.find(control);
    if (at == std::string::npos)
        return r;
    const std::size_t rect = dump.find("rect=", at);
    if (rect == std::string::npos || std::sscanf(dump.c_str() + rect, "rect=%d,%d,%d,%d", &r.left,
                                                 &r.top, &r.right, &r.bottom) != 4)
        return ScreenRect{};
    return r;
}

inline bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// A control of a list in a dump (a generated id, 4xxxx): its class, id, text
// (as the control holds it) and place on the screen.
struct ListLine {
    std::string kind; // STATIC, EDIT, BUTTON, ...
    std::string id;
    std::string text;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
};

// The list's controls in a dump, in the order shown: the one reader of a
// dump's control lines.
inline std::vector<ListLine> ListLines(const std::string& dump) {
    std::vector<ListLine> shown;
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t id = line.find(" id=4");
        const std::size_t text = line.find(" text=\"");
        const std::size_t rect = line.find("\" rect=", text == std::string::npos ? 0 : text);
        if (id == std::string::npos || text == std::string::npos || rect == std::string::npos)
            continue;
        ListLine s;
        const std::size_t start = line.find_first_not_of(' ');
        s.kind = line.substr(start, id - start);
        s.id = line.substr(id + 4, line.find(' ', id + 1) - id - 4);
        s.text = line.substr(text + 7, rect - text - 7);
        if (std::sscanf(line.c_str() + rect + 7, "%d,%d,%d,%d", &s.left, &s.top, &s.right,
                        &s.bottom) == 4)
            shown.push_back(s);
    }
    return shown;
}

// Every step of the script ran and the program ended normally.
inline void ExpectClean(const ProgramRun& run) {
    EXPECT_FALSE(run.Has("script-failed")) << run.Lines();
    EXPECT_EQ(run.exitCode, 0);
}

// Runs a build tool with its arguments (no shell): its exit code.
inline int RunTool(std::vector<std::string> argv) {
    std::vector<char*> args;
    for (auto& a : argv)
        args.push_back(a.data());
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class DeviceFolder {
  public:
    DeviceFolder() {
        static int serial = 0;
        root_ = std::filesystem::temp_directory_path() /
                ("clinaxis_e2e_" + std::to_string(::getpid()) + "_" + std::to_string(++serial));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(Programs());
    }
    ~DeviceFolder() { std::filesystem::remove_all(root_); }
    DeviceFolder(const DeviceFolder&) = delete;
    DeviceFolder& operator=(const DeviceFolder&) = delete;

    std::filesystem::path Device() const { return root_ / "device"; }
    std::filesystem::path Programs() const { return Device() / "Program Files" / "Clinaxis"; }
    std::filesystem::path Shots() const { return root_; }

    // Programs run from now on cannot write a file beyond `bytes`, as on a
    // full disk (none: no limit).
    void LimitFileSize(std::optional<rlim_t> bytes) { fileSizeLimit_ = bytes; }

    // Installs a file of the given size under "Program Files/Clinaxis".
    void Install(const std::string& name, std::size_t size = 4) const {
        std::ofstream out(Programs() / name, std::ios::binary);
        out << std::string(size, 'x');
    }

    // Runs the program with the script; record: starts are only written down.
    // `display` is "headless", or "window" (SDL, here on its off-screen driver),
    // or empty: chosen by the program from the environment. A non-empty
    // command line becomes the program's one argument; `extraEnv` adds
    // variables such as CLINAXIS_NOW, or changes the inherited ones and
    // those set here ("NAME=value"; "NAME=" removes NAME).
    ProgramRun Run(const std::string& program, const std::string& script, bool recordStarts = true,
                   const std::string& display = "headless", const std::string& commandLine = "",
                   const std::vector<std::string>& extraEnv = {}) const {
        const auto scriptPath = root_ / "run.script";
        const auto transcriptPath = root_ / "transcript.txt";
        const auto errorsPath = root_ / "errors.txt";
        std::filesystem::remove(transcriptPath);
        std::ofstream(scriptPath) << script;
        std::vector<std::string> env;
        auto overridden = [&](const std::string& var) {
            for (const auto& e : extraEnv)
                if (var.rfind(e.substr(0, e.find('=') + 1), 0) == 0)
                    return true;
            return false;
        };
        for (char** e = environ; *e != nullptr; ++e) {
            std::string var(*e);
            if (var.rfind("CLINAXIS_", 0) != 0 && !overridden(var))
                env.push_back(var);
        }
        std::vector<std::string> own = {
            "CLINAXIS_ROOT=" + Device().string(), "CLINAXIS_SCRIPT=" + scriptPath.string(),
            "CLINAXIS_TRANSCRIPT=" + transcriptPath.string(), "CLINAXIS_SHOTS=" + Shots().string()};
        if (!display.empty())
            own.push_back("CLINAXIS_DISPLAY=" + display);
        if (display == "window")
            own.push_back("SDL_VIDEODRIVER=dummy");
        if (recordStarts)
            own.push_back("CLINAXIS_SPAWN=record");
        for (const auto& o : own)
            if (!overridden(o))
                env.push_back(o);
        for (const auto& e : extraEnv)
            if (e.back() != '=')
                env.push_back(e);
        std::vector<char*> envp;
        for (auto& v : env)
            envp.push_back(v.data());
        envp.push_back(nullptr);
        std::string path = program;
        std::string argument = commandLine;
        char* argv[] = {path.data(), commandLine.empty() ? nullptr : argument.data(), nullptr};
        ProgramRun run;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, errorsPath.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // The program starts with SIGXFSZ at its default action, as a shell
        // under a file-size limit starts it (this process ignores the signal
        // while it holds the limit): a write beyond the limit then ends the
        // program unless it sees to that itself.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGXFSZ);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
        pid_t pid = 0;
        std::optional<FileSizeLimit> limit; // only the program inherits it
        if (fileSizeLimit_)
            limit.emplace(*fileSizeLimit_);
        const int spawned =
            posix_spawn(&pid, path.c_str(), &actions, &attributes, argv, envp.data());
        limit.reset();
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0)
            return run;
        int status = 0;
        waitpid(pid, &status, 0);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.transcript = ReadAll(transcriptPath);
        run.errors = ReadAll(errorsPath);
        return run;
    }

  private:
    static std::string ReadAll(const std::filesystem::path& path) {
        std::ifstream in(path);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }

    std::filesystem::path root_;
    std::optional<rlim_t> fileSizeLimit_;
};
