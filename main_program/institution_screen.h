// The institution screen (ScreenId 61): the price lists the knowledge base
// holds, one of which prices the recommendations.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine_types.h"

inline constexpr InstitutionId kInstitutionVelm = 316;

// The sub-ids of every price-list record of a knowledge-base file, in the
// order they lie; `distinct` keeps each id once. Empty when the file cannot
// be read.
std::vector<InstitutionId> PriceListIds(const char16_t* path, bool distinct);
// The names the list shows: "None", "Velm", and "Unknown" with a running
// number from 1 for any other id.
std::vector<std::string> InstitutionNames(const std::vector<InstitutionId>& ids);
// The institution a listed name chooses: "Velm" chooses 316, any other none.
InstitutionId InstitutionForName(const std::string& name);
