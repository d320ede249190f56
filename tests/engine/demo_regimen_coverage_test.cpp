// Every path that a syndrome module takes on the demonstration knowledge base,
// as the screens let a clinician choose it: when the module's decision logic
// names a therapy, the knowledge base gives it a regimen, so that "Rx" never
// says "not available" beside a logic text that claims one.
#include <gtest/gtest.h>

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

class DemoRegimenCoverage : public DemoKbTest, public ::testing::WithParamInterface<ConceptId> {};

TEST_P(DemoRegimenCoverage, EveryPathThatClaimsATherapyShowsIt) {
    const DemoPathSurvey& survey = SurveyDemoPaths(ctx_, GetParam());
    EXPECT_GT(survey.cases, 0);
    for (const auto& [key, unshown] : survey.unshown) {
        ADD_FAILURE() << "management " << key.first << " (" << unshown.cases
                      << " cases) shows no regimen beside the logic \"" << key.second
                      << "\"; for example " << unshown.example;
    }
    // A management that a module returns, even behind the first, has regimens.
    for (ManagementId management : survey.managements) {
        ScopedConceptList candidates;
        RegimenDrugsForManagement(ctx_, management, candidates.address());
        EXPECT_NE(candidates.get(), nullptr)
            << "management " << management << " is returned but has no regimen rows";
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
