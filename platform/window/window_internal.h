// Internal state of the window system, shared by its source files only.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window/window_api.h"
#include "platform/window/window_constants.h"
#include "platform/window/window_types.h"

// A program resource (gdi/resources.h) that the window system only passes on
// to the dialog manager.
struct DialogTemplate;

namespace winsys {

using Id = std::uintptr_t;

inline HWND ToHwnd(Id id) {
    return reinterpret_cast<HWND>(id);
}
inline Id ToId(HWND hwnd) {
    return reinterpret_cast<Id>(hwnd);
}

struct WindowClass {
    std::u16string name;
    WNDPROC proc = nullptr;
    UINT style = 0;
    HBRUSH background = nullptr;
    HICON icon = nullptr;
};

struct ScrollState {
    int min = 0;
    int max = 0;
    int page = 0;
    int pos = 0;
    int trackPos = 0;
    bool shown = false;
};

struct Window;

// Per-class state of a built-in control.
struct ControlState {
    virtual ~ControlState() = default;
    // Extra state for dumps (" checked", " sel=2" ...).
    virtual std::string Describe() const { return {}; }
    // The line showing a text (list boxes, combo boxes), or -1.
    virtual int FindLine(const std::u16string&) const { return -1; }
    // Where the pen reaches a line (client coordinates); false when it cannot
    // now (a closed combo box: its field must be tapped first).
    virtual bool LineRect(int, RECT*) { return false; }
    // The parts of the window (window coordinates) that hide what lies
    // beneath it; false when the whole window does.
    virtual bool OpaqueParts(const Window&, std::vector<RECT>&) const { return false; }
};

struct Window {
    Id id = 0;
    std::shared_ptr<WindowClass> cls;
    WNDPROC proc = nullptr;
    Id parent = 0; // child windows
    Id owner = 0;  // top-level windows
    DWORD style = 0;
    DWORD exStyle = 0;
    int controlId = 0;
    RECT rect{}; // parent's client coordinates, or screen for a top-level window
    std::u16string text;
    HFONT font = nullptr;
    LONG_PTR userData = 0;
    LONG_PTR dialogUser = 0;
    LONG_PTR messageResult = 0;
    DLGPROC dialogProc = nullptr;
    bool isDialog = false;
    std::vector<Id> children; // creation order, first is on top
    bool alive = true;
    bool destroying = false;
    bool hasUpdate = false;
    bool eraseUpdate = false;
    RECT update{}; // client coordinates
    Id savedFocus = 0;
    ScrollState vscroll;
    ScrollState hscroll;
    std::unique_ptr<ControlState> control;
    bool modalRunning = false;
    bool modalEnded = false;
    INT_PTR modalResult = 0;
    bool endRequested = false;
    int defaultId = 0; // DM_SETDEFID
    bool isMessageBox = false;
    // The keyboard has moved the focus in this window or one it holds or
    // owns (kept on the outermost): picture buttons show the focus mark.
    bool focusCues = false;
};

struct Timer {
    Id window;
    UINT_PTR id;
    UINT interval;
    std::int64_t due;
    TIMERPROC proc;
};

enum class InputKind { PenDown, PenMove, PenUp, KeyDown, KeyUp, Char };

struct InputEvent {
    InputKind kind;
    int x = 0; // screen coordinates, or the key / character
    int y = 0;
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    Id target = 0; // a pen event aimed at one window (scripted clicks)
};

struct System {
    std::map<Id, std::shared_ptr<Window>> windows;
    std::vector<std::shared_ptr<WindowClass>> classes;
    std::vector<Id> topLevels; // z-order, first is on top
    Id nextHandle = 0x10000;
    std::deque<MSG> posted;
    std::deque<InputEvent> input;
    bool quitPosted = false;
    int quitCode = 0;
    Id focus = 0;
    // The control the focus was last put on by the user or the program, not
    // by a dialog's own first focus nor its return on activation.
    Id chosenFocus = 0;
    Id active = 0;
    Id capture = 0;
    Id penTarget = 0;
    bool penDown = false;
    POINT lastPen{};
    std::vector<Timer> timers;
    unsigned geometry = 1; // bumped on every change of placement, visibility or z-order
    bool desktopDirty = true;
    RECT desktopUpdate{};
    int quietFocus = 0; // focus moves that send no control notifications
    bool ctrlDown = false;
    bool shiftDown = false;
    bool altDown = false;
    ShellState shell{};
};

System& Sys();

// Window lookup: null for a handle that is not (or no longer) a window.
Window* Find(HWND hwnd);
Window* Find(Id id);
std::shared_ptr<Window> Hold(HWND hwnd);

bool IsTopLevel(const Window& w);
RECT ScreenRect(const Window& w);       // window rectangle on the screen
RECT ClientScreenRect(const Window& w); // client rectangle on the screen
POINT ClientOrigin(const Window& w);
bool IsShownOnScreen(const Window& w); // visible with all its ancestors
Window* TopLevelOf(Window* w);
// A tap gives an owner-drawn button no focus, but a dialog may: its focus
// mark shows only once the keyboard has moved the focus in the program's
// window (the outermost of `w`'s parents and owners).
void ShowFocusCues(const Window& w);
bool FocusCuesShown(const Window& w);
bool HasFocus(const Window& w);
// The focus mark shows on the focused control, on a picture button only once
// the keyboard moved the focus in the program and the focus was put on it.
// Enter and Space press a button only while it shows the mark: never one that
// its dialog focused by itself, unseen.
bool ShowsFocusMark(const Window& w);
// A combo box whose list is open (it holds the pen while it is).
bool IsOpenDropDown(const Window& w);
bool IsDescendant(const Window& ancestor, const Window& w);
void BumpGeometry();
void InvalidateScreenArea(const RECT& area);
void NotifyParent(Window& control, WORD code);
void SetFocusInternal(Window* w, bool quiet);

// The pixels of the screen that a window owns: one bit for each pixel of
// `area` (screen coordinates, row by row, each row in whole words), set where
// the window may draw.
struct ScreenMask {
    RECT area{};
    int stride = 0; // words in a row
    std::vector<std::uint64_t> bits;

