// Section texts split into list rows, and table texts parsed into cells.
#include "main_program/monograph_markup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/writer/monograph_writer.h"

namespace {

// A row as kind and text: "T:" a text row, "L@n:" a link to position n.
std::vector<std::string> Rows(std::string_view section, std::size_t base = 0) {
    // Each row becomes "T:" and its text, or "L@" with the table position and the link's title, so
    // a case can list its rows as strings.
    std::vector<std::string> rows;
    for (const MonographSectionRow& row : MonographSectionRows(section, base)) {
        rows.push_back(row.kind == MonographRowKind::Text
                           ? "T:" + row.text
                           : "L@" + std::to_string(row.tablePosition) + ":" + row.text);
    }
    return rows;
}

TEST(MonographSectionRows, SplitTextsAndTableLinks) {
    struct Case {
        const char* what;
        const char* section;
        std::vector<std::string> rows;
    };
    // A link's position is where its <MonoTableTitle> begins, counted from the section's start
    // plus the base, and the rest of the section after a table becomes a text row, even an empty
    // one. An empty title shows as "Renal Adjustment Table"; a title without its end tag shows a
    // fixed not-found text, and what follows the tag stays as text.
    const Case cases[] = {
        {"a section without tables is one row",
         "Give with food.\nAvoid antacids.",
         {"T:Give with food.\nAvoid antacids."}},
        {"an empty section is one empty row", "", {"T:"}},
        {"an & stays as written in a text without tables",
         "Tetanus & diphtheria",
         {"T:Tetanus & diphtheria"}},
        {"text, a table with an empty title, and the rest",
         "A & B<MonoTableTitle></MonoTableTitle><table>x</td></tr></table>rest",
         {"T:A & B", "L@5:Renal Adjustment Table", "T:rest"}},
        {"the rest keeps its & as written too",
         "<MonoTableTitle>Doses</MonoTableTitle><table>x</td></table>Q & A",
         {"T:", "L@0:Doses", "T:Q & A"}},
        {"a title keeps its &",
         "<MonoTableTitle>Renal & hepatic</MonoTableTitle><table>x</td></table>",
         {"T:", "L@0:Renal & hepatic", "T:"}},
        {"two tables",
         "a<MonoTableTitle>One</MonoTableTitle><table>1</td></table>b"
         "<MonoTableTitle>Two</MonoTableTitle><table>2</td></table>c",
         {"T:a", "L@1:One", "T:b", "L@59:Two", "T:c"}},
        {"a table without </table> runs to the end of the section",
         "Before<MonoTableTitle>T</MonoTableTitle><table>a</td>b</td></tr>c</td>",
         {"T:Before", "L@6:T", "T:"}},
        {"a title without its end tag",
         "x<MonoTableTitle>never closed",
         {"T:x", "L@1:    MONO TABLE TITLE not found   ", "T:never closed"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Rows(c.section), c.rows) << c.what;
    }
}

TEST(MonographSectionRows, LinkPositionsCountFromTheGivenBase) {
    // Base 100 plus the 2 bytes of "ab" puts the link at 102.
    EXPECT_EQ(Rows("ab<MonoTableTitle>T</MonoTableTitle><table>1</td></table>", 100),
              (std::vector<std::string>{"T:ab", "L@102:T", "T:"}));
}

TEST(MonographTableText, LeadsFromALinkToTheEndOfItsSection) {
    // A hand-built record: key byte 3, then two zero-ended sections, the first holding a table
    // after "first".
    std::string texts = "first<MonoTableTitle>T</MonoTableTitle><table>a</td>";
    texts.push_back('\0');
    texts += "second";
    texts.push_back('\0');
    std::string bytes(8, '\0');
    bytes[0] = 3;
    MonographRecord record(bytes + texts);
    ASSERT_EQ(record.SectionCount(), 2);

    std::vector<MonographSectionRow> rows =
        MonographSectionRows(record.Section(0), record.SectionOffset(0));
    ASSERT_EQ(rows.size(), 3u);
    // 13 is the 8-byte key plus the 5 bytes of "first", so the position counts from the record's
    // start, not the section's.
    EXPECT_EQ(rows[1].tablePosition, 13u);
    // The table text runs from the link's position to the zero that ends its section, so nothing
    // of the second section is included.
    EXPECT_EQ(MonographTableText(record, rows[1].tablePosition),
              "<MonoTableTitle>T</MonoTableTitle><table>a</td>");
    EXPECT_EQ(MonographTableText(record, record.SectionOffset(1)), "second");
    // A position inside the key, or past the record's end, gives an empty text.
    EXPECT_EQ(MonographTableText(record, 0), ""); // the key is no section
    EXPECT_EQ(MonographTableText(record, 5000), "");
}

// What ParseMonographTable should give for one text: title, rows of cells and the column count.
struct TableCase {
    const char* what;
    const char* text;
    std::string title;
    std::vector<std::vector<std::string>> rows;
    int columns;
};

// Besides the expected grid, no row may hold more cells than the column count.
void ExpectTable(const TableCase& c) {
    MonographTable table = ParseMonographTable(c.text);
    EXPECT_EQ(table.title, c.title) << c.what;
    EXPECT_EQ(table.rows, c.rows) << c.what;
    EXPECT_EQ(table.columns, c.columns) << c.what;
    for (const auto& row : table.rows) {
        EXPECT_LE(static_cast<int>(row.size()), table.columns) << c.what;
    }
}

TEST(ParseMonographTable, ReadsRowsAndCells) {
    // A cell is text ended by </td, a row ends at </tr>, the grid stops at the first </table> or
    // at the text's end, and the widest row sets the columns. Stray text with no </td is dropped,
    // and an empty row between rows counts, yet a table of only </tr> marks has no rows.
    const TableCase cases[] = {
        {"a plain table",
         "<MonoTableTitle>Dose</MonoTableTitle><table>CrCl</td>Dose</td></tr>"
         ">50</td>1 g</td></tr></table>after",
         "Dose",
         {{"CrCl", "Dose"}, {">50", "1 g"}},
         2},
        {"ragged rows: the widest row sets the columns",
         "<MonoTableTitle>R</MonoTableTitle><table>a</td></tr>b</td>c</td>d</td></tr>"
         "e</td>f</td></tr></table>",
         "R",
         {{"a"}, {"b", "c", "d"}, {"e", "f"}},
         3},
        {"a last row without </tr> counts",
         "<MonoTableTitle>R</MonoTableTitle><table>h</td></tr>x</td>y</td></table>",
         "R",
         {{"h"}, {"x", "y"}},
         2},
        {"a table without </table> ends with its text",
         "<MonoTableTitle>R</MonoTableTitle><table>h</td></tr>x</td>y</td>z</td>",
         "R",
         {{"h"}, {"x", "y", "z"}},
         3},
        {"text that no </td ends is no cell",
         "<MonoTableTitle>R</MonoTableTitle><table>a</td>stray</tr>b</td>tail</table>",
         "R",
         {{"a"}, {"b"}},
         1},
        {"an empty row ended by </tr> is a row",
         "<MonoTableTitle>R</MonoTableTitle><table>a</td></tr></tr>b</td></tr></table>",
         "R",
         {{"a"}, {}, {"b"}},
         1},
        {"&, blanks and empty cells stay as they are",
         "<MonoTableTitle>R</MonoTableTitle><table>Q & A</td></td> x </td></tr></table>",
         "R",
         {{"Q & A", "", " x "}},
         3},
        {"an empty title reads Renal Adjustment Table",
         "<MonoTableTitle></MonoTableTitle><table>a</td></table>",
         "Renal Adjustment Table",
         {{"a"}},
         1},
        {"without its end tag the title stays empty",
         "<MonoTableTitle>T<table>a</td></table>",
         "",
         {{"a"}},
         1},
        {"a table without cells is empty, title kept",
         "<MonoTableTitle>Empty</MonoTableTitle><table></tr></tr></table>",
         "Empty",
         {},
         0},
        {"no <table>: an empty grid with the title",
         "<MonoTableTitle>Lonely</MonoTableTitle> a</td>b</td></tr>",
         "Lonely",
         {},
         0},
        {"</td at the very end steps no further than the text",
         "<MonoTableTitle>R</MonoTableTitle><table>a</td",
         "R",
         {{"a"}},
         1},
        {"the table ends at the first </table> before the other marks",
         "<MonoTableTitle>R</MonoTableTitle><table>a</td></table>b</td></tr>",
         "R",
         {{"a"}},
         1},
    };
    for (const TableCase& c : cases) {
        ExpectTable(c);
    }
}

TEST(ParseMonographTable, KeepsTitlesAndCellsWithinTheViewersBuffers) {
    // Titles and cells longer than the viewer's buffers are cut to kTitleCapacity and
    // kCellCapacity characters.
    std::string longTitle(150, 't');
    std::string longCell(250, 'c');
    MonographTable table = ParseMonographTable("<MonoTableTitle>" + longTitle +
                                               "</MonoTableTitle><table>" + longCell + "</td>");
    EXPECT_EQ(table.title, longTitle.substr(0, monograph_markup::kTitleCapacity));
    ASSERT_EQ(table.rows.size(), 1u);
    EXPECT_EQ(table.rows[0][0], longCell.substr(0, monograph_markup::kCellCapacity));
}

} // namespace
