#include "modules/scores.h"

#include <algorithm>
#include <cstring>

#include "engine/kb_entries.h"
#include "engine/module_kit.h"

namespace {

constexpr ConceptId kSepsisSyndrome = 91302008ULL;
constexpr ConceptId kPneumoniaSyndrome = 60363000ULL;
constexpr ConceptId kOsteomyelitisSyndrome = 60168000ULL;
constexpr ConceptId kUrinaryTractSyndrome = 68566005ULL;
constexpr ConceptId kPeritonitisSyndrome = 37400000000904ULL;
constexpr ConceptId kJointInfectionSyndrome = 39390000000907ULL;
constexpr ConceptId kCatheterBacteremiaSyndrome = 5160000000905ULL;
constexpr ConceptId kEndocarditisProphylaxisSyndrome = 33740000000902ULL;
constexpr ConceptId kSurgicalSiteSyndrome = 37120000000903ULL;

// Sepsis criteria.
constexpr ConceptId kSirsQuestion = 43080000000905ULL;
constexpr ConceptId kSirsAnswers[] = {43090000000907ULL, 43100000000900ULL, 43110000000903ULL,
                                      43120000000908ULL};
constexpr ConceptId kSirsSecondAnswer = 43100000000900ULL;
constexpr ConceptId kSirsFourthAnswer = 43120000000908ULL;
constexpr ConceptId kDysfunctionQuestion = 43160000000901ULL;
constexpr ConceptId kDysfunctionSevere = 43170000000907ULL;
constexpr ConceptId kDysfunctionShock = 43180000000909ULL;
constexpr ConceptId kExtraQuestion = 43190000000906ULL;
constexpr ConceptId kYesAnswer = 2460000000908ULL;
constexpr ConceptId kInfectionQuestion = 43130000000905ULL;
constexpr ConceptId kInfectionFirst = 43140000000902ULL;
constexpr ConceptId kInfectionSecond = 43150000000904ULL;

// PORT class.
constexpr ConceptId kPortQuestion = 2380000000909ULL;
constexpr ConceptId kPortFineScoreAnswer = 2440000000907ULL;
constexpr ConceptId kPortLowAnswer = 2410000000906ULL;
constexpr ConceptId kPortMiddleAnswer = 2430000000904ULL;
constexpr ConceptId kPortHighAnswer = 2420000000901ULL;

// Endocarditis.
constexpr ConceptId kValveQuestion = 31720000000909ULL;
constexpr ConceptId kProstheticValveAnswer = 31730000000906ULL;
constexpr ConceptId kProcedureQuestion = 33720000000908ULL;
constexpr ConceptId kHighRiskProcedures[] = {
    34020000000908ULL, 41250000000905ULL, 34030000000905ULL, 41280000000900ULL, 41340000000901ULL,
    41360000000900ULL, 34110000000902ULL, 34100000000904ULL, 41400000000908ULL, 34120000000907ULL,
    41710000000903ULL, 34130000000909ULL, 34050000000904ULL, 41430000000903ULL, 41460000000907ULL,
    34160000000900ULL, 34190000000905ULL, 41500000000907ULL};
constexpr ConceptId kModerateRiskProcedures[] = {
    41420000000900ULL, 41440000000906ULL, 41450000000909ULL, 41470000000901ULL, 41480000000904ULL};
constexpr ConceptId kOtherRiskProcedures[] = {34150000000903ULL, 34140000000901ULL,
                                              34080000000909ULL, 34170000000906ULL};

// Surgical site infection depth.
constexpr ConceptId kDepthQuestion = 42640000000900ULL;
constexpr ConceptId kDepthAnswers[] = {44960000000901ULL, 44970000000907ULL, 44980000000909ULL};

template <std::size_t N>
bool HasAnyAnswer(EngineContext* ctx, ConceptId question, const ConceptId (&answers)[N]) {
    return std::any_of(std::begin(answers), std::end(answers),
                       [&](ConceptId answer) { return HasAnswer(ctx, question, answer) != 0; });
}

// While the case's answer list is empty the first selection's answers stand
// in for the call; the case's list is empty again afterwards.
template <typename Compute> auto WithSelectionAnswers(EngineContext* ctx, Compute compute) {
    if (ctx->answers != nullptr || ctx->selections == nullptr) {
        return compute();
    }
    ctx->answers = ctx->selections->answers;
    auto result = compute();
    ctx->answers = nullptr;
    return result;
}

int CountSepsisCriteria(EngineContext* ctx) {
    int count = 0;
    for (ConceptId answer : kSirsAnswers) {
        count += HasAnswer(ctx, kSirsQuestion, answer) != 0 ? 1 : 0;
    }
    const bool dysfunction = HasAnswer(ctx, kDysfunctionQuestion, kDysfunctionSevere) != 0 ||
                             HasAnswer(ctx, kDysfunctionQuestion, kDysfunctionShock) != 0;
    if (dysfunction && HasAnswer(ctx, kSirsQuestion, kSirsSecondAnswer) == 0) {
        ++count;
    }
    if (HasAnswer(ctx, kExtraQuestion, kYesAnswer) != 0 &&
        HasAnswer(ctx, kSirsQuestion, kSirsFourthAnswer) == 0) {
        ++count;
    }
    return count;
}

int SeverityClassOfAnswers(EngineContext* ctx) {
    switch (ctx->syndromeId) {
    case kOsteomyelitisSyndrome:
        return HasAnswer(ctx, 42850000000903ULL, 42900000000906ULL) != 0 ? 1 : 0;
    case kPneumoniaSyndrome:
        return HasAnswer(ctx, 3770000000904ULL, 5350000000909ULL) != 0 ? 1 : 0;
    case kUrinaryTractSyndrome:
        return HasAnswer(ctx, 4130000000902ULL, 29370000000905ULL) != 0 ? 1 : 0;
    case kSepsisSyndrome:
        if (HasAnswer(ctx, kInfectionQuestion, kInfectionFirst) != 0) {
            return 1;
        }
        return HasAnswer(ctx, kInfectionQuestion, 34770000000905ULL) != 0 ? 2 : 0;
    case kPeritonitisSyndrome:
        return HasAnswer(ctx, 37860000000903ULL, 37810000000900ULL) != 0 ||
                       HasAnswer(ctx, 37860000000903ULL, 38050000000907ULL) != 0
                   ? 1
                   : 2;
    case kJointInfectionSyndrome:
        if (HasAnswer(ctx, 43460000000906ULL, 43470000000900ULL) != 0) {
            return 1;
        }
        if (HasAnswer(ctx, 43460000000906ULL, 43480000000903ULL) != 0) {
            return 2;
        }
        return HasAnswer(ctx, 43460000000906ULL, 43490000000901ULL) != 0 ? 3 : 0;
    default:
        return 0;
    }
}

void WriteMessage(char* message, std::size_t capacity, const char* text) {
    if (message == nullptr || capacity == 0) {
        return;
    }
    std::size_t length = std::min(std::strlen(text), capacity - 1);
    std::memcpy(message, text, length);
    message[length] = '\0';
}

int Incomplete(char* message, std::size_t capacity, const char* text) {
    WriteMessage(message, capacity, text);
    return 0;
}

} // namespace

