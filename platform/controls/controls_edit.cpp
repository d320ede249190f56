// EDIT: single-line and multi-line text boxes, read-only ones included.
// EN_SETFOCUS and EN_KILLFOCUS come from a tap or a SetFocus call, never from
// focus that a dialog gives or gives back on its own; setting the text sends
// EN_UPDATE and EN_CHANGE before the call returns. A tap puts the caret where
// it lands and a drag selects; the caret and the selection show while the box
// has the focus. A multi-line box keeps its wrapped lines until its text, its
// width or its font change.
#include <algorithm>

#include "platform/controls/controls_internal.h"
#include "platform/gdi/gdi_internal.h"

namespace winsys {

namespace {

// The horizontal inset of the text inside the client area. The vertical inset is 1 pixel, and
// EM_GETMARGINS reports this value on both sides.
constexpr int kMargin = 2;

struct EditState : ControlState {
    // Both ends are indices into w.text. selStart may be greater than selEnd when the selection
    // was made backwards.
    int selStart = 0; // the end the selection grows from
    int selEnd = 0;   // the caret
    // Replace rejects any edit that would make the text longer than this.
    int limit = 30000;
    int firstLine = 0;      // multi-line: the top line shown
    int firstChar = 0;      // single-line: the first character shown
    bool selecting = false; // the pen is drawing a selection
    StripPen pen;
    // The wrapped lines of a multi-line box, and what they were laid out for.
    std::vector<TextLine> lines;
    // The cached lines are used only while linesValid holds and the width and font match. Every
    // change to the text clears linesValid.
    bool linesValid = false;
    int linesWidth = -1;
    HFONT linesFont = nullptr;
};

bool Multi(const Window& w) {
    return (w.style & ES_MULTILINE) != 0;
}

bool HasStrip(const Window& w) {
    // Only multi-line boxes get a strip; WS_VSCROLL on a single-line box has no effect here.
    return Multi(w) && (w.style & WS_VSCROLL);
}

// The client area inset by kMargin on each side and 1 pixel top and bottom, with the strip column
// removed.
RECT TextArea(HWND hwnd, const Window& w) {
    RECT r{};
    GetClientRect(hwnd, &r);
    InflateRect(&r, -kMargin, -1);
    if (HasStrip(w))
        r.right -= kScrollBarWidth;
    return r;
}

RECT StripArea(HWND hwnd) {
    RECT r{};
    GetClientRect(hwnd, &r);
    r.left = r.right - kScrollBarWidth;
    return r;
}

std::u16string Shown(const Window& w) {
    // Password boxes show one '*' per code unit. Only the single-line paths use Shown; the
    // multi-line paths measure and draw w.text.
    if (w.style & ES_PASSWORD)
        return std::u16string(w.text.size(), u'*');
    return w.text;
}

// A DC with the box's font, for measuring.
class MeasureDc {
  public:
    // Holds a window DC for its whole lifetime, with the box's font selected, and is not copyable
    // so the DC is released exactly once. The line height is at least 1, so VisibleLines and
    // IndexAt never divide by zero.
    MeasureDc(HWND hwnd, const Window& w) : hwnd_(hwnd), hdc_(GetDC(hwnd)) {
        SelectObject(hdc_, WindowFont(w));
        font_ = &DcFont(*FindDc(hdc_));
        TEXTMETRIC tm{};
        GetTextMetrics(hdc_, &tm);
        lineHeight_ = std::max<int>(tm.tmHeight, 1);
    }
    ~MeasureDc() { ReleaseDC(hwnd_, hdc_); }
    MeasureDc(const MeasureDc&) = delete;
    MeasureDc& operator=(const MeasureDc&) = delete;

    HDC Dc() const { return hdc_; }
    FontInstance& Font() const { return *font_; }
    int LineHeight() const { return lineHeight_; }
    int Width(std::u16string_view text) const { return RunWidth(*font_, text, 0); }

