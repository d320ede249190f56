#include "tests/sweep/cover_sweep_tables.h"

#include "suite/concept_ids.h"

using namespace concepts;

namespace {

constexpr OrganismGroups kStaph = kGroupMssa | kGroupMrsa;
constexpr OrganismGroups kStrep = kGroupStreptococci | kGroupPneumococcus;
constexpr OrganismGroups kAnaerobes = kGroupOralAnaerobes | kGroupBacteroidesFragilis;

} // namespace

// clang-format off
const std::vector<SyndromeCover> kSyndromeCover = {
    {kSyndromeBioterrorism, kGroupAnthrax | kGroupPlague | kGroupTularemia,
     "CDC anthrax 2014, plague 2021, tularemia consensus 2001: the agent alone"},
    {kSyndromeBite, kStaph | kGroupStreptococci | kGroupOralAnaerobes | kGroupPasteurella,
     "IDSA 2014 animal and human bites: Pasteurella, streptococci, staphylococci, oral "
     "anaerobes"},
    {kSyndromeCatheterRelatedBacteremia,
     kStaph | kStrep | kGroupEnterococci | kGroupEntericGramNegatives | kGroupPseudomonas |
         kGroupCandida | kGroupListeria,
     "IDSA 2009 catheter-related bloodstream infection"},
    {kSyndromeDiabeticFoot,
     kStaph | kGroupStreptococci | kGroupEntericGramNegatives | kGroupPseudomonas | kAnaerobes,
     "IDSA 2012 diabetic foot infection: enterococci are not targeted"},
    {kSyndromeDiverticulitis, kGroupEntericGramNegatives | kAnaerobes,
     "IDSA 2010 / SIS 2017 community intra-abdominal infection: enteric gram-negatives and "
     "anaerobes; streptococci, enterococci and Pseudomonas are not targeted"},
    {kSyndromeEndocarditis,
     kStaph | kGroupStaphOnDevice | kGroupStreptococci | kGroupEnterococci | kGroupHacek |
         kGroupEntericGramNegatives | kGroupCandida,
     "AHA 2015 / ESC 2023 infective endocarditis: gram-negative cover where culture-negative or "
     "empiric"},
    {kSyndromeEndocarditisProphylaxis, kGroupStreptococci,
     "AHA 2007 and 2021 prophylaxis: viridans streptococci"},
    {kSyndromeJointInfection,
     kStaph | kGroupStaphOnDevice | kStrep | kGroupEntericGramNegatives | kGroupGonococcus |
         kGroupBorrelia,
     "IDSA 2013 prosthetic joint infection; CDC 2021 disseminated gonococcal infection; IDSA "
     "2020 Lyme arthritis"},
    {kSyndromeMeningitis,
     kGroupMssa | kStrep | kGroupListeria | kGroupMeningococcus | kGroupHaemophilusMoraxella |
         kGroupEntericGramNegatives | kGroupPseudomonas,
     "IDSA 2004 bacterial meningitis: vancomycin is there for resistant pneumococci; MRSA only "
     "after neurosurgery or a shunt (IDSA 2017)"},
    {kSyndromeNeutropenicFever,
     kStaph | kStrep | kGroupEntericGramNegatives | kGroupPseudomonas | kGroupCandida |
         kGroupMoulds,
     "IDSA 2010 febrile neutropenia: anaerobic cover is added only for an abdominal source"},
    {kSyndromeOsteomyelitis,
     kStaph | kGroupStaphOnDevice | kStrep | kGroupEnterococci | kGroupEntericGramNegatives |
         kGroupPseudomonas | kAnaerobes,
     "IDSA 2015 vertebral osteomyelitis, 2012 diabetic foot, 2013 prosthetic joint"},
    {kSyndromePeritonitis,
     kStaph | kStrep | kGroupEnterococci | kGroupEntericGramNegatives | kGroupPseudomonas |
         kAnaerobes | kGroupCandida | kGroupBurkholderia,
     "IDSA 2010 / SIS 2017 intra-abdominal infection; ISPD 2022 peritoneal dialysis "
     "peritonitis"},
    {kSyndromePharyngitis,
     kGroupStreptococci | kGroupGonococcus | kGroupDiphtheria | kGroupDiphtheriaToxin |
         kGroupOralAnaerobes,
     "IDSA 2012 streptococcal pharyngitis; CDC 2021 gonococcal pharyngitis; CDC diphtheria"},
    {kSyndromePneumonia,
     kGroupPneumococcus | kGroupHaemophilusMoraxella | kGroupAtypicals | kGroupInfluenza,
     "ATS/IDSA 2019 community-acquired pneumonia: pneumococcus, H. influenzae and Moraxella, "
     "the atypicals; anaerobes are not covered routinely, even after aspiration"},
    {kSyndromeProstatitis,
     kGroupEntericGramNegatives | kGroupPseudomonas | kGroupEnterococci | kGroupGonococcus |
         kGroupChlamydiaTrachomatis | kGroupProstatodynia,
     "EAU 2024 prostatitis; CDC 2021 for a sexually acquired one"},
    {kSyndromeSepsis, kStaph | kStrep | kGroupEntericGramNegatives | kGroupPseudomonas,
     "Surviving Sepsis Campaign 2021, no source: MRSA and gram-negative bacilli"},
    {kSyndromeSexuallyTransmittedDisease,
     kGroupGonococcus | kGroupChlamydiaTrachomatis | kGroupTreponema | kGroupHerpesViruses |
         kGroupTrichomonas | kGroupPapillomavirus | kGroupEntericGramNegatives | kAnaerobes |
         kGroupHaemophilusDucreyi | kGroupBacterialVaginosis,
     "CDC 2021 sexually transmitted infections: enteric organisms in epididymitis, anaerobes "
     "in pelvic inflammatory disease"},
    {kSyndromeSinusitis, kGroupPneumococcus | kGroupHaemophilusMoraxella,
     "IDSA 2012 acute bacterial rhinosinusitis: pneumococcus, H. influenzae and Moraxella"},
    {kSyndromeSkinSoftTissue, kGroupMssa | kGroupStreptococci,
     "IDSA 2014 skin and soft-tissue infections: streptococci and MSSA for cellulitis"},
    {kSyndromeSurgicalProphylaxis, kGroupMssa | kGroupStreptococci,
     "ASHP/IDSA/SIS/SHEA 2013, clean procedures: skin flora; vancomycin or clindamycin after a "
     "beta-lactam allergy"},
    {kSyndromeSurgicalSiteInfection,
     kStaph | kGroupStreptococci | kGroupEnterococci | kGroupEntericGramNegatives |
         kGroupPseudomonas | kAnaerobes,
     "IDSA 2014 surgical-site infection"},
    {kSyndromeUrinaryTractInfection, kGroupEntericGramNegatives,
     "IDSA 2010 cystitis and pyelonephritis: enteric gram-negatives; the organism named on the "
     "path, or the management's row, says more"},
};

