#include "engine/module_kit.h"

#include <cmath>
#include <cstring>

#include "engine/kb_entries.h"
#include "engine/lookups.h"
#include "modules/scores.h"
#include "suite/allocation.h"
#include "suite/concept_ids.h"
#include "suite/conversion.h"
#include "suite/patient_age.h"

using namespace concepts;

namespace {

int HasSingle(ConceptNode* head, ConceptId key) {
    return FindConceptPair(head, key, 0);
}

std::uint64_t SignExtended(std::int64_t value) {
    return static_cast<std::uint64_t>(value);
}

// A test result is 1.0, 2.0 or 3.0; anything that is not a small finite
// number reads as no result rather than as an undefined conversion.
int TruncatedResult(float value) {
    if (!std::isfinite(value) || value <= -1000.0f || value >= 1000.0f) {
        return 0;
    }
    return static_cast<int>(value);
}

int TestResult(EngineContext* ctx, ConceptId organism, ConceptId test) {
    return TruncatedResult(GetSusceptibility(ctx, organism, test));
}

// Adds (conceptId, doseClass) and, with the class flag, the same pair for
// every drug below the concept in the drug hierarchy.
void AddDoseClassPairs(EngineContext* ctx, ConceptNode** list, ConceptId conceptId, int classFlag,
                       DoseClass doseClass) {
    AddConceptPair(list, conceptId, doseClass, false);
    if (classFlag == 0 || ctx == nullptr) {
        return;
    }
    const ScopedConceptList descendants(CollectDescendants(ctx, conceptId, kDrugHierarchy, 0));
    for (ConceptNode* node = descendants.get(); node != nullptr; node = node->next) {
        AddConceptPair(list, node->key1, doseClass, false);
    }
}

void ReplaceText(char** target, const char* text) {
    if (target == nullptr) {
        return;
    }
    SuiteFree(*target);
    *target = CopyText(text);
}

void CopyCut(DurationBuffer buffer, const char* text) {
    if (buffer.data == nullptr || buffer.capacity == 0) {
        return;
    }
    if (text == nullptr) {
        buffer.data[0] = '\0';
        return;
    }
    std::size_t length = std::strlen(text);
    if (length > buffer.capacity - 1) {
        length = buffer.capacity - 1;
    }
    std::memcpy(buffer.data, text, length);
    buffer.data[length] = '\0';
}

int SetSlot(char** slots, int index, const char* text) {
    if (slots == nullptr || index < 0 || index >= kTextSlotCount) {
        return index;
    }
    char* copy = CopyText(text);
    SuiteFree(slots[index]);
    slots[index] = copy;
    return copy == nullptr ? index : index + 1;
}

} // namespace

int RouteBitSet(std::uint64_t routeBits, int routeCode) {
    if (routeCode < 0 || routeCode >= 32) {
        return 0;
    }
    return (routeBits >> routeCode) & 1U ? 1 : 0;
}

// ---- Case queries ----

int HasEtiology(EngineContext* ctx, ConceptId conceptId) {
    return HasSingle(ctx->etiologies, conceptId);
}

int HasAnswer(EngineContext* ctx, ConceptId question, ConceptId answer) {
    return FindConceptPair(ctx->answers, question, answer);
}

int CountAnswers(EngineContext* ctx, ConceptId question) {
    int count = 0;
    for (const ConceptNode* node = ctx->answers; node != nullptr; node = node->next) {
        if (node->key1 == question) {
            ++count;
        }
    }
    return count;
}

int CountFactors(EngineContext* ctx) {
    return CountNodes(ctx->factors);
}

int HasFactor(EngineContext* ctx, ConceptId factor) {
    return HasSingle(ctx->factors, factor);
}

int HasAllergy(EngineContext* ctx, ConceptId conceptId) {
    return HasSingle(ctx->allergies, conceptId);
}

int RegimenHasDrug(EngineContext* ctx, ConceptId conceptId, int classFlag) {
    if (FindConcept(ctx->chosenRegimenDrugs, conceptId) != 0 ||
        FindConceptByKey2(ctx->chosenRegimenDrugs, conceptId) != 0) {
        return 1;
    }
    if (classFlag == 0) {
        return 0;
    }
    for (const ConceptNode* node = ctx->chosenRegimenDrugs; node != nullptr; node = node->next) {
        if (IsConceptA(ctx, node->key1, conceptId, kDrugHierarchy) != 0) {
            return 1;
        }
    }
    return 0;
}

