// Helpers shared by the built-in controls: fonts, backgrounds, boxes, scroll
// strips and columns of list lines.
#include <algorithm>

#include "platform/controls/controls_internal.h"
#include "platform/gdi/gdi_internal.h"

namespace winsys {

// Boxes that have no font of their own draw with the stock system font.
HFONT WindowFont(const Window& w) {
    return w.font != nullptr ? w.font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

// The rectangle is taken by value, so the caller's rectangle stays the same whatever DrawTextWith
// does with the pointer. Tabs are always expanded, and '&' is read as a mnemonic prefix only when
// prefix is true; otherwise it is drawn as it is.
void DrawControlText(HDC hdc, const std::u16string& text, RECT rect, UINT format, bool prefix) {
    DrawTextWith(hdc, text, &rect, format | DT_EXPANDTABS | (prefix ? 0 : DT_NOPREFIX), true);
}

void DrawFocusFrame(HDC hdc, const RECT& r) {
    DrawFocusRect(hdc, &r);
}

namespace {

// Owners are made before what they own, so the walk ends.
Window* Outermost(const Window& w) {
    // The walk starts at the top-level window of w's own record. It then climbs each owner link,
    // jumping to that owner's top-level window. It stops at a window with no owner, or at an owner
    // id that Find cannot resolve, and returns the last window it reached.
    Window* at = TopLevelOf(Find(w.id));
    while (at != nullptr && at->owner != 0)
        if (Window* owner = Find(at->owner))
            at = TopLevelOf(owner);
        else
            break;
    return at;
}

} // namespace

// The flag lives on the outermost window, so every window in the same owner chain sees the same
// answer from FocusCuesShown.
void ShowFocusCues(const Window& w) {
    if (Window* outermost = Outermost(w))
        outermost->focusCues = true;
}

bool FocusCuesShown(const Window& w) {
    const Window* outermost = Outermost(w);
    return outermost != nullptr && outermost->focusCues;
}

bool HasFocus(const Window& w) {
    return w.id != 0 && Sys().focus == w.id;
}

// An owner-drawn button shows its focus mark only when cues are on and it is the window recorded
// as the chosen focus. Every other control shows the mark whenever it has the focus.
bool ShowsFocusMark(const Window& w) {
    if (!HasFocus(w))
        return false;
    const bool picture =
        w.cls != nullptr && w.cls->proc == ButtonProc && (w.style & BS_TYPEMASK) == BS_OWNERDRAW;
    return !picture || (FocusCuesShown(w) && Sys().chosenFocus == w.id);
}

// Black-on-white is set before the parent is asked, so a parent that answers can still change the
// colours on the DC. With no parent, or a null reply, the COLOR_WINDOW brush is used.
HBRUSH ControlBackground(Window& w, HDC hdc, UINT ctlColorMessage) {
    SetTextColor(hdc, RGB(0, 0, 0));
    SetBkColor(hdc, RGB(255, 255, 255));
    HBRUSH brush = nullptr;
    if (w.parent != 0)
        brush = reinterpret_cast<HBRUSH>(SendMessage(ToHwnd(w.parent), ctlColorMessage,
                                                     reinterpret_cast<WPARAM>(hdc),
                                                     reinterpret_cast<LPARAM>(ToHwnd(w.id))));
    if (brush == nullptr)
        brush = GetSysColorBrush(COLOR_WINDOW);
    return brush;
}

// The box is filled first and framed second, so the one-pixel frame stays on top. Both brushes are
// made for this call and deleted at once.
void DrawBox(HDC hdc, const RECT& r, COLORREF frame, COLORREF fill) {
    HBRUSH f = CreateSolidBrush(fill);
    FillRect(hdc, &r, f);
    DeleteObject(f);
    HBRUSH b = CreateSolidBrush(frame);
    FrameRect(hdc, &r, b);
    DeleteObject(b);
}

namespace {

// The fields are vertical pixel coordinates: arrow is the height of each arrow box, the track lies
// between the two arrow boxes, and the thumb lies inside the track.
struct ThumbGeometry {
    int arrow;
    int trackTop;
    int trackBottom;
    int thumbTop;
    int thumbBottom;
};

// For example, take a strip 16 wide and 100 high, with min 0, max 99, page 10 and pos 45. Then
// arrow = 16, track = 68 and span = 100. The thumb works out to 68*10/100 = 6, which is raised to
// 8. Next, last = 90 and range = 90, so offset = 60*45/90 = 30, and the thumb runs from
// trackTop+30 to trackTop+38.
ThumbGeometry Geometry(const RECT& r, const ScrollState& s) {
    ThumbGeometry g{};
    const int height = r.bottom - r.top;
    // Capping each arrow at half the height makes the two arrow boxes meet on a very short strip,
    // which leaves a track of zero.
    g.arrow = std::min(r.right - r.left, height / 2);
    g.trackTop = r.top + g.arrow;
    g.trackBottom = r.bottom - g.arrow;
    const int track = std::max(g.trackBottom - g.trackTop, 0);
    const long span = static_cast<long>(s.max) - s.min + 1;
    int thumb = track;
    // When the page covers the whole span, or the span is empty, the thumb fills the track. When
    // there is no page, the thumb gets the minimum size.
    if (span > 0 && s.page > 0 && s.page < span)
        thumb = static_cast<int>(track * static_cast<long>(s.page) / span);
    else if (span > 0 && s.page == 0)
        thumb = std::min(track, 8);
    // The thumb is never shorter than 8 pixels, unless the track itself is shorter.
    thumb = std::clamp(thumb, std::min(track, 8), track);
    // last is the highest position that still shows a full page. The thumb reaches the bottom of
    // the track at that position, not at max.
    const long last = s.max - std::max(s.page - 1, 0);
    const long range = last - s.min;
    int offset = 0;
    // When range is zero or less, the thumb sits at the top of the track.
    if (range > 0)
        offset = static_cast<int>((track - thumb) * static_cast<long>(s.pos - s.min) / range);
    g.thumbTop = g.trackTop + std::clamp(offset, 0, track - thumb);
    g.thumbBottom = g.thumbTop + thumb;
    return g;
}

// Draws four rows that are 1, 3, 5 and 7 pixels wide, centred on cx. For an up arrow, the rows run
// from cy-2 to cy+1 with the widest at the bottom. For a down arrow, the widest row is at the top.
void Arrow(HDC hdc, int cx, int cy, bool up, COLORREF colour) {
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ old = SelectObject(hdc, pen);
    for (int i = 0; i < 4; ++i) {
        const int y = up ? cy - 2 + i : cy + 1 - i;
        MoveToEx(hdc, cx - i, y, nullptr);
        LineTo(hdc, cx + i + 1, y);
    }
    SelectObject(hdc, old);
    DeleteObject(pen);
}

} // namespace

void DrawVerticalScrollBar(HDC hdc, const RECT& r, const ScrollState& s, bool enabled,
                           COLORREF track) {
    ThumbGeometry g = Geometry(r, s);
    // The whole strip is boxed in the track colour first. The arrow boxes and the thumb are then
    // painted over it.
    DrawBox(hdc, r, RGB(0, 0, 0), track);
    const COLORREF ink = enabled ? RGB(0, 0, 0) : RGB(160, 160, 160);
    DrawBox(hdc, RECT{r.left, r.top, r.right, g.trackTop}, RGB(0, 0, 0), RGB(212, 208, 200));
    DrawBox(hdc, RECT{r.left, g.trackBottom, r.right, r.bottom}, RGB(0, 0, 0), RGB(212, 208, 200));
    const int cx = (r.left + r.right) / 2;
    Arrow(hdc, cx, (r.top + g.trackTop) / 2, true, ink);
    Arrow(hdc, cx, (g.trackBottom + r.bottom) / 2, false, ink);
    // A disabled strip shows no thumb, and neither does one whose thumb has no height.
    if (enabled && g.thumbBottom > g.thumbTop)
        DrawBox(hdc, RECT{r.left, g.thumbTop, r.right, g.thumbBottom}, RGB(0, 0, 0),
                RGB(212, 208, 200));
}

// Maps a vertical coordinate to the scroll code of the part under it, using the same geometry the
// strip is drawn with. The x coordinate is not checked; callers test the strip rectangle first.
// When the function returns false, *code is left unchanged.
bool ScrollBarHit(const RECT& r, const ScrollState& s, int y, WORD* code) {
    ThumbGeometry g = Geometry(r, s);
    if (y < r.top || y >= r.bottom)
        return false;
    if (y < g.trackTop)
        *code = SB_LINEUP;
    else if (y >= g.trackBottom)
        *code = SB_LINEDOWN;
    else if (y < g.thumbTop)
        *code = SB_PAGEUP;
    else if (y >= g.thumbBottom)
        *code = SB_PAGEDOWN;
    else
        *code = SB_THUMBTRACK;
    return true;
}

void StartScrollRepeat(HWND hwnd) {
    // The first tick waits kScrollRepeatDelay. ScrollRepeatDue then re-arms the timer at
    // kScrollRepeatRate.
    SetTimer(hwnd, kScrollRepeatTimer, kScrollRepeatDelay, nullptr);
}

bool ScrollRepeatDue(HWND hwnd, WPARAM timer) {
    if (timer != kScrollRepeatTimer)
        return false;
    // A timer that outlives the press, because the pen was lifted or capture moved elsewhere,
    // kills itself here instead of stepping again.
    if (!Sys().penDown || GetCapture() != hwnd) {
        KillTimer(hwnd, kScrollRepeatTimer);
        return false;
    }
    SetTimer(hwnd, kScrollRepeatTimer, kScrollRepeatRate, nullptr);
    return true;
}

void StopScrollRepeat(HWND hwnd) {
    KillTimer(hwnd, kScrollRepeatTimer);
}

// This is the inverse of Geometry. It turns a thumb top at y - grabOffset into a position and
// rounds to the nearest one. With the numbers from Geometry (travel 60, last 90) and an offset of
// 30, it gives (30*90 + 30)/60 = 45.
int ScrollPositionAt(const RECT& r, const ScrollState& s, int y, int grabOffset) {
    ThumbGeometry g = Geometry(r, s);
    const int thumb = g.thumbBottom - g.thumbTop;
    const int travel = (g.trackBottom - g.trackTop) - thumb;
    const int last = s.max - std::max(s.page - 1, 0);
    if (travel <= 0 || last <= s.min)
        return s.min;
    const int offset = std::clamp(y - grabOffset - g.trackTop, 0, travel);
    return s.min +
           static_cast<int>((static_cast<long>(offset) * (last - s.min) + travel / 2) / travel);
}

int ThumbTop(const RECT& r, const ScrollState& s) {
    return Geometry(r, s).thumbTop;
}

bool StripPenDown(HWND hwnd, const RECT& strip, const ScrollState& s, POINT pt, StripPen& pen,
                  WORD* code) {
    // Only a press inside the strip starts tracking. The window takes the capture so that the
    // pen's moves and lift still reach it after leaving the strip.
    if (!PtInRect(&strip, pt) || !ScrollBarHit(strip, s, pt.y, code))
        return false;
    SetCapture(hwnd);
    pen.at = pt;
    if (*code == SB_THUMBTRACK) {
        pen.dragging = true;
        // grab is the distance from the thumb's top to the pen, so the thumb keeps the same point
        // under the pen while it is dragged.
        pen.grab = pt.y - ThumbTop(strip, s);
    } else {
        pen.held = *code;
        // The caller makes the first step itself; the timer only makes the repeats.
        StartScrollRepeat(hwnd);
    }
    return true;
}

bool StripRepeatDue(HWND hwnd, WPARAM timer, const RECT& strip, const ScrollState& s,
                    const StripPen& pen) {
    // A held value of SB_ENDSCROLL means the press was a thumb drag, or nothing at all, so there
    // is nothing to repeat.
    if (!ScrollRepeatDue(hwnd, timer) || pen.held == SB_ENDSCROLL)
        return false;
    // Only while the pen stays on the part it went down on: an arrow it has
    // not left, a page area the thumb has not reached.
    WORD code = SB_ENDSCROLL;
    // pen.at is the pen's latest point, which the move handlers keep up to date. The geometry is
    // rebuilt from the current state, so paging stops once the thumb has moved under the pen.
    return PtInRect(&strip, pen.at) && ScrollBarHit(strip, s, pen.at.y, &code) && code == pen.held;
}

// Always stops the repeat timer and clears the press. It returns whether a drag or held part was
// active, so the caller knows whether to release the capture.
bool StripPenUp(HWND hwnd, StripPen& pen) {
    StopScrollRepeat(hwnd);
    const bool had = pen.dragging || pen.held != SB_ENDSCROLL;
    pen.dragging = false;
    pen.held = SB_ENDSCROLL;
    return had;
}

int StripDragPosition(const RECT& strip, const ScrollState& s, POINT pt, const StripPen& pen) {
    return ScrollPositionAt(strip, s, pt.y, pen.grab);
}

int StripStep(WORD code, int page) {
    // Raising the page to at least 1 makes a page step always move. Thumb codes and any other
    // codes step by 0.
    page = std::max(page, 1);
    switch (code) {
    case SB_LINEUP:
        return -1;
    case SB_LINEDOWN:
        return 1;
    case SB_PAGEUP:
        return -page;
    case SB_PAGEDOWN:
        return page;
    default:
        return 0;
    }
}

// Null text inserts an empty line. With sorted set, upper_bound places the line after any lines
// with equal text, comparing code units case-sensitively, and the given index is ignored.
// Unsorted, any index outside 0..Count() appends. The function returns where the line went.
int LineList::Insert(int index, LPCWSTR text, bool sorted) {
    ListLine line;
    line.text = text ? std::u16string(text) : std::u16string();
    if (sorted) {
        auto it =
            std::upper_bound(lines.begin(), lines.end(), line,
                             [](const ListLine& a, const ListLine& b) { return a.text < b.text; });
        index = static_cast<int>(it - lines.begin());
    } else if (index < 0 || index > Count()) {
        index = Count();
    }
    lines.insert(lines.begin() + index, line);
    return index;
}

int LineList::FindExact(int after, LPCWSTR text) const {
    if (text == nullptr)
        return -1;
    std::u16string wanted(text);
    auto fold = [](char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c; };
    for (int k = 0; k < Count(); ++k) {
        const int i = (after + 1 + k) % Count();
        const std::u16string& t = lines[static_cast<std::size_t>(i)].text;
        if (t.size() == wanted.size() &&
            std::equal(t.begin(), t.end(), wanted.begin(),
                       [&](char16_t a, char16_t b) { return fold(a) == fold(b); }))
            return i;
    }
    return -1;
}

// Returns the first line whose text equals the given text exactly, case included, or -1 if none
// does.
int LineList::Find(const std::u16string& text) const {
    for (int i = 0; i < Count(); ++i)
        if (lines[static_cast<std::size_t>(i)].text == text)
            return i;
    return -1;
}

// With a null buffer, only the length is returned. Otherwise the buffer must hold the length plus
// one unit for the terminating zero. The result is the length without the terminator, or -1 for a
// bad index.
LRESULT LineList::CopyText(int index, LPWSTR buffer) const {
    if (!Valid(index))
        return -1;
    const std::u16string& t = lines[static_cast<std::size_t>(index)].text;
    if (buffer != nullptr) {
        std::copy(t.begin(), t.end(), buffer);
        buffer[t.size()] = 0;
    }
    return static_cast<LRESULT>(t.size());
}

void LineList::Reveal(int index, int visible) {
    if (!Valid(index) || visible <= 0)
        return;
    if (index < top)
        top = index;
    else if (index >= top + visible)
        top = index - visible + 1;
    ClampTop(visible);
}

void LineList::ClampTop(int visible) {
    // The largest top keeps the last page full. For example, 12 lines with 5 visible cap top at 7,
    // and a list shorter than the view keeps top at 0.
    top = std::clamp(top, 0, std::max(Count() - std::max(visible, 1), 0));
}

// Handles the line messages common to list-like controls, with each control supplying its own
// message numbers in ids. It returns false for any other message so the caller can handle it.
// current is the caller's current line index, kept pointing at the same line across inserts and
// removes.
bool HandleLineMessage(const LineMessageIds& ids, LineList& list, int& current, bool sorted,
                       UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    const int index = static_cast<int>(static_cast<std::intptr_t>(wParam));
    auto text = reinterpret_cast<LPCWSTR>(lParam);
    if (message == ids.add || message == ids.insert) {
        // Add appends, or inserts in sorted order when sorted is set. Insert always uses the given
        // index and never sorts.
        const int at =
            list.Insert(message == ids.add ? -1 : index, text, message == ids.add && sorted);
        // The current line moves down one place when a line goes in at or above it.
        if (current >= at)
            ++current;
        result = at;
    } else if (message == ids.remove) {
        if (!list.Valid(index)) {
            result = LB_ERR;
            return true;
        }
        list.lines.erase(list.lines.begin() + index);
        // Removing the current line leaves no current line; lines below the removed one move up by
        // one.
        if (current == index)
            current = -1;
        else if (current > index)
            --current;
        // Remove answers with the number of lines left.
        result = list.Count();
    } else if (message == ids.reset) {
        list.lines.clear();
        list.top = 0;
        current = -1;
        result = 0;
    } else if (message == ids.count) {
        result = list.Count();
    } else if (message == ids.getText) {
        result = list.CopyText(index, reinterpret_cast<LPWSTR>(lParam));
    } else if (message == ids.getTextLength) {
        result = list.Valid(index)
                     ? static_cast<LRESULT>(list.lines[static_cast<std::size_t>(index)].text.size())
                     : LB_ERR;
    } else if (message == ids.getData) {
        result = list.Valid(index) ? list.lines[static_cast<std::size_t>(index)].data : LB_ERR;
    } else if (message == ids.setData) {
        if (list.Valid(index))
            list.lines[static_cast<std::size_t>(index)].data = lParam;
        result = list.Valid(index) ? 0 : LB_ERR;
    } else if (message == ids.findExact) {
        result = list.FindExact(index, text);
    } else {
        return false;
    }
    return true;
}

// A box shorter than a line still shows its first line, as it does when
// lines are hidden below it.
bool LinesNeedScroll(const RECT& area, const LineList& list) {
    // For example, with room for three lines, a fourth line brings in the strip.
    return list.Count() > std::max<int>((area.bottom - area.top) / kListLineHeight, 1);
}

namespace {

RECT StripOf(const RECT& area) {
    return RECT{area.right - kScrollBarWidth, area.top, area.right, area.bottom};
}

// pos is the top line and page is the number of whole lines that fit, so the thumb's size and
// place follow the lines shown.
ScrollState StripState(const RECT& area, const LineList& list) {
    ScrollState s;
    s.min = 0;
    s.max = list.Count() - 1;
    s.page = (area.bottom - area.top) / kListLineHeight;
    s.pos = list.top;
    return s;
}

} // namespace

// highlighted may be shorter than the list; lines past its end are drawn unhighlighted. A disabled
// list draws gray text, even on highlighted lines. An empty list that has a focus line shows the
// frame on the first row. The DC's text colour is restored at the end.
void PaintLines(HDC hdc, const RECT& area, const LineList& list,
                const std::vector<bool>& highlighted, bool enabled, int focusLine) {
    const bool scroll = LinesNeedScroll(area, list);
    RECT text = area;
    if (scroll)
        text.right -= kScrollBarWidth;
    const COLORREF ink = GetTextColor(hdc);
    SetBkMode(hdc, TRANSPARENT);
    int y = area.top;
    // The loop starts at the top line and also draws a last line that is only partly inside the
    // area.
    for (int i = list.top; i < list.Count() && y < area.bottom; ++i, y += kListLineHeight) {
        RECT line{text.left, y, text.right, y + kListLineHeight};
        const bool hi = static_cast<std::size_t>(i) < highlighted.size() &&
                        highlighted[static_cast<std::size_t>(i)];
        if (hi) {
            HBRUSH b = GetSysColorBrush(COLOR_HIGHLIGHT);
            FillRect(hdc, &line, b);
        }
        SetTextColor(hdc, !enabled ? RGB(128, 128, 128)
                          : hi     ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                   : ink);
        RECT inner{line.left + 2, line.top, line.right - 1, line.bottom};
        DrawControlText(hdc, list.lines[static_cast<std::size_t>(i)].text, inner,
                        DT_SINGLELINE | DT_VCENTER, false);
        if (i == focusLine)
            DrawFocusFrame(hdc, line);
    }
    if (focusLine >= 0 && list.Count() == 0)
        DrawFocusFrame(hdc, RECT{text.left, area.top, text.right, area.top + kListLineHeight});
    SetTextColor(hdc, ink);
    if (scroll)
        DrawVerticalScrollBar(hdc, StripOf(area), StripState(area, list), enabled);
}

namespace {

// Moves the lines by one scroll code; true when the top line changed.
bool StepLines(const RECT& area, LineList& list, WORD code) {
    const int visible = (area.bottom - area.top) / kListLineHeight;
    const int before = list.top;
    // A page step moves by the number of whole lines visible.
    list.top += StripStep(code, visible);
    list.ClampTop(visible);
    return list.top != before;
}

} // namespace

// Returns true whenever the tap started tracking on the strip, even if the top did not change, so
// the caller does not read the tap as a tap on a line.
bool TapLineScroll(HWND hwnd, const RECT& area, LineList& list, POINT pt, StripPen& pen) {
    if (!LinesNeedScroll(area, list))
        return false;
    WORD code = SB_ENDSCROLL;
    if (!StripPenDown(hwnd, StripOf(area), StripState(area, list), pt, pen, &code))
        return false;
    StepLines(area, list, code);
    return true;
}

bool DragLineScroll(const RECT& area, LineList& list, POINT pt, StripPen& pen) {
    // The point is stored before the checks, so repeat checks see the latest point even when the
    // pen is not dragging.
    pen.at = pt;
    if (!pen.dragging || !LinesNeedScroll(area, list))
        return false;
    const int top = StripDragPosition(StripOf(area), StripState(area, list), pt, pen);
    if (top == list.top)
        return false;
    list.top = top;
    list.ClampTop((area.bottom - area.top) / kListLineHeight);
    return true;
}

bool RepeatLineScroll(HWND hwnd, WPARAM timer, const RECT& area, LineList& list,
                      const StripPen& pen) {
    if (!StripRepeatDue(hwnd, timer, StripOf(area), StripState(area, list), pen) ||
        !LinesNeedScroll(area, list))
        return false;
    return StepLines(area, list, pen.held);
}

// The strip column does not count as a line. Rows below the last line give -1.
int LineAt(const RECT& area, const LineList& list, POINT pt) {
    RECT text = area;
    if (LinesNeedScroll(area, list))
        text.right -= kScrollBarWidth;
    if (!PtInRect(&text, pt))
        return -1;
    const int i = list.top + (pt.y - area.top) / kListLineHeight;
    return list.Valid(i) ? i : -1;
}

LRESULT PaintControl(HWND hwnd, void (*paint)(HWND, HDC)) {
    PAINTSTRUCT ps{};
    HDC hdc = BeginPaint(hwnd, &ps);
    paint(hwnd, hdc);
    EndPaint(hwnd, &ps);
    return 0;
}

// Draws at once through a window DC instead of waiting for WM_PAINT, and only when the window is
// shown on screen.
void PaintNow(HWND hwnd, void (*paint)(HWND, HDC)) {
    Window* w = Find(hwnd);
    if (w == nullptr || !IsShownOnScreen(*w))
        return;
    HDC hdc = GetDC(hwnd);
    paint(hwnd, hdc);
    ReleaseDC(hwnd, hdc);
}

bool QuietFocus() {
    // A count rather than a flag, so quiet sections can nest.
    return Sys().quietFocus > 0;
}

} // namespace winsys
