// The launcher's resources: ids, and the registration of its strings,
// dialogs, images and accelerators with the platform.
#pragma once

#include "platform/windows.h"

// Strings.
inline constexpr UINT kStringTitle = 1;
inline constexpr UINT kStringClass = 3;

// Icon, dialogs, accelerator table.
inline constexpr WORD kIconLauncher = 101;
inline constexpr WORD kDialogAbout = 103;
inline constexpr WORD kDialogLoading = 117;
inline constexpr WORD kAcceleratorTable = 3;
inline constexpr WORD kCommandCtrlA = 40003;
inline constexpr WORD kCommandCtrlQ = 1;

// Controls of the About dialog.
inline constexpr int kAboutText = 1003;
inline constexpr int kAboutDone = 1002;

// Bitmaps.
inline constexpr WORD kBitmapLogo = 108;
inline constexpr WORD kBitmapEvaluation = 114;
inline constexpr WORD kBitmapCuravant = 110;
inline constexpr WORD kBitmapDosivar = 113;
inline constexpr WORD kBitmapSusceptra = 111;
inline constexpr WORD kBitmapSanivor = 115;
inline constexpr WORD kBitmapMonograph = 118;
inline constexpr WORD kBitmapAbout = 193;
inline constexpr WORD kBitmapAboutPressed = 192;
inline constexpr WORD kBitmapAlerts = 112;

void RegisterLauncherResources();
