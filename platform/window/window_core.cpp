// Window classes, windows, placement, z-order, visibility, activation and
// focus. Handles are ids from an ever-growing counter, so a destroyed
// window's handle never names another window.
#include <algorithm>
#include <cstring>

#include "platform/window/screen_metrics.h"
#include "platform/window/window_internal.h"

namespace winsys {

namespace {

// The device's default top-level placement: the screen less its taskbar and menu bar.
constexpr int kDefaultWidth = kScreenWidth;
constexpr int kDefaultHeight = 268;
constexpr int kCaptionHeight = 25;

bool SameNameNoCase(const std::u16string& a, LPCWSTR b) {
    if (b == nullptr)
        return false;
    std::size_t i = 0;
    for (; b[i] != 0; ++i) {
        if (i >= a.size())
            return false;
        char16_t x = a[i], y = b[i];
        if (x >= u'a' && x <= u'z')
            x = static_cast<char16_t>(x - 32);
        if (y >= u'a' && y <= u'z')
            y = static_cast<char16_t>(y - 32);
        if (x != y)
            return false;
    }
    return i == a.size();
}

std::shared_ptr<WindowClass> FindClass(LPCWSTR name) {
    if (name == nullptr || IS_INTRESOURCE(name))
        return nullptr;
    for (auto& c : Sys().classes)
        if (SameNameNoCase(c->name, name))
            return c;
    return nullptr;
}

bool Intersect(RECT& out, const RECT& a, const RECT& b) {
    out.left = std::max(a.left, b.left);
    out.top = std::max(a.top, b.top);
    out.right = std::min(a.right, b.right);
    out.bottom = std::min(a.bottom, b.bottom);
    if (out.left >= out.right || out.top >= out.bottom) {
        out = RECT{};
        return false;
    }
    return true;
}

// A list box draws its frame over its lines, so that its height holds whole
// lines of 18 pixels.
bool FramesItself(const Window& w) {
    return w.cls != nullptr && w.cls->proc == ListBoxProc;
}

int NonClientTop(const Window& w) {
    if ((w.style & WS_CAPTION) == WS_CAPTION)
        return kCaptionHeight;
    return ((w.style & WS_BORDER) && !FramesItself(w)) ? 1 : 0;
}

// A caption sits above the client area with no frame around it, so that a
// window at y -25 hides its caption above the screen and keeps the full width.
int NonClientSide(const Window& w) {
    return ((w.style & WS_BORDER) && (w.style & WS_CAPTION) != WS_CAPTION && !FramesItself(w)) ? 1
                                                                                               : 0;
}

std::vector<Id>& SiblingList(Window& w) {
    if (w.parent != 0) {
        if (Window* p = Find(w.parent))
            return p->children;
    }
    return Sys().topLevels;
}

void RemoveFromSiblings(Window& w) {
    auto& list = SiblingList(w);
    list.erase(std::remove(list.begin(), list.end(), w.id), list.end());
}

bool IsTopmost(Id id) {
    Window* w = Find(id);
    return w != nullptr && (w->exStyle & WS_EX_TOPMOST) != 0;
}

// Places a top-level window at the top of its band (topmost windows first).
void InsertTopLevelAtTop(Window& w) {
    auto& list = Sys().topLevels;
    list.erase(std::remove(list.begin(), list.end(), w.id), list.end());
    if (w.exStyle & WS_EX_TOPMOST) {
        list.insert(list.begin(), w.id);
        return;
    }
    auto it = std::find_if(list.begin(), list.end(), [](Id id) { return !IsTopmost(id); });
    list.insert(it, w.id);
}

void InvalidateTree(Window& w) {
    InvalidateRect(ToHwnd(w.id), nullptr, TRUE);
    for (Id c : w.children)
        if (Window* child = Find(c))
            InvalidateTree(*child);
}

bool CanActivate(const Window& w) {
    return w.alive && !w.destroying && (w.style & WS_VISIBLE) && !(w.style & WS_DISABLED) &&
           !(w.exStyle & WS_EX_NOACTIVATE);
}

// Labels that do not notify and group boxes let the pen through to what lies
// beneath them.
bool PenPassesThrough(const Window& w) {
    if (w.cls == nullptr)
        return false;
    if (w.cls->proc == StaticProc)
        return !(w.style & SS_NOTIFY);
    return w.cls->proc == ButtonProc && (w.style & BS_TYPEMASK) == BS_GROUPBOX;
}

void ActivateSomethingElse(Id leaving) {
    Window* gone = Find(leaving);
    Id owner = gone ? gone->owner : 0;
    Window* next = Find(owner);
    if (next == nullptr || !CanActivate(*next)) {
        next = nullptr;
        for (Id id : Sys().topLevels) {
            Window* t = Find(id);
            if (t != nullptr && t->id != leaving && CanActivate(*t)) {
                next = t;
                break;
            }
        }
    }
    if (Sys().active == leaving)
        Sys().active = 0;
    if (next != nullptr)
        SetActiveWindow(ToHwnd(next->id));
}

} // namespace

System& Sys() {
    static System system;
    return system;
}

Window* Find(Id id) {
    auto& map = Sys().windows;
    auto it = map.find(id);
    return it == map.end() ? nullptr : it->second.get();
}

Window* Find(HWND hwnd) {
    return Find(ToId(hwnd));
}

std::shared_ptr<Window> Hold(HWND hwnd) {
    auto& map = Sys().windows;
    auto it = map.find(ToId(hwnd));
    return it == map.end() ? nullptr : it->second;
}

bool IsTopLevel(const Window& w) {
    return w.parent == 0;
}

RECT ScreenRect(const Window& w) {
    RECT r = w.rect;
    if (w.parent != 0) {
        if (Window* p = Find(w.parent)) {
            POINT o = ClientOrigin(*p);
            OffsetRect(&r, o.x, o.y);
        }
    }
    return r;
}

POINT ClientOrigin(const Window& w) {
    RECT r = ScreenRect(w);
    return POINT{r.left + NonClientSide(w), r.top + NonClientTop(w)};
}

RECT ClientScreenRect(const Window& w) {
    RECT r = ScreenRect(w);
    r.left += NonClientSide(w);
    r.right -= NonClientSide(w);
    r.top += NonClientTop(w);
    r.bottom -= NonClientSide(w);
    if (r.right < r.left)
        r.right = r.left;
    if (r.bottom < r.top)
        r.bottom = r.top;
    return r;
}

bool IsShownOnScreen(const Window& w) {
    const Window* cur = &w;
    while (cur != nullptr) {
        if (!cur->alive || !(cur->style & WS_VISIBLE))
            return false;
        if (cur->parent == 0)
            return true;
        cur = Find(cur->parent);
    }
    return false;
}

Window* TopLevelOf(Window* w) {
    while (w != nullptr && w->parent != 0)
        w = Find(w->parent);
    return w;
}

bool IsDescendant(const Window& ancestor, const Window& w) {
    const Window* cur = &w;
    while (cur != nullptr) {
        if (cur->id == ancestor.id)
            return true;
        if (cur->parent == 0)
            return false;
        cur = Find(cur->parent);
    }
    return false;
}

void BumpGeometry() {
    ++Sys().geometry;
}

void InvalidateScreenArea(const RECT& area) {
    RECT screen{0, 0, ScreenWidth(), ScreenHeight()};
    RECT clipped{};
    if (!Intersect(clipped, area, screen))
        return;
    auto& s = Sys();
    if (s.desktopDirty)
        UnionRect(&s.desktopUpdate, &s.desktopUpdate, &clipped);
    else
        s.desktopUpdate = clipped;
    s.desktopDirty = true;
    for (auto& [id, w] : s.windows) {
        if (!IsShownOnScreen(*w))
            continue;
        RECT hit{};
        if (!Intersect(hit, ScreenRect(*w), clipped))
            continue;
        POINT o = ClientOrigin(*w);
        OffsetRect(&hit, -o.x, -o.y);
        InvalidateRect(ToHwnd(id), &hit, TRUE);
    }
}

namespace {

// The bits [from, to) of a word, from < to <= 64.
std::uint64_t BitSpan(int from, int to) {
    const std::uint64_t below = to == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << to) - 1;
    return below & ~((std::uint64_t{1} << from) - 1);
}

} // namespace

