// Pneumonia from Streptococcus pneumoniae on the demonstration knowledge base:
// whatever the setting, the PORT class and the susceptibility results, the
// case gets a regimen, either through the module's management or through the
// knowledge base's option for the organism.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/regimen_pipeline.h"
#include "suite/concept_ids.h"
#include "tests/support/demo_case.h"
#include "tools/demo_cases/demo_cases.h"

using namespace concepts;

namespace {

constexpr float kS = 1.0f;
constexpr float kI = 2.0f;
constexpr float kR = 3.0f;

struct Results {
    const char* name;
    std::vector<DemoCaseResult> results;
};

DemoCaseResult Pneumococcus(ConceptId drug, float value) {
    return {kOrganismStreptococcusPneumoniae, drug, value};
}

using PneumococcalPneumonia = DemoKbTest;

TEST_F(PneumococcalPneumonia, EverySettingClassAndResultGetsARegimen) {
    const ConceptId settings[] = {kAnswerCommunityAcquired, kAnswerHospitalAcquired,
                                  kAnswerHospitalAcquiredSevere};
    const ConceptId classes[] = {kAnswerMildestGroup, kAnswerPortClassThreeFour,
                                 kAnswerPortClassFive};
    const Results patterns[] = {
        {"no results", {}},
        {"penicillin resistant", {Pneumococcus(kDrugPenicillin, kR)}},
        {"ceftriaxone resistant",
         {Pneumococcus(kDrugPenicillin, kS), Pneumococcus(kDrugCeftriaxone, kR)}},
        {"penicillin intermediate, cephalosporins susceptible",
         {Pneumococcus(kDrugPenicillin, kI), Pneumococcus(kDrugCeftriaxone, kS),
          Pneumococcus(kDrugCefotaxime, kS)}},
        {"all three susceptible",
         {Pneumococcus(kDrugPenicillin, kS), Pneumococcus(kDrugCeftriaxone, kS),
          Pneumococcus(kDrugCefotaxime, kS)}},
        // Cefotaxime is not asked for on the Susceptibility popup.
        {"penicillin and ceftriaxone susceptible",
         {Pneumococcus(kDrugPenicillin, kS), Pneumococcus(kDrugCeftriaxone, kS)}},
    };
    std::set<ManagementId> managements;
    std::set<std::int16_t> options;
    for (ConceptId setting : settings) {
        for (ConceptId portClass : classes) {
            for (const Results& pattern : patterns) {
                SCOPED_TRACE(std::to_string(setting) + " " + std::to_string(portClass) + " " +
                             pattern.name);
                const DemoCaseInput demo{
                    .name = "pneumococcal pneumonia",
                    .syndrome = kSyndromePneumonia,
                    .patient = AdultOf70Kg(45, true),
                    .answers = {{kQuestionPneumoniaSetting, setting},
                                {kQuestionPortClass, portClass}},
                    .factors = {},
                    .organism = kOrganismStreptococcusPneumoniae,
                    .susceptibilities = pattern.results,
                };
                ASSERT_EQ(EnterDemoCase(ctx_, demo), 1);
                EXPECT_EQ(Compute(), 1);
                ASSERT_NE(groups_, nullptr);
                EXPECT_NE(groups_->items, nullptr);
                EXPECT_EQ(groups_->noteText, nullptr) << groups_->noteText;
                managements.insert(groups_->managementId);
                options.insert(groups_->optionId);
            }
        }
    }
    // Every pneumococcal management of the module is reached, and the option
    // where it decides none.
    for (ManagementId management : {5643, 5644, 5645, 5646, 5647, 5649, 5670}) {
        EXPECT_EQ(managements.count(management), 1u) << management;
    }
    EXPECT_EQ(options.count(3), 1u);
}

} // namespace
