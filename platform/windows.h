// The header the programs include for the window system: handles, messages,
// styles, windows, dialogs, drawing and resources.
//
// A program registers its resources (resources.h) before its windows need
// them, e.g. first thing in WinMain:
//     const DialogItemTemplate kItems[] = {
//         {1002, u"BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, u"Done", 45, 163, 50, 14},
//     };
//     const DialogTemplate kAbout{WS_POPUP | WS_VISIBLE, u"About", 0, 0, 140, 184, kItems};
//     const ResourceDialog kDialogs[] = {{103, &kAbout}};
//     static const ProgramResources resources{kDialogs, kStrings, Bitmaps(), Icons(), kTables};
//     RegisterProgramResources(&resources);
// Template rectangles are in dialog units: 140 x 184 fill the 240 x 320 screen.
// The process entry (platform_entry) calls WinMain; tests drive windows
// through window_testing.h.
#pragma once

#include "platform/gdi/gdi.h"
#include "platform/gdi/resources.h"
#include "platform/services/types.h"
#include "platform/window/window_api.h"
#include "platform/window/window_constants.h"
#include "platform/window/window_types.h"

// Private messages that the programs fix.
inline constexpr UINT WM_SHOW_SCREEN = 0x8001;

// The program's entry, written by each program and called by the platform.
int WinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int show);
