// Lookups over the loaded vocabularies: names, the is-a hierarchies of drugs
// and organisms, combination drugs, and the one search rule of every sorted
// table. Result lists belong to the caller; name pointers point into the
// loaded records and stay valid until the knowledge base is closed.
#pragma once

#include <cstdint>

#include "engine/engine_context.h"
#include "engine/kb_entries.h"

inline constexpr int kDrugHierarchy = 1; // any other value: organisms
inline constexpr int kOrganismHierarchy = 2;

inline constexpr int kRelationChild = 1; // any other value: parent
inline constexpr int kRelationParent = 2;

// Index of the first entry whose key equals `key` in a table sorted in
// ascending order of keyAt(index), found by halving; -1 when absent.
template <typename KeyAt> int FindFirstSorted(int count, std::uint64_t key, KeyAt keyAt) {
    if (count <= 0) {
        return -1;
    }
    int low = 0;
    int high = count;
    int probe = count / 2;
    while (true) {
        std::uint64_t probed = keyAt(probe);
        if (probed == key) {
            break;
        }
        if (high - low < 2) {
            return -1;
        }
        if (probed > key) {
            high = probe;
        } else {
            low = probe;
        }
        probe = low + (high - low) / 2;
    }
    while (probe > 0 && keyAt(probe - 1) == key) {
        --probe;
    }
    return probe;
}

// The relation tables of a hierarchy: sorted by child, or by parent.
RelationTable ChildSortedRelations(const EngineContext* ctx, int hierarchy);
RelationTable ParentSortedRelations(const EngineContext* ctx, int hierarchy);

// Index of the first of the first `count` relations whose child (field 1) or
// parent (any other field) equals the concept; -1 when none.
int FindRelationIndex(ConceptId conceptId, const RelationTable& table, int count, int field);

int IsConceptA(EngineContext* ctx, ConceptId conceptId, ConceptId ancestor, int hierarchy);
// key1 = child, key2 = parent of every relation above the concept, each once.
ConceptNode* CollectAncestors(EngineContext* ctx, ConceptId conceptId, int hierarchy);
// key1 = each conceptId below the concept; with `leavesOnly` only those without
// children. The last-visited descendant comes first; each concept's children
// are walked once, so a concept with several parents may stand once per parent.
ConceptNode* CollectDescendants(EngineContext* ctx, ConceptId conceptId, int hierarchy,
                                int leavesOnly);
int HasChildConcept(EngineContext* ctx, ConceptId conceptId, int hierarchy);

const char* LookupDrugName(EngineContext* ctx, ConceptId drug, ConceptId* monographKey);
const char* LookupOrganismName(EngineContext* ctx, ConceptId organism);
// For each (x, drug) node: (x, combination) for every combination of the
// drug, or (x, drug) when it has none; no pair twice.
ConceptNode* MapDrugCombos(EngineContext* ctx, const ConceptNode* list);

// First entry of a key in the sorted tables; -1 when absent.
int FindOrgOptionIndex(const OrgOptionTable& table, ConceptId organism);
int FindOrgOptionSyndIndex(const OrgOptionSyndTable& table, ConceptId organism);
int FindOptionsRegIndex(const OptionsRegTable& table, std::uint16_t option);
int FindRegDrugIndex(const RegDrugTable& table, std::uint16_t regimenId);
int FindDoseClassRegIndex(const DoseClassRegTable& table, ConceptId drug);
int FindDoseItemIndex(const DoseItemTable& table, std::uint16_t doseItemId);
int FindDoseAdjustIndex(const DoseAdjustTable& table, std::uint16_t renalAdjustmentId);