  private:
    HWND hwnd_;
    HDC hdc_;
    FontInstance* font_ = nullptr;
    int lineHeight_ = 1;
};

// Lays out the text again only when it has changed or when the width or font differ from the last
// layout. The returned reference points into state and is replaced by the next layout, so callers
// use it only within one step.
const std::vector<TextLine>& Lines(HWND hwnd, const Window& w, EditState& state,
                                   const MeasureDc& dc) {
    const RECT area = TextArea(hwnd, w);
    const int width = area.right - area.left;
    const HFONT font = WindowFont(w);
    if (!state.linesValid || state.linesWidth != width || state.linesFont != font) {
        state.lines = LayoutTextLines(dc.Font(), w.text, width, DT_WORDBREAK);
        state.linesValid = true;
        state.linesWidth = width;
        state.linesFont = font;
    }
    return state.lines;
}

int VisibleLines(HWND hwnd, const Window& w, const MeasureDc& dc) {
    const RECT area = TextArea(hwnd, w);
    return std::max((area.bottom - area.top) / dc.LineHeight(), 1);
}

// The line holding a character position (the last line a position at its end).
int LineOf(const std::vector<TextLine>& lines, int index) {
    auto it =
        std::upper_bound(lines.begin(), lines.end(), static_cast<std::size_t>(std::max(index, 0)),
                         [](std::size_t at, const TextLine& l) { return at < l.start; });
    return std::max(static_cast<int>(it - lines.begin()) - 1, 0);
}

// The character boundary nearest to x within text[from, to), x measured from
// the position of `from`.
int NearestBoundary(const MeasureDc& dc, std::u16string_view text, int from, int to, int x) {
    // Returns i as soon as x lies left of the midpoint of character i. For example, with advances
    // of 6 and 8, x = 2 gives from and x = 5 gives from+1. An x past every character gives to, and
    // a negative x gives from.
    int pen = 0;
    for (int i = from; i < to; ++i) {
        const int advance = CharAdvance(dc.Font(), text[static_cast<std::size_t>(i)]);
        if (x < pen + (advance + 1) / 2)
            return i;
        pen += advance;
    }
    return to;
}

int SelectionLow(const EditState& s) {
    return std::min(s.selStart, s.selEnd);
}
int SelectionHigh(const EditState& s) {
    return std::max(s.selStart, s.selEnd);
}

ScrollState StripState(const std::vector<TextLine>& lines, int visible, int first) {
    ScrollState s;
    s.max = static_cast<int>(lines.size()) - 1;
    s.page = visible;
    s.pos = first;
    return s;
}

// Draws text[from, to) at x, y, and its selected part again over the highlight.
void DrawRun(HDC hdc, const MeasureDc& dc, std::u16string_view text, int from, int to, int x, int y,
             int selLow, int selHigh, bool showSelection, COLORREF ink) {
    const std::u16string_view run = text.substr(static_cast<std::size_t>(from),
                                                static_cast<std::size_t>(std::max(to - from, 0)));
    SetTextColor(hdc, ink);
    ExtTextOut(hdc, x, y, 0, nullptr, run.data(), static_cast<UINT>(run.size()), nullptr);
    // a and b are the part of the selection inside this run. When they are empty, or the selection
    // is hidden, only the plain draw is done.
    const int a = std::max(selLow, from), b = std::min(selHigh, to);
    if (!showSelection || a >= b)
        return;
    // The band starts after the width of the run's text before the selection and is as wide as the
    // selected text.
    const int left = x + dc.Width(text.substr(static_cast<std::size_t>(from),
                                              static_cast<std::size_t>(a - from)));
    const int right =
        left + dc.Width(text.substr(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a)));
    RECT band{left, y, right, y + dc.LineHeight()};
    FillRect(hdc, &band, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    ExtTextOut(hdc, x, y, 0, &band, run.data(), static_cast<UINT>(run.size()), nullptr);
}

void Caret(HDC hdc, int x, int y, int height, COLORREF ink) {
    HBRUSH brush = CreateSolidBrush(ink);
    // The caret is a filled bar 1 pixel wide and one line tall.
    RECT caret{x, y, x + 1, y + height};
    FillRect(hdc, &caret, brush);
    DeleteObject(brush);
}

// Single line: the first character shown keeps the caret in view and the box
// as full as the text allows; a text that fits shows whole.
void ScrollToCaret(EditState& state, const MeasureDc& dc, std::u16string_view text, int width) {
    const int length = static_cast<int>(text.size());
    const int caret = std::clamp(state.selEnd, 0, length);
    // Keeping one pixel spare leaves room for the caret after the last character.
    if (dc.Width(text) <= width - 1) {
        state.firstChar = 0;
        return;
    }
    // firstChar is never past the caret, so the caret cannot fall left of the view.
    state.firstChar = std::clamp(state.firstChar, 0, caret);
    auto widthFrom = [&](int from, int to) {
        return dc.Width(
            text.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from)));
    };
    // First, characters are dropped from the left until the text from firstChar to the caret fits.
    while (state.firstChar < caret && widthFrom(state.firstChar, caret) > width - 1)
        ++state.firstChar;
    // Then earlier characters are brought back while the rest of the text still fits, so no gap is
    // left at the right.
    while (state.firstChar > 0 && widthFrom(state.firstChar - 1, length) <= width - 1)
        --state.firstChar;
}

