// ClinaxisLauncher's entry: the state record, the bitmaps, the window and the
// message loop with the accelerator table.
#include "launcher/launcher_resources.h"
#include "launcher/launcher_state.h"
#include "launcher/launcher_window.h"
#include "suite/allocation.h"

namespace {

LauncherState* current = nullptr;

} // namespace

LauncherState* Launcher() {
    return current;
}
void SetLauncher(LauncherState* state) {
    current = state;
}

namespace {

// Owns the record for WinMain's run: Launcher() and the suite's launch path
// find it until WinMain returns, and then it is freed. An ExitProcess ends
// the launcher without returning here, and the record goes with the process.
class LauncherRecord {
  public:
    LauncherRecord() : state_(static_cast<LauncherState*>(SuiteAlloc(sizeof(LauncherState)))) {
        SetLauncher(state_);
        if (state_ != nullptr)
            SetLaunchPathBuffer(&state_->launchPath);
    }
    ~LauncherRecord() {
        SetLaunchPathBuffer(nullptr);
        SetLauncher(nullptr);
        SuiteFree(state_);
    }
    LauncherRecord(const LauncherRecord&) = delete;
    LauncherRecord& operator=(const LauncherRecord&) = delete;

    LauncherState* get() const { return state_; }

  private:
    LauncherState* state_;
};

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
    RegisterLauncherResources();
    const LauncherRecord record;
    LauncherState* state = record.get();
    if (state == nullptr) {
        MessageBox(nullptr, u"Unable to allocate memory, try closing other applications.", u"Error",
                   MB_OK | MB_TOPMOST | MB_ICONSTOP);
        return 0;
    }
    state->instance = instance;
    LoadLauncherBitmaps();
    if (CreateLauncherWindow() == nullptr) {
        MessageBox(nullptr,
                   u"Unable to initialize Clinaxis Launcher, try closing other applications down.",
                   u"Unable to Create Window", MB_OK | MB_TOPMOST | MB_ICONSTOP);
        return 0;
    }
    HACCEL accelerators = LoadAccelerators(instance, MAKEINTRESOURCE(kAcceleratorTable));
    MSG msg{};
    while (GetMessage(&msg, nullptr, 0, 0)) {
        // The buttons answer Tab, Space and Enter as in a dialog, and so does
        // the About box while it is open.
        if (state->aboutDialog != nullptr && IsDialogMessage(state->aboutDialog, &msg))
            continue;
        if (!TranslateAccelerator(state->mainWindow, accelerators, &msg) &&
            !IsDialogMessage(state->mainWindow, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    return static_cast<int>(msg.wParam);
}
