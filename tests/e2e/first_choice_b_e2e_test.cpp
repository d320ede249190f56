// The first choice that the real main program recommends, headless, for the
// common presentations of joint infection, meningitis, neutropenic fever,
// osteomyelitis, peritonitis, pharyngitis, sinusitis and prostatitis on the
// demonstration data: a healthy adult (the default patient, a man of 45)
// never gets "All regimens contraindicated", and a patient allergic to
// penicillin, to an immediate reaction too, gets a regimen without one. A
// case that the module itself answers with a note and no drug (a consult, no
// antibiotic indicated) is listed with the note's start.
//
// One run takes the cases of one syndrome and one set of allergies: "Reset"
// on the report starts the next case with the syndrome still chosen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/report_script.h"

namespace {

struct FirstChoiceCase {
    const char* name;
    std::string steps; // from the first classification page to the report
    // The drugs of the recommended regimen, in the order "Rx" shows them; none
    // for a case the module answers with a note.
    std::vector<std::string> rx;
    std::string course = ""; // the first drug's course ("x3 weeks"), when checked
    std::string note = "";   // the module's note, for a case without a drug
    int pages = 1;           // of the report read
};

struct FirstChoiceRun {
    const char* name;
    int pagesDown; // of the Syndrome screen's list
    std::string syndrome;
    std::vector<std::string> allergies;
    std::vector<FirstChoiceCase> cases;
};

void PrintTo(const FirstChoiceRun& r, std::ostream* out) {
    *out << r.name;
}

const std::string kReset = "click 1033\n";

// The classification pages before the organism, the etiology, and what
// follows the organism: the Susceptibility screen where it is asked, and the
// Mitigating Factors.
std::string Organism(const std::string& name, int nextsAfter, bool pageDown = false) {
    return kNext + (pageDown ? kPageDown : "") + "click-text \"" + name + "\"\n" +
           Nexts(nextsAfter);
}

// The script of a run: each case from the first classification page to its
// report, the report's pages dumped, then Reset and the next case with the
// same patient and allergies.
std::string RunScript(const FirstChoiceRun& r) {
    std::string script = StartCase(r.pagesDown, r.syndrome, r.allergies);
    bool first = true;
    for (const FirstChoiceCase& c : r.cases) {
        if (!first) {
            script += kReset + kNext + "click 1082\nclick 1000\n";
            for (const std::string& allergy : r.allergies)
                script += "click-text \"" + allergy + "\"\n";
            script += kNext;
        }
        first = false;
        script += c.steps + "dump\n";
        for (int page = 1; page < c.pages; ++page)
            script += kPageDown + "dump\n";
    }
    return script + kEnd;
}

// The report's "Rx" up to its disclaimer.
std::vector<ListLine> Recommendation(const std::vector<std::string>& pages) {
    std::vector<ListLine> lines = ReportLines(pages);
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].text == "Disclaimer:")
            lines.resize(i);
    return lines;
}

class FirstChoice : public ::testing::TestWithParam<FirstChoiceRun> {};

