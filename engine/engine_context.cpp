/*
 * Allocates and frees the linked result records, resets patient values, and implements three scope
 * guards that move case-list pointers between the context and a syndrome selection. Member-pointer
 * tables drive the guards: kLentLists and kContextLists pair each selection list with the context
 * list it borrows, and kViewFields names the six context fields a SelectionView replaces. Each
 * guard records the pointers it changes in its constructor and writes them back in its destructor.
 * Of the three guards, only SelectionView allocates and frees nodes.
 */
#include "engine/engine_context.h"

#include <iterator>

#include "suite/allocation.h"

namespace {

// Links a new node at the tail after walking the list; a null head address or a failed allocation
// returns null and leaves the list unchanged.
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

// The six case fields that a selection's view replaces, in one order.
constexpr ConceptNode* EngineContext::*kViewFields[] = {
    &EngineContext::sites,           &EngineContext::etiologies,
    &EngineContext::workingEtiology, &EngineContext::susceptibilities,
    &EngineContext::factors,         &EngineContext::answers};

// The lists a loan hands to the selection, and where the context keeps them.
constexpr ConceptNode* SyndromeSelection::*kLentLists[] = {
    &SyndromeSelection::susceptibilities, &SyndromeSelection::factors, &SyndromeSelection::answers};
// Entry i is the context list lent through kLentLists[i], so both tables keep one order and the
// length of lentBefore_.
constexpr ConceptNode* EngineContext::*kContextLists[] = {
    &EngineContext::susceptibilities, &EngineContext::factors, &EngineContext::answers};

} // namespace

SyndromeSelection* AppendSelection(SyndromeSelection** head) {
    return AppendZeroedNode(head);
}

void FreeSelections(SyndromeSelection** head) {
    if (head == nullptr) {
        return;
    }
    // Each node leaves the list before it is freed, so *head always holds what remains.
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
        // Freeing the items also frees their dose lines.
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

void FreeDoseLines(DoseLine** head) {
    if (head == nullptr) {
        return;
    }
    while (*head != nullptr) {
        DoseLine* line = *head;
        *head = line->next;
        SuiteFree(line);
    }
}

void ClearPatient(EngineContext* ctx) {
    ctx->ageDays = -1;
    ctx->heightCm = -1.0f;
    ctx->weightKg = -1.0f;
    ctx->idealWeightKg = -1.0f;
    ctx->bsa = -1.0f;
    ctx->serumCreatinine = -1.0f;
    ctx->creatinineClearance = -1.0f;
    ctx->assumeScr1 = 0;
    ctx->male = ctx->female = ctx->pregnant = ctx->lastTrimester = ctx->nursing = 0;
}

void FreeFactorItems(FactorItem** head) {
    if (head == nullptr) {
        return;
    }
    while (*head != nullptr) {
        FactorItem* item = *head;
        *head = item->next;
        SuiteFree(item->label);
        SuiteFree(item);
    }
}

// The member initializers save the heads the loan does not lend. The loop saves the selection's
// own pointers, then points the selection at the context's list nodes without copying them.
CaseLoan::CaseLoan(EngineContext* ctx, SyndromeSelection* selection)
    : ctx_(ctx), selection_(selection), etiologies_(ctx->etiologies), sites_(ctx->sites),
      workingEtiology_(ctx->workingEtiology) {
    for (std::size_t i = 0; i < std::size(kLentLists); ++i) {
        lentBefore_[i] = selection->*kLentLists[i];
        selection->*kLentLists[i] = ctx->*kContextLists[i];
    }
    selection->syndromeId = ctx->syndromeId;
    // Organism and site come from each list's first node, or 0 when that list is empty.
    selection->organismId = ctx->workingEtiology != nullptr ? ctx->workingEtiology->key1 : 0;
    selection->siteId = ctx->sites != nullptr ? ctx->sites->key1 : 0;
}

CaseLoan::~CaseLoan() {
    ctx_->etiologies = etiologies_;
    ctx_->sites = sites_;
    ctx_->workingEtiology = workingEtiology_;
    for (std::size_t i = 0; i < std::size(kLentLists); ++i) {
        // The context takes the lists back from the selection, so a head changed through the
        // selection during the loan is kept.
        ctx_->*kContextLists[i] = selection_->*kLentLists[i];
        selection_->*kLentLists[i] = lentBefore_[i];
    }
}

SelectionListsLoan::SelectionListsLoan(EngineContext* ctx, SyndromeSelection* selection)
    : selection_(selection) {
    for (std::size_t i = 0; i < std::size(kLentLists); ++i) {
        lentBefore_[i] = selection->*kLentLists[i];
        selection->*kLentLists[i] = ctx->*kContextLists[i];
    }
}

// The context's lists were never moved, so only the selection's pointers go back.
SelectionListsLoan::~SelectionListsLoan() {
    for (std::size_t i = 0; i < std::size(kLentLists); ++i) {
        selection_->*kLentLists[i] = lentBefore_[i];
    }
}

SelectionView::SelectionView(EngineContext* ctx, const SyndromeSelection& selection,
                             ConceptId organism)
    : ctx_(ctx) {
    // Clearing each field lets the AddConceptPair calls below start one-node lists instead of
    // adding to the case's lists.
    for (std::size_t i = 0; i < std::size(kViewFields); ++i) {
        saved_[i] = ctx->*kViewFields[i];
        ctx->*kViewFields[i] = nullptr;
    }
    if (selection.siteId != 0) {
        AddConceptPair(&ctx->sites, selection.siteId, 0, false);
    }
    if (organism != 0) {
        AddConceptPair(&ctx->workingEtiology, organism, 0, false);
        AddConceptPair(&ctx->etiologies, organism, 0, false);
    }
    // These are plain pointer copies: the destructor puts the saved heads back without freeing
    // these lists.
    ctx->susceptibilities = selection.susceptibilities;
    ctx->factors = selection.factors;
    ctx->answers = selection.answers;
}

SelectionView::~SelectionView() {
    // The built lists are freed before the saved heads come back, because restoring first would
    // lose them.
    FreeConceptList(&ctx_->sites);
    FreeConceptList(&ctx_->etiologies);
    FreeConceptList(&ctx_->workingEtiology);
    for (std::size_t i = 0; i < std::size(kViewFields); ++i) {
        ctx_->*kViewFields[i] = saved_[i];
    }
}
