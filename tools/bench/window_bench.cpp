// The real window's answer: a pen-down/pen-up pair fed to the window backend
// as the window system delivers it, to the present of the screen it brings
// (the Syndrome screen's Next), and a present of the whole screen. The main program runs in this
// process, in its own message loop, on the display the environment names (a virtual X server will
// do); without one that answers, the benchmarks are skipped.
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>

#include "main_program/app_globals.h"
#include "main_program/frame.h"
#include "main_program/patient_data_resources.h"
#include "main_program/resource_ids.h"
#include "main_program/screen_ids.h"
#include "platform/backend_sdl.h"
#include "platform/screen_metrics.h"
#include "platform/window_testing.h"
#include "platform/window_view.h"
#include "tools/bench/bench_support.h"

namespace {

using Clock = std::chrono::steady_clock;

// Opens the window on the named display; false (the benchmark skipped) when
// there is none that answers.
bool OpenWindow(benchmark::State& state) {
    std::string reason;
    // A virtual X server under load now and then refuses a first connection.
    std::unique_ptr<winsys::Backend> window;
    for (int attempt = 0; attempt < 3 && window == nullptr; ++attempt)
        window = winsys::MakeWindowBackend(&reason);
    if (window == nullptr) {
        state.SkipWithError(("no display to measure on: " + reason).c_str());
        return false;
    }
    winsys::UseBackend(std::move(window));
    return true;
}

void CloseWindow() {
    SetIdleHandler(nullptr);
    winsys::UseBackend(winsys::MakeHeadlessBackend());
}

// Queues a tap in the window system's own queue, at the window point that
// shows the screen point: the window has the size asked for, as a virtual
// X server without a window manager gives it.
void PushTap(int x, int y) {
    std::string reason;
    const winsys::SdlApi* sdl = winsys::LoadSdl(&reason);
    if (sdl == nullptr)
        return;
    const ScreenView view =
        FitScreen(kScreenWidth, kScreenHeight, 2 * kScreenWidth, 2 * kScreenHeight);
    const int wx = view.x + (2 * x + 1) * view.width / (2 * kScreenWidth);
    const int wy = view.y + (2 * y + 1) * view.height / (2 * kScreenHeight);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e;
        std::memset(&e, 0, sizeof e);
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = wx;
        e.button.y = wy;
        sdl->PushEvent(&e);
    }
}

void PushTapOn(HWND control) {
    RECT r{};
    GetWindowRect(control, &r);
    PushTap((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

void RunGermivex() {
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(0x400000));
    char16_t commandLine[] = u"";
    WinMain(instance, nullptr, commandLine, SW_SHOW);
}

// Next on the Syndrome screen to the presented Patient Data screen; Back,
// also tapped, is not timed.
void BM_TapNextToPresentedScreen(benchmark::State& state) {
    if (!RequireKnowledgeBase(state) || !OpenWindow(state))
        return;
    enum { kReady, kAwaited, kReturning } phase = kReady;
    Clock::time_point tapped{};
    SetIdleHandler([&] {
        AppGlobals* app = App();
        if (app == nullptr || !IsWindow(app->mainWindow) || !IsWindow(app->screenDialog))
            return false;
        switch (phase) {
        case kReady:
            if (app->screenId != kScreenSyndrome)
                return false;
            if (!state.KeepRunning()) {
                DestroyWindow(app->mainWindow);
                return true;
            }
            tapped = Clock::now();
            PushTapOn(GetDlgItem(app->screenDialog, kIdNext));
            phase = kAwaited;
            return false;
        case kAwaited:
            // Called once the queue is idle with the new screen presented.
            if (app->screenId != kScreenPatientData)
                return false;
            state.SetIterationTime(std::chrono::duration<double>(Clock::now() - tapped).count());
            PushTapOn(GetDlgItem(app->screenDialog, kIdPatientBack));
            phase = kReturning;
            return false;
        case kReturning:
            if (app->screenId == kScreenSyndrome)
                phase = kReady;
            return phase == kReady;
        }
        return false;
    });
    RunGermivex();
    CloseWindow();
}
BENCHMARK(BM_TapNextToPresentedScreen)->UseManualTime()->Unit(benchmark::kMillisecond);

// The whole screen, converted and shown in the window.
void BM_PresentWholeScreen(benchmark::State& state) {
    if (!OpenWindow(state))
        return;
    ResetWindowSystem();
    for (auto _ : state)
        winsys::CurrentBackend().Present();
    CloseWindow();
}
BENCHMARK(BM_PresentWholeScreen)->Unit(benchmark::kMicrosecond);

} // namespace