TEST_P(FirstChoice, EachCaseGetsItsFirstChoiceOrTheModulesNote) {
    const FirstChoiceRun& r = GetParam();
    ReportDevice device;
    const ProgramRun run = device.Run(RunScript(r));
    ExpectClean(run);
    const std::vector<std::string> dumps = Dumps(run);
    std::size_t pages = 0;
    for (const FirstChoiceCase& c : r.cases)
        pages += static_cast<std::size_t>(c.pages);
    ASSERT_EQ(dumps.size(), pages) << run.Lines();

    std::size_t at = 0;
    for (const FirstChoiceCase& c : r.cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> report(dumps.begin() + static_cast<std::ptrdiff_t>(at),
                                              dumps.begin() +
                                                  static_cast<std::ptrdiff_t>(at + c.pages));
        at += static_cast<std::size_t>(c.pages);
        ASSERT_TRUE(Has(report[0], "STATIC id=1134 text=\"Summary\"")) << report[0];
        const std::vector<ListLine> lines = Recommendation(report);
        ASSERT_GE(lines.size(), 2u) << report[0];
        EXPECT_EQ(lines[0].text, "RECOMMENDATION:");
        std::vector<std::string> drugs;
        std::string text;
        for (const ListLine& line : lines) {
            if (line.kind == "EDIT")
                drugs.push_back(line.text);
            if (&line != &lines[0])
                text += line.text;
        }
        EXPECT_FALSE(Has(text, "All regimens contraindicated")) << text;
        EXPECT_EQ(drugs, c.rx) << text;
        if (!c.course.empty() && !c.rx.empty()) {
            EXPECT_TRUE(Has(AfterLink(lines, c.rx[0]), c.course)) << AfterLink(lines, c.rx[0]);
        }
        if (!c.note.empty()) {
            EXPECT_TRUE(Has(text, c.note)) << text;
        }
    }
}

// The case steps.
const std::string kNativeJoint = "click-text \"Septic arthritis of a native\"\n";
const std::string kPolyarticular = "click-text \"Acute polyarticular arthritis\"\n";
const std::string kMeningitisListeria = Organism("Listeria monocytogenes", 2, true);
const std::string kMeningococcus = Organism("Neisseria meningitidis", 3);
const std::string kSecondary = "click-text \"Secondary peritonitis\"\n";
const std::string kPositiveRapidTest = "click 40002\nclick-text \"Positive\"\n" + Nexts(5);
const std::string kAcuteBacterialSinusitis =
    "click-text \"Acute bacterial sinusitis\"\n" + kOneNextEach;

