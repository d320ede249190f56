// The clinical concepts that the Mitigating Factors screen names, each once.
// The names are those of the suite's shared concept list, so that this
// header can give way to it by an include.
#pragma once

#include "engine/engine_types.h"

namespace concepts {

inline constexpr ConceptId kSyndromeSexuallyTransmittedDisease = 8098009ULL;
inline constexpr ConceptId kSyndromeBioterrorism = 44720000000905ULL;

// The classification question that names the agent or the disease.
inline constexpr ConceptId kQuestionKind = 42620000000906ULL;
// "Plague: clinical infection"
inline constexpr ConceptId kAnswerPlagueClinicalInfection = 44730000000907ULL;
// "Anthrax: clinical infection"
inline constexpr ConceptId kAnswerAnthraxClinicalInfection = 44750000000901ULL;
// "Tularemia: clinical infection"
inline constexpr ConceptId kAnswerTularemiaClinicalInfection = 44770000000909ULL;

// "Unable to take oral medication or GI absorption is inadequate"
inline constexpr ConceptId kFactorNoOralOrPoorAbsorption = 35460000000906ULL;
inline constexpr ConceptId kFactorExternalGenitalWarts = 43980000000906ULL; // "External genitalia"
// "Patient is able to identify and reach warts"
inline constexpr ConceptId kFactorCanReachWarts = 44040000000901ULL;
// "Patient is willing and able to self-administer medication"
inline constexpr ConceptId kFactorCanSelfAdminister = 44050000000903ULL;
// "Contained Casualty Setting"
inline constexpr ConceptId kFactorContainedCasualties = 44810000000909ULL;
inline constexpr ConceptId kFactorMassCasualties = 44820000000904ULL; // "Mass Casualty Setting"
inline constexpr ConceptId kFactorInhalation = 45490000000900ULL;     // "Inhalation"
inline constexpr ConceptId kFactorCutaneous = 45500000000905ULL;      // "Cutaneous"
// "Gastrointestinal or oropharyngeal"
inline constexpr ConceptId kFactorGastrointestinal = 45510000000907ULL;

} // namespace concepts
