#include "engine/lookups.h"

#include "suite/allocation.h"

namespace {

// Appends a node after `*tail` (or as the head) without looking for a
// duplicate; the walks below keep their own order. Null when out of memory.
ConceptNode* AppendNode(ConceptNode** head, ConceptNode** tail, ConceptId key1, ConceptId key2,
                        std::int32_t depth) {
    auto* node = static_cast<ConceptNode*>(SuiteAlloc(sizeof(ConceptNode)));
    if (node == nullptr) {
        return nullptr;
    }
    node->key1 = key1;
    node->key2 = key2;
    node->value1.SetInt(depth);
    if (*tail == nullptr) {
        *head = node;
    } else {
        (*tail)->next = node;
    }
    *tail = node;
    return node;
}

ConceptNode* TailOf(ConceptNode* head) {
    while (head != nullptr && head->next != nullptr) {
        head = head->next;
    }
    return head;
}

void PopFront(ConceptNode** head, ConceptNode** tail, ConceptRecord* record) {
    PopConcept(head, record);
    if (*head == nullptr) {
        *tail = nullptr;
    }
}

// Calls visit(relation) for each relation whose field equals the conceptId,
// in table order.
template <typename Visit>
void ForEachRelation(const RelationTable& table, ConceptId conceptId, int field, Visit visit) {
    int index = FindRelationIndex(conceptId, table, table.Count(), field);
    if (index < 0) {
        return;
    }
    for (; index < table.Count(); ++index) {
        IsARelation relation = table[index];
        if ((field == kRelationChild ? relation.child : relation.parent) != conceptId) {
            return;
        }
        visit(relation);
    }
}

} // namespace

RelationTable ChildSortedRelations(const EngineContext* ctx, int hierarchy) {
    return RelationTable(hierarchy == kDrugHierarchy ? ctx->kbVocabDrug : ctx->kbVocabOrg);
}

RelationTable ParentSortedRelations(const EngineContext* ctx, int hierarchy) {
    return RelationTable(hierarchy == kDrugHierarchy ? ctx->kbVocabParentDrug
                                                     : ctx->kbVocabParentOrg);
}

int FindRelationIndex(ConceptId conceptId, const RelationTable& table, int count, int field) {
    if (count > table.Count()) {
        count = table.Count();
    }
    const std::size_t key =
        field == kRelationChild ? RelationLayout::kChild : RelationLayout::kParent;
    return FindFirstSorted(count, conceptId,
                           [&](int i) { return ReadU64(table.EntryBytes(i), key); });
}

// Breadth-first over the child-sorted table. A relation deeper than the table
// has entries can only come from a cycle in a damaged table; it is dropped.
int IsConceptA(EngineContext* ctx, ConceptId conceptId, ConceptId ancestor, int hierarchy) {
    if (conceptId == ancestor) {
        return 1;
    }
    RelationTable table = ChildSortedRelations(ctx, hierarchy);
    ScopedConceptList work;
    int found = 0;
    auto enqueue = [&](ConceptId child, std::int32_t depth) {
        ForEachRelation(table, child, kRelationChild, [&](const IsARelation& relation) {
            if (found == 0 && relation.parent == ancestor) {
                found = 1;
            }
            if (found == 0 && depth <= table.Count() &&
                FindConceptPair(work.get(), relation.child, relation.parent) == 0) {
                ConceptNode* tail = TailOf(work.get());
                AppendNode(work.address(), &tail, relation.child, relation.parent, depth);
            }
        });
    };
    enqueue(conceptId, 1);
    while (found == 0 && work.get() != nullptr) {
        ConceptRecord taken;
        ConceptNode* tail = nullptr;
        PopFront(work.address(), &tail, &taken);
        enqueue(taken.key2, taken.value1.AsInt() + 1);
    }
    return found;
}

ConceptNode* CollectAncestors(EngineContext* ctx, ConceptId conceptId, int hierarchy) {
    RelationTable table = ChildSortedRelations(ctx, hierarchy);
    ConceptNode* work = nullptr;
    ConceptNode* workTail = nullptr;
    ConceptNode* result = nullptr;
    auto enqueue = [&](ConceptId child) {
        ForEachRelation(table, child, kRelationChild, [&](const IsARelation& relation) {
            AppendNode(&work, &workTail, relation.child, relation.parent, 0);
        });
    };
    enqueue(conceptId);
    while (work != nullptr) {
        ConceptRecord taken;
        PopFront(&work, &workTail, &taken);
        if (FindConceptPair(result, taken.key1, taken.key2) == 0 &&
            AddConceptPair(&result, taken.key1, taken.key2, false) != nullptr) {
            enqueue(taken.key2);
        }
    }
    return result;
}

