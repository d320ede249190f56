// Drawing: device contexts, fonts, pens, brushes, bitmaps and text.
#pragma once

#include "platform/window/window_types.h"

// The only two modes SetBkMode accepts; it returns 0 for anything else.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

// Line drawing treats PS_DASH as four pixels on and four off, PS_NULL as no line at all, and any
// other style as solid.
inline constexpr int PS_SOLID = 0;
inline constexpr int PS_DASH = 1;
inline constexpr int PS_NULL = 5;

// Brush indices 0 to 5 index the stock colour table directly, so they must stay in this order.
inline constexpr int WHITE_BRUSH = 0;
inline constexpr int LTGRAY_BRUSH = 1;
inline constexpr int GRAY_BRUSH = 2;
inline constexpr int DKGRAY_BRUSH = 3;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;
inline constexpr int HOLLOW_BRUSH = NULL_BRUSH;
// GetStockObject accepts only indices up to NULL_PEN plus SYSTEM_FONT; anything from 9 to 12 gives
// null.
inline constexpr int WHITE_PEN = 6;
inline constexpr int BLACK_PEN = 7;
inline constexpr int NULL_PEN = 8;
inline constexpr int SYSTEM_FONT = 13;

// StretchBlt combines with AND, OR or XOR for the last three and copies for SRCCOPY and any other
// value.
inline constexpr DWORD SRCCOPY = 0x00CC0020;
inline constexpr DWORD SRCAND = 0x008800C6;
inline constexpr DWORD SRCPAINT = 0x00EE0086;
inline constexpr DWORD SRCINVERT = 0x00660046;

inline constexpr UINT DT_TOP = 0x0;
inline constexpr UINT DT_LEFT = 0x0;
inline constexpr UINT DT_CENTER = 0x1;
inline constexpr UINT DT_RIGHT = 0x2;
inline constexpr UINT DT_VCENTER = 0x4;
inline constexpr UINT DT_BOTTOM = 0x8;
inline constexpr UINT DT_WORDBREAK = 0x10;
inline constexpr UINT DT_SINGLELINE = 0x20;
inline constexpr UINT DT_EXPANDTABS = 0x40;
inline constexpr UINT DT_NOCLIP = 0x100;
inline constexpr UINT DT_CALCRECT = 0x400;
inline constexpr UINT DT_NOPREFIX = 0x800;
inline constexpr UINT DT_END_ELLIPSIS = 0x8000;

inline constexpr LONG FW_DONTCARE = 0;
inline constexpr LONG FW_NORMAL = 400;
inline constexpr LONG FW_BOLD = 700;
inline constexpr BYTE DEFAULT_CHARSET = 1;
inline constexpr BYTE ANSI_CHARSET = 0;
inline constexpr BYTE DEFAULT_PITCH = 0;
inline constexpr BYTE FIXED_PITCH = 1;
inline constexpr BYTE VARIABLE_PITCH = 2;
inline constexpr BYTE FF_DONTCARE = 0x00;
inline constexpr BYTE FF_ROMAN = 0x10;
inline constexpr BYTE FF_SWISS = 0x20;
inline constexpr BYTE FF_MODERN = 0x30;

// Returned by the colour setters and getters and by SetPixel and GetPixel when the DC is unknown
// or the pixel cannot be reached.
inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFFu;

// Device contexts.
HDC GetDC(HWND hwnd);
// Releases any DC handle whatever window is passed; returns 1 if the handle was live.
int ReleaseDC(HWND hwnd, HDC hdc);
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps);
// Makes a memory DC that holds its own 1x1 white bitmap until another bitmap is selected.
HDC CreateCompatibleDC(HDC hdc);
BOOL DeleteDC(HDC hdc);

// Objects.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
// Stock objects and system colour brushes are kept; a DC that has a deleted object selected still
// draws with it.
BOOL DeleteObject(HGDIOBJ object);
HGDIOBJ GetStockObject(int which);
int GetObject(HGDIOBJ object, int size, LPVOID out);
HPEN CreatePen(int style, int width, COLORREF colour);
HBRUSH CreateSolidBrush(COLORREF colour);
HFONT CreateFontIndirect(const LOGFONT* font);
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);
// Only the size is used; the bitmap starts white.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, LPCVOID bits);
COLORREF GetSysColor(int index);
// Brushes are cached per index and never deleted.
HBRUSH GetSysColorBrush(int index);

// State.
COLORREF SetTextColor(HDC hdc, COLORREF colour);
COLORREF GetTextColor(HDC hdc);
COLORREF SetBkColor(HDC hdc, COLORREF colour);
COLORREF GetBkColor(HDC hdc);
int SetBkMode(HDC hdc, int mode);
int GetBkMode(HDC hdc);

// Shapes.
BOOL MoveToEx(HDC hdc, int x, int y, POINT* previous);
// Draws from the current position, leaving out (x, y), then moves the position there.
BOOL LineTo(HDC hdc, int x, int y);
// Unlike LineTo, also draws the last point, and at least two points are required.
BOOL Polyline(HDC hdc, const POINT* points, int count);
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom);
int FillRect(HDC hdc, const RECT* rect, HBRUSH brush);
int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush);
// A dotted frame that inverts every other pixel: drawn twice, it is gone.
BOOL DrawFocusRect(HDC hdc, const RECT* rect);
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF colour);
COLORREF GetPixel(HDC hdc, int x, int y);
// The same as StretchBlt with the source size set to the target size.
BOOL BitBlt(HDC target, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
            DWORD rop);
// All sizes must be positive; the target is clamped to 8192 pixels a side and the source is
// sampled nearest-neighbour.
BOOL StretchBlt(HDC target, int x, int y, int width, int height, HDC source, int sourceX,
                int sourceY, int sourceWidth, int sourceHeight, DWORD rop);
// icon must name a bitmap object; its pixels are blended by their alpha.
BOOL DrawIcon(HDC hdc, int x, int y, HICON icon);

// Text.
BOOL TextOut(HDC hdc, int x, int y, LPCWSTR text, int length);
BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT length,
                const int* dx);
int DrawText(HDC hdc, LPCWSTR text, int length, RECT* rect, UINT format);
BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* metrics);
BOOL GetTextExtentPoint32(HDC hdc, LPCWSTR text, int length, SIZE* size);
BOOL GetTextExtentPoint(HDC hdc, LPCWSTR text, int length, SIZE* size);
BOOL GetTextExtentExPoint(HDC hdc, LPCWSTR text, int length, int maxExtent, int* fit, int* dx,
                          SIZE* size);

// The W-suffixed names the programs use.
#define TextOutW TextOut
#define ExtTextOutW ExtTextOut
#define DrawTextW DrawText
#define GetTextMetricsW GetTextMetrics
#define GetTextExtentPoint32W GetTextExtentPoint32
#define GetTextExtentExPointW GetTextExtentExPoint
#define CreateFontIndirectW CreateFontIndirect
#define GetObjectW GetObject
