// A parsed table put into the TextGrid: its size, its cells and the bold and
// frozen header.
#include "main_program/monograph_table_grid.h"

#include <gtest/gtest.h>

#include "suite/allocation.h"

namespace {

// Owns the grid for one test so that TextGridFree runs on every way out, including an ASSERT that
// returns early; `grid{}` starts the grid value-initialised.
struct GridOwner {
    TextGrid grid{};
    ~GridOwner() { TextGridFree(&grid); }
};

// Turns a cell into a string EXPECT_STREQ can compare, telling three cases apart: "(outside)" when
// TextGridCell gives null, "(none)" when the cell has no text, otherwise the cell's own text.
const char* CellText(const TextGrid& grid, int row, int column) {
    GridCell* cell = TextGridCell(&grid, row, column);
    return cell == nullptr ? "(outside)" : cell->text == nullptr ? "(none)" : cell->text;
}

TEST(LoadTableGrid, FillsTheGridRowByRow) {
    GridOwner owner;
    // Three rows with a column count of 2, where the middle row holds one cell, so the grid must
    // still be 3 by 2.
    MonographTable table{"T", {{"Age", "Dose"}, {"Adult"}, {"Child", "10 mg/kg"}}, 2};
    ASSERT_TRUE(LoadTableGrid(&owner.grid, nullptr, table));
    EXPECT_EQ(owner.grid.rows, 3);
    EXPECT_EQ(owner.grid.columns, 2);
    EXPECT_STREQ(CellText(owner.grid, 0, 1), "Dose");
    EXPECT_STREQ(CellText(owner.grid, 1, 0), "Adult");
    EXPECT_STREQ(CellText(owner.grid, 1, 1), "(none)"); // a short row leaves its cells empty
    EXPECT_STREQ(CellText(owner.grid, 2, 1), "10 mg/kg");
    // Row 3 is one past the last of the three rows, so TextGridCell returns null.
    EXPECT_STREQ(CellText(owner.grid, 3, 0), "(outside)");
    EXPECT_TRUE(TextGridCell(&owner.grid, 0, 0)->flags & kCellOwnsText);
    // A pointer that differs from the table's string buffer shows that the grid keeps its own
    // copy, which it owns by the flag above.
    EXPECT_NE(TextGridCell(&owner.grid, 0, 0)->text, table.rows[0][0].c_str());
}

TEST(LoadTableGrid, BoldFrozenHeaderAndABoldFirstColumnFromThreeRows) {
    struct Case {
        int rows;
        int boldColumn;
    };
    // Pairs a row count with the bold column expected: with 1 or 2 rows no column is bold (-1),
    // and from 3 rows column 0 is. Row 0 stays bold and frozen throughout, and no column is
    // frozen.
    for (Case c : {Case{1, -1}, Case{2, -1}, Case{3, 0}, Case{5, 0}}) {
        GridOwner owner;
        MonographTable table{"T", std::vector<std::vector<std::string>>(c.rows, {"a", "b"}), 2};
        ASSERT_TRUE(LoadTableGrid(&owner.grid, nullptr, table));
        EXPECT_EQ(owner.grid.boldRow, 0) << c.rows;
        EXPECT_EQ(owner.grid.frozenRow, 0) << c.rows;
        EXPECT_EQ(owner.grid.boldColumn, c.boldColumn) << c.rows;
        EXPECT_EQ(owner.grid.frozenColumn, -1) << c.rows;
    }
}

TEST(LoadTableGrid, ATableWithoutCellsNeverShowsTheTableBefore) {
    GridOwner owner;
    ASSERT_TRUE(LoadTableGrid(&owner.grid, nullptr,
                              ParseMonographTable("<MonoTableTitle>A</MonoTableTitle>"
                                                  "<table>1</td>2</td></tr></table>")));
    // The first table fills the grid with one row, so the second load below must clear it rather
    // than leave these cells visible.
    ASSERT_EQ(owner.grid.rows, 1);
    LoadTableGrid(&owner.grid, nullptr,
                  ParseMonographTable("<MonoTableTitle>B</MonoTableTitle><table></table>"));
    EXPECT_EQ(owner.grid.rows, 0);
    EXPECT_EQ(owner.grid.columns, 0);
    EXPECT_EQ(TextGridCell(&owner.grid, 0, 0), nullptr);
}

TEST(LoadTableGrid, RunningOutOfMemoryLeavesAnEmptyGrid) {
    GridOwner owner;
    MonographTable table{"T", {{"a", "b"}}, 2};
    ASSERT_TRUE(LoadTableGrid(&owner.grid, nullptr, table));
    FailAllocationAfter(0);
    EXPECT_FALSE(LoadTableGrid(&owner.grid, nullptr, table));
    FailAllocationAfter(-1);
    // After the failed reload the grid is empty, not holding the 1 by 2 table loaded before.
    EXPECT_EQ(owner.grid.rows, 0);
    EXPECT_EQ(TextGridCell(&owner.grid, 0, 0), nullptr);
}

} // namespace
