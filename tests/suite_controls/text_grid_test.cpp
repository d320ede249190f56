#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/gdi_internal.h"
#include "suite/allocation.h"
#include "suite_controls/text_grid.h"
#include "tests/platform/window_test_support.h"
#include "tests/support/wide_text.h"

namespace {

// A grid in a full-screen window, measured with fixed widths: the cells'
// font is 14 pixels high, 7 pixels a character.
class TextGridTest : public WindowTest {
  protected:
    TextGrid grid;
    HWND window = nullptr;

    void SetUp() override {
        WindowTest::SetUp();
        window = MakeTestWindow(WS_VISIBLE | WS_POPUP, 0, 0, 240, 320);
        PumpMessages();
    }
    void TearDown() override {
        TextGridFree(&grid);
        WindowTest::TearDown();
    }
    void Init(int rows, int columns) { ASSERT_TRUE(TextGridInit(&grid, window, rows, columns)); }
    // Every cell "rRcC" padded to `width` characters.
    void Fill(int width) {
        for (int r = 0; r < grid.rows; ++r) {
            for (int c = 0; c < grid.columns; ++c) {
                std::string text = "r" + std::to_string(r) + "c" + std::to_string(c);
                text.resize(static_cast<std::size_t>(width), 'x');
                TextGridSetCell(&grid, r, c, text.c_str(), false, false, false, true);
            }
        }
    }
    int HitColumn(int x, int y) {
        return TextGridHitTest(&grid, x, y, nullptr) ? grid.hitColumn : -1;
    }
    int HitRow(int x, int y) { return TextGridHitTest(&grid, x, y, nullptr) ? grid.hitRow : -1; }
};

TEST_F(TextGridTest, StartsWithTheInitialValuesAndARightEdgeOnTheScreen) {
    Init(3, 4);
    EXPECT_EQ(grid.window, window);
    EXPECT_EQ(grid.frozenRow, -1);
    EXPECT_EQ(grid.frozenColumn, -1);
    EXPECT_EQ(grid.boldRow, -1);
    EXPECT_EQ(grid.underlineColumn, -1);
    EXPECT_EQ(grid.left, 5);
    EXPECT_EQ(grid.top, 40);
    EXPECT_EQ(grid.bottom, 140);
    EXPECT_EQ(grid.right, 240); // 280 would lie beyond the screen
    EXPECT_EQ(grid.rowHeight, 12);
    EXPECT_EQ(grid.maxColumnWidth, 80);
    EXPECT_EQ(TextGridCell(&grid, 2, 3)->text, nullptr);
    EXPECT_EQ(TextGridCell(&grid, 3, 0), nullptr);
    EXPECT_EQ(grid.columnWidths[3], 0);
}

TEST_F(TextGridTest, InitReportsAllocationFailure) {
    for (int successes : {0, 1}) {
        FailAllocationAfter(successes);
        TextGrid failed;
        EXPECT_FALSE(TextGridInit(&failed, window, 2, 2));
        FailAllocationAfter(-1);
        EXPECT_EQ(failed.cells, nullptr);
        TextGridFree(&failed);
    }
    TextGrid negative;
    EXPECT_FALSE(TextGridInit(&negative, window, -1, 2));
}

TEST_F(TextGridTest, WidthsAreMeasuredCappedAndLongCellsMarkedTruncated) {
    Init(3, 2);
    TextGridSetCell(&grid, 0, 0, "Drug", false, true, false, true);                  // 4 x 7
    TextGridSetCell(&grid, 1, 0, "abc", false, false, false, true);                  // 21
    TextGridSetCell(&grid, 0, 1, "short", false, false, false, true);                // 35
    TextGridSetCell(&grid, 1, 1, "twenty characters xx", false, false, false, true); // 140
    TextGridDraw(&grid, true, true, true, true);
    EXPECT_EQ(grid.columnWidths[0], 28);
    EXPECT_EQ(grid.columnWidths[1], 80);
    EXPECT_TRUE(TextGridCell(&grid, 1, 1)->flags & kCellTruncated);
    EXPECT_FALSE(TextGridCell(&grid, 0, 1)->flags & kCellTruncated);
    EXPECT_FALSE(TextGridCell(&grid, 0, 0)->flags & kCellTruncated);
    EXPECT_FALSE(TextGridCell(&grid, 1, 0)->flags & kCellTruncated);

    grid.boldColumn = 0;
    TextGridSetCell(&grid, 2, 0, "abcdefg", false, false, false, false); // 49
    TextGridComputeWidths(&grid);
    EXPECT_EQ(grid.columnWidths[0], 49);
}

// The characters the grid's drawing puts whole on the screen, in order.
std::u16string DrawnCharacters(TextGrid* grid) {
    std::vector<winsys::PaintedGlyph> glyphs;
    winsys::GlyphRecorder() = &glyphs;
    TextGridDraw(grid, true, true, true, true);
    winsys::GlyphRecorder() = nullptr;
    std::u16string text;
    for (const winsys::PaintedGlyph& g : glyphs)
        if (g.whole)
            text.push_back(g.c);
    return text;
}

// A cell cut to its column, by its width or by a second line, ends in "...";
// one that shows whole does not.
TEST_F(TextGridTest, ACutCellEndsInDots) {
    Init(1, 3);
    TextGridSetCell(&grid, 0, 0, "short", false, false, false, true);
    TextGridSetCell(&grid, 0, 1, "750 mg once, then 500 mg every 48 hours", false, false, false,
                    true);
    TextGridSetCell(&grid, 0, 2, "ab\ncd", false, false, false, true);
    const std::u16string drawn = DrawnCharacters(&grid);
    // "short", then "750 mg on..." and "a..." (blanks draw nothing).
    EXPECT_EQ(drawn.substr(0, 8), u"short750") << Narrow(drawn);
    const std::size_t firstDots = drawn.find(u"...");
    ASSERT_NE(firstDots, std::u16string::npos) << Narrow(drawn);
    EXPECT_EQ(drawn.substr(firstDots + 3, 1), u"a") << Narrow(drawn);
    EXPECT_EQ(drawn.substr(drawn.size() - 3), u"...") << Narrow(drawn);
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), u'.'), 6) << Narrow(drawn);
    EXPECT_EQ(drawn.find(u"hours"), std::u16string::npos) << Narrow(drawn);
    EXPECT_EQ(drawn.find(u"cd"), std::u16string::npos) << Narrow(drawn);
    EXPECT_TRUE(TextGridCell(&grid, 0, 1)->flags & kCellTruncated);
    EXPECT_TRUE(TextGridCell(&grid, 0, 2)->flags & kCellTruncated);
    EXPECT_FALSE(TextGridCell(&grid, 0, 0)->flags & kCellTruncated);
}