void ScreenMask::Cut(const RECT& r) {
    RECT c{};
    if (!Intersect(c, r, area))
        return;
    const int from = c.left - area.left;
    const int to = c.right - area.left;
    const std::size_t firstRow = static_cast<std::size_t>(c.top - area.top) * stride;
    const std::size_t lastRow = static_cast<std::size_t>(c.bottom - area.top) * stride;
    for (int x = from; x < to;) {
        const int wordEnd = std::min((x | 63) + 1, to);
        const std::uint64_t keep = ~BitSpan(x & 63, wordEnd - (x & ~63));
        for (std::size_t at = firstRow + (x >> 6); at < lastRow; at += stride)
            bits[at] &= keep;
        x = wordEnd;
    }
}

void ScreenMask::Reset(const RECT& r) {
    area = r;
    const int width = std::max<int>(r.right - r.left, 0);
    const int height = std::max<int>(r.bottom - r.top, 0);
    stride = (width + 63) / 64;
    bits.assign(static_cast<std::size_t>(stride) * height, ~std::uint64_t{0});
    // The bits past the right edge stay clear.
    if (width % 64 != 0)
        for (int y = 0; y < height; ++y)
            bits[static_cast<std::size_t>(y) * stride + stride - 1] = BitSpan(0, width % 64);
}

