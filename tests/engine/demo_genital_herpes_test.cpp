// Genital herpes on the demonstration knowledge base when the patient cannot
// take oral medication: the oral antivirals drop out, and acyclovir, which the
// module lets go intravenously, stays, so that "Rx" shows the therapy that the
// decision logic names.
#include <gtest/gtest.h>

#include <string>

#include "engine/regimen_pipeline.h"
#include "suite/concept_ids.h"
#include "tests/support/demo_case.h"
#include "tools/demo_cases/demo_cases.h"

using namespace concepts;

namespace {

using GenitalHerpes = DemoKbTest;

TEST_F(GenitalHerpes, NoOralTherapyKeepsIntravenousAcyclovirForEveryCourse) {
    // First episode, recurrent with episodic and with suppressive therapy.
    const ConceptId courses[] = {kFactorFirstHerpesEpisode, kFactorRecurrentHerpesInfrequent,
                                 kFactorRecurrentHerpesFrequent};
    for (ConceptId course : courses) {
        SCOPED_TRACE(std::to_string(course));
        const DemoCaseInput demo{
            .name = "genital herpes, no oral therapy",
            .syndrome = kSyndromeSexuallyTransmittedDisease,
            .patient = AdultOf70Kg(45, true),
            .answers = {{kQuestionKind, kAnswerGenitalHerpes}},
            .factors = {kFactorNoOralOrPoorAbsorption, course},
        };
        ASSERT_EQ(EnterDemoCase(ctx_, demo), 1);
        EXPECT_EQ(Compute(), 1);
        ASSERT_NE(groups_, nullptr);
        ASSERT_NE(groups_->logicText, nullptr);
        const RegimenItem* acyclovir = FindItem(kDrugAcyclovir);
        ASSERT_NE(acyclovir, nullptr);
        ASSERT_NE(acyclovir->doses, nullptr);
        EXPECT_EQ(acyclovir->doses->route, kRouteIV);
        EXPECT_EQ(acyclovir->doses->displayAmount, 350.0f); // 5 mg/kg at 70 kg
        EXPECT_STREQ(acyclovir->doses->frequency, "q8h");
        // Famciclovir and valacyclovir are taken by mouth only.
        EXPECT_EQ(acyclovir->next, nullptr);
    }
}

} // namespace
