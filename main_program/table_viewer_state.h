// What the monograph table viewer keeps: the grid it draws, the pen's swipe
// or column drag and the cell popup's timer while it is shown, and the
// first-column lock from one showing to the next. Released at shut-down.
#pragma once

#include <cstdint>

#include "platform/windows.h"
#include "suite_controls/text_grid.h"

struct TableViewerState {
    TextGrid tableGrid;
    std::uint8_t lockFirstColumn = 0;
    // Where the pen went down, -1 while it is up.
    std::int32_t gridPenX = -1;
    std::int32_t gridPenY = -1;
    std::uint8_t columnDragging = 0;
    std::int32_t dragColumn = -1;
    std::int32_t dragWidth = 0;
    POINT dragLine[2] = {};
    UINT_PTR cellTipTimer = 0;
};

TableViewerState& TableViewer();
// Frees the grid and forgets the lock.
void ReleaseTableViewer();
