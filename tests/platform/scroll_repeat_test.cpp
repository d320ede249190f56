// A scroll bar's arrow or page area held down repeats while the pen stays
// down: a first delay, then a steady rate, on the program's clock (virtual
// here, moved by the script's waits).
#include <string>
#include <vector>

#include "platform/driving/script.h"
#include "platform/window/backend.h"
#include "tests/platform/window_test_support.h"

namespace {

// Runs a message loop under the script until it has nothing left to do.
void RunScript(const std::string& script) {
    std::string error;
    ASSERT_TRUE(winsys::LoadScriptText(script, &error)) << error;
    try {
        MSG msg{};
        while (GetMessage(&msg, nullptr, 0, 0)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    } catch (const ExitTrapped&) {
    }
}

class ScrollRepeatTest : public ChildControlTest {
  protected:
    void SetUp() override {
        ChildControlTest::SetUp();
        // A bar at x 220..230, y 0..200: arrows of 13 pixels, range 0..99
        // with a page of 10; the parent moves the position as a list does.
        bar_ = Make(u"SCROLLBAR", u"", SBS_VERT, 9, 220, 0, 10, 200);
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 0, 0};
        SetScrollInfo(bar_, SB_CTL, &info, TRUE);
        WindowHook() = [this](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
            if (message != WM_VSCROLL || LOWORD(wParam) == SB_ENDSCROLL)
                return std::nullopt;
            const WORD code = LOWORD(wParam);
            reports_.push_back({code, winsys::NowMs()});
            const int step = code == SB_LINEDOWN   ? 1
                             : code == SB_LINEUP   ? -1
                             : code == SB_PAGEDOWN ? 10
                             : code == SB_PAGEUP   ? -10
                                                   : 0;
            SetScrollPos(bar_, SB_CTL, GetScrollPos(bar_, SB_CTL) + step, TRUE);
            return 0;
        };
        PumpMessages();
    }
    void Run(const std::string& script) { RunScript(script); }
    std::vector<std::int64_t> TimesOf(WORD code) const {
        std::vector<std::int64_t> times;
        for (const auto& r : reports_)
            if (r.code == code)
                times.push_back(r.at);
        return times;
    }

    struct Report {
        WORD code;
        std::int64_t at;
    };
    HWND bar_ = nullptr;
    std::vector<Report> reports_;
};

TEST_F(ScrollRepeatTest, AHeldArrowRepeatsAfterAFirstDelayAtASteadyRateUntilLifted) {
    const std::int64_t start = winsys::NowMs();
    Run("pen-down 225 195\n"
        "wait 399\n"
        "wait 1\n"
        "wait 1000\n"
        "pen-up 225 195\n"
        "wait 1000\n");
    std::vector<std::int64_t> expected{start}; // the pen's own step
    for (std::int64_t t = start + 400; t <= start + 1400; t += 100)
        expected.push_back(t);
    EXPECT_EQ(TimesOf(SB_LINEDOWN), expected);
    EXPECT_EQ(GetScrollPos(bar_, SB_CTL), static_cast<int>(expected.size()));
    EXPECT_TRUE(TimesOf(SB_LINEUP).empty());
}

TEST_F(ScrollRepeatTest, ATapStepsOnceAndAPenThatLeavesTheArrowStopsIt) {
    Run("tap 225 5\n"
        "wait 2000\n");
    EXPECT_EQ(TimesOf(SB_LINEUP).size(), 1u); // at the top already: the list stays put
    EXPECT_EQ(TimesOf(SB_LINEDOWN).size(), 0u);
    reports_.clear();
    Run("pen-down 225 195\n"
        "wait 450\n"
        "pen-move 100 195\n" // off the bar: no more steps
        "wait 1000\n"
        "pen-up 100 195\n");
    EXPECT_EQ(TimesOf(SB_LINEDOWN).size(), 2u);
}

TEST_F(ScrollRepeatTest, AHeldPageAreaPagesUntilTheThumbReachesThePen) {
    // The thumb is 17 pixels at the top of a 174-pixel track; the pen holds
    // the track a little above its middle.
    Run("pen-down 225 90\n"
        "wait 3000\n"
        "pen-up 225 90\n");
    const auto pages = TimesOf(SB_PAGEDOWN);
    ASSERT_GE(pages.size(), 2u);
    EXPECT_LT(pages.size(), 9u); // stopped before the end of the range
    // The thumb now covers the pen: no page goes past it.
    const int pos = GetScrollPos(bar_, SB_CTL);
    EXPECT_GT(pos, 30);
    EXPECT_LT(pos, 60);
}

// The scroll strips that list boxes, multi-line edit boxes and open
// drop-down lists draw themselves repeat the same way.
struct StripKind {
    const char* name;
    // Makes the control, 40 lines long with 5 showing, its strip ready.
    HWND (*make)(HWND parent);
    UINT topMessage;
    bool keepsPen; // an open list keeps the pen: the next tap anywhere closes it
};

HWND Child(HWND parent, LPCWSTR cls, DWORD style, int height) {
    return CreateWindowEx(0, cls, u"", WS_CHILD | WS_VISIBLE | style, 10, 10, 120, height, parent,
                          reinterpret_cast<HMENU>(static_cast<std::intptr_t>(9)), nullptr, nullptr);
}

std::u16string LineText(int i) {
    std::string s = "Line " + std::to_string(i);
    return std::u16string(s.begin(), s.end());
}

HWND MakeListBox(HWND parent) {
    HWND list = Child(parent, u"LISTBOX", 0, 5 * 18);
    for (int i = 0; i < 40; ++i)
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LineText(i).c_str()));
    return list;
}

