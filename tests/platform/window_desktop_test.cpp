/*
 * Checks the platform for a program whose resources mark it as a desktop program, and the
 * eight-bit A calls that carry single-byte texts. Each test registers its ProgramResources,
 * creates a window, pumps messages and answers message boxes through the idle handler. TearDown
 * puts the screen back to 240 by 320 before the base teardown, because starting the desktop
 * platform leaves it at 800 by 600.
 */
#include <cstdlib>

#include "platform/driving/platform_start.h"
#include "platform/window/backend.h"
#include "platform/window_narrow.h"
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
    // With the final field true and the headless display chosen through CLINAXIS_DISPLAY,
    // StartPlatform is expected to give an 800 by 600 screen.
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
    // CW_USEDEFAULT gives this window 640 by 480, so 700,500 lies outside it while 100,100 shows
    // the class's white brush.
    EXPECT_EQ(r.right - r.left, 640);
    EXPECT_EQ(r.bottom - r.top, 480);
    PumpMessages();
    EXPECT_EQ(ScreenPixel(700, 500), RGB(64, 64, 64)); // the desktop beside the window
    EXPECT_EQ(ScreenPixel(100, 100), RGB(255, 255, 255));
    // The idle handler presses OK, so MessageBox returns IDOK instead of waiting.
    SetIdleHandler([] { return AnswerMessageBox(u"OK"); });
    EXPECT_EQ(MessageBox(w, u"Installation staged.", u"Clinaxis Setup", MB_OK), IDOK);
}

TEST_F(WindowDesktopTest, EightBitCallsWidenTheirTextsByteForByte) {
    static const ResourceString strings[] = {{103, u"Clinaxis_Setup_iPaq"}};
    static const ACCEL keys[] = {{FVIRTKEY | FALT, VK_OEM_2, 104}};
    static const ResourceAccelerators tables[] = {{109, keys}};
    static const ProgramResources resources{{}, strings, {}, {}, tables, true};
    RegisterProgramResources(&resources);
    char title[32];
    // Each of the 19 characters becomes one byte, and the count excludes the terminator.
    EXPECT_EQ(LoadStringA(nullptr, 103, title, 32), 19);
    EXPECT_STREQ(title, "Clinaxis_Setup_iPaq");
    WNDCLASSA wc{};
    wc.lpfnWndProc = TestWindowProc;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_WINDOW + 1));
    wc.lpszClassName = "CLINAXIS_SETUP_IPAQ";
    ASSERT_NE(RegisterClassA(&wc), 0);
    HWND w = CreateWindowExA(0, "CLINAXIS_SETUP_IPAQ", title, WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                             CW_USEDEFAULT, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(w, nullptr);
    char back[32];
    EXPECT_EQ(GetWindowTextA(w, back, 32), 19);
    EXPECT_STREQ(back, "Clinaxis_Setup_iPaq");
    HACCEL accelerators = LoadAcceleratorsA(nullptr, MAKEINTRESOURCEA(109));
    // The fourth argument is Alt, matching the FALT accelerator; only this press becomes command
    // 104, reported with 1 in the high word as an accelerator's WM_COMMAND.
    QueueKey(VK_OEM_2, false, false, true);
    QueueKey(VK_OEM_2); // without Alt: no command
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        if (!TranslateAcceleratorA(w, accelerators, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    EXPECT_EQ(CommandsTo(w), (std::vector<std::pair<int, int>>{{104, 1}}));
    SetIdleHandler([] { return AnswerMessageBox(u"Yes"); });
    EXPECT_EQ(
        MessageBoxA(w, "This will install Clinaxis on your iPaq.\n\n     Do you want to continue?",
                    "Install Clinaxis", MB_YESNO),
        IDYES);
}

} // namespace
