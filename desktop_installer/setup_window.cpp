#include "desktop_installer/setup_window.h"

#include "desktop_installer/desktop_services.h"
#include "desktop_installer/installation.h"
#include "desktop_installer/installer_resources.h"
#include "platform/window_narrow.h"

#include <array>

namespace {

constexpr int kWindowWidth = 800;
constexpr int kWindowHeight = 600;
constexpr int kTextSize = 100;

void PaintPicture(HWND hwnd) {
    PAINTSTRUCT ps{};
    HDC hdc = BeginPaint(hwnd, &ps);
    HBITMAP picture = Installer().picture;
    BITMAP size{};
    if (picture != nullptr && GetObject(picture, sizeof(size), &size) != 0) {
        HDC source = CreateCompatibleDC(hdc);
        HGDIOBJ old = SelectObject(source, picture);
        BitBlt(hdc, 0, 0, size.bmWidth, size.bmHeight, source, 0, 0, SRCCOPY);
        SelectObject(source, old);
        DeleteDC(source);
    }
    EndPaint(hwnd, &ps);
}

void Install(HWND hwnd) {
    PlatformDesktopServices platform(hwnd);
    DesktopServices& services = Installer().services != nullptr ? *Installer().services : platform;
    RunInstallation(services);
    if (IsWindow(hwnd))
        DestroyWindow(hwnd);
}

} // namespace

InstallerState& Installer() {
    static InstallerState state;
    return state;
}

HWND CreateSetupWindow(HINSTANCE instance, int show) {
    InstallerState& state = Installer();
    state.instance = instance;
    std::array<char, kTextSize> title{};
    std::array<char, kTextSize> className{};
    LoadStringA(instance, kStringTitle, title.data(), kTextSize);
    LoadStringA(instance, kStringClass, className.data(), kTextSize);
    state.picture = LoadBitmapA(instance, MAKEINTRESOURCEA(kBitmapWindow));
    state.spare = LoadBitmapA(instance, MAKEINTRESOURCEA(kBitmapSpare));

    WNDCLASSA wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = SetupWndProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_WINDOW + 1));
    wc.lpszClassName = className.data();
    RegisterClassA(&wc);
    HWND hwnd =
        CreateWindowExA(0, className.data(), title.data(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0,
                        kWindowWidth, kWindowHeight, nullptr, nullptr, instance, nullptr);
    state.window = hwnd;
    if (hwnd == nullptr)
        return nullptr;
    ShowWindow(hwnd, show);
    UpdateWindow(hwnd);
    return hwnd;
}

void ReleaseSetupPictures() {
    InstallerState& state = Installer();
    for (HBITMAP* picture : {&state.picture, &state.spare}) {
        if (*picture != nullptr)
            DeleteObject(*picture);
        *picture = nullptr;
    }
}

LRESULT CALLBACK SetupWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        PostMessageA(hwnd, kInstallMessage, 0, 0);
        return 0;
    case WM_PAINT:
        PaintPicture(hwnd);
        return 0;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case kCommandAbout:
            DialogBoxA(Installer().instance, MAKEINTRESOURCEA(kDialogAbout), hwnd,
                       SetupAboutDlgProc);
            return 0;
        case kCommandExit:
            DestroyWindow(hwnd);
            return 0;
        default:
            return DefWindowProcA(hwnd, message, wParam, lParam);
        }
    case kInstallMessage:
        Install(hwnd);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

INT_PTR CALLBACK SetupAboutDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, LOWORD(wParam));
            return TRUE;
        }
        return FALSE;
    case WM_CANCELMODE:
        // Escape closes the box as a cancel does.
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    default:
        return FALSE;
    }
}
