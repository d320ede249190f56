// The Mitigating Factors screen (ScreenId 6): the syndrome module's
// checklist. Building it drops the recommendation computed before; the
// sexually transmitted disease and bioterrorism syndromes keep some of their
// factors exclusive of each other.
#pragma once

#include <vector>

#include "engine/engine_context.h"
#include "main_program/list_rows.h"

inline constexpr char kNoMitigatingList[] = "No Mitigating list for this syndrome";

// One check box per item of the checklist, in its order, ticked when the
// case holds the factor; a plain line when the checklist is empty.
std::vector<FormRow> ComposeMitigatingScreen(const FactorItem* checklist, ConceptNode* factors,
                                             ConceptId syndrome);

// Bioterrorism with no factor ticked yet: the setting and the form of
// exposure that the agent answer implies are ticked.
void PreTickBioterrorismFactors(EngineContext* ctx);

// A tap on a factor's box, `ticked` its state now: the case's factors and
// the marks of the list's check boxes follow, with the syndrome's exclusive
// groups. The caller brings the controls in line.
void ApplyFactorTap(EngineContext* ctx, FormList* list, std::uint64_t tapped, bool ticked);