void ComputeMaskFor(const Window& w, bool wholeWindow, ScreenMask& mask) {
    mask.Reset(RECT{});
    if (!IsShownOnScreen(w))
        return;
    RECT clip = wholeWindow ? ScreenRect(w) : ClientScreenRect(w);
    RECT screen{0, 0, ScreenWidth(), ScreenHeight()};
    if (!Intersect(clip, clip, screen))
        return;
    for (const Window* a = w.parent ? Find(w.parent) : nullptr; a != nullptr;
         a = a->parent ? Find(a->parent) : nullptr) {
        if (!Intersect(clip, clip, ClientScreenRect(*a)))
            return;
    }
    mask.Reset(clip);
    // A window hides what lies beneath it, or only its opaque parts (a group box).
    std::vector<RECT> parts;
    auto cutWindow = [&](const Window& other) {
        const RECT r = ScreenRect(other);
        parts.clear();
        if (!other.control || !other.control->OpaqueParts(other, parts)) {
            mask.Cut(r);
            return;
        }
        for (RECT part : parts) {
            OffsetRect(&part, r.left, r.top);
            mask.Cut(part);
        }
    };
    for (Id c : w.children)
        if (Window* child = Find(c); child && (child->style & WS_VISIBLE))
            cutWindow(*child);
    const Window* cur = &w;
    while (cur != nullptr) {
        const std::vector<Id>* siblings = &Sys().topLevels;
        const Window* parent = cur->parent ? Find(cur->parent) : nullptr;
        if (parent != nullptr)
            siblings = &parent->children;
        for (Id s : *siblings) {
            if (s == cur->id)
                break;
            if (Window* sib = Find(s); sib && (sib->style & WS_VISIBLE))
                cutWindow(*sib);
        }
        cur = parent;
    }
}

void ComputeDesktopMask(const RECT& within, ScreenMask& mask) {
    RECT area{};
    Intersect(area, within, RECT{0, 0, ScreenWidth(), ScreenHeight()});
    mask.Reset(area);
    for (Id id : Sys().topLevels)
        if (Window* t = Find(id); t != nullptr && (t->style & WS_VISIBLE))
            mask.Cut(ScreenRect(*t));
}

void SetFocusInternal(Window* w, bool quiet) {
    auto& s = Sys();
    Id target = w ? w->id : 0;
    if (s.focus == target) {
        // Put where its dialog had given it: now it is chosen, and may show.
        if (!quiet && target != 0 && s.chosenFocus != target) {
            s.chosenFocus = target;
            InvalidateRect(ToHwnd(target), nullptr, TRUE);
        }
        return;
    }
    if (quiet)
        ++s.quietFocus;
    else
        s.chosenFocus = target;
    Id old = s.focus;
    s.focus = target;
    if (old != 0 && Find(old) != nullptr)
        SendMessage(ToHwnd(old), WM_KILLFOCUS, reinterpret_cast<WPARAM>(ToHwnd(target)), 0);
    if (target != 0 && s.focus == target && Find(target) != nullptr)
        SendMessage(ToHwnd(target), WM_SETFOCUS, reinterpret_cast<WPARAM>(ToHwnd(old)), 0);
    if (quiet)
        --s.quietFocus;
}

void NotifyParent(Window& control, WORD code) {
    if (control.parent == 0)
        return;
    SendMessage(ToHwnd(control.parent), WM_COMMAND,
                MAKEWPARAM(static_cast<unsigned>(control.controlId), code),
                reinterpret_cast<LPARAM>(ToHwnd(control.id)));
}

} // namespace winsys

using namespace winsys;

ATOM RegisterClass(const WNDCLASS* wc) {
    if (wc == nullptr || wc->lpszClassName == nullptr || IS_INTRESOURCE(wc->lpszClassName) ||
        wc->lpfnWndProc == nullptr)
        return 0;
    if (FindClass(wc->lpszClassName))
        return 0;
    auto c = std::make_shared<WindowClass>();
    c->name = wc->lpszClassName;
    c->proc = wc->lpfnWndProc;
    c->style = wc->style;
    c->background = wc->hbrBackground;
    c->icon = wc->hIcon;
    Sys().classes.push_back(c);
    return static_cast<ATOM>(Sys().classes.size());
}

