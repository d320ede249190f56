// The title menu and the title bar's taps, for the screens and the popups.
#pragma once

#include "main_program/screen_ids.h"
#include "platform/windows.h"

INT_PTR TitleMenuDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The title menu over `screen`, after previousScreenId = the current
// ScreenId. Returns once it closed; the screen may be gone by then.
void RunTitleMenu(HWND screen);
// Where the title-menu screens and the Monograph Viewer go back to: the one
// place that sets previousScreenId.
void SetPreviousScreen(ScreenId screen);
// The taps on the title bar of a screen or a popup over one: home starts the
// launcher, "X" ends the program and the title opens the title menu (the
// dialog may be gone after it). False for any other control.
bool OnTitleBarCommand(HWND dialog, int id);

// Leaves a screen that the title menu opened for `next`, in the direction the
// case was going.
void LeaveTitleMenuScreen(HWND dialog, ScreenId next);
// The messages that the screens the title menu opens handle alike: "Cancel"
// (`cancelId`) goes back to the screen the menu was opened on, home to the
// launcher and "X" to the exit; the home picture; full screen when active.
INT_PTR TitleMenuScreenMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam,
                               int cancelId);
