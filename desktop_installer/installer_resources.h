// The installer's resources: ids, and the registration of its strings, the
// About dialog, its pictures and its accelerators with the platform.
#pragma once

#include "platform/windows.h"

// Strings.
inline constexpr UINT kStringTitle = 103;
inline constexpr UINT kStringClass = 109;
inline constexpr UINT kStringSetup = 106; // a text no window shows

// Dialog, accelerator table and commands.
inline constexpr WORD kDialogAbout = 103;
inline constexpr WORD kAcceleratorTable = 109;
inline constexpr WORD kCommandAbout = 104;
inline constexpr WORD kCommandExit = 105;

// Pictures: the window's, and one that is loaded but never shown.
inline constexpr WORD kBitmapWindow = 131;
inline constexpr WORD kBitmapSpare = 130;

// The private message, posted at creation, that runs the installation.
inline constexpr UINT kInstallMessage = WM_APP + 1;

// Makes these the running program's resources. A desktop program's screen
// is sized before its WinMain runs, so this happens at start-up as well.
void RegisterSetupResources();
