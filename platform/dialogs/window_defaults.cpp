// Default message handling, the non-client area (caption and border), the
// built-in window classes and the reset used between tests.
#include <algorithm>

#include "platform/gdi/gdi_internal.h"
#include "platform/window/backend.h"

namespace winsys {

// This class name is registered with DialogClassProc by RegisterBuiltinClasses and used by
// MessageBox.
const char16_t kDialogClass[] = u"#DIALOG";

namespace {

// Only the procedure, name and background are filled in; the result of RegisterClass is not
// checked.
void AddBuiltin(LPCWSTR name, WNDPROC proc, HBRUSH background) {
    WNDCLASS wc{};
    wc.lpfnWndProc = proc;
    wc.lpszClassName = name;
    wc.hbrBackground = background;
    RegisterClass(&wc);
}

} // namespace

void RegisterBuiltinClasses() {
    // The static flag makes registration run once per process. ResetAll does not clear it, so the
    // classes stay registered across resets.
    static bool done = false;
    if (done)
        return;
    done = true;
    // Following the usual convention, a system colour index plus one passed as the brush stands
    // for that colour.
    HBRUSH white = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_WINDOW + 1));
    AddBuiltin(u"STATIC", StaticProc, white);
    AddBuiltin(u"BUTTON", ButtonProc, white);
    AddBuiltin(u"EDIT", EditProc, white);
    AddBuiltin(u"LISTBOX", ListBoxProc, white);
    AddBuiltin(u"COMBOBOX", ComboBoxProc, white);
    AddBuiltin(u"SCROLLBAR", ScrollBarProc, white);
    AddBuiltin(kDialogClass, DialogClassProc, white);
}

// A captioned window gets a filled bar with its bold title, and a bordered one without a caption
// gets a one-pixel black frame. A list box with only a border is left undrawn here.
void DrawNonClient(Window& w) {
    const bool caption = (w.style & WS_CAPTION) == WS_CAPTION;
    if (!caption && (!(w.style & WS_BORDER) || w.cls->proc == ListBoxProc))
        return;
    HDC hdc = MakeWindowDc(w.id, true);
    RECT r = w.rect;
    // Shifting the rectangle to the origin makes drawing relative to the window's own device
    // context.
    OffsetRect(&r, -r.left, -r.top);
    if (!caption) {
        FrameRect(hdc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    } else {
        const int height = GetSystemMetrics(SM_CYCAPTION);
        RECT bar{0, 0, r.right, height};
        FillRect(hdc, &bar, GetSysColorBrush(COLOR_ACTIVECAPTION));
        LOGFONT lf = SystemLogFont();
        lf.lfWeight = FW_BOLD;
        HFONT font = CreateFontIndirect(&lf);
        HGDIOBJ old = SelectObject(hdc, font);
        SetTextColor(hdc, GetSysColor(COLOR_CAPTIONTEXT));
        SetBkMode(hdc, TRANSPARENT);
        // The title is inset 4 pixels from each end of the bar.
        RECT text{bar.left + 4, bar.top, bar.right - 4, bar.bottom};
        DrawText(hdc, w.text.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        SelectObject(hdc, old);
        DeleteObject(font);
    }
    ReleaseDC(nullptr, hdc);
}

// Top-level windows are destroyed first, and then any window still left in the map. Both loops
// walk copies of the ids, because DestroyWindow changes the collections they came from.
void ResetAll() {
    auto& s = Sys();
    std::vector<Id> tops = s.topLevels;
    for (Id id : tops)
        DestroyWindow(ToHwnd(id));
    std::vector<Id> rest;
    for (auto& [id, w] : s.windows)
        rest.push_back(id);
    for (Id id : rest)
        DestroyWindow(ToHwnd(id));
    // Queued messages, input, timers, the quit flag, focus, capture, pen and modifier state all go
    // back to empty.
    s.posted.clear();
    s.input.clear();
    s.timers.clear();
    s.quitPosted = false;
    s.focus = s.chosenFocus = s.active = s.capture = s.penTarget = 0;
    s.penDown = false;
    s.ctrlDown = s.shiftDown = s.altDown = false;
    s.shell = ShellState{};
    s.quietFocus = 0;
    BumpGeometry();
    // The whole screen is marked for repainting so nothing drawn before the reset survives.
    InvalidateScreenArea(RECT{0, 0, ScreenWidth(), ScreenHeight()});
}

} // namespace winsys

using namespace winsys;

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // A null procedure or a dead window yields 0 without calling anything.
    if (proc == nullptr || !IsWindow(hwnd))
        return 0;
    return proc(hwnd, message, wParam, lParam);
}

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = Find(hwnd);
    if (w == nullptr)
        return 0;
    switch (message) {
    case WM_SETTEXT: {
        auto text = reinterpret_cast<LPCWSTR>(lParam);
        w->text = text ? std::u16string(text) : std::u16string();
        // Only captioned windows and child windows are repainted after a text change.
        if ((w->style & WS_CAPTION) == WS_CAPTION || w->parent != 0)
            InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    }
    case WM_GETTEXT: {
        auto buffer = reinterpret_cast<LPWSTR>(lParam);
        const std::size_t size = static_cast<std::size_t>(wParam);
        if (buffer == nullptr || size == 0)
            return 0;
        // At most size - 1 characters are copied and a terminator is always written. With size 4
        // and text "Hello", the buffer gets "Hel" and 3 is returned.
        const std::size_t n = std::min(w->text.size(), size - 1);
        std::copy_n(w->text.data(), n, buffer);
        buffer[n] = 0;
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(w->text.size());
    case WM_PAINT: {
        PAINTSTRUCT ps{};
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND: {
        // The class background brush fills the client area, and 1 reports that it was erased. With
        // no brush, 0 is returned and nothing is drawn.
        HBRUSH brush = w->cls ? w->cls->background : nullptr;
        if (brush == nullptr)
            return 0;
        RECT client{};
        GetClientRect(hwnd, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
        return 1;
    }
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_SETFONT:
        w->font = reinterpret_cast<HFONT>(wParam);
        // The window is repainted only when the low word of lParam is nonzero.
        if (LOWORD(static_cast<std::uintptr_t>(lParam)))
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(w->font);
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORDLG: {
        // Every control colour message gets black text on white and the window brush.
        HDC hdc = reinterpret_cast<HDC>(wParam);
        SetTextColor(hdc, RGB(0, 0, 0));
        SetBkColor(hdc, RGB(255, 255, 255));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    }
    default:
        return 0;
    }
}

// Declared for tests in driving/window_testing.h.
void ResetWindowSystem() {
    ResetAll();
}
