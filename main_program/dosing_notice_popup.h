// The Patient Data screen's dosing notice (dialog 111).
#pragma once

#include "platform/windows.h"

INT_PTR DosingNoticeDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Shows the dosing notice over `owner`; the id of the button that ended it.
INT_PTR ShowDosingNotice(HWND owner);
// The notice's text while its dialog is open, else null.
const char* DosingNoticeShown();
