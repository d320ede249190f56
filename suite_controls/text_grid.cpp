#include "suite_controls/text_grid.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "platform/windows.h"
#include "suite/allocation.h"
#include "suite_controls/form_list.h"
#include "suite_controls/gdi_object.h"

namespace {

constexpr int kCellFontHeight = 14;
constexpr COLORREF kGridLineColour = RGB(150, 150, 150);

void FreeCellText(GridCell& cell) {
    if (cell.flags & kCellOwnsText) {
        SuiteFree(const_cast<char*>(cell.text));
    }
    cell.text = nullptr;
    cell.flags &= static_cast<std::uint8_t>(~kCellOwnsText);
}

int ColumnWidth(const TextGrid* grid, int column) {
    return grid->columnWidths != nullptr && column >= 0 && column < grid->columns
               ? grid->columnWidths[column]
               : 0;
}

bool IsBold(const TextGrid* grid, int row, int column, const GridCell& cell) {
    return row == grid->boldRow || column == grid->boldColumn || (cell.flags & kCellBold);
}

bool IsUnderlined(const TextGrid* grid, int row, int column, const GridCell& cell) {
    return row == grid->underlineRow || column == grid->underlineColumn ||
           (cell.flags & kCellUnderlined);
}

struct Placed {
    int index;
    int at; // x of a column, y of a row
};

// Where the scrolling columns and rows stand, in drawing order, and whether
// some lie beyond the area.
struct GridPlacement {
    int x0 = 0;
    int y0 = 0;
    int right = 0;
    std::vector<Placed> columns;
    std::vector<Placed> rows;
    bool moreRight = false;
    bool moreBelow = false;
};

GridPlacement Place(const TextGrid* grid) {
    GridPlacement p;
    p.right = TextGridVisibleRight(grid);
    const bool frozenColumn = grid->frozenColumn >= 0 && grid->frozenColumn < grid->columns;
    const bool frozenRow = grid->frozenRow >= 0 && grid->frozenRow < grid->rows;
    p.x0 =
        grid->left + (frozenColumn ? ColumnWidth(grid, grid->frozenColumn) + grid->columnGap : 0);
    p.y0 = grid->top + (frozenRow ? grid->rowHeight + grid->rowGap : 0);

    int column = std::max(grid->firstColumn, 0);
    if (frozenColumn && grid->frozenColumn < grid->firstColumn) {
        ++column;
    }
    for (int x = p.x0; column < grid->columns; ++column) {
        if (column == grid->frozenColumn) {
            continue;
        }
        if (x > p.right) {
            p.moreRight = true;
            break;
        }
        const int width = ColumnWidth(grid, column);
        // A column cut by the right edge can still be scrolled to, unless
        // it already stands first.
        if (x + width > p.right && !p.columns.empty()) {
            p.moreRight = true;
        }
        p.columns.push_back({column, x});
        const int next = x + width + grid->columnGap;
        if (next > p.right) {
            const bool further = column + 1 < grid->columns &&
                                 !(column + 2 == grid->columns && grid->frozenColumn == column + 1);
            p.moreRight = p.moreRight || further;
            break;
        }
        x = next;
    }

    int row = std::max(grid->firstRow, 0);
    if (frozenRow && grid->frozenRow < grid->firstRow) {
        ++row;
    }
    for (int y = p.y0; row < grid->rows; ++row) {
        if (row == grid->frozenRow) {
            continue;
        }
        if (y + grid->rowHeight > grid->bottom) {
            p.moreBelow = true;
            break;
        }
        p.rows.push_back({row, y});
        y += grid->rowHeight + grid->rowGap;
    }
    return p;
}

// How a cell is drawn: the cell's font is chosen by these alone.
struct CellLook {
    bool bold = false;
    bool underlined = false;
    bool highlighted = false;

