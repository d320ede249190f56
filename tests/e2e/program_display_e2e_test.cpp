// How a program finds its display: the window library is loaded only for a
// window, and a display that does not answer gives a headless run.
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

} // namespace
