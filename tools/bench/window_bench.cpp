// The real window's answer: a pen-down/pen-up pair fed to the window backend
// as the window system delivers it, to the present of the screen it brings
// (the Syndrome screen's Next, a section of the report chosen in its drop-down),
// and a present of the whole screen. The main program runs in this process, in
// its own message loop, on the display the environment names (a virtual X
// server will do); without one that answers, the benchmarks are skipped.
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "main_program/app_globals.h"
#include "main_program/frame.h"
#include "main_program/patient_data_resources.h"
#include "main_program/report_screen.h"
#include "main_program/resource_ids.h"
#include "main_program/screen_ids.h"
#include "platform/backends/backend_sdl.h"
#include "platform/backends/window_view.h"
#include "platform/driving/window_testing.h"
#include "platform/window/screen_metrics.h"
#include "tools/bench/bench_support.h"
#include "tools/bench/pneumonia_case.h"

namespace {

using Clock = std::chrono::steady_clock;

// The window backend that tells, after each present, that the screen was sent.
class PresentWatch : public winsys::Backend {
  public:
    PresentWatch(std::unique_ptr<winsys::Backend> window, std::function<void()> afterPresent)
        : window_(std::move(window)), afterPresent_(std::move(afterPresent)) {}
    std::int64_t Now() override { return window_->Now(); }
    void Advance(std::int64_t ms) override { window_->Advance(ms); }
    bool WaitForInput(std::int64_t due) override { return window_->WaitForInput(due); }
    void Present() override {
        window_->Present();
        afterPresent_();
    }
    void SetTitle(std::u16string_view title) override { window_->SetTitle(title); }

