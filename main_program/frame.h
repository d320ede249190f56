// The program's frame: start-up, shut-down, the main window and the screen
// machine, with the helpers every screen uses to move on.
#pragma once

#include <span>

#include "main_program/app_globals.h"
#include "main_program/screen_ids.h"
#include "platform/windows.h"

// Second stage of start-up; false when start-up must stop (already reported).
bool InitApplication(bool loadKnowledgeBase);
// Saves the general preference record and releases everything; safe on a
// partly initialised program and when called twice.
void ShutdownApplication();
LRESULT ShellWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The screen-change convention: destroys `dialog` when it still exists,
// clears screenDialog, sets the ScreenId and travelForward, and posts
// WM_SHOW_SCREEN to the main window.
void ChangeScreen(HWND dialog, ScreenId next, bool forward);
// The same for a screen that has nothing to show: it goes on in the
// direction of travel, and the next screen knows it was reached that way.
void SkipScreen(HWND dialog, ScreenId next);
// The direction of travel that Next (true) or Back sets before the screen
// decides where it leads.
void SetTravelDirection(bool forward);
// Sets the ScreenId and posts WM_SHOW_SCREEN; the current dialog is
// destroyed when the new screen is shown (home, "X").
void PostScreen(ScreenId next);

// A new case (ClearCase), then the Syndrome screen, travelling back.
void ResetCase();

// Hides the input-panel button and the taskbar.
void EnterFullScreen(HWND window);
// Moves a screen's dialog over the whole screen.
void CoverScreen(HWND dialog);

// One of the program's bitmaps by resource id, or null.
HBITMAP AppBitmap(WORD id);
// Draws an owner-drawn button by copying `width` x `height` of a bitmap from
// its top-left corner: `pressed` while the button is held down.
void DrawButtonBitmap(const DRAWITEMSTRUCT& item, WORD released, WORD pressed, int width,
                      int height);
// The picture buttons of the screens and popups, each drawn from its own
// bitmaps wherever it stands.
enum class PictureButton { kNext, kBack, kReset, kReturn, kHome, kListButton };
void DrawPictureButton(const DRAWITEMSTRUCT& item, PictureButton button);
// Which picture a dialog's owner-drawn control shows, by its id.
struct PictureButtonId {
    int controlId;
    PictureButton button;
};
// Draws the item with the picture that `buttons` gives its control; false,
// drawing nothing, when they give it none.
bool DrawPictureButtonOf(const DRAWITEMSTRUCT& item, std::span<const PictureButtonId> buttons);
