#include <gtest/gtest.h>

#include "tests/e2e/program_run.h"

namespace {

const std::string kLauncher = CLINAXIS_LAUNCHER_PATH;

// The dump line of a launcher button, as "id=N text=... rect=l,t,r,b".
std::string Button(int id, const std::string& text, int y) {
    return "BUTTON id=" + std::to_string(id) + " text=\"" + text + "\" rect=5," +
           std::to_string(y) + ",235," + std::to_string(y + 25);
}

const std::string kCloseButton = "BUTTON id=100 text=\"X\" rect=224,4,239,19";
const std::string kAboutButton = "BUTTON id=107 text=\"ABOUT\" rect=5,272,54,293";

TEST(LauncherEndToEnd, TheMainProgramAloneGivesItsTwoButtons) {
    DeviceFolder device;
    device.Install("Germivex.exe");
    ProgramRun run = device.Run(kLauncher, "dump\n");
    EXPECT_TRUE(run.Has("CETEMPLATE text=\"Clinaxis Launching\" rect=0,0,240,318 topmost"))
        << run.Lines();
    EXPECT_TRUE(run.Has(Button(101, "Curavant", 120)));
    EXPECT_TRUE(run.Has(Button(110, "Monograph View", 148)));
    EXPECT_TRUE(run.Has(kCloseButton));
    EXPECT_TRUE(run.Has(kAboutButton));
    EXPECT_EQ(run.Count("BUTTON id="), 4);
    EXPECT_TRUE(run.Has("shell taskbar=hidden input-panel-button=hidden"));
    // The script ended with the launcher still waiting.
    EXPECT_TRUE(run.Has("script ended while the program waits for input"));
    EXPECT_EQ(run.exitCode, 2);
}

TEST(LauncherEndToEnd, ButtonsFollowTheInstalledFiles) {
    struct Case {
        std::vector<std::string> files;
        std::vector<std::string> buttons;
        int count; // buttons including "X" and "ABOUT"
    };
    const Case cases[] = {
        {{"Germivex.exe", "Sanivor.exe"}, {Button(104, "Sanivor", 176)}, 5},
        {{"Germivex.exe", "Susceptra.exe", "Sanivor.exe", "Dosivar.exe"},
         {Button(103, "Susceptra", 176), Button(104, "Sanivor", 204)},
         6},
        {{"QivGermivex.exe"},
         {Button(109, "Curavant", 120), Button(105, "CPIS Evaulation", 148)},
         4},
        {{"Dosivar.exe"}, {}, 2},
    };
    for (const Case& c : cases) {
        DeviceFolder device;
        for (const auto& f : c.files)
            device.Install(f);
        ProgramRun run = device.Run(kLauncher, "dump\n");
        for (const auto& b : c.buttons)
            EXPECT_TRUE(run.Has(b)) << b << "\n" << run.Lines();
        EXPECT_EQ(run.Count("BUTTON id="), c.count) << run.Lines();
        EXPECT_FALSE(run.Has("id=102")); // Dosivar never gets a button
    }
}

TEST(LauncherEndToEnd, AlertsButtonNeedsANonEmptyAlertsFile) {
    for (std::size_t size : {0u, 1u}) {
        DeviceFolder device;
        device.Install("QivGermivex.exe");
        device.Install("CEReminder.brl", size);
        ProgramRun run = device.Run(kLauncher, "dump\n");
        EXPECT_EQ(run.Has(Button(106, "CURRENT ALERTS", 176)), size == 1) << run.Lines();
        // The alerts file is only looked at.
        EXPECT_EQ(std::filesystem::file_size(device.Programs() / "CEReminder.brl"), size);
    }
}

TEST(LauncherEndToEnd, ATapStartsTheProgramAndEndsTheLauncher) {
    struct Case {
        int y;
        std::string start;
    };
    const Case cases[] = {
        {130, "start \"\\Program Files\\Clinaxis\\Germivex.exe\"\n"},
        {160, "start \"\\Program Files\\Clinaxis\\Germivex.exe\" MGI:0 0 0\n"},
        {185, "start \"\\Program Files\\Clinaxis\\Sanivor.exe\"\n"},
    };
    for (const Case& c : cases) {
        DeviceFolder device;
        device.Install("Germivex.exe");
        device.Install("Sanivor.exe");
        ProgramRun run = device.Run(kLauncher, "tap 100 " + std::to_string(c.y) + "\n");
        EXPECT_TRUE(run.Has(c.start)) << run.Lines();
        EXPECT_EQ(run.Count("start "), 1);
        EXPECT_TRUE(run.Has("exit 0"));
        EXPECT_EQ(run.exitCode, 0);
    }
}

TEST(LauncherEndToEnd, TwoTapsGiveOneStart) {
    DeviceFolder device;
    device.Install("Germivex.exe");
    ProgramRun run = device.Run(kLauncher, "tap 100 130\ntap 100 130\ntap 100 160\n");
    EXPECT_EQ(run.Count("start "), 1) << run.Lines();
    EXPECT_EQ(run.exitCode, 0);
}

TEST(LauncherEndToEnd, AFailedStartIsReportedBeforeTheLauncherEnds) {
    DeviceFolder device;
    device.Install("Germivex.exe"); // present but not a program that can run
    ProgramRun run = device.Run(kLauncher, "tap 100 130\nshot failed.png\nanswer OK\n", false);
    EXPECT_TRUE(run.Has("messagebox caption=\"Error\" text=\"Unable to launch Germivex, try "
                        "re-installing Clinaxis\" buttons=OK answer=OK"))
        << run.Lines();
    // The shot was taken while the message waited: the launcher had not ended.
    EXPECT_LT(run.Lines().find("shot failed.png"), run.Lines().find("messagebox"));
    EXPECT_LT(run.Lines().find("messagebox"), run.Lines().find("exit 0"));
    EXPECT_EQ(run.exitCode, 0);
}

TEST(LauncherEndToEnd, AFailedEditionStartShowsTheMainProgramsMessage) {
    DeviceFolder device;
    device.Install("QivGermivex.exe"); // the evaluation word goes to Germivex.exe, absent here
    ProgramRun run = device.Run(kLauncher, "tap 100 160\nanswer OK\n");
    EXPECT_TRUE(run.Has("start-failed \"\\Program Files\\Clinaxis\\Germivex.exe\" CPISEVAULATION"))
        << run.Lines();
    EXPECT_TRUE(run.Has("text=\"Unable to launch Germivex, try re-installing Clinaxis\""));
    EXPECT_EQ(run.exitCode, 0);
}

TEST(LauncherEndToEnd, CloseEndsWithoutStartingAnything) {
    DeviceFolder device;
    device.Install("Germivex.exe");
    ProgramRun run = device.Run(kLauncher, "tap 231 11\n");
    EXPECT_EQ(run.Count("start"), 0) << run.Lines();
    EXPECT_TRUE(run.Has("exit 0"));
    EXPECT_EQ(run.exitCode, 0);
}

TEST(LauncherEndToEnd, AcceleratorsShowLoadingBrieflyAndDoNothingElse) {
    DeviceFolder device;
    device.Install("Germivex.exe");
    ProgramRun run = device.Run(kLauncher, "key ctrl+a\nkey ctrl+q\ndump\n");
    EXPECT_EQ(run.Count("start"), 0) << run.Lines();
    EXPECT_FALSE(run.Has("Loading")); // gone again once each command was handled
    EXPECT_TRUE(run.Has(Button(101, "Curavant", 120)));
    EXPECT_EQ(run.exitCode, 2);
}

TEST(LauncherEndToEnd, AboutBoxOpensOverTheLauncherAndDoneClosesIt) {
    DeviceFolder device;
    device.Install("Germivex.exe");
    ProgramRun run = device.Run(kLauncher, "tap 20 280\nexpect \"Version: 3.2\"\n"
                                           "expect \"DISCLAIMER:\"\nexpect \"Patents Pending\"\n"
                                           "dump\nclick 1002\ndump\n");
    const std::string lines = run.Lines();
    const std::size_t first = lines.find("dump");
    const std::size_t second = lines.find("dump", first + 1);
    ASSERT_NE(second, std::string::npos) << lines;
    EXPECT_NE(lines.find("DIALOG text=\"About Clinaxis\" rect=0,0,260,325 topmost", first),
              std::string::npos)
        << lines;
    EXPECT_EQ(lines.find("DIALOG", second), std::string::npos);
    EXPECT_TRUE(run.Has("demonstration content"));
    EXPECT_EQ(run.Count("start"), 0);
}

// The About box is a dialog of its own: Enter presses its default "Done", and
// Tab walks its stops; Escape closes it as "Done" does.
TEST(LauncherEndToEnd, TheAboutBoxAnswersTheKeyboard) {
    DeviceFolder device;
    device.Install("Germivex.exe");
    ProgramRun run = device.Run(kLauncher, "tap 20 280\nkey Tab\ndump\nkey Return\ndump\n"
                                           "tap 20 280\ndump\nkey Escape\ndump\n");
    const std::string lines = run.Lines();
    const std::size_t first = lines.find("dump");
    const std::size_t second = lines.find("dump", first + 1);
    const std::size_t third = lines.find("dump", second + 1);
    const std::size_t fourth = lines.find("dump", third + 1);
    ASSERT_NE(fourth, std::string::npos) << lines;
    EXPECT_NE(lines.find("DIALOG text=\"About Clinaxis\"", first), std::string::npos) << lines;
    EXPECT_LT(lines.find("text=\"Done\" rect=", first), second);
    EXPECT_GT(lines.find("DIALOG", second), third) << lines;
    EXPECT_LT(lines.find("DIALOG text=\"About Clinaxis\"", third), fourth) << lines;
    EXPECT_EQ(lines.find("DIALOG", fourth), std::string::npos) << lines;
    EXPECT_EQ(run.Count("start"), 0);
}

TEST(LauncherEndToEnd, TheWindowBackendRunsTheSameScript) {
    DeviceFolder device;
    device.Install("Germivex.exe");
    ProgramRun run = device.Run(kLauncher, "shot window.png\ndump\ntap 100 130\n", true, "window");
    EXPECT_TRUE(run.Has(Button(101, "Curavant", 120))) << run.Lines();
    EXPECT_TRUE(run.Has("start \"\\Program Files\\Clinaxis\\Germivex.exe\""));
    EXPECT_TRUE(std::filesystem::exists(device.Shots() / "window.png"));
    EXPECT_EQ(run.exitCode, 0);
    // A script that ends while the launcher waits ends it there too.
    ProgramRun waiting = device.Run(kLauncher, "dump\n", true, "window");
    EXPECT_TRUE(waiting.Has("script ended while the program waits for input"));
    EXPECT_EQ(waiting.exitCode, 2);
}

} // namespace
