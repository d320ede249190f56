// What a syndrome module's rules read from the case, held against what the
// syndrome's screens can give on the demonstration knowledge base. A module
// whose rule tests an answer, organism, result or allergy that no screen
// offers has a rule no clinician can reach; a row that is unreachable on
// purpose says why.
//
//   const ModuleRead kReads[] = {
//       {.kind = ReadKind::kAnswer, .id = kAnswerDog, .question = kQuestionAnimal},
//       {.kind = ReadKind::kResult, .id = kOrganismPneumococcus, .drug = kDrugPenicillin,
//        .result = kResultResistant},
//       {.kind = ReadKind::kAnswer, .id = kAnswerChild, .question = kQuestionAge,
//        .unreachable = "Age < 18: the program takes 18-130"},
//   };
//   TEST_F(DemoModuleReads, Bite) { ExpectReads(ctx_, kSyndromeBite, kReads); }
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/engine_context.h"
#include "suite/concept_ids.h"

enum class ReadKind {
    kAnswer,   // an answer under its question on the Clinical Classification screen
    kOrganism, // an organism the Etiology screen offers
    kKindOf,   // an organism offered that is `id` or one of its descendants
    kResult,   // a susceptibility result the popup can give for the organism and drug
    kAllergy,  // an allergy the Allergies or Other Allergies screen offers
    kTested,   // some susceptibility result the popup can give for the organism
    kAgeYears, // an age in whole years from `fewestYears` to `mostYears`
};

struct ModuleRead {
    ReadKind kind;
    ConceptId id;                 // the answer, organism, organism kind or allergy
    ConceptId question = 0;       // of an answer
    ConceptId drug = 0;           // of a result (the organism is `id`)
    float result = 0.0f;          // of a result: kResultSusceptible, ..Intermediate, ..Resistant
    std::int32_t fewestYears = 0; // of an age
    std::int32_t mostYears = 0;
    // Why no screen can give it (null: a screen must give it).
    const char* unreachable = nullptr;
};

// Rows of the tables, each read by its kind; a reason makes it one that no
// screen may give.
constexpr ModuleRead AnswerRead(ConceptId question, ConceptId answer,
                                const char* unreachable = nullptr) {
    return {
        .kind = ReadKind::kAnswer, .id = answer, .question = question, .unreachable = unreachable};
}
constexpr ModuleRead OrganismRead(ConceptId organism, const char* unreachable = nullptr) {
    return {.kind = ReadKind::kOrganism, .id = organism, .unreachable = unreachable};
}
constexpr ModuleRead KindOfRead(ConceptId kind, const char* unreachable = nullptr) {
    return {.kind = ReadKind::kKindOf, .id = kind, .unreachable = unreachable};
}
constexpr ModuleRead ResultRead(ConceptId organism, ConceptId drug, float result,
                                const char* unreachable = nullptr) {
    return {.kind = ReadKind::kResult,
            .id = organism,
            .drug = drug,
            .result = result,
            .unreachable = unreachable};
}
constexpr ModuleRead TestedRead(ConceptId organism, const char* unreachable = nullptr) {
    return {.kind = ReadKind::kTested, .id = organism, .unreachable = unreachable};
}
constexpr ModuleRead AllergyRead(ConceptId allergy, const char* unreachable = nullptr) {
    return {.kind = ReadKind::kAllergy, .id = allergy, .unreachable = unreachable};
}
constexpr ModuleRead AgeRead(std::int32_t fewestYears, std::int32_t mostYears,
                             const char* unreachable = nullptr) {
    return {.kind = ReadKind::kAgeYears,
            .id = concepts::kPatientAgeYears,
            .fewestYears = fewestYears,
            .mostYears = mostYears,
            .unreachable = unreachable};
}

// Whether the syndrome's screens can give the read on the loaded knowledge
// base; loads the syndrome's records.
bool ScreensGive(EngineContext* ctx, ConceptId syndrome, const ModuleRead& read);

// Every read without a reason is given by a screen, and no read with a reason
// is: a reason that no longer holds is found too.
void ExpectReads(EngineContext* ctx, ConceptId syndrome, std::span<const ModuleRead> reads);