BOOL UnregisterClass(LPCWSTR className, HINSTANCE) {
    auto c = FindClass(className);
    if (!c)
        return FALSE;
    auto& list = Sys().classes;
    list.erase(std::remove(list.begin(), list.end(), c), list.end());
    return TRUE;
}

HWND CreateWindowEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                    LPVOID param) {
    RegisterBuiltinClasses();
    auto cls = FindClass(className);
    if (!cls)
        return nullptr;
    auto& s = Sys();
    Window* parentWindow = Find(parent);
    if ((style & WS_CHILD) && parentWindow == nullptr)
        return nullptr;
    if (parent != nullptr && parentWindow == nullptr)
        return nullptr;
    auto w = std::make_shared<Window>();
    w->id = s.nextHandle++;
    w->cls = cls;
    w->proc = cls->proc;
    w->style = style;
    w->exStyle = exStyle;
    w->text = windowName ? std::u16string(windowName) : std::u16string();
    if (x == CW_USEDEFAULT) {
        x = 0;
        y = 0;
    }
    if (width == CW_USEDEFAULT) {
        width = ScreenWidth() == kScreenWidth ? kDefaultWidth : ScreenWidth() * 4 / 5;
        height = ScreenWidth() == kScreenWidth ? kDefaultHeight : ScreenHeight() * 4 / 5;
    }
    w->rect = RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)};
    if (style & WS_CHILD) {
        w->parent = parentWindow->id;
        w->controlId = static_cast<int>(reinterpret_cast<std::intptr_t>(menu));
        parentWindow->children.push_back(w->id);
    } else {
        if (Window* top = TopLevelOf(parentWindow))
            w->owner = top->id;
        s.windows[w->id] = w;
        InsertTopLevelAtTop(*w);
    }
    s.windows[w->id] = w;
    const bool visible = (style & WS_VISIBLE) != 0;
    w->style &= ~WS_VISIBLE;
    CREATESTRUCT cs{
        param,      instance,  menu,   parent, height, width, y, x, static_cast<LONG>(style),
        windowName, className, exStyle};
    HWND hwnd = ToHwnd(w->id);
    LRESULT created = SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs));
    if (!w->alive)
        return nullptr;
    if (created == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    if (visible && !(w->style & WS_VISIBLE))
        ShowWindow(hwnd, SW_SHOW);
    return w->alive ? hwnd : nullptr;
}

HWND CreateWindow(LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menu,
                          instance, param);
}

BOOL DestroyWindow(HWND hwnd) {
    auto hold = Hold(hwnd);
    if (!hold || hold->destroying)
        return FALSE;
    Window& w = *hold;
    auto& s = Sys();
    w.destroying = true;
    std::vector<Id> owned;
    for (Id id : s.topLevels)
        if (Window* t = Find(id); t && t->owner == w.id)
            owned.push_back(id);
    for (Id id : owned)
        DestroyWindow(ToHwnd(id));
    if (IsShownOnScreen(w)) {
        RECT area = ScreenRect(w);
        w.style &= ~WS_VISIBLE;
        BumpGeometry();
        InvalidateScreenArea(area);
    }
    w.style &= ~WS_VISIBLE;
    if (s.capture == w.id)
        s.capture = 0;
    SendMessage(hwnd, WM_DESTROY, 0, 0);
    std::vector<Id> children = w.children;
    for (Id c : children)
        DestroyWindow(ToHwnd(c));
    SendMessage(hwnd, WM_NCDESTROY, 0, 0);
    w.alive = false;
    RemoveFromSiblings(w);
    s.timers.erase(std::remove_if(s.timers.begin(), s.timers.end(),
                                  [&](const Timer& t) { return t.window == w.id; }),
                   s.timers.end());
    if (s.focus == w.id)
        s.focus = 0;
    if (s.capture == w.id)
        s.capture = 0;
    if (s.penTarget == w.id)
        s.penTarget = 0;
    s.windows.erase(w.id);
    BumpGeometry();
    if (w.modalRunning)
        w.modalEnded = true;
    if (s.active == w.id)
        ActivateSomethingElse(w.id);
    return TRUE;
}

BOOL IsWindow(HWND hwnd) {
    return Find(hwnd) != nullptr;
}

