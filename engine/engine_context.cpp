#include "engine/engine_context.h"

#include "suite/allocation.h"

namespace {

template <typename Node> Node* AppendZeroedNode(Node** head) {
    if (head == nullptr) {
        return nullptr;
    }
    auto* node = static_cast<Node*>(SuiteAlloc(sizeof(Node)));
    if (node == nullptr) {
        return nullptr;
    }
    Node** link = head;
    while (*link != nullptr) {
        link = &(*link)->next;
    }
    *link = node;
    return node;
}

void FreeDoseLines(DoseLine** head) {
    while (*head != nullptr) {
        DoseLine* next = (*head)->next;
        SuiteFree(*head);
        *head = next;
    }
}

} // namespace

SyndromeSelection* AppendSelection(SyndromeSelection** head) {
    return AppendZeroedNode(head);
}

void FreeSelections(SyndromeSelection** head) {
    if (head == nullptr) {
        return;
    }
    while (*head != nullptr) {
        SyndromeSelection* selection = *head;
        *head = selection->next;
        FreeConceptList(&selection->answers);
        FreeConceptList(&selection->susceptibilities);
        FreeConceptList(&selection->factors);
        FreeRegimenGroups(&selection->groups);
        SuiteFree(selection);
    }
}

RegimenGroup* AppendRegimenGroup(RegimenGroup** head) {
    return AppendZeroedNode(head);
}

void FreeRegimenGroups(RegimenGroup** head) {
    if (head == nullptr) {
        return;
    }
    while (*head != nullptr) {
        RegimenGroup* group = *head;
        *head = group->next;
        FreeRegimenItems(&group->items);
        FreeConceptList(&group->candidates);
        SuiteFree(group->title);
        SuiteFree(group->logicText);
        SuiteFree(group->noteText);
        SuiteFree(group);
    }
}

void FreeRegimenItems(RegimenItem** head) {
    if (head == nullptr) {
        return;
    }
    while (*head != nullptr) {
        RegimenItem* item = *head;
        *head = item->next;
        FreeDoseLines(&item->doses);
        SuiteFree(item);
    }
}

void FreeFactorItems(EngineContext* ctx) {
    if (ctx == nullptr) {
        return;
    }
    while (ctx->factorItems != nullptr) {
        FactorItem* item = ctx->factorItems;
        ctx->factorItems = item->next;
        SuiteFree(item->label);
        SuiteFree(item);
    }
}

SavedCaseLists LendCaseLists(EngineContext* ctx, SyndromeSelection* selection) {
    SavedCaseLists saved{ctx->etiologies, ctx->sites, ctx->workingEtiology};
    selection->syndromeId = ctx->syndromeId;
    selection->organismId = ctx->workingEtiology != nullptr ? ctx->workingEtiology->key1 : 0;
    selection->siteId = ctx->sites != nullptr ? ctx->sites->key1 : 0;
    LendSelectionLists(ctx, selection);
    return saved;
}

void ReclaimCaseLists(EngineContext* ctx, SyndromeSelection* selection,
                      const SavedCaseLists& saved) {
    ctx->etiologies = saved.etiologies;
    ctx->sites = saved.sites;
    ctx->workingEtiology = saved.workingEtiology;
    ctx->susceptibilities = selection->susceptibilities;
    ctx->factors = selection->factors;
    ctx->answers = selection->answers;
    ClearLentLists(selection);
}

void LendSelectionLists(EngineContext* ctx, SyndromeSelection* selection) {
    selection->susceptibilities = ctx->susceptibilities;
    selection->factors = ctx->factors;
    selection->answers = ctx->answers;
}

void ClearLentLists(SyndromeSelection* selection) {
    selection->susceptibilities = nullptr;
    selection->factors = nullptr;
    selection->answers = nullptr;
}