void PaintSingle(HDC hdc, const Window& w, EditState& state, const MeasureDc& dc, RECT area,
                 COLORREF ink, bool showCaret, bool showSelection) {
    const std::u16string shown = Shown(w);
    const std::u16string_view text(shown);
    const int width = area.right - area.left;
    ScrollToCaret(state, dc, text, width);
    int x = area.left;
    const int all = dc.Width(text);
    // Centre and right alignment apply only when the whole text fits; scrolled text always starts
    // at the left edge.
    if (all <= width) {
        if (w.style & ES_CENTER)
            x += (width - all) / 2;
        else if (w.style & ES_RIGHT)
            x = area.right - all;
    }
    // Only whole characters show: the run stops before one that would be cut.
    int end = state.firstChar;
    for (int pen = 0; end < static_cast<int>(text.size()); ++end) {
        const int advance = CharAdvance(dc.Font(), text[static_cast<std::size_t>(end)]);
        if (pen + advance > width)
            break;
        pen += advance;
    }
    DrawRun(hdc, dc, text, state.firstChar, end, x, area.top, SelectionLow(state),
            SelectionHigh(state), showSelection, ink);
    if (showCaret) {
        // The caret is measured from firstChar, and ScrollToCaret has already made it visible.
        const int caret = std::clamp(state.selEnd, state.firstChar, static_cast<int>(text.size()));
        const int cx = x + dc.Width(text.substr(static_cast<std::size_t>(state.firstChar),
                                                static_cast<std::size_t>(caret - state.firstChar)));
        Caret(hdc, cx, area.top, dc.LineHeight(), ink);
    }
}

void PaintMulti(HWND hwnd, HDC hdc, const Window& w, EditState& state, const MeasureDc& dc,
                RECT area, COLORREF ink, bool showCaret, bool showSelection) {
    const std::vector<TextLine>& lines = Lines(hwnd, w, state, dc);
    const std::u16string_view text(w.text);
    const int height = dc.LineHeight();
    const int caretLine = LineOf(lines, state.selEnd);
    int y = area.top;
    // A negative firstLine is read as 0.
    for (int i = std::max(state.firstLine, 0);
         i < static_cast<int>(lines.size()) && y < area.bottom; ++i, y += height) {
        const TextLine& l = lines[static_cast<std::size_t>(i)];
        const int from = static_cast<int>(l.start), to = static_cast<int>(l.start + l.length);
        const int lineWidth = dc.Width(text.substr(l.start, l.length));
        int x = area.left;
        // Each wrapped line is aligned on its own, using its own width.
        if (w.style & ES_CENTER)
            x += (area.right - area.left - lineWidth) / 2;
        else if (w.style & ES_RIGHT)
            x = area.right - lineWidth;
        DrawRun(hdc, dc, text, from, to, x, y, SelectionLow(state), SelectionHigh(state),
                showSelection, ink);
        // Only the line holding the caret draws it, at the caret's position clamped into that
        // line.
        if (showCaret && i == caretLine) {
            const int caret = std::clamp(state.selEnd, from, to);
            const int cx =
                x + dc.Width(text.substr(l.start, static_cast<std::size_t>(caret - from)));
            Caret(hdc, cx, y, height, ink);
        }
    }
    if (HasStrip(w))
        DrawVerticalScrollBar(hdc, StripArea(hwnd),
                              StripState(lines, VisibleLines(hwnd, w, dc), state.firstLine),
                              !(w.style & WS_DISABLED));
}

