// Driving and observing the window system from tests and scripts: pen and key
// input, running the queue until it is idle, screen pixels and screenshots.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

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

// Screen access.
COLORREF ScreenPixel(int x, int y);
// The characters that a repaint of the window draws whole within it on the
// screen, in the order drawn; blanks draw nothing and are left out.
std::u16string PaintedText(HWND hwnd);
bool SaveScreenshot(const std::string& path);
int ScreenWidthPixels();
int ScreenHeightPixels();

// The open message box on top, if any, and its answer buttons by text.
HWND TopMessageBox();
bool AnswerMessageBox(const std::u16string& button);
// The topmost dialog or message box (the target of scripted clicks).
HWND TopDialog();

// One line per visible window, top-level windows from the top.
std::string DumpWindows();
// Whether the text is visible: a window text, a list line or a message box text.
bool TextVisibleOnScreen(const std::u16string& text);
// A visible control showing the text (its window text, or the list box or
// combo box holding such a line, with the line's index).
HWND FindVisibleText(const std::u16string& text, int* lineIndex);
