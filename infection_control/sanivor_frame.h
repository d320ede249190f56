// Sanivor's frame: start-up and shut-down, the main window with its title
// strip and bottom row, and the screen machine. Each screen file fills its
// own registry row (topic_screen_registry.h); the frame shows the row of the
// current screen state.
#pragma once

#include <cstdint>
#include <string>

#include "infection_control/topic_shell.h"
#include "platform/window/screen_metrics.h"
#include "suite/program_paths.h"

// The program's start-up, message loop and shut-down, as WinMain runs them:
// the loop's exit code, or -1 when start-up fails.
int SanivorMain(HINSTANCE instance, LPWSTR commandLine);
bool InitApp();
void ShutdownApp();
LRESULT MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR LoadingDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The bottom row of the current screen (Back, the scroll bar, the category
// drop-down on the category list) and its title.
void CreateScreenControls();
void DestroyScreenControls(bool back);
void SetTitleText(const char* text);
// The title as it fits in `maxWidth` pixels measured on `dc`: unchanged when
// it fits; cut after the last break that fits (three characters fewer from
// 30 on) with "..." after it. When that and its "..." are too wide, the cut
// moves back to the last break that leaves room for the "..."; a single word
// too long is cut where its characters and the "..." still fit.
std::string FitTitle(const char* text, int maxWidth, HDC dc, TextMeasureFn measure = nullptr);

// White text straight on the title strip, for a title over the strip: paints
// the part of the strip under the title into its DC and gives the brush to
// paint its background with, which paints nothing more.
HBRUSH TitleStripColours(HDC dc, HWND title);
// Moves to the screen of `state` and asks for it to be shown.
void ChangeScreen(std::int8_t state);
// Asks for the screen of the current state again.
void PostShowScreen();
// Lays out the main list and shows the page from its first line (kept
// inside the list), with the scroll bar set to follow it.
void ShowMainList();
// Hides or shows the input panel's button; `panelOn` switches the panel on.
void ShowInputPanelButton(bool show, bool panelOn = false);
// Ends the program, after starting the launcher when asked.
void LeaveProgram(bool startLauncher);

// Geometry of the main window's list and bottom row.
inline constexpr int kTitleStripHeight = 26;
inline constexpr int kListTop = 30;
inline constexpr int kListBottomMargin = 25;
inline constexpr int kListLeft = 5;
inline constexpr int kListWidth = 215;
inline constexpr int kListGap = 5;