void Paint(HWND hwnd, HDC hdc) {
    Window* w = Find(hwnd);
    auto* state = StateOf<EditState>(hwnd);
    if (w == nullptr || state == nullptr)
        return;
    RECT client{};
    GetClientRect(hwnd, &client);
    const bool readOnly = (w->style & ES_READONLY) != 0;
    // A read-only box asks its parent for colours with WM_CTLCOLORSTATIC, and an editable one with
    // WM_CTLCOLOREDIT.
    HBRUSH brush = ControlBackground(*w, hdc, readOnly ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
    FillRect(hdc, &client, brush);
    const COLORREF ink = (w->style & WS_DISABLED) ? GetSysColor(COLOR_GRAYTEXT) : GetTextColor(hdc);
    // The paint DC gets the font for drawing. Widths come from a separate MeasureDc that uses the
    // same font.
    SelectObject(hdc, WindowFont(*w));
    SetBkMode(hdc, TRANSPARENT);
    MeasureDc dc(hwnd, *w);
    const RECT area = TextArea(hwnd, *w);
    // Only a focused, editable box shows a caret. The selection also shows without focus when
    // ES_NOHIDESEL is set.
    const bool showCaret = HasFocus(*w) && !readOnly;
    const bool showSelection = HasFocus(*w) || (w->style & ES_NOHIDESEL);
    if (Multi(*w))
        PaintMulti(hwnd, hdc, *w, *state, dc, area, ink, showCaret, showSelection);
    else
        PaintSingle(hdc, *w, *state, dc, area, ink, showCaret, showSelection);
}

void Changed(Window& w) {
    // Hold keeps the record reachable while the parent is notified. The parent may destroy the box
    // on EN_UPDATE, so w.alive is checked before each later step.
    auto hold = Hold(ToHwnd(w.id));
    NotifyParent(w, EN_UPDATE);
    if (w.alive)
        NotifyParent(w, EN_CHANGE);
    if (w.alive)
        InvalidateRect(ToHwnd(w.id), nullptr, TRUE);
}

void ClampFirstLine(HWND hwnd, const Window& w, EditState& state) {
    if (!Multi(w))
        return;
    MeasureDc dc(hwnd, w);
    const int count = static_cast<int>(Lines(hwnd, w, state, dc).size());
    state.firstLine =
        std::clamp(state.firstLine, 0, std::max(count - VisibleLines(hwnd, w, dc), 0));
}

// Scrolls a multi-line box so that the caret's line shows.
void RevealCaret(HWND hwnd, const Window& w, EditState& state) {
    if (!Multi(w))
        return;
    MeasureDc dc(hwnd, w);
    const int line = LineOf(Lines(hwnd, w, state, dc), state.selEnd);
    const int visible = VisibleLines(hwnd, w, dc);
    // Scrolls as little as needed to bring the caret's line into view, then clamps.
    if (line < state.firstLine)
        state.firstLine = line;
    else if (line >= state.firstLine + visible)
        state.firstLine = line - visible + 1;
    ClampFirstLine(hwnd, w, state);
}

// Replaces the selection with the given text. If the result would pass the limit, only EN_MAXTEXT
// is sent and the text is left unchanged; the insertion is never cut short. For example, "abcdef"
// with selection 2..4 and with "X" becomes "abXef", with the caret at 3. The cache is cleared
// before RevealCaret so that it lays out the new text.
void Replace(HWND hwnd, Window& w, EditState& state, std::u16string_view with) {
    const int a = SelectionLow(state);
    const int b = SelectionHigh(state);
    std::u16string text = w.text;
    text.replace(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a), with);
    if (static_cast<int>(text.size()) > state.limit) {
        NotifyParent(w, EN_MAXTEXT);
        return;
    }
    w.text = text;
    state.linesValid = false;
    state.selStart = state.selEnd = a + static_cast<int>(with.size());
    RevealCaret(hwnd, w, state);
    Changed(w);
}