// A cell that fits its column but runs past the screen's edge is cut there,
// with "...", and a tap shows it whole.
TEST_F(TextGridTest, ACellCutByTheScreensEdgeEndsInDots) {
    Init(1, 2);
    grid.maxColumnWidth = 200;
    TextGridSetCell(&grid, 0, 0, "aaaaaaaaaaaaaaaaaaaa", false, false, false, true); // 140
    TextGridSetCell(&grid, 0, 1, "every 24 hours", false, false, false, true);       // 98
    const std::u16string drawn = DrawnCharacters(&grid);
    EXPECT_EQ(drawn.substr(drawn.size() - 3), u"...") << Narrow(drawn);
    EXPECT_EQ(drawn.find(u"hours"), std::u16string::npos) << Narrow(drawn);
    EXPECT_TRUE(TextGridCell(&grid, 0, 1)->flags & kCellTruncated);
    EXPECT_FALSE(TextGridCell(&grid, 0, 0)->flags & kCellTruncated);
}

// The width of a text in the font a cell of that look is drawn in.
int DrawnWidth(const char16_t* text, bool bold, bool underlined, bool highlighted) {
    LOGFONT lf{};
    lf.lfHeight = 14;
    lf.lfWeight = bold ? 800 : 400;
    lf.lfUnderline = underlined ? 1 : 0;
    const std::u16string face = highlighted ? u"Arial" : u"Tahoma";
    face.copy(lf.lfFaceName, face.size());
    HFONT font = CreateFontIndirect(&lf);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    RECT r{0, 0, 0, 0};
    DrawText(dc, text, -1, &r, DT_CALCRECT | DT_NOPREFIX);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(font);
    return r.right;
}

// The rightmost screen column in [x0, x1) holding a dark pixel within the
// rows [y0, y1), or -1.
int LastDarkColumn(int x0, int x1, int y0, int y1) {
    for (int x = x1 - 1; x >= x0; --x)
        for (int y = y0; y < y1; ++y)
            if (GetGValue(ScreenPixel(x, y)) < 100)
                return x;
    return -1;
}

