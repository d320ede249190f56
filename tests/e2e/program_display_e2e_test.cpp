// How a program finds its display: the window library is loaded only for a
// window, a display that does not answer gives a headless run, and each
// program names its desktop window.
#include <gtest/gtest.h>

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
#ifdef CLINAXIS_GERMIVEX_PATH
        {CLINAXIS_GERMIVEX_PATH, "Curavant"},
#endif
#ifdef CLINAXIS_SANIVOR_PATH
        {CLINAXIS_SANIVOR_PATH, "Sanivor"},
#endif
#ifdef CLINAXIS_INSTALLER_PATH
        {CLINAXIS_INSTALLER_PATH, "Clinaxis_Setup_iPaq"},
#endif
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
