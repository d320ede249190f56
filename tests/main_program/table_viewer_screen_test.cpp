// The table viewer: its pen rules as plain functions, and the dialog driven
// through its buttons and the pen over a table of a monograph record.
#include "main_program/table_viewer_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main_program/app_globals.h"
#include "main_program/cell_tip_popup.h"
#include "main_program/resource_ids.h"
#include "main_program/table_viewer_state.h"
#include "platform/driving/window_testing.h"
#include "tests/main_program/screen_test_support.h"
#include "tools/writer/monograph_writer.h"

namespace {

// Window class name for the test's own main window, made in SetUp with CountingMainProc as its
// procedure; each dialog opened by Open is parented to that window.
constexpr char16_t kMainClass[] = u"TABLEVIEWERTESTMAIN";

// Each axis is judged on its own: a move of 20 pixels or more either way gives one step in that
// direction, less gives none, and a larger move such as 45 still gives only one step. So {25, -25}
// yields {1, -1}, while {19, -19} yields nothing.
TEST(SwipeSteps, TwentyPixelsOrMoreScrollOneColumnOrRow) {
    struct Case {
        int dx;
        int dy;
        SwipeStep step;
    };
    const Case cases[] = {
        {0, 0, {0, 0}},    {19, -19, {0, 0}},  {20, 0, {1, 0}},    {-20, 0, {-1, 0}},
        {0, 20, {0, 1}},   {0, -20, {0, -1}},  {45, 0, {1, 0}},    {0, 30, {0, 1}},
        {0, -45, {0, -1}}, {25, -25, {1, -1}}, {-21, 21, {-1, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SwipeSteps(c.dx, c.dy), c.step) << c.dx << "," << c.dy;
}

// The new width is width minus dx: 50 with 10 to the left gives 40, and 15 to the right (dx -15)
// gives 65. A result under 10 is held at 10 and the flag turns false. So 40 to the left lands
// exactly on 10 with true, while 41, which would give 9, gives 10 with false.
TEST(DragColumnEdge, TheWidthFollowsThePenDownToTenPixels) {
    struct Case {
        std::int32_t width;
        int dx; // pixels to the left
        ColumnDragStep step;
    };
    const Case cases[] = {
        {50, 10, {40, true}},  {50, -15, {65, true}},  {50, 40, {10, true}},
        {50, 41, {10, false}}, {50, 500, {10, false}}, {10, -5, {15, true}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DragColumnEdge(c.width, c.dx), c.step) << c.width << " " << c.dx;
}

// The rectangle always sits at left 30, top 160 and is 150 wide. Only its height varies, in steps
// of 16, and the cases sit on each side of each step: widths 2 and 150 give 16, 151 and 299 give
// 32, and 300 gives 48.
TEST(CellTipRect, OneLineForEachHundredAndFiftyPixels) {
    struct Case {
        int width;
        int height;
    };
    for (const Case c : {Case{2, 16}, Case{150, 16}, Case{151, 32}, Case{299, 32}, Case{300, 48}}) {
        const RECT r = CellTipRect(c.width);
        EXPECT_EQ(r.left, 30);
        EXPECT_EQ(r.top, 160);
        EXPECT_EQ(r.right - r.left, 150);
        EXPECT_EQ(r.bottom - r.top, c.height) << c.width;
    }
}

// A table of 7 rows and 9 columns, whose fourth row opens with a text wider
// than a column may be, in the Usual Dose section of a record.
std::string TableSection() {
    std::string table = "Dosing by weight:<MonoTableTitle>Dose & interval</MonoTableTitle><table>";
    const std::vector<std::string> names = {
        "Weight", "Loading", "Maintain", "Interval by creatinine clearance",
        "Row 4",  "Row 5",   "Row 6"};
    for (const std::string& name : names) {
        // Cells and rows are ended by closing tags alone. The row name is the first cell, followed
        // by eight cells "1001 mg" to "1008 mg", which gives the 9 columns. At 7 pixels a
        // character, "1001 mg" measures 49, the width expected for column 1. The fourth name, 32
        // characters, measures 224, above the 160 cap.
        table += name + "</td>";
        for (int c = 1; c < 9; ++c)
            table += std::to_string(1000 + c) + " mg</td>";
        table += "</tr>";
    }
    return table + "</table>After the table.";
}

class TableViewerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetWindowSystem();
        // Fixed-width metrics, together with the one 14-high font below, make every character
        // measure 7 pixels. The widths and pen positions in the tests rely on that.
        SetFixedWidthTextMetrics(true);
        resources_ = ProgramResources{TableViewerDialogs(), {}, {}, {}, {}};
        RegisterProgramResources(&resources_);

        app_ = new AppGlobals();
        SetApp(app_);
        app_->screenWidth = GetSystemMetrics(SM_CXSCREEN);
        app_->screenHeight = GetSystemMetrics(SM_CYSCREEN);
        app_->screenId = kScreenTableViewer;
        // Eleven sections, all empty but section 6, which holds the table; SetUp reads it back
        // through SectionOffset(6).
        std::vector<std::string> sections(11, "");
        sections[6] = TableSection();
        const auto bytes = writer::BuildMonographRecord({42, sections});
        ASSERT_TRUE(bytes.has_value());
        app_->monographText = MonographRecord(std::string(bytes->begin(), bytes->end()));
        // "Dosing by weight:" is 17 characters, so adding 17 starts the viewer at the title tag
        // rather than at the prose before it.
        app_->tableText = app_->monographText->SectionOffset(6) + 17;

        // Measuring: 7 pixels a character, bold or plain.
        LOGFONT lf{};
        lf.lfHeight = 14;
        font_ = CreateFontIndirect(&lf);
        // The bold and plain measuring contexts share the same font, so bold header cells measure
        // the same as plain ones.
        app_->listFonts.measureBold = CreateCompatibleDC(nullptr);
        app_->listFonts.measurePlain = CreateCompatibleDC(nullptr);
        SelectObject(app_->listFonts.measureBold, font_);
        SelectObject(app_->listFonts.measurePlain, font_);

        // Made last, once the globals are filled in; Open parents each dialog to this window.
        app_->mainWindow = MakeMainWindow(kMainClass, CountingMainProc);
    }

    // ReleaseTableViewer clears the viewer state that outlives Close. SetApp(nullptr) comes before
    // the delete, so the global no longer points at the object when it is freed.
    void TearDown() override {
        ResetWindowSystem();
        SetFixedWidthTextMetrics(false);
        RegisterProgramResources(nullptr);
        ReleaseTableViewer();
        DeleteObject(font_);
        SetApp(nullptr);
        delete app_;
    }

    // CreateDialog returns once the dialog is built; PumpMessages then runs what was queued, so
    // the grid fields are read after that work.
    HWND Open() {
        dialog_ = CreateDialog(nullptr, MAKEINTRESOURCE(kDialogTableViewer), app_->mainWindow,
                               TableViewerDlgProc);
        app_->screenDialog = dialog_;
        PumpMessages();
        return dialog_;
    }
    void Close() {
        DestroyWindow(dialog_);
        app_->screenDialog = nullptr;
        PumpMessages();
    }

    void Tap(int id) {
        QueueTapOn(GetDlgItem(dialog_, id));
        PumpMessages();
    }
    // The first point puts the pen down, each later point is a move, and the last point is also
    // where the pen lifts. A one-point path is a tap that lifts where it went down.
    void Drag(std::vector<POINT> path) {
        QueuePenDown(path.front().x, path.front().y);
        for (std::size_t i = 1; i < path.size(); ++i)
            QueuePenMove(path[i].x, path[i].y);
        QueuePenUp(path.back().x, path.back().y);
        PumpMessages();
    }
    bool Enabled(int id) { return IsWindowEnabled(GetDlgItem(dialog_, id)) != FALSE; }
    // UP, DOWN, LEFT, RIGHT as 1 (enabled) or 0.
    std::string Arrows() {
        std::string s;
        for (int id : {kIdTableUp, kIdTableDown, kIdTableLeft, kIdTableRight})
            s += Enabled(id) ? '1' : '0';
        return s;
    }
    bool TipShown() { return IsWindowVisible(GetDlgItem(dialog_, kIdCellTip)) != FALSE; }
    // The buffer is zeroed, so the result is an empty string when the control has no text; text
    // past 255 characters is cut.
    std::u16string Text(int id) {
        char16_t buffer[256] = {};
        GetDlgItemText(dialog_, id, buffer, 256);
        return buffer;
    }
    // Reads the viewer state that lives apart from the dialog, so it still holds its values after
    // Close.
    const TextGrid& Grid() const { return TableViewer().tableGrid; }

    AppGlobals* app_ = nullptr;
    HWND dialog_ = nullptr;

  private:
    TranscriptFile transcript_{"clinaxis_table_viewer"};
    ProgramResources resources_{};
    HFONT font_ = nullptr;
};

TEST_F(TableViewerTest, OpensTheLinkedTableWithItsTitleAndBoldFrozenHeader) {
    Open();
    // The title's single "&" is expected doubled, since a static text control would otherwise take
    // it as a mnemonic prefix.
    EXPECT_EQ(Text(kIdTitle), u"Dose && interval");
    EXPECT_EQ(Grid().rows, 7);
    EXPECT_EQ(Grid().columns, 9);
    EXPECT_STREQ(TextGridCell(&Grid(), 2, 0)->text, "Maintain");
    EXPECT_EQ(Grid().frozenRow, 0);
    EXPECT_EQ(Grid().boldRow, 0);
    EXPECT_EQ(Grid().boldColumn, 0);
    EXPECT_EQ(Grid().frozenColumn, -1);
    EXPECT_EQ(Grid().rowGap, 8);
    EXPECT_EQ(Grid().columnGap, 8);
    EXPECT_EQ(Grid().maxColumnWidth, 160);
    EXPECT_EQ(Grid().columnWidths[0], 160); // capped
    EXPECT_EQ(Grid().columnWidths[1], 49);
    // The table is within the screen.
    EXPECT_LE(TextGridVisibleRight(&Grid()), app_->screenWidth);
    // At the first row and first column, only down and right are enabled.
    EXPECT_EQ(Arrows(), "0101");
    EXPECT_FALSE(TipShown());
    EXPECT_EQ(IsDlgButtonChecked(dialog_, kIdLockFirstColumn), BST_UNCHECKED);
}

TEST_F(TableViewerTest, ArrowButtonsScrollByWholeRowsAndColumnsToTheEnds) {
    Open();
    Tap(kIdTableDown);
    EXPECT_EQ(Grid().firstRow, 1);
    EXPECT_EQ(Arrows(), "1101");
    Tap(kIdTableDown); // the last row is in view
    EXPECT_EQ(Grid().firstRow, 2);
    EXPECT_EQ(Arrows(), "1001");
    Tap(kIdTableUp);
    Tap(kIdTableUp);
    // Two taps up return to the top and disable up again.
    EXPECT_EQ(Grid().firstRow, 0);
    EXPECT_EQ(Arrows(), "0101");

    int steps = 0;
    // The cap of 20 taps keeps the loop finite if right never disables; the number of taps taken
    // is the column scrolled to.
    while (Enabled(kIdTableRight) && steps < 20) {
        Tap(kIdTableRight);
        ++steps;
    }
    EXPECT_EQ(Grid().moreRight, 0);
    EXPECT_EQ(Grid().firstColumn, steps);
    EXPECT_GT(steps, 0);
    // At the right end, left comes on and right goes off, while down stays on because the rows are
    // back at the top.
    EXPECT_EQ(Arrows(), "0110");
    Tap(kIdTableLeft);
    EXPECT_EQ(Grid().firstColumn, steps - 1);
}

TEST_F(TableViewerTest, SwipesOfTwentyPixelsOrMoreScrollEitherWay) {
    Open();
    // Left by 25: the next column; up by 30 (not exactly 20): the next row.
    Drag({{100, 65}, {75, 65}, {75, 35}});
    // The third point is 30 above the second, not above the pen-down point, so each step is
    // measured from where the previous step fired.
    EXPECT_EQ(Grid().firstColumn, 1);
    EXPECT_EQ(Grid().firstRow, 1);
    // A move of less than 20 from the last anchor does nothing.
    Drag({{100, 65}, {85, 52}});
    EXPECT_EQ(Grid().firstColumn, 1);
    EXPECT_EQ(Grid().firstRow, 1);
    // Right and down bring the earlier ones back.
    Drag({{100, 65}, {125, 95}});
    EXPECT_EQ(Grid().firstColumn, 0);
    EXPECT_EQ(Grid().firstRow, 0);
    // Lifting the pen resets the anchor to -1.
    EXPECT_EQ(TableViewer().gridPenX, -1);
    EXPECT_EQ(TableViewer().gridPenY, -1);
    EXPECT_EQ(Arrows(), "0101");
}

TEST_F(TableViewerTest, ADraggedColumnEdgeStopsAtTenPixelsAndSurvivesARepaint) {
    Open();
    // Column 1 ends at 5 + 160 + 8 + 49.
    Drag({{222, 45}, {150, 45}, {100, 45}});
    // The pen ends 122 pixels left of 222, which would take 49 far below zero, so the width holds
    // at 10.
    EXPECT_EQ(Grid().columnWidths[1], 10);
    // Lifting the pen ends the drag and clears the column being dragged.
    EXPECT_EQ(TableViewer().columnDragging, 0);
    EXPECT_EQ(TableViewer().dragColumn, -1);
    InvalidateRect(GetDlgItem(dialog_, kIdBack), nullptr, TRUE);
    PumpMessages(); // the picture buttons are drawn again, and the grid with them
    EXPECT_EQ(Grid().columnWidths[1], 10);

    // Widening follows the pen.
    Drag({{183, 45}, {203, 45}});
    EXPECT_EQ(Grid().columnWidths[1], 30);
    // A posted redraw keeps the dragged width rather than measuring the cells again.
    PostMessage(dialog_, kMessageRedrawTable, 0, 0);
    PumpMessages();
    EXPECT_EQ(Grid().columnWidths[1], 30);
}

TEST_F(TableViewerTest, ACutCellShowsItsWholeTextForFourSeconds) {
    Open();
    Drag({{20, 105}}); // row 3, column 0
    ASSERT_TRUE(TipShown());
    EXPECT_EQ(Text(kIdCellTip), u"Interval by creatinine clearance");
    RECT r{};
    GetWindowRect(GetDlgItem(dialog_, kIdCellTip), &r);
    EXPECT_EQ(r.left, 30);
    EXPECT_EQ(r.top, 160);
    EXPECT_EQ(r.bottom - r.top, 32); // 32 characters of 7 pixels, plus 2
    // The tip stays up through 3999 ms and goes at 4000, when the timer is also cleared to 0.
    AdvanceTime(3999);
    PumpMessages();
    EXPECT_TRUE(TipShown());
    AdvanceTime(1);
    PumpMessages();
    EXPECT_FALSE(TipShown());
    EXPECT_EQ(TableViewer().cellTipTimer, 0u);

    // A tap on the popup hides it at once; a cell that fits shows none.
    Drag({{20, 105}});
    ASSERT_TRUE(TipShown());
    Tap(kIdCellTip);
    EXPECT_FALSE(TipShown());
    // Row 2's "Maintain" fits within column 0, so tapping it shows no tip.
    Drag({{20, 85}});
    EXPECT_FALSE(TipShown());
}

TEST_F(TableViewerTest, TheLockedFirstColumnIsKeptForTheNextOpening) {
    Open();
    Tap(kIdLockFirstColumn);
    EXPECT_EQ(TableViewer().lockFirstColumn, 1);
    EXPECT_EQ(Grid().frozenColumn, 0);
    Close();
    // The lock is read back on the next opening because it lives in the viewer state, not in the
    // dialog.
    Open();
    EXPECT_EQ(IsDlgButtonChecked(dialog_, kIdLockFirstColumn), BST_CHECKED);
    EXPECT_EQ(Grid().frozenColumn, 0);
    // With the first column locked, the right arrow still scrolls, moving firstColumn to 1.
    Tap(kIdTableRight);
    EXPECT_EQ(Grid().firstColumn, 1);
    // Unlocking clears frozenColumn back to -1.
    Tap(kIdLockFirstColumn);
    EXPECT_EQ(TableViewer().lockFirstColumn, 0);
    EXPECT_EQ(Grid().frozenColumn, -1);
}

TEST_F(TableViewerTest, ATableWithoutCellsOrWithoutAMonographIsEmpty) {
    Open();
    ASSERT_EQ(Grid().rows, 7);
    Close();
    std::vector<std::string> sections(11, "");
    // Section 0 holds an empty title and a table with no rows, with no prose before them, so
    // nothing is added to the offset below.
    sections[0] = "<MonoTableTitle></MonoTableTitle><table></table>";
    const auto bytes = writer::BuildMonographRecord({42, sections});
    ASSERT_TRUE(bytes.has_value());
    app_->monographText = MonographRecord(std::string(bytes->begin(), bytes->end()));
    app_->tableText = app_->monographText->SectionOffset(0);
    Open();
    EXPECT_EQ(Grid().rows, 0);
    // An empty title tag falls back to this fixed title.
    EXPECT_EQ(Text(kIdTitle), u"Renal Adjustment Table");
    EXPECT_EQ(Arrows(), "0000");
    // A swipe over the empty grid scrolls nothing.
    Drag({{20, 65}, {0, 30}});
    EXPECT_EQ(Grid().firstColumn, 0);
    Close();

    // With no monograph at all, the grid is empty and the title is blank, not the fixed fallback.
    app_->monographText.reset();
    Open();
    EXPECT_EQ(Grid().rows, 0);
    EXPECT_EQ(Text(kIdTitle), u"");
}

} // namespace
