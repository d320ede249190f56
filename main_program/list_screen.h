// The list screen host: dialog 1016 for every list screen, its frame of
// common controls, and the title menu (dialog 206).
#pragma once

#include "platform/windows.h"

struct FormList;

INT_PTR ScreenDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Lays out the frame for the current ScreenId and sets the list's geometry.
void SetupScreenDialog(HWND dialog);
// Gives a list the geometry of the screens' list, owned by `dialog` (the
// screen, or a popup over it).
void SetListGeometry(FormList& list, HWND dialog);
INT_PTR TitleMenuDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
