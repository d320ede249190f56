// The main program with the keyboard alone, headless: each list a case needs
// is one Tab stop, the arrows walk it (scrolling it a line at a time) and
// Space ticks the check box walked to.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/e2e/report_script.h"

namespace {

const std::string kTab = "key tab\n";
const std::string kDown = "key down\n";

// The check box of the list that has the focus in a dump, as "text checked"
// or "text"; empty when the focus is elsewhere.
std::string FocusedListBox(const std::string& dump) {
    std::smatch m;
    if (!std::regex_search(dump, m,
                           std::regex("BUTTON id=4[0-9]+ text=\"([^\"]*)\" rect=[0-9,]+ "
                                      "focus( checked)?")))
        return {};
    return m[1].str() + m[2].str();
}

TEST(Keyboard, TheSyndromeListIsATabStopWalkedByTheArrowsAndTickedBySpace) {
    std::string script = kTab + kTab + kTab + "dump\n" + kDown + kDown + "key space\ndump\n";
    // Further down than the page shows: the list scrolls with the focus.
    for (int i = 0; i < 12; ++i)
        script += kDown;
    script += "key space\ndump\n" + kNext + "dump\n";
    DemoDevice device;
    const ProgramRun run = device.Run(script + "click 1045\n");
    ExpectClean(run);
    const std::vector<std::string> dumps = Dumps(run);
    ASSERT_EQ(dumps.size(), 4u) << run.Lines();
    // Reset, Next, then the list: its first syndrome, ticked as the most used.
    EXPECT_EQ(FocusedListBox(dumps[0]), "Bioterrorism checked") << dumps[0];
    EXPECT_EQ(FocusedListBox(dumps[1]), "Catheter-Related Bacteremia checked") << dumps[1];
    EXPECT_TRUE(Has(dumps[1], "text=\"Bioterrorism\" rect=10,46,104,62\n")) << dumps[1];
    // Fourteen syndromes down, the list scrolled by two lines.
    EXPECT_EQ(FocusedListBox(dumps[2]), "Neutropenic Fever checked") << dumps[2];
    EXPECT_TRUE(Has(dumps[2], "text=\"Diabetic Foot Infection\" rect=10,28,167,44\n")) << dumps[2];
    EXPECT_FALSE(Has(dumps[2], "Catheter-Related Bacteremia\" rect=10,136,204,152 checked"));
    EXPECT_TRUE(Has(dumps[3], "STATIC id=1134 text=\"Patient Data\"")) << dumps[3];
}

TEST(Keyboard, AnOrganismIsChosenOnTheEtiologyScreenWithTheKeys) {
    ReportDevice device;
    const ProgramRun run =
        device.Run(StartCase(1, "Meningitis") + kNext + kTab + kTab + kTab + "dump\n" + kDown +
                   kDown + "key space\ndump\n" + kNext + "dump\nclick 1045\n");
    ExpectClean(run);
    const std::vector<std::string> dumps = Dumps(run);
    ASSERT_EQ(dumps.size(), 3u) << run.Lines();
    EXPECT_TRUE(Has(dumps[0], "STATIC id=1134 text=\"Etiology\"")) << dumps[0];
    EXPECT_EQ(FocusedListBox(dumps[0]), "Unknown etiology (empiric checked") << dumps[0];
    EXPECT_EQ(FocusedListBox(dumps[1]), "Streptococcus pneumoniae checked") << dumps[1];
    EXPECT_FALSE(Has(dumps[1], "text=\"Unknown etiology (empiric\" rect=5,28,198,44 checked"))
        << dumps[1];
    // The organism chosen leads to its susceptibility.
    EXPECT_TRUE(Has(dumps[2], "STATIC id=1134 text=\"Susceptibility\"")) << dumps[2];
    EXPECT_TRUE(Has(dumps[2], "text=\"Streptococcus pneumoniae\"")) << dumps[2];
}

// The susceptibility results with the keys: Shift+Tab from OK reaches the
// popup's list, the arrows walk its drop-downs, Space opens one, and the
// arrows and Enter pick a result in it.
TEST(Keyboard, ASusceptibilityResultIsEnteredWithTheKeys) {
    ReportDevice device;
    // The result shows once picked, and again when the popup opens again.
    const ProgramRun run = device.Run(
        StartCase(1, "Meningitis") + kNext + "click-text \"Streptococcus pneumoniae\"\n" + kNext +
        "click-text \"Yes\"\nkey shift+Tab\ndump\n" + kDown + "dump\nkey space\n" + kDown +
        "key Return\nexpect \"Susceptible\"\nclick 1034\n" +
        "click-text \"Yes\"\nexpect \"Susceptible\"\nclick 1034\nclick 1045\n");
    ExpectClean(run);
    const std::vector<std::string> dumps = Dumps(run);
    ASSERT_EQ(dumps.size(), 2u) << run.Lines();
    // Penicillin G's arrow, then Ceftriaxone's.
    EXPECT_TRUE(Has(dumps[0], "BUTTON id=40005 text=\"v\" rect=173,82,183,99 focus")) << dumps[0];
    EXPECT_TRUE(Has(dumps[1], "BUTTON id=40008 text=\"v\" rect=173,100,183,117 focus")) << dumps[1];
}

} // namespace
