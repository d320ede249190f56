// A top-level window with WS_EX_NOACTIVATE (an on-screen keypad) is never
// activated: not when shown, not when tapped, not when another window leaves.
#include "tests/platform/window_test_support.h"

namespace {

constexpr WORD kEdit = 1001;
constexpr WORD kKey = 1043;

const DialogItemTemplate kScreenItems[] = {
    {kEdit, u"EDIT", WS_TABSTOP | WS_BORDER | WS_VISIBLE, u"", 10, 10, 60, 12},
};
const DialogTemplate kScreen{WS_POPUP | WS_VISIBLE, u"Screen", 0, 0, 140, 184, kScreenItems};

const DialogItemTemplate kPadItems[] = {
    {kKey, u"BUTTON", BS_OWNERDRAW | WS_VISIBLE, u"1", 1, 1, 13, 13},
};
// Of the two templates, only the pad has extended styles: WS_EX_NOACTIVATE together with
// WS_EX_TOPMOST, which the tests below rely on.
const DialogTemplate kPad{
    WS_POPUP | WS_BORDER | WS_VISIBLE, u"", 90, 20, 42, 70, kPadItems, nullptr, 0,
    WS_EX_NOACTIVATE | WS_EX_TOPMOST};

// 101 and 108 are the ids CreateDialog loads through MAKEINTRESOURCE in the tests.
const ResourceDialog kDialogs[] = {{101, &kScreen}, {108, &kPad}};
const ProgramResources kResources{kDialogs, {}, {}, {}, {}};

class WindowNoActivateTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        RegisterProgramResources(&kResources);
        main_ = MakeTestWindow(WS_VISIBLE | WS_CAPTION, 0, -25, 240, 345);
        screen_ = CreateDialog(nullptr, MAKEINTRESOURCE(101), main_, TestDialogProc);
        // Focus goes to the edit before pumping, so the tests can check that the pad never takes
        // it.
        SetFocus(GetDlgItem(screen_, kEdit));
        PumpMessages();
    }
    HWND main_ = nullptr;
    HWND screen_ = nullptr;
};

TEST_F(WindowNoActivateTest, ATappedKeyReachesItsWindowWithoutTakingActivationOrFocus) {
    HWND edit = GetDlgItem(screen_, kEdit);
    // The pad is owned by the screen dialog, and showing it must leave the screen active.
    HWND pad = CreateDialog(nullptr, MAKEINTRESOURCE(108), screen_, TestDialogProc);
    ASSERT_NE(pad, nullptr);
    EXPECT_TRUE(IsWindowVisible(pad));
    EXPECT_EQ(GetActiveWindow(), screen_);
    // The record is cleared here, so the WM_ACTIVATE and command checks count only what the tap
    // caused.
    Seen().clear();

    QueueTapOn(GetDlgItem(pad, kKey));
    PumpMessages();
    const auto commands = CommandsTo(pad);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].first, kKey);
    EXPECT_EQ(GetActiveWindow(), screen_);
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_EQ(CountSeen(screen_, WM_ACTIVATE), 0);
    // The edit would report EN_KILLFOCUS to its dialog if it lost focus to the pad.
    for (const auto& [id, code] : CommandsTo(screen_))
        EXPECT_NE(code, static_cast<int>(EN_KILLFOCUS)) << id;

    // A tap on the pad beside its key changes nothing either.
    RECT r{};
    GetWindowRect(pad, &r);
    // Three pixels in from the pad's lower right corner lies outside its only key, which spans
    // dialog units 1 to 14.
    QueueTap(r.right - 3, r.bottom - 3);
    PumpMessages();
    EXPECT_EQ(GetActiveWindow(), screen_);
    EXPECT_EQ(GetFocus(), edit);
}

// Another window takes activation and is then destroyed. The pad stays visible and topmost but
// must not be the one activated next.
TEST_F(WindowNoActivateTest, AWindowThatLeavesNeverHandsActivationToIt) {
    HWND pad = CreateDialog(nullptr, MAKEINTRESOURCE(108), screen_, TestDialogProc);
    SetWindowPos(pad, HWND_TOPMOST, 100, 28, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    EXPECT_EQ(GetActiveWindow(), screen_);
    HWND other = MakeTestWindow(WS_VISIBLE, 0, 0, 50, 50);
    EXPECT_EQ(GetActiveWindow(), other);
    DestroyWindow(other);
    EXPECT_NE(GetActiveWindow(), pad);
    EXPECT_TRUE(IsWindow(pad));
}

} // namespace
