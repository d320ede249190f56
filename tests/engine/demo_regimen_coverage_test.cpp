// Every path that a syndrome module takes on the demonstration knowledge base,
// as the screens let a clinician choose it: when the module's decision logic
// names a therapy, the knowledge base gives it a regimen, so that "Rx" never
// says "not available" beside a logic text that claims one. A management for
// which the guideline gives no drug the case can take stands in
// kNoDrugManagements with the reason; its report must say to consult, and a
// row that no longer fails is stale.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/kb_entries.h"
#include "engine/regimen_pipeline.h"
#include "suite/concept_ids.h"
#include "suite/concept_list.h"
#include "tests/support/demo_case.h"
#include "tests/support/demo_paths.h"

using namespace concepts;

namespace {

// A management that shows no drug on some path because the guideline gives
// none that the case can take.
struct NoDrugManagement {
    ConceptId syndrome;
    ManagementId management;
    const char* reason;
};

const NoDrugManagement kNoDrugManagements[] = {
    // Sexually transmitted disease and prostatitis.
    {kSyndromeSexuallyTransmittedDisease, 5315,
     "CDC 2021 urethral meatus warts: cryotherapy or surgical removal, no drug"},
    {kSyndromeSexuallyTransmittedDisease, 5321,
     "CDC 2021 trichomoniasis: oral metronidazole or tinidazole only; without orals, consult"},
    {kSyndromeProstatitis, 5194,
     "prostatodynia's alpha-blockers are oral only; without orals, consult"},
};

class DemoRegimenCoverage : public DemoKbTest, public ::testing::WithParamInterface<ConceptId> {
  protected:
    // The report of a path that shows no drug says to consult.
    void ExpectConsultAdvice(const DemoPath& path, const char* reason) {
        EnterDemoPath(ctx_, path);
        Compute();
        ASSERT_NE(groups_, nullptr) << DescribeDemoPath(path);
        EXPECT_TRUE(TextStartsWith(groups_->noteText, kNotAvailableMessage) ||
                    TextStartsWith(groups_->noteText, kAllContraindicatedMessage))
            << reason << "; the report shows \""
            << (groups_->noteText != nullptr ? groups_->noteText : "") << "\" on "
            << DescribeDemoPath(path);
    }
};

TEST_P(DemoRegimenCoverage, EveryPathThatClaimsATherapyShowsIt) {
    const ConceptId syndrome = GetParam();
    const DemoPathSurvey& survey = SurveyDemoPaths(ctx_, syndrome);
    EXPECT_GT(survey.cases, 0);
    std::map<ManagementId, const char*> tabled;
    for (const NoDrugManagement& row : kNoDrugManagements) {
        if (row.syndrome == syndrome) {
            tabled.emplace(row.management, row.reason);
        }
    }
    // The tabled managements that showed no drug, with a path that shows it.
    std::map<ManagementId, DemoPath> unshownTabled;
    for (const auto& [key, unshown] : survey.unshown) {
        if (tabled.count(key.first) != 0) {
            unshownTabled.emplace(key.first, unshown.path);
            continue;
        }
        ADD_FAILURE() << "management " << key.first << " (" << unshown.cases
                      << " cases) shows no regimen beside the logic \"" << key.second
                      << "\"; for example " << unshown.example;
    }
    // A management that a module returns, even behind the first, has regimens.
    for (ManagementId management : survey.managements) {
        ScopedConceptList candidates;
        RegimenDrugsForManagement(ctx_, management, candidates.address());
        if (candidates.get() == nullptr && tabled.count(management) != 0) {
            const auto first = survey.firstPaths.find(management);
            if (first != survey.firstPaths.end()) {
                unshownTabled.emplace(management, first->second);
                continue;
            }
        }
        EXPECT_NE(candidates.get(), nullptr)
            << "management " << management << " is returned but has no regimen rows";
    }
    for (const auto& [management, reason] : tabled) {
        const auto found = unshownTabled.find(management);
        if (found == unshownTabled.end()) {
            ADD_FAILURE() << "management " << management
                          << ": stale table row, every path shows a regimen now (" << reason << ")";
            continue;
        }
        ExpectConsultAdvice(found->second, reason);
    }
}

std::string SyndromeName(const ::testing::TestParamInfo<ConceptId>& info) {
    return std::to_string(info.param);
}

INSTANTIATE_TEST_SUITE_P(Demo, DemoRegimenCoverage, ::testing::ValuesIn(DemoSyndromes()),
                         SyndromeName);

using DemoSyndromeList = DemoKbTest;

// The paths are explored for every syndrome that the Syndrome screen offers.
TEST_F(DemoSyndromeList, IsTheSyndromeScreensList) {
    std::set<ConceptId> offered;
    const DiseaseTable diseases(ctx_->kbDisease);
    for (int i = 0; i < diseases.Count(); ++i) {
        offered.insert(diseases[i].syndromeId);
    }
    EXPECT_EQ(offered, std::set<ConceptId>(DemoSyndromes().begin(), DemoSyndromes().end()));
}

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
