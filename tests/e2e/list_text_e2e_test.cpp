// Texts from the data files in the list both programs share, headless: a
// word wider than the list shows on every line it takes, cut where it
// overflows, and an "&" shows as written, in Sanivor's titles, list entries
// and topic texts and in the main program's lists and monographs.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/program_run.h"

#include "infection_control/topic_layout.h"
#include "tests/e2e/demo_device.h"
#include "tools/topicc/topic_compiler.h"
#include "tools/writer/topic_writer.h"

namespace {

namespace fs = std::filesystem;

// Capitals and digits without a break, wider than the list.
const std::string kLongWord = "ANTIMICROBIALSTEWARDSHIPPROGRAMMEHANDBOOK2024EDITION";

// The word is shown whole, each piece of it at least as wide as its letters
// (a capital or a digit is wider than 5 pixels).
void ExpectWordShownOnEveryLine(const std::string& dump, const std::string& word) {
    std::string all;
    int pieces = 0;
    for (const ListLine& s : ListLines(dump)) {
        all += s.text;
        // The piece's capitals and digits, from its start.
        std::size_t letters = 0;
        while (letters < s.text.size() && ((s.text[letters] >= 'A' && s.text[letters] <= 'Z') ||
                                           (s.text[letters] >= '0' && s.text[letters] <= '9'))) {
            ++letters;
        }
        if (s.kind != "STATIC" || letters < 4 ||
            word.find(s.text.substr(0, letters)) == std::string::npos) {
            continue;
        }
        ++pieces;
        EXPECT_GE(s.Width(), 5 * static_cast<int>(letters)) << s.text << "\n" << dump;
    }
    EXPECT_NE(all.find(word), std::string::npos) << dump;
    EXPECT_GE(pieces, 2) << dump;
}

const std::string kSanivor = CLINAXIS_SANIVOR_PATH;

// Hyphens, slashes and ranges at every place of a line: each phrase one
// letter further on than the one before.
const std::string kHyphenatedText = [] {
    std::string text;
    for (int k = 1; k <= 24; ++k)
        text += std::string(static_cast<std::size_t>(k), 'x') +
                " gram-negative rods, beta-lactamases, x10-14 days below 20 mL/min. ";
    return text;
}();

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A line breaks at a blank or after a hyphen or slash, never before one, and
// a range of numbers is never parted. The lines that end after a mark.
int ExpectNoBreakBeforeAMark(const std::string& dump) {
    int afterHyphen = 0;
    for (const ListLine& s : ListLines(dump)) {
        if (s.text.empty())
            continue;
        EXPECT_TRUE(s.text[0] != '-' && s.text[0] != '/') << s.text << "\n" << dump;
        const std::size_t n = s.text.size();
        EXPECT_FALSE(n >= 2 && s.text[n - 1] == '-' && IsDigit(s.text[n - 2])) << s.text << "\n"
                                                                               << dump;
        afterHyphen += s.text[n - 1] == '-' || s.text[n - 1] == '/' ? 1 : 0;
    }
    return afterHyphen;
}

// The demonstration topics and two guidelines of this test's own.
class SanivorListText : public ::testing::Test {
  protected:
    void SetUp() override {
        KbcError error;
        writer::TopicFileContent content;
        ASSERT_TRUE(
            ReadTopicSources(std::string(CLINAXIS_SOURCE_DIR) + "/data/topics", &content, &error))
            << error.Text();
        writer::TopicSource hands;
        hands.topicId = 900;
        hands.name = "Hand & Skin Hygiene";
        hands.category = 3;
        hands.texts[topic_layout::kDescription] =
            "Wash with soap & water. " + kLongWord + " is the reference.";
        writer::TopicSource handbook;
        handbook.topicId = 901;
        handbook.name = "Stewardship handbook";
        handbook.category = 3;
        for (int i = 0; i < 60000; ++i) {
            handbook.texts[topic_layout::kDescription].push_back(static_cast<char>('A' + i % 26));
        }
        writer::TopicSource breaks;
        breaks.topicId = 902;
        breaks.name = "Line breaks";
        breaks.category = 3;
        breaks.texts[topic_layout::kDescription] = kHyphenatedText;
        content.topics.push_back(hands);
        content.topics.push_back(handbook);
        content.topics.push_back(breaks);
        const std::optional<writer::Bytes> file = writer::BuildTopicFile(content, 0);
        ASSERT_TRUE(file.has_value());
        std::ofstream((device.Programs() / topic_layout::kTopicFileName).string(), std::ios::binary)
            .write(reinterpret_cast<const char*>(file->data()),
                   static_cast<std::streamsize>(file->size()));
    }
    ProgramRun Run(const std::string& script) const {
        return device.Run(kSanivor, script, true, "headless");
    }

