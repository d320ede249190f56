// monographc: readable monograph sources to the monograph file, bad markup
// refused with its file, line and reason.
#include "tools/monographs/monograph_source.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "main_program/monograph_file.h"
#include "main_program/monograph_layout.h"
#include "tests/platform/temp_device_folder.h"

namespace {

// A source whose first section's text (from line 5 on) is `text`.
std::string Source(const std::string& first, const std::string& key = "key: 77") {
    std::string text = "# Demonstration\n" + key + "\ndrug: Test drug\n";
    // Headings follow monograph_layout's order and spelling, which the parser requires: a wrong
    // name, a repeat or a skipped section is refused.
    for (int i = 0; i < monograph_layout::kSectionCount; ++i) {
        text += "== " + std::string(monograph_layout::kSectionNames[i]) + "\n";
        if (i == 0) {
            text += first;
        } else if (i != 5) {
            text += "Text of section " + std::to_string(i) + ".\n";
        }
    }
    return text;
}

// Folds a parse into one string for table-driven checks: '(accepted)' on success, otherwise the
// error text, which begins with the file name m.txt passed here.
std::string ParseError(const std::string& text) {
    writer::MonographImage monograph;
    KbcError error;
    if (ParseMonographSource("m.txt", text, &monograph, &error)) {
        return "(accepted)";
    }
    return error.Text();
}

TEST(MonographSource, ReadsKeyAndElevenSections) {
    writer::MonographImage monograph;
    KbcError error;
    ASSERT_TRUE(ParseMonographSource("m.txt", Source("One line.\nA & B\n\n"), &monograph, &error))
        << error.Text();
    EXPECT_EQ(monograph.key, 77u);
    ASSERT_EQ(monograph.sections.size(), 11u);
    // The blank lines at the section's end are dropped while the break between its two lines
    // stays; '&' passes through as plain text.
    EXPECT_EQ(monograph.sections[0], "One line.\nA & B");
    EXPECT_EQ(monograph.sections[1], "Text of section 1.");
    EXPECT_EQ(monograph.sections[5], ""); // an empty section
}

TEST(MonographSource, TablesAreJoinedWithoutTheLineBreaksAroundThem) {
    writer::MonographImage monograph;
    KbcError error;
    // The leading blank line goes away, and so does every line break touching a title, a table tag
    // or a row end; only the break between 'After the table.' and 'Second line.' survives because
    // neither side is markup. The second table has no '</table>' and runs to the section's end,
    // which the parser accepts.
    std::string first = "\nBefore the table.\n"
                        "<MonoTableTitle>Renal dosing</MonoTableTitle>\n"
                        "<table>\n"
                        "CrCl</td>Dose</td></tr>\n"
                        ">50</td>1 g</td></tr>\n"
                        "</table>\n"
                        "After the table.\n"
                        "Second line.\n"
                        "<MonoTableTitle>Open</MonoTableTitle><table>\n"
                        "a</td>b</td>\n"
                        "c</td>\n";
    ASSERT_TRUE(ParseMonographSource("m.txt", Source(first), &monograph, &error)) << error.Text();
    EXPECT_EQ(monograph.sections[0],
              "Before the table.<MonoTableTitle>Renal dosing</MonoTableTitle><table>"
              "CrCl</td>Dose</td></tr>>50</td>1 g</td></tr></table>After the table.\n"
              "Second line.<MonoTableTitle>Open</MonoTableTitle><table>a</td>b</td>c</td>");
}

TEST(MonographSource, RefusesBadSourceWithFileLineAndReason) {
    struct Case {
        std::string text;
        const char* message;
    };
    // Messages name the file and the line of the fault, except faults of the whole file (a missing
    // section, no key at all), which carry no line. 18446744073709551616 is one more than the
    // largest unsigned 64-bit value and is reported as a bad key, just like '7x'.
    const Case cases[] = {
        // The file's head and its sections.
        {Source("x\n", "kee: 77"),
         "m.txt:2: text before the first section: write 'key: NUMBER', 'drug: NAME' or a "
         "heading '== SECTION'"},
        {Source("x\n", "key: 7x"), "m.txt:2: bad key '7x'"},
        {Source("x\n", "key: 0"), "m.txt:2: key 0 is not a monograph key (it asks for the index)"},
        {Source("x\n", "key: 18446744073709551616"), "m.txt:2: bad key '18446744073709551616'"},
        {Source("x\n", "key: 1\nkey: 2"), "m.txt:3: a second key; the first stands on line 2"},
        {Source("x\n", "# no key"), "m.txt:4: no 'key:' line before the first section"},
        {"key: 1\n== Antibiotic\n== Use\n",
         "m.txt:3: section 'Use' out of order: 'Therapeutic Category' comes next"},
        {"key: 1\n== Antibiotic\n== Antibiotic\n", "m.txt:3: section 'Antibiotic' stands twice"},
        {"key: 1\n== Antibiotics\n", "m.txt:2: unknown section 'Antibiotics'"},
        {"key: 1\n== Antibiotic\ntext\n", "m.txt: missing section 'Therapeutic Category'"},
        {"# only a comment\n", "m.txt: no 'key:' line"},
        {Source("caf\xc3\xa9\n"), "m.txt:5: character 0xC3 is not plain ASCII text"},
        {Source("bell\a\n"), "m.txt:5: character 0x07 is not plain ASCII text"},
        // Markup the viewer would show wrongly or not at all.
        {Source("a\n<MonoTableTitle>T\n"),
         "m.txt:6: table title not closed with '</MonoTableTitle>'"},
        {Source("<MonoTableTitle>T<table>x</td></table>\n"),
         "m.txt:5: table title not closed with '</MonoTableTitle>'"},
        {Source("x</MonoTableTitle>\n"), "m.txt:5: '</MonoTableTitle>' without '<MonoTableTitle>'"},
        {Source("<MonoTableTitle>T</MonoTableTitle>\nno table\n"),
         "m.txt:5: table title without its table: '<table>' must follow it"},
        {Source("<MonoTableTitle>T</MonoTableTitle>lost<table>a</td></table>\n"),
         "m.txt:5: text between the table title and '<table>' is never shown"},
        {Source("<table>a</td></table>\n"), "m.txt:5: '<table>' without a table title before it"},
        {Source("<MonoTableTitle>T</MonoTableTitle><table>\na</td>\n<table>\n"),
         "m.txt:7: '<table>' inside a table"},
        {Source("<MonoTableTitle>T</MonoTableTitle><table>\na</td>\n"
                "<MonoTableTitle>U</MonoTableTitle>\n"),
         "m.txt:7: '<MonoTableTitle>' inside a table: end the table with '</table>' first"},
        {Source("x</td>\n"), "m.txt:5: '</td>' outside a table"},
        {Source("x</tr>\n"), "m.txt:5: '</tr>' outside a table"},
        {Source("x</table>\n"), "m.txt:5: '</table>' outside a table"},
        {Source("<MonoTableTitle>T</MonoTableTitle><table>\n<td>a</td>\n</table>\n"),
         "m.txt:6: unknown tag '<td>': a cell is its text followed by '</td>', and '</tr>' ends "
         "a row"},
        {Source("Take <b>with</b> food\n"), "m.txt:5: unknown tag '<b>'"},
        {Source("<MonoTableTitle>T</MonoTableTitle><table>\na</td >\n</table>\n"),
         "m.txt:6: '</td' must be followed by '>'"},
        {Source("<MonoTableTitle>T</MonoTableTitle><table>\na</tdx\n</table>\n"),
         "m.txt:6: '</td' must be followed by '>'"},
        {Source("<MonoTableTitle>T</MonoTableTitle><table>\na</tr\n</table>\n"),
         "m.txt:6: tag '</tr' is not closed with '>'"},
        {Source("<MonoTableTitle>T</MonoTableTitle><table>\na</TD>\n</table>\n"),
         "m.txt:6: unknown tag '</TD>'"},
        {Source("<MonoTableTitle>T</MonoTableTitle><table>\na</td>stray</tr>\n</table>\n"),
         "m.txt:6: text after the last cell of a row is never shown: end it with '</td>'"},
        {Source("<MonoTableTitle>T</MonoTableTitle><table>\na</td>\nstray\n"),
         "m.txt:7: text after the last cell of a row is never shown: end it with '</td>'"},
        {Source("<MonoTableTitle>T</MonoTableTitle><table>\n</tr>\n</table>\n"),
         "m.txt:5: table without cells"},
        {Source("<MonoTableTitle>" + std::string(100, 't') + "</MonoTableTitle><table>a</td>\n"),
         "m.txt:5: table title longer than 99 characters"},
        {Source("<MonoTableTitle>T</MonoTableTitle><table>\n" + std::string(200, 'c') + "</td>\n"),
         "m.txt:6: cell longer than 199 characters"},
    };
    // EXPECT_EQ rather than ASSERT, so every case that fails is reported in one run.
    for (const Case& c : cases) {
        EXPECT_EQ(ParseError(c.text), c.message);
    }
}

TEST(MonographSource, AcceptsTheTableShapesTheViewerHandles) {
    // Each shape sits next to a refused one above: a 199-character cell passes where 200 fails,
    // and '<30' in text and in a cell is taken as text while '<b>' is an unknown tag.
    const std::string shapes[] = {
        // A last row without </tr>, and a table that runs to the section's end.
        "<MonoTableTitle>T</MonoTableTitle><table>\nh</td></tr>\na</td>b</td>\n</table>\n",
        "<MonoTableTitle>T</MonoTableTitle><table>\nh</td></tr>\na</td>b</td></tr>\n",
        // An empty title, ragged rows, "<" and "&" in texts and cells.
        "CrCl <30 & dialysis\n<MonoTableTitle></MonoTableTitle><table>\na</td></tr>\n"
        "b</td>c & d</td><30</td></tr>\n</table>\n",
        "<MonoTableTitle>T</MonoTableTitle><table>\n" + std::string(199, 'c') + "</td>\n",
    };
    for (const std::string& first : shapes) {
        EXPECT_EQ(ParseError(Source(first)), "(accepted)") << first;
    }
}

// Sources go to a monographs folder under the temporary base, and the output goes to the program
// folder under the name that MonographFile::Open, called without a path in the first test, reads.
class MonographFolder : public ::testing::Test {
  protected:
    void Write(const std::string& name, const std::string& text) {
        TempDeviceFolder::WriteHostFile(Sources() + "/" + name, text);
    }
    std::string Sources() const { return folder.Base() + "/monographs"; }
    std::string Output() const { return folder.ProgramFolder() + "/CEMonographDB-ClnX.pdb"; }

