// The list screen host driven through its frame buttons.
#include "main_program/list_screen.h"

#include <gtest/gtest.h>

#include "main_program/app_globals.h"
#include "main_program/frame.h"
#include "main_program/germivex_resources.h"
#include "main_program/resource_ids.h"
#include "main_program/screen_registry.h"
#include "platform/driving/window_testing.h"
#include "suite/concept_ids.h"
#include "tests/main_program/screen_test_support.h"
#include "tests/platform/temp_device_folder.h"

using namespace concepts;

namespace {

// Not the list screen fixture's class: a class keeps the procedure it was
// first registered with.
constexpr char16_t kMainClass[] = u"LISTHOSTTESTMAIN";

// Hosts the real list screen dialog under a bare main window with one registered screen, Syndrome,
// whose builder adds nothing; no knowledge base is opened, so only the frame buttons and the title
// menu are driven.
class ListScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The window system, text metrics and screen registry are reset before anything is
        // registered, so windows and rows left by an earlier test cannot reach this one.
        ResetWindowSystem();
        SetFixedWidthTextMetrics(true);
        ClearScreenRegistry();
        // A list screen that has nothing to show and stays.
        ScreenRow row;
        row.id = kScreenSyndrome;
        row.title = u"Syndrome";
        row.build = [](HWND, FormList*) { return 0; };
        RegisterScreen(row);
        RegisterGermivexResources();

        // The app and engine globals are installed before the main window is made and before Open
        // creates any dialog.
        app_ = new AppGlobals();
        ctx_ = new EngineContext{};
        SetApp(app_);
        SetEngine(ctx_);
        app_->screenWidth = GetSystemMetrics(SM_CXSCREEN);
        app_->screenHeight = GetSystemMetrics(SM_CYSCREEN);
        // Integer division: a 320-pixel-high screen would give (320 - 63) / 18 = 257 / 18 = 14
        // lines.
        app_->visibleLines = (app_->screenHeight - 63) / 18;
        app_->mainWindow = MakeMainWindow(kMainClass, CountingMainProc);
    }

    void TearDown() override {
        // Windows and registrations are dropped first, and the globals are cleared before the
        // objects they point at are deleted, so nothing is left pointing at freed memory.
        ResetWindowSystem();
        SetFixedWidthTextMetrics(false);
        RegisterProgramResources(nullptr);
        ClearScreenRegistry();
        SetApp(nullptr);
        SetEngine(nullptr);
        delete app_;
        delete ctx_;
    }

    // screenId is set before CreateDialog so the dialog procedure can find the screen to build;
    // pumping lets the creation messages run, and the change counter is then zeroed so a test
    // counts only the changes its own taps cause.
    HWND Open(ScreenId screen) {
        app_->screenId = screen;
        HWND dialog = CreateDialog(nullptr, MAKEINTRESOURCE(kDialogListScreen), app_->mainWindow,
                                   ScreenDlgProc);
        app_->screenDialog = dialog;
        PumpMessages();
        ScreenChangesPosted() = 0;
        return dialog;
    }

    TempDeviceFolder folder_;
    AppGlobals* app_ = nullptr;
    EngineContext* ctx_ = nullptr;
};

TEST_F(ListScreenTest, ResetEndsTheScreenAndShowsTheSyndromeScreenOnce) {
    HWND dialog = Open(kScreenSyndrome);
    ASSERT_TRUE(IsWindow(dialog));
    // The case gets a syndrome, an age and a forward direction first, so the reset can be seen to
    // clear each one: the syndrome to 0, the age to -1 and the direction to 0.
    ctx_->syndromeId = kSyndromePneumonia;
    ctx_->ageDays = 9000;
    app_->travelForward = 1;
    // The queued tap is handled by the pump; afterwards the dialog must be gone and exactly one
    // change, to the Syndrome screen, posted.
    QueueTapOn(GetDlgItem(dialog, kIdReset));
    PumpMessages();
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(app_->screenDialog, nullptr);
    EXPECT_EQ(ScreenChangesPosted(), 1);
    EXPECT_EQ(app_->screenId, kScreenSyndrome);
    EXPECT_EQ(app_->travelForward, 0);
    EXPECT_EQ(ctx_->syndromeId, 0u);
    EXPECT_EQ(ctx_->ageDays, -1);
}

TEST_F(ListScreenTest, TheTitleMenuShowsItsThreeEntriesWholeWithoutAScrollBar) {
    const std::u16string entries[kTitleMenuEntries] = {u"Change Preferences",
                                                       u"Change Selected Institution", u"Cancel"};
    for (int i = 0; i < kTitleMenuEntries; ++i)
        entries[i].copy(app_->titleMenuTexts[i], kTitleMenuTextSize - 1);
    HWND dialog = Open(kScreenSyndrome);
    std::u16string painted;
    int stripInk = -1;
    // The callback runs while the title menu waits in its modal loop: it reads the list's painted
    // text, counts non-white pixels in a strip 13 pixels wide just inside the list's right border,
    // then taps near the list's foot to choose Cancel, which ends the menu.
    WhenWaiting({[&] {
        HWND list = GetDlgItem(TopDialog(), kIdTitleMenuList);
        painted = PaintedText(list);
        // A scroll bar would stand at the list's right edge, inside its border.
        RECT r{};
        GetWindowRect(list, &r);
        stripInk = 0;
        for (int y = r.top + 1; y < r.bottom - 1; ++y)
            for (int x = r.right - 14; x < r.right - 1; ++x)
                stripInk += ScreenPixel(x, y) != RGB(255, 255, 255) ? 1 : 0;
        QueueTap(r.left + 20, r.bottom - 3); // the foot of "Cancel"
    }});
    // Tapping the title opens the menu inside this pump, and the callback's tap closes it again.
    QueueTapOn(GetDlgItem(dialog, kIdTitle));
    PumpMessages();
    // The three entries, painted whole, as PaintedText reports them without their blanks.
    EXPECT_EQ(painted, u"ChangePreferencesChangeSelectedInstitutionCancel");
    EXPECT_EQ(stripInk, 0);
    // Cancel: the same screen, and no other.
    EXPECT_EQ(TopDialog(), dialog);
    EXPECT_EQ(ScreenChangesPosted(), 0);
    EXPECT_EQ(app_->screenId, kScreenSyndrome);
}

} // namespace