    DeviceFolder device;
};

TEST_F(SanivorListText, AnAmpersandShowsAsWrittenInTheTitleTheListAndTheTopic) {
    // A static text draws "&&" as one "&", and a single "&" not at all.
    const ProgramRun run = Run("click 1002\ndump\nclick-text \"Hand & Skin Hygiene\"\ndump\n");
    const std::string list = NthDump(run, 1);
    EXPECT_TRUE(Has(list, "STATIC id=4")) << run.Lines();
    EXPECT_TRUE(Has(list, "text=\"Hand && Skin Hygiene\"")) << list;
    const std::string topic = NthDump(run, 2);
    EXPECT_TRUE(Has(topic, "STATIC id=0 text=\"Hand && Skin Hygiene\"")) << topic;
    EXPECT_TRUE(Has(topic, "text=\"Wash with soap && water. \"")) << topic;
    EXPECT_FALSE(Has(topic, "soap & water")) << topic;
}

TEST_F(SanivorListText, AWordWiderThanTheListShowsOnEveryLine) {
    const ProgramRun run = Run("click 1002\nclick-text \"Hand & Skin Hygiene\"\ndump\n");
    ExpectWordShownOnEveryLine(NthDump(run, 1), kLongWord);
}

TEST_F(SanivorListText, ALineBreaksAfterAHyphenOrSlashAndKeepsARangeWhole) {
    // The first page, one further down and the last (the thumb dragged).
    const ProgramRun run = Run("click 1002\nclick-text \"Line breaks\"\ndump\n"
                               "drag 230 50 230 150\ndump\ndrag 230 150 230 300\ndump\n");
    int afterMark = 0;
    for (int n = 1; n <= 3; ++n)
        afterMark += ExpectNoBreakBeforeAMark(NthDump(run, n));
    EXPECT_GE(afterMark, 3) << run.Lines();
}

TEST_F(SanivorListText, AWordOfSixtyThousandLettersShowsItsLettersToTheEnd) {
    // The thumb dragged to the bottom of its track shows the last page.
    const ProgramRun run = Run("click 1002\nclick-text \"Stewardship handbook\"\ndump\n"
                               "drag 230 50 230 300\ndump\n");
    const std::string first = NthDump(run, 1);
    const std::string last = NthDump(run, 2);
    for (const std::string& dump : {first, last}) {
        int lines = 0;
        for (const ListLine& s : ListLines(dump)) {
            if (s.text.empty() || s.text == "Description:") {
                continue;
            }
            ++lines;
            EXPECT_GE(s.Width(), 5 * static_cast<int>(s.text.size())) << s.text << "\n" << dump;
        }
        EXPECT_GE(lines, 12) << dump;
    }
    // The last page ends with the word's last letters.
    const std::vector<ListLine> end = ListLines(last);
    ASSERT_FALSE(end.empty()) << last;
    std::string tail;
    for (int i = 60000 - static_cast<int>(end.back().text.size()); i < 60000; ++i) {
        tail.push_back(static_cast<char>('A' + i % 26));
    }
    EXPECT_EQ(end.back().text, tail) << last;
}

// Replaces the first `from` in a source file by `to`; false when it is missing.
bool Replace(const fs::path& file, const std::string& from, const std::string& to) {
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t at = text.find(from);
    if (at == std::string::npos) {
        return false;
    }
    text.replace(at, from.size(), to);
    std::ofstream(file) << text;
    return true;
}

TEST(GermivexListText, AWordWiderThanTheListShowsOnEveryLineOfAMonograph) {
    DemoDevice device({.monographs = true,
                       .editMonographs =
                           [](const fs::path& sources) {
                               EXPECT_TRUE(Replace(sources / "amoxicillin.txt", "Lyme disease",
                                                   "Lyme disease " + kLongWord));
                           },
                       .dated = "2026-06-21"});
    // Amoxicillin's "Use": a section without tables, one text in the list.
    const ProgramRun run =
        device.Run("click-text \"Use\"\ndump\nclick 1033\nclick 1033\n", "MGI:870000003909 0 0");
    const std::string use = NthDump(run, 1);
    EXPECT_TRUE(Has(use, "text=\"&& tonsillitis")) << run.Lines();
    ExpectWordShownOnEveryLine(use, kLongWord);
}

TEST(GermivexListText, AnAmpersandInAnAnswerShowsAsWritten) {
    DemoDevice device({.editKnowledgeBase = [](const fs::path& sources) {
        EXPECT_TRUE(
            Replace(sources / "allergy.tsv", "\tSulfonamides\n", "\tSulfonamides & sulfones\n"));
    }});
    // The default patient of a bite, then the Allergies and their check boxes.
    const ProgramRun run =
        device.Run("click-text \"Bites\"\nclick 1030\nclick 1082\nclick 1000\ndump\nclick 1045\n");
    const std::string allergies = NthDump(run, 1);
    EXPECT_TRUE(Has(allergies, "BUTTON id=4")) << run.Lines();
    EXPECT_TRUE(Has(allergies, "text=\"Sulfonamides && sulfones\"")) << allergies;
}

} // namespace
