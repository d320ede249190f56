// The monograph table viewer: the table that a link of a monograph section
// names, in a TextGrid drawn straight into the dialog. The grid is drawn again
// after every change and whenever the dialog's picture buttons are painted,
// so it stays on screen over the dialog's own background.
#include "main_program/table_viewer_screen.h"

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>

#include "main_program/app_globals.h"
#include "main_program/cell_tip_popup.h"
#include "main_program/frame.h"
#include "main_program/monograph_markup.h"
#include "main_program/monograph_table_grid.h"
#include "main_program/resource_ids.h"
#include "main_program/screen_registry.h"
#include "main_program/screens.h"
#include "main_program/table_viewer_state.h"
#include "suite_controls/shown_text.h"

namespace {

constexpr std::int16_t kTableRowGap = 8;
constexpr std::int16_t kTableColumnGap = 8;
constexpr std::int16_t kTableMaxColumnWidth = 160;

constexpr WORD kLabelId = 0xFFFF;
constexpr DWORD kOwnerDrawn = BS_OWNERDRAW | WS_VISIBLE;
constexpr DWORD kArrow = BS_PUSHBUTTON | WS_VISIBLE;

// Earlier controls lie on top: the popup covers whatever it is shown over,
// and the title bar's buttons and title cover its pictures.
const DialogItemTemplate kTableViewerItems[] = {
    {kIdCellTip, u"EDIT", ES_MULTILINE | ES_READONLY | WS_BORDER, u"", 17, 92, 88, 9},
    {kIdClose, u"BUTTON", BS_PUSHBUTTON | WS_VISIBLE, u"X", 126, 2, 8, 10},
    {kIdHome, u"BUTTON", kOwnerDrawn, u"", 116, 2, 8, 10},
    {kIdTitle, u"STATIC", SS_CENTER | SS_ENDELLIPSIS | WS_VISIBLE, u"", 21, 3, 91, 8},
    {kLabelId, u"STATIC", SS_BITMAP | WS_VISIBLE, u"#208", 78, 0, 61, 16},
    {kIdTitlePicture, u"STATIC", SS_BITMAP | WS_VISIBLE, u"#207", 0, 0, 126, 14},
    {kIdLockFirstColumn, u"BUTTON", BS_AUTOCHECKBOX | WS_VISIBLE, u"lock First Column", 4, 85, 68,
     10},
    {kIdTableUp, u"BUTTON", kArrow, u"UP", 96, 84, 22, 11},
    {kIdTableLeft, u"BUTTON", kArrow, u"LEFT", 73, 96, 22, 11},
    {kIdTableRight, u"BUTTON", kArrow, u"RIGHT", 119, 96, 20, 11},
    {kIdTableDown, u"BUTTON", kArrow, u"DOWN", 96, 108, 22, 11},
    {kIdBack, u"BUTTON", kOwnerDrawn, u"Back", 63, 166, 22, 12},
};
const DialogTemplate kTableViewer{WS_POPUP | WS_VISIBLE, u"",       0, 0, 140, 184,
                                  kTableViewerItems,     u"System", 8};

const ResourceDialog kDialogs[] = {
    {kDialogTableViewer, &kTableViewer},
};

TableViewerState viewer;

TextGrid& Grid() {
    return viewer.tableGrid;
}

void DrawTable(bool clear) {
    TextGridDraw(&Grid(), false, true, true, clear);
}

void UpdateArrows(HWND dialog) {
    const TextGrid& g = Grid();
    EnableWindow(GetDlgItem(dialog, kIdTableUp), g.firstRow > 0);
    EnableWindow(GetDlgItem(dialog, kIdTableDown), g.moreBelow != 0);
    EnableWindow(GetDlgItem(dialog, kIdTableLeft), g.firstColumn > 0);
    EnableWindow(GetDlgItem(dialog, kIdTableRight), g.moreRight != 0);
}

void OnInitDialog(HWND dialog) {
    CoverScreen(dialog);
    LoadMonographTable(dialog);
    TextGrid& g = Grid();
    g.rowGap = kTableRowGap;
    g.columnGap = kTableColumnGap;
    g.maxColumnWidth = kTableMaxColumnWidth;
    g.frozenColumn = viewer.lockFirstColumn != 0 ? 0 : -1;
    viewer.gridPenX = -1;
    viewer.gridPenY = -1;
    viewer.columnDragging = 0;
    viewer.dragColumn = -1;
    TextGridDraw(&g, true, true, true, true);
    UpdateArrows(dialog);
}

constexpr PictureButtonId kPictureButtons[] = {{kIdBack, PictureButton::kBack},
                                               {kIdHome, PictureButton::kHome}};

void OnDrawItem(HWND dialog, const DRAWITEMSTRUCT& item) {
    if (!DrawPictureButtonOf(item, kPictureButtons))
        return;
    // The widths stay as they are: a column the user resized keeps its width.
    DrawTable(true);
    UpdateArrows(dialog);
}

void OnLockFirstColumn(HWND dialog) {
    const bool locked = IsDlgButtonChecked(dialog, kIdLockFirstColumn) == BST_CHECKED;
    viewer.lockFirstColumn = locked ? 1 : 0;
    Grid().frozenColumn = locked ? 0 : -1;
    DrawTable(true);
    UpdateArrows(dialog);
}

void OnCommand(HWND dialog, WPARAM wParam) {
    const int id = LOWORD(wParam);
    if (id == kIdCellTip) {
        HideCellTip(dialog);
        return;
    }
    if (HIWORD(wParam) != BN_CLICKED)
        return;
    switch (id) {
    case kIdTableLeft:
        ScrollTable(dialog, -1, 0);
        break;
    case kIdTableRight:
        ScrollTable(dialog, 1, 0);
        break;
    case kIdTableUp:
        ScrollTable(dialog, 0, -1);
        break;
    case kIdTableDown:
        ScrollTable(dialog, 0, 1);
        break;
    case kIdBack:
        PostScreen(kScreenMonograph);
        break;
    case kIdHome:
        ChangeScreen(dialog, kScreenLauncher, false);
        break;
    case kIdClose:
        ChangeScreen(dialog, kScreenExit, false);
        break;
    case kIdLockFirstColumn:
        OnLockFirstColumn(dialog);
        break;
    default:
        break;
    }
}

void DrawDragLine(HWND dialog, int stockPen) {
    HDC dc = GetDC(dialog);
    if (dc == nullptr)
        return;
    HGDIOBJ old = SelectObject(dc, GetStockObject(stockPen));
    MoveToEx(dc, viewer.dragLine[0].x, viewer.dragLine[0].y, nullptr);
    LineTo(dc, viewer.dragLine[1].x, viewer.dragLine[1].y);
    SelectObject(dc, old);
    ReleaseDC(dialog, dc);
}

void OnPenDown(HWND dialog, int x, int y) {
    TextGrid& g = Grid();
    viewer.gridPenX = x;
    viewer.gridPenY = y;
    int edge = -1;
    GridCell* cell = TextGridHitTest(&g, x, y, &edge);
    viewer.dragColumn = edge;
    if (edge >= 0 && edge < g.columns && g.columnWidths != nullptr) {
        viewer.dragWidth = g.columnWidths[edge];
        viewer.columnDragging = 1;
        const int tableBottom = g.top + g.rows * (g.rowHeight + g.rowGap);
        viewer.dragLine[0] = POINT{x, g.top};
        viewer.dragLine[1] = POINT{x, std::min<int>(g.bottom, tableBottom)};
        return;
    }
    viewer.columnDragging = 0;
    if (cell != nullptr && cell->text != nullptr && (cell->flags & kCellTruncated) != 0) {
        DrawTable(true);
        ShowCellTip(dialog, cell->text);
    }
}

void OnPenMove(HWND dialog, int x, int y) {
    if (viewer.gridPenX < 0 || viewer.gridPenY < 0)
        return; // the pen is up
    const int dx = viewer.gridPenX - x;
    const int dy = viewer.gridPenY - y;
    if (viewer.columnDragging != 0) {
        DrawDragLine(dialog, WHITE_PEN);
        DrawTable(false);
        viewer.gridPenX = x;
        const ColumnDragStep step = DragColumnEdge(viewer.dragWidth, dx);
        viewer.dragWidth = step.width;
        if (step.edgeMoves) {
            viewer.dragLine[0].x -= dx;
            viewer.dragLine[1].x -= dx;
        }
        DrawDragLine(dialog, BLACK_PEN);
        return;
    }
    const SwipeStep step = SwipeSteps(dx, dy);
    if (step.columns != 0)
        viewer.gridPenX = x;
    if (step.rows != 0)
        viewer.gridPenY = y;
    ScrollTable(dialog, step.columns, step.rows);
}

void OnPenUp(HWND dialog) {
    TextGrid& g = Grid();
    viewer.gridPenX = -1;
    viewer.gridPenY = -1;
    if (viewer.columnDragging == 0)
        return;
    viewer.columnDragging = 0;
    if (viewer.dragColumn >= 0 && viewer.dragColumn < g.columns && g.columnWidths != nullptr)
        g.columnWidths[viewer.dragColumn] = static_cast<std::int16_t>(
            std::min<std::int32_t>(viewer.dragWidth, std::numeric_limits<std::int16_t>::max()));
    viewer.dragColumn = -1;
    DrawTable(true);
    UpdateArrows(dialog);
}

void OnDestroy(HWND dialog) {
    if (viewer.cellTipTimer != 0)
        KillTimer(dialog, viewer.cellTipTimer);
    viewer.cellTipTimer = 0;
    viewer.gridPenX = -1;
    viewer.gridPenY = -1;
    viewer.columnDragging = 0;
    viewer.dragColumn = -1;
}

} // namespace