    bool Owns(int sx, int sy) const {
        const int x = sx - area.left;
        return (Row(sy)[x >> 6] >> (x & 63)) & 1;
    }
    // Calls fn(from, to) for each run of owned pixels [from, to) of row sy
    // within [left, right), which lies within the area.
    template <typename Fn> void ForEachRun(int sy, int left, int right, Fn&& fn) const {
        const std::uint64_t* row = Row(sy);
        const int end = right - area.left;
        for (int x = left - area.left; x < end;) {
            const int from = NextBit(row, x, end, true);
            if (from >= end)
                return;
            x = NextBit(row, from, end, false);
            fn(from + area.left, x + area.left);
        }
    }
    void Reset(const RECT& r); // all of r, owned
    void Cut(const RECT& r);   // r no longer owned

  private:
    const std::uint64_t* Row(int sy) const {
        return &bits[static_cast<std::size_t>(sy - area.top) * static_cast<std::size_t>(stride)];
    }
    // The first x in [x, end) whose bit is `owned`, or end.
    static int NextBit(const std::uint64_t* row, int x, int end, bool owned) {
        while (x < end) {
            std::uint64_t word = owned ? row[x >> 6] : ~row[x >> 6];
            word >>= (x & 63);
            if (word != 0)
                return std::min(x + std::countr_zero(word), end);
            x = (x | 63) + 1;
        }
        return end;
    }
};

// A window's mask, of its client area or of its whole window; empty when
// nothing of it shows. The desktop's is what no top-level window covers of
// `within`.
void ComputeMaskFor(const Window& w, bool wholeWindow, ScreenMask& mask);
void ComputeDesktopMask(const RECT& within, ScreenMask& mask);

// Built-in classes.
LRESULT StaticProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ButtonProc(HWND, UINT, WPARAM, LPARAM);
LRESULT EditProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ListBoxProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ComboBoxProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ScrollBarProc(HWND, UINT, WPARAM, LPARAM);
LRESULT DialogClassProc(HWND, UINT, WPARAM, LPARAM);
LRESULT MessageBoxClassProc(HWND, UINT, WPARAM, LPARAM);
void RegisterBuiltinClasses();
extern const char16_t kDialogClass[];

// Screen and clock.
int ScreenWidth();
int ScreenHeight();
std::int64_t NowMs();
void AdvanceClock(std::int64_t ms); // headless only
// The virtual clock stops here (some 146 million years on) instead of
// overflowing; a timer due up to 2^32 ms after it still has a later time.
inline constexpr std::int64_t kLastClockMs = INT64_MAX / 2;
// The time `ms` after `now`, held at the greatest time instead of wrapping.
std::int64_t ClockAfter(std::int64_t now, std::int64_t ms);

// Shared drawing helpers for the controls.
HFONT WindowFont(const Window& w);
// A control's text: "&" prefixes (when `prefix`) underline their character,
// tabs expand, and a line too long for `rect` is cut between characters.
void DrawControlText(HDC hdc, const std::u16string& text, RECT rect, UINT format, bool prefix);
HBRUSH ControlBackground(Window& w, HDC hdc, UINT ctlColorMessage);
void DrawBox(HDC hdc, const RECT& r, COLORREF frame, COLORREF fill);
void DrawVerticalScrollBar(HDC hdc, const RECT& r, const ScrollState& s, bool enabled,
                           COLORREF track = RGB(230, 230, 230));
bool ScrollBarHit(const RECT& r, const ScrollState& s, int y, WORD* code);

// A scroll arrow or page area held down acts again while the pen stays down:
// first after kScrollRepeatDelay, then every kScrollRepeatRate milliseconds,
// on the program's clock (a timer of the control's own).
inline constexpr UINT_PTR kScrollRepeatTimer = 0xC1A5;
inline constexpr UINT kScrollRepeatDelay = 400;
inline constexpr UINT kScrollRepeatRate = 100;
void StartScrollRepeat(HWND hwnd);
// On the control's WM_TIMER: true when the held part is to act again (the
// timer then runs on at the steady rate); false, with the timer gone, once
// the pen was lifted or the control lost it.
bool ScrollRepeatDue(HWND hwnd, WPARAM timer);
void StopScrollRepeat(HWND hwnd);

// Modal loop for a dialog; returns when the dialog ended or died.
void RunModalLoop(Window& dialog);
HWND CreateDialogFromTemplate(const DialogTemplate& t, HWND parent, DLGPROC proc, LPARAM param,
                              bool modal);
// Runs a created dialog modally over its owner; its EndDialog result, or -1
// when it died without one.
INT_PTR RunModal(HWND dialog, HWND owner);

// A text quoted for the transcript, on one line: \" \\ \n and \r escaped.
std::string Quoted(std::u16string_view text);

// Resets everything (tests).
void ResetAll();

} // namespace winsys
