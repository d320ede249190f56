#include "suite_controls/program_frame.h"

void ShowStartupError(const char16_t* text) {
    MessageBox(nullptr, text, u"Error", MB_OK | MB_TOPMOST | MB_ICONSTOP);
}

void RegisterMainWindowClass(HINSTANCE instance, const char16_t* className, WNDPROC procedure) {
    WNDCLASS wc{};
    wc.lpfnWndProc = procedure;
    wc.hInstance = instance;
    wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    wc.lpszClassName = className;
    RegisterClass(&wc);
}

int RunProgram(const ProgramFrame& frame, HINSTANCE instance, LPWSTR commandLine) {
    if (!frame.allocateRecords()) {
        ShowStartupError(frame.outOfMemory);
        return -1;
    }
    if (!frame.startUp(instance, commandLine)) {
        frame.shutDown();
        return -1;
    }
    return RunMessageLoop(frame.dialogFirst, frame.keyFirst);
}

int RunMessageLoop(HWND (*dialogFirst)(), bool (*keyFirst)(const MSG&)) {
    MSG msg{};
    while (GetMessage(&msg, nullptr, 0, 0) == 1) {
        if (keyFirst != nullptr && msg.message == WM_KEYDOWN && keyFirst(msg)) {
            continue;
        }
        HWND dialog = dialogFirst != nullptr ? dialogFirst() : nullptr;
        if (dialog != nullptr && IsDialogMessage(dialog, &msg)) {
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return static_cast<int>(msg.wParam);
}
