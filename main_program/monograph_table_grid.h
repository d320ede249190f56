// A parsed monograph table put into the table viewer's TextGrid.
#pragma once

#include "main_program/monograph_markup.h"
#include "suite_controls/text_grid.h"

// Frees the grid and builds it anew for `window` with the table's rows and
// columns, each cell's text copied: the header row bold and frozen, the first
// column bold when the table has more than two rows. A table without cells
// leaves an empty grid, never the one before. False when memory runs out
// (the grid is then empty too).
bool LoadTableGrid(TextGrid* grid, HWND window, const MonographTable& table);
