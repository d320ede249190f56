// The Clinical Classification screen (ScreenId 3): the syndrome's
// classification questions page by page, each answer shown by its style,
// with the PORT or endocarditis-risk header on the first page.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine_context.h"
#include "main_program/list_rows.h"

// Answer styles of the classification table.
enum ClassificationStyle : int {
    kStyleDropDown = 0,
    kStyleExclusive = 1,
    kStyleText = 2,
    kStyleCheckBox = 3,
    kStyleSubAnswers = 5, // a check box that opens its sub-answers when ticked
    kStyleTextNote = 7,
    kStyleDropDownAlt = 8,
    kStyleTextPlain = 9,
};

// Entry kinds of the classification table.
inline constexpr std::int8_t kEntryQuestion = 4;
inline constexpr std::int8_t kEntryAnswer = 5;
inline constexpr std::int8_t kEntrySubAnswer = 6;

// The scores the first page's header shows (0: not computed).
struct ClassificationScores {
    std::int32_t portTotal = 0;
    std::int8_t portClass = 0;
    std::int8_t cardiacRiskCategory = 0;
};

// The first page's header line of the syndrome, or empty.
std::string ClassificationHeader(ConceptId syndrome, const ClassificationScores& scores);

struct ClassificationPage {
    std::vector<FormRow> rows;
    int nextPageStart = 0; // the first question of the next page
};

// The case's default answers for the page that starts at question
// `pageStart`: the page's drop-down and exclusive questions that have none
// yet take their first answer, and a bite case without an animal is a dog
// bite. Called before the page is composed.
void ApplyClassificationDefaults(EngineContext* ctx, int pageStart);

// The page that starts at question `pageStart` (counting the questions shown
// to the patient's sex), showing the answers the case holds; the case is not
// changed.
ClassificationPage ComposeClassificationPage(EngineContext* ctx, const ClassificationScores& scores,
                                             int pageStart);

// A tap on an answer's check box (`ticked` its new state) or exclusive
// choice: the answers of the case and the items' marks follow. True when the
// answer is a ticked check box whose sub-answers must be offered.
bool TapClassificationAnswer(EngineContext* ctx, FormList* list, FormItem* item, bool ticked);

// The option picked in a question's drop-down replaces the one that was
// shown (`previous`, 0 when none).
void PickClassificationOption(EngineContext* ctx, ConceptId question, ConceptId previous,
                              ConceptId picked);
