// A scroll bar's arrow or page area held down repeats while the pen stays
// down: a first delay, then a steady rate, on the program's clock (virtual
// here, moved by the script's waits).
#include <vector>

#include "platform/backend.h"
#include "platform/script.h"
#include "tests/platform/window_test_support.h"

namespace {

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
    // Runs a message loop under the script until it has nothing left to do.
    void Run(const std::string& script) {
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

} // namespace