const FirstChoiceRun kRuns[] = {
    {"JointInfection",
     1,
     "Joint Infection",
     {},
     {{"SepticBursitis", kOneNextEach, {"Vancomycin"}},
      {"NativeAcuteMonarticular", kNativeJoint + kOneNextEach, {"Vancomycin", "Ceftriaxone"}},
      {"NativeStaphylococcusAureus",
       kNativeJoint + Organism("Staphylococcus aureus", 2),
       {"Vancomycin"}},
      {"NativeSexuallyActive",
       kNativeJoint + Nexts(2) + "click-text \"Patient is sexually active\"\n" + kNext,
       {"Ceftriaxone"}},
      {"NativePolyarticularGonococcus",
       kNativeJoint + kPolyarticular + Organism("Neisseria gonorrhoeae", 2),
       {"Ceftriaxone"}},
      {"NativePolyarticularLyme",
       kNativeJoint + kPolyarticular + Organism("Borrelia burgdorferi", 2),
       {"Doxycycline"}},
      {"Prosthetic",
       "click-text \"Prosthetic joint infection\"\n" + kOneNextEach,
       {"Vancomycin", "Ciprofloxacin"}},
      // The module recommends no drug without an organism or a risk factor.
      {"NativePolyarticularNoRiskFactor",
       kNativeJoint + kPolyarticular + kOneNextEach,
       {},
       "",
       "Specific antimicrobial therapy cannot be recommended at this time."},
      {"NativeChronic",
       kNativeJoint + "click-text \"Chronic arthritis\"\n" + kOneNextEach,
       {},
       "",
       "Specific antimicrobial therapy cannot be recommended at this time"}}},
    {"Meningitis",
     1,
     "Meningitis",
     {},
     {{"Adult", kOneNextEach, {"Vancomycin", "Ceftriaxone"}, "x10-14"},
      {"Pneumococcus",
       Organism("Streptococcus pneumoniae", 3),
       {"Vancomycin", "Ceftriaxone"},
       "x10-14"},
      {"Meningococcus", kMeningococcus, {"Ceftriaxone"}, "x7 days"},
      {"Listeria", kMeningitisListeria, {"Ampicillin"}, "x3 weeks"},
      {"Haemophilus", Organism("Haemophilus influenzae", 2, true), {"Ceftriaxone"}, "x7 days"},
      {"GroupBStreptococcus", Organism("Streptococcus agalactiae", 2), {"Ampicillin"}},
      {"StaphylococcusAureus", Organism("Staphylococcus aureus", 3), {"Vancomycin"}, "x14-21"}}},
    {"MeningitisPenicillinAnaphylaxis",
     1,
     "Meningitis",
     {"Penicillin anaphylaxis"},
     {{"Adult", kOneNextEach, {"Vancomycin", "Moxifloxacin"}},
      {"Listeria", kMeningitisListeria, {"Sulfamethoxazole/trimethoprim"}, "x3 weeks"},
      {"Meningococcus", kMeningococcus, {"Chloramphenicol"}, "x7 days"},
      {"GramNegativeRods", Organism("Gram-negative rods", 2, true), {"Aztreonam"}, "x3 weeks"}}},
    {"NeutropenicFever",
     1,
     "Neutropenic Fever",
     {},
     {{"NeutropenicAndFebrile", Nexts(4), {"Cefepime"}, "", "", 2},
      // Not neutropenic: the module advises against a regimen.
      {"NotNeutropenic",
       "click-text \"No\"\n" + Nexts(4),
       {},
       "",
       "Available data indicates no objective evidence of neutropenic fever."}}},
    {"NeutropenicFeverPenicillinAnaphylaxis",
     1,
     "Neutropenic Fever",
     {"Penicillin anaphylaxis"},
     {{"NeutropenicAndFebrile", Nexts(4), {"Vancomycin", "Aztreonam"}, "", "", 2}}},
    {"Osteomyelitis",
     1,
     "Osteomyelitis",
     {},
     {{"AcuteHematogenous", kOneNextEach, {"Ceftriaxone"}, "x6 weeks", "", 2},
      {"ContiguousFocus",
       "click-text \"Contiguous focus (including\"\n" + kOneNextEach,
       {"Ceftriaxone"},
       "x6 weeks",
       "",
       2},
      {"StaphylococcusAureus", Organism("Staphylococcus aureus", 2), {"Vancomycin"}, "x6 weeks"},
      {"Enterococci", Organism("Enterococci", 2), {"Ampicillin"}, "x6 weeks"},
      // The module sends a chronic case to cultures, a joint to its module.
      {"Chronic",
       "click-text \"Chronic\"\n" + kOneNextEach,
       {},
       "",
       "Empiric therapy is not indicated.",
       2},
      {"Joint",
       "click-text \"Joint\"\n" + kOneNextEach,
       {},
       "",
       "Please refer to the Joint Infection module.",
       2}}},
    {"Peritonitis",
     1,
     "Peritonitis",
     {},
     {{"Spontaneous", kOneNextEach, {"Cefotaxime"}},
      {"Secondary", kSecondary + kOneNextEach, {"Piperacillin-tazobactam"}},
      {"SecondaryEscherichiaColi",
       kSecondary + Organism("Escherichia coli", 2),
       {"Ceftriaxone", "Metronidazole"}},
      {"SpontaneousEnterococci", Organism("Enterococci", 2), {"Ampicillin"}},
      // The module sends dialysis peritonitis to a consult.
      {"Dialysis",
       "click-text \"Peritonitis on peritoneal\"\n" + kOneNextEach,
       {},
       "",
       "Due to the complexity of treatment of CAPD peritonitis"}}},
    {"PeritonitisPenicillinAnaphylaxis",
     1,
     "Peritonitis",
     {"Penicillin anaphylaxis"},
     {{"Secondary", kSecondary + kOneNextEach, {"Ciprofloxacin", "Metronidazole"}}}},
    {"Pharyngitis",
     1,
     "Pharyngitis",
     {},
     {{"PositiveRapidTest", kPositiveRapidTest, {"Penicillin V potassium"}, "x10 days"},
      // Nothing found for a streptococcal infection: no antibiotic.
      {"TestsNotDone",
       Nexts(5),
       {},
       "",
       "Available data indicates antimicrobial therapy is not warranted."}}},
    {"PharyngitisPenicillins",
     1,
     "Pharyngitis",
     {"Penicillins"},
     {{"PositiveRapidTest", kPositiveRapidTest, {"Cephalexin"}, "x10 days"},
      {"GroupAStreptococcus", Nexts(2) + Organism("Streptococcus pyogenes", 2), {"Cephalexin"}}}},
    {"PharyngitisPenicillinAnaphylaxis",
     1,
     "Pharyngitis",
     {"Penicillin anaphylaxis"},
     {{"PositiveRapidTest", kPositiveRapidTest, {"Clindamycin"}, "x10 days"}}},
    {"Sinusitis",
     1,
     "Sinusitis",
     {},
     {{"AcuteBacterial", kAcuteBacterialSinusitis, {"Amoxicillin"}, "x10 days"},
      // A viral infection: no antibiotic.
      {"Viral",
       kOneNextEach,
       {},
       "",
       "Antibiotic therapy is not indicated as most common etiology of sinusitis is viral."}}},
    {"SinusitisPenicillins",
     1,
     "Sinusitis",
     {"Penicillins"},
     {{"AcuteBacterial", kAcuteBacterialSinusitis, {"Doxycycline"}, "x10 days"}}},
    {"Prostatitis",
     1,
     "Prostatitis",
     {},
     {{"Acute", kOneNextEach, {"Ofloxacin"}, "x14 days"},
      {"AcuteEscherichiaColi", Organism("Escherichia coli", 2), {"Ofloxacin"}, "x14 days"},
      {"Chronic", "click-text \"Chronic prostatitis\"\n" + kOneNextEach, {"Ofloxacin"}}}},
    {"ProstatitisFluoroquinolones",
     1,
     "Prostatitis",
     {"Fluoroquinolones"},
     {{"Acute", kOneNextEach, {"Sulfamethoxazole/trimethoprim"}, "x14 days"}}},
};