int RegimenHasRoute(EngineContext* ctx, int routeCode) {
    for (const ConceptNode* node = ctx->chosenRegimenDrugs; node != nullptr; node = node->next) {
        if (RouteBitSet(node->key3, routeCode) != 0) {
            return 1;
        }
    }
    return 0;
}

int RegimenHasOralRoute(EngineContext* ctx) {
    return RegimenHasRoute(ctx, kRoutePO);
}

int RegimenHasIvRoute(EngineContext* ctx) {
    return RegimenHasRoute(ctx, kRouteIV);
}

int HasSusceptibilityData(EngineContext* ctx) {
    return ctx->susceptibilities != nullptr ? 1 : 0;
}

float GetSusceptibility(EngineContext* ctx, ConceptId organism, ConceptId drug) {
    ConceptNode* node = nullptr;
    if (FindConceptPair(ctx->susceptibilities, organism, drug, &node) == 0) {
        return 0.0f;
    }
    return node->value1.AsFloat();
}

int GetBetaLactamaseResult(EngineContext* ctx, ConceptId organism) {
    return TestResult(ctx, organism, kTestBetaLactamase);
}

int GetMecAResult(EngineContext* ctx, ConceptId organism) {
    return TestResult(ctx, organism, kTestMecA);
}

int GetHighLevelAminoglycosideResult(EngineContext* ctx, ConceptId organism) {
    return TestResult(ctx, organism, kTestHighLevelAminoglycoside);
}

int GetSpareTestResult(EngineContext* ctx, ConceptId organism) {
    return TestResult(ctx, organism, kTestSpare);
}

std::int64_t GetPatientValue(EngineContext* ctx, ConceptId conceptId) {
    switch (conceptId) {
    case kPatientAgeYears:
        return ctx->ageDays / kDaysPerYear;
    case kPatientAgeDays:
        return ctx->ageDays;
    case kPatientSurgeryScore:
        return ctx->surgeryScore;
    case kPatientProcedureRisk:
        return ctx->procedureRisk;
    case kPatientCardiacRisk:
        return ctx->cardiacRisk;
    case kPatientFactorCount:
        return CountFactors(ctx);
    case kPatientRegimenChosen:
        return ctx->chosenRegimenDrugs != nullptr ? 1 : 0;
    case kPatientOrganismCount:
        return 1;
    case kPatientPregnant:
        return ctx->pregnant != 0 ? 1 : 0;
    case kPatientAge:
        return ctx->ageDays;
    case kPatientSerumCreatinine:
        // A creatinine far beyond any real value still converts safely.
        if (!(ctx->serumCreatinine > 0.0f)) {
            return 0;
        }
        if (ctx->serumCreatinine >= 9.0e18f) {
            return INT64_MAX;
        }
        return static_cast<std::int64_t>(ctx->serumCreatinine);
    case kPatientSex:
        if (ctx->male != 0) {
            return kPatientMale;
        }
        return ctx->female != 0 ? kPatientFemale : 0;
    case 0:
        return 0;
    case kPatientFemale:
        return ctx->female != 0 ? 1 : 0;
    case kPatientMale:
        return ctx->male != 0 ? 1 : 0;
    case kPatientNursing:
        return ctx->nursing != 0 ? 1 : 0;
    default:
        return conceptId == ctx->syndromeId ? 1 : 0;
    }
}

int HasLaterRankedOrganism(EngineContext* ctx, ConceptId organism) {
    const int severityClass = GetSeverityClass(ctx);
    bool rankNoted = false;
    for (const EtiologyEntry& entry : EtiologyTable(ctx->kbEtiology)) {
        if (entry.severityClass != severityClass) {
            continue;
        }
        if (rankNoted) {
            if (HasSingle(ctx->workingEtiology, entry.organism) != 0) {
                return 1;
            }
        } else if (entry.organism == organism && entry.rank != 0) {
            rankNoted = true;
        }
    }
    return 0;
}

int HasFiredRule(EngineContext* ctx, RuleNumber rule) {
    if (ctx->moduleResult.ruleNumbers != nullptr) {
        return HasSingle(ctx->moduleResult.ruleNumbers, rule);
    }
    return HasSingle(ctx->ruleNumbers, rule);
}