void ScrollLines(HWND hwnd, Window& w, EditState& state, int delta) {
    const int before = state.firstLine;
    state.firstLine += delta;
    ClampFirstLine(hwnd, w, state);
    // The box is repainted only when the top line actually moved.
    if (state.firstLine != before)
        InvalidateRect(hwnd, nullptr, TRUE);
}

// The character position under a point of the client area.
int IndexAt(HWND hwnd, const Window& w, EditState& state, POINT pt) {
    MeasureDc dc(hwnd, w);
    const RECT area = TextArea(hwnd, w);
    const std::u16string_view text(w.text);
    // A single-line box hit-tests the shown text, with the same alignment and firstChar as
    // PaintSingle, so a tap lands where the characters are drawn.
    if (!Multi(w)) {
        const std::u16string shown = Shown(w);
        int x = area.left;
        const int all = dc.Width(shown);
        if (all <= area.right - area.left) {
            if (w.style & ES_CENTER)
                x += (area.right - area.left - all) / 2;
            else if (w.style & ES_RIGHT)
                x = area.right - all;
        }
        return NearestBoundary(dc, shown, state.firstChar, static_cast<int>(shown.size()),
                               pt.x - x);
    }
    const std::vector<TextLine>& lines = Lines(hwnd, w, state, dc);
    // A point above the text area counts as row -1. Rows above the first line or below the last
    // clamp to those lines.
    const int row = pt.y < area.top ? -1 : (pt.y - area.top) / dc.LineHeight();
    const int line =
        std::clamp(state.firstLine + row, 0, std::max(static_cast<int>(lines.size()) - 1, 0));
    if (lines.empty())
        return 0;
    const TextLine& l = lines[static_cast<std::size_t>(line)];
    const int lineWidth = dc.Width(text.substr(l.start, l.length));
    int x = area.left;
    if (w.style & ES_CENTER)
        x += (area.right - area.left - lineWidth) / 2;
    else if (w.style & ES_RIGHT)
        x = area.right - lineWidth;
    return NearestBoundary(dc, text, static_cast<int>(l.start),
                           static_cast<int>(l.start + l.length), pt.x - x);
}

// The position one line up or down from the caret, at the same distance from
// the left.
int VerticalMove(HWND hwnd, const Window& w, EditState& state, int lines) {
    MeasureDc dc(hwnd, w);
    const std::vector<TextLine>& all = Lines(hwnd, w, state, dc);
    const std::u16string_view text(w.text);
    const int from = LineOf(all, state.selEnd);
    const TextLine& here = all[static_cast<std::size_t>(from)];
    // x is the caret's pixel distance from the start of its line.
    const int x = dc.Width(text.substr(
        here.start,
        static_cast<std::size_t>(std::max(state.selEnd - static_cast<int>(here.start), 0))));
    // Moves past the first or last line stop on that line.
    const int to = std::clamp(from + lines, 0, static_cast<int>(all.size()) - 1);
    const TextLine& there = all[static_cast<std::size_t>(to)];
    return NearestBoundary(dc, text, static_cast<int>(there.start),
                           static_cast<int>(there.start + there.length), x);
}

// One character to the left or right; a line break counts as one.
int Step(const std::u16string& text, int at, int direction) {
    const int length = static_cast<int>(text.size());
    if (direction < 0) {
        if (at <= 0)
            return 0;
        if (at >= 2 && text[static_cast<std::size_t>(at - 1)] == u'\n' &&
            text[static_cast<std::size_t>(at - 2)] == u'\r')
            return at - 2;
        return at - 1;
    }
    if (at >= length)
        return length;
    if (text[static_cast<std::size_t>(at)] == u'\r' && at + 1 < length &&
        text[static_cast<std::size_t>(at + 1)] == u'\n')
        return at + 2;
    return at + 1;
}

