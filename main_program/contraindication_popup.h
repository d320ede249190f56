// The contraindication details popup of the recommendation report: every
// contraindicated drug of one regimen with the reasons it is contraindicated.
#pragma once

#include <cstdint>
#include <span>

#include "platform/windows.h"

// The popup's template. It has an id of its own: the susceptibility popup
// of another screen is built on the same layout and registers its own.
inline constexpr WORD kDialogContraindicationDetails = 1105;

std::span<const ResourceDialog> ContraindicationDialogs();
INT_PTR ContraindicationDlgProc(HWND popup, UINT message, WPARAM wParam, LPARAM lParam);
// Runs the popup modally over the report for the regimen's contraindicated
// drugs. The report may be gone when it returns.
void RunContraindicationDetails(HWND report, std::uint16_t regimenId);
// The regimen the popup was last run for (0: none yet).
std::uint16_t ContraindicationTarget();