int CheckSepsisCriteria(EngineContext* ctx, int queryKind) {
    if (CountSepsisCriteria(ctx) < 2) {
        return 0;
    }
    const bool infectionFirst = HasAnswer(ctx, kInfectionQuestion, kInfectionFirst) != 0;
    const bool infectionSecond = HasAnswer(ctx, kInfectionQuestion, kInfectionSecond) != 0;
    const bool severe = HasAnswer(ctx, kDysfunctionQuestion, kDysfunctionSevere) != 0;
    const bool shock = HasAnswer(ctx, kDysfunctionQuestion, kDysfunctionShock) != 0;
    bool holds = false;
    switch (queryKind) {
    case 1:
        holds = true;
        break;
    case 2:
        holds = !infectionFirst && !infectionSecond && !severe && !shock;
        break;
    case 3:
        holds = infectionFirst && !severe && !shock;
        break;
    case 4:
        holds = infectionFirst && severe;
        break;
    case 5:
        holds = infectionFirst && shock;
        break;
    case 6:
        holds = infectionSecond && !severe && !shock;
        break;
    case 7:
        holds = severe;
        break;
    case 8:
        holds = shock;
        break;
    default:
        holds = false;
        break;
    }
    return holds ? 1 : 0;
}

int GetSeverityClass(EngineContext* ctx) {
    return WithSelectionAnswers(ctx, [&] { return SeverityClassOfAnswers(ctx); });
}

