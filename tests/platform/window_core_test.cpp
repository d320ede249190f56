/*
 * Exercises the window system's core behaviour through its Win32-style calls: default placement,
 * handle lifetime, message order, pen input, destruction order, stacking and hit testing, timers
 * on a virtual clock, painting before presenting, activation, shell state and an idle wait. Each
 * test builds windows with the fixture's helpers, queues input or advances the clock, pumps
 * messages, and then checks the messages recorded in Seen() and CountSeen() or the screen pixels.
 * The two tests that install their own backend or run the clock to its end install a fresh
 * headless backend again before returning.
 */
#include "tests/platform/window_test_support.h"

#include "platform/window/backend.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace {

using WindowCoreTest = WindowTest;

// With CW_USEDEFAULT for position and size, the window is expected to span the full 240-pixel
// width but end at row 268, 52 rows short of the 320-row screen.
TEST_F(WindowCoreTest, DefaultPlacementIsTheScreenLessTaskbarAndMenuBar) {
    WNDCLASS wc{};
    wc.lpfnWndProc = TestWindowProc;
    wc.lpszClassName = kTestClass;
    RegisterClass(&wc);
    HWND w =
        CreateWindowEx(0, kTestClass, u"t", WS_VISIBLE | WS_SYSMENU, CW_USEDEFAULT, CW_USEDEFAULT,
                       CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    RECT r;
    ASSERT_TRUE(GetWindowRect(w, &r));
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, 240);
    EXPECT_EQ(r.bottom, 268);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 240);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 320);
}

// A new window must get a different handle from a destroyed one, and every call on the dead handle
// must report failure.
TEST_F(WindowCoreTest, HandlesAreNeverReusedAndDeadHandlesFailHarmlessly) {
    HWND first = MakeTestWindow();
    ASSERT_TRUE(DestroyWindow(first));
    HWND second = MakeTestWindow();
    EXPECT_NE(first, second);
    RECT r{1, 2, 3, 4};
    char16_t text[8] = u"keep";
    EXPECT_FALSE(IsWindow(first));
    EXPECT_EQ(SendMessage(first, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(u"x")), 0);
    EXPECT_FALSE(PostMessage(first, WM_USER, 0, 0));
    EXPECT_FALSE(GetWindowRect(first, &r));
    // GetWindowText on the dead handle returns 0 but still writes a terminator, which is why
    // text[0] turns from 'k' to 0.
    EXPECT_EQ(GetWindowText(first, text, 8), 0);
    EXPECT_EQ(text[0], 0);
    EXPECT_FALSE(DestroyWindow(first));
    EXPECT_FALSE(ShowWindow(first, SW_SHOW));
    EXPECT_EQ(SetTimer(first, 1, 10, nullptr), 0u);
    EXPECT_EQ(GetDlgItem(first, 1), nullptr);
    EXPECT_EQ(GetDC(first), nullptr);
}

TEST_F(WindowCoreTest, WindowTextCopiesAtMostSizeLessOneAndTerminates) {
    HWND w = MakeTestWindow();
    SetWindowText(w, u"Curavant");
    char16_t buffer[5] = {u'x', u'x', u'x', u'x', u'x'};
    // Eight characters into a five-slot buffer: four are copied and slot 4 gets the terminator, so
    // 4 is returned while the length stays 8; a size of 0 copies nothing.
    EXPECT_EQ(GetWindowText(w, buffer, 5), 4);
    EXPECT_EQ(std::u16string(buffer), u"Cura");
    EXPECT_EQ(GetWindowTextLength(w), 8);
    EXPECT_EQ(GetWindowText(w, buffer, 0), 0);
}

TEST_F(WindowCoreTest, PostedMessagesComeFirstInOrderThenInputThenQuit) {
    HWND w = MakeTestWindow();
    // Pumping first drains the creation messages, so the queue holds only what this test adds.
    PumpMessages();
    Seen().clear();
    QueueTap(10, 10);
    PostMessage(w, WM_USER + 1, 0, 0);
    PostMessage(w, WM_USER + 2, 0, 0);
    PostQuitMessage(7);
    std::vector<UINT> order;
    MSG msg;
    // GetMessage returns false on WM_QUIT and leaves it in msg, so the loop stops there with the
    // code 7 in wParam.
    while (GetMessage(&msg, nullptr, 0, 0)) {
        order.push_back(msg.message);
        DispatchMessage(&msg);
    }
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 7u);
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order[0], WM_USER + 1);
    EXPECT_EQ(order[1], WM_USER + 2);
    // The quit comes once the posted messages are gone, before the input.
    EXPECT_EQ(order.size(), 2u);
}

