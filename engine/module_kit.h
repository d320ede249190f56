// The only way the syndrome modules read the case and deliver their results.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "engine/engine_context.h"

inline constexpr int kTextSlotCount = 20;

// Case queries.
int HasEtiology(EngineContext* ctx, ConceptId conceptId);
int HasAnswer(EngineContext* ctx, ConceptId question, ConceptId answer);
int CountAnswers(EngineContext* ctx, ConceptId question);
int CountFactors(EngineContext* ctx);
int HasFactor(EngineContext* ctx, ConceptId factor);
int HasAllergy(EngineContext* ctx, ConceptId conceptId);
int RegimenHasDrug(EngineContext* ctx, ConceptId conceptId, int classFlag);
int RegimenHasRoute(EngineContext* ctx, int routeCode);
int RegimenHasOralRoute(EngineContext* ctx);
int RegimenHasIvRoute(EngineContext* ctx);
int HasSusceptibilityData(EngineContext* ctx);
float GetSusceptibility(EngineContext* ctx, ConceptId organism, ConceptId drug);
int GetBetaLactamaseResult(EngineContext* ctx, ConceptId organism);
int GetMecAResult(EngineContext* ctx, ConceptId organism);
int GetHighLevelAminoglycosideResult(EngineContext* ctx, ConceptId organism);
int GetSpareTestResult(EngineContext* ctx, ConceptId organism);
std::int64_t GetPatientValue(EngineContext* ctx, ConceptId conceptId);
int HasLaterRankedOrganism(EngineContext* ctx, ConceptId organism);
int HasFiredRule(EngineContext* ctx, RuleNumber rule);
int IsSusceptibilitySyndrome(EngineContext* ctx);
int MatchesSex(EngineContext* ctx, std::int8_t kind);
int ReturnsTrue(EngineContext* ctx);

// The case queries above as true or false, the way the rules state their
// conditions.
bool Etiology(EngineContext* ctx, ConceptId organism);
bool AnyEtiology(EngineContext* ctx, std::initializer_list<ConceptId> organisms);
// The organism is an etiology and no organism ranked after it is in the
// working etiology.
bool EtiologyNoLater(EngineContext* ctx, ConceptId organism);
// The organism of the current selection falls under `ancestor` in the
// organism hierarchy.
bool OrganismIsA(EngineContext* ctx, ConceptId ancestor);
bool Answer(EngineContext* ctx, ConceptId question, ConceptId answer);
bool AnyAnswer(EngineContext* ctx, ConceptId question, std::initializer_list<ConceptId> answers);
bool Factor(EngineContext* ctx, ConceptId factor);
bool Allergy(EngineContext* ctx, ConceptId conceptId);
// The chosen regimen holds the drug; a drug under the class in the drug
// hierarchy; any of the drugs.
bool RegimenHas(EngineContext* ctx, ConceptId drug);
bool RegimenHasClass(EngineContext* ctx, ConceptId drugClass);
bool RegimenHasAny(EngineContext* ctx, std::initializer_list<ConceptId> drugs);

// Setters of the EngineContext (direct-style modules).
void RecordFiredRule(EngineContext* ctx, RuleNumber rule);
void SetDoseClass(EngineContext* ctx, ConceptId drug, DoseClass doseClass);
void SetDefaultDoseClass(EngineContext* ctx, ConceptId drug, int descendants, DoseClass doseClass);
void SetRouteOverride(EngineContext* ctx, ConceptId drug, RouteCode route);
void SetDoseType(EngineContext* ctx, ConceptId drug, DoseType doseType);
void IgnoreResistance(EngineContext* ctx, ConceptId organism, ConceptId drug, std::int8_t value);

// Adders of the ModuleResult (accumulator-style modules). The context is
// passed beside the result because class expansion reads the drug hierarchy.
void AddModuleText(ModuleResult* result, const char* text, const char* secondText,
                   ModuleTextKind kind, ConceptId scope);
void AddModuleManagementId(ModuleResult* result, ManagementId id);
void AddModuleDoseClass(EngineContext* ctx, ModuleResult* result, ConceptId conceptId,
                        int classFlag, DoseClass doseClass);
void AddModuleDefaultDoseClass(EngineContext* ctx, ModuleResult* result, ConceptId conceptId,
                               int classFlag, DoseClass doseClass);
void AddModuleRoute(ModuleResult* result, ConceptId drug, RouteCode route);
void AddModuleFiredRule(ModuleResult* result, RuleNumber rule);
void SetModuleRouteClass(ModuleResult* result, RouteCode route);
void AddModuleDuration(ModuleResult* result, std::int16_t days, ConceptId drug);
void ClearModuleResult(ModuleResult* result);
void FreeModuleResult(ModuleResult* result);

// A duration text or note buffer handed to the modules with its real
// capacity; a null `data` means the caller does not want that text.
struct DurationBuffer {
    char* data;
    std::size_t capacity;
};

// Text functions. Copies into a buffer are cut to its capacity.
void CopyDurationText(DurationBuffer buffer, const char* text);
void CopyDurationNote(DurationBuffer buffer, const char* text);
void SetLogicText(char** logicText, const char* text);
void SetNoteText(char** noteText, const char* text);
int SetEvaluationSlot(char** slots, int index, const char* text);
int SetCaveatSlot(char** slots, int index, const char* text);
FactorItem* AppendFactorItem(FactorItem** head, ConceptId factor, const char* label,
                             ConceptId syndromeId);

// A direct-style rule that gives a regimen: the rule is recorded, the
// group's LogicText set, and the ManagementId is what the rule returns.
ManagementId RuleWithLogic(EngineContext* ctx, RuleNumber rule, ManagementId id, char** logicText,
                           const char* text);
// A direct-style rule that gives no regimen but a note: the rule is
// recorded, the group's NoteText set, and 0 is what the rule returns.
ManagementId RuleWithNote(EngineContext* ctx, RuleNumber rule, char** noteText, const char* text);

// What an accumulator-style module adds to its ModuleResult, in the order its
// rules give; a scope of 0 is the whole regimen.
struct Output {
    ModuleResult* result;

    void Rule(RuleNumber rule) const { AddModuleFiredRule(result, rule); }
    void Id(ManagementId id) const { AddModuleManagementId(result, id); }
    // A rule that gives a regimen: the rule, then its ManagementId.
    void Regimen(RuleNumber rule, ManagementId id) const {
        Rule(rule);
        Id(id);
    }
    void Logic(const char* text) const { AddModuleText(result, text, nullptr, kLogicText, 0); }
    void Note(const char* text) const { AddModuleText(result, text, nullptr, kNoteText, 0); }
    void Evaluation(const char* text) const {
        AddModuleText(result, text, nullptr, kEvaluationNote, 0);
    }
    void Caveat(const char* text, ConceptId scope = 0) const {
        AddModuleText(result, text, nullptr, kCaveat, scope);
    }
    void DurationNote(const char* text, ConceptId scope = 0) const {
        AddModuleText(result, text, nullptr, kDurationNote, scope);
    }
    void Course(const char* text, std::int16_t days, ConceptId scope = 0) const {
        AddModuleText(result, text, "", kDurationText, scope);
        AddModuleDuration(result, days, scope);
    }
};

// 1 when bit `routeCode` is set in a chosen drug's route set; a RouteCode
// outside 0-31 has no bit.
int RouteBitSet(std::uint64_t routeBits, int routeCode);
