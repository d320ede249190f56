// What the demonstration knowledge base gives the Etiology and
// Susceptibility screens of every syndrome.
#include <gtest/gtest.h>

#include <set>

#include "engine/kb_entries.h"
#include "engine/knowledge_base.h"
#include "engine/lookups.h"
#include "main_program/etiology_screen.h"
#include "suite/concept_ids.h"
#include "tests/support/demo_case.h"

using namespace concepts;

namespace {

using DemoEtiologyData = DemoKbTest;

// The severity classes that the classification answers can give a
// syndrome's case: each must find rows in its etiology table.
std::set<int> SeverityClasses(ConceptId syndrome) {
    switch (syndrome) {
    case kSyndromeOsteomyelitis:         // osteomyelitis
    case kSyndromePneumonia:             // pneumonia
    case kSyndromeUrinaryTractInfection: // urinary tract infection
        return {0, 1};
    case kSyndromeSepsis: // sepsis
        return {0, 1, 2};
    case kSyndromePeritonitis: // peritonitis
        return {1, 2};
    case kSyndromeJointInfection: // joint infection
        return {0, 1, 2, 3};
    default:
        return {0};
    }
}

TEST_F(DemoEtiologyData, EverySyndromeHasATreeWithADefaultOrganismPerSeverityClass) {
    const DiseaseTable diseases(ctx_->kbDisease);
    ASSERT_GT(diseases.Count(), 0);
    for (int i = 0; i < diseases.Count(); ++i) {
        const ConceptId syndrome = diseases[i].syndromeId;
        ctx_->syndromeId = syndrome;
        LoadSyndromeRecords(ctx_, syndrome);
        const EtiologyTable table(ctx_->kbEtiology);
        std::set<int> classes;
        for (const EtiologyEntry& entry : table)
            classes.insert(entry.severityClass);
        EXPECT_EQ(classes, SeverityClasses(syndrome)) << syndrome;
        for (int severity : classes) {
            const EtiologyScreenRows screen = ComposeEtiologyScreen(table, severity, nullptr);
            ASSERT_FALSE(screen.rows.empty());
            // The default is an organism the clinician can untick.
            EXPECT_EQ(screen.rows[0].kind, kFormCheckBox) << syndrome << " class " << severity;
            EXPECT_TRUE(screen.rows[0].ticked);
            // Every row below the first level hangs below another: no level jumps.
            std::size_t belowFirstLevel = 0;
            for (const FormRow& row : screen.rows)
                belowFirstLevel += row.x != 0 ? 1 : 0;
            EXPECT_EQ(screen.parents.size(), belowFirstLevel) << syndrome << " class " << severity;
        }
    }
}

TEST_F(DemoEtiologyData, EverySusceptibilityPanelNamesOfferedOrganismsAndNamedDrugs) {
    const SuscTable panels(ctx_->kbSusc);
    const SuscDrugTable drugs(ctx_->kbSuscDrug);
    std::set<ConceptId> syndromes;
    for (int i = 0; i < panels.Count(); ++i) {
        const SuscEntry panel = panels[i];
        syndromes.insert(panel.syndromeId);
        ctx_->syndromeId = panel.syndromeId;
        LoadSyndromeRecords(ctx_, panel.syndromeId);
        // The organism can be ticked on the Etiology screen of a severity
        // class the case can reach, and the popup's title names it.
        bool tickable = false;
        for (int severity : SeverityClasses(panel.syndromeId))
            for (const FormRow& row :
                 ComposeEtiologyScreen(EtiologyTable(ctx_->kbEtiology), severity, nullptr).rows)
                tickable |= row.key == panel.organismId && row.kind == kFormCheckBox;
        EXPECT_TRUE(tickable) << panel.organismId;
        EXPECT_NE(LookupOrganismName(ctx_, panel.organismId), nullptr) << panel.organismId;
        EXPECT_TRUE(panel.style == 1 || panel.style == 2);
        int drugCount = 0;
        for (int j = 0; j < drugs.Count(); ++j) {
            if (drugs[j].drugGroup != panel.drugGroup)
                continue;
            ++drugCount;
            EXPECT_NE(LookupDrugName(ctx_, drugs[j].drug, nullptr), nullptr) << drugs[j].drug;
        }
        EXPECT_GT(drugCount, 0) << "group " << panel.drugGroup;
    }
    // The four syndromes that ask about susceptibility each have panels.
    EXPECT_EQ(syndromes, (std::set<ConceptId>{kSyndromeMeningitis, kSyndromeEndocarditis,
                                              kSyndromePneumonia, kSyndromeUrinaryTractInfection}));
}

} // namespace
