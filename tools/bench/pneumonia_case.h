// The case the report benchmarks show: a community-acquired pneumonia (PORT
// class I-II) of a 40-year-old woman, as the case screens leave it.
#pragma once

#include "engine/knowledge_base.h"
#include "main_program/app_globals.h"
#include "suite/concept_ids.h"
#include "suite/concept_list.h"

inline void EnterPneumoniaCase(EngineContext* ctx) {
    using namespace concepts;
    ctx->ageDays = 40 * 365 + 10;
    ctx->heightCm = 165.0f;
    ctx->weightKg = 62.0f;
    ctx->idealWeightKg = 57.0f;
    ctx->bsa = 1.68f;
    ctx->serumCreatinine = 1.0f;
    ctx->creatinineClearance = 70.0f;
    ctx->female = 1;
    ctx->syndromeId = kSyndromePneumonia;
    if (ctx->selections != nullptr)
        ctx->selections->syndromeId = kSyndromePneumonia;
    LoadSyndromeRecords(ctx, kSyndromePneumonia);
    AddConceptPair(&ctx->answers, kQuestionPneumoniaSetting, kAnswerCommunityAcquired, false);
    AddConceptPair(&ctx->answers, kQuestionPortClass, kAnswerMildestGroup, false);
}