namespace {

constexpr OrganismGroups kGramNegatives = kGroupEntericGramNegatives | kGroupPseudomonas;
constexpr OrganismGroups kCommunityLung =
    kGroupPneumococcus | kGroupHaemophilusMoraxella | kGroupAtypicals;

const char kAshpClean[] = "ASHP/IDSA/SIS/SHEA 2013: skin flora; vancomycin or clindamycin alone "
                          "after a beta-lactam allergy";
const char kAshpColorectal[] =
    "ASHP/IDSA/SIS/SHEA 2013 colorectal and appendix: enteric gram-negatives and anaerobes";
const char kAshpGramNegatives[] =
    "ASHP/IDSA/SIS/SHEA 2013: after a beta-lactam allergy, clindamycin or vancomycin with an "
    "aminoglycoside, aztreonam or a fluoroquinolone";
const char kAhaGiGu[] = "AHA 1997 gastrointestinal and genitourinary procedures: enterococci";
const char kHap[] = "IDSA/ATS 2016 hospital-acquired pneumonia: MSSA and gram-negative bacilli "
                    "with Pseudomonas";
const char kHapMrsa[] = "IDSA/ATS 2016 hospital-acquired pneumonia with a high risk of death or "
                        "MRSA: an MRSA agent and antipseudomonal cover";

} // namespace