BOOL ShowWindow(HWND hwnd, int command) {
    Window* w = Find(hwnd);
    if (w == nullptr)
        return FALSE;
    const bool was = (w->style & WS_VISIBLE) != 0;
    if (command == SW_HIDE || command == SW_MINIMIZE) {
        if (!was)
            return FALSE;
        RECT area = ScreenRect(*w);
        const bool shown = IsShownOnScreen(*w);
        w->style &= ~WS_VISIBLE;
        BumpGeometry();
        if (shown)
            InvalidateScreenArea(area);
        // The control losing the focus hears of it, so that it drops its mark.
        if (Window* f = Find(Sys().focus); f && IsDescendant(*w, *f)) {
            SetFocusInternal(nullptr, true);
            w = Find(hwnd);
            if (w == nullptr)
                return TRUE;
        }
        if (Sys().active == w->id)
            ActivateSomethingElse(w->id);
        return TRUE;
    }
    if (!was) {
        w->style |= WS_VISIBLE;
        BumpGeometry();
        InvalidateTree(*w);
        SendMessage(hwnd, WM_SHOWWINDOW, TRUE, 0);
    }
    if (IsTopLevel(*w) && command != SW_SHOWNA && command != SW_SHOWNOACTIVATE &&
        !(w->style & WS_DISABLED) && !(w->exStyle & WS_EX_NOACTIVATE))
        SetActiveWindow(hwnd);
    return was ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hwnd) {
    Window* w = Find(hwnd);
    return w != nullptr && IsShownOnScreen(*w);
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
    auto hold = Hold(hwnd);
    if (!hold)
        return FALSE;
    Window& w = *hold;
    const bool shown = IsShownOnScreen(w);
    const RECT oldArea = ScreenRect(w);
    const RECT old = w.rect;
    RECT next = old;
    if (!(flags & SWP_NOMOVE))
        OffsetRect(&next, x - old.left, y - old.top);
    if (!(flags & SWP_NOSIZE)) {
        next.right = next.left + std::max(width, 0);
        next.bottom = next.top + std::max(height, 0);
    }
    w.rect = next;
    if (!(flags & SWP_NOZORDER)) {
        auto& list = SiblingList(w);
        if (IsTopLevel(w) && insertAfter == HWND_TOPMOST) {
            w.exStyle |= WS_EX_TOPMOST;
            InsertTopLevelAtTop(w);
        } else if (IsTopLevel(w) && insertAfter == HWND_NOTOPMOST) {
            w.exStyle &= ~WS_EX_TOPMOST;
            InsertTopLevelAtTop(w);
        } else if (insertAfter == HWND_TOP) {
            if (IsTopLevel(w))
                InsertTopLevelAtTop(w);
            else {
                list.erase(std::remove(list.begin(), list.end(), w.id), list.end());
                list.insert(list.begin(), w.id);
            }
        } else if (insertAfter == HWND_BOTTOM) {
            list.erase(std::remove(list.begin(), list.end(), w.id), list.end());
            list.push_back(w.id);
        } else if (Window* after = Find(insertAfter); after && after->id != w.id) {
            auto& siblings = SiblingList(w);
            if (std::find(siblings.begin(), siblings.end(), after->id) != siblings.end()) {
                siblings.erase(std::remove(siblings.begin(), siblings.end(), w.id), siblings.end());
                auto it = std::find(siblings.begin(), siblings.end(), after->id);
                siblings.insert(it + 1, w.id);
            }
        }
    }
    BumpGeometry();
    if (shown && !(flags & SWP_NOREDRAW)) {
        InvalidateScreenArea(oldArea);
        InvalidateTree(w);
    }
    const bool moved = old.left != next.left || old.top != next.top;
    const bool sized = (old.right - old.left) != (next.right - next.left) ||
                       (old.bottom - old.top) != (next.bottom - next.top);
    if (moved)
        SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(next.left, next.top));
    if (sized && w.alive) {
        RECT c{};
        GetClientRect(hwnd, &c);
        SendMessage(hwnd, WM_SIZE, 0, MAKELPARAM(c.right, c.bottom));
    }
    if (!w.alive)
        return TRUE;
    if (flags & SWP_HIDEWINDOW)
        ShowWindow(hwnd, SW_HIDE);
    else if (flags & SWP_SHOWWINDOW)
        ShowWindow(hwnd, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    else if (IsTopLevel(w) && !(flags & SWP_NOACTIVATE) && !(flags & SWP_NOZORDER) &&
             (w.style & WS_VISIBLE) && !(w.style & WS_DISABLED) && !(w.exStyle & WS_EX_NOACTIVATE))
        SetActiveWindow(hwnd);
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    return SetWindowPos(hwnd, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND hwnd) {
    return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
    Window* w = Find(hwnd);
    if (w == nullptr || rect == nullptr)
        return FALSE;
    *rect = ScreenRect(*w);
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
    Window* w = Find(hwnd);
    if (w == nullptr || rect == nullptr)
        return FALSE;
    RECT c = ClientScreenRect(*w);
    *rect = RECT{0, 0, c.right - c.left, c.bottom - c.top};
    return TRUE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    Window* w = Find(hwnd);
    if (w == nullptr)
        return FALSE;
    const BOOL wasDisabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
    if (enable)
        w->style &= ~WS_DISABLED;
    else
        w->style |= WS_DISABLED;
    if (wasDisabled != (enable ? FALSE : TRUE)) {
        if (!enable && Sys().focus == w->id) {
            SetFocusInternal(nullptr, true);
            if (!IsWindow(hwnd))
                return wasDisabled;
        }
        SendMessage(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
        InvalidateRect(hwnd, nullptr, TRUE);
    }
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
    Window* w = Find(hwnd);
    return w != nullptr && !(w->style & WS_DISABLED);
}

HWND SetFocus(HWND hwnd) {
    HWND previous = ToHwnd(Sys().focus);
    if (hwnd == nullptr) {
        SetFocusInternal(nullptr, false);
        return previous;
    }
    Window* w = Find(hwnd);
    if (w == nullptr || (w->style & WS_DISABLED))
        return nullptr;
    if (Window* top = TopLevelOf(w); top && Sys().active != top->id) {
        ++Sys().quietFocus;
        SetActiveWindow(ToHwnd(top->id));
        --Sys().quietFocus;
    }
    if (Find(hwnd) == nullptr)
        return nullptr;
    SetFocusInternal(Find(hwnd), false);
    return previous;
}

HWND GetFocus() {
    return ToHwnd(Sys().focus);
}

HWND GetActiveWindow() {
    return ToHwnd(Sys().active);
}

HWND SetActiveWindow(HWND hwnd) {
    auto& s = Sys();
    Window* w = TopLevelOf(Find(hwnd));
    if (w == nullptr)
        return nullptr;
    Id oldId = s.active;
    if (oldId == w->id)
        return ToHwnd(oldId);
    if (Window* old = Find(oldId)) {
        if (Window* f = Find(s.focus); f && IsDescendant(*old, *f))
            old->savedFocus = f->id;
    }
    s.active = w->id;
    HWND newHwnd = ToHwnd(w->id);
    if (Find(oldId) != nullptr)
        SendMessage(ToHwnd(oldId), WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0),
                    reinterpret_cast<LPARAM>(newHwnd));
    Window* now = Find(newHwnd);
    if (now == nullptr || s.active != now->id)
        return ToHwnd(oldId);
    SendMessage(newHwnd, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0),
                reinterpret_cast<LPARAM>(ToHwnd(oldId)));
    now = Find(newHwnd);
    if (now == nullptr || s.active != now->id)
        return ToHwnd(oldId);
    // Focus comes back quietly, and only to a control the user can tab to.
    Window* f = Find(s.focus);
    if (f == nullptr || !IsDescendant(*now, *f)) {
        Window* saved = Find(now->savedFocus);
        if (saved != nullptr && IsDescendant(*now, *saved) && (saved->style & WS_TABSTOP) &&
            !(saved->style & WS_DISABLED))
            SetFocusInternal(saved, true);
        else
            SetFocusInternal(now, true);
    }
    return ToHwnd(oldId);
}

