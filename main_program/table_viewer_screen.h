// The monograph table viewer (ScreenId 15, dialog 1018): one table of a
// monograph section drawn as a TextGrid with a bold frozen header row,
// scrolled by whole columns and rows with its arrow buttons or by swipes,
// with an optional frozen first column, column edges that the pen drags and a
// popup for cells that their column cuts.
#pragma once

#include <cstdint>
#include <span>

#include "platform/windows.h"

inline constexpr int kIdTableLeft = 1086;
inline constexpr int kIdTableDown = 1087;
inline constexpr int kIdTableRight = 1088;
inline constexpr int kIdTableUp = 1089;
inline constexpr int kIdLockFirstColumn = 1067;

// How far the pen travels for one column or row of a swipe.
inline constexpr int kSwipeDistance = 20;
// The narrowest a dragged column becomes.
inline constexpr int kMinDraggedWidth = 10;

// What one pen move of a swipe scrolls by, from the anchor's distance to the
// pen (anchor minus pen: moving left or up brings later columns or rows).
struct SwipeStep {
    int columns = 0;
    int rows = 0;

    bool operator==(const SwipeStep&) const = default;
};
SwipeStep SwipeSteps(int dx, int dy);

// One pen move of a column-edge drag, `dx` pixels to the left: the width the
// column will get, and whether the drawn edge follows the pen (it stops with
// the width at the narrowest).
struct ColumnDragStep {
    std::int32_t width = 0;
    bool edgeMoves = false;

    bool operator==(const ColumnDragStep&) const = default;
};
ColumnDragStep DragColumnEdge(std::int32_t width, int dx);

INT_PTR TableViewerDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Title and grid from the table that tableText points at.
void LoadMonographTable(HWND dialog);
// Moves the grid's first column and first row by one step each, where there
// is something to scroll to, and updates the arrow buttons.
void ScrollTable(HWND dialog, int columnStep, int rowStep);

// The templates of the screen (dialog 1018).
std::span<const ResourceDialog> TableViewerDialogs();
