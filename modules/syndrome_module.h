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

// The roles of a direct-style module; a role left out takes its default.
struct DirectRoles {
    DirectRegimenFn empiricRegimen = nullptr;
    DirectRegimenFn directedRegimen = nullptr;
    DirectDoseSetupFn doseSetup = nullptr;
    DirectDurationFn duration = nullptr;
    DirectSlotsFn evaluationNotes = nullptr;
    DirectSlotsFn caveats = nullptr;
    DirectRouteClassFn routeClass = nullptr;
    DirectRegimenFn rabiesAdvice = nullptr;
    DirectRegimenFn tetanusAdvice = nullptr;
};

// The roles of an accumulator-style module; a role left out takes its
// default.
struct AccumulatorRoles {
    AccumulatorFn empiricRegimen = nullptr;
    AccumulatorFn directedRegimen = nullptr;
    AccumulatorFn doseSetup = nullptr;
    AccumulatorDurationFn duration = nullptr;
    AccumulatorFn evaluationNotes = nullptr;
    AccumulatorFn caveats = nullptr;
    AccumulatorRouteClassFn routeClass = nullptr;
};

// A module whose definition names only its roles; every role of the other
// style stays null.
constexpr SyndromeModule DirectModule(ConceptId syndromeId, const char* name,
                                      MitigatingFactorsFn mitigatingFactors,
                                      const DirectRoles& roles) {
    return {
        .syndromeId = syndromeId,
        .name = name,
        .style = ModuleStyle::Direct,
        .mitigatingFactors = mitigatingFactors,
        .empiricRegimen = roles.empiricRegimen,
        .directedRegimen = roles.directedRegimen,
        .doseSetup = roles.doseSetup,
        .duration = roles.duration,
        .evaluationNotes = roles.evaluationNotes,
        .caveats = roles.caveats,
        .routeClass = roles.routeClass,
        .accEmpiricRegimen = nullptr,
        .accDirectedRegimen = nullptr,
        .accDoseSetup = nullptr,
        .accDuration = nullptr,
        .accEvaluationNotes = nullptr,
        .accCaveats = nullptr,
        .accRouteClass = nullptr,
        .rabiesAdvice = roles.rabiesAdvice,
        .tetanusAdvice = roles.tetanusAdvice,
    };
}

constexpr SyndromeModule AccumulatorModule(ConceptId syndromeId, const char* name,
                                           MitigatingFactorsFn mitigatingFactors,
                                           const AccumulatorRoles& roles) {
    return {
        .syndromeId = syndromeId,
        .name = name,
        .style = ModuleStyle::Accumulator,
        .mitigatingFactors = mitigatingFactors,
        .empiricRegimen = nullptr,
        .directedRegimen = nullptr,
        .doseSetup = nullptr,
        .duration = nullptr,
        .evaluationNotes = nullptr,
        .caveats = nullptr,
        .routeClass = nullptr,
        .accEmpiricRegimen = roles.empiricRegimen,
        .accDirectedRegimen = roles.directedRegimen,
        .accDoseSetup = roles.doseSetup,
        .accDuration = roles.duration,
        .accEvaluationNotes = roles.evaluationNotes,
        .accCaveats = roles.caveats,
        .accRouteClass = roles.routeClass,
        .rabiesAdvice = nullptr,
        .tetanusAdvice = nullptr,
    };
}

// The module that answers a SyndromeId, or null.
const SyndromeModule* FindSyndromeModule(ConceptId syndromeId);

// Tests register modules of their own under test SyndromeIds; a later
// registration for the same id replaces the earlier one and is found before
// a built-in module of that id. Null unregisters, so a built-in module of
// that id answers again.
void RegisterSyndromeModule(ConceptId syndromeId, const SyndromeModule* module);
