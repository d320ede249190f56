// Clinical scores and selection checks derived from the case.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/engine_context.h"

int CheckSepsisCriteria(EngineContext* ctx, int queryKind);
int GetSeverityClass(EngineContext* ctx);
int IsFineScoreRequested(EngineContext* ctx);
ConceptId ComputePortClass(EngineContext* ctx, int pointsPage1, int pointsPage2, int* total,
                           int* portClass);
int ComputeEmergentSurgeryScore(EngineContext* ctx);
char GetProcedureRiskLetter(EngineContext* ctx);
char GetCardiacRiskLetter(EngineContext* ctx);
int ValidateSelections(EngineContext* ctx, char* message, std::size_t capacity);