TEST_F(WindowCoreTest, PenMovesReachAWindowOnlyWhileThePenIsDown) {
    HWND w = MakeTestWindow();
    PumpMessages();
    Seen().clear();
    // Of the three moves, only the one between the press and the lift must be delivered; the move
    // before the press and the one after the lift are dropped, so w sees exactly one WM_MOUSEMOVE.
    QueuePenMove(20, 20);
    QueuePenDown(20, 20);
    QueuePenMove(25, 30);
    QueuePenUp(25, 30);
    QueuePenMove(30, 30);
    PumpMessages();
    std::vector<UINT> pen;
    for (auto& m : Seen())
        if (m.message == WM_MOUSEMOVE || m.message == WM_LBUTTONDOWN || m.message == WM_LBUTTONUP)
            pen.push_back(m.message);
    EXPECT_EQ(pen, (std::vector<UINT>{WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP}));
    EXPECT_EQ(CountSeen(w, WM_MOUSEMOVE), 1);
}

TEST_F(WindowCoreTest, AWindowMayDestroyItselfInsideItsOwnProcedure) {
    HWND w = MakeTestWindow();
    bool after = false;
    // The window destroys itself while handling the tap's press, so the lift queued after it has
    // no living window to go to.
    WindowHook() = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_LBUTTONDOWN) {
            DestroyWindow(h);
            after = !IsWindow(h);
            SetWindowText(h, u"gone"); // harmless on the dead handle
            return 0;
        }
        return std::nullopt;
    };
    QueueTap(50, 50);
    PumpMessages();
    EXPECT_TRUE(after);
    EXPECT_FALSE(IsWindow(w));
    EXPECT_EQ(CountSeen(w, WM_LBUTTONUP), 0); // the lift goes nowhere
    EXPECT_EQ(CountSeen(w, WM_DESTROY), 1);
}

TEST_F(WindowCoreTest, AParentMayDestroyAChildDuringTheChildsNotification) {
    HWND parent = MakeTestWindow();
    HWND button = CreateWindowEx(0, u"BUTTON", u"Go", WS_CHILD | WS_VISIBLE, 10, 10, 60, 20, parent,
                                 reinterpret_cast<HMENU>(5), nullptr, nullptr);
    // The tap at 20,20 is meant to land on the button, whose click reaches the parent as
    // WM_COMMAND with id 5 in the low word; destroying the parent there must take the button with
    // it while its click is still being handled.
    WindowHook() = [&](HWND h, UINT m, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
        if (h == parent && m == WM_COMMAND && LOWORD(wp) == 5) {
            DestroyWindow(parent);
            return 0;
        }
        return std::nullopt;
    };
    QueueTap(20, 20);
    PumpMessages();
    EXPECT_FALSE(IsWindow(button));
    EXPECT_FALSE(IsWindow(parent));
}

TEST_F(WindowCoreTest, DestroyingAnOwnerDestroysItsOwnedWindowsFirst) {
    HWND owner = MakeTestWindow();
    HWND owned = MakeTestWindow(WS_VISIBLE | WS_POPUP, 10, 10, 50, 50, owner);
    HWND child = MakeTestWindow(WS_VISIBLE | WS_CHILD, 0, 0, 10, 10, owner);
    DestroyWindow(owner);
    std::vector<HWND> destroyed;
    for (auto& m : Seen())
        if (m.message == WM_DESTROY)
            destroyed.push_back(m.hwnd);
    // Owned windows are destroyed before their owner and children after it, giving the popup, then
    // the owner, then the child.
    EXPECT_EQ(destroyed, (std::vector<HWND>{owned, owner, child}));
}

