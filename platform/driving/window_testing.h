// Driving and observing the window system from tests: pen and key input,
// running the queue until it is idle, the screen and what it shows, and the
// settings that make layout predictable.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/driving/window_observe.h"
#include "platform/gdi/screen_capture.h"
#include "platform/window/input.h"
#include "platform/windows.h"

// Destroys every window, empties the queue and the timers and clears the
// screen; handles stay unique across resets.
void ResetWindowSystem();

// Retrieves and dispatches everything pending (posted messages, input,
// paints, due timers) as a message loop would; returns the number handled.
int PumpMessages();

// Moves the clock (virtual in headless mode) forward.
void AdvanceTime(std::int64_t milliseconds);

// What GetMessage does when nothing is pending: run the next scripted action
// (true when something was done). Without a handler the program cannot go on.
void SetIdleHandler(std::function<bool()> handler);

// Layout tests: every character measures the font's width (its given width, or
// half its height), text metrics are whole and predictable.
void SetFixedWidthTextMetrics(bool on);
bool FixedWidthTextMetrics();

// Fonts opened from now on come from this folder (empty: Debian's DejaVu
// folder), as on a machine where some font files are missing.
void SetFontFolder(const std::string& folder);

// Whether the window backend's library has been loaded into this process
// (it is, only once a window was opened).
bool WindowLibraryLoaded();