    int Index() const { return (bold ? 1 : 0) | (underlined ? 2 : 0) | (highlighted ? 4 : 0); }
};

CellLook LookOf(const TextGrid* grid, int row, int column, const GridCell& cell) {
    return {.bold = IsBold(grid, row, column, cell),
            .underlined = IsUnderlined(grid, row, column, cell),
            .highlighted = (cell.flags & kCellHighlighted) != 0};
}

// The fonts of one drawing or measuring pass, made once per look, and a
// context that measures in them: a cell is measured in the very font it is
// drawn in, so that a column as wide as its widest text shows that text whole.
class CellFonts {
  public:
    CellFonts() : measure_(CreateCompatibleDC(nullptr)) {}
    ~CellFonts() {
        if (measure_ == nullptr)
            return;
        if (original_ != nullptr)
            SelectObject(measure_, original_);
        DeleteDC(measure_);
    }
    CellFonts(const CellFonts&) = delete;
    CellFonts& operator=(const CellFonts&) = delete;

    HFONT Font(CellLook look) {
        GdiObject<HFONT>& font = fonts_[static_cast<std::size_t>(look.Index())];
        if (font.get() == nullptr) {
            LOGFONT lf{};
            lf.lfHeight = kCellFontHeight;
            lf.lfWeight = look.bold ? 800 : 400;
            lf.lfUnderline = look.underlined ? 1 : 0;
            const std::u16string_view face = look.highlighted ? u"Arial" : u"Tahoma";
            face.copy(lf.lfFaceName, face.size());
            font.reset(CreateFontIndirect(&lf));
        }
        return font.get();
    }

    // The measuring context with the look's font selected.
    HDC Measuring(CellLook look) {
        if (measure_ != nullptr) {
            HGDIOBJ old = SelectObject(measure_, Font(look));
            if (original_ == nullptr)
                original_ = old;
        }
        return measure_;
    }

  private:
    HDC measure_ = nullptr;
    HGDIOBJ original_ = nullptr;
    std::array<GdiObject<HFONT>, 8> fonts_;
};

void DrawCell(TextGrid* grid, CellFonts& fonts, HDC dc, int row, int column, int x, int y) {
    GridCell* cell = TextGridCell(grid, row, column);
    if (cell == nullptr || cell->text == nullptr) {
        return;
    }
    const CellLook look = LookOf(grid, row, column, *cell);

    int fits = 0;
    int lineLength = 0;
    int lineWidth = 0;
    const HDC measure = fonts.Measuring(look);
    FindLineBreak(cell->text, ColumnWidth(grid, column) + grid->rowGap / 2, &fits, &lineLength,
                  kMeasurePlain, &lineWidth, true, measure, measure);
    if (fits) {
        cell->flags &= static_cast<std::uint8_t>(~kCellTruncated);
    } else {
        cell->flags |= kCellTruncated;
    }
    if (dc == nullptr) {
        return;
    }
    // A line never runs over the next cell: where the slack that the line
    // break allows passes the grid line (a gap between rows wider than the
    // gap between columns), the text stops at the line and the cell counts
    // as cut, so that a tap shows it whole.
    const int columnEnd = x + ColumnWidth(grid, column) + grid->columnGap / 2;
    // A column that runs past the grid's right edge is cut there too.
    const int room = std::min({ColumnWidth(grid, column) + grid->rowGap / 2, columnEnd - x,
                               TextGridVisibleRight(grid) - x});
    std::u16string line;
    for (int i = 0; i < lineLength && cell->text[i] != '\0'; ++i) {
        line.push_back(static_cast<unsigned char>(cell->text[i]));
    }

    HGDIOBJ oldFont = SelectObject(dc, fonts.Font(look));
    RECT rect{x, y, x, y};
    DrawTextW(dc, line.c_str(), static_cast<int>(line.size()), &rect, DT_CALCRECT | DT_NOPREFIX);
    if (rect.right > columnEnd || rect.right > TextGridVisibleRight(grid)) {
        cell->flags |= kCellTruncated;
    }
    if (cell->flags & kCellTruncated) {
        // A cut text ends in "...", so that a reader knows there is more
        // than the cell shows: its first line as far as it goes.
        line.clear();
        for (int i = 0; cell->text[i] != '\0' && cell->text[i] != '\n'; ++i) {
            line.push_back(static_cast<unsigned char>(cell->text[i]));
        }
        if (!line.empty() && line.back() == u'\r') {
            line.pop_back();
        }
        auto width = [&](const std::u16string& text) {
            RECT r{x, y, x, y};
            DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
                      DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE);
            return static_cast<int>(r.right - r.left);
        };
        // What fits is at most the wrapped first line: no need to measure more.
        if (lineLength > 0 && line.size() > static_cast<std::size_t>(lineLength)) {
            line.resize(static_cast<std::size_t>(lineLength));
        }
        while (!line.empty() && (line.back() == u' ' || width(line + u"...") > room)) {
            line.pop_back();
        }
        line += u"...";
        rect = RECT{x, y, x, y};
        DrawTextW(dc, line.c_str(), static_cast<int>(line.size()), &rect,
                  DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE);
        rect.right = std::min<LONG>(rect.right, x + std::max(room, 0));
    }
    const int length = static_cast<int>(line.size());
    if (look.highlighted) {
        rect.right = std::max<LONG>(rect.right, x + ColumnWidth(grid, column));
        HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        FillRect(dc, &rect, black);
        SetTextColor(dc, RGB(255, 255, 255));
        SetBkMode(dc, TRANSPARENT);
        DrawTextW(dc, line.c_str(), length, &rect, DT_CENTER | DT_NOPREFIX);
        SetTextColor(dc, RGB(0, 0, 0));
    } else {
        SetTextColor(dc, RGB(0, 0, 0));
        SetBkMode(dc, TRANSPARENT);
        DrawTextW(dc, line.c_str(), length, &rect, DT_LEFT | DT_NOPREFIX);
    }
    SelectObject(dc, oldFont);
}

