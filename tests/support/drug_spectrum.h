// What each drug of the demonstration data treats, as organism groups a
// clinician reasons with when a regimen is changed: the test that sweeps the
// fallbacks asks whether a drug that replaces another still treats what the
// first choice was for.
//
//   OrganismGroups cover = 0;
//   for (ConceptId drug : regimen) {
//       cover |= FindDrugSpectrum(drug)->groups;
//   }
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine_types.h"

using OrganismGroups = std::uint64_t;

enum OrganismGroup : OrganismGroups {
    kGroupMssa = 1ull << 0,
    kGroupMrsa = 1ull << 1,
    // Staphylococci on prosthetic material: rifampin for the biofilm.
    kGroupStaphOnDevice = 1ull << 2,
    kGroupStreptococci = 1ull << 3, // beta-haemolytic and viridans
    kGroupPneumococcus = 1ull << 4,
    kGroupEnterococci = 1ull << 5, // ampicillin-susceptible E. faecalis
    kGroupEntericGramNegatives = 1ull << 6,
    kGroupPseudomonas = 1ull << 7,
    kGroupOralAnaerobes = 1ull << 8,         // above the diaphragm
    kGroupBacteroidesFragilis = 1ull << 9,   // below it
    kGroupAtypicals = 1ull << 10,            // Mycoplasma, Chlamydophila, Legionella
    kGroupHaemophilusMoraxella = 1ull << 11, // with beta-lactamase
    kGroupGonococcus = 1ull << 12,
    kGroupChlamydiaTrachomatis = 1ull << 13,
    kGroupListeria = 1ull << 14,
    kGroupMeningococcus = 1ull << 15,
    kGroupCandida = 1ull << 16,
    kGroupMoulds = 1ull << 17,
    kGroupTreponema = 1ull << 18,
    kGroupHerpesViruses = 1ull << 19,
    kGroupInfluenza = 1ull << 20,
    kGroupAnthrax = 1ull << 21,
    kGroupPlague = 1ull << 22,
    kGroupTularemia = 1ull << 23,
    kGroupVibrio = 1ull << 24,
    kGroupPasteurella = 1ull << 25,
    kGroupHacek = 1ull << 26,
    kGroupBorrelia = 1ull << 27,
    kGroupTrichomonas = 1ull << 28,
    kGroupPapillomavirus = 1ull << 29, // anogenital warts, destroyed or treated topically
    kGroupMycobacteriumMarinum = 1ull << 30,
    kGroupBurkholderia = 1ull << 31,
    kGroupDiphtheria = 1ull << 32,         // the organism
    kGroupDiphtheriaToxin = 1ull << 33,    // the toxin already made
    kGroupProstatodynia = 1ull << 34,      // no organism: an alpha-blocker relieves it
    kGroupHaemophilusDucreyi = 1ull << 35, // chancroid
    kGroupBacterialVaginosis = 1ull << 36,
};

// Every group, for a syndrome or management that restricts nothing.
inline constexpr OrganismGroups kEveryGroup = (1ull << 37) - 1;

struct DrugSpectrum {
    ConceptId drug;
    const char* name; // as "Name Drug" names it
    OrganismGroups groups;
};

// Every drug of the demonstration data, classes excluded: a class stands for
// its drugs, each with its row.
const std::vector<DrugSpectrum>& DrugSpectra();
// Null when the drug has no row.
const DrugSpectrum* FindDrugSpectrum(ConceptId drug);

// The groups that name an organism of the Etiology screens stands for;
// kEveryGroup for a choice that names none (pending, unknown, a source).
OrganismGroups OrganismGroupsOf(ConceptId organism);

// "MSSA, MRSA", in the enum's order; "nothing" when empty.
std::string OrganismGroupNames(OrganismGroups groups);
