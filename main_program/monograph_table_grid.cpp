#include "main_program/monograph_table_grid.h"

bool LoadTableGrid(TextGrid* grid, HWND window, const MonographTable& table) {
    TextGridFree(grid);
    const int rows = static_cast<int>(table.rows.size());
    if (rows == 0 || table.columns == 0) {
        return TextGridInit(grid, window, 0, 0);
    }
    if (!TextGridInit(grid, window, rows, table.columns)) {
        return false;
    }
    for (int r = 0; r < rows; ++r) {
        const auto& cells = table.rows[static_cast<std::size_t>(r)];
        for (int c = 0; c < static_cast<int>(cells.size()) && c < table.columns; ++c) {
            TextGridSetCell(grid, r, c, cells[static_cast<std::size_t>(c)].c_str(), false, false,
                            false, true);
        }
    }
    grid->boldRow = 0;
    grid->frozenRow = 0;
    if (rows > 2) {
        grid->boldColumn = 0;
    }
    return true;
}
