// A case before any patient value is given: no age, every measure unknown.
#pragma once

#include "engine/engine_context.h"

inline EngineContext NewCase() {
    EngineContext ctx{};
    ctx.ageDays = -1;
    ctx.heightCm = ctx.weightKg = ctx.idealWeightKg = ctx.bsa = ctx.serumCreatinine =
        ctx.creatinineClearance = -1.0f;
    return ctx;
}