int IsSusceptibilitySyndrome(EngineContext* ctx) {
    switch (ctx->syndromeId) {
    case kSyndromeMeningitis:
    case kSyndromeEndocarditis:
    case kSyndromePneumonia:
    case kSyndromeUrinaryTractInfection:
        return 1;
    default:
        return 0;
    }
}

int MatchesSex(EngineContext* ctx, std::int8_t kind) {
    if (kind == 1) {
        return ctx->male != 0 ? 1 : 0;
    }
    if (kind == 2) {
        return ctx->female != 0 ? 1 : 0;
    }
    return 1;
}

int ReturnsTrue(EngineContext* /*ctx*/) {
    return 1;
}

// ---- Case queries as conditions ----

bool Etiology(EngineContext* ctx, ConceptId organism) {
    return HasEtiology(ctx, organism) != 0;
}

bool AnyEtiology(EngineContext* ctx, std::initializer_list<ConceptId> organisms) {
    for (ConceptId organism : organisms) {
        if (Etiology(ctx, organism)) {
            return true;
        }
    }
    return false;
}

bool EtiologyNoLater(EngineContext* ctx, ConceptId organism) {
    return Etiology(ctx, organism) && HasLaterRankedOrganism(ctx, organism) == 0;
}

bool OrganismIsA(EngineContext* ctx, ConceptId ancestor) {
    const ConceptId organism = ctx->selections != nullptr ? ctx->selections->organismId : 0;
    return IsConceptA(ctx, organism, ancestor, kOrganismHierarchy) != 0;
}

bool Answer(EngineContext* ctx, ConceptId question, ConceptId answer) {
    return HasAnswer(ctx, question, answer) != 0;
}

bool AnyAnswer(EngineContext* ctx, ConceptId question, std::initializer_list<ConceptId> answers) {
    for (ConceptId answer : answers) {
        if (Answer(ctx, question, answer)) {
            return true;
        }
    }
    return false;
}

bool Factor(EngineContext* ctx, ConceptId factor) {
    return HasFactor(ctx, factor) != 0;
}

bool Allergy(EngineContext* ctx, ConceptId conceptId) {
    return HasAllergy(ctx, conceptId) != 0;
}

bool RegimenHas(EngineContext* ctx, ConceptId drug) {
    return RegimenHasDrug(ctx, drug, 0) != 0;
}

bool RegimenHasClass(EngineContext* ctx, ConceptId drugClass) {
    return RegimenHasDrug(ctx, drugClass, 1) != 0;
}

bool RegimenHasAny(EngineContext* ctx, std::initializer_list<ConceptId> drugs) {
    for (ConceptId drug : drugs) {
        if (RegimenHas(ctx, drug)) {
            return true;
        }
    }
    return false;
}

// ---- Setters of the EngineContext ----

void RecordFiredRule(EngineContext* ctx, RuleNumber rule) {
    AddConceptPair(&ctx->ruleNumbers, rule, 0, false);
}

void SetDoseClass(EngineContext* ctx, ConceptId drug, DoseClass doseClass) {
    AddConceptPair(&ctx->doseClasses, drug, doseClass, false);
}

void SetDefaultDoseClass(EngineContext* ctx, ConceptId drug, int descendants, DoseClass doseClass) {
    AddDoseClassPairs(ctx, &ctx->defaultDoseClasses, drug, descendants, doseClass);
}

void SetRouteOverride(EngineContext* ctx, ConceptId drug, RouteCode route) {
    AddConceptPair(&ctx->routeOverrides, drug, SignExtended(route), false);
}

void SetDoseType(EngineContext* ctx, ConceptId drug, DoseType doseType) {
    AddConceptPair(&ctx->doseTypes, drug, doseType, false);
}

void IgnoreResistance(EngineContext* ctx, ConceptId organism, ConceptId drug, std::int8_t value) {
    if (FindConceptPair(ctx->ignoredResistance, organism, drug) != 0) {
        return; // the first value given for a pair stays
    }
    ConceptNode* node = AddConceptPair(&ctx->ignoredResistance, organism, drug, false);
    if (node != nullptr) {
        node->value1.SetFloat(static_cast<float>(value));
    }
}

// ---- Adders of the ModuleResult ----

