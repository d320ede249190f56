// The Etiology screen (ScreenId 4): the organisms and organism groups of the
// syndrome's etiology table for the case's severity class, as an indented
// tree. Ticking an organism chooses the groups above it and drops every
// other choice; unticking one drops what lies below it.
#pragma once

#include <vector>

#include "engine/kb_entries.h"
#include "main_program/list_rows.h"
#include "suite/concept_list.h"

// A row's place in the tree: its parent, or 0 when it has none.
struct EtiologyParent {
    ConceptId parent;
    ConceptId child;

    bool operator==(const EtiologyParent&) const = default;
};

struct EtiologyScreenRows {
    std::vector<FormRow> rows;
    // The (parent, child) pairs of the rows that have a parent.
    std::vector<EtiologyParent> parents;
    // Chosen by the build when nothing was chosen yet: the first row shown.
    ConceptId defaultChoice = 0;
};

// The rows of the entries of `severityClass`, in table order. A row's
// parent is the latest row one level up in its own branch: a row whose
// level jumps by more than one, or whose branch holds no row one level up,
// has none.
EtiologyScreenRows ComposeEtiologyScreen(const EtiologyTable& table, int severityClass,
                                         ConceptNode* etiologies);

// True when walking up from `lower` through the (parent, child) pairs
// (key1 parent, key2 child) reaches `upper`.
bool IsEtiologyDescendant(const ConceptNode* parents, ConceptId upper, ConceptId lower);

// A tap on an organism's box, `ticked` its state now: chooses the organism
// and its ancestors and drops every other row, or drops the organism and
// every row below it. Marks the check boxes to match; the caller brings the
// controls in line.
void ApplyEtiologyTap(FormList* list, std::uint64_t tapped, bool ticked, const ConceptNode* parents,
                      ConceptNode** etiologies);
