// BUTTON: push and default push buttons, check boxes and radio buttons (the
// automatic ones change before they notify), group boxes and owner-drawn
// buttons painted by their parent through WM_DRAWITEM. Setting the check
// programmatically sends nothing.
#include <algorithm>

#include "platform/controls/controls_internal.h"
#include "platform/gdi/gdi_internal.h"

namespace winsys {

namespace {

DWORD TypeOf(const Window& w) {
    return w.style & BS_TYPEMASK;
}

// The focus mark inside an owner-drawn button's edge, clear of the picture's
// own frame.
constexpr int kOwnerDrawnFocusInset = 2;

// The caption of a group box sits on its top frame line.
constexpr int kGroupCaptionHeight = 16;

RECT GroupCaptionRect(const Window& w, HDC hdc, const RECT& client) {
    if (w.text.empty())
        return RECT{};
    RECT extent{0, 0, client.right, kGroupCaptionHeight};
    DrawText(hdc, w.text.c_str(), static_cast<int>(w.text.size()), &extent,
             DT_SINGLELINE | DT_CALCRECT);
    return RECT{4, 0, std::min<LONG>(4 + extent.right + 4, client.right - 4), kGroupCaptionHeight};
}

struct ButtonState : ControlState {
    WPARAM check = BST_UNCHECKED;
    bool pressed = false;
    bool tracking = false;
    std::string Describe() const override {
        std::string s;
        if (check == BST_CHECKED)
            s += " checked";
        if (pressed)
            s += " pressed";
        return s;
    }
    bool OpaqueParts(const Window& w, std::vector<RECT>& parts) const override;
};

bool IsCheckKind(DWORD type) {
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON ||
           type == BS_AUTORADIOBUTTON;
}

// A group box hides only its frame lines and its caption.
bool ButtonState::OpaqueParts(const Window& w, std::vector<RECT>& parts) const {
    if (TypeOf(w) != BS_GROUPBOX)
        return false;
    const int width = w.rect.right - w.rect.left, height = w.rect.bottom - w.rect.top;
    const int top = kGroupCaptionHeight / 2;
    parts.push_back(RECT{0, top, width, top + 1});
    parts.push_back(RECT{0, height - 1, width, height});
    parts.push_back(RECT{0, top, 1, height});
    parts.push_back(RECT{width - 1, top, width, height});
    HWND hwnd = ToHwnd(w.id);
    HDC hdc = GetDC(hwnd);
    SelectObject(hdc, WindowFont(w));
    parts.push_back(GroupCaptionRect(w, hdc, RECT{0, 0, width, height}));
    ReleaseDC(hwnd, hdc);
    return true;
}

void PaintOwnerDrawn(Window& w, ButtonState& state, HDC hdc, UINT action) {
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = static_cast<UINT>(w.controlId);
    dis.itemAction = action;
    dis.itemState = (state.pressed ? ODS_SELECTED : 0) | (HasFocus(w) ? ODS_FOCUS : 0) |
                    ((w.style & WS_DISABLED) ? ODS_DISABLED : 0);
    dis.hwndItem = ToHwnd(w.id);
    dis.hDC = hdc;
    GetClientRect(ToHwnd(w.id), &dis.rcItem);
    if (w.parent != 0)
        SendMessage(ToHwnd(w.parent), WM_DRAWITEM, static_cast<WPARAM>(w.controlId),
                    reinterpret_cast<LPARAM>(&dis));
}

void PaintMark(HDC hdc, const RECT& box, DWORD type, WPARAM check, bool enabled) {
    const COLORREF ink = enabled ? RGB(0, 0, 0) : RGB(128, 128, 128);
    if (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON) {
        HPEN pen = CreatePen(PS_SOLID, 1, ink);
        HGDIOBJ oldPen = SelectObject(hdc, pen);
        HGDIOBJ oldBrush = SelectObject(hdc, GetStockObject(WHITE_BRUSH));
        Ellipse(hdc, box.left, box.top, box.right, box.bottom);
        if (check == BST_CHECKED) {
            HBRUSH dot = CreateSolidBrush(ink);
            SelectObject(hdc, dot);
            Ellipse(hdc, box.left + 3, box.top + 3, box.right - 3, box.bottom - 3);
            SelectObject(hdc, oldBrush);
            DeleteObject(dot);
        }
        SelectObject(hdc, oldBrush);
        SelectObject(hdc, oldPen);
        DeleteObject(pen);
        return;
    }
    DrawBox(hdc, box, ink, RGB(255, 255, 255));
    if (check != BST_CHECKED)
        return;
    HPEN pen = CreatePen(PS_SOLID, 2, ink);
    HGDIOBJ old = SelectObject(hdc, pen);
    MoveToEx(hdc, box.left + 3, box.top + 6, nullptr);
    LineTo(hdc, box.left + 5, box.top + 9);
    LineTo(hdc, box.right - 3, box.top + 3);
    SelectObject(hdc, old);
    DeleteObject(pen);
}

void Paint(HWND hwnd, HDC hdc) {
    Window* w = Find(hwnd);
    auto* state = StateOf<ButtonState>(hwnd);
    if (w == nullptr || state == nullptr)
        return;
    const DWORD type = TypeOf(*w);
    if (type == BS_OWNERDRAW) {
        PaintOwnerDrawn(*w, *state, hdc, ODA_DRAWENTIRE);
        // The owners draw pictures only: the focus mark is ours, over them.
        if (w->alive && ShowsFocusMark(*w)) {
            RECT frame{};
            GetClientRect(hwnd, &frame);
            InflateRect(&frame, -kOwnerDrawnFocusInset, -kOwnerDrawnFocusInset);
            DrawFocusFrame(hdc, frame);
        }
        return;
    }
    RECT client{};
    GetClientRect(hwnd, &client);
    const bool enabled = !(w->style & WS_DISABLED);
    SelectObject(hdc, WindowFont(*w));
    SetBkMode(hdc, TRANSPARENT);
    if (IsCheckKind(type) && !(w->style & BS_PUSHLIKE)) {
        HBRUSH brush = ControlBackground(*w, hdc, WM_CTLCOLORSTATIC);
        FillRect(hdc, &client, brush);
        const int top = (client.bottom - 13) / 2;
        PaintMark(hdc, RECT{1, top, 14, top + 13}, type, state->check, enabled);
        if (!enabled)
            SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
        RECT text{19, 0, client.right, client.bottom};
        DrawControlText(hdc, w->text, text, DT_SINGLELINE | DT_VCENTER, true);
        if (ShowsFocusMark(*w)) {
            RECT extent = text;
            DrawText(hdc, w->text.c_str(), static_cast<int>(w->text.size()), &extent,
                     DT_SINGLELINE | DT_CALCRECT);
            const int height = extent.bottom - extent.top;
            RECT frame{16, (client.bottom - height) / 2 - 1,
                       std::min<LONG>(extent.right + 2, client.right),
                       (client.bottom + height) / 2 + 1};
            DrawFocusFrame(hdc, frame);
        }
        return;
    }
    if (type == BS_GROUPBOX) {
        // Only the frame and the caption: the controls inside show through.
        HBRUSH frame = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
        RECT box{0, kGroupCaptionHeight / 2, client.right, client.bottom};
        FrameRect(hdc, &box, frame);
        RECT text = GroupCaptionRect(*w, hdc, client);
        if (!IsRectEmpty(&text)) {
            HBRUSH brush = ControlBackground(*w, hdc, WM_CTLCOLORSTATIC);
            FillRect(hdc, &text, brush);
            if (!enabled)
                SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
            InflateRect(&text, -2, 0);
            DrawControlText(hdc, w->text, text, DT_SINGLELINE, true);
        }
        return;
    }
    // The parent may colour the face (WM_CTLCOLORBTN) and the text with it.
    HBRUSH brush = ControlBackground(*w, hdc, WM_CTLCOLORBTN);
    const bool down = state->pressed || (IsCheckKind(type) && state->check == BST_CHECKED);
    bool noFace = false;
    const COLORREF faceColour = BrushColour(brush, &noFace);
    const COLORREF face = down ? RGB(0, 0, 0) : noFace ? RGB(255, 255, 255) : faceColour;
    DrawBox(hdc, client, RGB(0, 0, 0), face);
    if (type == BS_DEFPUSHBUTTON) {
        RECT inner = client;
        InflateRect(&inner, -1, -1);
        HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        FrameRect(hdc, &inner, black);
    }
    SetTextColor(hdc, !enabled ? RGB(128, 128, 128)
                      : down   ? RGB(255, 255, 255)
                               : GetTextColor(hdc));
    UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    if (w->style & BS_MULTILINE)
        format = DT_CENTER | DT_WORDBREAK;
    DrawControlText(hdc, w->text, client, format, true);
    if (ShowsFocusMark(*w)) {
        RECT frame = client;
        InflateRect(&frame, -3, -3);
        DrawFocusFrame(hdc, frame);
    }
}

// Radio buttons of one group: from the previous WS_GROUP sibling to the next.
void UncheckGroupSiblings(Window& w) {
    Window* parent = Find(w.parent);
    if (parent == nullptr)
        return;
    const auto& list = parent->children;
    std::size_t at = 0;
    while (at < list.size() && list[at] != w.id)
        ++at;
    std::size_t first = at;
    while (first > 0) {
        Window* s = Find(list[first]);
        if (s != nullptr && (s->style & WS_GROUP))
            break;
        --first;
    }
    for (std::size_t i = first; i < list.size(); ++i) {
        Window* s = Find(list[i]);
        if (s == nullptr)
            continue;
        if (i > at && (s->style & WS_GROUP))
            break;
        if (s->id != w.id && TypeOf(*s) == BS_AUTORADIOBUTTON && s->cls == w.cls)
            SendMessage(ToHwnd(s->id), BM_SETCHECK, BST_UNCHECKED, 0);
    }
}

void Click(HWND hwnd) {
    auto hold = Hold(hwnd);
    auto* state = StateOf<ButtonState>(hwnd);
    if (!hold || state == nullptr)
        return;
    const DWORD type = TypeOf(*hold);
    if (type == BS_AUTOCHECKBOX) {
        state->check = state->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
        PaintNow(hwnd, Paint);
    } else if (type == BS_AUTORADIOBUTTON) {
        state->check = BST_CHECKED;
        UncheckGroupSiblings(*hold);
        PaintNow(hwnd, Paint);
    }
    if (hold->alive)
        NotifyParent(*hold, BN_CLICKED);
}

} // namespace

LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto hold = Hold(hwnd);
    if (!hold)
        return 0;
    Window& w = *hold;
    auto* state = dynamic_cast<ButtonState*>(w.control.get());
    if (message == WM_CREATE) {
        w.control = std::make_unique<ButtonState>();
        return 0;
    }
    if (state == nullptr)
        return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_PAINT:
        return PaintControl(hwnd, Paint);
    case WM_ERASEBKGND:
        return 1;
    case WM_LBUTTONDOWN:
        if (TypeOf(w) == BS_GROUPBOX)
            return 0;
        if (TypeOf(w) != BS_OWNERDRAW)
            SetFocus(hwnd);
        if (!w.alive)
            return 0;
        state->tracking = true;
        state->pressed = true;
        SetCapture(hwnd);
        PaintNow(hwnd, Paint);
        return 0;
    case WM_MOUSEMOVE:
        if (state->tracking) {
            RECT client{};
            GetClientRect(hwnd, &client);
            const bool inside =
                PtInRect(&client, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            if (inside != state->pressed) {
                state->pressed = inside;
                PaintNow(hwnd, Paint);
            }
        }
        return 0;
    case WM_LBUTTONUP: {
        if (!state->tracking)
            return 0;
        state->tracking = false;
        if (GetCapture() == hwnd)
            ReleaseCapture();
        RECT client{};
        GetClientRect(hwnd, &client);
        const bool inside = PtInRect(&client, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        state->pressed = false;
        PaintNow(hwnd, Paint);
        if (inside)
            Click(hwnd);
        return 0;
    }
    case WM_KEYDOWN:
        if (wParam == VK_SPACE && ShowsFocusMark(w))
            Click(hwnd);
        return 0;
    case WM_SETFOCUS:
        if (TypeOf(w) != BS_GROUPBOX)
            InvalidateRect(hwnd, nullptr, TRUE);
        if ((w.style & BS_NOTIFY) && !QuietFocus())
            NotifyParent(w, BN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        if (TypeOf(w) != BS_GROUPBOX)
            InvalidateRect(hwnd, nullptr, TRUE);
        if ((w.style & BS_NOTIFY) && !QuietFocus())
            NotifyParent(w, BN_KILLFOCUS);
        return 0;
    case BM_GETCHECK:
        return static_cast<LRESULT>(state->check);
    case BM_SETCHECK:
        if (state->check != wParam) {
            state->check = wParam;
            InvalidateRect(hwnd, nullptr, TRUE);
        }
        return 0;
    case BM_GETSTATE:
        return static_cast<LRESULT>(state->check) | (state->pressed ? BST_PUSHED : 0) |
               (HasFocus(w) ? BST_FOCUS : 0);
    case BM_SETSTATE:
        if (state->pressed != (wParam != 0)) {
            state->pressed = wParam != 0;
            PaintNow(hwnd, Paint);
        }
        return 0;
    case BM_SETSTYLE:
        w.style = (w.style & ~0xFFFFu) | (static_cast<DWORD>(wParam) & 0xFFFFu);
        if (LOWORD(static_cast<std::uintptr_t>(lParam)))
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case BM_CLICK:
        Click(hwnd);
        return 0;
    case WM_SETTEXT:
    case WM_SETFONT: {
        const LRESULT result = DefWindowProc(hwnd, message, wParam, lParam);
        // A group box's caption is part of what it hides of the controls in it.
        if (TypeOf(w) == BS_GROUPBOX && w.alive && IsShownOnScreen(w)) {
            BumpGeometry();
            InvalidateScreenArea(ScreenRect(w));
        }
        return result;
    }
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace winsys
