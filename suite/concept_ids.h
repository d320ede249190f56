// Every clinical concept the suite's code names, once: the engine, the
// syndrome modules, the programs' screens and their tests take their
// ConceptIds from here and never spell one as a number.
//
// A name says what the concept is: its category first (kSyndrome..,
// kOrganism.., kDrug.., kDrugClass.., kAllergy.., kSite.., kTest.. for a
// susceptibility test, kQuestion.., kAnswer.., kSeverity.., kRisk.. for a
// risk condition that is an answer and a checklist factor, kFactor.., and
// kPatient.. for the values GetPatientValue reads), then what the
// demonstration knowledge base, a checklist label or the module texts call
// it. Where nothing names a concept, the name says what the modules do with
// it. A concept that several syndromes ask about under different texts has
// one name that covers them; the comment lists the uses. A test checks the
// knowledge-base sources against these categories.
#pragma once

#include <cstdint>

using ConceptId = std::uint64_t; // clinical concept code; 0 means none

namespace concepts {

// Patient values: GetPatientValue reads these concepts from the case.
inline constexpr ConceptId kPatientFemale = 1086007ULL;
inline constexpr ConceptId kPatientMale = 10052007ULL;
inline constexpr ConceptId kPatientNursing = 12434007ULL;
inline constexpr ConceptId kPatientSex = 57312000ULL; // kPatientMale, kPatientFemale or 0
inline constexpr ConceptId kPatientPregnant = 77386006ULL;
inline constexpr ConceptId kPatientAge = 102518004ULL; // the age in days, like kPatientAgeDays
inline constexpr ConceptId kPatientSerumCreatinine = 113075003ULL;
// always 1 (the urinary module counts its organism with it)
inline constexpr ConceptId kPatientOrganismCount = 115307000ULL;
inline constexpr ConceptId kPatientAgeYears = 40960000000906ULL;
inline constexpr ConceptId kPatientAgeDays = 40970000000900ULL;
inline constexpr ConceptId kPatientSurgeryScore = 41040000000904ULL;
// the procedure risk letter's character code
inline constexpr ConceptId kPatientProcedureRisk = 41670000000904ULL;
// the cardiac risk letter's character code
inline constexpr ConceptId kPatientCardiacRisk = 41750000000904ULL;
inline constexpr ConceptId kPatientFactorCount = 42360000000909ULL;
inline constexpr ConceptId kPatientRegimenChosen = 42510000000900ULL;

// Syndromes (SyndromeIds).
inline constexpr ConceptId kSyndromeMeningitis = 7180009ULL;
inline constexpr ConceptId kSyndromeSexuallyTransmittedDisease = 8098009ULL;
inline constexpr ConceptId kSyndromeProstatitis = 9713002ULL;
inline constexpr ConceptId kSyndromeDiverticulitis = 18126004ULL;
inline constexpr ConceptId kSyndromePharyngitis = 37616004ULL;
inline constexpr ConceptId kSyndromeEndocarditis = 56819008ULL;
inline constexpr ConceptId kSyndromeOsteomyelitis = 60168000ULL;
inline constexpr ConceptId kSyndromePneumonia = 60363000ULL;
inline constexpr ConceptId kSyndromeUrinaryTractInfection = 68566005ULL;
inline constexpr ConceptId kSyndromeSepsis = 91302008ULL;
inline constexpr ConceptId kSyndromeCatheterRelatedBacteremia = 5160000000905ULL;
inline constexpr ConceptId kSyndromeBite = 30820000000909ULL;
inline constexpr ConceptId kSyndromeDiabeticFoot = 33070000000909ULL;
inline constexpr ConceptId kSyndromeEndocarditisProphylaxis = 33740000000902ULL;
inline constexpr ConceptId kSyndromeSinusitis = 34950000000900ULL;
inline constexpr ConceptId kSyndromeSurgicalProphylaxis = 35770000000906ULL;
inline constexpr ConceptId kSyndromeSurgicalSiteInfection = 37120000000903ULL;
inline constexpr ConceptId kSyndromePeritonitis = 37400000000904ULL;
inline constexpr ConceptId kSyndromeJointInfection = 39390000000907ULL;
inline constexpr ConceptId kSyndromeSkinSoftTissue = 39900000000900ULL;
// a syndrome without a module: always by mouth, dosed at any age
inline constexpr ConceptId kSyndromeOralOnlyFirst = 44250000000907ULL;
// a syndrome without a module: always by mouth, dosed at any age
inline constexpr ConceptId kSyndromeOralOnlySecond = 44310000000904ULL;
inline constexpr ConceptId kSyndromeBioterrorism = 44720000000905ULL;
inline constexpr ConceptId kSyndromeNeutropenicFever = 47380000000903ULL;

// Generic organisms: the etiologies of a case without a named organism.
inline constexpr ConceptId kOrganismCulturesPending = 2110000000900ULL;
inline constexpr ConceptId kOrganismUnknownAlternateGroup = 2800000000906ULL;
inline constexpr ConceptId kOrganismUnknownGenericGroup = 4160000000906ULL;
inline constexpr ConceptId kOrganismOther = 4220000000907ULL; // no recommendation is given for it
// the default organism of a case without one
inline constexpr ConceptId kOrganismUnknownEtiology = 5130000000901ULL;
inline constexpr ConceptId kOrganismCultureNegative = 33140000000903ULL;
inline constexpr ConceptId kOrganismUnknownOtherGroup = 42290000000906ULL;
// the default organism of a sepsis case without one
inline constexpr ConceptId kOrganismSepsisNotIdentified = 43410000000909ULL;

// Organisms and organism groups; sepsis sources are etiologies as well.
// left out of the endocarditis surgical evaluation note
inline constexpr ConceptId kOrganismEndocarditisNoSurgeryNote = 2429008ULL;
inline constexpr ConceptId kOrganismEnterococci = 2785000ULL;
inline constexpr ConceptId kOrganismStaphylococcusAureus = 3092008ULL;
// the Candida group of the endocarditis rules
inline constexpr ConceptId kOrganismCandidaGroup = 3265006ULL;
inline constexpr ConceptId kOrganismLegionella = 7527002ULL;
// catheter removal recommended (catheter module)
inline constexpr ConceptId kOrganismCatheterRemovalA = 7757008ULL;
inline constexpr ConceptId kOrganismStreptococcusPneumoniae = 9861002ULL;
// a 14-21 day course (pneumonia module)
inline constexpr ConceptId kOrganismPneumoniaLongCourseA = 14590003ULL;
// excluded from a urinary recurrence caveat
inline constexpr ConceptId kOrganismUrinaryRecurrenceExcluded = 16241000ULL;
inline constexpr ConceptId kOrganismNeisseriaMeningitidis = 17872004ULL;
inline constexpr ConceptId kOrganismStaphylococcusSaprophyticus = 19743000ULL;
// a 14-21 day course (pneumonia module)
inline constexpr ConceptId kOrganismPneumoniaLongCourseB = 22533000ULL;
inline constexpr ConceptId kOrganismFungi = 23496000ULL;
inline constexpr ConceptId kOrganismMoraxellaCatarrhalis = 24226003ULL;
inline constexpr ConceptId kOrganismMycobacteria = 25714003ULL;
// treated like the gonococcus (joint module)
inline constexpr ConceptId kOrganismJointGonococcalGroup = 26250004ULL;
inline constexpr ConceptId kOrganismSalmonella = 27268008ULL;
// a streptococcus whose penicillin result the endocarditis rules read
inline constexpr ConceptId kOrganismStreptococcusPenicillinTested = 31703004ULL;
inline constexpr ConceptId kOrganismSepsisSourcePeritoneum = 34707002ULL;
inline constexpr ConceptId kOrganismListeriaSpecies = 36094007ULL;
// three weeks of therapy (catheter module)
inline constexpr ConceptId kOrganismCatheterLongCourseA = 40747000ULL;
// treated like Enterobacter species (catheter module)
inline constexpr ConceptId kOrganismCatheterEnterobacterGroupA = 42025004ULL;
inline constexpr ConceptId kOrganismGroupBStreptococcus = 42518002ULL;
inline constexpr ConceptId kOrganismGroupAStreptococcus = 80166006ULL;
// treated like group B streptococcus (meningitis module)
inline constexpr ConceptId kOrganismMeningitisNeonatalGroup = 43492007ULL;
inline constexpr ConceptId kOrganismHaemophilusInfluenzae = 44470000ULL;
inline constexpr ConceptId kOrganismPseudomonasAeruginosa = 52499004ULL;
inline constexpr ConceptId kOrganismCandida = 53326005ULL;
inline constexpr ConceptId kOrganismInfluenzaVirus = 55014007ULL;
inline constexpr ConceptId kOrganismStreptococcusBovis = 56076009ULL;
// treated like Pseudomonas aeruginosa (catheter module)
inline constexpr ConceptId kOrganismCatheterPseudomonasGroup = 57032008ULL;
inline constexpr ConceptId kOrganismEnterobacterSpecies = 58683007ULL;
inline constexpr ConceptId kOrganismStreptococci = 58800005ULL;
inline constexpr ConceptId kOrganismAnaerobes = 59343002ULL;
inline constexpr ConceptId kOrganismStaphylococcusEpidermidis = 60875001ULL;
// its own regimens on peritoneal dialysis (peritonitis module)
inline constexpr ConceptId kOrganismPeritonealDialysisSpecial = 62093005ULL;
inline constexpr ConceptId kOrganismStaphylococci = 65119002ULL;
// treated like the pneumococcus (pneumonia dose setup)
inline constexpr ConceptId kOrganismPneumococcusLike = 67297007ULL;
inline constexpr ConceptId kOrganismNeisseriaGonorrhoeae = 68704007ULL;
// treated like Escherichia coli (catheter module)
inline constexpr ConceptId kOrganismCatheterEscherichiaGroup = 75032006ULL;
// treated like Enterobacter species (catheter module)
inline constexpr ConceptId kOrganismCatheterEnterobacterGroupB = 75972000ULL;
inline constexpr ConceptId kOrganismBorreliaBurgdorferi = 76327009ULL;
// three weeks of therapy (catheter module)
inline constexpr ConceptId kOrganismCatheterLongCourseB = 76995003ULL;
inline constexpr ConceptId kOrganismCorynebacteriumUrealyticum = 77086004ULL;
inline constexpr ConceptId kOrganismEnterococcusFaecalis = 78065002ULL;
// catheter removal recommended (catheter module)
inline constexpr ConceptId kOrganismCatheterRemovalB = 84408007ULL;
inline constexpr ConceptId kOrganismEnterococcusFaecium = 90272000ULL;
inline constexpr ConceptId kOrganismEscherichiaColi = 112283007ULL;
// catheter removal recommended (catheter module)
inline constexpr ConceptId kOrganismCatheterRemovalC = 113697002ULL;
// a streptococcus graded by its penicillin result in the endocarditis rules
inline constexpr ConceptId kOrganismStreptococcusPenicillinGraded = 113715002ULL;
inline constexpr ConceptId kOrganismBurkholderiaCepacia = 115152005ULL;
inline constexpr ConceptId kOrganismGramPositiveCocci = 115196005ULL;
inline constexpr ConceptId kOrganismMrsa = 115329001ULL;
inline constexpr ConceptId kOrganismCoagulaseNegativeStaphylococci = 116197008ULL;
// gram-negative group of the endocarditis and meningitis rules
inline constexpr ConceptId kOrganismGramNegativeGroup = 2370000000907ULL;
// a generic etiology of the urinary module
inline constexpr ConceptId kOrganismUrinaryGeneric = 2780000000905ULL;
inline constexpr ConceptId kOrganismFungalSpecies = 29410000000909ULL;
// treated like Candida (catheter module)
inline constexpr ConceptId kOrganismCatheterCandidaGroup = 32420000000905ULL;
inline constexpr ConceptId kOrganismGramNegativeRods = 38320000000901ULL;
inline constexpr ConceptId kOrganismGramNegativeDiplococci = 38350000000905ULL;
inline constexpr ConceptId kOrganismListeriaMonocytogenes = 38360000000908ULL;
inline constexpr ConceptId kOrganismHacek = 40850000000904ULL;
// a sepsis organism group without a focus
inline constexpr ConceptId kOrganismSepsisNoFocusGroupA = 43330000000908ULL;
inline constexpr ConceptId kOrganismSepsisSourceIntraAbdominal = 43350000000902ULL;
inline constexpr ConceptId kOrganismSepsisSourceRespiratory = 43360000000904ULL;
inline constexpr ConceptId kOrganismSepsisSourceHeart = 43370000000905ULL;
inline constexpr ConceptId kOrganismSepsisSourceGenitourinary = 43380000000907ULL;
inline constexpr ConceptId kOrganismSepsisSourceSkin = 43390000000909ULL;
inline constexpr ConceptId kOrganismSepsisSourceCatheter = 43400000000907ULL;
inline constexpr ConceptId kOrganismSepsisSourceCns = 43630000000900ULL;
// treated like the pneumococcus (peritonitis module)
inline constexpr ConceptId kOrganismPneumococcalGroup = 43670000000903ULL;
// the only organism whose chronic osteomyelitis gets a duration
inline constexpr ConceptId kOrganismOsteomyelitisChronicCourse = 44890000000901ULL;
// a sepsis organism group without a focus
inline constexpr ConceptId kOrganismSepsisNoFocusGroupB = 45210000000909ULL;

// Drug classes (parents in the drug hierarchy).
inline constexpr ConceptId kDrugClassCephalosporins = 21810000003908ULL;
inline constexpr ConceptId kDrugClassPenicillins = 21850000003907ULL;
inline constexpr ConceptId kDrugClassFluoroquinolones = 21860000003905ULL;
// a common allergy (drug class)
inline constexpr ConceptId kDrugClassCommonAllergyA = 21870000003903ULL;
// a common allergy (drug class)
inline constexpr ConceptId kDrugClassCommonAllergyB = 21880000003901ULL;
// drugs with a 4-6 day oral course (joint module)
inline constexpr ConceptId kDrugClassFourToSixDayOral = 23250000003905ULL;
// its drugs treat pneumococcal meningitis
inline constexpr ConceptId kDrugClassPneumococcalMeningitis = 23260000003908ULL;
// given a default dose class by the joint module
inline constexpr ConceptId kDrugClassJointDoseClassA = 23820000003901ULL;
inline constexpr ConceptId kDrugClassAntipseudomonalPenicillins = 23830000003904ULL;
inline constexpr ConceptId kDrugClassAminopenicillins = 23840000003908ULL;
inline constexpr ConceptId kDrugClassAminoglycosides = 40480000000906ULL;
// nosocomial sinusitis class
inline constexpr ConceptId kDrugClassAntipseudomonalBetaLactams = 40490000000908ULL;
// PO/IV route in osteomyelitis
inline constexpr ConceptId kDrugClassOsteomyelitisPoIvA = 40570000000905ULL;
// PO/IV route in osteomyelitis
inline constexpr ConceptId kDrugClassOsteomyelitisPoIvB = 40580000000907ULL;
// nosocomial sinusitis class
inline constexpr ConceptId kDrugClassNosocomialSecond = 40600000000904ULL;
// the knowledge base names it "Fluoroquinolones" too
inline constexpr ConceptId kDrugClassFluoroquinolonesSecond = 40610000000902ULL;
// the drug whose dose class several modules set
inline constexpr ConceptId kDrugClassDoseClassTarget = 41830000000900ULL;
// one dose treats gonorrhea (STD module)
inline constexpr ConceptId kDrugClassStdSingleDose = 42140000000906ULL;
// macrolides interacting with cyclosporine (urinary caveat)
inline constexpr ConceptId kDrugClassMacrolidesInteracting = 42230000000905ULL;
inline constexpr ConceptId kDrugClassMacrolides = 43010000000904ULL;
// given a dose class by the sinusitis module
inline constexpr ConceptId kDrugClassSinusitisDoseClass = 47370000000900ULL;
// a common allergy (drug class); 14 days in community pneumonia
inline constexpr ConceptId kDrugClassCommonAllergyC = 109970000003905ULL;

// Drugs.
// covers aspiration organisms (pneumonia caveats)
inline constexpr ConceptId kDrugAnaerobicCoverageD = 1222004ULL;
// adequate for pneumococcal pneumonia (pneumonia caveat)
inline constexpr ConceptId kDrugPneumococcalCephalosporinB = 3334000ULL;
// adequate for pneumococcal pneumonia (pneumonia caveat)
inline constexpr ConceptId kDrugPneumococcalCephalosporinA = 19841008ULL;
// covers aspiration organisms (pneumonia caveats)
inline constexpr ConceptId kDrugAnaerobicCoverageA = 58883005ULL;
inline constexpr ConceptId kDrugAcyclovir = 10000003901ULL;
inline constexpr ConceptId kDrugAmpicillin = 30000003909ULL;
inline constexpr ConceptId kDrugCefazolin = 70000003906ULL;
inline constexpr ConceptId kDrugCefotaxime = 80000003908ULL;
// one intramuscular dose for gonorrhea
inline constexpr ConceptId kDrugGonorrheaIntramuscularA = 100000003906ULL;
inline constexpr ConceptId kDrugCiprofloxacin = 110000003908ULL;
inline constexpr ConceptId kDrugGentamicin = 140000003909ULL;
inline constexpr ConceptId kDrugChloramphenicol = 250000003901ULL;
// its result decides methicillin resistance with oxacillin
inline constexpr ConceptId kDrugMethicillinTestThird = 290000003909ULL;
inline constexpr ConceptId kDrugCefixime = 310000003905ULL;
inline constexpr ConceptId kDrugDoxycycline = 370000003900ULL;
// by mouth for syphilis, like doxycycline
inline constexpr ConceptId kDrugSyphilisOralAlternative = 410000003901ULL;
inline constexpr ConceptId kDrugClindamycin = 430000003909ULL;
inline constexpr ConceptId kDrugRifampin = 470000003906ULL;
inline constexpr ConceptId kDrugCeftriaxone = 520000003908ULL;
// a beta-lactam of surgical prophylaxis
inline constexpr ConceptId kDrugSurgicalBetaLactam = 550000003903ULL;
inline constexpr ConceptId kDrugCefuroxime = 560000003900ULL;
// an alternative of surgical prophylaxis
inline constexpr ConceptId kDrugSurgicalAlternate = 670000003908ULL;
inline constexpr ConceptId kDrugDoseTypeTwoA = 690000003907ULL; // dosed by dose type 2
// interacts with tacrolimus (urinary caveat)
inline constexpr ConceptId kDrugTacrolimusInteracting = 710000003909ULL;
inline constexpr ConceptId kDrugGonorrheaOral = 720000003903ULL; // one oral dose for gonorrhea
// nephrotoxic with cyclosporine (urinary caveat)
inline constexpr ConceptId kDrugNephrotoxicUrinaryA = 760000003906ULL;
// an oral influenza antiviral (pneumonia durations)
inline constexpr ConceptId kDrugInfluenzaAntiviralOralB = 850000003900ULL;
inline constexpr ConceptId kDrugDoseTypeTwoB = 860000003902ULL; // dosed by dose type 2
inline constexpr ConceptId kDrugAmoxicillin = 870000003909ULL;
inline constexpr ConceptId kDrugAmoxicillinClavulanate = 880000003906ULL;
// a beta-lactam of surgical prophylaxis
inline constexpr ConceptId kDrugSurgicalBetaLactamSecond = 890000003908ULL;
inline constexpr ConceptId kDrugAzithromycin = 900000003909ULL;
// given a dose class by the bite and surgical modules
inline constexpr ConceptId kDrugBiteDoseClass = 930000003903ULL;
inline constexpr ConceptId kDrugAmpicillinSulbactam = 940000003907ULL;
inline constexpr ConceptId kDrugAztreonam = 950000003905ULL;
inline constexpr ConceptId kDrugTenDayCourseA = 960000003908ULL; // a ten-day course (joint module)
inline constexpr ConceptId kDrugCephalexin = 990000003902ULL;
// interacts with cyclosporine (urinary caveat)
inline constexpr ConceptId kDrugCyclosporineInteracting = 1010000003908ULL;
// its result decides methicillin resistance with oxacillin
inline constexpr ConceptId kDrugMethicillinTestSecond = 1060000003905ULL;
inline constexpr ConceptId kDrugMetronidazole = 1070000003903ULL;
inline constexpr ConceptId kDrugMinocycline = 1090000003904ULL;
inline constexpr ConceptId kDrugDoseTypeTwoC = 1100000003907ULL;    // dosed by dose type 2
inline constexpr ConceptId kDrugNearTermAvoided = 1110000003909ULL; // avoided near term
// contraindicated in upper urinary tract infection
inline constexpr ConceptId kDrugUpperTractContraindicatedA = 1120000003903ULL;
inline constexpr ConceptId kDrugOfloxacin = 1130000003901ULL;
inline constexpr ConceptId kDrugOxacillin = 1140000003905ULL;
inline constexpr ConceptId kDrugNafcillin = 1160000003906ULL;
inline constexpr ConceptId kDrugPenicillin = 1150000003908ULL;
// interacts with cyclosporine as ticarcillin does (urinary caveat)
inline constexpr ConceptId kDrugTicarcillin = 1200000003903ULL;
inline constexpr ConceptId kDrugPiperacillinTazobactam = 1210000003901ULL;
// nephrotoxic with cyclosporine (urinary caveat)
inline constexpr ConceptId kDrugNephrotoxicUrinaryB = 1220000003907ULL;
inline constexpr ConceptId kDrugSulfamethoxazoleTrimethoprim = 1230000003909ULL;
inline constexpr ConceptId kDrugVancomycin = 1240000003900ULL;
// contraindicated in upper urinary tract infection
inline constexpr ConceptId kDrugUpperTractContraindicatedB = 1550000003904ULL;
inline constexpr ConceptId kDrugStreptomycin = 1570000003908ULL;
// one intramuscular dose for gonorrhea
inline constexpr ConceptId kDrugGonorrheaIntramuscularB = 3370000003902ULL;
inline constexpr ConceptId kDrugTerazosin = 3480000003905ULL;
inline constexpr ConceptId kDrugDoxazosin = 4950000003909ULL;
// interacts with cyclosporine as rifampin does
inline constexpr ConceptId kDrugRifampinLike = 6890000003903ULL;
// contraindicated in upper urinary tract infection
inline constexpr ConceptId kDrugUpperTractContraindicatedC = 7070000003906ULL;
inline constexpr ConceptId kDrugDiphtheriaAntitoxin = 7160000003903ULL;
// vaginal; avoided in pregnancy
inline constexpr ConceptId kDrugVaginosisPregnancyAvoided = 7850000003908ULL;
// topical for warts; avoided in pregnancy
inline constexpr ConceptId kDrugWartsPregnancyAvoided = 8330000003905ULL;
inline constexpr ConceptId kDrugPodofilox = 8340000003901ULL;
inline constexpr ConceptId kDrugWartsTopical = 8360000003900ULL; // topical for warts
// an oral influenza antiviral (pneumonia durations)
inline constexpr ConceptId kDrugInfluenzaAntiviralOralA = 10120000003905ULL;
inline constexpr ConceptId kDrugMoxifloxacin = 10160000003902ULL;
// vaginal for bacterial vaginosis
inline constexpr ConceptId kDrugVaginosisVaginal = 10470000003901ULL;
inline constexpr ConceptId kDrugFamciclovir = 14560000003902ULL;
inline constexpr ConceptId kDrugValacyclovir = 15090000003904ULL;
// an unfamiliar regimen for urinary infection (caveat)
inline constexpr ConceptId kDrugUnfamiliarUrinaryA = 15330000003903ULL;
inline constexpr ConceptId kDrugCefepime = 15440000003901ULL;
inline constexpr ConceptId kDrugMeropenem = 16440000003909ULL;
inline constexpr ConceptId kDrugFosfomycin = 17110000003903ULL;
inline constexpr ConceptId kDrugMicafungin = 17120000003906ULL;
inline constexpr ConceptId kDrugLevofloxacin = 17140000003902ULL;
inline constexpr ConceptId kDrugTamsulosin = 17260000003908ULL;
inline constexpr ConceptId kDrugImiquimod = 17300000003903ULL;
// an unfamiliar regimen for urinary infection (caveat)
inline constexpr ConceptId kDrugUnfamiliarUrinaryB = 18330000003908ULL;
// an inhaled influenza antiviral (pneumonia durations)
inline constexpr ConceptId kDrugInhaledInfluenzaAntiviral = 20370000003904ULL;
inline constexpr ConceptId kDrugQuinupristinDalfopristin = 20510000003901ULL;
// an influenza antiviral (pneumonia durations)
inline constexpr ConceptId kDrugInfluenzaAntiviralSecond = 20560000003904ULL;
inline constexpr ConceptId kDrugLinezolid = 21280000003900ULL;
// treats the HACEK group (endocarditis module)
inline constexpr ConceptId kDrugHacekCephalosporin = 21800000003906ULL;
inline constexpr ConceptId kDrugAmphotericinB = 23950000003901ULL;
// covers aspiration organisms (pneumonia caveats)
inline constexpr ConceptId kDrugAnaerobicCoverageB = 40500000000903ULL;
// two weeks of therapy (endocarditis module)
inline constexpr ConceptId kDrugEndocarditisTwoWeekA = 40670000000906ULL;
inline constexpr ConceptId kDrugErythromycin = 41840000000908ULL;
inline constexpr ConceptId kDrugPenicillinGBenzathine = 41860000000909ULL;
inline constexpr ConceptId kDrugPenicillinGProcaine = 41880000000901ULL;
// two weeks of therapy (endocarditis module)
inline constexpr ConceptId kDrugEndocarditisTwoWeekB = 42370000000903ULL;
// a ten-day course (joint module); by mouth in the STD module
inline constexpr ConceptId kDrugTenDayCourseB = 43710000000902ULL;
inline constexpr ConceptId kDrugPenicillinVPotassium = 45100000000904ULL;
// covers aspiration organisms (pneumonia caveats)
inline constexpr ConceptId kDrugAnaerobicCoverageC = 57670000000909ULL;
inline constexpr ConceptId kDrugDaptomycin = 107670000003906ULL;

// Allergy concepts that are not drug classes.
inline constexpr ConceptId kAllergyImmediatePenicillinReaction = 2300000000900ULL;
inline constexpr ConceptId kAllergyNone = 5180000000902ULL;
inline constexpr ConceptId kAllergyTetanusToxoid = 7370000003908ULL;

// Infection sites, one per syndrome that has one.
inline constexpr ConceptId kSiteCentralNervousSystem = 21483005ULL;
inline constexpr ConceptId kSiteSinuses = 25342003ULL;
inline constexpr ConceptId kSiteUrinaryTract = 35461009ULL;
inline constexpr ConceptId kSiteHeart = 37949006ULL;
inline constexpr ConceptId kSiteSkin = 39937001ULL;
inline constexpr ConceptId kSiteProstate = 41216001ULL;
inline constexpr ConceptId kSiteBloodstream = 51840005ULL;
inline constexpr ConceptId kSitePharynx = 54066008ULL;
inline constexpr ConceptId kSiteLung = 82094008ULL;
inline constexpr ConceptId kSiteBone = 90780006ULL;
inline constexpr ConceptId kSiteJoint = 113234001ULL;
inline constexpr ConceptId kSiteAbdomen = 122865005ULL;

// Susceptibility tests recorded beside drug results.
inline constexpr ConceptId kTestBetaLactamase = 79744009ULL;
inline constexpr ConceptId kTestHighLevelAminoglycoside = 79794005ULL;
// a second methicillin result of Staphylococcus aureus (pneumonia caveat)
inline constexpr ConceptId kTestStaphylococcusSecondMethicillin = 91169009ULL;
// a test concept the susceptibility queries accept
inline constexpr ConceptId kTestSpare = 102769001ULL;
inline constexpr ConceptId kTestMecA = 48200000000903ULL;

// Severity qualifiers ("Emg Surg" items; 6736007 is a diverticulitis answer too).
inline constexpr ConceptId kSeverityModerate = 6736007ULL;
inline constexpr ConceptId kSeverityMild = 18647004ULL;
inline constexpr ConceptId kSeveritySevere = 24484000ULL;

// Clinical classification questions.
// "PORT risk class"; "Pneumonia risk class (PORT), for a respiratory source"
inline constexpr ConceptId kQuestionPortClass = 2380000000909ULL;
// "Where was the pneumonia acquired?"
inline constexpr ConceptId kQuestionPneumoniaSetting = 3770000000904ULL;
inline constexpr ConceptId kQuestionTherapyRoute = 3780000000902ULL;        // "Route of therapy"
inline constexpr ConceptId kQuestionUrineSpecimen = 4130000000902ULL;       // "Urine specimen"
inline constexpr ConceptId kQuestionUrinaryPresentation = 4140000000905ULL; // "Presentation"
inline constexpr ConceptId kQuestionBitingAnimal = 30910000000905ULL;       // "Biting animal"
inline constexpr ConceptId kQuestionWound = 30930000000903ULL;              // "Wound"
// "Presentation"; "Type of prostatitis"
inline constexpr ConceptId kQuestionPresentation = 31670000000900ULL;
// presentation of sinusitis; type of prostatitis
inline constexpr ConceptId kQuestionPresentationType = 31670000000909ULL;
// "Valve and clinical setting"
inline constexpr ConceptId kQuestionValveAndClinicalSetting = 31720000000909ULL;
inline constexpr ConceptId kQuestionCatheter = 32370000000904ULL;       // "Catheter"
inline constexpr ConceptId kQuestionSkinBrokenBite = 33030000000907ULL; // "Skin broken by the bite"
inline constexpr ConceptId kQuestionProcedure = 33720000000908ULL;      // "Procedure"
inline constexpr ConceptId kQuestionCellulitis = 34680000000900ULL;     // "Cellulitis"
inline constexpr ConceptId kQuestionUlcer = 34690000000903ULL;          // "Ulcer"
inline constexpr ConceptId kQuestionDeepInfection = 34700000000903ULL;  // "Deep infection"
inline constexpr ConceptId kQuestionBoneInvolvement = 34710000000901ULL; // "Bone involvement"
// "Systemic toxicity or metabolic instability"
inline constexpr ConceptId kQuestionSystemicToxicity = 35550000000907ULL;
// "Operation"; "Surgical procedure"
inline constexpr ConceptId kQuestionOperation = 36190000000902ULL;
inline constexpr ConceptId kQuestionPeritonitisType = 37860000000903ULL; // "Type of peritonitis"
inline constexpr ConceptId kQuestionDebridement = 39050000000903ULL;     // surgical site infection
inline constexpr ConceptId kQuestionCardiacRisk = 41660000000905ULL;     // "Cardiac risk"
inline constexpr ConceptId kQuestionEmergentSurgery = 41680000000902ULL;
inline constexpr ConceptId kQuestionSkinSite = 42580000000906ULL; // "Site"
// the agent, the clinical criteria, the STD or the osteomyelitis type
inline constexpr ConceptId kQuestionKind = 42620000000906ULL;
// associated skin conditions; the surgical site infection depth
inline constexpr ConceptId kQuestionAssociatedConditions = 42640000000900ULL;
inline constexpr ConceptId kQuestionOsteomyelitisSite = 42850000000903ULL; // "Site"
// "Systemic inflammatory response criteria (tick all that apply)"
inline constexpr ConceptId kQuestionSirsCriteria = 43080000000905ULL;
// "Evidence of infection"
inline constexpr ConceptId kQuestionEvidenceOfInfection = 43130000000905ULL;
inline constexpr ConceptId kQuestionOrganDysfunction = 43160000000901ULL; // "Organ dysfunction"
// fever; neutropenia in sepsis
inline constexpr ConceptId kQuestionFeverOrNeutropenia = 43190000000906ULL;
// "Type of joint infection"
inline constexpr ConceptId kQuestionJointInfectionType = 43420000000904ULL;
inline constexpr ConceptId kQuestionClinicalPicture = 43460000000906ULL; // "Clinical picture"
inline constexpr ConceptId kQuestionSkinSeverity = 44090000000905ULL; // "Severity of presentation"
// "Signs of deep infection"
inline constexpr ConceptId kQuestionDeepInfectionSigns = 44160000000904ULL;
// "Extensive presentation, severe systemic toxicity or signs of necrotizing fasciitis"
inline constexpr ConceptId kQuestionNecrotizingPresentation = 44200000000906ULL;
// "Lesions suggest ecthyma gangrenosum"
inline constexpr ConceptId kQuestionEcthymaGangrenosum = 44210000000908ULL;
// "Rapid streptococcal antigen test"
inline constexpr ConceptId kQuestionRapidStreptococcalAntigenTest = 45750000000902ULL;
// "Throat culture for group A streptococcus"
inline constexpr ConceptId kQuestionThroatCulture = 45760000000904ULL;
// "Mononucleosis spot test"
inline constexpr ConceptId kQuestionMononucleosisSpotTest = 45770000000905ULL;
// "Signs suggesting infectious mononucleosis"
inline constexpr ConceptId kQuestionMononucleosisSigns = 45810000000905ULL;
inline constexpr ConceptId kQuestionPatientGroup = 47320000000904ULL; // "Patient group"
inline constexpr ConceptId kQuestionSeverity = 47330000000902ULL;     // "Severity"
// "Neutropenia (absolute neutrophil count below 500 cells/mm3)"
inline constexpr ConceptId kQuestionNeutropenia = 47440000000900ULL;
inline constexpr ConceptId kQuestionRiskConditions = 47450000000902ULL; // "Risk conditions"

// Clinical classification answers.
inline constexpr ConceptId kAnswerHospitalAcquired = 2390000000906ULL; // "Hospital-acquired"
// "Hospital-acquired, ventilated or severely ill"
inline constexpr ConceptId kAnswerHospitalAcquiredSevere = 2400000000909ULL;
// PORT classes I-II; diverticulitis group 1; urinary oral therapy
inline constexpr ConceptId kAnswerMildestGroup = 2410000000906ULL;
inline constexpr ConceptId kAnswerPortClassFive = 2420000000901ULL;      // "Class V"
inline constexpr ConceptId kAnswerPortClassThreeFour = 2430000000904ULL; // "Class III-IV"
// "Compute from the Pneumonia Fine Score"
inline constexpr ConceptId kAnswerPortFromFineScore = 2440000000907ULL;
inline constexpr ConceptId kAnswerYes = 2460000000908ULL; // "Yes"
inline constexpr ConceptId kAnswerNo = 2470000000902ULL;  // "No"
// "Urine specimen collected"
inline constexpr ConceptId kAnswerUrineSpecimenCollected = 2720000000909ULL;
// other catheter, other sign of deep infection or other site
inline constexpr ConceptId kAnswerOther = 2730000000906ULL;
inline constexpr ConceptId kAnswerUrinaryOtherCatheter = 2740000000903ULL; // "Other catheter"
// "Other specimen source (7)"
inline constexpr ConceptId kAnswerOtherSpecimenSource7 = 2750000000900ULL;
// "Other specimen source (4)"
inline constexpr ConceptId kAnswerOtherSpecimenSource4 = 2760000000902ULL;
inline constexpr ConceptId kAnswerNephrostomy = 2770000000908ULL;       // "Nephrostomy"
inline constexpr ConceptId kAnswerCommunityAcquired = 5350000000909ULL; // "Community-acquired"
// diverticulitis group 2; urinary intravenous therapy
inline constexpr ConceptId kAnswerSecondGroup = 5400000000904ULL;
inline constexpr ConceptId kAnswerAcuteProstatitis = 6160000000904ULL; // "Acute prostatitis"
// chronic prostatitis or chronic sinusitis
inline constexpr ConceptId kAnswerChronic = 6260000000905ULL;
// "Upper tract infection"
inline constexpr ConceptId kAnswerUpperTractInfection = 29160000000901ULL;
// "Symptomatic, lower tract"
inline constexpr ConceptId kAnswerSymptomaticLowerTract = 29170000000907ULL;
inline constexpr ConceptId kAnswerFoleyCatheter = 29350000000902ULL; // "Foley catheter"
// "No urine specimen collected"
inline constexpr ConceptId kAnswerNoUrineSpecimenCollected = 29370000000905ULL;
inline constexpr ConceptId kAnswerAsymptomatic = 29380000000907ULL; // "Asymptomatic"
inline constexpr ConceptId kAnswerDog = 30940000000906ULL;          // "Dog"
inline constexpr ConceptId kAnswerCat = 30950000000909ULL;          // "Cat"
inline constexpr ConceptId kAnswerHuman = 30960000000907ULL;        // "Human"
inline constexpr ConceptId kAnswerBat = 30970000000901ULL;          // "Bat"
inline constexpr ConceptId kAnswerOtherAnimal = 30980000000904ULL;  // "Other animal"
// "Other animal (Pasteurella risk)"
inline constexpr ConceptId kAnswerOtherAnimalPasteurellaRisk = 31000000000903ULL;
inline constexpr ConceptId kAnswerMonkey = 31010000000901ULL; // "Monkey"
// "Rodent or other small animal"
inline constexpr ConceptId kAnswerRodentOrOtherSmallAnimal = 31040000000900ULL;
// "Infected: mild to moderate"
inline constexpr ConceptId kAnswerInfectedMildModerate = 31080000000907ULL;
inline constexpr ConceptId kAnswerInfectedSevere = 31090000000909ULL;   // "Infected: severe"
inline constexpr ConceptId kAnswerNoSignsInfection = 31650000000908ULL; // "No signs of infection"
inline constexpr ConceptId kAnswerProstheticValve = 31730000000906ULL;  // also a sepsis factor
// "Permanent (tunneled or implanted) catheter"
inline constexpr ConceptId kAnswerPermanentTunneledOrImplantedCatheter = 32380000000902ULL;
// "Hemodialysis catheter or fistula"
inline constexpr ConceptId kAnswerHemodialysisCatheterOrFistula = 32390000000900ULL;
inline constexpr ConceptId kAnswerWildAnimal = 33020000000905ULL;         // "Wild animal"
inline constexpr ConceptId kAnswerDeepAbscess = 33090000000908ULL;        // "Deep abscess"
inline constexpr ConceptId kAnswerGangrene = 33100000000901ULL;           // "Gangrene"
inline constexpr ConceptId kAnswerOtherDeepInfection = 33110000000904ULL; // "Other deep infection"
inline constexpr ConceptId kAnswerSuspected = 33130000000906ULL;          // "Suspected"
inline constexpr ConceptId kAnswerConfirmed = 33150000000900ULL;          // "Confirmed"
// "Respiratory tract procedure"
inline constexpr ConceptId kAnswerRespiratoryTractProcedure = 33970000000905ULL;
// "Gastrointestinal tract procedure"
inline constexpr ConceptId kAnswerGastrointestinalTractProcedure = 33980000000907ULL;
// "Genitourinary tract procedure"
inline constexpr ConceptId kAnswerGenitourinaryTractProcedure = 33990000000909ULL;
inline constexpr ConceptId kAnswerEsophagealProcedure = 34000000000900ULL; // "Esophageal procedure"
// "Genitourinary procedure 1 (H)"
inline constexpr ConceptId kAnswerGenitourinaryProcedure1H = 34020000000908ULL;
// "Gastrointestinal procedure 1 (H)"
inline constexpr ConceptId kAnswerGastrointestinalProcedure1H = 34030000000905ULL;
// "Surgery involving the respiratory mucosa (H)"
inline constexpr ConceptId kAnswerSurgeryInvolvingRespiratoryMucosaH = 34050000000904ULL;
inline constexpr ConceptId kAnswerDentalProcedure4O = 34080000000909ULL; // "Dental procedure 4 (O)"
inline constexpr ConceptId kAnswerDentalProcedure3H = 34100000000904ULL; // "Dental procedure 3 (H)"
inline constexpr ConceptId kAnswerDentalProcedure2H = 34110000000902ULL; // "Dental procedure 2 (H)"
// "Esophageal procedure 2 (H)"
inline constexpr ConceptId kAnswerEsophagealProcedure2H = 34120000000907ULL;
// "Bronchoscopy with a rigid bronchoscope (H)"
inline constexpr ConceptId kAnswerBronchoscopyRigidBronchoscopeH = 34130000000909ULL;
// "Gastrointestinal procedure 7 (O)"
inline constexpr ConceptId kAnswerGastrointestinalProcedure7O = 34140000000901ULL;
// "Genitourinary procedure 4 (O)"
inline constexpr ConceptId kAnswerGenitourinaryProcedure4O = 34150000000903ULL;
// "Respiratory procedure 4 (H)"
inline constexpr ConceptId kAnswerRespiratoryProcedure4H = 34160000000900ULL;
// "Esophageal procedure 4 (O)"
inline constexpr ConceptId kAnswerEsophagealProcedure4O = 34170000000906ULL;
// "Respiratory procedure 5 (H)"
inline constexpr ConceptId kAnswerRespiratoryProcedure5H = 34190000000905ULL;
inline constexpr ConceptId kAnswerMild = 34720000000906ULL;             // "Mild"
inline constexpr ConceptId kAnswerCellulitisSevere = 34730000000908ULL; // "Severe"
inline constexpr ConceptId kAnswerUlcerSuperficial = 34740000000900ULL; // "Mild (superficial)"
inline constexpr ConceptId kAnswerUlcerSevere = 34750000000902ULL;      // "Severe"
inline constexpr ConceptId kAnswerNone = 34770000000905ULL;             // "None"
// "Cardiac surgery"; "Cardiac surgery (open heart)"
inline constexpr ConceptId kAnswerCardiacSurgery = 36200000000900ULL;
// "Gastrointestinal: esophageal or gastroduodenal"
inline constexpr ConceptId kAnswerGastroduodenalSurgery = 36210000000903ULL;
// "Gastrointestinal: biliary tract"
inline constexpr ConceptId kAnswerBiliarySurgery = 36220000000908ULL;
// "Gastrointestinal: colorectal"
inline constexpr ConceptId kAnswerColorectalSurgery = 36230000000905ULL;
inline constexpr ConceptId kAnswerAppendectomy = 36250000000904ULL; // "Appendectomy"
// "Appendectomy, perforated"
inline constexpr ConceptId kAnswerAppendectomyPerforated = 36260000000901ULL;
inline constexpr ConceptId kAnswerHeadAndNeck = 36270000000907ULL;             // "Head and neck"
inline constexpr ConceptId kAnswerProphylaxisNeurosurgery = 36280000000909ULL; // "Neurosurgery"
inline constexpr ConceptId kAnswerCesareanSection = 36300000000905ULL;         // "Cesarean section"
inline constexpr ConceptId kAnswerHysterectomy = 36310000000907ULL;            // "Hysterectomy"
inline constexpr ConceptId kAnswerAbortion = 36320000000902ULL;                // "Abortion"
// "Other OB/GYN procedure"
inline constexpr ConceptId kAnswerOtherOBGYNProcedure = 36330000000900ULL;
inline constexpr ConceptId kAnswerOphthalmic = 36340000000908ULL; // "Ophthalmic"
inline constexpr ConceptId kAnswerOrthopedic = 36350000000906ULL; // "Orthopedic"
// "Contaminated procedure"
inline constexpr ConceptId kAnswerContaminatedProcedure = 36360000000909ULL;
// "Thoracic (non-cardiac)"
inline constexpr ConceptId kAnswerThoracicNonCardiac = 36370000000903ULL;
inline constexpr ConceptId kAnswerUrologic = 36380000000901ULL;           // "Urologic"
inline constexpr ConceptId kAnswerVascular = 36390000000904ULL;           // "Vascular"
inline constexpr ConceptId kAnswerTraumaticWound = 36410000000904ULL;     // "Traumatic wound"
inline constexpr ConceptId kAnswerHeartTransplant = 36970000000904ULL;    // "Heart transplant"
inline constexpr ConceptId kAnswerLungTransplant = 36980000000902ULL;     // "Lung transplant"
inline constexpr ConceptId kAnswerLiverTransplant = 36990000000900ULL;    // "Liver transplant"
inline constexpr ConceptId kAnswerPancreasTransplant = 37000000000905ULL; // "Pancreas transplant"
inline constexpr ConceptId kAnswerKidneyTransplant = 37010000000907ULL;   // "Kidney transplant"
// "Spontaneous bacterial peritonitis (SBP)"
inline constexpr ConceptId kAnswerSpontaneousPeritonitis = 37810000000900ULL;
// "Secondary peritonitis"
inline constexpr ConceptId kAnswerSecondaryPeritonitis = 37870000000909ULL;
// "Secondary peritonitis, other presentation"
inline constexpr ConceptId kAnswerSecondaryPeritonitisOther = 37880000000906ULL;
// "Spontaneous bacterial peritonitis, other presentation"
inline constexpr ConceptId kAnswerSpontaneousPeritonitisOther = 38050000000907ULL;
// "Peritonitis on peritoneal dialysis (CAPD)"
inline constexpr ConceptId kAnswerDialysisPeritonitis = 38650000000901ULL;
// "Nasotracheal or nasogastric tube in place"
inline constexpr ConceptId kAnswerTransnasalTube = 39010000000902ULL;
inline constexpr ConceptId kAnswerOtherOperation5 = 39040000000901ULL; // "Other operation (5)"
inline constexpr ConceptId kAnswerDebridementDone = 39080000000908ULL; // surgical site infection
// "Native valve, intravenous drug abuser (right-sided endocarditis)"
inline constexpr ConceptId kAnswerNativeValveDrugAbuser = 41160000000902ULL;
// "Native valve, requiring immediate treatment"
inline constexpr ConceptId kAnswerNativeValveImmediate = 41170000000908ULL;
inline constexpr ConceptId kAnswerEvaluateSurgeryScore = 41180000000905ULL;
inline constexpr ConceptId kAnswerHighRisk = 41210000000906ULL;     // "High risk"
inline constexpr ConceptId kAnswerModerateRisk = 41220000000901ULL; // "Moderate risk"
inline constexpr ConceptId kAnswerNegligibleRisk = 41230000000904ULL;
inline constexpr ConceptId kAnswerRiskFromCardiacConditions = 41240000000907ULL;
// "Genitourinary procedure 2 (H)"
inline constexpr ConceptId kAnswerGenitourinaryProcedure2H = 41250000000905ULL;
// "Gastrointestinal procedure 2 (H)"
inline constexpr ConceptId kAnswerGastrointestinalProcedure2H = 41280000000900ULL;
// "Gastrointestinal procedure 3 (H)"
inline constexpr ConceptId kAnswerGastrointestinalProcedure3H = 41340000000901ULL;
inline constexpr ConceptId kAnswerDentalProcedure1H = 41360000000900ULL; // "Dental procedure 1 (H)"
inline constexpr ConceptId kAnswerDentalProcedure = 41390000000905ULL;   // "Dental procedure"
// "Esophageal procedure 1 (H)"
inline constexpr ConceptId kAnswerEsophagealProcedure1H = 41400000000908ULL;
// "Gastrointestinal procedure 4 (M)"
inline constexpr ConceptId kAnswerGastrointestinalProcedure4M = 41420000000900ULL;
// "Respiratory procedure 3 (H)"
inline constexpr ConceptId kAnswerRespiratoryProcedure3H = 41430000000903ULL;
// "Gastrointestinal procedure 5 (M)"
inline constexpr ConceptId kAnswerGastrointestinalProcedure5M = 41440000000906ULL;
// "Gastrointestinal procedure 6 (M)"
inline constexpr ConceptId kAnswerGastrointestinalProcedure6M = 41450000000909ULL;
// "Urinary tract instrumentation (H)"
inline constexpr ConceptId kAnswerUrinaryTractInstrumentationH = 41460000000907ULL;
// "Urinary tract procedure (M)"
inline constexpr ConceptId kAnswerUrinaryTractProcedureM = 41470000000901ULL;
// "Genitourinary procedure 3 (M)"
inline constexpr ConceptId kAnswerGenitourinaryProcedure3M = 41480000000904ULL;
// "Respiratory procedure 6 (H)"
inline constexpr ConceptId kAnswerRespiratoryProcedure6H = 41500000000907ULL;
// "Esophageal procedure 3 (H)"
inline constexpr ConceptId kAnswerEsophagealProcedure3H = 41710000000903ULL;
// "Relatively moderate risk"
inline constexpr ConceptId kAnswerRelativelyModerateRisk = 41720000000908ULL;
// "Symptoms of a viral upper respiratory infection"
inline constexpr ConceptId kAnswerViralUpperRespiratoryInfection = 42330000000900ULL;
// "Acute bacterial sinusitis following a viral upper respiratory infection"
inline constexpr ConceptId kAnswerSinusitisAfterViralInfection = 42340000000908ULL;
inline constexpr ConceptId kAnswerModerateSevere = 42530000000907ULL; // "Moderate to severe"
// "Mild, suitable for oral therapy"
inline constexpr ConceptId kAnswerMildOralTherapy = 42630000000908ULL;
// "Contiguous focus (including hardware and ulcers)"
inline constexpr ConceptId kAnswerContiguousFocus = 42820000000907ULL;
inline constexpr ConceptId kAnswerChronicOsteomyelitis = 42830000000909ULL; // "Chronic"
inline constexpr ConceptId kAnswerAcuteHematogenous = 42840000000901ULL;    // "Acute hematogenous"
inline constexpr ConceptId kAnswerVertebra = 42870000000906ULL;             // "Vertebra"
inline constexpr ConceptId kAnswerFoot = 42880000000908ULL;                 // "Foot"
inline constexpr ConceptId kAnswerJoint = 42900000000906ULL;                // "Joint"
// "Temperature > 38 C or < 36 C"
inline constexpr ConceptId kAnswerSirsTemperature = 43090000000907ULL;
inline constexpr ConceptId kAnswerSirsHeartRate = 43100000000900ULL; // "Heart rate > 90 beats/min"
// "Respiratory rate > 20/min or PaCO2 < 32 mmHg"
inline constexpr ConceptId kAnswerSirsRespiratoryRate = 43110000000903ULL;
// "WBC > 12,000/mm3, < 4,000/mm3 or > 10% bands"
inline constexpr ConceptId kAnswerSirsWhiteCellCount = 43120000000908ULL;
inline constexpr ConceptId kAnswerDocumentedInfection = 43140000000902ULL; // "Documented infection"
inline constexpr ConceptId kAnswerSuspectedInfection = 43150000000904ULL;  // "Suspected infection"
// "Organ dysfunction or hypoperfusion (severe sepsis)"
inline constexpr ConceptId kAnswerSevereSepsis = 43170000000907ULL;
// "Hypotension despite fluid resuscitation (septic shock)"
inline constexpr ConceptId kAnswerSepticShock = 43180000000909ULL;
// "No organ dysfunction or hypotension"
inline constexpr ConceptId kAnswerNoOrganDysfunction = 43200000000908ULL;
// "Septic arthritis of a native joint"
inline constexpr ConceptId kAnswerSepticArthritisNativeJoint = 43430000000902ULL;
// "Prosthetic joint infection"
inline constexpr ConceptId kAnswerProstheticJointInfection = 43440000000905ULL;
inline constexpr ConceptId kAnswerSepticBursitis = 43450000000908ULL; // "Septic bursitis"
// "Acute monarticular arthritis"
inline constexpr ConceptId kAnswerAcuteMonarticularArthritis = 43470000000900ULL;
// "Acute polyarticular arthritis"
inline constexpr ConceptId kAnswerAcutePolyarticularArthritis = 43480000000903ULL;
inline constexpr ConceptId kAnswerChronicArthritis = 43490000000901ULL; // "Chronic arthritis"
inline constexpr ConceptId kAnswerKneeProsthesis = 43500000000906ULL;   // "Knee prosthesis"
inline constexpr ConceptId kAnswerHipProsthesis = 43520000000903ULL;    // "Hip prosthesis"
inline constexpr ConceptId kAnswerOtherJointProsthesis = 43530000000901ULL;
inline constexpr ConceptId kAnswerSternum = 43620000000902ULL;       // "Sternum"
inline constexpr ConceptId kAnswerChancroid = 43730000000909ULL;     // "Chancroid"
inline constexpr ConceptId kAnswerGenitalHerpes = 43740000000901ULL; // "Genital herpes"
inline constexpr ConceptId kAnswerSyphilis = 43750000000903ULL;      // "Syphilis"
// "Gonococcal and chlamydial infection"
inline constexpr ConceptId kAnswerGonococcalChlamydial = 43760000000900ULL;
// "Gonococcal and chlamydial infection, other presentation"
inline constexpr ConceptId kAnswerGonococcalChlamydialOther = 43780000000908ULL;
// "Recurrent or persistent urethritis"
inline constexpr ConceptId kAnswerRecurrentOrPersistentUrethritis = 43790000000905ULL;
inline constexpr ConceptId kAnswerEpididymitis = 43800000000909ULL;       // "Epididymitis"
inline constexpr ConceptId kAnswerBacterialVaginosis = 43810000000906ULL; // "Bacterial vaginosis"
inline constexpr ConceptId kAnswerTrichomoniasis = 43820000000901ULL;     // "Trichomoniasis"
inline constexpr ConceptId kAnswerGenitalWarts = 43830000000904ULL;       // "Genital warts"
// "Periorbital or orbital area"
inline constexpr ConceptId kAnswerPeriorbitalOrOrbitalArea = 44100000000903ULL;
// "Other condition needing broad empiric coverage"
inline constexpr ConceptId kAnswerBroadCoverageCondition = 44110000000901ULL;
// "Fresh- or saltwater exposure"
inline constexpr ConceptId kAnswerFreshOrSaltwaterExposure = 44120000000906ULL;
inline constexpr ConceptId kAnswerDecubitusUlcer = 44130000000908ULL; // "Decubitus ulcer"
// "Risk of methicillin-resistant or coagulase-negative staphylococci"
inline constexpr ConceptId kAnswerResistantStaphylococciRisk = 44140000000900ULL;
inline constexpr ConceptId kAnswerNeutropenia = 44150000000902ULL;        // "Neutropenia"
inline constexpr ConceptId kAnswerDeepInfectionSign1 = 44170000000905ULL; // "Deep-infection sign 1"
inline constexpr ConceptId kAnswerDeepInfectionSign2 = 44180000000907ULL; // "Deep-infection sign 2"
inline constexpr ConceptId kAnswerGasInTissue = 44190000000909ULL; // "Gas formation in tissue"
// "Plague: clinical infection"
inline constexpr ConceptId kAnswerPlagueClinicalInfection = 44730000000907ULL;
inline constexpr ConceptId kAnswerPlagueExposure = 44740000000904ULL; // "Plague: exposure"
// "Anthrax: clinical infection"
inline constexpr ConceptId kAnswerAnthraxClinicalInfection = 44750000000901ULL;
inline constexpr ConceptId kAnswerAnthraxExposure = 44760000000903ULL; // "Anthrax: exposure"
// "Tularemia: clinical infection"
inline constexpr ConceptId kAnswerTularemiaClinicalInfection = 44770000000909ULL;
inline constexpr ConceptId kAnswerTularemiaExposure = 44780000000906ULL; // "Tularemia: exposure"
inline constexpr ConceptId kAnswerBotulism = 44790000000908ULL;          // "Botulism"
inline constexpr ConceptId kAnswerSmallpox = 44800000000907ULL;          // "Smallpox"
// "Infection involving prosthetic material"
inline constexpr ConceptId kAnswerProstheticMaterialInfection = 44950000000904ULL;
// "Superficial infection of the incision"
inline constexpr ConceptId kAnswerSuperficialIncisionalInfection = 44960000000901ULL;
// "Other surgical site infection (2)"
inline constexpr ConceptId kAnswerOtherSurgicalSiteInfection2 = 44970000000907ULL;
// "Other surgical site infection (3)"
inline constexpr ConceptId kAnswerOtherSurgicalSiteInfection3 = 44980000000909ULL;
// "Infection with a risk of Pseudomonas aeruginosa"
inline constexpr ConceptId kAnswerPseudomonasRisk = 44990000000906ULL;
// "Severe infection with systemic toxicity within 48 hours after the operation"
inline constexpr ConceptId kAnswerEarlySevereToxicity = 45000000000900ULL;
inline constexpr ConceptId kAnswerOtherOperation1 = 45220000000904ULL; // "Other operation (1)"
inline constexpr ConceptId kAnswerOtherOperation2 = 45230000000902ULL; // "Other operation (2)"
inline constexpr ConceptId kAnswerSiteInfectionNeurosurgery = 45240000000905ULL; // "Neurosurgery"
inline constexpr ConceptId kAnswerVascularSurgery = 45250000000908ULL;  // "Vascular surgery"
inline constexpr ConceptId kAnswerOtherOperation3 = 45260000000906ULL;  // "Other operation (3)"
inline constexpr ConceptId kAnswerOtherOperation4 = 45270000000900ULL;  // "Other operation (4)"
inline constexpr ConceptId kAnswerFever = 45290000000901ULL;            // "Fever"
inline constexpr ConceptId kAnswerTonsillarExudate = 45300000000902ULL; // "Tonsillar exudate"
// "Tender anterior cervical nodes"
inline constexpr ConceptId kAnswerTenderAnteriorCervicalNodes = 45310000000900ULL;
inline constexpr ConceptId kAnswerAbsenceOfCough = 45320000003903ULL; // "Absence of cough"
// "Posterior cervical lymphadenopathy"
inline constexpr ConceptId kAnswerPosteriorCervicalLymphadenopathy = 45330000000907ULL;
inline constexpr ConceptId kAnswerSplenomegaly = 45340000000904ULL; // "Splenomegaly"
inline constexpr ConceptId kAnswerPositive = 45780000000907ULL;     // "Positive"
inline constexpr ConceptId kAnswerNegative = 45790000000909ULL;     // "Negative"
inline constexpr ConceptId kAnswerNotDone = 45800000000908ULL;      // "Not done"
// "Severe (emergent surgical consultation)"
inline constexpr ConceptId kAnswerEmergentSurgicalConsultation = 47340000000905ULL;
// "Vascular catheter-related infection"
inline constexpr ConceptId kAnswerCatheterRelatedInfection = 47400000000903ULL;
inline constexpr ConceptId kAnswerPossibleBacteremia = 48180000000902ULL; // "Possible bacteremia"

// Risk conditions: answers of the neutropenic fever risk question that the sepsis
// checklist offers as factors.
inline constexpr ConceptId kRiskSevereMucositis = 43210000000905ULL; // "Severe mucositis"
// "Quinolone prophylaxis"
inline constexpr ConceptId kRiskQuinoloneProphylaxis = 43220000000900ULL;
// "Colonized with MRSA or Pen/Ceph resistant S. pneumoniae"
inline constexpr ConceptId kRiskResistantColonization = 43240000000906ULL;
// An answer of the neutropenic fever risk question only:
// "Hypotension or other cardiovascular impairment"
inline constexpr ConceptId kRiskHypotension = 43400000007909ULL;

// Mitigating factors (checklist items).
// "Other immunosuppression (alcohol abuse, HIV/AIDS, steroid use, etc.)"
inline constexpr ConceptId kFactorOtherImmunosuppression = 68605000ULL;
// "Depressed cellular immunity (HIV, organ transplant, alcoholism, steroid use)"
inline constexpr ConceptId kFactorDepressedCellularImmunity = 210000000903ULL;
inline constexpr ConceptId kFactorCnsShunt = 220000000908ULL;         // "CNS shunt present"
inline constexpr ConceptId kFactorClinicallySevere = 990000000900ULL; // "Clinically severe"
// "Interval from admission > 5 days"
inline constexpr ConceptId kFactorAdmittedOverFiveDays = 1000000000908ULL;
// "Recent prior antibiotics"
inline constexpr ConceptId kFactorRecentPriorAntibiotics = 1010000000905ULL;
// "Nosocomial Legionella cases identified at this institution"
inline constexpr ConceptId kFactorNosocomialLegionella = 1020000000900ULL;
// "Sputum gram stain demonstrates gram negative rods"
inline constexpr ConceptId kFactorSputumGramNegativeRods = 1040000000906ULL;
// "Sputum gram stain demonstrates gram positive cocci in clusters"
inline constexpr ConceptId kFactorSputumGramPositiveClusters = 1050000000909ULL;
inline constexpr ConceptId kFactorNeutropenic = 1060000000907ULL; // "Neutropenic"
// "Failed treatment with beta-lactam (e.g. penicillin or cephalosporin) or macrolide type
// antibiotics"
inline constexpr ConceptId kFactorFailedBetaLactamOrMacrolide = 1070000000901ULL;
// "Putrid sputum / Lung abscess suspected"
inline constexpr ConceptId kFactorLungAbscess = 1080000000904ULL;
inline constexpr ConceptId kFactorNursingHomeResident = 1530000000908ULL; // "Nursing home resident"
// "Urologic surgery or instrumentation planned"
inline constexpr ConceptId kFactorUrologicProcedurePlanned = 2020000000906ULL;
inline constexpr ConceptId kFactorUrinaryObstruction = 2030000000908ULL; // "Urinary obstruction"
inline constexpr ConceptId kFactorDiabetes = 2040000000900ULL;           // "Diabetes"
inline constexpr ConceptId kFactorNeurogenicBladder = 2050000000902ULL;  // "Neurogenic bladder"
// "Abnormal urologic anatomy"
inline constexpr ConceptId kFactorAbnormalUrologicAnatomy = 2060000000904ULL;
// "Duration of symptoms > 7 days"
inline constexpr ConceptId kFactorSymptomsOverSevenDays = 2080000000907ULL;
// "Early recurrence or relapse"
inline constexpr ConceptId kFactorEarlyRecurrenceOrRelapse = 2100000000902ULL;
inline constexpr ConceptId kFactorAspiration = 2450000000905ULL; // "Aspiration"
inline constexpr ConceptId kFactorAlcoholism = 5000000000905ULL; // "Alcoholism"
// "Post-neurosurgery or head trauma"
inline constexpr ConceptId kFactorNeurosurgeryOrHeadTrauma = 5020000000902ULL;
// "No history of receiving/completing primary tetanus immunization or uncertain"
inline constexpr ConceptId kFactorNoTetanusPrimary = 31170000000909ULL;
// "Patient's last tetanus booster given >= 10 years ago or uncertain when last given"
inline constexpr ConceptId kFactorOldTetanusBoosterBite = 31180000000906ULL;
// "Moderate to severe crush injury less than 8 hours old with significant edema"
inline constexpr ConceptId kFactorCrushInjury = 31190000000908ULL;
// "Suspected bone or joint penetration"
inline constexpr ConceptId kFactorBonePenetration = 31200000000905ULL;
// "History of impaired lymphatic drainage (i.e. s/p mastectomy, s/p saphenous vein removal)"
inline constexpr ConceptId kFactorLymphDrainage = 31240000000908ULL;
// "Exposed person vaccinated against rabies"
inline constexpr ConceptId kFactorPersonVaccinatedForRabies = 31250000000906ULL;
// "Bat's brain available for testing"
inline constexpr ConceptId kFactorBatBrain = 31290000000904ULL;
// "Rabies endemicity for selected animal in area is high or uncertain"
inline constexpr ConceptId kFactorRabiesEndemic = 31600000000907ULL;
// "Animal behavior abnormal or attack unprovoked"
inline constexpr ConceptId kFactorAbnormalBehavior = 31610000000909ULL;
// "Animal's brain available for testing"
inline constexpr ConceptId kFactorAnimalBrain = 31620000000904ULL;
// "Animal available for observation"
inline constexpr ConceptId kFactorAnimalObservable = 31630000000902ULL;
// "Animal vaccinated for rabies"
inline constexpr ConceptId kFactorAnimalVaccinatedForRabies = 31640000000905ULL;
// "Duration of symptoms < 3 months"
inline constexpr ConceptId kFactorSymptomsUnderThreeMonths = 31800000000906ULL;
inline constexpr ConceptId kFactorCatheterRemoved = 32500000000903ULL; // "Catheter removed"
// "Evidence of septic thrombosis or embolism"
inline constexpr ConceptId kFactorSepticThrombosis = 32510000000901ULL;
// "Redness or swelling over the catheter (or fistula) site"
inline constexpr ConceptId kFactorCatheterSiteRedness = 32530000000908ULL;
inline constexpr ConceptId kFactorSepticShock = 32540000000900ULL; // "Patient in septic shock"
// "Bacteremia persistent (multiple positive blood cultures over several days)"
inline constexpr ConceptId kFactorPersistentBacteremia = 32550000000902ULL;
// "Persistent fevers or positive blood cultures despite antibiotics"
inline constexpr ConceptId kFactorFeverDespiteAntibiotics = 32560000000904ULL;
// "Patient with risk factors for endocarditis (such as prosthetic valve) or new murmur"
inline constexpr ConceptId kFactorEndocarditisRisk = 32570000000905ULL;
// "Evidence of embolic disease, congestive heart failure, or other acute toxicity"
inline constexpr ConceptId kFactorEmbolicDisease = 32920000000904ULL;
// "Bite is located in the hand, genital area or adjacent to a prosthetic joint"
inline constexpr ConceptId kFactorHighRiskBiteSite = 33050000000901ULL;
// "Known recent MRSA infection of affected foot"
inline constexpr ConceptId kFactorRecentMrsaFootInfection = 33160000000902ULL;
// "Active bacterial infection at site of procedure"
inline constexpr ConceptId kFactorInfectionAtProcedureSite = 34230000000902ULL;
// "Unable to take oral medications"
inline constexpr ConceptId kFactorUnableToTakeOralMedications = 34240000000905ULL;
// "Recent prior antimicrobial therapy"
inline constexpr ConceptId kFactorPriorAntimicrobialTherapy = 34830000000903ULL;
// one of the factors that rule out oral routes
inline constexpr ConceptId kFactorOralRouteUnavailable = 34840000000906ULL;
// "Definitive debridement/amputation planned/performed"
inline constexpr ConceptId kFactorDebridementPlanned = 34860000000907ULL;
// "Unable to take oral medication or GI absorption is inadequate"
inline constexpr ConceptId kFactorNoOralOrPoorAbsorption = 35460000000906ULL;
// "Able to permanently remove Foley catheter"
inline constexpr ConceptId kFactorFoleyRemovable = 35480000000903ULL;
// "Morbid obesity, esophageal obstruction, decreased gastric acidity or gastrointestinal motility."
inline constexpr ConceptId kFactorGastricRiskConditions = 36420000000909ULL;
// "Acute cholecystitis, non-functioning gall bladder, obstructive jaundice or common duct stones."
inline constexpr ConceptId kFactorBiliaryRiskConditions = 36430000000906ULL;
// "Hospital has a high proportion (> 15%) of post-operative wound infections due to either
// methicillin-resistant S. aureus or S. epidermidis."
inline constexpr ConceptId kFactorHighWoundInfectionRate = 36440000000903ULL;
// "Active labor or premature rupture of membranes (PROM)."
inline constexpr ConceptId kFactorLaborOrRupturedMembranes = 36450000000900ULL;
// "Positive prior history of pelvic inflammatory disease, previous gonorrhea or multiple sex
// partners."
inline constexpr ConceptId kFactorPelvicInfectionHistory = 36460000000902ULL;
// "Wound is from a human, cat or dog bite."
inline constexpr ConceptId kFactorBiteWound = 36470000000908ULL;
// "Urine culture positive or unavailable, patient has a preoperative Foley catheter or transrectal
// prostatic biopsy to be performed."
inline constexpr ConceptId kFactorBacteriuriaRisk = 36480000000905ULL;
// "Patient undergoing high risk procedure (e.g., rectal resection, contaminated surgical wound)"
inline constexpr ConceptId kFactorHighRiskProcedure = 36720000000901ULL;
// "Patient immunocompromised"
inline constexpr ConceptId kFactorImmunocompromised = 36730000000904ULL;
// "Poor preoperative bowel preparation"
inline constexpr ConceptId kFactorPoorBowelPreparation = 36740000000907ULL;
// "Evidence of sepsis or acute toxicity"
inline constexpr ConceptId kFactorSepsisOrToxicity = 37920000000901ULL;
// "Positive blood cultures"
inline constexpr ConceptId kFactorPositiveBloodCultures = 37930000000904ULL;
// "Recent prior episode(s) of SBP"
inline constexpr ConceptId kFactorRecentPeritonitisEpisode = 37940000000907ULL;
// "On quinolone prophylaxis"
inline constexpr ConceptId kFactorQuinoloneProphylaxis = 37950000000905ULL;
// "Patient has an intraventricular device. (e.g., pacing or defibrillator wires)"
inline constexpr ConceptId kFactorIntraventricularDevice = 41190000000907ULL;
inline constexpr ConceptId kFactorOnAnticoagulant = 41690000000900ULL; // "Patient on anticoagulant"
// "Immediate need for procedure"
inline constexpr ConceptId kFactorImmediateProcedure = 41700000000900ULL;
// "Patient already receiving antibiotic(s)"
inline constexpr ConceptId kFactorOnAntibiotics = 41730000000905ULL;
inline constexpr ConceptId kFactorHivRiskFactors = 42080000000903ULL;  // "Has risk factors for HIV"
inline constexpr ConceptId kFactorInfluenzaSeason = 42090000000901ULL; // "Influenza season"
// "Intravenous drug abuser"
inline constexpr ConceptId kFactorIntravenousDrugAbuser = 42100000000908ULL;
inline constexpr ConceptId kFactorRenalTransplant = 42120000000900ULL; // "Renal transplant"
// "Prostatitis has relapsed"
inline constexpr ConceptId kFactorProstatitisRelapsed = 42240000000902ULL;
// "Chronic pelvic pain syndrome plus inflammatory cells in prostatic secretions"
inline constexpr ConceptId kFactorPelvicPainWithCells = 42250000000904ULL;
// "Chronic pelvic pain syndrome without inflammatory cells in prostatic secretions"
inline constexpr ConceptId kFactorPelvicPainWithoutCells = 42260000000901ULL;
// "Asymptomatic with positive inflammatory cells  in prostatic secretions"
inline constexpr ConceptId kFactorAsymptomaticWithCells = 42270000000907ULL;
// "Evidence of systemic toxicity"
inline constexpr ConceptId kFactorSystemicToxicity = 42400000000901ULL;
inline constexpr ConceptId kFactorRecentSinusSurgery = 42410000000904ULL; // "Recent sinus surgery"
// "Presence of orbital cellulitis/facial swelling"
inline constexpr ConceptId kFactorOrbitalCellulitis = 42420000000909ULL;
// "Failure of conservative therapy with systemic or topical decongestants"
inline constexpr ConceptId kFactorFailedDecongestants = 42430000000906ULL;
// "Failure of antibiotic therapy after 5 days"
inline constexpr ConceptId kFactorFailedAntibioticsFiveDays = 42440000000903ULL;
// "Early recurrence within 2 weeks of antibiotic therapy"
inline constexpr ConceptId kFactorEarlyRecurrence = 42450000000900ULL;
// "Presentation with protracted symptoms (>30 days)"
inline constexpr ConceptId kFactorProtractedSymptoms = 42460000000902ULL;
inline constexpr ConceptId kFactorNoPreviousTherapy = 42470000000908ULL; // "No previous therapy"
// "Orbital Apex Syndrome (diminished vision and/or ocular immobility from mass in superior portion
// of an orbit)"
inline constexpr ConceptId kFactorOrbitalApexSyndrome = 42490000000907ULL;
// "History of atopy, nasal polyposis, allergic rhinitis or asthma"
inline constexpr ConceptId kFactorAtopyHistory = 42500000000902ULL;
inline constexpr ConceptId kFactorRawOysters = 42720000000901ULL; // "Raw oyster consumption"
// "Saltwater injury in the gulf coast region"
inline constexpr ConceptId kFactorSaltwater = 42760000000908ULL;
// "Last tetanus booster given >= 10 years ago or uncertain when last given"
inline constexpr ConceptId kFactorOldTetanusBooster = 42780000000900ULL;
// "Hepatic cirrhosis or thalassemia or hemochromatosis or history of alcohol abuse"
inline constexpr ConceptId kFactorCirrhosis = 42790000000903ULL;
// "Patient has hemoglobinopathy (e.g. sickle cell anemia)"
inline constexpr ConceptId kFactorHemoglobinopathy = 42910000000908ULL;
// "Patient is a known IV drug user"
inline constexpr ConceptId kFactorIvDrugUser = 42920000000903ULL;
// "Patient is post-orthopedic procedure with implanted hardware (ORIF, rodding, plating, etc.)"
inline constexpr ConceptId kFactorOrthopedicHardware = 42930000000901ULL;
inline constexpr ConceptId kFactorSternotomy = 42940000000909ULL; // "Patient is post-sternotomy"
// "Patient had nail puncture of foot through tennis shoe"
inline constexpr ConceptId kFactorNailPuncture = 42950000000907ULL;
// "Patient has a weeping skin ulcer contiguous with location of osteomyelitis"
inline constexpr ConceptId kFactorContiguousUlcer = 42960000000905ULL;
inline constexpr ConceptId kFactorDiabetic = 42990000000900ULL;          // "Patient is diabetic"
inline constexpr ConceptId kFactorUnableToTakeOrals = 43030000000906ULL; // "Unable to take orals"
// "Immunocompromised (e.g., diabetic, 3rd trimester pregnancy, steroid treatment, neutropenia,
// deferoxamine therapy, AIDS)"
inline constexpr ConceptId kFactorImmunocompromisedSkin = 43060000000902ULL;
// "Humoral-mediated immunosuppression (splenectomy, lymphoma, leukemia, myeloma)"
inline constexpr ConceptId kFactorHumoralImmunosuppression = 43250000000909ULL;
// "Cell-mediated immunosuppression (HIV/AIDS, immunosuppressive therapy, T-cell malignancy, 3rd
// trimester pregancy)"
inline constexpr ConceptId kFactorCellularImmunosuppression = 43260000000907ULL;
// "Invasive device (Chest tube, NG tube, Peritoneal drain, ET tube)"
inline constexpr ConceptId kFactorInvasiveDevice = 43270000000901ULL;
// "Prior antibiotic therapy or >= 40% prevalence of MRSA in institution"
inline constexpr ConceptId kFactorPriorTherapyOrMrsaPrevalence = 43280000000904ULL;
// "Intravascular catheter"
inline constexpr ConceptId kFactorIntravascularCatheter = 43300000000903ULL;
// "Suspect CNS involvement"
inline constexpr ConceptId kFactorSuspectCnsInvolvement = 43310000000901ULL;
// "Afebrile for first 24 hours of admission but  fevers persisting after 3 days of hospital
// investigation"
inline constexpr ConceptId kFactorLateFever = 43320000000906ULL;
// "Patient recently had intra-articular injection at infected site"
inline constexpr ConceptId kFactorJointInjection = 43540000000909ULL;
// "Patient has history of recent IV drug use"
inline constexpr ConceptId kFactorIvDrugUse = 43550000000907ULL;
// "Patient has pre-existing chronic non-infectious arthritis (eg, rheumatoid arthritis)"
inline constexpr ConceptId kFactorChronicArthritis = 43560000000905ULL;
// "Patient is sexually active"
inline constexpr ConceptId kFactorSexuallyActive = 43570000000904ULL;
// "Patient gives history of recent tick bite or travel to Lyme-endemic areas"
inline constexpr ConceptId kFactorTickBite = 43580000000902ULL;
// "Patient has other signs/symptoms of acute rheumatic fever"
inline constexpr ConceptId kFactorRheumaticFeverSigns = 43590000000900ULL;
// "Prosthesis has been surgically removed"
inline constexpr ConceptId kFactorProsthesisRemoved = 43600000000905ULL;
// "Known colonization with VRE? (affects empiric treatment choice)"
inline constexpr ConceptId kFactorVreColonization = 43650000000906ULL;
// "Intermittent peritoneal dialysis"
inline constexpr ConceptId kFactorIntermittentDialysis = 43660000000909ULL;
// "Primary syphilis (i.e., ulcer or chancre at the infection site)"
inline constexpr ConceptId kFactorPrimarySyphilis = 43840000000907ULL;
// "Secondary syphilis (i.e., manifestations that include rash, mucocutaneous lesions and
// adenopathy)"
inline constexpr ConceptId kFactorSecondarySyphilis = 43850000000905ULL;
// "Early latent syphilis (seroreactive; acquired within the preceding year)"
inline constexpr ConceptId kFactorEarlyLatentSyphilis = 43860000000908ULL;
// "Late latent syphilis (seroreactive; unknown duration or acquired more than 1 year ago)"
inline constexpr ConceptId kFactorLateLatentSyphilis = 43870000000902ULL;
// "Tertiary syphilis (i.e., cardiac, neurologic, ophthalmic, auditory, or gummatous lesions)"
inline constexpr ConceptId kFactorTertiarySyphilis = 43880000000900ULL;
// "Neurosyphilis (e.g., ophthalmic or auditory symptoms, cranial nerve palsies, signs or symptoms
// of meningitis)"
inline constexpr ConceptId kFactorNeurosyphilis = 43890000000903ULL;
// "First episode of herpes simplex virus infection"
inline constexpr ConceptId kFactorFirstHerpesEpisode = 43900000000902ULL;
// "Recurrent herpes simplex virus infection (< 6 episodes/year)"
inline constexpr ConceptId kFactorRecurrentHerpesInfrequent = 43910000000900ULL;
// "Recurrent herpes simplex virus infection (>= 6 episodes/year)"
inline constexpr ConceptId kFactorRecurrentHerpesFrequent = 43920000000905ULL;
// "Severe herpes simplex virus infection (e.g. disseminated infection, pneumonitis, hepatitis,
// meningitis, encephalitis)"
inline constexpr ConceptId kFactorSevereHerpes = 43930000000907ULL;
inline constexpr ConceptId kFactorExternalGenitalWarts = 43980000000906ULL; // "External genitalia"
inline constexpr ConceptId kFactorCervicalWarts = 43990000000908ULL;        // "Cervical"
inline constexpr ConceptId kFactorVaginalWarts = 44000000000904ULL;         // "Vaginal"
inline constexpr ConceptId kFactorAnalWarts = 44020000000907ULL;            // "Anal"
inline constexpr ConceptId kFactorOralWarts = 44030000000909ULL;            // "Oral"
// "Patient is able to identify and reach warts"
inline constexpr ConceptId kFactorCanReachWarts = 44040000000901ULL;
// "Patient is willing and able to self-administer medication"
inline constexpr ConceptId kFactorCanSelfAdminister = 44050000000903ULL;
inline constexpr ConceptId kFactorUrethralMeatusWarts = 44060000000900ULL; // "Urethral meatus"
// "Suspect noncompliance"
inline constexpr ConceptId kFactorSuspectNoncompliance = 44070000000906ULL;
// "Re-exposed to an untreated sex partner"
inline constexpr ConceptId kFactorReExposedToPartner = 44080000000908ULL;
inline constexpr ConceptId kFactorFebrile = 44220000000903ULL; // "Patient febrile"
// "Nodular or chronic lesions"
inline constexpr ConceptId kFactorNodularLesions = 44230000000901ULL;
// "Failed appropriate oral antibiotics"
inline constexpr ConceptId kFactorFailedOralAntibiotics = 44240000000909ULL;
// "Contained Casualty Setting"
inline constexpr ConceptId kFactorContainedCasualties = 44810000000909ULL;
inline constexpr ConceptId kFactorMassCasualties = 44820000000904ULL; // "Mass Casualty Setting"
// "Sputum or endotracheal gram stain demonstrates gram positive cocci"
inline constexpr ConceptId kFactorSputumGramPositiveCocci = 44870000000900ULL;
// "Residual urine output < 100 cc/day"
inline constexpr ConceptId kFactorLowResidualUrineOutput = 44880000000903ULL;
inline constexpr ConceptId kFactorBurnWound = 44900000000900ULL; // "Burn wound"
// "Status post percutaneous drain or stent placement"
inline constexpr ConceptId kFactorDrainOrStent = 44940000000902ULL;
// "Possible to remove the prosthetic material"
inline constexpr ConceptId kFactorProstheticMaterialRemovable = 45010000000903ULL;
// "Infection a simple stitch abscess"
inline constexpr ConceptId kFactorStitchAbscess = 45020000000908ULL;
// "Patient unable to take oral medication or gastrointestinal absorption inadequate"
inline constexpr ConceptId kFactorNoOralOrPoorAbsorptionSiteInfection = 45030000000905ULL;
// "Infection developed while the patient was on a cephalosporin"
inline constexpr ConceptId kFactorOnCephalosporin = 45040000000902ULL;
// "Infection involves the sternal wound"
inline constexpr ConceptId kFactorSternalWound = 45050000000904ULL;
// "Infection involves an inguinal wound"
inline constexpr ConceptId kFactorInguinalWound = 45060000000901ULL;
// "Infection involves a vascular graft"
inline constexpr ConceptId kFactorVascularGraft = 45070000000907ULL;
// "Infection involves brain parenchyma or meninges"
inline constexpr ConceptId kFactorBrainOrMeninges = 45080000000909ULL;
// "Previous intubation during hospital course"
inline constexpr ConceptId kFactorPreviousIntubation = 45090000000906ULL;
// "Gram positive cocci on urine gram stain"
inline constexpr ConceptId kFactorUrineGramPositiveCocci = 45120000000907ULL;
// "Interval from admission < 5 days"
inline constexpr ConceptId kFactorAdmittedUnderFiveDays = 45130000000909ULL;
// "Unable to remove hardware"
inline constexpr ConceptId kFactorHardwareRetained = 45140000000901ULL;
// "Evidence of severe systemic toxicity/acutely ill"
inline constexpr ConceptId kFactorAcutelyIll = 45150000000903ULL;
// "Patient has history of infection with MRSA or infection suspected to have been acquired from a
// facility with a MRSA infection rate > 20%"
inline constexpr ConceptId kFactorMrsaHistory = 45170000000906ULL;
// "Unable to surgically debride necrotic bone"
inline constexpr ConceptId kFactorNoDebridement = 45180000000908ULL;
inline constexpr ConceptId kFactorPacemaker = 45190000000905ULL; // "Infection involves pacemaker"
// "Infection involves prosthetic valve or other prosthesic implant involving aorta or myocardium"
inline constexpr ConceptId kFactorProstheticValveOrImplant = 45200000000907ULL;
inline constexpr ConceptId kFactorMaculopapularRash = 45360000000903ULL; // "Maculopapular rash"
// "History of rheumatic fever"
inline constexpr ConceptId kFactorRheumaticFever = 45370000000909ULL;
// "Bulging posterior pharynx"
inline constexpr ConceptId kFactorBulgingPosteriorPharynx = 45380000000906ULL;
// "Pronounced asymmetry of tonsils or uvular deviation"
inline constexpr ConceptId kFactorTonsilAsymmetry = 45390000000908ULL;
// "Elevated tongue with firm floor of mouth"
inline constexpr ConceptId kFactorElevatedTongue = 45400000000906ULL;
// "Drooling or extreme difficulty swallowing"
inline constexpr ConceptId kFactorDrooling = 45410000000908ULL;
// "Grayish brown diphtheritic pseudomembrane"
inline constexpr ConceptId kFactorPseudomembrane = 45420000000903ULL;
inline constexpr ConceptId kFactorFellatio = 45430000000901ULL; // "Practices fellatio (oral sex)"
// "Patient with HIV risk factors"
inline constexpr ConceptId kFactorHivRiskPharyngitis = 45440000000909ULL;
inline constexpr ConceptId kFactorInhalation = 45490000000900ULL; // "Inhalation"
inline constexpr ConceptId kFactorCutaneous = 45500000000905ULL;  // "Cutaneous"
// "Gastrointestinal or oropharyngeal"
inline constexpr ConceptId kFactorGastrointestinal = 45510000000907ULL;
// "Strain is known to be susceptible to penicillin"
inline constexpr ConceptId kFactorPenicillinSusceptibleStrain = 45520000000902ULL;
// "Suspect fecal contamination of contiguous wound site"
inline constexpr ConceptId kFactorFecalContamination = 45730000000908ULL;
// "Recent or associated abdominal or GU surgery"
inline constexpr ConceptId kFactorAbdominalOrUrologicSurgery = 45740000000900ULL;
// "Pain severe enough to require narcotic analgesia"
inline constexpr ConceptId kFactorSeverePain = 47350000000908ULL;
inline constexpr ConceptId kFactorTransplant = 47410000000901ULL; // "S/P transplantation"
// "Patient has had persistent fevers for 3-5 days despite receiving antimicrobial therapy."
inline constexpr ConceptId kFactorFeverThreeToFiveDays = 47460000000904ULL;
// "Patient has had persistent fevers for >= 5 days despite receiving antimicrobial therapy."
inline constexpr ConceptId kFactorFeverFiveDays = 47470000000905ULL;
// "Prefer oral therapy and GI absorption is adequate"
inline constexpr ConceptId kFactorPreferOralTherapy = 47790000000900ULL;
// "Prefer injectable therapy or GI absorption is inadequate"
inline constexpr ConceptId kFactorPreferInjectableTherapy = 47800000000901ULL;
// "Anticipate absolute neutrophil count to increase >= 500 cell/mm3 during antibiotic course"
inline constexpr ConceptId kFactorNeutrophilsRising = 48190000000900ULL;
// "Concerned about Pseudomonas infection"
inline constexpr ConceptId kFactorPseudomonasConcern = 51890000000901ULL;
// "Comorbidities (COPD, diabetes, renal failure, CHF, or malignancy)"
inline constexpr ConceptId kFactorComorbidities = 51900000000900ULL;
// "Severe structural lung disease (e.g. bronchiectasis)"
inline constexpr ConceptId kFactorStructuralLungDisease = 56800000000900ULL;
// "Recent hospital admission (especially ICU)"
inline constexpr ConceptId kFactorRecentHospitalAdmission = 56810000000903ULL;
inline constexpr ConceptId kFactorPostNeurosurgery = 318020000000908ULL; // "Post-neurosurgery"
inline constexpr ConceptId kFactorVpShunt = 318030000000905ULL; // "Ventriculoperitoneal shunt"
inline constexpr ConceptId kFactorCochlearImplant = 318040000000902ULL; // "Post-cochlear implant"
// "Head trauma involving basilar skull fracture"
inline constexpr ConceptId kFactorBasilarFracture = 318170000000906ULL;
// "Penetrating head trauma"
inline constexpr ConceptId kFactorPenetratingTrauma = 318180000000908ULL;

} // namespace concepts
