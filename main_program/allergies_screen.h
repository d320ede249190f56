// The Allergies screen (ScreenId 2: the eight common allergies and a button
// to the others) and the Other Allergies screen (49: every other allergy of
// the knowledge base's "Allergy" collection).
#pragma once

#include <vector>

#include "engine/engine_context.h"
#include "main_program/list_rows.h"

inline constexpr char kOtherAllergiesButton[] = "  Others ...  ";
inline constexpr char kAllergyMissingText[] = "You must make a selection to continue";

// One of the eight allergies of screen 2 (the no-allergy concept included).
bool IsCommonAllergy(ConceptId allergy);

// The rows of screen 2 (`otherAllergies` false) or 49. On screen 2 an empty
// allergy list first gets the first common allergy of the collection.
std::vector<FormRow> ComposeAllergyScreen(EngineContext* ctx, bool otherAllergies);

// A chosen allergy is not one of the eight common ones.
bool HasOtherAllergy(const EngineContext* ctx);

// A tap on an allergy's box, `ticked` its new state: the list of allergies
// and the items' marks follow (the no-allergy rule and the implied allergy).
void ClickAllergy(EngineContext* ctx, FormList* list, ConceptId allergy, bool ticked);