const std::vector<ManagementCover> kManagementCover = {
    // Surgical prophylaxis.
    {kSyndromeSurgicalProphylaxis, 5699, kStaph | kGroupStreptococci,
     "ASHP/IDSA/SIS/SHEA 2013 where MRSA is common: vancomycin"},
    {kSyndromeSurgicalProphylaxis, 5718, kStaph | kGroupStreptococci,
     "ASHP/IDSA/SIS/SHEA 2013 where MRSA is common: vancomycin"},
    {kSyndromeSurgicalProphylaxis, 5700, kGroupMssa | kGroupStreptococci, kAshpClean},
    {kSyndromeSurgicalProphylaxis, 5707, kGroupEntericGramNegatives | kAnaerobes,
     "IDSA 2010 contaminated or perforated bowel: treatment of intra-abdominal infection"},
    {kSyndromeSurgicalProphylaxis, 5701, kGroupEntericGramNegatives | kAnaerobes, kAshpColorectal},
    {kSyndromeSurgicalProphylaxis, 5702, kGroupEntericGramNegatives | kAnaerobes, kAshpColorectal},
    {kSyndromeSurgicalProphylaxis, 5703, kGroupEntericGramNegatives | kAnaerobes, kAshpColorectal},
    {kSyndromeSurgicalProphylaxis, 5705, kGroupEntericGramNegatives | kAnaerobes, kAshpColorectal},
    {kSyndromeSurgicalProphylaxis, 5706,
     kGroupMssa | kGroupStreptococci | kGroupEntericGramNegatives, kAshpGramNegatives},
    {kSyndromeSurgicalProphylaxis, 5708, kGroupMssa | kGroupStreptococci | kGroupOralAnaerobes,
     "ASHP/IDSA/SIS/SHEA 2013 head and neck, clean-contaminated: clindamycin alone after a "
     "beta-lactam allergy"},
    {kSyndromeSurgicalProphylaxis, 5710,
     kGroupMssa | kGroupStreptococci | kGroupEntericGramNegatives,
     "ACOG 2018 cesarean: clindamycin with an aminoglycoside after a beta-lactam allergy"},
    {kSyndromeSurgicalProphylaxis, 5711, kGroupEntericGramNegatives, kAshpGramNegatives},
    {kSyndromeSurgicalProphylaxis, 5712, kGroupEntericGramNegatives,
     "ASHP/IDSA/SIS/SHEA 2013 hysterectomy: after a beta-lactam allergy, clindamycin or "
     "metronidazole with an aminoglycoside or a fluoroquinolone"},
    {kSyndromeSurgicalProphylaxis, 5714, 0,
     "ACOG 2018 abortion: doxycycline, metronidazole or azithromycin, each enough alone"},
    {kSyndromeSurgicalProphylaxis, 5715, 0,
     "ACOG 2018 abortion: doxycycline, metronidazole or azithromycin, each enough alone"},
    {kSyndromeSurgicalProphylaxis, 5721,
     kGroupMssa | kGroupStreptococci | kGroupOralAnaerobes | kGroupPasteurella,
     "IDSA 2014 bites"},
    {kSyndromeSurgicalProphylaxis, 5722,
     kGroupMssa | kGroupStreptococci | kGroupOralAnaerobes | kGroupPasteurella,
     "IDSA 2014 bites"},
    {kSyndromeSurgicalProphylaxis, 5724, kGroupEntericGramNegatives,
     "ASHP/IDSA/SIS/SHEA 2013 urologic: enteric gram-negatives"},
    {kSyndromeSurgicalProphylaxis, 5725, kGroupEntericGramNegatives,
     "ASHP/IDSA/SIS/SHEA 2013 urologic: enteric gram-negatives"},
    {kSyndromeSurgicalProphylaxis, 5727, kGroupMssa | kGroupEntericGramNegatives,
     kAshpGramNegatives},
    {kSyndromeSurgicalProphylaxis, 5728, kGroupMssa | kGroupEntericGramNegatives,
     kAshpGramNegatives},
    {kSyndromeSurgicalProphylaxis, 5731, kGroupMssa | kGroupEntericGramNegatives,
     kAshpGramNegatives},
    // Endocarditis prophylaxis.
    {kSyndromeEndocarditisProphylaxis, 5055, kGroupEnterococci, kAhaGiGu},
    {kSyndromeEndocarditisProphylaxis, 5056, kGroupEnterococci, kAhaGiGu},
    {kSyndromeEndocarditisProphylaxis, 5064, kGroupEnterococci, kAhaGiGu},
    {kSyndromeEndocarditisProphylaxis, 5066, kGroupEnterococci, kAhaGiGu},
    // Joint infection.
    {kSyndromeJointInfection, 5238, kStaph, "IDSA 2014 septic bursitis: S. aureus"},
    {kSyndromeJointInfection, 5239,
     kStaph | kGroupStaphOnDevice | kGroupStreptococci | kGramNegatives,
     "IDSA 2013 prosthetic joint, empiric: vancomycin with cefepime"},
    {kSyndromeJointInfection, 5240, kGramNegatives, "gram-negative rods"},
    {kSyndromeJointInfection, 5241, kGroupStreptococci, "AHA 2009 rheumatic fever: group A"},
    {kSyndromeJointInfection, 5242, kGroupBorrelia, "IDSA 2020 Lyme arthritis"},
    {kSyndromeJointInfection, 5243, kGroupGonococcus, "CDC 2021 disseminated gonococcal infection"},
    {kSyndromeJointInfection, 5245,
     kStaph | kGroupStreptococci | kGroupGonococcus | kGroupEntericGramNegatives,
     "acute septic arthritis with risk factors: vancomycin with ceftriaxone"},
    {kSyndromeJointInfection, 5246, kStaph | kGroupStreptococci | kGroupGonococcus,
     "acute septic arthritis: staphylococci, streptococci, gonococcus"},
    {kSyndromeJointInfection, 5248, kStaph, "IDSA 2013: prosthesis removed, no rifampin needed"},
    {kSyndromeJointInfection, 5247, kStaph | kGroupStaphOnDevice,
     "IDSA 2013: staphylococci on a retained prosthesis, with rifampin"},
    {kSyndromeJointInfection, 5251, kStaph | kStrep, "gram-positive cocci"},
    // Meningitis.
    {kSyndromeMeningitis, 5682, kStaph | kGramNegatives,
     "IDSA 2017 healthcare-associated ventriculitis and meningitis: vancomycin with cefepime, "
     "ceftazidime or meropenem"},
    {kSyndromeMeningitis, 5683, kStaph | kGramNegatives,
     "IDSA 2017 healthcare-associated ventriculitis and meningitis: vancomycin with cefepime, "
     "ceftazidime or meropenem"},
    {kSyndromeMeningitis, 5688, kStaph | kGroupStaphOnDevice,
     "IDSA 2017 shunt infection by staphylococci"},
    {kSyndromeMeningitis, 5694, kGroupPneumococcus | kGroupHaemophilusMoraxella |
                                    kGroupStreptococci,
     "IDSA 2004 basilar skull fracture: pneumococcus, H. influenzae, group A streptococci"},
    {kSyndromeMeningitis, 5685, kGroupPneumococcus | kGroupMeningococcus,
     "IDSA 2004, 2 to 50 years: pneumococcus and meningococcus"},
    {kSyndromeMeningitis, 5686,
     kGroupPneumococcus | kGroupMeningococcus | kGroupListeria | kGroupEntericGramNegatives,
     "IDSA 2004, over 50: pneumococcus, meningococcus, Listeria, gram-negative bacilli"},
    {kSyndromeMeningitis, 5684,
     kGroupPneumococcus | kGroupMeningococcus | kGroupListeria | kGramNegatives,
     "IDSA 2004 impaired cellular immunity: Listeria and gram-negative bacilli too"},
    {kSyndromeMeningitis, 5690, kStaph | kStrep, "gram-positive cocci"},
    {kSyndromeMeningitis, 5691, kGroupMeningococcus, "gram-negative diplococci"},
    // Pneumonia.
    {kSyndromePneumonia, 5637, kGroupMssa | kGramNegatives | kGroupPneumococcus, kHap},
    {kSyndromePneumonia, 5633, kGroupMssa | kGramNegatives, kHap},
    {kSyndromePneumonia, 5639, kGroupMssa | kGramNegatives, kHap},
    {kSyndromePneumonia, 5641, kGroupMssa | kGramNegatives, kHap},
    {kSyndromePneumonia, 5636, kStaph | kGramNegatives, kHapMrsa},
    {kSyndromePneumonia, 5638, kStaph | kGramNegatives, kHapMrsa},
    {kSyndromePneumonia, 5628, kStaph | kGramNegatives, kHapMrsa},
    {kSyndromePneumonia, 5635, kStaph | kGramNegatives, kHapMrsa},
    {kSyndromePneumonia, 5629, kStaph | kGramNegatives, kHapMrsa},
    {kSyndromePneumonia, 5630, kStaph | kGramNegatives | kGroupAtypicals,
     "IDSA/ATS 2016 with Legionella: a fluoroquinolone or azithromycin too"},
    {kSyndromePneumonia, 5634, kStaph | kGramNegatives | kGroupAtypicals,
     "IDSA/ATS 2016 with Legionella: a fluoroquinolone or azithromycin too"},
    {kSyndromePneumonia, 5632, kGroupMssa | kGramNegatives | kGroupAtypicals,
     "IDSA/ATS 2016 with Legionella: a fluoroquinolone or azithromycin too"},
    {kSyndromePneumonia, 5664, kGroupPneumococcus | kGroupHaemophilusMoraxella | kGramNegatives,
     "IDSA 2010 febrile neutropenia: an antipseudomonal beta-lactam"},
    {kSyndromePneumonia, 5665, kGroupPneumococcus | kGroupHaemophilusMoraxella | kGramNegatives,
     "IDSA 2010 febrile neutropenia: an antipseudomonal beta-lactam"},
    {kSyndromePneumonia, 5668, kStaph | kGramNegatives | kCommunityLung,
     "ATS/IDSA 2019 severe pneumonia with risk of MRSA and Pseudomonas"},
    {kSyndromePneumonia, 5626, kGramNegatives | kCommunityLung,
     "ATS/IDSA 2019 severe pneumonia with structural lung disease: Pseudomonas too"},
    {kSyndromePneumonia, 5614, kStaph | kCommunityLung,
     "ATS/IDSA 2019 with injection-drug use: S. aureus too"},
    {kSyndromePneumonia, 5615, kStaph | kCommunityLung,
     "ATS/IDSA 2019 with injection-drug use: S. aureus too"},
    {kSyndromePneumonia, 5623, kGroupMssa | kGroupStreptococci | kGroupOralAnaerobes,
     "lung abscess: oral anaerobes (ATS/IDSA 2019 keeps them for abscess and empyema)"},
    {kSyndromePneumonia, 5663, kCommunityLung | kGroupOralAnaerobes,
     "lung abscess: oral anaerobes (ATS/IDSA 2019 keeps them for abscess and empyema)"},
    {kSyndromePneumonia, 5651, kGroupMeningococcus | kGroupHaemophilusMoraxella,
     "gram-negative diplococci in sputum: Moraxella with beta-lactamase, N. meningitidis"},
    {kSyndromePneumonia, 5656, kStaph, "S. aureus without results: MRSA until known"},
    {kSyndromePneumonia, 5677, kStaph | kGroupPneumococcus, "gram-positive cocci"},
    {kSyndromePneumonia, 5678, kStaph | kCommunityLung,
     "gram-positive cocci in severe pneumonia: ATS/IDSA 2019 keeps the atypicals"},
    // Sinusitis.
    {kSyndromeSinusitis, 5221, kStaph | kStrep | kGroupHaemophilusMoraxella,
     "IDSA 2012 orbital complication: S. aureus too"},
    {kSyndromeSinusitis, 5233, kStaph | kStrep | kGroupHaemophilusMoraxella,
     "IDSA 2012 systemic toxicity: S. aureus too"},
    {kSyndromeSinusitis, 5223, kStaph | kGramNegatives, "nosocomial sinusitis: S. aureus and Pseudomonas"},
    {kSyndromeSinusitis, 5224, kStaph | kGramNegatives, "nosocomial sinusitis: S. aureus and Pseudomonas"},
    {kSyndromeSinusitis, 5237, kStaph | kGramNegatives, "nosocomial sinusitis: S. aureus and Pseudomonas"},
    {kSyndromeSinusitis, 5232,
     kGroupMssa | kGramNegatives | kGroupPneumococcus | kGroupHaemophilusMoraxella,
     "immunocompromised: gram-negative bacilli with Pseudomonas too"},
    {kSyndromeSinusitis, 5235,
     kGroupMssa | kGramNegatives | kGroupPneumococcus | kGroupHaemophilusMoraxella |
         kGroupOralAnaerobes,
     "immunocompromised after sinus surgery: gram-negative bacilli and anaerobes too"},
    {kSyndromeSinusitis, 5192,
     kGroupMssa | kGroupPneumococcus | kGroupHaemophilusMoraxella | kGroupOralAnaerobes,
     "protracted sinusitis: S. aureus and anaerobes too"},
    {kSyndromeSinusitis, 5193,
     kGroupMssa | kGroupPneumococcus | kGroupHaemophilusMoraxella | kGroupEntericGramNegatives,
     "immunocompromised: S. aureus and gram-negative bacilli too"},
    // Skin and soft-tissue infection.
    {kSyndromeSkinSoftTissue, 5325, kStaph | kGroupStreptococci | kGroupEntericGramNegatives |
                                        kAnaerobes,
     "IDSA 2014 necrotizing infection: vancomycin with piperacillin-tazobactam or a carbapenem"},
    {kSyndromeSkinSoftTissue, 5326, kGroupPseudomonas, "ecthyma gangrenosum: Pseudomonas"},
    {kSyndromeSkinSoftTissue, 5327, kStaph | kGroupStreptococci | kGramNegatives,
     "broad empiric cover"},
    {kSyndromeSkinSoftTissue, 5330, kStaph | kGroupStreptococci | kGramNegatives,
     "IDSA 2014 neutropenic patient: an antipseudomonal beta-lactam with vancomycin"},
    {kSyndromeSkinSoftTissue, 5497, kStaph | kGroupStreptococci | kGramNegatives,
     "IDSA 2014 neutropenic patient: an antipseudomonal beta-lactam with vancomycin"},
    {kSyndromeSkinSoftTissue, 5331,
     kGroupMssa | kGroupStreptococci | kGroupEntericGramNegatives | kAnaerobes,
     "decubitus ulcer: polymicrobial"},
    {kSyndromeSkinSoftTissue, 5507,
     kGroupMssa | kGroupStreptococci | kGroupEntericGramNegatives | kAnaerobes,
     "decubitus ulcer: polymicrobial"},
    {kSyndromeSkinSoftTissue, 5332,
     kStaph | kGroupStreptococci | kGroupEntericGramNegatives | kAnaerobes,
     "polymicrobial infection"},
    {kSyndromeSkinSoftTissue, 5502, kStaph | kGroupEnterococci | kGroupEntericGramNegatives,
     "MRSA, enterococci and gram-negative bacilli"},
    {kSyndromeSkinSoftTissue, 5333, kStaph, "MRSA and coagulase-negative staphylococci"},
    {kSyndromeSkinSoftTissue, 5334, kGroupVibrio, "IDSA 2014 Vibrio vulnificus"},
    {kSyndromeSkinSoftTissue, 5501, kGroupVibrio | kGroupMssa | kGroupStreptococci,
     "IDSA 2014 water-borne: Vibrio"},
    {kSyndromeSkinSoftTissue, 5362, kGroupMycobacteriumMarinum, "ATS/IDSA 2007 M. marinum"},
    {kSyndromeSkinSoftTissue, 5392, kGroupMssa | kGroupStreptococci | kGroupEntericGramNegatives,
     "IDSA 2014 water-borne: Aeromonas with the skin flora"},
    {kSyndromeSkinSoftTissue, 5498, kGroupMssa | kGroupStreptococci | kGroupEntericGramNegatives,
     "IDSA 2014 water-borne: Aeromonas with the skin flora"},
    {kSyndromeSkinSoftTissue, 5503, kGroupMssa | kGroupStreptococci | kGroupEntericGramNegatives,
     "IDSA 2014 water-borne: Aeromonas with the skin flora"},
    // Sepsis, by source (Surviving Sepsis Campaign 2021 and each source's guideline).
    {kSyndromeSepsis, 5253, kGroupMssa | kGroupStreptococci | kGramNegatives,
     "IDSA 2010 febrile neutropenia"},
    {kSyndromeSepsis, 5252, kStaph | kGroupStreptococci | kGramNegatives,
     "IDSA 2010 febrile neutropenia with a resistant gram-positive risk"},
    {kSyndromeSepsis, 5255, kGramNegatives | kGroupEnterococci, "genitourinary source"},
    {kSyndromeSepsis, 5424, kGramNegatives | kGroupEnterococci, "genitourinary source"},
    {kSyndromeSepsis, 5369, kStaph | kGroupEnterococci | kGroupEntericGramNegatives,
     "genitourinary source with MRSA or gram-positive cocci"},
    {kSyndromeSepsis, 5381, kStaph | kGroupEnterococci, "gram-positive cocci in the urine"},
    {kSyndromeSepsis, 5368, kStaph | kGroupStreptococci | kGroupEntericGramNegatives,
     "skin source"},
    {kSyndromeSepsis, 5366, kStaph | kGroupStreptococci | kGramNegatives, "burn: Pseudomonas"},
    {kSyndromeSepsis, 5367, kStaph | kGroupStreptococci | kGroupEntericGramNegatives,
     "skin source with MRSA risk"},
    {kSyndromeSepsis, 5365, kStaph | kGramNegatives, "IDSA 2009 catheter source, gram-negatives"},
    {kSyndromeSepsis, 5254, kGroupEntericGramNegatives | kAnaerobes,
     "IDSA 2010 intra-abdominal source"},
    {kSyndromeSepsis, 5256, kGroupEntericGramNegatives | kAnaerobes,
     "IDSA 2010 intra-abdominal source"},
    {kSyndromeSepsis, 5420, kGramNegatives | kAnaerobes,
     "IDSA 2010 severe intra-abdominal source: antipseudomonal"},
    {kSyndromeSepsis, 5363,
     kGroupPneumococcus | kGroupMeningococcus | kGroupListeria | kGroupEntericGramNegatives,
     "IDSA 2004 meningitis with Listeria risk"},
    {kSyndromeSepsis, 5260, kStaph | kGramNegatives, "IDSA 2017 after neurosurgery"},
    {kSyndromeSepsis, 5361, kGroupPneumococcus | kGroupMeningococcus | kGroupHaemophilusMoraxella,
     "IDSA 2004 meningitis"},
    {kSyndromeSepsis, 5370, kStaph | kGramNegatives | kGroupPneumococcus, kHapMrsa},
    {kSyndromeSepsis, 5390, kGroupPneumococcus | kGroupHaemophilusMoraxella |
                                kGroupEntericGramNegatives,
     "ATS/IDSA 2019 aspiration: no routine anaerobic cover"},
    {kSyndromeSepsis, 5358, kStaph | kGramNegatives | kGroupAtypicals, kHapMrsa},
    {kSyndromeSepsis, 5393, kGramNegatives | kGroupAtypicals, kHap},
    {kSyndromeSepsis, 5263, kStaph | kGroupStreptococci | kGroupEnterococci,
     "AHA 2015 empiric endocarditis"},
    {kSyndromeSepsis, 5359, kCommunityLung | kGramNegatives,
     "ATS/IDSA 2019 severe pneumonia with Pseudomonas risk"},
    // Sexually transmitted disease (CDC 2021).
    {kSyndromeSexuallyTransmittedDisease, 5309, kGroupGonococcus | kGroupChlamydiaTrachomatis,
     "CDC 2021 gonorrhoea with chlamydia"},
    {kSyndromeSexuallyTransmittedDisease, 5298, kGroupHaemophilusDucreyi, "CDC 2021 chancroid"},
    {kSyndromeSexuallyTransmittedDisease, 5311, kGroupGonococcus | kGroupChlamydiaTrachomatis,
     "CDC 2021 epididymitis: gonorrhoea and chlamydia; enteric organisms after insertive anal "
     "sex"},
    {kSyndromeSexuallyTransmittedDisease, 5321, kGroupTrichomonas, "CDC 2021 trichomoniasis"},
    {kSyndromeSexuallyTransmittedDisease, 5306, kGroupTrichomonas,
     "CDC 2021 recurrent urethritis: T. vaginalis"},
    {kSyndromeSexuallyTransmittedDisease, 5318, kGroupBacterialVaginosis,
     "CDC 2021 bacterial vaginosis: metronidazole or clindamycin"},
    {kSyndromeSexuallyTransmittedDisease, 5299, kGroupHerpesViruses, "CDC 2021 genital herpes"},
    {kSyndromeSexuallyTransmittedDisease, 5300, kGroupHerpesViruses, "CDC 2021 genital herpes"},
    {kSyndromeSexuallyTransmittedDisease, 5301, kGroupHerpesViruses, "CDC 2021 genital herpes"},
    {kSyndromeSexuallyTransmittedDisease, 5302, kGroupHerpesViruses, "CDC 2021 genital herpes"},
    {kSyndromeSexuallyTransmittedDisease, 5303, kGroupTreponema, "CDC 2021 syphilis"},
    {kSyndromeSexuallyTransmittedDisease, 5304, kGroupTreponema, "CDC 2021 syphilis"},
    {kSyndromeSexuallyTransmittedDisease, 5305, kGroupTreponema, "CDC 2021 neurosyphilis"},
    {kSyndromeSexuallyTransmittedDisease, 5312, kGroupPapillomavirus, "CDC 2021 anogenital warts"},
    {kSyndromeSexuallyTransmittedDisease, 5313, kGroupPapillomavirus, "CDC 2021 anogenital warts"},
    {kSyndromeSexuallyTransmittedDisease, 5314, kGroupPapillomavirus, "CDC 2021 anogenital warts"},
    {kSyndromeSexuallyTransmittedDisease, 5316, kGroupPapillomavirus, "CDC 2021 anogenital warts"},
    // Pharyngitis, prostatitis, neutropenic fever.
    {kSyndromePharyngitis, 5414, kGroupGonococcus | kGroupChlamydiaTrachomatis,
     "CDC 2021 gonococcal pharyngitis, chlamydia not excluded"},
    {kSyndromePharyngitis, 5415, kGroupDiphtheria | kGroupDiphtheriaToxin,
     "CDC diphtheria: antitoxin and an antibiotic"},
    {kSyndromeProstatitis, 5190, kGroupChlamydiaTrachomatis,
     "EAU 2024 chronic pelvic pain with inflammatory cells: a tetracycline or fluoroquinolone "
     "for atypical organisms"},
    {kSyndromeProstatitis, 5194, kGroupProstatodynia, "EAU 2024 chronic pelvic pain: an "
                                                      "alpha-blocker"},
    {kSyndromeNeutropenicFever, 5499, kStaph | kGramNegatives,
     "IDSA 2009 catheter infection or possible bacteremia"},
    // Urinary tract infection.
    {kSyndromeUrinaryTractInfection, 5007, kGramNegatives,
     "IDSA 2010 complicated pyelonephritis with risk factors: antipseudomonal"},
    {kSyndromeUrinaryTractInfection, 5008, kGroupChlamydiaTrachomatis,
     "CDC 2021: sterile pyuria is urethritis by C. trachomatis until shown otherwise"},
    // Osteomyelitis (IDSA 2015 vertebral, 2012 diabetic foot, 2013 hardware).
    {kSyndromeOsteomyelitis, 5394, kGroupMssa | kGroupEntericGramNegatives,
     "Salmonella and S. aureus"},
    {kSyndromeOsteomyelitis, 5395, kStaph | kGroupEntericGramNegatives, "Salmonella and MRSA"},
    {kSyndromeOsteomyelitis, 5396, kStaph | kGroupPseudomonas, "MRSA and Pseudomonas"},
    {kSyndromeOsteomyelitis, 5397, kGroupMssa | kGroupPseudomonas, "S. aureus and Pseudomonas"},
    {kSyndromeOsteomyelitis, 5398, kGroupPseudomonas, "nail puncture: Pseudomonas"},
    {kSyndromeOsteomyelitis, 5399, kStaph, "methicillin-resistant staphylococci"},
    {kSyndromeOsteomyelitis, 5400, kGroupMssa, "methicillin-susceptible S. aureus"},
    {kSyndromeOsteomyelitis, 5401, kAnaerobes, "anaerobes"},
    {kSyndromeOsteomyelitis, 5407, kAnaerobes, "anaerobes"},
    {kSyndromeOsteomyelitis, 5402, kGroupEntericGramNegatives, "gram-negative rods"},
    {kSyndromeOsteomyelitis, 5411, kGroupEntericGramNegatives,
     "gram-negative rods in a haemoglobinopathy: Salmonella"},
    {kSyndromeOsteomyelitis, 5404, kGramNegatives, "gram-negative rods on hardware"},
    {kSyndromeOsteomyelitis, 5408, kGramNegatives,
     "gram-negative rods, vertebral or injection-drug use: Pseudomonas"},
    {kSyndromeOsteomyelitis, 5405,
     kGroupMssa | kGroupStreptococci | kGroupEnterococci | kGroupEntericGramNegatives |
         kAnaerobes,
     "polymicrobial with faecal contamination"},
    {kSyndromeOsteomyelitis, 5423,
     kGroupMssa | kGroupEnterococci | kGroupEntericGramNegatives | kAnaerobes,
     "hardware with faecal contamination"},
    {kSyndromeOsteomyelitis, 5413, kStaph | kGroupStaphOnDevice,
     "IDSA 2013: MRSA on retained hardware, with rifampin"},
    {kSyndromeOsteomyelitis, 5421, kGroupMssa | kGroupStaphOnDevice,
     "IDSA 2013: MSSA on retained hardware, with rifampin"},
    // Peritonitis (AASLD 2021 spontaneous bacterial peritonitis, ISPD 2022 dialysis).
    {kSyndromePeritonitis, 5265, kGroupEntericGramNegatives | kStrep,
     "AASLD 2021 SBP: enteric gram-negatives and streptococci"},
    {kSyndromePeritonitis, 5266, kGroupEntericGramNegatives | kStrep,
     "AASLD 2021 SBP: enteric gram-negatives and streptococci"},
    {kSyndromePeritonitis, 5268, kGroupEntericGramNegatives | kAnaerobes,
     "IDSA 2010 secondary peritonitis"},
    {kSyndromePeritonitis, 5271, kGroupPseudomonas, "Pseudomonas"},
    {kSyndromePeritonitis, 5272, kGroupPseudomonas, "Pseudomonas"},
    {kSyndromePeritonitis, 5603, kGroupBurkholderia, "Burkholderia cepacia"},
    {kSyndromePeritonitis, 5604, kGroupEntericGramNegatives, "Enterobacter"},
    {kSyndromePeritonitis, 5605, kGroupPneumococcus, "S. pneumoniae"},
    {kSyndromePeritonitis, 5277, kStaph, "ISPD 2022 coagulase-negative staphylococci"},
    {kSyndromePeritonitis, 5278, kStaph, "ISPD 2022 coagulase-negative staphylococci"},
    {kSyndromePeritonitis, 5279, kStaph | kGroupStreptococci, "ISPD 2022 gram-positive cocci"},
    {kSyndromePeritonitis, 5280, kStaph | kGroupStreptococci, "ISPD 2022 gram-positive cocci"},
    {kSyndromePeritonitis, 5283, kGroupStreptococci, "ISPD 2022 streptococci"},
    {kSyndromePeritonitis, 5295, kGroupStreptococci, "ISPD 2022 streptococci"},
    {kSyndromePeritonitis, 5290, kGramNegatives, "ISPD 2022 gram-negative rods"},
    {kSyndromePeritonitis, 5291, kGramNegatives, "ISPD 2022 gram-negative rods"},
    {kSyndromePeritonitis, 5292, kGroupEntericGramNegatives, "ISPD 2022 enteric gram-negatives"},
    {kSyndromePeritonitis, 5293, kGroupEntericGramNegatives, "ISPD 2022 enteric gram-negatives"},
    {kSyndromePeritonitis, 5273, kGroupEnterococci | kGroupStreptococci, "enterococci"},
    {kSyndromePeritonitis, 5275, kGroupEnterococci | kGroupStreptococci, "enterococci"},
    {kSyndromePeritonitis, 5286, kGroupEnterococci, "ISPD 2022 enterococci"},
    {kSyndromePeritonitis, 5287, kGroupEnterococci, "ISPD 2022 enterococci"},
    // Surgical-site infection (IDSA 2014).
    {kSyndromeSurgicalSiteInfection, 5372, kGroupMssa | kGroupStreptococci, "superficial"},
    {kSyndromeSurgicalSiteInfection, 5374, kGroupMssa | kGroupStreptococci, "superficial"},
    {kSyndromeSurgicalSiteInfection, 5373, kStaph | kGroupStreptococci,
     "superficial with early toxicity"},
    {kSyndromeSurgicalSiteInfection, 5375, kStaph, "methicillin-resistant staphylococci"},
    {kSyndromeSurgicalSiteInfection, 5377, kStaph | kGroupStreptococci,
     "resistant staphylococci with toxicity"},
    {kSyndromeSurgicalSiteInfection, 5378, kStaph | kGramNegatives,
     "resistant staphylococci and Pseudomonas"},
    {kSyndromeSurgicalSiteInfection, 5382,
     kGroupMssa | kGroupStreptococci | kGroupHaemophilusMoraxella | kAnaerobes,
     "head and neck or GI: staphylococci, streptococci, Haemophilus and anaerobes"},
    {kSyndromeSurgicalSiteInfection, 5383,
     kGroupMssa | kGroupStreptococci | kGroupHaemophilusMoraxella | kAnaerobes,
     "head and neck or GI: staphylococci, streptococci, Haemophilus and anaerobes"},
    {kSyndromeSurgicalSiteInfection, 5384, kStaph | kGroupEntericGramNegatives | kAnaerobes,
     "resistant staphylococci, gram-negative rods and anaerobes"},
    {kSyndromeSurgicalSiteInfection, 5385, kStaph | kGramNegatives,
     "IDSA 2017 after neurosurgery"},
    {kSyndromeSurgicalSiteInfection, 5386, kGroupEntericGramNegatives | kAnaerobes,
     "gram-negative organisms and anaerobes"},
    {kSyndromeSurgicalSiteInfection, 5387, kGramNegatives | kAnaerobes,
     "gram-negative organisms with Pseudomonas, and anaerobes"},
    {kSyndromeSurgicalSiteInfection, 5388, kGramNegatives, "gram-negative organisms with Pseudomonas"},
    {kSyndromeSurgicalSiteInfection, 5389, kGramNegatives, "gram-negative organisms with Pseudomonas"},
    // Diabetic foot (IDSA 2012).
    {kSyndromeDiabeticFoot, 5429, kGroupMssa | kGroupStreptococci, "IDSA 2012 mild infection"},
    {kSyndromeDiabeticFoot, 1451, kGroupMssa | kGroupStreptococci, "IDSA 2012 mild infection"},
    {kSyndromeDiabeticFoot, 1452, kGroupMssa | kGroupStreptococci, "IDSA 2012 mild infection"},
    {kSyndromeDiabeticFoot, 1461, kGroupMssa | kGroupStreptococci | kGroupEntericGramNegatives,
     "IDSA 2012 previously treated: gram-negative bacilli too"},
    {kSyndromeDiabeticFoot, 1457,
     kGroupMssa | kGroupStreptococci | kGroupEntericGramNegatives | kAnaerobes,
     "IDSA 2012 moderate to severe"},
};