void Line(HDC dc, int x1, int y1, int x2, int y2) {
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

} // namespace

bool TextGridInit(TextGrid* grid, HWND window, int rows, int columns) {
    *grid = TextGrid{};
    grid->window = window;
    if (rows < 0 || columns < 0 ||
        (columns > 0 && rows > std::numeric_limits<int>::max() / columns)) {
        return false;
    }
    const std::size_t count = static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns);
    grid->cells = static_cast<GridCell*>(SuiteAlloc(count * sizeof(GridCell)));
    grid->columnWidths =
        static_cast<std::int16_t*>(SuiteAlloc(static_cast<std::size_t>(columns) * 2));
    if (grid->cells == nullptr || grid->columnWidths == nullptr) {
        SuiteFree(grid->cells);
        SuiteFree(grid->columnWidths);
        grid->cells = nullptr;
        grid->columnWidths = nullptr;
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        new (grid->cells + i) GridCell{};
    }
    grid->rows = rows;
    grid->columns = columns;
    grid->right = static_cast<std::int16_t>(TextGridVisibleRight(grid));
    return true;
}

void TextGridFree(TextGrid* grid) {
    if (grid->cells != nullptr) {
        const std::size_t count =
            static_cast<std::size_t>(grid->rows) * static_cast<std::size_t>(grid->columns);
        for (std::size_t i = 0; i < count; ++i) {
            FreeCellText(grid->cells[i]);
        }
    }
    SuiteFree(grid->cells);
    SuiteFree(grid->columnWidths);
    grid->cells = nullptr;
    grid->columnWidths = nullptr;
    grid->rows = 0;
    grid->columns = 0;
}

GridCell* TextGridCell(const TextGrid* grid, int row, int column) {
    if (grid->cells == nullptr || row < 0 || column < 0 || row >= grid->rows ||
        column >= grid->columns) {
        return nullptr;
    }
    return &grid->cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(grid->columns) +
                        static_cast<std::size_t>(column)];
}

