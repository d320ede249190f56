// The topic compiler: the demonstration topics compile into a file the
// reader takes whole; bad source is refused with its file, line and reason,
// and nothing is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "infection_control/topic_file.h"
#include "tests/platform/temp_device_folder.h"
#include "tools/topicc/topic_compiler.h"

namespace {

namespace fs = std::filesystem;

// The demonstration topic sources under the source tree, read by ReadTopicSources and compiled by
// CompileTopics in the first test.
const std::string kDemoTopics = std::string(CLINAXIS_SOURCE_DIR) + "/data/topics";

// Checks that the demonstration set covers what the readers must show, then compiles it and reads
// the result back; the counts checked at the end must match what the parser found.
TEST(TopicCompiler, TheDemonstrationTopicsReachEveryScreenAndBranch) {
    writer::TopicFileContent content;
    KbcError error;
    ASSERT_TRUE(ReadTopicSources(kDemoTopics, &content, &error)) << error.Text();
    std::set<int> categories;
    std::map<int, int> topicCategory;
    bool allEleven = false;
    bool keyed = false;
    for (const auto& t : content.topics) {
        categories.insert(t.category);
        topicCategory[t.topicId] = t.category;
        keyed = keyed || t.key != 0;
        int sections = 0;
        // A section counts as filled when its text holds at least three bytes; one topic must fill
        // all eleven.
        for (int i = 0; i < 11; ++i) {
            sections += t.texts[static_cast<std::size_t>(i)].size() >= 3 ? 1 : 0;
        }
        allEleven = allEleven || sections == 11;
    }
    EXPECT_EQ(categories, (std::set<int>{1, 3, 4}));
    EXPECT_TRUE(allEleven);
    EXPECT_TRUE(keyed);
    // Ids that must exist as topics of the set; a missing one is reported as a link target.
    for (int target : {118, 114, 119, 84, 88, 82, 83, 85, 286}) {
        EXPECT_EQ(topicCategory.count(target), 1u) << "link target " << target;
    }
    std::map<int, int> perGroup;
    for (const auto& g : content.groups) {
        ++perGroup[g.group];
    }
    // Fourteen groups, and group 1 must hold more than 14 entries so it runs past one screen.
    EXPECT_EQ(perGroup.size(), 14u);
    EXPECT_GT(perGroup[1], 14) << "a group longer than a screen";
    // The first letter of each index name: more than 10 distinct letters but fewer than 26, so
    // some letters are left without entries.
    std::set<char> letters;
    for (const auto& a : content.alphaIndex) {
        letters.insert(a.name[0]);
    }
    EXPECT_GT(letters.size(), 10u);
    EXPECT_LT(letters.size(), 26u) << "some letters have no entries";
    EXPECT_FALSE(content.altNames.empty());
    EXPECT_FALSE(content.synonyms.empty());

    TempDeviceFolder folder;
    // Open takes no path; the test relies on it finding the file just written under this folder's
    // program folder with the layout's file name.
    const std::string output = folder.ProgramFolder() + "/" + topic_layout::kTopicFileName;
    ASSERT_TRUE(CompileTopics(kDemoTopics, output, 0, &error)) << error.Text();
    TopicFile file;
    ASSERT_TRUE(file.Open());
    TopicDbRecord* pool = nullptr;
    TopicDbRecord* related = nullptr;
    // A result below zero from Read ends the test; both records are read at index 0.
    ASSERT_GE(file.Read(topic_layout::kStringPool, 0, 0, &pool), 0);
    ASSERT_GE(file.Read(topic_layout::kRelatedItemsTable, 0, 0, &related), 0);
    EXPECT_EQ(ReadRelatedItems(related).size(), content.relatedItems.size());
    TopicTables tables;
    tables.file = &file;
    // The topic names are built from the pool's bytes, so the pool is freed only after the walk
    // below.
    tables.names = TopicNames(pool->Bytes());
    int topics = 0;
    TopicDbRecord* walk = nullptr;
    // Returning false for every view lets the walk pass each topic, so the count can be compared
    // with the parsed topics.
    ReadTopicWhere(tables, &walk, [&](const TopicView&) {
        ++topics;
        return false;
    });
    EXPECT_EQ(topics, static_cast<int>(content.topics.size()));
    FreeTopicDbRecord(&pool);
    FreeTopicDbRecord(&related);
}

// A small valid source folder that each case then damages.
class TopicSources {
  public:
    // The folder name joins the process id and a per-process counter, so parallel test processes
    // and successive cases never share a folder. The files are consistent with each other: the
    // topic uses precaution key 1 and links to topic 1, and the group, synonym, index and
    // related-item rows all name topic 1, reference 1 and precaution 1.
    TopicSources() {
        root_ = fs::temp_directory_path() /
                ("topicc_" + std::to_string(::getpid()) + "_" + std::to_string(++serial_));
        fs::create_directories(root_ / "tables");
        Write("one.topic", "# demo\ntopic\t1\nname\tOne\ncategory\tinfections\n"
                           "== Description\nSee #stprecaution[1]#.\n"
                           "== Exposure management\nAsk #stBV[1]#.\n");
        Write("tables/precautions.tsv", "code\tkey\tname\n1\t1\tStandard Precautions\n");
        Write("tables/groups.tsv", "group\treference\ttopic\tname\n1\t1\t1\tOne entry\n");
        Write("tables/synonyms.tsv", "topic\tname\n1\tUno\n");
        // A table with only its header row is accepted as empty.
        Write("tables/alt_names.tsv", "topic\tname\n");
        Write("tables/alpha_index.tsv", "topic\tkind\tname\n1\t1\tOne\n");
        Write("tables/related_items.tsv",
              "topic\treference\tprecaution\tlink\ttext\n1\t1\t1\t0\tA#B\n");
    }
    // Removes the folder with everything in it, including any output written there.
    ~TopicSources() { fs::remove_all(root_); }
    // Binary mode writes the bytes unchanged, which the UTF-8 and bad-byte cases depend on;
    // writing an existing name replaces it.
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(root_ / name, std::ios::binary) << text;
    }
    // With no name this is the folder itself, passed to CompileTopics as the source folder.
    std::string Path(const std::string& name = "") const { return (root_ / name).string(); }