namespace {

const char kStdConsult[] = "CDC 2021 gives no regimen without a cephalosporin, gentamicin and "
                           "azithromycin: consult an infectious-disease specialist";
const char kSyphilisDesensitize[] = "CDC 2021: desensitize to penicillin; ceftriaxone, the other "
                                    "choice, is excluded by the anaphylaxis";
const char kEpididymitisMale[] =
    "epididymitis is a condition of men: no pregnant or nursing patient; consult";
const char kOphthalmicConsult[] =
    "ophthalmic prophylaxis is cefazolin under the conjunctiva; without it, povidone-iodine and "
    "topical antibiotic drops, which the demonstration data does not hold: consult";
const char kNoProphylaxisPastVancomycin[] =
    "no enterococcal agent past vancomycin; AHA 2007 advises none for these procedures: consult";
const char kListeriaDesensitise[] = "Listeria needs ampicillin or SMX-TMP: desensitise";
const char kNoGonococcalPharynxAlternative[] =
    "CDC 2021: no reliable alternative to ceftriaxone for pharyngeal gonorrhoea: consult";
const char kMarinumConsult[] =
    "ATS/IDSA 2007 Mycobacterium marinum: clarithromycin, or rifampin with ethambutol, where a "
    "tetracycline and sulfamethoxazole/trimethoprim are excluded; the demonstration data holds "
    "neither: consult";
const char kAbdominalDesensitise[] =
    "severe intra-abdominal infection: the anaerobes need metronidazole or a beta-lactam: "
    "desensitise";

} // namespace

