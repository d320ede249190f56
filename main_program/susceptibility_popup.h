// The susceptibility popup (dialog 105): the drugs that the knowledge base
// names for the syndrome and the organism of the Susceptibility screen, each
// with a drop-down of results or as a resistant-only check box.
#pragma once

#include <span>
#include <vector>

#include "engine/engine_context.h"
#include "main_program/list_rows.h"
#include "platform/windows.h"

inline constexpr WORD kDialogSusceptibility = 105;
inline constexpr int kIdSusceptibilityOk = 1034;
inline constexpr int kIdSusceptibilityScrollBar = 1036;

// The popup's rows for the organism: drop-downs first, then the check boxes.
// The names of the drop-downs' drugs are measured as `list` shows them.
std::vector<FormRow> ComposeSusceptibilityPopup(EngineContext* ctx, ConceptId organism,
                                                const FormList& list);

// Keeps one result per organism and drug: a new value replaces the old one.
void StoreSusceptibility(EngineContext* ctx, ConceptId organism, ConceptId drug, float value);

// Runs the popup modally over the screen for AppGlobals' susceptibility
// organism and title. The screen may be gone when it returns.
void RunSusceptibilityPopup(HWND screen);
INT_PTR SusceptibilityDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Template 105.
std::span<const ResourceDialog> SusceptibilityPopupDialogs();