BOOL SetForegroundWindow(HWND hwnd) {
    return SetActiveWindow(hwnd) != nullptr || IsWindow(hwnd);
}

HWND GetForegroundWindow() {
    return GetActiveWindow();
}

HWND SetCapture(HWND hwnd) {
    HWND old = ToHwnd(Sys().capture);
    if (Find(hwnd) != nullptr)
        Sys().capture = ToId(hwnd);
    return old;
}

BOOL ReleaseCapture() {
    Sys().capture = 0;
    return TRUE;
}

HWND GetCapture() {
    return ToHwnd(Sys().capture);
}

HWND GetParent(HWND hwnd) {
    Window* w = Find(hwnd);
    if (w == nullptr)
        return nullptr;
    return ToHwnd(w->parent != 0 ? w->parent : w->owner);
}

HWND GetWindow(HWND hwnd, UINT relation) {
    Window* w = Find(hwnd);
    if (w == nullptr)
        return nullptr;
    if (relation == GW_OWNER)
        return ToHwnd(w->owner);
    if (relation == GW_CHILD)
        return w->children.empty() ? nullptr : ToHwnd(w->children.front());
    auto& list = SiblingList(*w);
    auto it = std::find(list.begin(), list.end(), w->id);
    switch (relation) {
    case GW_HWNDFIRST:
        return list.empty() ? nullptr : ToHwnd(list.front());
    case GW_HWNDLAST:
        return list.empty() ? nullptr : ToHwnd(list.back());
    case GW_HWNDNEXT:
        return (it == list.end() || it + 1 == list.end()) ? nullptr : ToHwnd(*(it + 1));
    case GW_HWNDPREV:
        return (it == list.begin() || it == list.end()) ? nullptr : ToHwnd(*(it - 1));
    default:
        return nullptr;
    }
}

