// Every path that a syndrome module takes on the demonstration knowledge base,
// as the screens let a clinician choose it: when the module's decision logic
// names a therapy, the knowledge base gives it a regimen, so that "Rx" never
// says "not available" beside a logic text that claims one.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/kb_entries.h"
#include "engine/regimen_pipeline.h"
#include "modules/dispatch.h"
#include "modules/scores.h"
#include "suite/concept_ids.h"
#include "suite/concept_list.h"
#include "tests/support/demo_case.h"
#include "tools/demo_cases/demo_cases.h"

using namespace concepts;

namespace {

constexpr float kResultSusceptible = 1.0f;
constexpr float kResultIntermediate = 2.0f;
constexpr float kResultResistant = 3.0f;

// One question's choices: at most one exclusive answer, and none, one check
// box or one check box with one of its sub-answers.
std::vector<std::vector<DemoAnswer>>
QuestionChoices(ConceptId question, const std::vector<ConceptId>& exclusive,
                const std::vector<std::vector<ConceptId>>& boxes) {
    std::vector<std::vector<DemoAnswer>> ticks = {{}};
    for (const std::vector<ConceptId>& box : boxes) {
        ticks.push_back({{question, box[0]}});
        for (std::size_t i = 1; i < box.size(); ++i) {
            ticks.push_back({{question, box[0]}, {question, box[i]}});
        }
    }
    if (exclusive.empty()) {
        return ticks;
    }
    std::vector<std::vector<DemoAnswer>> choices;
    for (ConceptId answer : exclusive) {
        for (const std::vector<DemoAnswer>& tick : ticks) {
            choices.push_back({{question, answer}});
            choices.back().insert(choices.back().end(), tick.begin(), tick.end());
        }
    }
    return choices;
}

// Every combination of the questions' choices that the classification
// table offers a man.
std::vector<std::vector<DemoAnswer>> AnswerCombinations(const EngineContext* ctx) {
    struct Question {
        ConceptId id;
        std::vector<ConceptId> exclusive;
        std::vector<std::vector<ConceptId>> boxes; // each box, then its sub-answers
    };
    std::vector<Question> questions;
    int boxKind = 0;
    for (const ClassificationEntry& entry : ClassificationTable(ctx->kbClassification)) {
        if (entry.sexCondition == 2) {
            continue;
        }
        if (entry.kind == 4) {
            questions.push_back({entry.conceptId, {}, {}});
            continue;
        }
        if (questions.empty()) {
            continue;
        }
        Question& question = questions.back();
        if (!question.boxes.empty() && entry.kind > boxKind) {
            question.boxes.back().push_back(entry.conceptId);
            continue;
        }
        switch (entry.style) {
        case 0:
        case 8:
        case 1:
            question.exclusive.push_back(entry.conceptId);
            break;
        case 3:
        case 5:
            question.boxes.push_back({entry.conceptId});
            boxKind = entry.kind;
            break;
        default:
            break;
        }
    }
    std::vector<std::vector<DemoAnswer>> combinations = {{}};
    for (const Question& question : questions) {
        std::vector<std::vector<DemoAnswer>> next;
        for (const std::vector<DemoAnswer>& start : combinations) {
            for (const std::vector<DemoAnswer>& choice :
                 QuestionChoices(question.id, question.exclusive, question.boxes)) {
                next.push_back(start);
                next.back().insert(next.back().end(), choice.begin(), choice.end());
            }
        }
        combinations = std::move(next);
    }
    return combinations;
}

// No organism, or one that the Etiology screen offers for the case's
// severity class.
std::vector<ConceptId> OrganismChoices(EngineContext* ctx) {
    std::vector<ConceptId> organisms = {0};
    const int severityClass = GetSeverityClass(ctx);
    for (const EtiologyEntry& entry : EtiologyTable(ctx->kbEtiology)) {
        if (entry.severityClass == severityClass && entry.style != 4 && entry.style != 7 &&
            std::find(organisms.begin(), organisms.end(), entry.organism) == organisms.end()) {
            organisms.push_back(entry.organism);
        }
    }
    return organisms;
}

// No results; every drop-down drug susceptible; one drug alone intermediate
// or resistant.
std::vector<std::vector<DemoCaseResult>> ResultPatterns(EngineContext* ctx, ConceptId organism) {
    std::vector<std::vector<DemoCaseResult>> patterns = {{}};
    if (organism == 0) {
        return patterns;
    }
    const SuscTable susc(ctx->kbSusc);
    const SuscDrugTable drugs(ctx->kbSuscDrug);
    std::vector<DemoCaseResult> allSusceptible;
    for (int i = 0; i < susc.Count(); ++i) {
        const SuscEntry entry = susc[i];
        if (entry.syndromeId != ctx->syndromeId || entry.organismId != organism) {
            continue;
        }
        for (int j = 0; j < drugs.Count(); ++j) {
            const SuscDrugEntry drug = drugs[j];
            if (drug.drugGroup != entry.drugGroup) {
                continue;
            }
            patterns.push_back({{organism, drug.drug, kResultResistant}});
            if (entry.style == 2) {
                patterns.push_back({{organism, drug.drug, kResultIntermediate}});
                allSusceptible.push_back({organism, drug.drug, kResultSusceptible});
            }
        }
    }
    if (!allSusceptible.empty()) {
        patterns.push_back(allSusceptible);
    }
    return patterns;
}

// The factors offered, taken none, one, two or three at a time.
std::vector<std::vector<ConceptId>> FactorSubsets(const std::vector<ConceptId>& offered,
                                                  std::size_t most) {
    std::vector<std::vector<ConceptId>> subsets = {{}};
    std::vector<std::vector<ConceptId>> last = {{}};
    std::vector<std::size_t> lastEnd = {0};
    for (std::size_t size = 1; size <= most; ++size) {
        std::vector<std::vector<ConceptId>> grown;
        std::vector<std::size_t> grownEnd;
        for (std::size_t k = 0; k < last.size(); ++k) {
            for (std::size_t i = lastEnd[k]; i < offered.size(); ++i) {
                grown.push_back(last[k]);
                grown.back().push_back(offered[i]);
                grownEnd.push_back(i + 1);
            }
        }
        subsets.insert(subsets.end(), grown.begin(), grown.end());
        last = std::move(grown);
        lastEnd = std::move(grownEnd);
    }
    return subsets;
}

std::string Describe(const DemoCaseInput& input) {
    std::ostringstream out;
    out << "answers";
    for (const auto& [question, answer] : input.answers) {
        out << " " << question << "=" << answer;
    }
    out << "; organism " << input.organism << "; results";
    for (const DemoCaseResult& result : input.susceptibilities) {
        out << " " << result.drug << "=" << result.value;
    }
    out << "; factors";
    for (ConceptId factor : input.factors) {
        out << " " << factor;
    }
    return out.str();
}

// A path whose decision logic claims a therapy that "Rx" does not show, with
// the first case that takes it.
struct Gap {
    std::string example;
    int cases = 0;
};
using GapKey = std::pair<ManagementId, std::string>; // the group's management and logic

struct Survey {
    int cases = 0;
    std::map<GapKey, Gap> gaps;
    std::set<ManagementId> managements; // every one a module returned
};

// Neither regimens nor contraindicated drugs, while the group has a
// management or the "not available" message, and a logic text.
bool ClaimsATherapyItDoesNotShow(const EngineContext* ctx, const RegimenGroup* group) {
    if (group == nullptr || group->items != nullptr || ctx->contraindicated != nullptr ||
        group->logicText == nullptr || group->logicText[0] == '\0') {
        return false;
    }
    return group->managementId != 0 || TextStartsWith(group->noteText, kNotAvailableMessage);
}

class DemoRegimenCoverage : public DemoKbTest, public ::testing::WithParamInterface<ConceptId> {
  protected:
    // Every combination of answers, organism, results and up to `mostFactors`
    // of the factors offered, for the default patient, each computed as the
    // Summary screen computes it.
    Survey Explore(ConceptId syndrome, std::size_t mostFactors) {
        Survey survey;
        DemoCaseInput input{.name = "path",
                            .syndrome = syndrome,
                            .patient = AdultOf70Kg(45, true),
                            .answers = {},
                            .factors = {}};
        EnterDemoCase(ctx_, input);
        for (const std::vector<DemoAnswer>& answers : AnswerCombinations(ctx_)) {
            input.answers = answers;
            input.organism = 0;
            input.susceptibilities = {};
            input.factors = {};
            EnterDemoCase(ctx_, input);
            for (ConceptId organism : OrganismChoices(ctx_)) {
                input.organism = organism;
                input.susceptibilities = {};
                EnterDemoCase(ctx_, input);
                for (const std::vector<DemoCaseResult>& results : ResultPatterns(ctx_, organism)) {
                    input.susceptibilities = results;
                    input.factors = {};
                    EnterDemoCase(ctx_, input);
                    for (const std::vector<ConceptId>& factors :
                         FactorSubsets(OfferedFactors(), mostFactors)) {
                        input.factors = factors;
                        EnterDemoCase(ctx_, input);
                        Compute();
                        ++survey.cases;
                        Record(input, &survey);
                    }
                }
            }
        }
        return survey;
    }

