// The setup window: its picture, the About dialog, and the installation run
// from the message it posts itself at creation, after which it closes.
#pragma once

#include "platform/windows.h"

class DesktopServices;

// What the setup program keeps for its life.
struct InstallerState {
    HINSTANCE instance = nullptr;
    HWND window = nullptr;
    HBITMAP picture = nullptr; // painted into the window
    HBITMAP spare = nullptr;   // loaded with it, never shown
    // The services the installation uses; null: the platform's.
    DesktopServices* services = nullptr;
};

InstallerState& Installer();

// Loads the texts and pictures, registers the window class and creates and
// shows the window; null when the window cannot be made.
HWND CreateSetupWindow(HINSTANCE instance, int show);
// Frees what CreateSetupWindow loaded.
void ReleaseSetupPictures();

LRESULT CALLBACK SetupWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK SetupAboutDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
