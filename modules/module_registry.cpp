#include <array>

#include "modules/builtin_modules.h"
#include "modules/syndrome_module.h"

namespace {

// In the order of the dispatch table; the last null entry ends the list.
const SyndromeModule* const kBuiltinModules[] = {
    // bioterrorism 44720000000905
    &BioterrorismModule,
    // bites 30820000000909
    &BiteModule,
    // catheter-related bacteremia 5160000000905
    &CatheterRelatedBacteremiaModule,
    // skin and soft tissue 39900000000900
    &SkinSoftTissueModule,
    // diabetic foot 33070000000909
    &DiabeticFootModule,
    // diverticulitis 18126004
    &DiverticulitisModule,
    // endocarditis 56819008
    &EndocarditisModule,
    // endocarditis prophylaxis 33740000000902
    &EndocarditisProphylaxisModule,
    // joint infection 39390000000907
    &JointInfectionModule,
    // meningitis 7180009
    &MeningitisModule,
    // neutropenic fever 47380000000903
    &NeutropenicFeverModule,
    // osteomyelitis 60168000
    &OsteomyelitisModule,
    // peritonitis 37400000000904
    &PeritonitisModule,
    // pharyngitis 37616004
    &PharyngitisModule,
    // pneumonia 60363000
    &PneumoniaModule,
    // prostatitis 9713002
    &ProstatitisModule,
    // sepsis 91302008
    &SepsisModule,
    // sinusitis 34950000000900
    &SinusitisModule,
    // sexually transmitted disease 8098009
    &StdModule,
    // surgical prophylaxis 35770000000906
    &SurgicalProphylaxisModule,
    // surgical site infection 37120000000903
    &SurgicalSiteInfectionModule,
    // urinary tract infection 68566005
    &UrinaryTractInfectionModule,
    nullptr,
};

// Registrations made by tests: looked up before the built-in modules.
struct Registration {
    ConceptId syndromeId;
    const SyndromeModule* module;
};
constexpr std::size_t kMaxRegistrations = 64;
std::array<Registration, kMaxRegistrations> registrations{};
std::size_t registrationCount = 0;

// The module found last: a recommendation asks for the case's module once for
// every regimen component, so the walk above is taken once per syndrome.
struct FoundModule {
    ConceptId syndromeId = 0;
    const SyndromeModule* module = nullptr;
};
FoundModule lastFound;

const SyndromeModule* WalkForModule(ConceptId syndromeId) {
    for (std::size_t i = 0; i < registrationCount; ++i) {
        if (registrations[i].syndromeId == syndromeId) {
            return registrations[i].module;
        }
    }
    for (const SyndromeModule* module : kBuiltinModules) {
        if (module != nullptr && module->syndromeId == syndromeId) {
            return module;
        }
    }
    return nullptr;
}

} // namespace

const SyndromeModule* FindSyndromeModule(ConceptId syndromeId) {
    if (lastFound.module == nullptr || lastFound.syndromeId != syndromeId) {
        lastFound = {syndromeId, WalkForModule(syndromeId)};
    }
    return lastFound.module;
}

void RegisterSyndromeModule(ConceptId syndromeId, const SyndromeModule* module) {
    lastFound = {};
    for (std::size_t i = 0; i < registrationCount; ++i) {
        if (registrations[i].syndromeId != syndromeId) {
            continue;
        }
        if (module != nullptr) {
            registrations[i].module = module;
        } else {
            registrations[i] = registrations[registrationCount - 1];
            --registrationCount;
        }
        return;
    }
    if (module != nullptr && registrationCount < kMaxRegistrations) {
        registrations[registrationCount++] = {syndromeId, module};
    }
}
