// The per-syndrome rules of the Clinical Classification screen: where a page
// ends, and the interlocks that show, hide, tick and untick answers as the
// clinician chooses.
//
// The items of a page are those the screen's builder made: a question's
// heading is a text item keyed by the question and numbered with the
// question's group; its answers carry the same group, keyed by the answer
// (a drop-down is keyed by the question). Every rule names the question of
// the answer it acts on, so an answer id that several questions share is
// only ever touched under the question named.
#pragma once

#include "engine/engine_context.h"
#include "suite_controls/form_list.h"

// The page of the syndrome's classification ends before this question.
bool IsClassificationPageBreak(ConceptId syndrome, ConceptId question);
// Lines a page must hold before a page break may end it.
int ClassificationPageBreakLines(ConceptId syndrome);

// The interlocks of the current syndrome after a tap on `answer` (0 when the
// page was just built): the answers of the case change, and so do the marks
// and the visibility of the page's items. True when items were shown or
// hidden, so that the list must be laid out again.
bool ApplyClassificationRules(EngineContext* ctx, FormList* list, ConceptId answer);
// The bite syndrome's interlocks; they never show or hide an item.
bool ApplyBiteClassificationRules(EngineContext* ctx, FormList* list, ConceptId answer);

// The heading item of a question on the page, or null.
FormItem* FindQuestionItem(const FormList* list, ConceptId question);
// The item of an answer under its question on the page (never a
// drop-down), or null.
FormItem* FindAnswerItem(const FormList* list, ConceptId question, ConceptId answer);