HWND MakeEdit(HWND parent) {
    std::u16string text;
    for (int i = 0; i < 40; ++i)
        text += LineText(i) + u"\r\n";
    HWND edit = Child(parent, u"EDIT", ES_MULTILINE | ES_READONLY | WS_VSCROLL, 90);
    SetWindowText(edit, text.c_str());
    return edit;
}

HWND MakeDroppedCombo(HWND parent) {
    HWND combo = Child(parent, u"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL, 20 + 2 + 5 * 18);
    for (int i = 0; i < 40; ++i)
        SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LineText(i).c_str()));
    SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
    return combo;
}

const StripKind kStripKinds[] = {
    {"list box", MakeListBox, LB_GETTOPINDEX, false},
    {"multi-line edit", MakeEdit, EM_GETFIRSTVISIBLELINE, false},
    {"open drop-down list", MakeDroppedCombo, CB_GETTOPINDEX, true},
};

class StripRepeatTest : public ChildControlTest {
  protected:
    HWND MakeKind(const StripKind& kind) {
        HWND control = kind.make(parent_);
        PumpMessages();
        GetWindowRect(control, &rect_);
        return control;
    }
    // The pen on the down arrow at the strip's foot (screen coordinates).
    std::string DownArrow() const {
        return std::to_string(rect_.right - 8) + " " + std::to_string(rect_.bottom - 7);
    }
    RECT rect_{};
};

TEST_F(StripRepeatTest, AHeldDownArrowRepeatsAfterTheFirstDelayAndStopsWhenLifted) {
    struct Hold {
        int ms;
        int top; // one step for the pen, one at 400 ms, then one every 100 ms
    };
    const Hold holds[] = {{0, 1}, {399, 1}, {400, 2}, {500, 3}, {1000, 8}};
    for (const StripKind& kind : kStripKinds) {
        for (const Hold& hold : holds) {
            SCOPED_TRACE(std::string(kind.name) + ", held " + std::to_string(hold.ms) + " ms");
            HWND control = MakeKind(kind);
            RunScript("pen-down " + DownArrow() + "\nwait " + std::to_string(hold.ms) +
                      "\npen-up " + DownArrow() + "\nwait 1000\n");
            EXPECT_EQ(SendMessage(control, kind.topMessage, 0, 0), hold.top);
            EXPECT_EQ(GetCapture() == control, kind.keepsPen);
            DestroyWindow(control);
        }
    }
}

TEST_F(StripRepeatTest, APenThatLeavesTheArrowStopsTheRepeatAndABackOneResumesIt) {
    for (const StripKind& kind : kStripKinds) {
        SCOPED_TRACE(kind.name);
        HWND control = MakeKind(kind);
        const std::string aside =
            std::to_string(rect_.right - 8) + " " + std::to_string(rect_.bottom - 40);
        RunScript("pen-down " + DownArrow() +
                  "\nwait 450\n" // steps at 0 and 400
                  "pen-move " +
                  aside +
                  "\nwait 1000\n" // the track is no arrow
                  "pen-move " +
                  DownArrow() +
                  "\nwait 250\n" // on again: 500, 600, 700
                  "pen-up " +
                  DownArrow() + "\n");
        EXPECT_EQ(SendMessage(control, kind.topMessage, 0, 0), 2 + 3);
        DestroyWindow(control);
    }
}

TEST_F(StripRepeatTest, AControlDestroyedWhileItsArrowIsHeldTakesItsRepeatWithIt) {
    for (const StripKind& kind : kStripKinds) {
        SCOPED_TRACE(kind.name);
        HWND control = MakeKind(kind);
        // The parent closes the control half a second into the hold.
        SetTimer(parent_, 1, 500, nullptr);
        WindowHook() = [&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (hwnd == parent_ && message == WM_TIMER) {
                KillTimer(parent_, 1);
                DestroyWindow(control);
                return 0;
            }
            return std::nullopt;
        };
        RunScript("pen-down " + DownArrow() + "\nwait 1000\npen-up " + DownArrow() +
                  "\nwait 500\n");
        WindowHook() = nullptr;
        EXPECT_FALSE(IsWindow(control));
        EXPECT_EQ(GetCapture(), nullptr);
    }
}

} // namespace
