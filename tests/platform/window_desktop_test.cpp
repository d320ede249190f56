#include <cstdlib>

#include "platform/backend.h"
#include "platform/platform_start.h"
#include "tests/platform/window_test_support.h"

namespace {

class WindowDesktopTest : public WindowTest {
  protected:
    void TearDown() override {
        winsys::SetScreenSize(240, 320);
        WindowTest::TearDown();
    }
};

TEST_F(WindowDesktopTest, ADesktopProgramGetsADesktopSizedScreenAndWindow) {
    static const ProgramResources desktop{{}, {}, {}, {}, {}, true};
    RegisterProgramResources(&desktop);
    ::setenv("CLINAXIS_DISPLAY", "headless", 1);
    winsys::StartPlatform();
    ::unsetenv("CLINAXIS_DISPLAY");
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 600);
    WNDCLASS wc{};
    wc.lpfnWndProc = TestWindowProc;
    wc.lpszClassName = kTestClass;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    RegisterClass(&wc);
    HWND w = CreateWindowEx(0, kTestClass, u"Clinaxis Setup", WS_VISIBLE | WS_CAPTION,
                            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr,
                            nullptr, nullptr, nullptr);
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.right - r.left, 640);
    EXPECT_EQ(r.bottom - r.top, 480);
    PumpMessages();
    EXPECT_EQ(ScreenPixel(700, 500), RGB(64, 64, 64)); // the desktop beside the window
    EXPECT_EQ(ScreenPixel(100, 100), RGB(255, 255, 255));
    SetIdleHandler([] { return AnswerMessageBox(u"OK"); });
    EXPECT_EQ(MessageBox(w, u"Installation staged.", u"Clinaxis Setup", MB_OK), IDOK);
}

} // namespace
