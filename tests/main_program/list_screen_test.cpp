// The list screen host driven through its frame buttons.
#include "main_program/list_screen.h"

#include <gtest/gtest.h>

#include "main_program/app_globals.h"
#include "main_program/frame.h"
#include "main_program/germivex_resources.h"
#include "main_program/resource_ids.h"
#include "main_program/screen_registry.h"
#include "platform/window_testing.h"
#include "suite/concept_ids.h"
#include "tests/main_program/screen_test_support.h"
#include "tests/platform/temp_device_folder.h"

using namespace concepts;

namespace {

// Not the list screen fixture's class: a class keeps the procedure it was
// first registered with.
constexpr char16_t kMainClass[] = u"LISTHOSTTESTMAIN";

class ListScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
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

        app_ = new AppGlobals();
        ctx_ = new EngineContext{};
        SetApp(app_);
        SetEngine(ctx_);
        app_->screenWidth = GetSystemMetrics(SM_CXSCREEN);
        app_->screenHeight = GetSystemMetrics(SM_CYSCREEN);
        app_->visibleLines = (app_->screenHeight - 63) / 18;
        app_->mainWindow = MakeMainWindow(kMainClass, CountingMainProc);
    }

    void TearDown() override {
        ResetWindowSystem();
        SetFixedWidthTextMetrics(false);
        RegisterProgramResources(nullptr);
        ClearScreenRegistry();
        SetApp(nullptr);
        SetEngine(nullptr);
        delete app_;
        delete ctx_;
    }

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
    ctx_->syndromeId = kSyndromePneumonia;
    ctx_->ageDays = 9000;
    app_->travelForward = 1;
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

} // namespace