void OnChar(HWND hwnd, Window& w, EditState& state, char16_t c) {
    if (w.style & ES_READONLY)
        return;
    // Backspace with no selection selects the character before the caret, then deletes it through
    // Replace.
    if (c == 8) {
        if (state.selStart == state.selEnd && state.selEnd > 0)
            state.selStart = Step(w.text, state.selEnd, -1);
        if (state.selStart != state.selEnd)
            Replace(hwnd, w, state, u"");
        return;
    }
    // Enter adds a CR LF pair in a multi-line box and does nothing in a single-line box.
    if (c == u'\r') {
        if (Multi(w))
            Replace(hwnd, w, state, u"\r\n");
        return;
    }
    // Other control characters are ignored.
    if (c < 0x20)
        return;
    // The suite's programs hold every text as Latin-1 bytes: a character
    // beyond them would become another one when narrowed, so no box takes it.
    if (c > 0xFF)
        return;
    // ES_NUMBER accepts only ASCII digits, and the case styles change only ASCII letters.
    if ((w.style & ES_NUMBER) && (c < u'0' || c > u'9'))
        return;
    if ((w.style & ES_UPPERCASE) && c >= u'a' && c <= u'z')
        c = static_cast<char16_t>(c - 32);
    if ((w.style & ES_LOWERCASE) && c >= u'A' && c <= u'Z')
        c = static_cast<char16_t>(c + 32);
    Replace(hwnd, w, state, std::u16string(1, c));
}

// Moves the caret; Shift keeps the other end of the selection where it is.
void MoveCaret(EditState& state, int to, bool extend) {
    state.selEnd = to;
    if (!extend)
        state.selStart = to;
}

// GetKeyState is negative while a key is held. Each handled key moves the caret, and then the view
// is scrolled to the caret and repainted. That last step is skipped when the box was destroyed
// during a notification sent by Replace.
LRESULT OnKey(HWND hwnd, Window& w, EditState& state, int key) {
    const int length = static_cast<int>(w.text.size());
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    const bool readOnlyText = Multi(w) && (w.style & ES_READONLY);
    const bool collapsed = state.selStart == state.selEnd;
    switch (key) {
    case VK_LEFT:
        // Without Shift, an existing selection collapses to its left or right edge instead of
        // moving a character.
        MoveCaret(state,
                  !shift && !collapsed ? SelectionLow(state) : Step(w.text, state.selEnd, -1),
                  shift);
        break;
    case VK_RIGHT:
        MoveCaret(state,
                  !shift && !collapsed ? SelectionHigh(state) : Step(w.text, state.selEnd, 1),
                  shift);
        break;
    case VK_HOME:
    case VK_END: {
        int to = key == VK_HOME ? 0 : length;
        // Home and End go to the ends of the wrapped line in a multi-line box; with Ctrl, or in a
        // single-line box, they go to the ends of the whole text.
        if (Multi(w) && !ctrl) {
            MeasureDc dc(hwnd, w);
            const std::vector<TextLine>& lines = Lines(hwnd, w, state, dc);
            const TextLine& l = lines[static_cast<std::size_t>(LineOf(lines, state.selEnd))];
            to = static_cast<int>(key == VK_HOME ? l.start : l.start + l.length);
        }
        MoveCaret(state, to, shift);
        break;
    }
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT: {
        if (!Multi(w))
            return 0;
        int lines = key == VK_UP ? -1 : key == VK_DOWN ? 1 : 0;
        if (lines == 0) {
            MeasureDc dc(hwnd, w);
            // Page Up and Page Down move by the number of whole lines visible.
            lines = (key == VK_PRIOR ? -1 : 1) * VisibleLines(hwnd, w, dc);
        }
        // A read-only text is read by scrolling it.
        if (readOnlyText) {
            ScrollLines(hwnd, w, state, lines);
            return 0;
        }
        MoveCaret(state, VerticalMove(hwnd, w, state, lines), shift);
        break;
    }
    case VK_DELETE:
        if (!(w.style & ES_READONLY)) {
            // Delete with no selection selects the character after the caret, then removes it
            // through Replace.
            if (state.selStart == state.selEnd && state.selEnd < length)
                state.selEnd = Step(w.text, state.selEnd, 1);
            if (state.selStart != state.selEnd)
                Replace(hwnd, w, state, u"");
        }
        break;
    default:
        return 0;
    }
    if (w.alive) {
        RevealCaret(hwnd, w, state);
        InvalidateRect(hwnd, nullptr, TRUE);
    }
    return 0;
}

