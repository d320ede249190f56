// The list screen host: dialog 1016 for every list screen and its frame of
// common controls.
#pragma once

#include "platform/windows.h"

INT_PTR ScreenDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Lays out the frame for the current ScreenId and sets the list's geometry.
void SetupScreenDialog(HWND dialog);
