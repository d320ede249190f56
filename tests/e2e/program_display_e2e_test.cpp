// How a program finds its display: the window library is loaded only for a
// window, a display that does not answer gives a headless run to a script
// and an ending with one line to a program without one, a program that
// expects a window waits for a slow display, and each program names its
// desktop window.
#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/e2e/program_run.h"

namespace {

const std::string kLauncher = CLINAXIS_LAUNCHER_PATH;

TEST(ProgramDisplay, OnlyAWindowLoadsTheWindowLibrary) {
    DeviceFolder device;
    device.Install("Germivex.exe");
    struct Case {
        std::string display;
        std::vector<std::string> environment;
        bool loadsWindowLibrary;
    };
    const Case cases[] = {
        {"headless", {"LD_DEBUG=files"}, false},
        {"window", {"LD_DEBUG=files", "SDL_VIDEODRIVER=dummy"}, true},
    };
    for (const Case& c : cases) {
        ProgramRun run = device.Run(kLauncher, "dump\n", true, c.display, "", c.environment);
        EXPECT_TRUE(run.Has("CETEMPLATE text=\"Clinaxis Launching\"")) << c.display;
        // The loader names every library it maps.
        ASSERT_NE(run.errors.find("libfreetype"), std::string::npos) << c.display;
        EXPECT_EQ(run.errors.find("libSDL2") != std::string::npos, c.loadsWindowLibrary)
            << c.display;
        EXPECT_EQ(run.exitCode, 2) << c.display;
    }
}

TEST(ProgramDisplay, ADisplayThatDoesNotAnswerGivesOneLineAndAHeadlessRun) {
    DeviceFolder device;
    device.Install("Germivex.exe");
    // The system's message-bus library, which the window library starts,
    // keeps memory to the end on purpose.
    const auto suppressions = device.Shots() / "leaks.supp";
    std::ofstream(suppressions) << "leak:libdbus-1.so\n";
    ProgramRun run =
        device.Run(kLauncher, "dump\n", true, "", "",
                   {"DISPLAY=:4242", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=", "XDG_RUNTIME_DIR=",
                    "LSAN_OPTIONS=suppressions=" + suppressions.string()});
    const std::string first = run.errors.substr(0, run.errors.find('\n'));
    EXPECT_EQ(first, "clinaxis: the display :4242 does not answer; running headless") << run.errors;
    EXPECT_EQ(run.errors.find("XDG"), std::string::npos) << run.errors;
    EXPECT_TRUE(run.Has("CETEMPLATE text=\"Clinaxis Launching\"")) << run.Lines();
    EXPECT_EQ(run.exitCode, 2);
}

// Without a window and without a script the program can do nothing: it says
// so in one line, and speaks of a script only when it has one.
TEST(ProgramDisplay, WithoutAWindowOrAScriptTheProgramSaysSoInOneLine) {
    DeviceFolder device;
    device.Install("Germivex.exe");
    const auto suppressions = device.Shots() / "leaks.supp";
    std::ofstream(suppressions) << "leak:libdbus-1.so\n";
    struct Case {
        const char* name;
        std::string display;
        std::vector<std::string> environment;
        int exitCode;
        std::string errors;
        std::string transcriptEnd;
    };
    const Case cases[] = {
        {"a display that does not answer",
         "",
         {"CLINAXIS_SCRIPT=", "DISPLAY=:4242",
          "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=", "XDG_RUNTIME_DIR=",
          "LSAN_OPTIONS=print_suppressions=0:suppressions=" + suppressions.string()},
         1,
         "clinaxis: the display :4242 does not answer; the program cannot show its window and "
         "ends\n",
         "exit 1\n"},
        {"headless",
         "headless",
         {"CLINAXIS_SCRIPT="},
         2,
         "clinaxis: the program waits for input, but without a window none can come\n",
         "no window while the program waits for input\nexit 2\n"},
    };
    for (const Case& c : cases) {
        ProgramRun run = device.Run(kLauncher, "", true, c.display, "", c.environment);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name;
        EXPECT_EQ(run.errors, c.errors) << c.name;
        EXPECT_TRUE(run.transcript.ends_with(c.transcriptEnd)) << c.name << "\n" << run.Lines();
        EXPECT_FALSE(run.Has("script")) << c.name << "\n" << run.Lines();
    }
}

// A display number no server uses now: its lock file and socket are absent.
int FreeDisplayNumber() {
    for (int n = 100 + ::getpid() % 400;; ++n)
        if (!std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock") &&
            !std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n)))
            return n;
}

