// Windows, the message queue, dialogs, message boxes, timers, focus and the
// shell's full-screen and input-panel state.
#pragma once

#include "platform/window/window_constants.h"

// Classes and windows.
ATOM RegisterClass(const WNDCLASS* wc);
BOOL UnregisterClass(LPCWSTR className, HINSTANCE instance);
HWND CreateWindowEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                    LPVOID param);
HWND CreateWindow(LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
BOOL ShowWindow(HWND hwnd, int command);
BOOL IsWindowVisible(HWND hwnd);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags);
BOOL BringWindowToTop(HWND hwnd);
BOOL GetWindowRect(HWND hwnd, RECT* rect);
BOOL GetClientRect(HWND hwnd, RECT* rect);
BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase);
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
BOOL ValidateRect(HWND hwnd, const RECT* rect);
BOOL UpdateWindow(HWND hwnd);
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL IsWindowEnabled(HWND hwnd);
HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND GetActiveWindow();
HWND SetActiveWindow(HWND hwnd);
BOOL SetForegroundWindow(HWND hwnd);
HWND GetForegroundWindow();
HWND SetCapture(HWND hwnd);
BOOL ReleaseCapture();
HWND GetCapture();
HWND GetParent(HWND hwnd);
HWND GetWindow(HWND hwnd, UINT relation);
HWND GetDesktopWindow();
HWND FindWindow(LPCWSTR className, LPCWSTR windowName);
HWND WindowFromPoint(POINT point);
BOOL IsChild(HWND parent, HWND hwnd);
BOOL ScreenToClient(HWND hwnd, POINT* point);
BOOL ClientToScreen(HWND hwnd, POINT* point);
int GetWindowText(HWND hwnd, LPWSTR buffer, int size);
int GetWindowTextLength(HWND hwnd);
BOOL SetWindowText(HWND hwnd, LPCWSTR text);
LONG_PTR GetWindowLong(HWND hwnd, int index);
LONG_PTR SetWindowLong(HWND hwnd, int index, LONG_PTR value);
LONG_PTR GetWindowLongPtr(HWND hwnd, int index);
LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value);
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
int GetDlgCtrlID(HWND hwnd);
int GetSystemMetrics(int index);
SHORT GetKeyState(int key);
DWORD GetMessagePos();

// Cursors: there is only the pen; a cursor is a handle and nothing more.
HCURSOR LoadCursor(HINSTANCE instance, const void* name);
inline const LPCWSTR IDC_ARROW = MAKEINTRESOURCE(32512);
#define LoadCursorW LoadCursor
#define LoadCursorA LoadCursor

// Messages.
BOOL GetMessage(MSG* msg, HWND hwnd, UINT first, UINT last);
BOOL PeekMessage(MSG* msg, HWND hwnd, UINT first, UINT last, UINT remove);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int code);

// Timers.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT milliseconds, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT_PTR id);

// Dialogs.
HWND CreateDialogParam(HINSTANCE instance, LPCWSTR name, HWND parent, DLGPROC proc, LPARAM param);
HWND CreateDialog(HINSTANCE instance, LPCWSTR name, HWND parent, DLGPROC proc);
INT_PTR DialogBoxParam(HINSTANCE instance, LPCWSTR name, HWND parent, DLGPROC proc, LPARAM param);
INT_PTR DialogBox(HINSTANCE instance, LPCWSTR name, HWND parent, DLGPROC proc);
BOOL EndDialog(HWND dialog, INT_PTR result);
BOOL IsDialogMessage(HWND dialog, MSG* msg);
LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
HWND GetDlgItem(HWND dialog, int id);
BOOL SetDlgItemText(HWND dialog, int id, LPCWSTR text);
UINT GetDlgItemText(HWND dialog, int id, LPWSTR buffer, int size);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
BOOL CheckRadioButton(HWND dialog, int first, int last, int check);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
BOOL MapDialogRect(HWND dialog, RECT* rect);
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);

// Message boxes: a modal dialog drawn by the window system.
int MessageBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
BOOL MessageBeep(UINT type);

// Scroll bars (SB_CTL on a scroll-bar control, SB_VERT/SB_HORZ on a window).
int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw);
BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info);
int SetScrollPos(HWND hwnd, int bar, int position, BOOL redraw);
int GetScrollPos(HWND hwnd, int bar);
BOOL SetScrollRange(HWND hwnd, int bar, int minimum, int maximum, BOOL redraw);
BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show);

// Rectangles.
BOOL SetRect(RECT* rect, int left, int top, int right, int bottom);
BOOL SetRectEmpty(RECT* rect);
BOOL CopyRect(RECT* target, const RECT* source);
BOOL IsRectEmpty(const RECT* rect);
BOOL PtInRect(const RECT* rect, POINT point);
BOOL OffsetRect(RECT* rect, int dx, int dy);
BOOL InflateRect(RECT* rect, int dx, int dy);
BOOL IntersectRect(RECT* target, const RECT* a, const RECT* b);
BOOL UnionRect(RECT* target, const RECT* a, const RECT* b);
BOOL EqualRect(const RECT* a, const RECT* b);

// Pocket PC shell: full-screen mode and the input panel keep state only.
inline constexpr DWORD SHFS_SHOWTASKBAR = 0x1;
inline constexpr DWORD SHFS_HIDETASKBAR = 0x2;
inline constexpr DWORD SHFS_SHOWSIPBUTTON = 0x4;
inline constexpr DWORD SHFS_HIDESIPBUTTON = 0x8;
inline constexpr DWORD SHFS_SHOWSTARTICON = 0x10;
inline constexpr DWORD SHFS_HIDESTARTICON = 0x20;
inline constexpr DWORD SIPF_OFF = 0x0;
inline constexpr DWORD SIPF_ON = 0x1;
BOOL SHFullScreen(HWND hwnd, DWORD state);
BOOL SipShowIM(DWORD state);
struct ShellState {
    bool taskbarHidden;
    bool inputPanelButtonHidden;
    bool startIconHidden;
    bool inputPanelShown;
};
ShellState GetShellState();

// The W-suffixed names the programs use.
#define RegisterClassW RegisterClass
#define UnregisterClassW UnregisterClass
#define CreateWindowExW CreateWindowEx
#define CreateWindowW CreateWindow
#define FindWindowW FindWindow
#define GetWindowTextW GetWindowText
#define GetWindowTextLengthW GetWindowTextLength
#define SetWindowTextW SetWindowText
#define GetWindowLongW GetWindowLong
#define SetWindowLongW SetWindowLong
#define CallWindowProcW CallWindowProc
#define DefWindowProcW DefWindowProc
#define GetMessageW GetMessage
#define PeekMessageW PeekMessage
#define DispatchMessageW DispatchMessage
#define SendMessageW SendMessage
#define PostMessageW PostMessage
#define CreateDialogParamW CreateDialogParam
#define CreateDialogW CreateDialog
#define DialogBoxParamW DialogBoxParam
#define DialogBoxW DialogBox
#define IsDialogMessageW IsDialogMessage
#define DefDlgProcW DefDlgProc
#define SetDlgItemTextW SetDlgItemText
#define GetDlgItemTextW GetDlgItemText
#define SendDlgItemMessageW SendDlgItemMessage
#define MessageBoxW MessageBox
