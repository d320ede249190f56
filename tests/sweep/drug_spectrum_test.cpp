// The spectrum table names every drug that a regimen of the demonstration
// data can show, under the name the data gives it: the cover sweep cannot
// judge a regimen whose drug it does not know.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/kb_entries.h"
#include "engine/lookups.h"
#include "suite/concept_list.h"
#include "tests/support/demo_case.h"
#include "tests/support/drug_spectrum.h"

namespace {

using DemoDrugSpectrum = DemoKbTest;

TEST_F(DemoDrugSpectrum, EveryRegimenDrugHasARow) {
    std::set<ConceptId> drugs;
    const RegDrugTable regDrugs(ctx_->kbRegDrug);
    for (int i = 0; i < regDrugs.Count(); ++i) {
        const RegDrugEntry entry = regDrugs[i];
        if (entry.isClass == 0) {
            drugs.insert(entry.drug);
            continue;
        }
        ScopedConceptList leaves(CollectDescendants(ctx_, entry.drug, kDrugHierarchy, 1));
        EXPECT_NE(leaves.get(), nullptr) << "class " << entry.drug << " holds no drug";
        for (const ConceptNode* leaf = leaves.get(); leaf != nullptr; leaf = leaf->next) {
            drugs.insert(leaf->key1);
        }
    }
    std::vector<std::string> missing;
    for (ConceptId drug : drugs) {
        if (FindDrugSpectrum(drug) == nullptr) {
            const char* name = LookupDrugName(ctx_, drug, nullptr);
            missing.push_back(std::to_string(drug) + " " + (name != nullptr ? name : "(unnamed)"));
        }
    }
    EXPECT_TRUE(missing.empty()) << "regimen drugs without a spectrum row:\n" << JoinLines(missing);
}

TEST_F(DemoDrugSpectrum, EveryNamedDrugHasARowUnderItsName) {
    const NameDrugTable names(ctx_->kbNameDrug);
    for (int i = 0; i < names.Count(); ++i) {
        const NameDrugEntry entry = names[i];
        if (!IsVocabularyDrug(ctx_, entry.drug)) {
            continue;
        }
        const DrugSpectrum* row = FindDrugSpectrum(entry.drug);
        EXPECT_NE(row, nullptr) << entry.drug << " " << entry.name;
        if (row != nullptr) {
            EXPECT_STREQ(row->name, entry.name) << entry.drug;
        }
    }
    // A row for a drug the data no longer holds would judge nothing.
    for (const DrugSpectrum& row : DrugSpectra()) {
        EXPECT_NE(LookupDrugName(ctx_, row.drug, nullptr), nullptr) << row.name;
    }
}

TEST(DrugSpectrum, NamesTheGroupsInOrder) {
    EXPECT_EQ(OrganismGroupNames(kGroupMrsa | kGroupMssa), "MSSA, MRSA");
    EXPECT_EQ(OrganismGroupNames(0), "nothing");
    // A fluoroquinolone alone misses what only a beta-lactam covers.
    const OrganismGroups ciprofloxacin = FindDrugSpectrum(110000003908)->groups;
    EXPECT_EQ(ciprofloxacin & kGroupPneumococcus, 0u);
    EXPECT_EQ(OrganismGroupsOf(9861002), kGroupPneumococcus);
    EXPECT_EQ(OrganismGroupsOf(2110000000900), kEveryGroup); // cultures pending
}

} // namespace
