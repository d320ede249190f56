// The launcher's window and its About box.
#pragma once

#include "platform/windows.h"

LRESULT LauncherWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR LauncherAboutDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Registers the class and creates the launcher's window with its buttons;
// null when the window cannot be created.
HWND CreateLauncherWindow();
void LoadLauncherBitmaps();
