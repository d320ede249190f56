// LISTBOX: lines of 18 pixels, as many showing as the height holds; single,
// multiple and extended selection. LBN_SELCHANGE (with LBS_NOTIFY) answers a
// tap or a key only, never a message from the program.
#include <algorithm>
#include <string>

#include "platform/controls/controls_internal.h"
#include "platform/gdi/gdi_internal.h"

namespace winsys {

namespace {

// Per-window state of a list box, set into the window's control slot on WM_CREATE; `hwnd` lets
// LineRect read the client size and scroll the window.
struct ListBoxState : ControlState {
    LineList list;
    int current = -1; // the selection, or the caret of a multiple-selection list
    StripPen pen;
    HWND hwnd = nullptr;

    // Gives the line count and, only when a line is current, its index, e.g. " lines=3 sel=1".
    std::string Describe() const override {
        std::string s = " lines=" + std::to_string(list.Count());
        if (current >= 0)
            s += " sel=" + std::to_string(current);
        return s;
    }
    int FindLine(const std::u16string& text) const override { return list.Find(text); }
    bool LineRect(int index, RECT* r) override;
};

bool MultiSelect(const Window& w) {
    return (w.style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
}

RECT Area(HWND hwnd) {
    RECT r{};
    GetClientRect(hwnd, &r);
    return r;
}

// How many whole lines fit the client height, never below 1, so Reveal and ClampTop always get a
// positive page. With 18-pixel lines, a 40-pixel area gives 2 and a 10-pixel one gives 1.
int Visible(HWND hwnd) {
    return std::max<int>(Area(hwnd).bottom / kListLineHeight, 1);
}

// Scrolls the line into view before measuring, so the rectangle is relative to the new top and
// lies on screen. It repaints because the top may have moved. An invalid index returns false and
// leaves `*r` untouched.
bool ListBoxState::LineRect(int index, RECT* r) {
    if (!list.Valid(index))
        return false;
    list.Reveal(index, Visible(hwnd));
    InvalidateRect(hwnd, nullptr, TRUE);
    // For example, index 5 with top 3 starts two line heights down.
    const int y = (index - list.top) * kListLineHeight;
    *r = RECT{0, y, Area(hwnd).right, y + kListLineHeight};
    return true;
}

void Paint(HWND hwnd, HDC hdc) {
    Window* w = Find(hwnd);
    auto* state = StateOf<ListBoxState>(hwnd);
    if (w == nullptr || state == nullptr)
        return;
    RECT client = Area(hwnd);
    // The parent's WM_CTLCOLORLISTBOX answer sets the background brush.
    HBRUSH brush = ControlBackground(*w, hdc, WM_CTLCOLORLISTBOX);
    FillRect(hdc, &client, brush);
    SelectObject(hdc, WindowFont(*w));
    // Multiple-selection lists highlight each line's own flag; single-selection lists highlight
    // only `current`.
    std::vector<bool> hi(static_cast<std::size_t>(state->list.Count()));
    for (int i = 0; i < state->list.Count(); ++i)
        hi[static_cast<std::size_t>(i)] =
            MultiSelect(*w) ? state->list.lines[static_cast<std::size_t>(i)].selected
                            : i == state->current;
    // No frame without focus; otherwise it goes on the current line, or on the top line when none
    // is current.
    const int focusLine = !HasFocus(*w)         ? -1
                          : state->current >= 0 ? state->current
                                                : state->list.top;
    PaintLines(hdc, client, state->list, hi, !(w->style & WS_DISABLED), focusLine);
    // The border is drawn last, over the lines and the strip.
    if (w->style & WS_BORDER)
        FrameRect(hdc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

// Clears every flag, then marks `index` alone. An invalid index such as -1 leaves nothing selected
// and `current` at -1.
void SelectOnly(ListBoxState& state, int index) {
    for (auto& l : state.list.lines)
        l.selected = false;
    if (state.list.Valid(index))
        state.list.lines[static_cast<std::size_t>(index)].selected = true;
    state.current = state.list.Valid(index) ? index : -1;
}

// The path for taps and keys, and the only one that sends LBN_SELCHANGE. `toggle` flips one line
// of a multiple-selection list and moves the caret there. It paints before notifying, so the
// parent's handler runs with the new state already on screen.
void UserSelect(HWND hwnd, Window& w, ListBoxState& state, int index, bool toggle) {
    if (!state.list.Valid(index))
        return;
    if (MultiSelect(w) && toggle) {
        auto& line = state.list.lines[static_cast<std::size_t>(index)];
        line.selected = !line.selected;
        state.current = index;
    } else {
        SelectOnly(state, index);
    }
    state.list.Reveal(index, Visible(hwnd));
    PaintNow(hwnd, Paint);
    if (w.style & LBS_NOTIFY)
        NotifyParent(w, LBN_SELCHANGE);
}

} // namespace

LRESULT ListBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto hold = Hold(hwnd);
    if (!hold)
        return 0;
    Window& w = *hold;
    if (message == WM_CREATE) {
        auto state = std::make_unique<ListBoxState>();
        state->hwnd = hwnd;
        w.control = std::move(state);
        return 0;
    }
    // Messages that arrive before WM_CREATE has set the state go to DefWindowProc.
    auto* state = dynamic_cast<ListBoxState*>(w.control.get());
    if (state == nullptr)
        return DefWindowProc(hwnd, message, wParam, lParam);
    LineList& list = state->list;
    // wParam is read as signed, so a -1 index stays -1.
    const int index = static_cast<int>(static_cast<std::intptr_t>(wParam));
    auto changed = [&]() { InvalidateRect(hwnd, nullptr, TRUE); };
    LRESULT result = 0;
    // After a line message, the top is clamped, because removing lines can leave it past the end.
    if (HandleLineMessage(kListBoxLines, list, state->current, (w.style & LBS_SORT) != 0, message,
                          wParam, lParam, result)) {
        list.ClampTop(Visible(hwnd));
        changed();
        return result;
    }
    switch (message) {
    case WM_PAINT:
        return PaintControl(hwnd, Paint);
    case WM_ERASEBKGND:
        return 1;
    case WM_SIZE:
        list.ClampTop(Visible(hwnd));
        changed();
        return 0;
    case LB_SETCURSEL:
        SelectOnly(*state, index);
        if (list.Valid(index))
            list.Reveal(index, Visible(hwnd));
        changed();
        // An invalid index clears the selection and answers LB_ERR.
        return list.Valid(index) ? index : LB_ERR;
    case LB_GETCURSEL:
        return state->current;
    // lParam names the line and wParam says select or deselect. A single-selection list clears
    // only when the line is -1 or the current one. In a multiple-selection list, -1 sets every
    // flag and leaves the caret where it is.
    case LB_SETSEL: {
        const int which = static_cast<int>(lParam);
        if (!MultiSelect(w)) {
            if (wParam)
                SelectOnly(*state, which);
            else if (which == -1 || which == state->current)
                SelectOnly(*state, -1);
        } else if (which == -1) {
            for (auto& l : list.lines)
                l.selected = wParam != 0;
        } else if (list.Valid(which)) {
            list.lines[static_cast<std::size_t>(which)].selected = wParam != 0;
            state->current = which;
        } else {
            return LB_ERR;
        }
        changed();
        return 0;
    }
    case LB_GETSEL:
        if (!list.Valid(index))
            return LB_ERR;
        return MultiSelect(w) ? list.lines[static_cast<std::size_t>(index)].selected
                              : index == state->current;
    // Counts the flagged lines; a single-selection list answers LB_ERR.
    case LB_GETSELCOUNT: {
        if (!MultiSelect(w))
            return LB_ERR;
        return std::count_if(list.lines.begin(), list.lines.end(),
                             [](const ListLine& l) { return l.selected; });
    }
    case LB_GETCARETINDEX:
        return state->current;
    case LB_GETTOPINDEX:
        return list.top;
    case LB_SETTOPINDEX:
        if (!list.Valid(index))
            return LB_ERR;
        // The requested top is then clamped to what the visible count allows.
        list.top = index;
        list.ClampTop(Visible(hwnd));
        changed();
        return 0;
    case LB_GETITEMHEIGHT:
        return kListLineHeight;
    case WM_LBUTTONDOWN: {
        // Taking focus can run other handlers, so the window may no longer be alive afterwards.
        if (GetFocus() != hwnd)
            SetFocus(hwnd);
        if (!w.alive)
            return 0;
        POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        RECT area = Area(hwnd);
        // A tap on the strip scrolls and never selects. Otherwise LBS_MULTIPLESEL toggles the
        // line, and the other styles replace the selection.
        if (TapLineScroll(hwnd, area, list, pt, state->pen)) {
            PaintNow(hwnd, Paint);
            return 0;
        }
        const int line = LineAt(area, list, pt);
        if (line >= 0)
            UserSelect(hwnd, w, *state, line, (w.style & LBS_MULTIPLESEL) != 0);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (DragLineScroll(Area(hwnd), list, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)},
                           state->pen))
            PaintNow(hwnd, Paint);
        return 0;
    case WM_TIMER:
        if (RepeatLineScroll(hwnd, wParam, Area(hwnd), list, state->pen))
            PaintNow(hwnd, Paint);
        return 0;
    case WM_LBUTTONUP:
        // Capture is released only when the strip had the pen and this window still holds it.
        if (StripPenUp(hwnd, state->pen) && GetCapture() == hwnd)
            ReleaseCapture();
        return 0;
    case WM_KEYDOWN: {
        const int key = static_cast<int>(wParam);
        if (key != VK_UP && key != VK_DOWN)
            return 0;
        int next = state->current < 0 ? 0 : state->current + (key == VK_DOWN ? 1 : -1);
        next = std::clamp(next, 0, std::max(list.Count() - 1, 0));
        if (list.Valid(next) && next != state->current)
            UserSelect(hwnd, w, *state, next, false);
        return 0;
    }
    case WM_SETFOCUS:
        // Repaints so that the focus frame appears.
        changed();
        if ((w.style & LBS_NOTIFY) && !QuietFocus())
            NotifyParent(w, LBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        // Losing focus ends any thumb drag.
        state->pen.dragging = false;
        changed();
        if ((w.style & LBS_NOTIFY) && !QuietFocus())
            NotifyParent(w, LBN_KILLFOCUS);
        return 0;
    case WM_ENABLE:
        changed();
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace winsys
