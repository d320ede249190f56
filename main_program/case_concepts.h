// The clinical concepts that the case screens name, each once. The names are
// those of the suite's shared concept list, so that this header can give way
// to it by an include.
#pragma once

#include "engine/engine_types.h"

namespace concepts {

// Syndromes.
inline constexpr ConceptId kSyndromeDiverticulitis = 18126004ULL;
inline constexpr ConceptId kSyndromePharyngitis = 37616004ULL;
inline constexpr ConceptId kSyndromeEndocarditis = 56819008ULL;
inline constexpr ConceptId kSyndromePneumonia = 60363000ULL;
inline constexpr ConceptId kSyndromeSepsis = 91302008ULL;
inline constexpr ConceptId kSyndromeBite = 30820000000909ULL;
inline constexpr ConceptId kSyndromeDiabeticFoot = 33070000000909ULL;
inline constexpr ConceptId kSyndromeEndocarditisProphylaxis = 33740000000902ULL;
inline constexpr ConceptId kSyndromeSurgicalSiteInfection = 37120000000903ULL;
inline constexpr ConceptId kSyndromeJointInfection = 39390000000907ULL;
inline constexpr ConceptId kSyndromeSkinSoftTissue = 39900000000900ULL;
inline constexpr ConceptId kSyndromeNeutropenicFever = 47380000000903ULL;

// The common allergies of the Allergies screen.
inline constexpr ConceptId kAllergyNone = 5180000000902ULL;
inline constexpr ConceptId kDrugClassPenicillins = 21850000003907ULL;
inline constexpr ConceptId kAllergyImmediatePenicillinReaction = 2300000000900ULL;
inline constexpr ConceptId kDrugClassCephalosporins = 21810000003908ULL;
inline constexpr ConceptId kDrugClassCommonAllergyA = 21870000003903ULL;
inline constexpr ConceptId kDrugClassCommonAllergyB = 21880000003901ULL;
inline constexpr ConceptId kDrugClassFluoroquinolones = 21860000003905ULL;
inline constexpr ConceptId kDrugClassCommonAllergyC = 109970000003905ULL;

// Clinical classification questions.
inline constexpr ConceptId kQuestionPortClass = 2380000000909ULL;
inline constexpr ConceptId kQuestionPneumoniaSetting = 3770000000904ULL;
inline constexpr ConceptId kQuestionBitingAnimal = 30910000000905ULL;
inline constexpr ConceptId kQuestionWound = 30930000000903ULL;
inline constexpr ConceptId kQuestionValveAndClinicalSetting = 31720000000909ULL;
inline constexpr ConceptId kQuestionSkinBrokenBite = 33030000000907ULL;
inline constexpr ConceptId kQuestionBoneInvolvement = 34710000000901ULL;
inline constexpr ConceptId kQuestionCardiacRisk = 41660000000905ULL;
inline constexpr ConceptId kQuestionEmergentSurgery = 41680000000902ULL;
inline constexpr ConceptId kQuestionAssociatedConditions = 42640000000900ULL;
inline constexpr ConceptId kQuestionEvidenceOfInfection = 43130000000905ULL;
inline constexpr ConceptId kQuestionFeverOrNeutropenia = 43190000000906ULL;
inline constexpr ConceptId kQuestionJointInfectionType = 43420000000904ULL;
inline constexpr ConceptId kQuestionClinicalPicture = 43460000000906ULL;
inline constexpr ConceptId kQuestionSkinSeverity = 44090000000905ULL;
inline constexpr ConceptId kQuestionDeepInfectionSigns = 44160000000904ULL;
inline constexpr ConceptId kQuestionNecrotizingPresentation = 44200000000906ULL;
inline constexpr ConceptId kQuestionEcthymaGangrenosum = 44210000000908ULL;
inline constexpr ConceptId kQuestionThroatCulture = 45760000000904ULL;
inline constexpr ConceptId kQuestionMononucleosisSigns = 45810000000905ULL;
inline constexpr ConceptId kQuestionPatientGroup = 47320000000904ULL;
inline constexpr ConceptId kQuestionSeverity = 47330000000902ULL;
inline constexpr ConceptId kQuestionRiskConditions = 47450000000902ULL;

// Clinical classification answers.
inline constexpr ConceptId kAnswerHospitalAcquired = 2390000000906ULL;
inline constexpr ConceptId kAnswerHospitalAcquiredSevere = 2400000000909ULL;
inline constexpr ConceptId kAnswerMildestGroup = 2410000000906ULL;
inline constexpr ConceptId kAnswerPortClassFive = 2420000000901ULL;
inline constexpr ConceptId kAnswerPortClassThreeFour = 2430000000904ULL;
inline constexpr ConceptId kAnswerPortFromFineScore = 2440000000907ULL;
inline constexpr ConceptId kAnswerYes = 2460000000908ULL;
inline constexpr ConceptId kAnswerNo = 2470000000902ULL;
inline constexpr ConceptId kAnswerOther = 2730000000906ULL;
inline constexpr ConceptId kAnswerSecondGroup = 5400000000904ULL;
inline constexpr ConceptId kAnswerDog = 30940000000906ULL;
inline constexpr ConceptId kAnswerInfectedMildModerate = 31080000000907ULL;
inline constexpr ConceptId kAnswerInfectedSevere = 31090000000909ULL;
inline constexpr ConceptId kAnswerNoSignsInfection = 31650000000908ULL;
inline constexpr ConceptId kAnswerProstheticValve = 31730000000906ULL;
inline constexpr ConceptId kAnswerMild = 34720000000906ULL;
inline constexpr ConceptId kAnswerEvaluateSurgeryScore = 41180000000905ULL;
inline constexpr ConceptId kAnswerHighRisk = 41210000000906ULL;
inline constexpr ConceptId kAnswerModerateRisk = 41220000000901ULL;
inline constexpr ConceptId kAnswerNegligibleRisk = 41230000000904ULL;
inline constexpr ConceptId kAnswerRiskFromCardiacConditions = 41240000000907ULL;
inline constexpr ConceptId kAnswerRelativelyModerateRisk = 41720000000908ULL;
inline constexpr ConceptId kAnswerModerateSevere = 42530000000907ULL;
inline constexpr ConceptId kAnswerMildOralTherapy = 42630000000908ULL;
inline constexpr ConceptId kAnswerSepticArthritisNativeJoint = 43430000000902ULL;
inline constexpr ConceptId kAnswerProstheticJointInfection = 43440000000905ULL;
inline constexpr ConceptId kAnswerSepticBursitis = 43450000000908ULL;
inline constexpr ConceptId kAnswerAcuteMonarticularArthritis = 43470000000900ULL;
inline constexpr ConceptId kAnswerAcutePolyarticularArthritis = 43480000000903ULL;
inline constexpr ConceptId kAnswerChronicArthritis = 43490000000901ULL;
inline constexpr ConceptId kAnswerKneeProsthesis = 43500000000906ULL;
inline constexpr ConceptId kAnswerHipProsthesis = 43520000000903ULL;
inline constexpr ConceptId kAnswerOtherJointProsthesis = 43530000000901ULL;
inline constexpr ConceptId kAnswerDeepInfectionSign1 = 44170000000905ULL;
inline constexpr ConceptId kAnswerDeepInfectionSign2 = 44180000000907ULL;
inline constexpr ConceptId kAnswerGasInTissue = 44190000000909ULL;
inline constexpr ConceptId kAnswerSuperficialIncisionalInfection = 44960000000901ULL;
inline constexpr ConceptId kAnswerOtherSurgicalSiteInfection2 = 44970000000907ULL;
inline constexpr ConceptId kAnswerOtherSurgicalSiteInfection3 = 44980000000909ULL;

// "Emg Surg" items the Emergent Surgery page keeps exclusive.
inline constexpr ConceptId kSeverityMild = 18647004ULL;
inline constexpr ConceptId kSeveritySevere = 24484000ULL;
inline constexpr ConceptId kSeverityModerate = 6736007ULL;

// Syndromes with exclusive mitigating factors.
inline constexpr ConceptId kSyndromeSexuallyTransmittedDisease = 8098009ULL;
inline constexpr ConceptId kSyndromeBioterrorism = 44720000000905ULL;

// The classification question that names the agent or the disease, and the
// agent answers that tick bioterrorism factors in advance.
inline constexpr ConceptId kQuestionKind = 42620000000906ULL;
// "Plague: clinical infection"
inline constexpr ConceptId kAnswerPlagueClinicalInfection = 44730000000907ULL;
// "Anthrax: clinical infection"
inline constexpr ConceptId kAnswerAnthraxClinicalInfection = 44750000000901ULL;
// "Tularemia: clinical infection"
inline constexpr ConceptId kAnswerTularemiaClinicalInfection = 44770000000909ULL;

// Mitigating factors.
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