// The pairs that the sweep of single factors kept before, each with its reason.
const std::vector<KeptCoverCase> kKeptCoverCases = {
    {kSyndromeSexuallyTransmittedDisease, 5303, "Penicillin anaphylaxis + Tetracyclines",
     kSyphilisDesensitize},
    {kSyndromeSexuallyTransmittedDisease, 5304, "Penicillin anaphylaxis + Tetracyclines",
     kSyphilisDesensitize},
    {kSyndromeSexuallyTransmittedDisease, 5309, "Penicillin anaphylaxis + Aminoglycosides",
     kStdConsult},
    {kSyndromeSexuallyTransmittedDisease, 5309, "Penicillin anaphylaxis + Macrolides", kStdConsult},
    {kSyndromeSexuallyTransmittedDisease, 5311, "Penicillin anaphylaxis + Fluoroquinolones",
     "CDC 2021: ceftriaxone, or levofloxacin for enteric organisms; without both, consult"},
    {kSyndromeSexuallyTransmittedDisease, 5311, "pregnant", kEpididymitisMale},
    {kSyndromeSexuallyTransmittedDisease, 5311, "last trimester", kEpididymitisMale},
    {kSyndromeSexuallyTransmittedDisease, 5311, "nursing", kEpididymitisMale},
    {kSyndromeSurgicalProphylaxis, 5710, "Penicillin anaphylaxis + Aminoglycosides",
     "ACOG 2018 cesarean after a beta-lactam anaphylaxis: clindamycin with an aminoglycoside; "
     "without the aminoglycoside, consult"},
    {kSyndromeSurgicalProphylaxis, 5716, "allergy Cephalosporins", kOphthalmicConsult},
    {kSyndromeSurgicalProphylaxis, 5716, "Penicillin anaphylaxis", kOphthalmicConsult},
    {kSyndromeSurgicalProphylaxis, 5716, "Penicillin anaphylaxis + Acyclovir", kOphthalmicConsult},
    {kSyndromeSurgicalProphylaxis, 5716, "Penicillin anaphylaxis + Aminoglycosides",
     kOphthalmicConsult},
    {kSyndromeSurgicalProphylaxis, 5716, "Penicillin anaphylaxis + Cephalosporins",
     kOphthalmicConsult},
    {kSyndromeSurgicalProphylaxis, 5716, "Penicillin anaphylaxis + Famciclovir",
     kOphthalmicConsult},
    {kSyndromeSurgicalProphylaxis, 5716, "Penicillin anaphylaxis + Fluoroquinolones",
     kOphthalmicConsult},
    {kSyndromeSurgicalProphylaxis, 5716, "Penicillin anaphylaxis + Macrolides", kOphthalmicConsult},
    {kSyndromeSurgicalProphylaxis, 5716, "Penicillin anaphylaxis + Metronidazole",
     kOphthalmicConsult},
    {kSyndromeSurgicalProphylaxis, 5716, "Penicillin anaphylaxis + Sulfonamides",
     kOphthalmicConsult},
    {kSyndromeSurgicalProphylaxis, 5716, "Penicillin anaphylaxis + Tetanus toxoid",
     kOphthalmicConsult},
    {kSyndromeSurgicalProphylaxis, 5716, "Penicillin anaphylaxis + Tetracyclines",
     kOphthalmicConsult},
    {kSyndromeSurgicalProphylaxis, 5716, "Penicillin anaphylaxis + Valacyclovir",
     kOphthalmicConsult},
    {kSyndromeSurgicalProphylaxis, 5716, "Penicillin anaphylaxis + Vancomycin", kOphthalmicConsult},
    {kSyndromeSexuallyTransmittedDisease, 5315, kNoFactor,
     "CDC 2021 urethral meatus warts: cryotherapy or surgical removal, no drug: consult"},
    {kSyndromeSepsis, 5363, "Penicillin anaphylaxis + Sulfonamides",
     "Listeria needs ampicillin, meropenem or SMX-TMP: desensitise"},
    {kSyndromeSepsis, 5254, "Penicillin anaphylaxis + Metronidazole", kAbdominalDesensitise},
    {kSyndromeSepsis, 5256, "Penicillin anaphylaxis + Metronidazole", kAbdominalDesensitise},
    {kSyndromeSepsis, 5420, "Penicillin anaphylaxis + Metronidazole", kAbdominalDesensitise},
    {kSyndromeDiverticulitis, 5441, "Penicillin anaphylaxis + Metronidazole",
     kAbdominalDesensitise},
    {kSyndromePeritonitis, 5603, "Penicillin anaphylaxis + Sulfonamides",
     "Burkholderia cepacia needs meropenem, ceftazidime or SMX-TMP: desensitise"},
    {kSyndromeEndocarditisProphylaxis, 5055, "Penicillin anaphylaxis + Vancomycin",
     kNoProphylaxisPastVancomycin},
    {kSyndromeEndocarditisProphylaxis, 5056, "Penicillin anaphylaxis + Vancomycin",
     kNoProphylaxisPastVancomycin},
    {kSyndromeEndocarditisProphylaxis, 5064, "Penicillin anaphylaxis + Vancomycin",
     kNoProphylaxisPastVancomycin},
    {kSyndromeEndocarditisProphylaxis, 5066, "Penicillin anaphylaxis + Vancomycin",
     kNoProphylaxisPastVancomycin},
    {kSyndromeCatheterRelatedBacteremia, 5534, "Penicillin anaphylaxis + Sulfonamides",
     kListeriaDesensitise},
    {kSyndromeMeningitis, 5684, "Penicillin anaphylaxis + Sulfonamides", kListeriaDesensitise},
    {kSyndromeMeningitis, 5686, "Penicillin anaphylaxis + Sulfonamides", kListeriaDesensitise},
    {kSyndromeMeningitis, 5692, "Penicillin anaphylaxis + Sulfonamides", kListeriaDesensitise},
    {kSyndromePharyngitis, 5414, "Penicillin anaphylaxis", kNoGonococcalPharynxAlternative},
    {kSyndromePharyngitis, 5414, "allergy Cephalosporins", kNoGonococcalPharynxAlternative},
    {kSyndromePharyngitis, 5414, "Penicillin anaphylaxis + Acyclovir",
     kNoGonococcalPharynxAlternative},
    {kSyndromePharyngitis, 5414, "Penicillin anaphylaxis + Aminoglycosides",
     kNoGonococcalPharynxAlternative},
    {kSyndromePharyngitis, 5414, "Penicillin anaphylaxis + Cephalosporins",
     kNoGonococcalPharynxAlternative},
    {kSyndromePharyngitis, 5414, "Penicillin anaphylaxis + Famciclovir",
     kNoGonococcalPharynxAlternative},
    {kSyndromePharyngitis, 5414, "Penicillin anaphylaxis + Fluoroquinolones",
     kNoGonococcalPharynxAlternative},
    {kSyndromePharyngitis, 5414, "Penicillin anaphylaxis + Macrolides",
     kNoGonococcalPharynxAlternative},
    {kSyndromePharyngitis, 5414, "Penicillin anaphylaxis + Metronidazole",
     kNoGonococcalPharynxAlternative},
    {kSyndromePharyngitis, 5414, "Penicillin anaphylaxis + Sulfonamides",
     kNoGonococcalPharynxAlternative},
    {kSyndromePharyngitis, 5414, "Penicillin anaphylaxis + Tetanus toxoid",
     kNoGonococcalPharynxAlternative},
    {kSyndromePharyngitis, 5414, "Penicillin anaphylaxis + Tetracyclines",
     kNoGonococcalPharynxAlternative},
    {kSyndromePharyngitis, 5414, "Penicillin anaphylaxis + Valacyclovir",
     kNoGonococcalPharynxAlternative},
    {kSyndromePharyngitis, 5414, "Penicillin anaphylaxis + Vancomycin",
     kNoGonococcalPharynxAlternative},
    {kSyndromeJointInfection, 5242, "Penicillin anaphylaxis + Tetracyclines",
     "IDSA 2020 Lyme arthritis: doxycycline, amoxicillin or a cephalosporin; without them, "
     "consult"},
    {kSyndromeJointInfection, 5243, "Penicillin anaphylaxis + Fluoroquinolones",
     "CDC 2021 disseminated gonococcal infection: ceftriaxone; without it, consult an "
     "infectious-disease specialist (desensitize)"},
    {kSyndromeSkinSoftTissue, 5362, "last trimester", kMarinumConsult},
    {kSyndromeSkinSoftTissue, 5362, "nursing", kMarinumConsult},
    {kSyndromePneumonia, 5650, "clearance 10 mL/min",
     "oseltamivir's label gives no dose at 10 mL/min or below without haemodialysis (30 mg after "
     "each session on it): consult"},
    {kSyndromePneumonia, 5651, "Penicillin anaphylaxis + Fluoroquinolones",
     "meningococcal pneumonia by mouth needs amoxicillin or a fluoroquinolone; without both, "
     "IV aztreonam or consult"},
};

// clang-format on
