// STATIC: text (left, centred, right; "&" marks a mnemonic, "&&" shows "&"),
// pictures (bitmap or icon named "#id"), and STN_CLICKED with SS_NOTIFY.
#include <string>

#include "platform/controls/controls_internal.h"
#include "platform/gdi/gdi_internal.h"

namespace winsys {

namespace {

struct StaticState : ControlState {
    HGDIOBJ image = nullptr;
};

void LoadPicture(Window& w, StaticState& state) {
    const DWORD type = w.style & SS_TYPEMASK;
    if ((type != SS_ICON && type != SS_BITMAP) || w.text.size() < 2 || w.text[0] != u'#')
        return;
    unsigned id = 0;
    for (std::size_t i = 1; i < w.text.size() && w.text[i] >= u'0' && w.text[i] <= u'9'; ++i)
        id = id * 10 + (w.text[i] - u'0');
    state.image = type == SS_ICON ? static_cast<HGDIOBJ>(LoadIcon(nullptr, MAKEINTRESOURCE(id)))
                                  : static_cast<HGDIOBJ>(LoadBitmap(nullptr, MAKEINTRESOURCE(id)));
}

void Paint(HWND hwnd, HDC hdc) {
    Window* w = Find(hwnd);
    auto* state = StateOf<StaticState>(hwnd);
    if (w == nullptr || state == nullptr)
        return;
    RECT client{};
    GetClientRect(hwnd, &client);
    HBRUSH brush = ControlBackground(*w, hdc, WM_CTLCOLORSTATIC);
    FillRect(hdc, &client, brush);
    const DWORD type = w->style & SS_TYPEMASK;
    if (type == SS_ICON) {
        DrawIcon(hdc, 0, 0, static_cast<HICON>(state->image));
        return;
    }
    if (type == SS_BITMAP) {
        HDC memory = CreateCompatibleDC(hdc);
        SelectObject(memory, state->image);
        BitBlt(hdc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
        DeleteDC(memory);
        return;
    }
    SelectObject(hdc, WindowFont(*w));
    SetBkMode(hdc, TRANSPARENT);
    if (w->style & WS_DISABLED)
        SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    UINT format = type == SS_CENTER ? DT_CENTER : type == SS_RIGHT ? DT_RIGHT : DT_LEFT;
    if (w->style & SS_ENDELLIPSIS)
        format |= DT_SINGLELINE | DT_END_ELLIPSIS;
    else if (type != SS_LEFTNOWORDWRAP)
        format |= DT_WORDBREAK;
    DrawControlText(hdc, w->text, client, format, !(w->style & SS_NOPREFIX));
}

} // namespace

LRESULT StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = Find(hwnd);
    if (w == nullptr)
        return 0;
    switch (message) {
    case WM_CREATE: {
        auto state = std::make_unique<StaticState>();
        LoadPicture(*w, *state);
        w->control = std::move(state);
        return 0;
    }
    case WM_PAINT:
        return PaintControl(hwnd, Paint);
    case WM_ERASEBKGND:
        return 1;
    case WM_LBUTTONDOWN:
        if (w->style & SS_NOTIFY)
            NotifyParent(*w, STN_CLICKED);
        return 0;
    case STM_SETIMAGE: {
        auto* state = StateOf<StaticState>(hwnd);
        if (state == nullptr)
            return 0;
        HGDIOBJ old = state->image;
        state->image = reinterpret_cast<HGDIOBJ>(lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return reinterpret_cast<LRESULT>(old);
    }
    case STM_GETIMAGE: {
        auto* state = StateOf<StaticState>(hwnd);
        return state ? reinterpret_cast<LRESULT>(state->image) : 0;
    }
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace winsys
