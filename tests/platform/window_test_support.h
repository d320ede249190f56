// Shared fixture of the window-system tests: a fresh window system, fixed
// text metrics, a recording window class and a recording dialog procedure.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/driving/window_testing.h"
#include "platform/services/process.h"
#include "platform/windows.h"
#include "tests/support/exit_trap.h"

// One delivered message, recorded by TestWindowProc or TestDialogProc before any hook sees it.
struct SeenMessage {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// What every test window and test dialog received, in order.
inline std::vector<SeenMessage>& Seen() {
    // One static record is shared by every test in the process. WindowTest clears it in SetUp, and
    // tests that reset inside a loop clear it themselves.
    static std::vector<SeenMessage> seen;
    return seen;
}

// A test's own handling; std::nullopt passes the message on to the default.
using Hook = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;
inline Hook& WindowHook() {
    static Hook hook;
    return hook;
}
inline Hook& DialogHook() {
    static Hook hook;
    return hook;
}

// The message is recorded first, and then the window hook may claim it. Only a hook result that
// holds a value skips DefWindowProc.
inline LRESULT TestWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Seen().push_back({hwnd, message, wParam, lParam});
    if (WindowHook())
        if (auto r = WindowHook()(hwnd, message, wParam, lParam))
            return *r;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

inline INT_PTR TestDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Seen().push_back({hwnd, message, wParam, lParam});
    if (DialogHook())
        if (auto r = DialogHook()(hwnd, message, wParam, lParam))
            return *r;
    // When no hook answers, TRUE for WM_INITDIALOG and FALSE for every other message leave
    // handling to the dialog's defaults.
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

inline constexpr char16_t kTestClass[] = u"TESTWINDOW";

inline HWND MakeTestWindow(DWORD style = WS_VISIBLE, int x = 0, int y = 0, int w = 240, int h = 320,
                           HWND parent = nullptr, DWORD exStyle = 0) {
    // The class is registered on every call with the result unchecked, so a test never registers
    // it before making a window.
    WNDCLASS wc{};
    wc.lpfnWndProc = TestWindowProc;
    wc.lpszClassName = kTestClass;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    RegisterClass(&wc);
    return CreateWindowEx(exStyle, kTestClass, u"test", style, x, y, w, h, parent, nullptr, nullptr,
                          nullptr);
}

inline int CountSeen(HWND hwnd, UINT message) {
    int n = 0;
    for (auto& m : Seen())
        if (m.hwnd == hwnd && m.message == message)
            ++n;
    return n;
}

// Commands (WM_COMMAND) a window received: (id, code) pairs.
inline std::vector<std::pair<int, int>> CommandsTo(HWND hwnd) {
    std::vector<std::pair<int, int>> out;
    for (auto& m : Seen())
        if (m.hwnd == hwnd && m.message == WM_COMMAND)
            out.emplace_back(LOWORD(m.wParam), HIWORD(m.wParam));
    return out;
}

class WindowTest : public ::testing::Test {
  protected:
    // Hooks and the idle handler are emptied so nothing from an earlier test runs. The exit hook
    // becomes ThrowOnExit so a program exit reaches the test as the ExitTrapped it catches, and
    // the old hook is kept for TearDown.
    void SetUp() override {
        ResetWindowSystem();
        SetIdleHandler({});
        SetFixedWidthTextMetrics(true);
        Seen().clear();
        WindowHook() = nullptr;
        DialogHook() = nullptr;
        previousHook_ = SetExitProcessHook(ThrowOnExit);
    }
    void TearDown() override {
        WindowHook() = nullptr;
        DialogHook() = nullptr;
        SetIdleHandler({});
        ResetWindowSystem();
        SetFixedWidthTextMetrics(false);
        SetExitProcessHook(previousHook_);
        // Registered resources are dropped too, since fixtures such as WindowNoActivateTest
        // register their own after SetUp.
        RegisterProgramResources(nullptr);
    }

  private:
    ExitProcessHook previousHook_ = nullptr;
};

// A WindowTest with a top-level window to hold the controls a test makes.
class ChildControlTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        parent_ = MakeTestWindow();
        PumpMessages();
        // Seen is cleared after the pump, so the record starts with the messages the test's own
        // controls cause.
        Seen().clear();
    }
    HWND Make(LPCWSTR cls, LPCWSTR text, DWORD style, int id, int x, int y, int w, int h) {
        // The id goes through intptr_t so the int becomes a pointer-sized value before the cast to
        // HMENU.
        return CreateWindowEx(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent_,
                              reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), nullptr,
                              nullptr);
    }
    HWND parent_ = nullptr;
};