TableViewerState& TableViewer() {
    return viewer;
}

void ReleaseTableViewer() {
    TextGridFree(&viewer.tableGrid);
    viewer = TableViewerState{};
}

SwipeStep SwipeSteps(int dx, int dy) {
    SwipeStep step;
    if (dx >= kSwipeDistance)
        step.columns = 1;
    else if (dx <= -kSwipeDistance)
        step.columns = -1;
    if (dy >= kSwipeDistance)
        step.rows = 1;
    else if (dy <= -kSwipeDistance)
        step.rows = -1;
    return step;
}

ColumnDragStep DragColumnEdge(std::int32_t width, int dx) {
    const std::int32_t wanted = width - dx;
    if (wanted < kMinDraggedWidth)
        return {kMinDraggedWidth, false};
    return {wanted, true};
}

void LoadMonographTable(HWND dialog) {
    AppGlobals* a = App();
    CheckDlgButton(dialog, kIdLockFirstColumn,
                   viewer.lockFirstColumn != 0 ? BST_CHECKED : BST_UNCHECKED);
    std::string_view text;
    if (a->monographText)
        text = MonographTableText(*a->monographText, a->tableText);
    const MonographTable table = ParseMonographTable(text);
    SetTextShownAsWritten(GetDlgItem(dialog, kIdTitle), table.title);
    LoadTableGrid(&viewer.tableGrid, dialog, table);
}

