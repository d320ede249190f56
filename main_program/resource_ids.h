// Resource ids of the main program that more than one file uses: dialogs,
// the controls of the screen frame, and bitmaps.
#pragma once

#include "platform/services/types.h"

// Dialog templates.
inline constexpr WORD kDialogListScreen = 1016;
inline constexpr WORD kDialogTitleMenu = 206;
inline constexpr WORD kDialogPreferences = 1017;
inline constexpr WORD kDialogInstitution = 201;
inline constexpr WORD kDialogPatientData = 101;
inline constexpr WORD kDialogTableViewer = 1018;

// Controls of the screen frame (list screens and the screens of their own).
inline constexpr int kIdTitlePicture = 1084;
inline constexpr int kIdTitle = 1134;
inline constexpr int kIdLogo = 65535;
inline constexpr int kIdLabel = 65535; // a label no code addresses
inline constexpr int kIdHome = 1044;
inline constexpr int kIdClose = 1045;
inline constexpr int kIdScrollBar = 1017;
inline constexpr int kIdSectionList = 1032;
inline constexpr int kIdBack = 1031;
inline constexpr int kIdReset = 1033; // "Return" on the Monograph Viewer
inline constexpr int kIdNext = 1030;
inline constexpr int kIdDefaultHolder = 1043;
// The title menu's list box.
inline constexpr int kIdTitleMenuList = 1093;

// Bitmaps.
inline constexpr WORD kBitmapHome = 206;
inline constexpr WORD kBitmapTitleBar = 207;
inline constexpr WORD kBitmapLogo = 208;
inline constexpr WORD kBitmapNext = 166;
inline constexpr WORD kBitmapNextPressed = 168;
inline constexpr WORD kBitmapBack = 167;
inline constexpr WORD kBitmapBackPressed = 169;
inline constexpr WORD kBitmapReset = 161;
inline constexpr WORD kBitmapResetPressed = 164;
inline constexpr WORD kBitmapReturn = 196;
inline constexpr WORD kBitmapReturnPressed = 197;
inline constexpr WORD kBitmapListButton = 106;
inline constexpr WORD kBitmapListButtonPressed = 109;
