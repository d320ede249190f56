// The display backends (headless framebuffer, SDL window) and the few drawing
// services the queue needs from the drawing side.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/window/window_internal.h"

namespace winsys {

class Backend {
  public:
    virtual ~Backend() = default;
    // Milliseconds on the backend's clock.
    virtual std::int64_t Now() = 0;
    // Moves a virtual clock forward; a real clock sleeps.
    virtual void Advance(std::int64_t ms) = 0;
    // Waits for input until the clock reaches `due` (-1: no deadline). False
    // when no input can ever come (headless).
    virtual bool WaitForInput(std::int64_t due) = 0;
    // Shows the framebuffer (the window backend).
    virtual void Present() {}
    // Names the program's desktop window.
    virtual void SetTitle(std::u16string_view) {}
};

Backend& CurrentBackend();
void UseBackend(std::unique_ptr<Backend> backend);
std::unique_ptr<Backend> MakeHeadlessBackend();
// How long a display that does not answer is tried again, and how often;
// none: one try.
struct DisplayWait {
    std::int64_t forMs = 0;
    std::int64_t everyMs = 0;
};
// A program that expects a window (asked for one, or started by a program
// that shows one) does not give up on a display that is slow to answer, as
// one under heavy load may be, before this.
inline constexpr DisplayWait kExpectedWindowWait{.forMs = 30000, .everyMs = 250};

// Loads the window library and opens the window, trying a display that does
// not answer again within `wait`; null, with the reason, when no window can
// be had.
std::unique_ptr<Backend> MakeWindowBackend(std::string* reason, DisplayWait wait = {});
// Whether the display the environment names answers (no window is opened);
// false, with the reason, when it does not.
bool DisplayAnswers(std::string* reason);

// Names the desktop window after the running program (its resources' title)
// and writes the name to the transcript when it changes.
void ShowProgramTitle();

// Drawing services of the queue.
void PaintDesktop(const RECT& area);
void DrawNonClient(Window& w);
void SetScreenSize(int width, int height);

// When the next timer is due on the backend's clock; -1 when none runs.
std::int64_t NextTimerDue();

// Idle handling.
void SetIdle(std::function<bool()> handler);
bool RunIdleHandler();
// Says so and ends the program; returns only when a test traps the ending.
void ProgramCannotContinue();

} // namespace winsys