int IsFineScoreRequested(EngineContext* ctx) {
    return ctx->syndromeId == kPneumoniaSyndrome &&
                   HasAnswer(ctx, kPortQuestion, kPortFineScoreAnswer) != 0
               ? 1
               : 0;
}

ConceptId ComputePortClass(EngineContext* ctx, int pointsPage1, int pointsPage2, int* total,
                           int* portClass) {
    int totalPoints = 0;
    int computedClass = 0;
    ConceptId answer = 0;
    if (ctx->syndromeId == kPneumoniaSyndrome) {
        const int points = pointsPage1 + pointsPage2;
        const int years = ctx->ageDays / 365;
        totalPoints = points + years - (ctx->female != 0 ? 10 : 0);
        if (points == 0 && years <= 50) {
            computedClass = 1;
        } else if (totalPoints <= 70) {
            computedClass = 2;
        } else if (totalPoints <= 90) {
            computedClass = 3;
        } else if (totalPoints <= 130) {
            computedClass = 4;
        } else {
            computedClass = 5;
        }
        answer = computedClass <= 2   ? kPortLowAnswer
                 : computedClass <= 4 ? kPortMiddleAnswer
                                      : kPortHighAnswer;
    }
    if (total != nullptr) {
        *total = totalPoints;
    }
    if (portClass != nullptr) {
        *portClass = computedClass;
    }
    return answer;
}

int ComputeEmergentSurgeryScore(EngineContext* ctx) {
    return WithSelectionAnswers(ctx, [&] {
        const bool prosthetic = HasAnswer(ctx, kValveQuestion, kProstheticValveAnswer) != 0;
        int sum = 0;
        for (const EmgSurgEntry& entry : EmgSurgTable(ctx->kbEmgSurg)) {
            if (FindConcept(ctx->surgeryItems, entry.item) != 0) {
                sum += prosthetic ? entry.prostheticPoints : entry.nativePoints;
            }
        }
        return sum;
    });
}

char GetProcedureRiskLetter(EngineContext* ctx) {
    return WithSelectionAnswers(ctx, [&] {
        if (HasAnyAnswer(ctx, kProcedureQuestion, kHighRiskProcedures)) {
            return 'H';
        }
        if (HasAnyAnswer(ctx, kProcedureQuestion, kModerateRiskProcedures)) {
            return 'M';
        }
        if (HasAnyAnswer(ctx, kProcedureQuestion, kOtherRiskProcedures)) {
            return 'O';
        }
        return 'N';
    });
}

char GetCardiacRiskLetter(EngineContext* ctx) {
    char letter = 'N';
    for (const CardiacRiskEntry& entry : CardiacRiskTable(ctx->kbCardiacRisk)) {
        if (FindConcept(ctx->cardiacConditions, entry.condition) == 0) {
            continue;
        }
        if (entry.riskLetter == 'H') {
            return 'H';
        }
        if (entry.riskLetter == 'M') {
            letter = 'M';
        } else if (entry.riskLetter == 'R' && letter != 'M') {
            letter = 'R';
        }
    }
    return letter;
}

int ValidateSelections(EngineContext* ctx, char* message, std::size_t capacity) {
    WriteMessage(message, capacity, "");
    switch (ctx->syndromeId) {
    case kCatheterBacteremiaSyndrome:
        if (ctx->answers == nullptr) {
            return Incomplete(message, capacity, "Catheter type must be selected");
        }
        return 1;
    case kEndocarditisProphylaxisSyndrome:
        if (CountAnswers(ctx, kProcedureQuestion) == 0) {
            return Incomplete(message, capacity, "A procedure must be selected.");
        }
        return 1;
    case kSurgicalSiteSyndrome:
        if (!HasAnyAnswer(ctx, kDepthQuestion, kDepthAnswers)) {
            return Incomplete(message, capacity, "An Infection Depth item must be selected");
        }
        return 1;
    default:
        return 1;
    }
}
