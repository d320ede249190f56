// Start-up of a program on the platform: the screen (handheld or desktop),
// the backend (CLINAXIS_DISPLAY=window|headless; a window when a display
// exists; `check` only tells whether the display answers) and the script.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/backend.h"
#include "platform/platform_start.h"
#include "platform/process.h"
#include "platform/script.h"
#include "platform/transcript.h"

namespace winsys {

namespace {

constexpr int kDesktopWidth = 800;
constexpr int kDesktopHeight = 600;

bool WantWindow() {
    const char* display = std::getenv("CLINAXIS_DISPLAY");
    if (display != nullptr && std::string(display) == "headless")
        return false;
    if (display != nullptr && std::string(display) == "window")
        return true;
    return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
}

bool& Started() {
    static bool started = false;
    return started;
}

} // namespace

void ShowProgramTitle() {
    // Resources registered before the start (at static initialisation) are
    // named once the backend and the transcript are ready.
    if (!Started())
        return;
    const ProgramResources* resources = CurrentProgramResources();
    if (resources == nullptr || resources->title == nullptr)
        return;
    static std::u16string shown;
    const std::u16string title = resources->title;
    if (title == shown)
        return;
    shown = title;
    CurrentBackend().SetTitle(title);
    AppendTranscriptLine("title \"" + TranscriptText(title) + "\"");
}

void StartPlatform() {
    // CLINAXIS_DISPLAY=check only tells whether a window could be had.
    const char* display = std::getenv("CLINAXIS_DISPLAY");
    if (display != nullptr && std::string(display) == "check") {
        std::string reason;
        const bool answers = DisplayAnswers(&reason);
        if (!answers)
            std::fprintf(stderr, "clinaxis: %s\n", reason.c_str());
        ExitProcess(answers ? 0 : 1);
    }
    const ProgramResources* resources = CurrentProgramResources();
    if (resources != nullptr && resources->desktop)
        SetScreenSize(kDesktopWidth, kDesktopHeight);
    if (WantWindow()) {
        std::string reason;
        if (auto window = MakeWindowBackend(&reason))
            UseBackend(std::move(window));
        else
            std::fprintf(stderr, "clinaxis: %s; running headless\n", reason.c_str());
    }
    Started() = true;
    ShowProgramTitle();
    const char* script = std::getenv("CLINAXIS_SCRIPT");
    if (script != nullptr && *script != '\0') {
        std::string error;
        if (!LoadScriptFile(script, &error)) {
            std::fprintf(stderr, "clinaxis: script: %s\n", error.c_str());
            ExitProcess(3);
        }
    }
}

} // namespace winsys
