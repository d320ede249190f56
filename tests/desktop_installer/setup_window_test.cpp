#include "desktop_installer/installer_resources.h"
#include "desktop_installer/setup_window.h"
#include "platform/window/backend.h"
#include "platform/window_narrow.h"
#include "tests/desktop_installer/fake_desktop.h"
#include "tests/platform/window_test_support.h"

namespace {

class SetupWindowTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        RegisterSetupResources();
        winsys::SetScreenSize(800, 600);
        Installer().services = &desktop;
    }
    void TearDown() override {
        Installer().services = nullptr;
        ReleaseSetupPictures();
        winsys::SetScreenSize(240, 320);
        WindowTest::TearDown();
    }

    // Runs the queue as the program's loop does; true once the loop would end.
    static bool RunUntilQuit() {
        MSG msg{};
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT)
                return true;
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        return false;
    }

    // Takes the installation message out of the queue, for tests of the
    // window's other messages.
    static void HoldBackInstallation(HWND window) {
        MSG msg{};
        ASSERT_TRUE(PeekMessage(&msg, window, kInstallMessage, kInstallMessage, PM_REMOVE));
    }

    FakeDesktop desktop;
};

TEST_F(SetupWindowTest, TheWindowRunsTheInstallationOnceAndThenCloses) {
    struct Case {
        const char* name;
        int answer;
        bool managerStarts;
        std::size_t messages;
    };
    const Case cases[] = {
        {"declined", IDNO, true, 1},
        {"installed", IDYES, true, 1},
        {"failed", IDYES, false, 2},
    };
    for (const Case& c : cases) {
        desktop = FakeDesktop{};
        desktop.confirmAnswer = c.answer;
        desktop.startWorks = c.managerStarts;
        HWND window = CreateSetupWindow(nullptr, SW_SHOW);
        ASSERT_NE(window, nullptr) << c.name;
        char text[64];
        EXPECT_EQ(GetWindowTextA(window, text, 64), 19);
        EXPECT_STREQ(text, "Clinaxis_Setup_iPaq");
        EXPECT_EQ(FindWindow(u"CLINAXIS_SETUP_IPAQ", nullptr), window);
        RECT r{};
        GetWindowRect(window, &r);
        EXPECT_EQ(r.right - r.left, 800);
        EXPECT_EQ(r.bottom - r.top, 600);
        EXPECT_TRUE(desktop.log.empty()); // nothing before the loop runs
        EXPECT_TRUE(RunUntilQuit()) << c.name;
        EXPECT_FALSE(IsWindow(window)) << c.name;
        EXPECT_EQ(desktop.messages.size(), c.messages) << c.name;
        EXPECT_EQ(std::count(desktop.log.begin(), desktop.log.end(), "message Install Clinaxis"),
                  1);
    }
}

TEST_F(SetupWindowTest, ThePictureFillsTheClientAreaFromItsCorner) {
    HWND window = CreateSetupWindow(nullptr, SW_SHOW);
    ASSERT_NE(window, nullptr);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    struct Pixel {
        int x, y;
        COLORREF colour;
    };
    const Pixel pixels[] = {
        {0, 0, RGB(12, 70, 96)},        // the top of the background
        {635, 288, RGB(245, 248, 250)}, // the cross on the handheld
        {530, 300, RGB(250, 200, 80)},  // the arrow's head
    };
    for (const Pixel& p : pixels)
        EXPECT_EQ(ScreenPixel(origin.x + p.x, origin.y + p.y), p.colour) << p.x << "," << p.y;
    HoldBackInstallation(window);
    DestroyWindow(window);
}

// OK, a cancel and the Escape key (0) each close it.
TEST_F(SetupWindowTest, AboutOpensItsDialogAndOkOrEscapeClosesIt) {
    HWND window = CreateSetupWindow(nullptr, SW_SHOW);
    HoldBackInstallation(window);
    for (int closer : {IDOK, IDCANCEL, 0}) {
        std::string shown;
        int turns = 0;
        SetIdleHandler([&shown, &turns, closer] {
            HWND dialog = TopDialog();
            if (dialog == nullptr || ++turns > 5)
                return false; // the loop should have ended: stop instead of spinning
            shown = DumpWindows();
            if (closer == 0)
                QueueKey(VK_ESCAPE);
            else
                PostMessage(dialog, WM_COMMAND, MAKEWPARAM(closer, BN_CLICKED), 0);
            return true;
        });
        SendMessage(window, WM_COMMAND, MAKEWPARAM(kCommandAbout, 1), 0);
        EXPECT_NE(shown.find("text=\"About\""), std::string::npos) << shown;
        EXPECT_NE(shown.find("text=\"Clinaxis_Setup_iPaq Version 1.0\""), std::string::npos);
        EXPECT_NE(shown.find("text=\"OK\""), std::string::npos);
        EXPECT_EQ(turns, 1) << closer;
        EXPECT_EQ(TopDialog(), nullptr);
        EXPECT_TRUE(IsWindow(window));
    }
    EXPECT_TRUE(desktop.log.empty());
    DestroyWindow(window);
}

TEST_F(SetupWindowTest, ExitClosesTheWindowAndEndsTheLoop) {
    HWND window = CreateSetupWindow(nullptr, SW_SHOW);
    HoldBackInstallation(window);
    SendMessage(window, WM_COMMAND, MAKEWPARAM(kCommandExit, 0), 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(RunUntilQuit());
    EXPECT_TRUE(desktop.log.empty());
}

TEST_F(SetupWindowTest, AltSlashAndAltQuestionMarkAskForAbout) {
    HWND window = MakeTestWindow(WS_VISIBLE, 0, 0, 800, 600);
    HACCEL accelerators = LoadAcceleratorsA(nullptr, MAKEINTRESOURCEA(kAcceleratorTable));
    QueueKey(VK_OEM_2, false, false, true);
    QueueKey(VK_OEM_2, false, true, true);
    QueueKey(VK_OEM_2);                     // without Alt: no command
    QueueKey(VK_OEM_2, true, false, false); // nor with Ctrl
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        if (!TranslateAcceleratorA(window, accelerators, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    EXPECT_EQ(CommandsTo(window),
              (std::vector<std::pair<int, int>>{{kCommandAbout, 1}, {kCommandAbout, 1}}));
}

} // namespace