HWND GetDesktopWindow() {
    return nullptr;
}

HWND FindWindow(LPCWSTR className, LPCWSTR windowName) {
    for (Id id : Sys().topLevels) {
        Window* w = Find(id);
        if (w == nullptr)
            continue;
        if (className != nullptr && !SameNameNoCase(w->cls->name, className))
            continue;
        if (windowName != nullptr && w->text != windowName)
            continue;
        return ToHwnd(id);
    }
    return nullptr;
}

HWND WindowFromPoint(POINT pt) {
    for (Id id : Sys().topLevels) {
        Window* w = Find(id);
        if (w == nullptr || !(w->style & WS_VISIBLE) || !PtInRect(&w->rect, pt))
            continue;
        Window* cur = w;
        for (;;) {
            RECT client = ClientScreenRect(*cur);
            if (!PtInRect(&client, pt))
                break;
            Window* hit = nullptr;
            for (Id c : cur->children) {
                Window* child = Find(c);
                if (child == nullptr || !(child->style & WS_VISIBLE) || PenPassesThrough(*child))
                    continue;
                RECT r = ScreenRect(*child);
                if (PtInRect(&r, pt)) {
                    hit = child;
                    break;
                }
            }
            if (hit == nullptr)
                break;
            cur = hit;
        }
        return ToHwnd(cur->id);
    }
    return nullptr;
}

BOOL IsChild(HWND parent, HWND hwnd) {
    Window* p = Find(parent);
    Window* w = Find(hwnd);
    return p != nullptr && w != nullptr && p != w && w->parent != 0 && IsDescendant(*p, *w);
}

BOOL ScreenToClient(HWND hwnd, POINT* point) {
    Window* w = Find(hwnd);
    if (w == nullptr || point == nullptr)
        return FALSE;
    POINT o = ClientOrigin(*w);
    point->x -= o.x;
    point->y -= o.y;
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, POINT* point) {
    Window* w = Find(hwnd);
    if (w == nullptr || point == nullptr)
        return FALSE;
    POINT o = ClientOrigin(*w);
    point->x += o.x;
    point->y += o.y;
    return TRUE;
}

int GetWindowText(HWND hwnd, LPWSTR buffer, int size) {
    if (buffer == nullptr || size <= 0 || Find(hwnd) == nullptr) {
        if (buffer != nullptr && size > 0)
            buffer[0] = 0;
        return 0;
    }
    return static_cast<int>(
        SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd) {
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

BOOL SetWindowText(HWND hwnd, LPCWSTR text) {
    return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) != 0;
}

LONG_PTR GetWindowLongPtr(HWND hwnd, int index) {
    Window* w = Find(hwnd);
    if (w == nullptr)
        return 0;
    switch (index) {
    case GWL_STYLE:
        return static_cast<LONG_PTR>(w->style);
    case GWL_EXSTYLE:
        return static_cast<LONG_PTR>(w->exStyle);
    case GWL_ID:
        return w->controlId;
    case GWL_USERDATA:
        return w->userData;
    case GWL_WNDPROC:
        return reinterpret_cast<LONG_PTR>(w->proc);
    case DWL_MSGRESULT:
        return w->messageResult;
    case DWL_DLGPROC:
        return reinterpret_cast<LONG_PTR>(w->dialogProc);
    case DWL_USER:
        return w->dialogUser;
    default:
        return 0;
    }
}

LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value) {
    Window* w = Find(hwnd);
    if (w == nullptr)
        return 0;
    LONG_PTR old = GetWindowLongPtr(hwnd, index);
    switch (index) {
    case GWL_STYLE: {
        const DWORD keepVisible = w->style & WS_VISIBLE;
        w->style = (static_cast<DWORD>(value) & ~WS_VISIBLE) | keepVisible;
        BumpGeometry();
        InvalidateRect(hwnd, nullptr, TRUE);
        break;
    }
    case GWL_EXSTYLE:
        w->exStyle = static_cast<DWORD>(value);
        break;
    case GWL_ID:
        w->controlId = static_cast<int>(value);
        break;
    case GWL_USERDATA:
        w->userData = value;
        break;
    case GWL_WNDPROC:
        if (value != 0)
            w->proc = reinterpret_cast<WNDPROC>(value);
        break;
    case DWL_MSGRESULT:
        w->messageResult = value;
        break;
    case DWL_DLGPROC:
        w->dialogProc = reinterpret_cast<DLGPROC>(value);
        break;
    case DWL_USER:
        w->dialogUser = value;
        break;
    default:
        return 0;
    }
    return old;
}