  private:
    std::vector<ConceptId> OfferedFactors() {
        std::vector<ConceptId> offered;
        FactorItem* items = DispatchMitigatingFactors(ctx_);
        for (const FactorItem* item = items; item != nullptr; item = item->next) {
            offered.push_back(item->factor);
        }
        FreeFactorItems(&items);
        return offered;
    }

    void Record(const DemoCaseInput& input, Survey* survey) {
        if (groups_ != nullptr && groups_->managementId != 0) {
            survey->managements.insert(groups_->managementId);
        }
        for (const ConceptNode* node = ctx_->moduleResult.managementIds; node != nullptr;
             node = node->next) {
            survey->managements.insert(static_cast<ManagementId>(node->key1));
        }
        if (!ClaimsATherapyItDoesNotShow(ctx_, groups_)) {
            return;
        }
        Gap& gap = survey->gaps[{groups_->managementId, groups_->logicText}];
        if (gap.cases++ == 0) {
            gap.example = Describe(input);
        }
    }
};

TEST_P(DemoRegimenCoverage, EveryPathThatClaimsATherapyShowsIt) {
    const ConceptId syndrome = GetParam();
    // Pneumonia's decision lists need three factors at once for some paths.
    const Survey survey = Explore(syndrome, syndrome == kSyndromePneumonia ? 3 : 2);
    EXPECT_GT(survey.cases, 0);
    for (const auto& [key, gap] : survey.gaps) {
        ADD_FAILURE() << "management " << key.first << " (" << gap.cases
                      << " cases) shows no regimen beside the logic \"" << key.second
                      << "\"; for example " << gap.example;
    }
    // A management that a module returns, even behind the first, has regimens.
    for (ManagementId management : survey.managements) {
        ScopedConceptList candidates;
        RegimenDrugsForManagement(ctx_, management, candidates.address());
        EXPECT_NE(candidates.get(), nullptr) << "management " << management;
    }
}

std::string SyndromeName(const ::testing::TestParamInfo<ConceptId>& info) {
    return std::to_string(info.param);
}

INSTANTIATE_TEST_SUITE_P(
    Demo, DemoRegimenCoverage,
    ::testing::Values(kSyndromeBioterrorism, kSyndromeBite, kSyndromeCatheterRelatedBacteremia,
                      kSyndromeDiabeticFoot, kSyndromeDiverticulitis, kSyndromeEndocarditis,
                      kSyndromeEndocarditisProphylaxis, kSyndromeJointInfection,
                      kSyndromeMeningitis, kSyndromeNeutropenicFever, kSyndromeOsteomyelitis,
                      kSyndromePeritonitis, kSyndromePharyngitis, kSyndromePneumonia,
                      kSyndromeSepsis, kSyndromeSinusitis, kSyndromeSkinSoftTissue,
                      kSyndromeSurgicalProphylaxis, kSyndromeSurgicalSiteInfection,
                      kSyndromeUrinaryTractInfection),
    SyndromeName);

using PneumoniaManagements = DemoKbTest;

// Every management of the pneumonia module, the ones that no choice of the
// demonstration screens reaches first included (a gram-positive coccus, a
// cefotaxime result).
TEST_F(PneumoniaManagements, EachHasRegimens) {
    const ManagementId managements[] = {
        5614, 5615, 5616, 5617, 5618, 5620, 5621, 5622, 5623, 5625, 5626, 5627, 5628, 5629,
        5630, 5632, 5633, 5634, 5635, 5636, 5637, 5638, 5639, 5641, 5643, 5644, 5645, 5646,
        5647, 5649, 5650, 5651, 5652, 5653, 5654, 5655, 5656, 5657, 5658, 5659, 5660, 5663,
        5664, 5665, 5666, 5667, 5668, 5670, 5673, 5677, 5678, 5679, 5680, 5681};
    for (ManagementId management : managements) {
        ScopedConceptList candidates;
        RegimenDrugsForManagement(ctx_, management, candidates.address());
        EXPECT_NE(candidates.get(), nullptr) << "management " << management;
    }
}

} // namespace
