// The collections that the contraindication, resistance and site rules read
// hold demonstration rows that let those rules fire: every fluoroquinolone,
// tetracycline and cephalosporin of the demonstration drugs stands in its
// class list, no collection a rule reads is left empty unless data/kb's
// README says why, and a site that lists drugs lists every drug its
// syndromes' regimens give.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/candidate_filters.h"
#include "engine/kb_entries.h"
#include "engine/lookups.h"
#include "engine/regimen_pipeline.h"
#include "suite/concept_ids.h"
#include "suite/concept_list.h"
#include "tests/support/demo_case.h"
#include "tools/kbc/kb_compiler.h"

using namespace concepts;

namespace {

namespace fs = std::filesystem;

const fs::path kDemoSources = fs::path(CLINAXIS_SOURCE_DIR) / "data" / "kb";

std::string DrugNamed(EngineContext* ctx, ConceptId drug) {
    const char* name = LookupDrugName(ctx, drug, nullptr);
    return "\"" + std::string(name != nullptr ? name : "?") + "\" (" + std::to_string(drug) + ")";
}

// A drug family whose members a class list of the engine must hold.
struct ClassFamily {
    ConceptId family; // the class in the drug hierarchy
    int classList;    // the record type of the list
    const char* listName;
    // The cephalosporins' list names only those that share a penicillin's
    // side chain; which they are is the allergy classes' test.
    bool holdsEveryMember = true;
};
constexpr ClassFamily kClassFamilies[] = {
    {kDrugClassFluoroquinolones, kClassListQuin, "QuinClass"},
    {kDrugClassCommonAllergyC, kClassListTetra, "TetraClass"}, // the tetracyclines
    {kDrugClassCephalosporins, kClassListCeph, "CephClass", false},
};

using DemoRuleCollections = DemoKbTest;

TEST_F(DemoRuleCollections, EveryDrugOfAClassFamilyIsInItsClassList) {
    std::vector<std::string> slips;
    const NameDrugTable names(ctx_->kbNameDrug);
    for (const ClassFamily& family : kClassFamilies) {
        int members = 0;
        for (int n = 0; n < names.Count(); ++n) {
            const ConceptId drug = names[n].drug;
            if (!IsVocabularyDrug(ctx_, drug) ||
                IsConceptA(ctx_, drug, family.family, kDrugHierarchy) == 0) {
                continue;
            }
            ++members;
            if (family.holdsEveryMember && IsInClassList(ctx_, drug, family.classList) == 0) {
                slips.push_back(DrugNamed(ctx_, drug) + " is missing from " + family.listName);
            }
        }
        EXPECT_GT(members, 1) << family.listName;
    }
    // And a list holds nothing from outside its family.
    const std::pair<KbRecord*, const ClassFamily*> lists[] = {
        {ctx_->kbQuinClass, &kClassFamilies[0]},
        {ctx_->kbTetraClass, &kClassFamilies[1]},
        {ctx_->kbCephClass, &kClassFamilies[2]}};
    for (const auto& [record, family] : lists) {
        const DrugClassTable listed(record);
        for (int i = 0; i < listed.Count(); ++i) {
            if (IsConceptA(ctx_, listed[i].conceptId, family->family, kDrugHierarchy) == 0) {
                slips.push_back(DrugNamed(ctx_, listed[i].conceptId) + " in " + family->listName +
                                " is not of its family");
            }
        }
    }
    EXPECT_EQ(JoinLines(slips), "");
}

// The urinary anti-infectives reach no upper tract: each is a drug of the
// vocabulary, and a regimen gives it.
TEST_F(DemoRuleCollections, TheUrinaryAntiInfectivesAreDrugsThatARegimenGives) {
    const DrugClassTable uai(ctx_->kbUAIClass);
    ASSERT_GT(uai.Count(), 0);
    const RegDrugTable regimens(ctx_->kbRegDrug);
    for (int i = 0; i < uai.Count(); ++i) {
        const ConceptId drug = uai[i].conceptId;
        EXPECT_TRUE(IsVocabularyDrug(ctx_, drug)) << drug;
        bool given = false;
        for (int r = 0; r < regimens.Count(); ++r) {
            given = given || regimens[r].drug == drug;
        }
        EXPECT_TRUE(given) << DrugNamed(ctx_, drug);
    }
}

// The data rows of a source file: neither comments, blank lines nor the
// line of field names.
int DataRows(const fs::path& file) {
    std::ifstream in(file);
    int rows = -1; // the field names
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] != '#') {
            ++rows;
        }
    }
    return std::max(rows, 0);
}

// The files that the README's "Collections left empty" section names.
std::set<std::string> FilesTheReadmeLeavesEmpty() {
    std::ifstream in(kDemoSources / "README.md");
    std::set<std::string> named;
    bool inSection = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("## ", 0) == 0) {
            inSection = line == "## Collections left empty";
            continue;
        }
        if (inSection && line.rfind("- ", 0) == 0) {
            named.insert(line.substr(2, line.find(' ', 2) - 2));
        }
    }
    return named;
}

