// TextGrid: a table of short text cells drawn straight into a window, with a
// frozen header row and column, a body that scrolls by whole rows and
// columns, measured column widths and light grey grid lines.
#pragma once

#include <cstdint>

#include "platform/window/window_types.h"

// GridCell flags.
constexpr std::uint8_t kCellBold = 0x01;
constexpr std::uint8_t kCellUnderlined = 0x02;
constexpr std::uint8_t kCellHighlighted = 0x04; // drawn inverse
constexpr std::uint8_t kCellOwnsText = 0x08;
constexpr std::uint8_t kCellTruncated = 0x20;

struct GridCell {
    std::uint8_t flags = 0;
    const char* text = nullptr;
};

struct TextGrid {
    HWND window = nullptr;
    std::int32_t rows = 0;
    std::int32_t columns = 0;
    GridCell* cells = nullptr;            // rows x columns, row by row
    std::int16_t* columnWidths = nullptr; // one per column
    std::int32_t frozenColumn = -1;
    std::int32_t frozenRow = -1;
    std::int32_t boldColumn = -1;
    std::int32_t boldRow = -1;
    std::int32_t underlineColumn = -1;
    std::int32_t underlineRow = -1;
    std::int32_t firstColumn = 0;
    std::int32_t firstRow = 0;
    std::uint8_t moreRight = 0;
    std::uint8_t moreBelow = 0;
    std::int16_t left = 5;
    std::int16_t top = 40;
    std::int16_t right = 280;
    std::int16_t bottom = 140;
    std::int16_t rowHeight = 12;
    std::int16_t rowGap = 12;
    std::int16_t columnGap = 12;
    std::int16_t maxColumnWidth = 80;
    std::int32_t hitRow = -1;
    std::int32_t hitColumn = -1;
};

bool TextGridInit(TextGrid* grid, HWND window, int rows, int columns);
void TextGridFree(TextGrid* grid);
void TextGridSetCell(TextGrid* grid, int row, int column, const char* text, bool underline,
                     bool bold, bool highlighted, bool copy);
// The cell at (row, column), or null outside the table.
GridCell* TextGridCell(const TextGrid* grid, int row, int column);
// Each column as wide as its widest text, measured in the font that text is
// drawn in, but at most `maxColumnWidth`.
void TextGridComputeWidths(TextGrid* grid);
void TextGridDraw(TextGrid* grid, bool recomputeWidths, bool verticalLines, bool horizontalLines,
                  bool clear);
// The cell under (x, y), or null; `columnEdge` gets the column whose right
// edge lies within a column gap of x, or -1.
GridCell* TextGridHitTest(TextGrid* grid, int x, int y, int* columnEdge);
// The right edge actually used: never beyond the window or the screen.
int TextGridVisibleRight(const TextGrid* grid);

void TextGridClearRowMarks(TextGrid* grid, int row);
void TextGridClearColumnMarks(TextGrid* grid, int column);
void TextGridSetFrozenColumn(TextGrid* grid, int column, bool highlight);