void AddModuleText(ModuleResult* result, const char* text, const char* secondText,
                   ModuleTextKind kind, ConceptId scope) {
    if (result == nullptr) {
        return;
    }
    if (FindTextNode(result->texts, text, secondText, kind, scope) != nullptr) {
        return;
    }
    AddTextNode(&result->texts, text, secondText, kind, scope, false);
}

void AddModuleManagementId(ModuleResult* result, ManagementId id) {
    if (result != nullptr) {
        AddConceptPair(&result->managementIds, id, 0, false);
    }
}

void AddModuleDoseClass(EngineContext* ctx, ModuleResult* result, ConceptId conceptId,
                        int classFlag, DoseClass doseClass) {
    if (result != nullptr) {
        AddDoseClassPairs(ctx, &result->doseClasses, conceptId, classFlag, doseClass);
    }
}

void AddModuleDefaultDoseClass(EngineContext* ctx, ModuleResult* result, ConceptId conceptId,
                               int classFlag, DoseClass doseClass) {
    if (result != nullptr) {
        AddDoseClassPairs(ctx, &result->defaultDoseClasses, conceptId, classFlag, doseClass);
    }
}

void AddModuleRoute(ModuleResult* result, ConceptId drug, RouteCode route) {
    if (result != nullptr) {
        AddConceptPair(&result->routes, drug, SignExtended(route), false);
    }
}

void AddModuleFiredRule(ModuleResult* result, RuleNumber rule) {
    if (result != nullptr) {
        AddConceptPair(&result->ruleNumbers, rule, 0, false);
    }
}

void SetModuleRouteClass(ModuleResult* result, RouteCode route) {
    if (result != nullptr) {
        result->routeCode = route;
    }
}

void AddModuleDuration(ModuleResult* result, std::int16_t days, ConceptId drug) {
    if (result != nullptr) {
        AddConceptPair(&result->durations, drug, SignExtended(days), false);
    }
}

void ClearModuleResult(ModuleResult* result) {
    if (result != nullptr) {
        *result = ModuleResult{};
    }
}

void FreeModuleResult(ModuleResult* result) {
    if (result == nullptr) {
        return;
    }
    FreeTextList(&result->texts);
    FreeConceptList(&result->managementIds);
    FreeConceptList(&result->doseClasses);
    FreeConceptList(&result->defaultDoseClasses);
    FreeConceptList(&result->routes);
    FreeConceptList(&result->ruleNumbers);
    FreeConceptList(&result->durations);
}

// ---- Text functions ----

void CopyDurationText(DurationBuffer buffer, const char* text) {
    CopyCut(buffer, text);
}

void CopyDurationNote(DurationBuffer buffer, const char* text) {
    CopyCut(buffer, text);
}

void SetLogicText(char** logicText, const char* text) {
    ReplaceText(logicText, text);
}

void SetNoteText(char** noteText, const char* text) {
    ReplaceText(noteText, text);
}

ManagementId RuleWithLogic(EngineContext* ctx, RuleNumber rule, ManagementId id, char** logicText,
                           const char* text) {
    RecordFiredRule(ctx, rule);
    SetLogicText(logicText, text);
    return id;
}

ManagementId RuleWithNote(EngineContext* ctx, RuleNumber rule, char** noteText, const char* text) {
    RecordFiredRule(ctx, rule);
    SetNoteText(noteText, text);
    return 0;
}

int SetEvaluationSlot(char** slots, int index, const char* text) {
    return SetSlot(slots, index, text);
}

int SetCaveatSlot(char** slots, int index, const char* text) {
    return SetSlot(slots, index, text);
}

FactorItem* AppendFactorItem(FactorItem** head, ConceptId factor, const char* label,
                             ConceptId syndromeId) {
    if (head == nullptr) {
        return nullptr;
    }
    auto* item = static_cast<FactorItem*>(SuiteAlloc(sizeof(FactorItem)));
    if (item == nullptr) {
        return nullptr;
    }
    item->label = CopyText(label);
    if (label != nullptr && item->label == nullptr) {
        // The checklist shows every label: an item without one is left out.
        SuiteFree(item);
        return nullptr;
    }
    item->factor = factor;
    item->syndromeId = syndromeId;
    item->next = nullptr;
    FactorItem** link = head;
    while (*link != nullptr) {
        link = &(*link)->next;
    }
    *link = item;
    return item;
}
