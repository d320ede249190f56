// The score question pages (ScreenIds 8 and 9): the pneumonia Fine Score
// items ("Question1" and "Question2"), the endocarditis emergent-surgery
// items ("Emg Surg") and the endocarditis-prophylaxis cardiac conditions
// ("Cardiac Risk"), each offered while the classification asks for it; Next
// computes the score and stores it as a classification answer.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/engine_context.h"
#include "main_program/list_rows.h"
#include "main_program/screen_ids.h"

// The title of the pages for the syndrome.
const char16_t* ScorePageTitle(ConceptId syndrome);

struct ScorePage {
    std::vector<FormRow> rows;
    std::int32_t points = 0; // of the ticked Fine Score items
    // Leaving the page computes a score that the classification then shows.
    bool returnsToClassification = false;
};

// Screen 8 for the current syndrome; empty when nothing asks for it.
ScorePage ComposeRiskQuestionPage(EngineContext* ctx);
// Screen 9: the second Fine Score page, offered while it can change the
// class: the first page has points or the patient is older than 50.
ScorePage ComposeQuestionPage2(EngineContext* ctx, std::int32_t page1Points);

// A tap on an item of screen 8 (`ticked` its box's new state): the item
// joins or leaves its list, with the points of a Fine Score item and the
// exclusions of the emergent-surgery severities.
void OnRiskQuestionClicked(EngineContext* ctx, FormList* list, FormItem* item, bool ticked,
                           std::int32_t* page1Points);
// A tap on an item of screen 9.
void OnQuestionPage2Clicked(EngineContext* ctx, FormItem* item, bool ticked,
                            std::int32_t* page2Points);

// The values of the score step kept between the pages and the classification.
struct ScoreState {
    std::int32_t fineScorePoints = 0;
    std::int32_t fineScorePointsPage2 = 0;
    std::int32_t portTotal = 0;
    std::int8_t portClass = 0;
    std::int8_t cardiacRiskCategory = 0;
    // Set by a step after which the classification starts again from its
    // first page, its page stack emptied.
    bool classificationFromFirstPage = false;
};

// Next on a score page: computes and stores what the page asked for and
// returns the screen to show. Pneumonia leaving page 8 asks for the
// classification from its first page, so that the page shows the result.
ScreenId RunScoreStep(EngineContext* ctx, ScreenId page, ScoreState* state);
