// The header the programs include for the window system: handles, messages,
// styles, windows, dialogs, drawing and resources.
#pragma once

#include "platform/gdi.h"
#include "platform/resources.h"
#include "platform/types.h"
#include "platform/window_api.h"
#include "platform/window_constants.h"
#include "platform/window_types.h"

// Private messages that the programs fix.
inline constexpr UINT WM_SHOW_SCREEN = 0x8001;

// The program's entry, written by each program and called by the platform.
int WinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int show);
