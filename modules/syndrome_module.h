// The role functions a syndrome module offers, and the registry the
// dispatchers select them from by SyndromeId.
#pragma once

#include <cstdint>

#include "engine/module_kit.h"

enum class ModuleStyle : std::uint8_t { Direct, Accumulator };

// Direct style: the role returns its result and writes texts through the
// pointers it is handed.
using MitigatingFactorsFn = FactorItem* (*)(EngineContext* ctx);
using DirectRegimenFn = ManagementId (*)(EngineContext* ctx, char** logicText, char** noteText);
using DirectDoseSetupFn = void (*)(EngineContext* ctx);
using DirectDurationFn = std::int16_t (*)(EngineContext* ctx, DurationBuffer text,
                                          DurationBuffer note, ConceptId drug, ConceptId drugClass,
                                          RouteCode route);
using DirectSlotsFn = int (*)(EngineContext* ctx, char** slots, int firstFreeSlot);
using DirectRouteClassFn = RouteCode (*)(EngineContext* ctx, ConceptId drug, ConceptId drugClass);

// Accumulator style: the role adds its results to the ModuleResult.
using AccumulatorFn = void (*)(EngineContext* ctx, ModuleResult* result);
using AccumulatorDurationFn = void (*)(EngineContext* ctx, ConceptId drug, ConceptId drugClass,
                                       ModuleResult* result);
using AccumulatorRouteClassFn = void (*)(EngineContext* ctx, ConceptId drug, ConceptId drugClass,
                                         ModuleResult* result);

// One module: the roles of its style are set, a null role takes the role's
// default.
struct SyndromeModule {
    ConceptId syndromeId;
    const char* name;
    ModuleStyle style;
    MitigatingFactorsFn mitigatingFactors;

    DirectRegimenFn empiricRegimen;
    DirectRegimenFn directedRegimen;
    DirectDoseSetupFn doseSetup;
    DirectDurationFn duration;
    DirectSlotsFn evaluationNotes;
    DirectSlotsFn caveats;
    DirectRouteClassFn routeClass;

    AccumulatorFn accEmpiricRegimen;
    AccumulatorFn accDirectedRegimen;
    AccumulatorFn accDoseSetup;
    AccumulatorDurationFn accDuration;
    AccumulatorFn accEvaluationNotes;
    AccumulatorFn accCaveats;
    AccumulatorRouteClassFn accRouteClass;

    // Advice groups appended after the empiric regimen ("Rabies Treatment",
    // "Tetanus Treatment" for bites); null when the module has none.
    DirectRegimenFn rabiesAdvice;
    DirectRegimenFn tetanusAdvice;
};

// The module that answers a SyndromeId, or null.
const SyndromeModule* FindSyndromeModule(ConceptId syndromeId);

// Tests register modules of their own under test SyndromeIds; a later
// registration for the same id replaces the earlier one and is found before
// a built-in module of that id. Null unregisters, so a built-in module of
// that id answers again.
void RegisterSyndromeModule(ConceptId syndromeId, const SyndromeModule* module);