    TempDeviceFolder folder;
};

TEST_F(MonographFolder, BuildsOneRecordPerFileInNameOrder) {
    // b.txt is written before a.txt, so the key order seen afterwards comes from the file names,
    // not the order of writing; README.md is ignored because only *.txt files count as sources.
    Write("b.txt", Source("Second.\n", "key: 20"));
    Write("a.txt", Source("First.\n", "key: 10"));
    Write("README.md", "not a monograph");
    KbcError error;
    ASSERT_TRUE(CompileMonographs(Sources(), Output(), 0, &error)) << error.Text();

    std::vector<writer::MonographImage> monographs;
    // Reading the folder again yields the parsed images in name order, so a.txt with key 10 comes
    // first.
    ASSERT_TRUE(ReadMonographFolder(Sources(), &monographs, &error));
    ASSERT_EQ(monographs.size(), 2u);
    EXPECT_EQ(monographs[0].key, 10u);
    MonographFile file;
    ASSERT_TRUE(file.Open());
    // Records are asked for by key, so these reads do not depend on where each record sits in the
    // file.
    EXPECT_EQ(file.Read(10)->Section(0), "First.");
    EXPECT_EQ(file.Read(20)->Section(0), "Second.");
}

TEST_F(MonographFolder, NothingIsWrittenForBadSource) {
    // Two files share key 10: the later one in name order is blamed on its key line and the
    // earlier one is named; errors here carry the full source path rather than a bare name.
    Write("a.txt", Source("First.\n", "key: 10"));
    Write("b.txt", Source("Second.\n", "key: 10"));
    KbcError error;
    EXPECT_FALSE(CompileMonographs(Sources(), Output(), 0, &error));
    EXPECT_EQ(error.Text(),
              Sources() + "/b.txt:2: key 10 is also the key of " + Sources() + "/a.txt");
    // A failed build leaves neither the output nor a file with '.partial' appended to its name.
    EXPECT_FALSE(std::filesystem::exists(Output()));
    EXPECT_FALSE(std::filesystem::exists(Output() + ".partial"));

    // With the key clash gone, a markup fault in one file still stops the whole build.
    Write("b.txt", Source("<table>\n", "key: 20"));
    EXPECT_FALSE(CompileMonographs(Sources(), Output(), 0, &error));
    EXPECT_EQ(error.Text(), Sources() + "/b.txt:5: '<table>' without a table title before it");
    EXPECT_FALSE(std::filesystem::exists(Output()));

    // An emptied folder is refused rather than compiled into an empty output.
    std::filesystem::remove_all(Sources());
    std::filesystem::create_directories(Sources());
    EXPECT_FALSE(CompileMonographs(Sources(), Output(), 0, &error));
    EXPECT_EQ(error.Text(), Sources() + ": no monograph sources (*.txt)");
}

} // namespace
