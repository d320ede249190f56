// EDIT: single-line and multi-line text boxes, read-only ones included.
// EN_SETFOCUS and EN_KILLFOCUS come from a tap or a SetFocus call, never from
// focus that a dialog gives or gives back on its own; setting the text sends
// EN_UPDATE and EN_CHANGE before the call returns.
#include <algorithm>

#include "platform/controls_internal.h"
#include "platform/gdi_internal.h"

namespace winsys {

namespace {

constexpr int kMargin = 2;

struct EditState : ControlState {
    int selStart = 0;
    int selEnd = 0;
    int limit = 30000;
    int firstLine = 0;
    bool focused = false;
};

bool Multi(const Window& w) {
    return (w.style & ES_MULTILINE) != 0;
}

RECT TextArea(HWND hwnd, const Window& w) {
    RECT r{};
    GetClientRect(hwnd, &r);
    InflateRect(&r, -kMargin, -1);
    if (Multi(w) && (w.style & WS_VSCROLL))
        r.right -= kScrollBarWidth;
    return r;
}

RECT StripArea(HWND hwnd) {
    RECT r{};
    GetClientRect(hwnd, &r);
    r.left = r.right - kScrollBarWidth;
    return r;
}

int LineHeight(HDC hdc) {
    TEXTMETRIC tm{};
    GetTextMetrics(hdc, &tm);
    return std::max<int>(tm.tmHeight, 1);
}

std::vector<std::u16string> Lines(HWND hwnd, const Window& w, HDC hdc) {
    RECT area = TextArea(hwnd, w);
    SelectObject(hdc, WindowFont(w));
    return WrapTextLines(hdc, w.text, area.right - area.left);
}

std::u16string Shown(const Window& w) {
    if (w.style & ES_PASSWORD)
        return std::u16string(w.text.size(), u'*');
    return w.text;
}

void Paint(HWND hwnd, HDC hdc) {
    Window* w = Find(hwnd);
    auto* state = StateOf<EditState>(hwnd);
    if (w == nullptr || state == nullptr)
        return;
    RECT client{};
    GetClientRect(hwnd, &client);
    const bool readOnly = (w->style & ES_READONLY) != 0;
    HBRUSH brush = ControlBackground(*w, hdc, readOnly ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
    FillRect(hdc, &client, brush);
    SelectObject(hdc, WindowFont(*w));
    SetBkMode(hdc, TRANSPARENT);
    if (w->style & WS_DISABLED)
        SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    RECT area = TextArea(hwnd, *w);
    const UINT align = (w->style & ES_CENTER) ? DT_CENTER : (w->style & ES_RIGHT) ? DT_RIGHT : 0;
    if (!Multi(*w)) {
        std::u16string shown = Shown(*w);
        SIZE before{}, all{};
        GetTextExtentPoint32(hdc, shown.c_str(), state->selEnd, &before);
        GetTextExtentPoint32(hdc, shown.c_str(), static_cast<int>(shown.size()), &all);
        const int width = area.right - area.left;
        RECT line = area;
        // A text wider than the box slides left so that the caret stays in view.
        if (all.cx > width) {
            const int shift = std::max(before.cx - width + 1, 0);
            line.left -= shift;
            line.right = line.left + all.cx;
            DrawText(hdc, shown.c_str(), static_cast<int>(shown.size()), &line,
                     DT_SINGLELINE | DT_NOPREFIX);
            line = RECT{area.left - shift, area.top, area.left - shift + all.cx, area.bottom};
        } else {
            DrawControlText(hdc, shown, area, DT_SINGLELINE | align, false);
        }
        if (state->focused && !readOnly) {
            int x = line.left + before.cx;
            if (all.cx <= width && align == DT_CENTER)
                x += (width - all.cx) / 2;
            else if (all.cx <= width && align == DT_RIGHT)
                x = area.right - all.cx + before.cx;
            RECT caret{x, area.top, x + 1, area.top + LineHeight(hdc)};
            FillRect(hdc, &caret, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        }
        return;
    }
    std::vector<std::u16string> lines = Lines(hwnd, *w, hdc);
    const int height = LineHeight(hdc);
    int y = area.top;
    for (std::size_t i = static_cast<std::size_t>(std::max(state->firstLine, 0));
         i < lines.size() && y < area.bottom; ++i, y += height) {
        RECT line{area.left, y, area.right, y + height};
        DrawControlText(hdc, lines[i], line, DT_SINGLELINE | align, false);
    }
    if (w->style & WS_VSCROLL) {
        ScrollState s;
        s.max = static_cast<int>(lines.size()) - 1;
        s.page = (area.bottom - area.top) / height;
        s.pos = state->firstLine;
        DrawVerticalScrollBar(hdc, StripArea(hwnd), s, true);
    }
}

void Changed(Window& w) {
    auto hold = Hold(ToHwnd(w.id));
    NotifyParent(w, EN_UPDATE);
    if (w.alive)
        NotifyParent(w, EN_CHANGE);
    if (w.alive)
        InvalidateRect(ToHwnd(w.id), nullptr, TRUE);
}

void Replace(Window& w, EditState& state, std::u16string_view with) {
    const int a = std::min(state.selStart, state.selEnd);
    const int b = std::max(state.selStart, state.selEnd);
    std::u16string text = w.text;
    text.replace(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a), with);
    if (static_cast<int>(text.size()) > state.limit) {
        NotifyParent(w, EN_MAXTEXT);
        return;
    }
    w.text = text;
    state.selStart = state.selEnd = a + static_cast<int>(with.size());
    Changed(w);
}

int VisibleLines(HWND hwnd, const Window& w) {
    HDC hdc = GetDC(hwnd);
    SelectObject(hdc, WindowFont(w));
    const int height = LineHeight(hdc);
    ReleaseDC(hwnd, hdc);
    RECT area = TextArea(hwnd, w);
    return std::max((area.bottom - area.top) / height, 1);
}

int LineCount(HWND hwnd, const Window& w) {
    HDC hdc = GetDC(hwnd);
    const int n = static_cast<int>(Lines(hwnd, w, hdc).size());
    ReleaseDC(hwnd, hdc);
    return std::max(n, 1);
}

void ScrollLines(HWND hwnd, Window& w, EditState& state, int delta) {
    const int last = std::max(LineCount(hwnd, w) - VisibleLines(hwnd, w), 0);
    const int next = std::clamp(state.firstLine + delta, 0, last);
    if (next != state.firstLine) {
        state.firstLine = next;
        InvalidateRect(hwnd, nullptr, TRUE);
    }
}

void OnChar(Window& w, EditState& state, char16_t c) {
    if (w.style & ES_READONLY)
        return;
    if (c == 8) {
        if (state.selStart == state.selEnd && state.selEnd > 0)
            --state.selStart;
        if (state.selStart != state.selEnd)
            Replace(w, state, u"");
        return;
    }
    if (c == u'\r') {
        if (Multi(w))
            Replace(w, state, u"\r\n");
        return;
    }
    if (c < 0x20)
        return;
    if ((w.style & ES_NUMBER) && (c < u'0' || c > u'9'))
        return;
    if ((w.style & ES_UPPERCASE) && c >= u'a' && c <= u'z')
        c = static_cast<char16_t>(c - 32);
    if ((w.style & ES_LOWERCASE) && c >= u'A' && c <= u'Z')
        c = static_cast<char16_t>(c + 32);
    Replace(w, state, std::u16string(1, c));
}

} // namespace

LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto hold = Hold(hwnd);
    if (!hold)
        return 0;
    Window& w = *hold;
    if (message == WM_CREATE) {
        auto state = std::make_unique<EditState>();
        state->selStart = state->selEnd = 0;
        w.control = std::move(state);
        return 0;
    }
    auto* state = dynamic_cast<EditState*>(w.control.get());
    if (state == nullptr)
        return DefWindowProc(hwnd, message, wParam, lParam);
    const int length = static_cast<int>(w.text.size());
    switch (message) {
    case WM_PAINT:
        return PaintControl(hwnd, Paint);
    case WM_ERASEBKGND:
        return 1;
    case WM_SETTEXT: {
        auto text = reinterpret_cast<LPCWSTR>(lParam);
        w.text = text ? std::u16string(text) : std::u16string();
        state->selStart = state->selEnd = 0;
        state->firstLine = 0;
        Changed(w);
        return TRUE;
    }
    case WM_CHAR:
        OnChar(w, *state, static_cast<char16_t>(wParam));
        return 0;
    case WM_KEYDOWN:
        switch (static_cast<int>(wParam)) {
        case VK_LEFT:
            state->selStart = state->selEnd = std::max(state->selEnd - 1, 0);
            break;
        case VK_RIGHT:
            state->selStart = state->selEnd = std::min(state->selEnd + 1, length);
            break;
        case VK_HOME:
            state->selStart = state->selEnd = 0;
            break;
        case VK_END:
            state->selStart = state->selEnd = length;
            break;
        case VK_DELETE:
            if (!(w.style & ES_READONLY)) {
                if (state->selStart == state->selEnd && state->selEnd < length)
                    ++state->selEnd;
                if (state->selStart != state->selEnd)
                    Replace(w, *state, u"");
            }
            break;
        case VK_UP:
            if (Multi(w))
                ScrollLines(hwnd, w, *state, -1);
            break;
        case VK_DOWN:
            if (Multi(w))
                ScrollLines(hwnd, w, *state, 1);
            break;
        default:
            return 0;
        }
        if (w.alive)
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_LBUTTONDOWN: {
        POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (Multi(w) && (w.style & WS_VSCROLL)) {
            RECT strip = StripArea(hwnd);
            if (PtInRect(&strip, pt)) {
                RECT client{};
                GetClientRect(hwnd, &client);
                const int page = VisibleLines(hwnd, w);
                if (pt.y < strip.top + kScrollBarWidth)
                    ScrollLines(hwnd, w, *state, -1);
                else if (pt.y >= strip.bottom - kScrollBarWidth)
                    ScrollLines(hwnd, w, *state, 1);
                else
                    ScrollLines(hwnd, w, *state, pt.y < client.bottom / 2 ? -page : page);
                return 0;
            }
        }
        if (GetFocus() != hwnd)
            SetFocus(hwnd);
        if (w.alive) {
            state->selStart = state->selEnd = length;
            InvalidateRect(hwnd, nullptr, TRUE);
        }
        return 0;
    }
    case WM_SETFOCUS:
        state->focused = true;
        InvalidateRect(hwnd, nullptr, TRUE);
        if (!QuietFocus())
            NotifyParent(w, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        state->focused = false;
        InvalidateRect(hwnd, nullptr, TRUE);
        if (!QuietFocus())
            NotifyParent(w, EN_KILLFOCUS);
        return 0;
    case EM_GETSEL: {
        const int a = std::min(state->selStart, state->selEnd);
        const int b = std::max(state->selStart, state->selEnd);
        if (wParam != 0)
            *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(a);
        if (lParam != 0)
            *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(b);
        return MAKELONG(static_cast<unsigned>(a), static_cast<unsigned>(b));
    }
    case EM_SETSEL: {
        int a = static_cast<int>(static_cast<std::intptr_t>(wParam));
        int b = static_cast<int>(lParam);
        if (a < 0) {
            state->selStart = state->selEnd;
        } else {
            if (b < 0 || b > length)
                b = length;
            state->selStart = std::clamp(a, 0, length);
            state->selEnd = std::clamp(b, 0, length);
        }
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    }
    case EM_LIMITTEXT:
        state->limit =
            wParam == 0 ? 0x7FFFFFFE : static_cast<int>(std::min<WPARAM>(wParam, 0x7FFFFFFE));
        return 0;
    case EM_SETREADONLY:
        if (wParam)
            w.style |= ES_READONLY;
        else
            w.style &= ~ES_READONLY;
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case EM_GETLINECOUNT:
        return Multi(w) ? LineCount(hwnd, w) : 1;
    case EM_GETFIRSTVISIBLELINE:
        return state->firstLine;
    case EM_LINESCROLL:
        if (Multi(w))
            ScrollLines(hwnd, w, *state, static_cast<int>(lParam));
        return TRUE;
    case EM_SCROLL: {
        if (!Multi(w))
            return 0;
        const int page = VisibleLines(hwnd, w);
        const WORD code = LOWORD(wParam);
        const int delta = code == SB_LINEUP     ? -1
                          : code == SB_LINEDOWN ? 1
                          : code == SB_PAGEUP   ? -page
                          : code == SB_PAGEDOWN ? page
                                                : 0;
        ScrollLines(hwnd, w, *state, delta);
        return TRUE;
    }
    case EM_REPLACESEL: {
        auto text = reinterpret_cast<LPCWSTR>(lParam);
        Replace(w, *state, text ? std::u16string_view(text) : std::u16string_view());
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