INSTANTIATE_TEST_SUITE_P(Demo, FirstChoice, ::testing::ValuesIn(kRuns),
                         [](const ::testing::TestParamInfo<FirstChoiceRun>& info) {
                             return std::string(info.param.name);
                         });

// Group A streptococcus chosen on the Etiology screen: penicillin G
// benzathine, the second first-line regimen, is the one dose of pharyngitis,
// not the weekly doses of syphilis.
TEST(FirstChoiceEndToEnd, PharyngitisFromGroupAStreptococcusGetsOneDoseOfBenzathinePenicillin) {
    ReportDevice device;
    const ProgramRun run =
        device.Run(StartCase(1, "Pharyngitis") + Nexts(2) + Organism("Streptococcus pyogenes", 2) +
                   "click-text \"Alternatives\"\ndump\n" // 1
                   "click 40004\ndump\n"                 // 2 its " Select "
                   + kEnd);
    ExpectClean(run);
    const std::vector<std::string> dumps = Dumps(run);
    ASSERT_EQ(dumps.size(), 2u) << run.Lines();
    ASSERT_TRUE(Has(dumps[0], "BUTTON id=40004 text=\" Select \"")) << dumps[0];
    ASSERT_TRUE(Has(dumps[0], "EDIT id=40005 text=\"Penicillin G benzathine\"")) << dumps[0];
    const std::vector<ListLine> rx = ListLines(dumps[1]);
    ASSERT_GE(rx.size(), 2u) << dumps[1];
    EXPECT_EQ(rx[1].text, "Penicillin G benzathine") << dumps[1];
    const std::string after = AfterLink(rx, "Penicillin G benzathine");
    EXPECT_EQ(after.rfind("Deep IM injection 1.2 MU IM Single dose", 0), 0u) << after;
}

} // namespace
