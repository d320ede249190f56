// The eight role dispatchers: each selects the current syndrome's role
// function and does the work common to every module around the call.
#pragma once

#include <cstdint>

#include "engine/module_kit.h"

// The organism a case without one is computed for: sepsis has its own.
ConceptId DefaultOrganism(ConceptId syndromeId);

FactorItem* DispatchMitigatingFactors(EngineContext* ctx);
int DispatchEmpiricRegimen(EngineContext* ctx, RegimenGroup* groups);
void DispatchDirectedRegimen(EngineContext* ctx, RegimenGroup* groups);
void DispatchDoseSetup(EngineContext* ctx);
std::int16_t DispatchDuration(EngineContext* ctx, DurationBuffer text, DurationBuffer note,
                              ConceptId drug, ConceptId drugClass, RouteCode route);
// The two slot roles fill the slots from slot 0 and give 1; 0 with every
// slot empty when an allocation failed, now or earlier in the computation
// and its report (EngineContext::outOfMemory). A failed allocation in a
// duration sets that flag too.
int DispatchEvaluationNotes(EngineContext* ctx, char** slots);
int DispatchCaveats(EngineContext* ctx, char** slots);
RouteCode DispatchRouteClass(EngineContext* ctx, ConceptId drug, ConceptId drugClass);
int CollectDrugCaveats(EngineContext* ctx, char** slots, int firstFreeSlot);

// The route of one candidate drug of a computation, as the pipeline takes
// it: a route override of the drug or of every drug (EngineContext first,
// then the ModuleResult); else the oral regimens of the joint-infection
// management 5249; else the module's route class. A patient who cannot
// take oral medication then gets `ApplyOralRouteRules`.
RouteCode ChooseCandidateRoute(EngineContext* ctx, const RegimenGroup* firstGroup,
                               std::uint16_t regimenId, ConceptId drug, ConceptId drugClass);

// With a factor ticked that says the patient cannot take oral medication,
// PO becomes "oral route unavailable" and IV/PO or PO/IV becomes IV.
RouteCode ApplyOralRouteRules(EngineContext* ctx, RouteCode route);