// The keyed text table is optional and read by nothing.
const char* const kReadByNoRule[] = {"keyed_text"};

TEST(DemoRuleCollectionSources, NoCollectionThatARuleReadsIsEmptyUnlessTheReadmeNamesIt) {
    const std::set<std::string> leftEmpty = FilesTheReadmeLeavesEmpty();
    ASSERT_FALSE(leftEmpty.empty());
    std::vector<std::string> slips;
    for (const std::string& collection : KnownCollections()) {
        if (std::find(std::begin(kReadByNoRule), std::end(kReadByNoRule), collection) !=
            std::end(kReadByNoRule)) {
            continue;
        }
        const std::string file = collection + ".tsv";
        int rows = DataRows(kDemoSources / file);
        for (const fs::directory_entry& syndrome :
             fs::directory_iterator(kDemoSources / "syndromes")) {
            rows += DataRows(syndrome.path() / file);
        }
        const bool named = leftEmpty.count(file) != 0;
        if (rows == 0 && !named) {
            slips.push_back(file + " is empty");
        } else if (rows > 0 && named) {
            slips.push_back(file + " has rows but the README leaves it empty");
        }
    }
    for (const std::string& file : leftEmpty) {
        const std::vector<std::string> known = KnownCollections();
        if (std::find(known.begin(), known.end(), file.substr(0, file.size() - 4)) == known.end()) {
            slips.push_back("the README leaves empty " + file + ", which is no collection");
        }
    }
    EXPECT_EQ(JoinLines(slips), "");
}

// The ManagementIds of a syndrome's own regimens (its folder's mgmt_reg.tsv).
std::vector<ManagementId> ManagementsOf(const char* folder) {
    std::ifstream in(kDemoSources / "syndromes" / folder / "mgmt_reg.tsv");
    std::vector<ManagementId> managements;
    bool header = true;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        if (!header) {
            managements.push_back(static_cast<ManagementId>(std::stoul(line)));
        }
        header = false;
    }
    return managements;
}

// A site that the knowledge base fills, with the syndrome whose regimens must
// all reach it and drugs that do not.
struct FilledSite {
    ConceptId site;
    ConceptId syndrome;
    const char* folder;
    std::vector<ConceptId> notReaching;
};
const FilledSite kFilledSites[] = {
    {kSiteCentralNervousSystem,
     kSyndromeMeningitis,
     "meningitis",
     {kDrugCefazolin, kDrugCefuroxime, kDrugClindamycin, kDrugAzithromycin, kDrugErythromycin,
      kDrugPenicillinGBenzathine, kDrugNearTermAvoided}}, // the last: nitrofurantoin
    {kSiteUrinaryTract,
     kSyndromeUrinaryTractInfection,
     "urinary_tract_infection",
     {kDrugMoxifloxacin}},
};

// Every drug that a regimen of the syndrome gives reaches the syndrome's site
// (the site filter would take it out otherwise), and the drugs that do not
// reach it are not listed.
TEST_F(DemoRuleCollections, AFilledSiteListsEveryDrugOfItsSyndromesRegimens) {
    std::set<ConceptId> filled;
    const DrugSiteTable rows(ctx_->kbDrugSite);
    for (int i = 0; i < rows.Count(); ++i) {
        filled.insert(rows[i].site);
    }
    for (const FilledSite& site : kFilledSites) {
        SCOPED_TRACE(site.folder);
        EXPECT_EQ(filled.erase(site.site), 1u) << "no drug listed for site " << site.site;
        ctx_->syndromeId = site.syndrome;
        ScopedConceptList reaching;
        DrugsForSite(ctx_, nullptr, reaching.address());
        const std::vector<ManagementId> managements = ManagementsOf(site.folder);
        ASSERT_FALSE(managements.empty());
        std::vector<std::string> slips;
        for (ManagementId management : managements) {
            ScopedConceptList candidates;
            RegimenDrugsForManagement(ctx_, management, candidates.address());
            for (const ConceptNode* node = candidates.get(); node != nullptr; node = node->next) {
                if (FindConceptPair(reaching.get(), site.site, node->key2) == 0) {
                    slips.push_back(DrugNamed(ctx_, node->key2) + " of management " +
                                    std::to_string(management) + " does not reach the site");
                }
            }
        }
        for (ConceptId drug : site.notReaching) {
            if (FindConceptPair(reaching.get(), site.site, drug) != 0) {
                slips.push_back(DrugNamed(ctx_, drug) + " is listed");
            }
        }
        std::sort(slips.begin(), slips.end());
        slips.erase(std::unique(slips.begin(), slips.end()), slips.end());
        EXPECT_EQ(JoinLines(slips), "");
    }
    // Every site with rows is one of the table's.
    EXPECT_TRUE(filled.empty()) << "site " << (filled.empty() ? 0 : *filled.begin());
}

} // namespace
