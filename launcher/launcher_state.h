// The launcher's one record, allocated zero-filled at start and freed when
// WinMain returns.
#pragma once

#include "platform/windows.h"
#include "suite/launch_records.h"

inline constexpr int kLauncherBitmapCount = 10;

struct LauncherState {
    HINSTANCE instance;
    HWND mainWindow;
    HWND aboutDialog;
    HWND loadingDialog;
    // Resource bitmaps 108 (logo), 114, 110, 113, 111, 115, 118, 193, 192, 112.
    HBITMAP bitmaps[kLauncherBitmapCount];
    BYTE mainProgramPresent;
    BYTE susceptraPresent;
    BYTE sanivorPresent;
    BYTE evaluationShown;
    BYTE alertsShown;
    BYTE editionPresent;
    BYTE launchStarted;
    LaunchPathBuffer launchPath;
};

// The launcher's record while it runs.
LauncherState* Launcher();
void SetLauncher(LauncherState* state);
