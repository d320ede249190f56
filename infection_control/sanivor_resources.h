// Sanivor's resources: ids, and the registration of its dialogs and images
// with the platform.
#pragma once

#include "platform/windows.h"

// Dialogs.
inline constexpr WORD kDialogLoading = 108;
inline constexpr WORD kDialogMainMenu = 114;
inline constexpr WORD kDialogAlphaList = 115;

// Bitmaps.
inline constexpr WORD kBitmapHome = 109;
inline constexpr WORD kBitmapTitleStrip = 110;
inline constexpr WORD kBitmapMenuPicture = 116;

// Controls of the main menu.
inline constexpr int kMenuInfections = 1000;
inline constexpr int kMenuIsolation = 1001;
inline constexpr int kMenuGuidelines = 1002;
inline constexpr int kMenuAlphabetical = 1003;
inline constexpr int kMenuSearchText = 1004;
inline constexpr int kMenuSearch = 1005;
inline constexpr int kMenuHome = 1007;
inline constexpr int kMenuPicture = 1010;
inline constexpr int kMenuNotice = 1011;

// Controls of the alphabetical list.
inline constexpr int kAlphaFirstLetter = 1008; // "A"; "Z" is 1033
inline constexpr int kAlphaHome = 1034;
inline constexpr int kAlphaCategoryCombo = 1035;
inline constexpr int kAlphaBack = 1038;
inline constexpr int kAlphaClose = 1045;
inline constexpr int kAlphaScrollBar = 1075;
inline constexpr int kAlphaLogo = 1084;
inline constexpr int kAlphaTitle = 1134;

void RegisterSanivorResources();