void TextGridSetCell(TextGrid* grid, int row, int column, const char* text, bool underline,
                     bool bold, bool highlighted, bool copy) {
    GridCell* cell = TextGridCell(grid, row, column);
    if (cell == nullptr) {
        return;
    }
    FreeCellText(*cell);
    cell->flags &= static_cast<std::uint8_t>(~(kCellBold | kCellUnderlined | kCellHighlighted));
    cell->flags |= (bold ? kCellBold : 0) | (underline ? kCellUnderlined : 0) |
                   (highlighted ? kCellHighlighted : 0);
    if (copy && text != nullptr) {
        const std::size_t length = std::strlen(text);
        char* owned = static_cast<char*>(SuiteAlloc(length + 1));
        if (owned != nullptr) {
            std::memcpy(owned, text, length + 1);
            cell->flags |= kCellOwnsText;
        }
        cell->text = owned;
    } else {
        cell->text = text;
    }
}

void TextGridComputeWidths(TextGrid* grid) {
    CellFonts fonts;
    for (int column = 0; column < grid->columns; ++column) {
        int widest = 0;
        for (int row = 0; row < grid->rows; ++row) {
            const GridCell* cell = TextGridCell(grid, row, column);
            if (cell->text == nullptr) {
                continue;
            }
            const HDC dc = fonts.Measuring(LookOf(grid, row, column, *cell));
            widest =
                std::max(widest, MeasureTextWidth(cell->text,
                                                  static_cast<int>(std::strlen(cell->text)), &dc));
        }
        grid->columnWidths[column] =
            static_cast<std::int16_t>(std::min<int>(widest, grid->maxColumnWidth));
    }
}

int TextGridVisibleRight(const TextGrid* grid) {
    int limit = GetSystemMetrics(SM_CXSCREEN);
    RECT client{};
    if (grid->window != nullptr && GetClientRect(grid->window, &client) && client.right > 0) {
        limit = std::min<int>(limit, client.right);
    }
    return limit > 0 ? std::min<int>(grid->right, limit) : grid->right;
}

void TextGridDraw(TextGrid* grid, bool recomputeWidths, bool verticalLines, bool horizontalLines,
                  bool clear) {
    if (recomputeWidths) {
        TextGridComputeWidths(grid);
    }
    CellFonts fonts;
    HDC dc = GetDC(grid->window);
    const GridPlacement p = Place(grid);
    if (dc != nullptr && clear) {
        HGDIOBJ oldPen = SelectObject(dc, GetStockObject(WHITE_PEN));
        HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
        Rectangle(dc, grid->left, grid->top, p.right, grid->bottom);
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldPen);
    }
    HPEN pen = dc != nullptr ? CreatePen(PS_SOLID, 1, kGridLineColour) : nullptr;
    HGDIOBJ oldPen = dc != nullptr ? SelectObject(dc, pen) : nullptr;
    grid->moreRight = p.moreRight ? 1 : 0;
    grid->moreBelow = p.moreBelow ? 1 : 0;

    const bool frozenColumn = grid->frozenColumn >= 0 && grid->frozenColumn < grid->columns;
    const bool frozenRow = grid->frozenRow >= 0 && grid->frozenRow < grid->rows;
    if (frozenColumn && frozenRow) {
        DrawCell(grid, fonts, dc, grid->frozenRow, grid->frozenColumn, grid->left, grid->top);
    }
    if (frozenRow) {
        for (const Placed& c : p.columns) {
            DrawCell(grid, fonts, dc, grid->frozenRow, c.index, c.at, grid->top);
        }
    }
    if (frozenColumn) {
        for (const Placed& r : p.rows) {
            DrawCell(grid, fonts, dc, r.index, grid->frozenColumn, grid->left, r.at);
        }
    }
    for (const Placed& r : p.rows) {
        for (const Placed& c : p.columns) {
            DrawCell(grid, fonts, dc, r.index, c.index, c.at, r.at);
        }
    }

    if (dc != nullptr) {
        int lastRowEnd = frozenRow ? grid->top + grid->rowHeight + grid->rowGap / 2 : grid->top;
        if (!p.rows.empty()) {
            lastRowEnd = p.rows.back().at + grid->rowHeight + grid->rowGap / 2;
        }
        int lastColumnEnd = frozenColumn ? p.x0 - grid->columnGap / 2 : grid->left;
        if (!p.columns.empty()) {
            const Placed& last = p.columns.back();
            lastColumnEnd = last.at + ColumnWidth(grid, last.index) + grid->columnGap / 2;
        }
        const int lineBottom = std::min<int>(grid->bottom, lastRowEnd);
        const int lineRight = std::min(p.right, lastColumnEnd);
        if (verticalLines) {
            if (frozenColumn) {
                Line(dc, p.x0 - grid->columnGap / 2, grid->top, p.x0 - grid->columnGap / 2,
                     lineBottom);
            }
            for (const Placed& c : p.columns) {
                const int x = c.at + ColumnWidth(grid, c.index) + grid->columnGap / 2;
                Line(dc, x, grid->top, x, lineBottom);
            }
        }
        if (horizontalLines) {
            if (frozenRow) {
                Line(dc, grid->left, p.y0 - grid->rowGap / 2, lineRight, p.y0 - grid->rowGap / 2);
            }
            for (const Placed& r : p.rows) {
                const int y = r.at + grid->rowHeight + grid->rowGap / 2;
                Line(dc, grid->left, y, lineRight, y);
            }
        }
        SelectObject(dc, oldPen);
        DeleteObject(pen);
        ReleaseDC(grid->window, dc);
    }
}

