// The Monograph Viewer and the table viewer of the real main program,
// headless, on the demonstration knowledge base and monograph file, started
// by "MGI:" records as the launcher and the other programs send them.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/e2e/demo_device.h"
#include "tests/support/png_pixels.h"

namespace {

const std::string kAmoxicillin = "870000003909";
const std::string kAmpicillin = "30000003909";
const std::string kVancomycin = "1240000003900";
const std::string kLauncherStart = "start \"\\Program Files\\Clinaxis\\ClinaxisLauncher.exe\"\n";
const std::string kReturn = "click 1033\n";
// A monograph opened at the start opens its section chooser; choosing the
// section shown closes it and changes nothing.
const std::string kCloseChooser = "click-text \"Antibiotic\"\n";

// A device folder with the demonstration knowledge base and monographs, the
// launcher and Dosivar installed.
class MonographRun {
  public:
    MonographRun() {
        device_.Install("ClinaxisLauncher.exe");
        device_.Install("Dosivar.exe");
    }

    ProgramRun Run(const std::string& commandLine, const std::string& script) const {
        return device_.Run(script, commandLine);
    }
    PngPixels Shot(const std::string& name) const {
        return ReadPngPixels((device_.Shots() / name).string());
    }
    std::vector<unsigned char> ShotBytes(const std::string& name) const {
        std::ifstream in(device_.Shots() / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

  private:
    DemoDevice device_{{.monographs = true, .dated = "2026-06-21"}};
};

// The screen dumps of a run, in order.
std::vector<std::string> Dumps(const ProgramRun& run) {
    std::vector<std::string> dumps;
    const std::string all = run.Lines();
    const std::string mark = "dump\n";
    for (std::size_t at = all.find(mark); at != std::string::npos;) {
        const std::size_t next = all.find(mark, at + mark.size());
        dumps.push_back(all.substr(at + mark.size(), next == std::string::npos
                                                         ? std::string::npos
                                                         : next - at - mark.size()));
        at = next;
    }
    return dumps;
}

bool Shows(const std::string& dump, const std::string& text) {
    return dump.find(text) != std::string::npos;
}

// The line of a dump that names the control, or "".
std::string ControlLine(const std::string& dump, const std::string& control) {
    const std::size_t at = dump.find(control);
    if (at == std::string::npos)
        return "";
    return dump.substr(at, dump.find('\n', at) - at);
}

// The arrow buttons of the table viewer in a dump, UP DOWN LEFT RIGHT, as 1
// (enabled) or 0.
std::string Arrows(const std::string& dump) {
    std::string s;
    for (const char* name : {"id=1089 text=\"UP\"", "id=1087 text=\"DOWN\"",
                             "id=1086 text=\"LEFT\"", "id=1088 text=\"RIGHT\""}) {
        const std::size_t at = dump.find(name);
        if (at == std::string::npos)
            return "missing";
        const std::string line = dump.substr(at, dump.find('\n', at) - at);
        s += line.find(" disabled") == std::string::npos ? '1' : '0';
    }
    return s;
}

// The table viewer's rows on the screen: the header row, then the body rows
// 20 pixels apart; a text is at most 14 pixels high.
constexpr int kTableTop = 40;
constexpr int kTableRowStep = 20;
constexpr int kTableTextHeight = 14;

// The x of every vertical grid line (light grey from the row's top down)
// that a text of the row at `top` runs into: ink within two pixels left of
// it.
std::vector<int> GridLinesTouchedByText(const PngPixels& shot, int top) {
    std::vector<int> touched;
    for (int x = 3; x < shot.width; ++x) {
        bool line = true;
        for (int y = top; y < top + 12 && line; ++y)
            line = shot.Is(x, y, 150, 150, 150);
        if (!line)
            continue;
        bool ink = false;
        for (int dx = 1; dx <= 2; ++dx)
            for (int y = top; y < top + kTableTextHeight; ++y)
                ink = ink || shot.At(x - dx, y, 1) < 100;
        if (ink)
            touched.push_back(x);
    }
    return touched;
}

TEST(MonographEndToEnd, EveryColumnOfATableShowsItsWidestTextWhole) {
    struct Case {
        std::string drug;
        std::string link;
        // The texts of the first column shown, from the header down, and the
        // one a tap shows whole because the largest width of a column cuts it.
        std::vector<std::string> firstColumn;
        std::string cut;
    };
    const Case cases[] = {
        {kAmpicillin, "Renal Adjustment Table", {"CrCl (mL/min)", ">50", "10-50", "<10"}, ""},
        {kAmoxicillin,
         "Doses & intervals by indication",
         {"Indication", "Pharyngitis", "Sinusitis & otitis", "Pneumonia",
          "Endocarditis prophylaxis"},
         "Endocarditis prophylaxis"},
        {kVancomycin,
         "Dose by actual body weight",
         {"Weight (kg)", "Loading dose", "Maintenance dose", "Interval, CrCl >90",
          "Interval, CrCl 50-90"},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        MonographRun m;
        std::string script =
            "click-text \"Usual Dose\"\nclick-text \"" + c.link + "\"\nshot table.png\ndump\n";
        // A tap on each text of the first column; a popup hides after 4000 ms.
        for (std::size_t row = 0; row < c.firstColumn.size(); ++row)
            script += "tap 10 " + std::to_string(kTableTop + kTableRowStep * row + 4) +
                      "\ndump\nwait 4000\n";
        ProgramRun run = m.Run("MGI:" + c.drug + " 0 0", script + "click 1045\n");
        const std::vector<std::string> dumps = Dumps(run);
        ASSERT_EQ(dumps.size(), c.firstColumn.size() + 1) << run.Lines();
        EXPECT_FALSE(Shows(dumps[0], "EDIT id=1090")) << dumps[0];
        for (std::size_t row = 0; row < c.firstColumn.size(); ++row) {
            const std::string& text = c.firstColumn[row];
            const std::string popup = ControlLine(dumps[row + 1], "EDIT id=1090");
            if (text == c.cut)
                EXPECT_TRUE(Shows(popup, "text=\"" + text + "\"")) << dumps[row + 1];
            else
                EXPECT_EQ(popup, "") << text;
        }

        const PngPixels shot = m.Shot("table.png");
        ASSERT_FALSE(shot.Empty());
        for (std::size_t row = 0; row < c.firstColumn.size(); ++row)
            EXPECT_EQ(GridLinesTouchedByText(shot, kTableTop + kTableRowStep * row),
                      std::vector<int>{})
                << c.firstColumn[row];
        EXPECT_EQ(run.exitCode, 0);
    }
}

TEST(MonographEndToEnd, TheLaunchersStartShowsTheIndexThenAMonographAndReturnsStepByStep) {
    MonographRun m;
    ProgramRun run = m.Run("MGI:0 0 0", "dump\nclick-text \"Amoxicillin\"\ndump\n"
                                        "click-text \"Usual Dose\"\ndump\n" +
                                            kReturn + "dump\n" + kReturn);
    const std::vector<std::string> dumps = Dumps(run);
    ASSERT_EQ(dumps.size(), 4u) << run.Lines();

    // The index: every drug of the monograph index as a link, no sections.
    EXPECT_TRUE(Shows(dumps[0], "STATIC id=1134 text=\"Monograph Viewer\"")) << dumps[0];
    EXPECT_TRUE(Shows(dumps[0], "EDIT id=40000 text=\"Acyclovir\""));
    EXPECT_TRUE(Shows(dumps[0], "EDIT id=40001 text=\"Amoxicillin\""));
    EXPECT_TRUE(Shows(dumps[0], "BUTTON id=1033 text=\"Return\""));
    EXPECT_FALSE(Shows(dumps[0], "COMBOBOX id=1032"));
    EXPECT_FALSE(Shows(dumps[0], "id=1030"));
    EXPECT_FALSE(Shows(dumps[0], "id=1031"));

    // The monograph opens at the first section with the chooser open once.
    EXPECT_TRUE(Shows(dumps[1], "STATIC id=1134 text=\"Amoxicillin\"")) << dumps[1];
    EXPECT_TRUE(Shows(ControlLine(dumps[1], "COMBOBOX id=1032"), "lines=11 sel=0 dropped"));
    EXPECT_TRUE(Shows(dumps[1], "STATIC id=40000 text=\"Amoxicillin\""));

    // Usual Dose: its text, the table's link with its "&", the text after it.
    EXPECT_TRUE(Shows(dumps[2], "sel=6\n")) << dumps[2];
    EXPECT_FALSE(Shows(dumps[2], "dropped"));
    EXPECT_TRUE(Shows(dumps[2], "text=\"Adults: 500 mg every 8 hours or \""));
    EXPECT_TRUE(Shows(dumps[2], "EDIT id=40005 text=\"Doses & intervals by indication\""));
    EXPECT_TRUE(Shows(dumps[2], "text=\"tablet.\""));

    // Return: the index first, then back to the launcher, and the end.
    EXPECT_TRUE(Shows(dumps[3], "STATIC id=1134 text=\"Monograph Viewer\"")) << dumps[3];
    EXPECT_EQ(run.Count(kLauncherStart), 1) << run.Lines();
    EXPECT_EQ(run.exitCode, 0);
}

TEST(MonographEndToEnd, ReturnFromADrugStartGoesThroughTheIndexToTheCaller) {
    struct Case {
        const char* what;
        std::string commandLine;
        std::string start; // what the last Return starts; empty: nothing
    };
    const Case cases[] = {
        {"the launcher's record", "MGI:" + kAmoxicillin + " 0 0", kLauncherStart},
        {"Dosivar's record, handed back its own",
         "MGI:" + kAmoxicillin + " 4 0 OVX:5 7 1.500000 2.000000 3.000000 1 2 4 0",
         "start \"\\Program Files\\Clinaxis\\Dosivar.exe\" OVX:5 7 1.500000 2.000000 3.000000 1 "
         "2 4 0\n"},
        {"an unknown caller", "MGI:" + kAmoxicillin + " 9 0", ""},
    };
    for (const Case& c : cases) {
        MonographRun m;
        ProgramRun run =
            m.Run(c.commandLine, "dump\n" + kCloseChooser + kReturn + "dump\n" + kReturn);
        const std::vector<std::string> dumps = Dumps(run);
        ASSERT_EQ(dumps.size(), 2u) << c.what << "\n" << run.Lines();
        EXPECT_TRUE(Shows(dumps[0], "STATIC id=1134 text=\"Amoxicillin\"")) << c.what;
        EXPECT_TRUE(Shows(dumps[1], "STATIC id=1134 text=\"Monograph Viewer\"")) << c.what;
        if (c.start.empty())
            EXPECT_FALSE(run.Has("\nstart ")) << c.what << "\n" << run.Lines();
        else
            EXPECT_EQ(run.Count(c.start), 1) << c.what << "\n" << run.Lines();
        EXPECT_EQ(run.exitCode, 0) << c.what;
    }
}

TEST(MonographEndToEnd, ANoReturnRecordWithoutAKnowledgeBaseEndsTheProgram) {
    // Return would show the report, which a monograph-only start cannot build.
    MonographRun m;
    ProgramRun run = m.Run("MGI:" + kAmoxicillin + " -128 0", "dump\n" + kCloseChooser + kReturn);
    EXPECT_TRUE(run.Has("STATIC id=1134 text=\"Amoxicillin\"")) << run.Lines();
    EXPECT_FALSE(run.Has("\nstart ")) << run.Lines();
    EXPECT_TRUE(run.Has("exit 0")) << run.Lines();
    EXPECT_EQ(run.exitCode, 0);
}

TEST(MonographEndToEnd, ATableOpensScrollsAndComesBackToItsSection) {
    MonographRun m;
    const std::string openTable = "click-text \"Dose by actual body weight\"\n";
    ProgramRun run = m.Run("MGI:" + kVancomycin + " 0 0",
                           "click-text \"Usual Dose\"\n" + openTable +
                               "dump\n"
                               // A swipe up by 30, then one left by 25.
                               "drag 100 90 100 60\ndump\ndrag 100 90 75 90\ndump\n"
                               // On to the end: DOWN and RIGHT go grey.
                               "click 1087\nclick 1087\nclick 1088\nclick 1088\nclick 1088\n"
                               "click 1088\nclick 1088\nclick 1088\nclick 1088\ndump\n"
                               "click 1067\nclick 1031\ndump\n" +
                               openTable + "dump\nclick 1045\n");
    const std::vector<std::string> dumps = Dumps(run);
    ASSERT_EQ(dumps.size(), 6u) << run.Lines();

    EXPECT_TRUE(Shows(dumps[0], "STATIC id=1134 text=\"Dose by actual body weight (demonstratio"))
        << dumps[0];
    EXPECT_TRUE(Shows(dumps[0], "BUTTON id=1067 text=\"lock First Column\""));
    EXPECT_FALSE(Shows(dumps[0], "EDIT id=1090"));
    EXPECT_EQ(Arrows(dumps[0]), "0101");
    EXPECT_EQ(Arrows(dumps[1]), "1101") << dumps[1];
    EXPECT_EQ(Arrows(dumps[2]), "1111") << dumps[2];
    EXPECT_EQ(Arrows(dumps[3]), "1010") << dumps[3];

    // Back shows the same section of the same monograph, the chooser closed;
    // the table opens again with its first column locked.
    EXPECT_TRUE(Shows(dumps[4], "STATIC id=1134 text=\"Vancomycin\"")) << dumps[4];
    EXPECT_TRUE(Shows(dumps[4], "sel=6\n"));
    EXPECT_FALSE(Shows(dumps[4], "dropped"));
    EXPECT_TRUE(
        Shows(ControlLine(dumps[5], "BUTTON id=1067 text=\"lock First Column\""), " checked"))
        << dumps[5];
    EXPECT_EQ(Arrows(dumps[5]), "0101");
    EXPECT_EQ(run.exitCode, 0);
}

// A monograph opens its section chooser by itself; Escape closes it and the
// section stays. Enter presses no button that the user has not reached.
TEST(MonographEndToEnd, EscapeClosesTheSectionChooserThatTheMonographOpened) {
    MonographRun m;
    ProgramRun run = m.Run("MGI:" + kAmoxicillin + " 0 0",
                           "dump\nkey Escape\ndump\nkey Return\ndump\nclick 1045\n");
    const std::vector<std::string> dumps = Dumps(run);
    ASSERT_EQ(dumps.size(), 3u) << run.Lines();
    EXPECT_TRUE(Shows(ControlLine(dumps[0], "COMBOBOX id=1032"), "lines=11 sel=0 dropped"))
        << dumps[0];
    for (const std::string& dump : {dumps[1], dumps[2]}) {
        EXPECT_TRUE(Shows(dump, "STATIC id=1134 text=\"Amoxicillin\"")) << dump;
        EXPECT_TRUE(ControlLine(dump, "COMBOBOX id=1032").ends_with("lines=11 sel=0")) << dump;
    }
    EXPECT_FALSE(run.Has("\nstart ")) << run.Lines();
    EXPECT_EQ(run.exitCode, 0);
}

// A monograph without a mouse: the section list it opens has the focus, so
// the arrows walk it and Enter shows the section walked to; the chooser
// keeps the focus, its arrows change the section at once, and Tab and
// Shift+Tab go between it and Return.
TEST(MonographEndToEnd, TheKeysWalkTheSectionsAndTabReachesReturn) {
    MonographRun m;
    ProgramRun run = m.Run("MGI:" + kAmoxicillin + " 0 0",
                           "dump\n"                      // 1
                           "key Down\ndump\n"            // 2
                           "key Return\ndump\n"          // 3
                           "key Down\ndump\n"            // 4
                           "key Up\nkey Up\ndump\n"      // 5
                           "key Tab\ndump\n"             // 6
                           "key shift+Tab\ndump\n"       // 7
                           "key Tab\nkey Return\ndump\n" // 8
                           "click 1045\n");
    struct Step {
        const char* what;
        std::string focused; // the line of the control with the focus, up to its rectangle
        std::string chooser; // how the chooser's line ends
        std::string first;   // the list's first line
    };
    const std::string chooser = "COMBOBOX id=1032 text=\"\"";
    const std::string ret = "BUTTON id=1033 text=\"Return\"";
    const Step steps[] = {
        {"opened", chooser, "lines=11 sel=0 dropped", "text=\"Amoxicillin\""},
        {"Down in the open list", chooser, "lines=11 sel=0 dropped", "text=\"Amoxicillin\""},
        {"Enter", chooser, "lines=11 sel=1", "text=\"Antibiotic, penicillin \""},
        {"Down", chooser, "lines=11 sel=2", "text=\"Binds penicillin-binding proteins \""},
        {"Up twice", chooser, "lines=11 sel=0", "text=\"Amoxicillin\""},
        {"Tab", ret, "lines=11 sel=0", "text=\"Amoxicillin\""},
        {"Shift+Tab", chooser, "lines=11 sel=0", "text=\"Amoxicillin\""},
    };
    const std::vector<std::string> dumps = Dumps(run);
    ASSERT_EQ(dumps.size(), std::size(steps) + 1) << run.Lines();
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const Step& step = steps[i];
        const std::string line = ControlLine(dumps[i], step.focused);
        EXPECT_TRUE(Shows(line, " focus")) << step.what << "\n" << dumps[i];
        EXPECT_EQ(dumps[i].find(" focus"), dumps[i].rfind(" focus")) << step.what;
        EXPECT_TRUE(ControlLine(dumps[i], chooser).ends_with(step.chooser)) << step.what << "\n"
                                                                            << dumps[i];
        EXPECT_TRUE(Shows(ControlLine(dumps[i], "id=40000 "), step.first)) << step.what << "\n"
                                                                           << dumps[i];
        EXPECT_TRUE(Shows(dumps[i], "STATIC id=1134 text=\"Amoxicillin\"")) << step.what;
    }
    // Enter on Return: the index.
    EXPECT_TRUE(Shows(dumps.back(), "STATIC id=1134 text=\"Monograph Viewer\"")) << dumps.back();
    EXPECT_EQ(run.exitCode, 0);
}

// Only the control with the focus shows the focus mark: an arrow that goes
// grey under the focus gives it up, and the table scrolled back shows as it
// opened.
TEST(MonographEndToEnd, AnArrowThatGoesGreyLosesTheFocusMark) {
    MonographRun m;
    ProgramRun run = m.Run("MGI:" + kVancomycin + " 0 0",
                           "click-text \"Usual Dose\"\n"
                           "click-text \"Dose by actual body weight\"\n"
                           "shot opened.png\nkey Tab\nclick 1088\nclick 1086\ndump\n"
                           "shot back.png\nclick 1045\n");
    EXPECT_EQ(Arrows(Dumps(run).at(0)), "0101") << run.Lines();
    EXPECT_FALSE(Shows(run.Lines(), " focus")) << run.Lines();
    const std::vector<unsigned char> opened = m.ShotBytes("opened.png");
    ASSERT_FALSE(opened.empty());
    EXPECT_TRUE(m.ShotBytes("back.png") == opened);
    EXPECT_EQ(run.exitCode, 0);
}

TEST(MonographEndToEnd, ACutCellShowsItsTextUntilTheTimerHidesIt) {
    MonographRun m;
    // The third column of the Amoxicillin table is cut at its widest cell.
    ProgramRun run = m.Run("MGI:" + kAmoxicillin + " 0 0",
                           "click-text \"Usual Dose\"\n"
                           "click-text \"Doses & intervals by indication\"\n"
                           "dump\nclick 1088\ntap 100 86\ndump\nwait 3999\ndump\nwait 1\ndump\n"
                           "tap 100 86\nclick 1090\ndump\nclick 1045\n");
    const std::vector<std::string> dumps = Dumps(run);
    ASSERT_EQ(dumps.size(), 5u) << run.Lines();
    EXPECT_TRUE(Shows(dumps[0], "STATIC id=1134 text=\"Doses && intervals by indication\""))
        << dumps[0];
    const std::string tip = "EDIT id=1090 text=\"every 12 hours for 5-10 days\" rect=30,160,180,";
    EXPECT_FALSE(Shows(dumps[0], "EDIT id=1090"));
    EXPECT_TRUE(Shows(dumps[1], tip)) << dumps[1];
    EXPECT_TRUE(Shows(dumps[2], tip)) << dumps[2];
    EXPECT_FALSE(Shows(dumps[3], "EDIT id=1090")) << dumps[3];
    EXPECT_FALSE(Shows(dumps[4], "EDIT id=1090")) << dumps[4];
    EXPECT_EQ(run.exitCode, 0);
}

} // namespace
