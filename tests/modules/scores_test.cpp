#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/scores.h"
#include "tests/support/module_harness.h"

namespace {

using Answers = std::vector<std::pair<ConceptId, ConceptId>>;

constexpr ConceptId kSepsis = 91302008ULL;
constexpr ConceptId kPneumonia = 60363000ULL;
constexpr ConceptId kOsteomyelitis = 60168000ULL;
constexpr ConceptId kUrinaryTract = 68566005ULL;
constexpr ConceptId kPeritonitis = 37400000000904ULL;
constexpr ConceptId kJointInfection = 39390000000907ULL;
constexpr ConceptId kEndocarditis = 56819008ULL;
constexpr ConceptId kCatheter = 5160000000905ULL;
constexpr ConceptId kProphylaxis = 33740000000902ULL;
constexpr ConceptId kSurgicalSite = 37120000000903ULL;

// Sepsis questions and answers.
constexpr ConceptId kSirsQ = 43080000000905ULL;
constexpr ConceptId kSirs1 = 43090000000907ULL;
constexpr ConceptId kSirs2 = 43100000000900ULL;
constexpr ConceptId kSirs3 = 43110000000903ULL;
constexpr ConceptId kSirs4 = 43120000000908ULL;
constexpr ConceptId kOrganQ = 43160000000901ULL;
constexpr ConceptId kSevere = 43170000000907ULL;
constexpr ConceptId kShock = 43180000000909ULL;
constexpr ConceptId kExtraQ = 43190000000906ULL;
constexpr ConceptId kYes = 2460000000908ULL;
constexpr ConceptId kInfectionQ = 43130000000905ULL;
constexpr ConceptId kInfection1 = 43140000000902ULL;
constexpr ConceptId kInfection2 = 43150000000904ULL;

void AddAnswers(ModuleCase& c, const Answers& answers) {
    for (const auto& [question, answer] : answers) {
        c.Answer(question, answer);
    }
}

TEST(SepsisCriteria, CountNeedsTwo) {
    struct Row {
        Answers answers;
        int met;
    };
    const std::vector<Row> rows = {
        {{}, 0},
        {{{kSirsQ, kSirs1}}, 0},
        {{{kSirsQ, kSirs1}, {kSirsQ, kSirs3}}, 1},
        {{{kSirsQ, kSirs1}, {kOrganQ, kShock}}, 1},
        {{{kSirsQ, kSirs1}, {kOrganQ, kSevere}}, 1},
        // Organ dysfunction does not count beside the second criterion.
        {{{kSirsQ, kSirs2}, {kOrganQ, kShock}}, 0},
        // The extra answer does not count beside the fourth criterion.
        {{{kSirsQ, kSirs4}, {kExtraQ, kYes}}, 0},
        {{{kSirsQ, kSirs3}, {kExtraQ, kYes}}, 1},
        {{{kOrganQ, kSevere}, {kExtraQ, kYes}}, 1},
        // An answer of another question does not count.
        {{{kSirsQ, kSirs1}, {kInfectionQ, kSirs3}}, 0},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ModuleCase c(kSepsis);
        AddAnswers(c, rows[i].answers);
        EXPECT_EQ(CheckSepsisCriteria(c.ctx(), 1), rows[i].met) << "row " << i;
    }
}

TEST(SepsisCriteria, QueryKinds) {
    const Answers met = {{kSirsQ, kSirs1}, {kSirsQ, kSirs3}};
    struct Row {
        Answers extra;
        std::vector<int> kindsThatHold; // of 1-8
    };
    const std::vector<Row> rows = {
        {{}, {1, 2}},
        {{{kInfectionQ, kInfection1}}, {1, 3}},
        {{{kInfectionQ, kInfection1}, {kOrganQ, kSevere}}, {1, 4, 7}},
        {{{kInfectionQ, kInfection1}, {kOrganQ, kShock}}, {1, 5, 8}},
        {{{kInfectionQ, kInfection2}}, {1, 6}},
        {{{kInfectionQ, kInfection2}, {kOrganQ, kSevere}}, {1, 7}},
        {{{kOrganQ, kShock}}, {1, 8}},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ModuleCase c(kSepsis);
        AddAnswers(c, met);
        AddAnswers(c, rows[i].extra);
        for (int kind = 0; kind <= 9; ++kind) {
            int expected = 0;
            for (int holding : rows[i].kindsThatHold) {
                expected |= holding == kind ? 1 : 0;
            }
            EXPECT_EQ(CheckSepsisCriteria(c.ctx(), kind), expected)
                << "row " << i << " kind " << kind;
        }
    }
    // Criteria not met (organ dysfunction does not count beside the second
    // criterion): every kind is 0.
    ModuleCase single(kSepsis);
    AddAnswers(single, {{kSirsQ, kSirs2}, {kInfectionQ, kInfection1}, {kOrganQ, kShock}});
    for (int kind = 1; kind <= 8; ++kind) {
        EXPECT_EQ(CheckSepsisCriteria(single.ctx(), kind), 0) << kind;
    }
}

TEST(SepsisCriteria, ExampleFromTheSepsisRules) {
    ModuleCase c(kSepsis);
    AddAnswers(c,
               {{kSirsQ, kSirs1}, {kSirsQ, kSirs3}, {kInfectionQ, kInfection1}, {kOrganQ, kShock}});
    EXPECT_EQ(CheckSepsisCriteria(c.ctx(), 5), 1);
    EXPECT_EQ(CheckSepsisCriteria(c.ctx(), 3), 0);
}

TEST(SeverityClass, EverySyndromeAndClass) {
    struct Row {
        ConceptId syndrome;
        Answers answers;
        int severity;
    };
    const std::vector<Row> rows = {
        {kOsteomyelitis, {}, 0},
        {kOsteomyelitis, {{42850000000903ULL, 42900000000906ULL}}, 1},
        {kOsteomyelitis, {{42850000000903ULL, 1}}, 0},
        {kPneumonia, {}, 0},
        {kPneumonia, {{3770000000904ULL, 5350000000909ULL}}, 1},
        {kUrinaryTract, {}, 0},
        {kUrinaryTract, {{4130000000902ULL, 29370000000905ULL}}, 1},
        {kSepsis, {}, 0},
        {kSepsis, {{kInfectionQ, kInfection1}}, 1},
        {kSepsis, {{kInfectionQ, 34770000000905ULL}}, 2},
        {kSepsis, {{kInfectionQ, 34770000000905ULL}, {kInfectionQ, kInfection1}}, 1},
        {kPeritonitis, {}, 2},
        {kPeritonitis, {{37860000000903ULL, 37810000000900ULL}}, 1},
        {kPeritonitis, {{37860000000903ULL, 38050000000907ULL}}, 1},
        {kPeritonitis, {{37860000000903ULL, 1}}, 2},
        {kJointInfection, {}, 0},
        {kJointInfection, {{43460000000906ULL, 43470000000900ULL}}, 1},
        {kJointInfection, {{43460000000906ULL, 43480000000903ULL}}, 2},
        {kJointInfection, {{43460000000906ULL, 43490000000901ULL}}, 3},
        {kJointInfection,
         {{43460000000906ULL, 43490000000901ULL}, {43460000000906ULL, 43480000000903ULL}},
         2},
        {kEndocarditis, {{kInfectionQ, kInfection1}}, 0},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ModuleCase c(rows[i].syndrome);
        AddAnswers(c, rows[i].answers);
        EXPECT_EQ(GetSeverityClass(c.ctx()), rows[i].severity) << "row " << i;
    }
}

TEST(SeverityClass, UsesTheSelectionsAnswersWhileTheCaseHasNone) {
    ModuleCase c(kJointInfection);
    c.Answer(43460000000906ULL, 43480000000903ULL);
    c.Lend();
    ConceptNode* lent = c.ctx()->answers;
    c.ctx()->answers = nullptr; // as during a computation's hand-back
    EXPECT_EQ(GetSeverityClass(c.ctx()), 2);
    EXPECT_EQ(c.ctx()->answers, nullptr);
    c.ctx()->answers = lent;
    c.Unlend();
}

TEST(PortClass, ClassBoundaries) {
    struct Row {
        int years;
        bool female;
        int page1;
        int page2;
        int total;
        int portClass;
        ConceptId answer;
    };
    constexpr ConceptId kLow = 2410000000906ULL;
    constexpr ConceptId kMiddle = 2430000000904ULL;
    constexpr ConceptId kHigh = 2420000000901ULL;
    const std::vector<Row> rows = {
        {50, false, 0, 0, 50, 1, kLow},     {50, true, 0, 0, 40, 1, kLow},
        {51, false, 0, 0, 51, 2, kLow},     {80, true, 0, 0, 70, 2, kLow},
        {0, false, 1, 0, 1, 2, kLow},       {70, false, 0, 0, 70, 2, kLow},
        {71, false, 0, 0, 71, 3, kMiddle},  {60, false, 20, 10, 90, 3, kMiddle},
        {60, false, 31, 0, 91, 4, kMiddle}, {60, false, 40, 30, 130, 4, kMiddle},
        {60, false, 40, 31, 131, 5, kHigh}, {90, true, 60, 0, 140, 5, kHigh},
    };
    for (const Row& row : rows) {
        ModuleCase c(kPneumonia);
        c.AgeYears(row.years);
        if (row.female) {
            c.Female();
        }
        int total = -1;
        int portClass = -1;
        EXPECT_EQ(ComputePortClass(c.ctx(), row.page1, row.page2, &total, &portClass), row.answer)
            << row.years << " years, " << row.page1 + row.page2 << " points";
        EXPECT_EQ(total, row.total);
        EXPECT_EQ(portClass, row.portClass);
    }
}

TEST(PortClass, AgeNotEnteredAndOtherSyndromes) {
    ModuleCase notEntered(kPneumonia);
    int total = -1;
    int portClass = -1;
    EXPECT_EQ(ComputePortClass(notEntered.ctx(), 0, 0, &total, &portClass), 2410000000906ULL);
    EXPECT_EQ(total, 0);
    EXPECT_EQ(portClass, 1);

    ModuleCase other(kSepsis);
    other.AgeYears(90);
    EXPECT_EQ(ComputePortClass(other.ctx(), 100, 100, &total, &portClass), 0u);
    EXPECT_EQ(total, 0);
    EXPECT_EQ(portClass, 0);
    EXPECT_EQ(ComputePortClass(notEntered.ctx(), 5, 0, nullptr, nullptr), 2410000000906ULL);
}

TEST(PortClass, FineScoreRequest) {
    ModuleCase c(kPneumonia);
    EXPECT_EQ(IsFineScoreRequested(c.ctx()), 0);
    c.Answer(2380000000909ULL, 2440000000907ULL);
    EXPECT_EQ(IsFineScoreRequested(c.ctx()), 1);
    ModuleCase other(kSepsis);
    other.Answer(2380000000909ULL, 2440000000907ULL);
    EXPECT_EQ(IsFineScoreRequested(other.ctx()), 0);
}

TEST(EmergentSurgery, ValveColumnAndTickedItems) {
    ModuleCase c(kEndocarditis);
    c.EmgSurgItem(1, 2, 3, "first").EmgSurgItem(2, 4, 5).EmgSurgItem(3, 100, 200, "unticked");
    EXPECT_EQ(ComputeEmergentSurgeryScore(c.ctx()), 0);
    c.SurgeryItem(1).SurgeryItem(2);
    EXPECT_EQ(ComputeEmergentSurgeryScore(c.ctx()), 6);
    c.Answer(31720000000909ULL, 31730000000906ULL); // replaced valve
    EXPECT_EQ(ComputeEmergentSurgeryScore(c.ctx()), 8);

    // The dispatchers store it for endocarditis.
    c.MitigatingFactors();
    EXPECT_EQ(c.ctx()->surgeryScore, 8);
    EXPECT_EQ(GetPatientValue(c.ctx(), 41040000000904ULL), 8);
}

TEST(EmergentSurgery, SelectionAnswersStandInForAnEmptyList) {
    ModuleCase c(kEndocarditis);
    c.EmgSurgItem(1, 2, 3).SurgeryItem(1);
    c.ctx()->selections->answers = nullptr;
    AddConceptPair(&c.ctx()->selections->answers, 31720000000909ULL, 31730000000906ULL, false);
    EXPECT_EQ(ComputeEmergentSurgeryScore(c.ctx()), 3);
    EXPECT_EQ(c.ctx()->answers, nullptr);
}

TEST(RiskLetters, ProcedureLetters) {
    constexpr ConceptId kProcedureQ = 33720000000908ULL;
    struct Row {
        ConceptId answer;
        char letter;
    };
    const std::vector<Row> rows = {
        {34020000000908ULL, 'H'}, {41500000000907ULL, 'H'}, {41710000000903ULL, 'H'},
        {41420000000900ULL, 'M'}, {41480000000904ULL, 'M'}, {34150000000903ULL, 'O'},
        {34170000000906ULL, 'O'}, {34080000000909ULL, 'O'}, {12345ULL, 'N'},
    };
    for (const Row& row : rows) {
        ModuleCase c(kProphylaxis);
        c.Answer(kProcedureQ, row.answer);
        EXPECT_EQ(GetProcedureRiskLetter(c.ctx()), row.letter) << row.answer;
    }
    ModuleCase none(kProphylaxis);
    EXPECT_EQ(GetProcedureRiskLetter(none.ctx()), 'N');
    // The answer must belong to the procedure question.
    ModuleCase otherQuestion(kProphylaxis);
    otherQuestion.Answer(1, 34020000000908ULL);
    EXPECT_EQ(GetProcedureRiskLetter(otherQuestion.ctx()), 'N');
    // 'H' wins over a lower letter chosen beside it.
    ModuleCase both(kProphylaxis);
    both.Answer(kProcedureQ, 34150000000903ULL).Answer(kProcedureQ, 34020000000908ULL);
    EXPECT_EQ(GetProcedureRiskLetter(both.ctx()), 'H');
}

TEST(RiskLetters, CardiacLettersRankHighModerateRare) {
    struct Row {
        std::string letters; // letters of the ticked conditions, in table order
        char expected;
    };
    const std::vector<Row> rows = {
        {"", 'N'},  {"N", 'N'},  {"R", 'R'},  {"RM", 'M'}, {"MR", 'M'},
        {"M", 'M'}, {"RH", 'H'}, {"HM", 'H'}, {"NR", 'R'}, {"MNRM", 'M'},
    };
    for (const Row& row : rows) {
        ModuleCase c(kProphylaxis);
        c.CardiacRiskRow(999, 'H', "unticked");
        for (std::size_t i = 0; i < row.letters.size(); ++i) {
            c.CardiacRiskRow(100 + i, row.letters[i]).CardiacCondition(100 + i);
        }
        EXPECT_EQ(GetCardiacRiskLetter(c.ctx()), row.expected) << row.letters;
    }
}

TEST(RiskLetters, DispatchersStoreBothLetters) {
    ModuleCase c(kProphylaxis);
    c.Answer(33720000000908ULL, 34020000000908ULL).CardiacRiskRow(5, 'R').CardiacCondition(5);
    c.Empiric();
    EXPECT_EQ(c.ctx()->procedureRisk, 'H');
    EXPECT_EQ(c.ctx()->cardiacRisk, 'R');
    EXPECT_EQ(GetPatientValue(c.ctx(), 41670000000904ULL), 'H');
    EXPECT_EQ(GetPatientValue(c.ctx(), 41750000000904ULL), 'R');
}

TEST(ValidateSelections, MessagesOfTheSyndromesWithRequiredChoices) {
    struct Row {
        ConceptId syndrome;
        Answers answers;
        int complete;
        const char* message;
    };
    const std::vector<Row> rows = {
        {kCatheter, {}, 0, "Catheter type must be selected"},
        {kCatheter, {{1, 2}}, 1, ""},
        {kProphylaxis, {}, 0, "A procedure must be selected."},
        {kProphylaxis, {{1, 2}}, 0, "A procedure must be selected."},
        {kProphylaxis, {{33720000000908ULL, 1}}, 1, ""},
        {kSurgicalSite, {}, 0, "An Infection Depth item must be selected"},
        {kSurgicalSite, {{42640000000900ULL, 1}}, 0, "An Infection Depth item must be selected"},
        {kSurgicalSite, {{42640000000900ULL, 44960000000901ULL}}, 1, ""},
        {kSurgicalSite, {{42640000000900ULL, 44970000000907ULL}}, 1, ""},
        {kSurgicalSite, {{42640000000900ULL, 44980000000909ULL}}, 1, ""},
        {kSepsis, {}, 1, ""},
    };
    for (const Row& row : rows) {
        ModuleCase c(row.syndrome);
        AddAnswers(c, row.answers);
        char message[41];
        EXPECT_EQ(ValidateSelections(c.ctx(), message, sizeof message), row.complete);
        EXPECT_STREQ(message, row.message);
    }
}

TEST(ValidateSelections, MessageIsCutToTheBuffer) {
    ModuleCase c(kSurgicalSite);
    char small[11];
    EXPECT_EQ(ValidateSelections(c.ctx(), small, sizeof small), 0);
    EXPECT_STREQ(small, "An Infecti");
    EXPECT_EQ(ValidateSelections(c.ctx(), nullptr, 0), 0);
    char untouched[4] = "abc";
    EXPECT_EQ(ValidateSelections(c.ctx(), untouched, 0), 0);
    EXPECT_STREQ(untouched, "abc");
}

} // namespace
