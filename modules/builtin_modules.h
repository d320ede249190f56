// The syndrome modules built into the program. Each module's source file
// defines its SyndromeModule; module_registry.cpp lists them. A module that
// lands removes the `//` before its own line here and in the list (the label
// lines between keep concurrent additions from touching each other).
#pragma once

#include "modules/syndrome_module.h"

// bioterrorism 44720000000905
extern const SyndromeModule BioterrorismModule;
// bites 30820000000909
extern const SyndromeModule BiteModule;
// catheter-related bacteremia 5160000000905
extern const SyndromeModule CatheterRelatedBacteremiaModule;
// skin and soft tissue 39900000000900
extern const SyndromeModule SkinSoftTissueModule;
// diabetic foot 33070000000909
extern const SyndromeModule DiabeticFootModule;
// diverticulitis 18126004
extern const SyndromeModule DiverticulitisModule;
// endocarditis 56819008
extern const SyndromeModule EndocarditisModule;
// endocarditis prophylaxis 33740000000902
extern const SyndromeModule EndocarditisProphylaxisModule;
// joint infection 39390000000907
extern const SyndromeModule JointInfectionModule;
// meningitis 7180009
extern const SyndromeModule MeningitisModule;
// neutropenic fever 47380000000903
extern const SyndromeModule NeutropenicFeverModule;
// osteomyelitis 60168000
extern const SyndromeModule OsteomyelitisModule;
// peritonitis 37400000000904
extern const SyndromeModule PeritonitisModule;
// pharyngitis 37616004
extern const SyndromeModule PharyngitisModule;
// pneumonia 60363000
extern const SyndromeModule PneumoniaModule;
// prostatitis 9713002
extern const SyndromeModule ProstatitisModule;
// sepsis 91302008
extern const SyndromeModule SepsisModule;
// sinusitis 34950000000900
extern const SyndromeModule SinusitisModule;
// sexually transmitted disease 8098009
extern const SyndromeModule StdModule;
// surgical prophylaxis 35770000000906
extern const SyndromeModule SurgicalProphylaxisModule;
// surgical site infection 37120000000903
extern const SyndromeModule SurgicalSiteInfectionModule;
// urinary tract infection 68566005
extern const SyndromeModule UrinaryTractInfectionModule;
