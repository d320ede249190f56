// The Patient Data screen's numeric keypad (dialog 108).
#pragma once

#include "platform/windows.h"

INT_PTR KeypadDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Opens the keypad over `screen`; it types into AppGlobals.keypadTarget.
HWND OpenKeypad(HWND screen);
