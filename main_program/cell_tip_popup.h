// The table viewer's cell popup: the whole text of a cell that its column
// cuts, shown below the table until a tap on it or a timer hides it.
#pragma once

#include "platform/windows.h"

inline constexpr int kIdCellTip = 1090;
inline constexpr UINT_PTR kCellTipTimerId = 2;
inline constexpr UINT kCellTipMilliseconds = 4000;
// Posted to the table viewer to draw its table again.
inline constexpr UINT kMessageRedrawTable = 10000;

// Where the popup stands for a text `textWidth` pixels wide: 150 pixels wide
// at (30, 160), one 16-pixel line for each 150 pixels of text.
RECT CellTipRect(int textWidth);

// Fills the popup of `dialog` with the text, shows it and starts the timer.
void ShowCellTip(HWND dialog, const char* text);
// Stops the timer, hides the popup and asks for the table to be drawn again.
void HideCellTip(HWND dialog);
