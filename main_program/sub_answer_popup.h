// The sub-answer popup (dialog 157): the sub-answers of a ticked
// classification answer as check boxes, over the Clinical Classification
// screen.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/engine_context.h"
#include "main_program/list_rows.h"
#include "platform/windows.h"

inline constexpr WORD kDialogSubAnswers = 157;
inline constexpr int kIdSubAnswerOk = 1076;
inline constexpr int kIdSubAnswerScrollBar = 1075;

struct SubAnswerPopup {
    std::string title; // the answer's text
    std::vector<FormRow> rows;
};

// The sub-answers of `answer` under `question` in the syndrome's
// classification table, ticked when the case holds (question, sub-answer).
SubAnswerPopup ComposeSubAnswerPopup(EngineContext* ctx, ConceptId question, ConceptId answer);
// Every sub-answer of `answer` under `question`, whatever sex it is for.
std::vector<ConceptId> SubAnswersOf(EngineContext* ctx, ConceptId question, ConceptId answer);
// A sub-answer's box tapped: the pair joins or leaves the answers.
void TickSubAnswer(EngineContext* ctx, ConceptId question, FormItem* item, bool ticked);

// Fills the popup from AppGlobals.popupQuestion and popupAnswer: the number
// of sub-answers shown.
int FillSubAnswerPopup(HWND popup);
INT_PTR SubAnswerDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Runs the popup modally over the screen; the screen may be gone afterwards.
void ShowSubAnswerPopup(HWND screen);

// The popup's template, registered with the Clinical Classification screen.
std::span<const ResourceDialog> SubAnswerDialogs();