  private:
    std::unique_ptr<winsys::Backend> window_;
    std::function<void()> afterPresent_;
};

// Opens the window on the named display; false (the benchmark skipped) when
// there is none that answers.
bool OpenWindow(benchmark::State& state, std::function<void()> afterPresent = {}) {
    std::string reason;
    // A virtual X server under load now and then refuses a first connection.
    std::unique_ptr<winsys::Backend> window;
    for (int attempt = 0; attempt < 3 && window == nullptr; ++attempt)
        window = winsys::MakeWindowBackend(&reason);
    if (window == nullptr) {
        state.SkipWithError(("no display to measure on: " + reason).c_str());
        return false;
    }
    if (afterPresent)
        window = std::make_unique<PresentWatch>(std::move(window), std::move(afterPresent));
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

// A bound on every wait for the program: a timer wakes the message loop so
// that the idle handler sees the time run out, even when no input comes.
class Watchdog {
  public:
    explicit Watchdog(benchmark::State& state) : state_(state) {}
    ~Watchdog() { Stop(); }
    void Start() {
        Stop();
        deadline_ = Clock::now() + kLimit;
        timer_ = SetTimer(nullptr, 0, static_cast<UINT>(kLimit.count() + 50), nullptr);
    }
    void Stop() {
        if (timer_ != 0)
            KillTimer(nullptr, timer_);
        timer_ = 0;
    }
    // True (the benchmark failed, the program ended) once the wait ran out.
    bool Expired(const char* waitingFor) {
        if (Clock::now() < deadline_)
            return false;
        Stop();
        state_.SkipWithError((std::string("no ") + waitingFor + " within 2 s").c_str());
        if (AppGlobals* app = App(); app != nullptr && IsWindow(app->mainWindow))
            DestroyWindow(app->mainWindow);
        return true;
    }

  private:
    static constexpr std::chrono::milliseconds kLimit{2000};
    benchmark::State& state_;
    Clock::time_point deadline_{};
    UINT_PTR timer_ = 0;
};

void RunGermivex() {
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(0x400000));
    char16_t commandLine[] = u"";
    WinMain(instance, nullptr, commandLine, SW_SHOW);
}

// Next on the Syndrome screen to the present of the painted Patient Data
// screen (work the program leaves for after it, as the write of the use
// count, not timed); Back, also tapped, is not timed.
void BM_TapNextToPresentedScreen(benchmark::State& state) {
    enum { kReady, kAwaited, kReturning } phase = kReady;
    Clock::time_point tapped{};
    std::optional<Clock::time_point> presented;
    auto afterPresent = [&] {
        AppGlobals* app = App();
        if (phase == kAwaited && !presented && app != nullptr &&
            app->screenId == kScreenPatientData)
            presented = Clock::now();
    };
    if (!RequireKnowledgeBase(state) || !OpenWindow(state, afterPresent))
        return;
    Watchdog watchdog(state);
    watchdog.Start();
    SetIdleHandler([&] {
        AppGlobals* app = App();
        if (app == nullptr || !IsWindow(app->mainWindow) || !IsWindow(app->screenDialog))
            return watchdog.Expired("main program");
        switch (phase) {
        case kReady:
            if (app->screenId != kScreenSyndrome)
                return watchdog.Expired("Syndrome screen");
            if (!state.KeepRunning()) {
                DestroyWindow(app->mainWindow);
                return true;
            }
            tapped = Clock::now();
            presented.reset();
            PushTapOn(GetDlgItem(app->screenDialog, kIdNext));
            watchdog.Start();
            phase = kAwaited;
            return false;
        case kAwaited:
            // Called once the queue is idle, the new screen presented.
            if (app->screenId != kScreenPatientData || !presented)
                return watchdog.Expired("Patient Data screen");
            state.SetIterationTime(std::chrono::duration<double>(*presented - tapped).count());
            PushTapOn(GetDlgItem(app->screenDialog, kIdPatientBack));
            watchdog.Start();
            phase = kReturning;
            return false;
        case kReturning:
            if (app->screenId != kScreenSyndrome)
                return watchdog.Expired("Syndrome screen after Back");
            phase = kReady;
            return true;
        }
        return false;
    });
    RunGermivex();
    CloseWindow();
}
BENCHMARK(BM_TapNextToPresentedScreen)->UseManualTime()->Unit(benchmark::kMillisecond);

// Where the entry of an opened drop-down list shows, in screen points: the
// list, above or below the field, shows every entry in lines of one height
// (false when it shows only part of them).
bool DroppedEntryPoint(HWND combo, const RECT& closed, int entry, POINT* at) {
    RECT dropped{};
    GetWindowRect(combo, &dropped);
    const int count = static_cast<int>(SendMessage(combo, CB_GETCOUNT, 0, 0));
    const int field = closed.bottom - closed.top;
    const int list = (dropped.bottom - dropped.top) - field - 2; // within its frame
    if (count <= 0 || entry >= count || list <= 0 || list % count != 0)
        return false;
    const int line = list / count;
    const bool up = dropped.top < closed.top;
    const int top = dropped.top + 1 + (up ? 0 : field);
    *at = POINT{dropped.left + 8, top + entry * line + line / 2};
    return true;
}

// The report's section drop-down: a tap on its field opens the list, a tap on
// an entry chooses it; timed from the entry's tap to the idle queue with the
// section built and presented. The report alternates between its first two
// sections.
void BM_TapSectionToPresentedSection(benchmark::State& state) {
    if (!RequireKnowledgeBase(state) || !OpenWindow(state))
        return;
    enum { kCase, kOpen, kDropped, kChosen } phase = kCase;
    Clock::time_point tapped{};
    RECT closed{};
    int wanted = 0;
    int shown = 0;
    Watchdog watchdog(state);
    watchdog.Start();
    SetIdleHandler([&] {
        AppGlobals* app = App();
        if (app == nullptr || !IsWindow(app->mainWindow) || !IsWindow(app->screenDialog))
            return watchdog.Expired("main program");
        HWND combo = GetDlgItem(app->screenDialog, kIdSectionList);
        const bool open = SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0) != FALSE;
        switch (phase) {
        case kCase:
            // The report, as the case screens would leave the program.
            if (app->screenId != kScreenSyndrome)
                return watchdog.Expired("Syndrome screen");
            EnterPneumoniaCase(Engine());
            FreeRegimenGroups(&Engine()->regimenGroups);
            ChangeScreen(app->screenDialog, kScreenSummary, true);
            phase = kOpen;
            return true;
        case kOpen:
            if (app->screenId != kScreenSummary || !IsWindowVisible(combo) || open)
                return watchdog.Expired("report with its section list");
            if (SendMessage(combo, CB_GETCOUNT, 0, 0) < 2) {
                state.SkipWithError("the report offers fewer than two sections");
                DestroyWindow(app->mainWindow);
                return true;
            }
            if (!state.KeepRunning()) {
                DestroyWindow(app->mainWindow);
                return true;
            }
            wanted = SendMessage(combo, CB_GETCURSEL, 0, 0) == 0 ? 1 : 0;
            GetWindowRect(combo, &closed);
            PushTapOn(combo);
            watchdog.Start();
            phase = kDropped;
            return false;
        case kDropped: {
            if (!open)
                return watchdog.Expired("opened section list");
            POINT at{};
            if (!DroppedEntryPoint(combo, closed, wanted, &at)) {
                state.SkipWithError("the section list does not show all its entries");
                DestroyWindow(app->mainWindow);
                return true;
            }
            tapped = Clock::now();
            PushTap(at.x, at.y);
            watchdog.Start();
            phase = kChosen;
            return false;
        }
        case kChosen:
            if (app->screenId != kScreenSummary || open || ShownReportSection() != wanted ||
                SendMessage(combo, CB_GETCURSEL, 0, 0) != wanted)
                return watchdog.Expired("new section shown");
            state.SetIterationTime(std::chrono::duration<double>(Clock::now() - tapped).count());
            ++shown;
            phase = kOpen;
            return true;
        }
        return false;
    });
    RunGermivex();
    CloseWindow();
    state.counters["sections shown"] =
        benchmark::Counter(shown, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TapSectionToPresentedSection)->UseManualTime()->Unit(benchmark::kMillisecond);

double ProcessSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Fills the whole screen with one colour, so that every row changes.
void FillScreen(COLORREF colour) {
    HDC dc = GetDC(nullptr);
    const RECT all{0, 0, kScreenWidth, kScreenHeight};
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    ReleaseDC(nullptr, dc);
}

// A present of a screen of which every row changed: converted, scaled and
// shown in the window at 2x. The screen is filled before each present, not
// timed; "cpu" is the process's own share of the present, the rest of the time
// is the display server's.
void BM_PresentWholeScreen(benchmark::State& state) {
    if (!OpenWindow(state))
        return;
    ResetWindowSystem();
    double cpu = 0;
    int n = 0;
    for (auto _ : state) {
        FillScreen(n++ % 2 == 0 ? RGB(255, 255, 255) : RGB(0, 0, 128));
        const double cpuBefore = ProcessSeconds();
        const auto before = Clock::now();
        winsys::CurrentBackend().Present();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - before).count());
        cpu += ProcessSeconds() - cpuBefore;
    }
    state.counters["cpu_us"] = benchmark::Counter(cpu * 1e6 / std::max(n, 1));
    CloseWindow();
}
BENCHMARK(BM_PresentWholeScreen)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A present when nothing changed, as the message loop does each time its queue
// empties: the screen compared with what the window shows, nothing sent.
void BM_PresentUnchangedScreen(benchmark::State& state) {
    if (!OpenWindow(state))
        return;
    ResetWindowSystem();
    winsys::CurrentBackend().Present();
    for (auto _ : state)
        winsys::CurrentBackend().Present();
    CloseWindow();
}
BENCHMARK(BM_PresentUnchangedScreen)->Unit(benchmark::kMicrosecond);

} // namespace
