// Shared pieces of the built-in controls.
#pragma once

#include <string>
#include <vector>

#include "platform/window_internal.h"

namespace winsys {

inline constexpr int kListLineHeight = 18;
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
    LRESULT CopyText(int index, LPWSTR buffer) const;
    // Keeps `index` within the `visible` lines shown from `top`.
    void Reveal(int index, int visible);
    void ClampTop(int visible);
};

// Paints lines into `area` (client coordinates), `selected` by index, with a
// scroll strip on the right when not all lines fit.
void PaintLines(HDC hdc, const RECT& area, const LineList& list,
                const std::vector<bool>& highlighted, bool enabled);
bool LinesNeedScroll(const RECT& area, const LineList& list);
// Handles a pen tap on the scroll strip of a line area; true when it was one.
bool TapLineScroll(const RECT& area, LineList& list, POINT pt);
// The line under a point, or -1.
int LineAt(const RECT& area, const LineList& list, POINT pt);

template <typename T> T* StateOf(HWND hwnd) {
    Window* w = Find(hwnd);
    return w ? dynamic_cast<T*>(w->control.get()) : nullptr;
}

// Redraws a control at once (pressed states must show before the pen lifts).
void PaintNow(HWND hwnd, void (*paint)(HWND, HDC));

bool QuietFocus();

// Scroll strips: the position under a dragged thumb, and the thumb's top.
int ScrollPositionAt(const RECT& r, const ScrollState& s, int y, int grabOffset);
int ThumbTop(const RECT& r, const ScrollState& s);

} // namespace winsys