  private:
    fs::path root_;
    // Shared by all instances and raised once per construction.
    static inline int serial_ = 0;
};

// Each case replaces one file of a valid folder with damaged text; compiling must fail, name where
// and why, and leave an existing output file untouched.
TEST(TopicCompiler, BadSourceIsRefusedWithFileLineAndReasonAndNothingIsWritten) {
    struct Case {
        std::string file;
        std::string text;
        std::string where; // "file:line"
        std::string reason;
    };
    const std::string head = "topic\t1\nname\tOne\ncategory\tinfections\n";
    const Case cases[] = {
        {"one.topic", "topic\t0\nname\tOne\ncategory\tinfections\n", "one.topic:1",
         "topic: '0' is not a number from 1 to 32767"},
        {"one.topic", "topic\t1\nname\tOne\ncategory\tvirus\n", "one.topic:3", "category must be"},
        {"one.topic", "topic\t1\ncategory\tinfections\n", "one.topic", "missing field 'name'"},
        {"one.topic", head + "== Symptoms\nx\n", "one.topic:4", "unknown section 'Symptoms'"},
        {"one.topic", head + "== Occurrence\nx\n== Occurrence\ny\n", "one.topic:6",
         "section 'Occurrence' given twice"},
        {"one.topic", head + "== Description\nSee #stprecaution[7]#.\n", "one.topic:5",
         "no precaution has the key 7"},
        {"one.topic", head + "== Description\nSee #stprecaution[1] unclosed\n", "one.topic:5",
         "a marker must read"},
        {"one.topic", head + "== Occurrence\nSee #stprecaution[1]#\n", "one.topic:5",
         "a precaution marker in the section 'Occurrence'"},
        {"one.topic", head + "== Description\nSee #stBV[1]#\n", "one.topic:5",
         "a topic marker outside"},
        {"one.topic", head + "== Exposure management\nSee #stBV[2]#\n", "one.topic:5",
         "no topic has the id 2"},
        {"two.topic", head, "two.topic:1", "topic id 1 is already"},
        {"tables/groups.tsv", "group\treference\ttopic\tname\n15\t1\t1\tX\n", "groups.tsv:2",
         "group: '15' is not a number from 1 to 14"},
        {"tables/groups.tsv", "group\treference\ttopic\tname\n1\t1\t9\tX\n", "groups.tsv:2",
         "no topic has the id 9"},
        {"tables/synonyms.tsv", "topic\tname\n1\t\n", "synonyms.tsv:2", "empty name"},
        {"tables/synonyms.tsv", "topic\tname\tcolour\n", "synonyms.tsv:1",
         "unknown field 'colour'"},
        {"tables/alpha_index.tsv", "topic\tkind\tname\n1\t1\tone\n", "alpha_index.tsv:2",
         "must start with a capital letter"},
        {"tables/alpha_index.tsv", "topic\tkind\tname\n1\t9\tOne\n", "alpha_index.tsv:2",
         "kind: '9' is not a number from 1 to 6"},
        {"tables/precautions.tsv", "code\tkey\tname\n1\t1\tStandard Precautions\n2\t1\tAgain\n",
         "precautions.tsv:3", "precaution key 1 given twice"},
        {"tables/related_items.tsv", "topic\treference\tprecaution\tlink\ttext\n1\t4\t0\t0\tA\n",
         "related_items.tsv:2", "no group entry of topic 1 has the reference 4"},
        {"tables/related_items.tsv", "topic\treference\tprecaution\tlink\n", "related_items.tsv:1",
         "missing field 'text'"},
        {"tables/extra.tsv", "a\tb\n", "extra.tsv", "not a table of the topic file"},
        // Sources are UTF-8, and the programs show Latin-1.
        {"one.topic", head + "== Description\nBefore\n4 \xE2\x80\x93 6 weeks\n", "one.topic:6",
         "character '\xE2\x80\x93' (U+2013) is not among the Latin-1 characters the programs "
         "show"},
        {"one.topic", "topic\t1\nname\tM\xFCller\ncategory\tinfections\n", "one.topic:2",
         "byte 0xFC is not UTF-8 text"},
        {"one.topic",
         head + "== Occurrence\nA\xC2\x85"
                "B\n",
         "one.topic:5", "character U+0085 is a control character"},
        {"tables/synonyms.tsv", "topic\tname\n1\tUno\n1\t\xF0\x9F\x98\x80\n", "synonyms.tsv:3",
         "(U+1F600) is not among the Latin-1 characters"},
        {"tables/related_items.tsv",
         "topic\treference\tprecaution\tlink\ttext\n1\t1\t1\t0\tA#B\xC3\n", "related_items.tsv:2",
         "byte 0xC3 is not UTF-8 text"},
    };
    for (const Case& c : cases) {
        // A fresh folder per case, so one case's damage never carries into the next.
        TopicSources sources;
        sources.Write(c.file, c.text);
        const std::string output = sources.Path("out.pdb");
        // A previous output proves that a failed compile does not replace or truncate an existing
        // file.
        std::ofstream(output) << "previous";
        KbcError error;
        EXPECT_FALSE(CompileTopics(sources.Path(), output, 0, &error)) << c.file << c.text;
        const std::string text = error.Text();
        // The location must be followed by ": " somewhere in the text; the reason is matched as a
        // substring, so cases give only its start.
        EXPECT_NE(text.find(c.where + ": "), std::string::npos) << text;
        EXPECT_NE(text.find(c.reason), std::string::npos) << text;
        std::ifstream in(output);
        std::string kept;
        in >> kept;
        // Only the first word is read, which is enough to tell the old contents from anything
        // written over them.
        EXPECT_EQ(kept, "previous") << "the old file stays as it was";
        // No file named after the output plus ".partial" may be left beside it either.
        EXPECT_FALSE(fs::exists(output + ".partial"));
    }
    // A missing table.
    TopicSources sources;
    // Without a table the compile fails; no output existed beforehand here, so none may appear.
    fs::remove(sources.Path("tables/alt_names.tsv"));
    KbcError error;
    EXPECT_FALSE(CompileTopics(sources.Path(), sources.Path("out.pdb"), 0, &error));
    EXPECT_NE(error.Text().find("alt_names.tsv: missing table"), std::string::npos) << error.Text();
    EXPECT_FALSE(fs::exists(sources.Path("out.pdb")));
}

