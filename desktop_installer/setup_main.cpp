// Clinaxis_Setup_iPaq's entry: the window, whose creation starts the
// installation, and the message loop with the accelerator table.
#include "desktop_installer/installer_resources.h"
#include "desktop_installer/setup_window.h"
#include "platform/window_narrow.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int show) {
    RegisterSetupResources();
    HWND window = CreateSetupWindow(instance, show);
    if (window == nullptr) {
        ReleaseSetupPictures();
        return 0;
    }
    HACCEL accelerators = LoadAcceleratorsA(instance, MAKEINTRESOURCEA(kAcceleratorTable));
    MSG msg{};
    while (GetMessageA(&msg, nullptr, 0, 0)) {
        if (!TranslateAcceleratorA(window, accelerators, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    ReleaseSetupPictures();
    return static_cast<int>(msg.wParam);
}