void OnPenDown(HWND hwnd, Window& w, EditState& state, POINT pt) {
    // A press on the strip scrolls one step at once, and held parts repeat through OnTimer. It
    // does not move the caret or take the focus.
    if (HasStrip(w)) {
        const RECT strip = StripArea(hwnd);
        int visible = 1;
        ScrollState s;
        {
            MeasureDc dc(hwnd, w);
            visible = VisibleLines(hwnd, w, dc);
            s = StripState(Lines(hwnd, w, state, dc), visible, state.firstLine);
        }
        WORD code = SB_ENDSCROLL;
        if (StripPenDown(hwnd, strip, s, pt, state.pen, &code)) {
            ScrollLines(hwnd, w, state, StripStep(code, visible));
            return;
        }
    }
    // Taking the focus can run parent notifications that destroy the box, so w.alive is checked
    // before going on.
    if (GetFocus() != hwnd)
        SetFocus(hwnd);
    if (!w.alive)
        return;
    MoveCaret(state, IndexAt(hwnd, w, state, pt), GetKeyState(VK_SHIFT) < 0);
    // A popup that the focus opened may have taken the pen's lift already.
    if (Sys().penDown) {
        state.selecting = true;
        SetCapture(hwnd);
    }
    InvalidateRect(hwnd, nullptr, TRUE);
}

void OnPenMove(HWND hwnd, Window& w, EditState& state, POINT pt) {
    // The point is recorded even when no drag is active, so the repeat check sees where the pen is
    // now.
    state.pen.at = pt;
    if (state.pen.dragging) {
        MeasureDc dc(hwnd, w);
        const ScrollState s =
            StripState(Lines(hwnd, w, state, dc), VisibleLines(hwnd, w, dc), state.firstLine);
        // While the thumb is dragged, the first line follows the pen, keeping the grab offset.
        const int first = StripDragPosition(StripArea(hwnd), s, pt, state.pen);
        ScrollLines(hwnd, w, state, first - state.firstLine);
        return;
    }
    if (!state.selecting)
        return;
    const int at = IndexAt(hwnd, w, state, pt);
    if (at != state.selEnd) {
        // A drag moves only the caret end; selStart stays where the press set it.
        state.selEnd = at;
        RevealCaret(hwnd, w, state);
        InvalidateRect(hwnd, nullptr, TRUE);
    }
}

// A held arrow or page area of the strip steps again.
void OnTimer(HWND hwnd, Window& w, EditState& state, WPARAM timer) {
    int visible = 1;
    ScrollState s;
    {
        // The scope releases this DC before ScrollLines takes its own.
        MeasureDc dc(hwnd, w);
        visible = VisibleLines(hwnd, w, dc);
        s = StripState(Lines(hwnd, w, state, dc), visible, state.firstLine);
    }
    // StripRepeatDue runs first so that a stale timer is killed even when the box has no strip.
    if (StripRepeatDue(hwnd, timer, StripArea(hwnd), s, state.pen) && HasStrip(w))
        ScrollLines(hwnd, w, state, StripStep(state.pen.held, visible));
}

} // namespace

LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Hold keeps the record alive for the whole call. A window that cannot be resolved gets 0.
    auto hold = Hold(hwnd);
    if (!hold)
        return 0;
    Window& w = *hold;
    if (message == WM_CREATE) {
        w.control = std::make_unique<EditState>();
        return 0;
    }
    // Messages that arrive before WM_CREATE has made the state go to DefWindowProc.
    auto* state = dynamic_cast<EditState*>(w.control.get());
    if (state == nullptr)
        return DefWindowProc(hwnd, message, wParam, lParam);
    const int length = static_cast<int>(w.text.size());
    // pt is worked out for every message but is meaningful only for the pen messages.
    const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
    case WM_PAINT:
        return PaintControl(hwnd, Paint);
    case WM_ERASEBKGND:
        return 1;
    case WM_SETTEXT: {
        // The text is set directly rather than through Replace, so the limit is not applied. The
        // caret and both scroll positions go back to the start.
        auto text = reinterpret_cast<LPCWSTR>(lParam);
        w.text = text ? std::u16string(text) : std::u16string();
        state->linesValid = false;
        state->selStart = state->selEnd = 0;
        state->firstLine = 0;
        state->firstChar = 0;
        Changed(w);
        return TRUE;
    }
    case WM_CHAR:
        OnChar(hwnd, w, *state, static_cast<char16_t>(wParam));
        return 0;
    case WM_KEYDOWN:
        return OnKey(hwnd, w, *state, static_cast<int>(wParam));
    case WM_LBUTTONDOWN:
        OnPenDown(hwnd, w, *state, pt);
        return 0;
    case WM_MOUSEMOVE:
        OnPenMove(hwnd, w, *state, pt);
        return 0;
    case WM_TIMER:
        OnTimer(hwnd, w, *state, wParam);
        return 0;
    case WM_LBUTTONUP:
        // StripPenUp is always called, so the repeat timer stops. The capture is released only
        // when this box holds it.
        if (StripPenUp(hwnd, state->pen) || state->selecting) {
            state->selecting = false;
            if (GetCapture() == hwnd)
                ReleaseCapture();
        }
        return 0;
    case WM_SETFOCUS:
        // The box is repainted in either case so that the caret and selection show or hide.
        InvalidateRect(hwnd, nullptr, TRUE);
        if (!QuietFocus())
            NotifyParent(w, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        // Losing focus ends any selection or thumb drag in progress.
        state->selecting = false;
        state->pen.dragging = false;
        InvalidateRect(hwnd, nullptr, TRUE);
        if (!QuietFocus())
            NotifyParent(w, EN_KILLFOCUS);
        return 0;
    case EM_GETSEL: {
        // Reports the low end first and the high end second, whichever end the caret is on.
        // MAKELONG keeps only 16 bits of each, so larger positions are exact only through the
        // optional DWORD pointers.
        const int a = SelectionLow(*state);
        const int b = SelectionHigh(*state);
        if (wParam != 0)
            *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(a);
        if (lParam != 0)
            *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(b);
        return MAKELONG(static_cast<unsigned>(a), static_cast<unsigned>(b));
    }
    case EM_SETSEL: {
        int a = static_cast<int>(static_cast<std::intptr_t>(wParam));
        int b = static_cast<int>(lParam);
        // A negative start collapses the selection onto the caret. A negative or too-large end
        // means the end of the text, so 0 and -1 select everything. The caret goes to the end
        // given in lParam.
        if (a < 0) {
            state->selStart = state->selEnd;
        } else {
            if (b < 0 || b > length)
                b = length;
            state->selStart = std::clamp(a, 0, length);
            state->selEnd = std::clamp(b, 0, length);
        }
        RevealCaret(hwnd, w, *state);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    }
    case EM_GETMARGINS:
        return MAKELONG(kMargin, kMargin);
    case EM_GETRECT:
        if (lParam != 0)
            *reinterpret_cast<RECT*>(lParam) = TextArea(hwnd, w);
        return 0;
    case EM_LIMITTEXT:
        // 0 means the largest limit. A new limit does not shorten text that is already longer.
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
    case EM_GETLINECOUNT: {
        // A single-line box always reports one line, and an empty multi-line box also reports one.
        if (!Multi(w))
            return 1;
        MeasureDc dc(hwnd, w);
        return std::max(static_cast<int>(Lines(hwnd, w, *state, dc).size()), 1);
    }
    case EM_GETFIRSTVISIBLELINE:
        return state->firstLine;
    case EM_LINESCROLL:
        // lParam gives the number of lines to scroll; wParam is not used.
        if (Multi(w))
            ScrollLines(hwnd, w, *state, static_cast<int>(lParam));
        return TRUE;
    case EM_SCROLL: {
        if (!Multi(w))
            return 0;
        int page = 1;
        {
            MeasureDc dc(hwnd, w);
            page = VisibleLines(hwnd, w, dc);
        }
        // Thumb codes step by 0, so they leave the view where it is.
        ScrollLines(hwnd, w, *state, StripStep(LOWORD(wParam), page));
        return TRUE;
    }
    case EM_REPLACESEL: {
        auto text = reinterpret_cast<LPCWSTR>(lParam);
        // A null pointer deletes the selection. The change goes through Replace, so the limit
        // applies and the read-only style does not stop it.
        Replace(hwnd, w, *state, text ? std::u16string_view(text) : std::u16string_view());
        return 0;
    }
    case WM_ENABLE:
        // The box is repainted so that the gray text of a disabled box shows or clears.
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace winsys