// A virtual X server that starts only after a pause, as a display under heavy
// load answers late; stopped when the test ends.
class LateDisplay {
  public:
    LateDisplay(int number, int pauseMs) {
        const std::string command = "sleep " + std::to_string(pauseMs / 1000.0) +
                                    " && exec Xvfb :" + std::to_string(number) +
                                    " -screen 0 1024x768x24 -nolisten tcp 2>/dev/null";
        char shell[] = "/bin/sh", flag[] = "-c";
        std::string text = command;
        char* argv[] = {shell, flag, text.data(), nullptr};
        if (posix_spawn(&pid_, shell, nullptr, nullptr, argv, environ) != 0)
            pid_ = 0;
    }
    ~LateDisplay() {
        if (pid_ == 0)
            return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    LateDisplay(const LateDisplay&) = delete;
    LateDisplay& operator=(const LateDisplay&) = delete;
    bool Started() const { return pid_ != 0; }

  private:
    pid_t pid_ = 0;
};

bool XvfbInstalled() {
    return RunTool({"/bin/sh", "-c", "command -v Xvfb >/dev/null"}) == 0;
}

TEST(ProgramDisplay, AProgramThatExpectsAWindowWaitsForASlowDisplay) {
    if (!XvfbInstalled())
        GTEST_SKIP() << "no virtual X server (xvfb) to stand for a slow display";
    DeviceFolder device;
    device.Install("Germivex.exe");
    const auto suppressions = device.Shots() / "leaks.supp";
    std::ofstream(suppressions) << "leak:libdbus-1.so\n";
    const int number = FreeDisplayNumber();
    LateDisplay display(number, 1500);
    ASSERT_TRUE(display.Started());
    // As a launcher with a window starts a program: the window is expected.
    ProgramRun run = device.Run(kLauncher, "dump\n", true, "", "",
                                {"CLINAXIS_DISPLAY=window", "DISPLAY=:" + std::to_string(number),
                                 "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=", "XDG_RUNTIME_DIR=",
                                 "LSAN_OPTIONS=suppressions=" + suppressions.string()});
    EXPECT_EQ(run.errors.find("does not answer"), std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find("headless"), std::string::npos) << run.errors;
    EXPECT_TRUE(run.Has("CETEMPLATE text=\"Clinaxis Launching\"")) << run.Lines();
    EXPECT_EQ(run.exitCode, 2); // the script ended with the launcher open
}

// A program started by one that shows a window expects a window too.
TEST(ProgramDisplay, WhatAProgramWithAWindowStartsExpectsAWindow) {
    DeviceFolder device;
    // A stand-in for the main program that writes down how it was asked to show.
    const auto program = device.Programs() / "Germivex.exe";
    const auto told = device.Shots() / "display.txt";
    std::ofstream(program) << "#!/bin/sh\necho \"${CLINAXIS_DISPLAY:-}\" > '" << told.string()
                           << ".new' && mv '" << told.string() << ".new' '" << told.string()
                           << "'\n";
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    const auto suppressions = device.Shots() / "leaks.supp";
    std::ofstream(suppressions) << "leak:libdbus-1.so\n";
    struct Case {
        std::string display;
        std::vector<std::string> environment;
        std::string told;
    };
    const Case cases[] = {
        // A window chosen from the environment (on the off-screen driver).
        {"",
         {"DISPLAY=:4242", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=dummy",
          "XDG_RUNTIME_DIR=", "LSAN_OPTIONS=suppressions=" + suppressions.string()},
         "window\n"},
        {"headless", {}, "headless\n"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(told);
        ProgramRun run =
            device.Run(kLauncher, "tap 100 130\n", false, c.display, "", c.environment);
        EXPECT_EQ(run.exitCode, 0) << run.errors << run.Lines();
        // The started program runs on its own; it has written down soon.
        for (int i = 0; i < 200 && !std::filesystem::exists(told); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::ifstream in(told);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(text.str(), c.told) << c.display;
    }
}

TEST(ProgramDisplay, TheCheckTellsWhetherTheDisplayAnswersAndRunsNothing) {
    DeviceFolder device;
    device.Install("Germivex.exe");
    const auto suppressions = device.Shots() / "leaks.supp";
    std::ofstream(suppressions) << "leak:libdbus-1.so\n";
    const std::string lsan = "LSAN_OPTIONS=suppressions=" + suppressions.string();
    struct Case {
        std::vector<std::string> environment;
        int exitCode;
        std::string error;
    };
    const Case cases[] = {
        {{"DISPLAY=:4242", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=", "XDG_RUNTIME_DIR=", lsan},
         1,
         "clinaxis: the display :4242 does not answer\n"},
        {{"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=", lsan},
         1,
         "clinaxis: the display (none) does not answer\n"},
        {{"SDL_VIDEODRIVER=dummy", lsan}, 0, ""},
    };
    for (const Case& c : cases) {
        ProgramRun run = device.Run(kLauncher, "dump\n", true, "check", "", c.environment);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.errors;
        EXPECT_EQ(run.errors.substr(0, run.errors.find('\n') + 1), c.error) << run.errors;
        EXPECT_FALSE(run.Has("dump")) << run.Lines(); // the program itself never ran
    }
}

TEST(ProgramDisplay, EachProgramNamesItsDesktopWindow) {
    DeviceFolder device;
    device.Install("Germivex.exe");
    struct Case {
        std::string program;
        std::string title;
    };
    const Case cases[] = {
        {kLauncher, "Clinaxis Launching"},
        {CLINAXIS_GERMIVEX_PATH, "Curavant"},
        {CLINAXIS_SANIVOR_PATH, "Sanivor"},
        {CLINAXIS_INSTALLER_PATH, "Clinaxis_Setup_iPaq"},
    };
    for (const Case& c : cases) {
        // Whatever the program then finds (here, no data files), its window
        // is named once, first.
        ProgramRun run = device.Run(c.program, "");
        EXPECT_EQ(run.transcript.rfind("title \"" + c.title + "\"\n", 0), 0u) << c.program << "\n"
                                                                              << run.Lines();
        EXPECT_EQ(run.Count("title \""), 1) << c.program;
        EXPECT_FALSE(run.Has("Clinaxis\"\n")) << c.program;
    }
}

} // namespace
