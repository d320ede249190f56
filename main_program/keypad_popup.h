// The Patient Data screen's numeric keypad (dialog 108).
#pragma once

#include "platform/windows.h"

INT_PTR KeypadDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Opens the keypad over `screen`; it types into KeypadTarget().
void OpenKeypad(HWND screen);
// Whether the keypad opened last is still open.
bool KeypadOpen();
// Closes the keypad if it is open.
void CloseKeypad();
// Forgets the keypad and its target without closing anything (a new screen).
void ForgetKeypad();
// The keypad opened last, or null.
HWND KeypadDialog();
// The field the keypad types into, or null.
HWND KeypadTarget();
void SetKeypadTarget(HWND field);