// Latin-1 letters written in UTF-8 are stored as the byte Sanivor widens to
// the same letter, in the topics and in the tables.
TEST(TopicCompiler, Latin1LettersAreStoredAsTheirOwnByte) {
    // UTF-8 two-byte forms of Latin-1 characters become the single byte of the same code point: C3
    // BC (U+00FC) is stored as FC, C2 B0 (U+00B0) as B0.
    writer::TopicSource topic;
    KbcError error;
    ASSERT_TRUE(ParseTopicSource("t.topic",
                                 "topic\t3\nname\tTuberculose (M\xC3\xBCller), pulmon\xC3\xA4r\n"
                                 "category\tinfections\n== Description\n\xC2\xA9 37 \xC2\xB0"
                                 "C\n",
                                 &topic, &error))
        << error.Text();
    EXPECT_EQ(topic.name, "Tuberculose (M\xFCller), pulmon\xE4r");
    // The literal is split because "\xB0C" would read as one hex escape taking the C with it.
    EXPECT_EQ(topic.texts[topic_layout::kDescription], "\xA9 37 \xB0"
                                                       "C");

    // The same conversion applies to the rows of the tables, here a synonym.
    TopicSources sources;
    sources.Write("tables/synonyms.tsv", "topic\tname\n1\tBl\xC3\xA4schen\n");
    writer::TopicFileContent content;
    ASSERT_TRUE(ReadTopicSources(sources.Path(), &content, &error)) << error.Text();
    ASSERT_EQ(content.synonyms.size(), 1u);
    EXPECT_EQ(content.synonyms[0].name, "Bl\xE4schen");
}

// Consecutive lines of a section join with one space; one or more blank lines end a paragraph and
// become a single newline; blank lines before the first and after the last paragraph are dropped.
// "\nfirst\nline\n\n\nsecond\n\n" gives "first line\nsecond".
TEST(TopicCompiler, SectionLinesJoinIntoParagraphs) {
    writer::TopicSource topic;
    KbcError error;
    ASSERT_TRUE(ParseTopicSource("t.topic",
                                 "topic\t3\nname\tT\ncategory\tguidelines\n== Reservoir\n\nfirst\n"
                                 "line\n\n\nsecond\n\n",
                                 &topic, &error))
        << error.Text();
    EXPECT_EQ(topic.texts[topic_layout::kReservoir], "first line\nsecond");
    // The category "guidelines" is stored as 3, and a topic without a key line keeps key 0.
    EXPECT_EQ(topic.category, 3);
    EXPECT_EQ(topic.key, 0u);
}

} // namespace