TEST_F(TextGridTest, InTheRealFontsAColumnHoldsItsWidestTextWhole) {
    SetFixedWidthTextMetrics(false);
    struct Case {
        const char* what;
        const char* text;
        const char16_t* wide;
        bool boldRow;
        bool underlined;
        bool highlighted;
    };
    const Case cases[] = {
        {"a bold header", "CrCl (mL/min)", u"CrCl (mL/min)", true, false, false},
        {"a plain cell", "Interval, CrCl 50-90", u"Interval, CrCl 50-90", false, false, false},
        {"an underlined cell", "every 12 hours", u"every 12 hours", false, true, false},
        {"a bold underlined cell", "Pharyngitis", u"Pharyngitis", true, true, false},
        {"a highlighted cell", "Weight (kg)", u"Weight (kg)", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextGridFree(&grid);
        Init(1, 2);
        grid.maxColumnWidth = 200;
        grid.rowGap = 8;
        grid.columnGap = 8;
        grid.boldRow = c.boldRow ? 0 : -1;
        TextGridSetCell(&grid, 0, 0, c.text, c.underlined, false, c.highlighted, true);
        TextGridSetCell(&grid, 0, 1, "x", false, false, false, true);
        TextGridDraw(&grid, true, true, true, true);

        const int width = DrawnWidth(c.wide, c.boldRow, c.underlined, c.highlighted);
        EXPECT_EQ(grid.columnWidths[0], width);
        EXPECT_FALSE(TextGridCell(&grid, 0, 0)->flags & kCellTruncated);
        if (c.highlighted)
            continue; // its ink is the box, white letters on black
        // The text ends where it ends, short of the column's grid line.
        const int line = grid.left + width + grid.columnGap / 2;
        const int lastInk = LastDarkColumn(grid.left, line, grid.top, grid.top + grid.rowHeight);
        EXPECT_GE(lastInk, grid.left + width - 4);
        EXPECT_LT(lastInk, line - 1);
    }
}

TEST_F(TextGridTest, FrozenHeaderRowStaysAndTheBodyScrollsByRows) {
    Init(10, 2);
    Fill(4);
    grid.frozenRow = 0;
    grid.firstRow = 3;
    TextGridDraw(&grid, true, true, true, true);
    const int x = grid.left + 1;
    EXPECT_EQ(HitRow(x, grid.top), 0);
    // The frozen row lies before the first row, so one more row is skipped.
    const int y0 = grid.top + grid.rowHeight + grid.rowGap;
    EXPECT_EQ(HitRow(x, y0), 4);
    EXPECT_EQ(HitRow(x, y0 + 24), 5);
    EXPECT_EQ(HitRow(x, y0 + 48), 6);
    EXPECT_TRUE(grid.moreBelow); // rows from 7 do not fit above 140
    grid.firstRow = 6;
    TextGridDraw(&grid, false, true, true, true);
    EXPECT_FALSE(grid.moreBelow); // rows 7 to 9 shown in full
    EXPECT_EQ(HitRow(x, y0 + 48), 9);
    EXPECT_EQ(HitRow(x, y0 + 72), -1); // below the last row

    grid.firstRow = 0;
    TextGridDraw(&grid, false, true, true, true);
    EXPECT_EQ(HitRow(x, y0), 1);
}

TEST_F(TextGridTest, HitTestGivesGapsToTheNextCellAndFindsColumnEdges) {
    Init(3, 3);
    Fill(5); // every column 35 wide
    TextGridDraw(&grid, true, true, true, true);
    const int y = grid.top + 1;
    EXPECT_EQ(HitColumn(5, y), 0);
    EXPECT_EQ(HitColumn(39, y), 0);
    EXPECT_EQ(HitColumn(40, y), 1); // the gap after column 0
    EXPECT_EQ(HitColumn(51, y), 1);
    EXPECT_EQ(HitRow(6, grid.top + 12), 1); // the gap after row 0
    EXPECT_EQ(HitColumn(4, y), -1);         // left of the area
    EXPECT_EQ(HitColumn(6, grid.bottom + 1), -1);
    EXPECT_EQ(HitColumn(200, y), -1); // right of the last column

    int edge = 0;
    EXPECT_NE(TextGridHitTest(&grid, 36, y, &edge), nullptr);
    EXPECT_EQ(edge, 0);
    TextGridHitTest(&grid, 57, y, &edge);
    EXPECT_EQ(edge, -1);
    TextGridHitTest(&grid, 0, 0, &edge);
    EXPECT_EQ(edge, -1);
}

TEST_F(TextGridTest, EveryColumnCanBeScrolledIntoView) {
    Init(2, 6);
    Fill(20); // capped at 80
    grid.frozenColumn = 0;
    TextGridDraw(&grid, true, true, true, true);
    EXPECT_TRUE(grid.moreRight);
    int steps = 0;
    while (grid.moreRight && steps < 10) {
        ++grid.firstColumn;
        ++steps;
        TextGridDraw(&grid, false, true, true, true);
    }
    EXPECT_EQ(steps, 4);
    // Column 5 stands in full right of the frozen column.
    const int x0 = grid.left + 80 + grid.columnGap;
    EXPECT_EQ(HitColumn(x0, grid.top + 1), 5);
    EXPECT_EQ(HitColumn(x0 + 79, grid.top + 1), 5);
    EXPECT_LE(x0 + 80, grid.right);
    EXPECT_EQ(HitColumn(grid.left, grid.top + 1), 0);
}

TEST_F(TextGridTest, ARightEdgeSetBeyondTheScreenIsNotUsed) {
    Init(1, 4);
    Fill(20);
    TextGridSetCell(&grid, 0, 2, "1234567", false, false, false, true); // 49
    TextGridSetCell(&grid, 0, 3, "x", false, false, false, true);
    grid.right = 280;
    TextGridDraw(&grid, true, true, true, true);
    // Column 3 would start at 5 + 92 + 92 + 61 = 250, off the screen.
    EXPECT_TRUE(grid.moreRight);
    EXPECT_EQ(TextGridVisibleRight(&grid), 240);
    grid.firstColumn = 1;
    TextGridDraw(&grid, false, true, true, true);
    EXPECT_FALSE(grid.moreRight);
    EXPECT_EQ(HitColumn(5 + 92 + 61, grid.top + 1), 3);
}

TEST_F(TextGridTest, HighlightedCellIsWhiteOnBlackAndAnEmptyGridOnlyLines) {
    Init(1, 1);
    TextGridDraw(&grid, true, true, true, true);
    bool onlyWhiteAndGrey = true;
    for (int y = grid.top; y < grid.bottom; ++y) {
        for (int x = grid.left; x < grid.right; ++x) {
            const COLORREF c = ScreenPixel(x, y);
            onlyWhiteAndGrey &= c == RGB(255, 255, 255) || c == RGB(150, 150, 150);
        }
    }
    EXPECT_TRUE(onlyWhiteAndGrey);
    EXPECT_EQ(ScreenPixel(grid.left + grid.columnGap / 2, grid.top + 2), RGB(150, 150, 150));
    TextGridFree(&grid);

    Init(1, 2);
    TextGridSetCell(&grid, 0, 0, "wide column text", false, false, false, true);
    TextGridSetCell(&grid, 0, 1, "ok", false, false, false, true);
    TextGridSetCell(&grid, 0, 0, "WW", false, false, true, true);
    TextGridSetCell(&grid, 0, 1, "ok", false, false, false, true);
    TextGridComputeWidths(&grid);
    grid.columnWidths[0] = 60;
    TextGridDraw(&grid, false, true, true, true);
    EXPECT_EQ(ScreenPixel(grid.left + 1, grid.top + 1), RGB(0, 0, 0));
    EXPECT_EQ(ScreenPixel(grid.left + 58, grid.top + 1), RGB(0, 0, 0));
    int lightLeft = 0;
    int lightRight = 0;
    for (int x = grid.left; x < grid.left + 60; ++x) {
        for (int y = grid.top; y < grid.top + 14; ++y) {
            if (GetGValue(ScreenPixel(x, y)) > 100) {
                (x < grid.left + 30 ? lightLeft : lightRight) += 1;
            }
        }
    }
    EXPECT_GT(lightLeft + lightRight, 0); // the letter in white
    EXPECT_GT(lightLeft, 0);              // centred: across the middle
    EXPECT_GT(lightRight, 0);
    EXPECT_EQ(ScreenPixel(grid.left + 2, grid.top + 6), RGB(0, 0, 0));
}

TEST_F(TextGridTest, CellsOwnOnlyCopiedTextsAndMarksCanBeCleared) {
    Init(2, 2);
    const char borrowed[] = "kept";
    TextGridSetCell(&grid, 0, 0, borrowed, true, true, true, false);
    EXPECT_EQ(TextGridCell(&grid, 0, 0)->text, borrowed);
    EXPECT_EQ(TextGridCell(&grid, 0, 0)->flags, kCellBold | kCellUnderlined | kCellHighlighted);
    TextGridSetCell(&grid, 0, 0, borrowed, false, false, false, true);
    EXPECT_NE(TextGridCell(&grid, 0, 0)->text, borrowed);
    EXPECT_EQ(TextGridCell(&grid, 0, 0)->flags, kCellOwnsText);
    TextGridSetCell(&grid, 5, 5, borrowed, false, false, false, true); // outside: nothing

    TextGridSetFrozenColumn(&grid, 1, true);
    EXPECT_EQ(grid.frozenColumn, 1);
    EXPECT_TRUE(TextGridCell(&grid, 0, 1)->flags & kCellHighlighted);
    TextGridSetFrozenColumn(&grid, 0, true);
    EXPECT_FALSE(TextGridCell(&grid, 0, 1)->flags & kCellHighlighted);
    EXPECT_TRUE(TextGridCell(&grid, 0, 0)->flags & kCellHighlighted);
    TextGridClearColumnMarks(&grid, 0);
    EXPECT_FALSE(TextGridCell(&grid, 0, 0)->flags & kCellHighlighted);
    TextGridSetCell(&grid, 1, 0, "x", false, false, true, true);
    TextGridClearRowMarks(&grid, 1);
    EXPECT_FALSE(TextGridCell(&grid, 1, 0)->flags & kCellHighlighted);
}

} // namespace
