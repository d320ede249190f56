#include "tests/e2e/first_choice.h"

#include "tests/e2e/report_script.h"

void PrintTo(const FirstChoiceRun& run, std::ostream* out) {
    *out << run.name;
}

std::string FirstChoiceName(const ::testing::TestParamInfo<FirstChoiceRun>& info) {
    return info.param.name;
}

namespace {

std::vector<std::string> AllergiesOf(const FirstChoiceRun& run, const FirstChoiceCase& c) {
    std::vector<std::string> allergies = run.allergies;
    allergies.insert(allergies.end(), c.allergies.begin(), c.allergies.end());
    return allergies;
}

// Each case from the Syndrome screen, or through "Reset" from the report
// before it, to its report, whose pages are dumped.
std::string RunScript(const FirstChoiceRun& run) {
    std::string script;
    for (const FirstChoiceCase& c : run.cases) {
        const std::vector<std::string> allergies = AllergiesOf(run, c);
        if (script.empty()) {
            script = StartCase(run.pagesDown, run.chosenAtStart ? "" : run.syndrome, allergies,
                               c.patient);
        } else {
            // "Reset" on the report, and Next with the syndrome still chosen.
            script += "click 1033\n" + ChooseSyndrome(0, "") +
                      PatientAndAllergies("click 1082\n" + c.patient, allergies);
        }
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

} // namespace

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
        const auto first = dumps.begin() + static_cast<std::ptrdiff_t>(at);
        const std::vector<std::string> report(first, first + c.pages);
        at += static_cast<std::size_t>(c.pages);
        ASSERT_TRUE(Has(report[0], "STATIC id=1134 text=\"Summary\"")) << report[0];
        const std::vector<ListLine> lines = Recommendation(report);
        ASSERT_GE(lines.size(), 2u) << report[0];
        EXPECT_EQ(lines[0].text, "RECOMMENDATION:");
        std::vector<std::string> drugs;
        std::string text;
        for (std::size_t i = 1; i < lines.size(); ++i) {
            if (lines[i].kind == "EDIT")
                drugs.push_back(lines[i].text);
            text += lines[i].text;
        }
        EXPECT_FALSE(Has(text, "All regimens contraindicated")) << text;
        EXPECT_EQ(drugs, c.rx) << text;
        const std::string firstDrug = c.rx.empty() ? "" : AfterLink(lines, c.rx[0]);
        if (!c.course.empty() && !c.rx.empty()) {
            EXPECT_TRUE(Has(firstDrug, c.course)) << firstDrug;
        }
        if (!c.dose.empty() && !c.rx.empty()) {
            EXPECT_EQ(firstDrug.substr(0, c.dose.size()), c.dose) << firstDrug;
        }
        if (!c.note.empty()) {
            EXPECT_TRUE(Has(text, c.note)) << text;
        }
    }
}
