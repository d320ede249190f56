// SCROLLBAR controls and the scroll-information calls. The page is kept
// within the range and the position within [min, max - page + 1]. The bar
// only reports the pen (WM_VSCROLL / WM_HSCROLL to its parent); the parent
// moves the position.
#include <algorithm>
#include <string>

#include "platform/controls/controls_internal.h"
#include "platform/gdi/gdi_internal.h"

namespace winsys {

namespace {

struct ScrollBarState : ControlState {
    ScrollState s;
    StripPen pen;
    std::string Describe() const override {
        return " range=" + std::to_string(s.min) + ".." + std::to_string(s.max) +
               " page=" + std::to_string(s.page) + " pos=" + std::to_string(s.pos);
    }
};

bool Vertical(const Window& w) {
    return (w.style & SBS_VERT) != 0;
}

void Clamp(ScrollState& s) {
    const long span = static_cast<long>(s.max) - s.min + 1;
    s.page = static_cast<int>(std::clamp<long>(s.page, 0, std::max<long>(span, 0)));
    const int last = std::max(s.max - std::max(s.page - 1, 0), s.min);
    s.pos = std::clamp(s.pos, s.min, last);
}

int Apply(ScrollState& s, const SCROLLINFO& info) {
    if (info.fMask & SIF_RANGE) {
        s.min = info.nMin;
        s.max = std::max(info.nMax, info.nMin);
    }
    if (info.fMask & SIF_PAGE)
        s.page = static_cast<int>(std::min<UINT>(info.nPage, 0x7FFFFFFF));
    if (info.fMask & SIF_POS)
        s.pos = info.nPos;
    Clamp(s);
    return s.pos;
}

void Fill(const ScrollState& s, SCROLLINFO& info) {
    if (info.fMask & SIF_RANGE) {
        info.nMin = s.min;
        info.nMax = s.max;
    }
    if (info.fMask & SIF_PAGE)
        info.nPage = static_cast<UINT>(s.page);
    if (info.fMask & SIF_POS)
        info.nPos = s.pos;
    if (info.fMask & SIF_TRACKPOS)
        info.nTrackPos = s.trackPos;
}

// The bar's geometry as a vertical strip (a horizontal bar is turned).
RECT Strip(HWND hwnd, const Window& w) {
    RECT c{};
    GetClientRect(hwnd, &c);
    if (Vertical(w))
        return c;
    return RECT{0, 0, c.bottom, c.right};
}

// The pen in the strip's terms.
POINT Turned(const Window& w, LPARAM lParam) {
    const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    return Vertical(w) ? pt : POINT{pt.y, pt.x};
}

void Paint(HWND hwnd, HDC hdc) {
    Window* w = Find(hwnd);
    auto* state = StateOf<ScrollBarState>(hwnd);
    if (w == nullptr || state == nullptr)
        return;
    RECT c{};
    GetClientRect(hwnd, &c);
    // The parent may colour the track.
    COLORREF track = RGB(230, 230, 230);
    if (w->parent != 0) {
        auto brush = reinterpret_cast<HBRUSH>(SendMessage(ToHwnd(w->parent), WM_CTLCOLORSCROLLBAR,
                                                          reinterpret_cast<WPARAM>(hdc),
                                                          reinterpret_cast<LPARAM>(hwnd)));
        bool none = true;
        const COLORREF given = brush != nullptr ? BrushColour(brush, &none) : 0;
        if (!none)
            track = given;
    }
    if (Vertical(*w)) {
        DrawVerticalScrollBar(hdc, c, state->s, !(w->style & WS_DISABLED), track);
        return;
    }
    DrawBox(hdc, c, RGB(0, 0, 0), track);
}

void Report(Window& w, WORD code, int position) {
    if (w.parent == 0)
        return;
    SendMessage(ToHwnd(w.parent), Vertical(w) ? WM_VSCROLL : WM_HSCROLL,
                MAKEWPARAM(code, static_cast<unsigned>(position)),
                reinterpret_cast<LPARAM>(ToHwnd(w.id)));
}

ScrollState* WindowBar(Window& w, int bar) {
    if (bar == SB_VERT)
        return &w.vscroll;
    if (bar == SB_HORZ)
        return &w.hscroll;
    return nullptr;
}

} // namespace

LRESULT ScrollBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto hold = Hold(hwnd);
    if (!hold)
        return 0;
    Window& w = *hold;
    if (message == WM_CREATE) {
        auto state = std::make_unique<ScrollBarState>();
        state->s.max = 100;
        w.control = std::move(state);
        return 0;
    }
    auto* state = dynamic_cast<ScrollBarState*>(w.control.get());
    if (state == nullptr)
        return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_PAINT:
        return PaintControl(hwnd, Paint);
    case WM_ERASEBKGND:
        return 1;
    case SBM_SETSCROLLINFO: {
        auto* info = reinterpret_cast<const SCROLLINFO*>(lParam);
        if (info == nullptr)
            return state->s.pos;
        const int pos = Apply(state->s, *info);
        if (wParam)
            InvalidateRect(hwnd, nullptr, TRUE);
        return pos;
    }
    case SBM_GETSCROLLINFO: {
        auto* info = reinterpret_cast<SCROLLINFO*>(lParam);
        if (info == nullptr)
            return FALSE;
        Fill(state->s, *info);
        return TRUE;
    }
    case WM_LBUTTONDOWN: {
        WORD code = SB_ENDSCROLL;
        if (!StripPenDown(hwnd, Strip(hwnd, w), state->s, Turned(w, lParam), state->pen, &code))
            return 0;
        if (code == SB_THUMBTRACK) {
            state->s.trackPos = state->s.pos;
            return 0;
        }
        Report(w, code, 0);
        return 0;
    }
    case WM_TIMER:
        if (StripRepeatDue(hwnd, wParam, Strip(hwnd, w), state->s, state->pen))
            Report(w, state->pen.held, 0);
        return 0;
    case WM_MOUSEMOVE:
        state->pen.at = Turned(w, lParam);
        if (state->pen.dragging) {
            const int pos = StripDragPosition(Strip(hwnd, w), state->s, state->pen.at, state->pen);
            if (pos != state->s.trackPos) {
                state->s.trackPos = pos;
                Report(w, SB_THUMBTRACK, pos);
            }
        }
        return 0;
    case WM_LBUTTONUP: {
        const bool dragged = state->pen.dragging;
        StripPenUp(hwnd, state->pen);
        if (GetCapture() == hwnd)
            ReleaseCapture();
        if (dragged)
            Report(w, SB_THUMBPOSITION, state->s.trackPos);
        if (w.alive)
            Report(w, SB_ENDSCROLL, 0);
        return 0;
    }
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace winsys

using namespace winsys;

int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw) {
    Window* w = Find(hwnd);
    if (w == nullptr || info == nullptr)
        return 0;
    if (bar == SB_CTL)
        return static_cast<int>(SendMessage(hwnd, SBM_SETSCROLLINFO, static_cast<WPARAM>(redraw),
                                            reinterpret_cast<LPARAM>(info)));
    ScrollState* s = WindowBar(*w, bar);
    if (s == nullptr)
        return 0;
    const int pos = Apply(*s, *info);
    if (redraw)
        InvalidateRect(hwnd, nullptr, TRUE);
    return pos;
}

BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info) {
    Window* w = Find(hwnd);
    if (w == nullptr || info == nullptr)
        return FALSE;
    if (bar == SB_CTL)
        return static_cast<BOOL>(
            SendMessage(hwnd, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)));
    ScrollState* s = WindowBar(*w, bar);
    if (s == nullptr)
        return FALSE;
    Fill(*s, *info);
    return TRUE;
}

int SetScrollPos(HWND hwnd, int bar, int position, BOOL redraw) {
    SCROLLINFO old{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
    if (!GetScrollInfo(hwnd, bar, &old))
        return 0;
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, position, 0};
    SetScrollInfo(hwnd, bar, &info, redraw);
    return old.nPos;
}

int GetScrollPos(HWND hwnd, int bar) {
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
    return GetScrollInfo(hwnd, bar, &info) ? info.nPos : 0;
}

BOOL SetScrollRange(HWND hwnd, int bar, int minimum, int maximum, BOOL redraw) {
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, minimum, maximum, 0, 0, 0};
    if (!IsWindow(hwnd))
        return FALSE;
    SetScrollInfo(hwnd, bar, &info, redraw);
    return TRUE;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show) {
    Window* w = Find(hwnd);
    if (w == nullptr)
        return FALSE;
    if (bar == SB_CTL)
        return ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE), TRUE;
    if (ScrollState* s = WindowBar(*w, bar))
        s->shown = show != FALSE;
    return TRUE;
}