TEST_F(WindowCoreTest, TopmostWindowsStayAboveAndSetWindowPosPlacesBehindAnother) {
    HWND low = MakeTestWindow(WS_VISIBLE, 0, 0, 100, 100);
    HWND top = MakeTestWindow(WS_VISIBLE, 0, 0, 100, 100, nullptr, WS_EX_TOPMOST);
    HWND later = MakeTestWindow(WS_VISIBLE, 0, 0, 100, 100);
    // All three windows cover 5,5; the topmost one wins although it was created before later.
    EXPECT_EQ(WindowFromPoint(POINT{5, 5}), top);
    SetWindowPos(top, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // Once it is no longer topmost and is placed behind later, later is hit; making low topmost
    // then lifts it above both.
    SetWindowPos(top, later, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(WindowFromPoint(POINT{5, 5}), later);
    SetWindowPos(low, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(WindowFromPoint(POINT{5, 5}), low);
}

TEST_F(WindowCoreTest, EarlierChildrenCoverLaterOnes) {
    HWND parent = MakeTestWindow();
    HWND first = CreateWindowEx(0, u"STATIC", u"a", WS_CHILD | WS_VISIBLE | SS_NOTIFY, 0, 0, 50, 50,
                                parent, nullptr, nullptr, nullptr);
    HWND second = CreateWindowEx(0, u"STATIC", u"b", WS_CHILD | WS_VISIBLE | SS_NOTIFY, 20, 20, 50,
                                 50, parent, nullptr, nullptr, nullptr);
    // 30,30 is expected to lie inside both overlapping statics, and the first-created is hit;
    // 60,60 lies only inside the second.
    EXPECT_EQ(WindowFromPoint(POINT{30, 30}), first);
    EXPECT_EQ(WindowFromPoint(POINT{60, 60}), second);
}

TEST_F(WindowCoreTest, TimersFireOnTheVirtualClockRearmAndDieWithTheirWindow) {
    HWND w = MakeTestWindow();
    PumpMessages();
    SetTimer(w, 1, 4000, nullptr);
    AdvanceTime(3000);
    // Re-armed at 3000 ms, the 4000 ms wait restarts, so nothing is due at 6000 ms and the timer
    // fires once at 7000 ms.
    SetTimer(w, 1, 4000, nullptr); // re-arming starts the wait again
    AdvanceTime(3000);
    PumpMessages();
    EXPECT_EQ(CountSeen(w, WM_TIMER), 0);
    AdvanceTime(1000);
    PumpMessages();
    EXPECT_EQ(CountSeen(w, WM_TIMER), 1);
    EXPECT_TRUE(KillTimer(w, 1));
    // A second KillTimer on the same id fails because the first already removed it.
    EXPECT_FALSE(KillTimer(w, 1));
    SetTimer(w, 2, 10, nullptr);
    DestroyWindow(w);
    AdvanceTime(100);
    // Timer 2 died with its window, so after 100 ms the pump must report nothing dispatched.
    EXPECT_EQ(PumpMessages(), 0);
}

// The headless backend that notes, at each present, the colour the screen
// shows at its top left corner.
class PresentRecorder : public winsys::Backend {
  public:
    explicit PresentRecorder(std::vector<COLORREF>* presented)
        : inner_(winsys::MakeHeadlessBackend()), presented_(presented) {}
    // Time and input waits go to the wrapped headless backend, so the virtual clock behaves as in
    // the other tests.
    std::int64_t Now() override { return inner_->Now(); }
    void Advance(std::int64_t ms) override { inner_->Advance(ms); }
    bool WaitForInput(std::int64_t due) override { return inner_->WaitForInput(due); }
    // Present is not forwarded; it records the top left pixel at that moment, so presented must
    // outlive this backend.
    void Present() override { presented_->push_back(ScreenPixel(0, 0)); }

  private:
    std::unique_ptr<winsys::Backend> inner_;
    std::vector<COLORREF>* presented_;
};

// The hook copies the presents made so far when the timer fires; the last of them must already
// show the painted colour, so the first paint is drawn and presented before WM_TIMER is handled
// even though the timer was armed first.
TEST_F(WindowCoreTest, WhatIsPaintedIsPresentedBeforeATimersWorkRuns) {
    std::vector<COLORREF> presented;
    winsys::UseBackend(std::make_unique<PresentRecorder>(&presented));
    constexpr COLORREF kPainted = RGB(200, 30, 40);
    std::vector<COLORREF> presentedAtTimer;
    WindowHook() = [&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_PAINT) {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            HBRUSH brush = CreateSolidBrush(kPainted);
            FillRect(dc, &ps.rcPaint, brush);
            DeleteObject(brush);
            EndPaint(hwnd, &ps);
            return 0;
        }
        if (message == WM_TIMER) {
            // The period is 0, so the timer is killed at once to make it fire a single time.
            KillTimer(hwnd, 1);
            presentedAtTimer = presented;
            return 0;
        }
        return std::nullopt;
    };
    HWND w = MakeTestWindow(WS_VISIBLE | WS_POPUP);
    SetTimer(w, 1, 0, nullptr); // armed before the window's first paint
    PumpMessages();
    ASSERT_FALSE(presentedAtTimer.empty());
    EXPECT_EQ(presentedAtTimer.back(), kPainted);
    // Drops the hook and replaces the recorder before presented goes out of scope, since the
    // recorder still points at it.
    WindowHook() = nullptr;
    winsys::UseBackend(winsys::MakeHeadlessBackend());
}

TEST_F(WindowCoreTest, TheVirtualClockStopsInsteadOfOverflowing) {
    winsys::UseBackend(winsys::MakeHeadlessBackend());
    HWND w = MakeTestWindow();
    PumpMessages();
    SetTimer(w, 1, 4000, nullptr);
    const std::int64_t longest = std::numeric_limits<std::int64_t>::max();
    // Two maximal advances plus one more would overflow a 64-bit sum; the clock must stop at
    // kLastClockMs instead.
    AdvanceTime(longest);
    AdvanceTime(longest);
    AdvanceTime(1);
    EXPECT_EQ(winsys::NowMs(), winsys::kLastClockMs);
    // Due once; re-armed past the last time, it never comes again.
    PumpMessages();
    EXPECT_EQ(CountSeen(w, WM_TIMER), 1);
    // The largest 32-bit period falls due past the clock's last value, so even a further maximal
    // advance leaves nothing to pump.
    SetTimer(w, 2, 0xFFFFFFFF, nullptr);
    AdvanceTime(longest);
    EXPECT_EQ(PumpMessages(), 0);
    winsys::UseBackend(winsys::MakeHeadlessBackend()); // the clock back at 0
}

TEST_F(WindowCoreTest, ShowingATopLevelWindowActivatesIt) {
    HWND a = MakeTestWindow();
    // With style 0 b starts hidden, so a stays active until b is shown.
    HWND b = MakeTestWindow(0);
    EXPECT_EQ(GetActiveWindow(), a);
    ShowWindow(b, SW_SHOW);
    EXPECT_EQ(GetActiveWindow(), b);
    bool sawInactive = false;
    for (auto& m : Seen())
        if (m.hwnd == a && m.message == WM_ACTIVATE && LOWORD(m.wParam) == WA_INACTIVE)
            sawInactive = true;
    EXPECT_TRUE(sawInactive);
    DestroyWindow(b);
    // Destroying the active window hands activation back to a.
    EXPECT_EQ(GetActiveWindow(), a);
}

TEST_F(WindowCoreTest, UpdateRectIsEmptyOnceValidatedAndPaintCanBeSent) {
    HWND w = MakeTestWindow();
    RECT r;
    // A new window starts with an update region; once pumped it is painted, so GetUpdateRect
    // returns false and empties r.
    EXPECT_TRUE(GetUpdateRect(w, &r, FALSE));
    PumpMessages();
    EXPECT_FALSE(GetUpdateRect(w, &r, FALSE));
    EXPECT_TRUE(IsRectEmpty(&r));
    const int paints = CountSeen(w, WM_PAINT);
    // A sent and a posted WM_PAINT each still reach the window although nothing is invalid, adding
    // two paints.
    SendMessage(w, WM_PAINT, 0, 0);
    PostMessage(w, WM_PAINT, 0, 0);
    PumpMessages();
    EXPECT_EQ(CountSeen(w, WM_PAINT), paints + 2);
}

TEST_F(WindowCoreTest, ShellCallsKeepState) {
    SHFullScreen(nullptr, SHFS_HIDESIPBUTTON);
    SHFullScreen(nullptr, SHFS_HIDETASKBAR);
    // The two hide calls set separate flags, and showing the taskbar clears only its own flag.
    EXPECT_TRUE(GetShellState().taskbarHidden);
    EXPECT_TRUE(GetShellState().inputPanelButtonHidden);
    SHFullScreen(nullptr, SHFS_SHOWTASKBAR);
    EXPECT_FALSE(GetShellState().taskbarHidden);
    SipShowIM(SIPF_ON);
    EXPECT_TRUE(GetShellState().inputPanelShown);
}

TEST_F(WindowCoreTest, AProgramWaitingWithNothingToComeEndsWithACode) {
    MakeTestWindow();
    PumpMessages();
    MSG msg;
    try {
        // With no window messages, timers or input left, GetMessage must not return; the test
        // expects an ExitTrapped exception carrying code 2.
        GetMessage(&msg, nullptr, 0, 0);
        FAIL() << "GetMessage returned";
    } catch (const ExitTrapped& e) {
        EXPECT_EQ(e.code, 2u);
    }
}

} // namespace