LONG_PTR GetWindowLong(HWND hwnd, int index) {
    return GetWindowLongPtr(hwnd, index);
}

LONG_PTR SetWindowLong(HWND hwnd, int index, LONG_PTR value) {
    return SetWindowLongPtr(hwnd, index, value);
}

int GetDlgCtrlID(HWND hwnd) {
    Window* w = Find(hwnd);
    return w ? w->controlId : 0;
}

int GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXSCREEN:
        return ScreenWidth();
    case SM_CYSCREEN:
        return ScreenHeight();
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
        return 13;
    case SM_CYCAPTION:
        return kCaptionHeight;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXICON:
    case SM_CYICON:
        return 32;
    case SM_CYMENU:
        return 26;
    default:
        return 0;
    }
}

SHORT GetKeyState(int key) {
    bool down = false;
    if (key == VK_CONTROL)
        down = Sys().ctrlDown;
    else if (key == VK_SHIFT)
        down = Sys().shiftDown;
    else if (key == VK_MENU)
        down = Sys().altDown;
    return down ? static_cast<SHORT>(-32768) : 0;
}

DWORD GetMessagePos() {
    POINT p = Sys().lastPen;
    return static_cast<DWORD>(MAKELONG(static_cast<unsigned>(p.x), static_cast<unsigned>(p.y)));
}

HCURSOR LoadCursor(HINSTANCE, const void* name) {
    return name != nullptr ? reinterpret_cast<HCURSOR>(static_cast<std::uintptr_t>(0x7F00))
                           : nullptr;
}

BOOL SHFullScreen(HWND, DWORD state) {
    auto& shell = Sys().shell;
    if (state & SHFS_HIDETASKBAR)
        shell.taskbarHidden = true;
    if (state & SHFS_SHOWTASKBAR)
        shell.taskbarHidden = false;
    if (state & SHFS_HIDESIPBUTTON)
        shell.inputPanelButtonHidden = true;
    if (state & SHFS_SHOWSIPBUTTON)
        shell.inputPanelButtonHidden = false;
    if (state & SHFS_HIDESTARTICON)
        shell.startIconHidden = true;
    if (state & SHFS_SHOWSTARTICON)
        shell.startIconHidden = false;
    return TRUE;
}

BOOL SipShowIM(DWORD state) {
    Sys().shell.inputPanelShown = (state & SIPF_ON) != 0;
    return TRUE;
}

ShellState GetShellState() {
    return Sys().shell;
}

// Rectangles.
BOOL SetRect(RECT* r, int left, int top, int right, int bottom) {
    if (r == nullptr)
        return FALSE;
    *r = RECT{left, top, right, bottom};
    return TRUE;
}

BOOL SetRectEmpty(RECT* r) {
    return SetRect(r, 0, 0, 0, 0);
}

BOOL CopyRect(RECT* target, const RECT* source) {
    if (target == nullptr || source == nullptr)
        return FALSE;
    *target = *source;
    return TRUE;
}

BOOL IsRectEmpty(const RECT* r) {
    return r == nullptr || r->right <= r->left || r->bottom <= r->top;
}

BOOL PtInRect(const RECT* r, POINT p) {
    return r != nullptr && p.x >= r->left && p.x < r->right && p.y >= r->top && p.y < r->bottom;
}

BOOL OffsetRect(RECT* r, int dx, int dy) {
    if (r == nullptr)
        return FALSE;
    r->left += dx;
    r->right += dx;
    r->top += dy;
    r->bottom += dy;
    return TRUE;
}

BOOL InflateRect(RECT* r, int dx, int dy) {
    if (r == nullptr)
        return FALSE;
    r->left -= dx;
    r->right += dx;
    r->top -= dy;
    r->bottom += dy;
    return TRUE;
}

BOOL IntersectRect(RECT* target, const RECT* a, const RECT* b) {
    if (target == nullptr || a == nullptr || b == nullptr)
        return FALSE;
    return Intersect(*target, *a, *b) ? TRUE : FALSE;
}

BOOL UnionRect(RECT* target, const RECT* a, const RECT* b) {
    if (target == nullptr || a == nullptr || b == nullptr)
        return FALSE;
    if (IsRectEmpty(a)) {
        *target = *b;
    } else if (IsRectEmpty(b)) {
        *target = *a;
    } else {
        *target = RECT{std::min(a->left, b->left), std::min(a->top, b->top),
                       std::max(a->right, b->right), std::max(a->bottom, b->bottom)};
    }
    return !IsRectEmpty(target);
}

BOOL EqualRect(const RECT* a, const RECT* b) {
    return a != nullptr && b != nullptr && a->left == b->left && a->top == b->top &&
           a->right == b->right && a->bottom == b->bottom;
}