void ScrollTable(HWND dialog, int columnStep, int rowStep) {
    TextGrid& g = Grid();
    if ((columnStep == 1 && g.moreRight != 0) || (columnStep == -1 && g.firstColumn > 0)) {
        g.firstColumn += columnStep;
        DrawTable(true);
        EnableWindow(GetDlgItem(dialog, kIdTableLeft), g.firstColumn > 0);
        EnableWindow(GetDlgItem(dialog, kIdTableRight), g.moreRight != 0);
    }
    if ((rowStep == 1 && g.moreBelow != 0) || (rowStep == -1 && g.firstRow > 0)) {
        g.firstRow += rowStep;
        DrawTable(true);
        EnableWindow(GetDlgItem(dialog, kIdTableUp), g.firstRow > 0);
        EnableWindow(GetDlgItem(dialog, kIdTableDown), g.moreBelow != 0);
    }
}

INT_PTR TableViewerDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (App() == nullptr)
        return FALSE;
    switch (message) {
    case WM_INITDIALOG:
        OnInitDialog(dialog);
        return TRUE;
    case WM_ACTIVATE:
        EnterFullScreen(dialog);
        return FALSE;
    case WM_DRAWITEM:
        if (lParam != 0)
            OnDrawItem(dialog, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_COMMAND:
        OnCommand(dialog, wParam);
        return TRUE;
    case WM_TIMER:
        if (wParam == kCellTipTimerId)
            HideCellTip(dialog);
        return TRUE;
    case kMessageRedrawTable:
        DrawTable(true);
        return TRUE;
    case WM_LBUTTONDOWN:
        OnPenDown(dialog, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return TRUE;
    case WM_MOUSEMOVE:
        OnPenMove(dialog, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return TRUE;
    case WM_LBUTTONUP:
        OnPenUp(dialog);
        return TRUE;
    case WM_DESTROY:
        OnDestroy(dialog);
        return FALSE;
    default:
        return FALSE;
    }
}

std::span<const ResourceDialog> TableViewerDialogs() {
    return kDialogs;
}

void RegisterTableViewerScreen() {
    ScreenRow row;
    row.id = kScreenTableViewer;
    row.dialogId = kDialogTableViewer;
    row.procedure = TableViewerDlgProc;
    row.dialogs = kDialogs;
    row.release = ReleaseTableViewer;
    RegisterScreen(row);
}
