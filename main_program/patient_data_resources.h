// Resource ids of the Patient Data screen, its keypad and its dosing notice,
// and their dialog templates.
#pragma once

#include <span>

#include "platform/windows.h"

// Dialogs (the screen's own, 101, is kDialogPatientData of resource_ids.h).
inline constexpr WORD kDialogKeypad = 108;
inline constexpr WORD kDialogDosingNotice = 111;

// Controls of the Patient Data screen besides the frame's title, home and "X".
inline constexpr int kIdPatientNext = 1000;
inline constexpr int kIdPatientBack = 1001;
inline constexpr int kIdPatientReset = 1081;
inline constexpr int kIdDefaultPatient = 1082;
inline constexpr int kIdMale = 1002;
inline constexpr int kIdFemale = 1003;
inline constexpr int kIdPregnant = 1005;
inline constexpr int kIdNursing = 1006;
inline constexpr int kIdLastTrimester = 1067;
inline constexpr int kIdAge = 1004;
inline constexpr int kIdHeight = 1007;
inline constexpr int kIdHeightUnit = 1014;
inline constexpr int kIdWeight = 1009;
inline constexpr int kIdWeightUnit = 1015;
inline constexpr int kIdCreatinine = 1010;
inline constexpr int kIdAssumeCreatinine = 1011;
inline constexpr int kIdPrint = 1078; // hidden, no function

// Keypad keys: the digits 1-9 are kIdKeyOne + 0..8.
inline constexpr int kIdKeyOne = 1043;
inline constexpr int kIdKeyNine = 1051;
inline constexpr int kIdKeyZero = 1052;
inline constexpr int kIdKeyPoint = 1053;
inline constexpr int kIdKeyBackspace = 1055;
inline constexpr int kIdKeyClose = 1061;

// Dosing notice.
inline constexpr int kIdNoticeText = 1057;
inline constexpr int kIdNoticeBack = 1056;
inline constexpr int kIdNoticeContinue = 1055;

// The keypad hands one entry to the screen: lParam is a wide text of one
// character, or empty for a backspace.
inline constexpr UINT WM_KEYPAD_ENTRY = 0x8002;

// Templates 101, 108 and 111.
std::span<const ResourceDialog> PatientDataDialogs();
