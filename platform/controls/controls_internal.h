// Shared pieces of the built-in controls.
#pragma once

#include <string>
#include <vector>

#include "platform/window/screen_metrics.h"
#include "platform/window/window_internal.h"

namespace winsys {

inline constexpr int kScrollBarWidth = 13;

struct ListLine {
    std::u16string text;
    LPARAM data = 0;
    bool selected = false;
};

// A column of list lines: the list box, and a combo box's dropped list.
struct LineList {
    std::vector<ListLine> lines;
    int top = 0;

    int Count() const { return static_cast<int>(lines.size()); }
    bool Valid(int i) const { return i >= 0 && i < Count(); }
    int Insert(int index, LPCWSTR text, bool sorted);
    int FindExact(int after, LPCWSTR text) const;
    int Find(const std::u16string& text) const; // exact, case kept; -1 when none
    LRESULT CopyText(int index, LPWSTR buffer) const;
    // Keeps `index` within the `visible` lines shown from `top`.
    void Reveal(int index, int visible);
    void ClampTop(int visible);
};

// The messages that keep the lines of a list box or of a combo box.
struct LineMessageIds {
    UINT add, insert, remove, reset, count, getText, getTextLength, getData, setData, findExact;
};
inline constexpr LineMessageIds kListBoxLines{
    LB_ADDSTRING, LB_INSERTSTRING, LB_DELETESTRING, LB_RESETCONTENT, LB_GETCOUNT,
    LB_GETTEXT,   LB_GETTEXTLEN,   LB_GETITEMDATA,  LB_SETITEMDATA,  LB_FINDSTRINGEXACT};
inline constexpr LineMessageIds kComboBoxLines{
    CB_ADDSTRING, CB_INSERTSTRING, CB_DELETESTRING, CB_RESETCONTENT, CB_GETCOUNT,
    CB_GETLBTEXT, CB_GETLBTEXTLEN, CB_GETITEMDATA,  CB_SETITEMDATA,  CB_FINDSTRINGEXACT};

// Handles one of those messages (the lines change, `current` follows its
// line); true, with the result, when the message was one of them.
bool HandleLineMessage(const LineMessageIds& ids, LineList& list, int& current, bool sorted,
                       UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

// The pen on a scroll strip: while `dragging`, the thumb follows it, held
// `grab` pixels below the thumb's top; an arrow or page area it went down on
// is `held` (SB_ENDSCROLL when none) and acts again while the pen stays on
// it. `at` is where the pen is now, in the strip's terms.
struct StripPen {
    bool dragging = false;
    int grab = 0;
    WORD held = SB_ENDSCROLL;
    POINT at{};
};

// Paints lines into `area` (client coordinates), `highlighted` by index, in
// the DC's text colour, with a scroll strip on the right when lines are
// hidden (a box shorter than a line shows one); `focusLine` (or -1) gets the
// focus frame.
void PaintLines(HDC hdc, const RECT& area, const LineList& list,
                const std::vector<bool>& highlighted, bool enabled, int focusLine = -1);
bool LinesNeedScroll(const RECT& area, const LineList& list);
// Handles a pen down on the scroll strip of a line area (an arrow or the
// track, which steps and repeats, or the thumb, which starts a drag); true
// when it was on the strip.
bool TapLineScroll(HWND hwnd, const RECT& area, LineList& list, POINT pt, StripPen& pen);
// Follows the pen over a line area's strip; true when a dragged thumb moved
// the top line.
bool DragLineScroll(const RECT& area, LineList& list, POINT pt, StripPen& pen);
// On the control's WM_TIMER: steps the lines again for a held arrow or page
// area; true when the top line changed.
bool RepeatLineScroll(HWND hwnd, WPARAM timer, const RECT& area, LineList& list,
                      const StripPen& pen);
// The line under a point, or -1.
int LineAt(const RECT& area, const LineList& list, POINT pt);

// A pen down on a vertical strip: the scroll code it means. The control takes
// the pen; the thumb starts a drag, an arrow or page area the repeat. False
// when the point is off the strip.
bool StripPenDown(HWND hwnd, const RECT& strip, const ScrollState& s, POINT pt, StripPen& pen,
                  WORD* code);
// On the control's WM_TIMER: true when the held part is to act again (the pen
// is down and still on it).
bool StripRepeatDue(HWND hwnd, WPARAM timer, const RECT& strip, const ScrollState& s,
                    const StripPen& pen);
// The pen lifted: the drag and the repeat end. True when the strip had the
// pen (the control then lets it go).
bool StripPenUp(HWND hwnd, StripPen& pen);
// The position under a dragged thumb.
int StripDragPosition(const RECT& strip, const ScrollState& s, POINT pt, const StripPen& pen);
// How far a scroll code moves, with `page` lines to a page.
int StripStep(WORD code, int page);

template <typename T> T* StateOf(HWND hwnd) {
    Window* w = Find(hwnd);
    return w ? dynamic_cast<T*>(w->control.get()) : nullptr;
}

// A control's WM_PAINT: its whole client area drawn by `paint`.
LRESULT PaintControl(HWND hwnd, void (*paint)(HWND, HDC));

// Redraws a control at once (pressed states must show before the pen lifts).
void PaintNow(HWND hwnd, void (*paint)(HWND, HDC));

bool QuietFocus();

// The dotted frame that marks the focused push button, check box, list line
// or combo field.
void DrawFocusFrame(HDC hdc, const RECT& r);

// Scroll strips: the position under a dragged thumb, and the thumb's top.
int ScrollPositionAt(const RECT& r, const ScrollState& s, int y, int grabOffset);
int ThumbTop(const RECT& r, const ScrollState& s);

} // namespace winsys
