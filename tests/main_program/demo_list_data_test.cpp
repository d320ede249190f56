// What the demonstration knowledge base lists on the Syndrome, Clinical
// Classification and Etiology screens: the A-Z order of the syndromes, and
// no choice offered twice under one heading.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "engine/kb_entries.h"
#include "engine/knowledge_base.h"
#include "tests/support/demo_case.h"

namespace {

using DemoListData = DemoKbTest;

// A text as a reader tells texts apart: case and a trailing number in
// parentheses ("Other source (4)") do not make a second choice.
std::string ReadAs(const char* text) {
    std::string read = text != nullptr ? text : "";
    const std::size_t open = read.rfind(" (");
    if (open != std::string::npos && read.back() == ')' &&
        std::all_of(read.begin() + static_cast<std::ptrdiff_t>(open) + 2, read.end() - 1,
                    [](unsigned char c) { return std::isdigit(c) != 0; }))
        read.erase(open);
    std::transform(read.begin(), read.end(), read.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return read;
}

// Two entries that one patient can both be shown: not one for men only and
// the other for women only.
bool BothShown(int sexA, int sexB) {
    return !((sexA == 1 && sexB == 2) || (sexA == 2 && sexB == 1));
}

TEST_F(DemoListData, TheSyndromesAreListedFromAToZ) {
    const DiseaseTable diseases(ctx_->kbDisease);
    ASSERT_GT(diseases.Count(), 1);
    for (int i = 1; i < diseases.Count(); ++i)
        EXPECT_LT(ReadAs(diseases[i - 1].name), ReadAs(diseases[i].name))
            << diseases[i - 1].name << " stands before " << diseases[i].name;
}

TEST_F(DemoListData, NoQuestionOffersTheSameAnswerTwice) {
    const DiseaseTable diseases(ctx_->kbDisease);
    for (int i = 0; i < diseases.Count(); ++i) {
        const ConceptId syndrome = diseases[i].syndromeId;
        LoadSyndromeRecords(ctx_, syndrome);
        // The choices under one heading: a question's answers, or an answer's
        // sub-answers.
        struct Choice {
            ConceptId id;
            std::string text;
            int sex;
        };
        std::vector<Choice> answers;
        std::vector<Choice> subAnswers;
        std::string question;
        auto check = [&](std::vector<Choice>& shown, const ClassificationEntry& entry) {
            const Choice choice{entry.conceptId, ReadAs(entry.text), entry.sexCondition};
            for (const Choice& other : shown) {
                if (!BothShown(other.sex, choice.sex))
                    continue;
                EXPECT_NE(other.id, choice.id)
                    << diseases[i].name << ", " << question << ": " << entry.text;
                EXPECT_NE(other.text, choice.text)
                    << diseases[i].name << ", " << question << ": " << entry.text;
            }
            shown.push_back(choice);
        };
        for (const ClassificationEntry& entry : ClassificationTable(ctx_->kbClassification)) {
            if (entry.kind == 4) {
                question = entry.text != nullptr ? entry.text : "";
                answers.clear();
                subAnswers.clear();
            } else if (entry.kind == 5) {
                check(answers, entry);
                subAnswers.clear();
            } else {
                check(subAnswers, entry);
            }
        }
    }
}

TEST_F(DemoListData, NoEtiologyTreeOffersAnOrganismTwice) {
    const DiseaseTable diseases(ctx_->kbDisease);
    for (int i = 0; i < diseases.Count(); ++i) {
        LoadSyndromeRecords(ctx_, diseases[i].syndromeId);
        // Per severity class, each class being a tree of its own.
        std::map<int, std::map<ConceptId, int>> organisms;
        std::map<int, std::map<std::string, int>> texts;
        for (const EtiologyEntry& entry : EtiologyTable(ctx_->kbEtiology)) {
            EXPECT_EQ(++organisms[entry.severityClass][entry.organism], 1)
                << diseases[i].name << ": " << entry.text;
            EXPECT_EQ(++texts[entry.severityClass][ReadAs(entry.text)], 1)
                << diseases[i].name << ": " << entry.text;
        }
    }
}

} // namespace
