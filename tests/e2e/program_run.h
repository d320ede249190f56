// Runs a real program headless in a fresh device folder with a script, and
// collects its transcript and exit code.
#pragma once

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

struct ProgramRun {
    int exitCode = -1;
    std::string transcript;
    // The transcript's lines, with the dump's escaped line breaks as real ones.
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

    // Installs a file of the given size under "Program Files/Clinaxis".
    void Install(const std::string& name, std::size_t size = 4) const {
        std::ofstream out(Programs() / name, std::ios::binary);
        out << std::string(size, 'x');
    }

    // Runs the program with the script; record: starts are only written down.
    // `display` is "headless", or "window" (SDL, here on its off-screen driver).
    // A non-empty command line becomes the program's one argument; `extraEnv`
    // adds variables such as CLINAXIS_NOW.
    ProgramRun Run(const std::string& program, const std::string& script, bool recordStarts = true,
                   const std::string& display = "headless", const std::string& commandLine = "",
                   const std::vector<std::string>& extraEnv = {}) const {
        const auto scriptPath = root_ / "run.script";
        const auto transcriptPath = root_ / "transcript.txt";
        std::filesystem::remove(transcriptPath);
        std::ofstream(scriptPath) << script;
        std::vector<std::string> env;
        for (char** e = environ; *e != nullptr; ++e) {
            std::string var(*e);
            if (var.rfind("CLINAXIS_", 0) != 0)
                env.push_back(var);
        }
        env.push_back("CLINAXIS_ROOT=" + Device().string());
        env.push_back("CLINAXIS_DISPLAY=" + display);
        if (display == "window")
            env.push_back("SDL_VIDEODRIVER=dummy");
        env.push_back("CLINAXIS_SCRIPT=" + scriptPath.string());
        env.push_back("CLINAXIS_TRANSCRIPT=" + transcriptPath.string());
        env.push_back("CLINAXIS_SHOTS=" + Shots().string());
        if (recordStarts)
            env.push_back("CLINAXIS_SPAWN=record");
        env.insert(env.end(), extraEnv.begin(), extraEnv.end());
        std::vector<char*> envp;
        for (auto& v : env)
            envp.push_back(v.data());
        envp.push_back(nullptr);
        std::string path = program;
        std::string argument = commandLine;
        char* argv[] = {path.data(), commandLine.empty() ? nullptr : argument.data(), nullptr};
        ProgramRun run;
        pid_t pid = 0;
        if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, envp.data()) != 0)
            return run;
        int status = 0;
        waitpid(pid, &status, 0);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(transcriptPath);
        std::stringstream all;
        all << in.rdbuf();
        run.transcript = all.str();
        return run;
    }

  private:
    std::filesystem::path root_;
};
