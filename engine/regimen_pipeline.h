// The regimen pipeline: turns the case lent to the selection into the
// RegimenGroups of a recommendation (module or knowledge-base regimens,
// filtered, dosed and ordered), and the operations the screens use on it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/engine_context.h"

inline constexpr std::size_t kActivityTextSize = 202;

inline constexpr char kAllContraindicatedMessage[] =
    "All regimens contraindicated. Recommend an Infectious Diseases consult. ";
inline constexpr char kNotAvailableMessage[] =
    "Antibiotic recommendations not available for this combination of clinical and etiologic "
    "factors. \n\nFurther infectious disease or specialty consultation recommended.";
inline constexpr char kCommonEtiologiesMessage[] =
    "The Curavant will provide recommendations only for the more common etiologies. Please see an "
    "infectious diseases specialist.";

// The group list of the (single) selection, taken out of it. `success` is 1
// when the result shows something to recommend, 0 when one of the messages
// above was put in the first group's NoteText. When an allocation failed
// anywhere in the computation nothing of it is kept: the result is one group
// whose NoteText is kOutOfMemoryMessage (null when even that cannot be
// made), `success` is 0 and EngineContext::outOfMemory is set.
RegimenGroup* ComputeRecommendations(EngineContext* ctx, SyndromeSelection* selections,
                                     int* success);

void CollectCandidates(EngineContext* ctx, RegimenGroup* groups, ConceptNode** resistant,
                       ConceptNode** excluded);
void FilterAndRankRegimens(EngineContext* ctx, RegimenGroup* groups, ConceptNode* resistant,
                           ConceptNode** excluded);
void RegimenDrugsForManagement(EngineContext* ctx, ManagementId managementId,
                               ConceptNode** candidates);
std::uint16_t FindRegimenOptions(EngineContext* ctx, const ConceptNode* workingEtiology,
                                 ConceptNode** candidates, ConceptId syndromeId,
                                 int* syndromeSpecific, ConceptId* matchedAncestor);
void BuildActivityText(EngineContext* ctx, char* buffer, const ConceptNode* workingEtiology,
                       ConceptId matchedAncestor, std::uint16_t option);

// First item of the chosen regimen (null when it is not found or the list is
// empty); `end` receives the item after the n-th regimen. A chosen drug that
// cannot be recorded for want of memory sets EngineContext::outOfMemory.
RegimenItem* SelectRegimen(EngineContext* ctx, RegimenItem* first, int count,
                           std::uint16_t regimenId, RegimenItem** end);
int CountRegimens(const RegimenItem* first);
// The renal band's texts for a drug of a regimen contraindicated by the
// patient's renal function; null when it is not.
const TextNode* FindRenalAvoidance(const EngineContext* ctx, ConceptId drug,
                                   std::uint16_t regimenId);
void DeriveWorkingEtiology(EngineContext* ctx);
int HasSuscEntry(EngineContext* ctx, ConceptId organism);