GridCell* TextGridHitTest(TextGrid* grid, int x, int y, int* columnEdge) {
    if (columnEdge != nullptr) {
        *columnEdge = -1;
    }
    grid->hitRow = -1;
    grid->hitColumn = -1;
    const GridPlacement p = Place(grid);
    if (x < grid->left || x > p.right || y < grid->top || y > grid->bottom) {
        return nullptr;
    }
    std::vector<Placed> columns;
    if (grid->frozenColumn >= 0 && grid->frozenColumn < grid->columns) {
        columns.push_back({grid->frozenColumn, grid->left});
    }
    columns.insert(columns.end(), p.columns.begin(), p.columns.end());
    std::vector<Placed> rows;
    if (grid->frozenRow >= 0 && grid->frozenRow < grid->rows) {
        rows.push_back({grid->frozenRow, grid->top});
    }
    rows.insert(rows.end(), p.rows.begin(), p.rows.end());

    int column = -1;
    for (const Placed& c : columns) {
        const int edge = c.at + ColumnWidth(grid, c.index);
        if (columnEdge != nullptr && *columnEdge < 0 && std::abs(x - edge) <= grid->columnGap) {
            *columnEdge = c.index;
        }
        if (column < 0 && x < edge) {
            column = c.index; // a point in the gap belongs to the next column
        }
    }
    int row = -1;
    for (const Placed& r : rows) {
        if (y < r.at + grid->rowHeight) {
            row = r.index;
            break;
        }
    }
    if (row < 0 || column < 0) {
        return nullptr;
    }
    grid->hitRow = row;
    grid->hitColumn = column;
    return TextGridCell(grid, row, column);
}

void TextGridClearRowMarks(TextGrid* grid, int row) {
    for (int column = 0; column < grid->columns; ++column) {
        if (GridCell* cell = TextGridCell(grid, row, column)) {
            cell->flags &= static_cast<std::uint8_t>(~kCellHighlighted);
        }
    }
}

void TextGridClearColumnMarks(TextGrid* grid, int column) {
    for (int row = 0; row < grid->rows; ++row) {
        if (GridCell* cell = TextGridCell(grid, row, column)) {
            cell->flags &= static_cast<std::uint8_t>(~kCellHighlighted);
        }
    }
}

void TextGridSetFrozenColumn(TextGrid* grid, int column, bool highlight) {
    grid->frozenColumn = column;
    if (!highlight) {
        return;
    }
    const int row = grid->frozenRow >= 0 ? grid->frozenRow : 0;
    TextGridClearRowMarks(grid, row);
    if (GridCell* cell = TextGridCell(grid, row, column)) {
        cell->flags |= kCellHighlighted;
    }
}
