#include "main_program/cell_tip_popup.h"

#include <cstring>
#include <string>

#include "main_program/app_globals.h"
#include "main_program/table_viewer_state.h"
#include "suite/conversion.h"
#include "suite_controls/form_list.h"

namespace {

constexpr int kTipX = 30;
constexpr int kTipY = 160;
constexpr int kTipWidth = 150;
constexpr int kTipLineHeight = 16;
constexpr int kTipMargin = 2;

} // namespace

RECT CellTipRect(int textWidth) {
    const int lines = textWidth <= kTipWidth ? 1 : textWidth / kTipWidth + 1;
    return RECT{kTipX, kTipY, kTipX + kTipWidth, kTipY + kTipLineHeight * lines};
}

void ShowCellTip(HWND dialog, const char* text) {
    AppGlobals* a = App();
    HWND tip = GetDlgItem(dialog, kIdCellTip);
    if (tip == nullptr || text == nullptr)
        return;
    SetWindowText(tip, WideFromNarrow(text).c_str());
    if (App() == nullptr || !IsWindow(dialog))
        return;
    const int width =
        MeasureTextWidth(text, static_cast<int>(std::strlen(text)), &a->listFonts.measurePlain) +
        kTipMargin;
    const RECT r = CellTipRect(width);
    MoveWindow(tip, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
    ShowWindow(tip, SW_SHOW);
    TableViewer().cellTipTimer = SetTimer(dialog, kCellTipTimerId, kCellTipMilliseconds, nullptr);
}

void HideCellTip(HWND dialog) {
    if (TableViewer().cellTipTimer != 0) {
        KillTimer(dialog, TableViewer().cellTipTimer);
        TableViewer().cellTipTimer = 0;
    }
    ShowWindow(GetDlgItem(dialog, kIdCellTip), SW_HIDE);
    PostMessage(dialog, kMessageRedrawTable, 0, 0);
}
