// The eight role dispatchers: each selects the current syndrome's role
// function and does the work common to every module around the call.
#pragma once

#include <cstdint>

#include "engine/module_kit.h"

inline constexpr ConceptId kDefaultOrganism = 5130000000901ULL;
inline constexpr ConceptId kSepsisDefaultOrganism = 43410000000909ULL;
inline constexpr ConceptId kSepsisSyndrome = 91302008ULL;

FactorItem* DispatchMitigatingFactors(EngineContext* ctx);
int DispatchEmpiricRegimen(EngineContext* ctx, RegimenGroup* groups);
void DispatchDirectedRegimen(EngineContext* ctx, RegimenGroup* groups);
void DispatchDoseSetup(EngineContext* ctx);
std::int16_t DispatchDuration(EngineContext* ctx, DurationBuffer text, DurationBuffer note,
                              ConceptId drug, ConceptId drugClass, RouteCode route);
void DispatchEvaluationNotes(EngineContext* ctx, char** slots);
void DispatchCaveats(EngineContext* ctx, char** slots);
RouteCode DispatchRouteClass(EngineContext* ctx, ConceptId drug, ConceptId drugClass);
int CollectDrugCaveats(EngineContext* ctx, char** slots, int firstFreeSlot);