ConceptNode* CollectDescendants(EngineContext* ctx, ConceptId conceptId, int hierarchy,
                                int leavesOnly) {
    RelationTable table = ParentSortedRelations(ctx, hierarchy);
    if (table.Count() == 0) {
        return nullptr;
    }
    // A parent's children stand together; the mark on the first of them
    // says they were walked. So a concept met along several paths (a chain
    // of diamonds doubles them at each step) has its children walked once,
    // and a cycle in a damaged table ends.
    auto* walked = static_cast<std::uint8_t*>(SuiteAlloc(static_cast<std::size_t>(table.Count())));
    if (walked == nullptr) {
        return nullptr;
    }
    ConceptNode* work = nullptr;
    ConceptNode* workTail = nullptr;
    ConceptNode* result = nullptr;
    auto enqueueChildren = [&](ConceptId parent) {
        const int first = FindRelationIndex(parent, table, table.Count(), kRelationParent);
        if (first < 0 || walked[first] != 0) {
            return;
        }
        walked[first] = 1;
        ForEachRelation(table, parent, kRelationParent, [&](const IsARelation& relation) {
            AppendNode(&work, &workTail, relation.child, 0, 0);
        });
    };
    enqueueChildren(conceptId);
    while (work != nullptr) {
        // The node taken from the work list becomes the result's, when kept,
        // rather than freed and made again.
        ConceptNode* taken = work;
        work = taken->next;
        if (work == nullptr) {
            workTail = nullptr;
        }
        const ConceptId child = taken->key1;
        if (leavesOnly == 0 || HasChildConcept(ctx, child, hierarchy) == 0) {
            ConceptRecord kept{};
            kept.key1 = child;
            static_cast<ConceptRecord&>(*taken) = kept;
            taken->next = result;
            result = taken;
        } else {
            SuiteFree(taken);
        }
        enqueueChildren(child);
    }
    SuiteFree(walked);
    return result;
}

int HasChildConcept(EngineContext* ctx, ConceptId conceptId, int hierarchy) {
    RelationTable table = ParentSortedRelations(ctx, hierarchy);
    return FindRelationIndex(conceptId, table, table.Count(), kRelationParent) >= 0 ? 1 : 0;
}

const char* LookupDrugName(EngineContext* ctx, ConceptId drug, ConceptId* monographKey) {
    NameDrugTable table(ctx->kbNameDrug);
    int index = FindFirstSorted(table.Count(), drug, [&](int i) {
        return ReadU64(table.EntryBytes(i), NameDrugLayout::kDrug);
    });
    if (index < 0) {
        return nullptr;
    }
    NameDrugEntry entry = table[index];
    if (monographKey != nullptr) {
        *monographKey = entry.monographKey;
    }
    return entry.name;
}

const char* LookupOrganismName(EngineContext* ctx, ConceptId organism) {
    for (NameOrgEntry entry : NameOrgTable(ctx->kbNameOrg)) {
        if (entry.organism == organism) {
            return entry.name;
        }
    }
    return nullptr;
}

ConceptNode* MapDrugCombos(EngineContext* ctx, const ConceptNode* list) {
    DrugComboTable combos(ctx->kbDrugCombo);
    ConceptNode* result = nullptr;
    for (const ConceptNode* node = list; node != nullptr; node = node->next) {
        bool mapped = false;
        for (int i = 0; i < combos.Count(); ++i) {
            DrugComboEntry combo = combos[i];
            if (combo.drug == node->key2) {
                AddConceptPair(&result, node->key1, combo.combination, false);
                mapped = true;
            }
        }
        if (!mapped) {
            AddConceptPair(&result, node->key1, node->key2, false);
        }
    }
    return result;
}

int FindOrgOptionIndex(const OrgOptionTable& table, ConceptId organism) {
    return FindFirstSorted(table.Count(), organism, [&](int i) {
        return ReadU64(table.EntryBytes(i), OrgOptionLayout::kOrganism);
    });
}

int FindOrgOptionSyndIndex(const OrgOptionSyndTable& table, ConceptId organism) {
    return FindFirstSorted(table.Count(), organism, [&](int i) {
        return ReadU64(table.EntryBytes(i), OrgOptionSyndLayout::kOrganism);
    });
}

int FindOptionsRegIndex(const OptionsRegTable& table, std::uint16_t option) {
    return FindFirstSorted(table.Count(), option, [&](int i) { return table[i].option; });
}

int FindRegDrugIndex(const RegDrugTable& table, std::uint16_t regimenId) {
    return FindFirstSorted(table.Count(), regimenId, [&](int i) {
        return ReadU16(table.EntryBytes(i), RegDrugLayout::kRegimenId);
    });
}

int FindDoseClassRegIndex(const DoseClassRegTable& table, ConceptId drug) {
    return FindFirstSorted(table.Count(), drug, [&](int i) {
        return ReadU64(table.EntryBytes(i), DoseClassRegLayout::kDrug);
    });
}

int FindDoseItemIndex(const DoseItemTable& table, std::uint16_t doseItemId) {
    return FindFirstSorted(table.Count(), doseItemId, [&](int i) {
        return ReadU16(table.EntryBytes(i), DoseItemLayout::kDoseItemId);
    });
}

int FindDoseAdjustIndex(const DoseAdjustTable& table, std::uint16_t renalAdjustmentId) {
    return FindFirstSorted(table.Count(), renalAdjustmentId, [&](int i) {
        return ReadU16(table.EntryBytes(i), DoseAdjustLayout::kRenalAdjustmentId);
    });
}
